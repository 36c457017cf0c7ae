// The game's one random generator.
//
// Every random draw of the game comes from here, in a fixed order, so that a
// seed always gives the same game on every machine: the classic linear
// congruential generator (values 0 to 32767), not the standard library's.
#pragma once

#include <cstdint>

// Seeds the generator.
void GameSrand(std::uint32_t seed);

// The next value, 0 to 32767.
int GameRand();
// A uniform random integer in [lo, hi] from one draw: lo + GameRand() mod
// (hi - lo + 1).
int GameRandBetween(int lo, int hi);

// The generator's whole state, for saving and restoring it around a test.
std::uint32_t GameRandState();
void SetGameRandState(std::uint32_t state);
