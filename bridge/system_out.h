// Putting a ship system out of action: a hit, a storm, sabotage or a rough
// move sets its repair time (core/ship_systems.h), reports it and shows
// what losing the system means right away.
#pragma once

class CBridge;

// Whether the system's name takes "are" (Main Engines) rather than "is".
bool SystemIsPlural(int system);

// Puts `system` out with `recoveryTime` hundredths of a star day of repair
// and reports it from message line `line` (two lines). suppressRedraw keeps
// the sector view as it is when Short Range Sensors go out (the caller is
// about to redraw it anyway). Returns the next free message line.
int SystemOut(CBridge& bridge, int system, int recoveryTime, int line, bool suppressRedraw);

// Damage control's word that a system works again, on lines 1 to 3 of a
// cleared message area.
void ShowSystemRepaired(CBridge& bridge, int system);
