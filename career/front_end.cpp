// The career screens: panels, the text writer, logon and enrolment, and the
// main menu.
#include "career/front_end.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "career/promotion.h"
#include "core/game_random.h"
#include "core/mission_setup.h"
#include "platform/keys.h"
#include "shell/media/dib_image.h"

namespace {

constexpr int kKeyClickSound = 0;
constexpr int kMenuClickSound = 1;
constexpr int kLogonPauseMs = 1500;

// Panels: left and top in full-screen and windowed mode, and the size.
constexpr plat::Point kSmallFull{256, 110};
constexpr plat::Point kSmallWindowed{253, 83};
constexpr plat::Point kLargeFull{56, 59};
constexpr plat::Point kLargeWindowed{53, 59};
constexpr int kSmallW = 357, kSmallH = 208;
constexpr int kLargeW = 531, kLargeH = 295;

// Where the background picture is read from for back buffer pixel (0, 0):
// the windowed picture is cut to leave room for the window's frame.
constexpr plat::Point kPictureOffsetFull{0, 0};
constexpr plat::Point kPictureOffsetWindowed{2, 28};

// The recruit question, small panel.
constexpr int kAnswerRow = 68;
constexpr int kYesColumn = 30;
constexpr int kNoColumn = 130;
constexpr int kAnswerBoxWidth = 50;
constexpr int kAnswerBoxHeight = 17;

constexpr std::array<const char*, CFrontEnd::kMenuItems> kMenuText = {
    "- Continue on to a new mission",
    "- View your Service Record",
    "- Obtain your current standing towards promotion",
    "- List status of Korvath personnel",
    "- Resume a previously saved mission",
    "- View game credits",
    "- Back to logon screen",
    "- Game options",
    "- Exit Korvath Deluxe",
};
constexpr int kMenuColumn = 6;
constexpr int kMenuRowStep = 21;

// Screen states.
constexpr int kStateMainMenu = 5;
constexpr int kStateOrders = 6;
constexpr int kStateGoodBye = 13;
constexpr int kStateLevel = 14;
constexpr int kStateLength = 15;
constexpr int kStateShip = 16;

// The new-mission screens, small panel.
constexpr int kLevelRow = 17;
constexpr int kLevelStep = 17;
constexpr int kAbortColumn = 100;
constexpr int kAbortRow = 188;
constexpr int kAbortWidth = 80;
constexpr int kAbortBottom = 210;
constexpr int kLengthRow = 85;
constexpr int kLengthBoxWidth = 80;
constexpr std::array<int, 3> kLengthColumn = {0, 100, 200};
constexpr std::array<const char*, 3> kLengthText = {"SHORT", "MEDIUM", "LONG"};
constexpr std::array<int, 3> kLengthQuotaBase = {50, 60, 70};
constexpr int kShipsPerColumn = 12;
constexpr int kShipRowStep = 14;

constexpr std::array<const char*, CFrontEnd::kStarNames> kStarText = {
    "ANTARES", "SIRIUS", "RIGEL", "DENEB", "PROCYON", "ALTAIR", "MENGEN", "SALAYNA"};
constexpr std::array<const char*, CFrontEnd::kNumerals> kNumeralText = {"I",  "II", "III",
                                                                         "IV", "V",  "VI"};
constexpr const char* kTrainingShipName = "REPUBLIC";

std::string Format(const char* pattern, std::string_view a) {
  std::string s(pattern);
  s.replace(s.find("%s"), 2, a);
  return s;
}

bool IsEntryCharacter(int key) {
  return (key >= plat::key::Digit0 && key <= plat::key::Digit0 + 9) ||
         (key >= plat::key::LetterA && key <= plat::key::LetterA + 25);
}

}  // namespace

plat::Colour ColourOf(FrontColour c) {
  switch (c) {
    case FrontColour::White: return plat::Rgb(255, 255, 255);
    case FrontColour::Yellow: return plat::Rgb(255, 255, 0);
    case FrontColour::Green: return plat::Rgb(0, 255, 0);
    case FrontColour::Red: return plat::Rgb(255, 0, 0);
    case FrontColour::Grey: return plat::Rgb(200, 200, 200);
    case FrontColour::Blue: return plat::Rgb(0, 0, 255);
    case FrontColour::Cyan: return plat::Rgb(0, 255, 255);
  }
  return plat::Rgb(255, 255, 255);
}

