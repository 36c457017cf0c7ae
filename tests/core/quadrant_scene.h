// A region whose ship sits in quadrant 3,4, sector 5,5, with whatever
// contacts, base and stars a weapons test puts around it.
#pragma once

#include <cstddef>
#include <memory>

#include "core/region.h"
#include "core/world_types.h"

struct QuadrantScene {
  std::unique_ptr<CRegion> r = std::make_unique<CRegion>();
  QuadrantScene() {
    r->mission.row = 24;
    r->mission.col = 34;
  }
  CContact& Contact(int slot, int row, int col, int tag, int power, int visible) {
    CContact& c = r->contacts[static_cast<std::size_t>(slot)];
    c.active = 1;
    c.row = row;
    c.col = col;
    c.tag = tag;
    c.power = power;
    c.visible = visible;
    return c;
  }
  // Into the quadrant's live grid and the region's.
  void Put(int code, int row, int col) {
    r->SetSector(code, row, col);
    r->SetRegionSector(3, 4, row, col, code);
  }
  void KrellanBase(int row, int col, int owner, int power) {
    r->planetCount = 1;
    CPlanet& p = r->planets[0];
    p.row = 3;
    p.col = 4;
    p.owner = owner;
    p.power = power;
    Put(Planet, row, col);
  }
};
