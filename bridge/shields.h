// Main power and the four directional shields: the arcs the shields cover,
// the shield command with its allocation options, the auto alert's raising
// and lowering of the shields, and the chief engineer's bypass that lowers a
// shield while Shield Control is out.
//
// The allocation arithmetic is kept apart from the dialogue so that the
// figures can be worked out without a bridge.
#pragma once

#include <array>

class CBridge;
class CMission;

// --- shield arcs ------------------------------------------------------------------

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

// --- allocation arithmetic -------------------------------------------------------------

using ShieldStrengths = std::array<int, 4>;

// Why a requested allocation is refused; None when it can be made.
enum class ShieldRefusal {
  None,
  NotEnoughForConfiguration,  // "Not enough power - shields unchanged"
  NotThatMuchPower,           // "You don't have that much power"
  OverCapacity,               // "Max capacity of shields is 4000 units"
  ExcessiveSingle,            // "Excessive power requested for single shield"
  NotEnoughPower,             // "*** Not enough power"
  Unchanged,                  // "Shield allocation not changed"
};
const char* ShieldRefusalText(ShieldRefusal refusal);

// The outcome of an allocation: the new strengths and the main power left,
// or a refusal (the figures are then those of the request and mean nothing).
struct ShieldPlan {
  ShieldRefusal refusal = ShieldRefusal::None;
  ShieldStrengths shields{};
  int power = 0;
  bool Accepted() const { return refusal == ShieldRefusal::None; }
};

constexpr int kShieldCapacity = 4000;
constexpr int kSingleShieldCapacity = 2000;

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

// --- the bridge -------------------------------------------------------------------------------

// Registers the shield command (page 1, F6) and the answers of its dialogue:
// the options, the tractor beam warning, the pad entries and the chief
// engineer's bypass.
void InstallShieldCommands(CBridge& bridge);

// The shield command; skipWarning passes over the tractor beam warning once
// the captain has confirmed it.
void ShieldCommand(CBridge& bridge, bool skipWarning = false);

// The auto alert: raises the shields against the threats of the quadrant,
// and lowers them again once the quadrant is quiet (this one checks the auto
// alert switch itself).
void RaiseShieldsByComputer(CBridge& bridge);
void LowerShieldsByComputer(CBridge& bridge);

// The buttons of the chief engineer's bypass offer, after its lines are
// written: "NONE" and one button per shield holding power, labelled with its
// number. Remembers which shield each button stands for and waits in
// CommandState 26 for the answer.
void OfferShieldBypassButtons(CBridge& bridge);
