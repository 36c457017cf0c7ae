/*
 * Runs the logon as a small state machine on the front panels. Start opens the name entry, and
 * Enter passes the typed text to a handler chosen by step_. A name on file leads to the password
 * check, then the main menu or a fresh logon. An unknown name leads to a Yes/No question answered
 * by key or pointer, and Yes leads to the academy welcome and a password that enrols the recruit.
 * GoTo keeps step_ and the screen state moving together, and RecruitQuestionOpen needs both to
 * agree before Y, N or the pointer are taken as answers.
 */
#include "career/logon_screen.h"

#include <array>
#include <utility>

#include "core/text_format.h"

namespace {

constexpr int kLogonPauseMs = 1500;

// The recruit question, small panel.
constexpr int kAnswerRow = 68;
constexpr int kYesColumn = 30;
constexpr int kNoColumn = 130;
constexpr int kAnswerBoxWidth = 50;
constexpr int kAnswerBoxHeight = 17;

// Maps a logon step to the screen state entered for it; None falls out of the switch to
// FrontState::None.
FrontState StateOf(LogonStep step) {
  switch (step) {
    case LogonStep::None:
      break;
    case LogonStep::Name:
      return FrontState::LogonName;
    case LogonStep::Password:
      return FrontState::LogonPassword;
    case LogonStep::RecruitQuestion:
      return FrontState::RecruitQuestion;
    case LogonStep::RecruitPassword:
      return FrontState::RecruitPassword;
  }
  return FrontState::None;
}

}  // namespace

// step_ is set before Enter, so anything Enter triggers already sees the new step.
void CLogonScreen::GoTo(LogonStep step) {
  step_ = step;
  ctx_.screens.Enter(StateOf(step), *this);
}

void CLogonScreen::Leave() {
  step_ = LogonStep::None;
  entry_.Close();
}

void CLogonScreen::Start() {
  GoTo(LogonStep::Name);
  // No answer is highlighted until the pointer reaches one.
  recruitHighlight_ = -1;
  ctx_.panels.SelectPanel(FrontPanel::Small);
  ctx_.panels.RepaintPanel();
  ctx_.panels.WriteText("Enter Your Last Name:", 0, 0, FrontColour::Green);
  // The third argument is false here and true for both password entries.
  entry_.Open(164, 0, false);
}

bool CLogonScreen::RecruitQuestionOpen() const {
  return step_ == LogonStep::RecruitQuestion &&
         ctx_.screens.ScreenState() == FrontState::RecruitQuestion;
}

MaskedKey CLogonScreen::MaskedKeyFor(int key) const {
  // While the question is up, no key is masked, since no text is being typed.
  if (RecruitQuestionOpen()) return MaskedKey::None;
  return entry_.MaskedKeyFor(key);
}

