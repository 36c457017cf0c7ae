// The torpedoes on the bridge: the torpedo order in both modes with its
// refusals, the flight and what each torpedo meets, and the report. The
// arithmetic alone (locks, salvo shares, steps) is in
// tests/core/torpedo_rules_test.cpp.
#include "bridge/torpedoes.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bridge/console_text.h"
#include "core/game_random.h"
#include "media/pack_archive.h"
#include "media/sound_table.h"
#include "platform/keys.h"
#include "region_builders.h"
#include "weapons_fixture.h"

namespace {

constexpr int kF7 = 6;

class TorpedoBridgeTest : public WeaponBridgeTest {
 protected:
  void SetUp() override {
    WeaponBridgeTest::SetUp();
    M().torpedoes = 25;
  }
  void Open() { OpenCommand(kF7); }
  // Manual fire along the given courses (in degrees).
  void FireManually(const std::vector<int>& degrees) {
    Open();
    Press(1);
    for (int d : degrees) controls_.courses.push_back(d * 10);
    Type(static_cast<int>(degrees.size()));
  }
  // The pauses of the flight's animation frames.
  int FramePauses() const {
    return static_cast<int>(std::count(controls_.pauses.begin(), controls_.pauses.end(), 30));
  }
};

TEST_F(TorpedoBridgeTest, AutomaticFireDeflectedByAStrongVessel) {
  CContact& k = AddKrellan(*region_, 5, 9, Battlecruiser, 800, 2000);
  Open();
  EXPECT_TRUE(Said("TORPEDO CONTROL"));
  EXPECT_TRUE(Said("Select Mode?"));
  Press(0);  // Auto
  EXPECT_TRUE(Said("AUTO-FIRE ENGAGED"));
  EXPECT_EQ(SoundsOf(sound::AutomaticFire), 1);
  EXPECT_TRUE(Said("Target Selected: 1"));
  EXPECT_TRUE(Said("Torpedoes available: 25"));
  EXPECT_TRUE(Said("Number to fire?"));
  EXPECT_EQ(M().entryStep, EntryStep::AutoTorpedoCount);
  EXPECT_EQ(controls_.padColumn, 18);
  EXPECT_EQ(controls_.padLine, 4);
  Type(1);
  EXPECT_TRUE(Said("msg 1,0 TORPEDOES AWAY!!!"));
  EXPECT_EQ(SoundsOf(sound::TorpedoFired), 1);
  EXPECT_GE(k.GetPower(), 51);
  EXPECT_LE(k.GetPower(), 800 - 250);
  EXPECT_EQ(k.visible, 1);
  EXPECT_TRUE(Said("msg 1,0   1 torpedo deflected"));
  EXPECT_EQ(M().torpedoes, 24);
  EXPECT_EQ(powerAfterShots, 2995);
  EXPECT_EQ(M().commandState, CommandState::None);
  // Three steps in flight, each a tone higher, then the hit with its blast
  // and no tone.
  for (int n = 0; n < 3; ++n) EXPECT_EQ(SoundsOf(sound::TorpedoTone1 + n), 1) << n;
  EXPECT_EQ(SoundsOf(sound::TorpedoTone4), 0);
  EXPECT_GE(SoundsOf(sound::Blast), 1);
  EXPECT_GE(FramePauses(), 4 * 8);
  for (const TorpedoRecord& t : TorpedoLaunch(*bridge_)) EXPECT_FALSE(t.Live());
}

TEST_F(TorpedoBridgeTest, SalvoSizesOfNoneAboveFiveOrAboveTheStockAreRefused) {
  AddKrellan(*region_, 5, 9, Battlecruiser, 800, 2000);
  const struct {
    int mode, stock, count;
    bool fires;
  } cases[] = {
      {0, 25, 0, false}, {0, 25, 6, false}, {0, 3, 4, false}, {0, 3, 3, true},
      {1, 25, 0, false}, {1, 25, 6, false}, {1, 3, 4, false}, {1, 5, 5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.stock) + " " +
                 std::to_string(c.count));
    M().torpedoes = c.stock;
    M().SetPower(3000);
    controls_.course = 900;  // straight up, into empty space
    Open();
    Press(c.mode);
    Type(c.count);
    EXPECT_EQ(Canceled(), !c.fires);
    EXPECT_EQ(M().torpedoes, c.fires ? c.stock - c.count : c.stock);
    EXPECT_EQ(M().commandState, CommandState::None);
  }
}

