// The arithmetic of an enemy hit: the shields' shares, the overflow of a
// penetrated shield, the end of the ship, the system knocked out and the
// casualties, with the draws each of them makes.
#include "opponents/hit_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_random.h"

namespace {

using Damage = std::array<std::int32_t, kShipSystemCount>;

// Every system out except the ones named.
Damage AllOutBut(std::initializer_list<int> working) {
  Damage d;
  d.fill(100);
  for (int s : working) d[static_cast<std::size_t>(s)] = 0;
  return d;
}

// The generator's state after n more draws from `state`.
std::uint32_t StateAfter(std::uint32_t state, int n) {
  const std::uint32_t saved = GameRandState();
  SetGameRandState(state);
  for (int i = 0; i < n; ++i) GameRand();
  const std::uint32_t after = GameRandState();
  SetGameRandState(saved);
  return after;
}

TEST(HitRules, FacingShieldsShareTheHit) {
  struct Case {
    const char* what;
    ShieldStrengths shields;
    FacingPair facing;
    int damage;
    ShieldStrengths after;
    int penetrated;
    int overflow;
  };
  const std::vector<Case> cases = {
      {"one shield absorbs", {500, 500, 500, 500}, {1, 0}, 300, {200, 500, 500, 500}, 0, 0},
      {"emptied exactly, not penetrated", {300, 0, 0, 0}, {1, 0}, 300, {0, 0, 0, 0}, 0, 0},
      {"450 on a boundary: half each", {1000, 1000, 0, 0}, {1, 2}, 450, {775, 775, 0, 0}, 0, 0},
      {"an odd hit split loses the odd unit",
       {1000, 1000, 0, 0},
       {1, 2},
       451,
       {775, 775, 0, 0},
       0,
       0},
      {"penetrated", {500, 50, 1000, 50}, {1, 0}, 700, {0, 50, 1000, 50}, 1, 200},
      {"both penetrated: overflows add, the later is reported",
       {100, 0, 0, 50},
       {4, 1},
       400,
       {0, 0, 0, 0},
       1,
       250},
      {"one of two penetrated", {100, 0, 0, 500}, {4, 1}, 400, {0, 0, 0, 300}, 1, 100},
      {"a harmless hit", {10, 20, 30, 40}, {3, 0}, 0, {10, 20, 30, 40}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ShieldHitOutcome out = AbsorbHit(c.shields, c.facing, c.damage);
    EXPECT_EQ(out.shields, c.after);
    EXPECT_EQ(out.penetrated, c.penetrated);
    EXPECT_EQ(out.overflow, c.overflow);
  }
}

TEST(HitRules, OverflowGoesToTheNeighboursThenTheOppositeShield) {
  struct Case {
    const char* what;
    ShieldStrengths shields;
    int penetrated;
    int overflow;
    ShieldStrengths after;
  };
  const std::vector<Case> cases = {
      // Shield 2 holds 50 of its 100: emptied, 150 left; shield 4 likewise,
      // 100 left for shield 3.
      {"weak neighbours", {0, 50, 1000, 50}, 1, 200, {0, 0, 900, 0}},
      {"strong neighbours take it all", {0, 1000, 1000, 1000}, 1, 200, {0, 900, 1000, 900}},
      // The second neighbour takes 101 but is charged 100 against the
      // remainder: 201 - 50 - 100 leaves 51 for the opposite shield.
      {"an odd overflow", {0, 50, 1000, 1000}, 1, 201, {0, 0, 949, 899}},
      {"an odd overflow, strong neighbours", {0, 1000, 1000, 1000}, 1, 201, {0, 900, 1000, 899}},
      {"a neighbour holding exactly its share", {0, 100, 1000, 100}, 1, 200, {0, 0, 1000, 0}},
      {"the opposite shield is not driven below 0", {0, 0, 100, 0}, 1, 400, {0, 0, 0, 0}},
      // Every penetrated shield sends its overflow its own way.
      {"shield 2: 3 and 1, then 4", {0, 0, 0, 1000}, 2, 300, {0, 0, 0, 700}},
      {"shield 3: 2 and 4, then 1", {1000, 0, 0, 0}, 3, 300, {700, 0, 0, 0}},
      {"shield 4: 1 and 3, then 2", {0, 1000, 0, 0}, 4, 300, {0, 700, 0, 0}},
      {"shield 2 with strong neighbours", {500, 0, 500, 500}, 2, 300, {350, 0, 350, 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShieldStrengths s = c.shields;
    SpreadOverflow(s, c.penetrated, c.overflow);
    EXPECT_EQ(s, c.after);
  }
}

TEST(HitRules, DestructionAndOverwhelmingHits) {
  // A hundred beyond the shields is survived; one more is not.
  EXPECT_FALSE(HitDestroysShip(500, 600));
  EXPECT_TRUE(HitDestroysShip(500, 601));
  EXPECT_FALSE(HitDestroysShip(0, 100));
  EXPECT_TRUE(HitDestroysShip(0, 101));
  EXPECT_FALSE(HitOverwhelms(500, 500));
  EXPECT_TRUE(HitOverwhelms(500, 501));
  EXPECT_FALSE(HitReachesSystems(24));
  EXPECT_TRUE(HitReachesSystems(25));
}

TEST(HitRules, RecoveryTimeDrawsOnceOrTwice) {
  for (bool overwhelming : {false, true}) {
    SCOPED_TRACE(overwhelming ? "overwhelming" : "ordinary");
    int lo = 1000, hi = -1;
    for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
      GameSrand(seed);
      const int t = DrawRecoveryTime(overwhelming);
      EXPECT_EQ(GameRandState(), StateAfter(seed, overwhelming ? 2 : 1));
      lo = std::min(lo, t);
      hi = std::max(hi, t);
    }
    EXPECT_EQ(lo, overwhelming ? 300 : 10);
    EXPECT_EQ(hi, 499);
  }
  // The severe time is the second draw.
  GameSrand(77);
  GameRand();
  const int second = 300 + GameRand() % 200;
  GameSrand(77);
  EXPECT_EQ(DrawRecoveryTime(true), second);
}

TEST(HitRules, CasualtiesOfStructuralDamage) {
  struct Case {
    bool overwhelming;
    int crew;
    int lo, hi;
  };
  const std::vector<Case> cases = {
      {false, 430, 10, 19},
      {true, 430, 20, 38},
      {true, 25, 20, 25},  // never more than the crew there is
      {false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.crew) + (c.overwhelming ? " overwhelming" : ""));
    int lo = 1000, hi = -1;
    for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
      GameSrand(seed);
      const int n = DrawCasualties(kStructuralRecoveryTime, c.overwhelming, c.crew);
      GameSrand(seed);
      const int expected =
          std::min(c.crew, (100 + GameRand() % 100) / 10 * (c.overwhelming ? 2 : 1));
      EXPECT_EQ(n, expected);
      lo = std::min(lo, n);
      hi = std::max(hi, n);
    }
    EXPECT_EQ(lo, c.lo);
    EXPECT_EQ(hi, c.hi);
  }
}

// Which systems each shield guards, as a row of 14 marks in system order.
constexpr std::array<const char*, 4> kGuarded = {
    "10011111001111",
    "11111101001111",
    "11111101111111",
    "11111101001111",
};

TEST(HitRules, OnlySystemsBehindTheShieldAreHit) {
  for (int shield = 1; shield <= 4; ++shield) {
    SCOPED_TRACE("shield " + std::to_string(shield));
    std::array<int, kShipSystemCount> hits{};
    for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
      GameSrand(seed);
      const int s = DrawHitSystem(Damage{}, shield);
      ASSERT_GE(s, 0);
      ++hits[static_cast<std::size_t>(s)];
    }
    for (int s = 0; s < kShipSystemCount; ++s) {
      const bool guarded = kGuarded[static_cast<std::size_t>(shield - 1)][s] == '1';
      EXPECT_EQ(SystemExposed(s, shield), guarded) << s;
      if (guarded) {
        EXPECT_GT(hits[static_cast<std::size_t>(s)], 0) << s;
      } else {
        EXPECT_EQ(hits[static_cast<std::size_t>(s)], 0) << s;
      }
    }
  }
}

