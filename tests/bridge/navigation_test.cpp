// The helm: orders through the dial and the pad, the move step by step,
// its refusals and limits, and hyperspace.
#include "bridge/navigation.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bridge/damage_control.h"
#include "bridge/shields.h"
#include "bridge_fixture.h"
#include "region_builders.h"

namespace {

class NavigationTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    InstallNavigation(*bridge_);
    InstallShieldCommands(*bridge_);
    InstallDamageControl(*bridge_);
    // An empty quadrant: nothing in the way, nobody to fight.
    qr_ = region_->ShipQuadrantRow();
    qc_ = region_->ShipQuadrantCol();
    for (CContact& c : region_->contacts) c.SetActive(0);
    for (int r = 1; r <= 10; ++r)
      for (int c = 1; c <= 10; ++c) {
        region_->SetSector(Empty, r, c);
        region_->SetRegionSector(qr_, qc_, r, c, Empty);
      }
    PutShip(5, 5);
    M().SetPower(3000);
    M().shields = {0, 0, 0, 0};
  }
  // The ship at a sector of its quadrant.
  void PutShip(int sr, int sc) {
    region_->SetSector(Empty, SectorOf(M().row), SectorOf(M().col));
    M().row = (qr_ - 1) * 10 + sr - 1;
    M().col = (qc_ - 1) * 10 + sc - 1;
    region_->SetSector(Ship, sr, sc);
  }
  // Orders a course (whole degrees) and a C-factor (tenths) as the captain
  // does: F5, the dial, the pad.
  void Order(int degrees, int cFactorTenths) {
    controls_.course = degrees * 10;
    region_->commandPage = 1;
    region_->FunctionKey(4);
    ASSERT_EQ(M().entryStep, 19) << "no C-factor question";
    for (char ch : std::to_string(cFactorTenths)) bridge_->PadKey(ch);
    bridge_->PadKey('E');
  }
  int qr_ = 0, qc_ = 0;
};

TEST_F(NavigationTest, ATenthOfACFactorCostsThreeUnitsBeforeTheEpilogue) {
  // Engine start 1, the step 1, its warp step 1; the epilogue's ordinary
  // step then costs t / 10 = 1 with the shields down.
  const int now = region_->now;
  Order(0, 1);
  EXPECT_EQ(SectorOf(M().col), 6);
  EXPECT_EQ(SectorOf(M().row), 5);
  EXPECT_EQ(M().GetPower(), 3000 - 3 - 1);
  EXPECT_GE(region_->now, now + 4 + 10);
  EXPECT_TRUE(controls_.Shown("msg 3,0 Helm set at course 0.0 deg. at C-factor 0.1"));
  EXPECT_TRUE(controls_.Shown("msg 4,22 Auxiliary engines engaged"));
  EXPECT_TRUE(controls_.Shown("msg 9,0 New Loc: Quadrant " + std::to_string(qr_) + "," +
                              std::to_string(qc_) + "  Sector 5,6"));
}

TEST_F(NavigationTest, CFactorZeroMovesNothingAndTooFastIsRefused) {
  Order(90, 0);
  EXPECT_TRUE(controls_.Shown("msg 4,22 Maneuvering engines engaged"));
  EXPECT_EQ(SectorOf(M().row), 5);
  Order(90, 100);
  EXPECT_TRUE(controls_.Shown("msg 5,0 That's too fast!"));
  EXPECT_TRUE(controls_.Shown("msg 9,0 ** Command Canceled **"));
  EXPECT_EQ(M().commandState, 0);
}

