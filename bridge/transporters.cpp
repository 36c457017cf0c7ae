// The transporters: the sector pick around the ship, the boarding battle
// with its capture and casualties, the engineering party beamed down to an
// unoccupied planet, and a mine beamed aboard as a torpedo.
#include "bridge/transporters.h"

#include <cstdlib>
#include <string>

#include "bridge/bridge.h"
#include "bridge/dialogue_routes.h"
#include "bridge/shields.h"
#include "bridge/weapon_fire.h"
#include "core/capture_rules.h"
#include "core/dialogue_state.h"
#include "core/game_random.h"
#include "core/phaser_rules.h"
#include "core/text_format.h"
#include "media/sound_table.h"

namespace {

// The pause after the marines report ready, before the transporters energize.
constexpr int kBoardingPauseMs = 4500;
// The pause after a boarding, landing or mine report, before the turn closes.
constexpr int kReportPauseMs = 1500;
// The transporters reach the eight sectors around the ship.
constexpr int kTransporterReach = 1;
// The refusals of the pick stand on this line, above the cancel notice.
constexpr int kRefusalLine = 6;
// The landing party's messages start here.
constexpr int kLandingLine = 5;

// The index of the answer given to a Yes/No question.
enum YesNo { Yes = 0, No = 1 };

// What the dialogue keeps for a reboarding: the vessel boarded last, by its
// contact slot, or the vessel in tow.
struct TransporterDialogue {
  // Both values are below 0, so neither can be taken for a contact slot, which runs from 0 to
  // kMaxContacts - 1.
  static constexpr int kNoTarget = -2;
  static constexpr int kTowTarget = -1;
  int target = kNoTarget;
};

TransporterDialogue& DialogueOf(CBridge& bridge) {
  return bridge.DialogueMemory().Get<TransporterDialogue>();
}

// Maps the remembered target back to a contact. kNoTarget, or any slot outside the contact array,
// gives nullptr, and AnswerReboard then ends the turn instead of boarding.
CContact* TargetOf(CBridge& bridge) {
  const int target = DialogueOf(bridge).target;
  if (target == TransporterDialogue::kTowTarget) return &bridge.Mission().towed;
  if (target < 0 || target >= CRegion::kMaxContacts) return nullptr;
  return &bridge.Region().contacts[static_cast<std::size_t>(target)];
}

// The slot is found by pointer difference from the start of the contact array, so the contact must
// be the vessel in tow or an element of r.contacts. For example, the fourth element is stored as
// 3.
void RememberTarget(CBridge& bridge, const CContact& contact) {
  CRegion& r = bridge.Region();
  DialogueOf(bridge).target = &contact == &r.mission.towed
                                  ? TransporterDialogue::kTowTarget
                                  : static_cast<int>(&contact - r.contacts.data());
}

void ResetHighlight(CBridge& bridge) {
  bridge.mapHighlightRow = bridge.mapHighlightCol = -1;
  bridge.highlightQuadrantRow = bridge.highlightQuadrantCol = -1;
}

// Used after a refusal: the reason is shown first, then the command is cancelled with its notice.
void Cancel(CBridge& bridge) {
  bridge.CancelCommand();
  bridge.Controls().EnableCommandButtons();
}

void Refuse(CBridge& bridge, const char* text) {
  bridge.Say(text, kRefusalLine);
  Cancel(bridge);
}

// A refusal that needs no cancel notice: the captain can give commands
// again at once.
void EndWithoutAction(CBridge& bridge, bool toPageOne) {
  // Clears the command state, the selection and the highlights. It goes to page 1 only when asked,
  // as for too few marines to board.
  CRegion& r = bridge.Region();
  r.mission.commandState = CommandState::None;
  r.selectionMode = SelectionMode::None;
  ResetHighlight(bridge);
  if (toPageOne) r.GoToPage(1);
  bridge.Controls().EnableCommandButtons();
}

// The closing turn of a command that used the transporters.
void EndWithTurn(CBridge& bridge, bool toPageOne) {
  // The epilogue runs before the states are cleared. When the mission is over, it returns before
  // any page change or re-enabling of the buttons. Going to page 1 takes the place of enabling the
  // buttons here.
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  bridge.CommandEpilogue(false, true);
  m.commandState = CommandState::None;
  r.selectionMode = SelectionMode::None;
  ResetHighlight(bridge);
  if (m.over != 0) return;
  if (toPageOne)
    r.GoToPage(1);
  else
    bridge.Controls().EnableCommandButtons();
}

// --- boarding ----------------------------------------------------------------------------------

// The fight as heard from the bridge. Every chance is drawn whether or not
// the sound is switched on: the switch only mutes.
void BattleSounds(CBridge& bridge) {
  IBridgeControls& c = bridge.Controls();
  // A draw from 0 to 9 below inTen, so chance(6) holds on six of the ten draws. The voices are
  // drawn only when the door played, so a battle takes four or five draws.
  auto chance = [](int inTen) { return GameRandBetween(0, 9) < inTen; };
  c.PlaySoundEffect(sound::MarineBrawl);
  c.PlaySoundEffect(sound::MarineGlass);
  if (chance(6)) c.PlaySoundEffect(sound::MarineBrawl);
  if (chance(4)) c.PlaySoundEffect(sound::MarineConk);
  if (chance(4)) {
    c.PlaySoundEffect(sound::MarineDoor);
    if (chance(4)) c.PlaySoundEffect(sound::MarineVoices);
  }
  c.PlaySoundEffect(sound::MarineBrawl);
  if (chance(8)) c.PlaySoundEffect(sound::MarineGlass);
}

// The outcome of a boarding that the casualty roll and the report need.
struct CaptureResult {
  int power = 0;   // U: what the casualty roll is taken against
  int factor = 0;  // F
  // The message line where the casualty report starts.
  int nextLine = 0;
};

// Prisoners are drawn first. A supply ship then replaces the vessel's power and torpedoes with its
// own draws. Both amounts pass through the transfer rules with the ship's current stock before
// they are added. With torpedoes and the flagship, the lines run 5 torpedoes, 6 prisoners, 7
// flagship, and nextLine is 8. With neither, prisoners stand on 5 and nextLine is 6.
CaptureResult TakeVessel(CBridge& bridge, CContact& vessel, int strength) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  CaptureResult out;
  out.factor = kCaptureFactor;
  const int prisoners = PrisonersTaken(GameRandBetween(0, 9), strength);
  int power = strength;
  int torpedoes = vessel.Torpedoes();
  if (vessel.Class() == SupplyShip) {
    power = GameRandBetween(kSupplyShipPowerMin, kSupplyShipPowerMax);
    torpedoes = SupplyShipTorpedoes(GameRand());
  }
  torpedoes = TorpedoTransfer(torpedoes, m.torpedoes);
  power = PowerTransfer(power, m.GetPower());
  out.power = power;

