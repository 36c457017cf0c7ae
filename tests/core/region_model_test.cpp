// The world model: grids, codes, charts, contacts, entering a quadrant, the
// battery rule and the ship's condition.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/game_random.h"
#include "core/region.h"

namespace {

// The region has no vessels and a freshly reset mission, so entering a quadrant places nothing
// unless a test adds it.
std::unique_ptr<CRegion> EmptyRegion() {
  auto r = std::make_unique<CRegion>();
  r->vesselCount = 0;
  r->mission.ResetForNewMission("Test");
  return r;
}

}  // namespace

TEST(RegionModel, OutOfRangeReadsAreEmptyAndWritesAreIgnored) {
  auto r = EmptyRegion();
  r->SetSector(Star, 5, 5);
  EXPECT_EQ(r->SectorAt(5, 5), Star);
  // Grid indices run 1 to 10. Out-of-range reads give Empty, code 0 or kUnknown, and writes are
  // dropped, which the unchanged star at (5, 5) shows.
  for (auto [row, col] : {std::pair{0, 5}, {11, 5}, {5, 0}, {5, 11}, {-3, 200}}) {
    EXPECT_EQ(r->SectorAt(row, col), Empty);
    EXPECT_EQ(r->QuadrantCodeAt(row, col), 0);
    EXPECT_EQ(r->RegionSectorAt(row, col, 1, 1), Empty);
    EXPECT_EQ(r->RegionSectorAt(1, 1, row, col), Empty);
    EXPECT_EQ(r->mission.ChartAt(row, col), chart_entry::kUnknown);
    r->SetSector(Mine, row, col);
    r->SetRegionSector(row, col, 1, 1, Mine);
    r->SetQuadrantCode(row, col, 1, 1, 1);
  }
  EXPECT_EQ(r->SectorAt(5, 5), Star);
  EXPECT_EQ(r->QuadrantCodeAt(11, 1), 0);
}

TEST(RegionModel, QuadrantCodesAndChartEntries) {
  auto r = EmptyRegion();
  r->SetQuadrantCode(4, 4, -1, 3, 2);
  // -1 Krellans, 3 starbases and 2 stars: 0*100 + 3*10 + 2 = 32.
  EXPECT_EQ(r->QuadrantCodeAt(4, 4), 32);  // a negative K is stored as 0
  r->SetQuadrantCode(2, 7, 4, 0, 1);
  EXPECT_EQ(quadrant_code::Krellans(r->QuadrantCodeAt(2, 7)), 4);

  // A UGA planetary base and one star charts as 7001; an unknown quadrant
  // stays 10000.
  r->SetQuadrantCode(6, 6, 0, 0, 1);
  r->planetCount = 1;
  CPlanet& p = r->planets[0];
  p.SetPosition(6, 6);
  p.owner = Uga;
  p.colony = 0;
  r->now = 250;
  r->mission.RecordScan(6, 6);
  // The thousands give the planet: 7 for a UGA base, 8 for a UGA colony, 6 for a Krellan-held one,
  // 9 for an unallied one. The units give the stars. The scan's time comes from now.
  EXPECT_EQ(r->mission.ChartAt(6, 6), 7001);
  EXPECT_EQ(r->mission.ChartTimeAt(6, 6), 250);
  EXPECT_EQ(r->mission.ChartAt(6, 7), chart_entry::kUnknown);
  p.colony = 1;
  r->mission.RecordScan3x3(6, 6);
  EXPECT_EQ(r->mission.ChartAt(6, 6), 8001);
  // RecordScan3x3 also charts the eight neighbours, and an empty one charts as 0.
  EXPECT_EQ(r->mission.ChartAt(7, 7), 0);  // scanned: empty quadrant
  p.owner = KrellanOwner;
  r->mission.RecordScan(6, 6);
  EXPECT_EQ(r->mission.ChartAt(6, 6), 6001);
  p.owner = Unallied;
  r->mission.RecordScan(6, 6);
  EXPECT_EQ(r->mission.ChartAt(6, 6), 9001);
  // The Krellans' chart around (1, 1) covers only the quadrants that exist.
  r->RecordKrellanScan(1, 1);
  EXPECT_EQ(r->KrellanChartAt(1, 1), 0);
  EXPECT_EQ(r->KrellanChartAt(2, 2), 0);
  // Around the corner (1, 1) only rows and columns 1 to 2 exist, so (3, 3) stays unknown.
  EXPECT_EQ(r->KrellanChartAt(3, 3), chart_entry::kUnknown);
}

