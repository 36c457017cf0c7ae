#include "bridge/tractor_beam.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "bridge/bridge.h"
#include "bridge/dialogue_routes.h"
#include "core/dialogue_state.h"
#include "core/ship_systems.h"
#include "core/text_format.h"
#include "core/trajectory.h"
#include "media/sound_table.h"

namespace {

constexpr int kReleasePauseMs = 1500;
constexpr int kLockOnPauseMs = 500;
constexpr int kPullStepPauseMs = 100;
// Only a vessel below this strength is disabled enough to be pulled.
constexpr int kDisabledBelow = 50;
// With the short range sensors out the beam finds nothing further away.
constexpr int kBlindRange = 2;
// A vessel is twice as heavy to pull as a mine.
constexpr int kVesselCostFactor = 2;

enum YesNo { Yes = 0, No = 1 };

// What the beam remembers between the pick and the answers.
struct TractorDialogue {
  enum Question { None, CutTow, LowerShield } question = None;
  bool mine = false;  // a mine is pulled, not a vessel
  int targetRow = 0;  // sector of the target
  int targetCol = 0;
  CTrajectory path;  // from the target to the ship
};

TractorDialogue& DialogueOf(CBridge& bridge) {
  return bridge.DialogueMemory().Get<TractorDialogue>();
}

void ResetHighlight(CBridge& bridge) {
  bridge.mapHighlightRow = bridge.mapHighlightCol = -1;
  bridge.highlightQuadrantRow = bridge.highlightQuadrantCol = -1;
}

void Cancel(CBridge& bridge) {
  bridge.DialogueMemory().Reset<TractorDialogue>();
  bridge.CancelCommand();
  bridge.Controls().EnableCommandButtons();
}

// A refusal of the pick: the reason on line 6, then the cancel.
void Refuse(CBridge& bridge, const char* reason) {
  bridge.Say(reason, 6);
  Cancel(bridge);
}

// The vessel in tow leaves the tow for good. Its link is dropped before its
// strength is written, so the mark of a vessel gone never reaches a fleet
// record that lives on elsewhere.
void ClearTow(CContact& tow) {
  tow.SetActive(0);
  tow.power = -1;
}

// The contact of the quadrant standing in a sector, the vessel in tow not
// included: the beam can only pull what is free.
CContact* ContactAt(CRegion& r, int row, int col) {
  for (CContact& c : r.contacts)
    if (c.active != 0 && c.row == row && c.col == col) return &c;
  return nullptr;
}

// The sectors between the target and the one beside the ship must be
// empty: the target's own and the last are not looked at.
bool PullPathClear(const CRegion& r, const CTrajectory& path) {
  for (int i = 1; i <= path.Steps() - 2; ++i) {
    const TrajectoryPoint at = path.PositionAt(i);
    switch (r.SectorAt(at.row, at.col)) {
      case Star:
      case Starbase:
      case Planet:
      case Krellan:
      case Zaldron:
      case Mine:
        return false;
      default:
        break;
    }
  }
  return true;
}

int PullCost(const TractorDialogue& d) {
  return d.mine ? d.path.Distance() : kVesselCostFactor * d.path.Distance();
}

// The mine is drawn in along the path; an occupied sector stops it.
// Returns true when it reached the ship.
bool PullMine(CBridge& bridge, const CTrajectory& path) {
  CRegion& r = bridge.Region();
  const int qr = r.ShipQuadrantRow(), qc = r.ShipQuadrantCol();
  TrajectoryPoint at = path.PositionAt(0);
  for (int i = 1; i <= path.Steps() - 1; ++i) {
    const TrajectoryPoint next = path.PositionAt(i);
    if (r.SectorAt(next.row, next.col) != Empty) return false;
    r.SetSector(Empty, at.row, at.col);
    r.SetRegionSector(qr, qc, at.row, at.col, Empty);
    r.SetSector(Mine, next.row, next.col);
    r.SetRegionSector(qr, qc, next.row, next.col, Mine);
    at = next;
    bridge.DrawSectorView(false, false);
    bridge.Controls().Pause(kPullStepPauseMs);
  }
  r.SetSector(Empty, at.row, at.col);
  r.SetRegionSector(qr, qc, at.row, at.col, Empty);
  return true;
}

// The vessel is drawn in the same way. Returns true when it reached the
// ship.
bool PullVessel(CBridge& bridge, CContact& vessel, const CTrajectory& path) {
  CRegion& r = bridge.Region();
  const int qr = r.ShipQuadrantRow(), qc = r.ShipQuadrantCol();
  const int mark = vessel.IsZaldron() ? Zaldron : Krellan;
  for (int i = 1; i <= path.Steps() - 1; ++i) {
    const TrajectoryPoint next = path.PositionAt(i);
    if (r.SectorAt(next.row, next.col) != Empty) return false;
    r.SetSector(r.RegionSectorAt(qr, qc, vessel.row, vessel.col), vessel.row, vessel.col);
    vessel.row = next.row;
    vessel.col = next.col;
    r.SetSector(mark, next.row, next.col);
    bridge.DrawSectorView(false, false);
    bridge.Controls().Pause(kPullStepPauseMs);
  }
  return true;
}

// The vessel beside the ship is taken in tow: the tow takes over its record
// at its absolute position, and its slot in the quadrant is freed.
void TakeInTow(CRegion& r, CContact& vessel) {
  CMission& m = r.mission;
  const int originRow = (r.ShipQuadrantRow() - 1) * 10;
  const int originCol = (r.ShipQuadrantCol() - 1) * 10;
  m.towed = vessel;
  m.towed.row = originRow + vessel.row - 1;
  m.towed.col = originCol + vessel.col - 1;
  m.towed.active = 1;
  vessel.SetActive(0);
  vessel.power = -1;
  r.RecountQuadrant();
}

// The starbase of the ship's quadrant as the captain's chart knows it; 0
// when the chart shows none.
int ChartedStarbase(const CRegion& r) {
  const int entry = r.mission.ChartAt(r.ShipQuadrantRow(), r.ShipQuadrantCol());
  if (entry == chart_entry::kUnknown) return 0;
  return quadrant_code::StarbaseNumber(chart_entry::Code(entry));
}

void EndPull(CBridge& bridge) {
  CMission& m = bridge.Mission();
  m.entryStep = EntryStep::None;
  m.commandState = CommandState::None;
  ResetHighlight(bridge);
  bridge.DialogueMemory().Reset<TractorDialogue>();
  bridge.DrawLongRangeMap();
  bridge.DrawSectorView(false, false);
  bridge.DrawStatus();
  bridge.DrawShieldDisplay();
  bridge.CommandEpilogue(true, true);
}

}  // namespace

