#include "opponents/intruders.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "bridge/bridge.h"
#include "bridge/system_out.h"
#include "core/game_random.h"
#include "core/intruder_rules.h"
#include "core/ship_systems.h"
#include "core/text_format.h"
#include "core/trajectory.h"
#include "media/sound_table.h"

namespace {

// The security alert's banner shares the warnings' cyan; the sighting on a
// sabotaged deck is a shade off the console's grey.
constexpr plat::Colour kCyan = plat::Rgb(0, 255, 255);
constexpr plat::Colour kPaleGrey = plat::Rgb(200, 200, 208);
constexpr int kCentred = -1;

constexpr int kAlertMs = 3000;
constexpr int kReportMs = 4500;

// The repair time of a sabotaged system, in hundredths of a day; above
// kRepairableLimit the saboteur did a thorough job and the system is beyond
// repair at sea.
constexpr int kSabotageRepairMin = 10;
constexpr int kSabotageRepairMax = 499;

// Of three systems on a deck, the second is picked this often (percent)
// when the first is not.
constexpr int kSecondOfThree = 70;

constexpr int kPercent = 100;

// Lines of the message area.
constexpr int kBannerLine = 0;
constexpr int kSabotageLine = 1;
constexpr int kSightingLine = 2;
constexpr int kSystemOutLine = 3;
constexpr int kKilledLine = 4;
constexpr int kCasualtiesLine = 5;
constexpr int kIdentityLine = 6;
constexpr int kCanceledLine = 9;

bool Chance(int percent) { return GameRandBetween(0, kPercent - 1) < percent; }
bool OneHalf() { return GameRand() % 2 == 0; }

// How an intruder got aboard.
struct Arrival {
  enum Way { Nobody, ThroughShield, FromTow, FromBrig };
  Way way = Nobody;
  int species = kIntruderKrellan;
  int shield = 0;  // 1..4, through a shield
};

int SpeciesOf(const CContact& c) { return c.IsZaldron() ? kIntruderZaldron : kIntruderKrellan; }

// An enemy right alongside beams an agent through the shield facing it
// when that shield is down; the first to succeed is the one aboard.
Arrival BeamThroughShield(const CRegion& r) {
  const CMission& m = r.mission;
  const int shipRow = SectorOf(m.row), shipCol = SectorOf(m.col);
  for (const CContact& c : r.contacts) {
    if (c.active == 0 || c.GetPower() <= 0) continue;
    if (std::abs(c.row - shipRow) > 1 || std::abs(c.col - shipCol) > 1) continue;
    const int shield = FacingShields(m, BearingBetween(shipRow, shipCol, c.row, c.col)).first;
    if (m.shields[static_cast<std::size_t>(shield - 1)] != 0) continue;
    if (!Chance(ShieldBeamChance(c.IsZaldron(), r.level))) continue;
    return {Arrival::ThroughShield, SpeciesOf(c), shield};
  }
  return {};
}

void ShowArrival(CBridge& bridge, const Arrival& a) {
  const CMission& m = bridge.Mission();
  const char* side = IntruderSideName(a.species);
  bridge.ClearMessages();
  bridge.ShowMessage("** GENERAL QUARTERS - SECURITY ALERT **", kCentred, kBannerLine, kCyan, true);
  bridge.Controls().PlaySoundEffect(sound::SecurityAlert);
  bridge.DrawStatus();
  if (a.way == Arrival::ThroughShield) {
    bridge.ShowMessage("Report from Security:", 0, 1, MsgColour::Grey);
    bridge.ShowMessage(Format("A transporter beam penetrated the shield %d", a.shield), 0, 2,
                       MsgColour::Pink);
    bridge.ShowMessage(Format("A %s agent has probably beamed aboard.", side), 0, 3,
                       MsgColour::Pink);
  } else if (m.intruderIsAgent != 0) {
    bridge.ShowMessage(Format("Intruder is probably a %s agent", side), 0, 1, MsgColour::Pink);
  } else {
    bridge.ShowMessage(Format("A %s prisoner is missing and", side), 0, 1, MsgColour::Pink);
    bridge.ShowMessage("is probably the intruder", 0, 2, MsgColour::Pink);
  }
  bridge.Controls().Pause(kAlertMs);
}

void ComeAboard(CBridge& bridge, const Arrival& a) {
  CMission& m = bridge.Mission();
  m.intruderAboard = 1;
  // With the brig empty, or through a shield, nobody doubts it is an agent.
  m.intruderIsAgent = m.prisoners == 0 || a.way == Arrival::ThroughShield ? 1 : 0;
  m.intruderSpecies = a.species;
  m.intruderDeck = LandingDeck(GameRandBetween(1, kDeckCount));
  m.intruderLastSeenDeck = 0;
  m.searchInProgress = 0;
  m.searchMaxDeck = 0;
  ShowArrival(bridge, a);
}

// The end decks lead only inwards; elsewhere either way is as likely.
int NextDeck(int deck) {
  if (deck <= 1) return 2;
  if (deck >= kDeckCount) return kDeckCount - 1;
  const int direction = GameRand() % 2;
  return direction == 0 ? deck - 1 : deck + 1;
}

// The system the intruder goes for on its deck.
int PickSystem(int deck) {
  const DeckSystems& s = SystemsOnDeck(deck);
  if (SystemsListed(deck) == kSystemsPerDeck) {
    if (OneHalf()) return s[0];
    return Chance(kSecondOfThree) ? s[1] : s[2];
  }
  return OneHalf() ? s[1] : s[0];
}

void Sabotage(CBridge& bridge, int system) {
  CMission& m = bridge.Mission();
  m.intruderLastSeenDeck = m.intruderDeck;
  const int repair = GameRandBetween(kSabotageRepairMin, kSabotageRepairMax);
  bridge.ClearMessages();
  bridge.ShowMessage("*** SABOTAGE ***", 0, kSabotageLine, MsgColour::Red, true);
  bridge.ShowMessage(Format("Intruder spotted on deck %d", m.intruderDeck), 0, kSightingLine,
                     kPaleGrey);
  SystemOut(bridge, system, repair, kSystemOutLine, false);
  bridge.Controls().Pause(kReportMs);
}

std::string CasualtyReport(int casualties) {
  if (casualties == 0) return "Security personnel had no casualties.";
  if (casualties == 1) return Format("Security personnel had %d casualty.", casualties);
  return Format("Security personnel had %d casualties.", casualties);
}

}  // namespace