TEST(HitRules, SystemChoiceFallsBackOnWhateverStillWorks) {
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    // Shield 1 never reaches the main engines in its fifty tries; the one
    // extra draw then settles on them, the only system left.
    GameSrand(seed);
    EXPECT_EQ(DrawHitSystem(AllOutBut({MainEngines}), 1), MainEngines);
    EXPECT_EQ(GameRandState(), StateAfter(seed, kSystemTries + 1));

    // Nothing left working: none, after the same draws.
    GameSrand(seed);
    EXPECT_EQ(DrawHitSystem(AllOutBut({}), 2), -1);
    EXPECT_EQ(GameRandState(), StateAfter(seed, kSystemTries + 1));

    // Behind shield 2 they are found by a try: the draws stop there.
    GameSrand(seed);
    int tries = 0;
    bool found = false;
    while (tries < kSystemTries && !found) {
      ++tries;
      found = GameRand() % kShipSystemCount == MainEngines;
    }
    GameSrand(seed);
    EXPECT_EQ(DrawHitSystem(AllOutBut({MainEngines}), 2), MainEngines);
    EXPECT_EQ(GameRandState(), StateAfter(seed, found ? tries : kSystemTries + 1));
  }

  // The extra draw takes the first working system at or after it, wrapping
  // round the table. Mine Control and the Tractor Beam lie behind shield 3
  // only, so a hit through shield 1 reaches them by the extra draw alone.
  const Damage d = AllOutBut({MineControl, TractorBeam});
  bool before = false, on = false, after = false;
  for (std::uint32_t seed = 1; seed <= 400; ++seed) {
    GameSrand(seed);
    for (int i = 0; i < kSystemTries; ++i) GameRand();
    const int start = GameRand() % kShipSystemCount;
    before = before || start < MineControl;
    on = on || start == TractorBeam;
    after = after || start > TractorBeam;
    GameSrand(seed);
    EXPECT_EQ(DrawHitSystem(d, 1), start == TractorBeam ? TractorBeam : MineControl)
        << "extra draw " << start;
  }
  EXPECT_TRUE(before && on && after);
}

}  // namespace
