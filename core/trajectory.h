// A straight path across the sectors of the region: from a start position,
// a number of steps each adding a row and a column increment. Navigation,
// torpedoes, phasers, probes, the tractor beam and the enemy all move and
// aim along these.
//
// Angles are in tenths of a degree, 0 towards increasing column and 900
// towards decreasing row; distances in tenths of a sector (100 = the width of
// a quadrant).
#pragma once

#include <initializer_list>
#include <optional>

class CRegion;

struct TrajectoryPoint {
  int row = 0;
  int col = 0;
  friend bool operator==(const TrajectoryPoint&, const TrajectoryPoint&) = default;
};

class CTrajectory {
 public:
  CTrajectory() = default;
  CTrajectory(int startRow, int startCol) : startRow_(startRow), startCol_(startCol) {}

  void SetStart(int row, int col) {
    startRow_ = row;
    startCol_ = col;
  }
  // Aims at an end point: as many steps as the longer of the two distances.
  void SetEnd(int endRow, int endCol);
  // Sets the steps directly (a course and a C-factor).
  void SetSteps(int steps, double rowIncrement, double colIncrement);

  // The position after i steps; each coordinate is rounded half away from
  // zero from the start, so the path never drifts.
  TrajectoryPoint PositionAt(int i) const;
  int Bearing() const;
  int Distance() const;
  int DistanceAt(int i) const;

  int StartRow() const { return startRow_; }
  int StartCol() const { return startCol_; }
  int EndRow() const { return endRow_; }
  int EndCol() const { return endCol_; }
  int Steps() const { return steps_; }
  double RowIncrement() const { return rowIncrement_; }
  double ColIncrement() const { return colIncrement_; }

 private:
  int startRow_ = 0;
  int startCol_ = 0;
  int endRow_ = 0;
  int endCol_ = 0;
  int steps_ = 0;
  double rowIncrement_ = 0.0;
  double colIncrement_ = 0.0;
};

// The per-step increments of a course: one sector along the major axis.
struct StepVector {
  double rowIncrement = 0.0;
  double colIncrement = 0.0;
};
StepVector CourseStepVector(int courseTenths);

// The bearing from one position to another (0 when they coincide).
int BearingBetween(int fromRow, int fromCol, int toRow, int toCol);

// The path test of the weapons, the tractor beam and the enemy: walks the
// positions after steps 1 to Steps() - 1 (neither the start nor the end is
// looked at) over the current quadrant's sectors and returns the first one
// whose sector code is one of the blocking kinds the caller names. A position
// outside the quadrant counts as Empty. Nothing when the path is clear.
std::optional<TrajectoryPoint> FirstBlockOnPath(const CTrajectory& path, const CRegion& region,
                                                std::initializer_list<int> blocking);
inline bool PathIsClear(const CTrajectory& path, const CRegion& region,
                        std::initializer_list<int> blocking) {
  return !FirstBlockOnPath(path, region, blocking).has_value();
}
