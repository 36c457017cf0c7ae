#include "bridge/navigation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "bridge/bridge.h"
#include "bridge/dialogue_routes.h"
#include "bridge/docking.h"
#include "bridge/shields.h"
#include "bridge/system_out.h"
#include "core/dialogue_state.h"
#include "core/game_random.h"
#include "core/ship_systems.h"
#include "core/text_format.h"
#include "media/sound_table.h"

namespace {

// Distances are in tenths of a sector: a quadrant is 100 across. C-factor
// 1.0 and above needs the main engines; beyond 2.0 the ship goes to warp
// and crosses deep space.
constexpr int kQuadrantDistance = 100;
constexpr int kWarpDistance = 200;
// The C-factor pad takes tenths up to 9.9.
constexpr int kFastestCFactor = 99;

// A severe ion storm in deep space: a chance of level - 1 in 1000 a step.
constexpr int kStormOdds = 1000;

// Hyperspace costs 50 units and fails one time in ten.
constexpr int kHyperspacePower = 50;
constexpr int kHyperspaceFailureOdds = 10;

// Starbase shields are shown against their full 15000 units; below a
// quarter of that the starbase cannot fight.
constexpr int kStarbaseFullPower = 15000;
constexpr int kStarbaseWeakPower = kStarbaseFullPower / 4;

constexpr int kStormPauseMs = 3000;
constexpr int kStormDamagePauseMs = 4500;
constexpr int kStopPauseMs = 1500;
constexpr int kBlockedPauseMs = 3000;
constexpr int kOutOfWarpPauseMs = 4500;
constexpr int kStepPauseMs = 100;
constexpr int kReportPauseMs = 1500;
constexpr int kWarpFramesPerStep = 5;

bool InsideRegion(const TrajectoryPoint& p) {
  return p.row >= 0 && p.row <= 99 && p.col >= 0 && p.col <= 99;
}

const char* ObstacleWord(int code) {
  switch (code) {
    case Star:
      return "star";
    case Starbase:
      return "starbase";
    case Planet:
      return "planet";
    default:
      return "object";
  }
}

void Refusal(CBridge& bridge, int system, bool mainEnginesLines) {
  const int t = bridge.Mission().damage[static_cast<std::size_t>(system)];
  bridge.ShowMessage(std::string(ShipSystemName(system)) + " Out", 0, 2, MsgColour::Yellow);
  bridge.ShowMessage(Format("Est. recovery time in %d.%02d days", t / 100, t % 100), 0, 3,
                     MsgColour::Red);
  if (mainEnginesLines) {
    bridge.ShowMessage("Cannot travel faster that C-Factor 1.0", 0, 4, MsgColour::Red);
    bridge.ShowMessage("with Main Engines damaged", 0, 5, MsgColour::Red);
  }
}

void EndRefused(CBridge& bridge) {
  bridge.CancelCommand();
  bridge.Controls().EnableCommandButtons();
}

// The ship (and the vessel in tow) take a new absolute position; the
// sector grid is not touched (deep space, or a quadrant about to be loaded).
void PlaceShip(CBridge& bridge, const TrajectoryPoint& at, const TrajectoryPoint& towAt) {
  CMission& m = bridge.Mission();
  m.row = at.row;
  m.col = at.col;
  if (m.towed.active != 0) m.towed.SetPosition(towAt.row, towAt.col);
}

// Loads the quadrant of the ship's position. Returns the code that was under
// the ship when it had to be moved off it, else 0.
int EnterShipsQuadrant(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  const int found = r.EnterQuadrant(r.ShipQuadrantRow(), r.ShipQuadrantCol());
  m.srsProbeLaunched = 0;
  return found == Mine ? 0 : found;
}

// Drops out of warp where the ship is: its quadrant is loaded and the
// views show it.
void DropOutOfWarp(CBridge& bridge) {
  EnterShipsQuadrant(bridge);
  bridge.DrawSectorView(false, false);
  bridge.DrawLongRangeMap();
}

// A severe ion storm in deep space. Returns true when it damaged a system;
// *stopped is set when it stopped the ship dead.
bool IonStorm(CBridge& bridge, bool* stopped) {
  CMission& m = bridge.Mission();
  IBridgeControls& c = bridge.Controls();
  bridge.ShowMessage("** SEVERE ION STORM ENCOUNTERED", 0, 6, MsgColour::Yellow);
  c.PlaySoundEffect(sound::IonStorm);
  c.Pause(kStormPauseMs);
  const int hit = IonStormHit(m);
  if (hit < 0) {
    bridge.ShowMessage("No damage", 0, 7, MsgColour::Yellow);
    c.Pause(kStormPauseMs);
    bridge.ShowMessage("", 0, 6, MsgColour::Grey);
    bridge.ShowMessage("", 0, 7, MsgColour::Grey);
    return false;
  }
  bridge.ClearMessages();
  const int f = GameRandBetween(0, 489);
  const int casualties = std::min((GameRandBetween(0, 99) + f + 10) / 10, m.crew);
  m.crew -= casualties;
  int line = SystemOut(bridge, hit, f + 10, 1, false);
  bridge.ShowMessage(Format("Number of casualties: %d", casualties), 0, line++, MsgColour::Red);
  if (hit == MainEngines) {
    bridge.ShowMessage("SHIP STOPPED DEAD", 0, line, MsgColour::Red);
    c.PlaySoundEffect(sound::EnginesShutDown);
    *stopped = true;
    DropOutOfWarp(bridge);
  }
  c.Pause(kStormDamagePauseMs);
  return true;
}

void HyperspaceFrames(CBridge& bridge) {
  bridge.PrepareViewStarfield();
  const plat::Rect view = bridge.Layout().SectorView();
  plat::Surface frame(view.w, view.h, plat::Rgb(0, 0, 0));
  auto step = [&](int speed, bool drift) {
    bridge.ViewStarfield().StepStarfield(frame, speed, true, drift);
    plat::Blit(bridge.Controls().BackBuffer(), view.x, view.y, view.w, view.h, frame, 0, 0);
    bridge.Controls().Present(view);
    bridge.Controls().Pause(5);
  };
  for (int a = 100; a < 250; ++a) step(a / 100, false);
  for (int a = 250; a <= 648; a += 2) step(a / 100, true);
  for (int a = 650; a >= 252; a -= 2) step(a / 100, true);
  for (int n = 0; n < 150; ++n) step((250 - n) / 100, false);
}

// --- the phases of a move ---------------------------------------------------------------------
//
// A move runs: the order is read and refused or the engines engaged; then
// step by step (an ion storm may strike first in deep space; the region's
// edge, a blocked course or exhausted power stop it; leaving warp or
// crossing into another quadrant arrives there; inside a quadrant the ship
// moves one sector, laying a mine and pulling the vessel in tow behind it);
// then the arrival report, the repairs finished on the way, and the docking
// question or the epilogue. The phases draw the game's random numbers in
// exactly this order, so a seeded game replays the same.

// What a move knows as it goes.
struct MoveRun {
  int distance = 0;  // tenths of a sector
  int course = 0;    // tenths of a degree
  DeepSpace deep;
  std::array<std::int32_t, kShipSystemCount> damageBefore{};
  bool stopped = false;
  bool arrived = false;   // a quadrant was entered: the arrival report follows
  bool inDeep = false;    // the current step is in deep space (warp)
  bool everDeep = false;  // the move went to warp
};

// Reads the order: the course and distance, from the helm's order or from
// the picked path, which a damaged navigation computer throws off.
MoveRun ReadOrder(CBridge& bridge, bool fromOrder) {
  CMission& m = bridge.Mission();
  HelmState& helm = Helm(bridge);
  CTrajectory& path = helm.trajectory;
  MoveRun run;
  if (bridge.Enemy().attackersRefresh) bridge.Enemy().attackersRefresh();
  run.damageBefore = m.damage;
  bridge.ClearMessages();
  bridge.ShowMessage("** Navigation Control", 0, 1, MsgColour::Grey);
  if (fromOrder) {
    run.course = helm.orderedCourse;
    run.distance = helm.cFactor * 10;
  } else {
    run.distance = path.Distance();
    run.course = path.Bearing();
    if (m.Damaged(NavigationComputer)) {
      const StepVector v = CourseStepVector(DeviatedCourse(run.course));
      path.SetSteps(run.distance / 10, v.rowIncrement, v.colIncrement);
    }
  }
  return run;
}

// The engines that cannot carry the order, or no power at all: the move
// is refused and the dialogue ends. Returns true when refused.
bool RefuseMove(CBridge& bridge, const MoveRun& run) {
  CMission& m = bridge.Mission();
  if (m.Damaged(AuxiliaryEngines)) {
    Refusal(bridge, AuxiliaryEngines, false);
  } else if (m.Damaged(MainEngines) && run.distance >= kQuadrantDistance) {
    Refusal(bridge, MainEngines, true);
  } else if (m.GetPower() <= 0) {
    bridge.ShowMessage("*** Power Exhausted", 0, 2, MsgColour::Yellow);
  } else {
    return false;
  }
  EndRefused(bridge);
  return true;
}

// The helm takes the course, engineering reports the engines engaged, and
// the clock runs a warp step.
void EngageEngines(CBridge& bridge, MoveRun& run) {
  CMission& m = bridge.Mission();
  const int d = run.distance, h = run.course;
  if (m.Damaged(NavigationComputer))
    bridge.ShowMessage("Nav computer out - course may vary by up to 30 deg.", 0, 2,
                       MsgColour::White);
  m.heading = h;
  bridge.DrawReadouts();
  bridge.DrawShieldDisplay();

  run.deep = DeepSpaceSteps(Helm(bridge).trajectory, d);
  bridge.ShowMessage(Format("Helm set at course %d.%d deg. at C-factor %d.%d", h / 10, h % 10,
                            d / 100, d / 10 % 10),
                     0, 3, MsgColour::Grey);
  bridge.ShowMessage("Engineering Report:", 0, 4, MsgColour::Grey);
  const char* engines =
      d >= kQuadrantDistance ? "Hyperdrive" : (d > 0 ? "Auxiliary engines" : "Maneuvering engines");
  bridge.ShowMessage(std::string(engines) + " engaged", 22, 4, MsgColour::LightRed);
  bridge.Controls().PlaySoundEffect(sound::EnginesEngaged);
  bridge.PrepareViewStarfield();
  bridge.DrawSectorView(false, false);
  bridge.TimeStep(2);
}

// A severe ion storm may catch the ship in deep space before a step (the
// chance is drawn only there). Returns true when it struck a system: the
// step is not flown, and is tried again unless the storm stopped the ship,
// which then is out of warp where it was caught.
bool StormBeforeStep(CBridge& bridge, MoveRun& run) {
  if (!run.inDeep || GameRandBetween(0, kStormOdds - 1) >= bridge.Region().level - 1) return false;
  if (!IonStorm(bridge, &run.stopped)) return false;
  if (run.stopped) {
    run.arrived = true;
    run.inDeep = false;
  }
  return true;
}

// The next step would leave the region: the engines shut down, out of
// warp if the ship was in it. The ship is still in warp on the step after
// the last one in deep space: it would have come out on that step.
void StopAtRegionEdge(CBridge& bridge, MoveRun& run, bool leavingWarp) {
  IBridgeControls& c = bridge.Controls();
  bridge.ShowMessage("** Not allowed to leave region **", 0, 6, MsgColour::Yellow);
  c.PlaySoundEffect(sound::EnginesShutDown);
  if (run.inDeep || leavingWarp) {
    DropOutOfWarp(bridge);
    run.arrived = true;
    run.inDeep = false;
  }
  c.Pause(kStopPauseMs);
  run.stopped = true;
}

// A step in warp: only the position and the view screen's star streaks.
void FlyWarpStep(CBridge& bridge, const TrajectoryPoint& next, const TrajectoryPoint& behind) {
  PlaceShip(bridge, next, behind);
  bridge.DrawSectorView(true, false);
}

// Out of warp, or across into another quadrant: the quadrant is loaded and
// charted. Coming out on top of something shuts the engines down.
void EnterQuadrantOnStep(CBridge& bridge, MoveRun& run, const TrajectoryPoint& next,
                         const TrajectoryPoint& behind) {
  CRegion& r = bridge.Region();
  IBridgeControls& c = bridge.Controls();
  PlaceShip(bridge, next, behind);
  const int found = EnterShipsQuadrant(bridge);
  if (found != 0) {
    bridge.ShowMessage(
        std::string("** Came out of warp too close to ") + ObstacleWord(found) + " -", 0, 6,
        MsgColour::Grey);
    bridge.ShowMessage("** Engines shutdown -", 0, 7, MsgColour::Grey);
    c.PlaySoundEffect(sound::EnginesShutDown);
    c.Pause(kOutOfWarpPauseMs);
    run.stopped = true;
  }
  r.mission.RecordScan(r.ShipQuadrantRow(), r.ShipQuadrantCol());
  run.arrived = true;
  bridge.DrawSectorView(false, false);
}

// Something stands in the next sector: the engines shut down. A cloaked
// Zaldron in the way is found out.
void StopForBlockedCourse(CBridge& bridge, MoveRun& run, int code, int sr, int sc) {
  CRegion& r = bridge.Region();
  IBridgeControls& c = bridge.Controls();
  bridge.ShowMessage("** Course blocked -", 0, 7, MsgColour::Yellow);
  c.PlaySoundEffect(sound::EnginesShutDown);
  if (code == Zaldron) {
    for (CContact& z : r.contacts)
      if (z.active != 0 && z.IsZaldron() && z.row == sr && z.col == sc) z.visible = 1;
    bridge.DrawSectorView(false, false);
  }
  c.Pause(kBlockedPauseMs);
  run.stopped = true;
}

// The sector the ship leaves gets back what the region holds there, or a
// mine while mines remain to be laid (never on a starbase or planet the ship
// was beside).
void LayMineBehind(CBridge& bridge, int oldSr, int oldSc, int underShip) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  HelmState& helm = Helm(bridge);
  const int qr = r.ShipQuadrantRow(), qc = r.ShipQuadrantCol();
  const bool onBaseOrPlanet = underShip == Starbase || underShip == Planet;
  if (!onBaseOrPlanet) r.SetSector(r.RegionSectorAt(qr, qc, oldSr, oldSc), oldSr, oldSc);
  if (helm.minesToLay > 0 && r.RegionSectorAt(qr, qc, oldSr, oldSc) != Mine && !onBaseOrPlanet) {
    r.SetSector(Mine, oldSr, oldSc);
    r.SetRegionSector(qr, qc, oldSr, oldSc, Mine);
    --helm.minesToLay;
    m.torpedoes = std::max(0, m.torpedoes - 1);
  }
}

