// The phasers: the captain's phaser order and the shots.
#include "bridge/phasers.h"

#include <algorithm>
#include <string>

#include "bridge/bridge.h"
#include "bridge/dialogue_routes.h"
#include "bridge/info_panels.h"
#include "bridge/weapon_fire.h"
#include "core/dialogue_state.h"
#include "core/text_format.h"
#include "core/trajectory.h"
#include "media/sound_table.h"

namespace {

// Pauses in milliseconds: the damaged-computer notice shown before manual mode, the energizing
// message before the shots, and a full message area before it is cleared.
constexpr int kComputerNoticeMs = 3000;
constexpr int kEnergizingMs = 700;
constexpr int kFullAreaPauseMs = 1500;
// Fire messages run from line 1; the next one that would land on this line
// waits for the captain to read the area, which is then cleared.
constexpr int kFireMessageLimit = 8;
constexpr plat::Colour kEnergizingInk = plat::Rgb(255, 255, 200);
constexpr plat::Colour kPhaserBeam = plat::Rgb(0, 255, 0);

// The arrangements of a shield flash (see AnimationEntry).
constexpr int kTargetShields = 1;
constexpr int kStarbaseShields = 2;

// Every fifth per-vessel question starts a fresh area.
constexpr int kQuestionsPerArea = 5;

// These are button indexes in the order the options are shown, so for the mode question index 2 is
// Cancel. All is handled only by AnswerAnyDisable, whose question is the only one asked with
// AskYesNo's third argument set.
enum ModeAnswer { Auto = 0, Manual = 1 };
enum YesNoAll { Yes = 0, No = 1, All = 2 };

// What the phaser order remembers between its answers. It lives until the
// next phaser or torpedo order.
struct PhaserDialogue {
  // The targets are the identified or manually picked ones. DistributePhaserPower fills fireList
  // and FirePhasers reads it. vesselTargets counts targets with mayBeDisabled, and the per-vessel
  // questions walk targets[0] to targets[vesselTargets - 1].
  std::vector<PhaserTarget> targets;
  PhaserFireList fireList{};
  int current = 0;  // the target asked about or picked
  int vesselTargets = 0;
};

// Every handler reaches the same dialogue object through the bridge's dialogue memory, so whatever
// one answer sets is seen by the next.
PhaserDialogue& DialogueOf(CBridge& bridge) {
  return bridge.DialogueMemory().Get<PhaserDialogue>();
}

// A cancelled order spends nothing; CancelCommand forgets the order through
// the cleanup installed with the command.
void Cancel(CBridge& bridge) {
  bridge.CancelCommand();
  bridge.Controls().EnableCommandButtons();
}

// Builds a trajectory from one sector to the other and takes its distance, in the form used by the
// lock check and the power estimate.
int DistanceTenths(int fromRow, int fromCol, int toRow, int toCol) {
  CTrajectory path(fromRow, fromCol);
  path.SetEnd(toRow, toCol);
  return path.Distance();
}

// The contact moved in the enemy's latest manoeuvres (they keep the flag in
// the contact's spare field).
bool MovedInManoeuvres(const CContact& c) { return c.spare != 0; }

// FireEntry uses this to look up an entry's side as a contact tag. Inactive contacts are passed
// over, and the first match wins.
CContact* FirstContactTagged(CRegion& region, int tag) {
  for (CContact& c : region.contacts)
    if (c.active != 0 && c.tag == tag) return &c;
  return nullptr;
}

// The message lines of the shots.
class FireMessages {
 public:
  explicit FireMessages(CBridge& bridge) : bridge_(bridge) {}
  void Say(const std::string& text, MsgColour colour = MsgColour::Grey) {
    if (line_ >= kFireMessageLimit) {
      bridge_.Controls().Pause(kFullAreaPauseMs);
      bridge_.ClearMessages();
      line_ = 1;
    }
    bridge_.ShowMessage(text, 0, line_++, colour);
  }

