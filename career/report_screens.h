// The screens drawn from a plan of career/promotion.h: the promotion status
// of the officer logged on, and the mission report chain (report, promotion,
// mission medal, service medal, rebuilt ships).
//
// The chain is worked out and written to the career files as a whole when
// the report opens, so an officer who quits half way through it keeps
// everything he earned; the clicks only page through the screens.
#pragma once

#include <string>

#include "career/front_screen.h"
#include "career/promotion.h"

class CPromotionStatusScreen : public CFrontScreen {
 public:
  using CFrontScreen::CFrontScreen;
  void Show();
  void Click(int x, int y) override;
};

class CReportChainScreen : public CFrontScreen {
 public:
  using CFrontScreen::CFrontScreen;
  // Works out and saves everything the report changes in the career files,
  // deletes the mission's saved file and shows the report. False, with
  // nothing shown, when no officer is logged on.
  bool Open(const MissionOutcome& outcome);
  // The report's DONE and each later click: the next screen of the chain,
  // or the main menu after the last.
  void Done();
  // The chain is left for the menu from outside it.
  void Forget() { shown_ = -1; }
  void Pointer(int x, int y) override;
  void Click(int x, int y) override;

  // The chain as worked out when the report opened.
  const ReportResult& LastReport() const { return report_; }
  // The screen of the chain shown (0 = the report), -1 when none.
  int ScreenShown() const { return shown_; }
  // Whether a window point is on the report's DONE.
  bool DoneAt(int x, int y) const;

 private:
  void ShowScreen(int index);
  void DeleteFinishedMission(const std::string& fileName);

  ReportResult report_;
  int shown_ = -1;
  bool doneHighlight_ = false;
};
