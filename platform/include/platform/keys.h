// Key codes delivered with key-down events. They keep the classic virtual key
// numbers the game's tables are written in: letters are their upper-case
// ASCII codes and digits '0' to '9' (the keypad digits arrive as these too).
#pragma once

namespace plat {

namespace key {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Alt = 18;
constexpr int Pause = 19;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int Digit0 = 48;   // '0' .. '9' are 48 .. 57
constexpr int LetterA = 65;  // 'A' .. 'Z' are 65 .. 90
constexpr int F1 = 112;      // F1 .. F12 are 112 .. 123
constexpr int F10 = 121;
constexpr int F12 = 123;
constexpr int Minus = 189;
constexpr int Period = 190;
}  // namespace key

// Modifier bits that come with a key.
namespace mod {
constexpr unsigned Shift = 1;
constexpr unsigned Ctrl = 2;
constexpr unsigned Alt = 4;
}  // namespace mod

// The code of a key by its name ("F1", "Enter", "A", "7", "Escape", ...,
// names are matched without regard to case), or 0 when there is none.
int KeyFromName(const char* name);
// The name of a key code ("F1", "Enter", "A", ...), or "" when it has none.
const char* KeyName(int code);

}  // namespace plat