  bridge.ShowMessage(Format("**** %s VESSEL CAPTURED ****", vessel.NameUpper()), 0, 3,
                     MsgColour::Yellow);
  bridge.Say(Format(power == 1 ? "%d unit of power transfered from enemy vessel"
                               : "%d units of power transfered from enemy vessel",
                    power),
             4);
  m.SetPower(m.GetPower() + power);
  int line = 5;
  if (torpedoes > 0) {
    bridge.Say(torpedoes == 1 ? std::string("1 torpedo transfered from enemy vessel")
                              : Format("%d torpedoes transfered from enemy vessel", torpedoes),
               line++);
    m.torpedoes += torpedoes;
  }
  m.prisoners += prisoners;
  bridge.Say(Format(prisoners == 1 ? "%d prisoner taken" : "%d prisoners taken", prisoners),
             line++);
  if (vessel.IsFlagship())
    bridge.ShowMessage("We've Captured the Krellan FLAGSHIP!", 0, line++, MsgColour::Yellow);
  out.nextLine = line;

  // Strength 0 marks the vessel as captured. PickTransporterSector refuses to board it again.
  vessel.SetPower(0);
  ++m.enemiesKilled;
  if (vessel.IsZaldron()) ++m.stats.zaldronsEliminated;
  bridge.DrawSectorView(false, false);
  LowerShieldsByComputer(bridge);
  return out;
}

void Board(CBridge& bridge, CContact& vessel) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  IBridgeControls& c = bridge.Controls();
  // Read before the capture, because TakeVessel sets the vessel's strength to 0.
  const int strength = vessel.GetPower();

  bridge.Say("Space Marines heading to TRANSPORTERS", 2);
  bridge.Say(Format("%d Space Marines ready for boarding", m.marines), 2);
  c.Pause(kBoardingPauseMs);
  bridge.ClearMessages();
  bridge.ShowMessage("TRANSPORTERS ENERGIZING", 0, 1, MsgColour::Yellow);
  c.PlaySoundEffect(sound::Transporter);
  bridge.Say(Format("Battle with %s underway", vessel.NameUpper()), 2);
  // With quick battles on, the sounds and their random draws are skipped, so the later draws
  // differ.
  if (!r.options.Active(OptQuickMarineBattles)) BattleSounds(bridge);

  CaptureResult result;
  // The capture chance is judged against a draw from 0 to 99.
  const bool captured = CaptureSucceeds(strength, GameRandBetween(0, 99));
  if (captured) {
    result = TakeVessel(bridge, vessel, strength);
  } else {
    bridge.ShowMessage("Capture attempt failed", 0, 3, MsgColour::Yellow);
    result.power = strength;
    result.factor = kFailedCaptureFactor;
    result.nextLine = 4;
  }

  // The roll is taken even when nothing came over.
  const int casualties = MarineCasualties(GameRand(), result.power, result.factor, m.marines);
  m.marines -= casualties;
  const int casualtyLine = result.nextLine;
  bridge.Say(Format(casualties == 1 ? "%d space marine casualty" : "%d space marine casualties",
                    casualties),
             casualtyLine);
  bridge.Say(Format(m.marines == 1 ? "%d space marine left" : "%d space marines left", m.marines),
             casualtyLine + 1);

  bridge.DrawReadouts();
  bridge.DrawConditionLamp();
  r.RecountQuadrant();
  r.LongRangeScan(false);
  c.Pause(kReportPauseMs);

  if (!captured && m.marines >= kBoardingPartyMin) {
    bridge.Say("Do you wish to reboard?", casualtyLine + 3);
    m.commandState = CommandState::Reboard;
    const plat::Rect area = bridge.Layout().MessageArea();
    bridge.AskYesNo(area.x + 256, area.y + 17 * casualtyLine + 34);
    return;
  }
  EndWithTurn(bridge, true);
}