// The vessel in tow follows into the position the ship left.
void PullTowBehind(CBridge& bridge, const TrajectoryPoint& behind, int oldSr, int oldSc) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  if (m.towed.active == 0) return;
  const int qr = r.ShipQuadrantRow(), qc = r.ShipQuadrantCol();
  const int tr = SectorOf(m.towed.row), tc = SectorOf(m.towed.col);
  if (QuadrantOf(m.towed.row) == qr && QuadrantOf(m.towed.col) == qc &&
      !(tr == oldSr && tc == oldSc))
    r.SetSector(r.RegionSectorAt(qr, qc, tr, tc), tr, tc);
  m.towed.SetPosition(behind.row, behind.col);
  r.SetSector(m.towed.IsZaldron() ? Zaldron : Krellan, SectorOf(behind.row), SectorOf(behind.col));
}

// One step inside the quadrant: into empty space or onto a mine (or where
// the vessel in tow hangs), else the course is blocked.
void StepWithinQuadrant(CBridge& bridge, MoveRun& run, const TrajectoryPoint& next,
                        const TrajectoryPoint& behind) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  const int sr = SectorOf(next.row), sc = SectorOf(next.col);
  const int code = r.SectorAt(sr, sc);
  const bool towHere = m.towed.active != 0 && m.towed.row == next.row && m.towed.col == next.col;
  if (code != Empty && code != Mine && !towHere) {
    StopForBlockedCourse(bridge, run, code, sr, sc);
    return;
  }
  const int oldSr = SectorOf(m.row), oldSc = SectorOf(m.col);
  LayMineBehind(bridge, oldSr, oldSc, r.SectorAt(oldSr, oldSc));
  PullTowBehind(bridge, behind, oldSr, oldSc);
  m.row = next.row;
  m.col = next.col;
  r.SetSector(Ship, sr, sc);
  bridge.DrawSectorView(false, false);
}

