/*
 * Parses kvintro's command line, finds the folder that holds the intro animation, and plays it.
 * ParseIntroCommandLine fills an IntroOptions that RunIntro then uses. RunIntro asks
 * FindIntroFolder, which walks IntroSearchDirs, for the folder, loads the animation, and creates
 * the frames directory when one is asked for. It then starts the platform system, falling back to
 * the null backend when no window opens, and runs an IntroWindow until the system's loop returns.
 * The null backend's quit-when-script-ends setting is turned off only for an unseen run and
 * restored before Shutdown.
 */
#include "intro/intro_app.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "intro/intro_sequencer.h"
#include "intro/intro_window.h"
#include "platform/null_backend.h"
#include "platform/system.h"

namespace fs = std::filesystem;

namespace {

// The window is never scaled by more than this, as the game's own.
constexpr std::uint64_t kMaxScale = 16;
// Caps the N of --frames, so the later cast to int cannot overflow.
constexpr std::uint64_t kMaxFramesEvery = 1000000;

// Accepts only plain decimal digits filling the whole text. from_chars takes no sign or space for
// an unsigned value, and p != end rejects trailing text such as "3x". With max 16, "17" fails;
// *out is left alone on any failure.
bool ParseNumber(const char* text, std::uint64_t max, std::uint64_t* out) {
  if (text == nullptr || *text == '\0') return false;
  const char* end = text + std::strlen(text);
  std::uint64_t v = 0;
  auto [p, ec] = std::from_chars(text, end, v);
  if (ec != std::errc() || p != end || v > max) return false;
  *out = v;
  return true;
}

// The error_code overload turns a missing or unreadable path into false instead of an exception.
bool IsRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// "" stays "" so that the working directory gives folder + name as a plain relative name.
std::string WithSlash(const std::string& dir) {
  if (dir.empty() || dir.back() == '/') return dir;
  return dir + "/";
}

}  // namespace

bool ParseIntroCommandLine(int argc, const char* const* argv, IntroOptions* out,
                           std::string* error) {
  IntroOptions o;
  // Starts at 1 to pass over the program's own name.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool hasInline = false;
    // Only arguments starting with "--" are split at '=': "--scale=2" becomes arg "--scale" with
    // value "2", while "-h=x" stays whole and is reported as unknown.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasInline = true;
    }
    // Takes the inline value first, then the next argument, advancing i. So "--frames=DIR 5" reads
    // DIR inline and 5 from the following argument.
    auto takeValue = [&](std::string* v) {
      if (hasInline) {
        *v = value;
        hasInline = false;  // a second value never comes inline
        return true;
      }
      if (i + 1 >= argc) return false;
      *v = argv[++i];
      return true;
    };
    // Rejects flags given a value, such as "--help=1", and leaves the message for the caller.
    auto noValue = [&]() {
      if (hasInline) *error = "option " + arg + " takes no value";
      return !hasInline;
    };
    if (arg == "--help" || arg == "-h") {
      if (!noValue()) return false;
      o.help = true;
    } else if (arg == "--version") {
      if (!noValue()) return false;
      o.version = true;
    } else if (arg == "--windowed" || arg == "--fullscreen") {
      if (!noValue()) return false;
      o.fullscreen = arg == "--fullscreen";
    } else if (arg == "--headless") {
      if (!noValue()) return false;
      o.headless = true;
    } else if (arg == "--data-dir") {
      if (!takeValue(&o.dataDir) || o.dataDir.empty()) {
        *error = "--data-dir needs a directory";
        return false;
      }
    } else if (arg == "--scale") {
      std::string v;
      std::uint64_t n = 0;
      // n < 1 rejects 0, so the fit-to-screen scale 0 comes only from leaving --scale out.
      if (!takeValue(&v) || !ParseNumber(v.c_str(), kMaxScale, &n) || n < 1) {
        *error = "--scale needs a whole number from 1 to " + std::to_string(kMaxScale);
        return false;
      }
      o.scale = static_cast<int>(n);
    } else if (arg == "--frames") {
      std::string v;
      std::uint64_t n = 0;
      // The directory is taken before the number, matching "--frames DIR N".
      if (!takeValue(&o.framesDir) || o.framesDir.empty() || !takeValue(&v) ||
          !ParseNumber(v.c_str(), kMaxFramesEvery, &n) || n < 1) {
        *error = "--frames needs a directory and a whole number from 1 to " +
                 std::to_string(kMaxFramesEvery);
        return false;
      }
      o.framesEvery = static_cast<int>(n);
    } else {
      *error = "unknown option: " + std::string(argv[i]) + " (try --help)";
      return false;
    }
  }
  // Checked after the loop, so --frames and --headless may come in either order.
  if (!o.framesDir.empty() && !o.headless) {
    // Saving pictures is for a run nobody watches; a watched one has F12.
    *error = "--frames needs --headless";
    return false;
  }
  *out = o;
  return true;
}

