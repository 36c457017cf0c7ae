/*
 * Tests MatchRecord, a saved list of font answers looked up by face name and weight. The list is
 * trusted only while the version number and the watched files, directories, missing paths and
 * environment variables stay as they were when Begin was called. Each test gets its own scratch
 * directory holding a fonts.conf and an empty conf.d. SaveRecord writes a known record over those
 * paths. The tests then load it, change one thing that it depends on, or corrupt the saved text,
 * and check which loads still succeed.
 */
#include "platform/src/font_matches.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace fs = std::filesystem;
using plat::fontmatch::Answer;
using plat::fontmatch::MatchRecord;

namespace {

constexpr unsigned kVersion = 21401;

class MatchRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep concurrent test runs and separate tests out of each
    // other's files; remove_all then clears anything an earlier crashed run left behind.
    dir_ = fs::temp_directory_path() /
           ("kv_font_matches_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "conf.d");
    Write(dir_ / "fonts.conf", "<fontconfig/>");
    record_ = (dir_ / "font-matches").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The temporary stream is destroyed at the end of the statement, so the file is flushed and
  // closed before the next step reads or stats it.
  static void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

  // A record made from a configuration file, a directory and a place that
  // does not exist yet, with two answers, saved.
  void SaveRecord() {
    MatchRecord r;
    // user.conf does not exist yet, so the record notes it as missing; creating it later must make
    // the record stale.
    r.Begin(kVersion, {(dir_ / "fonts.conf").string(), (dir_ / "conf.d").string(),
                       (dir_ / "user.conf").string()});
    r.Add("Liberation Sans", 700, Answer{"/fonts/Sans-Bold.ttf", true});
    // The space in the file name checks that a field holding spaces comes back whole.
    r.Add("Liberation Mono", 400, Answer{"/fonts/Mono Regular.ttf", false});
    ASSERT_TRUE(r.Save(record_));
  }

  fs::path dir_;
  std::string record_;
};

}  // namespace

TEST_F(MatchRecordTest, ASavedRecordAnswersWhileNothingHasChanged) {
  SaveRecord();
  MatchRecord r;
  // Load succeeds only when the version given here matches the one given to Begin.
  ASSERT_TRUE(r.Load(record_, kVersion));
  const auto sans = r.Find("Liberation Sans", 700);
  ASSERT_TRUE(sans.has_value());
  EXPECT_EQ(sans->file, "/fonts/Sans-Bold.ttf");
  EXPECT_TRUE(sans->bold);
  const auto mono = r.Find("Liberation Mono", 400);
  ASSERT_TRUE(mono.has_value());
  EXPECT_EQ(mono->file, "/fonts/Mono Regular.ttf");
  EXPECT_FALSE(mono->bold);
  // Answers are found by face and weight together, so the same face asked for at 400 has no
  // answer.
  EXPECT_FALSE(r.Find("Liberation Sans", 400).has_value());  // never asked
  EXPECT_FALSE(r.Find("Liberation Serif", 700).has_value());

  // An answer added to a loaded record is kept with the rest.
  r.Add("Liberation Serif", 700, Answer{"/fonts/Serif-Bold.ttf", true});
  ASSERT_TRUE(r.Save(record_));
  MatchRecord again;
  ASSERT_TRUE(again.Load(record_, kVersion));
  EXPECT_TRUE(again.Find("Liberation Serif", 700).has_value());
  EXPECT_TRUE(again.Find("Liberation Sans", 700).has_value());
}

