// Main power and the shields: arcs, the shield command, the auto alert and
// the chief engineer's bypass.
#include "bridge/shields.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "bridge/bridge.h"
#include "bridge/dialogue_routes.h"
#include "bridge/tractor_beam.h"
#include "core/dialogue_state.h"
#include "core/game_random.h"
#include "core/text_format.h"
#include "media/sound_table.h"

namespace {

constexpr int kComputerPauseMs = 1000;
// Milliseconds between "Attempting bypass of shield n" and the line that tells how the bypass
// went.
constexpr int kBypassPauseMs = 1500;

// The bypass offer's buttons stand in one row from the message area's left.
constexpr int kBypassFirstX = 158;
// Button n of the bypass offer stands at kBypassFirstX + 75 * n, so NONE is at 158, the first
// shield button at 233 and the second at 308.
constexpr int kBypassStepX = 75;
// Added to the message area's top to give the row's y.
constexpr int kBypassRowY = 90;

// Spelt as the captain has always read it on the bridge.
constexpr const char* kNewAllocation = "New shield allocaton: ";

// The chief engineer's bypass: six chances in nine that it works, and an
// explosion in engineering otherwise.
constexpr int kBypassChances = 9;
// GameRand() % 9 gives 0 to 8; the three residues 0, 1 and 2 fail and 3 to 8 succeed.
constexpr int kBypassFailures = 3;
// Casualties are 2 + GameRand() % 10, so 2 to 11, then capped at the crew left.
constexpr int kFewestCasualties = 2;
constexpr int kCasualtyRange = 10;

// Indices of the buttons ShieldCommand shows, in the same order; anything else, Cancel included,
// reaches the default branch and refuses.
enum Option { Lower = 0, Battle = 1, Max = 2, Total = 3, Individual = 4, Cancel = 5 };

// What the shield dialogue remembers between its answers.
struct ShieldDialogue {
  // Taken by ShieldCommand each time the dialogue opens, before any tow warning, and handed to
  // PlanTotal and PlanIndividual.
  ShieldStrengths atStart{};          // to tell an unchanged allocation
  ShieldStrengths requested{};        // the individual figures so far
  int asked = 0;                      // how many of them are in
  // Filled by OfferShieldBypassButtons in rising shield order, skipping shields at zero: shields
  // 500/0/300/0 give {1, 3} and bypassButtons 2.
  std::array<int, 4> bypassShield{};  // the shield of bypass button 1, 2, ...
  int bypassButtons = 0;
};

// The memory is reset by InstallShieldCommands and then carried across every answer of the
// dialogue.
ShieldDialogue& DialogueOf(CBridge& bridge) {
  return bridge.DialogueMemory().Get<ShieldDialogue>();
}

// The four strengths and their sum, each number right-aligned in four places after the prefix.
std::string AllocationLine(const char* prefix, const ShieldStrengths& s) {
  return Format("%s%4d/%4d/%4d/%4d  (%4d)", prefix, s[0], s[1], s[2], s[3], ShieldSum(s));
}

// A refused dialogue: the reason, then the closing words; the captain may
// give the next command.
void Refuse(CBridge& bridge, const std::string& reason, int line) {
  // The Cancel option and a declined tow warning pass an empty reason, so only the closing steps
  // run.
  if (!reason.empty()) bridge.ShowMessage(reason, 0, line, MsgColour::Grey);
  bridge.CancelCommand();
  bridge.Controls().EnableCommandButtons();
}

// The plan's power replaces main power outright rather than adjusting it.
void Apply(CMission& m, const ShieldPlan& plan) {
  m.shields = plan.shields;
  m.SetPower(plan.power);
}

// Shield 3 looks astern, where the vessel in tow hangs on the beam.
void ReleaseTowIfShieldThreeUp(CBridge& bridge) {
  // Index 2 is shield 3 in the zero-based array.
  if (bridge.Mission().shields[2] > 0) ReleaseTow(bridge);
}

// A new allocation in force: displays, the tow, and a quiet step of the
// clock (the enemy gets no turn from a shield allocation).
void AllocationDone(CBridge& bridge) {
  bridge.DrawReadouts();
  ReleaseTowIfShieldThreeUp(bridge);
  // The readouts are drawn and the tow released before the clock moves.
  bridge.TimeStep(-1);
}

void ShowConfiguration(CBridge& bridge, const char* word, int afterColumn) {
  bridge.ShowMessage("Shields now in", 0, 6, MsgColour::Grey);
  bridge.ShowMessage(word, 17, 6, MsgColour::Red);
  bridge.ShowMessage("configuration", afterColumn, 6, MsgColour::Grey);
}

void LowerOption(CBridge& bridge) {
  CMission& m = bridge.Mission();
  // Lowering needs some shield strength to give back; a zero total is refused and the clock does
  // not move.
  if (m.ShieldTotal() <= 0) {
    Refuse(bridge, "Shields already lowered", 7);
    return;
  }
  // Read while the shields still stand, then set as main power once they are zeroed.
  const int available = PowerAvailable(m);
  m.shields = {0, 0, 0, 0};
  m.SetPower(available);
  bridge.DrawShieldDisplay();
  bridge.ShowMessage(Format("SHIELDS LOWERED - main power supply now %d units", available), 0, 6,
                     MsgColour::Grey);
  bridge.DrawReadouts();
  bridge.TimeStep(-1);
}

void ConfigurationOption(CBridge& bridge, bool battle) {
  CMission& m = bridge.Mission();
  const int available = PowerAvailable(m);
  // Both plans are worked out from the same available power; a plan that is not accepted changes
  // nothing.
  const ShieldPlan plan = battle ? PlanBattle(available) : PlanMax(available);
  if (!plan.Accepted()) {
    Refuse(bridge, ShieldRefusalText(plan.refusal), 7);
    return;
  }
  Apply(m, plan);
  bridge.DrawShieldDisplay();
  if (battle) {
    // The red word starts at column 17; "BATTLE ENTRY" is 12 letters long, so "configuration"
    // follows at 32, and after "MAXIMUM" at 26.
    ShowConfiguration(bridge, "BATTLE ENTRY", 32);
  } else {
    ShowConfiguration(bridge, "MAXIMUM", 26);
  }
  bridge.ShowMessage(AllocationLine(kNewAllocation, m.shields), 0, 9, MsgColour::Grey);
  AllocationDone(bridge);
}

void AskShield(CBridge& bridge, int shield) {
  const int line = shield + 2;
  bridge.ShowMessage(Format("Shield #%d?", shield), 0, line, MsgColour::Grey);
  bridge.Mission().entryStep = EntryStep::ShieldIndividual;
  bridge.OpenNumericPad(11, line);
}

}  // namespace

