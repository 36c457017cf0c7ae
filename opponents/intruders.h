// Intruders aboard the ship: enemy agents beamed through a lowered shield or
// sent over from the vessel in tow, prisoners escaping the brig; the
// intruder's walk from deck to deck, its sabotage, and its end at the hands
// of security.
#pragma once

class CBridge;

// Before a command, with nobody aboard: whether an intruder came aboard
// just now (the command is then cancelled).
bool BoardingCheck(CBridge& bridge);
// What the intruder aboard does while the clock moves on; first: right
// after it came aboard.
void IntruderStep(CBridge& bridge, bool first);
// Security corners the intruder and kills it.
void IntruderCaught(CBridge& bridge);
