// Saving, listing and restoring missions.
#include "core/saved_mission.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/game_random.h"
#include "core/mission_setup.h"
#include "core/region.h"
#include "core/region_dump.h"
#include "platform/atomic_file.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

class SavedMissionTest : public ::testing::Test {
 protected:
  // Seeding the game's generator just before StartMission fixes the draws the setup takes, so each
  // call with the same arguments builds the same region;
  // ARestoredMissionContinuesAsTheOriginalWould relies on that. The fields set afterwards leave
  // their defaults so a round trip checks real values.
  std::unique_ptr<CRegion> Played(int level, int index) {
    auto r = std::make_unique<CRegion>();
    GameSrand(777);
    r->StartMission(level, 65, MissionDays(65, level) * 100, "Rigel VII", "Defiant", 12);
    // The player index becomes the file's suffix: Played(4, 3) saved as "SCOUT" is written to
    // "SCOUT.3".
    r->playerIndex = index;
    // Some play: time, damage, a kill, a scan, a vessel in tow.
    r->now = 1234;
    r->mission.damage[LongRangeSensors] = 77;
    r->mission.enemiesKilled = 3;
    r->mission.shields = {100, 200, 300, 400};
    r->mission.RecordScan3x3(5, 5);
    r->mission.towed.active = 1;
    // The tow points into this region's own vessels array, so restoring must turn it back into a
    // pointer into the new region's array (checked in SaveListRestoreRoundTrip).
    r->mission.towed.vessel = &r->vessels[7];
    r->mission.towed.tag = 107;
    r->mission.towed.row = r->mission.row;
    r->mission.towed.col = r->mission.col + 1;
    // Both are set to non-zero values so the tests can see that restore puts them back to zero.
    r->mission.commandState = 12;
    r->mission.timeWarningShown = 1;
    return r;
  }
  std::string Dir() const { return dir_.string(); }
  // Returns the whole file as bytes; a file that cannot be opened gives an empty vector.
  std::vector<std::uint8_t> Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
  }
  // Everything in the directory, hidden scratch files included.
  std::set<std::string> Names() const {
    // Listing every entry means a stray scratch file left by a save makes the set comparisons
    // fail.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  ScratchDir scratch_{"kv_saves_"};
  // A reference into scratch_, which is valid only because scratch_ is declared first and so is
  // constructed first.
  const fs::path& dir_ = scratch_.Path();
};

}  // namespace

TEST_F(SavedMissionTest, SaveListRestoreRoundTrip) {
  auto a = Played(4, 3);
  ASSERT_TRUE(a->SaveMission(Dir(), "SCOUT"));
  EXPECT_EQ(a->saveName, "SCOUT");
  ASSERT_TRUE(fs::exists(dir_ / "SCOUT.3"));
  // Every save has the same fixed length, which restore and listing both check against.
  EXPECT_EQ(fs::file_size(dir_ / "SCOUT.3"), kSavedMissionBytes);
  std::ifstream in(dir_ / "SCOUT.3", std::ios::binary);
  char first[4];
  in.read(first, 4);
  // The level is the 32-bit value at offset 0, so its low byte comes first.
  EXPECT_EQ(first[0], 4);  // the level comes first

  // Officer 3 sees it with its level; officer 4 does not.
  CRegion lister;
  // Listing counts only the files with the officer's suffix, so officer 4 finds none.
  EXPECT_EQ(lister.ListSavedMissions(Dir(), 3), 1);
  EXPECT_EQ(lister.savedGames[0].fileName, "SCOUT.3");
  EXPECT_EQ(lister.savedGames[0].level, 4);
  EXPECT_EQ(lister.ListSavedMissions(Dir(), 4), 0);

  auto b = std::make_unique<CRegion>();
  ASSERT_EQ(b->RestoreMission(Dir(), "SCOUT.3"), 1);
  // Restore keeps the full file name, suffix included, whereas SaveMission keeps the bare name it
  // was given.
  EXPECT_EQ(b->saveName, "SCOUT.3");
  EXPECT_EQ(b->now, 1234);
  EXPECT_EQ(b->deadline, a->deadline);
  EXPECT_EQ(b->regionName, "Rigel VII");
  EXPECT_EQ(b->mission.shipName, "Defiant");
  EXPECT_EQ(b->sectors, a->sectors);
  EXPECT_EQ(b->regionSectors, a->regionSectors);
  EXPECT_EQ(b->quadrantCodes, a->quadrantCodes);
  EXPECT_EQ(b->mission.chart, a->mission.chart);
  EXPECT_EQ(b->mission.damage, a->mission.damage);
  EXPECT_EQ(b->mission.shields, a->mission.shields);
  EXPECT_EQ(b->mission.row, a->mission.row);
  EXPECT_EQ(b->mission.enemiesKilled, 3);
  // Links come back as links into the restored region.
  EXPECT_EQ(b->mission.towed.vessel, &b->vessels[7]);
  // Contacts are compared by slot index, since the restored pointers must point at the same slot
  // of b's own vessels.
  for (std::size_t i = 0; i < b->contacts.size(); ++i) {
    const CContact& ca = a->contacts[i];
    const CContact& cb = b->contacts[i];
    EXPECT_EQ(cb.active, ca.active);
    if (ca.vessel != nullptr) {
      EXPECT_EQ(cb.vessel, &b->vessels[static_cast<std::size_t>(ca.vessel - a->vessels.data())]);
    }
  }
  // Dialogue state and the time warnings start afresh.
  EXPECT_EQ(b->mission.commandState, 0);
  EXPECT_EQ(b->mission.timeWarningShown, 0);
  EXPECT_EQ(b->state, InProgress);
  EXPECT_EQ(b->commandPage, 1);
  // The same bytes again from the restored region, but for what restore resets.
  b->mission.commandState = 12;
  b->mission.timeWarningShown = 1;
  EXPECT_EQ(EncodeSavedMission(*b), EncodeSavedMission(*a));
}

