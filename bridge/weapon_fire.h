// The fire sequence of the ship's weapons: the enemy shoots and manoeuvres
// first, then the ship fires, then the quadrant's starbase, the rest of the
// world and the clock take their turn. The enemy's steps are the ones the
// opponents install in CBridge::Enemy(); an empty one is skipped.
#pragma once

#include <functional>

class CBridge;

// Runs the whole sequence; with torpedoes false the ship fires its phasers
// (the fire list of the current phaser order), with true the torpedo volley
// installed by SetTorpedoVolley. Stops as soon as the mission ends.
void WeaponFireSequence(CBridge& bridge, bool torpedoes);

// The ship's part of a torpedo order inside the sequence; until one is set
// a torpedo order fires nothing.
void SetTorpedoVolley(CBridge& bridge, std::function<void()> volley);
