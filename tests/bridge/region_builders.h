// Small worlds built by hand for the bridge's text tests: a ship alone in
// quadrant (5, 5), sector (5, 5), and the starbases, planets and Krellans a
// test puts around it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/region.h"

inline std::unique_ptr<CRegion> ShipRegion() {
  auto r = std::make_unique<CRegion>();
  r->mission.ResetForNewMission("Valiant");
  r->mission.row = 44;
  r->mission.col = 44;
  r->deadline = 3000;
  r->SetSector(Ship, 5, 5);
  return r;
}

// A Krellan vessel record in a quadrant (the ship's when none is given).
inline CKrellanVessel& AddVessel(CRegion& r, int vesselClass, int power, int maxPower, int qr = 0,
                                 int qc = 0) {
  if (r.vesselCount >= CRegion::kMaxVessels) {
    ADD_FAILURE() << "every vessel slot is in use";
    return r.vessels[0];
  }
  CKrellanVessel& v = r.vessels[static_cast<std::size_t>(r.vesselCount)];
  v.index = r.vesselCount++;
  v.vesselClass = vesselClass;
  v.power = power;
  v.maxPower = maxPower;
  v.active = 1;
  v.SetPosition(qr > 0 ? qr : r.ShipQuadrantRow(), qc > 0 ? qc : r.ShipQuadrantCol());
  return v;
}

// A Krellan contact at sector (sr, sc) of the ship's quadrant.
inline CContact& AddKrellan(CRegion& r, int sr, int sc, int vesselClass, int power, int maxPower) {
  CKrellanVessel& v = AddVessel(r, vesselClass, power, maxPower);
  r.SetSector(Krellan, sr, sc);
  r.AddContact(sr, sc, &v);
  for (CContact& c : r.contacts) {
    if (c.vessel == &v) return c;
  }
  ADD_FAILURE() << "no contact slot was free";
  return r.contacts[0];
}

inline CStarbase& AddStarbase(CRegion& r, int number, int qr, int qc, int power) {
  CStarbase& b = r.starbases[static_cast<std::size_t>(number - 1)];
  r.starbaseCount = std::max(r.starbaseCount, number);
  b.number = number;
  b.SetPosition(qr, qc);
  b.power = power;
  b.maxPower = CStarbase::kMaxPower;
  b.crewReplacements = 500;
  b.active = 1;
  return b;
}

inline CPlanet& AddPlanet(CRegion& r, int qr, int qc, int owner = Unallied, int colony = 0,
                          int power = 0, int maxPower = 0) {
  if (r.planetCount >= CRegion::kMaxPlanets) {
    ADD_FAILURE() << "every planet slot is in use";
    return r.planets[0];
  }
  CPlanet& p = r.planets[static_cast<std::size_t>(r.planetCount)];
  p.index = r.planetCount++;
  p.SetPosition(qr, qc);
  p.owner = owner;
  p.colony = colony;
  p.power = power;
  p.maxPower = maxPower;
  p.active = 1;
  return p;
}
