#include "bridge/navigation.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "bridge/bridge.h"
#include "bridge/shields.h"
#include "bridge/system_out.h"
#include "core/game_random.h"
#include "core/text_format.h"

namespace {

constexpr int kNavigationState = 5;
constexpr int kCFactorStep = 19;
constexpr int kHyperspaceState = 14;
constexpr int kEngineSound = 16;
constexpr int kShutdownSound = 17;
constexpr int kAlarmSound = 5;
constexpr int kMessageSound = 20;
constexpr int kThunderSound = 31;
constexpr int kAfterburnerSound = 36;


// The navigation computer, when damaged, throws the course off by up to
// fifteen degrees either way.
int Deviated(int course) { return (((course + GameRandBetween(0, 299) - 150) % 3600) + 3600) % 3600; }

bool InsideRegion(const TrajectoryPoint& p) {
  return p.row >= 0 && p.row <= 99 && p.col >= 0 && p.col <= 99;
}

const char* ObstacleWord(int code) {
  switch (code) {
    case Star: return "star";
    case Starbase: return "starbase";
    case Planet: return "planet";
    default: return "object";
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
  c.PlaySoundEffect(kThunderSound);
  c.Pause(3000);
  int hit = -1;
  if (GameRandBetween(0, 9) >= 5) {
    for (int tries = 0; tries < 50 && hit < 0; ++tries) {
      const int s = GameRandBetween(0, 13);
      if (m.Damaged(s)) continue;
      if (s == TractorBeam && m.towed.active != 0) continue;
      hit = s;
    }
  }
  if (hit < 0) {
    bridge.ShowMessage("No damage", 0, 7, MsgColour::Yellow);
    c.Pause(3000);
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
    c.PlaySoundEffect(kShutdownSound);
    *stopped = true;
    DropOutOfWarp(bridge);
  }
  c.Pause(4500);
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

void CFactorAnswered(CBridge& bridge, int n) {
  CMission& m = bridge.Mission();
  m.entryStep = 0;
  bridge.CloseNumericPad();
  if (n > 99) {
    bridge.ShowMessage("That's too fast!", 0, 5, MsgColour::Grey);
    bridge.CancelCommand();
    bridge.Controls().EnableCommandButtons();
    return;
  }
  HelmState& helm = bridge.helm;
  helm.cFactor = n;
  helm.flownCourse = m.Damaged(NavigationComputer) ? Deviated(helm.orderedCourse) : helm.orderedCourse;
  const StepVector v = CourseStepVector(helm.flownCourse);
  helm.trajectory.SetStart(m.row, m.col);
  helm.trajectory.SetSteps(n, v.rowIncrement, v.colIncrement);
  ExecuteMove(bridge, true);
}

}  // namespace

DeepSpace DeepSpaceSteps(const CTrajectory& path, int distance) {
  DeepSpace deep;
  if (distance <= 200) return deep;
  const int steps = path.Steps();
  const int whole = path.DistanceAt(steps);
  int k = -1;
  for (int i = 1; i < steps && k < 0; ++i)
    if (path.DistanceAt(i) > 99) k = i;
  if (k < 0) return deep;
  // Without a step near enough to the end, the rest of the path, the last
  // step included, is deep space.
  int j = steps + 1;
  for (int i = k; i < steps; ++i) {
    if (whole - path.DistanceAt(i) < 100) {
      j = i;
      break;
    }
  }
  deep.first = k;
  deep.last = j;
  return deep;
}

void NavigationCommand(CBridge& bridge) {
  CMission& m = bridge.Mission();
  m.commandState = kNavigationState;
  bridge.ClearMessages();
  bridge.ShowMessage("NAVIGATION CONTROL", 0, 1, MsgColour::Grey);
  bridge.ShowMessage("Enter Course?", 0, 2, MsgColour::Grey);
  const int course = bridge.AskCourse(0);
  if (course < 0) {
    bridge.CancelCommand();
    bridge.Controls().EnableCommandButtons();
    return;
  }
  bridge.helm.orderedCourse = course / 10 * 10;
  bridge.ShowMessage(Format("Enter Course? %d", bridge.helm.orderedCourse / 10), 0, 2, MsgColour::Grey);
  bridge.ShowMessage("Enter C-Factor?", 0, 3, MsgColour::Grey);
  m.entryStep = kCFactorStep;
  bridge.OpenNumericPad(16, 3, true);
}

void ExecuteMove(CBridge& bridge, bool fromOrder) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  IBridgeControls& c = bridge.Controls();
  HelmState& helm = bridge.helm;
  CTrajectory& path = helm.trajectory;
  if (bridge.Enemy().attackersRefresh) bridge.Enemy().attackersRefresh();
  const std::array<std::int32_t, kShipSystemCount> damageBefore = m.damage;
  bridge.ClearMessages();
  bridge.ShowMessage("** Navigation Control", 0, 1, MsgColour::Grey);

  int d = 0, h = 0;
  if (fromOrder) {
    h = helm.orderedCourse;
    d = helm.cFactor * 10;
  } else {
    d = path.Distance();
    h = path.Bearing();
    if (m.Damaged(NavigationComputer)) {
      const StepVector v = CourseStepVector(Deviated(h));
      path.SetSteps(d / 10, v.rowIncrement, v.colIncrement);
    }
  }

  if (m.Damaged(AuxiliaryEngines)) {
    Refusal(bridge, AuxiliaryEngines, false);
    EndRefused(bridge);
    return;
  }
  if (m.Damaged(MainEngines) && d >= 100) {
    Refusal(bridge, MainEngines, true);
    EndRefused(bridge);
    return;
  }
  if (m.GetPower() <= 0) {
    bridge.ShowMessage("*** Power Exhausted", 0, 2, MsgColour::Yellow);
    EndRefused(bridge);
    return;
  }
  if (m.Damaged(NavigationComputer))
    bridge.ShowMessage("Nav computer out - course may vary by up to 30 deg.", 0, 2, MsgColour::White);
  m.heading = h;
  bridge.DrawReadouts();
  bridge.DrawShieldDisplay();

  const DeepSpace deep = DeepSpaceSteps(path, d);
  bridge.ShowMessage(Format("Helm set at course %d.%d deg. at C-factor %d.%d", h / 10, h % 10,
                            d / 100, d / 10 % 10),
                     0, 3, MsgColour::Grey);
  bridge.ShowMessage("Engineering Report:", 0, 4, MsgColour::Grey);
  const char* engines = d >= 100 ? "Hyperdrive" : (d > 0 ? "Auxiliary engines" : "Maneuvering engines");
  bridge.ShowMessage(std::string(engines) + " engaged", 22, 4, MsgColour::LightRed);
  c.PlaySoundEffect(kEngineSound);
  bridge.PrepareViewStarfield();
  bridge.DrawSectorView(false, false);

  bridge.TimeStep(2);
  if (m.over != 0) return;

  bool stopped = false;
  bool arrived = false;
  bool inDeep = false;
  bool everDeep = false;
  for (int i = 1; i <= path.Steps() && !stopped && m.GetPower() > 0 && m.over == 0; ++i) {
    inDeep = deep.Contains(i);
    everDeep = everDeep || inDeep;
    if (inDeep && GameRandBetween(0, 999) < r.level - 1) {
      if (IonStorm(bridge, &stopped)) {
        if (stopped) {
          // Out of warp already, where the storm caught the ship.
          arrived = true;
          inDeep = false;
        } else {
          --i;  // the same step again, with a new chance of a storm
        }
        continue;
      }
    }
    const TrajectoryPoint next = path.PositionAt(i);
    const TrajectoryPoint behind = path.PositionAt(i - 1);
    // A stop ends the move, but the step it happens in is finished: its
    // position report, power and time (only a storm's step is skipped).
    const bool newQuadrant = QuadrantOf(next.row) != r.ShipQuadrantRow() ||
                             QuadrantOf(next.col) != r.ShipQuadrantCol();
    const bool wasDeep = i > 1 && deep.Contains(i - 1);
    if (!InsideRegion(next)) {
      bridge.ShowMessage("** Not allowed to leave region **", 0, 6, MsgColour::Yellow);
      c.PlaySoundEffect(kShutdownSound);
      if (inDeep) {
        DropOutOfWarp(bridge);
        arrived = true;
        inDeep = false;
      }
      c.Pause(1500);
      stopped = true;
    } else if (inDeep) {
      PlaceShip(bridge, next, behind);
      bridge.DrawSectorView(true, false);
    } else if (newQuadrant || wasDeep) {
      PlaceShip(bridge, next, behind);
      const int found = EnterShipsQuadrant(bridge);
      if (found != 0) {
        bridge.ShowMessage(std::string("** Came out of warp too close to ") + ObstacleWord(found) + " -",
                           0, 6, MsgColour::Grey);
        bridge.ShowMessage("** Engines shutdown -", 0, 7, MsgColour::Grey);
        c.PlaySoundEffect(kShutdownSound);
        c.Pause(4500);
        stopped = true;
      }
      m.RecordScan(r.ShipQuadrantRow(), r.ShipQuadrantCol());
      arrived = true;
      bridge.DrawSectorView(false, false);
    } else {
      const int sr = SectorOf(next.row), sc = SectorOf(next.col);
      const int code = r.SectorAt(sr, sc);
      const bool towHere = m.towed.active != 0 && m.towed.row == next.row && m.towed.col == next.col;
      if (code == Empty || code == Mine || towHere) {
        const int qr = r.ShipQuadrantRow(), qc = r.ShipQuadrantCol();
        const int oldSr = SectorOf(m.row), oldSc = SectorOf(m.col);
        const int underShip = r.SectorAt(oldSr, oldSc);
        if (underShip != Starbase && underShip != Planet)
          r.SetSector(r.RegionSectorAt(qr, qc, oldSr, oldSc), oldSr, oldSc);
        if (helm.minesToLay > 0 && r.RegionSectorAt(qr, qc, oldSr, oldSc) != Mine &&
            underShip != Starbase && underShip != Planet) {
          r.SetSector(Mine, oldSr, oldSc);
          r.SetRegionSector(qr, qc, oldSr, oldSc, Mine);
          --helm.minesToLay;
          m.torpedoes = std::max(0, m.torpedoes - 1);
        }
        if (m.towed.active != 0) {
          const int tr = SectorOf(m.towed.row), tc = SectorOf(m.towed.col);
          if (QuadrantOf(m.towed.row) == qr && QuadrantOf(m.towed.col) == qc &&
              !(tr == oldSr && tc == oldSc))
            r.SetSector(r.RegionSectorAt(qr, qc, tr, tc), tr, tc);
          m.towed.SetPosition(behind.row, behind.col);
          r.SetSector(m.towed.IsZaldron() ? Zaldron : Krellan, SectorOf(behind.row),
                      SectorOf(behind.col));
        }
        m.row = next.row;
        m.col = next.col;
        r.SetSector(Ship, sr, sc);
        bridge.DrawSectorView(false, false);
      } else {
        bridge.ShowMessage("** Course blocked -", 0, 7, MsgColour::Yellow);
        c.PlaySoundEffect(kShutdownSound);
        if (code == Zaldron) {
          for (CContact& z : r.contacts)
            if (z.active != 0 && z.IsZaldron() && z.row == sr && z.col == sc) z.visible = 1;
          bridge.DrawSectorView(false, false);
        }
        c.Pause(3000);
        stopped = true;
      }
    }
    bridge.ShowMessage(Format("New Loc: Quadrant %d,%d  Sector %d,%d", r.ShipQuadrantRow(),
                              r.ShipQuadrantCol(), SectorOf(m.row), SectorOf(m.col)),
                       0, 9, MsgColour::Grey);
    bridge.DrawReadouts();
    m.SetPower(std::max(0, m.GetPower() - 1));
    bridge.TimeStep(2);
    if (m.over != 0) return;
    if (inDeep) {
      for (int f = 0; f < 5; ++f) {
        c.Pause(1);
        bridge.DrawSectorView(true, false);
      }
      c.Pause(1);
    } else {
      c.Pause(100);
    }
    if (m.GetPower() < 1) {
      bridge.ShowMessage("** Power Exhausted ***", 0, 7, MsgColour::Yellow);
      if (inDeep) {
        DropOutOfWarp(bridge);
        arrived = true;
        inDeep = false;
      }
      m.RecordScan(r.ShipQuadrantRow(), r.ShipQuadrantCol());
      bridge.DrawSectorView(false, false);
      bridge.DrawLongRangeMap();
      c.Pause(1500);
      stopped = true;
    }
  }
  // A move that ends in deep space drops out of warp there.
  if (inDeep && m.over == 0) {
    DropOutOfWarp(bridge);
    arrived = true;
  }
  helm.minesToLay = 0;
  if (arrived) ArriveInQuadrant(bridge);

  bool reported = false;
  for (int s = 0; s < kShipSystemCount; ++s) {
    if (damageBefore[static_cast<std::size_t>(s)] <= 0 || m.Damaged(s)) continue;
    c.Pause(1500);
    bridge.ClearMessages();
    c.Pause(200);
    bridge.ShowMessage("Report from Damage Control:", 0, 1, MsgColour::Grey);
    bridge.ShowMessage(ShipSystemName(s), 0, 2, MsgColour::Yellow);
    bridge.ShowMessage(SystemIsPlural(s) ? "are fully repaired and functional."
                                         : "is fully repaired and functional.",
                       0, 3, MsgColour::Pink);
    reported = true;
  }
  if (reported) {
    bridge.RedrawDisplays();
    c.Pause(1500);
  }

  if (!everDeep) {
    int target = 0;
    for (int dr = -1; dr <= 1; ++dr) {
      for (int dc = -1; dc <= 1; ++dc) {
        if (dr == 0 && dc == 0) continue;
        const int code = r.SectorAt(SectorOf(m.row) + dr, SectorOf(m.col) + dc);
        if (code == Starbase || code == Planet) {
          target = code;
          m.dockRow = SectorOf(m.row) + dr;
          m.dockCol = SectorOf(m.col) + dc;
        }
      }
    }
    if (target != 0) {
      m.dockingQuestionPending = target;
      c.PostAfterMove();
      return;
    }
  }
  bridge.CommandEpilogue(true, true);
}

void ArriveInQuadrant(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  IBridgeControls& c = bridge.Controls();
  const int condition = m.Condition();
  bridge.DrawConditionLamp();
  bridge.ClearMessages();
  if (condition == 0) {
    bridge.ShowMessage("*** RED ALERT - GENERAL QUARTERS ***", -1, 0, MsgColour::Red, true);
    c.PlaySoundEffect(kAlarmSound);
  }
  bridge.ShowMessage(Format("Quadrant : %2d,%2d", r.ShipQuadrantRow(), r.ShipQuadrantCol()), 5, 3,
                     MsgColour::Grey);
  bridge.ShowMessage(Format("Sector   : %2d,%2d", SectorOf(m.row), SectorOf(m.col)), 5, 4,
                     MsgColour::Grey);
  bridge.ShowMessage("Condition:", 5, 5, MsgColour::Grey);
  if (condition == 0) {
    bridge.ShowMessage("*RED*", 17, 5, MsgColour::Red);
  } else if (condition == 1) {
    bridge.ShowMessage("GREEN", 17, 5, m.intruderAboard != 0 ? MsgColour::Yellow : MsgColour::Green);
  } else {
    bridge.ShowMessage("DOCKED", 17, 5, MsgColour::Yellow);
  }
  r.LongRangeScan(false);
  if (m.autoAlert != 0) {
    if (condition == 0) RaiseShieldsByComputer(bridge);
    if (condition == 1) LowerShieldsByComputer(bridge);
  }
  const int qr = r.ShipQuadrantRow(), qc = r.ShipQuadrantCol();
  if (CStarbase* base = r.FindStarbase(qr, qc)) {
    c.Pause(1500);
    bridge.ClearMessages();
    bridge.ShowMessage(Format("** MESSAGE FROM STARBASE %d:", base->number), 0, 1, MsgColour::Grey);
    bridge.ShowMessage("WELCOME TO OUR QUADRANT, " + m.shipName + " ", 0, 2, MsgColour::Pink, true);
    const long long s = static_cast<long long>(base->power) * 1000;
    bridge.ShowMessage(Format("Our shield strength is %3d.%d%% ", static_cast<int>(s / 150000),
                              static_cast<int>((s / 15000) % 10)),
                       0, 3, MsgColour::Pink, true);
    if (base->underAttack != 0) {
      bridge.ShowMessage("We are under attack!", 0, 4, MsgColour::Pink, true);
      c.Pause(3000);
    }
    if (base->power < 3750 && condition == 0) {
      bridge.ShowMessage("* Power is less then 25%", 0, 5, MsgColour::Pink, true);
      bridge.ShowMessage("Cannot hold out much longer. We must conserve all", 0, 6, MsgColour::Pink,
                         true);
      bridge.ShowMessage("power for shields - unable to engage enemy!", 0, 7, MsgColour::Pink, true);
      c.Pause(1500);
    }
    c.PlaySoundEffect(kMessageSound);
    c.Pause(1500);
  }
  if (CPlanet* p = r.FindPlanet(qr, qc); p != nullptr && p->owner == Uga) {
    c.Pause(1500);
    bridge.ClearMessages();
    bridge.ShowMessage(p->colony != 0 ? "** MESSAGE FROM COLONY:" : "** MESSAGE FROM PLANETARY BASE:", 0,
                       1, MsgColour::Grey);
    bridge.ShowMessage("WELCOME TO OUR QUADRANT, " + m.shipName + " ", 0, 2, MsgColour::Pink, true);
    const int s = p->maxPower > 0 ? static_cast<int>(static_cast<long long>(p->power) * 1000 / p->maxPower) : 0;
    bridge.ShowMessage(Format("Our shield strength is %3d.%d%% ", s / 10, s % 10), 0, 3,
                       MsgColour::Pink, true);
    c.PlaySoundEffect(kMessageSound);
    c.Pause(1500);
  }
  for (const CContact& k : r.contacts) {
    if (k.active == 0 || k.IsZaldron() || k.Class() != Battlecruiser) continue;
    c.Pause(1500);
    bridge.ClearMessages();
    bridge.ShowMessage("** REPORT FROM FIRST OFFICER:", 0, 3, MsgColour::Grey);
    bridge.ShowMessage("** WARNING: Krellan BATTLECRUISER is present!", 0, 4, MsgColour::Pink, true);
    c.PlaySoundEffect(kMessageSound);
    c.Pause(1500);
    break;
  }
}

void HyperspaceCommand(CBridge& bridge) {
  CMission& m = bridge.Mission();
  m.commandState = kHyperspaceState;
  bridge.ClearMessages();
  bridge.ShowMessage("** HYPERSPACE MANEUVER CONTROL", 0, 1, MsgColour::Grey);
  if (m.towed.active != 0 || m.GetPower() < 50) {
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

namespace {

void HyperspaceAnswered(CBridge& bridge, int index) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  IBridgeControls& c = bridge.Controls();
  bridge.HideAnswers();
  r.selectionMode = 0;
  if (index != 0) {
    bridge.CancelCommand();
    bridge.Controls().EnableCommandButtons();
    return;
  }
  bridge.ShowMessage("* Acknowledged - HYPERSPACE MANEUVER INITIATED", 0, 5, MsgColour::Grey);
  c.PlaySoundEffect(kAfterburnerSound);
  c.Pause(1500);
  HyperspaceFrames(bridge);
  if (GameRandBetween(0, 9) == 0) {
    bridge.ShowMessage("* HYPERSPACE MANEUVER FAILED !!!", 0, 7, MsgColour::Grey);
    c.Pause(4500);
    m.EndMission(Destroyed);
    return;
  }
  m.SetPower(std::max(0, m.GetPower() - 50));
  const int row = GameRandBetween(0, 99);
  const int col = GameRandBetween(0, 99);
  m.row = row;
  m.col = col;
  m.RecordScan(r.ShipQuadrantRow(), r.ShipQuadrantCol());
  EnterShipsQuadrant(bridge);
  bridge.DrawBridge();
  ArriveInQuadrant(bridge);
  r.GoToPage(1);
  m.commandState = 0;
  bridge.CommandEpilogue(true, true);
  if (m.over == 0) c.BuildCommandButtons(true);
}

}  // namespace

void InstallNavigation(CBridge& bridge) {
  CRegion& r = bridge.Region();
  r.SetCommandHandler(Command::Navigation, [&bridge](CRegion&) { NavigationCommand(bridge); });
  r.SetCommandHandler(Command::Hyperspace, [&bridge](CRegion&) { HyperspaceCommand(bridge); });
  bridge.OnPadEnter(kCFactorStep, [&bridge](int value) { CFactorAnswered(bridge, value); });
  bridge.OnButton(kHyperspaceState, [&bridge](int index) { HyperspaceAnswered(bridge, index); });
  bridge.ArrivalReport() = [&bridge] { ArriveInQuadrant(bridge); };
}
