// The arithmetic of an enemy hit on the ship: which shields take it, how a
// penetrated shield spreads what it could not hold, when the ship is lost,
// which system goes out, for how long, and how many of the crew die. Nothing
// here draws; the draws come from the game's one generator, each made where
// and only when the rule needs it, so that a seeded game replays exactly.
#pragma once

#include <array>
#include <cstdint>

#include "core/ship_systems.h"
#include "core/world_types.h"

// --- the shields ----------------------------------------------------------------------------

// A hit this far beyond everything the shields hold tears the ship apart.
constexpr int kDestructionMargin = 100;

// The ship is lost when the hit exceeds the four shields together by more
// than the margin.
constexpr bool HitDestroysShip(int shieldSum, int damage) {
  return shieldSum - damage < -kDestructionMargin;
}
// A hit greater than all four shields together overwhelms damage control.
constexpr bool HitOverwhelms(int shieldSum, int damage) { return damage > shieldSum; }

// What the facing shields made of a hit.
struct ShieldHitOutcome {
  ShieldStrengths shields{};  // after the hit, overflow not yet spread
  int penetrated = 0;         // 1..4, or 0 when every facing shield held
  int overflow = 0;           // what the penetrated shields could not absorb
};

// Each facing shield takes an equal share of the hit (rounded down). A
// shield that cannot take its share is emptied and passes the rest on; the
// later of two penetrated shields is the one reported.
ShieldHitOutcome AbsorbHit(const ShieldStrengths& shields, FacingPair facing, int damage);

// Where a penetrated shield's overflow goes: its two neighbours, then the
// shield opposite.
struct OverflowRoute {
  int first = 0;
  int second = 0;
  int opposite = 0;
  friend bool operator==(const OverflowRoute&, const OverflowRoute&) = default;
};
OverflowRoute OverflowRouteOf(int shield);

// Spreads the overflow of a penetrated shield (1..4): half to each
// neighbour (the second gets the odd unit), a neighbour too weak for its
// share emptied, and what is still unaccounted for, when it is more than a
// single unit, taken from the opposite shield. Shields never go below 0.
void SpreadOverflow(ShieldStrengths& shields, int penetrated, int overflow);

// --- damage control --------------------------------------------------------------------------

// Whether a penetration of a shield (1..4) can reach a system.
bool SystemExposed(int system, int shield);

// A hit this weak damages the structure only, whatever system it reached.
constexpr int kSystemHitMinimum = 25;
constexpr bool HitReachesSystems(int damage) { return damage >= kSystemHitMinimum; }

// Repair times of a knocked-out system, in hundredths of a star day: the
// ordinary range, and the range of an overwhelming hit.
constexpr int kRecoveryMin = 10;
constexpr int kRecoveryMax = 499;
constexpr int kOverwhelmedRecoveryMin = 300;
// The casualty count of structural damage reckons with this recovery time.
constexpr int kStructuralRecoveryTime = 100;

// The recovery time of the system a penetrating hit knocks out. The
// ordinary time is drawn every time; an overwhelming hit draws again from
// the severe range and keeps that one.
int DrawRecoveryTime(bool overwhelming);

// How many systems damage control tries at random before it settles for
// whatever still works.
constexpr int kSystemTries = 50;

// The system a penetration of `shield` knocks out, or -1 when none is left
// working: random tries for a working system exposed to that shield, then
// one more random system, or the first working one after it (wrapping).
int DrawHitSystem(const std::array<std::int32_t, kShipSystemCount>& damage, int shield);

// The crew lost: a tenth of the recovery time plus a draw of 0 to 99,
// doubled for an overwhelming hit, never more than the crew there is.
int DrawCasualties(int recoveryTime, bool overwhelming, int crew);
