// The kvintro program: its command line, where it finds its files, and the
// run from start-up to the orderly end.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct IntroOptions {
  bool help = false;
  bool version = false;
  std::optional<bool> fullscreen;  // set by --windowed / --fullscreen; full screen by default
  int scale = 0;                   // 0: the largest whole multiple that fits
  bool headless = false;
  std::string dataDir;    // "" : the working directory, else the data set beside the program
  std::string framesDir;  // --frames DIR N: every N-th frame shown is saved there as PNG
  int framesEvery = 0;
};

// Parses the arguments. False with a message for the viewer when an option
// is unknown or its value is missing or bad.
bool ParseIntroCommandLine(int argc, const char* const* argv, IntroOptions* out,
                           std::string* error);

// The text --help prints.
std::string IntroUsageText();

// The folders the intro's files are looked for in, in order: the working
// directory (where the game has always kept them), then the data set beside
// the program (build tree or installed share directory).
std::vector<std::string> IntroSearchDirs(const std::string& argv0);

// The folder, with its trailing slash (or "" for the working directory),
// that holds the animation: the data directory given, else the first of
// IntroSearchDirs that has it. "" with *found false when none has it.
std::string FindIntroFolder(const IntroOptions& options, const std::string& argv0, bool* found);

// Plays the intro: loads it, opens the window (or runs headless), runs until
// the animation is over or the viewer leaves, and ends in order. Returns the
// exit code: 0 at the end, 1 when the animation cannot be loaded.
int RunIntro(const IntroOptions& options, const std::string& argv0);
