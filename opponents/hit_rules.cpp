#include "opponents/hit_rules.h"

#include <algorithm>
#include <cstddef>

#include "core/game_random.h"

namespace {

constexpr std::size_t Index(int shieldOrSystem) { return static_cast<std::size_t>(shieldOrSystem); }

// Where the overflow of each shield goes, shield 1 first. The shields are
// numbered ahead, left, astern, right.
constexpr std::array<OverflowRoute, 4> kOverflowRoutes = {{
    {2, 4, 3},
    {3, 1, 4},
    {2, 4, 1},
    {1, 3, 2},
}};

// Which systems lie behind each shield (columns: shields 1 to 4). The bow
// covers the torpedo room but not the engines; the stern shield alone
// covers the mine room and the tractor beam.
constexpr std::array<std::array<bool, 4>, kShipSystemCount> kExposure = {{
    {true, true, true, true},     // Navigation Computer
    {false, true, true, true},    // Main Engines
    {false, true, true, true},    // Auxiliary Engines
    {true, true, true, true},     // Short Range Sensors
    {true, true, true, true},     // Long Range Sensors
    {true, true, true, true},     // Shield Control
    {true, false, false, false},  // Torpedo Control
    {true, true, true, true},     // Phaser Control
    {false, false, true, false},  // Mine Control
    {false, false, true, false},  // Tractor Beam
    {true, true, true, true},     // Transporters
    {true, true, true, true},     // Primary Life Support
    {true, true, true, true},     // Backup Life Support
    {true, true, true, true},     // Main Computer
}};

constexpr int kCasualtyDrawRange = 100;

}  // namespace

ShieldHitOutcome AbsorbHit(const ShieldStrengths& shields, FacingPair facing, int damage) {
  ShieldHitOutcome out;
  out.shields = shields;
  const int facingCount = facing.second != 0 ? 2 : 1;
  const int share = damage / facingCount;
  for (int shield : {facing.first, facing.second}) {
    if (shield < 1 || shield > 4) continue;
    int& s = out.shields[Index(shield - 1)];
    s -= share;
    if (s < 0) {
      out.overflow -= s;
      s = 0;
      out.penetrated = shield;
    }
  }
  return out;
}

OverflowRoute OverflowRouteOf(int shield) {
  if (shield < 1 || shield > 4) return {};
  return kOverflowRoutes[Index(shield - 1)];
}

void SpreadOverflow(ShieldStrengths& shields, int penetrated, int overflow) {
  const OverflowRoute route = OverflowRouteOf(penetrated);
  if (route.first == 0) return;
  int remainder = overflow;
  // Each neighbour is charged against the remainder at the even half, even
  // the one whose share carried the odd unit.
  const int half = overflow / 2;
  auto take = [&](int shield, int share) {
    int& s = shields[Index(shield - 1)];
    if (s < share) {
      remainder -= s;
      s = 0;
    } else {
      s -= share;
      remainder -= half;
    }
  };
  take(route.first, overflow / 2);
  take(route.second, (overflow + 1) / 2);
  if (remainder > 1) {
    int& s = shields[Index(route.opposite - 1)];
    s = std::max(0, s - remainder);
  }
}

bool SystemExposed(int system, int shield) {
  if (system < 0 || system >= kShipSystemCount || shield < 1 || shield > 4) return false;
  return kExposure[Index(system)][Index(shield - 1)];
}

int DrawRecoveryTime(bool overwhelming) {
  int t = GameRandBetween(kRecoveryMin, kRecoveryMax);
  if (overwhelming) t = GameRandBetween(kOverwhelmedRecoveryMin, kRecoveryMax);
  return t;
}

int DrawHitSystem(const std::array<std::int32_t, kShipSystemCount>& damage, int shield) {
  auto working = [&](int system) { return damage[Index(system)] == 0; };
  for (int tries = 0; tries < kSystemTries; ++tries) {
    const int s = GameRandBetween(0, kShipSystemCount - 1);
    if (working(s) && SystemExposed(s, shield)) return s;
  }
  const int start = GameRandBetween(0, kShipSystemCount - 1);
  for (int k = 0; k < kShipSystemCount; ++k) {
    const int s = (start + k) % kShipSystemCount;
    if (working(s)) return s;
  }
  return -1;
}

int DrawCasualties(int recoveryTime, bool overwhelming, int crew) {
  int casualties = (recoveryTime + GameRandBetween(0, kCasualtyDrawRange - 1)) / 10;
  if (overwhelming) casualties *= 2;
  return std::clamp(casualties, 0, std::max(0, crew));
}
