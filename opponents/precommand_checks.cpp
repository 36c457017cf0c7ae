#include "opponents/precommand_checks.h"

#include <cstddef>
#include <string_view>

#include "bridge/bridge.h"
#include "bridge/shields.h"
#include "core/command_table.h"
#include "core/game_random.h"
#include "core/text_format.h"
#include "media/sound_table.h"

namespace {

constexpr int kConditionRed = CMission::kConditionRed;
constexpr int kConditionDocked = CMission::kConditionDocked;

// Warnings stand out in colours the console keeps for nothing else.
constexpr plat::Colour kCyan = plat::Rgb(0, 255, 255);
constexpr plat::Colour kAmber = plat::Rgb(255, 250, 0);
constexpr plat::Colour kMagenta = plat::Rgb(255, 0, 255);
constexpr int kCentred = -1;

constexpr int kWarningMs = 1000;

// A Zaldron may strike before the first shot of an attack is counted: the
// shields are measured against most of its power instead.
constexpr int kZaldronThreatNumerator = 575;
constexpr int kZaldronThreatDenominator = 600;

// Time left, in tenths of a star day, at which the captain is warned.
constexpr int kTimeWarningTenths = 50;
constexpr int kTimeCriticalTenths = 20;

// A docked starbase this close to falling cannot shelter the ship.
constexpr int kStarbaseMargin = 100;

// The chance of a shipboard event: a draw of 0 to 99 at this or above.
constexpr int kShipboardDrawRange = 100;
constexpr int kShipboardThreshold = 98;
constexpr int kShipboardFirstLevel = 3;
constexpr int kShipboardLastLevel = 8;

// Lines of the message area used by the checks' reports.
constexpr int kBannerLine = 0;

// The banner of a warning, centred on the top line in inverse.
void ShowBanner(CBridge& bridge, std::string_view text, plat::Colour ink) {
  bridge.ShowMessage(text, kCentred, kBannerLine, ink, true);
}

int CommandNumber(Command command) {
  for (const CommandKey& k : CommandTable())
    if (k.command == command) return k.number;
  return 0;
}

// Taking aim, setting course or laying mines is about to take the ship out
// from under the starbase's protection.
bool LeavesShelter(int command) {
  return command != 0 && (command == CommandNumber(Command::TargetCalculator) ||
                          command == CommandNumber(Command::Navigation) ||
                          command == CommandNumber(Command::MineControl));
}

bool EnemyPresent(const CRegion& r) { return r.ActiveContactCount() > 0; }

bool ShieldsWarningDue(const CRegion& r, int command) {
  const CMission& m = r.mission;
  const int sum = m.ShieldTotal();
  const int condition = m.Condition();
  bool due = false;
  if (condition == kConditionRed) {
    if (sum < m.hitsThisAttack) {
      due = true;
    } else if (m.hitsThisAttack == 0) {
      if (const CContact* z = r.FindZaldron())
        due = sum < kZaldronThreatNumerator * z->GetPower() / kZaldronThreatDenominator;
    }
  }
  if (condition == kConditionDocked && EnemyPresent(r) && sum <= 0 && LeavesShelter(command))
    due = true;
  return due;
}

void OfferBypass(CBridge& bridge) {
  bridge.ShowMessage("Message from Chief Engineer:", 0, 4, MsgColour::Grey);
  bridge.ShowMessage("I think I can bypass Shield Control to lower a", 0, 5, MsgColour::Pink);
  bridge.ShowMessage("shield, but it's risky. Which shield should I try?", 0, 6, MsgColour::Pink);
  OfferShieldBypassButtons(bridge);
}

// The starbase the ship is docked at (not a planet it orbits).
const CStarbase* DockedStarbase(const CRegion& r) {
  const CMission& m = r.mission;
  if (m.Condition() != kConditionDocked) return nullptr;
  if (r.SectorAt(SectorOf(m.row), SectorOf(m.col)) != Starbase) return nullptr;
  return r.FindStarbase(r.ShipQuadrantRow(), r.ShipQuadrantCol());
}

bool NoEventYet(const CMission& m) {
  for (std::int32_t flag : m.eventFlags)
    if (flag != 0) return false;
  return true;
}

}  // namespace

