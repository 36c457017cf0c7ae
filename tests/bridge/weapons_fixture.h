// The bridge's weapons under test: the ship alone at sector (5,5) of a quiet
// quadrant, with full power, no damage and shields down, and the captain's
// hands on the answer buttons, the pad and the sector view.
#pragma once

#include <algorithm>
#include <string>

#include "bridge/ship_commands.h"
#include "bridge_fixture.h"
#include "core/world_types.h"

class WeaponBridgeTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    InstallShipCommands(*bridge_);
    // A quiet quadrant holding nothing but the ship at sector (5,5).
    for (CContact& c : region_->contacts) c.SetActive(0);
    M().towed = CContact{};
    const int qr = region_->ShipQuadrantRow(), qc = region_->ShipQuadrantCol();
    for (CPlanet& p : region_->planets)
      if (p.row == qr && p.col == qc) p.row = 0;
    region_->sectors.fill(Empty);
    M().row = (qr - 1) * 10 + 4;
    M().col = (qc - 1) * 10 + 4;
    region_->SetSector(Ship, 5, 5);
    M().damage = {};
    M().shields = {0, 0, 0, 0};
    M().SetPower(3000);
    // The world's step comes after the shots and before the clock takes its
    // upkeep: main power there is what the shots left.
    powerAfterShots = -1;
    bridge_->Enemy().worldStep = [this] { powerAfterShots = M().GetPower(); };
  }
  int powerAfterShots = -1;

  // Opens a command by its function key on page 1 (0 for F1).
  void OpenCommand(int functionKey) {
    controls_.texts.clear();
    region_->FunctionKey(functionKey);
  }
  void Press(int index) { region_->AnswerButton(index); }
  void Type(int value) {
    for (char c : std::to_string(value)) bridge_->PadKey(c);
    bridge_->PadKey('E');
  }
  void Click(int row, int col) {
    const plat::Rect view = bridge_->Layout().SectorView();
    region_->LeftClick(view.x + (col - 1) * 16 + 8, view.y + (row - 1) * 16 + 8);
  }
  bool Said(const std::string& text) const { return controls_.Shown(text); }
  // How often sound n was played.
  int SoundsOf(int n) const {
    return static_cast<int>(std::count(controls_.sounds.begin(), controls_.sounds.end(), n));
  }
  // The ship's quadrant as the region holds it, emptied too, so that what
  // a test puts there stands in both grids.
  void EmptyQuadrantGrid() {
    const int qr = region_->ShipQuadrantRow(), qc = region_->ShipQuadrantCol();
    for (int r = 1; r <= 10; ++r)
      for (int c = 1; c <= 10; ++c) region_->SetRegionSector(qr, qc, r, c, Empty);
    // The quadrant's code counts no stars now either.
    const int code = region_->QuadrantCodeAt(qr, qc);
    region_->SetQuadrantCode(qr, qc, quadrant_code::Krellans(code),
                             quadrant_code::StarbaseNumber(code), 0);
  }
  void PutMine(int row, int col) {
    region_->SetSector(Mine, row, col);
    region_->SetRegionSector(region_->ShipQuadrantRow(), region_->ShipQuadrantCol(), row, col,
                             Mine);
  }
  bool Canceled() const { return Said(CBridge::kCanceled); }

  CContact& AddZaldronAt(int row, int col, int power) {
    CContact& z = region_->contacts[CRegion::kMaxContacts - 1];
    z = CContact{};
    z.tag = CContact::kZaldronTag;
    z.power = z.maxPower = power;
    z.row = row;
    z.col = col;
    z.active = 1;
    z.visible = 1;
    region_->SetSector(Zaldron, row, col);
    return z;
  }
};
