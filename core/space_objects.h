// The records of the world: the base of every object, and the starbases,
// planets, Krellan vessels and enemy contacts. They live in fixed slots inside
// the region; a new mission overwrites them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/world_types.h"

class CSpaceObject {
 public:
  CSpaceObject() = default;
  CSpaceObject(const CSpaceObject&) = default;
  CSpaceObject& operator=(const CSpaceObject&) = default;
  virtual ~CSpaceObject() = default;

  virtual void SetPosition(int r, int c) {
    row = r;
    col = c;
  }
  virtual void SetPower(int value) { power = value; }
  virtual int GetPower() const { return power; }
  virtual void SetActive(int flag) { active = flag; }

  std::int32_t tag = 0;
  std::int32_t power = 0;
  std::int32_t maxPower = 0;
  std::int32_t row = 0;  // quadrant (1..10) or sector; absolute (0..99) for the ship
  std::int32_t col = 0;
  std::int32_t active = 0;
  std::int32_t spare = 0;
};

class CStarbase : public CSpaceObject {
 public:
  static constexpr int kMaxPower = 15000;
  static constexpr int kMaxAttackers = 15;

  std::string name;  // not saved
  std::int32_t crewReplacements = 0;
  std::int32_t number = 0;
  std::int32_t underAttack = 0;
  std::array<std::int32_t, kMaxAttackers> attackers{};
  std::int32_t attackerCount = 0;
  std::int32_t attackersAtStart = 0;
  std::int32_t siegeValue = 0;  // kept by the siege logic
  std::int32_t damageThisAttack = 0;
};

class CPlanet : public CSpaceObject {
 public:
  std::int32_t type = EarthLike;
  std::int32_t owner = Unallied;
  std::int32_t colony = 0;
  std::int32_t damageThisAttack = 0;
  std::int32_t planetSpare = 0;
  std::int32_t population = 0;  // thousands
  std::int32_t populationAtStart = 0;
  std::int32_t index = 0;

  // "UGA Colony", "UGA Planetary Base", "Krellan Planetary Base" or
  // "Uninhabited".
  const char* StateWord() const;
};

class CKrellanVessel : public CSpaceObject {
 public:
  std::int32_t vesselClass = -1;  // -1: a slot never filled
  std::int32_t torpedoes = 0;
  std::int32_t classValue = 0;
  std::int32_t index = 0;
  std::int32_t orders = OrdersNone;
  std::int32_t targetRow = 0;
  std::int32_t targetCol = 0;
  std::int32_t escortOf = 0;
  std::int32_t timeMark = -1000;

  bool Alive() const { return active == 1 && power > 0; }
  // "OBJ %d", "None", "SB in %d,%d", ... by orders.
  std::string OrdersLabel() const;
};

// An enemy ship in the current quadrant (or the vessel in tow). While linked
// to a Krellan vessel, power, maximum, class and torpedoes are the vessel's.
class CContact : public CSpaceObject {
 public:
  static constexpr int kZaldronTag = 1;
  static constexpr int kKrellanTagBase = 100;

  void SetPosition(int r, int c) override;
  void SetPower(int value) override;
  int GetPower() const override;
  void SetActive(int flag) override;

  int MaxPower() const;
  int Class() const;  // a Zaldron counts as class 0
  int Torpedoes() const;
  bool IsZaldron() const { return tag == kZaldronTag; }
  // The Krellan flagship: the battlecruiser that is the fleet's first vessel.
  bool IsFlagship() const;
  // Seen: a visible Krellan, or a Zaldron that is visible or below 100 power.
  bool IsSeen() const;
  const char* NameUpper() const { return IsZaldron() ? "ZALDRON" : "KRELLAN"; }
  const char* NameMixed() const { return IsZaldron() ? "Zaldron" : "Krellan"; }
  const char* StatusWord() const;

  std::int32_t mark = 0;
  std::int32_t visible = 0;
  std::int32_t createdAt = 0;
  CKrellanVessel* vessel = nullptr;
};
