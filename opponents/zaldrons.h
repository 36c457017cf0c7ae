// The Zaldron: the Krellans' cloaked ally, one vessel at most, that turns up
// in the ship's quadrant unannounced by anything but the sensors, wears its
// cloak down while it waits, and may slip away again. Its fire and moves are
// those of any enemy vessel (opponents/enemy_vessels.h).
#pragma once

class CBridge;

// Once per tick of the mission clock, among the checks before a command:
// with a Zaldron in the quadrant its cloak drains and it may leave; without
// one, one may arrive; a cloaked one now and then gives itself away by a
// shimmer in the sector view.
void ZaldronStep(CBridge& bridge);
