// Which command family answers each dialogue state: an answer button goes
// to the handler of the current CommandState, Enter on the pad to the handler
// of the current EntryStep. The whole bridge's routes stand in one table, so
// that a state taken twice fails the build instead of silently replacing the
// first handler at run time.
#pragma once

#include "core/dialogue_state.h"

class CBridge;

enum class CommandFamily {
  Console,
  Navigation,
  Shields,
  DamageControl,
  Phasers,
  Torpedoes,
  TargetCalculator,
  TractorBeam,
  MineControl,
  Transporters,
  ReconProbes,
  Docking,
  ShipboardOrders,
};

struct ButtonRoute {
  CommandFamily family;
  CommandState::Value state;
  void (*answer)(CBridge& bridge, int index);
};

struct PadRoute {
  CommandFamily family;
  EntryStep::Value step;
  void (*answer)(CBridge& bridge, int value);
};

// Registers with the bridge the button and pad answers of one family.
void InstallDialogueRoutes(CBridge& bridge, CommandFamily family);
