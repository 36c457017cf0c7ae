#include "core/phaser_rules.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/game_random.h"
#include "core/region.h"
#include "core/world_types.h"
#include "quadrant_scene.h"

namespace {

TEST(PhaserRules, EstimateAndHitOnTheAxes) {
  // On a row or a column the distance in tenths is exact, so the estimate
  // lands the vessel where the computer means it to: 40 disabled, -10 gone.
  const struct {
    int distance, strength;
    bool disableOnly;
    int estimate, hit;
    VesselHitResult result;
  } cases[] = {
      {50, 190, false, 100, 200, VesselHitResult::Destroyed},
      {50, 190, true, 75, 150, VesselHitResult::Disabled},
      {30, 4000, false, 1203, 4010, VesselHitResult::Destroyed},
      {30, 4000, true, 1188, 3960, VesselHitResult::Disabled},
      {10, 50, true, 1, 10, VesselHitResult::Disabled},  // the first strength that needs fire
  };
  for (const auto& c : cases) {
    const int e = PhaserPowerNeeded(c.distance, c.strength, c.disableOnly);
    EXPECT_EQ(e, c.estimate) << c.distance << " " << c.strength;
    const std::optional<int> h = PhaserHit(e, c.distance / 10.0);
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(*h, c.hit) << c.distance << " " << c.strength;
    EXPECT_EQ(ResultOfVesselHit(c.strength - *h), c.result) << c.distance << " " << c.strength;
  }
}

TEST(PhaserRules, EstimateNeedsNothingForWhatIsAlreadyDisabledOrAtNoDistance) {
  EXPECT_EQ(PhaserPowerNeeded(50, 49, true), 0);
  EXPECT_EQ(PhaserPowerNeeded(50, 10, true), 0);
  EXPECT_EQ(PhaserPowerNeeded(50, 49, false), 29);  // 5.0 * 59 * 0.1
  EXPECT_EQ(PhaserPowerNeeded(0, 500, false), 0);
}

TEST(PhaserRules, HitOutcomeThresholds) {
  EXPECT_EQ(ResultOfVesselHit(50), VesselHitResult::Damaged);
  EXPECT_EQ(ResultOfVesselHit(49), VesselHitResult::Disabled);
  EXPECT_EQ(ResultOfVesselHit(1), VesselHitResult::Disabled);
  EXPECT_EQ(ResultOfVesselHit(0), VesselHitResult::Destroyed);
  EXPECT_EQ(ResultOfVesselHit(-10), VesselHitResult::Destroyed);
}

TEST(PhaserRules, DistanceZeroFiresNothing) {
  EXPECT_EQ(SectorDistance(4, 4, 4, 4), 0.0);
  EXPECT_FALSE(PhaserHit(100, 0.0).has_value());
  EXPECT_EQ(PhaserHit(100, SectorDistance(4, 4, 7, 8)), 200);  // 3-4-5
}

PhaserTarget Target(int row, int col, int side, int assigned, int strength = 300,
                    bool disableOnly = false) {
  PhaserTarget t;
  t.row = row;
  t.col = col;
  t.side = side;
  t.strength = strength;
  t.disableOnly = disableOnly;
  t.powerAssigned = assigned;
  t.mayBeDisabled = true;
  return t;
}

TEST(PhaserRules, LeftoverIsSharedByAllTargetsButGivenOnlyToEntriesWithAShare) {
  // The middle target is disable-only and already disabled: it is not fired
  // at, yet it counts when the leftover 30 is divided, so 10 stay behind.
  const std::vector<PhaserTarget> targets = {Target(2, 3, 101, 100), Target(4, 5, 102, 0, 45, true),
                                             Target(6, 7, 1, 50)};
  PhaserFireList list;
  EXPECT_EQ(DistributePhaserPower(targets, 180, list), 170);
  EXPECT_EQ(list[0].power, 110);
  EXPECT_EQ(list[0].side, 101);
  EXPECT_EQ(list[0].row, 2);
  EXPECT_EQ(list[0].col, 3);
  EXPECT_TRUE(list[1].Empty());
  EXPECT_EQ(list[2].power, 60);
  EXPECT_EQ(list[2].side, 1);
  EXPECT_EQ(list[2].row, 6);
  EXPECT_EQ(list[2].col, 7);
  for (std::size_t i = 3; i < list.size(); ++i) EXPECT_TRUE(list[i].Empty()) << i;
}

TEST(PhaserRules, DisableOnlyTargetBelowFiftyGetsNoShareEvenWithPowerAssigned) {
  // A manual figure typed for it does not count: it is not to be hit again.
  const std::vector<PhaserTarget> targets = {Target(2, 3, 101, 40, 45, true),
                                             Target(4, 5, 102, 40, 60, true)};
  PhaserFireList list;
  EXPECT_EQ(DistributePhaserPower(targets, 80, list), 60);  // 40 + (40 / 2)
  EXPECT_TRUE(list[0].Empty());
  EXPECT_EQ(list[1].power, 60);
}

TEST(PhaserRules, OnlyTheFirstSixTargetsAreFiredAt) {
  std::vector<PhaserTarget> targets;
  for (int i = 0; i < 8; ++i) targets.push_back(Target(1 + i, 1, 100 + i, 100));
  PhaserFireList list;
  // 800 in shares, 200 left over over eight targets: 25 more for each of six.
  EXPECT_EQ(DistributePhaserPower(targets, 1000, list), 6 * 125);
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].power, 125) << i;
    EXPECT_EQ(list[i].side, 100 + static_cast<int>(i));
  }
}

