#include "shell/game_app.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>

#include "career/front_panels.h"
#include "core/game_random.h"
#include "platform/font.h"
#include "platform/null_backend.h"
#include "platform/system.h"
#include "shell/data_check.h"
#include "shell/game_dirs.h"
#include "shell/intro_launcher.h"
#include "shell/main_frame.h"
#include "shell/session_log.h"
#include "shell/splash_window.h"

namespace fs = std::filesystem;

// Only so much of the display-mode file's first line is read.
constexpr std::size_t kDisplayModeLineMax = 79;

bool DisplayModeWantsFullScreen(const std::string& gameDir) {
  std::ifstream in(fs::path(gameDir) / "kvdwin.bob");
  if (!in) return true;
  std::string line;
  std::getline(in, line);
  if (line.size() > kDisplayModeLineMax) line.resize(kDisplayModeLineMax);
  int value = 1;
  if (std::sscanf(line.c_str(), "%d", &value) != 1) value = 1;
  return value != 0;
}

namespace {

std::string ProgramDir(const std::string& argv0) {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) return self.parent_path().string();
  return fs::absolute(fs::path(argv0), ec).parent_path().string();
}

std::string LogFileName() {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  return std::string("input-") + stamp + "-" + std::to_string(getpid()) + ".log";
}

std::string OptionsText(const CommandLine& cl, bool fullScreen) {
  std::string s = fullScreen ? "fullscreen" : "windowed";
  if (cl.headless) s += " headless";
  if (!cl.script.empty()) s += " script=" + cl.script;
  if (!cl.replay.empty()) s += " replay=" + cl.replay;
  return s;
}

// Where the game keeps its files and looks for its data.
struct GamePlaces {
  std::string gameDir;
  std::vector<std::string> dataDirs;
};

// The game directory is made when missing; without it nothing can run.
bool PrepareGamePlaces(const CommandLine& cl, const std::string& argv0, GamePlaces* places) {
  places->gameDir = cl.gameDir.empty() ? DefaultGameDir() : cl.gameDir;
  if (!EnsureDirectory(places->gameDir)) {
    std::fprintf(stderr, "kviwin: cannot create the game directory %s\n", places->gameDir.c_str());
    return false;
  }
  places->dataDirs = DataSearchDirs(places->gameDir, argv0);
  return true;
}

// The data check lists the data files instead of playing; returns the exit
// code.
int ReportDataFiles(const std::vector<std::string>& dirs) {
  const std::vector<DataItem> items = CheckDataFiles(dirs);
  std::fputs(FormatDataReport(items, dirs).c_str(), stdout);
  return DataComplete(items) ? 0 : 1;
}

// The input a scripted run or a replay plays.
struct PlayedInput {
  std::string scriptPath;  // "" when the player plays
  std::vector<ScriptEvent> script;
  std::vector<std::string> secrets;
};

// A script or a log to play is read whole before anything starts, so a bad
// line stops the program with its line number and nothing is played.
// Passwords are never in a log: a replay asks for each one it left out.
bool ReadPlayedInput(const CommandLine& cl, PlayedInput* input) {
  input->scriptPath = !cl.replay.empty() ? cl.replay : cl.script;
  if (!input->scriptPath.empty()) {
    std::string error;
    if (!LoadInputScript(input->scriptPath, &input->script, &error)) {
      std::fprintf(stderr, "kviwin: %s\n", error.c_str());
      return false;
    }
  }
  if (const int count = CountSecrets(input->script); count > 0) {
    std::string error;
    if (!ReadSecrets(count, input->scriptPath, stdin, &input->secrets, &error)) {
      std::fprintf(stderr, "kviwin: %s\n", error.c_str());
      return false;
    }
  }
  return true;
}

// Seeds the game's generator: the command line's seed, else the one a
// script or log was made with, else the clock. Returns the seed.
std::uint32_t SeedGame(const CommandLine& cl, const std::vector<ScriptEvent>& script) {
  std::uint32_t seed = cl.seed ? *cl.seed : static_cast<std::uint32_t>(std::time(nullptr));
  std::uint32_t logged = 0;
  if (!cl.seed && ScriptSeed(script, &logged)) seed = logged;
  GameSrand(seed);
  return seed;
}

// A headless run has no window and no sound.
bool StartPlatform(const CommandLine& cl, const std::string& gameDir, bool headless,
                   bool fullScreen) {
  plat::Config config;
  config.backend = headless ? plat::BackendKind::Null : plat::BackendKind::Sdl;
  config.fullscreen = fullScreen;
  config.scale = cl.scale;
  config.title = "Korvath Deluxe";
  config.screenshotDir = gameDir;
  config.audio = !headless;
  std::string error;
  if (!plat::System::Init(config, &error)) {
    std::fprintf(stderr, "kviwin: cannot open a window (%s); --headless runs without one\n",
                 error.c_str());
    return false;
  }
  return true;
}

bool OpenTranscript(const CommandLine& cl, CTranscript* transcript) {
  if (!cl.transcript.empty() && !transcript->Open(cl.transcript)) {
    std::fprintf(stderr, "kviwin: cannot write the transcript %s\n", cl.transcript.c_str());
    return false;
  }
  return true;
}

