/*
 * Builds the console's status reports as lists of positioned, coloured entries for the caller to
 * draw. The starbase, colony and planetary base rosters go into lines by column and message line.
 * The enemy report goes into texts and green fills placed by EnemyRowY and the layout constants.
 * Strengths are turned into tenths of a per cent and read through SiegeStatus. BeyondSensorReach
 * hides enemies while the short range sensors are out, unless a probe has been launched.
 */
#include "bridge/status_reports.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "core/region.h"
#include "core/text_format.h"

namespace {

constexpr int kFirstRosterLine = 3;
constexpr int kLastLine = kMsgLines - 1;

struct SiegeWord {
  const char* text;
  MsgColour colour;
};

// permille is the strength in tenths of a per cent of full strength. A
// base that is all but gone reads as destroyed whatever the siege says.
SiegeWord SiegeStatus(int permille, bool underAttack) {
  // Worked cases: 0 gives DESTROYED; 249 under attack gives CRITICAL; 250 under attack gives
  // ATTACK; 900 not under attack gives NORMAL.
  if (permille < 1) return {"DESTROYED", MsgColour::White};
  if (underAttack && permille < 250) return {"CRITICAL", MsgColour::Red};
  if (underAttack) return {"ATTACK", MsgColour::Red};
  return {"NORMAL", MsgColour::Grey};
}

void Heading(ConsoleReport& report, const char* title, const char* header) {
  report.lines.push_back({title, 0, 1, MsgColour::White, false});
  report.lines.push_back({header, 0, 2, MsgColour::HeaderGreen, true});
}

// A roster line: the figures in grey, the status word in its own colour
// right after them.
void RosterLine(ConsoleReport& report, int line, const std::string& figures, SiegeWord word) {
  report.lines.push_back({figures, 0, line, MsgColour::Grey, false});
  // The word's column is the length of the figures, e.g. a 40-character figure string puts it at
  // column 40.
  report.lines.push_back({word.text, static_cast<int>(figures.size()), line, word.colour, false});
}

// Integer arithmetic: power 75 of 150 gives 500. A maxPower of 0 or less gives 0 rather than a
// division.
int Permille(int power, int maxPower) { return maxPower > 0 ? power * 1000 / maxPower : 0; }

struct EnemyRow {
  std::string type;
  std::string sector;
  std::string power;
  std::string status;
};

// The Zaldron test comes first. Every class other than the two named reads as "Destryr".
const char* EnemyType(const CContact& c) {
  if (c.IsZaldron()) return "Zaldron";
  switch (c.Class()) {
    case Battlecruiser:
      return "Cruiser";
    case SupplyShip:
      return "Supply";
    default:
      return "Destryr";
  }
}

// sr, sc: the sector shown; absRow, absCol: where the vessel lies, for the
// sensor reach.
EnemyRow DescribeEnemy(const CRegion& region, const CContact& c, int sr, int sc, int absRow,
                       int absCol) {
  EnemyRow row;
  row.type = EnemyType(c);
  // A hidden vessel still shows its sector when the option is active, but its power and status are
  // always "UNK".
  const bool hidden = !c.IsSeen() || BeyondSensorReach(region, absRow, absCol);
  if (hidden && !region.options.Active(OptZaldronLocationInStatus)) {
    row.sector = "UNK";
  } else {
    row.sector = Format("%2d,%2d", sr, sc);
  }
  if (hidden) {
    row.power = "UNK";
    row.status = "UNK";
    return row;
  }
  const int power = c.GetPower();
  const int p = Permille(power, c.MaxPower());
  // Permille 734 prints as " 73.4%".
  row.power = Format("%3d.%d%%", p / 10, p % 10);
  // Power 50 or more reads Hostile, 1 to 49 Disabled, and 0 or less Captured.
  row.status = power >= 50 ? "Hostile" : power > 0 ? "Disabled" : "Captured";
  return row;
}

void EnemyHalf(const CRegion& region, ConsoleReport& report) {
  report.texts.push_back({" ENEMY STATUS", 0, EnemyRowY(0), MsgColour::White, false});
  report.texts.push_back(
      {" Alien   Sector  Power    Status    ", 0, EnemyRowY(1), MsgColour::HeaderGreen, true});

  const CMission& ship = region.mission;
  // Contact rows and columns are 1-based within the quadrant. With the ship at row 37, the top is
  // 30 and a contact at row 5 lies at absolute row 34.
  const int quadrantTop = (ship.row / 10) * 10;
  const int quadrantLeft = (ship.col / 10) * 10;
  std::vector<EnemyRow> rows;
  for (const CContact& c : region.contacts) {
    // Only an active value of exactly 1 is listed.
    if (c.active != 1) continue;
    rows.push_back(
        DescribeEnemy(region, c, c.row, c.col, quadrantTop + c.row - 1, quadrantLeft + c.col - 1));
  }
  const CContact& towed = ship.towed;
  if (towed.active == 1) {
    // The towed vessel keeps absolute coordinates. SectorOf converts them for display, and the raw
    // values serve the sensor reach.
    rows.push_back(DescribeEnemy(region, towed, SectorOf(towed.row), SectorOf(towed.col), towed.row,
                                 towed.col));
  }
  if (rows.empty()) {
    report.texts.push_back({"No enemy present", 0, EnemyRowY(2), MsgColour::Grey, false});
    return;
  }
  int line = 2;
  for (const EnemyRow& r : rows) {
    if (line >= kEnemyRows) break;  // the area holds no more rows
    const int y = EnemyRowY(line++);
    report.texts.push_back({r.type, kEnemyTypeX, y, MsgColour::Grey, false});
    report.texts.push_back({r.sector, kEnemySectorX, y, MsgColour::Grey, false});
    report.texts.push_back({r.power, kEnemyPowerX, y, MsgColour::Grey, false});
    report.texts.push_back({r.status, kEnemyStatusX, y, MsgColour::Grey, false});
  }
}

void ShipHalf(const CRegion& region, ConsoleReport& report) {
  const CMission& ship = region.mission;
  report.texts.push_back({Format(" %s STATUS", ship.shipName.c_str()), kShipHalfX, EnemyRowY(0),
                          MsgColour::White, false});

  // The time left is shown to one decimal: 1234 prints as "12.3".
  const int left = region.deadline - region.now;
  struct Entry {
    const char* label;
    std::string value;
  };
  const Entry first[] = {
      {"Sys Out", Format("%d", ship.SystemsOut())},
      {"Marines", Format("%d", ship.marines)},
      {"Days Left", Format("%2d.%d", left / 100, left / 10 % 10)},
      {"Prj Rtng", Format("%3d%%", ship.ProjectedRating())},
      {"Crew", Format("%d", ship.crew + ship.marines)},
  };
  // Crew losses are the full complement minus the crew and marines still aboard.
  const Entry second[] = {
      {"Shuttles", Format("%d", ship.shuttles)},
      {"Prisoners", Format("%d", ship.prisoners)},
      {"Aliens Killed", Format("%d", ship.enemiesKilled)},
      {"BC Killed", Format("%d", ship.BattlecruisersDestroyed())},
      {"Probes Left", Format("%d", ship.probes)},
      {"Crew Losses", Format("%d", CMission::kComplement - ship.crew - ship.marines)},
  };
  constexpr int kFirstCount = static_cast<int>(std::size(first));
  constexpr int kSecondCount = static_cast<int>(std::size(second));
  // The values stand on green so they read apart from their labels.
  report.fills.push_back({kShipValueX - 2, EnemyRowY(1), kShipValueWidth,
                          kEnemyRowHeight * kFirstCount, MsgColour::Green});
  report.fills.push_back({kShipValue2X - 2, EnemyRowY(1), kShipValue2Width,
                          kEnemyRowHeight * kSecondCount, MsgColour::Green});
  for (int i = 0; i < kFirstCount; ++i) {
    const int y = EnemyRowY(1 + i);
    report.texts.push_back({first[i].label, kShipHalfX, y, MsgColour::White, false});
    report.texts.push_back({first[i].value, kShipValueX, y, MsgColour::Black, false});
  }
  for (int i = 0; i < kSecondCount; ++i) {
    const int y = EnemyRowY(1 + i);
    report.texts.push_back({second[i].label, kShipLabel2X, y, MsgColour::White, false});
    report.texts.push_back({second[i].value, kShipValue2X, y, MsgColour::Black, false});
  }

  // The extra lines start at row 7, below the longer second column.
  int row = 1 + kSecondCount;
  if (ship.towed.active == 1) {
    report.texts.push_back(
        {Format("Ship in tow at %d,%d", SectorOf(ship.towed.row), SectorOf(ship.towed.col)),
         kShipHalfX, EnemyRowY(row++), MsgColour::White, false});
  }
  if (ship.intruderAboard != 0) {
    report.texts.push_back({ship.searchInProgress != 0 ? "Search in progress" : "No search",
                            kShipHalfX, EnemyRowY(row++), MsgColour::White, false});
    report.texts.push_back({ship.searchMaxDeck >= 1 ? Format("Max deck = %d", ship.searchMaxDeck)
                                                    : std::string("No Max deck"),
                            kShipHalfX, EnemyRowY(row++), MsgColour::White, false});
  }
}

}  // namespace

