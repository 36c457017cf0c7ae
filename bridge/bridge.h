// The bridge of a running mission: the prompt console through which every
// command talks with the captain, and the displays that show the mission.
//
// The console: commands write into the message area, offer answers (answer
// buttons, Yes/No, the numeric pad, the course dial, a pick on the maps, a
// typed name) and register the handler that takes each kind of answer by the
// dialogue state it leaves behind: a button press goes to the handler of the
// current CommandState, Enter on the pad to the handler of the current
// EntryStep, a map pick to the handler of the current SelectionMode. The
// commands themselves live with the systems they drive, each family with
// what its dialogue remembers (CCommandMemory); this class holds the
// machinery they share, the command epilogue and the time step.
//
// The displays draw into the window's back buffer and present the rectangle
// they changed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/bridge_controls.h"
#include "bridge/bridge_layout.h"
#include "bridge/command_memory.h"
#include "bridge/console_text.h"
#include "bridge/halo_renderer.h"
#include "bridge/mission_pictures.h"
#include "bridge/starfield.h"
#include "core/dialogue_state.h"
#include "core/region.h"

// One entry of the sector view's animation list.
struct AnimationEntry {
  enum Kind { Free = 0, Explosion = 1, ExplosionOverPicture = 2, ShieldFlash = 3, Beam = 4 };
  int kind = Free;
  int sector = 0;       // 0..99: (row - 1) * 10 + (column - 1) of the quadrant
  int startSector = 0;  // a beam's shooter
  CDibImage* picture = nullptr;
  int arrangement = 0;  // whose shields flash: 0 the ship, 1 a target, 2 a starbase
  plat::Colour colour = plat::Rgb(0, 255, 0);
  int angle = 0;
  int frame = 0;
  std::array<int, 4> strengths{};  // the flash's shield strengths, varied per frame
};

// The animation list's number of a sector (1..10, 1..10) of the quadrant.
constexpr int AnimationSector(int row, int col) { return (row - 1) * 10 + (col - 1); }

class CBridge {
 public:
  // The message area's text colours and the closing words of a dialogue.
  static constexpr const char* kCanceled = "** Command Canceled **";

  CBridge(CRegion& region, IBridgeControls& controls, CMissionPictures& pictures,
          const CGameFonts& fonts, const BridgeLayout& layout);
  CBridge(const CBridge&) = delete;
  CBridge& operator=(const CBridge&) = delete;

  // Installs the console's entry hooks and the commands it owns (save,
  // stop, sound, status reports) in the region.
  void Attach();
  // Names the halo's work picture, "blank.bmp" (a path; empty or unreadable:
  // a blank picture of the same size). The halo is built when the shield
  // display is first drawn: the logon screens never show it.
  void PrepareShieldDisplay(const std::string& blankPicturePath);

  const BridgeLayout& Layout() const { return layout_; }
  CRegion& Region() { return region_; }
  CMission& Mission() { return region_.mission; }
  IBridgeControls& Controls() { return controls_; }

  // --- the message area -------------------------------------------------------

  // Writes one line; every digit zero is drawn as the letter O. Column -1
  // centres it. The cells from the column to the right edge are blanked
  // first (the whole line on line 0).
  void ShowMessage(std::string_view text, int column, int line, MsgColour colour,
                   bool inverse = false);
  void ShowMessage(const MessageLine& m) {
    ShowMessage(m.text, m.column, m.line, m.colour, m.inverse);
  }
  // A prompt: grey, from column 0 of a line.
  void Say(std::string_view text, int line) { ShowMessage(text, 0, line, MsgColour::Grey); }
  // A line in a colour of its own, outside the console's usual set.
  void ShowMessage(std::string_view text, int column, int line, plat::Colour ink,
                   bool inverse = false);
  // Paints the whole area black; keepEdges leaves a 15-pixel strip at the
  // top and at the bottom.
  void ClearMessages(bool keepEdges = false);
  // Clears the area and draws a whole report.
  void ShowReport(const ConsoleReport& report);

