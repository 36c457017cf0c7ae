#include "core/torpedo_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/game_random.h"
#include "quadrant_scene.h"
#include "tests/support/draws.h"

namespace {

// The first seed whose first draw gives a chance figure (0..99) that is, or
// is not, inside the quarter that throws the helm off.
std::uint32_t SeedWithChance(bool inside) {
  for (std::uint32_t seed = 1;; ++seed) {
    if ((HandDraws(seed, 1)[0] % 100 < 25) == inside) return seed;
  }
}

TEST(TorpedoRules, DamageIsOneDrawInItsRange) {
  const std::vector<int> hand = HandDraws(11, 3);
  GameSrand(11);
  for (int d : hand) EXPECT_EQ(TorpedoDamage(), 250 + d % 500);
  GameSrand(5);
  for (int i = 0; i < 2000; ++i) {
    const int d = TorpedoDamage();
    ASSERT_GE(d, kTorpedoDamageMin);
    ASSERT_LE(d, kTorpedoDamageMax);
  }
}

TEST(TorpedoRules, CalculatorFigures) {
  const struct {
    int shipRow, shipCol, qr, qc, sr, sc;
    int row, col, bearing, distance;
  } cases[] = {
      {44, 55, 5, 6, 5, 6, 44, 55, 0, 0},      // the ship's own sector
      {50, 50, 5, 6, 1, 1, 40, 50, 900, 100},  // a quadrant straight up
      {50, 50, 6, 6, 1, 1, 50, 50, 0, 0},
      {50, 50, 6, 5, 1, 1, 50, 40, 1800, 100},  // a quadrant to the left
      {0, 0, 10, 1, 10, 5, 99, 4, 2723, 990},   // still within reach
      {0, 0, 10, 1, 10, 6, 99, 5, 2728, 991},   // 99.1 sectors
  };
  for (const auto& c : cases) {
    const TargetCalculation calc = CalculateTarget(c.shipRow, c.shipCol, c.qr, c.qc, c.sr, c.sc);
    EXPECT_EQ(calc.target, (TrajectoryPoint{c.row, c.col})) << c.row << "," << c.col;
    EXPECT_EQ(calc.bearing, c.bearing) << c.row << "," << c.col;
    EXPECT_EQ(calc.distance, c.distance) << c.row << "," << c.col;
  }
  EXPECT_FALSE(BeyondTopSpeed(990));
  EXPECT_TRUE(BeyondTopSpeed(991));
}

TEST(TorpedoRules, TransferOffsetDrawsInTheirOrder) {
  const std::uint32_t quarter = SeedWithChance(true);
  const std::uint32_t rest = SeedWithChance(false);
  const std::vector<int> q = HandDraws(quarter, 5);
  const TargetOffset none{};
  const TargetOffset near{-1 + q[1] % 3, -1 + q[2] % 3};
  // Beyond 5.0 quadrants the near pair is still drawn, then replaced.
  const TargetOffset far{-2 + q[3] % 5, -2 + q[4] % 5};
  const struct {
    int distance;
    std::uint32_t seed;
    int draws;
    TargetOffset offset;
  } cases[] = {
      {300, quarter, 1, none}, {301, quarter, 3, near}, {301, rest, 1, none},
      {500, quarter, 3, near}, {501, quarter, 5, far},  {501, rest, 1, none},
      {990, quarter, 5, far},  {991, quarter, 0, none}, {0, quarter, 1, none},
  };
  for (const auto& c : cases) {
    TargetOffset got;
    EXPECT_EQ(DrawsTaken(c.seed, [&] { got = DrawTransferOffset(c.distance); }), c.draws)
        << c.distance;
    EXPECT_EQ(got, c.offset) << c.distance;
  }
}

TEST(TorpedoRules, OffsetMovesTheTargetOnlyWhenBothPartsAreNonzero) {
  const struct {
    TrajectoryPoint target;
    TargetOffset offset;
    TrajectoryPoint moved;
  } cases[] = {
      {{40, 40}, {1, 0}, {40, 40}}, {{40, 40}, {0, -2}, {40, 40}}, {{40, 40}, {1, -2}, {41, 38}},
      {{0, 1}, {-2, -2}, {0, 0}},   {{99, 98}, {2, 1}, {99, 99}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ApplyTransferOffset(c.target, c.offset), c.moved)
        << c.target.row << "," << c.target.col;
}

TEST(TorpedoRules, TransferDrawsOnlyWhenAcceptedWithinReach) {
  const std::uint32_t quarter = SeedWithChance(true);
  const TargetCalculation reach = CalculateTarget(0, 0, 6, 6, 1, 1);  // 70.7 sectors
  const TargetCalculation beyond = CalculateTarget(0, 0, 10, 1, 10, 6);

  std::optional<TrajectoryPoint> got;
  EXPECT_EQ(DrawsTaken(quarter, [&] { got = TransferTarget(reach, false); }), 0);
  EXPECT_FALSE(got.has_value());
  EXPECT_EQ(DrawsTaken(quarter, [&] { got = TransferTarget(beyond, true); }), 0);
  EXPECT_FALSE(got.has_value());

  EXPECT_EQ(DrawsTaken(quarter, [&] { got = TransferTarget(reach, true); }), 5);
  ASSERT_TRUE(got.has_value());
  const std::vector<int> q = HandDraws(quarter, 5);
  const TargetOffset far{-2 + q[3] % 5, -2 + q[4] % 5};
  EXPECT_EQ(*got, ApplyTransferOffset(reach.target, far));
}

// --- the salvo -----------------------------------------------------------------------------------

TEST(TorpedoRules, LocksNeedAClearPathOnlyWhenAsked) {
  QuadrantScene s;                  // the ship at 5,5
  s.Contact(0, 5, 9, 103, 300, 1);  // behind a star at 5,7
  s.Put(Star, 5, 7);
  s.Contact(1, 1, 5, 104, 300, 1);  // behind a mine and a vessel: both let torpedoes by
  s.Put(Mine, 4, 5);
  s.Contact(2, 3, 5, 105, 300, 1);
  s.Put(Krellan, 3, 5);
  s.Contact(3, 9, 9, 106, 300, 0);  // out of sight
  s.Contact(4, 9, 1, 107, 0, 1);    // captured
  s.KrellanBase(8, 2, KrellanOwner, 2000);
  s.Put(Starbase, 7, 4);  // beside the path to the base (6,4 and 7,3)
  const std::vector<TorpedoLock> all = LockOn(*s.r, false);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].bearing, 0);
  EXPECT_EQ(all[0].distance, 40);
  EXPECT_EQ(all[0].strength, 300);
  EXPECT_EQ(all[1].bearing, 900);
  EXPECT_EQ(all[3].strength, 0);  // the base, locked on as a place
  EXPECT_EQ(all[3].distance, 42);

