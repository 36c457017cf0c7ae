// Mission generation over many seeds: the fleet, starbases, planets, the
// ship's start, and that a seed always makes the same region.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "core/game_random.h"
#include "core/mission_setup.h"
#include "core/region.h"
#include "core/region_dump.h"
#include "tests/core/generated_mission.h"

namespace {

int CountCells(const CRegion& r, int qr, int qc, int code) {
  int n = 0;
  for (int sr = 1; sr <= 10; ++sr)
    for (int sc = 1; sc <= 10; ++sc) n += r.RegionSectorAt(qr, qc, sr, sc) == code;
  return n;
}

}  // namespace

TEST(MissionGeneration, MissionLength) {
  EXPECT_EQ(MissionDays(60, 1), 72);
  EXPECT_EQ(MissionDays(60, 10), 64);
  EXPECT_EQ(MissionDays(70, 1), 84);
}

TEST(MissionGeneration, FleetByLevel) {
  struct Case {
    int level, battlecruisers, starbases;
  };
  for (Case c : {Case{1, 0, 6}, Case{2, 1, 5}, Case{3, 2, 5}, Case{5, 3, 4}, Case{7, 4, 3},
                 Case{10, 5, 2}}) {
    for (std::uint32_t seed : {1u, 99u, 12345u}) {
      auto r = Generate(seed, c.level);
      EXPECT_EQ(r->vesselCount, 50);
      EXPECT_EQ(r->initialisedVessels, 50);
      int bc = 0, supply = 0, bcEscorts = 0, supplyEscorts = 0;
      std::set<int> bcQuadrants;
      for (int i = 0; i < 50; ++i) {
        const CKrellanVessel& v = r->vessels[static_cast<std::size_t>(i)];
        EXPECT_TRUE(v.Alive());
        EXPECT_GE(v.row, 1);
        EXPECT_LE(v.row, 2);
        EXPECT_EQ(v.index, i);
        EXPECT_EQ(v.power, v.maxPower);
        if (v.vesselClass == Battlecruiser) {
          ++bc;
          EXPECT_EQ(v.row, 1);
          bcQuadrants.insert(v.col);
          EXPECT_EQ(v.torpedoes, 24);
        }
        if (v.vesselClass == SupplyShip) ++supply;
        if (v.orders == Escort) {
          const CKrellanVessel& lead = r->vessels[static_cast<std::size_t>(v.escortOf)];
          EXPECT_EQ(v.vesselClass, Destroyer);
          EXPECT_EQ(lead.row, v.row);
          EXPECT_EQ(lead.col, v.col);
          (lead.vesselClass == Battlecruiser ? bcEscorts : supplyEscorts)++;
        }
      }
      EXPECT_EQ(bc, c.battlecruisers) << c.level;
      EXPECT_EQ(static_cast<int>(bcQuadrants.size()), bc);
      EXPECT_EQ(bcEscorts, 4 * bc);
      EXPECT_EQ(supply, 5);
      EXPECT_GE(supplyEscorts, 5);
      EXPECT_LE(supplyEscorts, 15);
      EXPECT_EQ(r->starbaseCount, c.starbases) << c.level;
    }
  }
}

TEST(MissionGeneration, WeakEnemiesKeepTheirMaximum) {
  auto r = Generate(5, 6, true);
  for (int i = 0; i < 50; ++i) {
    const CKrellanVessel& v = r->vessels[static_cast<std::size_t>(i)];
    EXPECT_EQ(v.power, 45);
    EXPECT_EQ(v.maxPower, v.vesselClass == Battlecruiser ? 4000 : 500);
  }
}

