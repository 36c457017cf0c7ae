/*
 * Checks the probe rules as plain functions over small numbers: the launch verdict from the
 * probe's power against main power, the loss chance by Krellan count, the bounds of contact, the
 * path along a course, and probe numbering. Every case is a table of inputs with the result
 * expected, and none touches a region.
 */
#include "core/probe_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ProbeRules, LaunchKeepsTheChiefEngineersReserve) {
  using V = ProbeLaunchVerdict;
  const struct {
    int power, mainPower;
    V verdict;
  } cases[] = {
      {100, 150, V::Launch},
      {101, 150, V::DangerouslyLow},
      {150, 150, V::DangerouslyLow},
      {151, 150, V::NotEnoughPower},
      {0, 150, V::NoPower},
      {1, 51, V::Launch},
      {1, 50, V::DangerouslyLow},
      {4950, 5000, V::Launch},
      {5000, 4999, V::NotEnoughPower},
      {0, 0, V::NoPower},
  };
  for (const auto& c : cases)
    EXPECT_EQ(JudgeProbeLaunch(c.power, c.mainPower), c.verdict)
        << c.power << " of " << c.mainPower;
}

TEST(ProbeRules, LossChanceGrowsWithTheKrellansUpToAFifth) {
  // The chance is 5 per Krellan, capped at 20 from four Krellans on.
  const int expected[10] = {0, 5, 10, 15, 20, 20, 20, 20, 20, 20};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(ProbeLossChance(k), expected[k]) << k;
}

// Rows and columns 1 to 99 inclusive keep contact; 0 and 100 lose it.
TEST(ProbeRules, ContactHoldsInsideRowsAndColumnsOneTo99) {
  const struct {
    int row, col;
    bool inContact;
  } cases[] = {
      {1, 1, true},     {99, 99, true},   {0, 50, false},  {50, 0, false},
      {100, 50, false}, {50, 100, false}, {-1, 50, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProbeInContact({c.row, c.col}), c.inContact) << c.row << "," << c.col;
}

TEST(ProbeRules, PathFollowsTheCourseOneSectorAlongTheMajorAxis) {
  const struct {
    int row, col, course;
    std::vector<TrajectoryPoint> positions;  // steps 0, 1, 2, ...
  } cases[] = {
      {44, 95, 0, {{44, 95}, {44, 96}, {44, 97}, {44, 98}, {44, 99}, {44, 100}}},
      {3, 50, 900, {{3, 50}, {2, 50}, {1, 50}, {0, 50}}},
      {50, 50, 1800, {{50, 50}, {50, 49}, {50, 48}}},
      {50, 50, 2700, {{50, 50}, {51, 50}, {52, 50}}},
      {50, 50, 450, {{50, 50}, {49, 51}, {48, 52}}},
      // 30 degrees: the row moves 0.577 of a sector a step, rounded away
      // from zero from the start.
      {50, 50, 300, {{50, 50}, {49, 51}, {49, 52}, {48, 53}, {48, 54}}},
  };
  for (const auto& c : cases) {
    const CTrajectory path = ProbePath(c.row, c.col, c.course, 25);
    // The path length is the step count given, whatever the course.
    EXPECT_EQ(path.Steps(), 25);
    for (std::size_t n = 0; n < c.positions.size(); ++n) {
      const TrajectoryPoint p = path.PositionAt(static_cast<int>(n));
      EXPECT_EQ(p, c.positions[n])
          << "course " << c.course << " step " << n << ": " << p.row << "," << p.col;
    }
  }
}

TEST(ProbeRules, ProbesAreNumberedFromTheFullStock) {
  // Numbers count up as the stock falls: a full stock launches probe 1, and a single probe left is
  // number 5.
  EXPECT_EQ(ProbeNumber(CMission::kProbeLoad), 1);
  EXPECT_EQ(ProbeNumber(1), 5);
}

}  // namespace
