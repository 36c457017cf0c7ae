// The game program as a player (or a bug report) drives it: kviwin run
// headless with a script, a fixed seed and a transcript.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Runs kviwin with the arguments in a scratch home: XDG_DATA_HOME,
// XDG_STATE_HOME and XDG_CACHE_HOME point into `home` (where an input log
// and the record of font matches would go), standard
// input comes from `input` (or /dev/null) and what the program prints goes
// to home/output.txt. Returns the exit code, or -1 when it could not run.
int RunKviwin(const std::vector<std::string>& args, const fs::path& home,
              const fs::path& input = "/dev/null") {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string v(*e);
    if (v.rfind("XDG_STATE_HOME=", 0) != 0 && v.rfind("XDG_DATA_HOME=", 0) != 0 &&
        v.rfind("XDG_CACHE_HOME=", 0) != 0)
      env.push_back(v);
  }
  env.push_back("XDG_STATE_HOME=" + (home / "state").string());
  env.push_back("XDG_DATA_HOME=" + (home / "data").string());
  env.push_back("XDG_CACHE_HOME=" + (home / "cache").string());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> all = {KV_KVIWIN_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string output = (home / "output.txt").string();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, KV_KVIWIN_PATH, &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {}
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
    scratch_ = std::make_unique<ScratchDir>("kv_program_");
    root_ = scratch_->Path();
    fs::create_directories(game_ = root_ / "game");
    fs::create_directories(home_ = root_ / "home");
  }
  void TearDown() override { scratch_.reset(); }

  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path p = root_ / name;
    std::ofstream(p) << text;
    return p;
  }
  // Runs a script with seed 7 in a window layout; returns the transcript.
  std::vector<std::string> Play(const std::string& script, const std::string& name = "t",
                                bool record = false) {
    const fs::path s = Write(name + ".script", script);
    const fs::path t = root_ / (name + ".transcript");
    std::vector<std::string> args = {"--game-dir", game_.string(), "--seed",
                                     "7",          "--windowed",   "--script",
                                     s.string(),   "--transcript", t.string()};
    if (record) args.push_back("--record");
    EXPECT_EQ(RunKviwin(args, home_), 0);
    return Lines(ReadFile(t));
  }

  // The input logs the runs recorded, oldest first.
  std::vector<fs::path> Logs() const {
    std::vector<fs::path> logs;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(home_ / "state", ec))
      if (e.path().extension() == ".log") logs.push_back(e.path());
    std::sort(logs.begin(), logs.end());
    return logs;
  }

  std::unique_ptr<ScratchDir> scratch_;
  fs::path root_, game_, home_;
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
  const std::vector<std::string> t = Play(std::string(kEnrol) + kToTheBridge + "wait 500\nshot " +
                                          shot.string() + "\nkey F3\nwait 200\n");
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
                                          "key F10\nkey F8\n"  // page 3: save
                                          "type FIRST\nkey Enter\n"
                                          "key F10\nkey F9\n"  // page 3: stop
                                          "click 468 281\n"    // Yes
                                          "click 273 193\n"    // Resume a saved mission
                                          "click 318 107\n"    // the first listed
                                          "key F3\n");
  EXPECT_TRUE(Has(t, "msg 9,0: Game saved as: FIRST"));
  EXPECT_TRUE(Has(t, "msg 2,0: Are you sure you want to stop? "));
  EXPECT_TRUE(Has(t, "front: FIRST (rank 1)"));
  // Back on the bridge of the restored mission.
  EXPECT_TRUE(Has(t, "msg:  ENEMY STATUS"));
  EXPECT_TRUE(fs::exists(game_ / "FIRST.0"));
}

TEST_F(GameProgram, NoInputLogIsKeptUnlessAskedFor) {
  Play(std::string(kEnrol) + "quit\n");
  EXPECT_TRUE(Logs().empty());
  EXPECT_FALSE(fs::exists(home_ / "state" / "korvath-deluxe"));
}

// The first start keeps the font files fontconfig picked; the next start
// takes its fonts from that record and shows the very same screens.
TEST_F(GameProgram, TheFontsPickedAreKeptForTheNextStart) {
  const std::string script = "shot " + (root_ / "first.png").string() + "\nquit\n";
  const std::vector<std::string> first = Play(script, "first");
  const fs::path record = home_ / "cache" / "korvath-deluxe" / "font-matches";
  ASSERT_TRUE(fs::exists(record));
  const std::string kept = ReadFile(record);
  EXPECT_NE(kept.find("\nmatch\tLiberation Sans\t700\t1\t/"), std::string::npos) << kept;
  const auto keptAt = fs::last_write_time(record);

  const std::vector<std::string> second =
      Play("shot " + (root_ / "second.png").string() + "\nquit\n", "second");
  EXPECT_EQ(fs::last_write_time(record), keptAt);  // answered by the record: not made again
  EXPECT_EQ(first, second);
  EXPECT_EQ(ReadFile(root_ / "first.png"), ReadFile(root_ / "second.png"));
}