TEST_F(NavigationTest, DamagedEnginesLimitOrRefuseTheMove) {
  M().damage[MainEngines] = 120;
  Order(0, 10);
  EXPECT_TRUE(controls_.Shown("msg 4,0 Cannot travel faster that C-Factor 1.0"));
  EXPECT_EQ(SectorOf(M().col), 5);
  PutShip(5, 1);
  Order(0, 9);  // 0.9 still goes: nine sectors
  EXPECT_EQ(SectorOf(M().col), 10);

  M().damage[MainEngines] = 0;
  M().damage[AuxiliaryEngines] = 50;
  const int power = M().GetPower();
  Order(0, 0);  // even standing still is refused
  EXPECT_TRUE(controls_.Shown("msg 2,0 Auxiliary Engines Out"));
  EXPECT_EQ(M().GetPower(), power);
}

TEST_F(NavigationTest, TheRegionEdgeStopsTheShip) {
  // Put the ship in the top row of the region.
  M().row = 0;
  const int power = M().GetPower();
  Order(90, 3);
  EXPECT_TRUE(controls_.Shown("msg 6,0 ** Not allowed to leave region **"));
  EXPECT_EQ(M().row, 0);
  // The step the ship stopped in is finished: where it is, and its cost
  // (engine start 1, the step 1, its warp step 1, the epilogue's step 1).
  EXPECT_TRUE(
      controls_.Shown("msg 9,0 New Loc: Quadrant 1," + std::to_string(qc_) + "  Sector 1,5"));
  EXPECT_EQ(M().GetPower(), power - 4);
}

TEST_F(NavigationTest, TheRegionEdgeInDeepSpaceDropsTheShipOutOnce) {
  // Up from quadrant 2, 40 sectors: the edge comes while in deep space.
  for (int q = 1; q <= 2; ++q)
    for (int r = 1; r <= 10; ++r)
      for (int c = 1; c <= 10; ++c) region_->SetRegionSector(q, qc_, r, c, Empty);
  for (CKrellanVessel& v : region_->vessels)
    if (v.col == qc_ && v.row <= 2) v.active = 0;
  M().row = 15;
  region_->EnterQuadrant(2, qc_);
  Order(90, 40);
  EXPECT_TRUE(controls_.Shown("msg 6,0 ** Not allowed to leave region **"));
  EXPECT_EQ(region_->ShipQuadrantRow(), 1);
  int arrivals = 0;
  for (const std::string& t : controls_.texts) arrivals += t.rfind("msg 3,5 Quadrant :", 0) == 0;
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(region_->SectorAt(SectorOf(M().row), SectorOf(M().col)), Ship);
}

TEST_F(NavigationTest, AStarInTheWayBlocksTheCourse) {
  region_->SetSector(Star, 5, 8);
  Order(0, 5);
  EXPECT_TRUE(controls_.Shown("msg 7,0 ** Course blocked -"));
  EXPECT_EQ(SectorOf(M().col), 7);  // stopped short of the star
}

TEST_F(NavigationTest, CrossingIntoAnotherQuadrantReportsTheArrival) {
  ASSERT_EQ(qr_, 10);  // every mission starts in the bottom row
  PutShip(2, 5);
  Order(90, 5);  // up, across the quadrant's top edge
  EXPECT_EQ(region_->ShipQuadrantRow(), 9);
  EXPECT_EQ(region_->ShipQuadrantCol(), qc_);
  char line[64];
  std::snprintf(line, sizeof line, "msg 3,5 Quadrant : %2d,%2d", 9, qc_);
  EXPECT_TRUE(controls_.Shown(line));
  EXPECT_TRUE(controls_.Shown("msg 5,5 Condition:"));
  EXPECT_NE(M().ChartAt(9, qc_), chart_entry::kUnknown);
  EXPECT_EQ(region_->SectorAt(SectorOf(M().row), SectorOf(M().col)), Ship);
}

