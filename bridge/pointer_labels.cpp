/*
 * Builds the one-line hover labels from the region's state. SectorLabel reads the sector code,
 * treats a Krellan or Zaldron contact beyond sensor reach as empty space, and passes planets and
 * contacts to helpers that print power to a tenth of a percent. QuadrantLabel reads the player's
 * chart entry rather than the live quadrant. The exception is the always-known option, which fills
 * in unscanned entries. The intruder-lamp and stardate labels format mission fields directly. An
 * empty string means no label.
 */
#include "bridge/pointer_labels.h"

#include <cstdio>

#include "bridge/info_panels.h"
#include "bridge/status_reports.h"
#include "core/region.h"
#include "core/text_format.h"

namespace {

// Power in thousandths of the maximum, truncated; a zero or negative maximum gives 0 rather than
// dividing by it. Power 437 of 1000 gives 437, printed by the callers as pm / 10 and pm % 10, "
// 43.7%".
int Permille(int power, int maxPower) { return maxPower > 0 ? power * 1000 / maxPower : 0; }
// Whole percent, truncated, with the same guard on the maximum: 2 of 3 gives 66.
int Percent(int power, int maxPower) { return maxPower > 0 ? power * 100 / maxPower : 0; }

std::string PlanetLabel(const CPlanet& p) {
  const int pm = Permille(p.power, p.maxPower);
  const char* type = PlanetTypeName(p.type);
  // The colony test comes before the general UGA case, so a UGA colony never gets the typed "Base"
  // label.
  if (p.owner == Uga && p.colony == 1) return Format(" UGA Colony (%3d.%d%%)", pm / 10, pm % 10);
  if (p.owner == Uga) return Format(" UGA %s Base (%3d.%d%%)", type, pm / 10, pm % 10);
  if (p.owner == KrellanOwner) return Format(" %s Krellan Base (%3d.%d%%)", type, pm / 10, pm % 10);
  return Format(" %s Planet", type);
}

std::string ContactLabel(const CRegion& region, int sr, int sc) {
  const CContact* c = ContactAt(region, sr, sc);
  if (c == nullptr || !c->IsSeen()) return {};
  // A Zaldron keeps its fixed name and skips the class lookup; a class with no info entry reads
  // "Unknown".
  const char* name = "ZALDRON";
  if (!c->IsZaldron()) {
    const VesselClassInfo* info = ClassInfo(c->Class());
    name = info != nullptr ? info->name : "Unknown";
  }
  const int power = c->GetPower();
  const int pm = Permille(power, c->MaxPower());
  std::string label = Format("%s %d(%3d.%d%%)", name, power, pm / 10, pm % 10);
  // The test compares addresses, so only the very object the mission holds as its towed contact is
  // marked, not an equal one.
  if (c == &region.mission.towed) label += " in Tow";
  return label;
}

}  // namespace

std::string SectorLabel(const CRegion& region, int sr, int sc) {
  const CMission& ship = region.mission;
  const int qr = region.ShipQuadrantRow();
  const int qc = region.ShipQuadrantCol();
  // Sector and quadrant numbers are 1-based, and the reach test takes 0-based absolute
  // coordinates: quadrant 3, sector 5 gives (3-1)*10 + 5-1 = 24.
  int code = region.SectorAt(sr, sc);
  if ((code == Krellan || code == Zaldron) &&
      BeyondSensorReach(region, (qr - 1) * 10 + sr - 1, (qc - 1) * 10 + sc - 1)) {
    code = Empty;
  }
  switch (code) {
    case Empty:
      return "Unknown";
    case Star:
      return "STAR";
    case Ship:
      return Format("U.G.A.S. %s", ship.shipName.c_str());
    case Starbase: {
      // The starbase is looked up by the ship's quadrant, not by sector; if none is found the
      // label is empty.
      const CStarbase* base = region.FindStarbase(qr, qc);
      if (base == nullptr) return {};
      // The percentage is taken against the fixed divisors rather than base->maxPower: power 7500
      // gives s = 7500000, 7500000 / 150000 = 50 and 7500000 / 15000 % 10 = 0, so "Starbase n (
      // 50.0%)".
      const int s = base->power * 1000;
      return Format("Starbase %d (%3d.%d%%)", base->number, s / 150000, s / 15000 % 10);
    }
    case Mine:
      return "MINE";
    case Planet: {
      const CPlanet* p = region.FindPlanet(qr, qc);
      return p != nullptr ? PlanetLabel(*p) : std::string();
    }
    case Krellan:
    case Zaldron:
      return ContactLabel(region, sr, sc);
    default:
      return {};  // a torpedo in flight has no label
  }
}

