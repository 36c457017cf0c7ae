// The career screens: logon and enrolment, the main menu and every screen it
// leads to, and the mission report chain. Every screen is a few lines of
// text written on one of two panels over the front-end background picture;
// the window hands us its keys, pointer movements and clicks while no
// mission is running, and runs the commands we post (front_cmd).
//
// The front end holds the shared panels, the career files and one object
// per screen, and passes the pointer and the clicks to the screen that is up.
// RunMenuItem runs every main-menu item itself except "Exit Korvath Deluxe",
// which it hands back to the window (closing asks for confirmation there).
#pragma once

#include <memory>
#include <string>

#include "career/career_files.h"
#include "career/front_end_host.h"
#include "career/front_panels.h"
#include "career/front_screen.h"
#include "career/logon_screen.h"
#include "career/menu_screens.h"
#include "career/options_screen.h"
#include "career/personnel_screen.h"
#include "career/report_screens.h"
#include "career/saved_missions_screen.h"
#include "career/service_record_screen.h"
#include "career/setup_screens.h"
#include "core/region.h"

class PackArchive;

class CFrontEnd final : private IFrontScreens {
 public:
  // The main-menu items keep their old names here (CFrontEnd::kItemExit).
  using enum FrontMenuItem;

  CFrontEnd(IFrontEndHost& host, std::string gameDir);
  CFrontEnd(const CFrontEnd&) = delete;
  CFrontEnd& operator=(const CFrontEnd&) = delete;

  // Sets the panels for the display mode, makes the font and reads the
  // personnel, service and sequence files.
  void InitFrontEnd(bool fullScreen);
  // Loads the medals and the check mark from the bitmap pack (see
  // CFrontPictures); returns how many of the 24 pictures loaded.
  int LoadFrontPictures(std::shared_ptr<const PackArchive> pack, plat::Surface* dc = nullptr);

  // The panels every screen draws on.
  CFrontPanels& Panels() { return panels_; }
  const CFrontPanels& Panels() const { return panels_; }
  plat::Rect PanelRect(FrontPanel p) const { return panels_.PanelRect(p); }
  // Draws the whole background picture into the back buffer (black when
  // there is none). The window does this once after InitFrontEnd.
  void PaintBackground() { panels_.PaintBackground(); }

  // --- input from the window ------------------------------------------------

  void StartLogon() override;
  // A key-down (plat::key codes) while the career screens own the window.
  // Returns true when the key was used.
  bool TextKey(int key) { return logon_.Key(key); }
  // What a key would do to a masked entry (a password) if it came now.
  MaskedKey MaskedEntryKey(int key) const { return logon_.MaskedKeyFor(key); }
  // Continues the logon after Enter (front_cmd::kLogonEnter).
  void LogonEnter() { logon_.Enter(); }
  // Runs the item the last main-menu click chose and returns it (-1 when
  // none); "Exit Korvath Deluxe" is left to the caller.
  int RunMenuItem();
  // Pointer movements and clicks, window coordinates, for the screen up.
  void FrontPointer(int x, int y);
  void FrontClick(int x, int y);

  // After a stopped mission: the front-end background, the small panel and
  // the main menu.
  void BackToMenu();
  // Opens the report of the mission that just ended (see CReportChainScreen).
  void ShowMissionReport(const CRegion& region);
  void ShowMissionReport(const MissionOutcome& outcome);

  // --- what the window reads -----------------------------------------------

  FrontState ScreenState() const override { return state_; }
  LogonStep CurrentLogonStep() const { return logon_.Step(); }
  const std::string& EntryText() const { return logon_.Entry().Text(); }

  // The prepared mission, valid once the orders are shown.
  const NewMission& PreparedMission() const { return setup_.Mission(); }
  int NewMissionLevel() const { return PreparedMission().level; }
  int NewMissionKillQuota() const { return PreparedMission().killQuota; }
  int NewMissionDeadline() const { return PreparedMission().Deadline(); }
  std::string NewMissionShipName() const { return PreparedMission().ShipName(); }
  std::string NewMissionRegionName() const { return PreparedMission().RegionName(); }
  int NewMissionSerial() const { return PreparedMission().serial; }
  // The file name of the saved mission the player clicked.
  const std::string& ChosenSaveName() const { return saved_.ChosenSaveName(); }

  CCareerFiles& Career() { return career_; }
  const CCareerFiles& Career() const { return career_; }
  int PlayerIndex() const { return career_.PlayerIndex(); }

  // --- the screens ------------------------------------------------------------

  const CLogonScreen& LogonScreen() const { return logon_; }
  const CMainMenuScreen& MainMenu() const { return menu_; }
  const CNewMissionScreens& NewMissionScreens() const { return setup_; }
  const COptionsScreen& OptionsScreen() const { return options_; }
  const CSavedMissionsScreen& SavedMissionsScreen() const { return saved_; }
  CPersonnelScreen& PersonnelScreen() { return personnel_; }
  const CServiceRecordScreen& ServiceRecordScreen() const { return record_; }
  const CReportChainScreen& ReportChain() const { return report_; }

 private:
  // IFrontScreens
  void Enter(FrontState state, CFrontScreen& screen) override;
  void ShowMainMenu() override;
  void ShowServiceRecord(int position) override;
  void ReturnToPersonnel() override;

  IFrontEndHost& host_;
  CCareerFiles career_;
  CFrontPanels panels_;
  FrontState state_ = FrontState::None;
  CFrontScreen* current_ = nullptr;

  CLogonScreen logon_;
  CMainMenuScreen menu_;
  CCreditsScreen credits_;
  CGoodByeScreen goodBye_;
  CNewMissionScreens setup_;
  COptionsScreen options_;
  CSavedMissionsScreen saved_;
  CPersonnelScreen personnel_;
  CServiceRecordScreen record_;
  CPromotionStatusScreen promotionStatus_;
  CReportChainScreen report_;
};
