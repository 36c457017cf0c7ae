// The Zaldron's life in the ship's quadrant: its arrival with the chances of
// each level and of the mines around, what keeps it away, its cloak wearing
// off, its departure, the shimmer that betrays it, and the draws each step
// takes from the game generator. Also the vessel in tow let go into a
// quadrant whose contact slots are taken.
#include "opponents/zaldrons.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/tractor_beam.h"
#include "core/game_random.h"
#include "media/pack_archive.h"
#include "media/sound_table.h"
#include "tests/bridge/bridge_fixture.h"
#include "tests/bridge/region_builders.h"
#include "tests/support/draws.h"

namespace {

constexpr int kLastSlot = CRegion::kMaxContacts - 1;

// The first seed whose first n raw draws pass a test.
std::uint32_t SeedWhere(int n, const std::function<bool(const std::vector<int>&)>& want) {
  for (std::uint32_t seed = 1; seed < 2000000; ++seed)
    if (want(HandDraws(seed, n))) return seed;
  ADD_FAILURE() << "no seed gives the draws wanted";
  return 1;
}

// Draws 2 and 3, the Zaldron's first sector pick, land on free space: off
// the ship at (5, 5) and the mines of rows 1 and 2.
bool FreeFirstPick(const std::vector<int>& d) {
  return d[2] % 10 >= 2 && !(d[2] % 10 == 4 && d[3] % 10 == 4);
}

class ZaldronTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    Reset();
  }
  // The ship alone at sector (5, 5) of an empty quadrant, strong, shields
  // down, auto alert on, and the fleet still fighting.
  void Reset() {
    const int qr = region_->ShipQuadrantRow(), qc = region_->ShipQuadrantCol();
    for (int r = 1; r <= 10; ++r)
      for (int c = 1; c <= 10; ++c) {
        region_->SetSector(Empty, r, c);
        region_->SetRegionSector(qr, qc, r, c, Empty);
      }
    for (CContact& c : region_->contacts) c.SetActive(0);
    M().towed = CContact{};
    M().row = (qr - 1) * 10 + 4;
    M().col = (qc - 1) * 10 + 4;
    region_->SetSector(Ship, 5, 5);
    M().damage = {};
    M().SetPower(3000);
    M().shields = {0, 0, 0, 0};
    M().hitsThisAttack = 0;
    M().autoAlert = 1;
    M().fleetWithdrawing = 0;
    M().commandState = CommandState::None;
    region_->options = GameOptions{};
    region_->level = 1;
    controls_.texts.clear();
    controls_.sounds.clear();
    controls_.pauses.clear();
  }
  // One step from a seed; the number of draws it took.
  int Step(std::uint32_t seed) {
    GameSrand(seed);
    ZaldronStep(*bridge_);
    return DrawsBetween(seed, GameRandState());
  }
  CContact& PutZaldron(int slot, int row, int col, int power, int visible) {
    CContact& z = region_->contacts[static_cast<std::size_t>(slot)];
    z.tag = CContact::kZaldronTag;
    z.SetActive(1);
    z.SetPosition(row, col);
    z.SetPower(power);
    z.maxPower = 600;
    z.visible = visible;
    region_->SetSector(Zaldron, row, col);
    return z;
  }
  void PutMines(int count) {
    for (int i = 0; i < count; ++i) region_->SetSector(Mine, 1 + i / 10, 1 + i % 10);
  }
  // A Zaldron in tow, right behind the ship.
  CContact& TowZaldron() {
    CContact& tow = M().towed;
    tow.tag = CContact::kZaldronTag;
    tow.SetActive(1);
    tow.SetPosition(M().row, M().col - 1);
    tow.SetPower(0);
    tow.maxPower = 600;
    region_->SetSector(Zaldron, 5, 4);
    return tow;
  }
  void SetOption(int option) {
    region_->options.flags[OptUseFollowing] = 1;
    region_->options.flags[static_cast<std::size_t>(option)] = 1;
  }
  int PausesOf(int ms) const {
    int n = 0;
    for (int p : controls_.pauses) n += p == ms;
    return n;
  }
  bool Heard(int sound) const {
    for (int s : controls_.sounds)
      if (s == sound) return true;
    return false;
  }
  // Pixels of the Zaldron's blue on the banner line.
  int BannerBlue() { return Count(Cells(0, 0, 52), plat::Rgb(0, 0, 255)); }
};

// --- arrival
// --------------------------------------------------------------------------------------