CFrontEnd::CFrontEnd(IFrontEndHost& host, std::string gameDir)
    : host_(host), career_(std::move(gameDir)) {}

void CFrontEnd::InitFrontEnd(bool fullScreen) {
  fullScreen_ = fullScreen;
  if (!font_) font_ = plat::Font::Create("Arial", 18, 700);
  career_.LoadCareerFiles();
}

// --- panels and text -------------------------------------------------------

plat::Rect CFrontEnd::PanelRect(FrontPanel p) const {
  if (p == FrontPanel::Small) {
    plat::Point at = fullScreen_ ? kSmallFull : kSmallWindowed;
    return plat::Rect{at.x, at.y, kSmallW, kSmallH};
  }
  plat::Point at = fullScreen_ ? kLargeFull : kLargeWindowed;
  return plat::Rect{at.x, at.y, kLargeW, kLargeH};
}

plat::Point CFrontEnd::PictureOffset() const {
  return fullScreen_ ? kPictureOffsetFull : kPictureOffsetWindowed;
}

void CFrontEnd::RestoreBackground(const plat::Rect& area) {
  plat::Surface& back = host_.BackBuffer();
  plat::Rect r = area.Intersect(back.Bounds());
  if (r.Empty()) return;
  const CDibImage* picture = host_.FrontPicture();
  const plat::Surface* source = picture ? picture->DeviceSurface() : nullptr;
  plat::Surface rebuilt;
  if (picture && !source) {
    rebuilt = picture->MakeDeviceBitmap();
    if (!rebuilt.Empty()) source = &rebuilt;
  }
  // Whatever the picture does not cover is black.
  plat::FillRect(back, r, plat::Rgb(0, 0, 0));
  if (source) {
    plat::Point off = PictureOffset();
    plat::Blit(back, r.x, r.y, r.w, r.h, *source, r.x + off.x, r.y + off.y);
  }
  host_.Present(r);
}

void CFrontEnd::PaintBackground() { RestoreBackground(host_.BackBuffer().Bounds()); }

void CFrontEnd::RepaintPanel() { RestoreBackground(CurrentPanel()); }

void CFrontEnd::SetCentreLimits(int left, int right) {
  centreLeft_ = left;
  centreRight_ = right;
}

plat::Rect CFrontEnd::WriteText(std::string_view text, int column, int row, FrontColour colour,
                                bool inverse) {
  const plat::Rect panel = CurrentPanel();
  const int width = font_ ? font_->TextWidth(text) : 0;
  int x = column;
  if (column == kCentreOnPanel) {
    x = (panel.w - width) / 2;
  } else if (column == kCentreBetweenLimits) {
    int right = centreRight_ < 0 ? panel.w / 2 : centreRight_;
    x = centreLeft_ + (right - centreLeft_ - width) / 2;
  }
  plat::Rect box{panel.x + x, panel.y + row, width, kLineHeight};
  plat::Surface& back = host_.BackBuffer();
  plat::Colour ink = ColourOf(colour);
  if (inverse) {
    plat::FillRect(back, box, ink);
    ink = plat::Rgb(0, 0, 0);
  }
  if (font_) font_->Draw(back, box.x, box.y, text, ink);
  host_.Present(box.Intersect(back.Bounds()));
  host_.TextShown(text);
  return box;
}

// --- text entry --------------------------------------------------------------

void CFrontEnd::OpenEntry(int column, int row, bool masked) {
  entryOpen_ = true;
  enterPosted_ = false;
  entry_.clear();
  entryMasked_ = masked;
  echoColumn_ = column;
  echoRow_ = row;
}

plat::Rect CFrontEnd::EchoArea() const {
  const plat::Rect panel = CurrentPanel();
  return plat::Rect{panel.x + echoColumn_, panel.y + echoRow_, panel.w - echoColumn_,
                    kLineHeight};
}

void CFrontEnd::RedrawEcho() {
  const plat::Rect area = EchoArea();
  RestoreBackground(area);
  const std::string shown = entryMasked_ ? std::string(entry_.size(), '*') : entry_;
  if (font_) font_->Draw(host_.BackBuffer(), area.x, area.y, shown, ColourOf(FrontColour::White));
  host_.Present(area.Intersect(host_.BackBuffer().Bounds()));
}

