/*
 * Keeps the player's ship state: the battery rule applied on every power change, the reset of
 * stores and flags at the start of a mission, a 10 x 10 chart of quadrant entries with the clock
 * value of each scan, and the condition read off the region. RecordScan and Condition read the
 * attached region, so they chart nothing and report green until AttachRegion has been called. The
 * chart readers need no region and answer unknown or 0 outside 1..10.
 */
#include "core/mission.h"

#include "core/region.h"

// Batteries are switched on only at the change to no power, so repeated calls at zero do not
// refill battery to kBatteryLife. Leaving them needs both power and working primary life support,
// so with that system damaged the ship stays on batteries even with power back.
void CMission::SetPower(int value) {
  power = value;
  if (power <= 0 && !onBattery) {
    onBattery = 1;
    battery = kBatteryLife;
  } else if (power > 0 && !Damaged(PrimaryLifeSupport) && onBattery) {
    onBattery = 0;
  }
}

void CMission::ResetForNewMission(const std::string& name) {
  // Longer names are cut to 31 characters. killQuota and options are not touched here, so the
  // caller sets them for the new mission.
  shipName = name.substr(0, 31);
  tag = 0;
  power = maxPower = kMaxPower;
  active = 1;
  spare = 0;
  over = 0;
  endCode = Running;
  sacrificeJustified = 0;
  heading = 0;
  shields.fill(0);
  shieldsWarningShown = powerWarningShown = 0;
  hitsThisAttack = 0;
  autoAlert = 1;
  srsProbeLaunched = 0;
  battery = 0;
  onBattery = 0;
  torpedoes = kTorpedoLoad;
  crew = kFullCrew;
  marines = kFullMarines;
  prisoners = 0;
  shuttles = kShuttleLoad;
  probes = kProbeLoad;
  enemiesKilled = 0;
  stats = MissionStats{};
  towed = CContact{};
  timeWarningShown = timeCriticalShown = dockedStarbaseWarningShown = reserved = 0;
  lastEnemyHit = 0;
  dockRow = dockCol = dockingQuestionPending = 0;
  damage.fill(0);
  chart.fill(chart_entry::kUnknown);
  chartTime.fill(0);
  commandState = CommandState::None;
  entryStep = EntryStep::None;
  eventFlags.fill(0);
  intruderAboard = intruderIsAgent = intruderSpecies = 0;
  intruderDeck = intruderLastSeenDeck = searchInProgress = searchMaxDeck = 0;
  securityQuestionPending = lastStardateCheck = 0;
  manualTorpedoes = fleetWithdrawing = fleetFledReported = 0;
}

void CMission::RecordScan(int qr, int qc) {
  if (region_ == nullptr || qr < 1 || qr > 10 || qc < 1 || qc > 10) return;
  // Row-major index: quadrant (3, 7) lands at (3 - 1) * 10 + (7 - 1) = 26. The time of the scan is
  // kept beside the entry.
  std::size_t i = static_cast<std::size_t>((qr - 1) * 10 + (qc - 1));
  chart[i] = region_->ChartEntryFor(qr, qc);
  chartTime[i] = region_->now;
}

void CMission::RecordScan3x3(int qr, int qc) {
  // Quadrants off the edge fall to RecordScan's range check, so a scan around (1, 1) charts only
  // the four quadrants inside the region.
  for (int r = qr - 1; r <= qr + 1; ++r)
    for (int c = qc - 1; c <= qc + 1; ++c) RecordScan(r, c);
}

int CMission::ChartAt(int qr, int qc) const {
  if (qr < 1 || qr > 10 || qc < 1 || qc > 10) return chart_entry::kUnknown;
  return chart[static_cast<std::size_t>((qr - 1) * 10 + (qc - 1))];
}

int CMission::ChartTimeAt(int qr, int qc) const {
  if (qr < 1 || qr > 10 || qc < 1 || qc > 10) return 0;
  return chartTime[static_cast<std::size_t>((qr - 1) * 10 + (qc - 1))];
}

int CMission::Condition() const {
  if (region_ == nullptr) return kConditionGreen;
  // Docked or in orbit the ship sits on the starbase's or planet's own cell.
  int under = region_->SectorAt(SectorOf(row), SectorOf(col));
  if (under == Starbase || under == Planet) return kConditionDocked;
  // Docked is tested first, so a ship at a starbase with a powered enemy in the quadrant still
  // reads as docked.
  for (const CContact& c : region_->contacts)
    if (c.active && c.GetPower() > 0) return kConditionRed;
  return kConditionGreen;
}

const char* CMission::ConditionName(int condition) {
  switch (condition) {
    case kConditionRed:
      return "*RED*";
    case kConditionDocked:
      return "DOCKED";
    default:
      return "GREEN";
  }
}

int CMission::SystemsOut() const {
  int n = 0;
  // Counts every system with any damage above 0, however slight.
  for (int d : damage) n += d > 0 ? 1 : 0;
  return n;
}
