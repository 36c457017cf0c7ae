#include "bridge/system_out.h"

#include <cstdio>

#include "bridge/bridge.h"
#include "bridge/tractor_beam.h"
#include "bridge/damage_control.h"
#include "core/game_random.h"

namespace {

constexpr int kSystemOutSound = 23;

}  // namespace

bool SystemIsPlural(int system) {
  switch (system) {
    case MainEngines:
    case AuxiliaryEngines:
    case ShortRangeSensors:
    case LongRangeSensors:
    case Transporters:
      return true;
    default:
      return false;
  }
}

int SystemOut(CBridge& bridge, int system, int recoveryTime, int line, bool suppressRedraw) {
  if (system < 0 || system >= kShipSystemCount) return line;
  CMission& m = bridge.Mission();
  int t = recoveryTime;
  // The auxiliary engines are the ship's last way to move: a hit leaves
  // them badly damaged but never beyond repair.
  if (system == AuxiliaryEngines && t > kRepairableLimit) t = 390 - GameRand() % 40;
  int& damage = m.damage[static_cast<std::size_t>(system)];
  const bool wasWorking = damage == 0;
  damage = t;

  char text[64];
  std::snprintf(text, sizeof text, "%s OUT", ShipSystemName(system));
  bridge.ShowMessage(text, 0, line, MsgColour::Yellow);
  if (t > kRepairableLimit) {
    bridge.ShowMessage("System is damaged beyond repair", 0, line + 1, MsgColour::Red);
  } else {
    std::snprintf(text, sizeof text, "Estimated recovery in %d.%02d days", t / 100, t % 100);
    bridge.ShowMessage(text, 0, line + 1, MsgColour::Red);
  }
  bridge.Controls().PlaySoundEffect(kSystemOutSound);

  switch (system) {
    case TractorBeam:
      // Without the beam the vessel in tow drifts free.
      if (m.towed.active != 0) ReleaseTow(bridge);
      break;
    case ShortRangeSensors:
      if (!suppressRedraw) bridge.DrawSectorView(false, false);
      break;
    case PrimaryLifeSupport:
      // The status displays show when the ship falls back on batteries.
      if (wasWorking) {
        bridge.DrawReadouts();
        bridge.DrawConditionLamp();
        bridge.DrawAlertLamps();
      }
      break;
    case MainComputer:
      // The computer is what raises and lowers the shields on alert.
      m.autoAlert = 0;
      bridge.DrawShieldDisplay();
      break;
    default:
      break;
  }
  bridge.Controls().UpdateSystemButton(system);
  return line + 2;
}