 private:
  CBridge& bridge_;
  int line_ = 1;
};

// --- automatic mode ------------------------------------------------------------------------------

void AskPower(CBridge& bridge, bool refuseWhenNoneNeeded) {
  // The answer arrives at AnswerPhaserPower through the PhaserPower entry step. With
  // refuseWhenNoneNeeded set, an estimate of zero or less ends the order before the pad opens.
  // AnswerSingleDisable and AnswerVesselDisable pass true. AnswerAnyDisable and AutomaticMode
  // (when no target may be disabled) pass false.
  CMission& m = bridge.Mission();
  PhaserDialogue& d = DialogueOf(bridge);
  const int estimate = EstimatePhaserPower(d.targets);
  if (refuseWhenNoneNeeded && estimate <= 0) {
    bridge.Say("** All targets already disabled **", 7);
    Cancel(bridge);
    return;
  }
  bridge.ClearMessages();
  bridge.Say(Format("Power available: %4d units", m.GetPower()), 1);
  bridge.Say(Format("Est. power required: %4d units", estimate), 2);
  bridge.Say("Power allocated?", 3);
  m.entryStep = EntryStep::PhaserPower;
  bridge.OpenNumericPad(17, 3);
}

void AskDisableVessel(CBridge& bridge, int k) {
  const PhaserTarget& t = DialogueOf(bridge).targets[static_cast<std::size_t>(k)];
  if (k > 0 && k % kQuestionsPerArea == 0) bridge.ClearMessages();
  const int row = k % kQuestionsPerArea;
  bridge.Say(Format("Disable vessel in Sector %d,%d?", t.row, t.col), row + 4);
  const plat::Rect area = bridge.Layout().MessageArea();
  // The buttons move down 17 pixels per line. The first question's buttons sit at 58 rather than
  // 68.
  bridge.AskYesNo(area.x + 288, area.y + 17 * row + (k == 0 ? 58 : 68));
  bridge.Mission().entryStep = EntryStep::PhaserDisableThird;
}

void AutomaticMode(CBridge& bridge) {
  CMission& m = bridge.Mission();
  PhaserDialogue& d = DialogueOf(bridge);
  bridge.ClearMessages();
  bridge.Say("AUTO-FIRE ENGAGED", 1);
  bridge.Controls().PlaySoundEffect(sound::AutomaticFire);
  // An empty target list ends the order before any power is asked for.
  d.targets = IdentifyPhaserTargets(bridge.Region());
  if (d.targets.empty()) {
    bridge.Say("* NO TARGETS IDENTIFIED *", 3);
    Cancel(bridge);
    return;
  }
  bridge.Say(Format("Targets identified: %d", static_cast<int>(d.targets.size())), 2);
  // Only targets with mayBeDisabled are asked about. One such target gets a single yes/no, two or
  // more get yes/no/all, and none goes straight to the power question.
  d.vesselTargets = static_cast<int>(std::count_if(
      d.targets.begin(), d.targets.end(), [](const PhaserTarget& t) { return t.mayBeDisabled; }));
  const plat::Rect area = bridge.Layout().MessageArea();
  if (d.vesselTargets == 1) {
    bridge.Say("Target to be disabled?", 3);
    bridge.AskYesNo(area.x + 207, area.y + 51);
    m.entryStep = EntryStep::PhaserDisableFirst;
  } else if (d.vesselTargets >= 2) {
    bridge.Say("Any targets to be disabled?", 3);
    bridge.AskYesNo(area.x + 186, area.y + 68, true);
    m.entryStep = EntryStep::PhaserDisableSecond;
  } else {
    AskPower(bridge, false);
  }
}

void AnswerSingleDisable(CBridge& bridge, int index) {
  bridge.HideAnswers();
  bridge.Mission().entryStep = EntryStep::None;
  // Yes marks every disableable target as disable-only; No leaves the flags unchanged.
  if (index == Yes)
    for (PhaserTarget& t : DialogueOf(bridge).targets)
      if (t.mayBeDisabled) t.disableOnly = true;
  AskPower(bridge, true);
}

void AnswerAnyDisable(CBridge& bridge, int index) {
  bridge.HideAnswers();
  bridge.Mission().entryStep = EntryStep::None;
  PhaserDialogue& d = DialogueOf(bridge);
  // Yes walks the vessels one at a time from index 0. All marks every disableable target at once.
  // No changes nothing.
  if (index == Yes) {
    d.current = 0;
    AskDisableVessel(bridge, 0);
    return;
  }
  if (index == All)
    for (PhaserTarget& t : d.targets)
      if (t.mayBeDisabled) t.disableOnly = true;
  AskPower(bridge, false);
}

void AnswerVesselDisable(CBridge& bridge, int index) {
  bridge.HideAnswers();
  bridge.Mission().entryStep = EntryStep::None;
  PhaserDialogue& d = DialogueOf(bridge);
  const int k = d.current;
  // An answer with no open vessel question is ignored, and entryStep stays None.
  if (k < 0 || k >= d.vesselTargets) return;
  // Each answer sets the flag either way and echoes YES or NO at column 32 of the question's line.
  // The next vessel is then asked, until all vesselTargets have answers.
  d.targets[static_cast<std::size_t>(k)].disableOnly = index == Yes;
  bridge.ShowMessage(index == Yes ? "YES" : "NO", 32, k % kQuestionsPerArea + 4, MsgColour::Grey);
  d.current = k + 1;
  if (d.current < d.vesselTargets) {
    AskDisableVessel(bridge, d.current);
    return;
  }
  AskPower(bridge, true);
}

// --- manual mode ---------------------------------------------------------------------------------

void ManualMode(CBridge& bridge) {
  // The typed count goes to AnswerPhaserTargetCount through the PhaserTargetCount step.
  bridge.ClearMessages();
  bridge.Say("MANUAL MODE ENGAGED", 1);
  bridge.Say("Number of Targets?", 2);
  bridge.Mission().entryStep = EntryStep::PhaserTargetCount;
  bridge.OpenNumericPad(19, 2);
}

void AskTargetSector(CBridge& bridge, int k) {
  // Target k's prompt goes on line k + 2. Setting the selection mode sends the next sector pick to
  // PickPhaserTarget.
  bridge.Say(Format("Target %d Sector?", k + 1), k + 2);
  bridge.Region().selectionMode = SelectionMode::PhaserTarget;
}

// Both modes end here: the power is spread over the fire list, then the shared weapon fire
// sequence runs.
void Fire(CBridge& bridge, int allocated) {
  EnergizePhasers(bridge, allocated);
  WeaponFireSequence(bridge, false);
}

// --- the shots -----------------------------------------------------------------------------------

void HitVessel(CBridge& bridge, FireMessages& out, int code, int row, int col, int hit, int angle,
               int power) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  CContact* c = VesselAt(r, row, col);
  if (c == nullptr) {
    // The grid still shows a vessel that is gone: the shot finds empty space.
    out.Say(Format("Sector empty - %d unit power wasted", power));
    return;
  }
  c->visible = 1;
  const int before = c->GetPower();
  const int after = before - hit;
  // The picture, name and kind are read before the hit is applied, because a destroyed vessel is
  // removed from the region.
  CDibImage* picture = bridge.VesselPicture(*c, row, col);
  const std::string name = c->NameUpper();
  const bool zaldron = c->IsZaldron();
  out.Say(Format("* %d unit hit on %s in %d,%d", hit, code == Krellan ? "KRELLAN" : "ZALDRON", row,
                 col));
  const VesselHitResult result = ResultOfVesselHit(after);
  if (result == VesselHitResult::Destroyed) {
    RemoveDestroyedVessel(r, *c, row, col);
    // A kill is counted only if the vessel had power before the hit. A vessel already at zero or
    // below is removed without adding to the tallies.
    if (before > 0) {
      ++m.enemiesKilled;
      if (zaldron) ++m.stats.zaldronsEliminated;
    }
    bridge.AddEffect(AnimationEntry::Explosion, AnimationSector(row, col), picture, kTargetShields,
                     angle);
    out.Say(Format("**** %s VESSEL DESTROYED", name.c_str()), MsgColour::Red);
    return;
  }
  // Only a surviving vessel has its reduced power stored. A disabled one also gets a red message.
  c->SetPower(after);
  bridge.AddEffect(AnimationEntry::ShieldFlash, AnimationSector(row, col), picture, kTargetShields,
                   angle);
  if (result == VesselHitResult::Disabled)
    out.Say(Format("**** %s VESSEL DISABLED", name.c_str()), MsgColour::Red);
}

