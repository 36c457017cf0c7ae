// The arithmetic of the torpedoes and of the target calculator that has no
// dialogue in it: the damage a torpedo does, the calculator's figures, its
// top-speed limit and the error the helm makes when it takes a calculated
// course over.
#pragma once

#include <optional>

#include "core/trajectory.h"

// A torpedo that hits a vessel or a planet does damage in this range.
constexpr int kTorpedoDamageMin = 250;
constexpr int kTorpedoDamageMax = 749;
// The damage of one hit: one draw.
int TorpedoDamage();

// The calculator's figures for a target given as quadrant and sector (all
// 1..10) from the ship's absolute position (0..99): bearing in tenths of a
// degree, distance in tenths of a sector (hundredths of a quadrant).
struct TargetCalculation {
  TrajectoryPoint target;  // absolute, 0..99
  int bearing = 0;
  int distance = 0;
};
TargetCalculation CalculateTarget(int shipRow, int shipCol, int qr, int qc, int sr, int sc);

// Beyond this distance (9.9 quadrants) no warp setting reaches the target,
// so the helm refuses the transfer whatever the answer.
constexpr int kTopSpeedDistance = 990;
constexpr bool BeyondTopSpeed(int distance) { return distance > kTopSpeedDistance; }

// The helm lays in a far course less exactly. From this distance a quarter
// of the transfers are off by a sector, beyond the next one by up to two.
constexpr int kNearOffsetDistance = 301;
constexpr int kFarOffsetDistance = 500;
constexpr int kOffsetChance = 25;  // in 100

struct TargetOffset {
  int row = 0;
  int col = 0;
  friend bool operator==(const TargetOffset&, const TargetOffset&) = default;
};
// The offset of a transfer the captain accepted, for a target within top
// speed: always one draw for the chance, then a pair for the near offset and
// beyond kFarOffsetDistance another pair that replaces it. No draw at all
// beyond top speed.
TargetOffset DrawTransferOffset(int distance);
// The target moves only when both offsets are nonzero, and stays inside the
// region.
TrajectoryPoint ApplyTransferOffset(TrajectoryPoint target, TargetOffset offset);
// The calculator's answer: where navigation goes, or nothing when the
// transfer is cancelled (the captain said no, or the target is out of
// reach); draws only for an accepted transfer within top speed.
std::optional<TrajectoryPoint> TransferTarget(const TargetCalculation& calc, bool accepted);
