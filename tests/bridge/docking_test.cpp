// Docking and orbit: when they are offered, the questions before
// navigation and after a move, the deliveries, and the resupply.
#include "bridge/docking.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bridge/navigation.h"
#include "core/resupply_rules.h"
#include "core/ship_systems.h"
#include "core/text_format.h"
#include "media/sound_table.h"
#include "region_builders.h"
#include "tests/support/draws.h"
#include "weapons_fixture.h"

namespace {

// The first seed whose first draw is, or is not, below `chance` in 100.
std::uint32_t SeedWithPercent(int chance, bool below) {
  // Tries seeds upward from 1 and returns the first one that fits, so both answers exist only for
  // a chance from 1 to 99; with chance 3 and below true, it returns the first seed whose draw ends
  // in 00, 01 or 02 modulo 100.
  for (std::uint32_t seed = 1;; ++seed)
    if ((HandDraws(seed, 1)[0] % 100 < chance) == below) return seed;
}

// Fixture for the docking and orbit cases: SetUp records the ship's quadrant, and ResetScene
// rebuilds a bare scene in it that each table case starts from. The Place and Tow helpers put one
// target beside the ship, and MoveEndsBeside calls the end of a move beside it. Presses then
// answer the questions, and the Said, YesNoAt, ShipAt and Sounds checks read what was shown and
// where the ship is.
class DockingTest : public WeaponBridgeTest {
 protected:
  void SetUp() override {
    WeaponBridgeTest::SetUp();
    qr_ = region_->ShipQuadrantRow();
    qc_ = region_->ShipQuadrantCol();
    // Any starbase already in the ship's quadrant gets row 0, the same value ResetScene gives
    // starbases[0] and planets[0], so only the targets a test places are seen.
    for (CStarbase& b : region_->starbases)
      if (b.row == qr_ && b.col == qc_) b.row = 0;
    ResetScene();
  }

  // The ship alone at sector (5,5) again, for the next case of a table.
  void ResetScene() {
    // Both the quadrant's sector grid and the region-wide copy of the ship's quadrant are cleared,
    // because later checks read each of them.
    region_->sectors.fill(Empty);
    for (int r = 1; r <= 10; ++r)
      for (int c = 1; c <= 10; ++c) region_->SetRegionSector(qr_, qc_, r, c, Empty);
    for (CContact& c : region_->contacts) c.SetActive(0);
    region_->starbases[0].row = 0;
    region_->planets[0].row = 0;
    // Mission rows and columns are absolute and zero-based across quadrants: with qr_ = 3 the row
    // is 24, which is sector 5 of quadrant 3, matching the Ship cell set at (5,5).
    M().row = (qr_ - 1) * 10 + 4;
    M().col = (qc_ - 1) * 10 + 4;
    region_->SetSector(Ship, 5, 5);
    M().towed = CContact{};
    M().prisoners = 0;
    M().stats = MissionStats{};
    // Baseline power of 3000, which the orbit-without-base cases expect to be left unchanged.
    M().SetPower(3000);
    M().shields = {0, 0, 0, 0};
    M().commandState = CommandState::None;
    region_->commandPage = 1;
    controls_.buttons.clear();
    controls_.texts.clear();
    controls_.course = -1;  // the navigation dial, when it opens, is cancelled
    // The clock's step at the end regenerates every planet: its strength is
    // read at the world's step, before that.
    planetAtWorldStep = -1;
    // Hook on the enemy's world step that copies planets[0].power into planetAtWorldStep.
    bridge_->Enemy().worldStep = [this] { planetAtWorldStep = region_->planets[0].power; };
  }
  // Stays -1 until the world step runs, so a test can tell the step never ran from the planet
  // having lost everything.
  int planetAtWorldStep = -1;

