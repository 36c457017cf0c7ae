// Generation of a new mission: fleet, stars, starbases, planets, the ship's
// start and the sector contents of every quadrant. Every random choice comes
// from the game's generator in a fixed order, so a seed always gives the
// same region.
#include <algorithm>
#include <cmath>

#include "core/game_random.h"
#include "core/mission_setup.h"
#include "core/region.h"

namespace {
constexpr std::size_t Cell(int r, int c) {
  return static_cast<std::size_t>((r - 1) * 10 + (c - 1));
}
}  // namespace

int MissionDays(int killQuota, int level) {
  double days = std::pow(static_cast<double>(killQuota), 0.9339) * (1.6 - 0.02 * level) + 0.5;
  return static_cast<int>(days);
}

void CRegion::StartMission(int lvl, int killQuota, int missionDeadline, const std::string& name,
                           const std::string& shipName, int serial) {
  const bool weak = options.Active(OptEnemyAlwaysDisabled);

  // 1. Names and counters.
  regionName = name;
  level = lvl;
  missionSerial = serial;
  saveName.clear();
  indicatorState = 1;
  indicatorFrame = 0;
  now = 0;

  // 2. Codes and the Krellan chart.
  quadrantCodes.fill(0);
  krellanChart.fill(chart_entry::kUnknown);

  // 3. Vessel slots.
  for (CKrellanVessel& v : vessels) v = CKrellanVessel{};
  initialisedVessels = kInitialVessels;
  vesselCount = kInitialVessels;
  for (int i = 0; i < kInitialVessels; ++i) {
    CKrellanVessel& v = vessels[static_cast<std::size_t>(i)];
    v.vesselClass = -1;
    v.active = 1;
    v.index = i;
    v.orders = OrdersNone;
    v.timeMark = -1000;
  }
  // The true number of vessels per quadrant; the code's K digit is capped
  // at 9 so that a crowded quadrant never spills into the next digit.
  std::array<int, 100> crowd{};
  int filled = 0;
  auto add = [&](int vesselClass, int qr, int qc, int orders, int escortOf) {
    CKrellanVessel& v = vessels[static_cast<std::size_t>(filled)];
    const VesselClassInfo* info = ClassInfo(vesselClass);
    v.vesselClass = vesselClass;
    v.maxPower = info->power;
    v.power = weak ? 45 : info->power;
    v.torpedoes = info->torpedoes;
    v.classValue = info->classValue;
    v.orders = orders;
    v.escortOf = escortOf;
    v.SetPosition(qr, qc);
    int& n = crowd[Cell(qr, qc)];
    ++n;
    int code = QuadrantCodeAt(qr, qc);
    SetQuadrantCode(qr, qc, std::min(n, 9), quadrant_code::StarbaseNumber(code),
                    quadrant_code::Stars(code));
    return filled++;
  };

  // 4. Battlecruisers in row 1, one per quadrant.
  const int battlecruisers = lvl <= 1 ? 0 : (lvl + 1) / 2;
  std::array<int, 10> bcSlots{};
  for (int b = 0; b < battlecruisers; ++b) {
    int c = 0;
    do { c = GameRand() % 10 + 1; } while (crowd[Cell(1, c)] != 0);
    bcSlots[static_cast<std::size_t>(b)] = add(Battlecruiser, 1, c, OrdersNone, 0);
  }
  // 5. Four escorts each.
  for (int b = 0; b < battlecruisers; ++b) {
    int j = bcSlots[static_cast<std::size_t>(b)];
    const CKrellanVessel& bc = vessels[static_cast<std::size_t>(j)];
    for (int e = 0; e < 4; ++e) add(Destroyer, bc.row, bc.col, Escort, j);
  }
  // 6. Five supply ships.
  std::array<int, 5> supplySlots{};
  for (int& slot : supplySlots) {
    int r = GameRand() % 2 + 1;
    int c = GameRand() % 10 + 1;
    slot = add(SupplyShip, r, c, OrdersNone, 0);
  }
  // 7. One to three escorts each.
  for (int s : supplySlots) {
    int n = GameRand() % 3 + 1;
    const CKrellanVessel& ship = vessels[static_cast<std::size_t>(s)];
    for (int e = 0; e < n; ++e) add(Destroyer, ship.row, ship.col, Escort, s);
  }
  // 8. Destroyers until fifty.
  while (filled < kInitialVessels) {
    int r = 0;
    int c = 0;
    do {
      r = GameRand() % 2 + 1;
      c = GameRand() % 10 + 1;
    } while (crowd[Cell(r, c)] > 5);
    add(Destroyer, r, c, OrdersNone, 0);
  }

  // 9. Stars.
  for (int qr = 1; qr <= 10; ++qr)
    for (int qc = 1; qc <= 10; ++qc)
      if (GameRand() % 100 < 4 * lvl + 30) {
        int code = QuadrantCodeAt(qr, qc);
        SetQuadrantCode(qr, qc, quadrant_code::Krellans(code), quadrant_code::StarbaseNumber(code),
                        GameRand() % 5 + 1);
      }

  // 10. Starbases, never in neighbouring quadrants.
  for (CStarbase& b : starbases) b = CStarbase{};
  starbaseCount = std::max(2, 6 - lvl / 2);
  auto hasStarbaseNear = [&](int qr, int qc) {
    for (int r = qr - 1; r <= qr + 1; ++r)
      for (int c = qc - 1; c <= qc + 1; ++c)
        if (quadrant_code::StarbaseNumber(QuadrantCodeAt(r, c)) != 0) return true;
    return false;
  };
  auto ensureStar = [&](int qr, int qc) {
    int code = QuadrantCodeAt(qr, qc);
    if (quadrant_code::Stars(code) == 0)
      SetQuadrantCode(qr, qc, quadrant_code::Krellans(code), quadrant_code::StarbaseNumber(code),
                      1);
  };
  for (int k = 1; k <= starbaseCount; ++k) {
    int r = 0;
    int c = 0;
    do {
      r = GameRand() % 4 + 4;
      c = GameRand() % 10 + 1;
    } while (hasStarbaseNear(r, c));
    int code = QuadrantCodeAt(r, c);
    SetQuadrantCode(r, c, quadrant_code::Krellans(code), k, quadrant_code::Stars(code));
    ensureStar(r, c);
    CStarbase& b = starbases[static_cast<std::size_t>(k - 1)];
    b.SetPosition(r, c);
    b.power = b.maxPower = CStarbase::kMaxPower;
    b.active = 1;
    b.crewReplacements = 500;
    b.underAttack = 0;
    b.attackerCount = 0;
    b.damageThisAttack = 0;
    b.number = k;
  }

  // 11. Ten planets and five colonies.
  for (CPlanet& p : planets) p = CPlanet{};
  planetCount = kMaxPlanets;
  int gaseous = 0;
  auto planetBefore = [&](int slot, int qr, int qc) {
    for (int i = 0; i < slot; ++i) {
      const CPlanet& p = planets[static_cast<std::size_t>(i)];
      if (p.row == qr && p.col == qc) return true;
    }
    return false;
  };
  auto colonyNear = [&](int slot, int qr, int qc) {
    for (int i = 10; i < slot; ++i) {
      const CPlanet& p = planets[static_cast<std::size_t>(i)];
      if (std::abs(p.row - qr) <= 1 && std::abs(p.col - qc) <= 1) return true;
    }
    return false;
  };
  for (int i = 0; i < kMaxPlanets; ++i) {
    CPlanet& p = planets[static_cast<std::size_t>(i)];
    p.index = i;
    SectorPos q;
    auto taken = [&](const SectorPos& s) {
      return quadrant_code::StarbaseNumber(QuadrantCodeAt(s.row, s.col)) != 0 ||
             planetBefore(i, s.row, s.col);
    };
    if (i < 10) {
      do { q = RandomQuadrant(); } while (taken(q));
    } else {
      // A colony keeps away from the other colonies for 32 tries. After
      // that only the neighbour rule is dropped: a colony never shares a
      // quadrant with a starbase or another planet.
      int tries = 0;
      bool neighbourRule = true;
      for (;;) {
        q = RandomQuadrant();
        q.row = GameRand() % 2 + 9;
        if (neighbourRule && colonyNear(i, q.row, q.col)) {
          if (++tries < 32) continue;
          neighbourRule = false;
        }
        if (!taken(q)) break;
      }
    }
    ensureStar(q.row, q.col);
    p.SetPosition(q.row, q.col);
    int type = GameRand() % 5;
    if (type == Gaseous) {
      if (gaseous >= 3) {
        while (type == Gaseous) type = GameRand() % 5;
      } else {
        ++gaseous;
      }
    }
    p.type = type;
    p.damageThisAttack = 0;
    if (i < 10) {
      p.owner = Unallied;
      p.colony = 0;
    } else {
      p.owner = Uga;
      p.colony = 1;
      p.power = p.maxPower = 10000;
      p.population = p.populationAtStart = GameRand() % 30000 + 1;
      while (p.type == Gaseous) p.type = GameRand() % 5;
    }
    p.active = 1;
  }

  // 12. The ship starts in the bottom row, never in a planet's quadrant.
  int t = 0;
  do { t = GameRand() % 10 + 1; } while (FindPlanet(10, t) != nullptr);
  int sr = GameRand() % 10 + 1;
  int sc = GameRand() % 10 + 1;

  // 13. The ship.
  mission.ResetForNewMission(shipName);
  mission.options = options;
  mission.row = 89 + sr;
  mission.col = 10 * (t - 1) + sc - 1;
  mission.RecordScan(10, t);
  mission.killQuota = killQuota;
  now = 0;
  deadline = missionDeadline;

  // 14. Sector contents.
  regionSectors.fill(Empty);
  for (int qr = 1; qr <= 10; ++qr)
    for (int qc = 1; qc <= 10; ++qc) {
      auto placeInside = [&](int code) {
        int r = 0;
        int c = 0;
        do {
          r = GameRand() % 8 + 2;
          c = GameRand() % 8 + 2;
        } while (RegionSectorAt(qr, qc, r, c) != Empty);
        SetRegionSector(qr, qc, r, c, code);
        return SectorPos{r, c};
      };
      int code = QuadrantCodeAt(qr, qc);
      for (int s = 0; s < quadrant_code::Stars(code); ++s) placeInside(Star);
      if (quadrant_code::StarbaseNumber(code) != 0) {
        SectorPos b = placeInside(Starbase);
        for (int r = b.row - 1; r <= b.row + 1; ++r)
          for (int c = b.col - 1; c <= b.col + 1; ++c)
            if (RegionSectorAt(qr, qc, r, c) == Empty && r >= 1 && r <= 10 && c >= 1 && c <= 10)
              SetRegionSector(qr, qc, r, c, Mine);
      }
      if (FindPlanet(qr, qc) != nullptr) placeInside(Planet);
    }

  // 15. Into the starting quadrant.
  for (CContact& c : contacts) c = CContact{};
  state = InProgress;
  selectionMode = SelectionMode::None;
  EnterQuadrant(ShipQuadrantRow(), ShipQuadrantCol());
  commandPage = 1;
}