TEST_F(NavigationTest, TheRegionEdgeRightAfterDeepSpaceStillDropsTheShipOut) {
  // From row 13 up at C-factor 2.3: steps 10 to 13 are deep space and step
  // 14 would leave the region. The ship is still in warp when the edge
  // stops it, so it must come out where it is, in quadrant 1.
  for (int q = 1; q <= 2; ++q)
    for (int r = 1; r <= 10; ++r)
      for (int c = 1; c <= 10; ++c) region_->SetRegionSector(q, qc_, r, c, Empty);
  for (CKrellanVessel& v : region_->vessels)
    if (v.col == qc_ && v.row <= 2) v.active = 0;
  M().row = 13;
  region_->EnterQuadrant(2, qc_);
  Order(90, 23);
  EXPECT_TRUE(controls_.Shown("msg 6,0 ** Not allowed to leave region **"));
  EXPECT_EQ(M().row, 0);
  EXPECT_EQ(region_->ShipQuadrantRow(), 1);
  int ships = 0;
  for (int r = 1; r <= 10; ++r)
    for (int c = 1; c <= 10; ++c) ships += region_->SectorAt(r, c) == Ship;
  EXPECT_EQ(ships, 1);
  EXPECT_EQ(region_->SectorAt(SectorOf(M().row), SectorOf(M().col)), Ship);
}

TEST_F(NavigationTest, ComingOutOfWarpOnAStarMovesTheShipAsideAndStopsIt) {
  PutShip(1, 5);
  region_->SetRegionSector(9, qc_, 10, 5, Star);
  Order(90, 3);
  EXPECT_TRUE(controls_.Shown("msg 6,0 ** Came out of warp too close to star -"));
  EXPECT_TRUE(controls_.Shown("msg 7,0 ** Engines shutdown -"));
  EXPECT_EQ(region_->ShipQuadrantRow(), 9);
  // Moved to a free neighbour of the star, and no further.
  EXPECT_NE(SectorOf(M().row) * 100 + SectorOf(M().col), 1005);
  EXPECT_LE(std::abs(SectorOf(M().row) - 10), 1);
  EXPECT_LE(std::abs(SectorOf(M().col) - 5), 1);
  EXPECT_EQ(region_->SectorAt(10, 5), Star);
}

TEST_F(NavigationTest, ALongMoveCrossesDeepSpaceAndDropsOutWhereItEnds) {
  // Nothing in the three quadrants above: no star, base or vessel in the way.
  for (int q = 7; q <= 9; ++q)
    for (int r = 1; r <= 10; ++r)
      for (int c = 1; c <= 10; ++c) region_->SetRegionSector(q, qc_, r, c, Empty);
  for (CKrellanVessel& v : region_->vessels)
    if (v.col == qc_ && v.row >= 7) v.active = 0;
  PutShip(5, 5);
  Order(90, 30);  // three quadrants up, through deep space
  EXPECT_TRUE(controls_.Shown("msg 4,22 Hyperdrive engaged"));
  EXPECT_EQ(region_->ShipQuadrantRow(), 7);
  EXPECT_EQ(SectorOf(M().row), 5);
  EXPECT_EQ(region_->SectorAt(5, 5), Ship);
  // Charted on arrival, and the arrival reported.
  EXPECT_NE(M().ChartAt(7, qc_), chart_entry::kUnknown);
  EXPECT_TRUE(controls_.Shown("msg 5,5 Condition:"));
}

TEST_F(NavigationTest, TheVesselInTowFollowsOneStepBehind) {
  CContact& tow = M().towed;
  tow.tag = CContact::kKrellanTagBase;
  tow.SetActive(1);
  tow.SetPosition(M().row, M().col - 1);
  tow.SetPower(0);
  region_->SetSector(Krellan, 5, 4);
  Order(0, 3);
  EXPECT_EQ(tow.row, M().row);
  EXPECT_EQ(tow.col, M().col - 1);
  EXPECT_EQ(region_->SectorAt(SectorOf(tow.row), SectorOf(tow.col)), Krellan);
  EXPECT_EQ(region_->SectorAt(5, 4), Empty);  // where it was
}

