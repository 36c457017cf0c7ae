/*
 * Implements the region's grid access, record lookups, chart updates, contact slots and quadrant
 * entry. Two flat arrays hold sector codes: `regionSectors` is the fixed grid of every quadrant,
 * and `sectors` is the working view of the ship's quadrant. EnterQuadrant copies the first into
 * the second, then puts the ship, a towed vessel and the enemy on top, with each enemy vessel
 * linked through a contact slot. The accessors check coordinates with InRange, so out-of-range
 * reads give Empty, 0 or unknown, and out-of-range writes are dropped.
 */
#include "core/region.h"

#include "core/game_random.h"

namespace {
// Maps a 1-based row and column to a row-major index. For example, (3,4) gives 2*10+3 = 23.
constexpr std::size_t Cell(int r, int c) {
  return static_cast<std::size_t>((r - 1) * 10 + (c - 1));
}
// Each quadrant owns a block of 100 cells. For example, quadrant (2,1) with sector (1,5) gives
// (10+0)*100 + 0 + 4 = 1004.
constexpr std::size_t RegionCell(int qr, int qc, int sr, int sc) {
  return static_cast<std::size_t>(((qr - 1) * 10 + (qc - 1)) * 100 + (sr - 1) * 10 + (sc - 1));
}
}  // namespace

// Quadrant codes start at zero, and both the region's Krellan chart and the mission's chart start
// unknown until scans fill them.
CRegion::CRegion() : mission(this) {
  quadrantCodes.fill(0);
  krellanChart.fill(chart_entry::kUnknown);
  mission.chart.fill(chart_entry::kUnknown);
}

int CRegion::SectorAt(int sr, int sc) const {
  if (!InRange(sr) || !InRange(sc)) return Empty;
  return sectors[Cell(sr, sc)];
}

void CRegion::SetSector(int code, int sr, int sc) {
  if (!InRange(sr) || !InRange(sc)) return;
  sectors[Cell(sr, sc)] = code;
}

void CRegion::UncoverSector(int sr, int sc) {
  // This reads the fixed grid at the ship's own quadrant, so the sector numbers only make sense
  // for the current quadrant.
  SetSector(RegionSectorAt(ShipQuadrantRow(), ShipQuadrantCol(), sr, sc), sr, sc);
}

int CRegion::QuadrantCodeAt(int qr, int qc) const {
  if (!InRange(qr) || !InRange(qc)) return 0;
  return quadrantCodes[Cell(qr, qc)];
}

void CRegion::SetQuadrantCode(int qr, int qc, int krellans, int starbase, int stars) {
  if (!InRange(qr) || !InRange(qc)) return;
  // Only the three digits passed in survive: callers that change one digit read the old code first
  // and pass the other two back.
  quadrantCodes[Cell(qr, qc)] = quadrant_code::Make(krellans, starbase, stars);
}

int CRegion::RegionSectorAt(int qr, int qc, int sr, int sc) const {
  if (!InRange(qr) || !InRange(qc) || !InRange(sr) || !InRange(sc)) return Empty;
  return regionSectors[RegionCell(qr, qc, sr, sc)];
}

void CRegion::SetRegionSector(int qr, int qc, int sr, int sc, int code) {
  if (!InRange(qr) || !InRange(qc) || !InRange(sr) || !InRange(sc)) return;
  regionSectors[RegionCell(qr, qc, sr, sc)] = code;
}

// Only the first Starbase cell found in row-major order is cleared. The mines placed around it
// stay in the grid.
void CRegion::RemoveStarbaseMark(int qr, int qc) {
  for (int sr = 1; sr <= 10; ++sr)
    for (int sc = 1; sc <= 10; ++sc)
      if (RegionSectorAt(qr, qc, sr, sc) == Starbase) {
        SetRegionSector(qr, qc, sr, sc, Empty);
        return;
      }
}

