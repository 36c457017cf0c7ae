#include "bridge/tractor_beam.h"

#include "bridge/bridge.h"

namespace {
constexpr int kReleasePauseMs = 1500;
}  // namespace

void ReleaseTow(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  CContact& tow = m.towed;
  if (tow.active == 0) return;
  const int qr = QuadrantOf(tow.row), qc = QuadrantOf(tow.col);
  const bool here = qr == r.ShipQuadrantRow() && qc == r.ShipQuadrantCol();
  bool placed = false;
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
      placed = true;
    }
  } else if (!tow.IsZaldron() && tow.vessel != nullptr && tow.GetPower() > 0) {
    const int code = r.QuadrantCodeAt(qr, qc);
    r.SetQuadrantCode(qr, qc, quadrant_code::Krellans(code) + 1,
                      quadrant_code::StarbaseNumber(code), quadrant_code::Stars(code));
    m.RecordScan(qr, qc);
    placed = true;
  }
  // A vessel that is neither back in the quadrant nor counted elsewhere
  // must not turn up again on a later visit.
  if (!placed && tow.vessel != nullptr) tow.vessel->active = 0;
  // Nor may its mark stay behind in a full quadrant: the cell gets back what
  // the region holds there.
  if (here && !placed)
    r.SetSector(r.RegionSectorAt(qr, qc, SectorOf(tow.row), SectorOf(tow.col)), SectorOf(tow.row),
                SectorOf(tow.col));
  tow.SetActive(0);
  tow.power = -1;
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