TEST(RegionModel, EnteringAQuadrantMovesTheShipOffStarsButNotOffMines) {
  auto r = EmptyRegion();
  // Ship at quadrant (3, 4), sector (5, 5).
  r->mission.row = 24;
  r->mission.col = 34;
  r->SetRegionSector(3, 4, 5, 5, Mine);
  GameSrand(7);
  // A mine under the ship is overwritten by the ship and the call returns 0. A star is returned,
  // stays in its cell, and the ship moves to a neighbour.
  EXPECT_EQ(r->EnterQuadrant(3, 4), 0);
  EXPECT_EQ(r->SectorAt(5, 5), Ship);
  EXPECT_EQ(r->mission.row, 24);

  r->SetRegionSector(3, 4, 5, 5, Star);
  EXPECT_EQ(r->EnterQuadrant(3, 4), Star);
  EXPECT_EQ(r->SectorAt(5, 5), Star);
  int sr = SectorOf(r->mission.row);
  int sc = SectorOf(r->mission.col);
  EXPECT_LE(std::abs(sr - 5), 1);
  EXPECT_LE(std::abs(sc - 5), 1);
  EXPECT_NE(sr * 100 + sc, 505);
  EXPECT_EQ(r->SectorAt(sr, sc), Ship);

  // Boxed in on every side: the ship stays where it is.
  r->mission.row = 24;
  r->mission.col = 34;
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc) r->SetRegionSector(3, 4, 5 + dr, 5 + dc, Star);
  // With all eight neighbours taken, the ship stays on the star's sector.
  EXPECT_EQ(r->EnterQuadrant(3, 4), Star);
  EXPECT_EQ(r->mission.row, 24);
  EXPECT_EQ(r->mission.col, 34);
}

TEST(RegionModel, EnteringAQuadrantPlacesItsVesselsAsContacts) {
  auto r = EmptyRegion();
  r->vesselCount = 3;
  for (int i = 0; i < 3; ++i) {
    CKrellanVessel& v = r->vessels[static_cast<std::size_t>(i)];
    v.index = i;
    v.vesselClass = Destroyer;
    v.active = 1;
    v.power = v.maxPower = 500;
    // Vessels 0 and 1 are in quadrant (2, 2), and vessel 2 is in (5, 2).
    v.SetPosition(i == 2 ? 5 : 2, 2);  // two in (2, 2), one elsewhere
  }
  r->mission.row = 14;
  r->mission.col = 14;
  r->EnterQuadrant(2, 2);
  int linked = 0;
  int krellanCells = 0;
  for (const CContact& c : r->contacts) {
    if (!c.active) continue;
    ++linked;
    EXPECT_EQ(r->SectorAt(c.row, c.col), Krellan);
    // A contact's tag is 100 plus its vessel's index, with mark 179 and visible 1.
    EXPECT_EQ(c.tag, 100 + c.vessel->index);
    EXPECT_EQ(c.mark, 179);
    EXPECT_EQ(c.visible, 1);
  }
  for (int sr = 1; sr <= 10; ++sr)
    for (int sc = 1; sc <= 10; ++sc) krellanCells += r->SectorAt(sr, sc) == Krellan;
  EXPECT_EQ(linked, 2);
  EXPECT_EQ(krellanCells, 2);

  // A contact reads and writes its vessel's power while linked.
  CContact& c = r->contacts[0];
  // While linked, the contact's power is its vessel's. SetActive(0) cuts the link.
  c.SetPower(120);
  EXPECT_EQ(c.vessel->power, 120);
  EXPECT_EQ(c.MaxPower(), 500);
  c.SetActive(0);
  EXPECT_EQ(c.vessel, nullptr);

  // The recount counts only the linked contacts, so one Krellan is left after unlinking contact 0.
  r->RecountQuadrant();
  EXPECT_EQ(quadrant_code::Krellans(r->QuadrantCodeAt(2, 2)), 1);
}