  // --- answers ------------------------------------------------------------------

  void ShowOptions(const std::vector<std::string>& labels);
  void AskYesNo(int x, int y, bool withAll = false);
  void HideAnswers();
  // The pad: digits echo at (column, line) in white; decimal shows tenths.
  void OpenNumericPad(int column, int line, bool decimal = false);
  void CloseNumericPad();
  bool NumericPadOpen() const { return padOpen_; }
  const std::string& PadDigits() const { return padDigits_; }
  // A pad key: '0'..'9', 'B' (backspace) or 'E' (enter). Enter hands the
  // digits to the handler of the current EntryStep.
  void PadKey(char key);
  // The course dial: tenths of a degree, or -1.
  int AskCourse(int initialCourse);

  // Registration of the dialogue handlers, by a CommandState, EntryStep or
  // SelectionMode value (core/dialogue_state.h). The bridge's own commands
  // register through the one table of bridge/dialogue_routes.cpp.
  using ButtonHandler = std::function<void(int index)>;
  using PadHandler = std::function<void(int value)>;
  using PickHandler = std::function<void(int row, int col, bool onLongRangeMap)>;
  void OnButton(int commandState, ButtonHandler handler);
  void OnPadEnter(int entryStep, PadHandler handler);
  void OnPick(int selectionMode, PickHandler handler);
  // The console's own answers: the stop and sound questions.
  static void AnswerStopMission(CBridge& bridge, int index);
  static void AnswerSoundSwitch(CBridge& bridge, int index);

  // What each command family remembers between the answers of its dialogue.
  CCommandMemory& DialogueMemory() { return dialogueMemory_; }
  // A pick in the message area (SelectionMode 4, the damage report), in
  // window coordinates.
  std::function<void(int x, int y)>& MessageAreaPick() { return messageAreaPick_; }

  // --- ending a command -------------------------------------------------------------

  void CancelCommand();
  // What a command family forgets whenever a dialogue is cancelled, by
  // whatever means (a refusal, Escape, a right click).
  void AddCancelCleanup(std::function<void()> cleanup) {
    cancelCleanups_.push_back(std::move(cleanup));
  }
  void FinishCommand();
  void SystemOutRefusal(int system);

  // The enemy's steps of the epilogue, filled in by the opponents; empty
  // ones are skipped.
  struct EnemySteps {
    // A besieged starbase of the quadrant notes the power of its attackers
    // before the ship moves.
    std::function<void()> attackersRefresh;
    std::function<void(bool mayMiss)> enemyFire;
    std::function<void()> enemyManoeuvres;
    std::function<void()> starbaseFire;
    std::function<void()> worldStep;
    // Docked with intruders aboard: the starbase's security takes them.
    std::function<void()> intruderCaught;
  };
  EnemySteps& Enemy() { return enemy_; }
  // Repair progress of one time step (damage control fills it in).
  std::function<void(int elapsed)>& RepairStep() { return repairStep_; }

  // The view screen's starfield is made ready the first time the ship
  // moves: the star and the five unoccupied planets fly past.
  void PrepareViewStarfield();
  // After a move that ended next to a starbase or planet (the window runs it
  // once the move's handler has returned): the docking question; without
  // one installed, the epilogue.
  std::function<void()>& AfterMoveDockingQuestion() { return afterMove_; }
  void AfterMove();

  // The arrival report of the quadrant the ship enters (navigation fills it
  // in); empty: nothing is reported.
  std::function<void()>& ArrivalReport() { return arrivalReport_; }
  // The first display of a new mission: the neighbourhood scanned and drawn,
  // the charts refreshed, the home rows 5 to 10 charted, the arrival report,
  // and one evasive epilogue without a time step so that the enemies of the
  // starting quadrant act before the first command. A restored mission
  // (saveName set) skips all of it.
  void FirstDisplay();

