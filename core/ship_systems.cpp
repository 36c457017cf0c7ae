/*
 * Holds the ship-system rules: which shield faces a bearing, how power is split across the four
 * shields, when the auto alert raises or lowers them, how fast repairs go, and how systems are
 * knocked out. Headings, bearings and courses are in tenths of a degree, from 0 to 3599. Each
 * shield plan is either a refusal or a set of four strengths together with the power left over.
 * The auto alert builds its own plan, counting threats per shield with the arc rule and splitting
 * the available power by SplitByThreats.
 */
#include "core/ship_systems.h"

#include <algorithm>

#include "core/game_random.h"
#include "core/region.h"
#include "core/trajectory.h"

namespace {

constexpr int kFullCircle = 3600;  // tenths of a degree
constexpr int kHalfArc = 450;      // each shield covers 45 degrees either side

// The configurations need at least this much for the shields.
constexpr int kConfigurationMinimum = 100;

// The auto alert stays its hand while the shields already hold this much
// for each armed contact, or this much beyond the hits of the attack.
constexpr int kAlertShieldPerContact = 800;
constexpr int kAlertHitMargin = 2000;
// ... and when the ship has too little to spare.
constexpr int kAlertMinimumAvailable = 29;
constexpr int kAlertMinimumPower = 25;

// The navigation computer's deviation: a draw of 0 to 299 tenths, centred.
constexpr int kDeviationRange = 300;
constexpr int kDeviationCentre = 150;

constexpr int kIonStormTries = 50;

// What the configurations may put in the shields.
int ConfigurationPower(int available) {
  return std::min(available - kConfigurationReserve, kShieldCapacity);
}

ShieldPlan Refused(ShieldRefusal why) {
  ShieldPlan plan;
  plan.refusal = why;
  return plan;
}

ShieldPlan Allocated(int available, const ShieldStrengths& s) {
  ShieldPlan plan;
  plan.shields = s;
  // The power left for the ship is what the new shields do not take, so a plan can give power
  // back.
  plan.power = available - ShieldSum(s);
  return plan;
}

}  // namespace

// --- arcs ---------------------------------------------------------------------------------------

FacingPair FacingShields(int heading, int bearing) {
  // The bearing relative to the heading, brought into 0 to 3599. A heading of 100 with a bearing
  // of 50 gives -50, which becomes 3550.
  int r = (bearing - heading) % kFullCircle;
  if (r < 0) r += kFullCircle;
  // A relative bearing lying exactly on the border between two arcs faces both shields. Anywhere
  // else, the second value is 0.
  if (r == kHalfArc) return {1, 2};
  if (r == 3 * kHalfArc) return {2, 3};
  if (r == 5 * kHalfArc) return {3, 4};
  if (r == 7 * kHalfArc) return {4, 1};
  // Shield 1 covers the front, from 3150 round to 450 exclusive, and shields 2, 3 and 4 follow
  // clockwise. For example, a heading of 0 with a bearing of 1800 gives 1800, which falls to
  // shield 3.
  if (r < kHalfArc || r > 7 * kHalfArc) return {1, 0};
  if (r < 3 * kHalfArc) return {2, 0};
  if (r < 5 * kHalfArc) return {3, 0};
  return {4, 0};
}

FacingPair FacingShields(const CMission& ship, int bearing) {
  return FacingShields(ship.heading, bearing);
}

int ShieldFacing(int heading, int bearing) { return FacingShields(heading, bearing).first; }

// --- allocation ---------------------------------------------------------------------------------

int ShieldSum(const ShieldStrengths& s) { return s[0] + s[1] + s[2] + s[3]; }

// The shields count as available power, because a new plan takes back what they hold.
int PowerAvailable(const CMission& ship) { return ship.GetPower() + ship.ShieldTotal(); }

ShieldPlan PlanBattle(int available) {
  const int d = ConfigurationPower(available);
  if (d < kConfigurationMinimum) return Refused(ShieldRefusal::NotEnoughForConfiguration);
  // Integer division can leave up to 3 units unused. With d=1002 the plan is {501,250,0,250}, a
  // total of 1001.
  const int e = d / 4;
  return Allocated(available, {d / 2, e, 0, e});
}

