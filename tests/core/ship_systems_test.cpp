// The ship-system rules alone: the arcs the shields cover, the figures of the
// shield allocations and the repair rates. The bridge's dialogues over them are
// tested with the bridge.
#include "core/ship_systems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/trajectory.h"

namespace {

// --- arcs
// -----------------------------------------------------------------------------------------

TEST(ShieldArcs, EachArcAndEveryBoundaryFromTheHeading) {
  struct Case {
    int heading, bearing;
    FacingPair facing;
  };
  const std::vector<Case> cases = {
      {0, 0, {1, 0}},
      {0, 449, {1, 0}},
      {0, 450, {1, 2}},
      {0, 451, {2, 0}},
      {0, 900, {2, 0}},
      {0, 1349, {2, 0}},
      {0, 1350, {2, 3}},
      {0, 1351, {3, 0}},
      {0, 1800, {3, 0}},
      {0, 2250, {3, 4}},
      {0, 2700, {4, 0}},
      {0, 3149, {4, 0}},
      {0, 3150, {4, 1}},
      {0, 3151, {1, 0}},
      {0, 3599, {1, 0}},
      // The arcs turn with the ship; a negative difference wraps round.
      {900, 0, {4, 0}},
      {900, 1350, {1, 2}},
      {3500, 350, {1, 2}},
      {1800, 0, {3, 0}},
      {2700, 450, {2, 3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FacingShields(c.heading, c.bearing), c.facing)
        << "heading " << c.heading << " bearing " << c.bearing;
    EXPECT_EQ(ShieldFacing(c.heading, c.bearing), c.facing.first);
  }
}

TEST(ShieldArcs, BearingsBetweenSectors) {
  struct Case {
    int toRow, toCol, bearing;
  };
  // From sector (5,5): rows grow downwards, so a smaller row lies at 90 degrees.
  const std::vector<Case> cases = {
      {5, 6, 0}, {4, 6, 450}, {4, 5, 900}, {5, 4, 1800}, {6, 5, 2700}, {6, 6, 3150}, {5, 5, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BearingBetween(5, 5, c.toRow, c.toCol), c.bearing) << c.toRow << "," << c.toCol;
}

// --- allocation figures
// --------------------------------------------------------------------------------

TEST(ShieldPlans, TotalIsSpreadEvenlyWithinPowerAndCapacity) {
  struct Case {
    int available, requested;
    ShieldStrengths atStart;
    ShieldRefusal refusal;
    ShieldStrengths shields;
    int power;
  };
  const std::vector<Case> cases = {
      {5000, 4001, {}, ShieldRefusal::OverCapacity, {}, 0},
      {3000, 4001, {}, ShieldRefusal::OverCapacity, {}, 0},
      {3000, 3500, {}, ShieldRefusal::NotThatMuchPower, {}, 0},
      {5000, 4000, {}, ShieldRefusal::None, {1000, 1000, 1000, 1000}, 1000},
      {3000, 3000, {}, ShieldRefusal::None, {750, 750, 750, 750}, 0},
      {5000, 1001, {}, ShieldRefusal::None, {250, 250, 250, 250}, 4000},
      // 3 / 4 is nothing: all shield power goes back to the pool.
      {1000, 3, {100, 100, 100, 100}, ShieldRefusal::None, {0, 0, 0, 0}, 1000},
      {1000, 3, {0, 0, 0, 0}, ShieldRefusal::Unchanged, {}, 0},
      {1000, 400, {100, 100, 100, 100}, ShieldRefusal::Unchanged, {}, 0},
  };
  for (const Case& c : cases) {
    const ShieldPlan plan = PlanTotal(c.available, c.requested, c.atStart);
    SCOPED_TRACE(std::to_string(c.requested) + " of " + std::to_string(c.available));
    EXPECT_EQ(plan.refusal, c.refusal);
    if (plan.Accepted()) {
      EXPECT_EQ(plan.shields, c.shields);
      EXPECT_EQ(plan.power, c.power);
    }
  }
}

TEST(ShieldPlans, IndividualFiguresAreCheckedInOrder) {
  struct Case {
    int available;
    ShieldStrengths requested, atStart;
    ShieldRefusal refusal;
    int power;
  };
  const std::vector<Case> cases = {
      {5000, {2000, 2000, 0, 0}, {}, ShieldRefusal::None, 1000},
      {5000, {2001, 0, 0, 0}, {}, ShieldRefusal::ExcessiveSingle, 0},
      // An excessive shield is named before a lack of power.
      {100, {0, 0, 0, 2001}, {}, ShieldRefusal::ExcessiveSingle, 0},
      {3000, {1000, 1000, 1000, 1}, {}, ShieldRefusal::NotEnoughPower, 0},
      {5000, {2000, 2000, 1, 0}, {}, ShieldRefusal::OverCapacity, 0},
      {800, {100, 100, 100, 100}, {100, 100, 100, 100}, ShieldRefusal::Unchanged, 0},
      {800, {0, 0, 0, 800}, {100, 100, 100, 100}, ShieldRefusal::None, 0},
  };
  for (const Case& c : cases) {
    const ShieldPlan plan = PlanIndividual(c.available, c.requested, c.atStart);
    EXPECT_EQ(plan.refusal, c.refusal) << c.requested[0] << "/" << c.requested[3];
    if (plan.Accepted()) {
      EXPECT_EQ(plan.shields, c.requested);
      EXPECT_EQ(plan.power, c.power);
    }
  }
}

TEST(ShieldPlans, ThreatSplitGivesEachCountItsShareUpToTwoThousand) {
  EXPECT_EQ(SplitByThreats(3000, {2, 0, 1, 0}), (ShieldStrengths{2000, 0, 1000, 0}));
  EXPECT_EQ(SplitByThreats(4000, {2, 0, 1, 0}), (ShieldStrengths{2000, 0, 1333, 0}));
  EXPECT_EQ(SplitByThreats(1001, {1, 1, 1, 1}), (ShieldStrengths{250, 250, 250, 250}));
  EXPECT_EQ(SplitByThreats(3000, {0, 0, 0, 0}), (ShieldStrengths{0, 0, 0, 0}));
}

// --- repairs
// ------------------------------------------------------------------------------------

TEST(DamageRulesTest, AmountRepairedIsTheAmountPlusOneWithinPowerAndDamage) {
  const struct {
    int asked, power, damage, repaired;
  } cases[] = {
      {49, 4000, 50, 50},   // the one extra finishes the job
      {200, 4000, 50, 50},  // never more than the damage
      {100, 30, 400, 30},   // never more than the power
      {10, 4000, 400, 11},  // ten asked, eleven repaired
      {0, 4000, 50, 0},     // nothing ordered
      {10, 0, 50, 0},       // no power, no repair
      {10, -5, 50, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RepairAmount(c.asked, c.power, c.damage), c.repaired)
        << c.asked << " " << c.power << " " << c.damage;
}

TEST(DamageRulesTest, RepairPerStepByCrewConditionAndStepKind) {
  std::vector<int> quiet, red, redHalfCrew, quietHalfCrew, warpRed, docked;
  for (int d = 0; d < 20; ++d) {
    quiet.push_back(RepairPerStep(d, 430, 1, false));
    red.push_back(RepairPerStep(d, 430, 0, false));
    quietHalfCrew.push_back(RepairPerStep(d, 215, 1, false));
    redHalfCrew.push_back(RepairPerStep(d, 215, 0, false));
    warpRed.push_back(RepairPerStep(d, 430, 0, true));
    docked.push_back(RepairPerStep(d, 430, 2, false));
  }
  // Full crew in a quiet quadrant: 20 at the lowest draw, never above 58.
  EXPECT_EQ(quiet.front(), 20);
  EXPECT_EQ(quiet[10], 40);
  EXPECT_LE(*std::max_element(quiet.begin(), quiet.end()), 58);
  EXPECT_GE(quiet.back(), 57);
  // With the enemy present a third of that docked and half of it quiet.
  EXPECT_EQ(red.front(), 10);
  EXPECT_EQ(docked.front(), 30);
  EXPECT_EQ(docked[10], 60);
  // Half the crew halves every rate.
  EXPECT_EQ(quietHalfCrew, red);
  EXPECT_EQ(redHalfCrew.front(), 5);
  EXPECT_EQ(redHalfCrew[10], 10);
  // A warp step is a twelfth: 0 to 2 hundredths.
  EXPECT_EQ(warpRed.front(), 0);
  EXPECT_EQ(warpRed.back(), 2);
  EXPECT_TRUE(std::is_sorted(warpRed.begin(), warpRed.end()));
  // Nobody aboard repairs nothing.
  EXPECT_EQ(RepairPerStep(19, 0, 2, false), 0);
}

}  // namespace
