// The tractor beam: the pick and its refusals, the pull of a mine and of a
// disabled vessel with its price, the tow through a move, its release and a
// delivery while docked.
#include "bridge/tractor_beam.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bridge/weapon_fire.h"
#include "core/invariants.h"
#include "media/sound_table.h"
#include "region_builders.h"
#include "weapons_fixture.h"

namespace {

constexpr int kPage3 = 3;
constexpr int kF1 = 0;

class TractorBeamTest : public WeaponBridgeTest {
 protected:
  void SetUp() override {
    WeaponBridgeTest::SetUp();
    qr_ = region_->ShipQuadrantRow();
    qc_ = region_->ShipQuadrantCol();
    EmptyQuadrantGrid();
    M().torpedoes = 20;
  }
  void OpenBeam() {
    controls_.texts.clear();
    region_->FunctionKey(kF1, kPage3);
  }
  // The beam aimed at a sector.
  void Pull(int row, int col) {
    OpenBeam();
    ASSERT_EQ(region_->selectionMode, SelectionMode::TractorBeamTarget);
    Click(row, col);
  }
  int qr_ = 0, qc_ = 0;
};

TEST_F(TractorBeamTest, ADisabledVesselThreeSectorsAwayIsPulledInForSixtyUnits) {
  CContact& k = AddKrellan(*region_, 5, 2, Destroyer, 30, 500);
  CKrellanVessel* vessel = k.vessel;
  Pull(5, 2);
  EXPECT_TRUE(Said("msg 1,0 Locked on Target - Tractor Beam on"));
  EXPECT_EQ(SoundsOf(sound::TractorLocksOn), 1);
  EXPECT_EQ(controls_.soundStops, 1);
  EXPECT_EQ(powerAfterShots, 3000 - 60);
  EXPECT_TRUE(Said("msg 5,0 VESSEL IN TOW, SECTOR 5,4 - power used: 60 units"));
  // The stern faces where the vessel came from: the ship points away.
  EXPECT_EQ(M().heading, 0);
  const CContact& tow = M().towed;
  EXPECT_EQ(tow.active, 1);
  EXPECT_EQ(tow.vessel, vessel);
  EXPECT_EQ(tow.GetPower(), 30);
  EXPECT_EQ(tow.row, M().row);
  EXPECT_EQ(tow.col, M().col - 1);
  EXPECT_EQ(region_->SectorAt(5, 4), Krellan);
  EXPECT_EQ(region_->SectorAt(5, 2), Empty);
  EXPECT_EQ(region_->SectorAt(5, 3), Empty);
  // Its slot in the quadrant is free; the written mark of a freed slot does
  // not reach the vessel itself.
  EXPECT_EQ(k.active, 0);
  EXPECT_EQ(k.vessel, nullptr);
  EXPECT_EQ(vessel->power, 30);
  EXPECT_EQ(M().commandState, CommandState::None);
}

TEST_F(TractorBeamTest, AMineCostsHalfAsMuchAndJoinsTheStock) {
  PutMine(5, 8);
  Pull(5, 8);
  EXPECT_EQ(powerAfterShots, 3000 - 30);
  EXPECT_TRUE(Said("msg 5,0 MINE BROUGHT ABOARD - power used: 30 units"));
  EXPECT_EQ(M().torpedoes, 21);
  for (int c = 6; c <= 8; ++c) {
    EXPECT_EQ(region_->SectorAt(5, c), Empty) << c;
    EXPECT_EQ(region_->RegionSectorAt(qr_, qc_, 5, c), Empty) << c;
  }
  EXPECT_EQ(M().heading, 1800);
}

TEST_F(TractorBeamTest, APullStoppedByAStarBesideTheShipStillCostsEverything) {
  AddKrellan(*region_, 5, 2, Destroyer, 30, 500);
  region_->SetSector(Star, 5, 4);
  region_->SetRegionSector(qr_, qc_, 5, 4, Star);
  Pull(5, 2);
  EXPECT_TRUE(Said("msg 5,0 Enemy Ship Blocked by Object - power used: 60 units"));
  EXPECT_EQ(powerAfterShots, 3000 - 60);
  EXPECT_EQ(M().towed.active, 0);
  EXPECT_EQ(region_->SectorAt(5, 3), Krellan);  // in front of the star
  EXPECT_EQ(region_->SectorAt(5, 2), Empty);
  EXPECT_EQ(region_->SectorAt(5, 4), Star);

  PutMine(2, 5);
  region_->SetSector(Star, 4, 5);
  Pull(2, 5);
  EXPECT_TRUE(Said("msg 5,0 MINE Blocked by Object - power used: 30 units"));
  EXPECT_EQ(region_->SectorAt(3, 5), Mine);
  EXPECT_EQ(region_->RegionSectorAt(qr_, qc_, 3, 5), Mine);
  EXPECT_EQ(region_->RegionSectorAt(qr_, qc_, 2, 5), Empty);
  EXPECT_EQ(M().torpedoes, 20);
}

TEST_F(TractorBeamTest, RefusedPicksSpendNothing) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    int row, col;
    const char* reason;
  };
  const Case cases[] = {
      {"empty sector", [] {}, 5, 2, "* That is not an enemy vessel"},
      {"not disabled", [this] { AddKrellan(*region_, 5, 2, Destroyer, 50, 500); }, 5, 2,
       "* Enemy vessel is not disabled"},
      {"unseen", [this] { AddKrellan(*region_, 5, 2, Destroyer, 30, 500).visible = 0; }, 5, 2,
       "* That is not an enemy vessel"},
      {"blind and far",
       [this] {
         AddKrellan(*region_, 5, 2, Destroyer, 30, 500);
         M().damage[ShortRangeSensors] = 100;
       },
       5, 2, "* Out of Range - Short Range Sensors Out"},
      {"stock full",
       [this] {
         PutMine(5, 8);
         M().torpedoes = 35;
       },
       5, 8, "* We're already maxed out on torps!"},
      {"star between",
       [this] {
         AddKrellan(*region_, 5, 1, Destroyer, 30, 500);
         region_->SetSector(Star, 5, 2);
       },
       5, 1, "* Obstacle in path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.arrange();
    const int torpedoes = M().torpedoes;
    const int now = region_->now;
    Pull(c.row, c.col);
    EXPECT_TRUE(Said(std::string("msg 6,0 ") + c.reason)) << c.name;
    EXPECT_TRUE(Said("msg 9,0 ** Command Canceled **")) << c.name;
    EXPECT_EQ(M().GetPower(), 3000) << c.name;
    EXPECT_EQ(M().torpedoes, torpedoes) << c.name;
    EXPECT_EQ(region_->now, now) << c.name;
    EXPECT_EQ(M().towed.active, 0) << c.name;
    EXPECT_EQ(M().commandState, CommandState::None) << c.name;
    EXPECT_EQ(region_->selectionMode, SelectionMode::None) << c.name;
  }
}

