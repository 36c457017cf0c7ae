/*
 * Tests the input log that turns platform input events into script lines, the script reader that
 * parses those lines back, the display-mode file check, and the creation and pruning of log files
 * and their directory. Each test records events or writes files, calls the shell function under
 * test, and then compares lines, file bytes, permission bits or return values. Mode reads a path's
 * permission bits without following a link, and ReadAll reads a file's bytes. Both are used by the
 * file tests further down.
 */
#include "shell/session_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "shell/game_app.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

using plat::InputEvent;
using Type = plat::InputEvent::Type;

// Ten events give six lines. The move while no button is held is logged as "move". A press and
// release at one point becomes "click", and a right-button press and release becomes "rclick". The
// move inside the drag and the Activate event leave no line of their own.
TEST(InputLog, EventsBecomeScriptLinesThatReadBack) {
  CInputLog log;
  // The key three codes past F1 is logged as F3, so the expectation relies on function-key codes
  // being consecutive.
  log.Record(InputEvent::Key(plat::key::F1 + 2));
  log.Record(InputEvent::Key(plat::key::Enter, plat::mod::Alt));
  log.Record(InputEvent::Mouse(Type::MouseMove, plat::MouseButton::Left, {10, 20}));
  log.Record(InputEvent::Mouse(Type::MouseDown, plat::MouseButton::Left, {30, 40}));
  log.Record(InputEvent::Mouse(Type::MouseUp, plat::MouseButton::Left, {30, 40}));
  // A drag: the moves while the button is held are told by where it ends,
  // even outside the window.
  log.Record(InputEvent::Mouse(Type::MouseDown, plat::MouseButton::Left, {100, 100}));
  log.Record(InputEvent::Mouse(Type::MouseMove, plat::MouseButton::Left, {120, 90}));
  // The release at 700,-5 appears as "639 0" in the drag line: the logged end point is pulled
  // inside the window.
  log.Record(InputEvent::Mouse(Type::MouseUp, plat::MouseButton::Left, {700, -5}));
  log.Record(InputEvent::Mouse(Type::MouseDown, plat::MouseButton::Right, {5, 6}));
  log.Record(InputEvent::Mouse(Type::MouseUp, plat::MouseButton::Right, {5, 6}));
  log.Record(InputEvent::Of(Type::Activate, 1));
  const std::vector<std::string> expected = {"key F3",      "key Alt+Enter",      "move 10 20",
                                             "click 30 40", "drag 100 100 639 0", "rclick 5 6"};
  EXPECT_EQ(log.Lines(), expected);

  std::string text;
  for (const std::string& l : log.Lines()) text += l + "\n";
  std::vector<ScriptEvent> events;
  std::string error;
  // The lines are joined with newlines exactly as a script file holds them. Parsing must succeed
  // and give one event per line.
  ASSERT_TRUE(ParseInputScript(text, &events, &error)) << error;
  EXPECT_EQ(events.size(), expected.size());
}

// ScriptSeed returns true and fills the seed only when a "seed" line was parsed. The "# kviwin"
// line is accepted by the parser. Without a seed line the result is false.
TEST(InputLog, ASeedLineGivesTheReplaysSeed) {
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript("# kviwin\nseed 99\nkey F1\n", &events, &error));
  std::uint32_t seed = 0;
  ASSERT_TRUE(ScriptSeed(events, &seed));
  EXPECT_EQ(seed, 99u);
  ASSERT_TRUE(ParseInputScript("key F1\n", &events, &error));
  EXPECT_FALSE(ScriptSeed(events, &seed));
}

// With no kvdwin.bob file the answer is full screen. Only a first line whose first token is 0,
// with or without leading spaces or trailing words, gives a window. "\n0\n" stays full screen
// because its first line is empty.
TEST(DisplayMode, OnlyAFirstLineOfZeroAsksForAWindow) {
  const ScratchDir scratch("kv_bob_");
  const std::filesystem::path& dir = scratch.Path();
  EXPECT_TRUE(DisplayModeWantsFullScreen(dir.string()));  // no file
  const struct {
    const char* text;
    bool fullScreen;
  } cases[] = {{"0\n", false}, {"  0 windowed\n", false}, {"1\n", true},
               {"2\n", true},  {"window\n", true},        {"\n0\n", true}};
  for (const auto& c : cases) {
    // The temporary stream truncates the file and closes it at the end of the statement, so each
    // case replaces the last before it is checked.
    std::ofstream(dir / "kvdwin.bob") << c.text;
    EXPECT_EQ(DisplayModeWantsFullScreen(dir.string()), c.fullScreen) << c.text;
  }
}