// Invariants that must hold for every seed, the colony placement included
// (one planet per quadrant, each with its cell).
TEST(MissionGeneration, InvariantsOverManySeeds) {
  for (std::uint32_t seed = 1; seed <= 400; ++seed) {
    int level = static_cast<int>(seed % 10) + 1;
    auto r = Generate(seed, level);
    SCOPED_TRACE(seed);
    // Starbases: rows 4 to 7, never neighbours, ringed by mines, with a star.
    for (int i = 0; i < r->starbaseCount; ++i) {
      const CStarbase& b = r->starbases[static_cast<std::size_t>(i)];
      EXPECT_GE(b.row, 4);
      EXPECT_LE(b.row, 7);
      EXPECT_EQ(quadrant_code::StarbaseNumber(r->QuadrantCodeAt(b.row, b.col)), i + 1);
      EXPECT_GE(quadrant_code::Stars(r->QuadrantCodeAt(b.row, b.col)), 1);
      EXPECT_EQ(CountCells(*r, b.row, b.col, Starbase), 1);
      EXPECT_GE(CountCells(*r, b.row, b.col, Mine), 1);
      for (int j = 0; j < i; ++j) {
        const CStarbase& o = r->starbases[static_cast<std::size_t>(j)];
        EXPECT_FALSE(std::abs(o.row - b.row) <= 1 && std::abs(o.col - b.col) <= 1);
      }
    }
    // Planets: one per quadrant, never with a starbase, each with its cell
    // and a star; colonies in rows 9 and 10 and never gaseous; at most three
    // gas giants.
    std::set<int> quadrants;
    int gas = 0;
    for (int i = 0; i < 15; ++i) {
      const CPlanet& p = r->planets[static_cast<std::size_t>(i)];
      EXPECT_TRUE(quadrants.insert(p.row * 100 + p.col).second) << "planet " << i;
      EXPECT_EQ(quadrant_code::StarbaseNumber(r->QuadrantCodeAt(p.row, p.col)), 0);
      EXPECT_EQ(CountCells(*r, p.row, p.col, Planet), 1);
      EXPECT_GE(quadrant_code::Stars(r->QuadrantCodeAt(p.row, p.col)), 1);
      gas += p.type == Gaseous;
      if (i >= 10) {
        EXPECT_GE(p.row, 9);
        EXPECT_EQ(p.owner, Uga);
        EXPECT_NE(p.type, Gaseous);
        EXPECT_GE(p.population, 1);
        EXPECT_LE(p.population, 30000);
        EXPECT_EQ(p.power, 10000);
      } else {
        EXPECT_EQ(p.owner, Unallied);
      }
    }
    EXPECT_LE(gas, 3);
    // Stars never on a quadrant's edge.
    for (int qr = 1; qr <= 10; ++qr)
      for (int qc = 1; qc <= 10; ++qc) {
        EXPECT_EQ(CountCells(*r, qr, qc, Star), quadrant_code::Stars(r->QuadrantCodeAt(qr, qc)));
        for (int k = 1; k <= 10; ++k) {
          EXPECT_NE(r->RegionSectorAt(qr, qc, 1, k), Star);
          EXPECT_NE(r->RegionSectorAt(qr, qc, 10, k), Star);
          EXPECT_NE(r->RegionSectorAt(qr, qc, k, 1), Star);
          EXPECT_NE(r->RegionSectorAt(qr, qc, k, 10), Star);
        }
      }
    // The ship: bottom row, no planet there, on its cell, in progress.
    EXPECT_EQ(r->ShipQuadrantRow(), 10);
    EXPECT_EQ(r->FindPlanet(10, r->ShipQuadrantCol()), nullptr);
    EXPECT_EQ(r->SectorAt(SectorOf(r->mission.row), SectorOf(r->mission.col)), Ship);
    EXPECT_EQ(r->mission.ChartAt(10, r->ShipQuadrantCol()) % 1000,
              r->QuadrantCodeAt(10, r->ShipQuadrantCol()));
    EXPECT_EQ(r->state, InProgress);
    EXPECT_EQ(r->commandPage, 1);
    EXPECT_EQ(r->mission.power, 5000);
    EXPECT_EQ(r->mission.torpedoes, 25);
    EXPECT_EQ(r->mission.crew + r->mission.marines, 500);
  }
}

TEST(MissionGeneration, TheSameSeedMakesTheSameRegion) {
  auto a = Generate(4242, 4);
  auto b = Generate(4242, 4);
  auto c = Generate(4243, 4);
  EXPECT_EQ(a->regionSectors, b->regionSectors);
  EXPECT_EQ(a->quadrantCodes, b->quadrantCodes);
  EXPECT_EQ(a->mission.row, b->mission.row);
  EXPECT_EQ(a->mission.col, b->mission.col);
  EXPECT_EQ(a->sectors, b->sectors);
  EXPECT_NE(a->regionSectors, c->regionSectors);
}

// A few seeded missions, each held whole against the dump stored for it in
// tests/data/regions: a change in the order or the conditions of the draws
// shows here even when it is the same from run to run. A change that is
// meant to generate other missions refreshes them with
// KV_UPDATE_TRANSCRIPTS=1 (then read the diff).
TEST(MissionGeneration, SeededMissionsAreTheStoredOnes) {
  struct Case {
    const char* file;
    std::uint32_t seed;
    int level;
    bool weak;
  };
  const Case cases[] = {
      {"seed1_level1.txt", 1, 1, false},
      {"seed77_level6.txt", 77, 6, false},
      {"seed4242_level10_weak.txt", 4242, 10, true},
  };
  const std::filesystem::path dir = std::filesystem::path(KV_TEST_DATA_DIR) / "regions";
  const bool update = std::getenv("KV_UPDATE_TRANSCRIPTS") != nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string dump = DescribeRegion(*Generate(c.seed, c.level, c.weak));
    if (update) std::ofstream(dir / c.file, std::ios::binary) << dump;
    std::ifstream in(dir / c.file, std::ios::binary);
    ASSERT_TRUE(in) << "no stored dump " << (dir / c.file);
    const std::string stored((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    // The first line that differs says more than two long texts.
    std::istringstream got(dump), want(stored);
    std::string g, w;
    for (int line = 1; std::getline(want, w); ++line) {
      ASSERT_TRUE(std::getline(got, g))
          << "line " << line << ": the dump ends, stored '" << w << "'";
      ASSERT_EQ(g, w) << "line " << line;
    }
    EXPECT_FALSE(std::getline(got, g)) << "the dump goes on: '" << g << "'";
  }
}