TEST_F(TractorBeamTest, ShieldThreeIsLoweredFirstAndItsPowerReturns) {
  AddKrellan(*region_, 5, 2, Destroyer, 30, 500);
  M().shields = {0, 0, 1, 0};
  Pull(5, 2);
  EXPECT_TRUE(Said("msg 4,0 SHIELD 3 MUST BE LOWERED TO USE TRACTOR BEAM"));
  EXPECT_TRUE(Said("msg 5,0 Command confirmed?"));
  Press(1);
  EXPECT_TRUE(Canceled());
  EXPECT_EQ(M().shields[2], 1);
  EXPECT_EQ(M().towed.active, 0);

  Pull(5, 2);
  Press(0);
  EXPECT_EQ(M().shields[2], 0);
  EXPECT_EQ(powerAfterShots, 3001 - 60);
  EXPECT_EQ(M().towed.active, 1);
}

TEST_F(TractorBeamTest, TooLittlePowerForThePullIsRefused) {
  AddKrellan(*region_, 5, 2, Destroyer, 30, 500);
  M().SetPower(59);
  Pull(5, 2);
  EXPECT_TRUE(Said("msg 2,0 ** Not enough power!"));
  EXPECT_TRUE(Canceled());
  EXPECT_EQ(M().GetPower(), 59);
  EXPECT_EQ(M().towed.active, 0);
}

TEST_F(TractorBeamTest, PullingAVesselWhileDockedDeliversItAtOnce) {
  // Docked: the ship sits on the starbase's own cell, and the chart knows
  // the starbase.
  AddStarbase(*region_, 3, qr_, qc_, 15000);
  region_->SetQuadrantCode(qr_, qc_, 1, 3, 0);
  region_->SetSector(Starbase, 5, 5);
  M().RecordScan(qr_, qc_);
  CContact& k = AddKrellan(*region_, 5, 2, Destroyer, 30, 500);
  CKrellanVessel* vessel = k.vessel;
  const int killed = M().enemiesKilled;
  Pull(5, 2);
  EXPECT_TRUE(Said("msg 5,0 ** MESSAGE FROM STARBASE 3:"));
  EXPECT_TRUE(Said("msg 6,0   Thanks for delivery of enemy vessel!"));
  EXPECT_EQ(M().stats.vesselsDelivered, 1);
  EXPECT_EQ(M().enemiesKilled, killed + 1);
  EXPECT_EQ(M().towed.active, 0);
  EXPECT_EQ(vessel->active, 0);
  EXPECT_EQ(region_->SectorAt(5, 4), Empty);
}

