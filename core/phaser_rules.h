// The arithmetic of the phasers: which targets the computer sees, the power
// it estimates for each, how the allocated power is shared over the fire
// list, and what a shot of a given power does at a given distance. The
// dialogue that asks the captain, the beams and the messages live on the
// bridge; the records here belong to whoever runs a phaser order and die
// with it (a saved mission never holds them).
#pragma once

#include <array>
#include <optional>
#include <vector>

class CRegion;

// A vessel below this strength is disabled: it cannot fight and may be
// captured, so a disable-only target already below it needs no more fire.
constexpr int kDisabledBelowStrength = 50;
// The computer's limit for targets reaching the fire list.
constexpr int kPhaserFireEntries = 6;

// One target of a phaser order, automatic or manual.
struct PhaserTarget {
  int row = 0;  // sector, 1..10
  int col = 0;
  // The contact's tag (1 the Zaldron, 100 + vessel index a Krellan); 0 for a
  // Krellan base or a picked sector holding no seen contact.
  int side = 0;
  int distance = 0;  // tenths of a sector from the ship
  int strength = 0;  // the target's power
  bool disableOnly = false;
  int powerAssigned = 0;
  bool mayBeDisabled = false;  // vessels yes, a base no
};

// One entry of the fire list; a power of kNoFire marks it empty.
struct PhaserFireEntry {
  static constexpr int kNoFire = -1;
  int side = 0;
  int power = kNoFire;
  int row = 0;
  int col = 0;
  bool Empty() const { return power == kNoFire; }
};
using PhaserFireList = std::array<PhaserFireEntry, kPhaserFireEntries>;

void ClearFireList(PhaserFireList& fireList);

// The targets the computer identifies in the ship's quadrant (see
// SeenWeaponTargets): phasers need no clear line of fire.
std::vector<PhaserTarget> IdentifyPhaserTargets(const CRegion& region);

// The power the computer estimates for one target (distance in tenths):
// enough to leave a disabled vessel at strength 40, or a destroyed one at -10.
int PhaserPowerNeeded(int distance, int strength, bool disableOnly);
// Stores each target's estimate as its assigned power; returns the sum.
int EstimatePhaserPower(std::vector<PhaserTarget>& targets);

// Shares the allocated power P over the targets in order and fills the fire
// list (cleared first) for the first six. A later target's share leaves the
// pool all the same but is never fired; what is left after the shares is
// divided by the number of all targets and topped onto every filled entry.
// Returns the power the fire list holds, which is all the shot can spend.
int DistributePhaserPower(const std::vector<PhaserTarget>& targets, int allocated,
                          PhaserFireList& fireList);

// The straight-line distance in sectors between two sectors.
double SectorDistance(int fromRow, int fromCol, int toRow, int toCol);
// The hit a shot of `power` units makes at `distance` sectors; nothing at a
// distance of 0, where there is nothing to aim at.
std::optional<int> PhaserHit(int power, double distance);

// What a hit leaves of a vessel, by its strength after the hit.
enum class VesselHitResult { Damaged, Disabled, Destroyed };
VesselHitResult ResultOfVesselHit(int strengthAfter);

// Whether the lock on a contact that moved in the enemy's manoeuvres holds
// at `distance` tenths. Draws one number only for a contact that moved and
// is not a Supply Ship (a Supply Ship never shakes the lock).
int LockHoldChance(int distance);
bool PhaserLockHolds(bool moved, bool supplyShip, int distance);
