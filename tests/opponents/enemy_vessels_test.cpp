// The enemy vessels on the bridge: whom they fire at and with what, what
// their shots do to bases, the volley's lines, the draws of a volley, the
// manoeuvres and the starbase's answer.
#include "opponents/enemy_vessels.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_random.h"
#include "media/sound_table.h"
#include "tests/bridge/region_builders.h"
#include "tests/bridge/weapons_fixture.h"
#include "tests/support/draws.h"

namespace {

class EnemyVesselsTest : public WeaponBridgeTest {
 protected:
  void SetUp() override {
    WeaponBridgeTest::SetUp();
    region_->level = 1;
    M().heading = 0;
    M().shields = {1000, 1000, 1000, 1000};
    controls_.texts.clear();
  }
  // A Krellan of a class at a sector, seen, with its torpedoes.
  CContact& Add(int vesselClass, int row, int col, int power, int torpedoes = 10) {
    CContact& c = AddKrellan(*region_, row, col, vesselClass, power, power);
    c.vessel->torpedoes = torpedoes;
    c.visible = 1;
    return c;
  }
  int Qr() { return region_->ShipQuadrantRow(); }
  int Qc() { return region_->ShipQuadrantCol(); }
  // A starbase of the ship's quadrant at a sector.
  CStarbase& BaseAt(int row, int col, int power) {
    CStarbase& b = AddStarbase(*region_, 1, Qr(), Qc(), power);
    region_->SetSector(Starbase, row, col);
    region_->SetRegionSector(Qr(), Qc(), row, col, Starbase);
    region_->SetQuadrantCode(Qr(), Qc(), 0, 1, 0);
    return b;
  }
  // The mission's first planet, moved to a sector of the ship's quadrant.
  CPlanet& PlanetAt(int row, int col, int owner, int colony, int power) {
    CPlanet& p = region_->planets[0];
    p.SetPosition(Qr(), Qc());
    p.owner = owner;
    p.colony = colony;
    p.power = power;
    p.maxPower = 10000;
    p.type = EarthLike;
    region_->SetSector(Planet, row, col);
    region_->SetRegionSector(Qr(), Qc(), row, col, Planet);
    return p;
  }
  int Lines(const std::string& text) const {
    return static_cast<int>(
        std::count_if(controls_.texts.begin(), controls_.texts.end(),
                      [&](const std::string& t) { return t.find(text) != std::string::npos; }));
  }
};

// The first seed whose draws satisfy a test.
std::uint32_t SeedWhere(const std::function<bool(const std::vector<int>&)>& wanted) {
  for (std::uint32_t seed = 1;; ++seed) {
    GameSrand(seed);
    std::vector<int> d;
    for (int i = 0; i < 8; ++i) d.push_back(GameRand());
    if (wanted(d)) return seed;
  }
}

TEST_F(EnemyVesselsTest, DockedAtAStarbaseTheStarbaseTakesEveryShot) {
  CStarbase& base = BaseAt(5, 5, 15000);  // the ship's own cell: docked
  ASSERT_EQ(M().Condition(), 2);
  Add(Destroyer, 5, 8, 500);
  Add(Destroyer, 2, 5, 500);
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    GameSrand(seed);
    const int before = base.GetPower();
    EnemyFire(*bridge_, true);
    // Two torpedoes from 3.0 sectors, both hit: at least 251 each.
    EXPECT_LE(base.GetPower(), before - 2 * 251);
    EXPECT_EQ(M().shields, (std::array<int, 4>{1000, 1000, 1000, 1000}));
    EXPECT_EQ(M().hitsThisAttack, before - base.GetPower());
  }
  EXPECT_EQ(Lines("unit hit on STARBASE by Destroyer in 5,8"), 3);
  EXPECT_EQ(Lines("missed"), 0);
}

