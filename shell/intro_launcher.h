// The intro is a program of its own ("kvintro") kept beside the game
// program. The game runs it first and carries on when it ends; an
// installation without it simply starts at the logon screen.
#pragma once

#include <string>

// Runs programDir/kvintro when it is an executable file and waits until it
// has ended; in a window (--windowed) when the game plays in one. Returns
// whether it ran; a missing or non-executable file (or an empty programDir)
// returns false at once. How the intro ended does not matter: the game
// starts either way.
bool RunIntroIfPresent(const std::string& programDir, bool windowed = false);
