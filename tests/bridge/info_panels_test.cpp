// The object information panel, the quadrant panel's title and the quadrant
// vessel list.
#include "bridge/info_panels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/region.h"
#include "region_builders.h"

namespace {

using Lines = std::vector<std::string>;

// A ship in quadrant (5, 5), sector (5, 5).
TEST(ObjectPanel, ShipLinesInOrderUnderACentredTitle) {
  auto r = ShipRegion();
  CMission& m = r->mission;
  r->now = 2643;  // 3 days and 57 hundredths left
  m.power = 3210;
  m.torpedoes = 7;
  // The Shields line shows the total, 1800, and the next line shows each shield in a four-wide
  // field.
  m.shields = {100, 200, 0, 1500};
  // One damaged system makes Systems Out read 1.
  m.damage[LongRangeSensors] = 30;
  m.marines = 60;
  m.crew = 400;
  m.shuttles = 4;
  m.prisoners = 3;
  m.enemiesKilled = 12;
  m.killQuota = 20;  // behind the pace: 50 (1 / e + 12 / 26.43 * 30 / 20) = 52
  m.probes = 2;
  // A ship panel opens with a title naming the ship. Days Left keeps one decimal without rounding
  // up, so 3.57 shows as 3.5.
  const ObjectPanelText panel = ObjectPanelLines(*r, Ship, 5, 5);
  EXPECT_TRUE(panel.firstIsTitle);
  const Lines expected = {
      "UGA Valiant",
      "Sector:  5, 5",
      "Quadrant:  5, 5",
      "Power: 3210    Torps:  7",
      "Shields: 1800",
      "    ( 100/ 200/   0/1500)",
      "Systems Out:  1",
      "Marines:  60",
      "Days Left:  3.5",
      "Projected Rating:  52%",
      "Crew: 460    Shuttles: 4",
      "Prisoners:  3",
      "Enemies Killed:  12",
      "BC Killed: 0     Probes: 2",
      "Crew Losses: 40",
  };
  EXPECT_EQ(panel.lines, expected);
}

TEST(ObjectPanel, ShipTowAndIntruderLinesComeLast) {
  auto r = ShipRegion();
  CMission& m = r->mission;
  CKrellanVessel& v = AddVessel(*r, Destroyer, 20, 500, 5, 5);
  m.towed.tag = CContact::kKrellanTagBase + v.index;
  m.towed.vessel = &v;
  m.towed.visible = 1;
  m.towed.active = 1;
  // Absolute position 45, 43 shows as 6, 4 in quadrant 5, 5, the same mapping as 40 + side - 1
  // further down.
  m.towed.SetPosition(45, 43);
  m.intruderAboard = 1;
  m.searchInProgress = 0;
  m.searchMaxDeck = 0;
  ObjectPanelText panel = ObjectPanelLines(*r, Ship, 5, 5);
  ASSERT_GE(panel.lines.size(), 3u);
  // With an intruder aboard, a search line and a maximum-deck line follow the tow line.
  EXPECT_EQ(Lines(panel.lines.end() - 3, panel.lines.end()),
            (Lines{"Ship in tow at 6,4", "No search", "No Max deck"}));

  m.towed.SetActive(0);
  m.searchInProgress = 1;
  m.searchMaxDeck = 1;
  panel = ObjectPanelLines(*r, Ship, 5, 5);
  // Without an active tow its line drops out, leaving 15 ship lines plus the two intruder lines.
  EXPECT_EQ(panel.lines.size(), 17u);
  EXPECT_EQ(Lines(panel.lines.end() - 3, panel.lines.end()),
            (Lines{"Crew Losses: 0", "Search in progress", "Max deck = 1"}));
}

TEST(ObjectPanel, ContactPowerAndStatus) {
  struct Case {
    int power;
    int maxPower;
    const char* powerLine;
    const char* status;
  };
  // Status follows power alone: 50 and above is Hostile, 1 to 49 is Disabled and 0 is Captured.
  // The percentage is of maxPower, with one decimal in a five-wide field.
  const Case cases[] = {
      {500, 500, "Power: 500(100.0%)", "Status: Hostile"},
      {50, 4000, "Power: 50(  1.2%)", "Status: Hostile"},
      {49, 500, "Power: 49(  9.8%)", "Status: Disabled"},
      {1, 500, "Power: 1(  0.2%)", "Status: Disabled"},
      {0, 500, "Power: 0(  0.0%)", "Status: Captured"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.power);
    auto r = ShipRegion();
    CKrellanVessel& v = AddVessel(*r, Battlecruiser, c.power, c.maxPower, 5, 5);
    r->SetSector(Krellan, 3, 10);
    r->AddContact(3, 10, &v);
    const ObjectPanelText panel = ObjectPanelLines(*r, Krellan, 3, 10);
    // Contacts get no title line.
    EXPECT_FALSE(panel.firstIsTitle);
    EXPECT_EQ(panel.lines, (Lines{"Sector:  3,10", "Quadrant:  5, 5", c.powerLine, c.status}));
  }
}

TEST(ObjectPanel, ZaldronAndTowedVesselAreFoundInTheirSectors) {
  auto r = ShipRegion();
  r->PlaceZaldron();
  // PlaceZaldron puts the Zaldron in the last contact slot, and the panel finds it from its
  // sector.
  const CContact& z = r->contacts[CRegion::kMaxContacts - 1];
  ObjectPanelText panel = ObjectPanelLines(*r, Zaldron, z.row, z.col);
  ASSERT_EQ(panel.lines.size(), 4u);
  EXPECT_EQ(panel.lines[2], "Power: 600(100.0%)");

  // The vessel in tow has absolute coordinates; its panel shows its sector.
  CKrellanVessel& v = AddVessel(*r, SupplyShip, 250, 500, 5, 5);
  CContact& towed = r->mission.towed;
  towed.tag = CContact::kKrellanTagBase + v.index;
  towed.vessel = &v;
  towed.visible = 1;
  towed.active = 1;
  // Beside the ship, clear of the Zaldron.
  const int side = z.row == 6 && z.col == 6 ? 4 : 6;
  towed.SetPosition(40 + side - 1, 40 + side - 1);
  panel = ObjectPanelLines(*r, Krellan, side, side);
  const std::string sector = "Sector:  " + std::to_string(side) + ", " + std::to_string(side);
  EXPECT_EQ(panel.lines,
            (Lines{sector, "Quadrant:  5, 5", "Power: 250( 50.0%)", "Status: Hostile"}));
  // Nothing there: no text at all.
  EXPECT_TRUE(ObjectPanelLines(*r, Krellan, 9, 1).lines.empty());
}

TEST(ObjectPanel, PlanetByHolder) {
  struct Case {
    int owner;
    int colony;
    int power;
    int maxPower;
    Lines expected;
  };
  // Ownership picks the title, and only a colony adds a population line. Planet power is four wide
  // with a space before the bracket, unlike the contact line. An uninhabited planet has no power
  // line.
  const Case cases[] = {
      {Uga,
       1,
       10000,
       10000,
       {"UGA Colony", "Sector:  2, 8", "Power: 10000 (100.0%)", "Population: 350K"}},
      {Uga, 0, 1500, 3000, {"UGA Planetary Base", "Sector:  2, 8", "Power: 1500 ( 50.0%)"}},
      {KrellanOwner,
       0,
       600,
       3000,
       {"Krellan Planetary Base", "Sector:  2, 8", "Power:  600 ( 20.0%)"}},
      {Unallied, 0, 0, 0, {"Uninhabited", "Sector:  2, 8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected[0]);
    auto r = ShipRegion();
    CPlanet& p = r->planets[0];
    r->planetCount = 1;
    p.SetPosition(5, 5);
    p.owner = c.owner;
    p.colony = c.colony;
    p.power = c.power;
    p.maxPower = c.maxPower;
    p.population = 350;
    r->SetSector(Planet, 2, 8);
    const ObjectPanelText panel = ObjectPanelLines(*r, Planet, 2, 8);
    EXPECT_FALSE(panel.firstIsTitle);
    EXPECT_EQ(panel.lines, c.expected);
  }
}

TEST(ObjectPanel, StarbaseStatus) {
  struct Case {
    int power;
    int underAttack;
    const char* powerLine;
    const char* status;
  };
  const Case cases[] = {
      {15000, 0, "Power: 15000 (100.0%)", "Status: Normal"},
      {9000, 1, "Power: 9000 ( 60.0%)", "Status: Under Attack"},
      {250, 1, "Power:  250 (  1.6%)", "Status: Under Attack"},
      {200, 1, "Power:  200 (  1.3%)", "Status: Critical"},  // critical wins
      {200, 0, "Power:  200 (  1.3%)", "Status: Critical"},
  };
  // 250 is still only Under Attack, while 200 is Critical whatever underAttack holds.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.power);
    auto r = ShipRegion();
    // A base elsewhere must not be the one described.
    r->starbaseCount = 2;
    r->starbases[0].SetPosition(1, 1);
    r->starbases[0].number = 1;
    CStarbase& b = r->starbases[1];
    b.SetPosition(5, 5);
    b.number = 2;
    b.power = c.power;
    // The percentage is taken against kMaxPower, so 9000 shows as 60.0%.
    b.maxPower = CStarbase::kMaxPower;
    b.underAttack = c.underAttack;
    b.crewReplacements = 321;
    r->SetSector(Starbase, 9, 2);
    const ObjectPanelText panel = ObjectPanelLines(*r, Starbase, 9, 2);
    EXPECT_EQ(panel.lines, (Lines{"Starbase 2", "Sector:  9, 2", c.powerLine, c.status,
                                  "Crew Replacements: 321"}));
  }
}

TEST(ObjectPanel, StarAndMineShowThePictureOnly) {
  auto r = ShipRegion();
  r->SetSector(Star, 1, 1);
  r->SetSector(Mine, 1, 2);
  for (int kind : {Star, Mine}) {
    const ObjectPanelText panel = ObjectPanelLines(*r, kind, 1, kind == Star ? 1 : 2);
    EXPECT_TRUE(panel.lines.empty());
    EXPECT_FALSE(panel.firstIsTitle);
  }
}

TEST(QuadrantPanel, Title) {
  // Unlike the sector lines, the quadrant numbers are not padded.
  EXPECT_EQ(QuadrantPanelTitle(3, 10), "Quadrant 3,10");
  EXPECT_EQ(QuadrantPanelTitle(10, 1), "Quadrant 10,1");
}

TEST(QuadrantVesselList, NoKrellansNoRows) {
  auto r = ShipRegion();
  AddVessel(*r, Destroyer, 500, 500, 2, 3);
  EXPECT_TRUE(QuadrantVesselRows(*r, 7, 7).empty());
}

TEST(QuadrantVesselList, ActiveVesselsOfTheQuadrantInSlotOrder) {
  auto r = ShipRegion();
  CKrellanVessel& a = AddVessel(*r, Battlecruiser, 4000, 4000, 2, 3);
  a.torpedoes = 24;
  // Orders to attack a starbase show the target position, as SB in 6,4.
  a.orders = AttackStarbase;
  a.targetRow = 6;
  a.targetCol = 4;
  AddVessel(*r, Destroyer, 500, 500, 2, 4);           // another quadrant
  AddVessel(*r, Destroyer, 0, 500, 2, 3).active = 0;  // destroyed
  CKrellanVessel& b = AddVessel(*r, SupplyShip, 35, 500, 2, 3);
  b.orders = Escort;
  // An escort names the escorted vessel by its slot, as Escorting K 0.
  b.escortOf = 0;
  CKrellanVessel& c = AddVessel(*r, Destroyer, 480, 500, 2, 3);
  c.torpedoes = 10;
  AddVessel(*r, 7, 100, 100, 2, 3);  // a class no table knows
  // Rows keep only the active vessels of the asked quadrant, in slot order. The second column is
  // the slot index right-aligned to three. Battlecruiser reads Cruiser, SupplyShip reads
  // Freighter, and an unknown class reads Unknown.
  const std::vector<VesselRow> rows = QuadrantVesselRows(*r, 2, 3);
  const std::vector<VesselRow> expected = {
      {"Cruiser", "  0", "4000", "  24", "SB in 6,4"},
      {"Freighter", "  3", "  35", "   0", "Escorting K 0"},
      {"Destroyer", "  4", " 480", "  10", "None"},
      {"Unknown", "  5", " 100", "   0", "None"},
  };
  EXPECT_EQ(rows, expected);
}

}  // namespace