TEST(RegionModel, ZaldronIsSeenBelowHundredPower) {
  auto r = EmptyRegion();
  r->mission.row = 14;
  r->mission.col = 14;
  r->EnterQuadrant(2, 2);
  r->PlaceZaldron();
  CContact* z = r->FindZaldron();
  ASSERT_NE(z, nullptr);
  // Zaldron takes slot 14, the last of the fifteen, at power 600.
  EXPECT_EQ(z, &r->contacts[14]);
  EXPECT_EQ(z->GetPower(), 600);
  EXPECT_EQ(r->SectorAt(z->row, z->col), Zaldron);
  EXPECT_FALSE(z->IsSeen());
  z->SetPower(100);
  // 100 still cloaks; the ship sees it only below 100. The status word turns Disabled below 50 and
  // Captured at 0.
  EXPECT_FALSE(z->IsSeen());
  z->SetPower(99);
  EXPECT_TRUE(z->IsSeen());
  EXPECT_STREQ(z->StatusWord(), "Status: Hostile");
  z->SetPower(49);
  EXPECT_STREQ(z->StatusWord(), "Status: Disabled");
  z->SetPower(0);
  EXPECT_STREQ(z->StatusWord(), "Status: Captured");

  r->options.flags[OptUseFollowing] = 1;
  r->options.flags[OptEnemyAlwaysDisabled] = 1;
  r->contacts[14].SetActive(0);
  r->PlaceZaldron();
  // With both options on, Zaldron arrives at power 45 instead of 600.
  EXPECT_EQ(r->FindZaldron()->GetPower(), 45);
}

TEST(RegionModel, ZaldronTakesTheLastFreeSlotAndNeverAKrellans) {
  auto r = EmptyRegion();
  r->mission.row = 14;
  r->mission.col = 14;
  r->EnterQuadrant(2, 2);
  auto krellanIn = [&](int slot) {
    CContact& c = r->contacts[static_cast<std::size_t>(slot)];
    c.active = 1;
    c.tag = CContact::kKrellanTagBase + slot;
    c.power = 300;
  };
  auto reset = [&] {
    for (CContact& c : r->contacts) c.SetActive(0);
  };

  // The Krellans hold the back slots: it takes the last one left.
  for (int slot : {13, 14}) krellanIn(slot);
  CContact* z = r->PlaceZaldron();
  ASSERT_EQ(z, &r->contacts[12]);
  EXPECT_EQ(r->FindZaldron(), z);
  EXPECT_EQ(r->contacts[13].tag, CContact::kKrellanTagBase + 13);
  EXPECT_EQ(r->contacts[14].tag, CContact::kKrellanTagBase + 14);
  EXPECT_EQ(r->contacts[14].power, 300);

  // A gap among them is used before the front.
  reset();
  for (int slot = 5; slot < CRegion::kMaxContacts; ++slot)
    if (slot != 9) krellanIn(slot);
  EXPECT_EQ(r->PlaceZaldron(), &r->contacts[9]);
  // With false the search finds the first free slot, and with true the last.
  EXPECT_EQ(r->FreeContactSlot(false), 0);
  EXPECT_EQ(r->FreeContactSlot(true), 4);

  // All fifteen taken: it does not come, draws nothing and marks nothing.
  reset();
  for (int slot = 0; slot < CRegion::kMaxContacts; ++slot) krellanIn(slot);
  EXPECT_EQ(r->FreeContactSlot(true), -1);
  const std::array<std::int32_t, 100> sectors = r->sectors;
  GameSrand(77);
  const std::uint32_t state = GameRandState();
  EXPECT_EQ(r->PlaceZaldron(), nullptr);
  // With no slot free, the RNG state and the grid stay as they were, and the Krellans' tags are
  // untouched.
  EXPECT_EQ(GameRandState(), state);
  EXPECT_EQ(r->sectors, sectors);
  EXPECT_EQ(r->FindZaldron(), nullptr);
  for (int slot = 0; slot < CRegion::kMaxContacts; ++slot)
    EXPECT_EQ(r->contacts[static_cast<std::size_t>(slot)].tag, CContact::kKrellanTagBase + slot);
}