TEST_F(TorpedoBridgeTest, NoLockBehindAStar) {
  AddKrellan(*region_, 5, 9, Destroyer, 200, 500);
  region_->SetSector(Star, 5, 7);
  Open();
  Press(0);
  EXPECT_TRUE(Said("msg 1,0 No Lock-on Attained"));
  EXPECT_TRUE(Canceled());
  EXPECT_EQ(M().torpedoes, 25);
  // Manual fire still knows its angle.
  Open();
  Press(1);
  EXPECT_TRUE(Said("Computed Angles:   0 "));
  EXPECT_EQ(controls_.padColumn, 16);
}

TEST_F(TorpedoBridgeTest, ManualTorpedoPassesTheMinesAndDestroysTheVesselBehind) {
  CContact& k = AddKrellan(*region_, 5, 10, Destroyer, 200, 500);
  CKrellanVessel* vessel = k.vessel;
  region_->SetSector(Mine, 5, 6);
  region_->SetSector(Mine, 5, 7);
  region_->SetSector(Mine, 5, 8);
  const int killed = M().enemiesKilled;
  FireManually({0});
  EXPECT_TRUE(Said("Input firing angles"));
  EXPECT_TRUE(Said("Torpedo 1 ?   0"));
  EXPECT_EQ(controls_.dialShown, std::vector<int>{0});  // the lock's bearing
  EXPECT_TRUE(Said("**** 1 KRELLAN VESSEL DESTROYED"));
  EXPECT_EQ(region_->SectorAt(5, 10), Empty);
  for (int col = 6; col <= 8; ++col) EXPECT_EQ(region_->SectorAt(5, col), Mine) << col;
  EXPECT_EQ(region_->SectorAt(5, 9), Empty);  // no mark is left behind
  EXPECT_EQ(k.active, 0);
  EXPECT_EQ(vessel->active, 0);
  EXPECT_EQ(vessel->power, -1);
  EXPECT_EQ(M().enemiesKilled, killed + 1);
  EXPECT_EQ(M().torpedoes, 24);
}

TEST_F(TorpedoBridgeTest, ATorpedoIntoEmptySpaceRisesInToneUntilItLeaves) {
  FireManually({0});  // from 5,5: five sectors, then out
  for (int n = 0; n < 5; ++n) EXPECT_EQ(SoundsOf(sound::TorpedoTone1 + n), 1) << n;
  EXPECT_EQ(SoundsOf(sound::TorpedoTone6), 0);
  EXPECT_EQ(FramePauses(), 6 * 8);
  EXPECT_EQ(M().torpedoes, 24);
  EXPECT_EQ(powerAfterShots, 2995);
  for (int col = 6; col <= 10; ++col) EXPECT_EQ(region_->SectorAt(5, col), Empty);
}

TEST_F(TorpedoBridgeTest, ACancelledDialFiresNothingAndLeavesNothingForTheNextOrder) {
  controls_.courses = {900, -1};
  Open();
  Press(1);
  Type(2);
  EXPECT_TRUE(Canceled());
  EXPECT_EQ(M().torpedoes, 25);
  EXPECT_EQ(M().GetPower(), 3000);
  EXPECT_EQ(M().commandState, CommandState::None);
  EXPECT_EQ(TorpedoesIn(TorpedoLaunch(*bridge_)), 0);
  // The next order fires its one torpedo, not the one aimed before.
  FireManually({90});
  EXPECT_EQ(M().torpedoes, 24);
  EXPECT_EQ(powerAfterShots, 2995);
}