  // Runs after a command that took time; stops as soon as the mission ends.
  void CommandEpilogue(bool mayMiss, bool withTimeStep);
  // One step of the clock: elapsed -1 is an ordinary step (10 to 19
  // hundredths of a day), 2 a warp step, 1 a probe step.
  void TimeStep(int elapsed);
  void RescueCheck();

  // --- routing of the captain's input (the region's entry hooks) --------------------

  void AnswerButton(int index);
  void LeftClick(int x, int y);
  void RightClick(int x, int y);
  void PointerMoved(int x, int y);
  bool TypeKey(int key);

  // Map picks at a window point: a quadrant of the long-range map or a
  // sector of the sector view, 1-based; false outside the map.
  bool LongRangeCellAt(int x, int y, int* row, int* col) const;
  bool SectorCellAt(int x, int y, int* row, int* col) const;

  // The state of the console that commands share.
  int mapHighlightRow = -1;
  int mapHighlightCol = -1;
  int selectedQuadrantRow = 0;
  int selectedQuadrantCol = 0;
  int selectedSectorRow = 0;
  int selectedSectorCol = 0;
  bool manualTargetPick = false;
  std::vector<int> manualTargets;  // sectors outlined in yellow (0..99)
  int highlightQuadrantRow = -1;   // framed in white on the long-range map
  int highlightQuadrantCol = -1;
  // A sector the view leaves black for a moment: the cloaked Zaldron's
  // shimmer.
  int shimmerRow = -1;
  int shimmerCol = -1;

  // --- displays ---------------------------------------------------------------------

  // Every display, then the message area cleared and the whole window
  // presented.
  void DrawBridge();
  // Every display and the whole window presented, the message area left as
  // it is: a report stays readable through the pause after it.
  void RedrawDisplays();
  bool DrawSectorView(bool warpFrame, bool animate);
  void DrawLongRangeMap();
  void DrawShieldDisplay();
  void DrawReadouts();
  void DrawConditionLamp();
  // The status displays: the readouts, the condition lamp and the alert
  // lamps.
  void DrawStatus();
  void DrawAlertLamps(int blinkLamp = -1, bool blinkPhase = false);
  void BlinkAlertLamp(int lamp);
  void DrawStardate();
  void ShowPlanetCloseUp(int type);
  // Draws the background picture over a rectangle of the window again.
  void RestoreBackground(const plat::Rect& area);

  // The picture of a vessel in a sector of the view, turned towards the
  // ship as the sector view draws it; and any other picture of the mission.
  CDibImage* VesselPicture(const CContact& contact, int row, int col);
  CMissionPictures& Pictures() { return pictures_; }

  // The animation list.
  static constexpr int kAnimationSlots = 10;
  void AddEffect(int kind, int sector, CDibImage* picture, int arrangement, int angle);
  void AddBeam(int startSector, int endSector, plat::Colour colour);
  void ClearAnimations();
  void RunAnimations();
  const std::array<AnimationEntry, kAnimationSlots>& Animations() const { return animations_; }

  // Chart colours of the long-range map, by what the chart knows.
  static plat::Colour ChartColour(int age, bool underAttack);
  // The quadrants (row-major, 10 x 10) the map marks as under siege: the
  // first surviving starbase there is under attack, or the first planet there
  // is an Uga world being taken. One pass over the bases and planets.
  std::array<bool, 100> SiegeMarks() const;
  // The text of a long-range map cell ("   " for a never-charted quadrant).
  static std::string ChartCellText(int entry);

  // The view screen's starfield for warp frames and the hyperspace jump.
  CStarfield& ViewStarfield() { return viewStarfield_; }

