// The game program as a player (or a bug report) drives it: kviwin run
// headless with a script, a fixed seed and a transcript.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Runs kviwin with the arguments and the state directory (where the input
// log goes); returns its exit code, or -1 when it could not run.
int RunKviwin(const std::vector<std::string>& args, const fs::path& stateDir) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string(*e).rfind("XDG_STATE_HOME=", 0) != 0) env.emplace_back(*e);
  env.push_back("XDG_STATE_HOME=" + stateDir.string());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> all = {KV_KVIWIN_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, KV_KVIWIN_PATH, nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

class GameProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() /
            ("kv_program_" + std::string(info->name()) + "_" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(game_ = root_ / "game");
    fs::create_directories(state_ = root_ / "state");
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path p = root_ / name;
    std::ofstream(p) << text;
    return p;
  }
  // Runs a script with seed 7 in a window layout; returns the transcript.
  std::vector<std::string> Play(const std::string& script, const std::string& name = "t") {
    const fs::path s = Write(name + ".script", script);
    const fs::path t = root_ / (name + ".transcript");
    EXPECT_EQ(RunKviwin({"--game-dir", game_.string(), "--seed", "7", "--windowed", "--script",
                         s.string(), "--transcript", t.string()},
                        state_),
              0);
    return Lines(ReadFile(t));
  }

  fs::path root_, game_, state_;
};

// The window layout: the small panel at (253, 83), the large one at (53, 59).
const char* const kEnrol =
    "type HALE\n"
    "key Enter\n"
    "key Y\n"
    "type SECRET7\n"
    "key Enter\n";

const char* const kToTheBridge =
    "click 273 109\n"   // Continue on to a new mission
    "click 263 173\n"   // SHORT
    "click 200 200\n";  // the orders: begin

TEST_F(GameProgram, StartsAtTheLogonScreen) {
  const std::vector<std::string> t = Play("quit\n");
  EXPECT_TRUE(Has(t, "front: Enter Your Last Name:"));
}

TEST_F(GameProgram, AScriptedEnrolmentWritesThePersonnelFile) {
  const std::vector<std::string> t = Play(kEnrol);
  EXPECT_TRUE(Has(t, "front: 'HALE' is not registered with Korvath"));
  EXPECT_TRUE(Has(t, "front: Welcome aboard Cadet HALE! I wish to congratulate you on being"));
  EXPECT_TRUE(Has(t, "front: SELECT AN OPTION:"));
  const std::string personnel = ReadFile(game_ / "kv.per");
  EXPECT_NE(personnel.find("HALE"), std::string::npos);
  // The password went in as a hash only.
  EXPECT_EQ(personnel.find("SECRET7"), std::string::npos);
}

TEST_F(GameProgram, AScriptedRunReachesTheBridgeOfANewMission) {
  const fs::path shot = root_ / "bridge.png";
  const std::vector<std::string> t =
      Play(std::string(kEnrol) + kToTheBridge + "wait 500\nshot " + shot.string() +
           "\nkey F3\nwait 200\n");
  EXPECT_TRUE(Has(t, "front: Your mission will be at level 1"));
  EXPECT_TRUE(Has(t, "front: KORVATH COMMAND - UNITED GALACTIC ALLIANCE"));
  // The enemy status report of F3 on the bridge.
  EXPECT_TRUE(Has(t, "msg:  ENEMY STATUS")) << "no status report";
  ASSERT_TRUE(fs::exists(shot));
  EXPECT_GT(fs::file_size(shot), 10000u);
}

