// The labels that follow the pointer over the sector view, the long-range
// map, the intruder lamp and the stardate.
#include "bridge/pointer_labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bridge/info_panels.h"
#include "bridge_fixture.h"
#include "core/region.h"
#include "region_builders.h"

namespace {

// A ship in quadrant (5, 5), sector (5, 5).
TEST(SectorLabel, FixedObjectsAndTheShip) {
  auto r = ShipRegion();
  r->SetSector(Star, 1, 1);
  r->SetSector(Mine, 1, 2);
  r->SetSector(Starbase, 1, 3);
  r->starbaseCount = 1;
  CStarbase& base = r->starbases[0];
  base.SetPosition(5, 5);
  base.number = 4;
  base.power = 7499;
  base.maxPower = CStarbase::kMaxPower;
  r->SetSector(Torpedo, 1, 4);
  EXPECT_EQ(SectorLabel(*r, 1, 1), "STAR");
  EXPECT_EQ(SectorLabel(*r, 1, 2), "MINE");
  EXPECT_EQ(SectorLabel(*r, 1, 3), "Starbase 4 ( 49.9%)");
  EXPECT_EQ(SectorLabel(*r, 5, 5), "U.G.A.S. Valiant");
  EXPECT_EQ(SectorLabel(*r, 9, 9), "Unknown");  // empty space
  EXPECT_EQ(SectorLabel(*r, 1, 4), "");         // a torpedo in flight
}

TEST(SectorLabel, PlanetByHolder) {
  struct Case {
    int owner;
    int colony;
    int type;
    int power;
    int maxPower;
    const char* label;
  };
  const Case cases[] = {
      {Uga, 1, Desert, 10000, 10000, " UGA Colony (100.0%)"},
      {Uga, 0, Aquatic, 1500, 3000, " UGA Aquatic Base ( 50.0%)"},
      {KrellanOwner, 0, Ice, 600, 3000, " Ice Krellan Base ( 20.0%)"},
      {Unallied, 0, Gaseous, 0, 0, " Gaseous Planet"},
      {Unallied, 0, EarthLike, 0, 0, " Earth-like Planet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto r = ShipRegion();
    CPlanet& p = AddPlanet(*r, 5, 5);
    p.owner = c.owner;
    p.colony = c.colony;
    p.type = c.type;
    p.power = c.power;
    p.maxPower = c.maxPower;
    r->SetSector(Planet, 8, 2);
    EXPECT_EQ(SectorLabel(*r, 8, 2), c.label);
  }
}

TEST(SectorLabel, ContactsAsTheSensorsSeeThem) {
  auto r = ShipRegion();
  AddKrellan(*r, 5, 8, Destroyer, 250, 500);      // three sectors from the ship
  AddKrellan(*r, 3, 3, Battlecruiser, 49, 4000);  // two sectors away
  AddKrellan(*r, 9, 9, SupplyShip, 500, 500).visible = 0;
  EXPECT_EQ(SectorLabel(*r, 5, 8), "Destroyer 250( 50.0%)");
  EXPECT_EQ(SectorLabel(*r, 3, 3), "Battlecruiser 49(  1.2%)");
  EXPECT_EQ(SectorLabel(*r, 9, 9), "");  // not seen: no label

  r->PlaceZaldron();
  CContact& z = r->contacts[CRegion::kMaxContacts - 1];
  EXPECT_EQ(SectorLabel(*r, z.row, z.col), "");  // cloaked
  z.visible = 1;
  EXPECT_EQ(SectorLabel(*r, z.row, z.col), "ZALDRON 600(100.0%)");

  // Damaged sensors: a contact out of their reach is empty space.
  r->mission.damage[ShortRangeSensors] = 200;
  EXPECT_EQ(SectorLabel(*r, 5, 8), "Unknown");
  EXPECT_EQ(SectorLabel(*r, 3, 3), "Battlecruiser 49(  1.2%)");
  r->mission.srsProbeLaunched = 1;
  EXPECT_EQ(SectorLabel(*r, 5, 8), "Destroyer 250( 50.0%)");
}

TEST(SectorLabel, TheVesselInTow) {
  auto r = ShipRegion();
  CKrellanVessel& v = AddVessel(*r, SupplyShip, 100, 500);
  CContact& towed = r->mission.towed;
  towed.tag = CContact::kKrellanTagBase + v.index;
  towed.vessel = &v;
  towed.visible = 1;
  towed.active = 1;
  towed.SetPosition(44, 45);  // sector (5, 6)
  r->SetSector(Krellan, 5, 6);
  EXPECT_EQ(SectorLabel(*r, 5, 6), "Supply Ship 100( 20.0%) in Tow");
}

TEST(QuadrantLabel, WhatTheChartShows) {
  auto r = ShipRegion();
  // 2 Krellans, no starbase, 3 stars and an unallied planet.
  r->SetQuadrantCode(3, 4, 2, 0, 3);
  AddPlanet(*r, 3, 4).owner = Unallied;
  r->mission.RecordScan(3, 4);
  EXPECT_EQ(QuadrantLabel(*r, 3, 4), "3,4: Krellans 2 Stars 3 Unoccupied Planet");

  // A starbase, one Krellan and a colony.
  r->SetQuadrantCode(6, 10, 1, 2, 0);
  r->starbaseCount = 2;
  r->starbases[1].SetPosition(6, 10);
  r->starbases[1].number = 2;
  r->starbases[1].power = 7500;
  r->starbases[1].maxPower = CStarbase::kMaxPower;
  CPlanet& colony = AddPlanet(*r, 6, 10);
  colony.owner = Uga;
  colony.colony = 1;
  colony.power = 8000;
  colony.maxPower = 10000;
  r->mission.RecordScan(6, 10);
  EXPECT_EQ(QuadrantLabel(*r, 6, 10), "6,10: Starbase 2(50%) Krellans 1 UGA Colony(80%)");

  r->SetQuadrantCode(8, 8, 0, 0, 1);
  CPlanet& base = AddPlanet(*r, 8, 8);
  base.owner = Uga;
  base.power = 2999;
  base.maxPower = 3000;
  r->mission.RecordScan(8, 8);
  EXPECT_EQ(QuadrantLabel(*r, 8, 8), "8,8: Stars 1 UGA Base(99%)");
  base.owner = KrellanOwner;
  r->mission.RecordScan(8, 8);
  EXPECT_EQ(QuadrantLabel(*r, 8, 8), "8,8: Stars 1 Krellan Base");

  r->mission.RecordScan(1, 1);
  EXPECT_EQ(QuadrantLabel(*r, 1, 1), "1,1:Empty");
}

TEST(QuadrantLabel, ChartNotTruth) {
  auto r = ShipRegion();
  r->SetQuadrantCode(2, 2, 3, 0, 1);
  EXPECT_EQ(QuadrantLabel(*r, 2, 2), "2,2: ? ");
  r->mission.RecordScan(2, 2);
  // The Krellans move on after the scan; the label keeps what was charted.
  r->SetQuadrantCode(2, 2, 0, 0, 1);
  EXPECT_EQ(QuadrantLabel(*r, 2, 2), "2,2: Krellans 3 Stars 1");

  // With every quadrant known an unscanned one reads as it is now.
  r->SetQuadrantCode(7, 1, 1, 0, 0);
  r->options.flags[OptUseFollowing] = 1;
  r->options.flags[OptQuadrantsAlwaysKnown] = 1;
  EXPECT_EQ(QuadrantLabel(*r, 7, 1), "7,1: Krellans 1");
}

// A starbase the Krellans destroyed keeps its slot with power below 0; no
// label and no panel may show it as if it still stood.
TEST(DestroyedStarbase, NoLabelOrPanelShowsItStanding) {
  struct Case {
    int power;
    const char* sectorLabel;
    const char* quadrantLabel;
    bool panel;
  };
  const Case cases[] = {
      {7500, "Starbase 2 ( 50.0%)", "5,5: Starbase 2(50%) Stars 1", true},
      {0, "Starbase 2 (  0.0%)", "5,5: Starbase 2(0%) Stars 1", true},
      {-1, "", "5,5: Stars 1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.power);
    auto r = ShipRegion();
    r->SetQuadrantCode(5, 5, 0, 2, 1);
    r->mission.RecordScan(5, 5);  // charted while it stood
    AddStarbase(*r, 2, 5, 5, c.power);
    r->SetSector(Starbase, 2, 7);
    EXPECT_EQ(SectorLabel(*r, 2, 7), c.sectorLabel);
    EXPECT_EQ(QuadrantLabel(*r, 5, 5), c.quadrantLabel);
    EXPECT_EQ(!ObjectPanelLines(*r, Starbase, 2, 7).lines.empty(), c.panel);
  }
}

// The hint box draws a pointer label in its own font: the label is centred
// and kept left of x = 632 by the width of the text in that font.
class PointerLabelPlacement : public BridgeTest {
 protected:
  int BoxWidth(const std::string& label) {
    return fonts_.Get(GameFont::Hint)->TextWidth(label) + 6;
  }
};

TEST_F(PointerLabelPlacement, MeasuredInTheHintBoxFont) {
  ASSERT_NE(fonts_.Get(GameFont::Hint), nullptr);
  const std::string shipLabel = "U.G.A.S. HOOD";
  // The two fonts must differ for this test to tell them apart.
  ASSERT_NE(fonts_.Get(GameFont::Hint)->TextWidth(shipLabel),
            fonts_.Get(GameFont::Menu)->TextWidth(shipLabel));

  // Over the ship: centred over its cell, 17 pixels above it.
  const plat::Rect view = bridge_->Layout().SectorView();
  const int cellX = view.x + (SectorOf(M().col) - 1) * 16;
  const int cellY = view.y + (SectorOf(M().row) - 1) * 16;
  bridge_->PointerMoved(cellX + 3, cellY + 3);
  ASSERT_EQ(controls_.label, shipLabel);
  EXPECT_EQ(controls_.labelX, cellX + 8 - BoxWidth(shipLabel) / 2);
  EXPECT_EQ(controls_.labelY, cellY - 17);

  // Over a crowded quadrant in the map's right column: the box would run
  // past x = 632 from the cell's centre, so it ends there instead.
  region_->SetQuadrantCode(10, 10, 9, 1, 5);
  AddStarbase(*region_, 1, 10, 10, CStarbase::kMaxPower);
  CPlanet& colony = region_->planets[0];
  for (CPlanet& p : region_->planets)
    if (p.row == 10 && p.col == 10) p.SetPosition(2, 2);  // only one planet there
  colony.SetPosition(10, 10);
  colony.owner = Uga;
  colony.colony = 1;
  colony.power = colony.maxPower = 10000;
  M().RecordScan(10, 10);
  const plat::Rect map = bridge_->Layout().LongRangeMap();
  bridge_->PointerMoved(map.x + 9 * 30 + 3, map.y + 9 * 18 + 3);
  ASSERT_EQ(controls_.label, "10,10: Starbase 1(100%) Krellans 9 Stars 5 UGA Colony(100%)");
  const int width = BoxWidth(controls_.label);
  ASSERT_GT(map.x + 9 * 30 + 15 + width, 632);
  EXPECT_EQ(controls_.labelX, std::max(0, 632 - width));
  EXPECT_EQ(controls_.labelY, map.y + 9 * 18 - 17);
}

TEST(IntruderLampLabel, SearchStateWhileIntrudersAreAboard) {
  auto r = ShipRegion();
  CMission& m = r->mission;
  EXPECT_EQ(IntruderLampLabel(*r), "");
  m.intruderAboard = 1;
  m.intruderLastSeenDeck = 7;
  EXPECT_EQ(IntruderLampLabel(*r), "No Search , No Max deck , Last seen on deck 7");
  m.searchInProgress = 1;
  m.searchMaxDeck = 14;
  EXPECT_EQ(IntruderLampLabel(*r), "Search , Max deck = 14 , Last seen on deck 7");
}

TEST(StardateLabel, DaysLeftAndRating) {
  auto r = ShipRegion();
  r->now = 0;
  r->deadline = 357;  // no time gone: no rating yet
  EXPECT_EQ(StardateLabel(*r), "Days Left:  3.5 , Rating:   0%");

  // One day of ten gone, on the quota's pace: 50 (1 / e + 1) = 68.
  r->now = 100;
  r->deadline = 1000;
  r->mission.killQuota = 10;
  r->mission.enemiesKilled = 1;
  EXPECT_EQ(StardateLabel(*r), "Days Left:  9.0 , Rating:  68%");
  r->now = 500;
  r->deadline = 1734;  // 12 days 34 hundredths left
  EXPECT_EQ(StardateLabel(*r).substr(0, 15), "Days Left: 12.3");
}

}  // namespace
