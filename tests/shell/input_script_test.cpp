/*
 * Tests the input script parser: ParseInputScript turns text into ScriptEvents, FormatScriptEvent
 * writes each event back as one line, and CountSecrets and TakesPictures summarise a parsed list.
 * The first test checks that the formatted lines parse back to equal events. The second checks
 * which events make a run keep its frames. The third checks that one bad line fails the whole
 * script with an error naming that line.
 */
#include "shell/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"

namespace {

TEST(InputScript, ReadsEveryEventAndSkipsComments) {
  // The script mixes a comment line, a trailing comment, a CRLF ending and a blank line; "type
  // HALE 7" becomes one key per character, the space as Space.
  const std::string script =
      "# a logon\n"
      "seed 42\n"
      "type HALE 7\n"
      "key Enter   # and on\n"
      "key alt+enter\n"
      "click 10 20\r\n"
      "rclick 639 461\n"
      "move 0 0\n"
      "drag 1 2 3 4\n"
      "\n"
      "wait 1500\n"
      "shot bridge.png\n"
      "frames flight 12\n"
      "secret\n"
      "quit\n";
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript(script, &events, &error)) << error;
  std::vector<std::string> lines;
  for (const ScriptEvent& e : events) lines.push_back(FormatScriptEvent(e));
  EXPECT_EQ(lines,
            (std::vector<std::string>{"seed 42", "key H", "key A", "key L", "key E", "key Space",
                                      "key 7", "key Enter", "key Alt+Enter", "click 10 20",
                                      "rclick 639 461", "move 0 0", "drag 1 2 3 4", "wait 1500",
                                      "shot bridge.png", "frames flight 12", "secret", "quit"}));
  // events[1] is the H typed from the third line, so every key a type line yields keeps that
  // line's number.
  EXPECT_EQ(events[1].line, 3);
  EXPECT_EQ(events.back().line, 15);
  EXPECT_EQ(CountSecrets(events), 1);

  // What the log writes reads back as the same events.
  std::string log;
  for (const std::string& l : lines) log += l + "\n";
  std::vector<ScriptEvent> again;
  ASSERT_TRUE(ParseInputScript(log, &again, &error)) << error;
  ASSERT_EQ(again.size(), events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    ScriptEvent a = again[i], b = events[i];
    // The log has no comments or blank line and one line per typed key, so line numbers differ and
    // are cleared before comparing.
    a.line = b.line = 0;
    EXPECT_EQ(a, b) << lines[i];
  }
}

// A headless run whose input takes no screenshot does not keep its frames.
TEST(InputScript, TakesPicturesOnlyWithAShotFramesOrF12) {
  struct Case {
    const char* script;
    bool pictures;
  };
  // F11 and secret keep no frames; a shot, a frames event or F12 does.
  const Case cases[] = {{"key Enter\nclick 1 2\nwait 10\nquit\n", false},
                        {"key F11\nsecret\n", false},
                        {"key Enter\nshot a.png\n", true},
                        {"frames flight 3\n", true},
                        {"key F12\n", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(ParseInputScript(c.script, &events, &error)) << error;
    EXPECT_EQ(TakesPictures(events), c.pictures);
  }
}

TEST(InputScript, ABadLineIsNamedAndNothingIsPlayed) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"click 10\n", "line 1: click needs"},
      {"quit\nclick 640 0\n", "line 2: click needs"},
      {"move -1 5\n", "line 1: move needs"},
      {"key F13\n", "line 1: key needs"},
      {"key Hyper+A\n", "line 1: key needs"},
      {"type hello!\n", "line 1: cannot type '!'"},
      {"type \n", "line 1: type needs"},
      {"wait 99999999999\n", "line 1: wait needs"},
      {"jump 1 2\n", "line 1: unknown event 'jump'"},
      {"drag 1 2 3\n", "line 1: drag needs"},
      {"seed 4294967296\n", "line 1: seed needs"},
      {"quit now\n", "line 1: quit takes nothing"},
      {"frames flight\n", "line 1: frames needs"},
      {"frames flight 0\n", "line 1: frames needs"},
      {"frames flight 1000\n", "line 1: frames needs"},
      // The text of a password field is never written into a script.
      {"secret SWORDFISH\n", "line 1: secret takes nothing"},
  };
  for (const auto& c : cases) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(ParseInputScript(c.script, &events, &error)) << c.script;
    EXPECT_TRUE(events.empty()) << c.script;
    // rfind at position 0 checks that the error starts with the expected text.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " -> " << error;
  }
  std::vector<ScriptEvent> events;
  std::string error;
  // A stray carriage return is white space, not a file name.
  EXPECT_FALSE(ParseInputScript("# a\r\nshot \r \r", &events, &error));
  EXPECT_EQ(error, "line 2: shot needs one file name");
  // A single line one character over kMaxScriptLine, with no newline, is rejected as too long.
  EXPECT_FALSE(ParseInputScript(std::string(kMaxScriptLine + 1, 'x'), &events, &error));
  EXPECT_EQ(error, "line 1: the line is too long");
}

}  // namespace