// The end of every step, a stopping one included: the position report, a
// unit of power and a warp step of the clock. Returns false when the
// mission ended in it.
bool FinishStep(CBridge& bridge, const MoveRun& run) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  IBridgeControls& c = bridge.Controls();
  bridge.ShowMessage(Format("New Loc: Quadrant %d,%d  Sector %d,%d", r.ShipQuadrantRow(),
                            r.ShipQuadrantCol(), SectorOf(m.row), SectorOf(m.col)),
                     0, 9, MsgColour::Grey);
  bridge.DrawReadouts();
  m.SetPower(std::max(0, m.GetPower() - 1));
  bridge.TimeStep(2);
  if (m.over != 0) return false;
  if (run.inDeep) {
    for (int f = 0; f < kWarpFramesPerStep; ++f) {
      c.Pause(1);
      bridge.DrawSectorView(true, false);
    }
    c.Pause(1);
  } else {
    c.Pause(kStepPauseMs);
  }
  return true;
}

// The last unit of power went into the step: the ship stops, out of warp.
void StopForExhaustedPower(CBridge& bridge, MoveRun& run) {
  CRegion& r = bridge.Region();
  bridge.ShowMessage("** Power Exhausted ***", 0, 7, MsgColour::Yellow);
  if (run.inDeep) {
    DropOutOfWarp(bridge);
    run.arrived = true;
    run.inDeep = false;
  }
  r.mission.RecordScan(r.ShipQuadrantRow(), r.ShipQuadrantCol());
  bridge.DrawSectorView(false, false);
  bridge.DrawLongRangeMap();
  bridge.Controls().Pause(kStopPauseMs);
  run.stopped = true;
}

