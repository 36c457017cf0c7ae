#include "core/phaser_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/game_random.h"
#include "core/region.h"
#include "core/trajectory.h"

namespace {

int DistanceTenths(int fromRow, int fromCol, int toRow, int toCol) {
  CTrajectory path(fromRow, fromCol);
  path.SetEnd(toRow, toCol);
  return path.Distance();
}

// Blind, the computer only knows what lies close enough to see from the
// bridge.
bool WithinReach(bool blind, int shipRow, int shipCol, int row, int col) {
  if (!blind) return true;
  return std::abs(row - shipRow) <= kBlindSensorReach &&
         std::abs(col - shipCol) <= kBlindSensorReach;
}

}  // namespace

void ClearFireList(PhaserFireList& fireList) { fireList.fill(PhaserFireEntry{}); }

std::vector<PhaserTarget> IdentifyPhaserTargets(const CRegion& region) {
  const CMission& ship = region.mission;
  const int shipRow = SectorOf(ship.row), shipCol = SectorOf(ship.col);
  const bool blind = ship.Damaged(ShortRangeSensors);
  std::vector<PhaserTarget> targets;

  for (const CContact& c : region.contacts) {
    if (c.active == 0 || !c.IsSeen() || c.GetPower() <= 0) continue;
    if (c.row == shipRow && c.col == shipCol) continue;
    if (!WithinReach(blind, shipRow, shipCol, c.row, c.col)) continue;
    PhaserTarget t;
    t.row = c.row;
    t.col = c.col;
    t.side = c.tag;
    t.distance = DistanceTenths(shipRow, shipCol, c.row, c.col);
    t.strength = c.GetPower();
    t.mayBeDisabled = true;
    targets.push_back(t);
  }

  const int qr = region.ShipQuadrantRow(), qc = region.ShipQuadrantCol();
  const CPlanet* planet = region.FindPlanet(qr, qc);
  if (planet == nullptr || planet->owner != KrellanOwner) return targets;
  // The static grid, not the live one: in orbit the ship covers the planet.
  for (int row = 1; row <= 10; ++row) {
    for (int col = 1; col <= 10; ++col) {
      if (region.RegionSectorAt(qr, qc, row, col) != Planet) continue;
      if (row == shipRow && col == shipCol) return targets;
      if (!WithinReach(blind, shipRow, shipCol, row, col)) return targets;
      PhaserTarget t;
      t.row = row;
      t.col = col;
      t.side = 0;
      t.distance = DistanceTenths(shipRow, shipCol, row, col);
      t.strength = planet->GetPower();
      t.mayBeDisabled = false;
      targets.push_back(t);
      return targets;
    }
  }
  return targets;
}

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
    if (t.disableOnly && t.strength < kDisabledBelowStrength) share = 0;
    share = std::min(share, pool);
    if (share <= 0) continue;
    pool -= share;
    if (i >= fireList.size()) continue;
    fireList[i] = PhaserFireEntry{t.side, share, t.row, t.col};
  }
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
  return static_cast<int>(power * 10.0 / distance);
}

VesselHitResult ResultOfVesselHit(int strengthAfter) {
  if (strengthAfter <= 0) return VesselHitResult::Destroyed;
  if (strengthAfter < kDisabledBelowStrength) return VesselHitResult::Disabled;
  return VesselHitResult::Damaged;
}

int LockHoldChance(int distance) {
  if (distance <= 2) return 95;
  if (distance <= 60) return 60;
  return 20;
}

bool PhaserLockHolds(bool moved, bool supplyShip, int distance) {
  if (!moved || supplyShip) return true;
  return GameRandBetween(0, 99) < LockHoldChance(distance);
}
