/*
 * Builds the text of the bridge's information panels from the region's state. ObjectPanelLines
 * chooses a builder by object kind: the ship's own status, with its first line marked as a title;
 * a contact found by ContactAt; or the planet or starbase of the ship's current quadrant. Other
 * kinds give no lines. ContactAt checks the active contacts before the vessel in tow.
 * QuadrantVesselRows lists one quadrant's active vessels as table rows.
 */
#include "bridge/info_panels.h"

#include <cstdio>

#include "core/region.h"
#include "core/text_format.h"

namespace {

// Tenths of a percent, truncated: 375 of 1200 gives 312, shown as 31.2%. A zero or negative
// maximum gives 0 instead of dividing by it.
int Permille(int power, int maxPower) { return maxPower > 0 ? power * 1000 / maxPower : 0; }

std::string DaysLeft(const CRegion& region) {
  const int left = region.deadline - region.now;
  // Prints the hundreds and tens of the difference as days with one decimal: 1234 shows as 12.3,
  // and the last digit is dropped.
  return Format("Days Left: %2d.%d", left / 100, left / 10 % 10);
}

void ShipLines(const CRegion& region, std::vector<std::string>& out) {
  const CMission& m = region.mission;
  out.push_back(Format("UGA %s", m.shipName.c_str()));
  out.push_back(Format("Sector: %2d,%2d", SectorOf(m.row), SectorOf(m.col)));
  out.push_back(Format("Quadrant: %2d,%2d", QuadrantOf(m.row), QuadrantOf(m.col)));
  out.push_back(Format("Power: %4d    Torps: %2d", m.power, m.torpedoes));
  out.push_back(Format("Shields: %4d", m.ShieldTotal()));
  out.push_back(
      Format("    (%4d/%4d/%4d/%4d)", m.shields[0], m.shields[1], m.shields[2], m.shields[3]));
  out.push_back(Format("Systems Out: %2d", m.SystemsOut()));
  out.push_back(Format("Marines: %3d", m.marines));
  out.push_back(DaysLeft(region));
  out.push_back(Format("Projected Rating: %3d%%", m.ProjectedRating()));
  // Marines are counted in the crew figure here, and both are subtracted from the complement for
  // the losses line.
  out.push_back(Format("Crew: %3d    Shuttles: %d", m.crew + m.marines, m.shuttles));
  out.push_back(Format("Prisoners: %2d", m.prisoners));
  out.push_back(Format("Enemies Killed: %3d", m.enemiesKilled));
  out.push_back(Format("BC Killed: %d     Probes: %d", m.BattlecruisersDestroyed(), m.probes));
  out.push_back(Format("Crew Losses: %d", CMission::kComplement - m.marines - m.crew));
  if (m.towed.active == 1) {
    out.push_back(Format("Ship in tow at %d,%d", SectorOf(m.towed.row), SectorOf(m.towed.col)));
  }
  if (m.intruderAboard != 0) {
    out.push_back(m.searchInProgress != 0 ? "Search in progress" : "No search");
    // A maximum deck below 1 prints "No Max deck".
    out.push_back(m.searchMaxDeck >= 1 ? Format("Max deck = %d", m.searchMaxDeck) : "No Max deck");
  }
}

void ContactLines(const CRegion& region, int row, int col, std::vector<std::string>& out) {
  const CContact* c = ContactAt(region, row, col);
  if (c == nullptr) return;
  const int power = c->GetPower();
  const int p = Permille(power, c->MaxPower());
  out.push_back(Format("Sector: %2d,%2d", row, col));
  // The quadrant is always the ship's, since ContactAt only finds contacts in it; row and col are
  // sector coordinates.
  out.push_back(Format("Quadrant: %2d,%2d", region.ShipQuadrantRow(), region.ShipQuadrantCol()));
  out.push_back(Format("Power: %d(%3d.%d%%)", power, p / 10, p % 10));
  out.push_back(c->StatusWord());
}

void PlanetLines(const CRegion& region, int row, int col, std::vector<std::string>& out) {
  // The planet is found by the ship's quadrant; row and col only label the sector line. The same
  // holds for the starbase below.
  const CPlanet* planet = region.FindPlanet(region.ShipQuadrantRow(), region.ShipQuadrantCol());
  if (planet == nullptr) return;
  const int p = Permille(planet->power, planet->maxPower);
  out.push_back(planet->StateWord());
  out.push_back(Format("Sector: %2d,%2d", row, col));
  // An unallied planet shows only its state and sector; only a UGA colony shows its population.
  if (planet->owner == Unallied) return;
  out.push_back(Format("Power: %4d (%3d.%d%%)", planet->power, p / 10, p % 10));
  if (planet->owner == Uga && planet->colony == 1) {
    out.push_back(Format("Population: %dK", planet->population));
  }
}

void StarbaseLines(const CRegion& region, int row, int col, std::vector<std::string>& out) {
  const CStarbase* base = region.FindStarbase(region.ShipQuadrantRow(), region.ShipQuadrantCol());
  if (base == nullptr) return;
  out.push_back(Format("Starbase %d", base->number));
  out.push_back(Format("Sector: %2d,%2d", row, col));
  out.push_back(
      Format("Power: %4d (%3d.%d%%)", base->power, base->power / 150, base->power / 15 % 10));
  // A base this weak is critical whether or not the siege is still on.
  const char* status = base->power < 250   ? "Status: Critical"
                       : base->underAttack ? "Status: Under Attack"
                                           : "Status: Normal";
  out.push_back(status);
  out.push_back(Format("Crew Replacements: %d", base->crewReplacements));
}

// Battlecruisers are labelled "Cruiser" and supply ships "Freighter"; any other class gives
// "Unknown".
const char* ClassWord(int vesselClass) {
  switch (vesselClass) {
    case Destroyer:
      return "Destroyer";
    case Battlecruiser:
      return "Cruiser";
    case SupplyShip:
      return "Freighter";
    default:
      return "Unknown";
  }
}

}  // namespace

