// Docking at a starbase and orbit of a planet: when they are offered, the
// questions, the deliveries to the starbase and the resupply itself.
#include "bridge/docking.h"

#include <string>

#include "bridge/bridge.h"
#include "bridge/dialogue_routes.h"
#include "bridge/navigation.h"
#include "bridge/tractor_beam.h"
#include "core/dialogue_state.h"
#include "core/game_random.h"
#include "core/resupply_rules.h"
#include "core/text_format.h"
#include "media/sound_table.h"

namespace {

// Where the Yes/No buttons stand, from the message area's top left: beside
// the question before navigation, and after a move beside a one-line or a
// two-line question (further down when supply information stands above it).
constexpr int kBeforeNavigationX = 261;
constexpr int kBeforeNavigationY = 39;
constexpr int kAfterMoveX = 216;
constexpr int kAfterMoveY = 17;
constexpr int kAfterMoveLowY = 51;

constexpr int kRefusalPauseMs = 1500;
constexpr int kResupplyPauseMs = 2000;
constexpr int kDockDeliveryPauseMs = 3000;
constexpr int kDeliveryPauseMs = 1500;
constexpr int kModulesPauseMs = 7500;
constexpr int kEmptyOrbitPauseMs = 3000;
constexpr int kReportPauseMs = 1500;

bool UgaPlanet(const CPlanet* p) { return p != nullptr && p->owner == Uga; }

CPlanet* PlanetHere(CRegion& r) { return r.FindPlanet(r.ShipQuadrantRow(), r.ShipQuadrantCol()); }

// The starbase's number as the quadrant's code carries it.
int StarbaseNumberHere(const CRegion& r) {
  return quadrant_code::StarbaseNumber(r.QuadrantCodeAt(r.ShipQuadrantRow(), r.ShipQuadrantCol()));
}

int TargetKind(const CRegion& r) { return r.SectorAt(r.mission.dockRow, r.mission.dockCol); }

bool TowInShipsQuadrant(const CRegion& r) {
  const CContact& tow = r.mission.towed;
  return tow.active != 0 && QuadrantOf(tow.row) == r.ShipQuadrantRow() &&
         QuadrantOf(tow.col) == r.ShipQuadrantCol();
}

// The vessel in tow is taken off the beam at the starbase: its cell shows
// again what the quadrant holds there.
void ClearTowCell(CRegion& r) {
  if (!TowInShipsQuadrant(r)) return;
  const CContact& tow = r.mission.towed;
  const int sr = SectorOf(tow.row), sc = SectorOf(tow.col);
  r.SetSector(r.RegionSectorAt(r.ShipQuadrantRow(), r.ShipQuadrantCol(), sr, sc), sr, sc);
}

// The ship leaves its cell (a mine it sat on is still in the quadrant's own
// grid) and takes the target's; the target keeps its code under the ship, so
// from now on the ship is docked or in orbit.
void MoveOntoTarget(CRegion& r) {
  CMission& m = r.mission;
  const int qr = r.ShipQuadrantRow(), qc = r.ShipQuadrantCol();
  const int sr = SectorOf(m.row), sc = SectorOf(m.col);
  r.SetSector(r.RegionSectorAt(qr, qc, sr, sc), sr, sc);
  m.row = (qr - 1) * 10 + m.dockRow - 1;
  m.col = (qc - 1) * 10 + m.dockCol - 1;
}

void ShowStarbaseHeader(CBridge& bridge) {
  bridge.ShowMessage(Format("** MESSAGE FROM STARBASE %d:", StarbaseNumberHere(bridge.Region())), 0,
                     2, MsgColour::Grey);
}

void ThankForVessel(CBridge& bridge) {
  bridge.ClearMessages();
  ShowStarbaseHeader(bridge);
  bridge.ShowMessage("  Thanks for delivery of enemy vessel!", 0, 3, MsgColour::Pink, true);
}

// The prisoners' thanks stand under the vessel's when there was one.
void ThankForPrisoners(CBridge& bridge, bool vesselDelivered, int line) {
  if (!vesselDelivered) {
    bridge.ClearMessages();
    ShowStarbaseHeader(bridge);
  }
  bridge.ShowMessage("  Thanks for delivery of enemy prisoners!", 0, line, MsgColour::Pink, true);
  CMission& m = bridge.Mission();
  m.stats.prisonersDelivered += m.prisoners;
}

// The orbit question after a move, on two lines from firstLine.
void AskToOrbit(CBridge& bridge, int firstLine) {
  bridge.Say("Do you want to", firstLine);
  bridge.Say("establish orbit?", firstLine + 1);
}

// After a move: the planet's own word on power, then the question. Returns
// false when orbit is refused.
bool AskOrbitAfterMove(CBridge& bridge, int* buttonsY) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  if (m.towed.active != 0) {
    bridge.Say("** Can't orbit with ship in tow!", 1);
    bridge.Controls().Pause(kRefusalPauseMs);
    return false;
  }
  const CPlanet* p = PlanetHere(r);
  if (p != nullptr && p->colony != 0 && p->owner == Uga) {
    AskToOrbit(bridge, 1);
    *buttonsY = kAfterMoveY;
    return true;
  }
  if (UgaPlanet(p)) {
    bridge.ShowMessage("Message from Planetary Base:", 0, 1, MsgColour::Grey, true);
    const int spare = BaseSparePower(p->power);
    if (spare > 0) {
      bridge.Say(Format("We can supply up to %d units of power", spare), 2);
    } else {
      bridge.Say("Sorry, we don't have any power to spare!", 2);
    }
    AskToOrbit(bridge, 3);
  } else {
    bridge.Say("There is no base to get any power from while in orbit.", 1);
    AskToOrbit(bridge, 2);
  }
  *buttonsY = kAfterMoveLowY;
  return true;
}