bool CFrontEnd::TextKey(int key) {
  if (logonState_ == 3 && screenState_ == 3) {
    if (key == 'N') {
      AnswerRecruit(false);
      return true;
    }
    if (key == 'Y') {
      AnswerRecruit(true);
      return true;
    }
    return false;
  }
  // Once Enter has posted LogonEnter the entry waits for it: a second Enter
  // must not run the next step with an empty entry.
  if (!entryOpen_ || enterPosted_) return false;
  if (key == plat::key::Enter) {
    host_.PlaySoundEffect(kKeyClickSound);
    enterPosted_ = true;
    host_.PostCommand(front_cmd::kLogonEnter);
    return true;
  }
  if (key == plat::key::Backspace) {
    if (entry_.empty()) return false;
    entry_.pop_back();
  } else if (IsEntryCharacter(key)) {
    if (entry_.size() >= kMaxEntry) return false;
    entry_.push_back(static_cast<char>(key));
  } else {
    return false;
  }
  host_.PlaySoundEffect(kKeyClickSound);
  RedrawEcho();
  return true;
}

// --- logon -------------------------------------------------------------------

void CFrontEnd::StartLogon() {
  logonState_ = 1;
  screenState_ = 1;
  recruitHighlight_ = -1;
  SelectPanel(FrontPanel::Small);
  RepaintPanel();
  WriteText("Enter Your Last Name:", 0, 0, FrontColour::Green);
  OpenEntry(164, 0, false);
}

std::string CFrontEnd::OfficerTitle() const {
  const PersonnelRecord* officer = career_.Officer(career_.PlayerIndex());
  if (!officer) return std::string();
  return std::string(RankName(officer->rank)) + " " + officer->name;
}

void CFrontEnd::LogonEnter() {
  if (!entryOpen_) return;
  if (logonState_ != 1 && logonState_ != 2 && logonState_ != 4) return;
  entryOpen_ = false;
  enterPosted_ = false;
  const std::string typed = entry_;

  if (logonState_ == 1) {
    recruitName_ = typed;
    const int position = career_.FindOfficer(typed);
    if (position < 0) {
      WriteText(Format("'%s' is not registered with Korvath", typed), 0, 34, FrontColour::Green);
      WriteText("Are you a new recruit?", 0, 51, FrontColour::Green);
      logonState_ = 3;
      screenState_ = 3;
      recruitHighlight_ = -1;
      DrawRecruitQuestion();
      return;
    }
    career_.SetPlayerIndex(position);
    career_.LoadOptions(position);
    logonState_ = 2;
    screenState_ = 2;
    WriteText("Your name is on file,", 0, 17, FrontColour::Green);
    WriteText("but you must prove your identity", 0, 34, FrontColour::Green);
    WriteText("Enter Your Password:", 0, 68, FrontColour::Green);
    OpenEntry(158, 68, true);
    return;
  }

  if (logonState_ == 2) {
    if (!career_.CheckPassword(career_.PlayerIndex(), typed)) {
      WriteText("** Wrong password, Krellan spy!!!", 0, 85, FrontColour::Green);
      host_.Pause(kLogonPauseMs);
      StartLogon();
      return;
    }
    WriteText("Welcome back to duty " + OfficerTitle() + "!", 0, 85, FrontColour::Green);
    host_.Pause(kLogonPauseMs);
    ShowMainMenu(true);
    return;
  }

  // 4: the recruit's password.
  const int position = career_.EnrolOfficer(recruitName_, typed);
  if (position < 0) {
    // Only a name nobody could log on with gets here (an empty one); send him
    // back to the name entry rather than into a menu with nobody logged on.
    StartLogon();
    return;
  }
  career_.LoadOptions(position);
  SelectPanel(FrontPanel::Small);
  ShowMainMenu(true);
}

int CFrontEnd::RecruitAnswerAt(int x, int y) const {
  const plat::Rect panel = PanelRect(FrontPanel::Small);
  const int px = x - panel.x;
  const int py = y - panel.y;
  if (py < kAnswerRow || py > kAnswerRow + kAnswerBoxHeight) return -1;
  if (px >= kYesColumn && px <= kYesColumn + kAnswerBoxWidth) return 1;
  if (px >= kNoColumn && px <= kNoColumn + kAnswerBoxWidth) return 0;
  return -1;
}

