/*
 * Turns script text into ScriptEvents, writes events back as script lines, and answers questions
 * about a parsed list. ParseInputScript cuts the text into lines and each line into words, then
 * checks the verb's argument count and ranges through Number, Point and KeyWithModifiers. Any bad
 * line clears everything parsed so far, so callers get either every event or none. "type" lines
 * are the exception to word splitting: their text is taken character by character and becomes one
 * Key event per character, which is why FormatScriptEvent never writes "type".
 */
#include "shell/input_script.h"

#include <strings.h>

#include <algorithm>
#include <charconv>

#include "platform/keys.h"

namespace {

// Blanks, tabs and the other white space a text editor may leave behind all
// separate words, so that what the log writes reads back the same.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The views point into line, so they are valid only while the caller's text lives; a blank line
// gives no words.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole text must be consumed, so "12x" fails; lo and hi are inclusive, so an X of "640" fails
// against the 0 to 639 range. A leading '+' is not accepted by from_chars, and "-1" parses but
// falls below lo.
bool Number(std::string_view text, long long lo, long long hi, long long* out) {
  long long v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || v < lo || v > hi) return false;
  *out = v;
  return true;
}

// Neither output is written unless both coordinates pass.
bool Point(std::string_view xs, std::string_view ys, int* x, int* y) {
  long long vx = 0, vy = 0;
  if (!Number(xs, 0, kScriptWidth - 1, &vx) || !Number(ys, 0, kScriptHeight - 1, &vy)) return false;
  *x = static_cast<int>(vx);
  *y = static_cast<int>(vy);
  return true;
}

// "Alt+Enter", "ctrl+shift+F3", "A".
bool KeyWithModifiers(std::string_view name, int* key, unsigned* modifiers) {
  *modifiers = 0;
  // Each round peels off one "Name+" prefix. A '+' that is the last character is left as the key
  // name, so "Ctrl++" gives Ctrl with the name "+" handed to KeyFromName.
  while (true) {
    const std::size_t plus = name.find('+');
    if (plus == std::string_view::npos || plus + 1 == name.size()) break;
    const std::string part(name.substr(0, plus));
    if (strcasecmp(part.c_str(), "Alt") == 0) {
      *modifiers |= plat::mod::Alt;
    } else if (strcasecmp(part.c_str(), "Ctrl") == 0 || strcasecmp(part.c_str(), "Control") == 0) {
      *modifiers |= plat::mod::Ctrl;
    } else if (strcasecmp(part.c_str(), "Shift") == 0) {
      *modifiers |= plat::mod::Shift;
    } else {
      // An unknown modifier word rejects the whole key name.
      return false;
    }
    name.remove_prefix(plus + 1);
  }
  *key = plat::KeyFromName(std::string(name).c_str());
  // A zero from KeyFromName is treated as a name it does not know.
  return *key != 0;
}

}  // namespace

