// Where the game keeps the player's files and where it finds its data.
//
// The game directory holds careers, options, saved missions and the display
// mode file. Data files (packs, palettes, loose pictures) are looked for in
// the game directory first, so a player's own data files win, then in the
// free data set that comes with the program.
#pragma once

#include <string>
#include <vector>

// $XDG_DATA_HOME/korvath-deluxe, or ~/.local/share/korvath-deluxe.
std::string DefaultGameDir();

// Creates the directory (and its parents) when it does not exist yet.
bool EnsureDirectory(const std::string& dir);

// The directories searched for data files, in order: the game directory, the
// data set beside the program (build tree or installed share directory).
std::vector<std::string> DataSearchDirs(const std::string& gameDir, const std::string& argv0);

// The first existing regular file called `name` in the directories, or "".
std::string FindDataFile(const std::string& name, const std::vector<std::string>& dirs);