void InstallTractorBeam(CBridge& bridge) {
  CBridge* b = &bridge;
  bridge.Region().SetCommandHandler(Command::TractorBeam,
                                    [b](CRegion&) { TractorBeamCommand(*b); });
  bridge.OnPick(SelectionMode::TractorBeamTarget, [b](int row, int col, bool onLongRangeMap) {
    if (!onLongRangeMap) PickTractorTarget(*b, row, col);
  });
  InstallDialogueRoutes(bridge, CommandFamily::TractorBeam);
}

void TractorBeamCommand(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  if (m.Damaged(TractorBeam)) {
    bridge.SystemOutRefusal(TractorBeam);
    return;
  }
  TractorDialogue& d = DialogueOf(bridge);
  d = TractorDialogue{};
  m.commandState = CommandState::TractorBeam;
  bridge.ClearMessages();
  bridge.Say("** TRACTOR BEAM CONTROL", 1);
  const plat::Rect area = bridge.Layout().MessageArea();
  if (m.towed.active != 0) {
    bridge.Say("Cut off tractor beam on ship in tow?", 2);
    d.question = TractorDialogue::CutTow;
    bridge.AskYesNo(area.x + 324, area.y + 34);
    return;
  }
  bridge.Say("Select Sector?", 3);
  r.selectionMode = SelectionMode::TractorBeamTarget;
  ResetHighlight(bridge);
  bridge.selectedQuadrantRow = bridge.selectedQuadrantCol = 0;
}