void HitPlanet(CBridge& bridge, FireMessages& out, int row, int col, int hit, int angle,
               int power) {
  CRegion& r = bridge.Region();
  // The planet is looked up by the ship's quadrant, not by the struck sector. If there is none,
  // the explosion uses an earth-like unallied icon and the shot is reported as wasted.
  CPlanet* planet = r.FindPlanet(r.ShipQuadrantRow(), r.ShipQuadrantCol());
  const int type = planet != nullptr ? planet->type : EarthLike;
  const int owner = planet != nullptr ? planet->owner : Unallied;
  bridge.AddEffect(AnimationEntry::Explosion, AnimationSector(row, col),
                   bridge.Pictures().PlanetIcon(type, owner), kStarbaseShields, angle);
  bridge.Controls().PlaySoundEffect(sound::Blast);
  if (owner == Uga) {
    out.Say(Format("MSG from %s - Watch where you're shooting pal!!!",
                   planet->colony != 0 ? "COLONY" : "PLANET"));
  } else if (owner == KrellanOwner) {
    out.Say(Format("* %d unit hit on Krellan Base in %d,%d", hit, row, col));
    // Base power is floored at zero. For example, a base with 150 left hit by 200 drops to 0, is
    // reported destroyed and becomes Unallied, so later shots at it count as wasted.
    planet->SetPower(std::max(0, planet->GetPower() - hit));
    if (planet->GetPower() == 0) {
      out.Say("*** KRELLAN BASE DESTROYED", MsgColour::Pink);
      planet->owner = Unallied;
      ++r.mission.stats.krellanBasesDestroyed;
    }
  } else {
    out.Say(Format("Sector is an Unoccupied Planet - %d unit power wasted", power));
  }
}

