// Enemy hits on the ship, on the bridge: the lines written, the explosion
// and its sound, the shields after the hit, the damage report with the
// system knocked out and the casualties, the draws a hit makes, and the end
// of the ship.
#include "opponents/ship_hits.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bridge/system_out.h"
#include "media/pack_archive.h"
#include "media/sound_table.h"
#include "opponents/attack_messages.h"
#include "opponents/hit_rules.h"
#include "tests/bridge/bridge_fixture.h"
#include "tests/bridge/region_builders.h"

namespace {

class ShipHitTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
#ifdef KV_BUILD_DATA_DIR
    ASSERT_TRUE(pack_->OpenOnDisk(std::string(KV_BUILD_DATA_DIR) + "/bmp.pkf"));
    ASSERT_EQ(pictures_.LoadMissionPictures(pack_, &controls_.BackBuffer()), 0);
#endif
    // An empty quadrant with the ship at sector (5, 5), heading 0 (shield 1
    // looks along the row towards column 10).
    for (int r = 1; r <= 10; ++r)
      for (int c = 1; c <= 10; ++c) region_->SetSector(Empty, r, c);
    for (CContact& c : region_->contacts) c.SetActive(0);
    M().towed = CContact{};
    M().row = (region_->ShipQuadrantRow() - 1) * 10 + 4;
    M().col = (region_->ShipQuadrantCol() - 1) * 10 + 4;
    region_->SetSector(Ship, 5, 5);
    M().heading = 0;
    M().damage = {};
    M().crew = 430;
    M().shipName = "HOOD";
    region_->now = 1234;
    M().lastEnemyHit = 0;
  }

  static EnemyShot Shot(int damage, int row, int col, bool torpedo, bool visible = true) {
    EnemyShot s;
    s.damage = damage;
    s.attackerRow = row;
    s.attackerCol = col;
    s.attackerName = torpedo ? "Destroyer" : "Battlecruiser";
    s.attackerVisible = visible;
    s.torpedo = torpedo;
    return s;
  }

  // The hit, written from message line `line`; returns the line after it.
  int Hit(const EnemyShot& shot, int line = 3) {
    controls_.texts.clear();
    controls_.sounds.clear();
    controls_.pauses.clear();
    AttackMessages out(*bridge_);
    out.SetLine(line);
    ShipHit(*bridge_, out, shot);
    return out.Line();
  }

  bool Said(const std::string& entry) const {
    return std::find(controls_.texts.begin(), controls_.texts.end(), entry) !=
           controls_.texts.end();
  }
  bool Heard(int sound) const {
    return std::find(controls_.sounds.begin(), controls_.sounds.end(), sound) !=
           controls_.sounds.end();
  }
  int Frames() const {
    return static_cast<int>(std::count(controls_.pauses.begin(), controls_.pauses.end(), 30));
  }
  ShieldStrengths Shields() const {
    const CMission& m = region_->mission;
    return {m.shields[0], m.shields[1], m.shields[2], m.shields[3]};
  }
  void SetShields(const ShieldStrengths& s) {
    for (std::size_t i = 0; i < 4; ++i) M().shields[i] = s[i];
  }

  std::shared_ptr<PackArchive> pack_ = std::make_shared<PackArchive>();
};

