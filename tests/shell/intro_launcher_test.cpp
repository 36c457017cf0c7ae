#include "shell/intro_launcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

class IntroLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = std::make_unique<ScratchDir>("kv_introtest_");
    dir_ = scratch_->Path();
    marker_ = dir_ / "marker";
  }
  void TearDown() override { scratch_.reset(); }

  // A stand-in intro that takes a moment before it leaves its mark, so the
  // mark is only there afterwards if the launcher waited for it.
  void WriteIntro(fs::perms perms) {
    const fs::path intro = dir_ / "kvintro";
    {
      std::ofstream out(intro);
      out << "#!/bin/sh\n"
          << "sleep 0.3\n"
          << "printf '%s %s%s' \"$0\" \"$KV_INTRO_TEST\" \"$*\" > '" << marker_.string() << "'\n";
    }
    fs::permissions(intro, perms);
  }

  std::string Marker() const {
    std::ifstream in(marker_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::unique_ptr<ScratchDir> scratch_;
  fs::path dir_;
  fs::path marker_;
};

}  // namespace

TEST_F(IntroLauncherTest, RunsTheIntroAndWaitsForIt) {
  WriteIntro(static_cast<fs::perms>(0755));
  ASSERT_EQ(::setenv("KV_INTRO_TEST", "inherited", 1), 0);
  EXPECT_TRUE(RunIntroIfPresent(dir_.string()));
  ::unsetenv("KV_INTRO_TEST");
  ASSERT_TRUE(fs::exists(marker_)) << "returned before the intro had finished";
  // The script sees the program's path as $0 and the game's environment.
  EXPECT_EQ(Marker(), (dir_ / "kvintro").string() + " inherited");

  // A game in a window asks for the intro in one too.
  fs::remove(marker_);
  EXPECT_TRUE(RunIntroIfPresent(dir_.string(), true));
  EXPECT_EQ(Marker(), (dir_ / "kvintro").string() + " --windowed");
}

TEST_F(IntroLauncherTest, SkipsWhatCannotBeRun) {
  // Not executable.
  WriteIntro(static_cast<fs::perms>(0644));
  EXPECT_FALSE(RunIntroIfPresent(dir_.string()));
  fs::remove(dir_ / "kvintro");
  // A directory of that name, searchable but no program.
  fs::create_directory(dir_ / "kvintro");
  EXPECT_FALSE(RunIntroIfPresent(dir_.string()));
  fs::remove(dir_ / "kvintro");
  // Nothing there at all, or no directory given.
  EXPECT_FALSE(RunIntroIfPresent(dir_.string()));
  EXPECT_FALSE(RunIntroIfPresent((dir_ / "nowhere").string()));
  EXPECT_FALSE(RunIntroIfPresent(""));
  EXPECT_FALSE(fs::exists(marker_));
}
