/*
 * Holds the intruder rules as a fixed table of twenty decks plus plain functions over it. The deck
 * lookups feed one another: DeckHasTarget and LandingDeck both read the table through
 * SystemsOnDeck. The chance functions return percents or draw thresholds, and the caller makes the
 * random draw.
 */
#include "core/intruder_rules.h"

#include <cmath>
#include <cstddef>

#include "core/world_types.h"

namespace {

// An empty place. In the first place it leaves the deck without a target;
// elsewhere it is the Navigation Computer when picked.
constexpr int kEmpty = 0;

// Decks 1 to 20, bow to stern. Mine Control sits in the second place of
// deck 10 behind an empty first one, so no intruder ever gets at it.
constexpr std::array<DeckSystems, kDeckCount> kDecks = {{
    {ShortRangeSensors, kEmpty, kEmpty},                        // 1
    {kEmpty, kEmpty, kEmpty},                                   // 2
    {ShortRangeSensors, LongRangeSensors, PrimaryLifeSupport},  // 3
    {LongRangeSensors, PhaserControl, kEmpty},                  // 4
    {TorpedoControl, kEmpty, kEmpty},                           // 5
    {kEmpty, kEmpty, kEmpty},                                   // 6
    {PrimaryLifeSupport, kEmpty, kEmpty},                       // 7
    {kEmpty, kEmpty, kEmpty},                                   // 8
    {TorpedoControl, kEmpty, kEmpty},                           // 9
    {kEmpty, MineControl, kEmpty},                              // 10
    {ShieldControl, kEmpty, kEmpty},                            // 11
    {TractorBeam, PrimaryLifeSupport, kEmpty},                  // 12
    {PrimaryLifeSupport, kEmpty, kEmpty},                       // 13
    {AuxiliaryEngines, kEmpty, kEmpty},                         // 14
    {Transporters, AuxiliaryEngines, kEmpty},                   // 15
    {ShieldControl, kEmpty, kEmpty},                            // 16
    {TorpedoControl, kEmpty, kEmpty},                           // 17
    {ShortRangeSensors, PrimaryLifeSupport, kEmpty},            // 18
    {MainEngines, kEmpty, kEmpty},                              // 19
    {MainEngines, kEmpty, kEmpty},                              // 20
}};

constexpr int kShieldBeamPerLevel = 4;
constexpr int kCertain = 100;
constexpr int kTowPerLevel = 2;

// The escape threshold: trunc(sqrt((P + 1.2) L + 1) x 0.8 x 100).
constexpr double kPrisonerWeight = 1.2;
constexpr double kEscapeScale = 0.8;
constexpr double kEscapeUnits = 100.0;

constexpr int kMaxDeckSabotage = 10;
constexpr int kSabotagePerLevel = 2;

constexpr int kMaxDeckCapture = 80;
constexpr int kSearchCapture = 5;
constexpr int kSearchWholeShipCapture = 10;
constexpr int kIdleCapture = 1;
constexpr int kIdleWholeShipCapture = 2;

}  // namespace

const DeckSystems& SystemsOnDeck(int deck) { return kDecks[static_cast<std::size_t>(deck - 1)]; }

bool DeckHasTarget(int deck) { return SystemsOnDeck(deck)[0] != kEmpty; }

// Counts the places that are not 0, so deck 3 gives 3 and deck 2 gives 0.
int SystemsListed(int deck) {
  int n = 0;
  for (int s : SystemsOnDeck(deck)) n += s != kEmpty;
  return n;
}

// Steps forward with wraparound, so 20 % 20 + 1 gives 1. For example, deck 6 is empty and 7 holds
// a system, so the result is 7. The loop ends because the table has decks with targets.
int LandingDeck(int deck) {
  while (!DeckHasTarget(deck)) deck = deck % kDeckCount + 1;
  return deck;
}

const char* IntruderSideName(int species) {
  return species == kIntruderZaldron ? "ZALDRON" : "KRELLAN";
}

// A Zaldron is certain at any level, while a Krellan at level 6 gets 4 x 6 = 24 percent.
int ShieldBeamChance(bool zaldron, int level) {
  return zaldron ? kCertain : kShieldBeamPerLevel * level;
}

// At level 3 this is 2 x 3 = 6 percent.
int TowBoardingChance(int level) { return kTowPerLevel * level; }

// With 0 prisoners at level 3: (0 + 1.2) x 3 + 1 = 4.6, sqrt gives 2.1448, x 0.8 x 100 gives
// 171.58, truncated to 171. That is about 171 chances in 32768.
int EscapeThreshold(int prisoners, int level) {
  return static_cast<int>(std::sqrt((prisoners + kPrisonerWeight) * level + 1) * kEscapeScale *
                          kEscapeUnits);
}

// The first step is checked before the deck. On the searched deck the chance is a flat 10 at any
// level, against 2 x 7 = 14 elsewhere at level 7.
int SabotageChance(bool firstStep, bool onMaxDeck, int level) {
  if (firstStep) return kCertain;
  return onMaxDeck ? kMaxDeckSabotage : kSabotagePerLevel * level;
}

// The checks run in order: first step, then the searched deck, then the search mode.
int CaptureChance(bool firstStep, bool onMaxDeck, bool searching, bool maxDeckSet) {
  if (firstStep) return 0;
  if (onMaxDeck) return kMaxDeckCapture;
  if (searching) return maxDeckSet ? kSearchCapture : kSearchWholeShipCapture;
  return maxDeckSet ? kIdleCapture : kIdleWholeShipCapture;
}