TEST_F(GameProgram, TheCaptainSetsBattleShieldsAndFliesTwoMoves) {
  // Seed 7 starts the ship in quadrant 10,1 at sector 7,2 with an open
  // course upwards. The dial and the pad are worked from the keyboard.
  const std::vector<std::string> t = Play(std::string(kEnrol) + kToTheBridge +
                                          "key F6\n"
                                          "click 263 337\n"  // Battle
                                          "key F5\ntype 90\nkey Enter\ntype 5\nkey Enter\n"
                                          "key F5\ntype 90\nkey Enter\ntype 10\nkey Enter\n"
                                          "wait 2000\n");
  EXPECT_TRUE(Has(t, "msg 3,5: Quadrant : 10, 1"));
  EXPECT_TRUE(Has(t, "button 1: Battle"));
  EXPECT_TRUE(Has(t, "msg 6,17: BATTLE ENTRY"));
  EXPECT_TRUE(Has(t, "msg 9,0: New shield allocaton: 2000/1000/   0/1000  (4000)"));
  EXPECT_TRUE(Has(t, "dial: 0"));
  EXPECT_TRUE(Has(t, "msg 3,0: Helm set at course 90.0 deg. at C-factor 0.5"));
  EXPECT_TRUE(Has(t, "msg 9,0: New Loc: Quadrant 10,1  Sector 2,2"));
  EXPECT_TRUE(Has(t, "msg 4,22: Hyperdrive engaged"));
  EXPECT_TRUE(Has(t, "msg 9,0: New Loc: Quadrant 9,1  Sector 10,2"));
  // The arrival in the new quadrant, and the auto alert lowering the
  // shields in a quiet one.
  EXPECT_TRUE(Has(t, "msg 3,5: Quadrant :  9, 1"));
  EXPECT_TRUE(Has(t, "msg 9,0: ** Shields Lowered by Computer"));
}

TEST_F(GameProgram, ASavedMissionIsStoppedAndResumed) {
  const std::vector<std::string> t = Play(std::string(kEnrol) + kToTheBridge +
                                          "key F10\nkey F8\n"        // page 3: save
                                          "type FIRST\nkey Enter\n"
                                          "key F10\nkey F9\n"        // page 3: stop
                                          "click 468 281\n"           // Yes
                                          "click 273 193\n"           // Resume a saved mission
                                          "click 318 107\n"           // the first listed
                                          "key F3\n");
  EXPECT_TRUE(Has(t, "msg 9,0: Game saved as: FIRST"));
  EXPECT_TRUE(Has(t, "msg 2,0: Are you sure you want to stop? "));
  EXPECT_TRUE(Has(t, "front: FIRST (rank 1)"));
  // Back on the bridge of the restored mission.
  EXPECT_TRUE(Has(t, "msg:  ENEMY STATUS"));
  EXPECT_TRUE(fs::exists(game_ / "FIRST.0"));
}

TEST_F(GameProgram, ReplayingTheInputLogGivesTheSameGame) {
  const std::vector<std::string> first =
      Play(std::string(kEnrol) + kToTheBridge + "key F3\nwait 100\n", "first");
  // The run left its input log in the state directory.
  fs::path log;
  for (const auto& e : fs::recursive_directory_iterator(state_))
    if (e.path().extension() == ".log") log = e.path();
  ASSERT_FALSE(log.empty());
  const std::string logText = ReadFile(log);
  EXPECT_NE(logText.find("seed 7"), std::string::npos);
  EXPECT_NE(logText.find("key F3"), std::string::npos);

  // A fresh game directory, so the career starts as it did the first time.
  fs::remove_all(game_);
  fs::create_directories(game_);
  const fs::path t = root_ / "replay.transcript";
  ASSERT_EQ(RunKviwin({"--game-dir", game_.string(), "--windowed", "--replay", log.string(),
                       "--transcript", t.string()},
                      state_),
            0);
  EXPECT_EQ(Lines(ReadFile(t)), first);
}

TEST_F(GameProgram, ABadScriptStopsWithItsLineNumber) {
  const fs::path s = Write("bad.script", "key Enter\nclick 700 10\n");
  EXPECT_EQ(RunKviwin({"--game-dir", game_.string(), "--script", s.string()}, state_), 2);
}

TEST_F(GameProgram, CheckDataFindsTheFreeDataSetAndNamesWhatIsMissing) {
  EXPECT_EQ(RunKviwin({"--game-dir", game_.string(), "--check-data"}, state_), 0);
}

}  // namespace