TEST_F(SavedMissionTest, OverwriteAndDeleteAfterTheReport) {
  auto a = Played(2, 0);
  ASSERT_TRUE(a->SaveMission(Dir(), "ALPHA1"));
  a->now = 2000;
  ASSERT_TRUE(a->SaveMission(Dir(), "ALPHA1"));
  CRegion b;
  ASSERT_EQ(b.RestoreMission(Dir(), "ALPHA1.0"), 1);
  EXPECT_EQ(b.now, 2000);
  // A mission saved but not restored keeps its file at the report...
  EXPECT_FALSE(a->DeleteFinishedSave(Dir()));
  EXPECT_TRUE(fs::exists(dir_ / "ALPHA1.0"));
  // ...a restored one loses it, so it cannot be resumed again.
  EXPECT_TRUE(b.DeleteFinishedSave(Dir()));
  EXPECT_FALSE(fs::exists(dir_ / "ALPHA1.0"));
  EXPECT_EQ(b.ListSavedMissions(Dir(), 0), 0);
}

TEST_F(SavedMissionTest, AFailedSaveKeepsTheOlderSaveWhole) {
  auto a = Played(2, 0);
  a->now = 1111;
  ASSERT_TRUE(a->SaveMission(Dir(), "ALPHA1"));
  const std::vector<std::uint8_t> older = Read("ALPHA1.0");
  ASSERT_EQ(older.size(), kSavedMissionBytes);
  // New saves are the player's alone.
  EXPECT_EQ(fs::status(dir_ / "ALPHA1.0").permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_write);

  a->now = 2222;
  a->saveName.clear();
  // Each fault makes the atomic replace fail at one step, either the write or the rename. The
  // older save must stay byte for byte, saveName must stay empty and no scratch file may be left
  // behind.
  for (plat::ReplaceFault f : {plat::ReplaceFault::Write, plat::ReplaceFault::Rename}) {
    SCOPED_TRACE(f == plat::ReplaceFault::Write ? "write" : "rename");
    plat::ScopedReplaceFault fault(f);
    EXPECT_FALSE(a->SaveMission(Dir(), "ALPHA1"));
    EXPECT_TRUE(a->saveName.empty());
    EXPECT_EQ(Read("ALPHA1.0"), older);
    EXPECT_EQ(Names(), std::set<std::string>{"ALPHA1.0"});
  }
  CRegion b;
  ASSERT_EQ(b.RestoreMission(Dir(), "ALPHA1.0"), 1);
  EXPECT_EQ(b.now, 1111);
}

TEST_F(SavedMissionTest, NoFixedScratchNameStandsInTheWay) {
  // Whatever sits where a save with a fixed scratch name ("GOOD.1.tmp")
  // would write is left alone, and the save still lands whole.
  auto a = Played(3, 1);
  const std::vector<std::uint8_t> expected = EncodeSavedMission(*a);
  struct Case {
    const char* what;
    void (*occupy)(const fs::path& dir);
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& dir) { fs::create_directory(dir / "GOOD.1.tmp"); }},
      {"a link to a file elsewhere",
       [](const fs::path& dir) {
         std::ofstream(dir / "elsewhere") << "not a save";
         fs::create_symlink(dir / "elsewhere", dir / "GOOD.1.tmp");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty directory so one case's leftovers cannot hide a fault in the
    // next.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.occupy(dir_);
    const std::set<std::string> before = Names();
    ASSERT_TRUE(a->SaveMission(Dir(), "GOOD"));
    // symlink_status is used so that a link named GOOD.1 would not pass as a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "GOOD.1")));
    EXPECT_EQ(Read("GOOD.1"), expected);
    std::set<std::string> after = before;
    after.insert("GOOD.1");
    EXPECT_EQ(Names(), after);
    // The file exists only in the link case, and its contents must come through untouched.
    if (fs::exists(dir_ / "elsewhere")) {
      std::ifstream in(dir_ / "elsewhere");
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a save");
    }
  }
}