TEST_F(NavigationTest, ARepairReportAfterAMoveStaysReadableThroughItsPause) {
  M().damage[TractorBeam] = 1;  // mended by the first warp step of the move
  int pinkDuringPause = -1;
  controls_.onPause = [&](int ms) {
    if (pinkDuringPause >= 0 || !controls_.Shown("msg 3,0 is fully repaired and functional."))
      return;
    // The first pause after the report is the one that follows the redraw.
    EXPECT_EQ(ms, 1500);
    pinkDuringPause = Count(Cells(3, 0, 40), MsgRgb(MsgColour::Pink));
  };
  Order(0, 3);
  EXPECT_EQ(M().damage[TractorBeam], 0);
  EXPECT_TRUE(controls_.Shown("msg 2,0 Tractor Beam"));
  EXPECT_GT(pinkDuringPause, 0) << "the redraw cleared the report before its pause";
}

TEST_F(NavigationTest, OnlyAStandingStarbaseWelcomesTheShip) {
  CStarbase& base = region_->starbases[0];
  region_->starbaseCount = std::max(region_->starbaseCount, 1);
  base.number = 1;
  base.SetPosition(qr_, qc_);
  base.maxPower = CStarbase::kMaxPower;
  base.active = 1;
  struct Case {
    int power;
    bool welcome;
  };
  for (const Case& c : {Case{15000, true}, Case{0, true}, Case{-1, false}}) {
    SCOPED_TRACE(c.power);
    base.power = c.power;
    controls_.texts.clear();
    ArriveInQuadrant(*bridge_);
    EXPECT_EQ(controls_.Shown("msg 1,0 ** MESSAGE FROM STARBASE 1:"), c.welcome);
    EXPECT_EQ(controls_.Shown("msg 2,0 WELCOME TO OUR QUADRANT, HOOD "), c.welcome);
  }
}

TEST_F(NavigationTest, OnlyABattlecruiserThatCanFightIsWarnedOf) {
  CContact& bc = AddKrellan(*region_, 2, 2, Battlecruiser, 4000, 4000);
  for (const int power : {4000, 0}) {
    SCOPED_TRACE(power);
    bc.SetPower(power);
    controls_.texts.clear();
    ArriveInQuadrant(*bridge_);
    EXPECT_EQ(controls_.Shown("msg 4,0 ** WARNING: Krellan BATTLECRUISER is present!"), power > 0);
  }
}

TEST_F(NavigationTest, DeepSpaceOnlyBeyondCFactorTwo) {
  CTrajectory t(50, 0);
  const StepVector v = CourseStepVector(0);
  t.SetSteps(20, v.rowIncrement, v.colIncrement);
  const DeepSpace none = DeepSpaceSteps(t, 200);
  EXPECT_EQ(none.first, none.last);
  t.SetSteps(30, v.rowIncrement, v.colIncrement);
  const DeepSpace deep = DeepSpaceSteps(t, 300);
  // Deep from the eleventh sector flown until ten are left.
  EXPECT_EQ(deep.first, 10);
  EXPECT_EQ(deep.last, 21);
  EXPECT_FALSE(deep.Contains(9));
  EXPECT_TRUE(deep.Contains(20));
  EXPECT_FALSE(deep.Contains(21));
}

TEST_F(NavigationTest, HyperspaceRefusesWithATowOrTooLittlePower) {
  M().SetPower(40);
  region_->commandPage = 2;
  region_->FunctionKey(4);
  EXPECT_TRUE(controls_.Shown("msg 3,0 * UNABLE TO USE - insufficient power"));
  EXPECT_EQ(M().commandState, 0);
  M().SetPower(3000);
  region_->commandPage = 2;
  region_->FunctionKey(4);
  EXPECT_TRUE(controls_.Shown("msg 3,0 Is Hyperspace order confirmed?"));
  ASSERT_EQ(controls_.buttons.size(), 2u);
  region_->AnswerButton(1);
  EXPECT_TRUE(controls_.Shown("msg 9,0 ** Command Canceled **"));
}

}  // namespace