// lstat reports a symlink's own mode, not its target's. A missing path gives 0, and the 0777 mask
// drops the file-type bits.
unsigned Mode(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? (st.st_mode & 0777u) : 0u;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The probe is asked about each key. None logs the key as usual, Into swallows it, and Ends closes
// the masked run. The whole run is then written as a single "secret" line just before the key that
// ended it, after the F1 and the click that were logged meanwhile.
TEST(InputLog, KeysTypedIntoAPasswordFieldNeverReachTheLog) {
  const ScratchDir dir("kv_log_");
  const fs::path file = dir.Path() / "input-1.log";
  CInputLog log;
  // Open has to succeed so that each recorded line also reaches the file that ReadAll inspects
  // below.
  ASSERT_TRUE(log.Open(file.string(), "0.1", 7, "windowed"));
  bool masked = false;
  log.SetMaskedKeyProbe([&masked](int key) {
    if (!masked) return MaskedKey::None;
    if (key == plat::key::Enter) return MaskedKey::Ends;
    return key == plat::key::F1 ? MaskedKey::None : MaskedKey::Into;
  });
  auto key = [&log](int k) { log.Record(InputEvent::Key(k)); };
  key(plat::key::LetterA + 7);  // the name is shown as typed: it is logged
  key(plat::key::Enter);
  masked = true;
  // Each character's code is recorded as a key code, so these are the upper-case letter keys.
  for (char c : std::string("SWORDFISH")) key(c);
  key(plat::key::Backspace);
  key(plat::key::F1);  // not for the field: logged
  key(plat::key::Digit0 + 9);
  log.Record(InputEvent::Mouse(Type::MouseDown, plat::MouseButton::Left, {30, 40}));
  log.Record(InputEvent::Mouse(Type::MouseUp, plat::MouseButton::Left, {30, 40}));
  key(plat::key::Enter);
  masked = false;
  key(plat::key::LetterA + 24);
  const std::vector<std::string> expected = {"key H",  "key Enter", "key F1", "click 30 40",
                                             "secret", "key Enter", "key Y"};
  // Only the tail of Lines() is compared, which leaves out any lines that come before the recorded
  // events.
  const std::vector<std::string> lines(log.Lines().end() - static_cast<long>(expected.size()),
                                       log.Lines().end());
  EXPECT_EQ(lines, expected);
  const std::string text = ReadAll(file);
  // "key F\n" carries its newline so that the logged "key F1" does not match it.
  for (const char* trace : {"key S", "key W", "key O", "key R", "key D", "key F\n", "key I",
                            "key 9", "Backspace", "SWORDFISH"})
    EXPECT_EQ(text.find(trace), std::string::npos) << trace;
  // What the log says reads back, "secret" included.
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript(text, &events, &error)) << error;
  EXPECT_EQ(CountSecrets(events), 1);
}

TEST(InputLog, ALogIsANewFileOfTheUsersAlone) {
  const ScratchDir dir("kv_log_");
  const fs::path file = dir.Path() / "input-1.log";
  // A umask of 0 means a 0600 result must come from Open itself. The old umask is put back before
  // any assertion can return early.
  const mode_t old = ::umask(0);  // even a careless umask gives 0600
  CInputLog log;
  const bool opened = log.Open(file.string(), "0.1", 7, "");
  ::umask(old);
  ASSERT_TRUE(opened);
  EXPECT_EQ(Mode(file), 0600u);
  // Never over another file, nor through a link.
  std::ofstream(dir.Path() / "taken.log") << "keep me";
  CInputLog second;
  EXPECT_FALSE(second.Open((dir.Path() / "taken.log").string(), "0.1", 7, ""));
  EXPECT_EQ(ReadAll(dir.Path() / "taken.log"), "keep me");
  fs::create_symlink(dir.Path() / "elsewhere.log", dir.Path() / "link.log");
  CInputLog third;
  EXPECT_FALSE(third.Open((dir.Path() / "link.log").string(), "0.1", 7, ""));
  // The dangling link's target must not have been created through the link.
  EXPECT_FALSE(fs::exists(dir.Path() / "elsewhere.log"));
}

