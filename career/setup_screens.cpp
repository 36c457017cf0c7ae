/*
 * Drives the new-mission screens in order: level, length, ship, then orders, each a CSetupScreen
 * subclass holding a reference to the next screen and to one shared NewMission. CSetupScreen keeps
 * the highlight and ABORT, and routes pointer and click to the subclass's ChoiceAt, DrawChoice and
 * Choose. Each Choose fills part of the mission and then shows the next screen. Cadets skip the
 * level and ship screens, flying the training vessel at level 1. The orders screen fixes the
 * region, serial and date, saves the advanced serial counter and posts the start command on the
 * first click.
 */
#include "career/setup_screens.h"

#include <algorithm>
#include <array>

#include "career/promotion.h"
#include "core/game_random.h"
#include "core/mission_setup.h"
#include "core/text_format.h"

namespace {

// The new-mission screens, small panel.
constexpr int kLevelRow = 17;
constexpr int kLevelStep = 17;
constexpr int kAbortColumn = 100;
constexpr int kAbortRow = 188;
constexpr int kAbortWidth = 80;
constexpr int kAbortBottom = 210;
constexpr int kLengthRow = 85;
constexpr int kLengthBoxWidth = 80;
// Left edges of the three length boxes. LengthAt tests each box from its edge to edge plus
// kLengthBoxWidth, edges included, so p.x 190 hits nothing and 220 hits LONG.
constexpr std::array<int, 3> kLengthColumn = {0, 100, 200};
constexpr std::array<const char*, 3> kLengthText = {"SHORT", "MEDIUM", "LONG"};
// Kill quota base per length. Choose adds a draw modulo 10, so for a non-negative draw SHORT gives
// 50 to 59, MEDIUM 60 to 69 and LONG 70 to 79.
constexpr std::array<int, 3> kLengthQuotaBase = {50, 60, 70};
constexpr int kShipsPerColumn = 12;
constexpr int kShipRowStep = 14;

constexpr std::array<const char*, kStarNames> kStarText = {
    "ANTARES", "SIRIUS", "RIGEL", "DENEB", "PROCYON", "ALTAIR", "MENGEN", "SALAYNA"};
constexpr std::array<const char*, kNumerals> kNumeralText = {"I", "II", "III", "IV", "V", "VI"};
constexpr const char* kTrainingShipName = "REPUBLIC";

constexpr int kLineHeight = CFrontPanels::kLineHeight;
constexpr int kCentreOnPanel = CFrontPanels::kCentreOnPanel;

}  // namespace

// Six starbases at levels 0 and 1, one fewer for every two levels, never under two. Level 5 gives
// 6 - 2 = 4, and level 10 gives 1, which is raised to 2.
int StarbasesAtLevel(int level) { return std::max(2, 6 - level / 2); }

std::string NewMission::ShipName() const {
  // Indices outside the warships, kTrainingShip included, name the training vessel.
  if (shipIndex >= 0 && shipIndex < kWarshipCount)
    return kWarshipNames[static_cast<std::size_t>(shipIndex)];
  return kTrainingShipName;
}

std::string NewMission::RegionName() const {
  // starIndex 2 and numeralIndex 3 give "RIGEL IV". Both indices must lie within their tables.
  return Format("%s %s", kStarText[static_cast<std::size_t>(starIndex)],
                kNumeralText[static_cast<std::size_t>(numeralIndex)]);
}

void CNewMissionScreens::Start() {
  // Clears the orders screen's posted flag so this mission's orders can post their start command.
  orders_.Reset();
  // These defaults stand for a cadet, who never sees the level or ship screen.
  mission_.level = 1;
  mission_.shipIndex = kTrainingShip;
  if (LoggedOnRank(career_) == kCadetRank) {
    lengths_.Show();
    return;
  }
  levels_.Show();
}

// --- the screens of choices ------------------------------------------------------

void CSetupScreen::Open(FrontState state) {
  // Makes this screen the one that gets pointer and click for the state before the panel is
  // repainted. The highlight is cleared so nothing from an earlier visit draws yellow.
  ctx_.screens.Enter(state, *this);
  highlight_ = -1;
  ctx_.panels.SelectPanel(FrontPanel::Small);
  ctx_.panels.RepaintPanel();
}