  const std::vector<TorpedoLock> clear = LockOn(*s.r, true);
  ASSERT_EQ(clear.size(), 3u);
  EXPECT_EQ(clear[0].bearing, 900);
  EXPECT_EQ(clear[2].strength, 0);
  s.Put(Starbase, 7, 3);
  EXPECT_EQ(LockOn(*s.r, true).size(), 2u);
}

TEST(TorpedoRules, SalvoScores) {
  const struct {
    int distance, strength, score;
  } cases[] = {
      {40, 300, 390},    // 400 - 10 beats 100 / 0.4
      {10, 300, 1000},   // 100 / 0.1
      {10, 50, 397},     // 25 / 0.1 = 250 falls short of 397
      {20, 0, 395},      // a base counts by distance only
      {990, 4000, 152},  // 400 - 247.5 = 152.5; 100 / 9.9 = 10
  };
  for (const auto& c : cases)
    EXPECT_EQ(SalvoScore(c.distance, c.strength), c.score) << c.distance << " " << c.strength;
}

std::vector<int> Courses(const LaunchList& list) {
  std::vector<int> out;
  for (const TorpedoRecord& t : list) out.push_back(t.course);
  return out;
}

TEST(TorpedoRules, SalvoGoesToTheTopLocksThenInTurn) {
  LaunchList list;
  // Two locks of 390: nothing reaches 400, so the five go round: 3 and 2.
  std::vector<TorpedoLock> even = {{100, 40, 300, 0}, {200, 40, 300, 0}};
  AssignSalvo(even, 5, 5, 5, list);
  EXPECT_EQ(Courses(list), (std::vector<int>{100, 200, 100, 200, 100}));
  EXPECT_EQ(TorpedoesIn(list), 5);

  // 1000 and 390, none below 300: one for the top lock, then round from the
  // top again: 3 and 2.
  std::vector<TorpedoLock> top = {{200, 40, 300, 0}, {100, 10, 300, 0}};
  AssignSalvo(top, 5, 5, 5, list);
  EXPECT_EQ(Courses(list), (std::vector<int>{100, 100, 200, 100, 200}));
  EXPECT_EQ(top[0].score, 1000);
  EXPECT_EQ(top[0].bearing, 100);

  // A lock below 300 denies the top locks their own torpedo: straight round.
  std::vector<TorpedoLock> low = {{100, 10, 300, 0}, {200, 20, 300, 0}, {300, 990, 10, 0}};
  AssignSalvo(low, 4, 5, 5, list);
  EXPECT_EQ(Courses(list), (std::vector<int>{100, 200, 300, 100, -1}));

  // Every top lock gets its own before the round begins.
  std::vector<TorpedoLock> tops = {{100, 10, 300, 0}, {200, 20, 300, 0}, {300, 40, 300, 0}};
  AssignSalvo(tops, 5, 5, 5, list);
  EXPECT_EQ(Courses(list), (std::vector<int>{100, 200, 100, 200, 300}));
  for (const TorpedoRecord& t : list) {
    EXPECT_EQ(t.startRow, 5);
    EXPECT_EQ(t.startCol, 5);
    EXPECT_EQ(t.steps, 0);
  }
}