std::string IntroUsageText() {
  return "Usage: kvintro [options]\n"
         "\n"
         "Plays the game's introduction, kvintro2.flc with its scripts, sounds and\n"
         "song, found in the working directory or the data set beside the program.\n"
         "Escape ends it; Space resumes it; the keys 0 to 9 change its pace.\n"
         "\n"
         "  --data-dir DIR   take the intro's files from DIR\n"
         "  --windowed       play in a window\n"
         "  --fullscreen     play on the whole screen (the default; Alt+Enter switches)\n"
         "  --scale N        scale the window by N (default: as large as fits)\n"
         "  --headless       run without a window or sound, as fast as it goes\n"
         "  --frames DIR N   with --headless: save every N-th frame shown in DIR as PNG\n"
         "  --version        print the version and stop\n"
         "  --help           print this text and stop\n";
}

// "" stands for the working directory and is searched first. For a program at /usr/bin/kvintro the
// next entries are /usr/bin/data and /usr/share/korvath-deluxe. When /proc/self/exe cannot be
// read, argv0 made absolute is used instead; with neither, only "" and any install directory
// remain.
std::vector<std::string> IntroSearchDirs(const std::string& argv0) {
  std::vector<std::string> dirs = {""};
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec && !argv0.empty()) exe = fs::absolute(argv0, ec);
  if (!exe.empty()) {
    const fs::path bin = exe.parent_path();
    dirs.push_back((bin / "data").string());
    dirs.push_back((bin.parent_path() / "share" / "korvath-deluxe").string());
  }
#ifdef KV_INSTALL_DATA_DIR
  dirs.push_back(KV_INSTALL_DATA_DIR);
#endif
  return dirs;
}

// A given data directory is used without searching, and its folder is returned even when the
// animation is missing there.
std::string FindIntroFolder(const IntroOptions& options, const std::string& argv0, bool* found) {
  if (!options.dataDir.empty()) {
    const std::string folder = WithSlash(options.dataDir);
    *found = IsRegularFile(folder + kIntroAnimation);
    return folder;
  }
  for (const std::string& dir : IntroSearchDirs(argv0)) {
    const std::string folder = WithSlash(dir);
    if (IsRegularFile(folder + kIntroAnimation)) {
      *found = true;
      return folder;
    }
  }
  *found = false;
  return {};
}

int RunIntro(const IntroOptions& options, const std::string& argv0) {
  bool found = false;
  const std::string folder = FindIntroFolder(options, argv0, &found);
  if (!found) {
    std::fprintf(stderr, "kvintro: cannot find %s%s\n", kIntroAnimation,
                 options.dataDir.empty() ? " in the working directory or the data set"
                                         : (" in " + options.dataDir).c_str());
    return 1;
  }
  IntroData data;
  std::string error;
  if (!LoadIntro(folder + kIntroAnimation, &data, &error)) {
    std::fprintf(stderr, "kvintro: cannot play the intro: %s\n", error.c_str());
    return 1;
  }
  // A damaged file still plays the frames that could be read; the damage only gets a warning.
  if (const FlcError damage = data.flc.Damage(); damage != FlcError::None) {
    std::fprintf(stderr, "kvintro: %s is damaged (%s); playing %d frames\n", kIntroAnimation,
                 FlcErrorText(damage), data.frameCount);
  }
  if (!options.framesDir.empty()) {
    std::error_code ec;
    fs::create_directories(options.framesDir, ec);
    if (ec) {
      std::fprintf(stderr, "kvintro: cannot create %s\n", options.framesDir.c_str());
      return 1;
    }
  }

  // Neither flag given means full screen.
  const bool fullScreen = options.fullscreen.value_or(true);
  const ModeSize client = IntroClientSize(data.flc.Width(), data.flc.Height());
  plat::Config config;
  config.backend = options.headless ? plat::BackendKind::Null : plat::BackendKind::Sdl;
  config.width = client.width;
  config.height = client.height;
  config.fullscreen = fullScreen;
  config.scale = options.scale;
  config.title = "KVIntro";
  config.audio = !options.headless;
  // A 320 x 240 picture in 256 colours needs no GPU; leaving the GL driver
  // unloaded keeps the intro small.
  config.softwareRendering = true;
  // On failure the run is retried once on the null backend without audio; only a second failure
  // ends the program with 1.
  if (!plat::System::Init(config, &error)) {
    // No display is no reason to hold up the game that started us: the
    // intro runs unseen and ends as it would.
    std::fprintf(stderr, "kvintro: cannot open a window (%s); playing unseen\n", error.c_str());
    config.backend = plat::BackendKind::Null;
    config.audio = false;
    if (!plat::System::Init(config, &error)) return 1;
  }
  plat::System& sys = plat::System::Get();
  // Also true for --headless, not only for the fallback.
  const bool unseen = sys.Kind() == plat::BackendKind::Null;
  // Unseen, the virtual clock runs on to the next timer instead of taking
  // the end of the (empty) input script as the end of the program.
  if (unseen) plat::null::SetQuitWhenScriptEnds(false);

  int code = 1;
  {
    IntroWindowSettings settings;
    settings.folder = folder;
    settings.framesDir = options.framesDir;
    settings.framesEvery = options.framesEvery;
    IntroWindow window(data, settings);
    if (window.Open()) {
      code = sys.Run();
    } else {
      std::fprintf(stderr, "kvintro: cannot create the window\n");
    }
  }
  // Restores the null backend's default so its global state is as before this run.
  if (unseen) plat::null::SetQuitWhenScriptEnds(true);
  plat::System::Shutdown();
  return code;
}
