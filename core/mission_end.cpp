// The end-of-mission test, ending a mission, and the two ratings.
#include "core/mission_end.h"

#include <array>
#include <cmath>

#include "core/mission.h"
#include "core/mission_host.h"
#include "core/region.h"

namespace {

constexpr std::array<std::string_view, 1> kScattered = {
    "Your ship drifts scattered in a million pieces."};
constexpr std::array<std::string_view, 1> kCrewDead = {
    "Your ship floats in space with all your crew dead."};
constexpr std::array<std::string_view, 1> kBereft = {
    "Your ship floats in space bereft of all power and crew."};
constexpr std::array<std::string_view, 1> kLuck = {
    "..but by some mysterious stroke of unbelievable luck,"};
constexpr std::array<std::string_view, 3> kRescue = {
    "you managed to escape in a life pod and were subsequently",
    "picked up by a tramp freighter, which took you to the",
    "nearest Alliance starbase (for a small fee)."};

// Each loss has its own first line, then the same luck line and three-line rescue, with pauses of
// 2000, 2000 and 6000 ms.
const std::array<LostShipStep, 3> kScatteredSteps = {
    {{kScattered, 2000}, {kLuck, 2000}, {kRescue, 6000}}};
const std::array<LostShipStep, 3> kCrewDeadSteps = {
    {{kCrewDead, 2000}, {kLuck, 2000}, {kRescue, 6000}}};
const std::array<LostShipStep, 3> kBereftSteps = {
    {{kBereft, 2000}, {kLuck, 2000}, {kRescue, 6000}}};

}  // namespace

// Destroyed and SelfDestructed share the scattered text.
std::span<const LostShipStep> LostShipScreens(int endCode) {
  switch (endCode) {
    case Destroyed:
    case SelfDestructed:
      return kScatteredSteps;
    case LifeLost:
      return kCrewDeadSteps;
    case PowerLost:
      return kBereftSteps;
    default:
      return {};
  }
}

// A range test over the end codes: any code from LifeLost to SelfDestructed qualifies, at every
// level except 1.
bool ShowsLostShipScreens(int endCode, int level) {
  return endCode >= LifeLost && endCode <= SelfDestructed && level != 1;
}

// A mission that already has an end code answers 1 without testing again. Otherwise the tests run
// in order and the first to hold decides the code, so a ship with no power and a dead crew ends as
// PowerLost.
int CMission::CheckMissionEnd() {
  if (endCode != Running) return 1;
  if (region_ == nullptr) return 0;
  auto gameOver = [&](const char* text, int code) {
    if (host_ != nullptr) host_->ShowGameOver(text);
    EndMission(code);
    return 1;
  };
  // Shields count as power here: power 0 with 100 in the shields is not yet an end.
  if (power + ShieldTotal() == 0) return gameOver("Game Over: Power = 0", PowerLost);
  if (crew + marines <= 0) return gameOver("Game Over: Crew Dead", LifeLost);
  if (onBattery && battery <= 0) return gameOver("Game Over: Batteries at 0", LifeLost);
  if (Damaged(PrimaryLifeSupport) && Damaged(BackupLifeSupport))
    return gameOver("Game Over: No Life Support", LifeLost);
  // Time is tested before victory, so destroying the last Krellan at the deadline ends as
  // OutOfTime.
  if (region_->now >= region_->deadline) return gameOver("Game Over: Out of Time", OutOfTime);
  if (region_->SurvivingKrellanCount() == 0 && region_->KrellanPlanetCount() == 0) {
    // Victory shows no game-over box; EndMission still locks the buttons and posts the end of the
    // mission.
    EndMission(Accomplished);
    return 1;
  }
  return 0;
}

