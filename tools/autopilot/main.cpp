// kvpilot: one whole game played by the autopilot, headless. It writes into
// its output directory the input log that replays the game (input.log), the
// passwords the log leaves out (secrets, private), the career files the game
// started from (start/), the transcript and a result file; the last line on
// standard output is the command that replays the game.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "career/career_files.h"
#include "career/promotion.h"
#include "career/setup_screens.h"
#include "shell/command_line.h"
#include "shell/game_app.h"
#include "shell/main_frame.h"
#include "tools/autopilot/autopilot.h"

namespace fs = std::filesystem;

namespace {

struct PilotOptions {
  std::uint32_t seed = 1;
  int level = 0;     // 0: the pilot's choice
  int length = -1;   // -1: the pilot's choice
  int enrol = -1;    // -1: the pilot's choice
  int options = -1;  // the officer's option flags as bits; -1: the pilot's choice
  std::string out;
  std::string transcript;  // "" : out/transcript.txt
  int maxDecisions = 60000;
  int maxOrders = 0;
  bool trace = false;
};

constexpr const char* kUsage =
    "Usage: kvpilot --out DIR [options]\n"
    "\n"
    "Plays one whole game headless, choosing every order itself, and checks\n"
    "the mission's invariants after each one. DIR must be new or empty.\n"
    "\n"
    "  --seed N        the game's seed and the pilot's own (default 1)\n"
    "  --level L       the mission's level, 1 to 10, for an officer on file\n"
    "  --length N      0 short, 1 medium, 2 long\n"
    "  --enrol 0|1     enrol a new cadet (level 1) instead of an officer on file\n"
    "  --options BITS  the officer's option flags, as a number\n"
    "  --max-decisions N  give up (and say so) after N decisions\n"
    "  --max-orders N  leave the game after N orders (a short run)\n"
    "  --trace         write each decision on standard error as it is made\n"
    "  --help          print this text and stop\n";

// Accepts only a whole decimal string inside lo..hi: "" fails because end stays at text, and "12x"
// fails because end stops on 'x'.
bool ParseInt(const char* text, long lo, long hi, long* out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < lo || v > hi) return false;
  *out = v;
  return true;
}

// Options are read left to right, and a later repeat overwrites an earlier one; "--help" and
// "--trace" take no value, and every other option consumes the next argument even when that
// argument looks like an option.
bool ParseArgs(int argc, char** argv, PilotOptions* o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    }
    if (a == "--trace") {
      o->trace = true;
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "kvpilot: %s needs a value\n", a.c_str());
      return false;
    }
    const char* v = argv[++i];
    long n = 0;
    bool ok = true;
    if (a == "--out") {
      o->out = v;
    } else if (a == "--seed") {
      // The bounds span the whole std::uint32_t range, so the cast never truncates.
      ok = ParseInt(v, 0, 4294967295L, &n);
      o->seed = static_cast<std::uint32_t>(n);
    } else if (a == "--level") {
      ok = ParseInt(v, 1, kMaxLevel, &n);
      o->level = static_cast<int>(n);
    } else if (a == "--length") {
      ok = ParseInt(v, 0, 2, &n);
      o->length = static_cast<int>(n);
    } else if (a == "--enrol") {
      ok = ParseInt(v, 0, 1, &n);
      o->enrol = static_cast<int>(n);
    } else if (a == "--options") {
      // Each bit sets one option flag, so with kGameOptionCount flags the largest value is 2^count
      // - 1: three flags allow 0 to 7.
      ok = ParseInt(v, 0, (1L << kGameOptionCount) - 1, &n);
      o->options = static_cast<int>(n);
    } else if (a == "--max-orders") {
      ok = ParseInt(v, 1, 10000000, &n);
      o->maxOrders = static_cast<int>(n);
    } else if (a == "--max-decisions") {
      ok = ParseInt(v, 1, 10000000, &n);
      o->maxDecisions = static_cast<int>(n);
    } else {
      std::fprintf(stderr, "kvpilot: unknown option %s\n", a.c_str());
      return false;
    }
    if (!ok) {
      std::fprintf(stderr, "kvpilot: bad value for %s: %s\n", a.c_str(), v);
      return false;
    }
  }
  // "--out" is the only required option; without it the usage goes to standard error and main
  // returns 2.
  if (o->out.empty()) {
    std::fputs(kUsage, stderr);
    return false;
  }
  return true;
}

