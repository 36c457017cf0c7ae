// The autopilot: plays whole games on the headless platform by choosing,
// whenever the game waits for input, among the orders and answers that make
// sense on the screen that is up. Everything it decides goes to the game as
// script items (the same path a --script or --replay run takes), and the
// same items are written down as an input log that --replay plays again.
// After every decision it checks the mission's invariants.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "career/front_screen.h"
#include "core/invariants.h"
#include "shell/input_script.h"
#include "tools/autopilot/pilot_random.h"

class CMainFrame;
class CRegion;

struct PilotSettings {
  std::uint64_t seed = 1;  // the autopilot's own choices
  std::string officer = "PILOT";
  std::string password;  // typed into the masked field; never written down
  bool enrol = true;     // a new recruit; else an officer already on file
  int level = 1;         // wanted on the level screen (an officer only)
  int length = 0;        // 0 short, 1 medium, 2 long
  int maxDecisions = 60000;
  // Leave the game (quit, as a player may) after this many orders; 0: play
  // every mission to its end. Keeps a short soak short.
  int maxOrders = 0;
  // Check that a save of the mission restores to the same bytes at every
  // this many decisions (0: never).
  int saveCheckEvery = 25;
  // Where each decision is written as it is made (nullptr: nowhere), with
  // the size the transcript has reached.
  std::FILE* trace = nullptr;
  std::string tracedTranscript;
};

struct PilotReport {
  int decisions = 0;
  int commands = 0;  // orders given on the bridge
  int saves = 0;
  int restores = 0;
  int level = 0;
  int endCode = -1;  // the mission's end code; -1 when it never ended
  std::int32_t stardate = 0;
  bool stuck = false;  // no way forward was found in maxDecisions
  bool cut = false;    // left after maxOrders orders
  std::vector<std::string> faults;
  std::map<std::string, int> commandCounts;
};

class CAutopilot {
 public:
  explicit CAutopilot(const PilotSettings& settings);

  // Takes the game's input from here on.
  void Attach(CMainFrame& frame);

  const PilotReport& Report() const { return report_; }
  // The input log: a "seed" line first when given one.
  const std::vector<ScriptEvent>& Events() const { return events_; }

 private:
  void Decide();
  void DecideFrontEnd();
  void DecideBridge();
  void DecideModal();
  void DecideAnswer();
  void DecidePad();
  void DecideMapPick();
  void GiveOrder();
  void CheckInvariants();
  void CheckCareerFiles();
  void NoteMissionEnd();

  // What the pilot sends, each queued and written down.
  void Send(const std::vector<ScriptEvent>& events, const std::vector<std::string>& secrets = {});
  void Key(int key);
  void Type(const std::string& text);
  void TypeNumber(int n);
  void Click(int x, int y);
  void RightClick(int x, int y);
  void Wait(int ms);
  void Quit();
  // Clicks the first point of the window where `hit` holds; false when none.
  template <typename Hit>
  bool ClickWhere(Hit hit);

  CRegion& Region();
  int CourseTowardsEnemy();
  // The sector of a Krellan base on a planet of the ship's quadrant.
  bool KrellanBaseHere(int* sr, int* sc);

  PilotSettings settings_;
  CPilotRandom random_;
  CMainFrame* frame_ = nullptr;
  PilotReport report_;
  std::vector<ScriptEvent> events_;
  CInvariantWatch watch_;
  bool missionSeen_ = false;
  bool missionEnded_ = false;
  bool done_ = false;
  int sameState_ = 0;  // decisions since the screen last changed
  std::string lastState_;
  std::string lastOrder_ = "nothing";
  int pendingOrder_ = -1;
  FrontState lastFrontScreen_ = FrontState::None;  // a Command waiting for its page to turn up
  int saves_ = 0;                                  // missions saved that the pilot may resume
  int travel_ = 0;  // the C-factor (tenths) the last course was chosen for
};