// The input log is kept only when asked for. Logs of earlier runs are kept
// private and few in any case.
bool PrepareInputLog(const CommandLine& cl, const std::string& version, std::uint32_t seed,
                     bool fullScreen, CInputLog* inputLog) {
  const std::string stateDir = DefaultStateDir();
  std::error_code ec;
  if (cl.record) {
    const bool ready = PrepareLogDirectory(stateDir, kKeptInputLogs - 1);
    const std::string path = (fs::path(stateDir) / LogFileName()).string();
    if (!ready || !inputLog->Open(path, version, seed, OptionsText(cl, fullScreen))) {
      std::fprintf(stderr, "kviwin: cannot keep the input log in %s\n", stateDir.c_str());
      return false;
    }
  } else if (fs::is_directory(stateDir, ec)) {
    PrepareLogDirectory(stateDir, kKeptInputLogs);
  }
  return true;
}

// The log asks the frame whether a key goes into a masked field, so that no
// password reaches it; it records the input events only when asked to.
void ConnectInputLog(bool record, CInputLog& inputLog, CMainFrame*& framePtr) {
  inputLog.SetMaskedKeyProbe([&framePtr](int key) {
    return framePtr != nullptr ? framePtr->MaskedKeyFor(key) : MaskedKey::None;
  });
  if (record)
    plat::System::Get().SetInputObserver(
        [&inputLog](const plat::InputEvent& e) { inputLog.Record(e); });
}

// The main window and the message loop. Returns false (the platform already
// shut down) when the window cannot be made; else *code is the loop's exit
// code.
bool RunMainFrame(const CommandLine& cl, const GamePlaces& places, bool headless, bool fullScreen,
                  CTranscript& transcript, PlayedInput& input, CMainFrame*& framePtr,
                  const GameRunHooks& hooks, int* code) {
  MainFrameSettings settings;
  settings.gameDir = places.gameDir;
  settings.dataDirs = places.dataDirs;
  settings.fullScreen = fullScreen;
  if (!cl.transcript.empty())
    settings.transcript = [&transcript](const std::string& line) { transcript.Line(line); };
  auto frame = std::make_unique<CMainFrame>(settings);
  framePtr = frame.get();
  std::string error;
  if (!frame->CreateMainWindow(&error)) {
    std::fprintf(stderr, "kviwin: %s\n", error.c_str());
    plat::System::Shutdown();
    return false;
  }
  // A scripted run has no splash: its first key belongs to the game.
  CSplashWindow splash;
  if (!headless) splash.ShowSplash(FindDataFile("newintro.bmp", places.dataDirs), fullScreen);
  if (headless) QueueScriptForHeadlessRun(input.script, "", input.secrets);
  std::fill(input.secrets.begin(), input.secrets.end(), std::string());
  if (hooks.frameReady) hooks.frameReady(*frame);
  *code = plat::System::Get().Run();
  plat::System::Get().SetInputFilter(nullptr);
  plat::System::Get().SetInputObserver(nullptr);
  framePtr = nullptr;
  return true;
}

}  // namespace

int RunGame(const CommandLine& cl, const std::string& argv0, const std::string& version,
            const GameRunHooks& hooks) {
  // Reading the font configuration takes longer than anything else at
  // start: the logon's font is made alongside all the rest, and the files
  // fontconfig picked are kept for the next start.
  plat::Font::PrepareInBackground(CFrontPanels::kFontFace, CFrontPanels::kFontHeight,
                                  CFrontPanels::kFontWeight,
                                  (fs::path(DefaultCacheDir()) / kFontMatchRecord).string());
  GamePlaces places;
  if (!PrepareGamePlaces(cl, argv0, &places)) return 1;
  if (cl.checkData) return ReportDataFiles(places.dataDirs);

  PlayedInput input;
  if (!ReadPlayedInput(cl, &input)) return 2;
  // Scripted runs are headless: the virtual clock makes them repeatable.
  const bool headless = cl.headless || !input.scriptPath.empty();

  // The intro shows the way the game will: in a window or on the whole
  // screen.
  const bool fullScreen = cl.fullscreen.value_or(DisplayModeWantsFullScreen(places.gameDir));
  if (!cl.noIntro && !headless) RunIntroIfPresent(ProgramDir(argv0), !fullScreen);
  const std::uint32_t seed = SeedGame(cl, input.script);
  if (!StartPlatform(cl, places.gameDir, headless, fullScreen)) return 1;
  // Headless, frames are only looked at by the screenshots a script takes
  // (from the first picture of the main window on).
  if (headless && !TakesPictures(input.script)) plat::System::Get().SetFramesUnwatched(true);

  CTranscript transcript;
  if (!OpenTranscript(cl, &transcript)) {
    plat::System::Shutdown();
    return 1;
  }
  CInputLog inputLog;
  if (!PrepareInputLog(cl, version, seed, fullScreen, &inputLog)) {
    plat::System::Shutdown();
    return 1;
  }
  CMainFrame* framePtr = nullptr;
  ConnectInputLog(cl.record, inputLog, framePtr);

  int code = 0;
  if (!RunMainFrame(cl, places, headless, fullScreen, transcript, input, framePtr, hooks, &code))
    return 1;
  plat::System::Shutdown();
  if (cl.record) std::fprintf(stderr, "kviwin: input log written to %s\n", inputLog.Path().c_str());
  return code;
}
