// Main power and the shields: arcs, the shield command, the auto alert and
// the chief engineer's bypass.
#include "bridge/shields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bridge/bridge.h"
#include "bridge/tractor_beam.h"
#include "bridge/trajectory.h"
#include "core/game_random.h"

namespace {

constexpr int kShieldState = 6;
constexpr int kBypassState = 26;
constexpr int kTowWarningState = 28;
constexpr int kTotalStep = 4;
constexpr int kIndividualStep = 5;

// The two configurations always leave this much in the pool.
constexpr int kConfigurationReserve = 100;

constexpr int kShieldsUpSound = 21;
constexpr int kShieldsDownSound = 22;
constexpr int kComputerPauseMs = 1000;
constexpr int kBypassPauseMs = 1500;

// The bypass offer's buttons stand in one row from the message area's left.
constexpr int kBypassFirstX = 158;
constexpr int kBypassStepX = 75;
constexpr int kBypassRowY = 90;

// Spelt as the captain has always read it on the bridge.
constexpr const char* kNewAllocation = "New shield allocaton: ";

enum Option { Lower = 0, Battle = 1, Max = 2, Total = 3, Individual = 4, Cancel = 5 };

using ShieldDialogue = ShieldDialogueMemory;

ShieldDialogue& DialogueOf(CBridge& bridge) { return bridge.shieldDialogue; }

int Sum(const ShieldStrengths& s) { return s[0] + s[1] + s[2] + s[3]; }

std::string Format(const char* format, int a) {
  char text[96];
  std::snprintf(text, sizeof text, format, a);
  return text;
}

std::string AllocationLine(const char* prefix, const ShieldStrengths& s) {
  char text[96];
  std::snprintf(text, sizeof text, "%s%4d/%4d/%4d/%4d  (%4d)", prefix, s[0], s[1], s[2], s[3],
                Sum(s));
  return text;
}

// A refused dialogue: the reason, then the closing words; the captain may
// give the next command.
void Refuse(CBridge& bridge, const std::string& reason, int line) {
  if (!reason.empty()) bridge.ShowMessage(reason, 0, line, MsgColour::Grey);
  bridge.CancelCommand();
  bridge.Controls().EnableCommandButtons();
}

void Apply(CMission& m, const ShieldPlan& plan) {
  m.shields = plan.shields;
  m.SetPower(plan.power);
}

// Shield 3 looks astern, where the vessel in tow hangs on the beam.
void ReleaseTowIfShieldThreeUp(CBridge& bridge) {
  if (bridge.Mission().shields[2] > 0) ReleaseTow(bridge);
}

// A new allocation in force: displays, the tow, and a quiet step of the
// clock (the enemy gets no turn from a shield allocation).
void AllocationDone(CBridge& bridge) {
  bridge.DrawReadouts();
  ReleaseTowIfShieldThreeUp(bridge);
  bridge.TimeStep(-1);
}

void ShowConfiguration(CBridge& bridge, const char* word, int afterColumn) {
  bridge.ShowMessage("Shields now in", 0, 6, MsgColour::Grey);
  bridge.ShowMessage(word, 17, 6, MsgColour::Red);
  bridge.ShowMessage("configuration", afterColumn, 6, MsgColour::Grey);
}

void LowerOption(CBridge& bridge) {
  CMission& m = bridge.Mission();
  if (m.ShieldTotal() <= 0) {
    Refuse(bridge, "Shields already lowered", 7);
    return;
  }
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
  const ShieldPlan plan = battle ? PlanBattle(available) : PlanMax(available);
  if (!plan.Accepted()) {
    Refuse(bridge, ShieldRefusalText(plan.refusal), 7);
    return;
  }
  Apply(m, plan);
  bridge.DrawShieldDisplay();
  if (battle) {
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
  bridge.Mission().entryStep = kIndividualStep;
  bridge.OpenNumericPad(11, line);
}

void ChooseOption(CBridge& bridge, int option) {
  CMission& m = bridge.Mission();
  bridge.HideAnswers();
  bridge.Region().selectionMode = 0;
  // The pad questions keep the dialogue open, so that Escape and a right
  // click still cancel them; every other option ends it here.
  m.commandState = (option == Total || option == Individual) ? kShieldState : 0;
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
      m.entryStep = kTotalStep;
      bridge.OpenNumericPad(30, 5);
      break;
    case Individual: {
      ShieldDialogue& d = DialogueOf(bridge);
      d.requested = {0, 0, 0, 0};
      d.asked = 0;
      bridge.ClearMessages();
      bridge.ShowMessage(Format("Power available: %4d", PowerAvailable(m)), 0, 1, MsgColour::Grey);
      AskShield(bridge, 1);
      break;
    }
    default:
      Refuse(bridge, "", 0);
      break;
  }
}

void AnswerTotal(CBridge& bridge, int requested) {
  CMission& m = bridge.Mission();
  m.entryStep = 0;
  bridge.CloseNumericPad();
  const ShieldPlan plan = PlanTotal(PowerAvailable(m), requested, DialogueOf(bridge).atStart);
  if (!plan.Accepted()) {
    Refuse(bridge, ShieldRefusalText(plan.refusal),
           plan.refusal == ShieldRefusal::Unchanged ? 8 : 6);
    return;
  }
  m.commandState = 0;
  Apply(m, plan);
  bridge.DrawShieldDisplay();
  bridge.ShowMessage(AllocationLine("shield allocation: ", m.shields), 0, 9, MsgColour::Grey);
  AllocationDone(bridge);
}

void AnswerIndividual(CBridge& bridge, int value) {
  CMission& m = bridge.Mission();
  m.entryStep = 0;
  bridge.CloseNumericPad();
  ShieldDialogue& d = DialogueOf(bridge);
  if (d.asked < 0 || d.asked > 3) d.asked = 0;
  d.requested[static_cast<std::size_t>(d.asked)] = value;
  ++d.asked;
  if (d.asked < 4) {
    AskShield(bridge, d.asked + 1);
    return;
  }
  const ShieldPlan plan = PlanIndividual(PowerAvailable(m), d.requested, d.atStart);
  if (!plan.Accepted()) {
    Refuse(bridge, ShieldRefusalText(plan.refusal), 8);
    return;
  }
  m.commandState = 0;
  Apply(m, plan);
  bridge.DrawShieldDisplay();
  bridge.ShowMessage(AllocationLine(kNewAllocation, m.shields), 0, 9, MsgColour::Grey);
  AllocationDone(bridge);
}

void AnswerTowWarning(CBridge& bridge, int index) {
  bridge.HideAnswers();
  bridge.Region().selectionMode = 0;
  bridge.Mission().commandState = 0;
  if (index == 0) {
    ShieldCommand(bridge, true);
  } else {
    Refuse(bridge, "", 0);
  }
}

void AnswerBypass(CBridge& bridge, int index) {
  CMission& m = bridge.Mission();
  IBridgeControls& controls = bridge.Controls();
  bridge.HideAnswers();
  bridge.Region().selectionMode = 0;
  m.commandState = 0;
  const ShieldDialogue& d = DialogueOf(bridge);
  if (index <= 0 || index > d.bypassButtons) {
    m.powerWarningShown = 1;
    controls.EnableCommandButtons();
    return;
  }
  const int shield = d.bypassShield[static_cast<std::size_t>(index - 1)];
  bridge.ClearMessages();
  bridge.ShowMessage("Message from Chief Engineer:", 0, 1, MsgColour::Grey);
  bridge.ShowMessage(Format("Attempting bypass of shield %d", shield), 0, 2, MsgColour::Pink);
  controls.Pause(kBypassPauseMs);
  // Six chances in nine that it works.
  if (GameRand() % 9 > 2) {
    bridge.ShowMessage("Bypass successful - shield lowered - power restored.", 0, 3,
                       MsgColour::Pink);
    int& strength = m.shields[static_cast<std::size_t>(shield - 1)];
    m.SetPower(m.GetPower() + strength);
    strength = 0;
  } else {
    bridge.ShowMessage("There was an explosion in engineering.", 0, 3, MsgColour::Grey);
    const int casualties = std::min(2 + GameRand() % 10, std::max(0, m.crew));
    m.crew -= casualties;
    bridge.ShowMessage(Format("Fires under control, but we had %d casualties.", casualties), 0, 4,
                       MsgColour::Pink);
  }
  bridge.DrawShieldDisplay();
  bridge.DrawReadouts();
  bridge.TimeStep(-1);
  controls.EnableCommandButtons();
}

}  // namespace

