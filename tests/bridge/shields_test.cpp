// Main power and the shields on the bridge: the allocations with the words of
// their refusals, the shield dialogue, the auto alert and the chief engineer's
// bypass. The arcs and the allocation figures alone are in
// tests/core/ship_systems_test.cpp.
#include "bridge/shields.h"

#include <cstdint>
#include <string>
#include <vector>

#include "bridge_fixture.h"
#include "platform/keys.h"

namespace {

// --- allocation figures
// --------------------------------------------------------------------------------

TEST(ShieldPlans, BattleAndMaxKeepAHundredInThePool) {
  // Each row gives the pool before planning, which plan to make, and the expected refusal,
  // strengths and pool left. Battle weights the shields 2:1:0:1 and Max weights them evenly, over
  // what lies above the hundred kept back: 500 leaves 400, so Battle gives 200/100/0/100. The rows
  // 199 and 200 pin the edge between refusal and acceptance, and 6000 shows the 4000 cap leaving
  // 2000 in the pool.
  struct Case {
    int available;
    bool battle;
    ShieldRefusal refusal;
    ShieldStrengths shields;
    int power;
  };
  const std::vector<Case> cases = {
      {500, true, ShieldRefusal::None, {200, 100, 0, 100}, 100},
      {500, false, ShieldRefusal::None, {100, 100, 100, 100}, 100},
      {150, true, ShieldRefusal::NotEnoughForConfiguration, {}, 0},
      {150, false, ShieldRefusal::NotEnoughForConfiguration, {}, 0},
      {199, true, ShieldRefusal::NotEnoughForConfiguration, {}, 0},
      {200, true, ShieldRefusal::None, {50, 25, 0, 25}, 100},
      {200, false, ShieldRefusal::None, {25, 25, 25, 25}, 100},
      // At most 4000 go into the shields.
      {6000, false, ShieldRefusal::None, {1000, 1000, 1000, 1000}, 2000},
      {6000, true, ShieldRefusal::None, {2000, 1000, 0, 1000}, 2000},
  };
  for (const Case& c : cases) {
    const ShieldPlan plan = c.battle ? PlanBattle(c.available) : PlanMax(c.available);
    SCOPED_TRACE((c.battle ? "battle " : "max ") + std::to_string(c.available));
    EXPECT_EQ(plan.refusal, c.refusal);
    // Refused rows carry empty strengths and zero power, so those fields are compared only for
    // accepted plans.
    if (plan.Accepted()) {
      EXPECT_EQ(plan.shields, c.shields);
      EXPECT_EQ(plan.power, c.power);
    }
  }
  EXPECT_STREQ(ShieldRefusalText(ShieldRefusal::NotEnoughForConfiguration),
               "Not enough power - shields unchanged");
}

// --- the bridge
// ------------------------------------------------------------------------------------------

class ShieldBridgeTest : public BridgeTest {
 protected:
  // Puts the ship alone at a fixed place so that arcs, sectors and upkeep come out the same in
  // every test; the base SetUp runs first because bridge_ and region_ are used below.
  void SetUp() override {
    BridgeTest::SetUp();
    InstallShieldCommands(*bridge_);
    // A quiet quadrant with the ship in open space at sector (5,5).
    for (CContact& c : region_->contacts) c.SetActive(0);
    M().towed = CContact{};
    const int qr = region_->ShipQuadrantRow(), qc = region_->ShipQuadrantCol();
    // The old sector is cleared before the ship moves, so no stale ship mark is left in the
    // quadrant.
    region_->SetSector(Empty, SectorOf(M().row), SectorOf(M().col));
    // Row and column are absolute; the offset of 4 from the quadrant's start pairs with sector 5
    // in the SetSector call below, so quadrant 3 gives row 24.
    M().row = (qr - 1) * 10 + 4;
    M().col = (qc - 1) * 10 + 4;
    region_->SetSector(Ship, 5, 5);
    M().heading = 0;
    M().damage = {};
    M().hitsThisAttack = 0;
  }