ShieldPlan PlanMax(int available) {
  const int d = ConfigurationPower(available);
  if (d < kConfigurationMinimum) return Refused(ShieldRefusal::NotEnoughForConfiguration);
  const int e = d / 4;
  return Allocated(available, {e, e, e, e});
}

ShieldPlan PlanTotal(int available, int requested, const ShieldStrengths& atStart) {
  // A request beyond the power is reported as over capacity when it would also break the capacity
  // limit.
  if (requested > available)
    return Refused(requested <= kShieldCapacity ? ShieldRefusal::NotThatMuchPower
                                                : ShieldRefusal::OverCapacity);
  if (requested > kShieldCapacity) return Refused(ShieldRefusal::OverCapacity);
  // The remainder is dropped: a request of 1003 sets 250 in each shield, 1000 in all.
  const int each = requested / 4;
  const ShieldStrengths s{each, each, each, each};
  if (s == atStart) return Refused(ShieldRefusal::Unchanged);
  return Allocated(available, s);
}

ShieldPlan PlanIndividual(int available, const ShieldStrengths& requested,
                          const ShieldStrengths& atStart) {
  // The checks run in this order, so a request that breaks several rules gets the first refusal in
  // the list.
  for (int v : requested)
    if (v > kSingleShieldCapacity) return Refused(ShieldRefusal::ExcessiveSingle);
  const int total = ShieldSum(requested);
  if (total > available) return Refused(ShieldRefusal::NotEnoughPower);
  if (total > kShieldCapacity) return Refused(ShieldRefusal::OverCapacity);
  if (requested == atStart) return Refused(ShieldRefusal::Unchanged);
  return Allocated(available, requested);
}

ShieldStrengths SplitByThreats(int power, const ShieldStrengths& counts) {
  ShieldStrengths s{};
  const int m = ShieldSum(counts);
  if (m <= 0) return s;
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = std::min((power / m) * counts[i], kSingleShieldCapacity);
  return s;
}

// --- the auto alert -----------------------------------------------------------------------------

std::optional<ShieldStrengths> AutoAlertShields(const CRegion& r) {
  const CMission& m = r.mission;
  const int s = m.ShieldTotal();
  const int p = m.GetPower() + s;
  int n = 0;
  for (const CContact& c : r.contacts) n += c.active != 0;
  const CContact* zaldron = r.FindZaldron();
  const bool z = zaldron != nullptr;

  // The early returns below mean the alert leaves the shields alone.
  if (m.Damaged(ShieldControl)) return std::nullopt;
  if (!z && s >= kAlertShieldPerContact * n) return std::nullopt;
  if (!z && s - m.hitsThisAttack > kAlertHitMargin) return std::nullopt;
  if (p < kAlertMinimumAvailable || m.GetPower() <= kAlertMinimumPower) return std::nullopt;
  if (n == 0 && (zaldron == nullptr || zaldron == &m.towed || zaldron->GetPower() <= 0))
    return std::nullopt;
  int g = p - kConfigurationReserve;
  if (g <= 0) return std::nullopt;
  g = std::min(g, kShieldCapacity);
  // The new total g is never below the current shields, so the alert only ever raises them.
  if (g < s) return std::nullopt;

  const int shipRow = SectorOf(m.row), shipCol = SectorOf(m.col);
  ShieldStrengths counts{};
  auto count = [&](int row, int col) {
    const FacingPair f = FacingShields(m, BearingBetween(shipRow, shipCol, row, col));
    ++counts[static_cast<std::size_t>(f.first - 1)];
    if (f.second != 0) ++counts[static_cast<std::size_t>(f.second - 1)];
  };
  if (z) {
    // A Zaldron may be cloaked anywhere: every direction is a threat.
    for (int row = 1; row <= 10; ++row)
      for (int col = 1; col <= 10; ++col) count(row, col);
    // With a Zaldron present, every shield that faces any sector counts as exactly one threat.
    for (int& c : counts) c = c > 0 ? 1 : 0;
  } else {
    for (const CContact& c : r.contacts)
      if (c.active != 0 && c.GetPower() > 0) count(c.row, c.col);
  }
  // No powered active contact means no threat, and so no change.
  if (ShieldSum(counts) == 0) return std::nullopt;
  return SplitByThreats(g, counts);
}

