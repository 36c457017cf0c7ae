// The career screens: logon and enrolment, and the main menu. Every screen is
// a few lines of text written on one of two panels over the front-end
// background picture; the window hands us its keys, pointer movements and
// clicks while no mission is running, and runs the commands we post.
//
// RunMenuItem runs every main-menu item itself except "Exit Korvath Deluxe",
// which it hands back to the window (closing asks for confirmation there).
//
// The mission report chain (report, promotion, mission medal, service medal,
// rebuilt ships) is worked out and written to the career files as a whole
// when the report opens (career/promotion.h), so an officer who quits half
// way through the chain keeps everything he earned; the clicks only page
// through the screens.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "career/career_files.h"
#include "career/front_end_host.h"
#include "career/promotion.h"
#include "core/region.h"
#include "platform/colour.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "media/dib_image.h"

class PackArchive;

// The seven colours of the career screens.
// The front end's own command: a click on the orders asks the window to start
// the mission prepared by the set-up screens (see the NewMission accessors).
namespace front_cmd {
constexpr int kStartNewMission = 57600;
// A click on a saved mission asks the window to resume ChosenSaveName().
constexpr int kResumeSavedMission = 20003;
}  // namespace front_cmd

enum class FrontColour { White, Yellow, Green, Red, Grey, Blue, Cyan };
plat::Colour ColourOf(FrontColour c);

enum class FrontPanel { Small, Large };

// What a key does to a masked text entry (a password): nothing (no masked
// entry takes keys), goes into it (a letter, a digit or Backspace), or ends
// it (Enter). The input log keeps the keys that go into one out of its file.
enum class MaskedKey { None, Into, Ends };

class CFrontEnd {
 public:
  // The text entry takes at most this many letters and digits.
  static constexpr std::size_t kMaxEntry = 16;
  // Height of a line box.
  static constexpr int kLineHeight = 17;
  // Main-menu items.
  static constexpr int kMenuItems = 9;
  static constexpr int kItemNewMission = 0;
  static constexpr int kItemServiceRecord = 1;
  static constexpr int kItemPromotionStatus = 2;
  static constexpr int kItemPersonnel = 3;
  static constexpr int kItemSavedMissions = 4;
  static constexpr int kItemCredits = 5;
  static constexpr int kItemBackToLogon = 6;
  static constexpr int kItemOptions = 7;
  static constexpr int kItemExit = 8;

  // Screen states (ScreenState()); 1 to 4 are the logon steps.
  static constexpr int kStateMainMenu = 5;
  static constexpr int kStateOrders = 6;
  static constexpr int kStateServiceRecord = 7;
  static constexpr int kStatePromotionStatus = 8;
  static constexpr int kStatePersonnel = 9;
  static constexpr int kStateCredits = 10;
  static constexpr int kStateSavedMissions = 11;
  static constexpr int kStateOptions = 12;
  static constexpr int kStateGoodBye = 13;
  static constexpr int kStateLevel = 14;
  static constexpr int kStateLength = 15;
  static constexpr int kStateShip = 16;
  static constexpr int kStateMissionReport = 17;
  static constexpr int kStatePromotion = 18;
  static constexpr int kStateMissionMedal = 19;
  static constexpr int kStateServiceMedal = 20;
  static constexpr int kStateRebuiltShips = 21;

  // Column values of WriteText other than a pixel column.
  static constexpr int kCentreOnPanel = -1;
  static constexpr int kCentreBetweenLimits = -2;

  CFrontEnd(IFrontEndHost& host, std::string gameDir);
  CFrontEnd(const CFrontEnd&) = delete;
  CFrontEnd& operator=(const CFrontEnd&) = delete;

  // Sets the panels for the display mode, makes the font and reads the
  // personnel, service and sequence files.
  void InitFrontEnd(bool fullScreen);

  // Loads the 23 medals and the check mark of the options screen from the
  // bitmap pack, each with a mask made from it (black is see-through).
  // Returns how many of the 24 pictures loaded; the screens do without the
  // others (no medal picture; a plain tick for the check mark).
  int LoadFrontPictures(const PackArchive& pack, plat::Surface* dc = nullptr);
  bool MedalLoaded(int medal) const;

  // After a stopped mission: the front-end background, the small panel and
  // the main menu.
  void BackToMenu();

  // --- panels and text ----------------------------------------------------

