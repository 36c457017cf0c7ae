// The arithmetic of the enemy vessels in the ship's quadrant that has no
// drawing in it: how restless they are, the damage of their torpedoes and
// phasers, whether a shot finds its target, where a supply ship runs, and the
// cells next to the ship a missing beam ends in. Every draw is made where the
// comment says, in that order.
#pragma once

#include <optional>

#include "core/trajectory.h"

class CRegion;

// A vessel below this power neither moves nor fires phasers.
constexpr int kEnemyWorkingPower = 50;
// A vessel at or below this power does not fire at all.
constexpr int kEnemyFiringFloor = 10;
// A torpedo needs a vessel below this power to be fired without a draw.
constexpr int kEnemyTorpedoPowerFloor = 200;
// A battlecruiser this strong uses its phasers at close range.
constexpr int kBattlecruiserPhaserPower = 500;
constexpr int kBattlecruiserPhaserRange = 40;  // tenths of a sector
// A starbase below a quarter of its power holds its fire and calls for help.
constexpr int kStarbaseQuarterPower = 3750;

// The chance in 100 that a vessel stays where it is in the manoeuvres: 100
// at level 1, falling with the level and the number of vessels.
int StayThreshold(int level, int vessels);

// The damage of an enemy torpedo at `distance` tenths of a sector: one draw
// [0, 199], and a second one [10, 49] when the first leaves nothing.
int EnemyTorpedoDamage(int distance);

// A Krellan phaser shot: the energy it puts out and the power it leaves the
// vessel with (a Zaldron's phasers cost it nothing and always put out 100).
struct PhaserShot {
  int energy = 0;
  int powerAfter = 0;
};
PhaserShot KrellanPhaserShot(int power);
constexpr int kZaldronPhaserEnergy = 100;
// What a phaser's energy does at `distance` tenths: at least 1.
int EnemyPhaserDamage(int energy, int distance);

// Whether a shot hits. Draws [0, 99] for the range and [0, 99] for the
// level, always; an orbit shot then draws [0, 99] again and hits on below
// 50. The captain's "Enemy Always Misses" wins over all of it, and a shot at
// a base always hits.
struct HitQuestion {
  bool mayMiss = true;
  int distance = 0;  // tenths of a sector
  int level = 1;
  bool orbitShot = false;
  bool alwaysMiss = false;
  bool atBase = false;
};
bool EnemyShotHits(const HitQuestion& q);

// The sector a supply ship makes for when it runs: two cells (one from
// close by) towards the nearest quadrant edge that is not the region's.
// Nothing when every edge is the region's. May lie outside the quadrant.
std::optional<TrajectoryPoint> EscapeSector(int row, int col, int quadrantRow, int quadrantCol);

// The eight cells next to the ship, in the order a missing beam tries them
// from a drawn starting index.
constexpr int kNeighbourOffsets[8][2] = {{0, -1}, {1, 1}, {-1, 1},  {1, 0},
                                         {-1, 0}, {0, 1}, {-1, -1}, {1, -1}};
// A random empty sector next to the ship (one draw [0, 7]), or the ship's
// own sector when none is found in nine tries.
TrajectoryPoint RandomEmptyNeighbour(const CRegion& region, int shipRow, int shipCol);

// The sectors of the quadrant's border in the order a missing torpedo's aim
// slides along it: (1,10) -> (1,1) -> (10,1) -> (10,10) -> (1,10) one way,
// the reverse the other.
TrajectoryPoint NextBorderSector(TrajectoryPoint at, bool forward);
// The border sector nearest to a target sector.
TrajectoryPoint NearestBorderSector(int row, int col);
