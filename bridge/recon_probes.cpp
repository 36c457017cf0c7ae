// The recon probes: the launch dialogue, the probe's flight across the
// region with its scans, and the short-range probe that stands in for
// damaged sensors.
#include "bridge/recon_probes.h"

#include "bridge/bridge.h"
#include "bridge/dialogue_routes.h"
#include "core/dialogue_state.h"
#include "core/game_random.h"
#include "core/probe_rules.h"
#include "core/text_format.h"
#include "media/sound_table.h"

namespace {

constexpr int kProbeStepPauseMs = 20;
// A probe's step of the clock: one hundredth of a day.
constexpr int kProbeTimeStep = 1;
constexpr int kOrdinaryTimeStep = -1;

enum SrsAnswer { SrsYes = 0, SrsNo = 1, SrsCancel = 2 };
enum YesNoAnswer { Yes = 0 };

// What the launch dialogue remembers between its answers.
struct ProbeDialogue {
  int course = 0;  // tenths of a degree, whole degrees
  // A probe went out since the dialogue opened: its closing takes a step of
  // the clock.
  bool launched = false;
};

ProbeDialogue& DialogueOf(CBridge& bridge) { return bridge.DialogueMemory().Get<ProbeDialogue>(); }

void Title(CBridge& bridge) { bridge.Say("** RECON PROBES LAUNCH CONTROL", 1); }

// The end of every probe dialogue, however it ends: the probes launched in
// it cost one ordinary step of the clock between them.
void CloseDialogue(CBridge& bridge) {
  CMission& m = bridge.Mission();
  ProbeDialogue& d = DialogueOf(bridge);
  if (d.launched) {
    d.launched = false;
    bridge.TimeStep(kOrdinaryTimeStep);
  }
  m.entryStep = EntryStep::None;
  if (m.over != 0) {
    m.commandState = CommandState::None;
    return;
  }
  bridge.FinishCommand();
}

void CancelDialogue(CBridge& bridge) {
  bridge.CancelCommand();
  CloseDialogue(bridge);
}

void LaunchSrsProbe(CBridge& bridge) {
  CMission& m = bridge.Mission();
  bridge.Say("SRS Probe Launched.", 5);
  --m.probes;
  bridge.Controls().PlaySoundEffect(sound::ProbeLaunch);
  // Until the ship leaves the quadrant the probe's eyes replace the sensors.
  m.srsProbeLaunched = 1;
  bridge.DrawSectorView(false, false);
  bridge.DrawReadouts();
}

// Charts the quadrant the probe has just entered, where the Krellans there
// may shoot it down. Returns true when they did.
bool ProbeEntersQuadrant(CBridge& bridge, int qr, int qc) {
  CRegion& r = bridge.Region();
  r.mission.RecordScan(qr, qc);
  r.RefreshCharts();
  r.LongRangeScan(true);
  bridge.DrawLongRangeMap();
  const int chance = ProbeLossChance(quadrant_code::Krellans(r.QuadrantCodeAt(qr, qc)));
  // Drawn on every entry, even where nobody can shoot.
  if (GameRandBetween(0, 99) >= chance) return false;
  bridge.ShowMessage(Format("Probe destroyed by enemy in %d,%d", qr, qc), 0, 7, MsgColour::Red);
  bridge.Controls().PlaySoundEffect(sound::ProbeExplodes);
  return true;
}

// Returns false when the mission ended while the probe flew.
bool FlyProbe(CBridge& bridge, int power) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  IBridgeControls& c = bridge.Controls();
  ProbeDialogue& d = DialogueOf(bridge);
  bridge.Say("* Probe Launched", 6);
  c.PlaySoundEffect(sound::ProbeLaunch);
  --m.probes;
  m.SetPower(m.GetPower() - power);
  bridge.DrawReadouts();
  d.launched = true;
  c.PlaySoundEffect(sound::ProbeUnderWay);

  const CTrajectory path = ProbePath(m.row, m.col, d.course, power);
  int budget = power;
  // The quadrant of the last position in contact; none before the first.
  int qr = 0, qc = 0;
  for (int n = 0;; ++n) {
    if (budget < 1) {
      bridge.Say(Format("Probe ran out of power in %d,%d", qr, qc), 7);
      break;
    }
    const TrajectoryPoint at = path.PositionAt(n);
    if (!ProbeInContact(at)) {
      bridge.ShowMessage("* Contact with probe lost", 0, 7, MsgColour::Green);
      break;
    }
    bridge.TimeStep(kProbeTimeStep);
    if (m.over != 0) {
      c.StopSounds();
      return false;
    }
    const bool newQuadrant = QuadrantOf(at.row) != qr || QuadrantOf(at.col) != qc;
    qr = QuadrantOf(at.row);
    qc = QuadrantOf(at.col);
    if (newQuadrant && ProbeEntersQuadrant(bridge, qr, qc)) break;
    --budget;
    c.Pause(kProbeStepPauseMs);
  }
  c.StopSounds();
  return true;
}