void CFrontEnd::DrawRecruitQuestion() {
  WriteText("(Y)ES", kYesColumn, kAnswerRow,
            recruitHighlight_ == 1 ? FrontColour::Yellow : FrontColour::Grey);
  WriteText("(N)O", kNoColumn, kAnswerRow,
            recruitHighlight_ == 0 ? FrontColour::Yellow : FrontColour::Grey);
}

void CFrontEnd::RecruitPointer(int x, int y, bool clicked) {
  if (logonState_ != 3) return;
  const int answer = RecruitAnswerAt(x, y);
  if (answer != recruitHighlight_) {
    recruitHighlight_ = answer;
    DrawRecruitQuestion();
  }
  if (clicked && answer >= 0) AnswerRecruit(answer == 1);
}

void CFrontEnd::AnswerRecruit(bool yes) {
  const int chosen = yes ? 1 : 0;
  if (recruitHighlight_ != chosen) {
    recruitHighlight_ = chosen;
    DrawRecruitQuestion();
  }
  if (!yes) {
    StartLogon();
    return;
  }
  ShowAcademyWelcome();
}

void CFrontEnd::ShowAcademyWelcome() {
  SelectPanel(FrontPanel::Large);
  RepaintPanel();
  WriteText("KORVATH OFFICERS ACADEMY", kCentreOnPanel, 0, FrontColour::Yellow);
  WriteText("UNITED GALACTIC ALLIANCE", kCentreOnPanel, 16, FrontColour::White);
  static constexpr std::array<std::pair<int, const char*>, 8> kLines = {{
      {56, "accepted into Korvath Officers Academy. It is here you will learn the"},
      {72, "basics of commanding the most sophisticated vessels in the universe."},
      {88, "While in the academy, you will pilot the cadet training vessel,"},
      {104, "U.G.A.S. Republic."},
      {128, "When you have finished your training, you will be a highly trained officer"},
      {144, "in the finest peace-keeping force in the galaxy."},
      {168, "In order to verify your identity and foil any attempts by enemy agents"},
      {184, "to infiltrate Korvath, you must enter a password of your choice."},
  }};
  WriteText(Format("Welcome aboard Cadet %s! I wish to congratulate you on being", recruitName_),
            0, 40, FrontColour::Green);
  for (const auto& [row, text] : kLines) WriteText(text, 0, row, FrontColour::Green);
  WriteText("Enter Password: ", 0, 208, FrontColour::Yellow);
  OpenEntry(134, 208, true);
  logonState_ = 4;
  screenState_ = 4;
}

// --- main menu ---------------------------------------------------------------

int CFrontEnd::MenuItemAt(int x, int y) const {
  const plat::Rect panel = PanelRect(FrontPanel::Small);
  const int px = x - panel.x;
  const int r = y - panel.y;
  if (px < 0 || px >= panel.w || r < 17 || r > 210) return -1;
  // Integer division truncates: rows 17 to 20 still belong to the first item.
  return std::min((r - 21) / kMenuRowStep, kMenuItems - 1);
}

void CFrontEnd::DrawMenuItem(int item) {
  WriteText(kMenuText[static_cast<std::size_t>(item)], kMenuColumn, kMenuRowStep * (item + 1),
            item == menuHighlight_ ? FrontColour::Yellow : FrontColour::White);
}

void CFrontEnd::ShowMainMenu(bool wholePanel) {
  logonState_ = 0;
  screenState_ = kStateMainMenu;
  entryOpen_ = false;
  SelectPanel(FrontPanel::Small);
  if (wholePanel) {
    menuHighlight_ = -1;
    RepaintPanel();
  }
  WriteText("SELECT AN OPTION:", kCentreOnPanel, 0, FrontColour::Yellow);
  for (int i = 0; i < kMenuItems; ++i) DrawMenuItem(i);
}

void CFrontEnd::ShowGoodBye() {
  screenState_ = kStateGoodBye;
  SelectPanel(FrontPanel::Small);
  RepaintPanel();
  WriteText("Thanks for playing, " + OfficerTitle(), 0, 0, FrontColour::White);
  WriteText("Hope to see you back on duty real soon!", 0, 16, FrontColour::White);
  WriteText("** Click mouse to continue **", kCentreOnPanel, CurrentPanel().h - 18,
            FrontColour::Yellow);
}

int CFrontEnd::RunMenuItem() {
  const int item = chosenItem_;
  chosenItem_ = -1;
  if (item == kItemNewMission) StartNewMission();
  if (item == kItemBackToLogon) ShowGoodBye();
  return item;
}

