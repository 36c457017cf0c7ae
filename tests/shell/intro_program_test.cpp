// The intro program with the free intro of the data set, headless: it plays
// to its last frame and ends by itself, and the frames it was asked for are
// written.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

#if defined(KV_KVINTRO_PATH) && defined(KV_BUILD_DATA_DIR)

int RunIntro(std::vector<std::string> args) {
  std::vector<std::string> all = {KV_KVINTRO_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, KV_KVINTRO_PATH, nullptr, nullptr, argv.data(), environ) != 0) return -1;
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

TEST(IntroProgram, TheFreeIntroPlaysToItsEndHeadless) {
  ScratchDir scratch("kv_intro_run_");
  const fs::path frames = scratch.Path();
  ASSERT_EQ(
      RunIntro({"--headless", "--data-dir", KV_BUILD_DATA_DIR, "--frames", frames.string(), "200"}),
      0);
  std::vector<fs::path> written;
  for (const fs::directory_entry& e : fs::directory_iterator(frames)) written.push_back(e.path());
  std::sort(written.begin(), written.end());
  // Every 200th frame of more than 700: the launch, the border, the log,
  // the battle and the credits each leave at least one.
  ASSERT_GE(written.size(), 3u);
  EXPECT_EQ(written.front().filename(), "frame00199.png");
  EXPECT_NE(ReadFile(written.front()), ReadFile(written.back()));
}

TEST(IntroProgram, WithoutTheAnimationItEndsAtOnce) {
  ScratchDir scratch("kv_intro_none_");
  EXPECT_EQ(RunIntro({"--headless", "--data-dir", scratch.Path().string()}), 1);
}

#endif

}  // namespace
