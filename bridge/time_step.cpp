// The command epilogue, the time step and the rescue check; the pick preview
// and the pointer labels.
#include <algorithm>
#include <cstdio>

#include "bridge/bridge.h"
#include "bridge/pointer_labels.h"
#include "core/game_random.h"
#include "media/sound_table.h"

namespace {

// Pause between the parts of each rescue message.
constexpr int kRescuePauseMs = 1500;
// Regeneration ceilings for the ordinary time step: starbases, Krellan planets, UGA colonies and
// UGA bases.
constexpr int kStarbaseRegenCap = 15000;
constexpr int kKrellanPlanetCap = 3000;
constexpr int kColonyCap = 10000;
constexpr int kUgaBaseCap = 3000;
// Pointer labels sit 17 pixels above their cell and are kept left of x = 632.
constexpr int kLabelRise = 17;
constexpr int kLabelRightLimit = 632;

// The modes in which a click on the sector view picks a sector.
bool PicksSector(int mode) {
  // Quadrant mode is included because a click on the sector view picks the ship's own quadrant
  // together with the sector.
  switch (mode) {
    case SelectionMode::Quadrant:
    case SelectionMode::Sector:
    case SelectionMode::PhaserTarget:
    case SelectionMode::TractorBeamTarget:
    case SelectionMode::TransporterTarget:
      return true;
    default:
      return false;
  }
}

bool ContactsActive(const CRegion& r) {
  for (const CContact& c : r.contacts)
    if (c.active != 0 && c.GetPower() > 0) return true;
  return false;
}

}  // namespace

// --- the epilogue ------------------------------------------------------------------------

void CBridge::FirstDisplay() {
  CRegion& r = region_;
  // Runs only while the region's saveName is empty; otherwise it returns before anything is
  // scanned or drawn.
  if (!r.saveName.empty()) return;
  r.LongRangeScan(true);
  DrawLongRangeMap();
  r.RefreshCharts();
  for (int qr = 5; qr <= 10; ++qr)
    for (int qc = 1; qc <= 10; ++qc) r.mission.RecordScan3x3(qr, qc);
  DrawLongRangeMap();
  if (arrivalReport_) arrivalReport_();
  // The first epilogue lets the enemy fire (mayMiss true) but makes no time step.
  CommandEpilogue(true, false);
}

// Each optional enemy hook runs only if it is set, and the mission end is checked between them, so
// a lost ship takes no further fire and the displays are not redrawn.
void CBridge::CommandEpilogue(bool mayMiss, bool withTimeStep) {
  CMission& m = Mission();
  auto ended = [&m] { return m.CheckMissionEnd() != 0; };
  if (ended()) return;
  if (enemy_.enemyFire) enemy_.enemyFire(mayMiss);
  if (ended()) return;
  if (enemy_.enemyManoeuvres) enemy_.enemyManoeuvres();
  if (ended()) return;
  if (enemy_.starbaseFire) enemy_.starbaseFire();
  RescueCheck();
  if (ended()) return;
  RescueCheck();
  if (enemy_.worldStep) enemy_.worldStep();
  DrawLongRangeMap();
  DrawReadouts();
  DrawConditionLamp();
  DrawAlertLamps();
  DrawStardate();
  // With the time step, TimeStep(-1) takes the ordinary random step, which also regenerates bases
  // and ends the command state.
  if (withTimeStep) TimeStep(-1);
  DrawSectorView(false, false);
  ended();
}

