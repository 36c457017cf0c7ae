#include "opponents/enemy_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "core/game_random.h"
#include "core/region.h"
#include "tests/support/draws.h"

namespace {

TEST(EnemyRules, StayThreshold) {
  const struct {
    int level, vessels, threshold;
  } cases[] = {{1, 1, 100}, {1, 9, 100}, {10, 1, 18}, {10, 5, 51}, {5, 3, 69}};
  for (const auto& c : cases)
    EXPECT_EQ(StayThreshold(c.level, c.vessels), c.threshold) << c.level << " " << c.vessels;
}

TEST(EnemyRules, TorpedoDamageByDistance) {
  // Close by a torpedo does 350 to 400.
  GameSrand(3);
  for (int i = 0; i < 500; ++i) {
    const int d = EnemyTorpedoDamage(10);
    ASSERT_GE(d, 350);
    ASSERT_LE(d, 400);
  }
  // At 9.0 sectors: 400 - r * 2.25, one draw; below nothing, a second draw
  // makes it 10 to 49.
  for (std::uint32_t seed = 1; seed < 60; ++seed) {
    const std::vector<int> h = HandDraws(seed, 2);
    const int r = h[0] % 200;
    const int first = static_cast<int>(400 - r * 0.01 * 9.0 * 25);
    int got = 0;
    const int draws = DrawsTaken(seed, [&] { got = EnemyTorpedoDamage(90); });
    if (first < 0) {
      EXPECT_EQ(draws, 2) << seed;
      EXPECT_EQ(got, 10 + h[1] % 40) << seed;
    } else {
      EXPECT_EQ(draws, 1) << seed;
      EXPECT_EQ(got, first) << seed;
    }
  }
}

TEST(EnemyRules, PhaserShots) {
  // A Krellan at 150 spends half and puts out half; above 200 it puts out 100.
  EXPECT_EQ(KrellanPhaserShot(150).energy, 75);
  EXPECT_EQ(KrellanPhaserShot(150).powerAfter, 75);
  EXPECT_EQ(KrellanPhaserShot(201).energy, 100);
  EXPECT_EQ(KrellanPhaserShot(201).powerAfter, 101);
  EXPECT_EQ(KrellanPhaserShot(200).energy, 100);
  EXPECT_EQ(KrellanPhaserShot(200).powerAfter, 100);
  // 75 / (3.0 * 0.1): a tenth is not exact in binary, and the quotient
  // falls just short of 250.
  EXPECT_EQ(EnemyPhaserDamage(75, 30), 249);
  EXPECT_EQ(EnemyPhaserDamage(75, 50), 150);
  EXPECT_EQ(EnemyPhaserDamage(100, 10), 1000);
  EXPECT_EQ(EnemyPhaserDamage(1, 990), 1);  // never less than 1
}

TEST(EnemyRules, HitDrawsAndTheirOrder) {
  for (std::uint32_t seed = 1; seed < 40; ++seed) {
    const std::vector<int> h = HandDraws(seed, 3);
    HitQuestion q;
    q.mayMiss = true;
    q.distance = 50;
    q.level = 6;  // 50 in 100
    bool hit = false;
    EXPECT_EQ(DrawsTaken(seed, [&] { hit = EnemyShotHits(q); }), 2);
    EXPECT_EQ(hit, h[0] % 100 <= 20 || h[1] % 100 < 50) << seed;

    q.distance = 20;  // close: 95 in 100
    EXPECT_EQ(DrawsTaken(seed, [&] { hit = EnemyShotHits(q); }), 2);
    EXPECT_EQ(hit, h[0] % 100 <= 95 || h[1] % 100 < 50) << seed;

    q.orbitShot = true;  // a third draw decides alone
    EXPECT_EQ(DrawsTaken(seed, [&] { hit = EnemyShotHits(q); }), 3);
    EXPECT_EQ(hit, h[2] % 100 < 50) << seed;

    HitQuestion sure;
    sure.mayMiss = false;
    sure.distance = 90;
    EXPECT_EQ(DrawsTaken(seed, [&] { hit = EnemyShotHits(sure); }), 2);
    EXPECT_TRUE(hit);
    sure.alwaysMiss = true;
    EXPECT_FALSE(EnemyShotHits(sure));
    sure.atBase = true;
    EXPECT_TRUE(EnemyShotHits(sure));
  }
}

TEST(EnemyRules, SupplyShipsRunForTheNearestOpenEdge) {
  const struct {
    int row, col, qr, qc;
    bool any;
    TrajectoryPoint to;
  } cases[] = {
      {5, 5, 5, 5, true, {3, 5}},    // rows first: 4 up beats 5 down
      {8, 5, 5, 5, true, {9, 5}},    // 2 from the bottom: one cell
      {5, 9, 5, 5, true, {5, 10}},   // 1 from the right
      {2, 5, 1, 5, true, {2, 3}},    // the top is the region's edge: left (4) wins
      {10, 5, 5, 5, true, {11, 5}},  // on the edge: out of the quadrant
      {5, 5, 1, 1, true, {7, 5}},    // only down and right: down first
  };
  for (const auto& c : cases) {
    const std::optional<TrajectoryPoint> got = EscapeSector(c.row, c.col, c.qr, c.qc);
    ASSERT_EQ(got.has_value(), c.any);
    EXPECT_EQ(*got, c.to) << c.row << "," << c.col;
  }
}

TEST(EnemyRules, BorderWalkVisitsEveryBorderSectorOnceEachWay) {
  for (const bool forward : {true, false}) {
    TrajectoryPoint at{1, 10};
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 36; ++i) {
      const bool onBorder = at.row == 1 || at.row == 10 || at.col == 1 || at.col == 10;
      ASSERT_TRUE(onBorder) << at.row << "," << at.col;
      seen.insert({at.row, at.col});
      at = NextBorderSector(at, forward);
    }
    EXPECT_EQ(seen.size(), 36u);
    EXPECT_EQ(at, (TrajectoryPoint{1, 10}));
  }
  EXPECT_EQ(NextBorderSector({1, 10}, true), (TrajectoryPoint{1, 9}));
  EXPECT_EQ(NextBorderSector({1, 10}, false), (TrajectoryPoint{2, 10}));
  EXPECT_EQ(NearestBorderSector(3, 5), (TrajectoryPoint{1, 5}));
  EXPECT_EQ(NearestBorderSector(5, 2), (TrajectoryPoint{5, 1}));
  EXPECT_EQ(NearestBorderSector(8, 5), (TrajectoryPoint{10, 5}));
  EXPECT_EQ(NearestBorderSector(5, 9), (TrajectoryPoint{5, 10}));
}