TEST(RegionModel, BatteryRuleAndCondition) {
  auto r = EmptyRegion();
  CMission& m = r->mission;
  m.SetPower(0);
  EXPECT_EQ(m.onBattery, 1);
  // Power of 0 or less switches to the battery and fills it to 50, but only when the ship is not
  // already on it.
  EXPECT_EQ(m.battery, 50);
  m.battery = 20;
  m.SetPower(-5);  // still on batteries: the battery is not refilled
  EXPECT_EQ(m.battery, 20);
  m.damage[PrimaryLifeSupport] = 30;
  m.SetPower(100);
  // Leaving the battery needs positive power and undamaged primary life support.
  EXPECT_EQ(m.onBattery, 1);  // primary life support is out
  m.damage[PrimaryLifeSupport] = 0;
  m.SetPower(100);
  EXPECT_EQ(m.onBattery, 0);

  m.row = 14;
  m.col = 14;
  r->EnterQuadrant(2, 2);
  EXPECT_EQ(m.Condition(), 1);
  r->SetSector(Starbase, 5, 5);  // docked: the ship sits on the base's cell
  // Condition 2 comes from the base's code in the ship's cell. Condition 0, *RED*, comes once
  // Zaldron is in the quadrant.
  EXPECT_EQ(m.Condition(), 2);
  r->SetSector(Ship, 5, 5);
  r->PlaceZaldron();
  EXPECT_EQ(m.Condition(), 0);
  EXPECT_STREQ(CMission::ConditionName(0), "*RED*");
}

TEST(RegionModel, DisplacementTriesNeighboursCyclicallyFromARandomStart) {
  // Only two neighbours of sector (5, 5) are free: index 2 (-1, +1) and
  // index 6 (+1, 0) of the fixed neighbour order.
  auto setUp = [](CRegion& r) {
    r.mission.row = 24;
    r.mission.col = 34;
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc) r.SetRegionSector(3, 4, 5 + dr, 5 + dc, Star);
    r.SetRegionSector(3, 4, 4, 6, Empty);
    r.SetRegionSector(3, 4, 6, 5, Empty);
  };
  // Finds a seed whose first draw mod 8 is the wanted start. This relies on the displacement
  // making that draw first.
  auto seedFor = [](int start) {
    for (std::uint32_t s = 1;; ++s) {
      GameSrand(s);
      if (GameRand() % 8 == start) return s;
    }
  };
  struct Case {
    int start, row, col;
  };
  for (Case c :
       {Case{3, 25, 34}, Case{6, 25, 34}, Case{7, 23, 35}, Case{0, 23, 35}, Case{2, 23, 35}}) {
    auto r = EmptyRegion();
    setUp(*r);
    GameSrand(seedFor(c.start));
    EXPECT_EQ(r->EnterQuadrant(3, 4), Star);
    EXPECT_EQ(r->mission.row, c.row) << c.start;
    EXPECT_EQ(r->mission.col, c.col) << c.start;
  }
}