// A throwaway password for the pilot's own officer: letters and digits, as
// the masked field takes them.
std::string PilotPassword(CPilotRandom& random) {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string p;
  // Below(36) indexes the 36 characters and never the terminating NUL, so each of the ten
  // characters is a letter or digit.
  for (int i = 0; i < 10; ++i) p += kChars[random.Below(36)];
  return p;
}

// An officer of the wanted rank with the wanted options, on file before
// the game starts.
bool PrepareOfficer(const std::string& gameDir, const PilotSettings& s, int optionBits) {
  CCareerFiles career(gameDir);
  career.LoadCareerFiles();
  // The officer is enrolled into whatever career files already sit in gameDir, loaded first.
  const int position = career.EnrolOfficer(s.officer, s.password);
  PersonnelRecord* officer = career.Officer(position);
  if (officer == nullptr) return false;
  // The rank is never below kCadetRank + 1, even when level is lower.
  officer->rank = std::max(s.level, kCadetRank + 1);
  if (!career.SavePersonnel()) return false;
  // Bit i of optionBits becomes flag i: 5 sets flags 0 and 2 and clears the rest.
  for (int i = 0; i < kGameOptionCount; ++i)
    career.Options().flags[static_cast<std::size_t>(i)] = (optionBits >> i) & 1;
  return career.SaveOptions(position);
}