// Any change to what the answers came from makes the record stale.
TEST_F(MatchRecordTest, ARecordIsStaleOnceAnythingItCameFromChanges) {
  struct Change {
    const char* what;
    std::function<void(const fs::path&)> make;
    unsigned version = kVersion;
  };
  // Each entry changes one input the record depends on. Only the last entry also changes the
  // version passed to Load, to kVersion + 1.
  const Change changes[] = {
      {"file rewritten",
       [](const fs::path& d) { Write(d / "fonts.conf", "<fontconfig></fontconfig>"); }},
      {"file touched",
       [](const fs::path& d) {
         // Moving the modification time 5 s forward leaves the contents unchanged, so the record
         // must compare file times as well as contents.
         fs::last_write_time(d / "fonts.conf",
                             fs::last_write_time(d / "fonts.conf") + std::chrono::seconds(5));
       }},
      {"file added to a directory",
       [](const fs::path& d) { Write(d / "conf.d" / "50-new.conf", ""); }},
      {"missing place created", [](const fs::path& d) { Write(d / "user.conf", "<fontconfig/>"); }},
      {"file removed", [](const fs::path& d) { fs::remove(d / "fonts.conf"); }},
      {"variable set", [](const fs::path&) { ::setenv("FC_LANG", "de", 1); }},
      {"other fontconfig", [](const fs::path&) {}, kVersion + 1},
  };
  // The caller's FC_LANG is saved here and restored after each change, so that the variable-set
  // case and later tests see the same environment.
  const char* lang = std::getenv("FC_LANG");
  const std::string langBefore = lang != nullptr ? lang : "";
  for (const Change& c : changes) {
    if (lang != nullptr) ::unsetenv("FC_LANG");
    SaveRecord();
    {
      MatchRecord r;
      // Loading once before the change proves the record is sound, so any later failure comes from
      // the change alone.
      ASSERT_TRUE(r.Load(record_, kVersion)) << c.what;
    }
    c.make(dir_);
    MatchRecord r;
    EXPECT_FALSE(r.Load(record_, c.version)) << c.what;
    // After a failed Load the record is not valid and answers nothing, not even what the file
    // held.
    EXPECT_FALSE(r.Valid()) << c.what;
    EXPECT_FALSE(r.Find("Liberation Sans", 700).has_value()) << c.what;
    if (lang != nullptr) {
      ::setenv("FC_LANG", langBefore.c_str(), 1);
    } else {
      ::unsetenv("FC_LANG");
    }
    // The directory is rebuilt as SetUp left it, so each change starts from the same files.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "conf.d");
    Write(dir_ / "fonts.conf", "<fontconfig/>");
  }
}

// A file that is not a whole record of ours answers nothing.
TEST_F(MatchRecordTest, AMalformedRecordAnswersNothing) {
  SaveRecord();
  std::string good;
  {
    std::ifstream in(record_);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  // One watched variable left out, another given twice in its place.
  const std::size_t lang = good.find("env\tFC_LANG\t");
  const std::size_t home = good.find("env\tHOME\t");
  ASSERT_NE(lang, std::string::npos);
  ASSERT_NE(home, std::string::npos);
  std::string twice = good;
  twice.replace(lang, good.find('\n', lang) + 1 - lang,
                good.substr(home, good.find('\n', home) + 1 - home));
  const std::string bad[] = {
      twice,
      "",
      "korvath font matches 2\n",
      good.substr(0, good.find("env\tFC_LANG")),           // variables missing
      good + "match\tLiberation Sans\tbold\t1\t/f.ttf\n",  // weight not a number
      good + "match\tLiberation Sans\t700\t2\t/f.ttf\n",   // neither bold nor not
      good + "something else\n",
      good + "\n",
      good + std::string(300 * 1024, '#') + "\n",  // far too long
  };
  for (const std::string& text : bad) {
    Write(record_, text);
    MatchRecord r;
    EXPECT_FALSE(r.Load(record_, kVersion)) << text.substr(0, 60);
    EXPECT_FALSE(r.Find("Liberation Sans", 700).has_value());
  }
  MatchRecord none;
  // A path that does not exist also fails to load.
  EXPECT_FALSE(none.Load((dir_ / "no-such-record").string(), kVersion));
}

// Names the format cannot carry are not written: no record is better than a
// torn one.
TEST_F(MatchRecordTest, NamesWithTabsOrLineEndsAreNotRecorded) {
  MatchRecord r;
  r.Begin(kVersion, {(dir_ / "fonts.conf").string()});
  r.Add("Odd\tFace", 400, Answer{"/fonts/odd.ttf", false});
  // Save fails and leaves no file at all, rather than writing a line that would split wrongly on a
  // tab.
  EXPECT_FALSE(r.Save(record_));
  EXPECT_FALSE(fs::exists(record_));
  MatchRecord s;
  s.Begin(kVersion, {(dir_ / "fonts.conf").string()});
  s.Add("Face", 400, Answer{"/fonts/odd\nname.ttf", false});
  EXPECT_FALSE(s.Save(record_));
  // Nothing is added to a record that was never begun or loaded.
  MatchRecord empty;
  // Without Begin or Load, Add is ignored and Save fails.
  empty.Add("Face", 400, Answer{"/fonts/face.ttf", false});
  EXPECT_FALSE(empty.Find("Face", 400).has_value());
  EXPECT_FALSE(empty.Save(record_));
}