// Step i of the path. A stop ends the move, but the step it happens in is
// finished: its position report, power and time (only a storm's step is
// skipped). Returns false when the mission ended.
bool FlyStep(CBridge& bridge, MoveRun& run, int i) {
  CRegion& r = bridge.Region();
  const CTrajectory& path = Helm(bridge).trajectory;
  const TrajectoryPoint next = path.PositionAt(i);
  const TrajectoryPoint behind = path.PositionAt(i - 1);
  const bool newQuadrant =
      QuadrantOf(next.row) != r.ShipQuadrantRow() || QuadrantOf(next.col) != r.ShipQuadrantCol();
  const bool leavingWarp = i > 1 && run.deep.Contains(i - 1);
  if (!InsideRegion(next)) {
    StopAtRegionEdge(bridge, run, leavingWarp);
  } else if (run.inDeep) {
    FlyWarpStep(bridge, next, behind);
  } else if (newQuadrant || leavingWarp) {
    EnterQuadrantOnStep(bridge, run, next, behind);
  } else {
    StepWithinQuadrant(bridge, run, next, behind);
  }
  if (!FinishStep(bridge, run)) return false;
  if (r.mission.GetPower() < 1) StopForExhaustedPower(bridge, run);
  return true;
}

// Systems that the repair steps of the move brought back are reported.
void ReportRepairsOfMove(CBridge& bridge, const MoveRun& run) {
  CMission& m = bridge.Mission();
  IBridgeControls& c = bridge.Controls();
  bool reported = false;
  for (int s = 0; s < kShipSystemCount; ++s) {
    if (run.damageBefore[static_cast<std::size_t>(s)] <= 0 || m.Damaged(s)) continue;
    c.Pause(kReportPauseMs);
    bridge.ClearMessages();
    c.Pause(200);
    ShowSystemRepaired(bridge, s);
    reported = true;
  }
  if (reported) {
    bridge.RedrawDisplays();
    c.Pause(kReportPauseMs);
  }
}