TEST_F(TractorBeamTest, TheTowIsCutOffOnlyWhenTheCaptainSaysSo) {
  AddKrellan(*region_, 5, 2, Destroyer, 30, 500);
  Pull(5, 2);
  ASSERT_EQ(M().towed.active, 1);
  OpenBeam();
  EXPECT_TRUE(Said("msg 2,0 Cut off tractor beam on ship in tow?"));
  Press(1);
  EXPECT_TRUE(Canceled());
  EXPECT_EQ(M().towed.active, 1);

  OpenBeam();
  Press(0);
  EXPECT_TRUE(Said("msg 8,0 * Tractor beam released on enemy vessel"));
  EXPECT_EQ(M().towed.active, 0);
  // Back in the quadrant where it hangs, in a contact slot of its own.
  const CContact* back = VesselAt(*region_, 5, 4);
  ASSERT_NE(back, nullptr);
  EXPECT_NE(back, &M().towed);
  EXPECT_EQ(back->GetPower(), 30);
  EXPECT_EQ(M().commandState, CommandState::None);
}

// The tow follows into the sector the ship leaves, mine or not. Let go
// there, the vessel stands over the mine, and when it is destroyed the
// sector shows the mine again.
TEST_F(TractorBeamTest, AVesselLetGoOverAMineLeavesTheMineWhenDestroyed) {
  AddKrellan(*region_, 5, 2, Destroyer, 30, 500);
  Pull(5, 2);
  ASSERT_EQ(M().towed.active, 1);
  ASSERT_EQ(region_->SectorAt(5, 5), Ship);
  region_->SetRegionSector(qr_, qc_, 5, 5, Mine);  // under the ship
  controls_.course = 0;                            // one sector east
  region_->commandPage = 1;
  region_->FunctionKey(4);
  Type(1);
  ASSERT_EQ(region_->SectorAt(5, 6), Ship);
  ASSERT_EQ(region_->SectorAt(5, 5), Krellan);

  OpenBeam();
  Press(0);
  ASSERT_EQ(M().towed.active, 0);
  CContact* back = VesselAt(*region_, 5, 5);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(MissionInvariantFaults(*region_), std::vector<std::string>{});
  RemoveDestroyedVessel(*region_, *back, 5, 5);
  EXPECT_EQ(region_->SectorAt(5, 5), Mine);
  EXPECT_EQ(region_->RegionSectorAt(qr_, qc_, 5, 5), Mine);
  EXPECT_EQ(MissionInvariantFaults(*region_), std::vector<std::string>{});
}

// Across a quadrant's edge the tow hangs one step behind, still in the
// quadrant the ship left; let go there, an armed vessel is counted in that
// quadrant and a captured one stays behind as a derelict.
TEST_F(TractorBeamTest, TheTowFollowsAcrossAQuadrantEdgeAndIsLetGoThere) {
  ASSERT_EQ(qr_, 10);  // every mission starts in the bottom row
  for (int power : {30, 0}) {
    SetUp();
    for (int r = 1; r <= 10; ++r)
      for (int c = 1; c <= 10; ++c) region_->SetRegionSector(9, qc_, r, c, Empty);
    for (CKrellanVessel& v : region_->vessels)
      if (v.row == 9 && v.col == qc_) v.active = 0;
    region_->SetSector(Empty, 5, 5);
    M().row = (qr_ - 1) * 10 + 1;  // sector 2,5
    region_->SetSector(Ship, 2, 5);
    CContact& k = AddKrellan(*region_, 4, 5, Destroyer, power, 500);
    CKrellanVessel* vessel = k.vessel;
    Pull(4, 5);
    ASSERT_EQ(M().towed.active, 1) << power;
    ASSERT_EQ(M().towed.row, M().row + 1);

    controls_.course = 900;  // up, across the top edge
    region_->commandPage = 1;
    region_->FunctionKey(4);
    Type(2);
    EXPECT_EQ(region_->ShipQuadrantRow(), 9);
    EXPECT_EQ(SectorOf(M().row), 10);
    EXPECT_EQ(M().towed.row, M().row + 1) << power;
    EXPECT_EQ(QuadrantOf(M().towed.row), 10);
    EXPECT_EQ(vessel->row, 10);

    const int code = region_->QuadrantCodeAt(10, qc_);
    OpenBeam();
    Press(0);
    EXPECT_EQ(M().towed.active, 0);
    EXPECT_EQ(vessel->active, 1) << power;
    EXPECT_EQ(vessel->power, power);
    EXPECT_EQ(quadrant_code::Krellans(region_->QuadrantCodeAt(10, qc_)),
              quadrant_code::Krellans(code) + (power > 0 ? 1 : 0))
        << power;
  }
}

}  // namespace