void FireEntry(CBridge& bridge, FireMessages& out, const PhaserFireEntry& e) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  // The ship and its target are compared in sector coordinates inside the quadrant.
  const int shipRow = SectorOf(m.row), shipCol = SectorOf(m.col);
  int row = e.row, col = e.col;
  // An entry with a side is re-aimed at the tagged contact's present sector. If that contact
  // moved, the lock check uses the distance to decide whether the shot goes on or is lost. A lost
  // shot returns before any power is spent.
  if (e.side != 0) {
    if (const CContact* c = FirstContactTagged(r, e.side)) {
      row = c->row;
      col = c->col;
      if (MovedInManoeuvres(*c)) {
        if (!PhaserLockHolds(true, c->Class() == SupplyShip,
                             DistanceTenths(shipRow, shipCol, row, col))) {
          out.Say("* LOCK ON LOST - FIRING ABORTED *");
          return;
        }
        // The computer has only ever known one word for whatever it tracks.
        out.Say(Format("%s moved - lock on kept", "KRELLAN"));
      }
    }
  }
  const std::optional<int> hit = PhaserHit(e.power, SectorDistance(shipRow, shipCol, row, col));
  if (!hit) return;  // nothing to aim at in the ship's own sector
  bridge.Controls().PlaySoundEffect(sound::ShipPhasers);
  // Once the shot is fired, the whole entry power is spent whatever it strikes, and the readouts
  // show this at once.
  m.SetPower(std::max(0, m.GetPower() - e.power));
  bridge.DrawReadouts();

  // Each shot clears earlier animations, adds its beam and any effect, and runs them before the
  // next entry is fired.
  bridge.ClearAnimations();
  bridge.AddBeam(AnimationSector(shipRow, shipCol), AnimationSector(row, col), kPhaserBeam);
  const int angle = BearingBetween(shipRow, shipCol, row, col) / 10;
  const int code = r.SectorAt(row, col);
  switch (code) {
    case Starbase:
      bridge.AddEffect(AnimationEntry::Explosion, AnimationSector(row, col),
                       bridge.Pictures().Get("base.bmp"), kStarbaseShields, angle);
      out.Say("MSG from Starbase - Watch where you're shooting pal!!!");
      break;
    case Star:
      out.Say(Format("Sector is a STAR - %d unit power wasted", e.power));
      break;
    case Krellan:
    case Zaldron:
      HitVessel(bridge, out, code, row, col, *hit, angle, e.power);
      break;
    case Planet:
      HitPlanet(bridge, out, row, col, *hit, angle, e.power);
      break;
    case Mine:
      bridge.AddEffect(AnimationEntry::Explosion, AnimationSector(row, col),
                       bridge.Pictures().Get("mine.bmp"), kTargetShields, angle);
      // The mine is cleared both from the sector grid and from the region's record of the ship's
      // quadrant, so the two stay in step.
      r.SetSector(Empty, row, col);
      r.SetRegionSector(r.ShipQuadrantRow(), r.ShipQuadrantCol(), row, col, Empty);
      out.Say("*** MINE DESTROYED ***");
      break;
    default:
      out.Say(Format("Sector empty - %d unit power wasted", e.power));
      break;
  }
  bridge.RunAnimations();
}

}  // namespace