// A starbase in a quadrant under attack may keep its shields up; the draw
// is made only while enemies are active there.
bool StarbaseRefuses(CBridge& bridge) {
  CRegion& r = bridge.Region();
  if (r.mission.Condition() != CMission::kConditionRed) return false;
  if (GameRandBetween(0, 99) >= DockingRefusalChance(r.level, r.ActiveContactCount())) return false;
  bridge.Say("** Starbase unable to lower shields yet", 1);
  bridge.Say("** because of attack", 2);
  bridge.Controls().Pause(kRefusalPauseMs);
  return true;
}

void DockOrOrbitAtTarget(CBridge& bridge) {
  if (TargetKind(bridge.Region()) == Starbase) {
    Dock(bridge);
  } else {
    EstablishOrbit(bridge);
  }
}

void Epilogue(CBridge& bridge) { bridge.CommandEpilogue(true, true); }

void OrbitReport(CBridge& bridge, const CPlanet* p, int u, int t) {
  bridge.Say("** Report from executive officer", 1);
  auto red = [&bridge](const char* text, int line) {
    bridge.ShowMessage(text, 0, line, MsgColour::Red);
  };
  if (UgaPlanet(p)) {
    bridge.ShowMessage(Format("We've spent %d.%02d days in orbit", t / 100, t % 100), 0, 2,
                       MsgColour::Red);
    bridge.ShowMessage(Format(u == 1 ? "and have received %d unit of power"
                                     : "and have received %d units of power",
                              u),
                       0, 3, MsgColour::Red);
    red("All sections have reported", 5);
    red("We're ready to leave orbit", 6);
  } else if (p != nullptr && p->owner == KrellanOwner) {
    red("All sections have reported that they", 2);
    red("are ready to blast to Krellans on", 3);
    red("planet into tiny bits.  Then blast those", 4);
    red("bits into tinier bits.", 5);
  } else {
    red("All sections have reported that they", 2);
    red("are very bored.", 3);
    red("We're ready to leave orbit of this", 4);
    red("empty planet.", 5);
  }
}

}  // namespace

void InstallDocking(CBridge& bridge) {
  bridge.AfterMoveDockingQuestion() = [&bridge] { AfterMoveDockingQuestion(bridge); };
  InstallDialogueRoutes(bridge, CommandFamily::Docking);
}