void ProbeLaunchDialogue(CBridge& bridge, bool first) {
  CMission& m = bridge.Mission();
  ProbeDialogue& d = DialogueOf(bridge);
  if (first) d.launched = false;
  m.commandState = CommandState::ReconProbes;
  m.entryStep = EntryStep::None;
  bridge.ClearMessages();
  Title(bridge);
  if (m.probes <= 0) {
    bridge.Say("* All probes have been launched", 2);
    CancelDialogue(bridge);
    return;
  }
  bridge.Say(Format("Probe #%d Ready", ProbeNumber(m.probes)), 2);
  bridge.Say(Format("* Power available: %4d", m.GetPower()), 3);
  bridge.Say("Enter Course?", 4);
  const int course = bridge.AskCourse(0);
  if (course < 0) {
    CancelDialogue(bridge);
    return;
  }
  d.course = course / 10 * 10;
  bridge.Say(Format("Enter Course? %d", d.course / 10), 4);
  bridge.Say("Enter Power?", 5);
  m.entryStep = EntryStep::ProbePower;
  bridge.OpenNumericPad(14, 5);
}

}  // namespace

void InstallReconProbes(CBridge& bridge) {
  bridge.DialogueMemory().Reset<ProbeDialogue>();
  bridge.Region().SetCommandHandler(Command::ReconProbes,
                                    [&bridge](CRegion&) { ProbeCommand(bridge); });
  InstallDialogueRoutes(bridge, CommandFamily::ReconProbes);
}

void ProbeCommand(CBridge& bridge) {
  CMission& m = bridge.Mission();
  if (m.Damaged(ShortRangeSensors) && m.srsProbeLaunched == 0 && m.probes > 0) {
    bridge.ClearMessages();
    Title(bridge);
    bridge.Say("Short Range Sensors are out.", 3);
    bridge.Say("Would you like to launch a SRS Probe?", 4);
    bridge.ShowOptions({"Yes", "No", "Cancel"});
    // Its answers come back by the command's own state; the step tells
    // this question from "Launch another probe?".
    m.commandState = CommandState::ReconProbes;
    m.entryStep = EntryStep::ProbeLaunchQuestion;
    return;
  }
  ProbeLaunchDialogue(bridge, true);
}

void AnswerProbeButton(CBridge& bridge, int index) {
  CMission& m = bridge.Mission();
  bridge.HideAnswers();
  if (m.entryStep == EntryStep::ProbeLaunchQuestion) {
    m.entryStep = EntryStep::None;
    if (index == SrsYes) {
      LaunchSrsProbe(bridge);
      bridge.TimeStep(kOrdinaryTimeStep);
      if (m.over == 0)
        bridge.FinishCommand();
      else
        m.commandState = CommandState::None;
    } else if (index == SrsNo) {
      ProbeLaunchDialogue(bridge, true);
    } else {
      bridge.CancelCommand();
      bridge.Controls().EnableCommandButtons();
    }
    return;
  }
  // "Launch another probe?"
  if (index == Yes) {
    ProbeLaunchDialogue(bridge, false);
  } else {
    CloseDialogue(bridge);
  }
}

void AnswerProbePower(CBridge& bridge, int power) {
  CMission& m = bridge.Mission();
  m.entryStep = EntryStep::None;
  bridge.CloseNumericPad();
  switch (JudgeProbeLaunch(power, m.GetPower())) {
    case ProbeLaunchVerdict::Launch:
      break;
    case ProbeLaunchVerdict::DangerouslyLow:
      bridge.ShowMessage("** Message from Chief Engineer:", 0, 6, MsgColour::Grey, true);
      bridge.Say("That would leave dangerously low on power", 7);
      bridge.Say("after the probe was finished", 8);
      CancelDialogue(bridge);
      return;
    case ProbeLaunchVerdict::NotEnoughPower:
      bridge.Say("** Not Enough Power", 7);
      CancelDialogue(bridge);
      return;
    case ProbeLaunchVerdict::NoPower:
      CancelDialogue(bridge);
      return;
  }
  if (!FlyProbe(bridge, power)) {
    m.commandState = CommandState::None;
    return;
  }
  if (m.probes <= 0) {
    CloseDialogue(bridge);
    return;
  }
  bridge.Say("Launch another probe?", 8);
  const plat::Rect area = bridge.Layout().MessageArea();
  bridge.AskYesNo(area.x + 216, area.y + 122);
}