bool CSetupScreen::AbortAt(int x, int y) const {
  const plat::Point p = ctx_.panels.OnPanel(FrontPanel::Small, x, y);
  // ABORT's box runs from column 100 to 180 and from row 188 to 210, edges included, in
  // small-panel coordinates.
  return p.x >= kAbortColumn && p.x <= kAbortColumn + kAbortWidth && p.y >= kAbortRow &&
         p.y <= kAbortBottom;
}

int CSetupScreen::SetupChoiceAt(int x, int y) const {
  // ABORT is tested first, so it wins wherever it overlaps a subclass choice, and kAbortChoice
  // never reaches Choose.
  if (AbortAt(x, y)) return kAbortChoice;
  return ChoiceAt(x, y);
}

void CSetupScreen::DrawAbort() {
  ctx_.panels.WriteText("ABORT", kAbortColumn, kAbortRow,
                        highlight_ == kAbortChoice ? FrontColour::Yellow : FrontColour::White);
}

void CSetupScreen::DrawSetupChoice(int choice) {
  if (choice == kAbortChoice) {
    DrawAbort();
    return;
  }
  DrawChoice(choice);
}

void CSetupScreen::Pointer(int x, int y) {
  // MoveHighlight gets the current and the new choice with a drawer that sends ABORT to DrawAbort
  // and every other choice to the subclass's DrawChoice.
  MoveHighlight(highlight_, SetupChoiceAt(x, y), [this](int choice) { DrawSetupChoice(choice); });
}

void CSetupScreen::Click(int x, int y) {
  const int choice = SetupChoiceAt(x, y);
  if (choice < 0) return;
  if (choice == kAbortChoice) {
    // Abort leaves the mission as filled so far; Start sets the level and ship back next time.
    ctx_.screens.ShowMainMenu();
    return;
  }
  Choose(choice);
}

// --- level ---------------------------------------------------------------------------

int CLevelScreen::LevelAt(int x, int y) const {
  const plat::Point p = ctx_.panels.OnPanel(FrontPanel::Small, x, y);
  if (p.y < kLevelRow || p.y > kLevelRow + kLineHeight) return -1;
  // Each level takes a cell kLevelStep wide, starting at column 0: p.x 40 gives 40 / 17 + 1 = 3.
  // Points at or past the last offered cell give -1.
  if (p.x < 0 || p.x >= kLevelStep * levelCount_) return -1;
  return p.x / kLevelStep + 1;
}

void CLevelScreen::DrawChoice(int level) {
  ctx_.panels.WriteText(std::to_string(level), kLevelStep * (level - 1), kLevelRow,
                        Highlight() == level ? FrontColour::Yellow : FrontColour::White);
}

void CLevelScreen::Show() {
  Open(FrontState::Level);
  // The officer's rank, clamped to 0..kMaxLevel, caps the levels offered. At 0 only ABORT is drawn
  // and no level can be chosen.
  levelCount_ = std::clamp(OfficerRank(), 0, kMaxLevel);
  ctx_.panels.WriteText("Select Mission Level (1=easy to 10=hard.)", 0, 0, FrontColour::White);
  for (int level = 1; level <= levelCount_; ++level) DrawChoice(level);
  DrawAbort();
}

void CLevelScreen::Choose(int level) {
  mission_.level = level;
  lengths_.Show();
}

// --- length ------------------------------------------------------------------------------

int CLengthScreen::LengthAt(int x, int y) const {
  const plat::Point p = ctx_.panels.OnPanel(FrontPanel::Small, x, y);
  if (p.y < kLengthRow || p.y > kLengthRow + kLineHeight) return -1;
  for (std::size_t i = 0; i < kLengthColumn.size(); ++i)
    if (p.x >= kLengthColumn[i] && p.x <= kLengthColumn[i] + kLengthBoxWidth)
      return static_cast<int>(i);
  return -1;
}

void CLengthScreen::DrawChoice(int length) {
  const auto i = static_cast<std::size_t>(length);
  ctx_.panels.WriteText(kLengthText[i], kLengthColumn[i], kLengthRow,
                        Highlight() == length ? FrontColour::Yellow : FrontColour::White);
}