// --- arcs ---------------------------------------------------------------------------------------

FacingPair FacingShields(int heading, int bearing) {
  int r = (bearing - heading) % 3600;
  if (r < 0) r += 3600;
  if (r == 450) return {1, 2};
  if (r == 1350) return {2, 3};
  if (r == 2250) return {3, 4};
  if (r == 3150) return {4, 1};
  if (r < 450 || r > 3150) return {1, 0};
  if (r < 1350) return {2, 0};
  if (r < 2250) return {3, 0};
  return {4, 0};
}

FacingPair FacingShields(const CMission& ship, int bearing) {
  return FacingShields(ship.heading, bearing);
}

int ShieldFacing(int heading, int bearing) { return FacingShields(heading, bearing).first; }

// --- arithmetic ----------------------------------------------------------------------------------

const char* ShieldRefusalText(ShieldRefusal refusal) {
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
  return "";
}

int PowerAvailable(const CMission& ship) { return ship.GetPower() + ship.ShieldTotal(); }

namespace {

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
  plan.power = available - Sum(s);
  return plan;
}

}  // namespace

ShieldPlan PlanBattle(int available) {
  const int d = ConfigurationPower(available);
  if (d <= 99) return Refused(ShieldRefusal::NotEnoughForConfiguration);
  const int e = d / 4;
  return Allocated(available, {d / 2, e, 0, e});
}

