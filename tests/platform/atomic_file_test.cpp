// Replacing files in one step: the old file survives every failure, scratch
// files never outlive a replace, and replaces at the same time don't collide.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/surface.h"
#include "platform/system.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Each test works in a scratch directory of its own.
class AtomicFileTest : public ::testing::Test, public ScratchDir {
 protected:
  AtomicFileTest() : ScratchDir("kv_atomic_") {}
};

unsigned CurrentUmask() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<unsigned>(mask);
}

// Large enough to take more than one write call's worth, and different in
// every byte position from the other contents of a test.
std::string Pattern(char first, std::size_t size) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>(first + static_cast<char>(i % 7));
  return s;
}

}  // namespace

TEST_F(AtomicFileTest, CreatesAndReplacesWithTheRightMode) {
  const std::string path = PathOf("career.dat");
  std::string error;
  ASSERT_TRUE(plat::ReplaceFileAtomically(path, std::string_view("first"), &error)) << error;
  EXPECT_EQ(Read("career.dat"), "first");
  EXPECT_EQ(ModeOf("career.dat"), 0600u & ~CurrentUmask());  // private unless asked otherwise

  const std::vector<std::uint8_t> bytes = {0, 1, 2, 255, 0};
  ASSERT_TRUE(plat::ReplaceFileAtomically(path, std::span<const std::uint8_t>(bytes)));
  EXPECT_EQ(Read("career.dat"), std::string("\0\1\2\xff\0", 5));
  EXPECT_EQ(Names(), std::set<std::string>{"career.dat"});

  // A new file takes the mode asked for (less the umask)...
  const plat::ReplaceOptions shared{.newFileMode = 0644};
  ASSERT_TRUE(
      plat::ReplaceFileAtomically(PathOf("picture.png"), std::string_view("x"), nullptr, shared));
  EXPECT_EQ(ModeOf("picture.png"), 0644u & ~CurrentUmask());
  // ...an existing one keeps its own, whatever is asked for a new file...
  fs::permissions(Path() / "career.dat", static_cast<fs::perms>(0640));
  ASSERT_TRUE(plat::ReplaceFileAtomically(path, std::string_view("second"), nullptr, shared));
  EXPECT_EQ(ModeOf("career.dat"), 0640u);
  EXPECT_EQ(Read("career.dat"), "second");
  // ...unless the caller wants the new mode regardless.
  ASSERT_TRUE(plat::ReplaceFileAtomically(path, std::string_view("third"), nullptr,
                                          {.newFileMode = 0600, .keepExistingMode = false}));
  EXPECT_EQ(ModeOf("career.dat"), 0600u & ~CurrentUmask());

  // An empty file is a file too.
  ASSERT_TRUE(plat::ReplaceFileAtomically(path, std::string_view()));
  EXPECT_TRUE(fs::exists(Path() / "career.dat"));
  EXPECT_EQ(fs::file_size(Path() / "career.dat"), 0u);
}

TEST_F(AtomicFileTest, FailuresLeaveTheOldFileAndNoScratchFile) {
  const std::string old = Pattern('a', 100000);
  const std::string replacement = Pattern('A', 150000);
  struct Case {
    const char* what;
    bool oldFileThere;
    int fault;  // -1: the writer gives up half-way; otherwise a plat::ReplaceFault
  };
  const int write = static_cast<int>(plat::ReplaceFault::Write);
  const int rename = static_cast<int>(plat::ReplaceFault::Rename);
  const Case cases[] = {
      {"write, over a file", true, write},    {"rename, over a file", true, rename},
      {"writer gives up", true, -1},          {"write, no file yet", false, write},
      {"rename, no file yet", false, rename}, {"writer gives up, no file yet", false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Path());
    fs::create_directories(Path());
    if (c.oldFileThere) Write("target", old);
    const std::string path = PathOf("target");
    std::string error;
    bool ok;
    if (c.fault >= 0) {
      plat::ScopedReplaceFault fault(static_cast<plat::ReplaceFault>(c.fault));
      ok = plat::ReplaceFileAtomically(path, std::string_view(replacement), &error);
    } else {
      ok = plat::ReplaceFileAtomically(
          path,
          [&](plat::ReplaceSink& sink) {
            sink.Write(std::string_view(replacement).substr(0, 5000));
            return false;
          },
          &error);
    }
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    if (c.oldFileThere) {
      EXPECT_EQ(Read("target"), old);  // byte for byte
      EXPECT_EQ(Names(), std::set<std::string>{"target"});
    } else {
      EXPECT_TRUE(Names().empty());
    }
    // The fault was this scope's only: the next replace goes through.
    ASSERT_TRUE(plat::ReplaceFileAtomically(path, std::string_view(replacement)));
    EXPECT_EQ(Read("target"), replacement);
    EXPECT_EQ(Names(), std::set<std::string>{"target"});
  }
}

