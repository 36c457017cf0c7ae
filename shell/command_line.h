// The game program's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct CommandLine {
  bool help = false;
  bool version = false;
  std::string gameDir;                // empty: the default game directory
  std::optional<bool> fullscreen;     // set by --windowed / --fullscreen
  int scale = 0;                      // 0: the largest whole multiple that fits
  std::optional<std::uint32_t> seed;  // the game's random seed
  bool headless = false;
  bool noIntro = false;    // skip the intro program
  std::string script;      // input events to play, "" for none
  std::string replay;      // an input log to play back, "" for none
  std::string transcript;  // where to write every text shown, "" for nowhere
  bool record = false;     // keep an input log of this run
  bool checkData = false;  // list the data files and stop
};

// Parses the arguments. Returns false with a message for the player when an
// option is unknown or its value is missing or bad, or when --script and
// --replay are both given (a replay is its own input).
bool ParseCommandLine(int argc, const char* const* argv, CommandLine* out, std::string* error);

// The text --help prints.
std::string UsageText();
