#include "core/resupply_rules.h"

#include <algorithm>

#include "core/mission.h"

namespace {

// Takes up to `need` from the pool; a full complement (or better) takes
// nothing and gives nothing back.
int TakeFromPool(int& pool, int need) {
  const int given = std::min(pool, std::max(0, need));
  pool -= given;
  return given;
}

}  // namespace

Replacements ReplaceFromPool(int pool, int marines, int crew) {
  Replacements r;
  int left = std::max(0, pool);
  r.marines = TakeFromPool(left, CMission::kFullMarines - marines);
  r.crew = TakeFromPool(left, CMission::kFullCrew - crew);
  r.poolLeft = left;
  return r;
}

int BaseSparePower(int baseStrength) {
  const int spare = std::min(baseStrength - kBaseReserve, kBaseSupplyLimit);
  return spare > 1 ? spare : 0;
}

int OrbitSupply(int mainPower, int shieldTotal, bool colony, int baseStrength) {
  int u = CMission::kMaxPower - (mainPower + shieldTotal);
  if (!colony) u = std::min(u, BaseSparePower(baseStrength));
  return std::max(0, u);
}
