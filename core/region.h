// The region: 10 x 10 quadrants of 10 x 10 sectors, everything in them, and
// the mission in progress. It lives for the whole run; a new mission
// overwrites it and a restored one reads it back.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/command_table.h"
#include "core/dialogue_state.h"
#include "core/mission.h"
#include "core/space_objects.h"
#include "core/world_types.h"

struct SectorPos {
  int row = 0;  // 1..10
  int col = 0;
  friend bool operator==(const SectorPos&, const SectorPos&) = default;
};

// One text line of the quadrant panel; xShift moves it left of the others.
struct QuadrantSummaryLine {
  std::string text;
  int xShift = 0;
};

// One cell of the quadrant panel's small sector view.
struct SummaryCell {
  int code = Empty;
  int planetType = EarthLike;  // for a Planet cell
  int planetOwner = Unallied;  // as the chart tells it
};

class IMissionHost;

// Where the entry operations hand the captain's input on: the prompt
// console, the bridge displays and damage control fill these in.
struct EntryHooks {
  std::function<void(CRegion&, int index)> answerButton;
  std::function<void(CRegion&, const std::string& digits)> padEnter;
  std::function<void(CRegion&, int x, int y)> leftClick;
  std::function<void(CRegion&, int x, int y)> rightClick;
  std::function<void(CRegion&, int x, int y)> pointerMoved;
  std::function<bool(CRegion&, int key)> typeKey;  // true when the key was used
  std::function<void(CRegion&, int system)> systemButton;
};

// What the waiting indicator shows at a timer tick.
struct IndicatorStep {
  enum Kind { Nothing, Frame, Idle } kind = Nothing;
  int picture = 0;  // "wait<picture>.bmp"
};

struct SavedGameEntry {
  std::string fileName;  // up to 79 characters
  std::int32_t level = 0;
};

class CRegion {
 public:
  static constexpr int kMaxStarbases = 6;
  static constexpr int kMaxPlanets = 15;
  static constexpr int kMaxContacts = 15;
  static constexpr int kMaxVessels = 100;
  static constexpr int kInitialVessels = 50;
  static constexpr int kMaxSavedGames = 10;

  CRegion();
  CRegion(const CRegion&) = delete;
  CRegion& operator=(const CRegion&) = delete;

  // --- the current quadrant (sector numbers 1..10) ---
  int SectorAt(int sr, int sc) const;
  void SetSector(int code, int sr, int sc);
  // A vessel leaves a sector of the current quadrant (moved on, gone or
  // destroyed): the sector shows again what the static grid holds there,
  // space, or the mine a vessel in tow was dragged over.
  void UncoverSector(int sr, int sc);

  // --- quadrant codes and the static grid (1-based) ---
  int QuadrantCodeAt(int qr, int qc) const;
  void SetQuadrantCode(int qr, int qc, int krellans, int starbase, int stars);
  int RegionSectorAt(int qr, int qc, int sr, int sc) const;
  void SetRegionSector(int qr, int qc, int sr, int sc, int code);
  void RemoveStarbaseMark(int qr, int qc);
  std::array<int, 100> CopyQuadrant(int qr, int qc) const;

  // --- records ---
  // A starbase the Krellans destroy keeps its slot (the status report still
  // lists it) with its power set below 0.
  static bool StarbaseDestroyed(const CStarbase& b) { return b.power < 0; }
  // The starbase standing in a quadrant; a destroyed one is not found, so
  // nothing welcomes the ship, labels it or shows it under siege.
  CStarbase* FindStarbase(int qr, int qc);
  const CStarbase* FindStarbase(int qr, int qc) const;
  CPlanet* FindPlanet(int qr, int qc);
  const CPlanet* FindPlanet(int qr, int qc) const;
  CKrellanVessel* Vessel(int index);
  int SurvivingKrellanCount() const;
  // Vessels of the fleet alive in a quadrant (active, with power), the one
  // in tow not counted.
  int LiveVesselsIn(int qr, int qc) const;
  int KrellanPlanetCount() const;

  // --- random placement ---
  SectorPos RandomQuadrant();
  SectorPos PlaceRandomly(int code);

  // --- charts ---
  void RecordKrellanScan(int qr, int qc);
  void RecountQuadrant();
  void RefreshCharts();
  int KrellanChartAt(int qr, int qc) const;

  // --- contacts ---
  void AddContact(int sr, int sc, CKrellanVessel* vessel);
  // The index of the first (or, with `last`, the last) contact slot that is
  // not in use; -1 when all fifteen are.
  int FreeContactSlot(bool last) const;
  // The contact slots in use: every enemy vessel of the quadrant, armed,
  // disabled or captured, and a Zaldron there.
  int ActiveContactCount() const;
  // Brings the Zaldron into the quadrant, cloaked, in the last free contact
  // slot. Returns it, or nullptr when every slot is taken: it never pushes
  // a Krellan out, so it does not come at all then.
  CContact* PlaceZaldron();
  CContact* FindZaldron();
  const CContact* FindZaldron() const;

  // The ship's quadrant (1-based) from its absolute position.
  int ShipQuadrantRow() const { return QuadrantOf(mission.row); }
  int ShipQuadrantCol() const { return QuadrantOf(mission.col); }

  // Loads the quadrant into the sector grid, moves the ship off anything
  // but empty space or a mine, places the enemy. Returns the code that was
  // found under the ship (0 if none).
  int EnterQuadrant(int qr, int qc);

