// The four status reports of the Main Computer: starbases, colonies,
// planetary bases and the enemy. Each is described as a ConsoleReport so the
// prompt console can draw it and a test can read it. Whether the Main
// Computer works is the caller's concern: it refuses before asking for one.
#pragma once

#include "bridge/console_text.h"

class CRegion;

// The starbase roster on the message grid: heading, header, one line per
// starbase with its quadrant, strength, crew pool and siege status.
ConsoleReport StarbaseStatusReport(const CRegion& region);

// One line per UGA colony: quadrant, strength, population, siege status.
ConsoleReport ColonyStatusReport(const CRegion& region);

// The UGA planetary bases, six to a column in two columns.
ConsoleReport PlanetaryBaseStatusReport(const CRegion& region);

// The enemy in the quadrant (left half) and the ship's own state (right
// half), in rows of 14 pixels.
ConsoleReport EnemyStatusReport(const CRegion& region);

// True when a vessel at the absolute sector (row, col) lies where damaged
// Short Range Sensors cannot see it: the sensors are out, no SRS probe is up
// and it is more than two sectors from the ship in row or column.
bool BeyondSensorReach(const CRegion& region, int absRow, int absCol);

// Layout of the enemy status report, in pixels from the message area's top
// left: rows of 14 from 17 down, the ship's half from x = 222.
constexpr int kEnemyRowTop = 17;
constexpr int kEnemyRowHeight = 14;
constexpr int kEnemyRows = 10;  // rows 0..9 fit the 169-pixel area
constexpr int EnemyRowY(int row) { return kEnemyRowTop + kEnemyRowHeight * row; }
constexpr int kEnemyTypeX = 4;
constexpr int kEnemySectorX = 56;
constexpr int kEnemyPowerX = 104;
constexpr int kEnemyStatusX = 158;
constexpr int kShipHalfX = 222;
constexpr int kShipValueX = 288;  // values of "Sys Out" .. "Crew"
constexpr int kShipValueWidth = 40;
constexpr int kShipLabel2X = 334;  // "Shuttles" .. "Crew Losses"
constexpr int kShipValue2X = 428;
constexpr int kShipValue2Width = 46;