void CBridge::RescueCheck() {
  CRegion& r = region_;
  CMission& m = r.mission;
  const int qr = r.ShipQuadrantRow(), qc = r.ShipQuadrantCol();
  // Only an empty quadrant counts as rescued: no armed contact and nothing
  // armed in tow.
  if (ContactsActive(r) || (m.towed.active != 0 && m.towed.GetPower() > 0)) return;
  // snprintf cuts any longer text to fit the 95 characters this buffer holds.
  char text[96];
  auto congratulate = [&](const std::string& what) {
    controls_.Pause(kRescuePauseMs);
    ClearMessages();
    ShowMessage("** MESSAGE FROM KORVATH COMMMAND", 0, 1, MsgColour::Grey);
    ShowMessage(what, 0, 2, MsgColour::Pink, true);
    DrawLongRangeMap();
    DrawAlertLamps();
    controls_.PlaySoundEffect(sound::IncomingMessage);
    controls_.Pause(kRescuePauseMs);
    ShowMessage("Keep up the good work, " + m.shipName, 0, 3, MsgColour::Pink, true);
    controls_.Pause(kRescuePauseMs);
  };
  for (int i = 0; i < r.starbaseCount; ++i) {
    CStarbase& b = r.starbases[static_cast<std::size_t>(i)];
    // Only a starbase in the ship's quadrant and still flagged under attack is rescued; clearing
    // the flag keeps it from being counted twice.
    if (b.row != qr || b.col != qc || b.underAttack == 0) continue;
    b.underAttack = 0;
    ++m.stats.starbasesRescued;
    std::snprintf(text, sizeof text, "Congratulations on rescue of Starbase %d!", b.number);
    congratulate(text);
  }
  for (int i = 0; i < r.planetCount; ++i) {
    CPlanet& p = r.planets[static_cast<std::size_t>(i)];
    // For a UGA planet, a nonzero planetSpare is the siege flag checked and cleared here.
    if (p.row != qr || p.col != qc || p.owner != Uga || p.planetSpare == 0) continue;
    p.planetSpare = 0;
    ++m.stats.coloniesRescued;
    std::snprintf(text, sizeof text, "Congratulations on rescue of Colony in %d,%d!", qr, qc);
    congratulate(text);
  }
}

// --- the time step ------------------------------------------------------------------------

void CBridge::TimeStep(int elapsed) {
  CRegion& r = region_;
  CMission& m = r.mission;
  // The draw is made in every case, so a step of fixed length uses up the
  // same random numbers as an ordinary one.
  const int draw = 10 + GameRand() % 10;
  // A positive elapsed is used as given; -1 or 0 takes the random draw.
  const int t = elapsed > 0 ? elapsed : draw;
  r.now += t;
  DrawStardate();
  // While docked, neither battery nor power drains.
  if (m.Condition() != CMission::kConditionDocked) {
    if (m.onBattery != 0) m.battery = std::max(0, m.battery - t);
    // Upkeep example: shields totalling 3500 and t = 15 cost 3500/1000 + 150/100 = 3 + 1 = 4; a
    // step of exactly 2 costs 1.
    const int upkeep = t == 2 ? 1 : m.ShieldTotal() / 1000 + (10 * t) / 100;
    m.SetPower(std::max(0, m.GetPower() - upkeep));
  }
  // A mission that ended on power loss gets no repair or regeneration.
  if (m.CheckMissionEnd() != 0) return;
  if (repairStep_) repairStep_(elapsed);
  DrawReadouts();
  // Regeneration happens only on the ordinary step: a starbase at 14950 reaches the cap of 15000,
  // and one at 0 stays at 0.
  if (elapsed == -1) {
    for (int i = 0; i < r.starbaseCount; ++i) {
      CStarbase& b = r.starbases[static_cast<std::size_t>(i)];
      if (b.power > 0) b.power = std::min(kStarbaseRegenCap, b.power + 100);
    }
    for (int i = 0; i < r.planetCount; ++i) {
      CPlanet& p = r.planets[static_cast<std::size_t>(i)];
      if (p.owner == KrellanOwner) {
        p.power = std::min(kKrellanPlanetCap, p.power + 40);
      } else if (p.owner == Uga) {
        // Colonies gain 200 up to 10000; other UGA planets gain 100 up to 3000; unallied planets
        // gain nothing.
        p.power = p.colony != 0 ? std::min(kColonyCap, p.power + 200)
                                : std::min(kUgaBaseCap, p.power + 100);
      }
    }
  }
  r.RefreshCharts();
  DrawLongRangeMap();
  if (elapsed == -1) {
    // Only the ordinary step ends the command and gives the buttons back.
    m.commandState = CommandState::None;
    controls_.EnableCommandButtons();
  }
}

// --- the pointer over the bridge -------------------------------------------------------------

