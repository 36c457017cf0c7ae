/*
 * Carries the four shipboard orders. Each command writes its lines, sets commandState and shows
 * answer buttons; the matching Answer function is reached through the dialogue routes registered
 * for the ShipboardOrders family. Security runs in stages: a Cancel/Search answer while
 * securityQuestionPending is set, then a yes/no on a maximum deck, then the deck from the numeric
 * pad. Every stage ends in EndSecurityWithTimeStep. A confirmed self-destruct runs an
 * uninterruptible countdown, counts the losses and ends the mission.
 */
#include "bridge/shipboard_orders.h"

#include "bridge/bridge.h"
#include "bridge/dialogue_routes.h"
#include "core/dialogue_state.h"
#include "core/intruder_rules.h"
#include "core/text_format.h"
#include "media/sound_table.h"

namespace {

// The answer functions compare the index they receive against these values.
enum YesNo { Yes = 0, No = 1 };
// These are the indices SecurityCommand gives its two buttons, so they are what AnswerSecurity
// receives.
enum SearchAnswer { CancelSearch = 0, StartSearch = 1 };

// Security can concentrate on any deck of the ship, 1 to kDeckCount.
constexpr int kFirstDeck = 1;

// The countdown shows 10 down to 0 inclusive, eleven lines a second apart. A further 1.5 s follows
// the blast.
constexpr int kCountdownSeconds = 10;
constexpr int kSecondMs = 1000;
constexpr int kDestructionPauseMs = 1500;

// Used only when the self-destruct is declined; the command buttons must be re-enabled by hand
// here.
void Cancel(CBridge& bridge) {
  bridge.CancelCommand();
  bridge.Controls().EnableCommandButtons();
}

// Both words are three characters wide, so the text written after them lines up whichever is
// shown.
const char* SwitchWord(int on) { return on != 0 ? "ON " : "OFF"; }

// The security dialogue closes with a tick of the clock, whatever was
// answered.
void EndSecurityWithTimeStep(CBridge& bridge) {
  // commandState and entryStep are cleared before the tick, and over is read after it, because the
  // tick itself can end the mission.
  CMission& m = bridge.Mission();
  m.commandState = CommandState::None;
  m.entryStep = EntryStep::None;
  bridge.TimeStep(-1);
  if (m.over == 0) bridge.Region().GoToPage(1);
}

// What dies with the ship: every enemy of the quadrant that could still
// fight, the vessel in tow among them, and a Krellan base on the planet.
void CountTheDestroyed(CRegion& r) {
  // The towed vessel goes through the same test, so it counts only if it is active and still has
  // power.
  CMission& m = r.mission;
  auto count = [&m](const CContact& c) {
    if (c.active == 0 || c.GetPower() <= 0) return;
    ++m.enemiesKilled;
    if (c.IsZaldron()) ++m.stats.zaldronsEliminated;
  };
  for (const CContact& c : r.contacts) count(c);
  count(m.towed);
  const CPlanet* p = r.FindPlanet(r.ShipQuadrantRow(), r.ShipQuadrantCol());
  if (p != nullptr && p->owner == KrellanOwner) ++m.stats.krellanBasesDestroyed;
}

}  // namespace

// The handlers hold a pointer to the bridge, so the bridge must outlive the region's handlers.
void InstallShipboardOrders(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CBridge* b = &bridge;
  r.SetCommandHandler(Command::AutoAlertSwitch, [b](CRegion&) { AutoAlertCommand(*b); });
  r.SetCommandHandler(Command::Wait, [b](CRegion&) { WaitCommand(*b); });
  r.SetCommandHandler(Command::Security, [b](CRegion&) { SecurityCommand(*b); });
  r.SetCommandHandler(Command::SelfDestruct, [b](CRegion&) { SelfDestructCommand(*b); });
  InstallDialogueRoutes(bridge, CommandFamily::ShipboardOrders);
}