// Listed contacts are compared with (sr, sc) directly, and the first match wins. The vessel in tow
// keeps full coordinates, so it matches only when its quadrant equals the ship's and its sector
// equals (sr, sc), and only if no listed contact matched.
const CContact* ContactAt(const CRegion& region, int sr, int sc) {
  for (const CContact& c : region.contacts) {
    if (c.active == 1 && c.row == sr && c.col == sc) return &c;
  }
  const CContact& towed = region.mission.towed;
  const CMission& ship = region.mission;
  if (towed.active == 1 && QuadrantOf(towed.row) == QuadrantOf(ship.row) &&
      QuadrantOf(towed.col) == QuadrantOf(ship.col) && SectorOf(towed.row) == sr &&
      SectorOf(towed.col) == sc) {
    return &towed;
  }
  return nullptr;
}

ObjectPanelText ObjectPanelLines(const CRegion& region, int kind, int row, int col) {
  ObjectPanelText text;
  switch (kind) {
    case Ship:
      ShipLines(region, text.lines);
      text.firstIsTitle = true;
      break;
    case Krellan:
    case Zaldron:
      ContactLines(region, row, col, text.lines);
      break;
    case Planet:
      PlanetLines(region, row, col, text.lines);
      break;
    case Starbase:
      StarbaseLines(region, row, col, text.lines);
      break;
    default:
      break;  // a star or a mine has its picture only
  }
  return text;
}

std::string QuadrantPanelTitle(int row, int col) { return Format("Quadrant %d,%d", row, col); }

std::vector<VesselRow> QuadrantVesselRows(const CRegion& region, int qr, int qc) {
  std::vector<VesselRow> rows;
  // Bounded by both the count and the array size, so a count above kMaxVessels never reads past
  // the array. Each row carries the vessel's index as its number, and qr and qc are compared with
  // the vessel's own row and col.
  for (int i = 0; i < region.vesselCount && i < CRegion::kMaxVessels; ++i) {
    const CKrellanVessel& v = region.vessels[static_cast<std::size_t>(i)];
    if (v.active != 1 || v.row != qr || v.col != qc) continue;
    rows.push_back({ClassWord(v.vesselClass), Format("%3d", i), Format("%4d", v.power),
                    Format("%4d", v.torpedoes), v.OrdersLabel()});
  }
  return rows;
}