bool OfferDockOrOrbit(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  // Orbit needs a friendly planet and a free tractor beam; a starbase takes
  // the vessel in tow off the ship's hands.
  const bool orbitPossible = UgaPlanet(PlanetHere(r)) && m.towed.active == 0;
  const int sr = SectorOf(m.row), sc = SectorOf(m.col);
  int kind = Empty;
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      if (dr == 0 && dc == 0) continue;
      const int code = r.SectorAt(sr + dr, sc + dc);
      if (code == Starbase || (code == Planet && orbitPossible)) {
        kind = code;
        m.dockRow = sr + dr;
        m.dockCol = sc + dc;
      }
    }
  }
  if (kind == Empty) return false;
  m.commandState = CommandState::DockBeforeNavigation;
  bridge.ClearMessages();
  bridge.Say(kind == Starbase ? "Do you want to dock?" : "Do you want to establish orbit?", 2);
  const plat::Rect area = bridge.Layout().MessageArea();
  bridge.AskYesNo(area.x + kBeforeNavigationX, area.y + kBeforeNavigationY);
  return true;
}

void AnswerDockOrOrbit(CBridge& bridge, int index) {
  bridge.HideAnswers();
  if (index != 0) {
    AskNavigationOrder(bridge);
    return;
  }
  DockOrOrbitAtTarget(bridge);
  Epilogue(bridge);
}

void AfterMoveDockingQuestion(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  m.commandState = CommandState::DockAfterMove;
  bridge.ClearMessages();
  int buttonsY = kAfterMoveY;
  const int kind = TargetKind(r);
  if (kind == Starbase) {
    if (StarbaseRefuses(bridge)) {
      Epilogue(bridge);
      return;
    }
    bridge.Say("Do you want to dock?", 1);
  } else if (kind == Planet) {
    if (!AskOrbitAfterMove(bridge, &buttonsY)) {
      Epilogue(bridge);
      return;
    }
  } else {
    // Nothing to dock with any more: the move simply ends.
    Epilogue(bridge);
    return;
  }
  m.dockingQuestionPending = 1;
  const plat::Rect area = bridge.Layout().MessageArea();
  bridge.AskYesNo(area.x + kAfterMoveX, area.y + buttonsY);
}

void AnswerAfterMoveDocking(CBridge& bridge, int index) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  bridge.HideAnswers();
  if (m.dockingQuestionPending == 0) {
    // The offer to deliver without docking.
    if (index == 0) DeliverWithoutDocking(bridge);
    Epilogue(bridge);
    return;
  }
  m.dockingQuestionPending = 0;
  if (index == 0) {
    DockOrOrbitAtTarget(bridge);
    Epilogue(bridge);
    return;
  }
  bridge.ClearMessages();
  // Only a starbase takes prisoners and captured vessels.
  const bool starbase = TargetKind(r) == Starbase;
  if (starbase && m.towed.active != 0) {
    bridge.Say("Do you want to deliver vessel in tow?", 2);
  } else if (starbase && m.prisoners > 0) {
    bridge.Say("Do you want to deliver prisoners?", 2);
  } else {
    Epilogue(bridge);
    return;
  }
  const plat::Rect area = bridge.Layout().MessageArea();
  bridge.AskYesNo(area.x + kAfterMoveX, area.y + kAfterMoveLowY);
  m.commandState = CommandState::DockAfterMove;
}

void DeliverWithoutDocking(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  IBridgeControls& c = bridge.Controls();
  ClearTowCell(r);
  bridge.DrawSectorView(false, false);
  const bool vessel = m.towed.active != 0;
  if (vessel) {
    ThankForVessel(bridge);
    c.PlaySoundEffect(sound::IncomingMessage);
    DeliverTow(bridge);
  }
  if (m.prisoners > 0) {
    ThankForPrisoners(bridge, vessel, vessel ? 4 : 3);
    if (!vessel) c.PlaySoundEffect(sound::IncomingMessage);
  }
  if (vessel || m.prisoners > 0) c.Pause(kDeliveryPauseMs);
  m.prisoners = 0;
}