TEST_F(ShipHitTest, HitsTheShieldsThatFaceTheAttacker) {
  struct Case {
    const char* what;
    EnemyShot shot;
    ShieldStrengths after;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"phaser from ahead",
       Shot(300, 5, 8, false),
       {700, 1000, 1000, 1000},
       "msg 3,0 300 unit hit on HOOD by Battlecruiser in 5,8"},
      {"phaser from an unseen attacker to the left",
       Shot(120, 2, 5, false, false),
       {1000, 880, 1000, 1000},
       "msg 3,0 120 unit hit on HOOD by Battlecruiser in UNK"},
      {"torpedo from astern",
       Shot(380, 5, 1, true),
       {1000, 1000, 620, 1000},
       "msg 3,0 380 unit hit on HOOD by Destroyer in 5,1"},
      {"torpedo on the boundary of shields 1 and 2",
       Shot(450, 4, 6, true),
       {775, 775, 1000, 1000},
       "msg 3,0 450 unit hit on HOOD by Destroyer in 4,6"},
      {"torpedo on the boundary of shields 4 and 1",
       Shot(451, 6, 6, true),
       {775, 1000, 1000, 775},
       "msg 3,0 451 unit hit on HOOD by Destroyer in 6,6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetShields({1000, 1000, 1000, 1000});
    M().lastEnemyHit = 0;
    const int after = Hit(c.shot);
    EXPECT_EQ(Shields(), c.after);
    EXPECT_TRUE(Said(c.line));
    EXPECT_EQ(after, 3);  // the attack moves on to the next line itself
    EXPECT_EQ(M().lastEnemyHit, 1234);
    EXPECT_FALSE(Heard(sound::ShieldPenetrated));
    // Only a phaser's hit is drawn here; a torpedo exploded in its flight.
    EXPECT_EQ(Heard(sound::ShipHit), !c.shot.torpedo);
    EXPECT_FALSE(Heard(sound::Blast));
    EXPECT_EQ(Frames() > 0, !c.shot.torpedo);
  }
}

// The beam of a seen attacker and the explosion over the ship, or over the
// planet it orbits; the ship's hit is heard on the fourth frame.
TEST_F(ShipHitTest, PhaserHitIsDrawnOnTheShipOrThePlanet) {
  // The first planet record is the one found in the quadrant.
  CPlanet& planet = region_->planets[0];
  region_->planetCount = std::max(region_->planetCount, 1);
  planet.SetPosition(region_->ShipQuadrantRow(), region_->ShipQuadrantCol());
  planet.type = Desert;
  planet.owner = KrellanOwner;
  for (bool orbit : {false, true}) {
    for (bool visible : {true, false}) {
      SCOPED_TRACE(std::string(orbit ? "in orbit" : "in space") + (visible ? ", seen" : ""));
      SetShields({1000, 1000, 1000, 1000});
      std::vector<AnimationEntry> first;
      int framesBeforeSound = -1;
      controls_.onPause = [&](int ms) {
        if (ms != 30) return;
        if (first.empty()) first.assign(bridge_->Animations().begin(), bridge_->Animations().end());
        if (framesBeforeSound < 0 && Heard(sound::ShipHit)) framesBeforeSound = Frames();
      };
      EnemyShot shot = Shot(200, 5, 9, false, visible);
      shot.orbit = orbit;
      Hit(shot);
      controls_.onPause = nullptr;
      ASSERT_FALSE(first.empty());
      // The sound comes with the fourth frame, before its pause.
      EXPECT_EQ(framesBeforeSound, 4);
      EXPECT_EQ(std::count(controls_.sounds.begin(), controls_.sounds.end(), sound::ShipHit), 1);
      const auto beam = std::find_if(first.begin(), first.end(), [](const AnimationEntry& a) {
        return a.kind == AnimationEntry::Beam;
      });
      EXPECT_EQ(beam != first.end(), visible);
      if (beam != first.end()) {
        EXPECT_EQ(beam->startSector, AnimationSector(5, 9));
        EXPECT_EQ(beam->sector, AnimationSector(5, 5));
        EXPECT_EQ(beam->colour, plat::Rgb(255, 0, 0));
      }
      const auto blast = std::find_if(first.begin(), first.end(), [](const AnimationEntry& a) {
        return a.kind == AnimationEntry::ExplosionOverPicture;
      });
      ASSERT_NE(blast, first.end());
      EXPECT_EQ(blast->sector, AnimationSector(5, 5));
      EXPECT_EQ(blast->arrangement, 0);  // the ship's own shields flash
#ifdef KV_BUILD_DATA_DIR
      CDibImage* expected = orbit ? pictures_.PlanetIcon(Desert, KrellanOwner)
                                  : pictures_.Sprite(SpriteFamily::Ship, M().DirectionIndex());
      ASSERT_NE(expected, nullptr);
      EXPECT_EQ(blast->picture, expected);
#endif
      // Nothing is left running.
      for (const AnimationEntry& a : bridge_->Animations()) EXPECT_EQ(a.kind, AnimationEntry::Free);
    }
  }
}