bool BeyondSensorReach(const CRegion& region, int absRow, int absCol) {
  const CMission& ship = region.mission;
  // Nothing is hidden while the sensors work or a probe is out. Otherwise, with the ship at 34,34,
  // a vessel at 37,34 is more than two rows off and so beyond reach.
  if (!ship.Damaged(ShortRangeSensors) || ship.srsProbeLaunched != 0) return false;
  return std::abs(absRow - ship.row) > 2 || std::abs(absCol - ship.col) > 2;
}

ConsoleReport StarbaseStatusReport(const CRegion& region) {
  ConsoleReport report;
  Heading(report, "STARBASE STATUS REPORT", "STARBASE  QUADRANT  STRNGTH  RPLCMNTS   STATUS ");
  // The count is clamped, so a starbaseCount above kMaxStarbases cannot read past the array.
  const int count = std::min(region.starbaseCount, CRegion::kMaxStarbases);
  for (int i = 1; i <= count; ++i) {
    const CStarbase& base = region.starbases[static_cast<std::size_t>(i - 1)];
    const int line = i + 2;
    // An uncharted quadrant hides everything but the base's number.
    if (region.mission.ChartAt(base.row, base.col) == chart_entry::kUnknown) {
      report.lines.push_back({Format("  %d          UNK      UNK       UNK      UNK", base.number),
                              0, line, MsgColour::Grey, false});
      continue;
    }
    // For power 7500, s is 7,500,000, which prints as "50.0%". The figures count against 15000
    // however large kMaxPower is.
    const int s = base.power * 1000;
    const std::string figures =
        Format("  %d        %2d,%2d     %3d.%d%%     %3d     ", base.number, base.row, base.col,
               s / 150000, s / 15000 % 10, base.crewReplacements);
    RosterLine(report, line, figures, SiegeStatus(s / CStarbase::kMaxPower, base.underAttack != 0));
  }
  return report;
}

