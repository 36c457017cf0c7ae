// The photon torpedoes: the captain's torpedo order and the salvo's flight.
#include "bridge/torpedoes.h"

#include <algorithm>
#include <string>

#include "bridge/bridge.h"
#include "bridge/dialogue_routes.h"
#include "bridge/weapon_fire.h"
#include "core/dialogue_state.h"
#include "core/phaser_rules.h"
#include "core/text_format.h"
#include "media/sound_table.h"

namespace {

// Pause while the damaged-computer notice is read before manual mode opens.
constexpr int kComputerNoticeMs = 3000;
// Each tick of the flight shows this many animation frames.
constexpr int kFramesPerTick = 8;
// A tick therefore lasts about 8 × 30 = 240 ms plus drawing time.
constexpr int kFramePauseMs = 30;
// The tones rise with the ticks of a flight; a torpedo crosses a quadrant in
// at most ten.
constexpr int kTones = 10;

// The arrangements of a shield flash (see AnimationEntry).
constexpr int kTargetShields = 1;
// Shield arrangement code passed to AddEffect for starbases and planets.
constexpr int kStarbaseShields = 2;

// Indices of the options shown in TorpedoCommand; Cancel, index 2, falls through to the else
// branch.
enum ModeAnswer { Auto = 0, Manual = 1 };

// What the torpedo order remembers between its answers. It lives until the
// next phaser or torpedo order.
struct TorpedoDialogue {
  // Locks come from LockOn; launch holds one record per torpedo of the salvo, filled by
  // AssignSalvo or by the manual angles.
  std::vector<TorpedoLock> locks;
  LaunchList launch{};
};

TorpedoDialogue& DialogueOf(CBridge& bridge) {
  // One TorpedoDialogue per bridge, reset when the torpedoes are installed.
  return bridge.DialogueMemory().Get<TorpedoDialogue>();
}

// A cancelled order spends nothing; CancelCommand forgets the order through
// the cleanup installed with the command.
void Cancel(CBridge& bridge) {
  bridge.CancelCommand();
  bridge.Controls().EnableCommandButtons();
}

// The number typed for a salvo: at least one, at most five and no more than
// the stock.
bool SalvoSizeAccepted(const CMission& m, int count) {
  // With 3 torpedoes in stock, 4 is refused, and so are 0 and negatives.
  return count > 0 && count <= kTorpedoSalvoMax && count <= m.torpedoes;
}

void Fire(CBridge& bridge) {
  bridge.Mission().commandState = CommandState::None;
  bridge.ClearMessages();
  // The command state is cleared before the fire sequence starts.
  WeaponFireSequence(bridge, true);
}

// --- automatic mode ------------------------------------------------------------------------------

void AutomaticMode(CBridge& bridge) {
  CMission& m = bridge.Mission();
  TorpedoDialogue& d = DialogueOf(bridge);
  d.locks = LockOn(bridge.Region(), true);
  // Automatic mode needs at least one lock, whereas manual mode goes on with none.
  if (d.locks.empty()) {
    bridge.ClearMessages();
    bridge.Say("No Lock-on Attained", 1);
    Cancel(bridge);
    return;
  }
  bridge.ClearMessages();
  bridge.Say("AUTO-FIRE ENGAGED", 1);
  bridge.Controls().PlaySoundEffect(sound::AutomaticFire);
  bridge.Say(Format("Target Selected: %d", static_cast<int>(d.locks.size())), 2);
  bridge.Say(Format("Torpedoes available: %d", m.torpedoes), 3);
  bridge.Say("Number to fire?", 4);
  m.entryStep = EntryStep::AutoTorpedoCount;
  bridge.OpenNumericPad(18, 4);
}

// --- manual mode ---------------------------------------------------------------------------------

// The bearings of the locks in whole degrees, as many as the line holds.
std::string ComputedAngles(const std::vector<TorpedoLock>& locks) {
  std::string line = "Computed Angles: ";
  for (const TorpedoLock& lock : locks) {
    // Bearings are in tenths, so 1237 shows as "123 ".
    const std::string angle = Format("%3d ", lock.bearing / 10);
    // The line stops at the first angle that would not fit, so later locks go unshown but stay in
    // the list.
    if (line.size() + angle.size() > static_cast<std::size_t>(kMsgColumns)) break;
    line += angle;
  }
  return line;
}

void ManualMode(CBridge& bridge) {
  CMission& m = bridge.Mission();
  TorpedoDialogue& d = DialogueOf(bridge);
  d.locks = LockOn(bridge.Region(), false);
  bridge.ClearMessages();
  bridge.Say("MANUAL MODE ENGAGED", 1);
  bridge.Say(ComputedAngles(d.locks), 2);
  bridge.Say(Format("Torpedoes available: %d", m.torpedoes), 3);
  bridge.Say("Number to Fire?", 4);
  m.entryStep = EntryStep::ManualTorpedoCount;
  bridge.OpenNumericPad(16, 4);
}

// --- the flight ----------------------------------------------------------------------------------

// What a salvo did, for the report after the flight.
struct SalvoOutcome {
  // Krellans are counted; a Zaldron is only flagged, since the report names it without a number.
  int deflected = 0;
  int krellansDisabled = 0;
  int krellansDestroyed = 0;
  bool zaldronDisabled = false;
  bool zaldronDestroyed = false;
  int starbaseHits = 0;
  // The last planet hit: what it was before the hit and what it kept.
  bool planetHit = false;
  int planetOwner = Unallied;
  bool planetColony = false;
  int planetStrength = 0;
};

// Torpedo marks off the grid, and the mines the torpedoes flew over back.
void ClearTorpedoMarks(CRegion& r, const std::vector<int>& mines) {
  // Each tick wipes every torpedo mark and puts back the mines that Step overwrote with marks;
  // mines are decoded as s/10+1, s%10+1.
  for (int row = 1; row <= 10; ++row)
    for (int col = 1; col <= 10; ++col)
      if (r.SectorAt(row, col) == Torpedo) r.SetSector(Empty, row, col);
  for (int s : mines) r.SetSector(Mine, s / 10 + 1, s % 10 + 1);
}

void HitVessel(CBridge& bridge, SalvoOutcome& out, int row, int col, int angle) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  bridge.Controls().PlaySoundEffect(sound::Blast);
  // VesselAt returns the contact in that sector, if any.
  CContact* c = VesselAt(r, row, col);
  // A mark on the grid with no contact behind it: the torpedo ends there and
  // finds nothing to damage.
  if (c == nullptr) return;
  c->visible = 1;
  const int before = c->GetPower();
  const int after = before - TorpedoDamage();
  const bool zaldron = c->IsZaldron();
  CDibImage* picture = bridge.VesselPicture(*c, row, col);
  // The outcome is judged on the strength after the hit, before anything is written back.
  const VesselHitResult result = ResultOfVesselHit(after);
  if (result == VesselHitResult::Destroyed) {
    // A destroyed vessel is removed, so it gets no SetPower and is handled by the early return.
    RemoveDestroyedVessel(r, *c, row, col);
    // A captured vessel (strength 0) was counted when it was taken.
    if (before > 0) {
      ++m.enemiesKilled;
      if (zaldron) ++m.stats.zaldronsEliminated;
    }
    if (zaldron)
      out.zaldronDestroyed = true;
    else
      ++out.krellansDestroyed;
    bridge.AddEffect(AnimationEntry::Explosion, AnimationSector(row, col), picture, kTargetShields,
                     angle);
    return;
  }
  c->SetPower(after);
  if (result == VesselHitResult::Disabled) {
    if (zaldron)
      out.zaldronDisabled = true;
    else
      ++out.krellansDisabled;
  } else {
    // A hit that leaves the vessel neither destroyed nor disabled counts as deflected.
    ++out.deflected;
  }
  bridge.AddEffect(AnimationEntry::ShieldFlash, AnimationSector(row, col), picture, kTargetShields,
                   angle);
}

