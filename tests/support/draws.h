// Looking at the game generator's draws from a test: the raw numbers a seed
// gives, and how many numbers an action took.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/game_random.h"

// The first n raw draws of a seed, taken by hand.
inline std::vector<int> HandDraws(std::uint32_t seed, int n) {
  GameSrand(seed);
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(GameRand());
  return out;
}

// How many draws lie between a seed and a generator state reached from it;
// -1 when it is not within `limit` draws.
inline int DrawsBetween(std::uint32_t seed, std::uint32_t state, int limit = 1000) {
  GameSrand(seed);
  for (int n = 0; n <= limit; ++n) {
    if (GameRandState() == state) return n;
    GameRand();
  }
  return -1;
}

// How many draws an action takes from a seed.
inline int DrawsTaken(std::uint32_t seed, const std::function<void()>& action) {
  GameSrand(seed);
  action();
  return DrawsBetween(seed, GameRandState());
}
