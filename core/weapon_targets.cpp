/*
 * Builds the list of targets the weapons computer can aim at: the region's contacts first, then
 * the base of a Krellan-held planet in the ship's quadrant. Each candidate passes the same sector
 * rules, including the reach check when the Short Range Sensors are damaged. TargetAt then fills
 * in the position, distance and bearing from a trajectory that starts at the ship's sector.
 */
#include "core/weapon_targets.h"

#include <cstdlib>

#include "core/region.h"
#include "core/trajectory.h"

namespace {

// Blind, the computer only knows what lies close enough to see from the
// bridge.
bool WithinReach(bool blind, int shipRow, int shipCol, int row, int col) {
  // With working sensors every sector counts. Blind, both the row and column offsets must be at
  // most kBlindSensorReach, a square of 5 by 5 sectors centred on the ship.
  if (!blind) return true;
  return std::abs(row - shipRow) <= kBlindSensorReach &&
         std::abs(col - shipCol) <= kBlindSensorReach;
}

WeaponTarget TargetAt(int shipRow, int shipCol, int row, int col) {
  WeaponTarget t;
  t.row = row;
  t.col = col;
  CTrajectory path(shipRow, shipCol);
  path.SetEnd(row, col);
  t.distance = path.Distance();
  t.bearing = path.Bearing();
  return t;
}

}  // namespace

std::vector<WeaponTarget> SeenWeaponTargets(const CRegion& region) {
  const CMission& ship = region.mission;
  const int shipRow = SectorOf(ship.row), shipCol = SectorOf(ship.col);
  const bool blind = ship.Damaged(ShortRangeSensors);
  std::vector<WeaponTarget> targets;

  for (const CContact& c : region.contacts) {
    if (c.active == 0 || !c.IsSeen() || c.GetPower() <= 0) continue;
    if (c.row == shipRow && c.col == shipCol) continue;
    if (!WithinReach(blind, shipRow, shipCol, c.row, c.col)) continue;
    WeaponTarget t = TargetAt(shipRow, shipCol, c.row, c.col);
    t.tag = c.tag;
    t.strength = c.GetPower();
    targets.push_back(t);
  }

  const int qr = region.ShipQuadrantRow(), qc = region.ShipQuadrantCol();
  const CPlanet* planet = region.FindPlanet(qr, qc);
  if (planet == nullptr || planet->owner != KrellanOwner) return targets;
  // The static grid, not the live one: in orbit the ship covers the planet.
  for (int row = 1; row <= 10; ++row) {
    for (int col = 1; col <= 10; ++col) {
      if (region.RegionSectorAt(qr, qc, row, col) != Planet) continue;
      // With the ship on the planet's sector the base is not a target. The scan stops here too,
      // because only the first planet cell in row order is examined.
      if (row == shipRow && col == shipCol) return targets;
      if (!WithinReach(blind, shipRow, shipCol, row, col)) return targets;
      WeaponTarget t = TargetAt(shipRow, shipCol, row, col);
      t.strength = planet->GetPower();
      t.base = true;
      targets.push_back(t);
      return targets;
    }
  }
  return targets;
}
