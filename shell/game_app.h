// The game program from its command line to its end: the data check, the
// intro, the display mode, the random seed, the platform, the main window
// with its splash, the scripts, the transcript and the input log.
#pragma once

#include <functional>
#include <string>

#include "shell/command_line.h"

class CMainFrame;

// What a program that plays the game itself (the autopilot) adds to a run.
struct GameRunHooks {
  // Called once the main window is made, before the first input is taken.
  std::function<void(CMainFrame&)> frameReady;
};

// Runs the game; returns the program's exit code.
int RunGame(const CommandLine& cl, const std::string& argv0, const std::string& version,
            const GameRunHooks& hooks = {});

// The display mode file of the game directory: false (a window) only when
// its first line is the number 0; a missing file or another first line asks
// for full screen.
bool DisplayModeWantsFullScreen(const std::string& gameDir);
