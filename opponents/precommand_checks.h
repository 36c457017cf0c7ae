// The checks before a command key is obeyed: the warnings the captain must
// see first (shields low, power exhausted, time running out, the starbase
// the ship is docked at about to fall), then whatever has been happening
// aboard and around the ship since the last command: Zaldrons, intruders
// and now and then a shipboard event. A warning cancels the key press.
#pragma once

#include <functional>

class CBridge;

// The steps of the checks that other parts of the opponents provide; an
// empty one is skipped.
struct PreCommandSteps {
  // The Zaldron's cloak, departure, arrival and shimmer.
  std::function<void()> zaldronSteps;
  // What intruders aboard are up to.
  std::function<void()> intruderStep;
  // Whether an enemy transporter beam got through the shields and brought
  // intruders aboard just now.
  std::function<bool()> transporterPenetration;
  // Shows a shipboard event (0..12); false when it does not apply now.
  std::function<bool(int event)> shipboardEvent;
};

// Runs the checks for the command numbered `command` (the command table's
// number); true when the command may go ahead. Once the mission is over no
// command goes ahead.
bool PreCommandChecks(CBridge& bridge, const PreCommandSteps& steps, int command);
