// The end-of-mission test, its order, the sacrifice rule and the ratings.
#include "core/mission_end.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/mission_host.h"
#include "core/region.h"

namespace {

struct FakeHost : IMissionHost {
  std::vector<std::string> log;
  void ShowGameOver(const std::string& text) override { log.push_back("box: " + text); }
  void LockCommandButtons() override { log.push_back("lock"); }
  void PostEndOfMission() override { log.push_back("post"); }
};

// A running mission: one live destroyer far away, ship in (10, 1), healthy.
struct Fixture {
  std::unique_ptr<CRegion> r = std::make_unique<CRegion>();
  FakeHost host;
  Fixture() {
    r->mission.ResetForNewMission("Test");
    r->mission.SetHost(&host);
    r->level = 4;
    r->deadline = 7000;
    r->now = 100;
    r->vesselCount = 1;
    CKrellanVessel& v = r->vessels[0];
    v.active = 1;
    v.power = 500;
    v.vesselClass = Destroyer;
    v.SetPosition(1, 1);
    r->mission.row = 95;
    r->mission.col = 5;
    r->mission.killQuota = 60;
    r->EnterQuadrant(10, 1);
  }
  CMission& m() { return r->mission; }
};

}  // namespace

TEST(MissionEnd, TestsRunInOrderAndTheFirstDecides) {
  struct Case {
    const char* name;
    void (*setup)(Fixture&);
    int code;
    const char* box;  // nullptr: no message
  };
  const Case cases[] = {
      {"running", [](Fixture&) {}, Running, nullptr},
      {"power and shields gone",
       [](Fixture& f) {
         f.m().power = 0;
         f.m().crew = 0;  // crew dead too: the power test comes first
         f.m().marines = 0;
       },
       PowerLost, "Game Over: Power = 0"},
      {"crew dead",
       [](Fixture& f) {
         f.m().crew = 0;
         f.m().marines = 0;
       },
       LifeLost, "Game Over: Crew Dead"},
      {"batteries",
       [](Fixture& f) {
         f.m().onBattery = 1;
         f.m().battery = 0;
         f.m().power = 0;
         f.m().shields[2] = 10;
       },
       LifeLost, "Game Over: Batteries at 0"},
      {"life support",
       [](Fixture& f) {
         f.m().damage[PrimaryLifeSupport] = 5;
         f.m().damage[BackupLifeSupport] = 5;
       },
       LifeLost, "Game Over: No Life Support"},
      {"deadline beats the last kill",
       [](Fixture& f) {
         f.r->now = f.r->deadline;
         f.r->vessels[0].power = 0;
       },
       OutOfTime, "Game Over: Out of Time"},
      {"accomplished", [](Fixture& f) { f.r->vessels[0].power = 0; }, Accomplished, nullptr},
      {"a Krellan planet keeps it going",
       [](Fixture& f) {
         f.r->vessels[0].power = 0;
         f.r->planetCount = 1;
         f.r->planets[0].owner = KrellanOwner;
       },
       Running, nullptr},
      {"power 0 with shields up goes on",
       [](Fixture& f) {
         f.m().power = 0;
         f.m().shields[0] = 1;
       },
       Running, nullptr},
  };
  for (const Case& c : cases) {
    Fixture f;
    c.setup(f);
    int result = f.m().CheckMissionEnd();
    EXPECT_EQ(f.m().endCode, c.code) << c.name;
    EXPECT_EQ(result, c.code == Running ? 0 : 1) << c.name;
    std::vector<std::string> want;
    if (c.box) want.push_back(std::string("box: ") + c.box);
    if (c.code != Running) {
      want.push_back("lock");
      want.push_back("post");
      EXPECT_EQ(f.m().over, 1) << c.name;
    }
    EXPECT_EQ(f.host.log, want) << c.name;
    // Once over, the test answers 1 without doing anything again.
    if (c.code != Running) {
      EXPECT_EQ(f.m().CheckMissionEnd(), 1);
      EXPECT_EQ(f.host.log.size(), want.size());
    }
  }
}

