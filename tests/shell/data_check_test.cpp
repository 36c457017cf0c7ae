/*
 * Tests CheckDataFiles, DataComplete, FormatDataReport and MissingPackMessage, against the data
 * set the build makes and against copies broken on purpose in a scratch directory. CheckDataFiles
 * turns a list of directories into DataItems, each with a container (empty for loose files, else
 * the pack's name), a name, a state of Found, Missing or Unreadable, a where path and a required
 * flag. The report and the message are built from those items and the directory list. The first
 * directory that holds a file decides that file's item.
 */
#include "shell/data_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "media/pack_archive.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Returns the first item matching both container and name, or nullptr when there is none; an empty
// container looks among the loose files.
const DataItem* FindItem(const std::vector<DataItem>& items, const std::string& container,
                         const std::string& name) {
  for (const DataItem& item : items)
    if (item.container == container && item.name == name) return &item;
  return nullptr;
}

// Counts the items listed as members of a pack; the count is zero when that pack could not be
// opened.
int CountIn(const std::vector<DataItem>& items, const std::string& container) {
  int n = 0;
  for (const DataItem& item : items) n += item.container == container ? 1 : 0;
  return n;
}

// Binary mode writes the bytes exactly as given, so embedded zero bytes survive.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Rebuilds a pack of the data set with one member cut short and one left out.
bool CopyPackWithFaults(const fs::path& from, const fs::path& to, const std::string& truncate,
                        const std::string& drop) {
  PackArchive pack;
  if (!pack.LoadWhole(from.string())) return false;
  PackWriter writer;
  for (const PackEntry& e : pack.Entries()) {
    // Entry names are fixed-size char arrays that need not end in a zero, so strnlen limits the
    // length to the array's size.
    const std::string name(e.name, strnlen(e.name, sizeof e.name));
    if (name == drop) continue;
    std::vector<std::uint8_t> bytes;
    if (!pack.ReadMember(e, &bytes)) return false;
    // Halving a member's bytes keeps its entry in the pack but makes its contents incomplete,
    // which the checker must report as Unreadable.
    if (name == truncate) bytes.resize(bytes.size() / 2);
    if (!writer.Add(name, std::move(bytes))) return false;
  }
  // Any failed load, read, add or final write returns false, so the tests assert on the result
  // before checking anything.
  return writer.Write(to.string());
}

class DataCheckTest : public ::testing::Test {
 protected:
  // KV_BUILD_DATA_DIR points at the data set the build makes; without its bmp.pkf the test stops
  // here. Each test gets its own scratch directory for faulty copies.
  void SetUp() override {
    data_ = fs::path(KV_BUILD_DATA_DIR);
    ASSERT_TRUE(fs::is_regular_file(data_ / "bmp.pkf")) << "the build has not made the data set";
    scratch_ = std::make_unique<ScratchDir>("kv_datacheck_");
    dir_ = scratch_->Path();
  }
  void TearDown() override { scratch_.reset(); }
  fs::path data_;
  std::unique_ptr<ScratchDir> scratch_;
  fs::path dir_;
};

}  // namespace

TEST_F(DataCheckTest, TheFreeDataSetIsComplete) {
  const std::vector<std::string> dirs = {data_.string()};
  const std::vector<DataItem> items = CheckDataFiles(dirs);
  // Every item in the complete set must be Found and must name the place it was found.
  for (const DataItem& item : items) {
    EXPECT_EQ(item.state, DataItem::Found) << item.container << " " << item.name;
    EXPECT_FALSE(item.where.empty()) << item.name;
  }
  EXPECT_TRUE(DataComplete(items));

  // A sample of every kind of file the game loads.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"", "bmp.pkf"},
      {"", "wav.pkf"},
      {"", "main.pal"},
      {"", "monitor.pal"},
      {"", "newintro.bmp"},
      {"", "blank.bmp"},
      {"bmp.pkf", "newmain3.bmp"},
      {"bmp.pkf", "comenu2.bmp"},
      {"bmp.pkf", "wait10.bmp"},
      {"bmp.pkf", "numdnOK.bmp"},
      {"bmp.pkf", "PHASER4.bmp"},
      {"bmp.pkf", "xpl0063.bmp"},
      {"bmp.pkf", "monitor3.bmp"},
      {"bmp.pkf", "check.bmp"},
      {"bmp.pkf", "exmedal.bmp"},
      {"wav.pkf", "typekey.wav"},
  };
  for (const auto& [container, name] : expected)
    EXPECT_NE(FindItem(items, container, name), nullptr) << container << " " << name;
  // Each member once, however many places ask for it.
  const DataItem* main = FindItem(items, "bmp.pkf", "newmain3.bmp");
  // A member that several parts of the game load still appears once, and its where is the pack
  // that holds it.
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->where, (data_ / "bmp.pkf").string());
  int newmain = 0;
  for (const DataItem& item : items) newmain += item.name == "newmain3.bmp" ? 1 : 0;
  EXPECT_EQ(newmain, 1);

  const std::string report = FormatDataReport(items, dirs);
  // The report lists each searched directory on a line indented by two spaces, and each found
  // member with its pack in parentheses.
  EXPECT_NE(report.find("  " + data_.string() + "\n"), std::string::npos);
  EXPECT_NE(report.find("found  butt1.bmp  (" + (data_ / "bmp.pkf").string() + ")\n"),
            std::string::npos);
  EXPECT_EQ(report.find("MISSING"), std::string::npos);
  EXPECT_NE(report.find("0 missing, 0 unreadable"), std::string::npos);
}