// A move inside the quadrant that ends beside a starbase or planet asks
// whether to dock (or orbit) once its handler has returned. Returns true
// when the question is posted.
bool PostDockingQuestion(CBridge& bridge, const MoveRun& run) {
  if (run.everDeep) return false;
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  bool found = false;
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      if (dr == 0 && dc == 0) continue;
      const int code = r.SectorAt(SectorOf(m.row) + dr, SectorOf(m.col) + dc);
      if (code == Starbase || code == Planet) {
        found = true;
        m.dockRow = SectorOf(m.row) + dr;
        m.dockCol = SectorOf(m.col) + dc;
      }
    }
  }
  if (!found) return false;
  bridge.Controls().PostAfterMove();
  return true;
}

}  // namespace

HelmState& Helm(CBridge& bridge) { return bridge.DialogueMemory().Get<HelmState>(); }

void AnswerCFactor(CBridge& bridge, int n) {
  CMission& m = bridge.Mission();
  m.entryStep = EntryStep::None;
  bridge.CloseNumericPad();
  if (n > kFastestCFactor) {
    bridge.ShowMessage("That's too fast!", 0, 5, MsgColour::Grey);
    bridge.CancelCommand();
    bridge.Controls().EnableCommandButtons();
    return;
  }
  HelmState& helm = Helm(bridge);
  helm.cFactor = n;
  helm.flownCourse =
      m.Damaged(NavigationComputer) ? DeviatedCourse(helm.orderedCourse) : helm.orderedCourse;
  const StepVector v = CourseStepVector(helm.flownCourse);
  helm.trajectory.SetStart(m.row, m.col);
  helm.trajectory.SetSteps(n, v.rowIncrement, v.colIncrement);
  ExecuteMove(bridge, true);
}

