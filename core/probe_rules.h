// The arithmetic of the recon probes: how many the ship carries, what a
// launch may spend, the path a probe flies and the enemy's chance of
// shooting it down. The dialogue and the flight itself live on the bridge.
#pragma once

#include "core/mission.h"
#include "core/trajectory.h"

// The chief engineer objects to a launch that leaves less main power than
// this.
constexpr int kProbePowerReserve = 50;

// The number the next probe carries with `probesLeft` still aboard.
constexpr int ProbeNumber(int probesLeft) { return CMission::kProbeLoad + 1 - probesLeft; }

enum class ProbeLaunchVerdict {
  Launch,
  NoPower,         // nothing was given to the probe: the order is dropped
  NotEnoughPower,  // more than main power
  DangerouslyLow,  // the reserve would be touched
};
// Whether a probe may take `power` units out of `mainPower`.
ProbeLaunchVerdict JudgeProbeLaunch(int power, int mainPower);

// A probe's path from the ship's absolute position along a course (tenths of
// a degree), one sector along the major axis per step: the probe stands at
// PositionAt(n) during step n. It has as many steps as the power budget.
CTrajectory ProbePath(int row, int col, int courseTenths, int budget);

// Contact holds only over rows and columns 1 to 99: for a probe the region's
// row 0 and column 0 are already beyond it.
constexpr bool ProbeInContact(const TrajectoryPoint& p) {
  return p.row >= 1 && p.row <= 99 && p.col >= 1 && p.col <= 99;
}

// The chance in 100 that the Krellans of a quadrant shoot down a probe that
// enters it: 5 per vessel, at most 20.
int ProbeLossChance(int krellans);