void CLengthScreen::Show() {
  Open(FrontState::Length);
  ctx_.panels.WriteText("Your mission will be at level " + std::to_string(mission_.level), 0, 34,
                        FrontColour::White);
  ctx_.panels.WriteText("Select Mission Length:", 0, 68, FrontColour::White);
  for (int length = 0; length < static_cast<int>(kLengthText.size()); ++length) DrawChoice(length);
  DrawAbort();
}

void CLengthScreen::Choose(int length) {
  // The days follow from the quota and the level, so the level must already be set, either by
  // Start or by the level screen.
  mission_.killQuota = GameRand() % 10 + kLengthQuotaBase[static_cast<std::size_t>(length)];
  mission_.days = MissionDays(mission_.killQuota, mission_.level);
  // A cadet goes straight to the orders with the training vessel, skipping the ship screen.
  if (OfficerRank() == kCadetRank) {
    orders_.Show(kTrainingShip);
    return;
  }
  ships_.Show();
}

// --- ship ------------------------------------------------------------------------------------

int CShipScreen::ShipAt(int x, int y) const {
  const plat::Rect panel = ctx_.panels.PanelRect(FrontPanel::Small);
  const plat::Point p = ctx_.panels.OnPanel(FrontPanel::Small, x, y);
  // The panel splits into three equal columns of kShipsPerColumn rows, and row 0 starts one step
  // down, below the title. With w 300, p (150, 42) gives column 1 and row 42 / 14 - 1 = 2, so ship
  // 1 * 12 + 2 = 14.
  const int third = panel.w / 3;
  if (p.x < 0 || p.x >= 3 * third) return -1;
  if (p.y < kShipRowStep || p.y >= kShipRowStep * (kShipsPerColumn + 1)) return -1;
  return (p.x / third) * kShipsPerColumn + p.y / kShipRowStep - 1;
}

bool CShipScreen::ShipAvailable(int ship) const {
  // A ship is free when its index is a warship and its rebuild counter is zero. The -1 from ShipAt
  // fails the range test.
  return ship >= 0 && ship < kWarshipCount &&
         ctx_.career.Sequence().rebuildCounters[static_cast<std::size_t>(ship)] == 0;
}

int CShipScreen::ChoiceAt(int x, int y) const {
  // A ship in the yard can't be pointed at, let alone chosen.
  const int ship = ShipAt(x, y);
  return ShipAvailable(ship) ? ship : -1;
}

void CShipScreen::DrawChoice(int ship) {
  const int w = ctx_.panels.CurrentPanel().w;
  // Columns are offset a little past each third of the width. Rows match ShipAt: ship n sits at
  // kShipRowStep * (n % 12 + 1).
  const std::array<int, 3> columns = {0, w / 3 + 12, 2 * w / 3 + 10};
  const int column = columns[static_cast<std::size_t>(ship / kShipsPerColumn)];
  const int row = kShipRowStep * (ship % kShipsPerColumn + 1);
  const auto i = static_cast<std::size_t>(ship);
  const int counter = ctx_.career.Sequence().rebuildCounters[i];
  // A ship in the yard is drawn red with its counter, as NAME(3), and is never highlighted, since
  // ChoiceAt never returns it.
  if (counter != 0) {
    ctx_.panels.WriteText(Format("%s(%d)", kWarshipNames[i], counter), column, row,
                          FrontColour::Red);
    return;
  }
  ctx_.panels.WriteText(kWarshipNames[i], column, row,
                        Highlight() == ship ? FrontColour::White : FrontColour::Green);
}

void CShipScreen::Show() {
  Open(FrontState::Ship);
  ctx_.panels.WriteText("INVINCIBLE CLASS HEAVY CRUISERS", kCentreOnPanel, 0, FrontColour::White,
                        true);
  for (int ship = 0; ship < kWarshipCount; ++ship) DrawChoice(ship);
  DrawAbort();
}

// --- orders ------------------------------------------------------------------------------------

void COrdersScreen::Show(int ship) {
  mission_.shipIndex = ship;
  // The draws come in a fixed order: star here, then numeral, then the orders date in DrawOrders.
  // Reordering them changes which values a given draw sequence produces.
  mission_.starIndex = GameRand() % kStarNames;
  SequenceData& sequence = ctx_.career.Sequence();
  mission_.serial = sequence.nextMissionSerial;
  sequence.nextMissionSerial += 1;
  mission_.numeralIndex = GameRand() % kNumerals;
  // A failed rewrite leaves the old file; the serial in memory still moves
  // on, so this career never hands out the same serial twice.
  ctx_.career.SaveSequence();
  DrawOrders();
}

