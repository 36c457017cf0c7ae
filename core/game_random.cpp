#include "core/game_random.h"

namespace {
// The generator starts as if seeded with 1, like an unseeded C library one.
std::uint32_t g_next = 1;
}  // namespace

void GameSrand(std::uint32_t seed) { g_next = seed; }

int GameRand() {
  g_next = g_next * 214013u + 2531011u;  // wraps modulo 2^32
  return static_cast<int>((g_next >> 16) & 0x7FFF);
}

int GameRandBetween(int lo, int hi) { return lo + GameRand() % (hi - lo + 1); }

std::uint32_t GameRandState() { return g_next; }
void SetGameRandState(std::uint32_t state) { g_next = state; }
