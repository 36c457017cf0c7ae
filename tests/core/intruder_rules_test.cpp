// The arithmetic of intruders: where a newcomer turns up, how likely an
// escape is, and the chances of sabotage and capture in each situation.
#include "core/intruder_rules.h"

#include <gtest/gtest.h>

#include <vector>

// A drawn deck with nothing to target moves on to the next deck that has a target: 2 lands on 3
// and 10 lands on 11, while 20 stays where it is.
TEST(IntruderRules, LandingDeckSkipsDecksWithoutTargets) {
  struct Case {
    int drawn;
    int lands;
  };
  // Decks 2, 6 and 8 hold nothing; deck 10 holds Mine Control, but only in
  // its second place.
  const std::vector<Case> cases = {{1, 1}, {2, 3}, {3, 3}, {6, 7}, {8, 9}, {10, 11}, {20, 20}};
  for (const Case& c : cases) EXPECT_EQ(LandingDeck(c.drawn), c.lands) << "drawn " << c.drawn;
  // For every deck, the landing deck holds a target and is never lower than the deck drawn.
  for (int deck = 1; deck <= kDeckCount; ++deck) {
    const int lands = LandingDeck(deck);
    EXPECT_TRUE(DeckHasTarget(lands)) << deck;
    EXPECT_GE(lands, deck);
  }
}

// Thresholds are counts out of 32768; the first case works out as sqrt(12) x 80 = 277.1, cut down
// to 277.
TEST(IntruderRules, EscapeThreshold) {
  struct Case {
    int prisoners;
    int level;
    int threshold;  // out of 32768
  };
  const std::vector<Case> cases = {
      {1, 5, 277},  // trunc(sqrt(12) x 80)
      {0, 3, 171}, {0, 6, 229}, {0, 10, 288}, {3, 8, 470}, {10, 10, 850},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EscapeThreshold(c.prisoners, c.level), c.threshold)
        << c.prisoners << " prisoners, level " << c.level;
}

// With the first argument set the chance is 100; without it the cases give 4 per level, 24 at
// level 6 and 40 at level 10.
TEST(IntruderRules, BoardingChances) {
  EXPECT_EQ(ShieldBeamChance(true, 6), 100);
  EXPECT_EQ(ShieldBeamChance(false, 6), 24);
  EXPECT_EQ(ShieldBeamChance(false, 10), 40);
  EXPECT_EQ(TowBoardingChance(4), 8);
}

// Right after boarding, sabotage is 100 and capture 0 whatever else holds; a max deck set
// elsewhere halves the capture chance, from 10 to 5 and from 2 to 1.
TEST(IntruderRules, SabotageAndCaptureChances) {
  struct Case {
    const char* what;
    bool first;
    bool onMaxDeck;
    bool searching;
    bool maxDeckSet;
    int level;
    int sabotage;
    int capture;
  };
  const std::vector<Case> cases = {
      {"right after boarding", true, false, false, false, 7, 100, 0},
      {"right after boarding, on the max deck", true, true, true, true, 7, 100, 0},
      {"on the max deck", false, true, true, true, 7, 10, 80},
      {"searching the whole ship", false, false, true, false, 7, 14, 10},
      {"searching, max deck elsewhere", false, false, true, true, 7, 14, 5},
      {"no search, no max deck", false, false, false, false, 3, 6, 2},
      {"no search, max deck elsewhere", false, false, false, true, 3, 6, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SabotageChance(c.first, c.onMaxDeck, c.level), c.sabotage);
    EXPECT_EQ(CaptureChance(c.first, c.onMaxDeck, c.searching, c.maxDeckSet), c.capture);
  }
}