TEST(MissionEnd, JustifiedSacrifice) {
  struct Case {
    int power, shields, hits, battery, lrsDamage;
    bool enemyHere;
    int justified;
  };
  const Case cases[] = {
      {0, 0, 100, 30, 0, true, 1},    // no power, battery above 25
      {0, 200, 100, 25, 0, true, 0},  // battery exactly 25, shields held
      {50, 80, 100, 0, 0, true, 1},   // shields below the last attack, power <= 50
      {51, 80, 100, 0, 0, true, 0},
      {100, 24, 124, 0, 5, true, 1},  // sensors out: p + s <= h and p <= 124
      {125, 0, 500, 0, 5, true, 0},
      {0, 0, 100, 30, 0, false, 0},  // no enemy in the quadrant: never
  };
  for (const Case& c : cases) {
    Fixture f;
    if (c.enemyHere) {
      f.r->contacts[0].active = 1;
      f.r->contacts[0].power = 300;
    }
    f.m().power = c.power;
    f.m().shields = {c.shields, 0, 0, 0};
    f.m().hitsThisAttack = c.hits;
    f.m().battery = c.battery;
    f.m().damage[LongRangeSensors] = c.lrsDamage;
    f.m().EndMission(Destroyed);
    EXPECT_EQ(f.m().sacrificeJustified, c.justified)
        << c.power << " " << c.shields << " " << c.hits << " " << c.battery;
    EXPECT_EQ(f.m().endCode, Destroyed);
  }
}

TEST(MissionEnd, RatingsWorkedFigures) {
  Fixture f;
  f.r->level = 1;  // no battlecruisers, so no bonus terms
  f.r->deadline = 8000;
  f.m().killQuota = 60;

  // Accomplished half way with the quota met: 80.32 %.
  f.r->now = 4000;
  f.m().enemiesKilled = 60;
  f.m().endCode = Accomplished;
  EXPECT_EQ(f.m().FinalRating(), 8032);

  // Out of time with half the quota: 21.69 %.
  f.r->now = 8000;
  f.m().enemiesKilled = 30;
  f.m().endCode = OutOfTime;
  EXPECT_EQ(f.m().FinalRating(), 2169);

  // Destroyed: x = T - t, and halved.
  f.r->now = 2000;
  f.m().enemiesKilled = 0;
  f.m().endCode = Destroyed;
  // (e^-0.75 + 0) * 50 / 2 * 100 = 1180.9...
  EXPECT_EQ(f.m().FinalRating(), 1180);

  // Self-destructed before any time passed: x = T, the whole mission thrown
  // away: e^-1 * 50 / 2 * 100 = 919.6...
  f.r->now = 0;
  f.m().endCode = SelfDestructed;
  EXPECT_EQ(f.m().FinalRating(), 919);

  // Projected: 0 before any time passed, 18 with no kills.
  f.m().endCode = Running;
  f.r->now = 0;
  EXPECT_EQ(f.m().ProjectedRating(), 0);
  f.r->now = 100;
  EXPECT_EQ(f.m().ProjectedRating(), 18);
  // Ahead of the needed rate: the quota is met at x = Q / r days.
  f.m().enemiesKilled = 3;  // 3 a day against 0.75 needed: x = 20 of 80 days
  EXPECT_EQ(f.m().ProjectedRating(), static_cast<int>((std::exp(-0.25) + 1) * 50 + 0.5));

  // Bonus terms multiply.
  f.m().stats.coloniesRescued = 1;
  f.m().stats.colonyRescueFailures = 1;
  EXPECT_NEAR(f.m().BonusFactor(), 1.05 * 0.75, 1e-12);
  f.r->level = 5;  // three battlecruisers were generated, none is alive
  EXPECT_EQ(f.m().BattlecruisersDestroyed(), 3);
}

TEST(MissionEnd, LostShipScreens) {
  EXPECT_TRUE(ShowsLostShipScreens(Destroyed, 2));
  EXPECT_FALSE(ShowsLostShipScreens(Destroyed, 1));
  EXPECT_FALSE(ShowsLostShipScreens(OutOfTime, 5));
  EXPECT_FALSE(ShowsLostShipScreens(Accomplished, 5));
  ASSERT_EQ(LostShipScreens(SelfDestructed).size(), 3u);
  EXPECT_EQ(LostShipScreens(SelfDestructed)[0].lines[0],
            "Your ship drifts scattered in a million pieces.");
  EXPECT_EQ(LostShipScreens(LifeLost)[0].lines[0],
            "Your ship floats in space with all your crew dead.");
  EXPECT_EQ(LostShipScreens(PowerLost)[0].lines[0],
            "Your ship floats in space bereft of all power and crew.");
  int total = 0;
  for (const LostShipStep& s : LostShipScreens(PowerLost)) total += s.pauseMs;
  EXPECT_EQ(total, 10000);
  EXPECT_EQ(LostShipScreens(PowerLost)[2].lines.size(), 3u);
  EXPECT_TRUE(LostShipScreens(Running).empty());
}