ShieldPlan PlanMax(int available) {
  const int d = ConfigurationPower(available);
  if (d < 100) return Refused(ShieldRefusal::NotEnoughForConfiguration);
  const int e = d / 4;
  return Allocated(available, {e, e, e, e});
}

ShieldPlan PlanTotal(int available, int requested, const ShieldStrengths& atStart) {
  if (requested > available)
    return Refused(requested <= kShieldCapacity ? ShieldRefusal::NotThatMuchPower
                                                : ShieldRefusal::OverCapacity);
  if (requested > kShieldCapacity) return Refused(ShieldRefusal::OverCapacity);
  const int each = requested / 4;
  const ShieldStrengths s{each, each, each, each};
  if (s == atStart) return Refused(ShieldRefusal::Unchanged);
  return Allocated(available, s);
}

ShieldPlan PlanIndividual(int available, const ShieldStrengths& requested,
                          const ShieldStrengths& atStart) {
  for (int v : requested)
    if (v > kSingleShieldCapacity) return Refused(ShieldRefusal::ExcessiveSingle);
  const int total = Sum(requested);
  if (total > available) return Refused(ShieldRefusal::NotEnoughPower);
  if (total > kShieldCapacity) return Refused(ShieldRefusal::OverCapacity);
  if (requested == atStart) return Refused(ShieldRefusal::Unchanged);
  return Allocated(available, requested);
}

ShieldStrengths SplitByThreats(int power, const ShieldStrengths& counts) {
  ShieldStrengths s{};
  const int m = Sum(counts);
  if (m <= 0) return s;
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = std::min((power / m) * counts[i], kSingleShieldCapacity);
  return s;
}

// --- the command --------------------------------------------------------------------------------

void ShieldCommand(CBridge& bridge, bool skipWarning) {
  CMission& m = bridge.Mission();
  if (m.Damaged(ShieldControl)) {
    bridge.SystemOutRefusal(ShieldControl);
    return;
  }
  m.commandState = kShieldState;
  bridge.ClearMessages();
  DialogueOf(bridge).atStart = m.shields;
  bridge.ShowMessage("SHIELDS CONTROL", 0, 1, MsgColour::Grey);
  if (m.towed.active != 0 && !skipWarning) {
    bridge.ShowMessage("*** WARNING: Raising shield 3 will cut off", 0, 2, MsgColour::Grey);
    bridge.ShowMessage("     tractor beam", 0, 3, MsgColour::Grey);
    bridge.ShowMessage("Command confirmed?", 0, 4, MsgColour::Grey);
    m.commandState = kTowWarningState;
    const plat::Rect area = bridge.Layout().MessageArea();
    bridge.AskYesNo(area.x + 261, area.y + 73);
    return;
  }
  const ShieldStrengths& s = m.shields;
  char text[96];
  std::snprintf(text, sizeof text, "Current strength is %4d/%4d/%4d/%4d  (%d)", s[0], s[1], s[2],
                s[3], Sum(s));
  bridge.ShowMessage(text, 0, 2, MsgColour::Grey);
  bridge.ShowMessage(Format("Power available: %4d units", PowerAvailable(m)), 0, 3,
                     MsgColour::Grey);
  bridge.ShowMessage("Allocation Option?", 0, 4, MsgColour::Grey);
  bridge.ShowOptions({"Lower", "Battle", "Max", "Total", "Indiv.", "Cancel"});
}