void CFrontEnd::FrontPointer(int x, int y) {
  switch (screenState_) {
    case 3:
      RecruitPointer(x, y, false);
      break;
    case kStateMainMenu: {
      const int item = MenuItemAt(x, y);
      if (item == menuHighlight_) break;
      const int old = menuHighlight_;
      menuHighlight_ = item;
      // The same glyphs in another colour cover the old ones exactly.
      if (old >= 0) DrawMenuItem(old);
      if (item >= 0) DrawMenuItem(item);
      break;
    }
    case kStateLevel:
    case kStateLength:
    case kStateShip:
      SetupPointer(x, y);
      break;
    default:
      break;
  }
}

void CFrontEnd::FrontClick(int x, int y) {
  switch (screenState_) {
    case 3:
      RecruitPointer(x, y, true);
      break;
    case kStateMainMenu: {
      const int item = MenuItemAt(x, y);
      if (item < 0) break;
      host_.PlaySoundEffect(kMenuClickSound);
      chosenItem_ = item;
      host_.PostCommand(front_cmd::kRunMenuItem);
      break;
    }
    case kStateGoodBye:
      StartLogon();
      break;
    case kStateLevel:
    case kStateLength:
    case kStateShip:
      SetupClick(x, y);
      break;
    case kStateOrders:
      // One mission per set of orders, however often he clicks before the
      // window gets round to starting it.
      if (missionPosted_) break;
      missionPosted_ = true;
      host_.PostCommand(front_cmd::kStartNewMission);
      break;
    default:
      break;
  }
}

// --- new mission set-up ----------------------------------------------------------

int CFrontEnd::OfficerRank() const {
  const PersonnelRecord* officer = career_.Officer(career_.PlayerIndex());
  return officer ? officer->rank : kCadetRank;
}

int CFrontEnd::StarbasesAtLevel(int level) { return std::max(2, 6 - level / 2); }

std::string CFrontEnd::NewMissionShipName() const {
  if (shipIndex_ >= 0 && shipIndex_ < kWarshipCount)
    return kWarshipNames[static_cast<std::size_t>(shipIndex_)];
  return kTrainingShipName;
}

std::string CFrontEnd::NewMissionRegionName() const {
  char text[64];
  std::snprintf(text, sizeof text, "%s %s", kStarText[static_cast<std::size_t>(starIndex_)],
                kNumeralText[static_cast<std::size_t>(numeralIndex_)]);
  return text;
}

bool CFrontEnd::AbortAt(int x, int y) const {
  const plat::Rect panel = PanelRect(FrontPanel::Small);
  const int px = x - panel.x;
  const int py = y - panel.y;
  return px >= kAbortColumn && px <= kAbortColumn + kAbortWidth && py >= kAbortRow &&
         py <= kAbortBottom;
}

int CFrontEnd::LevelAt(int x, int y) const {
  const plat::Rect panel = PanelRect(FrontPanel::Small);
  const int px = x - panel.x;
  const int py = y - panel.y;
  if (py < kLevelRow || py > kLevelRow + kLineHeight) return -1;
  if (px < 0 || px >= kLevelStep * levelCount_) return -1;
  return px / kLevelStep + 1;
}

int CFrontEnd::LengthAt(int x, int y) const {
  const plat::Rect panel = PanelRect(FrontPanel::Small);
  const int px = x - panel.x;
  const int py = y - panel.y;
  if (py < kLengthRow || py > kLengthRow + kLineHeight) return -1;
  for (std::size_t i = 0; i < kLengthColumn.size(); ++i)
    if (px >= kLengthColumn[i] && px <= kLengthColumn[i] + kLengthBoxWidth)
      return static_cast<int>(i);
  return -1;
}

int CFrontEnd::ShipAt(int x, int y) const {
  const plat::Rect panel = PanelRect(FrontPanel::Small);
  const int px = x - panel.x;
  const int py = y - panel.y;
  const int third = panel.w / 3;
  if (px < 0 || px >= 3 * third) return -1;
  if (py < kShipRowStep || py >= kShipRowStep * (kShipsPerColumn + 1)) return -1;
  return (px / third) * kShipsPerColumn + py / kShipRowStep - 1;
}