  void SetShip(int power, ShieldStrengths shields) {
    M().shields = shields;
    M().SetPower(power);
  }
  // Clears the text log first, so Said and texts.back() see only what this dialogue wrote.
  void Open() {
    controls_.texts.clear();
    region_->FunctionKey(5);
  }
  void Press(int index) { region_->AnswerButton(index); }
  // Each digit goes to the numeric pad and 'E' enters the figure, so Type("40") sends '4', '0',
  // 'E'.
  void Type(const std::string& digits) {
    for (char c : digits) bridge_->PadKey(c);
    bridge_->PadKey('E');
  }
  bool Said(const std::string& line) const {
    for (const std::string& t : controls_.texts)
      if (t == line) return true;
    return false;
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (const auto& b : controls_.buttons) labels.push_back(b.label);
    return labels;
  }
  // An enemy in a sector of the quadrant.
  CContact& Enemy(int slot, int row, int col, int tag = 100) {
    // Slot, place and tag are the caller's; power is 300, and the sector is marked Zaldron for the
    // Zaldron tag and Krellan for any other.
    CContact& c = region_->contacts[static_cast<std::size_t>(slot)];
    c.vessel = nullptr;
    c.tag = tag;
    c.row = row;
    c.col = col;
    c.power = 300;
    c.active = 1;
    region_->SetSector(tag == CContact::kZaldronTag ? Zaldron : Krellan, row, col);
    return c;
  }
  // A disabled Krellan in tow in the sector behind the ship.
  void Tow() {
    // The tow sits one column below the ship, at sector (5,4); with heading 0 that is astern,
    // since (5,7) counts as ahead in the auto alert tests.
    CContact& t = M().towed;
    t.vessel = nullptr;
    t.tag = 100;
    t.power = 30;
    t.active = 1;
    t.row = M().row;
    t.col = M().col - 1;
    region_->SetSector(Krellan, 5, 4);
  }
  // The upkeep of the ordinary step that ended the dialogue, from the time it took.
  int Upkeep(int nowBefore) const {
    // A thousandth of the shields after the step plus a tenth of the time it took, both truncated:
    // 400 in the shields over 30 time units costs 0 + 3.
    return M().ShieldTotal() / 1000 + (10 * (region_->now - nowBefore)) / 100;
  }
  const CMission& M() const { return region_->mission; }
  using BridgeTest::M;
};

TEST_F(ShieldBridgeTest, TheCommandShowsStrengthsPowerAndTheSixOptions) {
  SetShip(400, {200, 100, 0, 100});
  Open();
  EXPECT_EQ(M().commandState, 6);
  EXPECT_TRUE(Said("msg 1,0 SHIELDS CONTROL"));
  // Power available counts the pool plus the shields, so 400 + 400 shows as 800.
  EXPECT_TRUE(Said("msg 2,0 Current strength is  200/ 100/   0/ 100  (400)"));
  EXPECT_TRUE(Said("msg 3,0 Power available:  800 units"));
  EXPECT_TRUE(Said("msg 4,0 Allocation Option?"));
  EXPECT_EQ(Labels(),
            (std::vector<std::string>{"Lower", "Battle", "Max", "Total", "Indiv.", "Cancel"}));
}

TEST_F(ShieldBridgeTest, BattleAndMaxSetTheConfigurationAndOnlyTheClockRuns) {
  for (bool battle : {true, false}) {
    SCOPED_TRACE(battle ? "battle" : "max");
    SetShip(500, {0, 0, 0, 0});
    const int before = region_->now;
    const int enables = controls_.enables;
    Open();
    Press(battle ? 1 : 2);
    const ShieldStrengths expected =
        battle ? ShieldStrengths{200, 100, 0, 100} : ShieldStrengths{100, 100, 100, 100};
    EXPECT_EQ(M().shields, expected);
    EXPECT_GT(region_->now, before);
    // With 400 in the shields the upkeep's shield term is 0, so only the time taken lowers the 100
    // left.
    EXPECT_EQ(M().GetPower(), 100 - Upkeep(before));
    EXPECT_TRUE(Said("msg 6,0 Shields now in"));
    if (battle) {
      EXPECT_TRUE(Said("msg 6,17 BATTLE ENTRY"));
      EXPECT_TRUE(Said("msg 6,32 configuration"));
      EXPECT_TRUE(Said("msg 9,0 New shield allocaton:  200/ 100/   0/ 100  ( 400)"));
    } else {
      EXPECT_TRUE(Said("msg 6,17 MAXIMUM"));
      EXPECT_TRUE(Said("msg 6,26 configuration"));
      EXPECT_TRUE(Said("msg 9,0 New shield allocaton:  100/ 100/ 100/ 100  ( 400)"));
    }
    EXPECT_EQ(M().commandState, 0);
    EXPECT_GT(controls_.enables, enables);
    EXPECT_TRUE(controls_.buttons.empty());
  }
}

TEST_F(ShieldBridgeTest, RefusalsChangeNothingAndTakeNoTime) {
  struct Case {
    int power;
    ShieldStrengths shields;
    int option;
    std::string reason;
  };
  // Option 5 is Cancel by the button order, so that row has no reason line and only the cancel
  // line is checked; Lower on shields already at 0 is refused just like a plan the pool cannot pay
  // for.
  const std::vector<Case> cases = {
      {150, {0, 0, 0, 0}, 1, "msg 7,0 Not enough power - shields unchanged"},
      {150, {0, 0, 0, 0}, 2, "msg 7,0 Not enough power - shields unchanged"},
      {900, {0, 0, 0, 0}, 0, "msg 7,0 Shields already lowered"},
      {900, {10, 0, 0, 0}, 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    SetShip(c.power, c.shields);
    const int before = region_->now;
    Open();
    Press(c.option);
    if (!c.reason.empty()) { EXPECT_TRUE(Said(c.reason)); }
    EXPECT_EQ(controls_.texts.back(), "msg 9,0 ** Command Canceled **");
    EXPECT_EQ(M().shields, c.shields);
    EXPECT_EQ(M().GetPower(), c.power);
    // A refusal must not move the clock, unlike an accepted plan.
    EXPECT_EQ(region_->now, before);
    EXPECT_EQ(M().commandState, 0);
  }
}

TEST_F(ShieldBridgeTest, LowerReturnsAllShieldPowerToThePool) {
  SetShip(100, {200, 100, 0, 100});
  const int before = region_->now;
  Open();
  Press(0);
  EXPECT_EQ(M().shields, (ShieldStrengths{0, 0, 0, 0}));
  // Lowering returns 400 to the 100 in the pool, giving the 500 reported before upkeep.
  EXPECT_TRUE(Said("msg 6,0 SHIELDS LOWERED - main power supply now 500 units"));
  EXPECT_EQ(M().GetPower(), 500 - Upkeep(before));
  EXPECT_GT(region_->now, before);
}

TEST_F(ShieldBridgeTest, TotalOnThePad) {
  SetShip(5000, {0, 0, 0, 0});
  Open();
  Press(3);
  EXPECT_TRUE(Said("msg 5,0 Total shield power requested?"));
  EXPECT_TRUE(controls_.padOpen);
  EXPECT_EQ(controls_.padColumn, 30);
  EXPECT_EQ(controls_.padLine, 5);
  EXPECT_EQ(M().entryStep, 4);

  // 4001 is one over the 4000 cap: it is refused, the pad closes and the pool is untouched.
  Type("4001");
  EXPECT_TRUE(Said("msg 6,0 Max capacity of shields is 4000 units"));
  EXPECT_EQ(controls_.texts.back(), "msg 9,0 ** Command Canceled **");
  EXPECT_EQ(M().entryStep, 0);
  EXPECT_FALSE(bridge_->NumericPadOpen());
  EXPECT_EQ(M().GetPower(), 5000);

  // Nothing to spread: the shields stay at 0 and no time passes.
  const int before = region_->now;
  Open();
  Press(3);
  // A total of 3 on shields already at 0 changes nothing, so the dialogue ends without a step and
  // the clock stays.
  Type("3");
  EXPECT_TRUE(Said("msg 8,0 Shield allocation not changed"));
  EXPECT_EQ(region_->now, before);
  EXPECT_EQ(M().GetPower(), 5000);

  Open();
  Press(3);
  // 2000 is split evenly at 500 each; before still measures this step, because the two earlier
  // attempts took no time.
  Type("2000");
  EXPECT_EQ(M().shields, (ShieldStrengths{500, 500, 500, 500}));
  EXPECT_TRUE(Said("msg 9,0 shield allocation:  500/ 500/ 500/ 500  (2000)"));
  // 5000 - 2000 leaves 3000, and the upkeep's shield term is 2000 / 1000 = 2 on top of the time
  // term.
  EXPECT_EQ(M().GetPower(), 3000 - Upkeep(before));
  EXPECT_EQ(M().commandState, 0);
}

// Unlike the unchanged case above, a total of 3 on raised shields takes them down: the 1000 in the
// pool plus the 1000 returned makes 2000 before upkeep.
TEST_F(ShieldBridgeTest, TotalThreeEmptiesRaisedShields) {
  SetShip(1000, {250, 250, 250, 250});
  const int before = region_->now;
  Open();
  Press(3);
  Type("3");
  EXPECT_EQ(M().shields, (ShieldStrengths{0, 0, 0, 0}));
  EXPECT_EQ(M().GetPower(), 2000 - Upkeep(before));
}

// The questions step down the lines, with Shield #k on line k + 2 and the pad at column 11; 2000
// twice reaches the 4000 cap exactly, is accepted and leaves 1000.
TEST_F(ShieldBridgeTest, IndividualAsksEachShieldInTurn) {
  SetShip(5000, {0, 0, 0, 0});
  const int before = region_->now;
  Open();
  Press(4);
  EXPECT_TRUE(Said("msg 1,0 Power available: 5000"));
  EXPECT_TRUE(Said("msg 3,0 Shield #1?"));
  EXPECT_EQ(controls_.padColumn, 11);
  EXPECT_EQ(controls_.padLine, 3);
  EXPECT_EQ(M().entryStep, 5);
  const std::vector<std::string> figures = {"2000", "2000", "0", "0"};
  for (int k = 0; k < 4; ++k) {
    if (k > 0) {
      EXPECT_TRUE(
          Said("msg " + std::to_string(k + 3) + ",0 Shield #" + std::to_string(k + 1) + "?"));
      EXPECT_EQ(controls_.padLine, k + 3);
      EXPECT_EQ(controls_.padColumn, 11);
    }
    Type(figures[static_cast<std::size_t>(k)]);
  }
  EXPECT_EQ(M().shields, (ShieldStrengths{2000, 2000, 0, 0}));
  EXPECT_TRUE(Said("msg 9,0 New shield allocaton: 2000/2000/   0/   0  (4000)"));
  EXPECT_EQ(M().GetPower(), 1000 - Upkeep(before));
  EXPECT_EQ(M().entryStep, 0);
  EXPECT_FALSE(bridge_->NumericPadOpen());
}

TEST_F(ShieldBridgeTest, IndividualRefusalsAndAnUnchangedAllocation) {
  struct Case {
    int power;
    ShieldStrengths shields;
    std::vector<std::string> figures;
    std::string reason;
  };
  // In order: one shield over 2000; 500 + 500 + 1, one over the pool of 1000; 2000 + 2000 + 1, one
  // over the 4000 cap; and figures equal to the current shields, which end as unchanged. Every row
  // types four figures and expects the cancel line last, nothing changed and no time taken.
  const std::vector<Case> cases = {
      {5000,
       {0, 0, 0, 0},
       {"2001", "0", "0", "0"},
       "msg 8,0 Excessive power requested for single shield"},
      {1000, {0, 0, 0, 0}, {"500", "500", "1", "0"}, "msg 8,0 *** Not enough power"},
      {5000,
       {0, 0, 0, 0},
       {"2000", "2000", "1", "0"},
       "msg 8,0 Max capacity of shields is 4000 units"},
      {600,
       {100, 200, 0, 300},
       {"100", "200", "0", "300"},
       "msg 8,0 Shield allocation not changed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    SetShip(c.power, c.shields);
    const int before = region_->now;
    Open();
    Press(4);
    for (const std::string& f : c.figures) Type(f);
    EXPECT_TRUE(Said(c.reason));
    EXPECT_EQ(controls_.texts.back(), "msg 9,0 ** Command Canceled **");
    EXPECT_EQ(M().shields, c.shields);
    EXPECT_EQ(M().GetPower(), c.power);
    EXPECT_EQ(region_->now, before);
    EXPECT_EQ(M().entryStep, 0);
    EXPECT_FALSE(bridge_->NumericPadOpen());
  }
}

TEST_F(ShieldBridgeTest, EscapeCancelsAPadQuestion) {
  SetShip(5000, {0, 0, 0, 0});
  Open();
  Press(3);
  // Escape during the Total question must be reported as handled and must close both the pad and
  // the command.
  EXPECT_TRUE(region_->TypeKey(plat::key::Escape));
  EXPECT_EQ(controls_.texts.back(), "msg 9,0 ** Command Canceled **");
  EXPECT_EQ(M().entryStep, 0);
  EXPECT_EQ(M().commandState, 0);
  EXPECT_FALSE(controls_.padOpen);
}

TEST_F(ShieldBridgeTest, ShieldControlOutRefusesTheCommand) {
  SetShip(5000, {0, 0, 0, 0});
  // Damage is kept in hundredths of a day, so 250 shows as 2.50 days; the command then opens no
  // buttons.
  M().damage[ShieldControl] = 250;
  Open();
  EXPECT_TRUE(Said("msg 1,0 Shield Control Out"));
  EXPECT_TRUE(Said("msg 2,0 Est. recovery time in 2.50 days"));
  EXPECT_EQ(M().commandState, 0);
  EXPECT_TRUE(controls_.buttons.empty());
}

TEST_F(ShieldBridgeTest, TowingAsksFirstAndRaisingShieldThreeCutsTheBeam) {
  SetShip(5000, {0, 0, 0, 0});
  Tow();
  // With a tow active, the dialogue asks for confirmation before the options; button 1 is No and
  // button 0 is Yes.
  Open();
  EXPECT_TRUE(Said("msg 2,0 *** WARNING: Raising shield 3 will cut off"));
  EXPECT_TRUE(Said("msg 3,0      tractor beam"));
  EXPECT_TRUE(Said("msg 4,0 Command confirmed?"));
  EXPECT_EQ(M().commandState, 28);
  ASSERT_EQ(controls_.buttons.size(), 2u);
  EXPECT_EQ(controls_.buttons[0].x, Area().x + 261);
  EXPECT_EQ(controls_.buttons[0].y, Area().y + 73);

  // No: nothing happens.
  Press(1);
  EXPECT_EQ(controls_.texts.back(), "msg 9,0 ** Command Canceled **");
  EXPECT_EQ(M().towed.active, 1);

  // Yes, then Battle: shield 3 stays down and the tow holds.
  Open();
  Press(0);
  EXPECT_TRUE(Said("msg 4,0 Allocation Option?"));
  EXPECT_EQ(M().commandState, 6);
  // Battle leaves shield 3, index 2, at 0, so the beam holds.
  Press(1);
  EXPECT_EQ(M().shields[2], 0);
  EXPECT_EQ(M().towed.active, 1);

  // Max raises shield 3: the vessel is let go into the quadrant.
  Open();
  Press(0);
  // Max puts power into shield 3, and that releases the tow.
  Press(2);
  EXPECT_GT(M().shields[2], 0);
  EXPECT_EQ(M().towed.active, 0);
  EXPECT_TRUE(Said("msg 8,0 * Tractor beam released on enemy vessel"));
  // The released vessel is expected in contact slot 0 with the tow's sector (5,4), its tag and its
  // power of 30, and its sector is marked Krellan again.
  const CContact& back = region_->contacts[0];
  EXPECT_EQ(back.active, 1);
  EXPECT_EQ(back.row, 5);
  EXPECT_EQ(back.col, 4);
  EXPECT_EQ(back.tag, 100);
  EXPECT_EQ(back.GetPower(), 30);
  EXPECT_EQ(region_->SectorAt(5, 4), Krellan);
}

// --- the auto alert
// ---------------------------------------------------------------------------------------

TEST_F(ShieldBridgeTest, ComputerSplitsPowerOverTheShieldsFacingTheEnemy) {
  // Each enemy gets an equal share of G, the pool less the 100 kept back, on the shield facing it:
  // 3000 / 3 = 1000, two shares ahead on shield 1 and one astern on shield 3.
  SetShip(3100, {0, 0, 0, 0});
  Enemy(0, 5, 7);  // ahead
  Enemy(1, 5, 9);  // ahead
  Enemy(2, 5, 2);  // astern
  RaiseShieldsByComputer(*bridge_);
  // G = 3000 in thirds: two on shield 1, one on shield 3.
  EXPECT_EQ(M().shields, (ShieldStrengths{2000, 0, 1000, 0}));
  EXPECT_EQ(M().GetPower(), 100);
  EXPECT_TRUE(Said("msg 9,0 ** Shields Raised by Computer"));
  EXPECT_EQ(controls_.sounds.back(), 21);
  EXPECT_EQ(controls_.pauses.back(), 1000);

  // With more power each share is capped at 2000.
  SetShip(4100, {0, 0, 0, 0});
  RaiseShieldsByComputer(*bridge_);
  EXPECT_EQ(M().shields, (ShieldStrengths{2000, 0, 1333, 0}));
  EXPECT_EQ(M().GetPower(), 4100 - 3333);
}

TEST_F(ShieldBridgeTest, AnEnemyOnAnArcBoundaryCountsForBothShields) {
  SetShip(2100, {0, 0, 0, 0});
  // Two rows up and two columns ahead put it exactly on the boundary, so shields 1 and 2 each take
  // 2000 / 2 = 1000.
  Enemy(0, 3, 7);  // 45 degrees to the left of the heading
  RaiseShieldsByComputer(*bridge_);
  EXPECT_EQ(M().shields, (ShieldStrengths{1000, 1000, 0, 0}));
}

TEST_F(ShieldBridgeTest, AZaldronMakesEveryDirectionAThreat) {
  SetShip(4100, {0, 0, 0, 0});
  // A Zaldron's share goes to all four shields: 4000 splits into 1000 each, leaving 100.
  Enemy(14, 2, 2, CContact::kZaldronTag);
  RaiseShieldsByComputer(*bridge_);
  EXPECT_EQ(M().shields, (ShieldStrengths{1000, 1000, 1000, 1000}));
  EXPECT_EQ(M().GetPower(), 100);
}

TEST_F(ShieldBridgeTest, ComputerLeavesTheShieldsAloneWhenItNeedNotOrCannot) {
  struct Case {
    std::string why;
    int power;
    ShieldStrengths shields;
    int shieldControlDamage;
    int hits;
  };
  // Three enemies: 2400 in the shields would be enough.
  const std::vector<Case> cases = {
      {"shield control out", 3000, {0, 0, 0, 0}, 100, 0},
      {"already 800 per enemy", 3000, {600, 600, 600, 600}, 0, 0},
      {"2001 more than the last attack", 3000, {1000, 1001, 0, 0}, 0, 0},
      {"too little power in all", 28, {0, 0, 0, 0}, 0, 0},
      {"main power at 25", 25, {100, 0, 0, 0}, 0, 0},
      {"less to give than the shields hold", 30, {1000, 0, 0, 0}, 0, 1000},
  };
  // Enemies ahead at (5,7), astern at (5,2) and to the right at (8,5); they stay in place for
  // every row and for the follow-up below.
  Enemy(0, 5, 7);
  Enemy(1, 5, 2);
  Enemy(2, 8, 5);
  // Each row must leave the shields, pool and text log untouched: shield control damaged, 2400
  // already held, a shield total 2001 above the last attack's 0 hits, only 28 or 25 in the pool,
  // and 30 to add against 1000 held after 1000 hits.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SetShip(c.power, c.shields);
    M().damage[ShieldControl] = c.shieldControlDamage;
    M().hitsThisAttack = c.hits;
    controls_.texts.clear();
    RaiseShieldsByComputer(*bridge_);
    EXPECT_EQ(M().shields, c.shields);
    EXPECT_EQ(M().GetPower(), c.power);
    EXPECT_TRUE(controls_.texts.empty());
  }
  // One unit more of the last attack and the computer does act: a third
  // each ahead, astern and to the right.
  SetShip(3000, {1000, 1001, 0, 0});
  M().damage = {};
  // With one hit, the shields stand 2000 above the attack rather than 2001, so the computer acts.
  // Pool and shields make 5001, G is capped at 4000, the shares of 1333 go to shields 1, 3 and 4,
  // and 5001 - 3999 = 1002 is left.
  M().hitsThisAttack = 1;
  RaiseShieldsByComputer(*bridge_);
  EXPECT_EQ(M().shields, (ShieldStrengths{1333, 0, 1333, 1333}));
  EXPECT_EQ(M().GetPower(), 5001 - 3999);
  // An empty quadrant needs no shields.
  for (CContact& e : region_->contacts) e.SetActive(0);
  SetShip(3000, {0, 0, 0, 0});
  M().damage = {};
  // With no active contacts, nothing is raised even with 3000 in the pool.
  RaiseShieldsByComputer(*bridge_);
  EXPECT_EQ(M().ShieldTotal(), 0);
}

TEST_F(ShieldBridgeTest, ComputerLowersTheShieldsOnlyInAQuietQuadrant) {
  ASSERT_EQ(M().Condition(), 1);
  SetShip(1000, {500, 500, 500, 500});
  // Each blocker is tried in turn: auto alert off, then an armed tow, then an active enemy. Once
  // all three are cleared, the shields are lowered and their 2000 returns to make 3000.
  M().autoAlert = 0;
  LowerShieldsByComputer(*bridge_);
  EXPECT_EQ(M().ShieldTotal(), 2000);

  M().autoAlert = 1;
  Tow();  // armed in tow
  LowerShieldsByComputer(*bridge_);
  EXPECT_EQ(M().ShieldTotal(), 2000);
  M().towed = CContact{};

  CContact& e = Enemy(0, 5, 7);
  LowerShieldsByComputer(*bridge_);
  EXPECT_EQ(M().ShieldTotal(), 2000);
  e.SetActive(0);

  LowerShieldsByComputer(*bridge_);
  EXPECT_EQ(M().shields, (ShieldStrengths{0, 0, 0, 0}));
  EXPECT_EQ(M().GetPower(), 3000);
  EXPECT_TRUE(Said("msg 9,0 ** Shields Lowered by Computer"));
  EXPECT_EQ(controls_.sounds.back(), 22);
  EXPECT_EQ(controls_.pauses.back(), 1000);
}

// --- the chief engineer's bypass
// ---------------------------------------------------------------------------

// A seed whose first draw of [0, 8] is (or is not) above 2.
std::uint32_t SeedWhereBypass(bool succeeds) {
  // Seeds are tried from 1 upward, reseeding each time, until the first draw mod 9 lands on the
  // wanted side of 2; the loop ends only when such a seed exists.
  for (std::uint32_t seed = 1;; ++seed) {
    GameSrand(seed);
    if ((GameRand() % 9 > 2) == succeeds) return seed;
  }
}

TEST_F(ShieldBridgeTest, BypassButtonsStandForTheShieldsHoldingPower) {
  SetShip(0, {0, 300, 0, 700});
  // After NONE comes one button for each shield that holds power, here shields 2 and 4 with 300
  // and 700, placed 75 pixels apart from x = 158.
  OfferShieldBypassButtons(*bridge_);
  EXPECT_EQ(M().commandState, 26);
  ASSERT_EQ(Labels(), (std::vector<std::string>{"NONE", "2", "4"}));
  EXPECT_EQ(controls_.buttons[0].x, 158);
  EXPECT_EQ(controls_.buttons[1].x, 233);
  EXPECT_EQ(controls_.buttons[2].x, 308);

  // NONE leaves the shields as they were and records the power warning as shown.
  Press(0);
  EXPECT_EQ(M().powerWarningShown, 1);
  EXPECT_EQ(M().commandState, 0);
  EXPECT_EQ(M().shields, (ShieldStrengths{0, 300, 0, 700}));
}

TEST_F(ShieldBridgeTest, ASuccessfulBypassLowersTheChosenShield) {
  SetShip(0, {0, 300, 0, 700});
  OfferShieldBypassButtons(*bridge_);
  // The seed is set after the buttons are offered, so the press makes the first draw, and that
  // draw succeeds.
  GameSrand(SeedWhereBypass(true));
  const int before = region_->now;
  Press(2);
  EXPECT_TRUE(Said("msg 1,0 Message from Chief Engineer:"));
  EXPECT_TRUE(Said("msg 2,0 Attempting bypass of shield 4"));
  EXPECT_TRUE(Said("msg 3,0 Bypass successful - shield lowered - power restored."));
  EXPECT_EQ(M().shields, (ShieldStrengths{0, 300, 0, 0}));
  // Shield 4's 700 returns to the empty pool; the 300 left in shield 2 adds nothing to the upkeep.
  EXPECT_EQ(M().GetPower(), 700 - Upkeep(before));
  EXPECT_EQ(controls_.pauses.front(), 1500);
  EXPECT_EQ(M().commandState, 0);
}

TEST_F(ShieldBridgeTest, AFailedBypassCostsCrew) {
  SetShip(0, {0, 300, 0, 700});
  const int crew = M().crew;
  OfferShieldBypassButtons(*bridge_);
  // The casualty figure is replayed: the first draw fails the bypass and the second gives 2 + draw
  // % 10, from 2 to 11. Reseeding before the press makes the press see the same draws.
  const std::uint32_t seed = SeedWhereBypass(false);
  GameSrand(seed);
  GameRand();
  const int casualties = 2 + GameRand() % 10;
  GameSrand(seed);
  Press(1);
  EXPECT_TRUE(Said("msg 2,0 Attempting bypass of shield 2"));
  EXPECT_TRUE(Said("msg 3,0 There was an explosion in engineering."));
  EXPECT_TRUE(Said("msg 4,0 Fires under control, but we had " + std::to_string(casualties) +
                   " casualties."));
  EXPECT_EQ(M().crew, crew - casualties);
  EXPECT_EQ(M().shields, (ShieldStrengths{0, 300, 0, 700}));

  // Never more casualties than there are crew.
  SetShip(0, {0, 300, 0, 700});
  // With one crew member left, the loss is floored so that crew ends at 0.
  M().crew = 1;
  OfferShieldBypassButtons(*bridge_);
  GameSrand(seed);
  Press(1);
  EXPECT_EQ(M().crew, 0);
}

}  // namespace
