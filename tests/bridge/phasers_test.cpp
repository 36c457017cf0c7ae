// The phasers on the bridge: the phaser order in both modes with its
// refusals, and what the shots do. The arithmetic alone (targets, estimates,
// shares, hits) is in tests/core/phaser_rules_test.cpp.
#include "bridge/phasers.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game_random.h"
#include "media/pack_archive.h"
#include "media/sound_table.h"
#include "platform/keys.h"
#include "region_builders.h"
#include "weapons_fixture.h"

namespace {

constexpr int kF8 = 7;

class PhaserBridgeTest : public WeaponBridgeTest {
 protected:
  void Open() { OpenCommand(kF8); }
};

// A Krellan of strength 190 at 5.0 sectors: 100 units destroy it, 75 leave
// it disabled at strength 40.
TEST_F(PhaserBridgeTest, AutomaticFireDestroysOrDisables) {
  struct Case {
    bool zaldron;
    int disableAnswer;  // 0 Yes, 1 No
    int estimate;
    int strengthAfter;
    const char* hitLine;
    const char* outcome;
  };
  const std::vector<Case> cases = {
      {false, 1, 100, -1, "* 200 unit hit on KRELLAN in 5,10", "**** KRELLAN VESSEL DESTROYED"},
      {false, 0, 75, 40, "* 150 unit hit on KRELLAN in 5,10", "**** KRELLAN VESSEL DISABLED"},
      {true, 1, 100, -1, "* 200 unit hit on ZALDRON in 5,10", "**** ZALDRON VESSEL DESTROYED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    SetUp();
    CKrellanVessel* vessel = nullptr;
    CContact* target = nullptr;
    if (c.zaldron) {
      target = &AddZaldronAt(5, 10, 190);
    } else {
      target = &AddKrellan(*region_, 5, 10, Destroyer, 190, 500);
      vessel = target->vessel;
    }
    const int killed = M().enemiesKilled;
    Open();
    EXPECT_TRUE(Said("Power Available: 3000 units"));
    Press(0);  // Auto
    EXPECT_TRUE(Said("Targets identified: 1"));
    EXPECT_TRUE(Said("Target to be disabled?"));
    Press(c.disableAnswer);
    EXPECT_TRUE(Said("Est. power required: " + std::string(c.estimate < 100 ? "  " : " ") +
                     std::to_string(c.estimate) + " units"));
    EXPECT_EQ(M().entryStep, EntryStep::PhaserPower);
    Type(c.estimate);
    EXPECT_TRUE(Said(c.hitLine));
    EXPECT_TRUE(Said(c.outcome));
    EXPECT_EQ(powerAfterShots, 3000 - c.estimate);
    EXPECT_EQ(M().commandState, CommandState::None);
    const bool destroyed = c.strengthAfter < 0;
    EXPECT_EQ(region_->SectorAt(5, 10), destroyed ? Empty : (c.zaldron ? Zaldron : Krellan));
    EXPECT_EQ(target->active, destroyed ? 0 : 1);
    EXPECT_EQ(M().enemiesKilled, killed + (destroyed ? 1 : 0));
    EXPECT_EQ(M().stats.zaldronsEliminated, destroyed && c.zaldron ? 1 : 0);
    if (destroyed) {
      EXPECT_EQ(target->vessel, nullptr);
      if (vessel != nullptr) {
        EXPECT_EQ(vessel->active, 0);
        EXPECT_EQ(vessel->power, -1);
      }
    } else {
      EXPECT_EQ(target->GetPower(), c.strengthAfter);
    }
    // The beam went out, with the phaser sound.
    EXPECT_NE(std::count(controls_.sounds.begin(), controls_.sounds.end(), sound::ShipPhasers), 0);
  }
}

TEST_F(PhaserBridgeTest, AutomaticFireRefusals) {
  // No target at all.
  Open();
  Press(0);
  EXPECT_TRUE(Said("* NO TARGETS IDENTIFIED *"));
  EXPECT_TRUE(Canceled());
  EXPECT_EQ(M().commandState, CommandState::None);

  // The one vessel is already disabled and is to be disabled only.
  CContact& weak = AddKrellan(*region_, 2, 2, Destroyer, 40, 500);
  Open();
  Press(0);
  Press(0);  // Yes
  EXPECT_TRUE(Said("** All targets already disabled **"));
  EXPECT_TRUE(Canceled());

  // Two of them, all to be disabled: the power question comes, and then the
  // refusal.
  AddKrellan(*region_, 8, 8, Destroyer, 30, 500);
  Open();
  Press(0);
  EXPECT_TRUE(Said("Any targets to be disabled?"));
  Press(2);  // All
  Type(10);
  EXPECT_TRUE(Said("** All targets already disabled **"));
  EXPECT_TRUE(Canceled());
  EXPECT_EQ(M().GetPower(), 3000);
  EXPECT_EQ(weak.GetPower(), 40);
}

TEST_F(PhaserBridgeTest, PerVesselQuestionsMarkOnlyTheAnsweredOnes) {
  AddKrellan(*region_, 5, 8, Destroyer, 200, 500);
  AddKrellan(*region_, 5, 9, Destroyer, 200, 500);
  Open();
  Press(0);
  Press(0);  // Yes: ask each
  EXPECT_TRUE(Said("Disable vessel in Sector 5,8?"));
  Press(0);
  EXPECT_TRUE(Said("msg 4,32 YES"));
  EXPECT_TRUE(Said("Disable vessel in Sector 5,9?"));
  Press(1);
  EXPECT_TRUE(Said("msg 5,32 NO"));
  const std::vector<PhaserTarget>& t = PhaserTargets(*bridge_);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_TRUE(t[0].disableOnly);
  EXPECT_FALSE(t[1].disableOnly);
  // 3.0 * 160 * 0.1 = 48 and 4.0 * 210 * 0.1 = 84.
  EXPECT_TRUE(Said("Est. power required:  132 units"));
}

TEST_F(PhaserBridgeTest, PowerUpToMainPowerIsAccepted) {
  for (const int extra : {0, 1}) {
    SCOPED_TRACE(extra);
    SetUp();
    CContact& k = AddKrellan(*region_, 5, 10, Battlecruiser, 2000, 2000);
    M().SetPower(500);
    Open();
    Press(0);
    Press(1);
    Type(500 + extra);
    EXPECT_EQ(Canceled(), extra == 1);
    EXPECT_EQ(M().GetPower(), extra == 1 ? 500 : 0);
    EXPECT_EQ(k.GetPower(), extra == 1 ? 2000 : 1000);
  }
}

TEST_F(PhaserBridgeTest, ManualTargetCountsFromOneToSix) {
  for (const int n : {0, 7}) {
    Open();
    Press(1);  // Manual
    EXPECT_TRUE(Said("Number of Targets?"));
    Type(n);
    EXPECT_TRUE(Canceled()) << n;
  }
  Open();
  Press(1);
  Type(6);
  EXPECT_EQ(region_->selectionMode, SelectionMode::PhaserTarget);
  for (int k = 0; k < 6; ++k) {
    EXPECT_TRUE(Said("Target " + std::to_string(k + 1) + " Sector?"));
    Click(1, k + 1);
    EXPECT_EQ(bridge_->manualTargets.size(), static_cast<std::size_t>(k + 1));
    EXPECT_TRUE(Said("1," + std::to_string(k + 1) + " [0]"));
    Type(10);
  }
  EXPECT_FALSE(Canceled());
  EXPECT_FALSE(bridge_->manualTargetPick);
  EXPECT_TRUE(bridge_->manualTargets.empty());
  EXPECT_TRUE(Said("Total power allocated 60 units"));
  EXPECT_TRUE(Said("Sector empty - 10 unit power wasted"));
  EXPECT_EQ(powerAfterShots, 2940);
}

TEST_F(PhaserBridgeTest, ManualPicksOfOurOwnAreRefused) {
  struct Case {
    int row, col;
    const char* refusal;
  };
  AddStarbase(*region_, 1, region_->ShipQuadrantRow(), region_->ShipQuadrantCol(), 5000);
  region_->SetSector(Starbase, 3, 3);
  for (const Case& c : {Case{5, 5, "That's our ship!!!"}, Case{3, 3, "That's our base!!!"}}) {
    SCOPED_TRACE(c.refusal);
    Open();
    Press(1);
    Type(2);
    Click(c.row, c.col);
    EXPECT_TRUE(Said(c.refusal));
    EXPECT_TRUE(Canceled());
    EXPECT_FALSE(bridge_->manualTargetPick);
    EXPECT_EQ(region_->selectionMode, SelectionMode::None);
    EXPECT_EQ(M().GetPower(), 3000);
  }
}

TEST_F(PhaserBridgeTest, ManualShotIntoEmptySpaceWastesItsPower) {
  Open();
  Press(1);
  Type(1);
  Click(2, 2);
  EXPECT_EQ(M().entryStep, EntryStep::PhaserTargetPower);
  Type(100);
  EXPECT_TRUE(Said("Sector empty - 100 unit power wasted"));
  EXPECT_EQ(powerAfterShots, 2900);
  // A beam from the ship's sector to the target's went out.
  EXPECT_TRUE(Said("** PHASERS ENERGIZING ***"));
}

// Two lines a shot: the eighth line waits for the captain, clears the area
// and starts on line 1 again.
TEST_F(PhaserBridgeTest, FireMessagesStartAgainAfterSevenLines) {
  const int sectors[4][2] = {{5, 7}, {5, 3}, {3, 5}, {7, 5}};  // 2.0 sectors away
  for (const auto& at : sectors) AddKrellan(*region_, at[0], at[1], Destroyer, 60, 500);
  Open();
  Press(1);
  Type(4);
  controls_.pauses.clear();
  for (const auto& at : sectors) {
    Click(at[0], at[1]);
    EXPECT_TRUE(Said(std::to_string(at[0]) + "," + std::to_string(at[1]) + " [14]"));
    Type(5);
  }
  EXPECT_TRUE(Said("msg 7,0 * 25 unit hit on KRELLAN in 7,5"));
  EXPECT_TRUE(Said("msg 1,0 **** KRELLAN VESSEL DISABLED"));
  EXPECT_NE(std::count(controls_.pauses.begin(), controls_.pauses.end(), 1500), 0);
  for (const CContact& c : region_->contacts) {
    if (c.active != 0) { EXPECT_EQ(c.GetPower(), 35); }
  }
}

// The beam goes out in green from the ship's cell before the target blows
// up; a frame of each is kept to look at.
TEST_F(PhaserBridgeTest, TheBeamIsDrawnBeforeTheExplosion) {
#ifdef KV_BUILD_DATA_DIR
  auto pack = std::make_shared<PackArchive>();
  ASSERT_TRUE(pack->OpenOnDisk(std::string(KV_BUILD_DATA_DIR) + "/bmp.pkf"));
  ASSERT_EQ(pictures_.LoadMissionPictures(pack, &controls_.BackBuffer()), 0);
#endif
  AddKrellan(*region_, 5, 10, Destroyer, 190, 500);
  bridge_->DrawSectorView(false, false);
  const plat::Rect view = bridge_->Layout().SectorView();
  std::vector<int> greenPerFrame;
  controls_.onPause = [&](int ms) {
    if (ms != 30) return;  // the animation's frames
    greenPerFrame.push_back(Count(view, plat::Rgb(0, 255, 0)));
#ifdef KV_SCREENSHOT_DIR
    const int frame = static_cast<int>(greenPerFrame.size());
    if (frame == 3 || frame == 12) {
      std::filesystem::create_directories(KV_SCREENSHOT_DIR);
      plat::SavePng(controls_.BackBuffer(), std::string(KV_SCREENSHOT_DIR) + "/phaser_frame" +
                                                std::to_string(frame) + ".png");
    }
#endif
  };
  Open();
  Press(0);
  Press(1);
  Type(100);
  controls_.onPause = nullptr;
  ASSERT_GT(greenPerFrame.size(), 5u);
  for (std::size_t f = 0; f < 4; ++f) EXPECT_GT(greenPerFrame[f], 0) << f;
  EXPECT_EQ(greenPerFrame.back(), 0);
  EXPECT_TRUE(Said("**** KRELLAN VESSEL DESTROYED"));
}

// The first draw of the shots decides a moved target's lock: a seed is
// chosen whose first draw loses it (or keeps it) at the 20 % chance.
int SeedWhoseFirstDraw(bool below20) {
  for (int seed = 1;; ++seed) {
    GameSrand(seed);
    if ((GameRand() % 100 < 20) == below20) return seed;
  }
}

TEST_F(PhaserBridgeTest, AMovedTargetMayShakeTheLock) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "kept" : "lost");
    SetUp();
    CContact& far = AddZaldronAt(1, 10, 600);  // 6.4 sectors: 20 in 100
    far.spare = 1;                             // moved in the manoeuvres
    CContact& near = AddKrellan(*region_, 5, 7, Destroyer, 300, 500);
    Open();
    Press(1);
    Type(2);
    Click(1, 10);
    Type(100);
    Click(5, 7);
    GameSrand(SeedWhoseFirstDraw(keep));
    Type(50);
    EXPECT_EQ(Said("* LOCK ON LOST - FIRING ABORTED *"), !keep);
    // The computer calls whatever it tracks a Krellan.
    EXPECT_EQ(Said("KRELLAN moved - lock on kept"), keep);
    EXPECT_EQ(far.GetPower() < 600, keep);
    // The next entry fires all the same.
    EXPECT_EQ(near.GetPower(), 300 - 250);
    EXPECT_EQ(powerAfterShots, 3000 - 50 - (keep ? 100 : 0));
  }
}

TEST_F(PhaserBridgeTest, ANewOrderStartsWithAnEmptyFireList) {
  Open();
  Press(1);
  Type(1);
  Click(2, 2);
  Type(100);
  ASSERT_FALSE(PhaserFire(*bridge_)[0].Empty());
  Open();
  for (const PhaserFireEntry& e : PhaserFire(*bridge_)) EXPECT_TRUE(e.Empty());
  bridge_->TypeKey(plat::key::Escape);
  EXPECT_TRUE(PhaserTargets(*bridge_).empty());

  // Without the main computer only manual fire is left, after a notice.
  M().damage[MainComputer] = 100;
  controls_.pauses.clear();
  Open();
  EXPECT_TRUE(Said("Only manual targetting available."));
  EXPECT_EQ(controls_.pauses, std::vector<int>{3000});
  EXPECT_EQ(M().entryStep, EntryStep::PhaserTargetCount);
  EXPECT_TRUE(controls_.padOpen);
}

}  // namespace
