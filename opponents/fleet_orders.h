// The Krellan fleet's orders: what every vessel of the region sets out to do
// between the captain's commands (attack a starbase or a planet, hunt the
// ship, escort, resupply, wander), and the census that decides which
// starbases are still open to attack. Only vessels that are alive count and
// can be chosen. Nothing here draws on the screen.
#pragma once

#include "core/trajectory.h"

class CRegion;
class CKrellanVessel;

// A vessel of the fleet that takes part in the world: active and not the
// one trailing the ship in its tractor beam.
bool InFleet(const CRegion& r, const CKrellanVessel& v);
// In the fleet and with power above 0.
bool AliveInFleet(const CRegion& r, const CKrellanVessel& v);

// Some alive vessel, or a Krellan planet, lies in the ship's quadrant or
// one of the eight around it.
bool KrellansNear(const CRegion& r);

// The number of alive vessels with the order and the target quadrant.
int VesselsTargeting(const CRegion& r, int orders, int qr, int qc);
// Whether a starbase may be chosen as a strategic target: the level allows
// a number of starbases under attack at once (none at level 1).
bool StarbaseOpenToAttack(const CRegion& r, int qr, int qc);

// The distance in tenths between two quadrants.
int QuadrantDistance(int fromRow, int fromCol, int toRow, int toCol);

// A neighbouring quadrant drawn with the fleet's bias towards the Alliance
// (up to ten tries): MoveToQuadrant there, or the orders stay.
void Wander(CRegion& r, CKrellanVessel& v);

// The sixth stage of the world step: every alive vessel's orders.
void GiveOrders(CRegion& r);

// The parts of it, for the tests.
void ChooseBattlecruiserTarget(CRegion& r, CKrellanVessel& v);
void GatherEscorts(CRegion& r, CKrellanVessel& v);
void SeekSupplyShip(CRegion& r, CKrellanVessel& v);
void ChooseWhomToSupply(CRegion& r, CKrellanVessel& v);
// A destroyer's nearest starbase or planet within one quadrant; false when
// there is none.
bool DestroyerTarget(CRegion& r, CKrellanVessel& v);