  void SelectPanel(FrontPanel p) { panel_ = p; }
  FrontPanel SelectedPanel() const { return panel_; }
  plat::Rect PanelRect(FrontPanel p) const;
  plat::Rect CurrentPanel() const { return PanelRect(panel_); }
  // The picture's pixel that lands on (0, 0) of the back buffer.
  plat::Point PictureOffset() const;
  // Draws the whole background picture into the back buffer (black when
  // there is none). The window does this once after InitFrontEnd.
  void PaintBackground();
  // Copies the current panel's rectangle of the background again.
  void RepaintPanel();
  // Copies any rectangle (window coordinates) of the background again.
  void RestoreBackground(const plat::Rect& area);

  // The limits, in panel pixels, that kCentreBetweenLimits centres between.
  // Each screen that uses them sets them; by default the left half.
  void SetCentreLimits(int left, int right);
  // Writes one line on the current panel at (column, row). Returns the line
  // box in window coordinates (as wide as the text, 17 pixels high).
  plat::Rect WriteText(std::string_view text, int column, int row, FrontColour colour,
                       bool inverse = false);

  // --- logon and enrolment ------------------------------------------------

  void StartLogon();
  // A key-down (plat::key codes) while the career screens own the window.
  // Returns true when the key was used.
  bool TextKey(int key);
  // Continues the logon after Enter, by the logon state.
  void LogonEnter();
  // The pointer in window coordinates while the recruit question is open.
  void RecruitPointer(int x, int y, bool clicked);

  // --- main menu ----------------------------------------------------------

  // Shows the main menu (state 5); wholePanel repaints the panel first,
  // otherwise only the lines are written again.
  void ShowMainMenu(bool wholePanel = true);
  // Runs the item the last main-menu click chose and returns it (-1 when
  // none). Only "Back to logon screen" is run here for now; the caller acts
  // on the others.
  int RunMenuItem();

  // Pointer movements and clicks, window coordinates, by screen state.
  void FrontPointer(int x, int y);
  void FrontClick(int x, int y);

  // --- new mission set-up ----------------------------------------------------

  static constexpr int kMaxLevel = 10;
  // Index of the cadets' training vessel, after the 36 warships.
  static constexpr int kTrainingShip = kWarshipCount;
  static constexpr int kStarNames = 8;
  static constexpr int kNumerals = 6;
  // The choice number of ABORT on the level, length and ship screens.
  static constexpr int kAbortChoice = 1000;

  // What a window point chooses on the set-up screens; -1 for nothing.
  // A level 1..n, a length 0 (short) to 2 (long), a warship 0..35 (also one
  // being rebuilt), or kAbortChoice.
  int LevelAt(int x, int y) const;
  int LengthAt(int x, int y) const;
  int ShipAt(int x, int y) const;
  bool AbortAt(int x, int y) const;
  // The choice under the pointer on the current set-up screen, -1 for none.
  int SetupHighlight() const { return setupHighlight_; }

  // The prepared mission, valid once the orders are shown.
  int NewMissionLevel() const { return level_; }
  int NewMissionKillQuota() const { return killQuota_; }
  int NewMissionDays() const { return days_; }
  // The deadline in stardates: the days in hundredths.
  int NewMissionDeadline() const { return days_ * 100; }
  int NewMissionShipIndex() const { return shipIndex_; }
  std::string NewMissionShipName() const;
  int NewMissionStarIndex() const { return starIndex_; }
  int NewMissionNumeralIndex() const { return numeralIndex_; }
  std::string NewMissionRegionName() const;  // "<star> <numeral>"
  int NewMissionSerial() const { return missionSerial_; }
  // The date on the orders, in hundreds of stardates.
  int OrdersDate() const { return ordersDate_; }
  // The starbases the orders announce for a level.
  static int StarbasesAtLevel(int level);

  // --- game options, credits, saved missions, personnel list -----------------

  // The option at a window point on the options screen, -1 for none.
  int OptionAt(int x, int y) const;
  bool OptionsDoneAt(int x, int y) const;
  // The option (or kOptionsDone) under the pointer, -1 for none.
  static constexpr int kOptionsDone = 100;
  int OptionsHighlight() const { return optionsHighlight_; }