// Twelve logs whose names sort by time go in. The two oldest are removed, and the rest are
// narrowed to 0600. The directory becomes 0700, and a file not named like a log is left alone.
TEST(InputLog, TheLogDirectoryIsPrivateAndKeepsOnlyTheNewest) {
  const ScratchDir dir("kv_log_");
  const fs::path logs = dir.Path() / "state";
  fs::create_directories(logs);
  ::chmod(logs.c_str(), 0755);
  for (int i = 0; i < 12; ++i) {
    char name[64];
    // The two-digit seconds field gives names 120000 to 120011, so name order is age order.
    std::snprintf(name, sizeof name, "input-20261215-1200%02d-100.log", i);
    std::ofstream(logs / name) << "seed 1\n";
    ::chmod((logs / name).c_str(), 0644);
  }
  std::ofstream(logs / "notes.txt") << "mine";
  ASSERT_TRUE(PrepareLogDirectory(logs.string(), kKeptInputLogs));
  EXPECT_EQ(Mode(logs), 0700u);
  EXPECT_FALSE(fs::exists(logs / "input-20261215-120000-100.log"));
  EXPECT_FALSE(fs::exists(logs / "input-20261215-120001-100.log"));
  for (int i = 2; i < 12; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "input-20261215-1200%02d-100.log", i);
    EXPECT_EQ(Mode(logs / name), 0600u) << name;
  }
  EXPECT_TRUE(fs::exists(logs / "notes.txt"));
  // A directory that is not there yet is made private from the start.
  ASSERT_TRUE(PrepareLogDirectory((dir.Path() / "new" / "state").string(), kKeptInputLogs));
  EXPECT_EQ(Mode(dir.Path() / "new" / "state"), 0700u);
}

TEST(InputLog, AReplayReadsThePasswordsItNeedsAndNeverRepeatsThem) {
  // An anonymous temporary file supplies the FILE* that ReadSecrets reads from.
  std::FILE* in = std::tmpfile();
  ASSERT_NE(in, nullptr);
  std::fputs("swordfish9\nOTTER\n", in);
  std::rewind(in);
  std::vector<std::string> secrets;
  std::string error;
  // Two lines are asked for and two are returned in file order. "game.log" is the name that error
  // messages cite.
  ASSERT_TRUE(ReadSecrets(2, "game.log", in, &secrets, &error)) << error;
  EXPECT_EQ(secrets, (std::vector<std::string>{"swordfish9", "OTTER"}));
  std::vector<int> keys;
  ASSERT_TRUE(SecretKeys(secrets[0], &keys));
  EXPECT_EQ(keys.front(), 'S');  // typed as the keys give it: in capitals
  EXPECT_EQ(keys.size(), 10u);

  // One short, or one the field could not take: refused, and the message
  // does not hold what was read.
  const struct {
    const char* input;
    int count;
  } bad[] = {{"SWORDFISH\n", 2}, {"SWORD FISH\n", 1}, {"SWORDFISHSWORDFISH\n", 1}, {"", 1}};
  // The failing inputs are: one line when two are wanted, a line with a space, an 18-character
  // line (the 10-character one above was taken), and empty input. Each failure leaves the output
  // vector empty.
  for (const auto& b : bad) {
    std::rewind(in);
    // Truncating before each write keeps the bytes of a longer earlier input from trailing a
    // shorter one.
    ASSERT_EQ(::ftruncate(fileno(in), 0), 0);
    std::fputs(b.input, in);
    std::rewind(in);
    EXPECT_FALSE(ReadSecrets(b.count, "game.log", in, &secrets, &error)) << b.input;
    EXPECT_TRUE(secrets.empty());
    EXPECT_EQ(error.find("SWORD"), std::string::npos) << error;
    EXPECT_NE(error.find("game.log"), std::string::npos) << error;
  }
  std::fclose(in);
}

}  // namespace
