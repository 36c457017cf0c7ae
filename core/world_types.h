// The vocabulary of a mission's world: sector and quadrant codes, chart
// entries, classes, owners, orders, ship systems, end codes, options and the
// mission statistics.
#pragma once

#include <array>
#include <cstdint>

// What one sector cell holds.
enum SectorCode : int {
  Empty = 0,
  Star = 1,
  Ship = 2,
  Starbase = 3,
  Krellan = 4,
  Zaldron = 5,
  Mine = 6,
  Torpedo = 7,
  Planet = 8,
  Unseen = 9,  // never stored: a cell the sensors cannot see
};

// A quadrant code is 100 * K + 10 * B + S: Krellan vessels, starbase number
// and stars. Planets are not counted in it.
namespace quadrant_code {
// One digit each: a quadrant can hold more than nine vessels (the
// generator puts up to fifteen in the top row), but its code says nine.
constexpr int kMaxKrellanDigit = 9;
constexpr int Make(int krellans, int starbase, int stars) {
  return 100 * (krellans < 0                  ? 0
                : krellans > kMaxKrellanDigit ? kMaxKrellanDigit
                                              : krellans) +
         10 * starbase + stars;
}
constexpr int Krellans(int code) { return code / 100 % 10; }
constexpr int StarbaseNumber(int code) { return code / 10 % 10; }
constexpr int Stars(int code) { return code % 10; }
}  // namespace quadrant_code

// The player's chart of a quadrant: unknown, or 1000 * P + the quadrant code
// as last scanned, P telling what planet lies there.
namespace chart_entry {
constexpr int kUnknown = 10000;
constexpr int kNoPlanet = 0;
constexpr int kKrellanBase = 6;
constexpr int kUgaBase = 7;
constexpr int kUgaColony = 8;
constexpr int kEmptyPlanet = 9;
constexpr int PlanetDigit(int entry) { return entry / 1000 % 10; }
constexpr int Code(int entry) { return entry % 1000; }
}  // namespace chart_entry

enum VesselClass : int { Destroyer = 0, Battlecruiser = 1, SupplyShip = 2 };

struct VesselClassInfo {
  const char* name;
  int power;
  int torpedoes;
  int classValue;
};
// The figures of a class at generation; nullptr outside 0 to 2.
const VesselClassInfo* ClassInfo(int vesselClass);

enum PlanetType : int { EarthLike = 0, Aquatic = 1, Desert = 2, Ice = 3, Gaseous = 4 };
const char* PlanetTypeName(int type);  // "Earth-like", ...

enum PlanetOwner : int { Unallied = 0, Uga = 1, KrellanOwner = 2 };
const char* PlanetOwnerName(int owner);

enum VesselOrders : int {
  OrdersNone = 0,
  AttackStarbase = 1,
  HuntShip = 2,
  AttackColony = 3,
  MoveToQuadrant = 4,
  Escort = 5,
};

enum ShipSystem : int {
  NavigationComputer = 0,
  MainEngines = 1,
  AuxiliaryEngines = 2,
  ShortRangeSensors = 3,
  LongRangeSensors = 4,
  ShieldControl = 5,
  TorpedoControl = 6,
  PhaserControl = 7,
  MineControl = 8,
  TractorBeam = 9,
  Transporters = 10,
  PrimaryLifeSupport = 11,
  BackupLifeSupport = 12,
  MainComputer = 13,
};
constexpr int kShipSystemCount = 14;
const char* ShipSystemName(int system);  // as the damage reports show it

enum EndCode : int {
  Running = 0,
  Accomplished = 1,
  OutOfTime = 2,
  LifeLost = 3,
  PowerLost = 4,
  Destroyed = 5,
  SelfDestructed = 6,
};

enum RegionState : int { NoMission = 0, InProgress = 1, Finished = 2 };

// The thirteen option flags, in file order.
enum GameOption : int {
  OptSoundOn = 0,
  OptUseFollowing = 1,
  OptSeeZaldrons = 2,
  OptNoZaldrons = 3,
  OptZaldronLocationInStatus = 4,
  OptHitsDontHurt = 5,
  OptEnemyNeverMoves = 6,
  OptEnemyAlwaysMisses = 7,
  OptEnemyAlwaysDisabled = 8,
  OptQuadrantsAlwaysKnown = 9,
  OptNoIntruders = 10,
  OptNoStarbaseAttacks = 11,
  OptQuickMarineBattles = 12,
};
constexpr int kGameOptionCount = 13;
const char* GameOptionLabel(int option);

struct GameOptions {
  std::array<std::int32_t, kGameOptionCount> flags{};

  bool Raw(int option) const {
    return option >= 0 && option < kGameOptionCount && flags[static_cast<std::size_t>(option)] != 0;
  }
  // Options 2 to 12 count only while "Use Following Options" is set.
  bool Active(int option) const {
    if (option >= OptSeeZaldrons && !Raw(OptUseFollowing)) return false;
    return Raw(option);
  }
  friend bool operator==(const GameOptions&, const GameOptions&) = default;
};

struct MissionStats {
  std::int32_t zaldronsEliminated = 0;
  std::int32_t starbasesRescued = 0;
  std::int32_t starbaseRescueFailures = 0;
  std::int32_t vesselsDelivered = 0;
  std::int32_t prisonersDelivered = 0;
  std::int32_t krellanBasesDestroyed = 0;
  std::int32_t coloniesRescued = 0;
  std::int32_t colonyRescueFailures = 0;
  friend bool operator==(const MissionStats&, const MissionStats&) = default;
};

// Display of a position: quadrant and sector numbers 1 to 10 of an absolute
// sector coordinate 0 to 99.
constexpr int QuadrantOf(int absolute) { return absolute / 10 + 1; }
constexpr int SectorOf(int absolute) { return absolute % 10 + 1; }