DeepSpace DeepSpaceSteps(const CTrajectory& path, int distance) {
  DeepSpace deep;
  if (distance <= kWarpDistance) return deep;
  const int steps = path.Steps();
  const int whole = path.DistanceAt(steps);
  int k = -1;
  for (int i = 1; i < steps && k < 0; ++i)
    if (path.DistanceAt(i) >= kQuadrantDistance) k = i;
  if (k < 0) return deep;
  // Without a step near enough to the end, the rest of the path, the last
  // step included, is deep space.
  int j = steps + 1;
  for (int i = k; i < steps; ++i) {
    if (whole - path.DistanceAt(i) < kQuadrantDistance) {
      j = i;
      break;
    }
  }
  deep.first = k;
  deep.last = j;
  return deep;
}

void NavigationCommand(CBridge& bridge) {
  if (OfferDockOrOrbit(bridge)) return;
  AskNavigationOrder(bridge);
}

void AskNavigationOrder(CBridge& bridge) {
  CMission& m = bridge.Mission();
  HelmState& helm = Helm(bridge);
  m.commandState = CommandState::Navigation;
  bridge.ClearMessages();
  bridge.ShowMessage("NAVIGATION CONTROL", 0, 1, MsgColour::Grey);
  bridge.ShowMessage("Enter Course?", 0, 2, MsgColour::Grey);
  const int course = bridge.AskCourse(0);
  if (course < 0) {
    bridge.CancelCommand();
    bridge.Controls().EnableCommandButtons();
    return;
  }
  helm.orderedCourse = course / 10 * 10;
  bridge.ShowMessage(Format("Enter Course? %d", helm.orderedCourse / 10), 0, 2, MsgColour::Grey);
  bridge.ShowMessage("Enter C-Factor?", 0, 3, MsgColour::Grey);
  m.entryStep = EntryStep::CFactor;
  bridge.OpenNumericPad(16, 3, true);
}

void ExecuteMove(CBridge& bridge, bool fromOrder) {
  CMission& m = bridge.Mission();
  MoveRun run = ReadOrder(bridge, fromOrder);
  if (RefuseMove(bridge, run)) return;
  EngageEngines(bridge, run);
  if (m.over != 0) return;

  const int steps = Helm(bridge).trajectory.Steps();
  for (int i = 1; i <= steps && !run.stopped && m.GetPower() > 0 && m.over == 0; ++i) {
    run.inDeep = run.deep.Contains(i);
    run.everDeep = run.everDeep || run.inDeep;
    if (StormBeforeStep(bridge, run)) {
      if (!run.stopped) --i;  // the same step again, with a new chance of a storm
      continue;
    }
    if (!FlyStep(bridge, run, i)) return;
  }
  // A move that ends in deep space drops out of warp there.
  if (run.inDeep && m.over == 0) {
    DropOutOfWarp(bridge);
    run.arrived = true;
  }
  Helm(bridge).minesToLay = 0;
  if (run.arrived) ArriveInQuadrant(bridge);
  ReportRepairsOfMove(bridge, run);
  if (PostDockingQuestion(bridge, run)) return;
  bridge.CommandEpilogue(true, true);
}

