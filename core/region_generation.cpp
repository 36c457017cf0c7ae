// Generation of a new mission: fleet, stars, starbases, planets, the ship's
// start and the sector contents of every quadrant. Every random choice comes
// from the game's generator in a fixed order, so a seed always gives the
// same region: the phases below must run in the order StartMission calls
// them, and none may draw more or less than it does now.
#include <algorithm>
#include <cmath>

#include "core/game_random.h"
#include "core/mission_setup.h"
#include "core/region.h"

namespace {
constexpr std::size_t Cell(int r, int c) {
  return static_cast<std::size_t>((r - 1) * 10 + (c - 1));
}

// Names and counters of the new mission.
void SetNamesAndCounters(CRegion& region, const std::string& name, int level, int serial) {
  region.regionName = name;
  region.level = level;
  region.missionSerial = serial;
  region.saveName.clear();
  region.indicatorState = 1;
  region.indicatorFrame = 0;
  region.now = 0;
}

// Quadrant codes and the Krellan chart start empty.
void ClearCodesAndChart(CRegion& region) {
  region.quadrantCodes.fill(0);
  region.krellanChart.fill(chart_entry::kUnknown);
}

// Every vessel slot is cleared; the first fifty are made ready to be filled.
void ClearVesselSlots(CRegion& region) {
  for (CKrellanVessel& v : region.vessels) v = CKrellanVessel{};
  region.initialisedVessels = CRegion::kInitialVessels;
  region.vesselCount = CRegion::kInitialVessels;
  for (int i = 0; i < CRegion::kInitialVessels; ++i) {
    CKrellanVessel& v = region.vessels[static_cast<std::size_t>(i)];
    v.vesselClass = -1;
    v.active = 1;
    v.index = i;
    v.orders = OrdersNone;
    v.timeMark = -1000;
  }
}

// Fills the vessel slots one after the other and keeps the quadrant codes'
// Krellan digits up to date.
struct FleetBuilder {
  CRegion& region;
  bool weak = false;  // the enemy-always-disabled option: vessels start weak
  // The true number of vessels per quadrant; the code's K digit is capped
  // at 9 so that a crowded quadrant never spills into the next digit.
  std::array<int, 100> crowd{};
  int filled = 0;

  int Crowd(int qr, int qc) const { return crowd[Cell(qr, qc)]; }

