/*
 * Tests ParseCommandLine and UsageText together: options with their values, the defaults an empty
 * argument list leaves, a usage text naming every option, and the inputs that must be refused with
 * a non-empty error message. A value can follow its option as the next argument or after '='.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// ParseCommandLine takes argv-style arguments whose first entry is the program, so one is put in
// front. The vector is taken by value, so the insert leaves the caller's list alone.
bool Parse(std::vector<const char*> args, CommandLine* out, std::string* err) {
  args.insert(args.begin(), "kviwin");
  return ParseCommandLine(static_cast<int>(args.size()), args.data(), out, err);
}
}  // namespace

TEST(CommandLine, OptionsAndValues) {
  CommandLine cl;
  std::string err;
  // 4294967295 is the largest 32-bit unsigned value and is accepted; 4294967296 is refused below,
  // so a seed must fit in 32 bits.
  ASSERT_TRUE(Parse(
      {"--game-dir", "/tmp/g", "--windowed", "--scale=3", "--seed", "4294967295", "--headless"},
      &cl, &err))
      << err;
  EXPECT_EQ(cl.gameDir, "/tmp/g");
  ASSERT_TRUE(cl.fullscreen.has_value());
  EXPECT_FALSE(*cl.fullscreen);
  EXPECT_EQ(cl.scale, 3);
  ASSERT_TRUE(cl.seed.has_value());
  EXPECT_EQ(*cl.seed, 4294967295u);
  EXPECT_TRUE(cl.headless);

  // The same cl is reused, so this also shows that each parse resets every field: fullscreen and
  // seed, set by the call above, come back empty.
  ASSERT_TRUE(Parse({}, &cl, &err));
  EXPECT_FALSE(cl.fullscreen.has_value());
  EXPECT_FALSE(cl.seed.has_value());
  EXPECT_FALSE(cl.noIntro);
  EXPECT_FALSE(cl.checkData);
  EXPECT_TRUE(cl.script.empty());
  EXPECT_TRUE(cl.replay.empty());
  EXPECT_TRUE(cl.transcript.empty());
  EXPECT_FALSE(cl.record);  // an input log only when asked for

  ASSERT_TRUE(Parse({"--record"}, &cl, &err)) << err;
  EXPECT_TRUE(cl.record);
}

TEST(CommandLine, PlayOptionsTakeFilesAndImplyNothingElse) {
  CommandLine cl;
  std::string err;
  ASSERT_TRUE(Parse({"--no-intro", "--script", "in.txt", "--transcript=out.txt", "--check-data"},
                    &cl, &err))
      << err;
  EXPECT_TRUE(cl.noIntro);
  EXPECT_TRUE(cl.checkData);
  EXPECT_EQ(cl.script, "in.txt");
  EXPECT_EQ(cl.transcript, "out.txt");
  EXPECT_TRUE(cl.replay.empty());
  // A script does not switch the window off or fix the seed by itself.
  EXPECT_FALSE(cl.headless);
  EXPECT_FALSE(cl.seed.has_value());

  ASSERT_TRUE(Parse({"--replay=run.log"}, &cl, &err)) << err;
  EXPECT_EQ(cl.replay, "run.log");
  EXPECT_TRUE(cl.script.empty());
  EXPECT_FALSE(cl.headless);
  EXPECT_FALSE(cl.noIntro);
}

TEST(CommandLine, UsageNamesEveryOption) {
  const std::string usage = UsageText();
  for (const char* option :
       {"--game-dir", "--windowed", "--fullscreen", "--scale", "--seed", "--headless", "--no-intro",
        "--script FILE", "--replay FILE", "--transcript FILE", "--record", "--check-data",
        "--version", "--help"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(CommandLine, BadInputIsRefusedWithAMessage) {
  // Refused inputs: an option with no value or an empty value, a seed that is not a number, is
  // negative or overflows, a scale of 0 or 17, an unknown option, a value attached to a flag, and
  // --script combined with --replay in either order.
  const std::vector<std::vector<const char*>> bad = {
      {"--seed"},
      {"--seed", "12x"},
      {"--seed", "-1"},
      {"--seed", "4294967296"},
      {"--scale", "0"},
      {"--scale", "17"},
      {"--game-dir"},
      {"--game-dir="},
      {"--frobnicate"},
      {"--windowed=yes"},
      {"--no-intro=1"},
      {"--check-data=yes"},
      {"--record=run.log"},
      {"--script"},
      {"--script="},
      {"--replay"},
      {"--replay="},
      {"--transcript"},
      {"--transcript="},
      {"--script", "a.txt", "--replay", "b.log"},
      {"--replay=b.log", "--script=a.txt"},
  };
  for (const auto& args : bad) {
    CommandLine cl;
    std::string err;
    // The first argument of each case names the failing case in the message.
    EXPECT_FALSE(Parse(args, &cl, &err)) << args[0];
    EXPECT_FALSE(err.empty()) << args[0];
  }
}