std::string QuadrantLabel(const CRegion& region, int qr, int qc) {
  std::string label = Format("%d,%d:", qr, qc);
  // The label comes from the player's chart, so it can lag behind what the quadrant now holds.
  int entry = region.mission.ChartAt(qr, qc);
  if (entry == chart_entry::kUnknown) {
    // Without the option, an unscanned quadrant shows only its coordinates and " ? ".
    if (!region.options.Active(OptQuadrantsAlwaysKnown)) return label + " ? ";
    // With every quadrant known, an unscanned one reads as if scanned now.
    entry = region.ChartEntryFor(qr, qc);
  }
  const int k = quadrant_code::Krellans(entry);
  const int b = quadrant_code::StarbaseNumber(entry);
  const int s = quadrant_code::Stars(entry);
  const int planetDigit = chart_entry::PlanetDigit(entry);
  // A starbase the chart still shows but the Krellans have destroyed since
  // is not named: its loss was announced to the whole fleet.
  const CStarbase* base = b > 0 ? region.FindStarbase(qr, qc) : nullptr;
  if (base != nullptr)
    label += Format(" Starbase %d(%d%%)", b, Percent(base->power, base->maxPower));
  if (k > 0) label += Format(" %ss %d", "Krellan", k);
  if (s > 0) label += Format(" Stars %d", s);
  const CPlanet* p = region.FindPlanet(qr, qc);
  // Without a live planet the percentage is 0, even when the chart digit still says colony or
  // base.
  const int planetPct = p != nullptr ? Percent(p->power, p->maxPower) : 0;
  switch (planetDigit) {
    case chart_entry::kEmptyPlanet:
      label += " Unoccupied Planet";
      break;
    case chart_entry::kUgaColony:
      label += Format(" UGA Colony(%d%%)", planetPct);
      break;
    case chart_entry::kUgaBase:
      label += Format(" UGA Base(%d%%)", planetPct);
      break;
    case chart_entry::kKrellanBase:
      label += " Krellan Base";
      break;
    default:
      break;
  }
  // "Empty" is appended without a leading space, and only when nothing else was added.
  if (k == 0 && base == nullptr && s == 0 && planetDigit == chart_entry::kNoPlanet)
    label += "Empty";
  return label;
}

std::string IntruderLampLabel(const CRegion& region) {
  const CMission& m = region.mission;
  // With no intruder aboard the label is empty.
  if (m.intruderAboard == 0) return {};
  const char* search = m.searchInProgress != 0 ? "Search" : "No Search";
  // A maximum deck below 1 reads as "No Max deck".
  const std::string withDeck = m.searchMaxDeck >= 1
                                   ? Format("%s , Max deck = %d", search, m.searchMaxDeck)
                                   : Format("%s , No Max deck", search);
  return Format("%s , Last seen on deck %d", withDeck.c_str(), m.intruderLastSeenDeck);
}

std::string StardateLabel(const CRegion& region) {
  // The time left is in hundredths of a day and is shown to a tenth: 1234 prints as "12.3".
  const int left = region.deadline - region.now;
  return Format("Days Left: %2d.%d , Rating: %3d%%", left / 100, left / 10 % 10,
                region.mission.ProjectedRating());
}