void HitPlanet(CBridge& bridge, SalvoOutcome& out, int row, int col, int angle) {
  CRegion& r = bridge.Region();
  bridge.Controls().PlaySoundEffect(sound::Blast);
  const int damage = TorpedoDamage();
  // The planet is found by the ship's quadrant, not by the hit sector.
  CPlanet* planet = r.FindPlanet(r.ShipQuadrantRow(), r.ShipQuadrantCol());
  if (planet == nullptr) return;
  CDibImage* picture = bridge.Pictures().PlanetIcon(planet->type, planet->owner);
  out.planetHit = true;
  out.planetOwner = planet->owner;
  out.planetColony = planet->colony != 0;
  // An unallied planet takes no damage and keeps its strength, though it still shows an explosion.
  if (planet->owner == Unallied) {
    bridge.AddEffect(AnimationEntry::Explosion, AnimationSector(row, col), picture,
                     kStarbaseShields, angle);
    out.planetStrength = planet->GetPower();
    return;
  }
  // Strength is floored at 0, so a planet at 0 is lost.
  planet->SetPower(std::max(0, planet->GetPower() - damage));
  out.planetStrength = planet->GetPower();
  if (planet->GetPower() > 0) {
    bridge.AddEffect(AnimationEntry::ShieldFlash, AnimationSector(row, col), picture,
                     kStarbaseShields, angle);
    return;
  }
  bridge.AddEffect(AnimationEntry::Explosion, AnimationSector(row, col), picture, kStarbaseShields,
                   angle);
  // A lost UGA planet loses its colony and its attack tally; a lost Krellan one is counted. Either
  // way it becomes unallied.
  if (planet->owner == Uga) {
    planet->colony = 0;
    planet->damageThisAttack = 0;
  } else {
    ++r.mission.stats.krellanBasesDestroyed;
  }
  planet->owner = Unallied;
}

