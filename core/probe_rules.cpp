/*
 * Checks whether a probe launch may go ahead, builds the path a probe flies from a course and
 * power budget, and gives a quadrant's chance of shooting a probe down.
 */
#include "core/probe_rules.h"

namespace {

constexpr int kLossChancePerKrellan = 5;
// From this many vessels on, more do not make a quadrant more dangerous.
constexpr int kKrellansForMaxLoss = 5;
constexpr int kMaxLossChance = 20;

}  // namespace

ProbeLaunchVerdict JudgeProbeLaunch(int power, int mainPower) {
  if (power <= 0) return ProbeLaunchVerdict::NoPower;
  if (power > mainPower) return ProbeLaunchVerdict::NotEnoughPower;
  // The checks run in this order, so a zero order is dropped before any power test. For example,
  // 80 out of 120 leaves 40, which is below the reserve and gives DangerouslyLow.
  if (mainPower - power < kProbePowerReserve) return ProbeLaunchVerdict::DangerouslyLow;
  return ProbeLaunchVerdict::Launch;
}

CTrajectory ProbePath(int row, int col, int courseTenths, int budget) {
  const StepVector v = CourseStepVector(courseTenths);
  CTrajectory path(row, col);
  path.SetSteps(budget, v.rowIncrement, v.colIncrement);
  return path;
}

int ProbeLossChance(int krellans) {
  // For example, 3 vessels give 15; 5 or more give the cap of 20.
  if (krellans < kKrellansForMaxLoss) return kLossChancePerKrellan * krellans;
  return kMaxLossChance;
}
