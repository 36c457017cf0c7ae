// The three command pages of function keys F1 to F10 and the two function
// menus, as data.
#pragma once

#include <span>

// What a function key does.
enum class Command {
  TargetCalculator,
  LongRangeScan,
  StatusReport,
  DamageControl,
  Navigation,
  Shields,
  Torpedoes,
  Phasers,
  ReconProbes,
  AutoAlertSwitch,
  Wait,
  StarbaseReport,
  Hyperspace,
  SelfDestruct,
  ColonyReport,
  PlanetaryBaseReport,
  TractorBeam,
  Transporters,
  MineControl,
  Security,
  SaveMission,
  StopMission,
  SoundSwitch,
  GoToPage1,
  GoToPage2,
  GoToPage3,
};
constexpr int kCommandKinds = static_cast<int>(Command::GoToPage3) + 1;

struct CommandKey {
  int page;  // 1..3
  int key;   // 0..9 for F1..F10
  Command command;
  int number;     // the number the pre-command checks receive (0: none)
  bool checks;    // whether the pre-command checks run first
  bool dialogue;  // the command opens a dialogue (buttons are disabled first)
};

// All thirty keys, page by page.
std::span<const CommandKey> CommandTable();
// The entry of a key on a page, or nullptr outside 1..3 and 0..9.
const CommandKey* FindCommandKey(int page, int key);

struct MenuItem {
  int page;
  int key;  // -1: close the game program
};
// The ten items of a function menu: 0 Operation Functions, 1 Computer
// Functions. Empty for any other menu.
std::span<const MenuItem> FunctionMenu(int which);