std::array<int, 100> CRegion::CopyQuadrant(int qr, int qc) const {
  std::array<int, 100> out{};
  for (int sr = 1; sr <= 10; ++sr)
    for (int sc = 1; sc <= 10; ++sc) out[Cell(sr, sc)] = RegionSectorAt(qr, qc, sr, sc);
  return out;
}

const CStarbase* CRegion::FindStarbase(int qr, int qc) const {
  // The scan stops at starbaseCount and never reads past the array. A destroyed base is skipped,
  // so the search goes on to later slots.
  for (int i = 0; i < starbaseCount && i < kMaxStarbases; ++i) {
    const CStarbase& b = starbases[static_cast<std::size_t>(i)];
    if (b.row == qr && b.col == qc && !StarbaseDestroyed(b)) return &b;
  }
  return nullptr;
}

CStarbase* CRegion::FindStarbase(int qr, int qc) {
  // Shares the const search. Casting const away is sound because this overload is reached only
  // through a non-const region.
  return const_cast<CStarbase*>(static_cast<const CRegion*>(this)->FindStarbase(qr, qc));
}

const CPlanet* CRegion::FindPlanet(int qr, int qc) const {
  for (int i = 0; i < planetCount && i < kMaxPlanets; ++i) {
    const CPlanet& p = planets[static_cast<std::size_t>(i)];
    if (p.row == qr && p.col == qc) return &p;
  }
  return nullptr;
}

CPlanet* CRegion::FindPlanet(int qr, int qc) {
  return const_cast<CPlanet*>(static_cast<const CRegion*>(this)->FindPlanet(qr, qc));
}

CKrellanVessel* CRegion::Vessel(int index) {
  // The bound is the array size, not vesselCount, so unused slots are also handed out.
  if (index < 0 || index >= kMaxVessels) return nullptr;
  return &vessels[static_cast<std::size_t>(index)];
}

int CRegion::SurvivingKrellanCount() const {
  int n = 0;
  for (int i = 0; i < vesselCount && i < kMaxVessels; ++i)
    if (vessels[static_cast<std::size_t>(i)].Alive()) ++n;
  return n;
}

int CRegion::KrellanPlanetCount() const {
  int n = 0;
  for (int i = 0; i < planetCount && i < kMaxPlanets; ++i)
    if (planets[static_cast<std::size_t>(i)].owner == KrellanOwner) ++n;
  return n;
}

SectorPos CRegion::RandomQuadrant() {
  SectorPos p;
  // Two draws from the game generator, row first and then column. PlaceRandomly also uses the pair
  // as a sector position.
  p.row = GameRand() % 10 + 1;
  p.col = GameRand() % 10 + 1;
  return p;
}

SectorPos CRegion::PlaceRandomly(int code) {
  // The current quadrant always has free sectors: at most a few dozen of its
  // hundred cells are ever taken.
  for (;;) {
    // Each rejected sector costs two more draws, so how full the quadrant is changes how far the
    // random sequence advances.
    SectorPos p = RandomQuadrant();
    if (SectorAt(p.row, p.col) == Empty) {
      SetSector(code, p.row, p.col);
      return p;
    }
  }
}

void CRegion::RecordKrellanScan(int qr, int qc) {
  for (int r = qr - 1; r <= qr + 1; ++r)
    for (int c = qc - 1; c <= qc + 1; ++c)
      if (InRange(r) && InRange(c)) krellanChart[Cell(r, c)] = QuadrantCodeAt(r, c);
}

int CRegion::KrellanChartAt(int qr, int qc) const {
  if (!InRange(qr) || !InRange(qc)) return chart_entry::kUnknown;
  return krellanChart[Cell(qr, qc)];
}

int CRegion::LiveVesselsIn(int qr, int qc) const {
  // The towed vessel is recognised by address, and only while the tow is active.
  const CKrellanVessel* tow = mission.towed.active != 0 ? mission.towed.vessel : nullptr;
  int n = 0;
  for (int i = 0; i < vesselCount && i < kMaxVessels; ++i) {
    const CKrellanVessel& v = vessels[static_cast<std::size_t>(i)];
    if (v.Alive() && &v != tow && v.row == qr && v.col == qc) ++n;
  }
  return n;
}

