#include "core/game_random.h"

#include <gtest/gtest.h>

// The first values after seeding are those of the classic runtime generator;
// the figures are worked from next = next * 214013 + 2531011 by hand.
TEST(GameRandom, KnownSequences) {
  GameSrand(1);
  EXPECT_EQ(GameRand(), 41);
  EXPECT_EQ(GameRand(), 18467);
  EXPECT_EQ(GameRand(), 6334);
  GameSrand(0);
  EXPECT_EQ(GameRand(), 38);  // (2531011 >> 16) & 0x7FFF
  GameSrand(12345);
  EXPECT_EQ(GameRand(), 7584);
}

TEST(GameRandom, SameSeedSameSequenceAndRange) {
  GameSrand(987654321u);
  int first[100];
  for (int& v : first) v = GameRand();
  GameSrand(987654321u);
  for (int v : first) {
    int again = GameRand();
    EXPECT_EQ(v, again);
    EXPECT_GE(again, 0);
    EXPECT_LE(again, 32767);
  }
}

TEST(GameRandom, StateRoundTrip) {
  GameSrand(5);
  GameRand();
  std::uint32_t s = GameRandState();
  int a = GameRand();
  SetGameRandState(s);
  EXPECT_EQ(GameRand(), a);
}
