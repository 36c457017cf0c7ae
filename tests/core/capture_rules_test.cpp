// The arithmetic of boarding and landing parties, case by case.
#include "core/capture_rules.h"

#include <gtest/gtest.h>

#include <string>

// The cases sit on both sides of a threshold of strength * 100 / 120 in integer division, and a
// draw at or above it captures: strength 12 gives 1200 / 120 = 10, so a draw of 9 fails and a draw
// of 10 succeeds.
TEST(CaptureRules, CaptureThresholdByStrength) {
  const struct {
    int strength, draw;
    bool captured;
  } cases[] = {
      {49, 39, false}, {49, 40, true}, {49, 99, true},  // 49 * 100 / 120 = 40
      {1, 0, true},    {1, 99, true},                   // 1 * 100 / 120 = 0: always
      {12, 9, false},  {12, 10, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.strength) + " draw " + std::to_string(c.draw));
    EXPECT_EQ(CaptureSucceeds(c.strength, c.draw), c.captured);
  }
  // This is the threshold itself, the lowest draw that captures at strength 49, and it matches the
  // boundary between the first two cases.
  EXPECT_EQ(CaptureFailsBelow(49), 40);
}

// The cases bear out a power capacity of 5000 and a torpedo capacity of 30: 4995 held takes 5 of
// the 10 offered, and 28 held takes 2 of 10.
TEST(CaptureRules, TransfersAreCutToWhatTheShipCanHold) {
  const struct {
    int offered, held, power, torpedoes;
  } cases[] = {
      // power: main power held; torpedoes: stock held
      {10, 4995, 5, -1}, {10, 3000, 10, -1},
      {10, 5000, 0, -1}, {700, 5100, 0, -1},  // above capacity already: nothing, never a drain
      {10, 28, -1, 2},                        // a supply ship's ten with 28 in stock
      {5, 20, -1, 5},    {8, 30, -1, 0},
      {8, 33, -1, 0},  // past the limit by mine pickups: nothing goes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.offered) + " held " + std::to_string(c.held));
    // A column holding -1 is not checked, so each row tests only one of the two transfers.
    if (c.power >= 0) { EXPECT_EQ(PowerTransfer(c.offered, c.held), c.power); }
    if (c.torpedoes >= 0) { EXPECT_EQ(TorpedoTransfer(c.offered, c.held), c.torpedoes); }
  }
}

// An outcome of one prisoner is raised to two, while zero stays zero; the other rows are plain
// worked results.
TEST(CaptureRules, PrisonersAreNeverOne) {
  const struct {
    int draw, strength, prisoners;
  } cases[] = {
      {1, 0, 2}, {0, 2, 2},  // one becomes two
      {0, 1, 0}, {0, 0, 0}, {5, 49, 34}, {9, 10, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.draw) + " " + std::to_string(c.strength));
    EXPECT_EQ(PrisonersTaken(c.draw, c.strength), c.prisoners);
  }
}

TEST(CaptureRules, SupplyShipTorpedoesComeInFourSizes) {
  EXPECT_EQ(SupplyShipTorpedoes(0), 0);
  EXPECT_EQ(SupplyShipTorpedoes(1), 2);
  EXPECT_EQ(SupplyShipTorpedoes(7), 8);
  EXPECT_EQ(SupplyShipTorpedoes(9), 10);
  EXPECT_EQ(SupplyShipTorpedoes(32767), 0);
  // Walks every draw from 0 to 32767 and accepts only the four sizes.
  for (int r = 0; r <= 32767; ++r) {
    const int t = SupplyShipTorpedoes(r);
    ASSERT_TRUE(t == 0 || t == 2 || t == 8 || t == 10) << r;
  }
}

// The last three rows check that a heavy loss is cut against the marines on hand: 10 marines lose
// 8 and 6 lose 5, so some stay aboard in each.
TEST(CaptureRules, MarineCasualties) {
  const struct {
    int raw, power, factor, marines, casualties;
  } cases[] = {
      {7, 5, kCaptureFactor, 70, 1},           // 2 * 30 / 100 + 1
      {9, 5, kCaptureFactor, 70, 2},           // 4 * 30 / 100 + 1
      {1234, 0, kFailedCaptureFactor, 70, 1},  // nothing came over: the share is 0
      {99, 100, kFailedCaptureFactor, 70, 50},
      {99, 100, kFailedCaptureFactor, 10, 8},  // cut so that two are left
      {8, 100, kFailedCaptureFactor, 6, 5},    // 6 marines, 5 lost: one stays
      {8, 100, kFailedCaptureFactor, 5, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.raw) + " U " + std::to_string(c.power) + " marines " +
                 std::to_string(c.marines));
    EXPECT_EQ(MarineCasualties(c.raw, c.power, c.factor, c.marines), c.casualties);
  }
}

// Seven crew and four marines is the least that passes; one fewer of either fails.
TEST(CaptureRules, LandingPartyNeedsSevenCrewAndFourMarines) {
  EXPECT_TRUE(LandingPartyAvailable(7, 4));
  EXPECT_FALSE(LandingPartyAvailable(6, 4));
  EXPECT_FALSE(LandingPartyAvailable(7, 3));
}