// --- the landing party -------------------------------------------------------------------------

void LandEngineeringParty(CBridge& bridge, CPlanet& planet) {
  // The checks run in order: a UGA planet, a Krellan planet and a gaseous planet cancel with a
  // notice. Too few crew or marines ends without a cancel notice and stays on the current page.
  CMission& m = bridge.Mission();
  IBridgeControls& c = bridge.Controls();
  if (planet.owner == Uga) {
    bridge.Say("* The UGA already owns that planet!", kLandingLine);
    Cancel(bridge);
    return;
  }
  if (planet.owner == KrellanOwner) {
    bridge.Say("* The Krellan empire owns that planet!", kLandingLine);
    bridge.Say("* It would be a suicide mission!", kLandingLine + 1);
    Cancel(bridge);
    return;
  }
  if (planet.type == Gaseous) {
    bridge.Say("* That's a gaseous planet sir!", kLandingLine);
    bridge.Say("* OSHA won't allow us to beam crewmen", kLandingLine + 1);
    bridge.Say("* to that type of planet!", kLandingLine + 2);
    Cancel(bridge);
    return;
  }
  if (!LandingPartyAvailable(m.crew, m.marines)) {
    bridge.Say("* We don't have enough crew for a landing party!", kLandingLine);
    bridge.Say(Format("* We have %d crew and %d marines", m.crew, m.marines), kLandingLine + 1);
    bridge.Say(Format("* We need %d crew and %d marines", kLandingPartyCrew, kLandingPartyMarines),
               kLandingLine + 2);
    EndWithoutAction(bridge, false);
    return;
  }

  bridge.Say("Landing party heading to TRANSPORTERS", 4);
  c.Pause(kReportPauseMs);
  // An aquatic planet takes one more line, so the closing messages move down by one.
  int line = kLandingLine;
  if (planet.type == Aquatic) {
    bridge.Say(Format("* Engineering party of %d crew, %d marines,", kLandingPartyCrew,
                      kLandingPartyMarines),
               line++);
    bridge.Say(Format("* and %d bathing suits beaming down...", kLandingBathingSuits), line++);
  } else {
    bridge.Say(Format("* Engineering party of %d crew and %d marines beaming down...",
                      kLandingPartyCrew, kLandingPartyMarines),
               line++);
  }
  c.PlaySoundEffect(sound::Transporter);
  bridge.Say("* Planetary Sensor array complete", line++);
  bridge.Say("* Beginning power generation.", line++);

  // A planetary base, not a colony: nobody settles there but the party.
  planet.owner = Uga;
  // The planet changes hands only after the party's messages. Crew and marines then lose exactly
  // the party's numbers.
  planet.colony = 0;
  planet.maxPower = kNewPlanetaryBaseMaxPower;
  planet.SetPower(kNewPlanetaryBasePower);
  m.crew -= kLandingPartyCrew;
  m.marines -= kLandingPartyMarines;
  bridge.DrawLongRangeMap();
  c.Pause(kReportPauseMs);
  EndWithTurn(bridge, false);
}

// --- a mine ------------------------------------------------------------------------------------

void BeamUpMine(CBridge& bridge, int row, int col) {
  // At capacity, nothing is beamed and the command is cancelled.
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  if (m.torpedoes >= CMission::kTorpedoCapacity) {
    bridge.Say("Torps are already at maximum!", 5);
    Cancel(bridge);
    return;
  }
  bridge.Controls().PlaySoundEffect(sound::Transporter);
  ++m.torpedoes;
  bridge.Say("Torpedo retrieved!", 5);
  // The mine is cleared both from the sector view and from the region's record of the ship's
  // quadrant, so it does not come back when the quadrant is redrawn from that record.
  r.SetSector(Empty, row, col);
  r.SetRegionSector(r.ShipQuadrantRow(), r.ShipQuadrantCol(), row, col, Empty);
  bridge.DrawSectorView(false, false);
  bridge.DrawReadouts();
  bridge.DrawLongRangeMap();
  bridge.Controls().Pause(kReportPauseMs);
  EndWithTurn(bridge, false);
}

}  // namespace