// One torpedo's step; true when it ended on something it met.
bool Step(CBridge& bridge, SalvoOutcome& out, TorpedoRecord& t) {
  CRegion& r = bridge.Region();
  // When AdvanceTorpedo returns false, no sector is examined this tick and the step is not a hit.
  if (!AdvanceTorpedo(t)) return false;
  const int angle = t.course / 10;
  const int row = t.row, col = t.col;
  const int code = r.SectorAt(row, col);
  switch (code) {
    case Empty:
    case Mine:
    case Torpedo:
      // Torpedoes fly over mines, and over each other's marks.
      r.SetSector(Torpedo, row, col);
      return false;
    case Starbase:
      bridge.AddEffect(AnimationEntry::ShieldFlash, AnimationSector(row, col),
                       bridge.Pictures().Get("base.bmp"), kStarbaseShields, angle);
      ++out.starbaseHits;
      break;
    case Krellan:
    case Zaldron:
      HitVessel(bridge, out, row, col, angle);
      break;
    case Planet:
      HitPlanet(bridge, out, row, col, angle);
      break;
    default:  // a star, or anything else that stops a torpedo
      break;
  }
  // Setting kNoTorpedo ends this record's flight, whatever the torpedo struck.
  t.course = TorpedoRecord::kNoTorpedo;
  return true;
}