TEST_F(SavedMissionTest, BadNamesAndBadFilesChangeNothing) {
  auto a = Played(3, 1);
  // The names rejected are empty, path-like, spaced, too long and dotted, and none of them may
  // write a file.
  for (const char* bad : {"", "../ESCAPE", "A B", "TOOLONGNAME123456", "X.1", "/etc"})
    EXPECT_FALSE(a->SaveMission(Dir(), bad)) << bad;
  ASSERT_TRUE(a->SaveMission(Dir(), "GOOD"));

  auto r = Played(5, 1);
  // A snapshot of r before any restore; each failed restore below must leave r's encoding equal to
  // it.
  auto before = EncodeSavedMission(*r);
  EXPECT_EQ(r->RestoreMission(Dir(), "MISSING.1"), 0);

  std::vector<std::uint8_t> bytes = EncodeSavedMission(*a);
  struct Corruption {
    const char* name;
    std::size_t offset;  // where a 32-bit value is overwritten
    std::int32_t value;
  };
  // Each case overwrites one 32-bit field of a valid encoding with an out-of-range value, and
  // restore must reject the whole file.
  const Corruption cases[] = {
      {"vessel count", 43860, 500},
      {"starbase count", 42496, -1},
      {"planet count", 50264, 16},
      {"ship row", 41276 + 12, 100},
      {"sector code", 16, 77},
      {"region sector", 824 + 400, -5},
      {"level", 0, 11},
      {"contact vessel slot past the array", 43200 + 40, 100},
      {"contact vessel slot below -1", 43200 + 40, -2},
      {"tow link past the vessels in use", 41276 + 4 * 47, 99},
      {"heading", 41276 + 4 * 18, 3600},
      {"planet owner", 50268 + 4 * 8, 3},
  };
  for (const Corruption& c : cases) {
    auto bad = bytes;
    // The value is written least significant byte first, matching the layout's byte order that the
    // level check relies on.
    for (int i = 0; i < 4; ++i)
      bad[c.offset + static_cast<std::size_t>(i)] =
          static_cast<std::uint8_t>(static_cast<std::uint32_t>(c.value) >> (8 * i));
    std::ofstream(dir_ / "BAD.1", std::ios::binary)
        .write(reinterpret_cast<const char*>(bad.data()), static_cast<std::streamsize>(bad.size()));
    EXPECT_EQ(r->RestoreMission(Dir(), "BAD.1"), 0) << c.name;
    EXPECT_EQ(EncodeSavedMission(*r), before) << c.name;
  }
  // Truncated and empty files.
  for (std::size_t size : {std::size_t{0}, std::size_t{3}, kSavedMissionBytes - 1}) {
    std::ofstream(dir_ / "SHORT.1", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
    EXPECT_EQ(r->RestoreMission(Dir(), "SHORT.1"), 0) << size;
    EXPECT_EQ(EncodeSavedMission(*r), before);
  }
  // Only real saved missions are listed.
  CRegion lister;
  // BAD.1 has the full length and is listed even though restore rejects it; SHORT.1 last holds one
  // byte too few and is not.
  EXPECT_EQ(lister.ListSavedMissions(Dir(), 1), 2);  // GOOD.1 and BAD.1
}

TEST_F(SavedMissionTest, ARestoredMissionContinuesAsTheOriginalWould) {
  auto a = Played(6, 2);
  ASSERT_TRUE(a->SaveMission(Dir(), "CONT"));
  auto b = std::make_unique<CRegion>();
  ASSERT_EQ(b->RestoreMission(Dir(), "CONT.2"), 1);
  // What restore resets on purpose, the original resets too.
  a->mission.commandState = 0;
  a->mission.timeWarningShown = 0;
  // Both go on the same way: the same random draws, the same moves.
  for (CRegion* r : {a.get(), b.get()}) {
    // Each region reseeds with the same value, so both make the same draws in the same order.
    GameSrand(2024);
    // Moves the ship 10 columns, wrapping at 100, before entering the quadrant it now lies in.
    r->mission.col = (r->mission.col + 10) % 100;
    r->EnterQuadrant(r->ShipQuadrantRow(), r->ShipQuadrantCol());
    r->LongRangeScan(true);
    r->now += 300;
    r->RefreshCharts();
    r->mission.CheckMissionEnd();
  }
  // The names differ ("CONT" against "CONT.2"), so they are made equal before the encodings are
  // compared.
  a->saveName = b->saveName;
  EXPECT_EQ(EncodeSavedMission(*a), EncodeSavedMission(*b));
}

TEST_F(SavedMissionTest, ReadableDump) {
  auto a = Played(4, 3);
  std::string text = DescribeRegion(*a);
  EXPECT_NE(text.find("Region \"Rigel VII\", level 4"), std::string::npos);
  EXPECT_NE(text.find("Ship UGA Defiant at quadrant 10,"), std::string::npos);
  // Damage is kept in hundredths of a day: 77 is shown as 0.77 days.
  EXPECT_NE(text.find("Long Range Sensors out, 0.77 days to repair"), std::string::npos);
  EXPECT_NE(text.find("In tow: Krellan (tag 107)"), std::string::npos);
  EXPECT_NE(text.find("Krellan vessels (50 slots, 50 alive)"), std::string::npos);
  EXPECT_NE(text.find("Starbases (4):"), std::string::npos);
}