TEST_F(ShipHitTest, PenetrationSpreadsTheOverflowAndReportsTheDamage) {
  // 700 on shield 1 holding 500: 200 over; shields 2 and 4 hold only 50 of
  // their 100 each, so shield 3 loses the remaining 100.
  SetShields({500, 50, 1000, 50});
  M().damage = {};
  GameSrand(99);
  const int after = Hit(Shot(700, 5, 8, true), 4);
  EXPECT_EQ(Shields(), (ShieldStrengths{0, 0, 900, 0}));
  EXPECT_TRUE(Said("msg 4,0 700 unit hit on HOOD by Destroyer in 5,8"));
  EXPECT_TRUE(Said("msg 5,0 ** Shield 1 penetrated ***"));
  EXPECT_TRUE(Heard(sound::ShieldPenetrated));
  EXPECT_TRUE(Said("msg 1,0 *** Report from Damage Control:"));
  // One system behind shield 1 is out, reported on lines 2 and 3.
  int out = -1;
  for (int s = 0; s < kShipSystemCount; ++s)
    if (M().damage[static_cast<std::size_t>(s)] > 0) {
      EXPECT_EQ(out, -1) << "a second system is out";
      out = s;
    }
  ASSERT_GE(out, 0);
  EXPECT_TRUE(SystemExposed(out, 1));
  EXPECT_TRUE(Said(std::string("msg 2,0 ") + ShipSystemName(out) + " OUT"));
  EXPECT_TRUE(Heard(sound::SystemOut));
  const int lost = 430 - M().crew;
  EXPECT_GE(lost, 1);
  EXPECT_TRUE(Said("msg 4,0 Number of casualties: " + std::to_string(lost)));
  // The report is read, then the area is cleared; the attack goes on below
  // where the report ended.
  EXPECT_NE(std::find(controls_.pauses.begin(), controls_.pauses.end(), 3000),
            controls_.pauses.end());
  EXPECT_EQ(after, 5);
  EXPECT_EQ(M().endCode, Running);
}