void ReportSalvo(CBridge& bridge, const SalvoOutcome& out) {
  CRegion& r = bridge.Region();
  // Report lines start at 1, and each say moves to the next line.
  int line = 1;
  auto say = [&](const std::string& text, MsgColour colour, bool inverse = false) {
    bridge.ShowMessage(text, 0, line++, colour, inverse);
  };
  if (out.deflected == 1) say("  1 torpedo deflected", MsgColour::White);
  if (out.deflected > 1) say(Format("%3d torpedoes deflected", out.deflected), MsgColour::White);
  auto vessels = [&](int n, const char* what) {
    if (n == 1) say(Format("**** 1 %s VESSEL %s", "KRELLAN", what), MsgColour::Red);
    if (n > 1) say(Format("**** %d %s VESSELS %s", n, "KRELLAN", what), MsgColour::Red);
  };
  vessels(out.krellansDisabled, "DISABLED");
  vessels(out.krellansDestroyed, "DESTROYED");
  if (out.zaldronDisabled) say(Format("**** %s VESSEL DISABLED", "ZALDRON"), MsgColour::Pink);
  if (out.zaldronDestroyed) say(Format("**** %s VESSEL DESTROYED", "ZALDRON"), MsgColour::Pink);
  if (out.starbaseHits > 0) {
    const CStarbase* base = r.FindStarbase(r.ShipQuadrantRow(), r.ShipQuadrantCol());
    // A missing starbase record falls back to the number held in the quadrant code.
    const int number = base != nullptr ? base->number
                                       : quadrant_code::StarbaseNumber(r.QuadrantCodeAt(
                                             r.ShipQuadrantRow(), r.ShipQuadrantCol()));
    say(Format("** MESSAGE FROM STARBASE %d:", number), MsgColour::Grey);
    say("  Watch where you are shooting!!!", MsgColour::Pink, true);
  }
  if (!out.planetHit) return;
  // Holds means strength left after the last hit; an unallied planet always reports as unoccupied.
  const bool holds = out.planetStrength > 0;
  if (out.planetOwner == Uga) {
    say(Format(holds ? "** UGA %s DEFLECTED TORPS" : "** UGA %s DESTROYED",
               out.planetColony ? "COLONY" : "BASE"),
        MsgColour::Grey);
  } else if (out.planetOwner == KrellanOwner) {
    say(holds ? "** KRELLAN BASE DEFLECTED TORPS" : "** KRELLAN BASE DESTROYED", MsgColour::Pink);
  } else {
    say("** Unoccupied planet hit", MsgColour::Grey);
  }
}

}  // namespace

// --- the answers ---------------------------------------------------------------------------------

void AnswerTorpedoMode(CBridge& bridge, int index) {
  CMission& m = bridge.Mission();
  bridge.HideAnswers();
  // The earlier dialogue state is cleared before the chosen mode opens its own.
  m.entryStep = EntryStep::None;
  bridge.Region().selectionMode = SelectionMode::None;
  ForgetWeaponOrders(bridge);
  if (index == Auto) {
    AutomaticMode(bridge);
  } else if (index == Manual) {
    ManualMode(bridge);
  } else {
    Cancel(bridge);
  }
}

void AnswerAutoTorpedoCount(CBridge& bridge, int count) {
  CMission& m = bridge.Mission();
  m.entryStep = EntryStep::None;
  bridge.CloseNumericPad();
  // A refused count cancels before anything is spent.
  if (!SalvoSizeAccepted(m, count)) {
    Cancel(bridge);
    return;
  }
  TorpedoDialogue& d = DialogueOf(bridge);
  // The locks are shared among the count torpedoes, all launched from the ship's sector.
  AssignSalvo(d.locks, count, SectorOf(m.row), SectorOf(m.col), d.launch);
  Fire(bridge);
}

void AnswerManualTorpedoCount(CBridge& bridge, int count) {
  CMission& m = bridge.Mission();
  m.entryStep = EntryStep::None;
  bridge.CloseNumericPad();
  if (!SalvoSizeAccepted(m, count)) {
    Cancel(bridge);
    return;
  }
  TorpedoDialogue& d = DialogueOf(bridge);
  bridge.Say("Input firing angles", 3);
  for (int i = 1; i <= count; ++i) {
    bridge.Say(Format("Torpedo %d ?", i), i + 3);
    const std::size_t lock = static_cast<std::size_t>(i - 1);
    const int shown = lock < d.locks.size() ? d.locks[lock].bearing : 0;
    const int course = bridge.AskCourse(shown);
    // A negative course cancels the whole order, including angles already entered.
    if (course < 0) {
      Cancel(bridge);
      return;
    }
    // The course is cut to whole degrees: 1237 tenths becomes 123 degrees, launched as 1230.
    const int degrees = course / 10;
    d.launch[lock] = LaunchTorpedo(degrees * 10, SectorOf(m.row), SectorOf(m.col));
    bridge.Say(Format("Torpedo %d ? %3d", i, degrees), i + 3);
  }
  Fire(bridge);
}

// --- the command ---------------------------------------------------------------------------------

