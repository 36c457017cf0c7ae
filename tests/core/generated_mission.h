// A freshly generated mission for the core tests: a seed, a level, and the
// option that starts the fleet weak.
#pragma once

#include <cstdint>
#include <memory>

#include "core/game_random.h"
#include "core/mission_setup.h"
#include "core/region.h"

inline std::unique_ptr<CRegion> Generate(std::uint32_t seed, int level, bool weak = false) {
  auto r = std::make_unique<CRegion>();
  if (weak) {
    r->options.flags[OptUseFollowing] = 1;
    r->options.flags[OptEnemyAlwaysDisabled] = 1;
  }
  GameSrand(seed);
  const int quota = 60;
  r->StartMission(level, quota, MissionDays(quota, level) * 100, "Vega IV", "Valiant", 7);
  return r;
}