bool CLogonScreen::Key(int key) {
  // Only 'Y' and 'N' answer the question; any other key is reported unused and never reaches the
  // closed entry.
  if (RecruitQuestionOpen()) {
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
  return entry_.Key(key);
}

void CLogonScreen::Enter() {
  if (!entry_.IsOpen()) return;
  // During the recruit question or after Leave, Enter does nothing even if the entry were open.
  if (step_ != LogonStep::Name && step_ != LogonStep::Password &&
      step_ != LogonStep::RecruitPassword)
    return;
  entry_.Close();
  const std::string typed = entry_.Text();
  if (step_ == LogonStep::Name) {
    NameEntered(typed);
  } else if (step_ == LogonStep::Password) {
    PasswordEntered(typed);
  } else {
    RecruitPasswordEntered(typed);
  }
}

void CLogonScreen::NameEntered(const std::string& typed) {
  CFrontPanels& panels = ctx_.panels;
  // The name is kept even for an officer on file; only the recruit path uses it later, for the
  // welcome and for EnrolOfficer.
  recruitName_ = typed;
  // A negative position means the name is not on file, which leads to the recruit question instead
  // of a password.
  const int position = ctx_.career.FindOfficer(typed);
  if (position < 0) {
    panels.WriteText(Format("'%s' is not registered with Korvath", typed.c_str()), 0, 34,
                     FrontColour::Green);
    panels.WriteText("Are you a new recruit?", 0, 51, FrontColour::Green);
    GoTo(LogonStep::RecruitQuestion);
    recruitHighlight_ = -1;
    DrawRecruitQuestion();
    return;
  }
  // The player index and options are set before the password is checked; a wrong password restarts
  // the logon through StartLogon.
  ctx_.career.SetPlayerIndex(position);
  ctx_.career.LoadOptions(position);
  GoTo(LogonStep::Password);
  panels.WriteText("Your name is on file,", 0, 17, FrontColour::Green);
  panels.WriteText("but you must prove your identity", 0, 34, FrontColour::Green);
  panels.WriteText("Enter Your Password:", 0, 68, FrontColour::Green);
  entry_.Open(158, 68, true);
}

void CLogonScreen::PasswordEntered(const std::string& typed) {
  CCareerFiles& career = ctx_.career;
  if (!career.CheckPassword(career.PlayerIndex(), typed)) {
    ctx_.panels.WriteText("** Wrong password, Krellan spy!!!", 0, 85, FrontColour::Green);
    // The pause leaves the message readable before StartLogon repaints the panel.
    ctx_.host.Pause(kLogonPauseMs);
    ctx_.screens.StartLogon();
    return;
  }
  ctx_.panels.WriteText("Welcome back to duty " + OfficerTitle() + "!", 0, 85, FrontColour::Green);
  ctx_.host.Pause(kLogonPauseMs);
  ctx_.screens.ShowMainMenu();
}

void CLogonScreen::RecruitPasswordEntered(const std::string& typed) {
  const int position = ctx_.career.EnrolOfficer(recruitName_, typed);
  if (position < 0) {
    // Only a name nobody could log on with gets here (an empty one); send him
    // back to the name entry rather than into a menu with nobody logged on.
    ctx_.screens.StartLogon();
    return;
  }
  ctx_.career.LoadOptions(position);
  ctx_.panels.SelectPanel(FrontPanel::Small);
  ctx_.screens.ShowMainMenu();
}

// Both bounds are inclusive, so each box is 51 by 18 panel pixels. For example, panel point (40,
// 70) is in the Yes box and gives 1. Point (100, 70) lies between the boxes and gives -1.
int CLogonScreen::RecruitAnswerAt(int x, int y) const {
  const plat::Point p = ctx_.panels.OnPanel(FrontPanel::Small, x, y);
  if (p.y < kAnswerRow || p.y > kAnswerRow + kAnswerBoxHeight) return -1;
  if (p.x >= kYesColumn && p.x <= kYesColumn + kAnswerBoxWidth) return 1;
  if (p.x >= kNoColumn && p.x <= kNoColumn + kAnswerBoxWidth) return 0;
  return -1;
}

void CLogonScreen::DrawRecruitQuestion() {
  ctx_.panels.WriteText("(Y)ES", kYesColumn, kAnswerRow,
                        recruitHighlight_ == 1 ? FrontColour::Yellow : FrontColour::Grey);
  ctx_.panels.WriteText("(N)O", kNoColumn, kAnswerRow,
                        recruitHighlight_ == 0 ? FrontColour::Yellow : FrontColour::Grey);
}

void CLogonScreen::RecruitPointer(int x, int y, bool clicked) {
  // Only the recruit question takes the pointer.
  if (!RecruitQuestionOpen()) return;
  const int answer = RecruitAnswerAt(x, y);
  // Redraws only when the answer under the pointer changes, so pointer moves inside one box cost
  // nothing.
  if (answer != recruitHighlight_) {
    recruitHighlight_ = answer;
    DrawRecruitQuestion();
  }
  // A click outside both boxes only clears the highlight.
  if (clicked && answer >= 0) AnswerRecruit(answer == 1);
}

void CLogonScreen::AnswerRecruit(bool yes) {
  const int chosen = yes ? 1 : 0;
  // A keyboard answer also moves the highlight, so the chosen word turns yellow before the next
  // screen.
  if (recruitHighlight_ != chosen) {
    recruitHighlight_ = chosen;
    DrawRecruitQuestion();
  }
  if (!yes) {
    ctx_.screens.StartLogon();
    return;
  }
  ShowAcademyWelcome();
}

void CLogonScreen::ShowAcademyWelcome() {
  CFrontPanels& panels = ctx_.panels;
  panels.SelectPanel(FrontPanel::Large);
  panels.RepaintPanel();
  panels.WriteText("KORVATH OFFICERS ACADEMY", CFrontPanels::kCentreOnPanel, 0,
                   FrontColour::Yellow);
  panels.WriteText("UNITED GALACTIC ALLIANCE", CFrontPanels::kCentreOnPanel, 16,
                   FrontColour::White);
  // Rows step by 16 within a paragraph, with a gap of 24 between paragraphs, following the opening
  // line at row 40.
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
  panels.WriteText(
      Format("Welcome aboard Cadet %s! I wish to congratulate you on being", recruitName_.c_str()),
      0, 40, FrontColour::Green);
  for (const auto& [row, text] : kLines) panels.WriteText(text, 0, row, FrontColour::Green);
  panels.WriteText("Enter Password: ", 0, 208, FrontColour::Yellow);
  entry_.Open(134, 208, true);
  // The step changes only after the entry is open, so Enter from here goes to
  // RecruitPasswordEntered.
  GoTo(LogonStep::RecruitPassword);
}
