/*
 * Wires the career screens together and routes the window's input to them. Every screen gets the
 * same context of panels, career files, host and this object, and reports back through the private
 * IFrontScreens calls. Enter records which screen is up, and pointer movements and clicks go only
 * to that screen. Initialisation sets up the panels before reading the career files, and
 * RunMenuItem hands each main-menu choice to its screen.
 */
#include "career/front_end.h"

#include <utility>

// Members are built in declaration order, so career_ and panels_ already exist when each screen is
// given references to them.
CFrontEnd::CFrontEnd(IFrontEndHost& host, std::string gameDir)
    : host_(host),
      career_(std::move(gameDir)),
      panels_(host),
      logon_(FrontContext{panels_, career_, host_, *this}),
      menu_(FrontContext{panels_, career_, host_, *this}),
      credits_(FrontContext{panels_, career_, host_, *this}),
      goodBye_(FrontContext{panels_, career_, host_, *this}),
      setup_(FrontContext{panels_, career_, host_, *this}),
      options_(FrontContext{panels_, career_, host_, *this}),
      saved_(FrontContext{panels_, career_, host_, *this}),
      personnel_(FrontContext{panels_, career_, host_, *this}),
      record_(FrontContext{panels_, career_, host_, *this}),
      promotionStatus_(FrontContext{panels_, career_, host_, *this}),
      report_(FrontContext{panels_, career_, host_, *this}) {}

void CFrontEnd::InitFrontEnd(bool fullScreen) {
  panels_.Init(fullScreen);
  career_.LoadCareerFiles();
}

int CFrontEnd::LoadFrontPictures(std::shared_ptr<const PackArchive> pack, plat::Surface* dc) {
  return panels_.LoadPictures(std::move(pack), dc);
}

void CFrontEnd::Enter(FrontState state, CFrontScreen& screen) {
  state_ = state;
  current_ = &screen;
}

void CFrontEnd::StartLogon() { logon_.Start(); }

void CFrontEnd::ShowMainMenu() {
  // The logon screen is left before the menu is shown.
  logon_.Leave();
  menu_.Show(true);
}

void CFrontEnd::ShowServiceRecord(int position) { record_.Show(position); }

void CFrontEnd::ReturnToPersonnel() { personnel_.Return(); }

int CFrontEnd::RunMenuItem() {
  const int item = menu_.TakeChosenItem();
  switch (item) {
    case kItemNewMission:
      setup_.Start();
      break;
    case kItemServiceRecord:
      record_.Show(career_.PlayerIndex());
      break;
    case kItemPromotionStatus:
      promotionStatus_.Show();
      break;
    case kItemPersonnel:
      personnel_.Open();
      break;
    case kItemSavedMissions:
      saved_.Show();
      break;
    case kItemCredits:
      credits_.Show();
      break;
    case kItemBackToLogon:
      goodBye_.Show();
      break;
    case kItemOptions:
      options_.Show();
      break;
    default:
      break;  // kItemExit belongs to the window; -1 is nothing
  }
  return item;
}

void CFrontEnd::FrontPointer(int x, int y) {
  // Until some screen has called Enter, pointer movements and clicks are dropped.
  if (current_ != nullptr) current_->Pointer(x, y);
}

void CFrontEnd::FrontClick(int x, int y) {
  if (current_ != nullptr) current_->Click(x, y);
}

void CFrontEnd::BackToMenu() {
  // The previous report is forgotten, then the full background is repainted and the whole back
  // buffer presented before the menu is drawn over it.
  report_.Forget();
  panels_.PaintBackground();
  host_.Present(host_.BackBuffer().Bounds());
  ShowMainMenu();
}

void CFrontEnd::ShowMissionReport(const CRegion& region) {
  ShowMissionReport(MissionOutcomeOf(region));
}

void CFrontEnd::ShowMissionReport(const MissionOutcome& outcome) {
  // Nobody to report to (the window never ends a mission without an
  // officer): back to the menu rather than a blank screen.
  if (!report_.Open(outcome)) BackToMenu();
}
