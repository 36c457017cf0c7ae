/*
 * Turns the program's arguments into a CommandLine and supplies the --help text. Arguments are
 * read left to right: an option starting with "--" may carry its value after "=", otherwise the
 * value is the next argument, and flag options refuse an inline value. Everything is collected in
 * a local CommandLine and copied to out only after every argument has parsed and the
 * --script/--replay clash is ruled out, so a failed parse leaves out as it was and sets error.
 */
#include "shell/command_line.h"

#include <charconv>
#include <cstring>
#include <string>

namespace {

// The window is never scaled by more than this.
constexpr std::uint64_t kMaxScale = 16;

// Succeeds only when from_chars reads the whole text as an unsigned decimal no greater than max. A
// null or empty text, a sign, leading spaces, trailing characters ("3x") or a value too big for 64
// bits all fail and leave out unchanged. With max 16, "16" passes and "17" fails.
bool ParseNumber(const char* text, std::uint64_t max, std::uint64_t* out) {
  if (text == nullptr || *text == '\0') return false;
  const char* end = text + std::strlen(text);
  std::uint64_t v = 0;
  auto [p, ec] = std::from_chars(text, end, v);
  if (ec != std::errc() || p != end || v > max) return false;
  *out = v;
  return true;
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, CommandLine* out, std::string* error) {
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool hasInline = false;
    // Only arguments starting with "--" are split, at the first '=': "--scale=3" becomes option
    // "--scale" with value "3", "--game-dir=a=b" gives value "a=b", while "-h=x" stays whole and
    // is reported as unknown.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasInline = true;
    }
    // An inline value wins; otherwise the next argument is consumed and i advanced so the loop
    // does not read it again as an option. False only when no argument is left. An inline empty
    // value ("--seed=") comes back as "" and is rejected by the caller's own check.
    auto takeValue = [&](std::string* v) {
      if (hasInline) {
        *v = value;
        return true;
      }
      if (i + 1 >= argc) return false;
      *v = argv[++i];
      return true;
    };
    // Sets the message only when a value was given inline; the caller returns false in that case.
    auto noValue = [&]() {
      if (hasInline) *error = "option " + arg + " takes no value";
      return !hasInline;
    };
    if (arg == "--help" || arg == "-h") {
      if (!noValue()) return false;
      cl.help = true;
    } else if (arg == "--version") {
      if (!noValue()) return false;
      cl.version = true;
    } else if (arg == "--windowed") {
      if (!noValue()) return false;
      cl.fullscreen = false;
    } else if (arg == "--fullscreen") {
      if (!noValue()) return false;
      cl.fullscreen = true;
    } else if (arg == "--headless") {
      if (!noValue()) return false;
      cl.headless = true;
    } else if (arg == "--no-intro") {
      if (!noValue()) return false;
      cl.noIntro = true;
    } else if (arg == "--record") {
      if (!noValue()) return false;
      cl.record = true;
    } else if (arg == "--check-data") {
      if (!noValue()) return false;
      cl.checkData = true;
    } else if (arg == "--script" || arg == "--replay" || arg == "--transcript") {
      // The three file options share one check through a pointer to their field; giving the same
      // option twice keeps the later file.
      std::string* field = arg == "--script"   ? &cl.script
                           : arg == "--replay" ? &cl.replay
                                               : &cl.transcript;
      if (!takeValue(field) || field->empty()) {
        *error = arg + " needs a file";
        return false;
      }
    } else if (arg == "--game-dir") {
      if (!takeValue(&cl.gameDir) || cl.gameDir.empty()) {
        *error = "--game-dir needs a directory";
        return false;
      }
    } else if (arg == "--scale") {
      std::string v;
      std::uint64_t n = 0;
      // ParseNumber allows zero, so n < 1 is checked here: "--scale 0" fails even though 0 is the
      // field's default meaning "as large as fits".
      if (!takeValue(&v) || !ParseNumber(v.c_str(), kMaxScale, &n) || n < 1) {
        *error = "--scale needs a whole number from 1 to " + std::to_string(kMaxScale);
        return false;
      }
      cl.scale = static_cast<int>(n);
    } else if (arg == "--seed") {
      std::string v;
      std::uint64_t n = 0;
      // The maximum is the largest 32-bit value, so the cast below never loses bits.
      if (!takeValue(&v) || !ParseNumber(v.c_str(), 0xFFFFFFFFu, &n)) {
        *error = "--seed needs a whole number from 0 to 4294967295";
        return false;
      }
      cl.seed = static_cast<std::uint32_t>(n);
    } else {
      *error = "unknown option: " + std::string(argv[i]) + " (try --help)";
      return false;
    }
  }
  // Checked after the loop, so the two options clash in either order.
  if (!cl.script.empty() && !cl.replay.empty()) {
    // A replay brings its own input; mixing in a script would make it a
    // different game from the one recorded.
    *error = "--script and --replay cannot be used together";
    return false;
  }
  *out = cl;
  return true;
}

std::string UsageText() {
  return "Usage: kviwin [options]\n"
         "\n"
         "  --game-dir DIR     keep careers, options and saved missions in DIR\n"
         "                     (default: $XDG_DATA_HOME/korvath-deluxe)\n"
         "  --windowed         play in a window\n"
         "  --fullscreen       play on the whole screen (Alt+Enter switches)\n"
         "  --scale N          scale the window by N (default: as large as fits)\n"
         "  --seed N           start the random generator with N: the same seed and input\n"
         "                     give the same game\n"
         "  --headless         run without a window or sound\n"
         "  --no-intro         start without the intro\n"
         "  --script FILE      play the input events listed in FILE, headless\n"
         "  --replay FILE      play back the input log FILE, headless; the passwords a log\n"
         "                     leaves out are asked for (or read from standard input,\n"
         "                     one per line)\n"
         "  --record           keep an input log of this run for --replay, in\n"
         "                     $XDG_STATE_HOME/korvath-deluxe (private to you; the 10\n"
         "                     newest are kept; passwords are never written)\n"
         "  --transcript FILE  write every text the game shows to FILE\n"
         "  --check-data       list the data files and where they were found, then stop\n"
         "  --version          print the version and stop\n"
         "  --help             print this text and stop\n";
}