bool ParseInputScript(std::string_view text, std::vector<ScriptEvent>* events, std::string* error) {
  events->clear();
  auto fail = [&](int line, const std::string& what) {
    events->clear();
    *error = "line " + std::to_string(line) + ": " + what;
    return false;
  };
  if (text.size() > kMaxScriptBytes) return fail(0, "the script is too large");
  int lineNumber = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // Stepping one past the newline ends the loop at the text's end, so a final '\n' does not
    // produce an extra empty line.
    pos = end + 1;
    ++lineNumber;
    // The length is checked before a trailing '\r' is dropped, so a CRLF line counts its '\r'.
    if (line.size() > kMaxScriptLine) return fail(lineNumber, "the line is too long");
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A comment runs to the end of the line, except inside typed text.
    const std::vector<std::string_view> first = Words(line);
    // A word is never empty, so its first character can be read.
    if (first.empty() || first[0][0] == '#') continue;
    const std::string_view verb = first[0];
    if (verb == "type") {
      // Only blanks can precede the verb, so the first "type" found is the verb itself. Adding 5
      // skips the verb and exactly one separator, so "type  AB" types Space, A, B. A bare "type"
      // gives at = 5 beyond its 4 characters and is rejected as empty.
      const std::size_t at = line.find("type") + 5;
      const std::string_view typed = at <= line.size() ? line.substr(at) : std::string_view{};
      if (typed.empty()) return fail(lineNumber, "type needs some text");
      for (char c : typed) {
        ScriptEvent e;
        e.kind = ScriptEvent::Key;
        e.line = lineNumber;
        if (c == ' ') {
          e.key = plat::key::Space;
        } else {
          const char name[2] = {c, '\0'};
          e.key = plat::KeyFromName(name);
          if (e.key == 0)
            return fail(lineNumber,
                        std::string("cannot type '") + c + "' (letters, digits, blanks)");
        }
        events->push_back(e);
      }
      continue;
    }
    std::vector<std::string_view> words = first;
    // Trailing comments after the arguments.
    for (std::size_t i = 1; i < words.size(); ++i) {
      // A later word starting with '#' cuts it and everything after it, so "key # F1" has no
      // arguments and fails.
      if (words[i][0] == '#') {
        words.resize(i);
        break;
      }
    }
    ScriptEvent e;
    e.line = lineNumber;
    const std::size_t args = words.size() - 1;
    // Verbs are compared exactly, so "Key" or "CLICK" is an unknown event.
    if (verb == "key") {
      if (args != 1 || !KeyWithModifiers(words[1], &e.key, &e.modifiers))
        return fail(lineNumber, "key needs one key name, e.g. F1, Enter or Alt+Enter");
      e.kind = ScriptEvent::Key;
    } else if (verb == "click" || verb == "rclick" || verb == "move") {
      if (args != 2 || !Point(words[1], words[2], &e.x, &e.y))
        return fail(lineNumber, std::string(verb) + " needs X (0-" +
                                    std::to_string(kScriptWidth - 1) + ") and Y (0-" +
                                    std::to_string(kScriptHeight - 1) + ")");
      e.kind = verb == "click" ? ScriptEvent::Click
                               : (verb == "rclick" ? ScriptEvent::RightClick : ScriptEvent::Move);
    } else if (verb == "drag") {
      if (args != 4 || !Point(words[1], words[2], &e.x, &e.y) ||
          !Point(words[3], words[4], &e.x2, &e.y2))
        return fail(lineNumber, "drag needs X1 Y1 X2 Y2 inside the " +
                                    std::to_string(kScriptWidth) + " x " +
                                    std::to_string(kScriptHeight) + " window");
      e.kind = ScriptEvent::Drag;
    } else if (verb == "wait") {
      long long ms = 0;
      // The upper bound is 86,400,000 ms, one day, which fits in the int field.
      if (args != 1 || !Number(words[1], 0, kMaxWaitMs, &ms))
        return fail(lineNumber, "wait needs milliseconds (0 to one day)");
      e.kind = ScriptEvent::Wait;
      e.ms = static_cast<int>(ms);
    } else if (verb == "shot") {
      if (args != 1) return fail(lineNumber, "shot needs one file name");
      e.kind = ScriptEvent::Shot;
      e.file = std::string(words[1]);
    } else if (verb == "frames") {
      long long n = 0;
      if (args != 2 || !Number(words[2], 1, kMaxFrameShots, &n))
        return fail(lineNumber, "frames needs a file name and a count (1 to " +
                                    std::to_string(kMaxFrameShots) + ")");
      e.kind = ScriptEvent::Frames;
      e.file = std::string(words[1]);
      e.count = static_cast<int>(n);
    } else if (verb == "quit") {
      if (args != 0) return fail(lineNumber, "quit takes nothing");
      e.kind = ScriptEvent::Quit;
    } else if (verb == "secret") {
      if (args != 0) return fail(lineNumber, "secret takes nothing (the text is asked for)");
      e.kind = ScriptEvent::Secret;
    } else if (verb == "seed") {
      long long seed = 0;
      // Every 32-bit unsigned value is accepted, so a logged seed reads back whole.
      if (args != 1 || !Number(words[1], 0, 0xFFFFFFFFLL, &seed))
        return fail(lineNumber, "seed needs a whole number from 0 to 4294967295");
      e.kind = ScriptEvent::Seed;
      e.seed = static_cast<std::uint32_t>(seed);
    } else {
      return fail(lineNumber, "unknown event '" + std::string(verb) + "'");
    }
    events->push_back(e);
  }
  return true;
}

// Produces the syntax ParseInputScript reads. Modifiers are always written in the order Ctrl, Alt,
// Shift, whatever order they were read in.
std::string FormatScriptEvent(const ScriptEvent& e) {
  auto point = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
  switch (e.kind) {
    case ScriptEvent::Key: {
      std::string name;
      if (e.modifiers & plat::mod::Ctrl) name += "Ctrl+";
      if (e.modifiers & plat::mod::Alt) name += "Alt+";
      if (e.modifiers & plat::mod::Shift) name += "Shift+";
      return "key " + name + plat::KeyName(e.key);
    }
    case ScriptEvent::Click:
      return "click " + point(e.x, e.y);
    case ScriptEvent::RightClick:
      return "rclick " + point(e.x, e.y);
    case ScriptEvent::Move:
      return "move " + point(e.x, e.y);
    case ScriptEvent::Drag:
      return "drag " + point(e.x, e.y) + " " + point(e.x2, e.y2);
    case ScriptEvent::Wait:
      return "wait " + std::to_string(e.ms);
    case ScriptEvent::Shot:
      return "shot " + e.file;
    case ScriptEvent::Frames:
      return "frames " + e.file + " " + std::to_string(e.count);
    case ScriptEvent::Quit:
      return "quit";
    case ScriptEvent::Seed:
      return "seed " + std::to_string(e.seed);
    case ScriptEvent::Secret:
      return "secret";
  }
  // Reached only for a kind value outside the enumeration.
  return "";
}

int CountSecrets(const std::vector<ScriptEvent>& events) {
  int n = 0;
  for (const ScriptEvent& e : events) n += e.kind == ScriptEvent::Secret ? 1 : 0;
  return n;
}

// RunGame uses this to decide whether a headless run's frames are watched at all.
bool TakesPictures(const std::vector<ScriptEvent>& events) {
  return std::any_of(events.begin(), events.end(), [](const ScriptEvent& e) {
    return e.kind == ScriptEvent::Shot || e.kind == ScriptEvent::Frames ||
           (e.kind == ScriptEvent::Key && e.key == plat::key::F12);
  });
}

// Lower-case letters become capitals before lookup, so "ab1" gives the keys for A, B and 1, while
// "a-b" fails. On any failure *keys stays empty, since it is cleared first and filled only at the
// end. An empty text succeeds with no keys.
bool SecretKeys(const std::string& text, std::vector<int>* keys) {
  keys->clear();
  if (text.size() > kMaxSecretLength) return false;
  std::vector<int> out;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const bool letter = c >= 'A' && c <= 'Z';
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit) return false;
    const char name[2] = {c, '\0'};
    const int key = plat::KeyFromName(name);
    if (key == 0) return false;
    out.push_back(key);
  }
  *keys = std::move(out);
  return true;
}