TEST(RegionModel, TheVesselInTowComesAlongAndIsNoContact) {
  auto r = EmptyRegion();
  r->vesselCount = 1;
  CKrellanVessel& v = r->vessels[0];
  v.index = 0;
  v.vesselClass = Destroyer;
  v.active = 1;
  v.power = 30;
  v.SetPosition(2, 2);
  r->mission.row = 14;
  r->mission.col = 14;
  CContact& tow = r->mission.towed;
  tow.active = 1;
  tow.tag = 100;
  tow.vessel = &v;
  tow.SetPosition(14, 15);  // absolute, one sector east of the ship
  // Positions are absolute, so 14, 15 is quadrant (2, 2), sector (5, 6), and the vessel's quadrant
  // follows.
  EXPECT_EQ(v.row, 2);      // the vessel follows its contact's quadrant
  r->EnterQuadrant(2, 2);
  EXPECT_EQ(r->SectorAt(5, 6), Krellan);
  // The towed vessel is drawn in its cell but fills no contact slot.
  for (const CContact& c : r->contacts) EXPECT_EQ(c.active, 0);
  // Towed into the next quadrant, the vessel's quadrant moves with it.
  tow.SetPosition(14, 21);
  // Column 21 is in quadrant column 3.
  EXPECT_EQ(v.col, 3);
  tow.tag = CContact::kZaldronTag;
  tow.vessel = nullptr;
  r->mission.col = 24;
  r->EnterQuadrant(2, 3);
  EXPECT_EQ(r->SectorAt(5, 2), Zaldron);
  // FindZaldron also finds it in tow.
  EXPECT_EQ(r->FindZaldron(), &tow);
}

TEST(RegionModel, ADestroyedStarbaseIsNotFoundInItsQuadrant) {
  auto r = EmptyRegion();
  r->starbaseCount = 2;
  CStarbase& first = r->starbases[0];
  first.SetPosition(4, 6);
  first.number = 1;
  CStarbase& second = r->starbases[1];
  second.SetPosition(7, 2);
  second.number = 2;
  struct Case {
    int power;
    bool found;
  };
  // A starbase counts as found down to power 0, and is destroyed only below 0. Both the const and
  // non-const lookups agree.
  for (const Case& c : {Case{15000, true}, Case{1, true}, Case{0, true}, Case{-1, false}}) {
    SCOPED_TRACE(c.power);
    first.power = c.power;
    const CRegion& view = *r;
    EXPECT_EQ(r->FindStarbase(4, 6), c.found ? &first : nullptr);
    EXPECT_EQ(view.FindStarbase(4, 6), c.found ? &first : nullptr);
    EXPECT_EQ(CRegion::StarbaseDestroyed(first), !c.found);
  }
  // The other starbase is found whatever befell the first.
  second.power = 9000;
  EXPECT_EQ(r->FindStarbase(7, 2), &second);
  EXPECT_EQ(r->FindStarbase(4, 7), nullptr);
}

TEST(RegionModel, AQuadrantOfMoreThanNineVesselsCountsNine) {
  // Ten vessels, linked as the ship finds them, each alive: the recount
  // must not spill into the starbase digit or past the code's three digits.
  auto r = EmptyRegion();
  for (int i = 0; i < 10; ++i) {
    CKrellanVessel& v = r->vessels[static_cast<std::size_t>(i)];
    v.vesselClass = 0;
    v.index = i;
    v.active = 1;
    v.power = 100;
    v.SetPosition(3, 3);
  }
  r->vesselCount = 10;
  // Ten Krellans are stored as 9, so 10, 2, 4 gives 924. The recount after entering keeps the same
  // cap.
  r->SetQuadrantCode(3, 3, 10, 2, 4);
  EXPECT_EQ(r->QuadrantCodeAt(3, 3), 924);
  r->mission.row = 24;
  r->mission.col = 24;
  r->EnterQuadrant(3, 3);
  r->RecountQuadrant();
  EXPECT_EQ(r->QuadrantCodeAt(3, 3), 924);
}
