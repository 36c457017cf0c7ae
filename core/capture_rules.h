// The numbers of the transporters: what a boarding party must be, how a
// capture is decided, what a captured vessel hands over and what the fight
// costs the marines; what a landing party takes down and builds. Pure
// arithmetic of the figures, so that the dialogue on the bridge only asks,
// draws and reports.
#pragma once

#include "core/mission.h"

// --- the stock ---------------------------------------------------------------------------------

// A captured vessel's torpedoes only fill the stock up to this.
constexpr int kCaptureStockLimit = 30;

// --- boarding ----------------------------------------------------------------------------------

// Fewer marines than this cannot board.
constexpr int kBoardingPartyMin = 5;
// The casualty factor (percent of the roll) of a failed and of a successful
// attempt: the marines lose more when the vessel holds out.
constexpr int kFailedCaptureFactor = 50;
constexpr int kCaptureFactor = 30;
// A Supply Ship yields power drawn from this range instead of its strength.
constexpr int kSupplyShipPowerMin = 400;
constexpr int kSupplyShipPowerMax = 999;

// A draw in [0, 99] below this fails the capture of a vessel of the given
// strength: the stronger the crew left, the likelier they hold out.
int CaptureFailsBelow(int strength);
bool CaptureSucceeds(int strength, int draw0to99);

// Prisoners from a draw in [0, 9]; a lone prisoner is never taken, two are.
int PrisonersTaken(int draw0to9, int strength);

// A Supply Ship's torpedoes from one raw draw: 0, 2, 8 or 10.
int SupplyShipTorpedoes(int rawDraw);

// The power that reaches main power: never past its capacity, and never
// below nothing (with main power already above capacity the transfer would
// otherwise drain it).
int PowerTransfer(int offered, int mainPower);
// The torpedoes taken over: never past the capture limit of the stock, and
// none at all when the stock is already at or past it.
int TorpedoTransfer(int offered, int stock);

// The marines lost: a raw draw taken modulo the power U (no share of it when
// U is 0), scaled by the factor, plus one; never more than leaves two alive.
int MarineCasualties(int rawDraw, int power, int factor, int marines);

// --- the landing party -------------------------------------------------------------------------

// The party that beams down and stays there.
constexpr int kLandingPartyCrew = 6;
constexpr int kLandingPartyMarines = 4;
// Beaming down needs one crew member more than the party takes.
constexpr int kLandingCrewRequired = kLandingPartyCrew + 1;
// An aquatic planet needs diving gear for the whole party and a spare pair.
constexpr int kLandingBathingSuits = 10;
// The planetary base the party builds.
constexpr int kNewPlanetaryBasePower = 1200;
constexpr int kNewPlanetaryBaseMaxPower = 3000;

bool LandingPartyAvailable(int crew, int marines);