void PickTractorTarget(CBridge& bridge, int row, int col) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  r.selectionMode = SelectionMode::None;
  bridge.DrawLongRangeMap();
  bridge.DrawSectorView(false, false);
  const int shipRow = SectorOf(m.row), shipCol = SectorOf(m.col);
  const int reach = std::max(std::abs(row - shipRow), std::abs(col - shipCol));
  if (m.Damaged(ShortRangeSensors) && reach > kBlindRange) {
    Refuse(bridge, "* Out of Range - Short Range Sensors Out");
    return;
  }
  TractorDialogue& d = DialogueOf(bridge);
  const bool mine = r.SectorAt(row, col) == Mine;
  CContact* vessel = mine ? nullptr : ContactAt(r, row, col);
  if (mine && m.torpedoes > CMission::kTorpedoCapacity - 1) {
    Refuse(bridge, "* We're already maxed out on torps!");
    return;
  }
  if (!mine && (vessel == nullptr || !vessel->IsSeen())) {
    Refuse(bridge, "* That is not an enemy vessel");
    return;
  }
  if (!mine && vessel->GetPower() >= kDisabledBelow) {
    Refuse(bridge, "* Enemy vessel is not disabled");
    return;
  }
  d.mine = mine;
  d.targetRow = row;
  d.targetCol = col;
  d.path.SetStart(row, col);
  d.path.SetEnd(shipRow, shipCol);
  if (!PullPathClear(r, d.path)) {
    Refuse(bridge, "* Obstacle in path");
    return;
  }
  if (m.shields[2] == 0) {
    EngageTractorBeam(bridge);
    return;
  }
  bridge.Say("SHIELD 3 MUST BE LOWERED TO USE TRACTOR BEAM", 4);
  bridge.Say("Command confirmed?", 5);
  d.question = TractorDialogue::LowerShield;
  const plat::Rect area = bridge.Layout().MessageArea();
  bridge.AskYesNo(area.x + 216, area.y + 85);
}

void AnswerTractorBeam(CBridge& bridge, int index) {
  CMission& m = bridge.Mission();
  bridge.HideAnswers();
  const TractorDialogue::Question question = DialogueOf(bridge).question;
  DialogueOf(bridge).question = TractorDialogue::None;
  if (index != Yes || question == TractorDialogue::None) {
    Cancel(bridge);
    return;
  }
  if (question == TractorDialogue::CutTow) {
    ReleaseTow(bridge);
    bridge.FinishCommand();
    return;
  }
  // Shield 3 faces astern, where the target is drawn in: its power goes back
  // to the main supply.
  m.SetPower(m.GetPower() + m.shields[2]);
  m.shields[2] = 0;
  bridge.DrawReadouts();
  bridge.DrawShieldDisplay();
  EngageTractorBeam(bridge);
}

void EngageTractorBeam(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  IBridgeControls& c = bridge.Controls();
  TractorDialogue& d = DialogueOf(bridge);
  bridge.ClearMessages();
  const int cost = PullCost(d);
  if (m.GetPower() < cost) {
    bridge.Say("** Not enough power!", 2);
    Cancel(bridge);
    return;
  }
  bridge.Say("Locked on Target - Tractor Beam on", 1);
  c.PlaySoundEffect(sound::TractorLocksOn);
  c.Pause(kLockOnPauseMs);
  // The ship turns its stern, and shield 3, to the target.
  m.heading = d.path.Bearing();
  bridge.DrawSectorView(false, false);
  bridge.DrawReadouts();
  bridge.DrawShieldDisplay();

  if (d.mine) {
    const bool aboard = PullMine(bridge, d.path);
    m.SetPower(m.GetPower() - cost);
    if (aboard) {
      ++m.torpedoes;
      bridge.Say(Format("MINE BROUGHT ABOARD - power used: %d units", cost), 5);
    } else {
      bridge.Say(Format("MINE Blocked by Object - power used: %d units", cost), 5);
    }
    c.StopSounds();
    EndPull(bridge);
    return;
  }

  CContact* vessel = ContactAt(r, d.targetRow, d.targetCol);
  if (vessel == nullptr) {
    // The pick found it a moment ago; nothing can have moved it since.
    c.StopSounds();
    Cancel(bridge);
    return;
  }
  const bool arrived = PullVessel(bridge, *vessel, d.path);
  m.SetPower(m.GetPower() - cost);
  c.StopSounds();
  bridge.DrawShieldDisplay();
  if (arrived) TakeInTow(r, *vessel);
  r.LongRangeScan(true);
  bridge.DrawConditionLamp();
  const int starbase = ChartedStarbase(r);
  if (!arrived) {
    bridge.Say(Format("Enemy Ship Blocked by Object - power used: %d units", cost), 5);
  } else if (m.Condition() == CMission::kConditionDocked && starbase > 0) {
    bridge.Say(Format("** MESSAGE FROM STARBASE %d:", starbase), 5);
    bridge.ShowMessage("  Thanks for delivery of enemy vessel!", 0, 6, MsgColour::Pink, true);
    DeliverTow(bridge);
  } else {
    bridge.Say(Format("VESSEL IN TOW, SECTOR %d,%d - power used: %d units", SectorOf(m.towed.row),
                      SectorOf(m.towed.col), cost),
               5);
  }
  EndPull(bridge);
}

