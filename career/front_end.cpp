// The career screens: panels, the text writer, logon and enrolment, and the
// main menu.
#include "career/front_end.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "career/promotion.h"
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
constexpr int kStateGoodBye = 13;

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
    default:
      break;
  }
}
