#include "core/torpedo_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/game_random.h"

namespace {

// The raw draws a seed gives, taken by hand.
std::vector<int> HandDraws(std::uint32_t seed, int n) {
  GameSrand(seed);
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(GameRand());
  return out;
}

// The first seed whose first draw gives a chance figure (0..99) that is, or
// is not, inside the quarter that throws the helm off.
std::uint32_t SeedWithChance(bool inside) {
  for (std::uint32_t seed = 1;; ++seed) {
    if ((HandDraws(seed, 1)[0] % 100 < 25) == inside) return seed;
  }
}

int DrawsTaken(std::uint32_t seed, const std::function<void()>& action) {
  GameSrand(seed);
  action();
  const std::uint32_t after = GameRandState();
  GameSrand(seed);
  for (int n = 0; n < 10; ++n) {
    if (GameRandState() == after) return n;
    GameRand();
  }
  return -1;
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

}  // namespace