void TorpedoCommand(CBridge& bridge) {
  CMission& m = bridge.Mission();
  // With Torpedo Control out, the order is refused and nothing is reset.
  if (m.Damaged(TorpedoControl)) {
    bridge.SystemOutRefusal(TorpedoControl);
    return;
  }
  // Nothing of an earlier order may be fired by this one.
  ForgetWeaponOrders(bridge);
  m.commandState = CommandState::Torpedoes;
  bridge.ClearMessages();
  bridge.Say("TORPEDO CONTROL", 1);
  // A working Main Computer offers a choice of mode; otherwise the order goes straight to manual
  // after a pause.
  if (!m.Damaged(MainComputer)) {
    bridge.Say("Select Mode?", 3);
    bridge.ShowOptions({"Auto", "Manual", "Cancel"});
    return;
  }
  bridge.Say("Ship's Computer is damaged.", 3);
  bridge.Say("Only manual targetting available.", 4);
  bridge.Controls().Pause(kComputerNoticeMs);
  bridge.Region().selectionMode = SelectionMode::None;
  ManualMode(bridge);
}

void ForgetTorpedoOrder(CBridge& bridge) {
  TorpedoDialogue& d = DialogueOf(bridge);
  d.locks.clear();
  ClearLaunchList(d.launch);
}

void FireTorpedoes(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  IBridgeControls& controls = bridge.Controls();
  LaunchList& launch = DialogueOf(bridge).launch;

  // The mines are collected before the first tick so that the marks can be restored over them.
  std::vector<int> mines;
  for (int row = 1; row <= 10; ++row)
    for (int col = 1; col <= 10; ++col)
      if (r.SectorAt(row, col) == Mine) mines.push_back(AnimationSector(row, col));
  // Power and stock go at launch, whatever the torpedoes meet.
  const int count = TorpedoesIn(launch);
  m.SetPower(std::max(0, m.GetPower() - kPowerPerTorpedo * count));
  // Example: 3 torpedoes cost 3 × kPowerPerTorpedo of power, both floored at 0.
  m.torpedoes = std::max(0, m.torpedoes - count);
  bridge.DrawReadouts();
  controls.PlaySoundEffect(sound::TorpedoFired);
  bridge.ShowMessage("TORPEDOES AWAY!!!", 0, 1, MsgColour::White);

  SalvoOutcome out;
  // The flight runs tick by tick until no torpedo is left.
  for (int tick = 1; TorpedoesIn(launch) > 0; ++tick) {
    ClearTorpedoMarks(r, mines);
    bool hit = false;
    for (TorpedoRecord& t : launch)
      if (t.Live() && Step(bridge, out, t)) hit = true;
    if (!hit && TorpedoesIn(launch) > 0)
      controls.PlaySoundEffect(sound::TorpedoTone1 + std::min(tick, kTones) - 1);
    for (int frame = 0; frame < kFramesPerTick; ++frame) {
      bridge.DrawSectorView(false, true);
      controls.Pause(kFramePauseMs);
    }
  }
  // The explosions and shield flashes queued by AddEffect play after the flight.
  bridge.RunAnimations();
  ClearTorpedoMarks(r, mines);
  bridge.DrawSectorView(false, false);
  // The quadrant is recounted after the vessels and planets destroyed in flight.
  r.RecountQuadrant();
  bridge.ClearMessages();
  ReportSalvo(bridge, out);
  bridge.RedrawDisplays();
}

// Read-only views of the current order.
const LaunchList& TorpedoLaunch(CBridge& bridge) { return DialogueOf(bridge).launch; }
const std::vector<TorpedoLock>& TorpedoLocks(CBridge& bridge) { return DialogueOf(bridge).locks; }

void InstallTorpedoes(CBridge& bridge) {
  bridge.DialogueMemory().Reset<TorpedoDialogue>();
  CBridge* b = &bridge;
  bridge.Region().SetCommandHandler(Command::Torpedoes, [b](CRegion&) { TorpedoCommand(*b); });
  // A cancelled command forgets the torpedo order through this cleanup.
  bridge.AddCancelCleanup([b] { ForgetTorpedoOrder(*b); });
  InstallDialogueRoutes(bridge, CommandFamily::Torpedoes);
}