TowDelivery DeliverTow(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  CContact& tow = m.towed;
  TowDelivery d;
  if (tow.active == 0) return d;
  const int qr = QuadrantOf(tow.row), qc = QuadrantOf(tow.col);
  if (qr == r.ShipQuadrantRow() && qc == r.ShipQuadrantCol()) {
    const int sr = SectorOf(tow.row), sc = SectorOf(tow.col);
    r.SetSector(r.RegionSectorAt(qr, qc, sr, sc), sr, sc);
  }
  d.hadStrength = tow.GetPower() > 0;
  d.zaldron = tow.IsZaldron();
  d.flagship = tow.IsFlagship();
  ++m.stats.vesselsDelivered;
  if (d.hadStrength) {
    ++m.enemiesKilled;
    if (d.zaldron) ++m.stats.zaldronsEliminated;
  }
  // The starbase keeps it: the fleet has lost the vessel for good.
  if (tow.vessel != nullptr) tow.vessel->active = 0;
  ClearTow(tow);
  return d;
}

void ReleaseTow(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  CContact& tow = m.towed;
  if (tow.active == 0) return;
  const int qr = QuadrantOf(tow.row), qc = QuadrantOf(tow.col);
  const bool here = qr == r.ShipQuadrantRow() && qc == r.ShipQuadrantCol();
  if (here) {
    // A free slot only, never one a contact of the quadrant holds: the
    // Zaldron goes where PlaceZaldron puts it, from the back, a Krellan to
    // the front.
    const int slot = r.FreeContactSlot(tow.IsZaldron());
    if (slot >= 0) {
      CContact& c = r.contacts[static_cast<std::size_t>(slot)];
      c = tow;
      // Contacts of the quadrant keep sector numbers; the tow kept absolute
      // coordinates.
      c.row = SectorOf(tow.row);
      c.col = SectorOf(tow.col);
      c.active = 1;
      if (!c.IsZaldron()) c.tag = CContact::kKrellanTagBase + slot;
      r.SetSector(c.IsZaldron() ? Zaldron : Krellan, c.row, c.col);
    } else {
      // Fifteen contacts already: it cannot be shown, so it is gone, and
      // its mark with it.
      if (tow.vessel != nullptr) tow.vessel->active = 0;
      r.SetSector(r.RegionSectorAt(qr, qc, SectorOf(tow.row), SectorOf(tow.col)), SectorOf(tow.row),
                  SectorOf(tow.col));
    }
  } else if (!tow.IsZaldron() && tow.vessel != nullptr && tow.GetPower() > 0) {
    const int code = r.QuadrantCodeAt(qr, qc);
    r.SetQuadrantCode(qr, qc, quadrant_code::Krellans(code) + 1,
                      quadrant_code::StarbaseNumber(code), quadrant_code::Stars(code));
    m.RecordScan(qr, qc);
  }
  // A captured Krellan let go in another quadrant keeps its fleet record
  // there: a derelict, found again on the next visit like any captured
  // vessel left behind.
  ClearTow(tow);
  r.RecountQuadrant();
  r.LongRangeScan(true);
  bridge.DrawLongRangeMap();
  bridge.DrawConditionLamp();
  bridge.DrawAlertLamps();
  bridge.DrawShieldDisplay();
  bridge.ShowMessage("* Tractor beam released on enemy vessel", 0, 8, MsgColour::Grey);
  bridge.Controls().Pause(kReleasePauseMs);
  bridge.Controls().EnableCommandButtons();
}