void TransporterCommand(CBridge& bridge) {
  // A damaged system is refused before any command state is set.
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  if (m.Damaged(Transporters)) {
    bridge.SystemOutRefusal(Transporters);
    return;
  }
  m.commandState = CommandState::Transporters;
  bridge.ClearMessages();
  bridge.Say("Transporter Control", 1);
  bridge.Say("Select Sector?", 2);
  r.selectionMode = SelectionMode::TransporterTarget;
  bridge.mapHighlightRow = bridge.mapHighlightCol = -1;
  bridge.selectedQuadrantRow = bridge.selectedQuadrantCol = 0;
  // Clears the previous boarding, so a later Yes to reboard cannot reach a vessel picked under an
  // earlier command.
  DialogueOf(bridge).target = TransporterDialogue::kNoTarget;
}

void PickTransporterSector(CBridge& bridge, int row, int col) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  // The selection is cleared first, so a second click is not taken as another pick.
  r.selectionMode = SelectionMode::None;
  bridge.DrawLongRangeMap();
  bridge.DrawSectorView(false, false);
  // Each axis may differ by at most one sector. For a ship at 5,5, the sector 6,4 is in reach and
  // 7,5 is refused.
  if (std::abs(row - SectorOf(m.row)) > kTransporterReach ||
      std::abs(col - SectorOf(m.col)) > kTransporterReach) {
    Refuse(bridge, "* Transporters cannot go that far!");
    return;
  }
  // A vessel whose strength is below 0 is a wreck, not an enemy vessel any
  // more.
  CContact* vessel = VesselAt(r, row, col);
  // Unseen vessels and wrecks fall through to the planet and mine checks below. The marine count
  // is checked before the strength.
  if (vessel != nullptr && vessel->IsSeen() && vessel->GetPower() >= 0) {
    if (m.marines < kBoardingPartyMin) {
      bridge.ClearMessages();
      bridge.Say(Format("%d Space Marines insufficient for boarding", m.marines), 1);
      EndWithoutAction(bridge, true);
      return;
    }
    const int strength = vessel->GetPower();
    // Only a strength from 1 up to kDisabledBelowStrength - 1 reaches the boarding.
    if (strength >= kDisabledBelowStrength) {
      Refuse(bridge, "* Enemy vessel is not disabled");
      return;
    }
    if (strength == 0) {
      Refuse(bridge, "* Enemy vessel already captured");
      return;
    }
    RememberTarget(bridge, *vessel);
    Board(bridge, *vessel);
    return;
  }
  const int code = r.SectorAt(row, col);
  if (code == Planet) {
    // The planet is looked up by the ship's quadrant, not by the picked sector. When none is
    // found, the pick ends in the refusal below.
    if (CPlanet* planet = r.FindPlanet(r.ShipQuadrantRow(), r.ShipQuadrantCol())) {
      LandEngineeringParty(bridge, *planet);
      return;
    }
  }
  if (code == Mine) {
    BeamUpMine(bridge, row, col);
    return;
  }
  Refuse(bridge, "* That is not an enemy vessel");
}

void AnswerReboard(CBridge& bridge, int index) {
  CMission& m = bridge.Mission();
  bridge.HideAnswers();
  // Boarding again skips the pick: the remembered vessel is used as it stands.
  CContact* vessel = TargetOf(bridge);
  if (index == Yes && vessel != nullptr) {
    m.commandState = CommandState::Transporters;
    bridge.ClearMessages();
    Board(bridge, *vessel);
    return;
  }
  EndWithTurn(bridge, true);
}

void InstallTransporters(CBridge& bridge) {
  // The remembered target starts empty. The cancel cleanup below clears it again whenever a
  // command is cancelled.
  bridge.DialogueMemory().Reset<TransporterDialogue>();
  // The handlers keep this pointer, so the bridge must outlive them. Picks made on the long range
  // map are ignored.
  CBridge* b = &bridge;
  bridge.Region().SetCommandHandler(Command::Transporters,
                                    [b](CRegion&) { TransporterCommand(*b); });
  bridge.OnPick(SelectionMode::TransporterTarget, [b](int row, int col, bool onLongRangeMap) {
    if (!onLongRangeMap) PickTransporterSector(*b, row, col);
  });
  bridge.AddCancelCleanup([b] { b->DialogueMemory().Reset<TransporterDialogue>(); });
  InstallDialogueRoutes(bridge, CommandFamily::Transporters);
}