TEST_F(TorpedoBridgeTest, WithoutTheComputerOnlyManualFire) {
  M().damage[MainComputer] = 100;
  controls_.pauses.clear();
  Open();
  EXPECT_TRUE(Said("Ship's Computer is damaged."));
  EXPECT_TRUE(Said("Only manual targetting available."));
  EXPECT_EQ(controls_.pauses, std::vector<int>{3000});
  EXPECT_TRUE(Said("MANUAL MODE ENGAGED"));
  EXPECT_EQ(M().entryStep, EntryStep::ManualTorpedoCount);

  M().damage[TorpedoControl] = 100;
  Open();
  EXPECT_FALSE(Said("TORPEDO CONTROL"));
  EXPECT_EQ(M().commandState, CommandState::None);
}

TEST_F(TorpedoBridgeTest, ComputedAnglesStayInsideTheMessageArea) {
  // Fifteen vessels around the ship: fifteen locks, nine angles on the line.
  int slot = 0;
  for (int row = 1; row <= 10 && slot < 15; ++row)
    for (int col = 1; col <= 10 && slot < 15; col += 3, ++slot)
      if (!(row == 5 && col == 5)) AddKrellan(*region_, row, col, Destroyer, 200, 500);
  Open();
  Press(1);
  std::string line;
  for (const std::string& t : controls_.texts)
    if (t.rfind("msg 2,0 Computed Angles: ", 0) == 0) line = t.substr(8);
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(TorpedoLocks(*bridge_).size(), 15u);
  EXPECT_LE(line.size(), static_cast<std::size_t>(kMsgColumns));
  EXPECT_EQ(line.size(), 17u + 9 * 4);
}

TEST_F(TorpedoBridgeTest, PlanetHitsAreReportedByWhatThePlanetWas) {
  const struct {
    int owner, colony, power;
    const char* report;
    int ownerAfter;
  } cases[] = {
      {Unallied, 0, 0, "** Unoccupied planet hit", Unallied},
      {Uga, 1, 100, "** UGA COLONY DESTROYED", Unallied},
      {Uga, 0, 100, "** UGA BASE DESTROYED", Unallied},
      {Uga, 1, 5000, "** UGA COLONY DEFLECTED TORPS", Uga},
      {KrellanOwner, 0, 100, "** KRELLAN BASE DESTROYED", Unallied},
      {KrellanOwner, 0, 5000, "** KRELLAN BASE DEFLECTED TORPS", KrellanOwner},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    SetUp();
    // The mission's first planet, moved into the ship's quadrant.
    CPlanet& p = region_->planets[0];
    ASSERT_GT(region_->planetCount, 0);
    p.SetPosition(region_->ShipQuadrantRow(), region_->ShipQuadrantCol());
    p.owner = c.owner;
    p.colony = c.colony;
    p.power = c.power;
    p.maxPower = 5000;
    p.damageThisAttack = 7;
    region_->SetSector(Planet, 2, 5);
    const int bases = M().stats.krellanBasesDestroyed;
    FireManually({90});
    EXPECT_TRUE(Said(c.report));
    EXPECT_EQ(p.owner, c.ownerAfter);
    const bool destroyed = c.power == 100;
    if (destroyed) { EXPECT_EQ(p.GetPower(), 0); }
    if (destroyed && c.owner == Uga) {
      EXPECT_EQ(p.colony, 0);
      EXPECT_EQ(p.damageThisAttack, 0);
    }
    EXPECT_EQ(M().stats.krellanBasesDestroyed,
              bases + (destroyed && c.owner == KrellanOwner ? 1 : 0));
    EXPECT_EQ(region_->SectorAt(2, 5), Planet);
  }
}

