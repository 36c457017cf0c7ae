// The figures of docking and orbit: what a starbase hands over, what a
// planet's energy modules bring, how long it all takes, and how likely a
// starbase under attack is to keep its shields up.
#pragma once

#include "core/mission.h"

// Days at a starbase: a uniform draw of hundredths in this range.
constexpr int kDockingTimeMin = 100;
constexpr int kDockingTimeMax = 149;

// A planetary base keeps this much strength for itself and hands out at
// most kBaseSupplyLimit of the rest.
constexpr int kBaseReserve = 1200;
constexpr int kBaseSupplyLimit = 1000;

// What a starbase's pool of replacements gives: marines come first, the
// crew gets what is left.
struct Replacements {
  int marines = 0;   // marines added
  int crew = 0;      // crew added
  int poolLeft = 0;  // what stays in the starbase's pool
  int Total() const { return marines + crew; }
};
Replacements ReplaceFromPool(int pool, int marines, int crew);

// The power a planetary base of this strength can spare; 0 when it cannot
// spare more than a single unit.
int BaseSparePower(int baseStrength);

// The units of power an orbit supplies to a ship with this main power and
// shield total: enough to fill it to capacity, from a colony without limit,
// from a planetary base no more than it can spare. Never below 0: a ship
// already at capacity takes nothing.
int OrbitSupply(int mainPower, int shieldTotal, bool colony, int baseStrength);
// Hundredths of a day an orbit takes for the supply it brought.
constexpr int OrbitTime(int supply) { return supply / 10 + 2; }

// The chance in 100 that a starbase whose quadrant holds active enemies
// refuses to lower its shields, with this many active contact slots.
constexpr int DockingRefusalChance(int level, int activeContacts) {
  return level * (activeContacts + 1) / 2 - 5;
}