TEST_F(EnemyVesselsTest, WhoDoesNotFire) {
  Add(SupplyShip, 5, 8, 500, 0);
  Add(Destroyer, 2, 2, 500, 0);   // no torpedoes
  Add(Destroyer, 5, 2, 500, 10);  // behind a star
  region_->SetSector(Star, 5, 3);
  Add(Destroyer, 8, 8, 10, 10);  // too weak
  GameSrand(5);
  EnemyFire(*bridge_, false);
  EXPECT_EQ(M().hitsThisAttack, 0);
  EXPECT_EQ(Lines("unit hit"), 0);
  EXPECT_EQ(Lines("missed"), 0);
  // A supply ship and a destroyer without a line of fire draw nothing either.
  EXPECT_EQ(M().shields, (std::array<int, 4>{1000, 1000, 1000, 1000}));
}

TEST_F(EnemyVesselsTest, AStrongBattlecruiserCloseByUsesPhasersOnce) {
  CContact& bc = Add(Battlecruiser, 5, 8, 4000, 24);
  controls_.sounds.clear();
  GameSrand(11);
  EnemyFire(*bridge_, false);
  EXPECT_EQ(std::count(controls_.sounds.begin(), controls_.sounds.end(), sound::KrellanFires), 1);
  EXPECT_EQ(std::count(controls_.sounds.begin(), controls_.sounds.end(), sound::TorpedoFired), 0);
  EXPECT_EQ(bc.vessel->torpedoes, 24);
  EXPECT_EQ(bc.GetPower(), 3900);
  // 100 units at 3.0 sectors.
  EXPECT_EQ(M().hitsThisAttack, 333);
  EXPECT_EQ(Lines("333 unit hit on HOOD by Battlecruiser in 5,8"), 1);
  EXPECT_EQ(M().shields[0], 1000 - 333);
}

TEST_F(EnemyVesselsTest, WithoutMissesEveryShotAtTheShipHits) {
  for (std::uint32_t seed = 1; seed <= 5; ++seed) {
    SetUp();
    CContact& k = Add(Destroyer, 5, 9, 500);
    GameSrand(seed);
    EnemyFire(*bridge_, false);
    EXPECT_GT(M().hitsThisAttack, 0) << seed;
    EXPECT_EQ(M().shields[0], 1000 - M().hitsThisAttack) << seed;
    EXPECT_EQ(k.vessel->torpedoes, 9);
    EXPECT_EQ(k.GetPower(), 499);  // a torpedo costs the vessel a unit
  }
}

// One destroyer, one torpedo: the draws come in the order the volley makes
// them. The torpedo flies before its damage is drawn, and a hit's shield
// flash on the ship draws five numbers in each of its frames (eleven frames
// here, where no pictures are loaded and a flash starts at its fourth).
TEST_F(EnemyVesselsTest, TheDrawsOfOneVolley) {
  Add(Destroyer, 5, 8, 500);  // 3.0 sectors, straight ahead: shield 1
  constexpr int kFlashDraws = 11 * 5;
  for (const bool wantHit : {true, false}) {
    SCOPED_TRACE(wantHit ? "hit" : "miss");
    const std::uint32_t seed = SeedWhere([&](const std::vector<int>& d) {
      const bool torpedo = d[0] % 100 > 0;
      const bool hit = d[1] % 100 <= 20 || d[2] % 100 < 100 / 12;
      return torpedo && hit == wantHit;
    });
    GameSrand(seed);
    std::vector<int> d;
    for (int i = 0; i < 4 + kFlashDraws; ++i) d.push_back(GameRand());
    M().shields = {1000, 1000, 1000, 1000};
    GameSrand(seed);
    EnemyFire(*bridge_, true);
    const std::uint32_t after = GameRandState();
    // torpedo or not, range, level; then a hit's flash, or the miss's side;
    // then the damage.
    const int damageDraw = wantHit ? d[3 + kFlashDraws] : d[4];
    const int damage = static_cast<int>(400 - (damageDraw % 200) * 0.01 * 3.0 * 25);
    EXPECT_EQ(M().hitsThisAttack, damage);
    EXPECT_EQ(M().shields[0], wantHit ? 1000 - damage : 1000);
    EXPECT_EQ(DrawsBetween(seed, after), wantHit ? 4 + kFlashDraws : 5);
    EXPECT_EQ(Lines("missed"), wantHit ? 0 : 1);
  }
}

