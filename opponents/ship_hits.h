// What an enemy hit does to the ship: the facing shields take it, a
// penetrated shield spreads the overflow to its neighbours, a system may be
// knocked out and crew die, and a hit far beyond the shields destroys the
// ship. The arithmetic is in opponents/hit_rules.h.
#pragma once

#include <string>

class AttackMessages;
class CBridge;

// One enemy shot that hit the ship.
struct EnemyShot {
  int damage = 0;
  int attackerRow = 0;  // the attacker's sector, 1..10
  int attackerCol = 0;
  // "Destroyer", "Battlecruiser" or "ZALDRON".
  std::string attackerName;
  bool attackerVisible = false;
  bool torpedo = false;  // a torpedo's flight is already drawn; a phaser's beam is not
  // The ship is in orbit of a planet that is not the Alliance's: the
  // explosion shows over the planet's picture.
  bool orbit = false;
};

// The hit: written on the attack's current line (the penetration on the
// next), the shields, the damage report, or the end of the ship.
void ShipHit(CBridge& bridge, AttackMessages& out, const EnemyShot& shot);

// Damage control's report of a penetrating hit: the system knocked out (or
// structural damage only) and the casualties, on a cleared area.
void DamageReport(CBridge& bridge, AttackMessages& out, int penetratedShield, int damage,
                  bool overwhelming);

// The looks of an explosion that the enemy's attacks ask for, by the number
// they go by, and the sector view's animation kind that draws each:
//   1 Blast        AnimationEntry::Explosion: the object blows up; its
//                  picture shows under the first frames only and its
//                  shields flash for the first four.
//   2 OverPicture  AnimationEntry::ExplosionOverPicture: a hit the object
//                  survives; the explosion plays over its picture and the
//                  shields flash all through.
//   3 Flash        AnimationEntry::ShieldFlash: the shields flash alone.
enum class ExplosionStyle { Blast = 1, OverPicture = 2, Flash = 3 };
int AnimationKindOf(ExplosionStyle style);