// over and endCode are set before the host is told. sacrificeJustified is cleared and then set
// only at red condition.
void CMission::EndMission(int code) {
  over = 1;
  endCode = code;
  if (host_ != nullptr) host_->LockCommandButtons();
  sacrificeJustified = 0;
  if (Condition() == kConditionRed) {
    int p = power;
    int s = ShieldTotal();
    int h = hitsThisAttack;
    // With long-range sensors out, power 100, shields 200 and 350 hits in this attack justify it
    // (300 <= 350 and 100 <= 124). With them working it takes either no power and more than 25
    // battery left, or shields below the hits with power at most 50.
    bool justified = Damaged(LongRangeSensors) ? (p + s <= h && p <= 124)
                                               : ((p <= 0 && battery > 25) || (s < h && p <= 50));
    sacrificeJustified = justified ? 1 : 0;
  }
  if (host_ != nullptr) host_->PostEndOfMission();
}

int CMission::BattlecruisersDestroyed() const {
  if (region_ == nullptr) return 0;
  // Levels 0 and 1 generate none; level 2 gives 1, level 3 gives 2, level 5 gives 3. Only vessels
  // within both vesselCount and kMaxVessels are counted as alive.
  int generated = region_->level <= 1 ? 0 : (region_->level + 1) / 2;
  int alive = 0;
  for (int i = 0; i < region_->vesselCount && i < CRegion::kMaxVessels; ++i) {
    const CKrellanVessel& v = region_->vessels[static_cast<std::size_t>(i)];
    if (v.vesselClass == Battlecruiser && v.Alive()) ++alive;
  }
  return generated - alive;
}

double CMission::BonusFactor() const {
  // Each result multiplies in its factor once per count: two vessels delivered give 1.04^2 ≈
  // 1.082, one failed colony rescue gives 0.75.
  return std::pow(1.02, BattlecruisersDestroyed()) * std::pow(1.02, stats.starbasesRescued) *
         std::pow(1.02, stats.zaldronsEliminated) * std::pow(1.04, stats.vesselsDelivered) *
         std::pow(1.01, stats.krellanBasesDestroyed) * std::pow(1.0008, stats.prisonersDelivered) *
         std::pow(1.05, stats.coloniesRescued) * std::pow(0.95, stats.starbaseRescueFailures) *
         std::pow(0.75, stats.colonyRescueFailures);
}

// Compares the kill rate r (kills per hundred clock units) with the needed rate n = quota /
// deadline. Ahead of pace, x is the time the quota would take at r; behind, k is the kills r would
// reach by the deadline. On pace this gives (e^-1 + 1) * 50 ≈ 68 before the bonus; with quota 20,
// deadline 1000 and 20 kills at clock 500, x = 5 and (e^-0.5 + 1) * 50 ≈ 80.
int CMission::ProjectedRating() const {
  // At clock 0 no rate exists yet, so the rating is 0.
  if (region_ == nullptr || region_->now <= 0) return 0;
  const double t = region_->now / 100.0;
  const double T = region_->deadline / 100.0;
  const double Q = killQuota;
  if (T <= 0 || Q <= 0) return 0;
  const double r = enemiesKilled / t;
  const double n = Q / T;
  double x = T;
  double k = Q;
  if (r > n) {
    x = Q / r;
  } else if (r < n) {
    k = r * T;
  }
  // Adding 0.5 before the cast rounds to the nearest whole percent.
  return static_cast<int>(BonusFactor() * (std::exp(-x / T) + k / Q) * 50 + 0.5);
}

// The time term uses the elapsed time when the mission was won or ran out, and the time left
// otherwise; any end but Accomplished halves the value. Won at half the deadline with kills equal
// to the quota and bonus 1: (e^-0.5 + 1) * 50 = 80.33, stored truncated as 8032.
int CMission::FinalRating() const {
  if (region_ == nullptr) return 0;
  const double t = region_->now / 100.0;
  const double T = region_->deadline / 100.0;
  const double Q = killQuota;
  if (T <= 0 || Q <= 0) return 0;
  const double x = (endCode == Accomplished || endCode == OutOfTime) ? t : T - t;
  double v = BonusFactor() * (std::exp(-x / T) + enemiesKilled / Q) * 50;
  if (endCode != Accomplished) v /= 2;
  return static_cast<int>(v * 100);
}