TEST_F(EnemyVesselsTest, ABaseDestroyedUnderFire) {
  struct Case {
    const char* name;
    bool docked, orbit;
    bool shipLost;
  };
  for (const Case& c : {Case{"in space", false, false, false}, Case{"docked", true, false, true},
                        Case{"in orbit of the colony", false, true, false}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    CStarbase& base = c.docked ? BaseAt(5, 5, 100) : BaseAt(2, 2, 100);
    base.underAttack = 1;
    if (c.orbit) PlanetAt(5, 5, Uga, 1, 5000);  // the ship's cell: in orbit
    Add(Destroyer, c.docked || c.orbit ? 5 : 2, c.docked || c.orbit ? 7 : 4, 500);
    const int failures = M().stats.starbaseRescueFailures;
    GameSrand(1);
    EnemyFire(*bridge_, true);
    EXPECT_EQ(Lines("*** STARBASE DESTROYED ***"), 1);
    EXPECT_EQ(region_->FindStarbase(Qr(), Qc()), nullptr);
    EXPECT_EQ(quadrant_code::StarbaseNumber(region_->QuadrantCodeAt(Qr(), Qc())), 0);
    EXPECT_EQ(base.crewReplacements, 0);
    EXPECT_EQ(base.underAttack, 0);
    EXPECT_EQ(M().stats.starbaseRescueFailures, failures + 1);
    EXPECT_EQ(M().over != 0, c.shipLost);
    if (c.shipLost) { EXPECT_EQ(M().endCode, Destroyed); }
    if (!c.docked) { EXPECT_EQ(region_->SectorAt(2, 2), Empty); }
  }
}

TEST_F(EnemyVesselsTest, AColonyDestroyedUnderFireLosesEverything) {
  CPlanet& p = PlanetAt(2, 2, Uga, 1, 100);
  p.population = 5000;
  p.planetSpare = 1;  // under attack
  p.damageThisAttack = 0;
  Add(Destroyer, 2, 4, 500);
  const int failures = M().stats.colonyRescueFailures;
  GameSrand(1);
  EnemyFire(*bridge_, true);
  EXPECT_EQ(Lines("unit hit on COLONY by Destroyer in 2,4"), 1);
  EXPECT_EQ(Lines("*** COLONY DESTROYED ***"), 1);
  EXPECT_EQ(p.owner, Unallied);
  EXPECT_EQ(p.colony, 0);
  EXPECT_EQ(p.population, 0);
  EXPECT_EQ(p.planetSpare, 0);
  EXPECT_EQ(p.GetPower(), 0);
  EXPECT_EQ(M().stats.colonyRescueFailures, failures + 1);
  EXPECT_EQ(M().over, 0);
}

TEST_F(EnemyVesselsTest, TheVolleysLinesStartAgainAfterTheNinth) {
  region_->options.flags[OptUseFollowing] = 1;
  region_->options.flags[OptEnemyAlwaysMisses] = 1;
  // Ten destroyers on rows 1 and 9, each with a clear line to the ship.
  for (int col = 1; col <= 10; col += 2) {
    Add(Destroyer, 1, col, 500);
    Add(Destroyer, 9, col, 500);
  }
  controls_.pauses.clear();
  GameSrand(4);
  EnemyFire(*bridge_, true);
  EXPECT_EQ(Lines("missed"), 10);
  EXPECT_EQ(Lines("msg 9,0 Krellan Destroyer"), 1);
  EXPECT_EQ(Lines("msg 1,0 Krellan Destroyer"), 2);
  EXPECT_EQ(Lines("msg 10,0"), 0);
  EXPECT_GE(std::count(controls_.pauses.begin(), controls_.pauses.end(), 1500), 3);
}

TEST_F(EnemyVesselsTest, AMineInTheWayOfAMovingVessel) {
  for (const bool heavy : {true, false}) {
    SCOPED_TRACE(heavy ? "heavy" : "light");
    SetUp();
    CContact& k = Add(Destroyer, 8, 2, 500);
    CKrellanVessel* record = k.vessel;
    region_->SetSector(Mine, 8, 4);
    region_->SetRegionSector(Qr(), Qc(), 8, 4, Mine);
    const int killed = M().enemiesKilled;
    GameSrand(SeedWhere([&](const std::vector<int>& d) { return (d[0] % 10 < 6) == heavy; }));
    const bool destroyed = MoveEnemyVessel(*bridge_, k, TrajectoryPoint{8, 8});
    EXPECT_EQ(destroyed, heavy);
    EXPECT_EQ(region_->RegionSectorAt(Qr(), Qc(), 8, 4), Empty);
    EXPECT_EQ(region_->SectorAt(8, 2), Empty);
    if (heavy) {
      EXPECT_EQ(region_->SectorAt(8, 4), Empty);
      EXPECT_EQ(k.active, 0);
      // The fleet's record goes down with its contact.
      EXPECT_EQ(record->active, 0);
      EXPECT_EQ(record->power, -1);
      EXPECT_EQ(M().enemiesKilled, killed + 1);
    } else {
      EXPECT_EQ(region_->SectorAt(8, 4), Krellan);
      EXPECT_EQ(k.row, 8);
      EXPECT_EQ(k.col, 4);
      EXPECT_EQ(k.GetPower(), 400);
      EXPECT_EQ(M().enemiesKilled, killed);
    }
  }
}

TEST_F(EnemyVesselsTest, AKrellanNextToAFreePlanetCapturesIt) {
  CPlanet& p = PlanetAt(3, 3, Unallied, 0, 0);
  Add(Destroyer, 4, 4, 500);
  controls_.sounds.clear();
  GameSrand(8);
  EnemyManoeuvres(*bridge_);
  EXPECT_EQ(Lines("msg 1,0 Krellans beaming to unoccupied planet"), 1);
  EXPECT_EQ(Lines("msg 2,0 The Krellans are now building a sensor array!"), 1);
  EXPECT_EQ(p.owner, KrellanOwner);
  EXPECT_EQ(p.power, 600);
  EXPECT_EQ(p.maxPower, 3000);
  EXPECT_EQ(std::count(controls_.sounds.begin(), controls_.sounds.end(), sound::Transporter), 1);
  // At level 1 nothing else moves: the vessel stays where it was.
  EXPECT_EQ(region_->SectorAt(4, 4), Krellan);
}

TEST_F(EnemyVesselsTest, ASupplyShipNeverCapturesAPlanet) {
  CPlanet& p = PlanetAt(3, 3, Unallied, 0, 0);
  Add(SupplyShip, 4, 4, 500, 0);
  GameSrand(8);
  EnemyManoeuvres(*bridge_);
  EXPECT_EQ(Lines("Krellans beaming"), 0);
  EXPECT_EQ(p.owner, Unallied);
}

// Restless vessels at level 10: whatever they do, the grid keeps one mark
// for each vessel, in its own sector, and nothing else is lost.
TEST_F(EnemyVesselsTest, ManoeuvresKeepTheGridAndTheVesselsTogether) {
  region_->level = 10;
  region_->SetSector(Star, 3, 3);
  region_->SetSector(Star, 7, 6);
  std::vector<CContact*> vessels = {&Add(Destroyer, 1, 1, 500), &Add(Destroyer, 2, 8, 500),
                                    &Add(SupplyShip, 9, 2, 500, 0), &Add(Battlecruiser, 8, 8, 4000),
                                    &Add(Destroyer, 4, 9, 500)};
  int moved = 0;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    GameSrand(seed);
    EnemyManoeuvres(*bridge_);
    int marks = 0;
    for (int row = 1; row <= 10; ++row)
      for (int col = 1; col <= 10; ++col) marks += region_->SectorAt(row, col) == Krellan;
    EXPECT_EQ(marks, 5) << seed;
    for (const CContact* c : vessels) {
      EXPECT_EQ(c->active, 1);
      EXPECT_EQ(region_->SectorAt(c->row, c->col), Krellan) << seed;
      moved += c->spare;
    }
    EXPECT_EQ(region_->SectorAt(3, 3), Star);
    EXPECT_EQ(region_->SectorAt(5, 5), Ship);
  }
  EXPECT_GT(moved, 20);  // at level 10 about half of five vessels move each turn
}

