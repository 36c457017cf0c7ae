// What a run leaves behind and takes in besides the game itself: the input
// log a run keeps when asked (--record, so that --replay can play the same
// game again), the transcript of every text shown (--transcript), and the
// feeding of a script to the headless platform (--script, --replay).
//
// A password never reaches the log: the keys typed into a masked field are
// left out, and one "secret" line stands where the field was confirmed. A
// replay asks for the text of each such line (ReadSecrets).
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "career/front_end.h"
#include "platform/event.h"
#include "shell/input_script.h"

// Reads a script file (at most kMaxScriptBytes). False with a message.
bool LoadInputScript(const std::string& path, std::vector<ScriptEvent>* events, std::string* error);

// The seed a log asks for, when it has a "seed" line.
bool ScriptSeed(const std::vector<ScriptEvent>& events, std::uint32_t* seed);

// Queues the events for the headless platform: each is delivered when the
// game next waits for input. A click is a press and a release at the point;
// a drag a press, a move and a release. Screenshots are taken of the screen
// as it is then; "seed" lines are skipped. Each "secret" line types the next
// of `secrets` (see ReadSecrets), key by key.
void QueueScriptForHeadlessRun(const std::vector<ScriptEvent>& events,
                               const std::string& shotDirectory,
                               const std::vector<std::string>& secrets = {});

// The texts of a script's "secret" lines, in order. From a terminal each is
// asked for with the echo off; otherwise they are read from `in`, one per
// line. False with a message when one is missing or is not something the
// masked field takes (letters and digits, at most 16); the message never
// holds what was read.
bool ReadSecrets(int count, const std::string& scriptPath, std::FILE* in,
                 std::vector<std::string>* secrets, std::string* error);

// $XDG_STATE_HOME/korvath-deluxe, or ~/.local/state/korvath-deluxe: where
// recorded input logs go.
std::string DefaultStateDir();

// $XDG_CACHE_HOME/korvath-deluxe, or ~/.cache/korvath-deluxe: what the game
// keeps only to start sooner, which it makes again when it is missing.
std::string DefaultCacheDir();

// The record of the font files fontconfig picked, in the cache directory.
constexpr const char* kFontMatchRecord = "font-matches";

// How many input logs the state directory keeps: the newest, by name.
constexpr std::size_t kKeptInputLogs = 10;

// Makes the log directory private to the user (0700, created if missing),
// its logs 0600, and removes all but the `keep` newest "input-*.log". False
// when the directory cannot be made or made private.
bool PrepareLogDirectory(const std::string& dir, std::size_t keep);

// Turns the input events that reach the game into script lines.
class CInputLog {
 public:
  CInputLog() = default;
  ~CInputLog();
  CInputLog(const CInputLog&) = delete;
  CInputLog& operator=(const CInputLog&) = delete;

  // Starts a new log file, readable by the user only (0600), with the
  // version, the seed and the options given. An existing file is never
  // written over (false).
  bool Open(const std::string& path, const std::string& version, std::uint32_t seed,
            const std::string& options);
  const std::string& Path() const { return path_; }
  // Tells the log, for each key, whether it goes into a masked field.
  void SetMaskedKeyProbe(std::function<MaskedKey(int key)> probe) { maskedKey_ = std::move(probe); }
  // One input event as the platform delivers it.
  void Record(const plat::InputEvent& e);
  // The lines written so far (also when no file is open).
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  void Write(const std::string& line);

  std::FILE* file_ = nullptr;
  std::string path_;
  std::vector<std::string> lines_;
  std::function<MaskedKey(int key)> maskedKey_;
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