TEST(EnemyRules, AMissingBeamEndsNextToTheShip) {
  auto r = std::make_unique<CRegion>();
  r->SetSector(Ship, 5, 5);
  for (std::uint32_t seed = 1; seed < 20; ++seed) {
    const int start = HandDraws(seed, 1)[0] % 8;
    GameSrand(seed);
    const TrajectoryPoint got = RandomEmptyNeighbour(*r, 5, 5);
    EXPECT_EQ(got.row, 5 + kNeighbourOffsets[start][0]);
    EXPECT_EQ(got.col, 5 + kNeighbourOffsets[start][1]);
  }
  // Hemmed in by stars: the beam ends on the ship's own sector.
  for (const auto& o : kNeighbourOffsets) r->SetSector(Star, 5 + o[0], 5 + o[1]);
  EXPECT_EQ(RandomEmptyNeighbour(*r, 5, 5), (TrajectoryPoint{5, 5}));
  // In a corner only the cells inside count.
  auto corner = std::make_unique<CRegion>();
  GameSrand(1);
  const TrajectoryPoint c = RandomEmptyNeighbour(*corner, 1, 1);
  EXPECT_TRUE((c == TrajectoryPoint{1, 2}) || (c == TrajectoryPoint{2, 2}) ||
              (c == TrajectoryPoint{2, 1}));
}

}  // namespace