TEST(TorpedoRules, EqualScoresMayChangePlaces) {
  // The exchange sort swaps a later, higher lock into place: the two locks
  // of 390 behind the top one come out in another order than they went in.
  std::vector<TorpedoLock> locks = {{100, 40, 300, 0}, {200, 40, 300, 0}, {300, 10, 300, 0}};
  LaunchList list;
  AssignSalvo(locks, 3, 5, 5, list);
  EXPECT_EQ(locks[0].bearing, 300);
  EXPECT_EQ(locks[1].bearing, 200);
  EXPECT_EQ(locks[2].bearing, 100);
  EXPECT_EQ(Courses(list), (std::vector<int>{300, 300, 200, -1, -1}));
}

TEST(TorpedoRules, FlightFollowsTheCourseUntilItLeavesTheQuadrant) {
  TorpedoRecord t = LaunchTorpedo(900, 5, 5);  // straight up
  std::vector<TrajectoryPoint> path;
  while (AdvanceTorpedo(t)) path.push_back({t.row, t.col});
  EXPECT_EQ(path.size(), 4u);
  EXPECT_EQ(path.back(), (TrajectoryPoint{1, 5}));
  EXPECT_FALSE(t.Live());

  TorpedoRecord d = LaunchTorpedo(450, 5, 5);  // up and to the right
  ASSERT_TRUE(AdvanceTorpedo(d));
  EXPECT_EQ((TrajectoryPoint{d.row, d.col}), (TrajectoryPoint{4, 6}));

  TorpedoRecord shallow = LaunchTorpedo(100, 5, 1);  // 10 degrees: one row in six columns
  std::vector<TrajectoryPoint> seen;
  while (AdvanceTorpedo(shallow)) seen.push_back({shallow.row, shallow.col});
  ASSERT_EQ(seen.size(), 9u);
  EXPECT_EQ(seen[2], (TrajectoryPoint{4, 4}));  // 3 * 0.176 = 0.53 rounds away
  EXPECT_EQ(seen[8], (TrajectoryPoint{3, 10}));
}

}  // namespace
