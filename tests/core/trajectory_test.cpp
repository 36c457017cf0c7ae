#include "core/trajectory.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/region.h"
#include "core/world_types.h"

namespace {

TEST(Trajectory, CourseFortyFiveStepsAlongTheDiagonal) {
  const StepVector v = CourseStepVector(450);
  CTrajectory t(50, 50);
  t.SetSteps(3, v.rowIncrement, v.colIncrement);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(t.PositionAt(i), (TrajectoryPoint{50 - i, 50 + i})) << i;
}

TEST(Trajectory, CourseThirtyAtHalfCFactorRoundsFromTheStartEachStep) {
  const StepVector v = CourseStepVector(300);
  EXPECT_DOUBLE_EQ(v.colIncrement, 1.0);
  EXPECT_NEAR(v.rowIncrement, -0.57735, 1e-4);
  CTrajectory t(50, 20);
  t.SetSteps(5, v.rowIncrement, v.colIncrement);
  // Rows: -0.577 -> -1, -1.155 -> -1, -1.732 -> -2, -2.309 -> -2, -2.887 -> -3.
  const int rows[5] = {49, 49, 48, 48, 47};
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(t.PositionAt(i), (TrajectoryPoint{rows[i - 1], 20 + i})) << i;
}

TEST(Trajectory, StepVectorsOfTheCardinalCourses) {
  const struct {
    int course;
    double row, col;
  } cases[] = {{0, 0, 1}, {900, -1, 0}, {1800, 0, -1}, {2700, 1, 0}};
  for (const auto& c : cases) {
    const StepVector v = CourseStepVector(c.course);
    // pi is taken as 3.14159, so the axes are off by a few millionths.
    EXPECT_NEAR(v.rowIncrement, c.row, 1e-5) << c.course;
    EXPECT_NEAR(v.colIncrement, c.col, 1e-5) << c.course;
  }
}

TEST(Trajectory, EndPointsGiveStepsBearingAndDistance) {
  CTrajectory t(10, 10);
  t.SetEnd(10, 10);
  EXPECT_EQ(t.Steps(), 0);
  EXPECT_EQ(t.Bearing(), 0);
  EXPECT_EQ(t.Distance(), 0);
  t.SetEnd(4, 10);  // straight up
  EXPECT_EQ(t.Steps(), 6);
  EXPECT_EQ(t.Bearing(), 900);
  EXPECT_EQ(t.Distance(), 60);
  t.SetEnd(10, 0);  // left
  EXPECT_EQ(t.Bearing(), 1800);
  t.SetEnd(13, 14);  // 3 down, 4 right: 5 sectors
  EXPECT_EQ(t.Steps(), 4);
  EXPECT_EQ(t.Distance(), 50);
  EXPECT_EQ(t.DistanceAt(4), 50);
  EXPECT_EQ(t.PositionAt(4), (TrajectoryPoint{13, 14}));
  EXPECT_EQ(BearingBetween(10, 10, 9, 11), 450);
  EXPECT_EQ(BearingBetween(10, 10, 11, 10), 2700);
}

}  // namespace

// The path test: the sectors strictly between the start and the end, in the
// current quadrant, against the kinds each caller names.
TEST(TrajectoryPath, OnlyTheSectorsBetweenStartAndEndAndOnlyTheNamedKinds) {
  CRegion region;
  region.SetSector(Ship, 5, 2);
  region.SetSector(Star, 5, 5);
  region.SetSector(Krellan, 5, 9);  // the target at the end
  region.SetSector(Mine, 3, 4);
  CTrajectory along(5, 2);
  along.SetEnd(5, 9);  // steps 1..6 look at columns 3..8

  const auto star = FirstBlockOnPath(along, region, {Star, Starbase, Planet});
  ASSERT_TRUE(star.has_value());
  EXPECT_EQ(*star, (TrajectoryPoint{5, 5}));
  // The same path for a caller whom stars do not stop.
  EXPECT_TRUE(PathIsClear(along, region, {Starbase, Planet, Mine}));
  // Neither the end (a vessel there) nor the start (the ship) is looked at.
  EXPECT_TRUE(PathIsClear(along, region, {Krellan, Ship}));

  struct Case {
    const char* what;
    int endRow, endCol;
    bool clear;
  };
  const Case cases[] = {
      {"a neighbour: no step between", 5, 3, true},
      {"the diagonal past the mine", 1, 6, false},  // steps reach (3,4)
      {"the same sector: no steps", 5, 2, true},
      {"beyond the star", 5, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTrajectory path(5, 2);
    path.SetEnd(c.endRow, c.endCol);
    EXPECT_EQ(PathIsClear(path, region, {Star, Mine}), c.clear);
  }
}

TEST(TrajectoryPath, PositionsOutsideTheQuadrantCountAsEmpty) {
  CRegion region;
  // Everything inside the quadrant would block; the path leaves it at once.
  for (int r = 1; r <= 10; ++r)
    for (int c = 1; c <= 10; ++c) region.SetSector(Star, r, c);
  CTrajectory out(1, 1);
  out.SetSteps(5, -1.0, 0.0);  // upwards from the top row: rows 0, -1, ...
  EXPECT_TRUE(PathIsClear(out, region, {Star}));
  EXPECT_FALSE(PathIsClear(out, region, {Empty}));
}
