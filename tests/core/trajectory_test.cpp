#include "core/trajectory.h"

#include <gtest/gtest.h>

#include <cmath>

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
