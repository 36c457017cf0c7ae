// The arithmetic of the ship's systems that the bridge's dialogues and the
// enemy's attacks both apply: the arcs the four shields cover, how power is
// shared between the pool and the shields, what the auto alert does, the
// repair rates and limits, and what losing a system means beyond the report.
// Nothing here draws or asks anything.
#pragma once

#include <array>
#include <optional>

class CMission;
class CRegion;

// --- shield arcs ---------------------------------------------------------------------------

// The shield or pair of shields facing a point. On the exact 45-degree
// boundaries between two arcs both shields face it; otherwise second is 0.
struct FacingPair {
  int first = 0;   // 1..4
  int second = 0;  // 1..4, or 0 for none
  friend bool operator==(const FacingPair&, const FacingPair&) = default;
};

// The shields turn with the ship: heading and bearing in tenths of a degree.
// Shield 1 looks ahead, 2 to the left, 3 astern and 4 to the right.
FacingPair FacingShields(int heading, int bearing);
// The same for the ship's current heading.
FacingPair FacingShields(const CMission& ship, int bearing);
// The first shield facing the bearing (1..4).
int ShieldFacing(int heading, int bearing);

// --- shield allocation ------------------------------------------------------------------------

using ShieldStrengths = std::array<int, 4>;

constexpr int kShieldCapacity = 4000;
constexpr int kSingleShieldCapacity = 2000;
// The two configurations and the auto alert always leave this much in the
// pool.
constexpr int kConfigurationReserve = 100;

// Why a requested allocation is refused; None when it can be made.
enum class ShieldRefusal {
  None,
  NotEnoughForConfiguration,
  NotThatMuchPower,
  OverCapacity,
  ExcessiveSingle,
  NotEnoughPower,
  Unchanged,
};

// The outcome of an allocation: the new strengths and the main power left,
// or a refusal (the figures are then those of the request and mean nothing).
struct ShieldPlan {
  ShieldRefusal refusal = ShieldRefusal::None;
  ShieldStrengths shields{};
  int power = 0;
  bool Accepted() const { return refusal == ShieldRefusal::None; }
};

int ShieldSum(const ShieldStrengths& s);

// Main power plus the four shields: what can be moved between the pool and
// the shields.
int PowerAvailable(const CMission& ship);

// The two configurations keep 100 units in the pool and put at most 4000 in
// the shields: battle entry weights the bow, maximum spreads it evenly.
ShieldPlan PlanBattle(int available);
ShieldPlan PlanMax(int available);
// A total spread evenly (rounded down to a multiple of four).
ShieldPlan PlanTotal(int available, int requested, const ShieldStrengths& atStart);
// One figure per shield.
ShieldPlan PlanIndividual(int available, const ShieldStrengths& requested,
                          const ShieldStrengths& atStart);

// The auto alert's split of the power G over the shields by threat counts:
// each shield gets (G / sum of counts) times its count, at most 2000. All
// zero when no shield counts.
ShieldStrengths SplitByThreats(int power, const ShieldStrengths& counts);

// --- the auto alert ----------------------------------------------------------------------------

// The shields the computer raises against the threats of the ship's
// quadrant (every armed contact, or every direction while a Zaldron is
// about), or nothing when it leaves them as they are. The power left is
// PowerAvailable less the new strengths.
std::optional<ShieldStrengths> AutoAlertShields(const CRegion& region);
// Whether the computer lowers the shields: the quadrant is quiet, the alert
// is on and nothing armed hangs on the tractor beam.
bool AutoAlertLowersShields(const CMission& ship);

// --- repair ------------------------------------------------------------------------------------

// Repair times are in hundredths of a star day. Above this limit a system
// is beyond repair at sea.
constexpr int kRepairableLimit = 400;
constexpr bool Repairable(int damage) { return damage >= 1 && damage <= kRepairableLimit; }
// The crew at which damage control works at full speed.
constexpr int kFullRepairCrew = 430;
// Draws for the repair of one time step are 0 to this less one.
constexpr int kRepairDrawRange = 20;

// Hundredths repaired for an amount typed: the amount plus one, limited by
// the power there is and by the damage; nothing for an amount of 0.
int RepairAmount(int asked, int power, int damage);
// Hundredths repaired by one time step for a draw of 0 to 19, the crew, the
// ship's condition (2 docked or in orbit, 1 quiet, 0 enemy present), and
// whether the step had an explicit length (warp and probe steps).
int RepairPerStep(int draw, int crew, int condition, bool explicitElapsed);

// --- losing a system ----------------------------------------------------------------------------

// The repair time a system gets from a hit meant to cost `recoveryTime`:
// the auxiliary engines are the ship's last way to move, so a hit leaves
// them badly damaged but never beyond repair (one draw, only then).
int RecoveryTimeOfHit(int system, int recoveryTime);
// Puts the system out for `recoveryTime` and applies what losing it means
// to the ship's state (without the main computer the auto alert is off).
// Returns whether the system was working before.
bool PutSystemOut(CMission& ship, int system, int recoveryTime);

// A damaged navigation computer throws a course (tenths of a degree) off by
// up to fifteen degrees either way; one draw.
int DeviatedCourse(int course);
// The system a severe ion storm damages, or -1 when the ship comes through
// unharmed: an even chance of a hit, then a working system drawn at random
// (never the tractor beam while it holds a vessel).
int IonStormHit(const CMission& ship);
