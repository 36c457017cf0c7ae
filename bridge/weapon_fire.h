// What the ship's weapons share: the fire sequence of a weapon order (the
// enemy shoots and manoeuvres first, then the ship fires, then the quadrant's
// starbase, the rest of the world and the clock take their turn), the end of
// a vessel the ship destroyed, and the orders both weapons forget together.
// The enemy's steps are the ones the opponents install in CBridge::Enemy();
// an empty one is skipped.
#pragma once

class CBridge;
class CRegion;
class CContact;

// Runs the whole sequence; with torpedoes false the ship fires its phasers
// (the fire list of the current phaser order), with true the launch list of
// the current torpedo order. Stops as soon as the mission ends.
void WeaponFireSequence(CBridge& bridge, bool torpedoes);

// A new phaser or torpedo order starts with both weapons' lists empty, so
// that nothing of an earlier order is fired by it.
void ForgetWeaponOrders(CBridge& bridge);

// The contact lying in a sector of the ship's quadrant, the vessel in tow
// included; nothing when the grid's mark has no contact behind it.
CContact* VesselAt(CRegion& region, int row, int col);
// A vessel the ship destroyed: its sector empties, its fleet record goes
// down with it (power -1, inactive) before the contact's link is cut, and
// the contact is gone.
void RemoveDestroyedVessel(CRegion& region, CContact& contact, int row, int col);