// --- the answers ---------------------------------------------------------------------------------

void AnswerPhaserButton(CBridge& bridge, int index) {
  CMission& m = bridge.Mission();
  // One button handler serves every phaser question. entryStep tells which question is open, and a
  // press on any other step is ignored.
  switch (m.entryStep) {
    case EntryStep::PhaserMode:
      bridge.HideAnswers();
      m.entryStep = EntryStep::None;
      bridge.Region().selectionMode = SelectionMode::None;
      // Choosing a mode forgets earlier orders again before any targeting. An index other than
      // Auto or Manual cancels.
      ForgetWeaponOrders(bridge);
      if (index == Auto) {
        AutomaticMode(bridge);
      } else if (index == Manual) {
        ManualMode(bridge);
      } else {
        Cancel(bridge);
      }
      return;
    case EntryStep::PhaserDisableFirst:
      AnswerSingleDisable(bridge, index);
      return;
    case EntryStep::PhaserDisableSecond:
      AnswerAnyDisable(bridge, index);
      return;
    case EntryStep::PhaserDisableThird:
      AnswerVesselDisable(bridge, index);
      return;
    default:
      return;
  }
}

void AnswerPhaserPower(CBridge& bridge, int power) {
  CMission& m = bridge.Mission();
  m.entryStep = EntryStep::None;
  bridge.CloseNumericPad();
  m.commandState = CommandState::None;
  const PhaserDialogue& d = DialogueOf(bridge);
  // An allocation of zero or less, or more than the ship has, cancels without firing.
  if (power <= 0 || power > m.GetPower()) {
    Cancel(bridge);
    return;
  }
  // The order fires only if some target has powerAssigned above zero. Otherwise all targets are
  // reported already disabled.
  const bool anyNeeded = std::any_of(d.targets.begin(), d.targets.end(),
                                     [](const PhaserTarget& t) { return t.powerAssigned > 0; });
  if (!anyNeeded) {
    bridge.Say("** All targets already disabled **", 7);
    Cancel(bridge);
    return;
  }
  Fire(bridge, power);
}

void AnswerPhaserTargetCount(CBridge& bridge, int count) {
  CMission& m = bridge.Mission();
  m.entryStep = EntryStep::None;
  bridge.CloseNumericPad();
  // The count must lie between 1 and kPhaserFireEntries. Each target starts blank, and
  // manualTargets collects the picked sectors for the sector view.
  if (count < 1 || count > kPhaserFireEntries) {
    Cancel(bridge);
    return;
  }
  PhaserDialogue& d = DialogueOf(bridge);
  d.targets.assign(static_cast<std::size_t>(count), PhaserTarget{});
  d.current = 0;
  bridge.manualTargetPick = true;
  bridge.manualTargets.clear();
  bridge.ClearMessages();
  AskTargetSector(bridge, 0);
}

