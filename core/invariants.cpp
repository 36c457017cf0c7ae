#include "core/invariants.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "core/region.h"
#include "core/saved_mission.h"
#include "core/text_format.h"

namespace {

using Faults = std::vector<std::string>;

std::string CodeName(int code) {
  static constexpr const char* kNames[] = {"Empty",   "Star", "Ship",    "Starbase", "Krellan",
                                           "Zaldron", "Mine", "Torpedo", "Planet",   "Unseen"};
  if (code >= Empty && code <= Unseen) return kNames[code];
  return Format("code %d", code);
}

// What the region grid may hold: the quadrant's fixed contents. Vessels, the
// ship and torpedo marks live on the sector grid only.
bool IsFixedCode(int code) {
  return code == Empty || code == Star || code == Starbase || code == Mine || code == Planet;
}

bool InSectorRange(int v) { return v >= 1 && v <= 10; }
bool InAbsoluteRange(int v) { return v >= 0 && v <= 99; }

// The counts a corrupted region may hold beyond its tables; the fleet's is
// cut to its table so the other checks never read past it (the region's own
// lookups already stop at the starbase and planet tables).
struct TableSizes {
  int vessels = 0;
};

TableSizes CheckTableSizes(const CRegion& r, Faults& out) {
  auto clamp = [&out](int n, int limit, const char* what) {
    if (n >= 0 && n <= limit) return n;
    out.push_back(Format("%s count %d is outside 0..%d", what, n, limit));
    return std::clamp(n, 0, limit);
  };
  TableSizes s;
  s.vessels = clamp(r.vesselCount, CRegion::kMaxVessels, "fleet record");
  clamp(r.starbaseCount, CRegion::kMaxStarbases, "starbase");
  clamp(r.planetCount, CRegion::kMaxPlanets, "planet");
  return s;
}

// The slot of a linked fleet record, or -1 when the link points anywhere
// but at a slot of the table. Compared as addresses: a stray pointer must
// not be put through pointer arithmetic.
int VesselSlot(const CRegion& r, const CKrellanVessel* v) {
  const auto base = reinterpret_cast<std::uintptr_t>(r.vessels.data());
  const auto at = reinterpret_cast<std::uintptr_t>(v);
  if (at < base) return -1;
  const std::uintptr_t offset = at - base;
  if (offset % sizeof(CKrellanVessel) != 0) return -1;
  const std::uintptr_t slot = offset / sizeof(CKrellanVessel);
  return slot < static_cast<std::uintptr_t>(CRegion::kMaxVessels) ? static_cast<int>(slot) : -1;
}

const CKrellanVessel* TowRecord(const CRegion& r) {
  const CContact& tow = r.mission.towed;
  return tow.active != 0 ? tow.vessel : nullptr;
}

bool ShipPositionValid(const CRegion& r) {
  return InAbsoluteRange(r.mission.row) && InAbsoluteRange(r.mission.col);
}

// --- the fleet records and the links to them -----------------------------------------------------

void CheckFleetRecords(const CRegion& r, const TableSizes& sizes, Faults& out) {
  for (int i = 0; i < sizes.vessels; ++i) {
    const CKrellanVessel& v = r.vessels[static_cast<std::size_t>(i)];
    // Escorts name their leader by index, and contacts are tagged with it.
    if (v.index != i) out.push_back(Format("fleet record %d calls itself %d", i, v.index));
    if (v.active == 1 && (!InSectorRange(v.row) || !InSectorRange(v.col)))
      out.push_back(
          Format("fleet record %d is active in quadrant %d,%d, off the region", i, v.row, v.col));
  }
}

// The fleet record a Krellan contact (or the tow) is linked to, checked;
// nullptr when the link itself is broken.
const CKrellanVessel* LinkedRecord(const CRegion& r, const TableSizes& sizes, const CContact& c,
                                   const std::string& who, Faults& out) {
  if (c.vessel == nullptr) {
    out.push_back(who + " is a Krellan with no fleet record");
    return nullptr;
  }
  const int slot = VesselSlot(r, c.vessel);
  if (slot < 0 || slot >= sizes.vessels) {
    out.push_back(who + " points outside the fleet records in use");
    return nullptr;
  }
  const CKrellanVessel& v = *c.vessel;
  if (v.active != 1)
    out.push_back(Format("%s points at inactive fleet record %d", who.c_str(), slot));
  return &v;
}

void CheckContactLinks(const CRegion& r, const TableSizes& sizes, Faults& out) {
  const int qr = r.ShipQuadrantRow(), qc = r.ShipQuadrantCol();
  const CKrellanVessel* towRecord = TowRecord(r);
  std::array<int, CRegion::kMaxVessels> linkedBy{};
  linkedBy.fill(-1);
  int zaldrons = 0;
  for (int i = 0; i < CRegion::kMaxContacts; ++i) {
    const CContact& c = r.contacts[static_cast<std::size_t>(i)];
    if (c.active == 0) continue;
    const std::string who = Format("contact %d", i);
    if (!InSectorRange(c.row) || !InSectorRange(c.col))
      out.push_back(Format("%s is at sector %d,%d, off the quadrant", who.c_str(), c.row, c.col));
    if (c.IsZaldron()) {
      ++zaldrons;
      if (c.vessel != nullptr) out.push_back(who + " is the Zaldron but linked to a fleet record");
      continue;
    }
    const CKrellanVessel* v = LinkedRecord(r, sizes, c, who, out);
    if (v == nullptr) continue;
    const int slot = VesselSlot(r, v);
    if (v->row != qr || v->col != qc)
      out.push_back(Format("%s is in the ship's quadrant %d,%d, its fleet record %d in %d,%d",
                           who.c_str(), qr, qc, slot, v->row, v->col));
    if (v == towRecord)
      out.push_back(Format("%s and the vessel in tow share fleet record %d", who.c_str(), slot));
    int& first = linkedBy[static_cast<std::size_t>(slot)];
    if (first >= 0)
      out.push_back(Format("contacts %d and %d share fleet record %d", first, i, slot));
    else
      first = i;
  }

  const CContact& tow = r.mission.towed;
  if (tow.active != 0) {
    if (!InAbsoluteRange(tow.row) || !InAbsoluteRange(tow.col))
      out.push_back(Format("the vessel in tow is at %d,%d, off the region", tow.row, tow.col));
    if (tow.IsZaldron()) {
      ++zaldrons;
      if (tow.vessel != nullptr)
        out.push_back("the vessel in tow is the Zaldron but linked to a fleet record");
    } else if (const CKrellanVessel* v = LinkedRecord(r, sizes, tow, "the vessel in tow", out)) {
      // The record follows the tow from quadrant to quadrant.
      if (v->row != QuadrantOf(tow.row) || v->col != QuadrantOf(tow.col))
        out.push_back(Format("the vessel in tow is in quadrant %d,%d, its fleet record %d in %d,%d",
                             QuadrantOf(tow.row), QuadrantOf(tow.col), VesselSlot(r, v), v->row,
                             v->col));
    }
  }
  if (zaldrons > 1) out.push_back(Format("%d Zaldrons at once", zaldrons));

  // The weapons find their target again by the first contact with its tag.
  // A Krellan let go from the tow is tagged by its contact slot, not its
  // record, so only a tag held twice is a fault.
  for (int i = 0; i < CRegion::kMaxContacts; ++i)
    for (int j = i + 1; j < CRegion::kMaxContacts; ++j) {
      const CContact& a = r.contacts[static_cast<std::size_t>(i)];
      const CContact& b = r.contacts[static_cast<std::size_t>(j)];
      if (a.active != 0 && b.active != 0 && a.tag == b.tag)
        out.push_back(Format("contacts %d and %d share tag %d", i, j, a.tag));
    }

  // Every record in the ship's quadrant shows as a contact, unless in tow.
  for (int i = 0; i < sizes.vessels; ++i) {
    const CKrellanVessel& v = r.vessels[static_cast<std::size_t>(i)];
    if (v.active != 1 || v.row != qr || v.col != qc || &v == towRecord) continue;
    if (linkedBy[static_cast<std::size_t>(i)] < 0)
      out.push_back(
          Format("fleet record %d is in the ship's quadrant %d,%d with no contact", i, qr, qc));
  }
}

// --- the sector grid of the ship's quadrant ----------------------------------------------------

struct Occupant {
  int code = Empty;  // Empty: nobody claims the cell
  std::string who;
};

void CheckSectorGrid(const CRegion& r, Faults& out) {
  const int qr = r.ShipQuadrantRow(), qc = r.ShipQuadrantCol();
  std::array<Occupant, 100> cells{};
  auto claim = [&](int sr, int sc, int code, const std::string& who) {
    if (!InSectorRange(sr) || !InSectorRange(sc)) return;  // reported with the links
    Occupant& o = cells[static_cast<std::size_t>((sr - 1) * 10 + (sc - 1))];
    if (o.code != Empty) {
      out.push_back(
          Format("%s and %s are both at sector %d,%d", o.who.c_str(), who.c_str(), sr, sc));
      return;
    }
    o.code = code;
    o.who = who;
  };
  claim(SectorOf(r.mission.row), SectorOf(r.mission.col), Ship, "the ship");
  for (int i = 0; i < CRegion::kMaxContacts; ++i) {
    const CContact& c = r.contacts[static_cast<std::size_t>(i)];
    if (c.active != 0)
      claim(c.row, c.col, c.IsZaldron() ? Zaldron : Krellan,
            Format("contact %d (%s)", i, c.NameMixed()));
  }
  const CContact& tow = r.mission.towed;
  if (tow.active != 0 && InAbsoluteRange(tow.row) && InAbsoluteRange(tow.col) &&
      QuadrantOf(tow.row) == qr && QuadrantOf(tow.col) == qc)
    claim(SectorOf(tow.row), SectorOf(tow.col), tow.IsZaldron() ? Zaldron : Krellan,
          Format("the vessel in tow (%s)", tow.NameMixed()));

  for (int sr = 1; sr <= 10; ++sr)
    for (int sc = 1; sc <= 10; ++sc) {
      const Occupant& o = cells[static_cast<std::size_t>((sr - 1) * 10 + (sc - 1))];
      const int live = r.SectorAt(sr, sc);
      const int fixed = r.RegionSectorAt(qr, qc, sr, sc);
      if (o.code == Ship) {
        // Docked or in orbit the ship takes the starbase's or planet's cell,
        // which keeps its own code; anywhere else it sits on space or a mine,
        // or is stranded: out of warp onto a star, starbase or planet with
        // no empty sector around it (a starbase's ring of mines), quadrant
        // entry leaves it there, over the object, until it moves on.
        const bool docked = (live == Starbase || live == Planet) && fixed == live;
        const bool afloat = live == Ship && IsFixedCode(fixed);
        if (!docked && !afloat)
          out.push_back(Format("the ship's sector %d,%d holds %s over %s of the region grid", sr,
                               sc, CodeName(live).c_str(), CodeName(fixed).c_str()));
      } else if (o.code != Empty) {
        if (live != o.code)
          out.push_back(Format("%s is at sector %d,%d, which holds %s", o.who.c_str(), sr, sc,
                               CodeName(live).c_str()));
        if (fixed != Empty && fixed != Mine)
          out.push_back(Format("%s at sector %d,%d sits on a %s of the region grid", o.who.c_str(),
                               sr, sc, CodeName(fixed).c_str()));
      } else if (live == Krellan || live == Zaldron) {
        out.push_back(Format("stray %s at sector %d,%d: no contact and not the vessel in tow",
                             CodeName(live).c_str(), sr, sc));
      } else if (live == Ship) {
        out.push_back(Format("a ship at sector %d,%d, where the ship is not", sr, sc));
      } else if (live == Torpedo) {
        out.push_back(Format("a torpedo mark left at sector %d,%d", sr, sc));
      } else if (live != fixed) {
        out.push_back(Format("sector %d,%d holds %s, the region grid %s", sr, sc,
                             CodeName(live).c_str(), CodeName(fixed).c_str()));
      }
    }
}

// --- the quadrant codes and the region grid ------------------------------------------------------

void CheckQuadrants(const CRegion& r, const TableSizes& sizes, Faults& out) {
  // Krellans alive in each quadrant, by the fleet records: the vessel in tow
  // belongs to no quadrant's count, a derelict (no power) to none either.
  std::array<int, 100> alive{};
  const CKrellanVessel* towRecord = TowRecord(r);
  for (int i = 0; i < sizes.vessels; ++i) {
    const CKrellanVessel& v = r.vessels[static_cast<std::size_t>(i)];
    if (v.active != 1 || v.power <= 0 || &v == towRecord) continue;
    if (InSectorRange(v.row) && InSectorRange(v.col))
      ++alive[static_cast<std::size_t>((v.row - 1) * 10 + (v.col - 1))];
  }

  for (int qr = 1; qr <= 10; ++qr)
    for (int qc = 1; qc <= 10; ++qc) {
      int stars = 0, starbaseCells = 0, planetCells = 0;
      for (int sr = 1; sr <= 10; ++sr)
        for (int sc = 1; sc <= 10; ++sc) {
          const int code = r.RegionSectorAt(qr, qc, sr, sc);
          stars += code == Star;
          starbaseCells += code == Starbase;
          planetCells += code == Planet;
          if (!IsFixedCode(code))
            out.push_back(Format("the region grid of quadrant %d,%d holds %s at %d,%d", qr, qc,
                                 CodeName(code).c_str(), sr, sc));
        }

      const int code = r.QuadrantCodeAt(qr, qc);
      if (code < 0 || code > 999) {
        out.push_back(Format("quadrant %d,%d has code %d, outside three digits", qr, qc, code));
        continue;
      }
      // The fleet keeps the K digit at nine for a quadrant more crowded than
      // that. The ship's own quadrant is counted again from its contacts at
      // set moments (RecountQuadrant): between them a vessel disabled or
      // brought back to power there is not yet in the digit, so it is not
      // held to the fleet's count; its contacts are held to the fleet above.
      const int krellans = alive[static_cast<std::size_t>((qr - 1) * 10 + (qc - 1))];
      const bool shipsQuadrant = qr == r.ShipQuadrantRow() && qc == r.ShipQuadrantCol();
      if (!shipsQuadrant &&
          quadrant_code::Krellans(code) != std::min(krellans, quadrant_code::kMaxKrellanDigit))
        out.push_back(Format("quadrant %d,%d: code %03d counts %d Krellans, the fleet has %d alive",
                             qr, qc, code, quadrant_code::Krellans(code), krellans));
      if (quadrant_code::Stars(code) != stars)
        out.push_back(Format("quadrant %d,%d: code %03d counts %d stars, the region grid has %d",
                             qr, qc, code, quadrant_code::Stars(code), stars));

      const CStarbase* base = r.FindStarbase(qr, qc);
      const int number = quadrant_code::StarbaseNumber(code);
      if (base == nullptr && number != 0)
        out.push_back(Format("quadrant %d,%d: code %03d names starbase %d, none stands there", qr,
                             qc, code, number));
      if (base != nullptr && number != base->number)
        out.push_back(Format("quadrant %d,%d: starbase %d stands there, code %03d says %d", qr, qc,
                             base->number, code, number));
      if (starbaseCells != (base != nullptr ? 1 : 0))
        out.push_back(Format("quadrant %d,%d: %d starbase cells in the region grid, %d standing",
                             qr, qc, starbaseCells, base != nullptr ? 1 : 0));

      const bool planet = r.FindPlanet(qr, qc) != nullptr;
      if (planetCells != (planet ? 1 : 0))
        out.push_back(Format("quadrant %d,%d: %d planet cells in the region grid, %d planets", qr,
                             qc, planetCells, planet ? 1 : 0));
    }
}

// --- the ship's stores and the clock -------------------------------------------------------------

void CheckStores(const CRegion& r, Faults& out) {
  const CMission& m = r.mission;
  struct Store {
    const char* name;
    int value;
    int capacity;
  };
  const Store stores[] = {
      {"main power", m.power, CMission::kMaxPower},
      {"torpedoes", m.torpedoes, CMission::kTorpedoCapacity},
      {"crew", m.crew, CMission::kFullCrew},
      {"marines", m.marines, CMission::kFullMarines},
      {"shuttles", m.shuttles, CMission::kShuttleLoad},
      {"probes", m.probes, CMission::kProbeLoad},
  };
  for (const Store& s : stores) {
    if (s.value < 0) out.push_back(Format("%s %d below 0", s.name, s.value));
    if (s.value > s.capacity)
      out.push_back(Format("%s %d above the capacity %d", s.name, s.value, s.capacity));
  }
  if (m.prisoners < 0) out.push_back(Format("prisoners %d below 0", m.prisoners));
  for (std::size_t i = 0; i < m.shields.size(); ++i)
    if (m.shields[i] < 0) out.push_back(Format("shield %zu at %d, below 0", i + 1, m.shields[i]));
}

void CheckClockMarks(const CRegion& r, Faults& out) {
  if (r.now < 0) out.push_back(Format("the clock reads %d, below 0", r.now));
  // Every date the mission writes down is the clock's value at the time.
  for (int qr = 1; qr <= 10; ++qr)
    for (int qc = 1; qc <= 10; ++qc) {
      const int at = r.mission.ChartTimeAt(qr, qc);
      if (at > r.now)
        out.push_back(Format("the chart of quadrant %d,%d is dated %d, after the clock %d", qr, qc,
                             at, r.now));
    }
  for (int i = 0; i < CRegion::kMaxContacts; ++i) {
    const CContact& c = r.contacts[static_cast<std::size_t>(i)];
    if (c.active != 0 && c.createdAt > r.now)
      out.push_back(
          Format("contact %d was created at %d, after the clock %d", i, c.createdAt, r.now));
  }
}

}  // namespace