TEST_F(ShipHitTest, ShipIsDestroyedOnlyMoreThanAHundredBeyondItsShields) {
  struct Case {
    bool torpedo;
    int damage;
    bool destroyed;
    const char* text;
  };
  const std::vector<Case> cases = {
      {true, 601, true, "msg 1,0 Ship destroyed by photon torpedo!!!"},
      {false, 700, true, "msg 1,0 Ship destroyed by massive phaser shot!!!"},
      {true, 600, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    M().over = 0;
    M().endCode = Running;
    M().crew = 430;
    M().damage = {};
    SetShields({500, 0, 0, 0});
    Hit(Shot(c.damage, 5, 8, c.torpedo));
    if (c.destroyed) {
      EXPECT_EQ(Shields(), (ShieldStrengths{0, 0, 0, 0}));
      EXPECT_TRUE(Said(c.text));
      EXPECT_EQ(M().endCode, Destroyed);
      EXPECT_EQ(M().over, 1);
      // Nothing more: no penetration, no damage report.
      EXPECT_FALSE(Heard(sound::ShieldPenetrated));
      EXPECT_EQ(M().crew, 430);
      EXPECT_EQ(std::count(controls_.pauses.begin(), controls_.pauses.end(), 1500), 2);
    } else {
      EXPECT_EQ(M().endCode, Running);
      EXPECT_TRUE(Said("msg 4,0 ** Shield 1 penetrated ***"));
      EXPECT_TRUE(Said("msg 1,0 *** Report from Damage Control:"));
      EXPECT_LT(M().crew, 430);
    }
  }
}

TEST_F(ShipHitTest, HitsDontHurtWhileTheOptionIsInForce) {
  for (bool useFollowing : {true, false}) {
    SCOPED_TRACE(useFollowing ? "options in force" : "options not in force");
    region_->options = GameOptions{};
    region_->options.flags[static_cast<std::size_t>(OptHitsDontHurt)] = 1;
    region_->options.flags[static_cast<std::size_t>(OptUseFollowing)] = useFollowing ? 1 : 0;
    M().over = 0;
    M().endCode = Running;
    SetShields({100, 100, 100, 100});
    Hit(Shot(900, 5, 8, true));
    EXPECT_TRUE(Said("msg 3,0 900 unit hit on HOOD by Destroyer in 5,8"));
    if (useFollowing) {
      EXPECT_EQ(Shields(), (ShieldStrengths{100, 100, 100, 100}));
      EXPECT_EQ(M().endCode, Running);
      EXPECT_FALSE(Heard(sound::ShieldPenetrated));
    } else {
      EXPECT_EQ(M().endCode, Destroyed);
    }
  }
}

// The draws of a penetrating hit, one by one: the recovery time (twice when
// overwhelming), the tries for a system, the auxiliary engines' own time
// when theirs is beyond repair, and the casualties.
class HitDraws {
 public:
  explicit HitDraws(std::uint32_t seed) { GameSrand(seed); }
  int Next(int range) {
    ++count;
    return GameRand() % range;
  }
  int count = 0;
};

TEST_F(ShipHitTest, PenetratingHitDrawsExactlyAsWritten) {
  struct Case {
    const char* what;
    ShieldStrengths shields;
    int damage;
    std::vector<int> working;  // the systems still working; empty: all
  };
  const std::vector<Case> cases = {
      {"ordinary hit, one system left behind shield 1",
       {500, 1000, 1000, 1000},
       700,
       {PhaserControl}},
      {"overwhelming hit on the auxiliary engines through shield 1 (fallback draw)",
       {100, 0, 0, 0},
       150,
       {AuxiliaryEngines}},
      {"weak hit: structural damage only", {10, 0, 100, 0}, 20, {}},
      {"nothing left to knock out", {500, 1000, 1000, 1000}, 700, {-1}},
  };
  int auxiliaryRedraws = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(seed);
      std::array<std::int32_t, kShipSystemCount> damage{};
      if (!c.working.empty()) {
        damage.fill(100);
        for (int s : c.working)
          if (s >= 0) damage[static_cast<std::size_t>(s)] = 0;
      }
      const int sum = c.shields[0] + c.shields[1] + c.shields[2] + c.shields[3];
      const bool overwhelming = c.damage > sum;

      // By hand.
      HitDraws d(seed);
      int t = 10 + d.Next(490);
      if (overwhelming) t = 300 + d.Next(200);
      int system = -1;
      for (int i = 0; i < 50 && system < 0; ++i) {
        const int s = d.Next(14);
        if (damage[static_cast<std::size_t>(s)] == 0 && SystemExposed(s, 1)) system = s;
      }
      if (system < 0) {
        const int start = d.Next(14);
        for (int k = 0; k < 14 && system < 0; ++k)
          if (damage[static_cast<std::size_t>((start + k) % 14)] == 0) system = (start + k) % 14;
      }
      if (c.damage < 25) system = -1;
      int stored = t;
      if (system == AuxiliaryEngines && t > 400) {
        stored = 390 - d.Next(40);
        ++auxiliaryRedraws;
      }
      const int casualtyTime = system >= 0 ? t : 100;
      int casualties = (casualtyTime + d.Next(100)) / 10 * (overwhelming ? 2 : 1);
      casualties = std::min(casualties, 430);
      const std::uint32_t expectedState = GameRandState();

      // By the game.
      M().damage = damage;
      M().crew = 430;
      SetShields(c.shields);
      GameSrand(seed);
      Hit(Shot(c.damage, 5, 8, true));
      EXPECT_EQ(GameRandState(), expectedState) << d.count << " draws expected";
      EXPECT_EQ(M().crew, 430 - casualties);
      if (system >= 0) {
        EXPECT_EQ(M().damage[static_cast<std::size_t>(system)], stored);
        EXPECT_TRUE(Said(std::string("msg 2,0 ") + ShipSystemName(system) + " OUT"));
        EXPECT_TRUE(Said("msg 4,0 Number of casualties: " + std::to_string(casualties)));
      } else {
        EXPECT_EQ(M().damage, damage);
        EXPECT_TRUE(Said("msg 2,0 Only structural damage - no critical systems affected"));
        EXPECT_TRUE(Heard(sound::StructuralDamage));
        EXPECT_TRUE(Said("msg 3,0 Number of casualties: " + std::to_string(casualties)));
      }
    }
  }
  EXPECT_GT(auxiliaryRedraws, 0);
  // The count of draws is pinned for a hit that finds nothing to knock
  // out: one recovery time, fifty tries, the extra draw, the casualties.
  SetShields({500, 1000, 1000, 1000});
  M().damage.fill(100);
  GameSrand(5);
  for (int i = 0; i < 53; ++i) GameRand();
  const std::uint32_t expected = GameRandState();
  GameSrand(5);
  Hit(Shot(700, 5, 8, true));
  EXPECT_EQ(GameRandState(), expected);
}