// --- the answers ---------------------------------------------------------------------------------

void AnswerShieldOption(CBridge& bridge, int option) {
  CMission& m = bridge.Mission();
  bridge.HideAnswers();
  bridge.Region().selectionMode = SelectionMode::None;
  // The pad questions keep the dialogue open, so that Escape and a right
  // click still cancel them; every other option ends it here.
  m.commandState =
      (option == Total || option == Individual) ? CommandState::Shields : CommandState::None;
  switch (option) {
    case Lower:
      LowerOption(bridge);
      break;
    case Battle:
      ConfigurationOption(bridge, true);
      break;
    case Max:
      ConfigurationOption(bridge, false);
      break;
    case Total:
      bridge.ShowMessage("Total shield power requested?", 0, 5, MsgColour::Grey);
      m.entryStep = EntryStep::ShieldTotal;
      bridge.OpenNumericPad(30, 5);
      break;
    case Individual: {
      ShieldDialogue& d = DialogueOf(bridge);
      // Cleared so that figures from an earlier individual allocation cannot leak into this one.
      d.requested = {0, 0, 0, 0};
      d.asked = 0;
      bridge.ClearMessages();
      bridge.ShowMessage(Format("Power available: %4d", PowerAvailable(m)), 0, 1, MsgColour::Grey);
      AskShield(bridge, 1);
      break;
    }
    default:
      // Also the path of any index outside the six options.
      Refuse(bridge, "", 0);
      break;
  }
}

void AnswerShieldTotal(CBridge& bridge, int requested) {
  CMission& m = bridge.Mission();
  // The pad is closed before the plan is judged, so a refusal leaves none open.
  m.entryStep = EntryStep::None;
  bridge.CloseNumericPad();
  const ShieldPlan plan = PlanTotal(PowerAvailable(m), requested, DialogueOf(bridge).atStart);
  if (!plan.Accepted()) {
    Refuse(bridge, ShieldRefusalText(plan.refusal),
           plan.refusal == ShieldRefusal::Unchanged ? 8 : 6);
    return;
  }
  // Cleared only on success; a refusal closes the command through Refuse instead.
  m.commandState = CommandState::None;
  Apply(m, plan);
  bridge.DrawShieldDisplay();
  bridge.ShowMessage(AllocationLine("shield allocation: ", m.shields), 0, 9, MsgColour::Grey);
  AllocationDone(bridge);
}

