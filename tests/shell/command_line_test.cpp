#include "shell/app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
bool Parse(std::vector<const char*> args, CommandLine* out, std::string* err) {
  args.insert(args.begin(), "kviwin");
  return ParseCommandLine(static_cast<int>(args.size()), args.data(), out, err);
}
}  // namespace

TEST(CommandLine, OptionsAndValues) {
  CommandLine cl;
  std::string err;
  ASSERT_TRUE(Parse({"--game-dir", "/tmp/g", "--windowed", "--scale=3", "--seed", "4294967295",
                     "--headless"},
                    &cl, &err))
      << err;
  EXPECT_EQ(cl.gameDir, "/tmp/g");
  ASSERT_TRUE(cl.fullscreen.has_value());
  EXPECT_FALSE(*cl.fullscreen);
  EXPECT_EQ(cl.scale, 3);
  ASSERT_TRUE(cl.seed.has_value());
  EXPECT_EQ(*cl.seed, 4294967295u);
  EXPECT_TRUE(cl.headless);

  ASSERT_TRUE(Parse({}, &cl, &err));
  EXPECT_FALSE(cl.fullscreen.has_value());
  EXPECT_FALSE(cl.seed.has_value());
}

TEST(CommandLine, BadInputIsRefusedWithAMessage) {
  const std::vector<std::vector<const char*>> bad = {
      {"--seed"},          {"--seed", "12x"},   {"--seed", "-1"},
      {"--seed", "4294967296"}, {"--scale", "0"}, {"--scale", "17"},
      {"--game-dir"},      {"--game-dir="},     {"--frobnicate"},
      {"--windowed=yes"},
  };
  for (const auto& args : bad) {
    CommandLine cl;
    std::string err;
    EXPECT_FALSE(Parse(args, &cl, &err)) << args[0];
    EXPECT_FALSE(err.empty()) << args[0];
  }
}