std::vector<std::string> MissionInvariantFaults(const CRegion& region) {
  Faults out;
  if (!region.InProgressNow()) return out;
  const TableSizes sizes = CheckTableSizes(region, out);
  CheckFleetRecords(region, sizes, out);
  if (ShipPositionValid(region)) {
    CheckContactLinks(region, sizes, out);
    CheckSectorGrid(region, out);
  } else {
    out.push_back(
        Format("the ship is at %d,%d, off the region", region.mission.row, region.mission.col));
  }
  CheckQuadrants(region, sizes, out);
  CheckStores(region, out);
  CheckClockMarks(region, out);
  return out;
}

CInvariantWatch::MissionIdentity CInvariantWatch::IdentityOf(const CRegion& region) {
  return MissionIdentity{region.missionSerial, region.level, region.deadline, region.regionName,
                         region.mission.shipName};
}

std::vector<std::string> CInvariantWatch::Check(const CRegion& region) {
  std::vector<std::string> out = MissionInvariantFaults(region);
  if (!region.InProgressNow()) {
    seen_ = false;
    return out;
  }
  const MissionIdentity identity = IdentityOf(region);
  if (seen_ && identity == identity_ && region.now < now_)
    out.push_back(Format("the clock ran backwards from %d to %d", now_, region.now));
  seen_ = true;
  identity_ = identity;
  now_ = region.now;
  return out;
}

std::vector<std::string> SaveRoundTripFaults(const CRegion& region) {
  std::vector<std::string> out;
  if (!region.InProgressNow()) return out;
  const std::vector<std::uint8_t> first = EncodeSavedMission(region);
  auto copy = std::make_unique<CRegion>();
  if (!DecodeSavedMission(first, *copy)) {
    out.push_back(Format("the saved mission (%zu bytes) does not decode", first.size()));
    return out;
  }
  const std::vector<std::uint8_t> second = EncodeSavedMission(*copy);
  if (second != first) {
    const auto diff = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
    out.push_back(Format("the saved mission changes on the way back: first difference at byte %td",
                         diff.first - first.begin()));
  }
  return out;
}