TEST(PhaserRules, ShortAllocationRunsOutInListOrder) {
  const std::vector<PhaserTarget> targets = {Target(2, 2, 101, 100), Target(3, 3, 102, 100),
                                             Target(4, 4, 103, 100)};
  PhaserFireList list;
  list[2] = PhaserFireEntry{7, 999, 9, 9};  // left from an earlier order
  EXPECT_EQ(DistributePhaserPower(targets, 150, list), 150);
  EXPECT_EQ(list[0].power, 100);
  EXPECT_EQ(list[1].power, 50);
  EXPECT_TRUE(list[2].Empty());
}

// The ship in quadrant 3,4, sector 5,5.
TEST(PhaserRules, IdentifiesSeenArmedContactsThenTheKrellanBase) {
  QuadrantScene s;
  s.Contact(0, 5, 7, 103, 300, 1);                    // seen
  s.Contact(1, 6, 6, 104, 300, 1).active = 0;         // a free slot
  s.Contact(2, 2, 2, 105, 300, 0);                    // a Krellan out of sight
  s.Contact(3, 9, 9, CContact::kZaldronTag, 600, 0);  // cloaked at full power
  s.Contact(4, 3, 3, CContact::kZaldronTag, 80, 0);   // too weak to cloak
  s.Contact(5, 1, 1, 106, 0, 1);                      // captured
  s.Contact(6, 5, 5, 107, 300, 1);                    // in the ship's own sector
  s.Contact(7, 8, 5, 108, 500, 1);                    // seen, three rows off
  s.KrellanBase(2, 5, KrellanOwner, 2000);

  const std::vector<PhaserTarget> all = IdentifyPhaserTargets(*s.r);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].side, 103);
  EXPECT_EQ(all[0].distance, 20);
  EXPECT_EQ(all[0].strength, 300);
  EXPECT_TRUE(all[0].mayBeDisabled);
  EXPECT_FALSE(all[0].disableOnly);
  EXPECT_EQ(all[1].side, CContact::kZaldronTag);
  EXPECT_EQ(all[1].distance, 28);  // 2 and 2: 2.83 sectors
  EXPECT_EQ(all[2].side, 108);
  EXPECT_EQ(all[2].row, 8);
  EXPECT_EQ(all[3].side, 0);
  EXPECT_EQ(all[3].row, 2);
  EXPECT_EQ(all[3].col, 5);
  EXPECT_EQ(all[3].distance, 30);
  EXPECT_EQ(all[3].strength, 2000);
  EXPECT_FALSE(all[3].mayBeDisabled);

  // Without Short Range Sensors only what lies two sectors around is seen.
  s.r->mission.damage[ShortRangeSensors] = 30;
  const std::vector<PhaserTarget> near = IdentifyPhaserTargets(*s.r);
  ASSERT_EQ(near.size(), 2u);
  EXPECT_EQ(near[0].side, 103);
  EXPECT_EQ(near[1].side, CContact::kZaldronTag);
}