void InstallShieldCommands(CBridge& bridge) {
  bridge.shieldDialogue = ShieldDialogueMemory{};
  CBridge* b = &bridge;
  bridge.Region().SetCommandHandler(Command::Shields, [b](CRegion&) { ShieldCommand(*b); });
  bridge.OnButton(kShieldState, [b](int index) { ChooseOption(*b, index); });
  bridge.OnButton(kTowWarningState, [b](int index) { AnswerTowWarning(*b, index); });
  bridge.OnButton(kBypassState, [b](int index) { AnswerBypass(*b, index); });
  bridge.OnPadEnter(kTotalStep, [b](int value) { AnswerTotal(*b, value); });
  bridge.OnPadEnter(kIndividualStep, [b](int value) { AnswerIndividual(*b, value); });
}

// --- the auto alert ------------------------------------------------------------------------------

void RaiseShieldsByComputer(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  const int s = m.ShieldTotal();
  const int p = m.GetPower() + s;
  int n = 0;
  for (const CContact& c : r.contacts) n += c.active != 0;
  const CContact* zaldron = r.FindZaldron();
  const bool z = zaldron != nullptr;

  if (m.Damaged(ShieldControl)) return;
  if (!z && s >= 800 * n) return;
  if (!z && s - m.hitsThisAttack > 2000) return;
  if (p < 29 || m.GetPower() <= 25) return;
  if (n == 0 && (zaldron == nullptr || zaldron == &m.towed || zaldron->GetPower() <= 0)) return;
  int g = p - 100;
  if (g <= 0) return;
  g = std::min(g, kShieldCapacity);
  if (g < s) return;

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
    for (int& c : counts) c = c > 0 ? 1 : 0;
  } else {
    for (const CContact& c : r.contacts)
      if (c.active != 0 && c.GetPower() > 0) count(c.row, c.col);
  }
  if (Sum(counts) == 0) return;

  m.shields = SplitByThreats(g, counts);
  m.SetPower(p - m.ShieldTotal());
  bridge.DrawShieldDisplay();
  bridge.DrawReadouts();
  bridge.ShowMessage("** Shields Raised by Computer", 0, 9, MsgColour::Yellow);
  bridge.Controls().PlaySoundEffect(kShieldsUpSound);
  ReleaseTowIfShieldThreeUp(bridge);
  bridge.Controls().Pause(kComputerPauseMs);
}

void LowerShieldsByComputer(CBridge& bridge) {
  CMission& m = bridge.Mission();
  if (m.Damaged(ShieldControl) || m.Condition() != 1 || m.autoAlert == 0) return;
  if (m.towed.active != 0 && m.towed.GetPower() > 0) return;
  const int s = m.ShieldTotal();
  if (s <= 0) return;
  m.SetPower(m.GetPower() + s);
  m.shields = {0, 0, 0, 0};
  bridge.DrawShieldDisplay();
  bridge.DrawReadouts();
  bridge.ShowMessage("** Shields Lowered by Computer", 0, 9, MsgColour::Yellow);
  bridge.Controls().PlaySoundEffect(kShieldsDownSound);
  bridge.Controls().Pause(kComputerPauseMs);
}

// --- the bypass offer
// ------------------------------------------------------------------------------

void OfferShieldBypassButtons(CBridge& bridge) {
  CMission& m = bridge.Mission();
  IBridgeControls& controls = bridge.Controls();
  ShieldDialogue& d = DialogueOf(bridge);
  const int y = bridge.Layout().MessageArea().y + kBypassRowY;
  controls.HideAnswerButtons();
  controls.ShowAnswerButton(0, "NONE", kBypassFirstX, y);
  d.bypassButtons = 0;
  for (int shield = 1; shield <= 4; ++shield) {
    if (m.shields[static_cast<std::size_t>(shield - 1)] <= 0) continue;
    d.bypassShield[static_cast<std::size_t>(d.bypassButtons)] = shield;
    ++d.bypassButtons;
    controls.ShowAnswerButton(d.bypassButtons, std::to_string(shield),
                              kBypassFirstX + kBypassStepX * d.bypassButtons, y);
  }
  m.commandState = kBypassState;
}