  // Uses starbases[0], placed in the ship's quadrant with power 10000 and `pool` crew
  // replacements, and marks the given cell as Starbase in both grids.
  CStarbase& PlaceStarbase(int sr, int sc, int pool) {
    CStarbase& b = region_->starbases[0];
    b.SetPosition(qr_, qc_);
    b.power = 10000;
    b.crewReplacements = pool;
    region_->SetQuadrantCode(qr_, qc_, 0, b.number, 1);
    region_->SetSector(Starbase, sr, sc);
    region_->SetRegionSector(qr_, qc_, sr, sc, Starbase);
    return b;
  }
  // Uses planets[0] as a Desert planet in the ship's quadrant, marked as Planet in both grids;
  // colony 0 is the planetary-base case, colony 1 a colony.
  CPlanet& PlacePlanet(int sr, int sc, int owner, int colony, int power) {
    CPlanet& p = region_->planets[0];
    p.SetPosition(qr_, qc_);
    p.owner = owner;
    p.colony = colony;
    p.power = power;
    p.type = Desert;
    region_->SetSector(Planet, sr, sc);
    region_->SetRegionSector(qr_, qc_, sr, sc, Planet);
    return p;
  }
  // A Krellan vessel hanging on the tractor beam at sector (sr, sc).
  CKrellanVessel& TowVessel(CKrellanVessel& v, int power, int sr, int sc) {
    v.power = power;
    v.active = 1;
    CContact& tow = M().towed;
    tow = CContact{};
    // The tow's tag is the Krellan tag base plus the vessel's index, and it points back at the
    // vessel, so a delivery can switch off both the tow and the vessel.
    tow.tag = CContact::kKrellanTagBase + v.index;
    tow.vessel = &v;
    tow.active = 1;
    // Same absolute zero-based scheme as the mission's row and column: sector (5,4) becomes
    // (qr_-1)*10+4, (qc_-1)*10+3.
    tow.SetPosition((qr_ - 1) * 10 + sr - 1, (qc_ - 1) * 10 + sc - 1);
    region_->SetSector(Krellan, sr, sc);
    return v;
  }
  // The end of a move beside the target at (sr, sc).
  void MoveEndsBeside(int sr, int sc) {
    // Texts are cleared first, so Said sees only what AfterMove prints; the Navigation state and
    // dock target stand in for a move that has just stopped next to (sr, sc).
    controls_.texts.clear();
    M().commandState = CommandState::Navigation;
    M().dockRow = sr;
    M().dockCol = sc;
    bridge_->AfterMove();
  }
  // True only for exactly two buttons with "Yes" first, placed at (x, y) relative to the bridge
  // area; the tests use the place to tell apart the question layouts.
  bool YesNoAt(int x, int y) const {
    return controls_.buttons.size() == 2 && controls_.buttons[0].label == "Yes" &&
           controls_.buttons[0].x == Area().x + x && controls_.buttons[0].y == Area().y + y;
  }
  bool ShipAt(int sr, int sc) { return SectorOf(M().row) == sr && SectorOf(M().col) == sc; }
  bool Mentioned(const std::string& word) const {
    return std::any_of(controls_.texts.begin(), controls_.texts.end(),
                       [&word](const std::string& t) { return t.find(word) != std::string::npos; });
  }
  int Sounds(int n) const {
    return static_cast<int>(std::count(controls_.sounds.begin(), controls_.sounds.end(), n));
  }