void CRegion::RecountQuadrant() {
  int qr = ShipQuadrantRow();
  int qc = ShipQuadrantCol();
  int k = 0;
  for (const CContact& c : contacts)
    if (c.active && c.tag != CContact::kZaldronTag && c.GetPower() > 0) ++k;
  int code = QuadrantCodeAt(qr, qc);
  SetQuadrantCode(qr, qc, k, quadrant_code::StarbaseNumber(code), quadrant_code::Stars(code));
}

void CRegion::RefreshCharts() {
  for (int i = 0; i < starbaseCount && i < kMaxStarbases; ++i) {
    const CStarbase& b = starbases[static_cast<std::size_t>(i)];
    // Only bases with power above 0 chart; a destroyed base (power below 0) and one at 0 do not.
    if (b.power > 0) mission.RecordScan3x3(b.row, b.col);
  }
  for (int i = 0; i < planetCount && i < kMaxPlanets; ++i) {
    const CPlanet& p = planets[static_cast<std::size_t>(i)];
    if (p.owner == Uga) mission.RecordScan3x3(p.row, p.col);
  }
  for (int i = 0; i < planetCount && i < kMaxPlanets; ++i) {
    const CPlanet& p = planets[static_cast<std::size_t>(i)];
    if (p.owner == KrellanOwner) RecordKrellanScan(p.row, p.col);
  }
  // Krellan planets and live vessels update the region's Krellan chart, not the mission's.
  for (int i = 0; i < vesselCount && i < kMaxVessels; ++i) {
    const CKrellanVessel& v = vessels[static_cast<std::size_t>(i)];
    if (v.Alive()) RecordKrellanScan(v.row, v.col);
  }
}

void CRegion::AddContact(int sr, int sc, CKrellanVessel* vessel) {
  // Takes the first inactive slot. With all fifteen in use the call changes nothing and the vessel
  // gets no contact.
  for (CContact& c : contacts) {
    if (c.active != 0) continue;
    // Position first, as a sector of this quadrant, then link.
    c.row = sr;
    c.col = sc;
    c.vessel = vessel;
    // Krellan tags are offset by the vessel's index; a contact with no vessel gets tag 0.
    c.tag = vessel != nullptr ? CContact::kKrellanTagBase + vessel->index : 0;
    c.mark = 179;
    c.createdAt = now;
    c.active = 1;
    c.visible = 1;
    return;
  }
}

int CRegion::ActiveContactCount() const {
  int n = 0;
  for (const CContact& c : contacts) n += c.active != 0 ? 1 : 0;
  return n;
}

int CRegion::FreeContactSlot(bool last) const {
  for (int i = 0; i < kMaxContacts; ++i) {
    // With `last`, the scan runs backwards: i = 0 checks slot 14, then 13, and so on.
    const int slot = last ? kMaxContacts - 1 - i : i;
    if (contacts[static_cast<std::size_t>(slot)].active == 0) return slot;
  }
  return -1;
}

CContact* CRegion::PlaceZaldron() {
  // Krellans fill the slots from the front, the Zaldron takes the last free
  // one: slot 15 whenever it is free, where saved missions have always kept
  // it. Everything else finds it by its tag. With all fifteen slots held by
  // Krellans it does not come, and no sector is drawn for it.
  const int slot = FreeContactSlot(true);
  if (slot < 0) return nullptr;
  CContact& z = contacts[static_cast<std::size_t>(slot)];
  SectorPos p = PlaceRandomly(Zaldron);
  // maxPower copies the starting power, so the Zaldron starts at full power either way.
  bool weak = options.Active(OptEnemyAlwaysDisabled);
  z.vessel = nullptr;
  z.row = p.row;
  z.col = p.col;
  z.power = weak ? 45 : 600;
  z.maxPower = z.power;
  z.mark = 270;
  z.visible = 0;
  z.tag = CContact::kZaldronTag;
  z.active = 1;
  z.createdAt = now;
  return &z;
}