TEST_F(AtomicFileTest, PlacesThatCannotBeReplaced) {
  std::string error;
  // No such directory: nothing is created anywhere.
  EXPECT_FALSE(
      plat::ReplaceFileAtomically(PathOf("missing/target"), std::string_view("x"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(Names().empty());
  // A directory where the file should be stays a directory, contents and all.
  fs::create_directories(Path() / "target");
  Write("target/inside", "kept");
  EXPECT_FALSE(plat::ReplaceFileAtomically(PathOf("target"), std::string_view("x"), &error));
  EXPECT_EQ(Names(), std::set<std::string>{"target"});
  EXPECT_EQ(Read("target/inside"), "kept");
  EXPECT_FALSE(plat::ReplaceFileAtomically(PathOf("target") + "/", std::string_view("x")));
  EXPECT_FALSE(plat::ReplaceFileAtomically("", std::string_view("x")));
}

TEST_F(AtomicFileTest, AReplaceInsideAnotherOneUsesItsOwnScratchFile) {
  // The second save of a file starts while the first is still writing. With
  // one fixed scratch name the second would write into (or truncate, or move
  // away) the first one's scratch file; here each keeps its own, and the
  // later rename wins whole.
  const std::string path = PathOf("SCOUT.3");
  const std::string first = Pattern('a', 80000);
  const std::string second = Pattern('A', 60000);
  Write("SCOUT.3", "older save");
  std::set<std::string> whileBothWrote;
  bool innerOk = false;
  bool outerOk = plat::ReplaceFileAtomically(path, [&](plat::ReplaceSink& sink) {
    if (!sink.Write(std::string_view(first).substr(0, 30000))) return false;
    innerOk = plat::ReplaceFileAtomically(path, std::string_view(second));
    whileBothWrote = Names();
    return sink.Write(std::string_view(first).substr(30000));
  });
  EXPECT_TRUE(innerOk);
  EXPECT_TRUE(outerOk);
  EXPECT_EQ(Read("SCOUT.3"), first);
  EXPECT_EQ(Names(), std::set<std::string>{"SCOUT.3"});

  // Meanwhile: the inner save in place, the outer one's scratch file hidden
  // and not listed as a save ("*.3").
  ASSERT_EQ(whileBothWrote.size(), 2u);
  whileBothWrote.erase("SCOUT.3");
  const std::string scratch = *whileBothWrote.begin();
  EXPECT_EQ(scratch[0], '.');
  EXPECT_EQ(scratch.substr(scratch.size() - 4), ".tmp");
}

TEST_F(AtomicFileTest, ConcurrentReplacesDoNotCollide) {
  // Threads save the same file and files of their own, all at once. Every
  // save succeeds, the shared file ends as one whole save, and no scratch
  // file is left.
  constexpr int kThreads = 4;
  constexpr int kRounds = 20;
  std::vector<std::string> contents;
  for (int t = 0; t < kThreads; ++t)
    contents.push_back(Pattern(static_cast<char>('a' + 8 * t), 70000));
  std::atomic<int> failures{0};
  // A fault set by this thread touches none of the others.
  plat::ScopedReplaceFault fault(plat::ReplaceFault::Rename);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const std::string own = PathOf("own" + std::to_string(t));
      for (int round = 0; round < kRounds; ++round) {
        if (!plat::ReplaceFileAtomically(PathOf("shared"), std::string_view(contents[t])))
          ++failures;
        if (!plat::ReplaceFileAtomically(own, std::string_view(contents[t]))) ++failures;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(failures.load(), 0);
  const std::string shared = Read("shared");
  EXPECT_NE(std::find(contents.begin(), contents.end(), shared), contents.end());
  std::set<std::string> expected = {"shared"};
  for (int t = 0; t < kThreads; ++t) {
    expected.insert("own" + std::to_string(t));
    EXPECT_EQ(Read("own" + std::to_string(t)), contents[static_cast<std::size_t>(t)]);
  }
  EXPECT_EQ(Names(), expected);
}

TEST_F(AtomicFileTest, PngPicturesAreReplacedInOneStep) {
  plat::Surface picture(8, 6, plat::Rgb(10, 200, 30));
  const std::string path = PathOf("shot.png");
  ASSERT_TRUE(plat::SavePng(picture, path));
  const std::string png = Read("shot.png");
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(ModeOf("shot.png"), 0644u & ~CurrentUmask());  // pictures are for sharing

  // A failing disk, or a picture that can't be made, leaves the old picture.
  picture.Fill(plat::Rgb(0, 0, 0));
  for (plat::ReplaceFault f : {plat::ReplaceFault::Write, plat::ReplaceFault::Rename}) {
    plat::ScopedReplaceFault fault(f);
    EXPECT_FALSE(plat::SavePng(picture, path));
  }
  EXPECT_FALSE(plat::SavePng(plat::Surface(), path));
  EXPECT_EQ(Read("shot.png"), png);
  EXPECT_EQ(Names(), std::set<std::string>{"shot.png"});

  ASSERT_TRUE(plat::SavePng(picture, path));
  EXPECT_NE(Read("shot.png"), png);
  EXPECT_EQ(Names(), std::set<std::string>{"shot.png"});
}
