/*
 * Converts key names to codes and codes back: KeyFromName matches a name regardless of case and
 * gives 0 for anything unknown, and KeyName gives the canonical spelling, or an empty string for a
 * code that has none. Both use the same kNamed table for keys other than letters, digits and F1 to
 * F12.
 */
#include "platform/keys.h"

#include <strings.h>

#include <array>
#include <cstdio>

namespace plat {

namespace {

struct Named {
  const char* name;
  int code;
};

// The canonical spelling of each key that is not a letter, digit or function key. KeyName returns
// these spellings, and KeyFromName matches them in any case.
constexpr std::array<Named, 21> kNamed = {{
    {"Backspace", key::Backspace}, {"Tab", key::Tab},       {"Enter", key::Enter},
    {"Escape", key::Escape},       {"Space", key::Space},   {"PageUp", key::PageUp},
    {"PageDown", key::PageDown},   {"End", key::End},       {"Home", key::Home},
    {"Left", key::Left},           {"Up", key::Up},         {"Right", key::Right},
    {"Down", key::Down},           {"Insert", key::Insert}, {"Delete", key::Delete},
    {"Shift", key::Shift},         {"Ctrl", key::Control},  {"Alt", key::Alt},
    {"Pause", key::Pause},         {"Minus", key::Minus},   {"Period", key::Period},
}};

}  // namespace

int KeyFromName(const char* name) {
  if (name == nullptr || name[0] == '\0') return 0;
  // A single character: a lowercase letter is counted from key::LetterA, an uppercase letter or a
  // digit returns the character's own code, and any other character is unknown.
  if (name[1] == '\0') {
    char c = name[0];
    if (c >= 'a' && c <= 'z') return c - 'a' + key::LetterA;
    if (c >= 'A' && c <= 'Z') return c;
    if (c >= '0' && c <= '9') return c;
    return 0;
  }
  // An F followed by 1 to 9: the number must be 1 to 12 and print back exactly as written. So
  // "F10" gives key::F1 + 9, while "F13" and "F1x" give 0 without looking in the named table.
  if ((name[0] == 'F' || name[0] == 'f') && name[1] >= '1' && name[1] <= '9') {
    int n = 0;
    if (std::sscanf(name + 1, "%d", &n) == 1 && n >= 1 && n <= 12) {
      char check[8];
      std::snprintf(check, sizeof check, "%d", n);
      if (strcasecmp(check, name + 1) == 0) return key::F1 + n - 1;
    }
    return 0;
  }
  for (const Named& k : kNamed) {
    if (strcasecmp(k.name, name) == 0) return k.code;
  }
  // These aliases are accepted only when reading a name; KeyName never produces them.
  if (strcasecmp(name, "Return") == 0) return key::Enter;
  if (strcasecmp(name, "Esc") == 0) return key::Escape;
  return 0;
}

const char* KeyName(int code) {
  static const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                         "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                         "S", "T", "U", "V", "W", "X", "Y", "Z"};
  static const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static const char* const kF[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                   "F7", "F8", "F9", "F10", "F11", "F12"};
  if (code >= key::LetterA && code < key::LetterA + 26) return kLetters[code - key::LetterA];
  if (code >= key::Digit0 && code < key::Digit0 + 10) return kDigits[code - key::Digit0];
  if (code >= key::F1 && code <= key::F12) return kF[code - key::F1];
  for (const Named& k : kNamed) {
    if (k.code == code) return k.name;
  }
  return "";
}

}  // namespace plat