const CContact* CRegion::FindZaldron() const {
  // A Zaldron in tow lives in mission.towed rather than in a slot, so it is checked second.
  for (const CContact& c : contacts)
    if (c.active && c.tag == CContact::kZaldronTag) return &c;
  if (mission.towed.active && mission.towed.tag == CContact::kZaldronTag) return &mission.towed;
  return nullptr;
}

CContact* CRegion::FindZaldron() {
  return const_cast<CContact*>(static_cast<const CRegion&>(*this).FindZaldron());
}

int CRegion::EnterQuadrant(int qr, int qc) {
  for (int sr = 1; sr <= 10; ++sr)
    for (int sc = 1; sc <= 10; ++sc) sectors[Cell(sr, sc)] = RegionSectorAt(qr, qc, sr, sc);

  int found = 0;
  int sr = SectorOf(mission.row);
  int sc = SectorOf(mission.col);
  int under = SectorAt(sr, sc);
  // Landing on a mine or empty space needs no move. Anything else is reported and the ship tries
  // the eight neighbours.
  if (under != Empty && under != Mine) {
    found = under;
    static constexpr int kOffsets[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                           {0, 1},   {1, -1}, {1, 0},  {1, 1}};
    // A random starting offset avoids favouring one direction, and it costs one draw only when the
    // ship is displaced.
    int start = GameRand() % 8;
    for (int i = 0; i < 8; ++i) {
      const int* off = kOffsets[(start + i) % 8];
      int nr = sr + off[0];
      int nc = sc + off[1];
      // If no neighbour is empty, the ship keeps its sector and the next SetSector writes Ship
      // over it.
      if (InRange(nr) && InRange(nc) && SectorAt(nr, nc) == Empty) {
        // mission.row and mission.col are absolute positions, so adding the offset moves the ship
        // within the quadrant.
        mission.row += off[0];
        mission.col += off[1];
        sr = nr;
        sc = nc;
        break;
      }
    }
  }
  SetSector(Ship, sr, sc);

  const CContact& tow = mission.towed;
  // The tow is drawn only when its absolute position falls in this quadrant.
  if (tow.active && QuadrantOf(tow.row) == qr && QuadrantOf(tow.col) == qc)
    SetSector(tow.IsZaldron() ? Zaldron : Krellan, SectorOf(tow.row), SectorOf(tow.col));

  // Every slot is cleared before refilling. The ship and tow are already on the grid, so
  // PlaceRandomly avoids their sectors.
  for (CContact& c : contacts) c.SetActive(0);

  for (int i = 0; i < vesselCount && i < kMaxVessels; ++i) {
    CKrellanVessel& v = vessels[static_cast<std::size_t>(i)];
    if (!v.active || v.row != qr || v.col != qc) continue;
    // The towed vessel is already drawn, so giving it a contact would show it twice.
    if (tow.active && tow.vessel == &v) continue;
    SectorPos p = PlaceRandomly(Krellan);
    AddContact(p.row, p.col, &v);
  }
  // found stays 0 when the ship landed on empty space or a mine.
  return found;
}

int CRegion::ChartEntryFor(int qr, int qc) const {
  // The planet digit is added in the thousands place, so the entry is the quadrant code plus 1000
  // times that digit; a quadrant with no planet keeps the bare code.
  int entry = QuadrantCodeAt(qr, qc);
  if (const CPlanet* p = FindPlanet(qr, qc)) {
    if (p->owner == Unallied)
      entry += 1000 * chart_entry::kEmptyPlanet;
    else if (p->owner == Uga)
      entry += 1000 * (p->colony ? chart_entry::kUgaColony : chart_entry::kUgaBase);
    else if (p->owner == KrellanOwner)
      entry += 1000 * chart_entry::kKrellanBase;
  }
  return entry;
}