bool WriteFile(const fs::path& path, const std::string& text, bool privateFile = false) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // The stream has already created the file, so chmod can restrict it to its owner before the text
  // is written.
  if (privateFile) ::chmod(path.c_str(), 0600);
  out << text;
  // The result reflects the stream's state after writing, and main ignores it.
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  PilotOptions o;
  if (!ParseArgs(argc, argv, &o)) return 2;
  const fs::path out(o.out);
  std::error_code ec;
  // Both checks report errors through ec rather than by throwing; a check that fails counts as
  // false.
  if (fs::exists(out, ec) && !fs::is_empty(out, ec)) {
    std::fprintf(stderr, "kvpilot: %s is not empty\n", o.out.c_str());
    return 2;
  }
  const fs::path gameDir = out / "game";
  fs::create_directories(gameDir, ec);
  if (ec) {
    std::fprintf(stderr, "kvpilot: cannot make %s\n", gameDir.c_str());
    return 2;
  }

  // The set-up draws from the pilot's own generator, a stream apart from
  // the one that plays.
  CPilotRandom setup(0x5EEDull * 1000003ull + o.seed);
  PilotSettings settings;
  settings.seed = o.seed;
  settings.maxDecisions = o.maxDecisions;
  settings.maxOrders = o.maxOrders;
  settings.password = PilotPassword(setup);
  // A quarter of the games start with a new cadet (who flies level 1).
  const bool enrol = o.enrol >= 0 ? o.enrol == 1 : setup.Percent(25);
  settings.enrol = enrol;
  // A new recruit always flies level 1, so --level is ignored whenever enrol is true.
  settings.level = enrol ? 1 : (o.level > 0 ? o.level : setup.Between(1, kMaxLevel));
  settings.length = o.length >= 0 ? o.length : setup.Below(3);
  const int optionBits =
      o.options >= 0 ? o.options : static_cast<int>(setup.Below(1 << kGameOptionCount));
  const bool windowed = setup.Percent(50);
  // A new recruit is enrolled by the pilot inside the game, so only an officer already on file
  // needs career files written beforehand.
  if (!enrol && !PrepareOfficer(gameDir.string(), settings, optionBits)) {
    std::fprintf(stderr, "kvpilot: cannot put the officer on file in %s\n", gameDir.c_str());
    return 2;
  }
  // The snapshot is taken before the game runs and changes the files, so a replay can start from
  // the same career state.
  fs::copy(gameDir, out / "start", fs::copy_options::recursive, ec);

  CommandLine cl;
  cl.headless = true;
  cl.noIntro = true;
  cl.seed = o.seed;
  cl.gameDir = gameDir.string();
  cl.fullscreen = !windowed;
  cl.transcript = o.transcript.empty() ? (out / "transcript.txt").string() : o.transcript;

  if (o.trace) {
    settings.trace = stderr;
    settings.tracedTranscript = cl.transcript;
  }
  CAutopilot pilot(settings);
  GameRunHooks hooks;
  // The pilot takes the game's input as soon as the frame exists, before any screen waits for
  // input.
  hooks.frameReady = [&pilot](CMainFrame& frame) { pilot.Attach(frame); };
  const int code = RunGame(cl, argc > 0 ? argv[0] : "kvpilot", KV_VERSION, hooks);

  // The log --replay plays: the same seed, the same display mode, the same
  // items in the same order.
  std::string log = "# kvpilot " KV_VERSION " input log: play it again with --replay\n";
  log += std::string("# options: ") + (windowed ? "--windowed" : "--fullscreen") + "\n";
  // The seed line comes before every event, matching what --replay reads first.
  log += "seed " + std::to_string(o.seed) + "\n";
  int secrets = 0;
  for (const ScriptEvent& e : pilot.Events()) {
    // Secret items go into the log without their text; each one is counted so that secrets holds
    // exactly one password line per item, in the same order.
    if (e.kind == ScriptEvent::Secret) ++secrets;
    log += FormatScriptEvent(e) + "\n";
  }
  WriteFile(out / "input.log", log);
  std::string secretLines;
  // Every secret line is the same password, since the pilot only types its own officer's password
  // into the masked field.
  for (int i = 0; i < secrets; ++i) secretLines += settings.password + "\n";
  WriteFile(out / "secrets", secretLines, true);

  const PilotReport& r = pilot.Report();
  std::string result;
  result += "seed " + std::to_string(o.seed) + "\n";
  result += "level " + std::to_string(settings.level) + "\n";
  result += "length " + std::to_string(settings.length) + "\n";
  result += "enrol " + std::to_string(enrol ? 1 : 0) + "\n";
  result += "options " + std::to_string(optionBits) + "\n";
  result += "layout " + std::string(windowed ? "windowed" : "fullscreen") + "\n";
  result += "exit " + std::to_string(code) + "\n";
  result += "end " + std::to_string(r.endCode) + "\n";
  result += "stardate " + std::to_string(r.stardate) + "\n";
  result += "decisions " + std::to_string(r.decisions) + "\n";
  result += "commands " + std::to_string(r.commands) + "\n";
  result += "saves " + std::to_string(r.saves) + "\n";
  result += "restores " + std::to_string(r.restores) + "\n";
  result += "stuck " + std::to_string(r.stuck ? 1 : 0) + "\n";
  result += "cut " + std::to_string(r.cut ? 1 : 0) + "\n";
  for (const std::string& f : r.faults) result += "fault " + f + "\n";
  WriteFile(out / "result.txt", result);

  // The printed command copies start/ into a fresh temporary directory, so replaying never changes
  // the saved starting files, and it feeds secrets on standard input.
  std::printf(
      "replay: d=$(mktemp -d) && cp -r %s/. \"$d\" && %s --game-dir \"$d\" %s --replay %s < %s\n",
      (out / "start").c_str(), "kviwin", windowed ? "--windowed" : "--fullscreen",
      (out / "input.log").c_str(), (out / "secrets").c_str());
  // Exit codes: 2 for bad arguments or set-up, 3 for any invariant fault, 4 when the pilot got
  // stuck or the mission never ended without a cut, otherwise 0 or 1 from the game's own code.
  if (!r.faults.empty()) return 3;
  // A run cut short by maxOrders leaves endCode at -1 by design, so cut excuses it.
  if (r.stuck || (r.endCode < 0 && !r.cut)) return 4;
  return code == 0 ? 0 : 1;
}
