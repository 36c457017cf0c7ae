/*
 * Builds a readable multi-line report of a region: header lines with names, time and state, the
 * ship's condition and damaged systems, two 10x10 grids of quadrant codes and the player's chart,
 * a character map of the current quadrant, and lists of starbases, planets, living vessels and
 * active contacts. Every line goes through Add, a printf-style appender.
 */
#include "core/region_dump.h"

#include <cstdarg>
#include <cstdio>

#include "core/region.h"

namespace {

// The format attribute lets the compiler check each call's arguments against its format string.
void Add(std::string& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void Add(std::string& out, const char* fmt, ...) {
  char buf[256];
  va_list args;
  va_start(args, fmt);
  // A line longer than 255 characters is cut short by vsnprintf; the rest is lost.
  std::vsnprintf(buf, sizeof buf, fmt, args);
  va_end(args);
  out += buf;
}

// Prints a header of column numbers 1..10, six characters each, then ten rows prefixed by their
// row number. cellFormat must take exactly one int.
void Grid(std::string& out, const char* title, const std::array<std::int32_t, 100>& cells,
          const char* cellFormat) {
  Add(out, "%s\n     ", title);
  for (int c = 1; c <= 10; ++c) Add(out, "%6d", c);
  out += "\n";
  for (int r = 1; r <= 10; ++r) {
    Add(out, "%4d ", r);
    for (int c = 1; c <= 10; ++c)
      Add(out, cellFormat, cells[static_cast<std::size_t>((r - 1) * 10 + (c - 1))]);
    out += "\n";
  }
}

}  // namespace

std::string DescribeRegion(const CRegion& r) {
  std::string out;
  const CMission& m = r.mission;
  static const char* const kStates[] = {"no mission", "in progress", "finished"};
  Add(out, "Region \"%s\", level %d, mission serial %d, officer %d, %s\n", r.regionName.c_str(),
      r.level, r.missionSerial, r.playerIndex,
      r.state >= 0 && r.state <= 2 ? kStates[r.state] : "?");
  // Times are kept in hundredths of a day. For example, 1205 prints as 12.05.
  Add(out, "Time %d.%02d of %d.%02d star days, command page %d\n", r.now / 100, r.now % 100,
      r.deadline / 100, r.deadline % 100, r.commandPage);
  Add(out, "\nShip UGA %s at quadrant %d,%d sector %d,%d, heading %d.%d\n", m.shipName.c_str(),
      QuadrantOf(m.row), QuadrantOf(m.col), SectorOf(m.row), SectorOf(m.col), m.heading / 10,
      m.heading % 10);
  Add(out, "Power %d/%d, shields %d %d %d %d, battery %d%s, auto alert %s\n", m.power, m.maxPower,
      m.shields[0], m.shields[1], m.shields[2], m.shields[3], m.battery,
      m.onBattery ? " (on batteries)" : "", m.autoAlert ? "on" : "off");
  Add(out, "Crew %d, marines %d, prisoners %d, torpedoes %d, probes %d, shuttles %d\n", m.crew,
      m.marines, m.prisoners, m.torpedoes, m.probes, m.shuttles);
  Add(out, "Enemies killed %d of %d, end code %d%s\n", m.enemiesKilled, m.killQuota, m.endCode,
      m.over ? " (over)" : "");
  for (int i = 0; i < kShipSystemCount; ++i)
    if (m.damage[static_cast<std::size_t>(i)] > 0)
      Add(out, "  %s out, %d.%02d days to repair\n", ShipSystemName(i),
          m.damage[static_cast<std::size_t>(i)] / 100, m.damage[static_cast<std::size_t>(i)] % 100);
  if (m.towed.active)
    Add(out, "In tow: %s (tag %d) at %d,%d, power %d\n", m.towed.NameMixed(), m.towed.tag,
        SectorOf(m.towed.row), SectorOf(m.towed.col), m.towed.GetPower());

  out += "\n";
  Grid(out, "Quadrant codes (Krellans, starbase, stars):", r.quadrantCodes, "%6d");
  out += "\n";
  Grid(out, "Player's chart (10000 unknown):", m.chart, "%6d");

  out += "\nCurrent quadrant:\n";
  static const char kCell[] = ".*EBKZm+P?";
  for (int sr = 1; sr <= 10; ++sr) {
    out += "  ";
    for (int sc = 1; sc <= 10; ++sc) {
      int code = r.SectorAt(sr, sc);
      // Each code from 0 to 9 picks one character of kCell; any other code prints '#'.
      out += code >= 0 && code <= 9 ? kCell[code] : '#';
      out += ' ';
    }
    out += "\n";
  }

  Add(out, "\nStarbases (%d):\n", r.starbaseCount);
  for (int i = 0; i < r.starbaseCount && i < CRegion::kMaxStarbases; ++i) {
    const CStarbase& b = r.starbases[static_cast<std::size_t>(i)];
    Add(out, "  %d at %d,%d power %d/%d crew %d%s\n", b.number, b.row, b.col, b.power, b.maxPower,
        b.crewReplacements, b.underAttack ? " under attack" : "");
  }
  Add(out, "Planets (%d):\n", r.planetCount);
  for (int i = 0; i < r.planetCount && i < CRegion::kMaxPlanets; ++i) {
    const CPlanet& p = r.planets[static_cast<std::size_t>(i)];
    Add(out, "  %2d at %d,%d %s, %s, power %d/%d, population %dK\n", p.index, p.row, p.col,
        PlanetTypeName(p.type), p.StateWord(), p.power, p.maxPower, p.population);
  }
  // The living vessels are counted before the list so the header can show the number.
  int alive = 0;
  for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels; ++i)
    alive += r.vessels[static_cast<std::size_t>(i)].Alive() ? 1 : 0;
  Add(out, "Krellan vessels (%d slots, %d alive):\n", r.vesselCount, alive);
  for (int i = 0; i < r.vesselCount && i < CRegion::kMaxVessels; ++i) {
    const CKrellanVessel& v = r.vessels[static_cast<std::size_t>(i)];
    if (!v.Alive()) continue;
    const VesselClassInfo* info = ClassInfo(v.vesselClass);
    // When ClassInfo gives no entry, the class name prints as "?".
    Add(out, "  %3d %-13s at %d,%d power %4d/%4d torpedoes %2d orders %s\n", v.index,
        info ? info->name : "?", v.row, v.col, v.power, v.maxPower, v.torpedoes,
        v.OrdersLabel().c_str());
  }
  out += "Contacts in this quadrant:\n";
  for (const CContact& c : r.contacts) {
    if (!c.active) continue;
    Add(out, "  %s tag %d at %d,%d power %d%s\n", c.NameMixed(), c.tag, c.row, c.col, c.GetPower(),
        c.IsSeen() ? "" : " (cloaked)");
  }
  return out;
}
