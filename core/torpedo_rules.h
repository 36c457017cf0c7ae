// The arithmetic of the torpedoes and of the target calculator that has no
// dialogue in it: the computer's locks and how it shares a salvo over them,
// a torpedo's flight from sector to sector, the damage a torpedo does, the
// calculator's figures, its top-speed limit and the error the helm makes
// when it takes a calculated course over. The records here belong to
// whoever runs a torpedo order and die with it (a saved mission never holds
// them).
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/trajectory.h"

class CRegion;

// --- the salvo -------------------------------------------------------------------------------

// A salvo holds at most this many torpedoes.
constexpr int kTorpedoSalvoMax = 5;
// Each torpedo launched costs main power.
constexpr int kPowerPerTorpedo = 5;
// The lock-on table: the fifteen contacts and a Krellan base.
constexpr int kLockSlots = 16;

// One target the computer locked on to.
struct TorpedoLock {
  int bearing = 0;   // tenths of a degree from the ship
  int distance = 0;  // tenths of a sector
  int strength = 0;  // the target's power; 0 for a Krellan base
  int score = 0;     // the priority of automatic fire (AssignSalvo)
};

// The computer's locks in the ship's quadrant, in order: every active, seen
// contact slot with strength above 0 outside the ship's sector (only those
// within two sectors while the Short Range Sensors are out), then the base of
// a Krellan-held planet under the same sector rules. With requireClearPath a
// target behind a star, a starbase or a planet is left out (mines and
// vessels do not block a torpedo).
std::vector<TorpedoLock> LockOn(const CRegion& region, bool requireClearPath);

// The priority of a lock in automatic fire: near targets first, then the
// strong ones.
int SalvoScore(int distance, int strength);

// One torpedo of the launch list. A course of kNoTorpedo marks a slot that is
// empty or whose torpedo has ended.
struct TorpedoRecord {
  static constexpr int kNoTorpedo = -1;
  int course = kNoTorpedo;  // tenths of a degree
  int row = 0;              // the sector it is in, 1..10
  int col = 0;
  int startRow = 0;  // the ship's sector at launch
  int startCol = 0;
  int steps = 0;
  double colIncrement = 0.0;
  double rowIncrement = 0.0;
  bool Live() const { return course != kNoTorpedo; }
};
using LaunchList = std::array<TorpedoRecord, kTorpedoSalvoMax>;

void ClearLaunchList(LaunchList& list);
int TorpedoesIn(const LaunchList& list);
// A torpedo leaving the ship's sector on a course.
TorpedoRecord LaunchTorpedo(int course, int shipRow, int shipCol);
// One step of flight; false when it left the quadrant (and has ended).
bool AdvanceTorpedo(TorpedoRecord& torpedo);

// A lock scoring this much is worth a torpedo of its own, as long as no lock
// scores below kLowScore.
constexpr int kTopScore = 400;
constexpr int kLowScore = 300;

// Automatic fire: scores the locks, sorts them (an exchange sort, highest
// first, that may swap locks of equal score exactly as the computer always
// has), gives one torpedo to each top lock (score 400 or more) when no lock
// scores below 300, and the rest in turn from the first lock on. Fills the
// launch list (cleared first) with `count` torpedoes aimed along the
// bearings of their locks.
void AssignSalvo(std::vector<TorpedoLock>& locks, int count, int shipRow, int shipCol,
                 LaunchList& list);

// --- hits --------------------------------------------------------------------------------------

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
