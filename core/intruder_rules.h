// The rules of intruders aboard the ship: its twenty decks and what an
// intruder can wreck on each, where a newcomer turns up, and the chances of
// getting aboard, of sabotage and of capture. Pure arithmetic: the draws are
// made by whoever applies the rules, each where the rule needs it.
#pragma once

#include <array>

// --- the decks -----------------------------------------------------------------------------------

constexpr int kDeckCount = 20;
constexpr int kSystemsPerDeck = 3;

// The systems within an intruder's reach on a deck (ShipSystem indices),
// filled from the first place. A deck with nothing in its first place has
// nothing to sabotage and nobody comes aboard onto it. An empty second or
// third place holds index 0, which is the Navigation Computer once the
// intruder picks it.
using DeckSystems = std::array<int, kSystemsPerDeck>;
// deck: 1..kDeckCount.
const DeckSystems& SystemsOnDeck(int deck);
// Whether the deck's first place names a system.
bool DeckHasTarget(int deck);
// How many places of the deck name a system.
int SystemsListed(int deck);
// Where an intruder beamed towards a deck turns up: that deck, or the next
// one onwards with something to sabotage (after the last deck comes the
// first).
int LandingDeck(int deck);

// --- who the intruder is
// ---------------------------------------------------------------------------

// CMission::intruderSpecies.
constexpr int kIntruderKrellan = 0;
constexpr int kIntruderZaldron = 1;
// "KRELLAN" or "ZALDRON".
const char* IntruderSideName(int species);

// --- getting aboard ------------------------------------------------------------------------------

// Below this mission level nobody gets aboard.
constexpr int kFirstBoardingLevel = 3;
// From this level an enemy alongside beams agents through a lowered shield.
constexpr int kFirstShieldBeamLevel = 6;
// Percent chance of an enemy alongside a lowered shield getting an agent
// through: a Zaldron always does.
int ShieldBeamChance(bool zaldron, int level);
// A vessel in tow with more power than this still has a crew to send.
constexpr int kTowCrewPower = 10;
// Percent chance of an agent coming over from the vessel in tow.
int TowBoardingChance(int level);
// A raw draw (0 to 32767) below this lets a prisoner escape the brig or
// reveals a stowaway; the more prisoners and the harder the level, the
// likelier.
int EscapeThreshold(int prisoners, int level);
// Before this clock value (hundredths of a day) a ship with an empty brig
// carries no stowaway.
constexpr int kStowawayClock = 1500;

// --- aboard --------------------------------------------------------------------------------------

// Percent chance of sabotage in a step: certain right after boarding, less
// where security concentrates its search.
int SabotageChance(bool firstStep, bool onMaxDeck, int level);
// Percent chance of capture in a step: none right after boarding, high on
// the deck security concentrates on. A search spread over the whole ship
// does better than one told to watch a deck the intruder is not on.
int CaptureChance(bool firstStep, bool onMaxDeck, bool searching, bool maxDeckSet);