  // Saved missions (saved_mission.cpp), in the game directory dir. Save
  // writes "<name>.<playerIndex>" (replacing it atomically) and returns false
  // when the name is not 1 to 16 letters and digits or the file cannot be
  // written. List fills savedGames (at most ten) and returns how many.
  // Restore returns 1 when the file was read, 0 (region unchanged) when it
  // cannot be opened or is not a saved mission.
  bool SaveMission(const std::string& dir, const std::string& name);
  int ListSavedMissions(const std::string& dir, int playerIndex);
  int RestoreMission(const std::string& dir, const std::string& fileName);
  // At the mission report: the file the mission was restored from goes, so
  // that a finished mission cannot be resumed.
  bool DeleteFinishedSave(const std::string& dir);

  // --- mission play (mission_play.cpp) ---
  using CommandHandler = std::function<void(CRegion&)>;
  // Returns true when the command may go on.
  using PreCommandCheck = std::function<bool(CRegion&, int number)>;
  void SetHost(IMissionHost* host) {
    host_ = host;
    mission.SetHost(host);
  }
  IMissionHost* Host() const { return host_; }
  // The dialogues of the commands are filled in by the parts that own them;
  // a key whose command has no handler yet does nothing.
  void SetCommandHandler(Command command, CommandHandler handler);
  void SetPreCommandCheck(PreCommandCheck check);
  // A function key (0..9) of the current page, or of `page` when it is 0 or
  // more (the function menus).
  void FunctionKey(int key, int page = -1);
  void OpenFunctionMenu(int which);
  void CloseFunctionMenu(bool keepClosed);
  // A menu item (0..9): closes the menu and runs its key on its page.
  void ChooseMenuItem(int which, int item);
  int OpenMenu() const { return openMenu_; }
  // The other entry operations: each frames the input (key click, wait
  // pointer) and hands it to its hook.
  EntryHooks& Hooks() { return hooks_; }
  void AnswerButton(int index);
  void PadEnter(const std::string& digits);
  void LeftClick(int x, int y);
  void RightClick(int x, int y);
  void PointerMoved(int x, int y);
  bool TypeKey(int key);
  void SystemButton(int system);
  // The 100 ms tick: animates the indicator while the game waits for a
  // command, shows the idle picture while a dialogue runs.
  IndicatorStep TimerTick();

  // Charts the ship's quadrant and, with working sensors, its neighbours.
  void LongRangeScan(bool noRedraw);
  void GoToPage(int page);
  // The three text lines of the quadrant panel, as the chart knows it.
  std::array<QuadrantSummaryLine, 3> QuadrantSummaryLines(int qr, int qc) const;
  // Its 10 x 10 cells (row-major), all empty for an unknown quadrant.
  std::array<SummaryCell, 100> QuadrantSummaryCells(int qr, int qc) const;
  // What a scan of the quadrant would chart now: its code plus the planet
  // digit.
  int ChartEntryFor(int qr, int qc) const;

  // The lifecycle: the end-of-mission command marks the mission finished
  // (after the lost-ship screens, before the report); the captain's stop
  // order returns to the career screens without a report.
  void MarkFinished() {
    state = Finished;
    selectionMode = SelectionMode::None;
  }
  void MarkStopped() {
    state = NoMission;
    selectionMode = SelectionMode::None;
  }
  bool InProgressNow() const { return state == InProgress; }

  // Generates a new mission (see region_generation.cpp).
  void StartMission(int level, int killQuota, int deadline, const std::string& regionName,
                    const std::string& shipName, int missionSerial);

  // --- fields ---
  std::string saveName;
  std::int32_t now = 0;
  std::int32_t deadline = 0;
  std::int32_t level = 1;
  std::array<std::int32_t, 100> sectors{};  // [(sr - 1) * 10 + (sc - 1)]
  std::array<std::int32_t, 2> reservedInts{};
  std::array<std::int32_t, 100> quadrantCodes{};
  std::array<std::int32_t, 10000> regionSectors{};
  std::array<std::int32_t, 100> krellanChart{};
  std::string regionName;
  std::int32_t missionSerial = 0;
  std::int32_t playerIndex = 0;
  std::int32_t state = NoMission;
  std::int32_t selectionMode = SelectionMode::None;  // core/dialogue_state.h
  std::int32_t commandPage = 1;
  std::int32_t indicatorState = 0;
  std::int32_t indicatorFrame = 0;
  CMission mission;
  std::int32_t starbaseCount = 0;
  std::array<CStarbase, kMaxStarbases> starbases;
  std::array<CContact, kMaxContacts> contacts;
  std::int32_t initialisedVessels = 0;
  std::int32_t vesselCount = 0;
  std::array<CKrellanVessel, kMaxVessels> vessels;
  std::int32_t planetCount = 0;
  std::array<CPlanet, kMaxPlanets> planets;
  std::array<SavedGameEntry, kMaxSavedGames> savedGames;
  GameOptions options;

 private:
  static bool InRange(int v) { return v >= 1 && v <= 10; }
  void RunCommand(const CommandKey& entry);

  IMissionHost* host_ = nullptr;
  std::array<CommandHandler, kCommandKinds> handlers_{};
  PreCommandCheck preCommandCheck_;
  EntryHooks hooks_;
  int openMenu_ = -1;
};