void AnswerShieldFigure(CBridge& bridge, int value) {
  CMission& m = bridge.Mission();
  m.entryStep = EntryStep::None;
  bridge.CloseNumericPad();
  ShieldDialogue& d = DialogueOf(bridge);
  // Pulls a stray count back to 0, so the write below stays inside the four slots.
  if (d.asked < 0 || d.asked > 3) d.asked = 0;
  d.requested[static_cast<std::size_t>(d.asked)] = value;
  ++d.asked;
  // With asked at 0 the figure goes to slot 0 and shield 2 is asked next; after the fourth figure
  // asked is 4 and the plan is judged.
  if (d.asked < 4) {
    AskShield(bridge, d.asked + 1);
    return;
  }
  const ShieldPlan plan = PlanIndividual(PowerAvailable(m), d.requested, d.atStart);
  if (!plan.Accepted()) {
    Refuse(bridge, ShieldRefusalText(plan.refusal), 8);
    return;
  }
  m.commandState = CommandState::None;
  Apply(m, plan);
  bridge.DrawShieldDisplay();
  bridge.ShowMessage(AllocationLine(kNewAllocation, m.shields), 0, 9, MsgColour::Grey);
  AllocationDone(bridge);
}

void AnswerTowWarning(CBridge& bridge, int index) {
  bridge.HideAnswers();
  bridge.Region().selectionMode = SelectionMode::None;
  bridge.Mission().commandState = CommandState::None;
  // Index 0 is Yes: the dialogue is opened again, this time past the warning.
  if (index == 0) {
    ShieldCommand(bridge, true);
  } else {
    Refuse(bridge, "", 0);
  }
}

void AnswerShieldBypass(CBridge& bridge, int index) {
  CMission& m = bridge.Mission();
  IBridgeControls& controls = bridge.Controls();
  bridge.HideAnswers();
  bridge.Region().selectionMode = SelectionMode::None;
  m.commandState = CommandState::None;
  const ShieldDialogue& d = DialogueOf(bridge);
  // Index 0 is the NONE button; it and any index past the shown buttons decline the bypass and
  // mark the power warning as shown.
  if (index <= 0 || index > d.bypassButtons) {
    m.powerWarningShown = 1;
    controls.EnableCommandButtons();
    return;
  }
  // Button n maps to the n-th entry written by the offer, so button 2 with {1, 3} bypasses shield
  // 3.
  const int shield = d.bypassShield[static_cast<std::size_t>(index - 1)];
  bridge.ClearMessages();
  bridge.ShowMessage("Message from Chief Engineer:", 0, 1, MsgColour::Grey);
  bridge.ShowMessage(Format("Attempting bypass of shield %d", shield), 0, 2, MsgColour::Pink);
  controls.Pause(kBypassPauseMs);
  if (GameRand() % kBypassChances >= kBypassFailures) {
    bridge.ShowMessage("Bypass successful - shield lowered - power restored.", 0, 3,
                       MsgColour::Pink);
    // A reference into the shields, so its strength goes back to main power before it is zeroed.
    int& strength = m.shields[static_cast<std::size_t>(shield - 1)];
    m.SetPower(m.GetPower() + strength);
    strength = 0;
  } else {
    bridge.ShowMessage("There was an explosion in engineering.", 0, 3, MsgColour::Grey);
    // The cap keeps the crew from going below zero; a crew already at zero or less takes no
    // casualties.
    const int casualties =
        std::min(kFewestCasualties + GameRand() % kCasualtyRange, std::max(0, m.crew));
    m.crew -= casualties;
    bridge.ShowMessage(Format("Fires under control, but we had %d casualties.", casualties), 0, 4,
                       MsgColour::Pink);
  }
  bridge.DrawShieldDisplay();
  bridge.DrawReadouts();
  // The clock moves on after either outcome.
  bridge.TimeStep(-1);
  controls.EnableCommandButtons();
}

// --- refusals ------------------------------------------------------------------------------------

const char* ShieldRefusalText(ShieldRefusal refusal) {
  // None yields an empty text, which Refuse then leaves unshown.
  switch (refusal) {
    case ShieldRefusal::None:
      return "";
    case ShieldRefusal::NotEnoughForConfiguration:
      return "Not enough power - shields unchanged";
    case ShieldRefusal::NotThatMuchPower:
      return "You don't have that much power";
    case ShieldRefusal::OverCapacity:
      return "Max capacity of shields is 4000 units";
    case ShieldRefusal::ExcessiveSingle:
      return "Excessive power requested for single shield";
    case ShieldRefusal::NotEnoughPower:
      return "*** Not enough power";
    case ShieldRefusal::Unchanged:
      return "Shield allocation not changed";
  }
  // Reached only for a value outside the listed enumerators.
  return "";
}

// --- the command --------------------------------------------------------------------------------