  int qr_ = 0, qc_ = 0;
};

// Starting stock of 33 torpedoes and 2 probes ends at 25 and 5, power 3000 ends at 5000 after the
// 500 in shields is lowered, and the pool of 10 replacements is split 5 to marines (65 to 70) and
// 5 to crew (420 to 425); the message's 495 is 425 plus 70.
TEST_F(DockingTest, DockingRepairsRefillsAndReplacesTheCrew) {
  CStarbase& base = PlaceStarbase(5, 6, 10);
  M().torpedoes = 33;
  M().probes = 2;
  M().marines = 65;
  M().crew = 420;
  M().shields = {300, 200, 0, 0};
  M().autoAlert = 0;
  M().damage[MainEngines] = 150;
  M().damage[Transporters] = kRepairableLimit + 100;  // beyond repair at sea
  M().intruderAboard = 1;
  int caught = 0;
  bridge_->Enemy().intruderCaught = [&caught] { ++caught; };

  OpenCommand(4);
  EXPECT_TRUE(Said("msg 2,0 Do you want to dock?"));
  EXPECT_EQ(M().commandState, CommandState::DockBeforeNavigation);
  EXPECT_TRUE(YesNoAt(261, 39));

  // The days at the starbase are the first draw; the epilogue's step comes
  // after them.
  const std::uint32_t seed = 77;
  // HandDraws predicts the two draws the game takes after GameSrand(seed): the first sets the stay
  // in hundredths of a day, e.g. a draw ending 23 modulo 50 gives 123, shown as 1.23 days.
  const std::vector<int> draws = HandDraws(seed, 2);
  const int t = 100 + draws[0] % 50;
  const int now = region_->now;
  GameSrand(seed);
  Press(0);

  EXPECT_TRUE(Said("msg 1,0 Shield lowered for docking"));
  EXPECT_TRUE(Said("msg 2,0 Docking complete"));
  EXPECT_TRUE(Said("msg 3,0 ** Resupply underway"));
  EXPECT_TRUE(ShipAt(5, 6));
  EXPECT_EQ(region_->SectorAt(5, 6), Starbase);
  EXPECT_EQ(region_->SectorAt(5, 5), Empty);
  EXPECT_EQ(M().Condition(), CMission::kConditionDocked);
  EXPECT_EQ(M().torpedoes, 25);
  EXPECT_EQ(M().probes, 5);
  EXPECT_EQ(M().GetPower(), 5000);  // and docked, the clock takes no upkeep
  EXPECT_EQ(M().ShieldTotal(), 0);
  for (int s = 0; s < kShipSystemCount; ++s) {
    EXPECT_EQ(M().damage[static_cast<std::size_t>(s)], 0) << s;
    EXPECT_NE(std::find(controls_.refreshed.begin(), controls_.refreshed.end(), s),
              controls_.refreshed.end())
        << s;
  }
  EXPECT_EQ(M().autoAlert, 1);
  EXPECT_EQ(caught, 1);
  EXPECT_EQ(M().marines, 70);
  EXPECT_EQ(M().crew, 425);
  EXPECT_EQ(base.crewReplacements, 0);
  EXPECT_TRUE(Said("msg 4,0 Crew replacements:  10 , Current crew: 495"));
  EXPECT_TRUE(Said(Format("msg 2,0 We've spent %d.%02d days at starbase", t / 100, t % 100)));
  // The clock moves by the stay and then by the epilogue step of 10 plus the second draw modulo
  // 10.
  EXPECT_EQ(region_->now, now + t + 10 + draws[1] % 10);
  EXPECT_EQ(M().commandState, CommandState::None);
}

// A question is offered only for a starbase, with or without a tow, and for a UGA planet without
// one; every other case goes straight to the course prompt, and the dock target is kept as (4,6).
TEST_F(DockingTest, WhatIsOfferedBeforeNavigation) {
  const struct {
    const char* name;
    int kind, owner;
    bool tow;
    const char* question;  // nullptr: the course is asked at once
  } cases[] = {
      {"starbase", Starbase, Unallied, false, "Do you want to dock?"},
      {"starbase, vessel in tow", Starbase, Unallied, true, "Do you want to dock?"},
      {"UGA planet", Planet, Uga, false, "Do you want to establish orbit?"},
      {"unallied planet", Planet, Unallied, false, nullptr},
      {"Krellan planet", Planet, KrellanOwner, false, nullptr},
      {"UGA planet, vessel in tow", Planet, Uga, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetScene();
    if (c.kind == Starbase) {
      PlaceStarbase(4, 6, 0);
    } else {
      PlacePlanet(4, 6, c.owner, 1, 3000);
    }
    // A powerless vessel in tow at (5,4), beside the ship.
    if (c.tow) TowVessel(region_->vessels[5], 0, 5, 4);
    OpenCommand(4);
    if (c.question != nullptr) {
      EXPECT_TRUE(Said(std::string("msg 2,0 ") + c.question));
      EXPECT_FALSE(Said("Enter Course?"));
      EXPECT_EQ(M().commandState, CommandState::DockBeforeNavigation);
      EXPECT_EQ(M().dockRow, 4);
      EXPECT_EQ(M().dockCol, 6);
    } else {
      EXPECT_TRUE(Said("msg 2,0 Enter Course?"));
      EXPECT_TRUE(Canceled());
    }
  }
}

// Answering No goes on to the course entry at its CFactor step; the ship stays put, and torpedoes
// equal the 25 docking would set, so nothing was resupplied.
TEST_F(DockingTest, NoBeforeNavigationAsksTheCourse) {
  PlaceStarbase(6, 4, 10);
  OpenCommand(4);
  controls_.course = 900;
  Press(1);
  EXPECT_TRUE(Said("msg 2,0 Enter Course?"));
  EXPECT_EQ(M().entryStep, EntryStep::CFactor);
  EXPECT_TRUE(ShipAt(5, 5));
  EXPECT_EQ(M().torpedoes, 25);
}

// Power 4000 with 500 in shields takes 500, up to 4500 plus 500, and the colony's strength of 8000
// is unchanged at the world step; the stay is 0.52 days, then the epilogue step drawn from seed 5.
TEST_F(DockingTest, OrbitOfAColonyFillsTheShip) {
  PlacePlanet(6, 6, Uga, 1, 8000);
  M().SetPower(4000);
  M().shields = {500, 0, 0, 0};
  OpenCommand(4);
  EXPECT_TRUE(Said("msg 2,0 Do you want to establish orbit?"));
  const int now = region_->now;
  const int step = 10 + HandDraws(5, 1)[0] % 10;
  GameSrand(5);
  Press(0);
  EXPECT_TRUE(Said("msg 2,0 Orbit established at 30,000 km."));
  EXPECT_TRUE(Said("msg 4,0 Standard UGA energy modules arriving"));
  EXPECT_TRUE(Said("msg 2,0 We've spent 0.52 days in orbit"));
  EXPECT_TRUE(Said("msg 3,0 and have received 500 units of power"));
  EXPECT_TRUE(Said("msg 6,0 We're ready to leave orbit"));
  EXPECT_TRUE(ShipAt(6, 6));
  EXPECT_EQ(M().Condition(), CMission::kConditionDocked);
  EXPECT_EQ(M().GetPower(), 4500);
  EXPECT_EQ(M().ShieldTotal(), 500);
  EXPECT_EQ(planetAtWorldStep, 8000);  // a colony loses nothing
  EXPECT_EQ(region_->now, now + 52 + step);
}

// Planetary bases (colony 0): strength 1700 gives 500 and keeps 1200; 1201 has nothing to spare;
// at 3000 the ship already holds 4000 plus 1500, so the 1000 offered is not taken. The stay is
// 0.52 days when power flows and 0.02 days when none does.
TEST_F(DockingTest, PlanetaryBaseSuppliesWhatItCanSpare) {
  const struct {
    int strength, power, shields;
    const char* offer;
    int received, baseAfter, days;
  } cases[] = {
      {1700, 1000, 0, "We can supply up to 500 units of power", 500, 1200, 52},
      {1201, 1000, 0, "Sorry, we don't have any power to spare!", 0, 1201, 2},
      // Above capacity already: nothing flows either way.
      {3000, 4000, 1500, "We can supply up to 1000 units of power", 0, 3000, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strength);
    ResetScene();
    PlacePlanet(5, 4, Uga, 0, c.strength);
    M().SetPower(c.power);
    M().shields = {c.shields, 0, 0, 0};
    MoveEndsBeside(5, 4);
    EXPECT_TRUE(Said("msg 1,0 Message from Planetary Base:"));
    EXPECT_TRUE(Said(std::string("msg 2,0 ") + c.offer));
    EXPECT_TRUE(Said("msg 3,0 Do you want to"));
    EXPECT_TRUE(Said("msg 4,0 establish orbit?"));
    EXPECT_TRUE(YesNoAt(216, 51));
    Press(0);
    EXPECT_TRUE(Said(Format("msg 3,0 and have received %d units of power", c.received)));
    EXPECT_TRUE(Said(Format("msg 2,0 We've spent 0.%02d days in orbit", c.days)));
    EXPECT_EQ(M().GetPower(), c.power + c.received);
    EXPECT_EQ(planetAtWorldStep, c.baseAfter);
    EXPECT_EQ(M().commandState, CommandState::None);
  }
}

// Without a base the ship still orbits, but power stays at 3000, the planet stays at 2000, and the
// clock moves by at least 0.02 days plus the smallest epilogue step of 10.
TEST_F(DockingTest, OrbitOfAPlanetWithoutABase) {
  const struct {
    int owner;
    const char* second;
  } cases[] = {
      {Unallied, "msg 3,0 are very bored."},
      {KrellanOwner, "msg 3,0 are ready to blast to Krellans on"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.owner);
    ResetScene();
    PlacePlanet(4, 4, c.owner, 0, 2000);
    MoveEndsBeside(4, 4);
    EXPECT_TRUE(Said("msg 1,0 There is no base to get any power from while in orbit."));
    EXPECT_TRUE(Said("msg 2,0 Do you want to"));
    EXPECT_TRUE(YesNoAt(216, 51));
    const int now = region_->now;
    Press(0);
    EXPECT_TRUE(Said(c.second));
    EXPECT_EQ(M().GetPower(), 3000);
    EXPECT_EQ(planetAtWorldStep, 2000);
    EXPECT_TRUE(ShipAt(4, 4));
    EXPECT_GE(region_->now, now + 2 + 10);
  }
}

// ResetScene leaves the ship's cell empty in the quadrant grid, so the mine here is written only
// into the region-wide grid; after docking moves the ship, the old cell must show the mine in both
// grids.
TEST_F(DockingTest, TheShipsOldCellKeepsItsMineInBothGrids) {
  for (int kind : {Starbase, Planet}) {
    SCOPED_TRACE(kind);
    ResetScene();
    region_->SetRegionSector(qr_, qc_, 5, 5, Mine);
    if (kind == Starbase) {
      PlaceStarbase(6, 5, 0);
    } else {
      PlacePlanet(6, 5, Uga, 1, 5000);
    }
    OpenCommand(4);
    Press(0);
    EXPECT_TRUE(ShipAt(6, 5));
    EXPECT_EQ(region_->SectorAt(5, 5), Mine);
    EXPECT_EQ(region_->RegionSectorAt(qr_, qc_, 5, 5), Mine);
  }
}

// At level 4 with three Krellans the refusal chance is 3 in 100: a seed below it gets the refusal
// and no buttons, and a seed above it takes exactly one draw before the docking question.
TEST_F(DockingTest, StarbaseUnderAttackMayRefuse) {
  PlaceStarbase(5, 6, 0);
  region_->level = 4;
  for (int col : {1, 2, 3}) AddKrellan(*region_, 1, col, Destroyer, 300, 300);
  const int chance = DockingRefusalChance(4, 3);
  ASSERT_EQ(chance, 3);

  GameSrand(SeedWithPercent(chance, true));
  MoveEndsBeside(5, 6);
  EXPECT_TRUE(Said("msg 1,0 ** Starbase unable to lower shields yet"));
  EXPECT_TRUE(Said("msg 2,0 ** because of attack"));
  EXPECT_TRUE(controls_.buttons.empty());
  EXPECT_EQ(M().commandState, CommandState::None);
  EXPECT_TRUE(ShipAt(5, 5));

  const std::uint32_t seed = SeedWithPercent(chance, false);
  EXPECT_EQ(DrawsTaken(seed, [this] { MoveEndsBeside(5, 6); }), 1);
  EXPECT_TRUE(Said("msg 1,0 Do you want to dock?"));
  EXPECT_TRUE(YesNoAt(216, 17));
  EXPECT_EQ(M().commandState, CommandState::DockAfterMove);
}

// At level 10 with no Krellans in the quadrant, the question comes without any draw and is marked
// pending.
TEST_F(DockingTest, NoDrawForAQuietQuadrant) {
  PlaceStarbase(5, 6, 0);
  region_->level = 10;
  EXPECT_EQ(DrawsTaken(3, [this] { MoveEndsBeside(5, 6); }), 0);
  EXPECT_TRUE(Said("msg 1,0 Do you want to dock?"));
  EXPECT_EQ(M().dockingQuestionPending, 1);
}

// With no tow and no prisoners, No ends the move at once: no delivery question, the clock moves on
// and nothing stays pending.
TEST_F(DockingTest, NoToDockingWithNothingToDeliverEndsTheMove) {
  PlaceStarbase(4, 5, 10);
  MoveEndsBeside(4, 5);
  const int now = region_->now;
  Press(1);
  EXPECT_FALSE(Mentioned("deliver"));
  EXPECT_TRUE(controls_.buttons.empty());
  EXPECT_GT(region_->now, now);
  EXPECT_EQ(M().commandState, CommandState::None);
  EXPECT_EQ(M().dockingQuestionPending, 0);
  EXPECT_TRUE(ShipAt(5, 5));
}

// Declining to dock brings the delivery question, which names the tow whenever there is one; Yes
// delivers everything at once without docking, and No leaves the tow, the vessel, its cell and the
// prisoners as they were.
TEST_F(DockingTest, DeliveryWithoutDocking) {
  const struct {
    bool tow;
    int prisoners;
    bool yes;
    const char* question;
  } cases[] = {
      {true, 0, true, "Do you want to deliver vessel in tow?"},
      {true, 12, true, "Do you want to deliver vessel in tow?"},
      {false, 12, true, "Do you want to deliver prisoners?"},
      {true, 12, false, "Do you want to deliver vessel in tow?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.tow) + " " + std::to_string(c.prisoners) + " " +
                 std::to_string(c.yes));
    ResetScene();
    const CStarbase& base = PlaceStarbase(5, 6, 10);
    CKrellanVessel* vessel = c.tow ? &TowVessel(region_->vessels[7], 250, 5, 4) : nullptr;
    M().prisoners = c.prisoners;
    const int killed = M().enemiesKilled;
    MoveEndsBeside(5, 6);
    // No to docking.
    Press(1);
    EXPECT_TRUE(Said(std::string("msg 2,0 ") + c.question));
    EXPECT_TRUE(YesNoAt(216, 51));
    EXPECT_EQ(M().commandState, CommandState::DockAfterMove);
    // Sounds are cleared so that only the answer to the delivery question is counted.
    controls_.sounds.clear();
    Press(c.yes ? 0 : 1);
    const std::string header = Format("msg 2,0 ** MESSAGE FROM STARBASE %d:", base.number);
    EXPECT_EQ(Said(header), c.yes);
    EXPECT_EQ(Said("msg 3,0   Thanks for delivery of enemy vessel!"), c.yes && c.tow);
    EXPECT_EQ(Said(Format("msg %d,0   Thanks for delivery of enemy prisoners!", c.tow ? 4 : 3)),
              c.yes && c.prisoners > 0);
    EXPECT_EQ(Sounds(sound::IncomingMessage), c.yes ? 1 : 0);
    EXPECT_EQ(M().stats.vesselsDelivered, c.yes && c.tow ? 1 : 0);
    EXPECT_EQ(M().enemiesKilled, killed + (c.yes && c.tow ? 1 : 0));
    EXPECT_EQ(M().stats.prisonersDelivered, c.yes ? c.prisoners : 0);
    EXPECT_EQ(M().prisoners, c.yes ? 0 : c.prisoners);
    if (vessel != nullptr) {
      EXPECT_EQ(M().towed.active, c.yes ? 0 : 1);
      EXPECT_EQ(vessel->active, c.yes ? 0 : 1);
      EXPECT_EQ(region_->SectorAt(5, 4), c.yes ? Empty : Krellan);
    }
    EXPECT_TRUE(ShipAt(5, 5));  // no docking
    EXPECT_EQ(M().commandState, CommandState::None);
  }
}

// Declining orbit at a planet ends the move without a delivery question, and the prisoners stay
// aboard.
TEST_F(DockingTest, APlanetTakesNoPrisoners) {
  PlacePlanet(5, 6, Uga, 1, 5000);
  M().prisoners = 9;
  MoveEndsBeside(5, 6);
  EXPECT_TRUE(Said("msg 1,0 Do you want to"));
  EXPECT_TRUE(YesNoAt(216, 17));
  Press(1);
  EXPECT_FALSE(Mentioned("deliver"));
  EXPECT_EQ(M().prisoners, 9);
  EXPECT_EQ(M().commandState, CommandState::None);
}

// A vessel in tow blocks orbit outright: no buttons, and both the ship and the tow stay.
TEST_F(DockingTest, NoOrbitWithAVesselInTow) {
  PlacePlanet(5, 6, Uga, 1, 5000);
  TowVessel(region_->vessels[3], 0, 5, 4);
  MoveEndsBeside(5, 6);
  EXPECT_TRUE(Said("msg 1,0 ** Can't orbit with ship in tow!"));
  EXPECT_TRUE(controls_.buttons.empty());
  EXPECT_EQ(M().commandState, CommandState::None);
  EXPECT_TRUE(ShipAt(5, 5));
  EXPECT_EQ(M().towed.active, 1);
}

TEST_F(DockingTest, TheFlagshipDeliveredWhileDocking) {
  PlaceStarbase(5, 6, 0);
  CKrellanVessel& flagship = region_->vessels[0];
  flagship.vesselClass = Battlecruiser;
  TowVessel(flagship, 900, 5, 4);
  M().prisoners = 7;
  const int killed = M().enemiesKilled;
  MoveEndsBeside(5, 6);
  Press(0);
  EXPECT_TRUE(Said("msg 3,0   Thanks for delivery of enemy vessel!"));
  EXPECT_TRUE(Said("msg 4,0 You just delivered the Krellan FLAGSHIP!"));
  EXPECT_TRUE(Said("msg 5,0   Thanks for delivery of enemy prisoners!"));
  EXPECT_EQ(M().stats.vesselsDelivered, 1);
  EXPECT_EQ(M().stats.prisonersDelivered, 7);
  EXPECT_EQ(M().enemiesKilled, killed + 1);
  EXPECT_EQ(flagship.active, 0);
  EXPECT_EQ(M().towed.active, 0);
  EXPECT_EQ(region_->SectorAt(5, 4), Empty);
  EXPECT_TRUE(ShipAt(5, 6));
}

}  // namespace
