/*
 * Puts a ship system out of action and reports it. SystemOut turns the raw recovery time into the
 * hit's repair time and marks the system out in the mission. It then writes two message lines,
 * plays a sound, redraws whichever display depends on that system and finally refreshes the
 * system's button. ShowSystemRepaired is the matching notice when repair ends, and SystemIsPlural
 * chooses its verb.
 */
#include "bridge/system_out.h"

#include "bridge/bridge.h"
#include "bridge/tractor_beam.h"
#include "core/ship_systems.h"
#include "core/text_format.h"
#include "media/sound_table.h"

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
  const int t = RecoveryTimeOfHit(system, recoveryTime);
  // The flag PutSystemOut returns gates the life-support redraws below.
  const bool wasWorking = PutSystemOut(m, system, t);

  bridge.ShowMessage(Format("%s OUT", ShipSystemName(system)), 0, line, MsgColour::Yellow);
  if (t > kRepairableLimit) {
    bridge.ShowMessage("System is damaged beyond repair", 0, line + 1, MsgColour::Red);
  } else {
    // t is in hundredths of a star day: t = 250 prints "2.50 days", and t = 7 prints "0.07 days".
    bridge.ShowMessage(Format("Estimated recovery in %d.%02d days", t / 100, t % 100), 0, line + 1,
                       MsgColour::Red);
  }
  bridge.Controls().PlaySoundEffect(sound::SystemOut);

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
      // The auto alert went with it: the display shows the switch.
      bridge.DrawShieldDisplay();
      break;
    default:
      break;
  }
  bridge.Controls().UpdateSystemButton(system);
  return line + 2;
}

void ShowSystemRepaired(CBridge& bridge, int system) {
  bridge.ShowMessage("Report from Damage Control:", 0, 1, MsgColour::Grey);
  bridge.ShowMessage(ShipSystemName(system), 0, 2, MsgColour::Yellow);
  bridge.ShowMessage(SystemIsPlural(system) ? "are fully repaired and functional."
                                            : "is fully repaired and functional.",
                     0, 3, MsgColour::Pink);
}