void ShieldCommand(CBridge& bridge, bool skipWarning) {
  CMission& m = bridge.Mission();
  // Refused before the command state or the starting allocation is touched.
  if (m.Damaged(ShieldControl)) {
    bridge.SystemOutRefusal(ShieldControl);
    return;
  }
  m.commandState = CommandState::Shields;
  bridge.ClearMessages();
  // Taken again when a confirmed tow warning reopens the command.
  DialogueOf(bridge).atStart = m.shields;
  bridge.ShowMessage("SHIELDS CONTROL", 0, 1, MsgColour::Grey);
  if (m.towed.active != 0 && !skipWarning) {
    bridge.ShowMessage("*** WARNING: Raising shield 3 will cut off", 0, 2, MsgColour::Grey);
    bridge.ShowMessage("     tractor beam", 0, 3, MsgColour::Grey);
    bridge.ShowMessage("Command confirmed?", 0, 4, MsgColour::Grey);
    // The Yes and No answers come back under this state; AnswerTowWarning clears it.
    m.commandState = CommandState::TowWarning;
    const plat::Rect area = bridge.Layout().MessageArea();
    bridge.AskYesNo(area.x + 261, area.y + 73);
    return;
  }
  const ShieldStrengths& s = m.shields;
  bridge.ShowMessage(
      Format("Current strength is %4d/%4d/%4d/%4d  (%d)", s[0], s[1], s[2], s[3], ShieldSum(s)), 0,
      2, MsgColour::Grey);
  bridge.ShowMessage(Format("Power available: %4d units", PowerAvailable(m)), 0, 3,
                     MsgColour::Grey);
  bridge.ShowMessage("Allocation Option?", 0, 4, MsgColour::Grey);
  bridge.ShowOptions({"Lower", "Battle", "Max", "Total", "Indiv.", "Cancel"});
}

void InstallShieldCommands(CBridge& bridge) {
  bridge.DialogueMemory().Reset<ShieldDialogue>();
  // The handler keeps only this pointer, so the bridge must outlive the region's handler.
  CBridge* b = &bridge;
  bridge.Region().SetCommandHandler(Command::Shields, [b](CRegion&) { ShieldCommand(*b); });
  InstallDialogueRoutes(bridge, CommandFamily::Shields);
}

// --- the auto alert ------------------------------------------------------------------------------

void RaiseShieldsByComputer(CBridge& bridge) {
  CMission& m = bridge.Mission();
  const std::optional<ShieldStrengths> raised = AutoAlertShields(bridge.Region());
  // No value means the alert leaves the shields as they are.
  if (!raised) return;
  const int p = PowerAvailable(m);
  m.shields = *raised;
  // Main power becomes what was available less the new total: 3000 available and shields totalling
  // 1200 leave 1800.
  m.SetPower(p - m.ShieldTotal());
  bridge.DrawShieldDisplay();
  bridge.DrawReadouts();
  bridge.ShowMessage("** Shields Raised by Computer", 0, 9, MsgColour::Yellow);
  bridge.Controls().PlaySoundEffect(sound::ShieldsRaised);
  // Released only after the raise is shown, and only when shield 3 came up.
  ReleaseTowIfShieldThreeUp(bridge);
  bridge.Controls().Pause(kComputerPauseMs);
}

void LowerShieldsByComputer(CBridge& bridge) {
  CMission& m = bridge.Mission();
  if (!AutoAlertLowersShields(m)) return;
  const int s = m.ShieldTotal();
  // The whole shield total returns to main power: 1000 units with shields totalling 800 gives
  // 1800.
  m.SetPower(m.GetPower() + s);
  m.shields = {0, 0, 0, 0};
  bridge.DrawShieldDisplay();
  bridge.DrawReadouts();
  bridge.ShowMessage("** Shields Lowered by Computer", 0, 9, MsgColour::Yellow);
  bridge.Controls().PlaySoundEffect(sound::ShieldsLowered);
  bridge.Controls().Pause(kComputerPauseMs);
}

// --- the bypass offer ----------------------------------------------------------------------------

void OfferShieldBypassButtons(CBridge& bridge) {
  CMission& m = bridge.Mission();
  IBridgeControls& controls = bridge.Controls();
  ShieldDialogue& d = DialogueOf(bridge);
  const int y = bridge.Layout().MessageArea().y + kBypassRowY;
  controls.HideAnswerButtons();
  // NONE is button 0, shown whatever the shields hold.
  controls.ShowAnswerButton(0, "NONE", kBypassFirstX, y);
  d.bypassButtons = 0;
  for (int shield = 1; shield <= 4; ++shield) {
    // Only shields with positive strength get a button, so there are at most four besides NONE.
    if (m.shields[static_cast<std::size_t>(shield - 1)] <= 0) continue;
    d.bypassShield[static_cast<std::size_t>(d.bypassButtons)] = shield;
    ++d.bypassButtons;
    // The button's index is its place in bypassShield plus one, which is how AnswerShieldBypass
    // finds the shield.
    controls.ShowAnswerButton(d.bypassButtons, std::to_string(shield),
                              kBypassFirstX + kBypassStepX * d.bypassButtons, y);
  }
  // The answer buttons are then read under this state by AnswerShieldBypass, which clears it.
  m.commandState = CommandState::ShieldBypass;
}