// --- auto alert ----------------------------------------------------------------------------------

void AutoAlertCommand(CBridge& bridge) {
  CMission& m = bridge.Mission();
  // The refusal comes before any state is touched, so a failed command leaves the dialogue idle.
  if (m.Damaged(MainComputer)) {
    bridge.SystemOutRefusal(MainComputer);
    return;
  }
  m.commandState = CommandState::AutoAlertSwitch;
  bridge.ClearMessages();
  bridge.Say("** AUTO ALERT SWITCH", 1);
  bridge.Say("Switch is currently ", 2);
  bridge.ShowMessage(SwitchWord(m.autoAlert), 20, 2, MsgColour::Red, true);
  bridge.Say("Do you want it switched ", 3);
  // The bool becomes 1 when the switch is off, so the word offered is always the opposite of the
  // current one.
  bridge.ShowMessage(SwitchWord(m.autoAlert == 0), 24, 3, MsgColour::Red);
  bridge.ShowMessage("?", 29, 3, MsgColour::Grey);
  const plat::Rect area = bridge.Layout().MessageArea();
  bridge.AskYesNo(area.x + 216, area.y + 68);
}

void AnswerAutoAlert(CBridge& bridge, int index) {
  CMission& m = bridge.Mission();
  bridge.HideAnswers();
  // Only Yes flips the switch. The readouts and shield display are redrawn whatever was answered.
  if (index == Yes) m.autoAlert = m.autoAlert != 0 ? 0 : 1;
  bridge.DrawReadouts();
  bridge.DrawShieldDisplay();
  bridge.FinishCommand();
}

// --- wait ----------------------------------------------------------------------------------------

void WaitCommand(CBridge& bridge) {
  CMission& m = bridge.Mission();
  // If the epilogue ends the mission, nothing further is done: no page change and no buttons.
  m.commandState = CommandState::Wait;
  bridge.CommandEpilogue(false, true);
  if (m.over != 0) return;
  bridge.Region().GoToPage(1);
  bridge.Controls().EnableCommandButtons();
}

// --- security ------------------------------------------------------------------------------------

void SecurityCommand(CBridge& bridge) {
  CMission& m = bridge.Mission();
  bridge.ClearMessages();
  bridge.Say("** SECURITY CONTROL", 1);
  // With no intruder, the command finishes without setting commandState and without the time step.
  if (m.intruderAboard == 0) {
    bridge.Say("There are no intruders on board", 3);
    bridge.FinishCommand();
    return;
  }
  m.commandState = CommandState::Security;
  bridge.Say(
      m.intruderLastSeenDeck > 0
          ? Format("Ship on Security Alert:Intruder last seen on deck %d", m.intruderLastSeenDeck)
          : std::string("Ship on Security Alert:No evidence of intruder found"),
      1);
  const char* search =
      m.searchInProgress != 0 ? "Security search in progress" : "No search in progress";
  // A searchMaxDeck of 0 or less means no maximum deck is set.
  bridge.ShowMessage(m.searchMaxDeck > 0 ? Format("%s , Max deck = %d", search, m.searchMaxDeck)
                                         : Format("%s , No Max deck", search),
                     0, 2, MsgColour::White);
  bridge.Say("Select security search option", 3);
  // Marks the first stage, so that AnswerSecurity can tell the Cancel/Search answer from the later
  // yes/no.
  m.securityQuestionPending = 1;
  const plat::Rect area = bridge.Layout().MessageArea();
  IBridgeControls& c = bridge.Controls();
  c.HideAnswerButtons();
  c.ShowAnswerButton(CancelSearch, "Cancel", area.x + 8, area.y + 68);
  c.ShowAnswerButton(StartSearch, "Search", area.x + 83, area.y + 68);
}

