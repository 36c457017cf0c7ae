// What every career screen is: something the pointer moves over and clicks
// on, drawn on the front end's panels. The front end holds one object per
// screen and passes the window's pointer movements and clicks to the one
// that is up; each screen keeps its own highlight and state.
#pragma once

#include <string>

#include "career/career_files.h"
#include "career/front_end_host.h"
#include "career/front_panels.h"

// The career screen that is up.
enum class FrontState {
  None,
  LogonName,
  LogonPassword,
  RecruitQuestion,
  RecruitPassword,
  MainMenu,
  Orders,
  ServiceRecord,
  PromotionStatus,
  Personnel,
  Credits,
  SavedMissions,
  Options,
  GoodBye,
  Level,
  Length,
  Ship,
  MissionReport,
  Promotion,
  MissionMedal,
  ServiceMedal,
  RebuiltShips,
};

// The choice number of ABORT on the screens that offer it among numbered
// choices (the new-mission set-up, the saved missions).
constexpr int kAbortChoice = 1000;

class CFrontScreen;

// The rank of the officer logged on (a cadet when nobody is).
int LoggedOnRank(const CCareerFiles& career);

// What a screen may ask of the front end that holds it: to be the screen up,
// and the moves to screens of other families.
class IFrontScreens {
 public:
  virtual ~IFrontScreens() = default;
  virtual FrontState ScreenState() const = 0;
  // The screen now takes the pointer and the clicks.
  virtual void Enter(FrontState state, CFrontScreen& screen) = 0;
  virtual void ShowMainMenu() = 0;
  virtual void StartLogon() = 0;
  // The service record of the officer at a personnel position.
  virtual void ShowServiceRecord(int position) = 0;
  // Back from a service record to the personnel list it was opened from.
  virtual void ReturnToPersonnel() = 0;
};

// Everything a screen draws with, reads and changes.
struct FrontContext {
  CFrontPanels& panels;
  CCareerFiles& career;
  IFrontEndHost& host;
  IFrontScreens& screens;
};

class CFrontScreen {
 public:
  explicit CFrontScreen(const FrontContext& context) : ctx_(context) {}
  virtual ~CFrontScreen() = default;
  CFrontScreen(const CFrontScreen&) = delete;
  CFrontScreen& operator=(const CFrontScreen&) = delete;

  // The pointer moved to, or clicked at, a window point.
  virtual void Pointer(int /*x*/, int /*y*/) {}
  virtual void Click(int /*x*/, int /*y*/) {}

 protected:
  // Moves a highlight to now and draws the old and the new choice again (a
  // negative one is nothing); the same glyphs in another colour cover the
  // old ones exactly.
  template <typename Draw>
  static void MoveHighlight(int& highlight, int now, Draw draw) {
    if (now == highlight) return;
    const int old = highlight;
    highlight = now;
    for (int choice : {old, now})
      if (choice >= 0) draw(choice);
  }

  int OfficerRank() const { return LoggedOnRank(ctx_.career); }
  // "<rank name> <name>" of the officer logged on.
  std::string OfficerTitle() const;

  FrontContext ctx_;
};
