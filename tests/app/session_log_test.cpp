/*
 * Checks that CInputLog folds delivered events into script lines that the parser reads back, and
 * that ScriptSeed finds a seed only where a seed line exists. A further test checks that the
 * display-mode file asks for a window only through its first line.
 */
#include "shell/app/session_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"

namespace {

using plat::InputEvent;
using Type = plat::InputEvent::Type;

TEST(InputLog, EventsBecomeScriptLinesThatReadBack) {
  CInputLog log;
  // F1 + 2 is logged by its own name, key F3.
  log.Record(InputEvent::Key(plat::key::F1 + 2));
  log.Record(InputEvent::Key(plat::key::Enter, plat::mod::Alt));
  log.Record(InputEvent::Mouse(Type::MouseMove, plat::MouseButton::Left, {10, 20}));
  log.Record(InputEvent::Mouse(Type::MouseDown, plat::MouseButton::Left, {30, 40}));
  log.Record(InputEvent::Mouse(Type::MouseUp, plat::MouseButton::Left, {30, 40}));
  // A drag: the moves while the button is held are told by where it ends,
  // even outside the window.
  log.Record(InputEvent::Mouse(Type::MouseDown, plat::MouseButton::Left, {100, 100}));
  log.Record(InputEvent::Mouse(Type::MouseMove, plat::MouseButton::Left, {120, 90}));
  // The release at (700, -5) is clamped, giving 639 0 in the drag line.
  log.Record(InputEvent::Mouse(Type::MouseUp, plat::MouseButton::Left, {700, -5}));
  log.Record(InputEvent::Mouse(Type::MouseDown, plat::MouseButton::Right, {5, 6}));
  log.Record(InputEvent::Mouse(Type::MouseUp, plat::MouseButton::Right, {5, 6}));
  log.Record(InputEvent::Of(Type::Activate, 1));
  // Eleven events give six lines. The left presses, the move under a held button, the right
  // release and the activation leave none.
  const std::vector<std::string> expected = {"key F3",          "key Alt+Enter",
                                             "move 10 20",      "click 30 40",
                                             "drag 100 100 639 0", "rclick 5 6"};
  EXPECT_EQ(log.Lines(), expected);

  std::string text;
  for (const std::string& l : log.Lines()) text += l + "\n";
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript(text, &events, &error)) << error;
  // Each line parses back as exactly one event.
  EXPECT_EQ(events.size(), expected.size());
}

TEST(InputLog, ASeedLineGivesTheReplaysSeed) {
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript("# kviwin\nseed 99\nkey F1\n", &events, &error));
  std::uint32_t seed = 0;
  ASSERT_TRUE(ScriptSeed(events, &seed));
  EXPECT_EQ(seed, 99u);
  // Without a seed line ScriptSeed is false, and seed keeps the 99 from before.
  ASSERT_TRUE(ParseInputScript("key F1\n", &events, &error));
  EXPECT_FALSE(ScriptSeed(events, &seed));
}

}  // namespace

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "shell/app/game_app.h"

namespace {

// A missing kvdwin.bob means full screen. A window needs a first line whose first word is 0, with
// leading blanks allowed, so a blank first line or any other word keeps full screen.
TEST(DisplayMode, OnlyAFirstLineOfZeroAsksForAWindow) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kv_bob_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(DisplayModeWantsFullScreen(dir.string()));  // no file
  const struct {
    const char* text;
    bool fullScreen;
  } cases[] = {{"0\n", false}, {"  0 windowed\n", false}, {"1\n", true},
               {"2\n", true},  {"window\n", true},        {"\n0\n", true}};
  for (const auto& c : cases) {
    std::ofstream(dir / "kvdwin.bob") << c.text;
    EXPECT_EQ(DisplayModeWantsFullScreen(dir.string()), c.fullScreen) << c.text;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