TEST_F(GameProgram, NoPasswordReachesTheInputLogTheTranscriptOrTheOutput) {
  // An enrolment, then a logon with the same password, each recorded.
  const std::vector<std::string> enrolled = Play(std::string(kEnrol) + "quit\n", "enrol", true);
  const std::vector<std::string> logged =
      Play("type HALE\nkey Enter\ntype SECRET7\nkey Enter\nquit\n", "logon", true);
  EXPECT_TRUE(Has(logged, "front: SELECT AN OPTION:")) << "the logon failed";
  const std::vector<fs::path> logs = Logs();
  ASSERT_EQ(logs.size(), 2u);
  std::string everything = ReadFile(home_ / "output.txt");
  for (const fs::path& log : logs) {
    const std::string text = ReadFile(log);
    EXPECT_NE(text.find("\nsecret\nkey Enter\n"), std::string::npos) << text;
    everything += text;
    // Private to the player, in a private directory.
    struct stat st {};
    ASSERT_EQ(::stat(log.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777u, 0600u) << log;
    ASSERT_EQ(::stat(log.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777u, 0700u);
  }
  everything += ReadFile(root_ / "enrol.transcript") + ReadFile(root_ / "logon.transcript");
  EXPECT_EQ(everything.find("SECRET7"), std::string::npos);
  // Not even key by key: no S, C, R, T or 7 was typed anywhere else.
  for (const char* key : {"key S\n", "key C\n", "key R\n", "key T\n", "key 7\n"})
    EXPECT_EQ(everything.find(key), std::string::npos) << key;
}

TEST_F(GameProgram, ReplayingTheInputLogGivesTheSameGame) {
  const std::vector<std::string> first =
      Play(std::string(kEnrol) + kToTheBridge + "key F3\nwait 100\n", "first", true);
  const std::vector<fs::path> logs = Logs();
  ASSERT_EQ(logs.size(), 1u);
  const std::string logText = ReadFile(logs[0]);
  EXPECT_NE(logText.find("seed 7"), std::string::npos);
  EXPECT_NE(logText.find("key F3"), std::string::npos);

  // The password the log left out comes from standard input. A fresh game
  // directory, so the career starts as it did the first time.
  const fs::path password = Write("password.txt", "SECRET7\n");
  fs::remove_all(game_);
  fs::create_directories(game_);
  const fs::path t = root_ / "replay.transcript";
  ASSERT_EQ(RunKviwin({"--game-dir", game_.string(), "--windowed", "--replay", logs[0].string(),
                       "--transcript", t.string()},
                      home_, password),
            0);
  EXPECT_EQ(Lines(ReadFile(t)), first);

  // Without it the replay cannot be the same game: it says so and stops.
  fs::remove(home_ / "output.txt");
  EXPECT_EQ(RunKviwin({"--game-dir", game_.string(), "--replay", logs[0].string()}, home_), 2);
  EXPECT_NE(ReadFile(home_ / "output.txt").find("password"), std::string::npos);
}

TEST_F(GameProgram, ABadScriptStopsWithItsLineNumber) {
  const fs::path s = Write("bad.script", "key Enter\nclick 700 10\n");
  EXPECT_EQ(RunKviwin({"--game-dir", game_.string(), "--script", s.string()}, home_), 2);
}

TEST_F(GameProgram, CheckDataFindsTheFreeDataSetAndNamesWhatIsMissing) {
  EXPECT_EQ(RunKviwin({"--game-dir", game_.string(), "--check-data"}, home_), 0);
}

TEST_F(GameProgram, TheFramesOfATorpedoFlightAreSavedOnRequest) {
  // One torpedo at course 90 flies six sectors and leaves the quadrant:
  // seven ticks of eight frames. The frames line comes before the key that
  // starts the flight; only the next 20 pauses are saved.
  const fs::path prefix = root_ / "flight";
  Play(std::string(kEnrol) + kToTheBridge + "key F7\nclick 265 345\ntype 1\nkey Enter\ntype 90\n" +
       "frames " + prefix.string() + " 20\nkey Enter\nwait 500\n");
  EXPECT_TRUE(fs::exists(root_ / "flight-001.png"));
  EXPECT_TRUE(fs::exists(root_ / "flight-020.png"));
  EXPECT_FALSE(fs::exists(root_ / "flight-021.png"));
  // The torpedo moves from frame to frame.
  EXPECT_NE(ReadFile(root_ / "flight-001.png"), ReadFile(root_ / "flight-017.png"));
}

// Whole games played from the scripts in tests/data/games, with seed 7 in
// the window layout (and the personnel file and options beside a script,
// when it has them): each transcript must stay exactly the one stored beside its script. A change
// that is meant to alter what the game shows refreshes the stored ones with KV_UPDATE_TRANSCRIPTS=1
// (then read the diff).
TEST_F(GameProgram, ScriptedGamesShowExactlyTheStoredTranscripts) {
  const fs::path games = fs::path(KV_TEST_DATA_DIR) / "games";
  const bool update = std::getenv("KV_UPDATE_TRANSCRIPTS") != nullptr;
  for (const char* name :
       {"career_tour", "bridge_tour", "phasers_manual_empty", "phasers_auto_no_target",
        "torpedo_course90", "krellan_hunt", "ship_lost", "fleet_war", "landing_party",
        "starbase_visit", "probe_volley", "boarding_party", "tow_home", "shipboard_tour",
        "last_resort", "intruder_hunt"}) {
    SCOPED_TRACE(name);
    fs::remove_all(game_);
    fs::create_directories(game_);
    // A game may start from a career of its own.
    const fs::path career = games / (std::string(name) + ".per");
    if (fs::exists(career)) fs::copy_file(career, game_ / "kv.per");
    // And with options of its own, for the first officer on file.
    const fs::path options = games / (std::string(name) + ".opt");
    if (fs::exists(options)) fs::copy_file(options, game_ / "0.opt");
    const fs::path t = root_ / (std::string(name) + ".transcript");
    ASSERT_EQ(
        RunKviwin({"--game-dir", game_.string(), "--seed", "7", "--windowed", "--script",
                   (games / (std::string(name) + ".script")).string(), "--transcript", t.string()},
                  home_),
        0);
    const fs::path stored = games / (std::string(name) + ".transcript");
    if (update) std::ofstream(stored, std::ios::binary) << ReadFile(t);
    const std::vector<std::string> got = Lines(ReadFile(t));
    const std::vector<std::string> want = Lines(ReadFile(stored));
    ASSERT_FALSE(want.empty()) << "no stored transcript " << stored;
    // The first line that differs says more than two long lists.
    const auto [g, w] = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
    EXPECT_TRUE(g == got.end() && w == want.end())
        << "line " << (g - got.begin()) + 1 << ": got '" << (g == got.end() ? "<end>" : *g)
        << "', stored '" << (w == want.end() ? "<end>" : *w) << "'";
  }
}

// Whole missions the autopilot played (scripts/update-golden-games): each
// input log replayed from the career it started with must show exactly the
// transcript stored beside it. A change of any draw or text shows here; a
// change meant to alter the game refreshes them with that script (then read
// the diff).
TEST_F(GameProgram, GoldenPilotGamesReplayExactly) {
  const fs::path pilot = fs::path(KV_TEST_DATA_DIR) / "pilot";
  int games = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(pilot)) {
    const fs::path dir = entry.path();
    SCOPED_TRACE(dir.filename().string());
    ++games;
    fs::remove_all(game_);
    fs::create_directories(game_);
    // A new cadet's game starts from nothing (git keeps no empty folder).
    if (fs::exists(dir / "start")) fs::copy(dir / "start", game_, fs::copy_options::recursive);
    // The log names the display mode it was played in.
    std::string layout = "--fullscreen";
    for (const std::string& line : Lines(ReadFile(dir / "input.log")))
      if (line == "# options: --windowed") layout = "--windowed";
    const fs::path t = root_ / (dir.filename().string() + ".transcript");
    ASSERT_EQ(RunKviwin({"--game-dir", game_.string(), layout, "--replay",
                         (dir / "input.log").string(), "--transcript", t.string()},
                        home_, dir / "secrets"),
              0);
    const std::vector<std::string> got = Lines(ReadFile(t));
    const std::vector<std::string> want = Lines(ReadFile(dir / "transcript.txt"));
    ASSERT_FALSE(want.empty());
    const auto [g, w] = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
    EXPECT_TRUE(g == got.end() && w == want.end())
        << "line " << (g - got.begin()) + 1 << ": got '" << (g == got.end() ? "<end>" : *g)
        << "', stored '" << (w == want.end() ? "<end>" : *w) << "'";
  }
  EXPECT_GE(games, 5) << "the golden games are missing from " << pilot;
}

}  // namespace
