// What a run leaves behind and takes in besides the game itself: the input
// log every run writes (so that --replay can play the same game again), the
// transcript of every text shown (--transcript), and the feeding of a script
// to the headless platform (--script, --replay).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/event.h"
#include "shell/app/input_script.h"

// Reads a script file (at most kMaxScriptBytes). False with a message.
bool LoadInputScript(const std::string& path, std::vector<ScriptEvent>* events, std::string* error);

// The seed a log asks for, when it has a "seed" line.
bool ScriptSeed(const std::vector<ScriptEvent>& events, std::uint32_t* seed);

// Queues the events for the headless platform: each is delivered when the
// game next waits for input. A click is a press and a release at the point;
// a drag a press, a move and a release. Screenshots are taken of the screen
// as it is then; "seed" lines are skipped.
void QueueScriptForHeadlessRun(const std::vector<ScriptEvent>& events,
                               const std::string& shotDirectory);

// $XDG_STATE_HOME/korvath-deluxe, or ~/.local/state/korvath-deluxe.
std::string DefaultStateDir();

// Turns the input events that reach the game into script lines.
class CInputLog {
 public:
  CInputLog() = default;
  ~CInputLog();
  CInputLog(const CInputLog&) = delete;
  CInputLog& operator=(const CInputLog&) = delete;

  // Starts a log file with the version, the seed and the options given.
  bool Open(const std::string& path, const std::string& version, std::uint32_t seed,
            const std::string& options);
  const std::string& Path() const { return path_; }
  // One input event as the platform delivers it.
  void Record(const plat::InputEvent& e);
  // The lines written so far (also when no file is open).
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  void Write(const std::string& line);

  std::FILE* file_ = nullptr;
  std::string path_;
  std::vector<std::string> lines_;
  bool pressed_ = false;
  plat::Point pressAt_;
  plat::Point lastMove_;
  bool moved_ = false;
};

// The transcript: every text shown, one per line.
class CTranscript {
 public:
  ~CTranscript();
  bool Open(const std::string& path);
  void Line(const std::string& text);

 private:
  std::FILE* file_ = nullptr;
};
