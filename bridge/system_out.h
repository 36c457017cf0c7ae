// Putting a ship system out of action: a hit, a storm, sabotage or a rough
// move sets its repair time, reports it and applies what losing the system
// means right away.
#pragma once

class CBridge;

// Whether the system's name takes "are" (Main Engines) rather than "is".
bool SystemIsPlural(int system);

// Puts `system` out with `recoveryTime` hundredths of a star day of repair
// and reports it from message line `line` (two lines). suppressRedraw keeps
// the sector view as it is when Short Range Sensors go out (the caller is
// about to redraw it anyway). Returns the next free message line.
int SystemOut(CBridge& bridge, int system, int recoveryTime, int line, bool suppressRedraw);
