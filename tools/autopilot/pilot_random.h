// The autopilot's own generator. Its choices must never consume the game's
// draws: a game played by the autopilot draws exactly what a captain at the
// keyboard giving the same orders would.
#pragma once

#include <cstdint>

class CPilotRandom {
 public:
  explicit CPilotRandom(std::uint64_t seed) : state_(seed) {}

  // SplitMix64: small, fast and the same on every machine.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n - 1 (0 when n <= 0).
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  int Between(int a, int b) { return a + Below(b - a + 1); }
  bool Percent(int p) { return Below(100) < p; }

 private:
  std::uint64_t state_;
};