 private:
  void InstallConsoleCommands();
  void BuildShieldHalo();
  void DrawMessageText(std::string_view text, int x, int y, MsgColour colour, bool inverse);
  void DrawMessageText(std::string_view text, int x, int y, plat::Colour ink, bool inverse);
  void ShowMessageInk(std::string_view text, int column, int line, plat::Colour ink, bool inverse);
  void PresentMessageArea();
  void RedrawPadEcho();
  void GoToPageOne();
  // Save, stop and sound.
  void SaveMissionCommand();
  void ListSaveEntries();
  void RedrawSaveName();
  void FinishSave();
  void StopMissionCommand();
  void SoundCommand();
  int SavedEntryAt(int x, int y) const;
  // Displays.
  void DrawEveryDisplay();
  // What one cell of the sector view shows: a picture drawn to the cell or
  // black, with a corner frame for a disabled or captured vessel; or nothing
  // at all, the cell keeping what was there.
  struct CellInk {
    enum Fill : std::uint8_t { Untouched, Black, Picture };
    enum Frame : std::uint8_t { NoFrame, DisabledFrame, CapturedFrame };
    const CDibImage* picture = nullptr;
    Fill fill = Untouched;
    Frame frame = NoFrame;
    bool operator==(const CellInk&) const = default;
  };
  CellInk SectorCellInk(int row, int col, int code, const std::array<int, 100>* grid);
  void PaintSectorCell(int row, int col, const CellInk& ink);
  void FrameCell(int row, int col, plat::Colour colour);
  void DrawAnimationFrame();
  bool SensorHides(int row, int col, int code) const;
  void DrawShadowedText(const plat::Font& font, const plat::Rect& box, std::string_view text,
                        plat::HAlign h);
  void DrawPicture(CDibImage* picture, int x, int y);

  // The long-range map is drawn several times a move, mostly unchanged: the
  // last one drawn is kept with everything it was drawn from.
  struct DrawnMap {
    std::vector<int> from;
    plat::Surface pixels;
  };
  // A known quadrant's colour on the map: its age, or a siege there.
  plat::Colour ChartInk(int qr, int qc, const std::array<bool, 100>& siege) const;
  std::vector<int> LongRangeMapInputs(const std::array<bool, 100>& siege) const;
  DrawnMap lastMap_;
  // The sector view's cells, drawn a few times a move and mostly unchanged,
  // likewise: the last cells drawn, the pictures' load they came from, and
  // what they made.
  struct DrawnCells {
    std::array<CellInk, 100> inks{};
    int generation = -1;
    plat::Surface pixels;
  };
  DrawnCells lastCells_;

  CRegion& region_;
  IBridgeControls& controls_;
  CMissionPictures& pictures_;
  const CGameFonts& fonts_;
  BridgeLayout layout_;

  std::map<int, ButtonHandler> buttonHandlers_;
  std::map<int, PadHandler> padHandlers_;
  std::map<int, PickHandler> pickHandlers_;
  CCommandMemory dialogueMemory_;
  EnemySteps enemy_;
  std::vector<std::function<void()>> cancelCleanups_;
  std::function<void(int)> repairStep_;
  std::function<void()> arrivalReport_;
  std::function<void()> afterMove_;
  std::function<void(int, int)> messageAreaPick_;
  bool viewStarfieldReady_ = false;

  bool padOpen_ = false;
  bool padDecimal_ = false;
  int padColumn_ = 0;
  int padLine_ = 0;
  std::string padDigits_;

  // Save mission dialogue.
  bool saveEntryOpen_ = false;
  std::string saveName_;
  int savedEntries_ = 0;
  // Yes/No of the stop and sound dialogues.
  int pendingYesNo_ = 0;

  std::array<AnimationEntry, kAnimationSlots> animations_{};
  CStarfield viewStarfield_;
  CHaloRenderer shieldHalo_;
  std::string shieldPicturePath_;
  bool shieldHaloPending_ = false;  // named, not yet built
  CHaloRenderer flashHalo_;
  // The pick preview: the cell framed under the pointer.
  int previewSector_ = -1;
  int previewQuadrant_ = -1;
  // While a quadrant is being picked, the sector view shows the ship's own
  // quadrant as long as the pointer is over it.
  bool previewOwnQuadrant_ = false;
  // The pointer label's cell, so it is only redrawn on entering another.
  int labelCell_ = -1;
  // A planet close-up replaces the sector view while in orbit.
  int closeUpType_ = -1;
};