void PickPhaserTarget(CBridge& bridge, int row, int col) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  PhaserDialogue& d = DialogueOf(bridge);
  const int k = d.current;
  // A pick that arrives when no target is waiting for a sector is ignored.
  if (k < 0 || k >= static_cast<int>(d.targets.size())) return;
  // The pick is marked and the view redrawn before the sector is checked, so the mark appears even
  // if the order is then cancelled.
  bridge.manualTargets.push_back(AnimationSector(row, col));
  bridge.DrawSectorView(false, false);

  const int shipRow = SectorOf(m.row), shipCol = SectorOf(m.col);
  const int code = r.SectorAt(row, col);
  // Picking the ship's own sector cancels the order. When a Krellan base's planet is in that
  // sector, the first officer's report replaces the usual remark.
  if (row == shipRow && col == shipCol) {
    const CPlanet* planet = r.FindPlanet(r.ShipQuadrantRow(), r.ShipQuadrantCol());
    const bool orbitingKrellanBase =
        code == Planet && planet != nullptr && planet->owner == KrellanOwner;
    if (orbitingKrellanBase) {
      bridge.ShowMessage("** REPORT FROM FIRST OFFICER:", 0, k + 3, MsgColour::Grey, true);
      bridge.Say("We're too close to blast the Krellan base from orbit.", k + 4);
    } else {
      bridge.Say("That's our ship!!!", k + 3);
    }
    Cancel(bridge);
    return;
  }
  if (code == Ship || code == Starbase) {
    bridge.Say(code == Ship ? "That's our ship!!!" : "That's our base!!!", k + 3);
    Cancel(bridge);
    return;
  }

  PhaserTarget& t = d.targets[static_cast<std::size_t>(k)];
  t = PhaserTarget{};
  t.row = row;
  t.col = col;
  t.distance = DistanceTenths(shipRow, shipCol, row, col);
  int estimate = 0;
  const CContact* c = ContactAt(r, row, col);
  // Only a seen contact supplies a strength and an estimate. Any other sector is shown with an
  // estimate of 0, for example "4,7 [0]", and still takes whatever power is typed.
  if (c != nullptr && c->IsSeen()) {
    t.side = c->tag;
    t.strength = c->GetPower();
    t.mayBeDisabled = true;
    estimate = PhaserPowerNeeded(t.distance, t.strength, false);
  }
  bridge.ShowMessage(Format("%d,%d [%d]", row, col, estimate), 15, k + 2, MsgColour::Grey);
  bridge.ShowMessage("Power?", 25, k + 2, MsgColour::Grey);
  // The power is typed before the next sector is picked.
  r.selectionMode = SelectionMode::None;
  m.entryStep = EntryStep::PhaserTargetPower;
  bridge.OpenNumericPad(32, k + 2);
}

void AnswerPhaserTargetPower(CBridge& bridge, int power) {
  CMission& m = bridge.Mission();
  m.entryStep = EntryStep::None;
  bridge.CloseNumericPad();
  PhaserDialogue& d = DialogueOf(bridge);
  const int k = d.current;
  const int count = static_cast<int>(d.targets.size());
  if (k < 0 || k >= count) return;
  // Power is stored as typed, with no check per target. Only the total is checked against the
  // ship's power, once the last target is in.
  d.targets[static_cast<std::size_t>(k)].powerAssigned = power;
  d.current = k + 1;
  if (d.current < count) {
    AskTargetSector(bridge, d.current);
    return;
  }
  // After the last target, picking is switched off and the marks are cleared before the total is
  // checked.
  bridge.manualTargetPick = false;
  bridge.manualTargets.clear();
  bridge.Region().selectionMode = SelectionMode::None;
  m.commandState = CommandState::None;
  bridge.DrawSectorView(false, false);
  int total = 0;
  for (const PhaserTarget& t : d.targets) total += t.powerAssigned;
  if (total <= 0 || total > m.GetPower()) {
    Cancel(bridge);
    return;
  }
  Fire(bridge, total);
}

