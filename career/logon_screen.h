// Logon and enrolment on the small panel: the name, the password of an
// officer on file, the recruit question and the academy's welcome with the
// recruit's password on the large panel.
#pragma once

#include <string>

#include "career/front_screen.h"
#include "career/text_entry.h"

// The step of the logon; None once an officer is at the main menu.
enum class LogonStep { None, Name, Password, RecruitQuestion, RecruitPassword };

class CLogonScreen : public CFrontScreen {
 public:
  explicit CLogonScreen(const FrontContext& context)
      : CFrontScreen(context), entry_(context.panels) {}

  // The name entry, from the start.
  void Start();
  // Continues after Enter, by the step.
  void Enter();
  // The logon is over: no step, no entry.
  void Leave();
  // A key-down while the career screens own the window; true when used.
  bool Key(int key);
  MaskedKey MaskedKeyFor(int key) const;

  // Pointing at and clicking the recruit answers.
  void Pointer(int x, int y) override { RecruitPointer(x, y, false); }
  void Click(int x, int y) override { RecruitPointer(x, y, true); }

  LogonStep Step() const { return step_; }
  const CTextEntry& Entry() const { return entry_; }
  // The recruit answer at a window point: 1 Yes, 0 No, -1 neither.
  int RecruitAnswerAt(int x, int y) const;
  // The recruit answer under the pointer: 1 Yes, 0 No, -1 neither.
  int RecruitHighlight() const { return recruitHighlight_; }

 private:
  void GoTo(LogonStep step);
  // The recruit question takes Y and N while the name entry is closed.
  bool RecruitQuestionOpen() const;
  void RecruitPointer(int x, int y, bool clicked);
  void DrawRecruitQuestion();
  void AnswerRecruit(bool yes);
  void ShowAcademyWelcome();
  void NameEntered(const std::string& typed);
  void PasswordEntered(const std::string& typed);
  void RecruitPasswordEntered(const std::string& typed);

  CTextEntry entry_;
  LogonStep step_ = LogonStep::None;
  std::string recruitName_;
  int recruitHighlight_ = -1;
};
