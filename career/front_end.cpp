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
#include "media/dib_image.h"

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

void CFrontEnd::RepaintPanel() {
  RestoreBackground(CurrentPanel());
  // The lines of the last screen may lie outside this panel: it was the
  // other panel, or a line ran past the edge (a long menu item, the report
  // after a justified self-destruction). The new screen must not inherit them.
  if (!written_.Empty()) {
    RestoreBackground(written_);
    written_ = plat::Rect{};
  }
}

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
  if (!box.Empty()) {
    written_ = written_.Empty()
                   ? box
                   : plat::Rect::FromEdges(std::min(written_.x, box.x), std::min(written_.y, box.y),
                                           std::max(written_.Right(), box.Right()),
                                           std::max(written_.Bottom(), box.Bottom()));
  }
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

MaskedKey CFrontEnd::MaskedEntryKey(int key) const {
  // The recruit question takes Y and N while the name entry is closed.
  if (!entryOpen_ || !entryMasked_ || enterPosted_ || (logonState_ == 3 && screenState_ == 3))
    return MaskedKey::None;
  if (key == plat::key::Enter) return MaskedKey::Ends;
  if (key == plat::key::Backspace || IsEntryCharacter(key)) return MaskedKey::Into;
  return MaskedKey::None;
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
  if (item == kItemServiceRecord) ShowServiceRecord(career_.PlayerIndex());
  if (item == kItemPromotionStatus) ShowPromotionStatus();
  if (item == kItemPersonnel) ShowPersonnelList();
  if (item == kItemSavedMissions) ShowSavedMissions();
  if (item == kItemCredits) ShowCredits();
  if (item == kItemBackToLogon) ShowGoodBye();
  if (item == kItemOptions) ShowOptions();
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
    case kStatePersonnel:
      PersonnelPointer(x, y);
      break;
    case kStateSavedMissions:
      SavedPointer(x, y);
      break;
    case kStateOptions:
      OptionsPointer(x, y);
      break;
    case kStateServiceRecord:
      RecordPointer(x, y);
      break;
    case kStateMissionReport:
      ReportPointer(x, y);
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
    case kStatePersonnel:
      PersonnelClick(x, y);
      break;
    case kStateCredits:
      ShowMainMenu(true);
      break;
    case kStateSavedMissions:
      SavedClick(x, y);
      break;
    case kStateOptions:
      OptionsClick(x, y);
      break;
    case kStateServiceRecord:
      RecordClick(x, y);
      break;
    case kStatePromotionStatus:
      ShowMainMenu(true);
      break;
    case kStateMissionReport:
      if (ReportDoneAt(x, y)) ReportDone();
      break;
    case kStatePromotion:
    case kStateMissionMedal:
    case kStateServiceMedal:
    case kStateRebuiltShips:
      ReportDone();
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

// --- game options --------------------------------------------------------------

namespace {
constexpr int kOptionRow = 30;
constexpr int kCheckColumn = 32;
constexpr int kCheckW = 24;
constexpr int kCheckH = 17;
constexpr int kOptionLabelColumn = 70;
constexpr int kOptionsDoneBand = 30;
}  // namespace

int CFrontEnd::OptionAt(int x, int y) const {
  const plat::Rect panel = PanelRect(FrontPanel::Large);
  const int px = x - panel.x;
  const int py = y - panel.y;
  if (px < 0 || px >= panel.w || py < kOptionRow) return -1;
  const int option = (py - kOptionRow) / kLineHeight;
  return option < kGameOptionCount ? option : -1;
}

bool CFrontEnd::OptionsDoneAt(int x, int y) const {
  const plat::Rect panel = PanelRect(FrontPanel::Large);
  const int px = x - panel.x;
  const int py = y - panel.y;
  return px >= 0 && px < panel.w && py >= panel.h - kOptionsDoneBand && py < panel.h;
}

void CFrontEnd::DrawOption(int option, bool restore) {
  const plat::Rect panel = CurrentPanel();
  const int row = kOptionRow + kLineHeight * option;
  // Clearing a flag must take its check mark away, so the whole line goes
  // back to the background first.
  if (restore) RestoreBackground(plat::Rect{panel.x, panel.y + row, panel.w, kLineHeight});
  const bool set = career_.Options().Raw(option);
  if (set) {
    plat::Surface& back = host_.BackBuffer();
    const plat::Rect box{panel.x + kCheckColumn, panel.y + row, kCheckW, kCheckH};
    if (check_.DeviceSurface() != nullptr && checkMask_.DeviceSurface() != nullptr) {
      check_.DrawMasked(back, checkMask_, box.x, box.y);
    } else {
      // No picture: a plain green tick of two strokes.
      const plat::Colour ink = ColourOf(FrontColour::Green);
      for (int i = 0; i < 6; ++i)
        plat::FillRect(back, plat::Rect{box.x + 4 + i, box.y + 8 + i, 2, 2}, ink);
      for (int i = 0; i < 12; ++i)
        plat::FillRect(back, plat::Rect{box.x + 10 + i, box.y + 13 - i, 2, 2}, ink);
    }
    host_.Present(box.Intersect(back.Bounds()));
  }
  FrontColour colour = set ? FrontColour::White : FrontColour::Red;
  if (optionsHighlight_ == option) colour = FrontColour::Yellow;
  WriteText(GameOptionLabel(option), kOptionLabelColumn, row, colour);
}

void CFrontEnd::DrawOptionsDone() {
  WriteText("DONE", kCentreOnPanel, CurrentPanel().h - kOptionsDoneBand + (kOptionsDoneBand - kLineHeight) / 2,
            optionsHighlight_ == kOptionsDone ? FrontColour::Yellow : FrontColour::White);
}

void CFrontEnd::ShowOptions() {
  screenState_ = kStateOptions;
  optionsHighlight_ = -1;
  SelectPanel(FrontPanel::Large);
  RepaintPanel();
  WriteText("KORVATH DELUXE : Game Options", kCentreOnPanel, 0, FrontColour::White, true);
  for (int option = 0; option < kGameOptionCount; ++option) DrawOption(option, false);
  DrawOptionsDone();
}

void CFrontEnd::OptionsPointer(int x, int y) {
  int now = OptionAt(x, y);
  if (OptionsDoneAt(x, y)) now = kOptionsDone;
  if (now == optionsHighlight_) return;
  const int old = optionsHighlight_;
  optionsHighlight_ = now;
  for (int choice : {old, now}) {
    if (choice == kOptionsDone) DrawOptionsDone();
    else if (choice >= 0) DrawOption(choice, false);
  }
}

void CFrontEnd::OptionsClick(int x, int y) {
  if (OptionsDoneAt(x, y)) {
    // Written even when nothing changed: the file then exists for next time.
    career_.SaveOptions(career_.PlayerIndex());
    ShowMainMenu(true);
    return;
  }
  const int option = OptionAt(x, y);
  if (option < 0) return;
  auto& flag = career_.Options().flags[static_cast<std::size_t>(option)];
  flag = flag != 0 ? 0 : 1;
  for (int i = 0; i < kGameOptionCount; ++i) DrawOption(i, true);
}

// --- credits ---------------------------------------------------------------------

void CFrontEnd::ShowCredits() {
  screenState_ = kStateCredits;
  SelectPanel(FrontPanel::Large);
  RepaintPanel();
  WriteText(" KORVATH DELUXE ", kCentreOnPanel, 0, FrontColour::White, true);
  WriteText("A remake for today's machines", kCentreOnPanel, 20, FrontColour::White);
  struct Credit {
    const char* role;
    const char* names[2];
  };
  static constexpr std::array<std::array<Credit, 3>, 3> kGroups = {{
      {{{"Design", {"the Korvath Deluxe", "developers"}},
        {"Programming", {"the Korvath Deluxe", "developers"}},
        {"Pictures", {"the Korvath Deluxe", "developers"}}}},
      {{{"Sound", {"the Korvath Deluxe", "developers"}},
        {"Testing", {"the Korvath Deluxe", "developers"}},
        {"Data set", {"the Korvath Deluxe", "developers"}}}},
      {{{"Thanks to", {"every officer who", "served in Korvath"}},
        {"Copyright", {"the Korvath Deluxe", "developers"}},
        {"Version", {"Korvath Deluxe", "for Linux"}}}},
  }};
  const int third = CurrentPanel().w / 3;
  for (std::size_t g = 0; g < kGroups.size(); ++g) {
    const int column = third * static_cast<int>(g) + 4;
    for (std::size_t i = 0; i < kGroups[g].size(); ++i) {
      const int row = 50 + 70 * static_cast<int>(i);
      WriteText(kGroups[g][i].role, column, row, FrontColour::Green);
      WriteText(kGroups[g][i].names[0], column, row + 17, FrontColour::Yellow);
      WriteText(kGroups[g][i].names[1], column, row + 34, FrontColour::Yellow);
    }
  }
  WriteText("** Click mouse to continue **", kCentreOnPanel, CurrentPanel().h - kLineHeight,
            FrontColour::Yellow);
}

// --- saved missions ------------------------------------------------------------------

namespace {
constexpr int kSavedRow = 40;
constexpr int kSavedAbortAbove = 30;
}  // namespace

plat::Rect CFrontEnd::CentredBox(std::string_view text, int row) const {
  const plat::Rect panel = PanelRect(FrontPanel::Large);
  const int width = font_ ? font_->TextWidth(text) : 0;
  return plat::Rect{panel.x + (panel.w - width) / 2, panel.y + row, width, kLineHeight};
}

std::string CFrontEnd::SavedLine(int i) const {
  const SavedGameEntry& e = savedList_[static_cast<std::size_t>(i)];
  const std::string stem = e.fileName.substr(0, e.fileName.find('.'));
  return stem + " (rank " + std::to_string(e.level) + ")";
}

int CFrontEnd::SavedMissionAt(int x, int y) const {
  const plat::Rect panel = PanelRect(FrontPanel::Large);
  const int px = x - panel.x;
  const int py = y - panel.y;
  if (px < 0 || px >= panel.w || py < kSavedRow) return -1;
  const int i = (py - kSavedRow) / kLineHeight;
  if (i >= static_cast<int>(savedList_.size())) return -1;
  const plat::Rect box = CentredBox(SavedLine(i), kSavedRow + kLineHeight * i);
  return x >= box.x && x < box.x + box.w ? i : -1;
}

bool CFrontEnd::SavedAbortAt(int x, int y) const {
  const plat::Rect box =
      CentredBox("ABORT", PanelRect(FrontPanel::Large).h - kSavedAbortAbove);
  return x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
}

void CFrontEnd::DrawSavedLine(int i) {
  FrontColour colour = savedList_[static_cast<std::size_t>(i)].level == OfficerRank()
                           ? FrontColour::White
                           : FrontColour::Red;
  if (savedHighlight_ == i) colour = FrontColour::Yellow;
  WriteText(SavedLine(i), kCentreOnPanel, kSavedRow + kLineHeight * i, colour);
}

void CFrontEnd::DrawSavedAbort() {
  WriteText("ABORT", kCentreOnPanel, CurrentPanel().h - kSavedAbortAbove,
            savedHighlight_ == kAbortChoice ? FrontColour::Yellow : FrontColour::White);
}

void CFrontEnd::ShowSavedMissions() {
  screenState_ = kStateSavedMissions;
  savedHighlight_ = -1;
  resumePosted_ = false;
  savedList_.clear();
  {
    // The region is large; it lives only as long as the listing.
    auto region = std::make_unique<CRegion>();
    const int count = region->ListSavedMissions(career_.GameDirectory(), career_.PlayerIndex());
    for (int i = 0; i < count; ++i) savedList_.push_back(region->savedGames[static_cast<std::size_t>(i)]);
  }
  SelectPanel(FrontPanel::Large);
  RepaintPanel();
  WriteText("These are your currently saved games:", kCentreOnPanel, 0, FrontColour::White);
  for (int i = 0; i < static_cast<int>(savedList_.size()); ++i) DrawSavedLine(i);
  DrawSavedAbort();
}

void CFrontEnd::SavedPointer(int x, int y) {
  int now = SavedMissionAt(x, y);
  if (SavedAbortAt(x, y)) now = kAbortChoice;
  if (now == savedHighlight_) return;
  const int old = savedHighlight_;
  savedHighlight_ = now;
  for (int choice : {old, now}) {
    if (choice == kAbortChoice) DrawSavedAbort();
    else if (choice >= 0) DrawSavedLine(choice);
  }
}

void CFrontEnd::SavedClick(int x, int y) {
  if (SavedAbortAt(x, y)) {
    ShowMainMenu(true);
    return;
  }
  const int i = SavedMissionAt(x, y);
  // One resume per visit, however often he clicks before the window acts.
  if (i < 0 || resumePosted_) return;
  host_.PlaySoundEffect(kMenuClickSound);
  chosenSave_ = savedList_[static_cast<std::size_t>(i)].fileName;
  resumePosted_ = true;
  host_.PostCommand(front_cmd::kResumeSavedMission);
}

// --- personnel list ----------------------------------------------------------------

namespace {
constexpr int kPersonnelRow = 66;
constexpr int kPersonnelStep = 22;
constexpr int kPersonnelLines = 9;
constexpr int kPersonnelLineRight = 420;
constexpr std::array<const char*, 3> kPersonnelButtonText = {"  UP ", "DOWN", "DONE"};
constexpr int kPageStep = 4;
}  // namespace

int CFrontEnd::PersonnelButtonAt(int x, int y) const { return ButtonAt(x, y); }

int CFrontEnd::ButtonAt(int x, int y) const {
  const plat::Rect panel = PanelRect(FrontPanel::Large);
  const int px = x - panel.x;
  const int py = y - panel.y;
  if (py < kButtonRow || py > kButtonBottom) return -1;
  // Where two boxes overlap the later button wins.
  for (int b = static_cast<int>(kButtonColumn.size()) - 1; b >= 0; --b) {
    const int left = kButtonColumn[static_cast<std::size_t>(b)];
    if (px >= left && px <= left + kButtonWidth) return b;
  }
  return -1;
}

int CFrontEnd::PersonnelLineAt(int x, int y) const {
  const plat::Rect panel = PanelRect(FrontPanel::Large);
  const int px = x - panel.x;
  const int py = y - panel.y;
  if (px < 0 || px > kPersonnelLineRight) return -1;
  if (py < kPersonnelRow || py >= kPersonnelRow + kPersonnelStep * kPersonnelLines) return -1;
  const int position = firstShown_ + (py - kPersonnelRow) / kPersonnelStep;
  return position < static_cast<int>(career_.Personnel().size()) ? position : -1;
}

void CFrontEnd::DrawPersonnelButton(int button) {
  const auto b = static_cast<std::size_t>(button);
  WriteText(kPersonnelButtonText[b], kButtonColumn[b], kButtonRow,
            personnelHighlight_ == button ? FrontColour::Yellow : FrontColour::Grey);
}

void CFrontEnd::ShowPersonnelList() {
  firstShown_ = 0;
  personnelHighlight_ = -1;
  ShowPersonnel();
}

void CFrontEnd::ShowPersonnel() {
  screenState_ = kStatePersonnel;
  SelectPanel(FrontPanel::Large);
  RepaintPanel();
  WriteText("List of Korvath Personnel", kCentreOnPanel, 0, FrontColour::Yellow);
  WriteText("NM = # of missions  AVG = total average at current rank", kCentreOnPanel, 22,
            FrontColour::White);
  WriteText("ID    NAME                    RANK                       LEVEL   NM     AVG  ", 40,
            44, FrontColour::Cyan, true);
  const auto& people = career_.Personnel();
  for (int line = 0; line < kPersonnelLines; ++line) {
    const int position = firstShown_ + line;
    if (position >= static_cast<int>(people.size())) break;
    const PersonnelRecord& p = people[static_cast<std::size_t>(position)];
    const int row = kPersonnelRow + kPersonnelStep * line;
    const FrontColour colour =
        personnelHighlight_ == 10 + position ? FrontColour::Yellow : FrontColour::Green;
    char text[48];
    std::snprintf(text, sizeof text, "%3d", p.id);
    WriteText(text, 40, row, colour);
    WriteText(p.name, 72, row, colour);
    WriteText(RankName(p.rank), 192, row, colour);
    std::snprintf(text, sizeof text, "%2d", p.rank);
    WriteText(text, 335, row, colour);
    std::snprintf(text, sizeof text, "%4d", p.missionsAtRank);
    WriteText(text, 372, row, colour);
    std::snprintf(text, sizeof text, "%3d.%02d%%", p.average / 100, p.average % 100);
    WriteText(text, 417, row, colour);
  }
  for (int b = 0; b < static_cast<int>(kButtonColumn.size()); ++b) DrawPersonnelButton(b);
}

void CFrontEnd::PersonnelPointer(int x, int y) {
  int now = PersonnelButtonAt(x, y);
  if (now < 0) {
    const int position = PersonnelLineAt(x, y);
    if (position >= 0) now = 10 + position;
  }
  if (now == personnelHighlight_) return;
  personnelHighlight_ = now;
  // An officer's line is written in six pieces; the whole list is redrawn.
  ShowPersonnel();
}

void CFrontEnd::PersonnelClick(int x, int y) {
  const int button = PersonnelButtonAt(x, y);
  const int last = std::max(0, static_cast<int>(career_.Personnel().size()) - 1);
  if (button == kButtonUp) {
    firstShown_ = std::max(0, firstShown_ - kPageStep);
    ShowPersonnel();
  } else if (button == kButtonDown) {
    firstShown_ = std::min(last, firstShown_ + kPageStep);
    ShowPersonnel();
  } else if (button == kButtonDone) {
    ShowMainMenu(true);
  } else {
    const int position = PersonnelLineAt(x, y);
    if (position >= 0) ShowServiceRecord(position);
  }
}