TEST(PhaserRules, NoBaseTargetFromOrbitOrOnAPlanetNotHeldByTheKrellans) {
  QuadrantScene s;
  s.KrellanBase(2, 5, Uga, 2000);
  EXPECT_TRUE(IdentifyPhaserTargets(*s.r).empty());
  s.r->planets[0].owner = KrellanOwner;
  EXPECT_EQ(IdentifyPhaserTargets(*s.r).size(), 1u);
  s.r->mission.row = 21;  // sector 2,5: in orbit over the base
  EXPECT_TRUE(IdentifyPhaserTargets(*s.r).empty());
}

TEST(PhaserRules, OffAxisEstimateFallsShortOfABattlecruiser) {
  // The estimate works on the distance in whole tenths, the hit on the true
  // distance: one row and two columns off is 2.236 sectors, estimated as
  // 2.2, and the battlecruiser survives the "destroy" figure.
  QuadrantScene s;
  s.Contact(0, 6, 7, 103, 4000, 1);
  std::vector<PhaserTarget> targets = IdentifyPhaserTargets(*s.r);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].distance, 22);
  EXPECT_EQ(EstimatePhaserPower(targets), 882);  // 2.2 * 4010 * 0.1
  const std::optional<int> h = PhaserHit(882, SectorDistance(5, 5, 6, 7));
  ASSERT_TRUE(h.has_value());
  EXPECT_EQ(*h, 3944);
  EXPECT_EQ(ResultOfVesselHit(4000 - *h), VesselHitResult::Damaged);
}

TEST(PhaserRules, EstimateSumsAndStoresPerTarget) {
  std::vector<PhaserTarget> targets = {Target(5, 10, 101, 0, 190), Target(5, 10, 102, 0, 190, true),
                                       Target(5, 10, 103, 999, 30, true)};
  for (PhaserTarget& t : targets) t.distance = 50;
  EXPECT_EQ(EstimatePhaserPower(targets), 175);
  EXPECT_EQ(targets[0].powerAssigned, 100);
  EXPECT_EQ(targets[1].powerAssigned, 75);
  EXPECT_EQ(targets[2].powerAssigned, 0);
}

TEST(PhaserRules, LockDrawsOnlyForAMovedWarship) {
  EXPECT_EQ(LockHoldChance(2), 95);
  EXPECT_EQ(LockHoldChance(3), 60);
  EXPECT_EQ(LockHoldChance(60), 60);
  EXPECT_EQ(LockHoldChance(61), 20);

  GameSrand(7);
  const std::uint32_t start = GameRandState();
  EXPECT_TRUE(PhaserLockHolds(false, false, 90));
  EXPECT_TRUE(PhaserLockHolds(true, true, 90));
  EXPECT_EQ(GameRandState(), start);

  // Over many seeded draws the lock holds exactly when the hand draw is
  // below the chance, one draw each.
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    GameSrand(seed);
    const bool expected = GameRand() % 100 < 20;
    const std::uint32_t after = GameRandState();
    GameSrand(seed);
    EXPECT_EQ(PhaserLockHolds(true, false, 90), expected) << seed;
    EXPECT_EQ(GameRandState(), after) << seed;
  }
}

}  // namespace