void CBridge::PointerMoved(int x, int y) {
  CMission& m = Mission();
  int row = 0, col = 0;
  // While a command is in progress the pointer only moves the pick preview; labels are shown only
  // when no command runs.
  if (m.commandState != CommandState::None) {
    const int mode = region_.selectionMode;
    // The pick preview: the cell under the pointer framed in white.
    int quadrant = -1, sector = -1;
    if (mode == SelectionMode::Quadrant && LongRangeCellAt(x, y, &row, &col))
      quadrant = (row - 1) * 10 + col - 1;
    if (PicksSector(mode) && SectorCellAt(x, y, &row, &col)) sector = (row - 1) * 10 + col - 1;
    if (quadrant != previewQuadrant_) {
      previewQuadrant_ = quadrant;
      highlightQuadrantRow = quadrant >= 0 ? quadrant / 10 + 1 : -1;
      highlightQuadrantCol = quadrant >= 0 ? quadrant % 10 + 1 : -1;
      DrawLongRangeMap();
    }
    // The flag is tracked so that the sector view is redrawn when the same sector starts or stops
    // meaning an own-quadrant pick.
    const bool own = mode == SelectionMode::Quadrant && sector >= 0;
    if (sector != previewSector_ || own != previewOwnQuadrant_) {
      previewSector_ = sector;
      previewOwnQuadrant_ = own;
      mapHighlightRow = sector >= 0 ? sector / 10 + 1 : -1;
      mapHighlightCol = sector >= 0 ? sector % 10 + 1 : -1;
      DrawSectorView(false, false);
    }
    return;
  }
  // Pointer labels. Cells are numbered: sectors 0..99, quadrants 100..199,
  // the intruder lamp 200, the stardate 201. The hint box draws a label in
  // the hint font, so it is measured in that font to centre and clamp it.
  const plat::Font* font = fonts_.Get(GameFont::Hint);
  const int y0 = layout_.y0;
  int cell = -1;
  std::string label;
  int lx = 0, ly = 0;
  bool centred = false;
  if (SectorCellAt(x, y, &row, &col)) {
    cell = (row - 1) * 10 + col - 1;
    label = SectorLabel(region_, row, col);
    const plat::Rect view = layout_.SectorView();
    // Sector cells are 16 pixels wide, so +8 is the cell's centre; quadrant cells are 30 by 18,
    // and their labels start 15 pixels in.
    lx = view.x + (col - 1) * 16 + 8;
    ly = view.y + (row - 1) * 16 - kLabelRise;
    centred = true;
  } else if (LongRangeCellAt(x, y, &row, &col)) {
    cell = 100 + (row - 1) * 10 + col - 1;
    label = QuadrantLabel(region_, row, col);
    const plat::Rect map = layout_.LongRangeMap();
    lx = map.x + (col - 1) * 30 + 15;
    ly = map.y + (row - 1) * 18 - kLabelRise;
  } else if (m.intruderAboard != 0 && x >= 325 && x <= 429 && y >= 410 + y0 && y <= 443 + y0) {
    cell = 200;
    label = IntruderLampLabel(region_);
    lx = 266;
    ly = 380 + y0;
  } else if (x >= 553 && x <= 635 && y >= 410 + y0 && y <= 443 + y0) {
    cell = 201;
    label = StardateLabel(region_);
    lx = 462;
    ly = 380 + y0;
  }
  // Labels are only redrawn when the cell under the pointer changes; -1 means no cell.
  if (cell == labelCell_) return;
  labelCell_ = cell;
  // A cell with an empty label hides the label rather than showing an empty box.
  if (cell < 0 || label.empty()) {
    controls_.HidePointerLabel();
    return;
  }
  // The width adds 6 pixels of padding; without a font it is just 6.
  const int width = (font != nullptr ? font->TextWidth(label) : 0) + 6;
  if (centred) lx -= width / 2;
  // Clamped at both edges: lx = 600 and width = 50 give 582, and a negative lx becomes 0.
  lx = std::min(lx, kLabelRightLimit - width);
  controls_.ShowPointerLabel(label, std::max(0, lx), ly);
}