  // Puts a vessel into the next slot and returns that slot.
  int Add(int vesselClass, int qr, int qc, int orders, int escortOf) {
    CKrellanVessel& v = region.vessels[static_cast<std::size_t>(filled)];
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
    int code = region.QuadrantCodeAt(qr, qc);
    region.SetQuadrantCode(qr, qc, n, quadrant_code::StarbaseNumber(code),
                           quadrant_code::Stars(code));
    return filled++;
  }
};

struct Battlecruisers {
  std::array<int, 10> slots{};
  int count = 0;
};

// Battlecruisers in row 1, one per quadrant; none before level 2.
Battlecruisers PlaceBattlecruisers(FleetBuilder& fleet, int level) {
  Battlecruisers placed;
  placed.count = level <= 1 ? 0 : (level + 1) / 2;
  for (int b = 0; b < placed.count; ++b) {
    int c = 0;
    do { c = GameRand() % 10 + 1; } while (fleet.Crowd(1, c) != 0);
    placed.slots[static_cast<std::size_t>(b)] = fleet.Add(Battlecruiser, 1, c, OrdersNone, 0);
  }
  return placed;
}

// Four destroyers escort each battlecruiser.
void EscortBattlecruisers(FleetBuilder& fleet, const Battlecruisers& battlecruisers) {
  for (int b = 0; b < battlecruisers.count; ++b) {
    int j = battlecruisers.slots[static_cast<std::size_t>(b)];
    const CKrellanVessel& bc = fleet.region.vessels[static_cast<std::size_t>(j)];
    for (int e = 0; e < 4; ++e) fleet.Add(Destroyer, bc.row, bc.col, Escort, j);
  }
}

// Five supply ships in the top two rows; returns their slots.
std::array<int, 5> PlaceSupplyShips(FleetBuilder& fleet) {
  std::array<int, 5> supplySlots{};
  for (int& slot : supplySlots) {
    int r = GameRand() % 2 + 1;
    int c = GameRand() % 10 + 1;
    slot = fleet.Add(SupplyShip, r, c, OrdersNone, 0);
  }
  return supplySlots;
}

// One to three destroyers escort each supply ship.
void EscortSupplyShips(FleetBuilder& fleet, const std::array<int, 5>& supplySlots) {
  for (int s : supplySlots) {
    int n = GameRand() % 3 + 1;
    const CKrellanVessel& ship = fleet.region.vessels[static_cast<std::size_t>(s)];
    for (int e = 0; e < n; ++e) fleet.Add(Destroyer, ship.row, ship.col, Escort, s);
  }
}

// Free destroyers in the top two rows until the fleet has fifty vessels,
// never into a quadrant that already holds six or more.
void FillWithDestroyers(FleetBuilder& fleet) {
  while (fleet.filled < CRegion::kInitialVessels) {
    int r = 0;
    int c = 0;
    do {
      r = GameRand() % 2 + 1;
      c = GameRand() % 10 + 1;
    } while (fleet.Crowd(r, c) > 5);
    fleet.Add(Destroyer, r, c, OrdersNone, 0);
  }
}

// Stars: the higher the level, the more quadrants have one to five.
void ScatterStars(CRegion& region, int level) {
  for (int qr = 1; qr <= 10; ++qr)
    for (int qc = 1; qc <= 10; ++qc)
      if (GameRand() % 100 < 4 * level + 30) {
        int code = region.QuadrantCodeAt(qr, qc);
        region.SetQuadrantCode(qr, qc, quadrant_code::Krellans(code),
                               quadrant_code::StarbaseNumber(code), GameRand() % 5 + 1);
      }
}

// A quadrant with a starbase or a planet has at least one star.
void EnsureStar(CRegion& region, int qr, int qc) {
  int code = region.QuadrantCodeAt(qr, qc);
  if (quadrant_code::Stars(code) == 0)
    region.SetQuadrantCode(qr, qc, quadrant_code::Krellans(code),
                           quadrant_code::StarbaseNumber(code), 1);
}

// Starbases in the middle rows, fewer at higher levels, never in
// neighbouring quadrants.
void PlaceStarbases(CRegion& region, int level) {
  for (CStarbase& b : region.starbases) b = CStarbase{};
  region.starbaseCount = std::max(2, 6 - level / 2);
  auto hasStarbaseNear = [&](int qr, int qc) {
    for (int r = qr - 1; r <= qr + 1; ++r)
      for (int c = qc - 1; c <= qc + 1; ++c)
        if (quadrant_code::StarbaseNumber(region.QuadrantCodeAt(r, c)) != 0) return true;
    return false;
  };
  for (int k = 1; k <= region.starbaseCount; ++k) {
    int r = 0;
    int c = 0;
    do {
      r = GameRand() % 4 + 4;
      c = GameRand() % 10 + 1;
    } while (hasStarbaseNear(r, c));
    int code = region.QuadrantCodeAt(r, c);
    region.SetQuadrantCode(r, c, quadrant_code::Krellans(code), k, quadrant_code::Stars(code));
    EnsureStar(region, r, c);
    CStarbase& b = region.starbases[static_cast<std::size_t>(k - 1)];
    b.SetPosition(r, c);
    b.power = b.maxPower = CStarbase::kMaxPower;
    b.active = 1;
    b.crewReplacements = 500;
    b.underAttack = 0;
    b.attackerCount = 0;
    b.damageThisAttack = 0;
    b.number = k;
  }
}

// The quadrant of the planet in `slot` (0..9 planets, 10..14 colonies). A
// planet never shares a quadrant with a starbase or an earlier planet.
SectorPos ChoosePlanetQuadrant(CRegion& region, int slot) {
  auto planetBefore = [&](int qr, int qc) {
    for (int i = 0; i < slot; ++i) {
      const CPlanet& p = region.planets[static_cast<std::size_t>(i)];
      if (p.row == qr && p.col == qc) return true;
    }
    return false;
  };
  auto colonyNear = [&](int qr, int qc) {
    for (int i = 10; i < slot; ++i) {
      const CPlanet& p = region.planets[static_cast<std::size_t>(i)];
      if (std::abs(p.row - qr) <= 1 && std::abs(p.col - qc) <= 1) return true;
    }
    return false;
  };
  auto taken = [&](const SectorPos& s) {
    return quadrant_code::StarbaseNumber(region.QuadrantCodeAt(s.row, s.col)) != 0 ||
           planetBefore(s.row, s.col);
  };
  SectorPos q;
  if (slot < 10) {
    do { q = region.RandomQuadrant(); } while (taken(q));
    return q;
  }
  // A colony lies in the bottom two rows and keeps away from the other
  // colonies for 32 tries. After that only the neighbour rule is dropped: a
  // colony never shares a quadrant with a starbase or another planet.
  int tries = 0;
  bool neighbourRule = true;
  for (;;) {
    q = region.RandomQuadrant();
    q.row = GameRand() % 2 + 9;
    if (neighbourRule && colonyNear(q.row, q.col)) {
      if (++tries < 32) continue;
      neighbourRule = false;
    }
    if (!taken(q)) break;
  }
  return q;
}

// A planet's type; once three are gaseous, gaseous is drawn again.
int ChoosePlanetType(int& gaseous) {
  int type = GameRand() % 5;
  if (type == Gaseous) {
    if (gaseous >= 3) {
      while (type == Gaseous) type = GameRand() % 5;
    } else {
      ++gaseous;
    }
  }
  return type;
}

// Ten unallied planets anywhere and five Uga colonies in the bottom rows,
// which are never gaseous.
void PlacePlanetsAndColonies(CRegion& region) {
  for (CPlanet& p : region.planets) p = CPlanet{};
  region.planetCount = CRegion::kMaxPlanets;
  int gaseous = 0;
  for (int i = 0; i < CRegion::kMaxPlanets; ++i) {
    CPlanet& p = region.planets[static_cast<std::size_t>(i)];
    p.index = i;
    const SectorPos q = ChoosePlanetQuadrant(region, i);
    EnsureStar(region, q.row, q.col);
    p.SetPosition(q.row, q.col);
    p.type = ChoosePlanetType(gaseous);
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
}

struct StartingPoint {
  int quadrantCol = 0;  // in the bottom row
  int sectorRow = 0;
  int sectorCol = 0;
};

// The ship starts in the bottom row, never in a planet's quadrant.
StartingPoint ChooseStartingPoint(CRegion& region) {
  StartingPoint start;
  int t = 0;
  do { t = GameRand() % 10 + 1; } while (region.FindPlanet(10, t) != nullptr);
  start.quadrantCol = t;
  start.sectorRow = GameRand() % 10 + 1;
  start.sectorCol = GameRand() % 10 + 1;
  return start;
}

// The ship, fresh for the mission, at its starting point.
void LaunchShip(CRegion& region, const StartingPoint& start, const std::string& shipName,
                int killQuota, int missionDeadline) {
  CMission& mission = region.mission;
  mission.ResetForNewMission(shipName);
  mission.options = region.options;
  mission.row = 89 + start.sectorRow;
  mission.col = 10 * (start.quadrantCol - 1) + start.sectorCol - 1;
  mission.RecordScan(10, start.quadrantCol);
  mission.killQuota = killQuota;
  region.now = 0;
  region.deadline = missionDeadline;
}

// Puts `code` on a free sector away from the quadrant's edge.
SectorPos PlaceInside(CRegion& region, int qr, int qc, int code) {
  int r = 0;
  int c = 0;
  do {
    r = GameRand() % 8 + 2;
    c = GameRand() % 8 + 2;
  } while (region.RegionSectorAt(qr, qc, r, c) != Empty);
  region.SetRegionSector(qr, qc, r, c, code);
  return SectorPos{r, c};
}

// Sector contents of every quadrant: its stars, its starbase ringed with
// mines, its planet.
void FillSectors(CRegion& region) {
  region.regionSectors.fill(Empty);
  for (int qr = 1; qr <= 10; ++qr)
    for (int qc = 1; qc <= 10; ++qc) {
      int code = region.QuadrantCodeAt(qr, qc);
      for (int s = 0; s < quadrant_code::Stars(code); ++s) PlaceInside(region, qr, qc, Star);
      if (quadrant_code::StarbaseNumber(code) != 0) {
        SectorPos b = PlaceInside(region, qr, qc, Starbase);
        for (int r = b.row - 1; r <= b.row + 1; ++r)
          for (int c = b.col - 1; c <= b.col + 1; ++c)
            if (region.RegionSectorAt(qr, qc, r, c) == Empty && r >= 1 && r <= 10 && c >= 1 &&
                c <= 10)
              region.SetRegionSector(qr, qc, r, c, Mine);
      }
      if (region.FindPlanet(qr, qc) != nullptr) PlaceInside(region, qr, qc, Planet);
    }
}

// Into the starting quadrant, with the mission under way.
void EnterStartingQuadrant(CRegion& region) {
  for (CContact& c : region.contacts) c = CContact{};
  region.state = InProgress;
  region.selectionMode = SelectionMode::None;
  region.EnterQuadrant(region.ShipQuadrantRow(), region.ShipQuadrantCol());
  region.commandPage = 1;
}

}  // namespace

int MissionDays(int killQuota, int level) {
  double days = std::pow(static_cast<double>(killQuota), 0.9339) * (1.6 - 0.02 * level) + 0.5;
  return static_cast<int>(days);
}

void CRegion::StartMission(int lvl, int killQuota, int missionDeadline, const std::string& name,
                           const std::string& shipName, int serial) {
  const bool weak = options.Active(OptEnemyAlwaysDisabled);
  SetNamesAndCounters(*this, name, lvl, serial);
  ClearCodesAndChart(*this);
  ClearVesselSlots(*this);

  FleetBuilder fleet{*this, weak};
  const Battlecruisers battlecruisers = PlaceBattlecruisers(fleet, lvl);
  EscortBattlecruisers(fleet, battlecruisers);
  const std::array<int, 5> supplySlots = PlaceSupplyShips(fleet);
  EscortSupplyShips(fleet, supplySlots);
  FillWithDestroyers(fleet);

  ScatterStars(*this, lvl);
  PlaceStarbases(*this, lvl);
  PlacePlanetsAndColonies(*this);

  const StartingPoint start = ChooseStartingPoint(*this);
  LaunchShip(*this, start, shipName, killQuota, missionDeadline);
  FillSectors(*this);
  EnterStartingQuadrant(*this);
}
