/*
 * Pure formulas for capture, boarding loot, casualties and landing eligibility; the caller
 * supplies the draws.
 */
#include "core/capture_rules.h"

#include <algorithm>

#include "core/mission.h"

// Strength 60 gives 50, so draws 50 to 99 succeed; strength 120 or more fails every draw.
int CaptureFailsBelow(int strength) { return strength * 100 / 120; }

bool CaptureSucceeds(int strength, int draw0to99) {
  return draw0to99 >= CaptureFailsBelow(strength);
}

int PrisonersTaken(int draw0to9, int strength) {
  const int p = draw0to9 + strength * 3 / 5;
  return p == 1 ? 2 : p;
}

// Keeps only the bits for 2 and 8: raw 6 gives 7 & 10 = 2.
int SupplyShipTorpedoes(int rawDraw) { return (rawDraw + 1) & 10; }

int PowerTransfer(int offered, int mainPower) {
  return std::max(0, std::min(offered, CMission::kMaxPower - mainPower));
}

int TorpedoTransfer(int offered, int stock) {
  return std::max(0, std::min(offered, kCaptureStockLimit - stock));
}

int MarineCasualties(int rawDraw, int power, int factor, int marines) {
  const int share = power > 0 ? rawDraw % power : 0;
  const int c = share * factor / 100 + 1;
  // With share 50 and factor 30, c = 16; with 10 marines, 8 are lost.
  return marines < c + 1 ? marines - 2 : c;
}

bool LandingPartyAvailable(int crew, int marines) {
  return crew >= kLandingCrewRequired && marines >= kLandingPartyMarines;
}