// --- the command ---------------------------------------------------------------------------------

void ForgetPhaserOrder(CBridge& bridge) {
  // Called by the cancel cleanup installed in InstallPhasers. It empties the dialogue so no target
  // or fire entry carries into a later order.
  PhaserDialogue& d = DialogueOf(bridge);
  d.targets.clear();
  ClearFireList(d.fireList);
  d.current = 0;
  d.vesselTargets = 0;
}

void PhaserCommand(CBridge& bridge) {
  CMission& m = bridge.Mission();
  // A damaged phaser control refuses before any state changes. A damaged main computer skips the
  // mode choice and, after a 3 s notice, goes straight to manual targeting.
  if (m.Damaged(PhaserControl)) {
    bridge.SystemOutRefusal(PhaserControl);
    return;
  }
  // Nothing of an earlier order may be fired by this one.
  ForgetWeaponOrders(bridge);
  m.commandState = CommandState::Phasers;
  bridge.ClearMessages();
  bridge.Say("PHASER CONTROL", 1);
  bridge.Say(Format("Power Available: %4d units", m.GetPower()), 3);
  if (!m.Damaged(MainComputer)) {
    bridge.Say("Select Mode?", 4);
    bridge.ShowOptions({"Auto", "Manual", "Cancel"});
    m.entryStep = EntryStep::PhaserMode;
    return;
  }
  bridge.Say("Ship's Computer is damaged.", 3);
  bridge.Say("Only manual targetting available.", 4);
  bridge.Controls().Pause(kComputerNoticeMs);
  bridge.Region().selectionMode = SelectionMode::None;
  ManualMode(bridge);
}

void EnergizePhasers(CBridge& bridge, int allocated) {
  PhaserDialogue& d = DialogueOf(bridge);
  // Fills the fire list from the targets and the allocation, then holds the energizing message for
  // 700 ms before the shots.
  DistributePhaserPower(d.targets, allocated, d.fireList);
  bridge.ClearMessages();
  bridge.Say(Format("Total power allocated %d units", allocated), 1);
  bridge.ShowMessage("** PHASERS ENERGIZING ***", 0, 2, kEnergizingInk);
  bridge.Controls().PlaySoundEffect(sound::PhasersEnergizing);
  bridge.Controls().Pause(kEnergizingMs);
}

void FirePhasers(CBridge& bridge) {
  FireMessages out(bridge);
  // A copy: the shots may not change what the order holds.
  const PhaserFireList fire = DialogueOf(bridge).fireList;
  // Entries with no power are skipped. The quadrant is recounted once, after all entries, not
  // after each shot.
  for (const PhaserFireEntry& e : fire)
    if (e.power > 0) FireEntry(bridge, out, e);
  bridge.Region().RecountQuadrant();
}

// Other bridge code reads the order's targets and fire list here. They stay as set until
// ForgetPhaserOrder clears them.
const std::vector<PhaserTarget>& PhaserTargets(CBridge& bridge) {
  return DialogueOf(bridge).targets;
}
const PhaserFireList& PhaserFire(CBridge& bridge) { return DialogueOf(bridge).fireList; }

void InstallPhasers(CBridge& bridge) {
  // The dialogue slot is reset before anything is wired. Then the command, the sector pick
  // (long-range map picks are ignored) and the cancel cleanup are registered. Each lambda holds a
  // pointer to the bridge, so the bridge must outlive them.
  bridge.DialogueMemory().Reset<PhaserDialogue>();
  CBridge* b = &bridge;
  bridge.Region().SetCommandHandler(Command::Phasers, [b](CRegion&) { PhaserCommand(*b); });
  bridge.OnPick(SelectionMode::PhaserTarget, [b](int row, int col, bool onLongRangeMap) {
    if (!onLongRangeMap) PickPhaserTarget(*b, row, col);
  });
  bridge.AddCancelCleanup([b] { ForgetPhaserOrder(*b); });
  InstallDialogueRoutes(bridge, CommandFamily::Phasers);
}