void ArriveInQuadrant(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  IBridgeControls& c = bridge.Controls();
  const int condition = m.Condition();
  bridge.DrawConditionLamp();
  bridge.ClearMessages();
  if (condition == CMission::kConditionRed) {
    bridge.ShowMessage("*** RED ALERT - GENERAL QUARTERS ***", -1, 0, MsgColour::Red, true);
    c.PlaySoundEffect(sound::RedAlert);
  }
  bridge.ShowMessage(Format("Quadrant : %2d,%2d", r.ShipQuadrantRow(), r.ShipQuadrantCol()), 5, 3,
                     MsgColour::Grey);
  bridge.ShowMessage(Format("Sector   : %2d,%2d", SectorOf(m.row), SectorOf(m.col)), 5, 4,
                     MsgColour::Grey);
  bridge.ShowMessage("Condition:", 5, 5, MsgColour::Grey);
  if (condition == CMission::kConditionRed) {
    bridge.ShowMessage("*RED*", 17, 5, MsgColour::Red);
  } else if (condition == CMission::kConditionGreen) {
    bridge.ShowMessage("GREEN", 17, 5,
                       m.intruderAboard != 0 ? MsgColour::Yellow : MsgColour::Green);
  } else {
    bridge.ShowMessage("DOCKED", 17, 5, MsgColour::Yellow);
  }
  r.LongRangeScan(false);
  if (m.autoAlert != 0) {
    if (condition == CMission::kConditionRed) RaiseShieldsByComputer(bridge);
    if (condition == CMission::kConditionGreen) LowerShieldsByComputer(bridge);
  }
  const int qr = r.ShipQuadrantRow(), qc = r.ShipQuadrantCol();
  if (CStarbase* base = r.FindStarbase(qr, qc)) {
    c.Pause(kReportPauseMs);
    bridge.ClearMessages();
    bridge.ShowMessage(Format("** MESSAGE FROM STARBASE %d:", base->number), 0, 1, MsgColour::Grey);
    bridge.ShowMessage("WELCOME TO OUR QUADRANT, " + m.shipName + " ", 0, 2, MsgColour::Pink, true);
    // In tenths of a percent of a full starbase.
    const long long s = static_cast<long long>(base->power) * 1000;
    bridge.ShowMessage(
        Format("Our shield strength is %3d.%d%% ", static_cast<int>(s / (kStarbaseFullPower * 10)),
               static_cast<int>((s / kStarbaseFullPower) % 10)),
        0, 3, MsgColour::Pink, true);
    if (base->underAttack != 0) {
      bridge.ShowMessage("We are under attack!", 0, 4, MsgColour::Pink, true);
      c.Pause(3000);
    }
    if (base->power < kStarbaseWeakPower && condition == CMission::kConditionRed) {
      bridge.ShowMessage("* Power is less then 25%", 0, 5, MsgColour::Pink, true);
      bridge.ShowMessage("Cannot hold out much longer. We must conserve all", 0, 6, MsgColour::Pink,
                         true);
      bridge.ShowMessage("power for shields - unable to engage enemy!", 0, 7, MsgColour::Pink,
                         true);
      c.Pause(kReportPauseMs);
    }
    c.PlaySoundEffect(sound::IncomingMessage);
    c.Pause(kReportPauseMs);
  }
  if (CPlanet* p = r.FindPlanet(qr, qc); p != nullptr && p->owner == Uga) {
    c.Pause(kReportPauseMs);
    bridge.ClearMessages();
    bridge.ShowMessage(
        p->colony != 0 ? "** MESSAGE FROM COLONY:" : "** MESSAGE FROM PLANETARY BASE:", 0, 1,
        MsgColour::Grey);
    bridge.ShowMessage("WELCOME TO OUR QUADRANT, " + m.shipName + " ", 0, 2, MsgColour::Pink, true);
    const int s = p->maxPower > 0
                      ? static_cast<int>(static_cast<long long>(p->power) * 1000 / p->maxPower)
                      : 0;
    bridge.ShowMessage(Format("Our shield strength is %3d.%d%% ", s / 10, s % 10), 0, 3,
                       MsgColour::Pink, true);
    c.PlaySoundEffect(sound::IncomingMessage);
    c.Pause(kReportPauseMs);
  }
  for (const CContact& k : r.contacts) {
    // A captured battlecruiser (power 0) is no threat to warn of.
    if (k.active == 0 || k.IsZaldron() || k.Class() != Battlecruiser || k.GetPower() <= 0) continue;
    c.Pause(kReportPauseMs);
    bridge.ClearMessages();
    bridge.ShowMessage("** REPORT FROM FIRST OFFICER:", 0, 3, MsgColour::Grey);
    bridge.ShowMessage("** WARNING: Krellan BATTLECRUISER is present!", 0, 4, MsgColour::Pink,
                       true);
    c.PlaySoundEffect(sound::IncomingMessage);
    c.Pause(kReportPauseMs);
    break;
  }
}

