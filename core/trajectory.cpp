/*
 * Implements straight sector paths. A CTrajectory either aims from a start at an end, deriving the
 * step count and per-step increments, or takes steps and increments from a course and derives the
 * end. Positions are always recomputed from the start, and bearing and distance come from the
 * start and end points. FirstBlockOnPath walks the intermediate positions against the region's
 * sector codes.
 */
#include "core/trajectory.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/region.h"

namespace {

// Half away from zero, by the sign of the increment.
int RoundAway(double x, double increment) {
  // Adding or subtracting 0.5 and truncating toward zero gives 1.5 → 2 and -1.5 → -2. Since x is i
  // times the increment with i not negative, the increment's sign is x's.
  return static_cast<int>(increment < 0 ? x - 0.5 : x + 0.5);
}

int BearingOf(int dRowUp, int dCol) {
  const double angle = std::atan2(static_cast<double>(dRowUp), static_cast<double>(dCol));
  // Shifts atan2's result to a positive range and scales radians to tenths of a degree; adding
  // 1800 and the modulo put 0 along increasing column. Straight up (dRowUp 1, dCol 0) gives t of
  // 2700 and bearing 900.
  const int t = static_cast<int>((angle + 3.14159) * 572.9582790879778 + 0.05);
  return (t + 1800) % 3600;
}

}  // namespace

void CTrajectory::SetEnd(int endRow, int endCol) {
  endRow_ = endRow;
  endCol_ = endCol;
  const int dr = endRow - startRow_;
  const int dc = endCol - startCol_;
  // The longer axis advances exactly one sector per step: from (2,2) to (5,8) gives 6 steps, with
  // increments 0.5 and 1.
  steps_ = std::max(std::abs(dr), std::abs(dc));
  // A zero-length path gets zero increments instead of dividing by zero steps.
  rowIncrement_ = steps_ == 0 ? 0.0 : static_cast<double>(dr) / steps_;
  colIncrement_ = steps_ == 0 ? 0.0 : static_cast<double>(dc) / steps_;
}

void CTrajectory::SetSteps(int steps, double rowIncrement, double colIncrement) {
  steps_ = steps;
  rowIncrement_ = rowIncrement;
  colIncrement_ = colIncrement;
  // The end follows from the rounded position after the last step, so Bearing and Distance measure
  // that point.
  const TrajectoryPoint end = PositionAt(steps);
  endRow_ = end.row;
  endCol_ = end.col;
}

TrajectoryPoint CTrajectory::PositionAt(int i) const {
  return TrajectoryPoint{startRow_ + RoundAway(i * rowIncrement_, rowIncrement_),
                         startCol_ + RoundAway(i * colIncrement_, colIncrement_)};
}

int CTrajectory::Bearing() const {
  if (endRow_ == startRow_ && endCol_ == startCol_) return 0;
  return BearingOf(startRow_ - endRow_, endCol_ - startCol_);
}

int CTrajectory::Distance() const {
  const double dr = endRow_ - startRow_;
  const double dc = endCol_ - startCol_;
  // The Euclidean length in tenths of a sector, rounded; 3 rows and 4 columns give 50.
  return static_cast<int>(std::sqrt(dr * dr + dc * dc) * 10 + 0.05);
}

int CTrajectory::DistanceAt(int i) const {
  const double dr = i * rowIncrement_;
  const double dc = i * colIncrement_;
  // This uses the unrounded displacement after i steps, not the rounded position PositionAt gives.
  return static_cast<int>(std::sqrt(dr * dr + dc * dc) * 10 + 0.05);
}

StepVector CourseStepVector(int courseTenths) {
  // Converts tenths of a degree to radians.
  const double theta = 2 * courseTenths * 0.0008726638888888889;
  const double s = std::sin(theta), c = std::cos(theta);
  StepVector v;
  // The larger of sine and cosine sets a major axis of one sector per step. Row is negated because
  // bearings grow towards decreasing row, so course 900 gives row -1 and column about 0.
  if (std::fabs(s) < std::fabs(c)) {
    v.colIncrement = c >= 0 ? 1.0 : -1.0;
    v.rowIncrement = -s / std::fabs(c);
  } else {
    v.rowIncrement = s >= 0 ? -1.0 : 1.0;
    v.colIncrement = c / std::fabs(s);
  }
  return v;
}

int BearingBetween(int fromRow, int fromCol, int toRow, int toCol) {
  if (fromRow == toRow && fromCol == toCol) return 0;
  return BearingOf(fromRow - toRow, toCol - fromCol);
}

std::optional<TrajectoryPoint> FirstBlockOnPath(const CTrajectory& path, const CRegion& region,
                                                std::initializer_list<int> blocking) {
  // Starting at step 1 and stopping before Steps() leaves both end points untested.
  for (int i = 1; i < path.Steps(); ++i) {
    const TrajectoryPoint at = path.PositionAt(i);
    // SectorAt reads a position outside the quadrant as Empty.
    const int code = region.SectorAt(at.row, at.col);
    for (int kind : blocking) {
      if (code == kind) return at;
    }
  }
  return std::nullopt;
}
