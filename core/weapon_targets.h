// What the ship's weapons computer can aim at in the ship's quadrant: the
// same targets for phasers and torpedoes, each weapon then asking its own
// questions of them (a clear line of fire, a priority).
#pragma once

#include <vector>

class CRegion;

// Without Short Range Sensors the computer sees only this many sectors
// around the ship, in row and in column.
constexpr int kBlindSensorReach = 2;

struct WeaponTarget {
  int row = 0;  // sector, 1..10
  int col = 0;
  // The contact's tag (1 the Zaldron, 100 + vessel index a Krellan); 0 for
  // the Krellan base.
  int tag = 0;
  int distance = 0;  // tenths of a sector from the ship
  int bearing = 0;   // tenths of a degree from the ship
  int strength = 0;  // the target's power
  bool base = false;
};

// In order: every active, seen contact slot with strength above 0 outside
// the ship's sector (only those within reach while the Short Range Sensors
// are out), then the base of a Krellan-held planet under the same sector
// rules. The vessel in tow is not a target.
std::vector<WeaponTarget> SeenWeaponTargets(const CRegion& region);
