#include "core/resupply_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(ResupplyRules, ReplacementsGoToMarinesFirst) {
  const struct {
    int pool, marines, crew;
    int addedMarines, addedCrew, left;
  } cases[] = {
      {10, 65, 420, 5, 5, 0},        // both topped up, the pool emptied
      {3, 65, 420, 3, 0, 0},         // not even enough for the marines
      {500, 40, 300, 30, 130, 340},  // everyone back, plenty left
      {50, 70, 430, 0, 0, 50},       // a full complement takes nothing
      {8, 66, 425, 4, 4, 0},         // the crew gets what the marines leave
      {0, 10, 10, 0, 0, 0},
      {20, 75, 420, 0, 10, 10},  // more marines than the complement give none back
  };
  for (const auto& c : cases) {
    const Replacements r = ReplaceFromPool(c.pool, c.marines, c.crew);
    EXPECT_EQ(r.marines, c.addedMarines) << c.pool << " " << c.marines << " " << c.crew;
    EXPECT_EQ(r.crew, c.addedCrew) << c.pool << " " << c.marines << " " << c.crew;
    EXPECT_EQ(r.poolLeft, c.left) << c.pool << " " << c.marines << " " << c.crew;
    EXPECT_EQ(r.Total(), c.addedMarines + c.addedCrew);
  }
}

TEST(ResupplyRules, PlanetaryBaseSparesWhatItHasAboveItsReserve) {
  const struct {
    int strength, spare;
  } cases[] = {
      {1700, 500}, {3000, 1000}, {2200, 1000}, {2199, 999}, {1203, 3},
      {1202, 2},   {1201, 0},    {1200, 0},    {0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(BaseSparePower(c.strength), c.spare) << c.strength;
}

TEST(ResupplyRules, OrbitSupplyFillsUpToCapacityWithinTheBasesLimits) {
  const struct {
    int power, shields;
    bool colony;
    int baseStrength, supply;
  } cases[] = {
      {4000, 500, true, 10000, 500},  // a colony fills the ship
      {100, 0, true, 0, 4900},        // without limit, whatever its strength
      {1000, 0, false, 1700, 500},    // a base gives what it can spare
      {4800, 0, false, 3000, 200},    // or what the ship can take
      {1000, 0, false, 1201, 0},      // nothing to spare
      {1000, 0, false, 1202, 2},      // two units are worth handing out
      {4000, 1500, true, 10000, 0},   // above capacity: never negative
      {4000, 1500, false, 3000, 0},  {5000, 0, true, 10000, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OrbitSupply(c.power, c.shields, c.colony, c.baseStrength), c.supply)
        << c.power << "+" << c.shields << (c.colony ? " colony " : " base ") << c.baseStrength;
  }
}

TEST(ResupplyRules, OrbitTimeAndRefusalChance) {
  EXPECT_EQ(OrbitTime(500), 52);
  EXPECT_EQ(OrbitTime(0), 2);
  EXPECT_EQ(OrbitTime(9), 2);
  EXPECT_EQ(OrbitTime(4900), 492);

  EXPECT_EQ(DockingRefusalChance(4, 3), 3);   // 4 * 4 / 2 - 5
  EXPECT_EQ(DockingRefusalChance(1, 1), -4);  // never refused
  EXPECT_EQ(DockingRefusalChance(3, 2), -1);  // 9 / 2 rounds down
  EXPECT_EQ(DockingRefusalChance(10, 15), 75);
}

}  // namespace