bool PreCommandChecks(CBridge& bridge, const PreCommandSteps& steps, int command) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  IBridgeControls& controls = bridge.Controls();
  auto over = [&] { return m.over != 0 || m.CheckMissionEnd() != 0; };
  if (over()) return false;
  bool result = true;

  // Shields.
  if (ShieldsWarningDue(r, command) && m.shieldsWarningShown == 0) {
    ShowBanner(
        bridge,
        m.ShieldTotal() == 0 ? "*** WARNING: SHIELDS DOWN ***" : "*** WARNING: SHIELDS LOW ***",
        kCyan);
    controls.PlaySoundEffect(sound::ShieldsLow);
    controls.Pause(kWarningMs);
    m.shieldsWarningShown = 1;
    result = false;
  }
  if (over()) return false;

  // Power. While it stays exhausted the warning shows every other time,
  // every time when the chief engineer has something to offer.
  if (m.GetPower() > 0 || m.powerWarningShown != 0) {
    m.powerWarningShown = 0;
  } else {
    bridge.ClearMessages();
    ShowBanner(bridge, "*** WARNING: POWER SUPPLY EXHAUSTED ***", kCyan);
    bridge.ShowMessage("Power needed for life support", 0, 1, kAmber);
    bridge.ShowMessage("backup system can use batteries.", 0, 2, kAmber);
    bridge.ShowMessage(Format("BATTERY LIFE LEFT: .%02d days", m.battery), 0, 3, kAmber);
    controls.Pause(kWarningMs);
    if (m.Damaged(ShieldControl)) {
      OfferBypass(bridge);
      return false;
    }
    m.powerWarningShown = 1;
    result = false;
  }
  if (over()) return false;

  // Time.
  const int tenthsLeft = (r.deadline - r.now) / 10;
  if (m.timeWarningShown == 0 && tenthsLeft <= kTimeWarningTenths) {
    ShowBanner(bridge, "*** TIME WARNING ***", kMagenta);
    m.timeWarningShown = 1;
    result = false;
  }
  if (m.timeCriticalShown == 0 && tenthsLeft < kTimeCriticalTenths) {
    ShowBanner(bridge, "*** TIME CRITICAL ***", kMagenta);
    m.timeCriticalShown = 1;
    result = false;
  }
  if (over()) return false;

  // The starbase the ship is docked at.
  if (m.dockedStarbaseWarningShown == 0 && EnemyPresent(r)) {
    const CStarbase* base = DockedStarbase(r);
    if (base != nullptr && base->power < base->damageThisAttack + kStarbaseMargin) {
      bridge.ClearMessages();
      ShowBanner(bridge, "*** WARNING: Local Starbase Very Critical ***", kCyan);
      bridge.ShowMessage("The Starbase you are docked at my not", 0, 1, kAmber);
      bridge.ShowMessage("survive the next round of attacks!", 0, 2, kAmber);
      bridge.ShowMessage("You should leave the Starbase immediately!", 0, 3, kAmber);
      controls.Pause(kWarningMs);
      m.dockedStarbaseWarningShown = 1;
      result = false;
    }
  }
  if (over()) return false;

  // What happens around and aboard the ship happens once per tick of the
  // clock, however many keys are pressed meanwhile.
  if (r.now == m.lastStardateCheck) return result;
  m.lastStardateCheck = r.now;
  if (steps.zaldronSteps) steps.zaldronSteps();
  if (over()) return false;

  if (m.intruderAboard != 0) {
    if (steps.intruderStep) steps.intruderStep();
  } else if (steps.transporterPenetration && steps.transporterPenetration()) {
    return false;
  }
  if (over()) return false;
  if (!result) return false;

  // Now and then something happens aboard, once in a mission at most, and
  // only while the ship is at neither the easiest nor the hardest ranks.
  const int draw = GameRandBetween(0, kShipboardDrawRange - 1);
  if (draw >= kShipboardThreshold && r.level >= kShipboardFirstLevel &&
      r.level <= kShipboardLastLevel && NoEventYet(m)) {
    const int event = GameRandBetween(0, static_cast<int>(m.eventFlags.size()) - 1);
    if (steps.shipboardEvent && steps.shipboardEvent(event)) {
      m.eventFlags[static_cast<std::size_t>(event)] = 1;
      return false;
    }
  }
  if (over()) return false;

  m.shieldsWarningShown = 0;
  return result;
}
