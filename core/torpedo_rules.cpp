#include "core/torpedo_rules.h"

#include <algorithm>

#include "core/game_random.h"

int TorpedoDamage() { return GameRandBetween(kTorpedoDamageMin, kTorpedoDamageMax); }

TargetCalculation CalculateTarget(int shipRow, int shipCol, int qr, int qc, int sr, int sc) {
  TargetCalculation calc;
  calc.target = TrajectoryPoint{(qr - 1) * 10 + (sr - 1), (qc - 1) * 10 + (sc - 1)};
  CTrajectory path(shipRow, shipCol);
  path.SetEnd(calc.target.row, calc.target.col);
  calc.bearing = path.Bearing();
  calc.distance = path.Distance();
  return calc;
}

TargetOffset DrawTransferOffset(int distance) {
  TargetOffset offset;
  if (BeyondTopSpeed(distance)) return offset;
  const int r = GameRandBetween(0, 99);
  if (distance >= kNearOffsetDistance && r < kOffsetChance) {
    offset.row = GameRandBetween(-1, 1);
    offset.col = GameRandBetween(-1, 1);
  }
  if (distance > kFarOffsetDistance && r < kOffsetChance) {
    offset.row = GameRandBetween(-2, 2);
    offset.col = GameRandBetween(-2, 2);
  }
  return offset;
}

TrajectoryPoint ApplyTransferOffset(TrajectoryPoint target, TargetOffset offset) {
  if (offset.row == 0 || offset.col == 0) return target;
  return TrajectoryPoint{std::clamp(target.row + offset.row, 0, 99),
                         std::clamp(target.col + offset.col, 0, 99)};
}

std::optional<TrajectoryPoint> TransferTarget(const TargetCalculation& calc, bool accepted) {
  if (!accepted || BeyondTopSpeed(calc.distance)) return std::nullopt;
  return ApplyTransferOffset(calc.target, DrawTransferOffset(calc.distance));
}
