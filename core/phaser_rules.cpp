/*
 * Turns the quadrant's seen targets into a phaser order: an estimate for each target, the split of
 * an allocated amount over a six-entry fire list, the hit a share makes at a distance, and whether
 * a lock survives enemy movement. A caller passes the same PhaserTarget records from identifying
 * to estimating and then to distributing. Only PhaserLockHolds draws a random number.
 */
#include "core/phaser_rules.h"

#include <algorithm>
#include <cmath>

#include "core/game_random.h"
#include "core/region.h"
#include "core/trajectory.h"
#include "core/weapon_targets.h"

void ClearFireList(PhaserFireList& fireList) { fireList.fill(PhaserFireEntry{}); }

std::vector<PhaserTarget> IdentifyPhaserTargets(const CRegion& region) {
  // Phasers need no clear line of fire.
  std::vector<PhaserTarget> targets;
  for (const WeaponTarget& w : SeenWeaponTargets(region)) {
    PhaserTarget t;
    t.row = w.row;
    t.col = w.col;
    t.side = w.tag;
    t.distance = w.distance;
    t.strength = w.strength;
    // A Krellan base can only be destroyed, never disabled.
    t.mayBeDisabled = !w.base;
    targets.push_back(t);
  }
  return targets;
}

// At distance 35 (3.5 sectors) against strength 90, destroying needs 3.5 * 100 * 0.1 = 35, and
// disabling needs 3.5 * 50 * 0.1 = 17.5, truncated to 17. A disable-only target already below 50
// needs 0.
int PhaserPowerNeeded(int distance, int strength, bool disableOnly) {
  const double d = distance / 10.0;
  double need = 0.0;
  if (!disableOnly)
    need = d * (strength + 10) * 0.1;
  else if (strength >= kDisabledBelowStrength)
    need = d * (strength - 40) * 0.1;
  return std::max(0, static_cast<int>(need));
}

int EstimatePhaserPower(std::vector<PhaserTarget>& targets) {
  int sum = 0;
  for (PhaserTarget& t : targets) {
    t.powerAssigned = PhaserPowerNeeded(t.distance, t.strength, t.disableOnly);
    sum += t.powerAssigned;
  }
  return sum;
}

int DistributePhaserPower(const std::vector<PhaserTarget>& targets, int allocated,
                          PhaserFireList& fireList) {
  ClearFireList(fireList);
  if (targets.empty()) return 0;
  int pool = allocated;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const PhaserTarget& t = targets[i];
    int share = t.powerAssigned;
    // A disable-only target already disabled gets nothing, even if its assigned power was set by
    // hand.
    if (t.disableOnly && t.strength < kDisabledBelowStrength) share = 0;
    share = std::min(share, pool);
    if (share <= 0) continue;
    pool -= share;
    if (i >= fireList.size()) continue;
    fireList[i] = PhaserFireEntry{t.side, share, t.row, t.col};
  }
  // Allocating 100 over three targets assigned 30, 20 and 10 leaves 40; 40 / 3 = 13 is added to
  // each filled entry, giving 43, 33 and 23 and a return of 99. The remainder of the division is
  // never fired.
  const int topUp = pool / static_cast<int>(targets.size());
  int held = 0;
  for (PhaserFireEntry& e : fireList) {
    if (e.Empty()) continue;
    e.power += topUp;
    held += e.power;
  }
  return held;
}

double SectorDistance(int fromRow, int fromCol, int toRow, int toCol) {
  const double dr = toRow - fromRow;
  const double dc = toCol - fromCol;
  return std::sqrt(dr * dr + dc * dc);
}

std::optional<int> PhaserHit(int power, double distance) {
  if (distance <= 0.0) return std::nullopt;
  // The hit is truncated: 200 units at 4 sectors hit for 500.
  return static_cast<int>(power * 10.0 / distance);
}

VesselHitResult ResultOfVesselHit(int strengthAfter) {
  // Strength 0 or less is destroyed, 1 to 49 is disabled, and 50 or more is only damaged.
  if (strengthAfter <= 0) return VesselHitResult::Destroyed;
  if (strengthAfter < kDisabledBelowStrength) return VesselHitResult::Disabled;
  return VesselHitResult::Damaged;
}

int LockHoldChance(int distance) {
  // Within 2 tenths the lock holds 95 times in 100, up to 60 tenths 60 times, and farther out 20
  // times.
  if (distance <= 2) return 95;
  if (distance <= 60) return 60;
  return 20;
}

bool PhaserLockHolds(bool moved, bool supplyShip, int distance) {
  if (!moved || supplyShip) return true;
  return GameRandBetween(0, 99) < LockHoldChance(distance);
}