bool CFrontEnd::ShipAvailable(int ship) const {
  return ship >= 0 && ship < kWarshipCount &&
         career_.Sequence().rebuildCounters[static_cast<std::size_t>(ship)] == 0;
}

int CFrontEnd::SetupChoiceAt(int x, int y) const {
  if (AbortAt(x, y)) return kAbortChoice;
  switch (screenState_) {
    case kStateLevel: return LevelAt(x, y);
    case kStateLength: return LengthAt(x, y);
    case kStateShip: {
      // A ship in the yard can't be pointed at, let alone chosen.
      const int ship = ShipAt(x, y);
      return ShipAvailable(ship) ? ship : -1;
    }
    default: return -1;
  }
}

void CFrontEnd::DrawAbort() {
  WriteText("ABORT", kAbortColumn, kAbortRow,
            setupHighlight_ == kAbortChoice ? FrontColour::Yellow : FrontColour::White);
}

void CFrontEnd::DrawLevel(int level) {
  WriteText(std::to_string(level), kLevelStep * (level - 1), kLevelRow,
            setupHighlight_ == level ? FrontColour::Yellow : FrontColour::White);
}

void CFrontEnd::DrawLength(int length) {
  const auto i = static_cast<std::size_t>(length);
  WriteText(kLengthText[i], kLengthColumn[i], kLengthRow,
            setupHighlight_ == length ? FrontColour::Yellow : FrontColour::White);
}

void CFrontEnd::DrawShip(int ship) {
  const int w = CurrentPanel().w;
  const std::array<int, 3> columns = {0, w / 3 + 12, 2 * w / 3 + 10};
  const int column = columns[static_cast<std::size_t>(ship / kShipsPerColumn)];
  const int row = kShipRowStep * (ship % kShipsPerColumn + 1);
  const auto i = static_cast<std::size_t>(ship);
  const int counter = career_.Sequence().rebuildCounters[i];
  if (counter != 0) {
    char text[48];
    std::snprintf(text, sizeof text, "%s(%d)", kWarshipNames[i], counter);
    WriteText(text, column, row, FrontColour::Red);
    return;
  }
  WriteText(kWarshipNames[i], column, row,
            setupHighlight_ == ship ? FrontColour::White : FrontColour::Green);
}

void CFrontEnd::DrawSetupChoice(int choice) {
  if (choice < 0) return;
  if (choice == kAbortChoice) {
    DrawAbort();
    return;
  }
  if (screenState_ == kStateLevel) DrawLevel(choice);
  if (screenState_ == kStateLength) DrawLength(choice);
  if (screenState_ == kStateShip) DrawShip(choice);
}

void CFrontEnd::SetupPointer(int x, int y) {
  const int choice = SetupChoiceAt(x, y);
  if (choice == setupHighlight_) return;
  const int old = setupHighlight_;
  setupHighlight_ = choice;
  // The same glyphs in another colour cover the old ones exactly.
  DrawSetupChoice(old);
  DrawSetupChoice(choice);
}

void CFrontEnd::SetupClick(int x, int y) {
  const int choice = SetupChoiceAt(x, y);
  if (choice < 0) return;
  if (choice == kAbortChoice) {
    ShowMainMenu(true);
    return;
  }
  if (screenState_ == kStateLevel) {
    level_ = choice;
    ShowLengthScreen();
  } else if (screenState_ == kStateLength) {
    ChooseLength(choice);
  } else if (screenState_ == kStateShip) {
    ChooseShip(choice);
  }
}

void CFrontEnd::StartNewMission() {
  missionPosted_ = false;
  level_ = 1;
  shipIndex_ = kTrainingShip;
  if (OfficerRank() == kCadetRank) {
    ShowLengthScreen();
    return;
  }
  ShowLevelScreen();
}

void CFrontEnd::ShowLevelScreen() {
  screenState_ = kStateLevel;
  setupHighlight_ = -1;
  levelCount_ = std::clamp(OfficerRank(), 0, kMaxLevel);
  SelectPanel(FrontPanel::Small);
  RepaintPanel();
  WriteText("Select Mission Level (1=easy to 10=hard.)", 0, 0, FrontColour::White);
  for (int level = 1; level <= levelCount_; ++level) DrawLevel(level);
  DrawAbort();
}