// Lowering is allowed only in condition green with a working shield control, the alert on, no
// powered towed contact, and some power in the shields.
bool AutoAlertLowersShields(const CMission& m) {
  if (m.Damaged(ShieldControl) || m.Condition() != CMission::kConditionGreen || m.autoAlert == 0)
    return false;
  if (m.towed.active != 0 && m.towed.GetPower() > 0) return false;
  return m.ShieldTotal() > 0;
}

// --- repair -------------------------------------------------------------------------------------

int RepairAmount(int asked, int power, int damage) {
  // A request of 0 or less repairs nothing.
  if (asked <= 0) return 0;
  // One more than asked, capped by the power and by the damage. Asked 5 with power 100 and damage
  // 3 gives 3.
  return std::max(0, std::min({asked + 1, power, damage}));
}

int RepairPerStep(int draw, int crew, int condition, bool explicitElapsed) {
  // Each missing crewman slows the work by 1/430.
  const double efficiency = 1.0 - (kFullRepairCrew - crew) * 0.002325581395348837;
  const double factor = condition == CMission::kConditionDocked  ? 3.0
                        : condition == CMission::kConditionGreen ? 2.0
                                                                 : 1.0;
  // A warp or probe step is a twelfth of an ordinary one.
  const double k = explicitElapsed ? 0.08333333333333333 : 1.0;
  // A draw of 40 while docked with a full crew gives 50 × 0.01 × 3 × 100 = 150. A warp or probe
  // step gives a twelfth of that, which truncates to 12.
  return static_cast<int>((draw + 10) * 0.01 * factor * efficiency * k * 100);
}

// --- losing a system ----------------------------------------------------------------------------

int RecoveryTimeOfHit(int system, int recoveryTime) {
  // A hit on the auxiliary engines beyond kRepairableLimit is replaced by 390 less a draw modulo
  // 40.
  if (system == AuxiliaryEngines && recoveryTime > kRepairableLimit) return 390 - GameRand() % 40;
  return recoveryTime;
}

bool PutSystemOut(CMission& ship, int system, int recoveryTime) {
  int& damage = ship.damage[static_cast<std::size_t>(system)];
  // A damage value of 0 means the system is working. The caller learns whether this hit put out a
  // working system.
  const bool wasWorking = damage == 0;
  damage = recoveryTime;
  // The computer is what raises and lowers the shields on alert.
  if (system == MainComputer) ship.autoAlert = 0;
  return wasWorking;
}

int DeviatedCourse(int course) {
  // The offset runs from -150 to +149 tenths.
  const int d = course + GameRandBetween(0, kDeviationRange - 1) - kDeviationCentre;
  // The double modulo also wraps negative results: 50 − 100 gives 3510, and 3550 + 100 gives 50.
  return ((d % kFullCircle) + kFullCircle) % kFullCircle;
}

int IonStormHit(const CMission& ship) {
  int hit = -1;
  // A storm strikes on half the draws: 5 to 9 out of 0 to 9.
  if (GameRandBetween(0, 9) >= 5) {
    // Damaged systems are passed over, and so is the tractor beam while something is in tow. If 50
    // draws find nothing, the result stays -1, meaning no hit.
    for (int tries = 0; tries < kIonStormTries && hit < 0; ++tries) {
      const int s = GameRandBetween(0, kShipSystemCount - 1);
      if (ship.Damaged(s)) continue;
      if (s == TractorBeam && ship.towed.active != 0) continue;
      hit = s;
    }
  }
  return hit;
}
