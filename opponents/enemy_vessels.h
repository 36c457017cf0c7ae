// The enemy vessels in the ship's quadrant between the captain's commands:
// their manoeuvres (a planet captured, a move, a mine met on the way), their
// volley at the ship or at a closer base, the hits that bases take, and the
// fire of the quadrant's own starbase. The arithmetic is in
// opponents/enemy_rules.h, what a hit does to the ship in
// opponents/ship_hits.h.
#pragma once

#include "core/trajectory.h"

class AttackMessages;
class CBridge;
class CContact;
class CPlanet;
class CStarbase;

// Each vessel may capture a free planet or move, and may run into a mine.
void EnemyManoeuvres(CBridge& bridge);

// A starbase below a quarter of its power says so: its header on line 1 and
// the four lines of its plea on lines 2 to 5 of a cleared area.
void ShowStarbaseQuarterPower(CBridge& bridge, const CStarbase& base);

// One vessel's walk towards a sector, cell by cell, stopped by anything
// but empty space; a mine on the way goes off under it. True when the mine
// destroyed it.
bool MoveEnemyVessel(CBridge& bridge, CContact& vessel, TrajectoryPoint to);

// The volley of every armed vessel of the quadrant. With mayMiss false every
// shot fired at the ship hits unless something turns it into a miss.
void EnemyFire(CBridge& bridge, bool mayMiss);

// The quadrant's starbase fires up to two shots at the nearest seen vessels.
void LocalStarbaseFire(CBridge& bridge);

// Before a move: a besieged starbase of the ship's quadrant notes the power
// of the Krellans around it.
void RefreshAttackers(CBridge& bridge);

// Who fired at a base, for the hit's report and its beam.
struct BaseAttacker {
  const CContact* contact = nullptr;
  const char* name = "";  // "Destroyer", "Battlecruiser" or "ZALDRON"
  bool phaser = false;
};
// A hit on a starbase or a planet's colony or base, reported on the attack's
// current line (the destruction on the next).
void HitStarbase(CBridge& bridge, AttackMessages& out, CStarbase& base, int damage,
                 const BaseAttacker& attacker);
void HitPlanet(CBridge& bridge, AttackMessages& out, CPlanet& planet, int damage,
               const BaseAttacker& attacker);