  // The saved missions listed for the officer, as found on the disk.
  const std::vector<SavedGameEntry>& SavedMissions() const { return savedList_; }
  // The listed mission at a window point, -1 for none.
  int SavedMissionAt(int x, int y) const;
  bool SavedAbortAt(int x, int y) const;
  int SavedHighlight() const { return savedHighlight_; }
  // The file name of the saved mission the player clicked.
  const std::string& ChosenSaveName() const { return chosenSave_; }

  // Opens the personnel list (state 9) at the first officer.
  void ShowPersonnelList();
  // The three buttons along the bottom of the personnel list and the
  // service record: row, columns and hit boxes.
  static constexpr int kButtonRow = 278;
  static constexpr int kButtonBottom = 300;
  static constexpr int kButtonWidth = 90;
  static constexpr std::array<int, 3> kButtonColumn = {0, 65, 150};
  // Personnel list buttons.
  static constexpr int kButtonUp = 0;
  static constexpr int kButtonDown = 1;
  static constexpr int kButtonDone = 2;
  // The UP / DOWN / DONE button at a window point, -1 for none.
  int PersonnelButtonAt(int x, int y) const;
  // The personnel position of the officer line at a window point, -1 for none.
  int PersonnelLineAt(int x, int y) const;
  int FirstShownOfficer() const { return firstShown_; }

  // --- service record and promotion status ------------------------------------

  static constexpr int kRecordPages = 9;
  // The promotions and medal counts of an officer's service record.
  OfficerSummary SummariseServiceRecord(std::int32_t officerId) const {
    return ::SummariseServiceRecord(career_.ServiceRecord(), officerId);
  }
  // The record of the officer at a personnel position (state 7), first page.
  void ShowServiceRecord(int position);
  // The page shown, 0 (promotions) to 8, and its selected medal (-1 on page 0).
  int RecordPage() const { return recordPage_; }
  int SelectedMedal() const { return selectedMedal_; }
  int RecordPosition() const { return recordPosition_; }
  const OfficerSummary& RecordSummary() const { return recordSummary_; }
  // Whether a page is visited by PREV and NEXT: the promotions page always,
  // an award page when its class was awarded at least once.
  bool RecordPageVisited(int page) const;
  // The PREV / NEXT / DONE button at a window point, -1 for none.
  static constexpr int kButtonPrev = 0;
  static constexpr int kButtonNext = 1;
  int RecordButtonAt(int x, int y) const;
  // The medal listed at a window point on the current award page, -1 for none.
  int RecordMedalAt(int x, int y) const;

  // The promotion status of the officer logged on (state 8).
  void ShowPromotionStatus();

  // --- mission report chain ------------------------------------------------------

  // Opens the report of the mission that just ended (state 17), after
  // working out and saving everything the report changes in the career
  // files and deleting the mission's saved file.
  void ShowMissionReport(const CRegion& region);
  void ShowMissionReport(const MissionOutcome& outcome);
  // The report's DONE and each later click: the next screen of the chain,
  // or the main menu after the last.
  void ReportDone();
  // The chain as worked out when the report opened.
  const ReportResult& LastReport() const { return report_; }
  // The screen of the chain shown (0 = the report), -1 when none.
  int ReportScreenShown() const { return reportScreen_; }
  // Whether a window point is on the report's DONE.
  bool ReportDoneAt(int x, int y) const;

  // --- state ----------------------------------------------------------------

  int ScreenState() const { return screenState_; }
  int LogonState() const { return logonState_; }
  bool EntryOpen() const { return entryOpen_; }
  const std::string& EntryText() const { return entry_; }
  bool EntryMasked() const { return entryMasked_; }
  // What a key would do to a masked entry (a password) if it came now.
  MaskedKey MaskedEntryKey(int key) const;
  // The echo area of the text entry, window coordinates.
  plat::Rect EchoArea() const;
  // The recruit answer under the pointer: 1 Yes, 0 No, -1 neither.
  int RecruitHighlight() const { return recruitHighlight_; }
  // The main-menu item under the pointer, -1 for none.
  int MenuHighlight() const { return menuHighlight_; }
  int ChosenMenuItem() const { return chosenItem_; }
  // The main-menu item at a window point, -1 for none.
  int MenuItemAt(int x, int y) const;
  // The recruit answer at a window point: 1 Yes, 0 No, -1 neither.
  int RecruitAnswerAt(int x, int y) const;

  CCareerFiles& Career() { return career_; }
  const CCareerFiles& Career() const { return career_; }
  int PlayerIndex() const { return career_.PlayerIndex(); }