// A weak penetrating hit that does not overwhelm costs 10 to 19 of the
// crew; an overwhelming one 20 to 38.
TEST_F(ShipHitTest, StructuralDamageCasualties) {
  struct Case {
    ShieldStrengths shields;
    int lo, hi;
  };
  for (const Case& c : {Case{{10, 0, 100, 0}, 10, 19}, Case{{10, 0, 0, 0}, 20, 38}}) {
    int lo = 1000, hi = -1;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
      M().crew = 430;
      M().damage = {};
      SetShields(c.shields);
      GameSrand(seed);
      Hit(Shot(20, 5, 8, true));
      ASSERT_TRUE(Said("msg 2,0 Only structural damage - no critical systems affected"));
      lo = std::min(lo, 430 - M().crew);
      hi = std::max(hi, 430 - M().crew);
    }
    EXPECT_EQ(lo, c.lo);
    EXPECT_EQ(hi, c.hi);
  }
}

// The auxiliary engines are the ship's last way to move: a hit meant to put
// them beyond repair leaves them repairable in 3.51 to 3.90 days.
TEST_F(ShipHitTest, AuxiliaryEnginesAreNeverBeyondRepairFromAHit) {
  int lo = 1000, hi = -1;
  for (std::uint32_t seed = 1; seed <= 400; ++seed) {
    M().damage = {};
    controls_.texts.clear();
    GameSrand(seed);
    const int next = SystemOut(*bridge_, AuxiliaryEngines, 450, 2, false);
    EXPECT_EQ(next, 4);
    const int t = M().damage[static_cast<std::size_t>(AuxiliaryEngines)];
    lo = std::min(lo, t);
    hi = std::max(hi, t);
    EXPECT_TRUE(Said("msg 2,0 Auxiliary Engines OUT"));
    char line[64];
    std::snprintf(line, sizeof line, "msg 3,0 Estimated recovery in %d.%02d days", t / 100,
                  t % 100);
    EXPECT_TRUE(Said(line));
    EXPECT_FALSE(controls_.Shown("System is damaged beyond repair"));
  }
  EXPECT_EQ(lo, 351);
  EXPECT_EQ(hi, 390);
}

}  // namespace