void AnswerSecurity(CBridge& bridge, int index) {
  CMission& m = bridge.Mission();
  bridge.HideAnswers();
  // The maximum deck is cleared on every first answer, so a deck from an earlier search does not
  // survive either choice.
  if (m.securityQuestionPending != 0) {
    m.searchMaxDeck = 0;
    if (index == StartSearch) {
      m.searchInProgress = 1;
      bridge.Say("* Security Search Initiated", 5);
    } else {
      m.searchInProgress = 0;
      bridge.Say("* Security Search Cancelled", 5);
    }
    m.securityQuestionPending = 0;
    bridge.Say("Do you want to specify a max deck?", 6);
    const plat::Rect area = bridge.Layout().MessageArea();
    bridge.AskYesNo(area.x + 313, area.y + 92);
    return;
  }
  // Second stage: whether to give a deck.
  if (index == Yes) {
    bridge.Say("Enter deck number?", 7);
    m.entryStep = EntryStep::SecurityDeck;
    bridge.OpenNumericPad(19, 7);
    return;
  }
  bridge.Say("No max deck specified", 7);
  EndSecurityWithTimeStep(bridge);
}

void AnswerSecurityDeck(CBridge& bridge, int deck) {
  CMission& m = bridge.Mission();
  m.entryStep = EntryStep::None;
  bridge.CloseNumericPad();
  // With 1 as the first deck, a 0 or kDeckCount + 1 from the pad takes this branch.
  if (deck < kFirstDeck || deck > kDeckCount) {
    // The order is refused, but the time it took has passed.
    bridge.CancelCommand();
    EndSecurityWithTimeStep(bridge);
    return;
  }
  // The first answer of the dialogue has already cleared the maximum deck,
  // so a search is always reported as newly initiated.
  bridge.Say(m.searchMaxDeck == 0 ? Format("* Maximum Security Search Initiated on Deck %d", deck)
                                  : Format("* Maximum Security Search Switched to Deck %d", deck),
             7);
  m.searchMaxDeck = deck;
  EndSecurityWithTimeStep(bridge);
}

// --- self-destruct -------------------------------------------------------------------------------

void SelfDestructCommand(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  if (m.Damaged(MainComputer)) {
    bridge.SystemOutRefusal(MainComputer);
    return;
  }
  m.commandState = CommandState::SelfDestruct;
  bridge.ClearMessages();
  bridge.Say("** SELF-DESTRUCT AUTO SEQUENCER CONTROL", 1);
  // This is only a warning; the question is asked either way.
  if (r.ActiveContactCount() == 0 || m.towed.active != 0) {
    bridge.Say("* NO ENEMY PRESENT - ", 2);
    bridge.Say("   use of Self-Destruct is questioned.", 3);
  }
  bridge.Say("Is Self-Destruct order confirmed?", 4);
  const plat::Rect area = bridge.Layout().MessageArea();
  bridge.AskYesNo(area.x + 306, area.y + 76);
}

void AnswerSelfDestruct(CBridge& bridge, int index) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  IBridgeControls& c = bridge.Controls();
  bridge.HideAnswers();
  // Any answer other than Yes cancels and gives back the command buttons.
  if (index != Yes) {
    Cancel(bridge);
    return;
  }
  // Once confirmed, nothing stops it.
  bridge.Say("* CONFIRMATION ACKNOWLEDGED", 5);
  c.PlaySoundEffect(sound::RedAlert);
  for (int t = kCountdownSeconds; t >= 0; --t) {
    bridge.Say(Format("TIME TO SELF-DESTRUCTION: %2d", t), 6);
    c.Pause(kSecondMs);
  }
  c.PlaySoundEffect(sound::Blast);
  bridge.Say("***** SELF-DESTRUCTION COMPLETED *****", 8);
  c.Pause(kDestructionPauseMs);
  // The count runs before EndMission, so the losses are in the statistics when the mission ends.
  CountTheDestroyed(r);
  m.commandState = CommandState::None;
  m.EndMission(SelfDestructed);
}
