/*
 * Turns the region's seen targets into torpedo locks, scores and sorts them, and fills a launch
 * list for automatic fire. Each torpedo then flies by recomputing its position from its launch
 * sector along a CTrajectory. The target calculator builds an absolute target from quadrant and
 * sector, measures bearing and distance, and may shift the target by random offsets before
 * navigation takes it. AssignSalvo reorders the locks LockOn produced, in place.
 */
#include "core/torpedo_rules.h"

#include <algorithm>

#include "core/game_random.h"
#include "core/region.h"
#include "core/weapon_targets.h"

// --- the salvo -------------------------------------------------------------------------------

std::vector<TorpedoLock> LockOn(const CRegion& region, bool requireClearPath) {
  const CMission& ship = region.mission;
  const int shipRow = SectorOf(ship.row), shipCol = SectorOf(ship.col);
  std::vector<TorpedoLock> locks;
  for (const WeaponTarget& t : SeenWeaponTargets(region)) {
    if (requireClearPath) {
      CTrajectory path(shipRow, shipCol);
      path.SetEnd(t.row, t.col);
      // Only stars, starbases and planets block, and the path test skips both the ship's sector
      // and the target's.
      if (!PathIsClear(path, region, {Star, Starbase, Planet})) continue;
    }
    // The slot limit is checked after the path test, so a blocked target does not use up one of
    // the sixteen slots.
    if (static_cast<int>(locks.size()) == kLockSlots) break;
    TorpedoLock lock;
    lock.bearing = t.bearing;
    lock.distance = t.distance;
    // The base is locked on as a place, not as a strength.
    lock.strength = t.base ? 0 : t.strength;
    locks.push_back(lock);
  }
  return locks;
}

int SalvoScore(int distance, int strength) {
  const double d = distance / 10.0;
  // Near falls by 0.25 per tenth of a sector. For distance 50 and strength 600: near is 387 and
  // strong is 100 / 0.5 = 200, so the score is 387.
  int near = static_cast<int>(400 - 2.5 * d);
  if (near < 0) near = 45;
  // A lock is never in the ship's own sector; still, nothing is divided by 0.
  const int strong = d > 0 ? static_cast<int>(std::min(strength / 2, 100) / (d * 0.1)) : 0;
  return std::max(near, strong);
}

void ClearLaunchList(LaunchList& list) { list.fill(TorpedoRecord{}); }

int TorpedoesIn(const LaunchList& list) {
  return static_cast<int>(
      std::count_if(list.begin(), list.end(), [](const TorpedoRecord& t) { return t.Live(); }));
}

TorpedoRecord LaunchTorpedo(int course, int shipRow, int shipCol) {
  TorpedoRecord t;
  t.course = course;
  t.row = t.startRow = shipRow;
  t.col = t.startCol = shipCol;
  const StepVector v = CourseStepVector(course);
  t.rowIncrement = v.rowIncrement;
  t.colIncrement = v.colIncrement;
  return t;
}

bool AdvanceTorpedo(TorpedoRecord& torpedo) {
  if (!torpedo.Live()) return false;
  // The position is recomputed from the launch sector for the new step count instead of being
  // added to, so rounding never accumulates.
  ++torpedo.steps;
  CTrajectory path(torpedo.startRow, torpedo.startCol);
  path.SetSteps(torpedo.steps, torpedo.rowIncrement, torpedo.colIncrement);
  const TrajectoryPoint at = path.PositionAt(torpedo.steps);
  torpedo.row = at.row;
  torpedo.col = at.col;
  if (at.row < 1 || at.row > 10 || at.col < 1 || at.col > 10) {
    torpedo.course = TorpedoRecord::kNoTorpedo;
    return false;
  }
  return true;
}

void AssignSalvo(std::vector<TorpedoLock>& locks, int count, int shipRow, int shipCol,
                 LaunchList& list) {
  ClearLaunchList(list);
  // With no locks the list stays cleared; the round robin below takes its index modulo the lock
  // count.
  if (locks.empty()) return;
  // Holding count to 0..kTorpedoSalvoMax keeps every aim within the launch list's slots; a count
  // of 0 launches nothing.
  count = std::clamp(count, 0, kTorpedoSalvoMax);
  for (TorpedoLock& lock : locks) lock.score = SalvoScore(lock.distance, lock.strength);
  const std::size_t n = locks.size();
  for (std::size_t i = 0; i + 1 < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (locks[j].score > locks[i].score) std::swap(locks[i], locks[j]);

  std::vector<std::size_t> aims;
  // The locks are sorted highest first, so the front one tells whether any lock reaches kTopScore.
  const bool anyTop = locks.front().score >= kTopScore;
  const bool noneLow = std::none_of(locks.begin(), locks.end(),
                                    [](const TorpedoLock& l) { return l.score < kLowScore; });
  // Top locks get one torpedo each, in score order, then a round robin from lock 0 fills the rest.
  // Scores 420, 410 and 350 with count 5 give aims 0, 1, then 0, 1, 2.
  if (anyTop && noneLow)
    for (std::size_t i = 0;
         i < n && locks[i].score >= kTopScore && static_cast<int>(aims.size()) < count; ++i)
      aims.push_back(i);
  for (std::size_t i = 0; static_cast<int>(aims.size()) < count; i = (i + 1) % n) aims.push_back(i);
  for (std::size_t k = 0; k < aims.size(); ++k)
    list[k] = LaunchTorpedo(locks[aims[k]].bearing, shipRow, shipCol);
}

// --- hits --------------------------------------------------------------------------------------

int TorpedoDamage() { return GameRandBetween(kTorpedoDamageMin, kTorpedoDamageMax); }

TargetCalculation CalculateTarget(int shipRow, int shipCol, int qr, int qc, int sr, int sc) {
  TargetCalculation calc;
  // Quadrant and sector, each 1..10, become an absolute 0..99: quadrant 3, sector 5 gives
  // (3-1)*10+(5-1) = 24.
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
  // A single draw r decides both ranges. From 301 to 500 only the near pair is drawn. Above 500,
  // with r under 25, the near pair is drawn and then replaced by the far pair.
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
  // An offset with either part 0 leaves the target where it is, e.g. (1, 0). Otherwise the moved
  // target is clamped to the region's 0..99.
  if (offset.row == 0 || offset.col == 0) return target;
  return TrajectoryPoint{std::clamp(target.row + offset.row, 0, 99),
                         std::clamp(target.col + offset.col, 0, 99)};
}

std::optional<TrajectoryPoint> TransferTarget(const TargetCalculation& calc, bool accepted) {
  if (!accepted || BeyondTopSpeed(calc.distance)) return std::nullopt;
  return ApplyTransferOffset(calc.target, DrawTransferOffset(calc.distance));
}
