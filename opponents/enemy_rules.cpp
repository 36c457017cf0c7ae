/*
 * Enemy rules on the 10 by 10 sector grid: how long a force stays, torpedo and phaser damage,
 * whether a shot hits, and where a ship flees or moves. Damage and hit checks draw on
 * GameRandBetween. The movement helpers work in rows and columns 1 to 10 and return
 * TrajectoryPoint targets.
 */
#include "opponents/enemy_rules.h"

#include <algorithm>
#include <cmath>

#include "core/game_random.h"
#include "core/region.h"

// level must be at least 1, since the logarithm of 0 is not finite. Level 1 makes lnL zero, so the
// result is 1000 / 10 = 100 whatever the vessel count.
int StayThreshold(int level, int vessels) {
  const double lnL = std::log(static_cast<double>(level));
  const double lnN = std::log(static_cast<double>(vessels + 1));
  const double spread = lnL / (0.45 * (vessels + 1));
  const int hundredfold = static_cast<int>(100 * (10 - (lnL * lnN + spread * spread)));
  return hundredfold / 10;
}

int EnemyTorpedoDamage(int distance) {
  const double d = distance / 10.0;
  const int r = GameRandBetween(0, 199);
  // d is the distance divided by 10, and the loss is r * d * 0.25. At distance 40, r = 199 gives
  // 400 - 199 = 201. At distance 100, r = 199 gives 400 - 497.5, truncated to -97, which triggers
  // the fallback roll below.
  const int damage = static_cast<int>(400 - r * 0.01 * d * 25);
  if (damage < 0) return GameRandBetween(10, 49);
  return damage;
}

PhaserShot KrellanPhaserShot(int power) {
  // Above twice the Zaldron energy, the first field is capped at that energy and the second is
  // power - 100. Otherwise power is halved into both fields, dropping any odd unit: 301 gives 150
  // and 150.
  if (power > 2 * kZaldronPhaserEnergy) return PhaserShot{kZaldronPhaserEnergy, power - 100};
  return PhaserShot{power / 2, power / 2};
}

int EnemyPhaserDamage(int energy, int distance) {
  // Two vessels never share a sector; still, nothing is divided by 0.
  const double d = std::max(distance, 1) / 10.0;
  // This works out to energy * 100 / distance: energy 50 at distance 20 gives 250. The result is
  // never below 1.
  return std::max(1, static_cast<int>(energy / (d * 0.1)));
}

bool EnemyShotHits(const HitQuestion& q) {
  // The checks run in order, and later ones override earlier ones. Both random rolls are drawn
  // even when the shot already hits.
  bool hit = !q.mayMiss;
  const int window = q.distance <= 20 ? 95 : 20;
  // The roll is compared inclusively against 95 or 20, giving 96% within distance 20 and 21%
  // beyond it.
  if (GameRandBetween(0, 99) <= window) hit = true;
  // Integer arithmetic: level 6 gives 50, a 50% chance, and level 12 or above always hits.
  if (GameRandBetween(0, 99) < q.level * 100 / 12) hit = true;
  if (q.orbitShot) hit = GameRandBetween(0, 99) < 50;
  if (q.alwaysMiss) hit = false;
  if (q.atBase) hit = true;
  return hit;
}

// Picks the nearest edge whose neighbouring quadrant exists (quadrants 1 to 10); ties go to the
// earlier edge in the order up, down, right, left. The ship moves one sector when that edge is 2
// or fewer away, otherwise two. For example, row 5, col 9 is 1 from the right edge, so the result
// is (5, 10).
std::optional<TrajectoryPoint> EscapeSector(int row, int col, int quadrantRow, int quadrantCol) {
  struct Edge {
    bool open;
    int distance;
    int dRow, dCol;
  };
  const Edge edges[] = {
      {quadrantRow != 1, row - 1, -1, 0},
      {quadrantRow != 10, 10 - row, 1, 0},
      {quadrantCol != 10, 10 - col, 0, 1},
      {quadrantCol != 1, col - 1, 0, -1},
  };
  const Edge* best = nullptr;
  for (const Edge& e : edges)
    if (e.open && (best == nullptr || e.distance < best->distance)) best = &e;
  if (best == nullptr) return std::nullopt;
  const int step = best->distance <= 2 ? 1 : 2;
  return TrajectoryPoint{row + step * best->dRow, col + step * best->dCol};
}

TrajectoryPoint RandomEmptyNeighbour(const CRegion& region, int shipRow, int shipCol) {
  // Starts at a random offset and cycles through all eight; the ninth try repeats the first. If no
  // in-grid neighbour is Empty, the ship's own sector is returned.
  const int start = GameRandBetween(0, 7);
  for (int tries = 0; tries < 9; ++tries) {
    const int* offset = kNeighbourOffsets[(start + tries) % 8];
    const int row = shipRow + offset[0], col = shipCol + offset[1];
    if (row < 1 || row > 10 || col < 1 || col > 10) continue;
    if (region.SectorAt(row, col) == Empty) return TrajectoryPoint{row, col};
  }
  return TrajectoryPoint{shipRow, shipCol};
}

// Only a strictly smaller distance replaces the choice, so ties favour top, then left, bottom,
// right. For example, (5, 5) gives (1, 5).
TrajectoryPoint NearestBorderSector(int row, int col) {
  TrajectoryPoint best{1, col};
  int distance = row - 1;
  if (col - 1 < distance) {
    best = {row, 1};
    distance = col - 1;
  }
  if (10 - row < distance) {
    best = {10, col};
    distance = 10 - row;
  }
  if (10 - col < distance) best = {row, 10};
  return best;
}

// Taking row 1 as the top, forward walks the 36 border sectors anticlockwise and backward walks
// them clockwise, turning at corners. For example, forward from (1, 1) goes to (2, 1).
TrajectoryPoint NextBorderSector(TrajectoryPoint at, bool forward) {
  const int row = at.row, col = at.col;
  if (forward) {
    if (row == 1 && col > 1) return {1, col - 1};
    if (col == 1 && row < 10) return {row + 1, 1};
    if (row == 10 && col < 10) return {10, col + 1};
    if (col == 10 && row > 1) return {row - 1, 10};
  } else {
    if (row == 1 && col < 10) return {1, col + 1};
    if (col == 10 && row < 10) return {row + 1, 10};
    if (row == 10 && col > 1) return {10, col - 1};
    if (col == 1 && row > 1) return {row - 1, 1};
  }
  // Not on the border at all: the nearest border sector.
  return NearestBorderSector(row, col);
}