TEST_F(DataCheckTest, ADirectoryWithoutPacksIsIncomplete) {
  // An empty directory and one that does not exist are both searched without error; neither holds
  // anything.
  const std::vector<std::string> dirs = {dir_.string(), (dir_ / "nowhere").string()};
  const std::vector<DataItem> items = CheckDataFiles(dirs);
  for (const char* name : {"bmp.pkf", "wav.pkf", "main.pal", "newintro.bmp"}) {
    const DataItem* item = FindItem(items, "", name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->state, DataItem::Missing) << name;
    EXPECT_TRUE(item->where.empty()) << name;
  }
  // Only the two packs are required; the loose palettes are optional.
  EXPECT_TRUE(FindItem(items, "", "bmp.pkf")->required);
  EXPECT_TRUE(FindItem(items, "", "wav.pkf")->required);
  EXPECT_FALSE(FindItem(items, "", "main.pal")->required);
  // Nothing can be said about the members of packs that are not there.
  EXPECT_EQ(CountIn(items, "bmp.pkf"), 0);
  EXPECT_EQ(CountIn(items, "wav.pkf"), 0);
  EXPECT_FALSE(DataComplete(items));

  const std::string report = FormatDataReport(items, dirs);
  EXPECT_NE(report.find("MISSING bmp.pkf\n"), std::string::npos);
  EXPECT_NE(report.find("MISSING wav.pkf\n"), std::string::npos);
  // Both required packs are absent, so the summary counts 2.
  EXPECT_NE(report.find("2 required files are missing"), std::string::npos);

  // The message names the missing pack and every directory that was searched.
  const std::string message = MissingPackMessage(dirs);
  EXPECT_NE(message.find("bmp.pkf"), std::string::npos);
  for (const std::string& d : dirs) EXPECT_NE(message.find(d), std::string::npos) << d;
}

TEST_F(DataCheckTest, BrokenAndAbsentMembersAreReportedButDoNotStopTheGame) {
  // bmp.pkf loses check.bmp and has butt1.bmp halved; wav.pkf has typekey.wav halved and keeps
  // every member.
  ASSERT_TRUE(CopyPackWithFaults(data_ / "bmp.pkf", dir_ / "bmp.pkf", "butt1.bmp", "check.bmp"));
  ASSERT_TRUE(CopyPackWithFaults(data_ / "wav.pkf", dir_ / "wav.pkf", "typekey.wav", ""));
  const std::vector<DataItem> items = CheckDataFiles({dir_.string()});

  const struct {
    const char* container;
    const char* name;
    DataItem::State state;
  } cases[] = {
      {"bmp.pkf", "butt1.bmp", DataItem::Unreadable},
      {"bmp.pkf", "butt1b.bmp", DataItem::Found},
      {"bmp.pkf", "check.bmp", DataItem::Missing},
      {"wav.pkf", "typekey.wav", DataItem::Unreadable},
      {"wav.pkf", "click1.wav", DataItem::Found},
      {"", "bmp.pkf", DataItem::Found},
      {"", "main.pal", DataItem::Missing},
  };
  for (const auto& c : cases) {
    const DataItem* item = FindItem(items, c.container, c.name);
    ASSERT_NE(item, nullptr) << c.name;
    EXPECT_EQ(item->state, c.state) << c.name;
    // Only the packs themselves are required, never what is in them.
    EXPECT_EQ(item->required, std::string(c.name) == "bmp.pkf") << c.name;
  }
  // The data is still complete: damaged or absent members and the missing main.pal are not
  // required.
  EXPECT_TRUE(DataComplete(items));

  const std::string report = FormatDataReport(items, {dir_.string()});
  EXPECT_NE(report.find("UNREADABLE butt1.bmp"), std::string::npos);
  EXPECT_NE(report.find("UNREADABLE typekey.wav"), std::string::npos);
  EXPECT_NE(report.find("MISSING check.bmp"), std::string::npos);
  EXPECT_NE(report.find("Every required file is there"), std::string::npos);
}

TEST_F(DataCheckTest, TheFirstDirectoryHoldingAFileWins) {
  fs::copy_file(data_ / "main.pal", dir_ / "main.pal");
  // A broken pack early in the list hides the good one after it: the game
  // would open the first one too.
  // A count of two with no directory after it.
  WriteFile(dir_ / "bmp.pkf", std::string("\x02\x00\x00\x00", 4));
  // The scratch directory comes first, so its main.pal and its broken bmp.pkf win over the build's
  // copies. monitor.pal exists only in the build's directory and is found there.
  const std::vector<DataItem> items = CheckDataFiles({dir_.string(), data_.string()});

  const DataItem* pal = FindItem(items, "", "main.pal");
  ASSERT_NE(pal, nullptr);
  EXPECT_EQ(pal->state, DataItem::Found);
  EXPECT_EQ(pal->where, (dir_ / "main.pal").string());
  const DataItem* monitor = FindItem(items, "", "monitor.pal");
  ASSERT_NE(monitor, nullptr);
  EXPECT_EQ(monitor->where, (data_ / "monitor.pal").string());

  const DataItem* bmp = FindItem(items, "", "bmp.pkf");
  ASSERT_NE(bmp, nullptr);
  // The four bytes read as an entry count of two with no entries after them, so the pack is
  // Unreadable where it was found. No members of bmp.pkf are listed even though the build's good
  // copy comes later, while wav.pkf from the build's directory still is.
  EXPECT_EQ(bmp->state, DataItem::Unreadable);
  EXPECT_EQ(bmp->where, (dir_ / "bmp.pkf").string());
  EXPECT_EQ(CountIn(items, "bmp.pkf"), 0);
  EXPECT_GT(CountIn(items, "wav.pkf"), 0);
  EXPECT_FALSE(DataComplete(items));
  // With an empty directory list the report still names the broken pack.
  EXPECT_NE(FormatDataReport(items, {}).find("UNREADABLE bmp.pkf"), std::string::npos);
}