bool BoardingCheck(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  if (r.options.Active(OptNoIntruders) || r.level < kFirstBoardingLevel ||
      m.Condition() == CMission::kConditionDocked)
    return false;

  Arrival a;
  if (r.level >= kFirstShieldBeamLevel) a = BeamThroughShield(r);
  if (a.way == Arrival::Nobody && m.towed.active != 0 && m.towed.GetPower() > kTowCrewPower &&
      Chance(TowBoardingChance(r.level)))
    a = {Arrival::FromTow, SpeciesOf(m.towed), 0};
  // The brig is watched whatever else happened, so the draw is always made.
  const int escapeDraw = GameRand();
  if (a.way == Arrival::Nobody && escapeDraw < EscapeThreshold(m.prisoners, r.level)) {
    // Early on, with nobody in the brig, there is nobody to escape and no
    // stowaway has had the time to get aboard.
    if (r.now >= kStowawayClock || m.prisoners != 0) a = {Arrival::FromBrig, kIntruderKrellan, 0};
  }
  if (a.way == Arrival::Nobody) return false;

  ComeAboard(bridge, a);
  IntruderStep(bridge, true);
  return true;
}

void IntruderStep(CBridge& bridge, bool first) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  if (m.intruderAboard == 0) return;

  if (!first && OneHalf()) m.intruderDeck = NextDeck(m.intruderDeck);
  const bool onMaxDeck = m.searchMaxDeck == m.intruderDeck;

  if (Chance(SabotageChance(first, onMaxDeck, r.level)) && DeckHasTarget(m.intruderDeck)) {
    const int system = PickSystem(m.intruderDeck);
    if (!m.Damaged(system)) {
      Sabotage(bridge, system);
      if (m.CheckMissionEnd() != 0) return;
    }
  }

  if (Chance(CaptureChance(first, onMaxDeck, m.searchInProgress != 0, m.searchMaxDeck != 0)))
    IntruderCaught(bridge);
}

void IntruderCaught(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  bridge.ClearMessages();
  bridge.ShowMessage("Report from Security:", 0, 1, MsgColour::Grey);
  bridge.ShowMessage(Format("Intruder spotted on deck %d", m.intruderDeck), 0, 2, MsgColour::Pink);
  bridge.ShowMessage("Security personnel are closing in.", 0, 3, MsgColour::Pink);
  bridge.Controls().Pause(kReportMs);

  const int casualties = std::clamp(GameRandBetween(0, r.level - 1), 0, std::max(0, m.crew));
  m.crew -= casualties;

  const char* side = IntruderSideName(m.intruderSpecies);
  bridge.ShowMessage(Format("Intruder was killed on deck %d", m.intruderDeck), 0, kKilledLine,
                     MsgColour::Pink);
  bridge.ShowMessage(CasualtyReport(casualties), 0, kCasualtiesLine, MsgColour::Pink);
  bridge.ShowMessage(m.intruderIsAgent != 0
                         ? Format("It was confirmed he was a %s agent", side)
                         : Format("It was confirmed he was an escaped %s prisoner", side),
                     0, kIdentityLine, MsgColour::Pink);
  bridge.ShowMessage("*** Security Alert Canceled ***", 0, kCanceledLine, MsgColour::Pink);

  m.intruderAboard = 0;
  bridge.DrawStatus();
  bridge.Controls().Pause(kReportMs);
}