void HyperspaceCommand(CBridge& bridge) {
  CMission& m = bridge.Mission();
  m.commandState = CommandState::Hyperspace;
  bridge.ClearMessages();
  bridge.ShowMessage("** HYPERSPACE MANEUVER CONTROL", 0, 1, MsgColour::Grey);
  if (m.towed.active != 0 || m.GetPower() < kHyperspacePower) {
    bridge.ShowMessage(m.towed.active != 0 ? "* UNABLE TO USE - vessel in tow"
                                           : "* UNABLE TO USE - insufficient power",
                       0, 3, MsgColour::Grey);
    bridge.CancelCommand();
    bridge.Controls().EnableCommandButtons();
    return;
  }
  bridge.ShowMessage("Is Hyperspace order confirmed?", 0, 3, MsgColour::Grey);
  const plat::Rect area = bridge.Layout().MessageArea();
  bridge.AskYesNo(area.x + 288, area.y + 42);
}

void AnswerHyperspace(CBridge& bridge, int index) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  IBridgeControls& c = bridge.Controls();
  bridge.HideAnswers();
  r.selectionMode = SelectionMode::None;
  if (index != 0) {
    bridge.CancelCommand();
    bridge.Controls().EnableCommandButtons();
    return;
  }
  bridge.ShowMessage("* Acknowledged - HYPERSPACE MANEUVER INITIATED", 0, 5, MsgColour::Grey);
  c.PlaySoundEffect(sound::Hyperspace);
  c.Pause(kReportPauseMs);
  HyperspaceFrames(bridge);
  if (GameRandBetween(0, kHyperspaceFailureOdds - 1) == 0) {
    bridge.ShowMessage("* HYPERSPACE MANEUVER FAILED !!!", 0, 7, MsgColour::Grey);
    c.Pause(4500);
    m.EndMission(Destroyed);
    return;
  }
  m.SetPower(std::max(0, m.GetPower() - kHyperspacePower));
  const int row = GameRandBetween(0, 99);
  const int col = GameRandBetween(0, 99);
  m.row = row;
  m.col = col;
  m.RecordScan(r.ShipQuadrantRow(), r.ShipQuadrantCol());
  EnterShipsQuadrant(bridge);
  bridge.DrawBridge();
  ArriveInQuadrant(bridge);
  r.GoToPage(1);
  m.commandState = CommandState::None;
  bridge.CommandEpilogue(true, true);
  if (m.over == 0) c.BuildCommandButtons(true);
}

void InstallNavigation(CBridge& bridge) {
  CRegion& r = bridge.Region();
  r.SetCommandHandler(Command::Navigation, [&bridge](CRegion&) { NavigationCommand(bridge); });
  r.SetCommandHandler(Command::Hyperspace, [&bridge](CRegion&) { HyperspaceCommand(bridge); });
  InstallDialogueRoutes(bridge, CommandFamily::Navigation);
  bridge.ArrivalReport() = [&bridge] { ArriveInQuadrant(bridge); };
}