void Dock(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  IBridgeControls& c = bridge.Controls();
  bridge.DrawConditionLamp();
  bridge.ClearMessages();

  // The shields come down for docking; their power goes back to main power.
  const int shieldTotal = m.ShieldTotal();
  if (shieldTotal > 0) {
    bridge.Say("Shield lowered for docking", 1);
    m.shields = {0, 0, 0, 0};
    bridge.DrawShieldDisplay();
  }
  m.onBattery = 0;
  bridge.Say("Docking complete", 2);

  MoveOntoTarget(r);
  ClearTowCell(r);
  m.SetPower(m.GetPower() + shieldTotal);
  bridge.DrawConditionLamp();
  bridge.DrawSectorView(false, false);
  bridge.DrawReadouts();
  bridge.DrawShieldDisplay();
  bridge.Say("** Resupply underway", 3);
  c.Pause(kResupplyPauseMs);

  // Deliveries.
  const bool vessel = m.towed.active != 0;
  int line = 4;
  if (vessel) {
    ThankForVessel(bridge);
    const TowDelivery d = DeliverTow(bridge);
    if (d.hadStrength && !d.zaldron && d.flagship)
      bridge.ShowMessage("You just delivered the Krellan FLAGSHIP!", 0, line++, MsgColour::Yellow);
  }
  if (m.prisoners > 0) ThankForPrisoners(bridge, vessel, vessel ? line : 3);
  if (vessel || m.prisoners > 0) c.Pause(kDockDeliveryPauseMs);

  bridge.DrawReadouts();
  if (m.intruderAboard != 0 && bridge.Enemy().intruderCaught) bridge.Enemy().intruderCaught();

  // The starbase's yards repair everything, even what is beyond repair at
  // sea.
  m.damage.fill(0);
  for (int s = 0; s < kShipSystemCount; ++s) c.UpdateSystemButton(s);

  CStarbase* base = r.FindStarbase(r.ShipQuadrantRow(), r.ShipQuadrantCol());
  const Replacements added =
      ReplaceFromPool(base != nullptr ? base->crewReplacements : 0, m.marines, m.crew);
  if (base != nullptr) base->crewReplacements = added.poolLeft;
  m.marines += added.marines;
  m.crew += added.crew;

  m.autoAlert = 1;
  m.torpedoes = CMission::kTorpedoLoad;
  m.probes = CMission::kProbeLoad;
  m.SetPower(CMission::kMaxPower);

  const int t = GameRandBetween(kDockingTimeMin, kDockingTimeMax);
  r.now += t;
  m.prisoners = 0;

  // The vessel delivered no longer counts among the quadrant's Krellans.
  r.RecountQuadrant();
  bridge.DrawLongRangeMap();
  bridge.ClearMessages();
  bridge.Say("** Report from executive officer", 1);
  bridge.ShowMessage(Format("We've spent %d.%02d days at starbase", t / 100, t % 100), 0, 2,
                     MsgColour::Red);
  bridge.ShowMessage("All systems are operational and resupply is complete", 0, 3, MsgColour::Red);
  bridge.ShowMessage(
      Format("Crew replacements: %3d , Current crew: %3d", added.Total(), m.marines + m.crew), 0, 4,
      MsgColour::Red);
  bridge.ShowMessage("All sections have reported", 0, 5, MsgColour::Red);
  bridge.ShowMessage("We're ready to leave the starbase", 0, 6, MsgColour::Red);
  bridge.RedrawDisplays();
  c.Pause(kReportPauseMs);
}

void EstablishOrbit(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  IBridgeControls& c = bridge.Controls();
  CPlanet* p = PlanetHere(r);

  bridge.Say("Orbit established at 30,000 km.", 2);
  MoveOntoTarget(r);
  bridge.DrawConditionLamp();
  bridge.ShowPlanetCloseUp(p != nullptr ? p->type : EarthLike);
  bridge.DrawReadouts();
  bridge.DrawShieldDisplay();

  int u = 0;
  if (UgaPlanet(p)) {
    bridge.Say("** Energy resupply underway", 3);
    c.Pause(kResupplyPauseMs);
    bridge.Say("Standard UGA energy modules arriving", 4);
    bridge.Say("via surface to low orbit tethers.", 5);
    c.Pause(kModulesPauseMs);
    const bool colony = p->colony != 0;
    u = OrbitSupply(m.GetPower(), m.ShieldTotal(), colony, p->power);
    // A colony draws on its whole world; a planetary base pays from its
    // own shields.
    if (!colony) p->power -= u;
    m.SetPower(m.GetPower() + u);
  } else {
    c.Pause(kEmptyOrbitPauseMs);
  }
  const int t = OrbitTime(u);
  r.now += t;
  bridge.ClearMessages();
  OrbitReport(bridge, p, u, t);
  bridge.RedrawDisplays();
  c.Pause(kReportPauseMs);
}