 private:
  void OpenEntry(int column, int row, bool masked);
  void RedrawEcho();
  void DrawRecruitQuestion();
  void AnswerRecruit(bool yes);
  void ShowAcademyWelcome();
  void DrawMenuItem(int item);
  void ShowGoodBye();
  std::string OfficerTitle() const;  // "<rank name> <name>"

  void StartNewMission();
  void ShowLevelScreen();
  void ShowLengthScreen();
  void ShowShipScreen();
  void ShowOrders();
  void DrawLevel(int level);
  void DrawLength(int length);
  void DrawShip(int ship);
  void DrawAbort();
  void DrawSetupChoice(int choice);
  int SetupChoiceAt(int x, int y) const;
  void SetupPointer(int x, int y);
  void SetupClick(int x, int y);
  void ChooseLength(int length);
  void ChooseShip(int ship);
  bool ShipAvailable(int ship) const;
  int OfficerRank() const;

  void ShowOptions();
  void DrawOption(int option, bool restore);
  void DrawOptionsDone();
  void OptionsPointer(int x, int y);
  void OptionsClick(int x, int y);
  void ShowCredits();
  void ShowSavedMissions();
  std::string SavedLine(int i) const;
  plat::Rect CentredBox(std::string_view text, int row) const;
  void DrawSavedLine(int i);
  void DrawSavedAbort();
  void SavedPointer(int x, int y);
  void SavedClick(int x, int y);
  void ShowPersonnel();
  void DrawPersonnelButton(int button);
  void PersonnelPointer(int x, int y);
  void PersonnelClick(int x, int y);
  int ButtonAt(int x, int y) const;

  void ShowRecordPage();
  void DrawRecordButton(int button);
  void RecordPointer(int x, int y);
  void RecordClick(int x, int y);
  void LeaveServiceRecord();
  int NextVisitedPage(int page, int step) const;
  void DrawMedalPicture(int medal, int centreX, int centreY);
  void DrawScreenPlan(const ScreenPlan& plan);
  int PlanRow(int row) const;
  void ShowReportScreen(int index);
  void ReportPointer(int x, int y);
  void DeleteFinishedMission(const std::string& fileName);

  IFrontEndHost& host_;
  CCareerFiles career_;
  std::unique_ptr<plat::Font> font_;
  bool fullScreen_ = false;
  FrontPanel panel_ = FrontPanel::Small;
  int centreLeft_ = 0;
  int centreRight_ = -1;  // -1: half the panel's width
  // Everything the lines written since the last panel repaint covered.
  plat::Rect written_;

  int screenState_ = 0;
  int logonState_ = 0;

  // The one-line text entry.
  bool entryOpen_ = false;
  bool enterPosted_ = false;
  std::string entry_;
  bool entryMasked_ = false;
  int echoColumn_ = 0;
  int echoRow_ = 0;

  std::string recruitName_;
  int recruitHighlight_ = -1;
  int menuHighlight_ = -1;
  int chosenItem_ = -1;

  // The new mission being set up.
  int setupHighlight_ = -1;
  int levelCount_ = 0;
  int level_ = 1;
  int killQuota_ = 0;
  int days_ = 0;
  int shipIndex_ = kTrainingShip;
  int starIndex_ = 0;
  int numeralIndex_ = 0;
  int missionSerial_ = 0;
  int ordersDate_ = 0;
  bool missionPosted_ = false;

  int optionsHighlight_ = -1;
  std::vector<SavedGameEntry> savedList_;
  int savedHighlight_ = -1;
  std::string chosenSave_;
  bool resumePosted_ = false;
  int firstShown_ = 0;
  int personnelHighlight_ = -1;  // a button, or 10 + line

  // Pictures.
  std::array<CDibImage, kMedalCount> medals_;
  std::array<CDibImage, kMedalCount> medalMasks_;
  CDibImage check_;
  CDibImage checkMask_;

  // The service record shown.
  int recordPosition_ = -1;
  bool recordOfOther_ = false;
  OfficerSummary recordSummary_;
  int recordPage_ = 0;
  int selectedMedal_ = -1;
  int recordHighlight_ = -1;

  // The mission report chain.
  ReportResult report_;
  int reportScreen_ = -1;
  bool reportDoneHighlight_ = false;
};