TEST_F(TorpedoBridgeTest, StarsStopTorpedoesAndStarbasesComplain) {
  AddStarbase(*region_, 2, region_->ShipQuadrantRow(), region_->ShipQuadrantCol(), 5000);
  region_->SetSector(Starbase, 5, 2);
  region_->SetSector(Star, 2, 5);
  FireManually({180, 90});
  EXPECT_TRUE(Said("msg 1,0 ** MESSAGE FROM STARBASE 2:"));
  EXPECT_TRUE(Said("msg 2,0   Watch where you are shooting!!!"));
  EXPECT_EQ(region_->SectorAt(5, 2), Starbase);
  EXPECT_EQ(region_->SectorAt(2, 5), Star);
  EXPECT_EQ(M().torpedoes, 23);
  EXPECT_EQ(powerAfterShots, 2990);
}

TEST_F(TorpedoBridgeTest, AZaldronCountsOnceHoweverOftenItIsHit) {
  for (const int power : {200, 0}) {
    SCOPED_TRACE(power);
    SetUp();
    CContact& z = AddZaldronAt(5, 8, power);
    FireManually({0});
    EXPECT_TRUE(Said("**** ZALDRON VESSEL DESTROYED"));
    EXPECT_EQ(z.active, 0);
    // A Zaldron already captured was counted when it was taken.
    EXPECT_EQ(M().stats.zaldronsEliminated, power > 0 ? 1 : 0);
  }
}

TEST_F(TorpedoBridgeTest, AutomaticSalvoIsSharedOverTheLocks) {
  // Two destroyers of 300, each 4.0 sectors away, score 390: five torpedoes
  // go round, three to the first and two to the second; both are destroyed
  // by the first torpedo that reaches each.
  AddKrellan(*region_, 5, 9, Destroyer, 300, 500);
  AddKrellan(*region_, 1, 5, Destroyer, 300, 500);
  GameSrand(99);
  Open();
  Press(0);
  EXPECT_TRUE(Said("Target Selected: 2"));
  Type(5);
  EXPECT_TRUE(Said("**** 2 KRELLAN VESSELS DESTROYED"));
  EXPECT_EQ(M().torpedoes, 20);
  EXPECT_EQ(powerAfterShots, 2975);
}

// A torpedo in flight shows its mark on the sector view, and the target
// blows up after it; a frame of each is kept to look at.
TEST_F(TorpedoBridgeTest, TheFlightIsDrawnOnTheSectorView) {
#ifdef KV_BUILD_DATA_DIR
  auto pack = std::make_shared<PackArchive>();
  ASSERT_TRUE(pack->OpenOnDisk(std::string(KV_BUILD_DATA_DIR) + "/bmp.pkf"));
  ASSERT_EQ(pictures_.LoadMissionPictures(pack, &controls_.BackBuffer()), 0);
#endif
  AddKrellan(*region_, 5, 9, Destroyer, 200, 500);
  bridge_->DrawSectorView(false, false);
  std::vector<int> marks;  // the torpedo marks on the grid at each frame
  int frames = 0;
  controls_.onPause = [&](int ms) {
    if (ms != 30) return;
    ++frames;
    int n = 0;
    for (int row = 1; row <= 10; ++row)
      for (int col = 1; col <= 10; ++col) n += region_->SectorAt(row, col) == Torpedo;
    marks.push_back(n);
#ifdef KV_SCREENSHOT_DIR
    if (frames == 12 || frames == 28) {
      std::filesystem::create_directories(KV_SCREENSHOT_DIR);
      plat::SavePng(controls_.BackBuffer(), std::string(KV_SCREENSHOT_DIR) + "/torpedo_frame" +
                                                std::to_string(frames) + ".png");
    }
#endif
  };
  FireManually({0});
  controls_.onPause = nullptr;
  ASSERT_GT(marks.size(), 24u);
  for (int f = 0; f < 24; ++f) EXPECT_EQ(marks[static_cast<std::size_t>(f)], 1) << f;
  EXPECT_EQ(marks[24], 0);  // the hit: the torpedo has ended
  EXPECT_TRUE(Said("**** 1 KRELLAN VESSEL DESTROYED"));
}

}  // namespace