void COrdersScreen::Click(int /*x*/, int /*y*/) {
  // Only the first click posts. Reset, called from Start, rearms it for the next mission.
  if (posted_) return;
  posted_ = true;
  ctx_.host.PostCommand(front_cmd::kStartNewMission);
}

void COrdersScreen::DrawOrders() {
  CFrontPanels& panels = ctx_.panels;
  ctx_.screens.Enter(FrontState::Orders, *this);
  panels.SelectPanel(FrontPanel::Large);
  panels.RepaintPanel();
  constexpr FrontColour kText = FrontColour::Green;
  constexpr FrontColour kFigure = FrontColour::White;
  constexpr int kIndent = 14;
  panels.WriteText("KORVATH COMMAND - UNITED GALACTIC ALLIANCE", kCentreOnPanel, 0,
                   FrontColour::Red);
  // The date is drawn anew each time the orders are drawn: a draw % 55 + 10, shown with "00.0"
  // appended, so 37 shows as 3700.0.
  mission_.ordersDate = GameRand() % 55 + 10;
  panels.WriteText(" ORDERS FOR: ", 0, 21, FrontColour::Blue, true);
  panels.WriteText(OfficerTitle(), 116, 21, kFigure);
  panels.WriteText("DATE: ", 410, 21, FrontColour::Blue, true);
  panels.WriteText(std::to_string(mission_.ordersDate) + "00.0", 460, 21, kFigure);

  static constexpr std::array<const char*, 9> kParagraph1 = {
      "Our latest intelligence reports indicate a massive buildup of Krellan",
      "warships all along the border. It appears that a major invasion of",
      "Alliance territory is imminent. We also have reports that the Zaldrons",
      "have formed an alliance with the Krellans and will be supporting the",
      "invasion. We are forming fleets to counter the invasion, but to gain time",
      "we are establishing defensive zones, each under the command of a",
      "heavy cruiser. You must protect the ",
      "until our main fleet can arrive. Most of this border region is uncharted",
      "and you are to explore and secure any suitable planets you encounter.",
  };
  panels.WriteText("1.", 0, 42, kText);
  for (std::size_t i = 0; i < kParagraph1.size(); ++i) {
    const int row = 42 + 14 * static_cast<int>(i);
    panels.WriteText(kParagraph1[i], kIndent, row, kText);
    if (i == 6) {
      panels.WriteText(" 5 ", 270, row, kFigure);
      panels.WriteText("Alliance colonies in your region", 290, row, kText);
    }
  }

  panels.WriteText("2.", 0, 175, kText);
  panels.WriteText("You will command the Alliance heavy cruiser", kIndent, 175, kText);
  panels.WriteText("U.G.A.S. " + mission_.ShipName() + " ", 332, 175, kFigure);
  panels.WriteText("which is assigned to to defend the 100 galactic quadrants", kIndent, 189,
                   kText);
  panels.WriteText("of the", kIndent, 203, kText);
  panels.WriteText(" " + mission_.RegionName() + " ", 58, 203, kFigure);
  panels.WriteText("region.", 160, 203, kText);

  panels.WriteText("3.", 0, 224, kText);
  panels.WriteText("You have", kIndent, 224, kText);
  panels.WriteText(" " + std::to_string(mission_.days) + " ", 85, 224, kFigure);
  panels.WriteText("stardates to explore and defend the region until", 115, 224, kText);
  panels.WriteText("our main fleet arrives.", kIndent, 238, kText);

  const int starbases = StarbasesAtLevel(mission_.level);
  panels.WriteText("4.", 0, 259, kText);
  panels.WriteText("There will be", kIndent, 259, kText);
  panels.WriteText(" " + std::to_string(starbases) + " ", 115, 259, kFigure);
  panels.WriteText(
      starbases == 1 ? "starbase located in your region." : "starbases located in your region.",
      140, 259, kText);

  panels.WriteText(kClickToContinue, kCentreOnPanel, 280, FrontColour::Yellow);
}
