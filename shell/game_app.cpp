#include "shell/game_app.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/game_random.h"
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

}  // namespace

int RunGame(const CommandLine& cl, const std::string& argv0, const std::string& version) {
  const std::string gameDir = cl.gameDir.empty() ? DefaultGameDir() : cl.gameDir;
  if (!EnsureDirectory(gameDir)) {
    std::fprintf(stderr, "kviwin: cannot create the game directory %s\n", gameDir.c_str());
    return 1;
  }
  const std::vector<std::string> dirs = DataSearchDirs(gameDir, argv0);
  if (cl.checkData) {
    const std::vector<DataItem> items = CheckDataFiles(dirs);
    std::fputs(FormatDataReport(items, dirs).c_str(), stdout);
    return DataComplete(items) ? 0 : 1;
  }

  // A script or a log to play: read it whole before anything starts, so a
  // bad line stops the program with its line number and nothing is played.
  std::vector<ScriptEvent> script;
  const std::string& scriptPath = !cl.replay.empty() ? cl.replay : cl.script;
  if (!scriptPath.empty()) {
    std::string error;
    if (!LoadInputScript(scriptPath, &script, &error)) {
      std::fprintf(stderr, "kviwin: %s\n", error.c_str());
      return 2;
    }
  }
  // Passwords are never in a log: a replay asks for each one it left out.
  std::vector<std::string> secrets;
  if (const int count = CountSecrets(script); count > 0) {
    std::string error;
    if (!ReadSecrets(count, scriptPath, stdin, &secrets, &error)) {
      std::fprintf(stderr, "kviwin: %s\n", error.c_str());
      return 2;
    }
  }
  // Scripted runs are headless: the virtual clock makes them repeatable.
  const bool headless = cl.headless || !scriptPath.empty();

  if (!cl.noIntro && !headless) RunIntroIfPresent(ProgramDir(argv0));

  const bool fullScreen = cl.fullscreen.value_or(DisplayModeWantsFullScreen(gameDir));
  std::uint32_t seed = cl.seed ? *cl.seed : static_cast<std::uint32_t>(std::time(nullptr));
  std::uint32_t logged = 0;
  if (!cl.seed && ScriptSeed(script, &logged)) seed = logged;
  GameSrand(seed);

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
    return 1;
  }

  CTranscript transcript;
  if (!cl.transcript.empty() && !transcript.Open(cl.transcript)) {
    std::fprintf(stderr, "kviwin: cannot write the transcript %s\n", cl.transcript.c_str());
    plat::System::Shutdown();
    return 1;
  }
  // The input log is kept only when asked for. Logs of earlier runs are
  // kept private and few in any case.
  CInputLog inputLog;
  const std::string stateDir = DefaultStateDir();
  std::error_code ec;
  if (cl.record) {
    const bool ready = PrepareLogDirectory(stateDir, kKeptInputLogs - 1);
    const std::string path = (fs::path(stateDir) / LogFileName()).string();
    if (!ready || !inputLog.Open(path, version, seed, OptionsText(cl, fullScreen))) {
      std::fprintf(stderr, "kviwin: cannot keep the input log in %s\n", stateDir.c_str());
      plat::System::Shutdown();
      return 1;
    }
  } else if (fs::is_directory(stateDir, ec)) {
    PrepareLogDirectory(stateDir, kKeptInputLogs);
  }
  CMainFrame* framePtr = nullptr;
  inputLog.SetMaskedKeyProbe([&framePtr](int key) {
    return framePtr != nullptr ? framePtr->MaskedKeyFor(key) : MaskedKey::None;
  });
  if (cl.record)
    plat::System::Get().SetInputObserver(
        [&inputLog](const plat::InputEvent& e) { inputLog.Record(e); });

  int code = 0;
  {
    MainFrameSettings settings;
    settings.gameDir = gameDir;
    settings.dataDirs = dirs;
    settings.fullScreen = fullScreen;
    if (!cl.transcript.empty())
      settings.transcript = [&transcript](const std::string& line) { transcript.Line(line); };
    auto frame = std::make_unique<CMainFrame>(settings);
    framePtr = frame.get();
    if (!frame->CreateMainWindow(&error)) {
      std::fprintf(stderr, "kviwin: %s\n", error.c_str());
      plat::System::Shutdown();
      return 1;
    }
    // A scripted run has no splash: its first key belongs to the game.
    CSplashWindow splash;
    if (!headless) splash.ShowSplash(FindDataFile("newintro.bmp", dirs), fullScreen);
    if (headless) QueueScriptForHeadlessRun(script, "", secrets);
    std::fill(secrets.begin(), secrets.end(), std::string());
    code = plat::System::Get().Run();
    plat::System::Get().SetInputFilter(nullptr);
    plat::System::Get().SetInputObserver(nullptr);
    framePtr = nullptr;
  }
  plat::System::Shutdown();
  if (cl.record) std::fprintf(stderr, "kviwin: input log written to %s\n", inputLog.Path().c_str());
  return code;
}