ConsoleReport ColonyStatusReport(const CRegion& region) {
  // A colony counts against 10000, its strength when founded.
  constexpr int kColonyFull = 10000;
  ConsoleReport report;
  Heading(report, "COLONY STATUS REPORT", "QUADRANT  STRENGTH  POPULATION STATUS ");
  int line = kFirstRosterLine;
  const int count = std::min(region.planetCount, CRegion::kMaxPlanets);
  // The loop stops at the last message line even if more colonies remain.
  for (int i = 0; i < count && line <= kLastLine; ++i) {
    const CPlanet& p = region.planets[static_cast<std::size_t>(i)];
    if (p.owner != Uga || p.colony != 1) continue;
    // For power 2500, s is 2,500,000, which prints as "25.0%" and gives SiegeStatus 250 permille.
    const int s = p.power * 1000;
    const std::string figures = Format(" %2d,%2d     %3d.%d%%     %5dK   ", p.row, p.col,
                                       s / 100000, s / 10000 % 10, p.population);
    // The colony's under-attack mark is the integer after damageThisAttack.
    RosterLine(report, line++, figures, SiegeStatus(s / kColonyFull, p.planetSpare != 0));
  }
  return report;
}

ConsoleReport PlanetaryBaseStatusReport(const CRegion& region) {
  constexpr int kPerColumn = 6;
  constexpr int kSecondColumn = 24;
  ConsoleReport report;
  Heading(report, "PLANETARY BASE STATUS REPORT", "QUADRANT  STRENGTH         QUADRANT  STRENGTH ");
  int shown = 0;
  const int count = std::min(region.planetCount, CRegion::kMaxPlanets);
  for (int i = 0; i < count && shown < 2 * kPerColumn; ++i) {
    const CPlanet& p = region.planets[static_cast<std::size_t>(i)];
    // A colony value of 0 marks a planetary base, the complement of the colony report's test.
    if (p.owner != Uga || p.colony != 0) continue;
    const int pm = Permille(p.power, p.maxPower);
    const int column = shown < kPerColumn ? 0 : kSecondColumn;
    const int line = kFirstRosterLine + shown % kPerColumn;
    report.lines.push_back({Format(" %2d,%2d     %3d.%d%%", p.row, p.col, pm / 10, pm % 10), column,
                            line, MsgColour::Grey, false});
    ++shown;
  }
  return report;
}

ConsoleReport EnemyStatusReport(const CRegion& region) {
  ConsoleReport report;
  // Both halves write into texts, the enemy list on the left and the ship's figures from
  // kShipHalfX.
  EnemyHalf(region, report);
  ShipHalf(region, report);
  return report;
}
