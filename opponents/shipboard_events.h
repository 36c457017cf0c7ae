// The crew's little events between battles: a report to the captain that
// changes nothing but interrupts the command he chose.
#pragma once

class CBridge;

// Shows an event (0 to CMission::kShipboardEvents - 1); false, and nothing
// shown, when it does not apply now.
bool ShipboardEvent(CBridge& bridge, int event);
