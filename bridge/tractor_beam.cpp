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
    int slot = -1;
    if (tow.IsZaldron()) {
      slot = CRegion::kMaxContacts - 1;
    } else {
      for (int i = 0; i < CRegion::kMaxContacts; ++i)
        if (r.contacts[static_cast<std::size_t>(i)].active == 0) {
          slot = i;
          break;
        }
    }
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