void CFrontEnd::ShowLengthScreen() {
  screenState_ = kStateLength;
  setupHighlight_ = -1;
  SelectPanel(FrontPanel::Small);
  RepaintPanel();
  WriteText("Your mission will be at level " + std::to_string(level_), 0, 34,
            FrontColour::White);
  WriteText("Select Mission Length:", 0, 68, FrontColour::White);
  for (int length = 0; length < static_cast<int>(kLengthText.size()); ++length)
    DrawLength(length);
  DrawAbort();
}

void CFrontEnd::ChooseLength(int length) {
  killQuota_ = GameRand() % 10 + kLengthQuotaBase[static_cast<std::size_t>(length)];
  days_ = MissionDays(killQuota_, level_);
  if (OfficerRank() == kCadetRank) {
    ChooseShip(kTrainingShip);
    return;
  }
  ShowShipScreen();
}

void CFrontEnd::ShowShipScreen() {
  screenState_ = kStateShip;
  setupHighlight_ = -1;
  SelectPanel(FrontPanel::Small);
  RepaintPanel();
  WriteText("INVINCIBLE CLASS HEAVY CRUISERS", kCentreOnPanel, 0, FrontColour::White, true);
  for (int ship = 0; ship < kWarshipCount; ++ship) DrawShip(ship);
  DrawAbort();
}

void CFrontEnd::ChooseShip(int ship) {
  shipIndex_ = ship;
  starIndex_ = GameRand() % kStarNames;
  SequenceData& sequence = career_.Sequence();
  missionSerial_ = sequence.nextMissionSerial;
  sequence.nextMissionSerial += 1;
  numeralIndex_ = GameRand() % kNumerals;
  // A failed rewrite leaves the old file; the serial in memory still moves
  // on, so this career never hands out the same serial twice.
  career_.SaveSequence();
  ShowOrders();
}

void CFrontEnd::ShowOrders() {
  screenState_ = kStateOrders;
  setupHighlight_ = -1;
  SelectPanel(FrontPanel::Large);
  RepaintPanel();
  constexpr FrontColour kText = FrontColour::Green;
  constexpr FrontColour kFigure = FrontColour::White;
  constexpr int kIndent = 14;
  WriteText("KORVATH COMMAND - UNITED GALACTIC ALLIANCE", kCentreOnPanel, 0, FrontColour::Red);
  ordersDate_ = GameRand() % 55 + 10;
  WriteText(" ORDERS FOR: ", 0, 21, FrontColour::Blue, true);
  WriteText(OfficerTitle(), 116, 21, kFigure);
  WriteText("DATE: ", 410, 21, FrontColour::Blue, true);
  WriteText(std::to_string(ordersDate_) + "00.0", 460, 21, kFigure);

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
  WriteText("1.", 0, 42, kText);
  for (std::size_t i = 0; i < kParagraph1.size(); ++i) {
    const int row = 42 + 14 * static_cast<int>(i);
    WriteText(kParagraph1[i], kIndent, row, kText);
    if (i == 6) {
      WriteText(" 5 ", 270, row, kFigure);
      WriteText("Alliance colonies in your region", 290, row, kText);
    }
  }

  WriteText("2.", 0, 175, kText);
  WriteText("You will command the Alliance heavy cruiser", kIndent, 175, kText);
  WriteText("U.G.A.S. " + NewMissionShipName() + " ", 332, 175, kFigure);
  WriteText("which is assigned to to defend the 100 galactic quadrants", kIndent, 189, kText);
  WriteText("of the", kIndent, 203, kText);
  WriteText(" " + NewMissionRegionName() + " ", 58, 203, kFigure);
  WriteText("region.", 160, 203, kText);

  WriteText("3.", 0, 224, kText);
  WriteText("You have", kIndent, 224, kText);
  WriteText(" " + std::to_string(days_) + " ", 85, 224, kFigure);
  WriteText("stardates to explore and defend the region until", 115, 224, kText);
  WriteText("our main fleet arrives.", kIndent, 238, kText);

  const int starbases = StarbasesAtLevel(level_);
  WriteText("4.", 0, 259, kText);
  WriteText("There will be", kIndent, 259, kText);
  WriteText(" " + std::to_string(starbases) + " ", 115, 259, kFigure);
  WriteText(starbases == 1 ? "starbase located in your region."
                           : "starbases located in your region.",
            140, 259, kText);

  WriteText("** Click mouse to continue **", kCentreOnPanel, 280, FrontColour::Yellow);
}