TEST_F(ZaldronTest, ArrivalChanceByLevelAndMines) {
  // The first draw must beat 5 per mine, the second stay within 5 L - 5.
  struct Case {
    const char* what;
    int level;
    int mines;
    std::function<bool(int first, int second)> draws;
    bool arrives;
  };
  const std::vector<Case> cases = {
      {"level 1 needs a second draw of 0", 1, 0, [](int a, int b) { return a > 0 && b == 0; },
       true},
      {"level 1, second draw 1", 1, 0, [](int a, int b) { return a > 0 && b == 1; }, false},
      // The order of the draws: the first is the mine draw.
      {"level 1, first draw 0", 1, 0, [](int a, int b) { return a == 0 && b > 0; }, false},
      {"level 10, second draw 45", 10, 0, [](int a, int b) { return a == 1 && b == 45; }, true},
      {"level 10, second draw 46", 10, 0, [](int a, int b) { return a > 0 && b == 46; }, false},
      {"level 10, first draw 0", 10, 0, [](int a, int b) { return a == 0 && b < 10; }, false},
      {"five mines, first draw 25", 10, 5, [](int a, int b) { return a == 25 && b < 10; }, false},
      {"five mines, first draw 26", 10, 5, [](int a, int b) { return a == 26 && b < 10; }, true},
      {"twenty mines, first draw 99", 10, 20, [](int a, int b) { return a == 99 && b < 10; },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    region_->level = c.level;
    PutMines(c.mines);
    // The Zaldron's sector is drawn next; keep it off the ship and the mines.
    const std::uint32_t seed = SeedWhere(4, [&](const std::vector<int>& d) {
      return c.draws(d[0] % 100, d[1] % 100) && FreeFirstPick(d);
    });
    const std::vector<int> d = HandDraws(seed, 5);
    const int draws = Step(seed);
    const CContact* z = region_->FindZaldron();
    ASSERT_EQ(z != nullptr, c.arrives);
    if (!c.arrives) {
      EXPECT_EQ(draws, 2);  // both numbers, and nothing else
      EXPECT_TRUE(controls_.texts.empty());
      continue;
    }
    // PlaceZaldron's sector comes from the two draws after them, then the
    // cloaked newcomer's shimmer draw.
    EXPECT_EQ(z, &region_->contacts[kLastSlot]);
    EXPECT_EQ(z->row, d[2] % 10 + 1);
    EXPECT_EQ(z->col, d[3] % 10 + 1);
    EXPECT_EQ(region_->SectorAt(z->row, z->col), Zaldron);
    EXPECT_EQ(draws, 5);
    EXPECT_EQ(PausesOf(20), d[4] % 10 < 3 ? 12 : 0);
    EXPECT_EQ(z->GetPower(), 600);
    EXPECT_EQ(z->visible, 0);
    EXPECT_TRUE(controls_.Shown("*** WARNING: ZALDRON DETECTED ***"));
    EXPECT_GT(BannerBlue(), 0);
    EXPECT_TRUE(Heard(sound::ZaldronDetected));
    EXPECT_EQ(PausesOf(1000), 2);  // the auto alert's and the detection's
  }
}

TEST_F(ZaldronTest, WhatKeepsItAway) {
  // Draws that bring it at level 10 with no mines.
  const std::uint32_t seed = SeedWhere(4, [](const std::vector<int>& d) {
    return d[0] % 100 > 0 && d[1] % 100 <= 45 && FreeFirstPick(d);
  });
  const int qr = region_->ShipQuadrantRow(), qc = region_->ShipQuadrantCol();
  auto withdrawFrom = [&](int stars, int planetOwner) {
    M().fleetWithdrawing = 1;
    region_->SetQuadrantCode(qr, qc, 0, 0, stars);
    for (CPlanet& p : region_->planets)
      if (p.row == qr && p.col == qc) p.SetPosition(1, 1);
    if (planetOwner >= 0) {
      region_->planets[0].SetPosition(qr, qc);
      region_->planets[0].owner = planetOwner;
    }
  };
  struct Case {
    const char* what;
    std::function<void()> setUp;
    bool arrives;
    int draws;  // without its placement and shimmer
  };
  const std::vector<Case> cases = {
      {"nothing in the way", [] {}, true, 2},
      {"No Zaldrons", [&] { SetOption(OptNoZaldrons); }, false, 2},
      {"No Zaldrons without Use Following Options",
       [&] { region_->options.flags[OptNoZaldrons] = 1; }, true, 2},
      // It counts as present: not even the arrival's numbers are drawn.
      {"a Zaldron in tow", [&] { TowZaldron(); }, false, 0},
      {"withdrawing, empty quadrant, no planet", [&] { withdrawFrom(0, -1); }, false, 2},
      {"withdrawing, empty quadrant, free planet", [&] { withdrawFrom(0, Unallied); }, false, 2},
      {"withdrawing, empty quadrant, Krellan planet", [&] { withdrawFrom(0, KrellanOwner); }, true,
       2},
      {"withdrawing, a star in the quadrant", [&] { withdrawFrom(1, -1); }, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    region_->level = 10;
    c.setUp();
    const int draws = Step(seed);
    const CContact* z = nullptr;
    for (const CContact& k : region_->contacts)
      if (k.active != 0 && k.IsZaldron()) z = &k;
    EXPECT_EQ(z != nullptr, c.arrives);
    if (!c.arrives) {
      EXPECT_EQ(draws, c.draws);
      EXPECT_FALSE(controls_.Shown("*** WARNING: ZALDRON DETECTED ***"));
    } else {
      EXPECT_GE(draws, c.draws + 3);  // its sector and the shimmer draw
    }
  }
}

TEST_F(ZaldronTest, EnemyAlwaysDisabledBringsAWeakOneThatIsSeenAtOnce) {
  SetOption(OptEnemyAlwaysDisabled);
  region_->level = 10;
  const std::uint32_t seed = SeedWhere(4, [](const std::vector<int>& d) {
    return d[0] % 100 > 0 && d[1] % 100 <= 45 && FreeFirstPick(d);
  });
  const int draws = Step(seed);
  const CContact* z = region_->FindZaldron();
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->GetPower(), 45);
  EXPECT_EQ(z->MaxPower(), 45);
  // Seen below 100 power: no shimmer draw after its sector.
  EXPECT_TRUE(z->IsSeen());
  EXPECT_EQ(draws, 4);
}

TEST_F(ZaldronTest, ArrivalRaisesTheShieldsOnAutoAlertUnlessDocked) {
  region_->level = 10;
  const std::uint32_t seed = SeedWhere(4, [](const std::vector<int>& d) {
    return d[0] % 100 > 0 && d[1] % 100 <= 45 && FreeFirstPick(d);
  });
  struct Case {
    const char* what;
    int autoAlert;
    int underShip;
    bool raised;
  };
  const Case cases[] = {
      {"auto alert on", 1, Ship, true},
      {"auto alert off", 0, Ship, false},
      {"docked at a starbase", 1, Starbase, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    region_->level = 10;
    M().autoAlert = c.autoAlert;
    region_->SetSector(c.underShip, 5, 5);
    Step(seed);
    ASSERT_NE(region_->FindZaldron(), nullptr);
    EXPECT_EQ(controls_.Shown("** Shields Raised by Computer"), c.raised);
    EXPECT_EQ(M().ShieldTotal() > 0, c.raised);
    EXPECT_EQ(M().GetPower() + M().ShieldTotal(), 3000);
  }
}

// --- the cloak and the departure
// -------------------------------------------------------------------

TEST_F(ZaldronTest, CloakDrainsToWhereItShowsTheZaldron) {
  struct Case {
    int power;
    int visible;
    int after;
    bool report;
  };
  const Case cases[] = {
      {149, 0, 99, true},    // worn off: the science officer reports
      {150, 0, 100, false},  // still cloaked at 100
      {100, 0, 100, false},  // 100 is not above 100: no drain
      {600, 1, 600, false},  // already seen: the cloak is down
  };
  // The departure draw (level 1) keeps it here.
  const std::uint32_t seed =
      SeedWhere(2, [](const std::vector<int>& d) { return d[0] % 100 >= 3 && d[1] % 10 >= 3; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.power);
    Reset();
    CContact& z = PutZaldron(kLastSlot, 3, 7, c.power, c.visible);
    Step(seed);
    EXPECT_EQ(z.GetPower(), c.after);
    EXPECT_EQ(z.active, 1);
    EXPECT_EQ(controls_.Shown("The Zaldron's cloak has worn off"), c.report);
    EXPECT_EQ(controls_.Shown("** Message From Science Officer:"), c.report);
    EXPECT_EQ(controls_.Shown("** The Zaldrons cloak has worn off in sector 3,7"), c.report);
    EXPECT_EQ(PausesOf(3000), c.report ? 1 : 0);
    if (c.report) {
      EXPECT_GT(BannerBlue(), 0);
      EXPECT_EQ(controls_.texts.front().rfind("msg 0,", 0), 0u) << controls_.texts.front();
    }
  }
}

TEST_F(ZaldronTest, DepartureNeedsFiftyPowerAndItsChance) {
  struct Case {
    int power;
    int draw;  // the departure draw, 0..99
    bool leaves;
    int draws;
  };
  const Case cases[] = {
      {600, 29, true, 1},   // below 3 L = 30 at level 10
      {600, 30, false, 2},  // stays, cloaked: the shimmer draw follows
      {50, 0, true, 1},
      {49, 0, false, 0},  // too weak to leave: not even drawn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.power << " " << c.draw);
    Reset();
    region_->level = 10;
    M().shields = {500, 500, 500, 500};
    M().SetPower(1000);
    CContact& z = PutZaldron(kLastSlot, 2, 8, c.power, 0);
    const std::uint32_t seed = SeedWhere(
        2, [&](const std::vector<int>& d) { return d[0] % 100 == c.draw && d[1] % 10 >= 3; });
    EXPECT_EQ(Step(seed), c.draws);
    EXPECT_EQ(z.active, c.leaves ? 0 : 1);
    EXPECT_EQ(controls_.Shown("*** ZALDRON HAS LEFT QUADRANT ***"), c.leaves);
    if (c.leaves) {
      EXPECT_EQ(z.GetPower(), -1);
      EXPECT_EQ(region_->SectorAt(2, 8), Empty);
      EXPECT_EQ(region_->FindZaldron(), nullptr);
      EXPECT_GT(BannerBlue(), 0);
      // The quadrant is quiet again: the auto alert stands down.
      EXPECT_TRUE(controls_.Shown("** Shields Lowered by Computer"));
      EXPECT_EQ(M().ShieldTotal(), 0);
      EXPECT_EQ(M().GetPower(), 3000);
      EXPECT_EQ(PausesOf(1000), 2);  // the stand-down's and the departure's
    } else {
      EXPECT_EQ(region_->SectorAt(2, 8), Zaldron);
    }
  }
  // With the switch off the shields stay up.
  Reset();
  region_->level = 10;
  M().autoAlert = 0;
  M().shields = {500, 500, 500, 500};
  PutZaldron(kLastSlot, 2, 8, 600, 0);
  Step(SeedWhere(1, [](const std::vector<int>& d) { return d[0] % 100 < 30; }));
  EXPECT_EQ(region_->FindZaldron(), nullptr);
  EXPECT_EQ(M().ShieldTotal(), 2000);
  EXPECT_EQ(PausesOf(1000), 1);
}

TEST_F(ZaldronTest, OneInTowNeitherWearsItsCloakNorLeaves) {
  CContact& tow = TowZaldron();
  tow.SetPower(120);  // as if it could still cloak
  EXPECT_EQ(Step(SeedWhere(1, [](const std::vector<int>& d) { return d[0] % 100 == 0; })), 0);
  EXPECT_EQ(tow.GetPower(), 120);
  EXPECT_EQ(tow.active, 1);
  EXPECT_TRUE(controls_.texts.empty());
  EXPECT_TRUE(controls_.pauses.empty());
}

// --- the shimmer
// ------------------------------------------------------------------------------------

TEST_F(ZaldronTest, ShimmerOnlyWhileCloaked) {
  struct Case {
    const char* what;
    int power;
    int visible;
    int shimmerDraw;  // 0..9
    int draws;
    int flickerPauses;
  };
  const Case cases[] = {
      {"cloaked, draw 2", 600, 0, 2, 2, 12},
      {"cloaked, draw 3", 600, 0, 3, 2, 0},
      {"revealed", 600, 1, 0, 1, 0},
      {"cloak worn off", 99, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    PutZaldron(kLastSlot, 4, 2, c.power, c.visible);
    // It stays (level 1: the departure draw is at least 3); the next draw
    // is the shimmer's when there is one, and would bring one when a seen
    // Zaldron took it.
    const std::uint32_t seed = SeedWhere(2, [&](const std::vector<int>& d) {
      return d[0] % 100 >= 3 && d[1] % 10 == c.shimmerDraw;
    });
    EXPECT_EQ(Step(seed), c.draws);
    EXPECT_EQ(PausesOf(20), c.flickerPauses);
    EXPECT_EQ(controls_.pauses.size(), static_cast<std::size_t>(c.flickerPauses));
    EXPECT_EQ(region_->SectorAt(4, 2), Zaldron);  // the grid is left whole
  }
}

#ifdef KV_BUILD_DATA_DIR
TEST_F(ZaldronTest, ShimmerBlanksTheCellEveryOtherFrame) {
  auto pack = std::make_shared<PackArchive>();
  ASSERT_TRUE(pack->OpenOnDisk(std::string(KV_BUILD_DATA_DIR) + "/bmp.pkf"));
  ASSERT_EQ(pictures_.LoadMissionPictures(pack, &controls_.BackBuffer()), 0);
  // Seen through its cloak, the Zaldron's picture is what flickers.
  SetOption(OptSeeZaldrons);
  PutZaldron(kLastSlot, 4, 2, 600, 0);
  const plat::Rect view = bridge_->Layout().SectorView();
  const plat::Rect cell{view.x + 16, view.y + 48, 16, 16};
  std::vector<int> lit;
  controls_.onPause = [&](int) {
    int n = 0;
    for (int y = cell.y; y < cell.Bottom(); ++y)
      for (int x = cell.x; x < cell.Right(); ++x)
        n += controls_.BackBuffer().GetPixel(x, y) != plat::Rgb(0, 0, 0);
    lit.push_back(n);
  };
  Step(SeedWhere(2, [](const std::vector<int>& d) { return d[0] % 100 >= 3 && d[1] % 10 == 0; }));
  ASSERT_EQ(lit.size(), 12u);
  for (std::size_t i = 0; i < lit.size(); ++i) {
    if (i % 2 == 0)
      EXPECT_EQ(lit[i], 0) << i;
    else
      EXPECT_GT(lit[i], 0) << i;
  }
}
#endif

// --- the vessel in tow let go
// ---------------------------------------------------------------------

TEST_F(ZaldronTest, ReleasedTowTakesAFreeSlotOnly) {
  const int qr = region_->ShipQuadrantRow(), qc = region_->ShipQuadrantCol();
  // A Krellan holds the last slot: the Zaldron comes back into the one
  // before it, and the Krellan stays.
  CContact& krellan = AddKrellan(*region_, 8, 8, Destroyer, 300, 500);
  region_->contacts[kLastSlot] = krellan;
  krellan.SetActive(0);
  CContact& held = region_->contacts[kLastSlot];
  CKrellanVessel* heldVessel = held.vessel;
  TowZaldron();
  ReleaseTow(*bridge_);
  EXPECT_EQ(held.vessel, heldVessel);
  EXPECT_EQ(held.active, 1);
  EXPECT_FALSE(held.IsZaldron());
  const CContact* z = region_->FindZaldron();
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z, &region_->contacts[kLastSlot - 1]);
  EXPECT_EQ(z->row, 5);
  EXPECT_EQ(z->col, 4);
  EXPECT_EQ(region_->SectorAt(5, 4), Zaldron);
  EXPECT_EQ(M().towed.active, 0);

  // A Krellan comes back into the first free slot, with that slot's tag.
  Reset();
  AddKrellan(*region_, 8, 8, Destroyer, 300, 500);  // slot 0
  CKrellanVessel& v = AddVessel(*region_, Destroyer, 20, 500);
  CContact& tow = M().towed;
  tow.tag = CContact::kKrellanTagBase + v.index;
  tow.SetActive(1);
  tow.vessel = &v;
  tow.SetPosition(M().row, M().col - 1);
  region_->SetSector(Krellan, 5, 4);
  ReleaseTow(*bridge_);
  EXPECT_EQ(region_->contacts[1].active, 1);
  EXPECT_EQ(region_->contacts[1].vessel, &v);
  EXPECT_EQ(region_->contacts[1].tag, CContact::kKrellanTagBase + 1);

  // Every slot taken: the vessel is gone for good, no contact is
  // overwritten, and its mark leaves the grid.
  Reset();
  for (int i = 0; i < CRegion::kMaxContacts; ++i)
    AddKrellan(*region_, 1 + i / 10, 1 + i % 10, Destroyer, 300, 500);
  std::vector<CKrellanVessel*> before;
  for (const CContact& c : region_->contacts) before.push_back(c.vessel);
  region_->SetRegionSector(qr, qc, 5, 4, Mine);
  TowZaldron();
  ReleaseTow(*bridge_);
  for (int i = 0; i < CRegion::kMaxContacts; ++i) {
    EXPECT_EQ(region_->contacts[static_cast<std::size_t>(i)].vessel,
              before[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(region_->contacts[static_cast<std::size_t>(i)].IsZaldron());
  }
  EXPECT_EQ(region_->FindZaldron(), nullptr);
  EXPECT_EQ(region_->SectorAt(5, 4), Mine);
}

}  // namespace