TEST_F(EnemyVesselsTest, TheStarbaseFiresAtTheNearestSeenVessels) {
  CStarbase& base = BaseAt(2, 2, 15000);
  CContact& near = Add(Destroyer, 2, 4, 500);  // 2.0 sectors: 500, destroyed
  CKrellanVessel* record = near.vessel;
  CContact& far = Add(Destroyer, 2, 7, 500);  // 5.0 sectors: 200
  Add(Destroyer, 2, 3, 500).visible = 0;      // nearest of all, but unseen
  const int quota = M().killQuota, killed = M().enemiesKilled;
  LocalStarbaseFire(*bridge_);
  EXPECT_EQ(Lines("* 500 unit hit on Destroyer in 2,4 by STARBASE 1"), 1);
  EXPECT_EQ(Lines("**** KRELLAN VESSEL DESTROYED"), 1);
  EXPECT_EQ(near.active, 0);
  EXPECT_EQ(record->active, 0);
  EXPECT_EQ(record->power, -1);
  EXPECT_EQ(M().killQuota, quota - 1);
  EXPECT_EQ(M().enemiesKilled, killed);  // not the captain's kill
  EXPECT_EQ(Lines("* 200 unit hit on Destroyer in 2,7 by STARBASE 1"), 1);
  EXPECT_EQ(far.GetPower(), 300);
  EXPECT_EQ(base.GetPower(), 15000 - 100);

  // A survivor is not fired at twice while there is another to fire at.
  SetUp();
  BaseAt(2, 2, 15000);
  CContact& strong = Add(Battlecruiser, 2, 4, 4000);
  CContact& other = Add(Destroyer, 6, 2, 500);
  LocalStarbaseFire(*bridge_);
  EXPECT_EQ(strong.GetPower(), 3500);
  EXPECT_EQ(other.GetPower(), 250);  // 4.0 sectors
  EXPECT_EQ(Lines("**** KRELLAN VESSEL DISABLED"), 0);

  // Below a quarter of its power the starbase holds its fire.
  SetUp();
  BaseAt(2, 2, 3749);
  CContact& spared = Add(Destroyer, 2, 4, 500);
  LocalStarbaseFire(*bridge_);
  EXPECT_EQ(spared.GetPower(), 500);
}

TEST_F(EnemyVesselsTest, TheBesiegedStarbaseCountsItsAttackers) {
  CStarbase& base = BaseAt(2, 2, 15000);
  base.underAttack = 1;
  base.attackersAtStart = 3;
  Add(Destroyer, 2, 4, 450);
  Add(Battlecruiser, 6, 6, 3000);
  Add(Destroyer, 7, 7, 0);  // captured: no attacker
  RefreshAttackers(*bridge_);
  EXPECT_EQ(base.attackerCount, 2);
  EXPECT_EQ(base.attackers[0], 450);
  EXPECT_EQ(base.attackers[1], 3000);
  EXPECT_EQ(base.attackersAtStart, 3);
}

}  // namespace
