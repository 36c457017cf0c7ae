// Input scripts: the text form of the player's input that headless runs
// play, and that every run writes as its input log so that --replay can play
// it again. One event per line, '#' starts a comment:
//
//   key NAME          F1..F12, Enter, Escape, Backspace, Space, Tab, Up, Down,
//                     Left, Right, a letter or a digit; "Alt+Enter" style
//                     modifiers (Alt, Ctrl, Shift)
//   type TEXT         one key per character (letters, digits, blanks)
//   click X Y         left click at a point of the 640 x 462 window
//   rclick X Y        right click
//   move X Y          pointer movement
//   drag X1 Y1 X2 Y2  press, move, release
//   wait MS           game time passes
//   shot FILE         the screen as a PNG file
//   frames FILE N     the screen at each of the game's next N pauses (the
//                     frames of an animation, a notice held on screen) as
//                     PNG files FILE-001.png, FILE-002.png, ...
//   quit              end at once, without confirmation
//   seed N            (input logs) the seed the run used
//   secret            (input logs) what was typed into a masked field (a
//                     password): the log never holds it, so a replay asks
//                     for it and types it here
//
// A script comes from outside the game, so every line is checked: a bad one
// stops the reading with its line number, and nothing of it is played.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ScriptEvent {
  enum Kind { Key, Click, RightClick, Move, Drag, Wait, Shot, Frames, Quit, Seed, Secret };
  Kind kind = Key;
  int key = 0;             // Key: the virtual key code
  unsigned modifiers = 0;  // Key: plat::mod bits
  int x = 0, y = 0;        // Click, RightClick, Move, Drag (from)
  int x2 = 0, y2 = 0;      // Drag (to)
  int ms = 0;              // Wait
  std::string file;        // Shot, Frames
  int count = 0;           // Frames
  std::uint32_t seed = 0;  // Seed
  int line = 0;            // where it stood in the script
  friend bool operator==(const ScriptEvent&, const ScriptEvent&) = default;
};

// Limits that keep a hostile script from asking for the impossible.
constexpr std::size_t kMaxScriptBytes = 16u << 20;
constexpr std::size_t kMaxScriptLine = 4096;
constexpr int kMaxWaitMs = 24 * 3600 * 1000;
constexpr int kMaxFrameShots = 999;
constexpr int kScriptWidth = 640;
constexpr int kScriptHeight = 462;

// Reads a whole script. False, with "line N: what is wrong" in error and no
// events, at the first bad line.
bool ParseInputScript(std::string_view text, std::vector<ScriptEvent>* events, std::string* error);

// One event as a script line (without the line end). "type" is never
// written: typed text is logged as its keys.
std::string FormatScriptEvent(const ScriptEvent& event);

// How many "secret" lines the events hold.
int CountSecrets(const std::vector<ScriptEvent>& events);

// Whether the events take a screenshot ("shot", "frames" or the F12 key).
bool TakesPictures(const std::vector<ScriptEvent>& events);

// A masked field takes what the front end's text entry takes: letters and
// digits, at most 16. The text is checked and put in capitals as the keys
// would give it; false (and nothing in *keys) when it cannot be typed.
constexpr std::size_t kMaxSecretLength = 16;
bool SecretKeys(const std::string& text, std::vector<int>* keys);
