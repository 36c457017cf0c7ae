// The Krellan fleet's world step on small regions built by hand: each stage
// on its own (withdrawal, reinforcements, resupply, upkeep and repair,
// attacks elsewhere, orders, movement, the distant starbases' fire and
// mines), vessels arriving in and leaving the ship's quadrant, the census
// that counts only living vessels, and a siege that survives a save.
#include "opponents/fleet.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/game_random.h"
#include "core/invariants.h"
#include "media/sound_table.h"
#include "opponents/fleet_orders.h"
#include "tests/bridge/bridge_fixture.h"
#include "tests/bridge/region_builders.h"
#include "tests/support/draws.h"
#include "tests/support/scratch_dir.h"

namespace {

using Draws = std::vector<int>;

// The first seed whose first n raw draws pass a test.
std::uint32_t SeedWhere(int n, const std::function<bool(const Draws&)>& want) {
  // Searching seeds in order gives the same seed on every run. A predicate that pins two exact
  // percents matches about one seed in ten thousand, so it may take many seeds. The upper bound
  // stops a predicate that nothing can satisfy from looping for ever.
  for (std::uint32_t seed = 1; seed < 5000000; ++seed)
    if (want(HandDraws(seed, n))) return seed;
  // Reaching the bound records a non-fatal failure rather than aborting, so the calling test still
  // runs and reports its own expectations.
  ADD_FAILURE() << "no seed gives the draws wanted";
  // Seed 1 is only a fallback so the caller gets a usable value; the expectations that depend on
  // the wanted draws are then expected to fail as well.
  return 1;
}

// Pct maps a draw to its percent, the last two decimal digits: 12345 gives 45. Col maps a draw to
// a column from 1 to 10: 12345 gives 6. The tests use both to predict the stages' percent and
// column choices.
int Pct(int draw) { return draw % 100; }
int Col(int draw) { return 1 + draw % 10; }

// The ship sits at sector (5, 5) of quadrant (5, 5).
constexpr int kShipQ = 5;

// The using-declarations make M and region_ public, so that the case-table lambdas below, which
// take a FleetTest&, can reach the mission and the region from outside the class.
class FleetTest : public BridgeTest {
 public:
  using BridgeTest::M;
  using BridgeTest::region_;

 protected:
  // Reset runs after the base SetUp, so every stage starts from the empty region rather than from
  // what BridgeTest placed. Tests that loop over cases call Reset again for each case.
  void SetUp() override {
    BridgeTest::SetUp();
    Reset();
  }

 public:
  // An empty region: no vessel, starbase or planet, nothing charted by the
  // Krellans, the ship alone in the middle, the fleet fighting, day 10.
  void Reset() {
    // Each table is overwritten with default-constructed records and its count is set to zero.
    // Stale vessels, starbases, planets or contacts would otherwise take part in the stages being
    // tested.
    for (CKrellanVessel& v : region_->vessels) v = CKrellanVessel{};
    region_->vesselCount = 0;
    for (CStarbase& b : region_->starbases) b = CStarbase{};
    region_->starbaseCount = 0;
    for (CPlanet& p : region_->planets) p = CPlanet{};
    region_->planetCount = 0;
    for (CContact& c : region_->contacts) c = CContact{};
    // The tow is cleared too, because several stages skip or release the vessel in tow.
    M().towed = CContact{};
    // With all quadrant codes zeroed, every K and starbase digit starts at 0. The helpers below
    // then raise them one at a time, so a test can predict each digit.
    region_->quadrantCodes.fill(0);
    region_->regionSectors.fill(Empty);
    region_->sectors.fill(Empty);
    // Nothing is charted for the Krellans until ChartAll runs. Destroyer targeting and the crowd
    // checks in Wander depend on the chart.
    region_->krellanChart.fill(chart_entry::kUnknown);
    // The absolute coordinate (kShipQ - 1) * 10 + 4 = 44 lies in quadrant 5, which spans 40..49,
    // at offset 4, that is sector 5. This places the ship at sector (5, 5) of quadrant (5, 5).
    M().row = (kShipQ - 1) * 10 + 4;
    M().col = (kShipQ - 1) * 10 + 4;
    // The local grid has to agree with the ship's position, or the arrival, mine and departure
    // tests would find the ship's cell empty.
    region_->SetSector(Ship, 5, 5);
    M().autoAlert = 0;
    M().fleetWithdrawing = 0;
    M().fleetFledReported = 0;
    M().enemiesKilled = 0;
    // 55 is the quota that the starbase-kill tests count down from, for example 55 - 2 after two
    // kills by a distant starbase.
    M().killQuota = 55;
    M().stats = MissionStats{};
    // Day 10 is the first day on which attacks elsewhere happen here; the BeforeDay10 case sets
    // day 9 and expects no attack.
    region_->now = 10;
    region_->level = 1;
    // The logs are cleared so that Line, Lines and Sounded see only what the stage under test
    // produced.
    controls_.texts.clear();
    controls_.sounds.clear();
    controls_.pauses.clear();
  }

  // K and B read the Krellan digit and the starbase number from a quadrant's code. They reflect
  // what the helpers and stages wrote into the code, not a count of records.
  int K(int qr, int qc) const { return quadrant_code::Krellans(region_->QuadrantCodeAt(qr, qc)); }
  int B(int qr, int qc) const {
    return quadrant_code::StarbaseNumber(region_->QuadrantCodeAt(qr, qc));
  }
  // Only the Krellan digit is rewritten; the starbase number and the star count are kept. With
  // eleven vessels in one quadrant the departures test shows that the digit stays at nine.
  void SetK(int qr, int qc, int k) {
    const int code = region_->QuadrantCodeAt(qr, qc);
    region_->SetQuadrantCode(qr, qc, k, quadrant_code::StarbaseNumber(code),
                             quadrant_code::Stars(code));
  }

  // A vessel of the fleet; a living one counts in its quadrant's K digit.
  CKrellanVessel& Vessel(int cls, int qr, int qc, int power, int torpedoes = -1,
                         int orders = OrdersNone, int tr = 0, int tc = 0) {
    // ClassInfo supplies the class defaults. maxPower is the larger of the given power and the
    // class power, so a destroyer built with 1000 gets a maxPower of 1000 and one built with 400
    // gets 500.
    const VesselClassInfo* info = ClassInfo(cls);
    CKrellanVessel& v = AddVessel(*region_, cls, power, std::max(power, info->power), qr, qc);
    // A torpedoes value of -1 means the class's own load: 10 for a destroyer and 24 for a
    // battlecruiser in these tests.
    v.torpedoes = torpedoes < 0 ? info->torpedoes : torpedoes;
    v.orders = orders;
    v.targetRow = tr;
    v.targetCol = tc;
    // Only a vessel with power above 0 adds to its quadrant's K digit. A wreck built with power 0
    // is therefore invisible in the codes, which is the situation the census tests need.
    if (power > 0) SetK(qr, qc, K(qr, qc) + 1);
    return v;
  }
  // The starbase is marked in the region grid. It is also marked on the local grid when it lies in
  // the ship's quadrant. The default sector (5, 5) is the ship's own cell, which makes the ship
  // docked.
  CStarbase& Base(int number, int qr, int qc, int power, int sr = 5, int sc = 5) {
    CStarbase& b = AddStarbase(*region_, number, qr, qc, power);
    region_->SetRegionSector(qr, qc, sr, sc, Starbase);
    if (qr == kShipQ && qc == kShipQ) region_->SetSector(Starbase, sr, sc);
    // The starbase number goes into the quadrant code, and the K digit and the stars are kept.
    // This is what B reads and what the siege and movement stages test against.
    const int code = region_->QuadrantCodeAt(qr, qc);
    region_->SetQuadrantCode(qr, qc, quadrant_code::Krellans(code), number,
                             quadrant_code::Stars(code));
    return b;
  }
  // Planets always sit at sector (7, 7) and have a maxPower of at least 3000. Only the region grid
  // is marked, not the local grid.
  CPlanet& World(int qr, int qc, int owner, int colony, int power, int type = EarthLike) {
    CPlanet& p = AddPlanet(*region_, qr, qc, owner, colony, power, std::max(power, 3000));
    p.type = type;
    region_->SetRegionSector(qr, qc, 7, 7, Planet);
    return p;
  }
  // The Krellans know every quadrant.
  void ChartAll() {
    for (int qr = 1; qr <= 10; ++qr)
      for (int qc = 1; qc <= 10; ++qc) region_->RecordKrellanScan(qr, qc);
  }

  // Line only matches a whole text exactly, with the message line number and column 0 in the "msg
  // <line>,0 " prefix the controls record.
  bool Line(int line, const std::string& text) const {
    const std::string want = "msg " + std::to_string(line) + ",0 " + text;
    return std::find(controls_.texts.begin(), controls_.texts.end(), want) != controls_.texts.end();
  }
  // Lines counts texts that end with the given text, whatever line prefix comes before it. For
  // example, "has been destroyed!" matches "msg 2,0 Starbase 2 in Quadrant 3,3 has been
  // destroyed!".
  int Lines(const std::string& text) const {
    return static_cast<int>(
        std::count_if(controls_.texts.begin(), controls_.texts.end(), [&](const std::string& t) {
          // The size check comes first, so compare is never asked for a suffix longer than the
          // text.
          return t.size() >= text.size() &&
                 t.compare(t.size() - text.size(), text.size(), text) == 0;
        }));
  }
  // Sounded reports whether a sound number was played at least once since the last Reset.
  bool Sounded(int n) const {
    return std::find(controls_.sounds.begin(), controls_.sounds.end(), n) != controls_.sounds.end();
  }

  // Runs a stage from a seed; the draws it took.
  int Run(std::uint32_t seed, void (*stage)(CBridge&)) {
    return DrawsTaken(seed, [&] { stage(*bridge_); });
  }
};

// --- withdrawal ---

struct WithdrawalCase {
  const char* name;
  int level;
  int destroyers;
  bool battlecruiser;  // an alive one
  bool deadBattlecruiser;
  // The test searches for a seed whose first draw gives exactly this percent.
  int draw;  // the first draw, percent
  bool withdraws;
  // Withdrawing takes one chance draw and then one column draw per destroyer, so 3 destroyers take
  // 4 draws and 23 take 24. A case that is refused before the chance draw takes 0.
  int draws;
};

// Each WithdrawalCase becomes its own named test through the name generator at the end of the
// instantiation.
class WithdrawalTest : public FleetTest, public ::testing::WithParamInterface<WithdrawalCase> {};

TEST_P(WithdrawalTest, StartsOnlyWithoutBattlecruisersFewVesselsAndTheDraw) {
  const WithdrawalCase& c = GetParam();
  // Destroyer i goes to quadrant (2 + i / 10, 1 + i % 10): i = 23 lands in (4, 4). This keeps at
  // most ten per row of quadrants and away from row 1.
  region_->level = c.level;
  for (int i = 0; i < c.destroyers; ++i) Vessel(Destroyer, 2 + i / 10, 1 + i % 10, 500);
  if (c.battlecruiser) Vessel(Battlecruiser, 9, 9, 4000);
  // A battlecruiser with power 0 is a wreck. It is not counted in K and must neither stop the
  // withdrawal nor receive orders.
  CKrellanVessel* dead = c.deadBattlecruiser ? &Vessel(Battlecruiser, 9, 8, 0) : nullptr;
  const std::uint32_t seed = SeedWhere(1, [&](const Draws& d) { return Pct(d[0]) == c.draw; });
  EXPECT_EQ(Run(seed, WithdrawalCheck), c.draws);
  EXPECT_EQ(M().fleetWithdrawing, c.withdraws ? 1 : 0);
  // Draw 0 is the chance and draw 1 + i is destroyer i's column. Each withdrawing destroyer heads
  // for quadrant row 1 at Col of that draw; a draw of 1234 gives column 5.
  const Draws d = HandDraws(seed, 1 + c.destroyers);
  for (int i = 0; i < c.destroyers; ++i) {
    const CKrellanVessel& v = region_->vessels[static_cast<std::size_t>(i)];
    if (c.withdraws) {
      EXPECT_EQ(v.orders, MoveToQuadrant) << i;
      EXPECT_EQ(v.targetRow, 1) << i;
      EXPECT_EQ(v.targetCol, Col(d[static_cast<std::size_t>(1 + i)])) << i;
    } else {
      EXPECT_EQ(v.orders, OrdersNone) << i;
    }
  }
  if (dead != nullptr) { EXPECT_EQ(dead->orders, OrdersNone); }
}

// The cases show a percent of 66 withdraws and 67 does not at level 1. A live battlecruiser, or 24
// destroyers at level 1 (15 at level 10), stops it before any draw. 23 destroyers (14 at level 10)
// still withdraw.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithdrawalTest,
    ::testing::Values(WithdrawalCase{"DrawAt66", 1, 3, false, false, 66, true, 4},
                      WithdrawalCase{"DrawAt67", 1, 3, false, false, 67, false, 1},
                      WithdrawalCase{"BattlecruiserAlive", 1, 3, true, false, 0, false, 0},
                      WithdrawalCase{"DeadBattlecruiser", 1, 3, false, true, 10, true, 4},
                      WithdrawalCase{"JustFewEnough", 1, 23, false, false, 5, true, 24},
                      WithdrawalCase{"TooMany", 1, 24, false, false, 5, false, 0},
                      WithdrawalCase{"TooManyAtLevel10", 10, 15, false, false, 5, false, 0},
                      WithdrawalCase{"FewAtLevel10", 10, 14, false, false, 5, true, 15}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(FleetTest, FledMessageOnceWhenNoVesselIsLeftButKrellanBasesAre) {
  // alive: a destroyer with power; krellanPlanet: a planet the Krellans own; reported: the flag is
  // already set; shown: the four message lines are expected.
  struct Case {
    bool alive, krellanPlanet, reported, shown;
  };
  // The message appears only when no living vessel is left, a Krellan planet remains and the
  // flight has not yet been reported. Each of the other three cases removes one of these
  // conditions.
  for (const Case c : {Case{false, true, false, true}, Case{true, true, false, false},
                       Case{false, false, false, false}, Case{false, true, true, false}}) {
    Reset();
    M().fleetWithdrawing = 1;
    M().fleetFledReported = c.reported ? 1 : 0;
    if (c.alive) Vessel(Destroyer, 1, 1, 100);
    // A wreck is added in every case to show that it does not count as a vessel that is still
    // present.
    Vessel(Destroyer, 1, 2, 0);  // a wreck does not count
    if (c.krellanPlanet) World(2, 2, KrellanOwner, 0, 600);
    // While fleetWithdrawing is already 1, the stage takes no draws, whether or not it prints.
    EXPECT_EQ(Run(7, WithdrawalCheck), 0);
    EXPECT_EQ(Line(1, "** MESSAGE FROM KORVATH COMMMAND"), c.shown);
    EXPECT_EQ(Line(2, "All Krellan vessels have fled the region."), c.shown);
    EXPECT_EQ(Line(3, "You must also destroy all Krellan bases"), c.shown);
    EXPECT_EQ(Line(4, "still remaining for a successful mission."), c.shown);
    EXPECT_EQ(Sounded(sound::IncomingMessage), c.shown);
    // The flag is set the first time the message is shown and then stays at 1, which is what keeps
    // it from being shown twice.
    EXPECT_EQ(M().fleetFledReported, c.shown || c.reported ? 1 : 0);
  }
}

// --- reinforcements ---

struct ReinforcementCase {
  const char* name;
  int supply, destroyers, killQuota, enemiesKilled;
  // goOn selects the seed: a first draw whose last digit is 5 or more lets the newcomer come.
  bool goOn;          // the one-half draw lets it come
  // -1 means slot 0 must stay inactive and the row-1 quadrant chosen by the column draw must stay
  // empty.
  int arrivingClass;  // -1: none
};

class ReinforcementTest : public FleetTest,
                          public ::testing::WithParamInterface<ReinforcementCase> {};

TEST_P(ReinforcementTest, SupplyShipsUntilFiveThenDestroyersWithinTheQuota) {
  const ReinforcementCase& c = GetParam();
  // Slot 0 holds a wreck: the newcomer takes it over.
  Vessel(Destroyer, 9, 1, 0).active = 0;
  // Supply ships are parked in (8, 8) and destroyers along row 7, away from the row-1 quadrants
  // where a newcomer appears.
  for (int i = 0; i < c.supply; ++i) Vessel(SupplyShip, 8, 8, 400);
  for (int i = 0; i < c.destroyers; ++i) Vessel(Destroyer, 7, 1 + i, 400);
  // With the count at its maximum, the test checks that the newcomer takes the inactive slot 0
  // rather than a slot past the count.
  region_->vesselCount = CRegion::kMaxVessels;
  // With a quota of 20, a destroyer comes while nine destroyers are alive but not with ten. It
  // also does not come with none alive and ten killed, so kills count as much as living destroyers
  // here.
  M().killQuota = c.killQuota;
  M().enemiesKilled = c.enemiesKilled;
  // Only the first draw decides whether the newcomer comes; the second draw is its column in
  // quadrant row 1.
  const std::uint32_t seed =
      SeedWhere(2, [&](const Draws& d) { return (d[0] % 10 >= 5) == c.goOn; });
  const int column = Col(HandDraws(seed, 2)[1]);
  Run(seed, Reinforcements);
  const CKrellanVessel& v = region_->vessels[0];
  // When nothing arrives, the reused slot and the code of the drawn column must both be unchanged.
  if (c.arrivingClass < 0) {
    EXPECT_EQ(v.active, 0);
    EXPECT_EQ(K(1, column), 0);
    return;
  }
  // An arrival is a fresh record: full power of 500, its class's torpedoes (10 or 0), class value
  // 200 or 100, no orders, a timeMark of -1000, and quadrant (1, column), which is counted once in
  // K.
  EXPECT_EQ(v.active, 1);
  EXPECT_EQ(v.vesselClass, c.arrivingClass);
  EXPECT_EQ(v.index, 0);
  EXPECT_EQ(v.power, 500);
  EXPECT_EQ(v.maxPower, 500);
  EXPECT_EQ(v.torpedoes, c.arrivingClass == Destroyer ? 10 : 0);
  EXPECT_EQ(v.classValue, c.arrivingClass == Destroyer ? 200 : 100);
  EXPECT_EQ(v.orders, OrdersNone);
  EXPECT_EQ(v.timeMark, -1000);
  EXPECT_EQ(v.row, 1);
  EXPECT_EQ(v.col, column);
  EXPECT_EQ(K(1, column), 1);
}

// Supply ships come until five are alive. After that the newcomers are destroyers, as long as the
// quota allows, and only when the half-chance draw says yes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReinforcementTest,
    ::testing::Values(ReinforcementCase{"FirstSupplyShip", 0, 0, 55, 0, true, SupplyShip},
                      ReinforcementCase{"FifthSupplyShip", 4, 0, 55, 0, true, SupplyShip},
                      ReinforcementCase{"DestroyerAfterFive", 5, 0, 55, 0, true, Destroyer},
                      ReinforcementCase{"DestroyerJustWithinQuota", 5, 9, 20, 0, true, Destroyer},
                      ReinforcementCase{"QuotaReached", 5, 10, 20, 0, true, -1},
                      ReinforcementCase{"QuotaReachedByKills", 5, 0, 20, 10, true, -1},
                      ReinforcementCase{"HalfChanceSaysNo", 0, 0, 55, 0, false, -1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(FleetTest, NoReinforcementsForFiftyAliveOrWhileWithdrawing) {
  // Fifty living destroyers fill rows 2 to 6 of quadrants. Zero draws shows the stage refuses
  // before it rolls its chance.
  for (int i = 0; i < 50; ++i) Vessel(Destroyer, 2 + i / 10, 1 + i % 10, 400);
  region_->vesselCount = CRegion::kMaxVessels;
  EXPECT_EQ(Run(3, Reinforcements), 0);
  EXPECT_EQ(region_->vessels[50].active, 0);
  // With 49 alive a newcomer could come, but withdrawing also refuses before any draw.
  region_->vessels[0].power = 0;  // 49 alive: it may come, or not
  M().fleetWithdrawing = 1;
  EXPECT_EQ(Run(3, Reinforcements), 0);
  EXPECT_EQ(region_->vessels[50].active, 0);
}

TEST_F(FleetTest, ArrivalColumnSkipsCrowdedQuadrantsAndTheShipsAndUsesOnlyNineDraws) {
  struct Case {
    const char* name;
    // With the ship in row 1, its column has room but must still be refused.
    bool shipInRow1;  // the ship at (1, 3), whose column stays free
    int acceptedAt;   // the column draw (1-based) that first gives column 7
    bool arrives;
  };
  for (const Case c : {Case{"NinthDraw", false, 9, true}, Case{"TenthDraw", false, 10, false},
                       Case{"ShipColumnRejected", true, 2, true}}) {
    SCOPED_TRACE(c.name);
    Reset();
    // Row 4 and column 24 put the ship in quadrant (1, 3), absolute rows 0..9 and columns 20..29,
    // at sector (5, 5). The local grid mark is set again after being cleared.
    if (c.shipInRow1) {
      region_->SetSector(Empty, 5, 5);
      M().row = 4;
      M().col = 24;
      region_->SetSector(Ship, 5, 5);
    }
    // Column 7 holds 7 Krellans (room for one more); every other one 8, but
    // the ship's own column when it is in row 1.
    for (int col = 1; col <= 10; ++col)
      SetK(1, col, col == 7 ? 7 : (c.shipInRow1 && col == 3 ? 0 : 8));
    // The count at its maximum makes the newcomer take slot 0, the only inactive one.
    region_->vesselCount = CRegion::kMaxVessels;
    // The seed must let the newcomer come and hit column 7 exactly at column draw acceptedAt,
    // after earlier draws that hit only full columns, or in the ship case the ship's column 3.
    // NinthDraw accepts on the ninth try; TenthDraw shows the stage gives up after nine.
    const std::uint32_t seed = SeedWhere(c.acceptedAt + 1, [&](const Draws& d) {
      if (d[0] % 10 < 5 || Col(d[static_cast<std::size_t>(c.acceptedAt)]) != 7) return false;
      for (int i = 1; i < c.acceptedAt; ++i) {
        const int col = Col(d[static_cast<std::size_t>(i)]);
        if (col == 7) return false;
        if (c.shipInRow1 && col != 3) return false;  // draw the ship's column first
      }
      return true;
    });
    Run(seed, Reinforcements);
    // An arrival in column 7 raises its digit from 7 to 8. The ship's column keeps its 0, which
    // shows it was refused even though it had room.
    EXPECT_EQ(region_->vessels[0].active, c.arrives ? 1 : 0);
    EXPECT_EQ(K(1, 7), c.arrives ? 8 : 7);
    EXPECT_EQ(K(1, 3), c.shipInRow1 ? 0 : 8);
  }
}

// --- resupply ---

TEST_F(FleetTest, SupplyShipsServeTheirQuadrantThemselvesIncludedUpToTheTorpedoCaps) {
  // Two supply ships share quadrant (3, 3) with a destroyer short of one torpedo and a
  // battlecruiser short of one torpedo and 50 power. Another destroyer waits next door in (3, 4).
  CKrellanVessel& s1 = Vessel(SupplyShip, 3, 3, 400);
  CKrellanVessel& s2 = Vessel(SupplyShip, 3, 3, 100);
  CKrellanVessel& d = Vessel(Destroyer, 3, 3, 300, 9);
  CKrellanVessel& bc = Vessel(Battlecruiser, 3, 3, 3950, 23);
  CKrellanVessel& away = Vessel(Destroyer, 3, 4, 300, 0);
  Run(1, SupplyShipsResupply);
  // Each supply ship serves itself and the warships, never the other one.
  EXPECT_EQ(s1.power, 450);
  EXPECT_EQ(s2.power, 150);
  EXPECT_EQ(s1.torpedoes, 0);
  EXPECT_EQ(d.power, 400);
  // Torpedoes stop at the class load: 10 for the destroyer and 24 for the battlecruiser. The
  // battlecruiser's power stops at its 4000.
  EXPECT_EQ(d.torpedoes, 10);
  EXPECT_EQ(bc.power, 4000);
  EXPECT_EQ(bc.torpedoes, 24);
  // A vessel in a neighbouring quadrant gets nothing, even when it has no torpedoes at all.
  EXPECT_EQ(away.power, 300);
  EXPECT_EQ(away.torpedoes, 0);
}

TEST_F(FleetTest, NoResupplyInTheShipsQuadrantAnEmptyCodeByADeadSupplyShipOrOfTheTow) {
  enum Kind { InShipQuadrant, NoKrellanInCode, DeadSupplyShip, DestroyerInTow };
  for (const Kind k : {InShipQuadrant, NoKrellanInCode, DeadSupplyShip, DestroyerInTow}) {
    SCOPED_TRACE(k);
    Reset();
    // Every case except InShipQuadrant uses quadrant (3, 3), so only the condition under test
    // differs.
    const int q = k == InShipQuadrant ? kShipQ : 3;
    // A supply ship with power 0 is a wreck and is not counted in K, so it must not serve anyone.
    Vessel(SupplyShip, q, q, k == DeadSupplyShip ? 0 : 400);
    CKrellanVessel& d = Vessel(Destroyer, q, q, 300, 2);
    // Zeroing the digit while both records stay alive shows the stage goes by the quadrant code,
    // not by the records.
    if (k == NoKrellanInCode) SetK(q, q, 0);
    // The destroyer in tow is linked into the ship's towed contact, and the stage leaves it alone.
    if (k == DestroyerInTow) {
      M().towed.vessel = &d;
      M().towed.active = 1;
    }
    Run(1, SupplyShipsResupply);
    EXPECT_EQ(d.power, 300);
    EXPECT_EQ(d.torpedoes, 2);
  }
}

// --- upkeep and repair ---

TEST_F(FleetTest, UpkeepCostsOnePowerAboveTen) {
  // Upkeep takes one unit only from vessels above 10: 11 goes to 10, 10 stays at 10, and 4000 goes
  // to 3999.
  CKrellanVessel& a = Vessel(Destroyer, 2, 2, 11);
  CKrellanVessel& b = Vessel(Destroyer, 2, 3, 10);
  CKrellanVessel& c = Vessel(Battlecruiser, 2, 4, 4000);
  Run(1, UpkeepAndRepair);
  EXPECT_EQ(a.power, 10);
  EXPECT_EQ(b.power, 10);
  EXPECT_EQ(c.power, 3999);
}

TEST_F(FleetTest, ADerelictIsRepairedByAStrongVesselOfItsQuadrant) {
  struct Case {
    const char* name;
    // Both the wreck and its helper are placed in quadrant (quadrant, quadrant).
    int quadrant;     // of both
    int helperPower;  // before upkeep
    bool codeShowsKrellans;
    int killed;
    bool repaired;
  };
  for (const Case c :
       {Case{"Repaired", 3, 201, true, 5, true}, Case{"KillsNotBelowZero", 3, 201, true, 0, true},
        Case{"HelperTooWeakAfterUpkeep", 3, 200, true, 5, false},
        Case{"InTheShipsQuadrant", kShipQ, 900, true, 5, false},
        Case{"CodeShowsNone", 3, 900, false, 5, false}}) {
    SCOPED_TRACE(c.name);
    Reset();
    M().enemiesKilled = c.killed;
    // The wreck keeps AttackStarbase orders, so the test can see that a repair clears them.
    CKrellanVessel& wreck = Vessel(Destroyer, c.quadrant, c.quadrant, 0, 0, AttackStarbase, 4, 4);
    CKrellanVessel& helper = Vessel(Battlecruiser, c.quadrant, c.quadrant, c.helperPower);
    // CodeShowsNone zeroes K even though the helper is alive, so the repair depends on the
    // quadrant code.
    if (!c.codeShowsKrellans) SetK(c.quadrant, c.quadrant, 0);
    const int k = K(c.quadrant, c.quadrant);
    Run(1, UpkeepAndRepair);
    // A repair gives the wreck 100 power and takes 100 from the helper after its upkeep unit. A
    // helper at 201 drops to 200 and then to 100; one at 200 drops to 199 and is too weak.
    EXPECT_EQ(wreck.power, c.repaired ? 100 : 0);
    EXPECT_EQ(wreck.orders, c.repaired ? OrdersNone : AttackStarbase);
    EXPECT_EQ(helper.power, c.helperPower - 1 - (c.repaired ? 100 : 0));
    // The repaired vessel counts again in K and is taken off the kill count, which never goes
    // below zero.
    EXPECT_EQ(K(c.quadrant, c.quadrant), k + (c.repaired ? 1 : 0));
    EXPECT_EQ(M().enemiesKilled, c.repaired ? std::max(0, c.killed - 1) : c.killed);
  }
}

// --- attacks elsewhere ---

struct DestroyCase {
  const char* name;
  int level;
  bool underAttack;
  int attackerClass;
  // This is the attacker's load: with 0, a battlecruiser fires phasers instead of a torpedo.
  int torpedoes;
  bool atTarget;  // else it merely stands in the starbase's quadrant
};

class StarbaseDestroyedTest : public FleetTest,
                              public ::testing::WithParamInterface<DestroyCase> {};

// Also the mends: at level 1 a vessel standing in a starbase's quadrant still
// attacks it, every destruction counts a failed rescue, and a battlecruiser's
// second attack finds nothing left to hit.
TEST_P(StarbaseDestroyedTest, TheStarbaseGoesFromTheMapAndTheFailureIsCounted) {
  const DestroyCase& c = GetParam();
  region_->level = c.level;
  // Starbase 2 in quadrant (3, 3) has only 50 power, so one shot of any kind destroys it.
  CStarbase& b = Base(2, 3, 3, 50);
  b.underAttack = c.underAttack ? 1 : 0;
  CKrellanVessel& attacker =
      Vessel(c.attackerClass, 3, 3, 4000, c.torpedoes, c.atTarget ? AttackStarbase : OrdersNone,
             c.atTarget ? 3 : 0, c.atTarget ? 3 : 0);
  // A supply ship in the same quadrant and a destroyer elsewhere show that the fall clears orders
  // in the starbase's quadrant only.
  CKrellanVessel& other = Vessel(SupplyShip, 3, 3, 400, 0, MoveToQuadrant, 3, 4);
  CKrellanVessel& elsewhere = Vessel(Destroyer, 6, 6, 100, 0, MoveToQuadrant, 6, 7);
  // Starting from 1 shows that the fall adds exactly one failed rescue rather than setting the
  // count.
  M().stats.starbaseRescueFailures = 1;
  Run(11, AttackBasesElsewhere);
  // A power of -1 marks the starbase as destroyed, and its siege and crew fields are cleared with
  // it.
  EXPECT_EQ(b.power, -1);
  EXPECT_EQ(b.underAttack, 0);
  EXPECT_EQ(b.crewReplacements, 0);
  EXPECT_EQ(M().stats.starbaseRescueFailures, 2);
  // The starbase number leaves the code, while K stays at 2 for the attacker and the supply ship,
  // and its cell in the region grid is emptied.
  EXPECT_EQ(B(3, 3), 0);
  EXPECT_EQ(K(3, 3), 2);
  EXPECT_EQ(region_->RegionSectorAt(3, 3, 5, 5), Empty);
  // The ship's own chart of (3, 3) is brought up to date, and it now shows no starbase there.
  EXPECT_NE(M().ChartAt(3, 3), chart_entry::kUnknown);
  EXPECT_EQ(quadrant_code::StarbaseNumber(chart_entry::Code(M().ChartAt(3, 3))), 0);
  EXPECT_TRUE(Line(1, "** MESSAGE FROM KORVATH COMMMAND"));
  EXPECT_TRUE(Line(2, "Starbase 2 in Quadrant 3,3 has been destroyed!"));
  EXPECT_EQ(Lines("has been destroyed!"), 1);
  EXPECT_TRUE(Sounded(sound::IncomingMessage));
  EXPECT_EQ(other.orders, OrdersNone);
  EXPECT_EQ(attacker.orders, OrdersNone);
  EXPECT_EQ(elsewhere.orders, MoveToQuadrant);
  // One shot was enough; a second one has nothing to aim at.
  if (c.torpedoes > 0) {
    EXPECT_EQ(attacker.torpedoes, c.torpedoes - 1);
    EXPECT_EQ(attacker.power, 3995);
  } else {
    EXPECT_EQ(attacker.power, 3895);  // phasers cost 100 and the 5
  }
}

// The cases cover level 1 with the attacker only standing in the quadrant, a siege at level 5, and
// a battlecruiser using each weapon.
INSTANTIATE_TEST_SUITE_P(
    Cases, StarbaseDestroyedTest,
    ::testing::Values(DestroyCase{"Level1DestroyerNotUnderAttack", 1, false, Destroyer, 10, false},
                      DestroyCase{"Level5DestroyerUnderAttack", 5, true, Destroyer, 10, true},
                      DestroyCase{"BattlecruiserTorpedoes", 4, true, Battlecruiser, 24, false},
                      DestroyCase{"BattlecruiserPhasers", 4, false, Battlecruiser, 0, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(FleetTest, NoAttackWhenShieldedTooEarlyWithdrawingOrNotAbleTo) {
  struct Case {
    const char* name;
    std::function<void(FleetTest&)> setUp;
  };
  // A destroyer with plenty of power and torpedoes, so that each case blocks the attack by a
  // single other condition.
  auto destroyer = [](FleetTest& f) { f.Vessel(Destroyer, 3, 3, 1000, 10); };
  const Case cases[] = {
      {"KrellanPlanet",
       [&](FleetTest& t) {
         destroyer(t);
         t.World(3, 3, KrellanOwner, 0, 600);
       }},
      {"GaseousPlanet",
       [&](FleetTest& t) {
         destroyer(t);
         t.World(3, 3, Unallied, 0, 0, Gaseous);
       }},
      {"BeforeDay10",
       [&](FleetTest& t) {
         destroyer(t);
         t.region_->now = 9;
       }},
      {"Withdrawing",
       [&](FleetTest& t) {
         destroyer(t);
         t.M().fleetWithdrawing = 1;
       }},
      {"SupplyShip", [](FleetTest& f) { f.Vessel(SupplyShip, 3, 3, 1000, 10); }},
      {"Weak", [](FleetTest& f) { f.Vessel(Destroyer, 3, 3, 199, 10); }},
      {"FewTorpedoesAwayFromTarget",
       [](FleetTest& f) { f.Vessel(Destroyer, 3, 3, 2000, 8, AttackStarbase, 4, 4); }},
      {"DestroyerWithoutTorpedoes",
       [](FleetTest& f) { f.Vessel(Destroyer, 3, 3, 3000, 0, AttackStarbase, 3, 3); }},
      {"BattlecruiserFewTorpedoesAwayFromTarget",
       [](FleetTest& f) { f.Vessel(Battlecruiser, 3, 3, 4000, 8); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    CStarbase& b = Base(1, 3, 3, 15000);
    c.setUp(*this);
    // Zero draws together with an untouched starbase shows the attack is refused before anything
    // is rolled.
    EXPECT_EQ(Run(5, AttackBasesElsewhere), 0);
    EXPECT_EQ(b.power, 15000);
    EXPECT_EQ(b.damageThisAttack, 0);
  }
  // Away from its target in quadrant row 1 a battlecruiser fires each shot
  // only on a draw of 0 to 2 in ten.
  for (const bool fires : {true, false}) {
    Reset();
    // Starbase 1 in quadrant (1, 3) and a battlecruiser in the same quadrant with no orders, so it
    // is away from any target of its own.
    CStarbase& b = Base(1, 1, 3, 15000);
    CKrellanVessel& bc = Vessel(Battlecruiser, 1, 3, 4000, 24);
    // Firing, a shot takes the chance, the damage, the side and the cell.
    const std::uint32_t seed =
        fires ? SeedWhere(5, [](const Draws& d) { return d[0] % 10 == 2 && d[4] % 10 == 2; })
              : SeedWhere(2, [](const Draws& d) { return d[0] % 10 == 3 && d[1] % 10 == 3; });
    EXPECT_EQ(Run(seed, AttackBasesElsewhere), fires ? 8 : 2);
    // Two torpedoes are spent only when both chance draws give 2 in ten. Two draws of 3 spend
    // none.
    EXPECT_EQ(bc.torpedoes, fires ? 22 : 24);
    EXPECT_EQ(b.power < 15000, fires);
  }
}

TEST_F(FleetTest, OneAttackHitsTheStarbaseAndTheColonyOfAQuadrantAlike) {
  CStarbase& b = Base(1, 3, 3, 15000);
  CPlanet& colony = World(3, 3, Uga, 1, 9000);
  // This prevents the "under attack" message for the colony, which would otherwise add lines here.
  colony.planetSpare = 1;  // already under attack: no message
  Vessel(Destroyer, 3, 3, 1000, 10);
  Run(21, AttackBasesElsewhere);
  // The same damage value reaches both targets, so each one's recorded damage equals the power it
  // lost.
  EXPECT_GT(b.damageThisAttack, 0);
  EXPECT_EQ(colony.damageThisAttack, b.damageThisAttack);
  EXPECT_EQ(15000 - b.power, 9000 - colony.power);
}

struct SiegeCase {
  const char* name;
  int level;
  int krellans;  // in the starbase's quadrant, the attacker among them
  // This is the starbase's power before the attack.
  int power;
  bool siege, critical;
};

class SiegeTest : public FleetTest, public ::testing::WithParamInterface<SiegeCase> {};

TEST_P(SiegeTest, StartsAboveLevel2WithACrowdOrAWeakStarbase) {
  const SiegeCase& c = GetParam();
  region_->level = c.level;
  CStarbase& b = Base(4, 3, 3, c.power);
  // The attacker is one destroyer; supply ships fill the quadrant up to c.krellans vessels.
  Vessel(Destroyer, 3, 3, 1000, 10);
  for (int i = 1; i < c.krellans; ++i) Vessel(SupplyShip, 3, 3, 400);
  Run(31, AttackBasesElsewhere);
  // Each case must leave the starbase damaged but standing, so the siege and critical messages are
  // the only things that differ.
  ASSERT_GT(b.power, 0);
  ASSERT_LT(b.power, c.power);
  EXPECT_EQ(b.underAttack, c.siege ? 1 : 0);
  EXPECT_EQ(Line(3, "We are under attack!"), c.siege);
  EXPECT_EQ(Line(4, "Imperative you rescue starbase!"), c.siege);
  EXPECT_EQ(Lines(" STARBASE UNDER ATTACK "), c.siege ? 1 : 0);
  EXPECT_EQ(Line(3, "* Power is less then 25%"), c.critical);
  EXPECT_EQ(Line(8, "THE ENEMY AT ONCE."), c.critical);
  EXPECT_EQ(Sounded(sound::RescueCall), c.siege || c.critical);
  if (c.critical) {
    // The shield line shows power in tenths of a percent. For 3500 of 15000, 3500 * 1000 / 15000 =
    // 233, which prints as " 23.3%", with a leading space because it is below 100.
    const int permille = b.power * 1000 / b.maxPower;
    EXPECT_TRUE(Line(2, "Our shield strength is " + std::string(permille / 10 < 100 ? " " : "") +
                            std::to_string(permille / 10) + "." + std::to_string(permille % 10) +
                            "%"));
  }
  // The siege record is filled only when a siege starts: the attacker counts and one entry per
  // Krellan in the quadrant.
  if (!c.siege) return;
  EXPECT_TRUE(Line(2, "** MESSAGE FROM STARBASE 4 in Quadrant 3,3:"));
  EXPECT_EQ(b.attackerCount, c.krellans);
  EXPECT_EQ(b.attackersAtStart, c.krellans);
  for (int i = 0; i < CStarbase::kMaxAttackers; ++i)
    EXPECT_EQ(b.attackers[static_cast<std::size_t>(i)], i < c.krellans ? 500 : 0) << i;
  EXPECT_EQ(b.siegeValue, 0);
}

// A siege needs a level above 2 and either three Krellans or a weak starbase. The critical message
// appears for starting powers of 3750 or 3800 but not 3749, and it also appears at level 1 without
// a siege.
INSTANTIATE_TEST_SUITE_P(Cases, SiegeTest,
                         ::testing::Values(SiegeCase{"Crowd", 3, 3, 15000, true, false},
                                           SiegeCase{"Level2", 2, 3, 15000, false, false},
                                           SiegeCase{"TwoOnly", 3, 2, 15000, false, false},
                                           SiegeCase{"WeakStarbase", 3, 2, 3749, true, false},
                                           SiegeCase{"AtTheQuarter", 3, 2, 3750, true, true},
                                           SiegeCase{"FallsBelowQuarter", 3, 1, 3800, true, true},
                                           SiegeCase{"CriticalAtLevel1", 1, 1, 3800, false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FleetTest, AColonyIsDestroyedABaseRazedAndAnUnalliedPlanetCaptured) {
  struct Case {
    const char* name;
    int owner, colony;
    const char* line2;  // nullptr: no message
    int colonyFailures;
  };
  for (const Case c :
       {Case{"Colony", Uga, 1, "Colony in quadrant 3,3 has been destroyed!", 1},
        Case{"PlanetaryBase", Uga, 0, "Planetary Base in quadrant 3,3 has been destroyed!", 0},
        Case{"Unallied", Unallied, 0, nullptr, 0}}) {
    SCOPED_TRACE(c.name);
    Reset();
    // Owned planets start with 50 power so that one shot destroys them; an unallied planet starts
    // with none.
    CPlanet& p = World(3, 3, c.owner, c.colony, c.owner == Unallied ? 0 : 50);
    p.population = p.populationAtStart = c.colony != 0 ? 1200 : 0;
    // Both vessels in the quadrant have orders about it, and both lose them whatever becomes of
    // the planet.
    CKrellanVessel& attacker = Vessel(Destroyer, 3, 3, 1000, 10, AttackColony, 3, 3);
    CKrellanVessel& mate = Vessel(SupplyShip, 3, 3, 400, 0, Escort, 3, 3);
    Run(41, AttackBasesElsewhere);
    EXPECT_EQ(attacker.orders, OrdersNone);
    EXPECT_EQ(mate.orders, OrdersNone);
    // Only a destroyed colony counts as a failed rescue; a planetary base does not.
    EXPECT_EQ(M().stats.colonyRescueFailures, c.colonyFailures);
    // c.colony is used as the expected count: the colony gets one "under attack" banner and a
    // planetary base gets none.
    EXPECT_EQ(Lines(" COLONY UNDER ATTACK "), c.colony);
    // An unallied planet is captured quietly: it becomes Krellan with 600 of 3000 power and
    // produces no text.
    if (c.line2 == nullptr) {
      EXPECT_EQ(p.owner, KrellanOwner);
      EXPECT_EQ(p.power, 600);
      EXPECT_EQ(p.maxPower, 3000);
      EXPECT_TRUE(controls_.texts.empty());
      continue;
    }
    EXPECT_EQ(p.owner, Unallied);
    EXPECT_EQ(p.power, 0);
    EXPECT_EQ(p.population, 0);
    EXPECT_EQ(p.colony, 0);
    EXPECT_EQ(p.planetSpare, 0);
    EXPECT_TRUE(Line(2, c.line2));
    // Only a colony reports its population, which is set to 1200 above.
    EXPECT_EQ(Line(3, "The entire population of 1200 were toasted!"), c.colony == 1);
  }
}

// A battlecruiser's first attack takes the planet; the second must not hit
// what is now a Krellan base, and without a live starbase it is not made.
TEST_F(FleetTest, BattlecruiserSecondAttackSparesTheCapturedPlanet) {
  for (const bool starbase : {false, true}) {
    SCOPED_TRACE(starbase);
    Reset();
    // The loop runs once without a starbase and once with one in the same quadrant as the planet.
    CStarbase* b = starbase ? &Base(1, 3, 3, 15000) : nullptr;
    CPlanet& p = World(3, 3, Unallied, 0, 0);
    CKrellanVessel& bc = Vessel(Battlecruiser, 3, 3, 4000, 24);
    // Both cases begin by capturing the free planet: it becomes Krellan with 600 power.
    const int draws = Run(51, AttackBasesElsewhere);
    EXPECT_EQ(p.owner, KrellanOwner);
    EXPECT_EQ(p.power, 600);
    if (b == nullptr) {
      // One attack: the damage, the torpedo's side and its cell.
      EXPECT_EQ(draws, 3);
      EXPECT_EQ(bc.torpedoes, 23);
    } else {
      // With a starbase, the second torpedo goes to it. The planet has taken less damage than the
      // starbase, so it was not hit again as a target.
      EXPECT_EQ(bc.torpedoes, 22);
      EXPECT_EQ(15000 - b->power, b->damageThisAttack);
      EXPECT_LT(p.damageThisAttack, b->damageThisAttack);
    }
  }
}

// The starbase falls to the first of a battlecruiser's two attacks; the
// second finds the colony beside it.
TEST_F(FleetTest, BattlecruiserSecondAttackHitsTheColonyOnceTheStarbaseIsGone) {
  // With 50 power, the starbase falls to the first torpedo, so the second torpedo needs another
  // target in the quadrant.
  CStarbase& b = Base(1, 3, 3, 50);
  CPlanet& colony = World(3, 3, Uga, 1, 9000);
  // The colony already counts as under attack, so it adds no banner.
  colony.planetSpare = 1;
  CKrellanVessel& bc = Vessel(Battlecruiser, 3, 3, 4000, 24);
  Run(91, AttackBasesElsewhere);
  EXPECT_EQ(b.power, -1);
  EXPECT_EQ(M().stats.starbaseRescueFailures, 1);
  EXPECT_EQ(bc.torpedoes, 22);
  EXPECT_GT(colony.damageThisAttack, 0);
  EXPECT_EQ(9000 - colony.power, colony.damageThisAttack);
  // The fatal shot's full damage is recorded, even though it was more than the 50 power the
  // starbase had left.
  EXPECT_GE(b.damageThisAttack, 50);
  EXPECT_EQ(Lines("has been destroyed!"), 1);
}

TEST_F(FleetTest, ATorpedoStoppedByAMineOnItsWayDoesNoHarmAndSpendsTheMine) {
  // Mines all round the starbase at (5, 5): every torpedo path ends on one.
  CStarbase& b = Base(1, 3, 3, 15000);
  // This fills the eight cells around sector (5, 5) of quadrant (3, 3) in the region grid only.
  for (int r = 4; r <= 6; ++r)
    for (int c = 4; c <= 6; ++c)
      if (r != 5 || c != 5) region_->SetRegionSector(3, 3, r, c, Mine);
  CKrellanVessel& v = Vessel(Destroyer, 3, 3, 1000, 10);
  Run(61, AttackBasesElsewhere);
  // The torpedo is spent and the starbase is untouched. Seven of eight mines remain, so exactly
  // one stopped it.
  EXPECT_EQ(v.torpedoes, 9);
  EXPECT_EQ(b.power, 15000);
  int mines = 0;
  for (int r = 4; r <= 6; ++r)
    for (int c = 4; c <= 6; ++c) mines += region_->RegionSectorAt(3, 3, r, c) == Mine;
  EXPECT_EQ(mines, 7);
}

// --- orders ---

struct DestroyerTargetCase {
  const char* name;
  int level;
  // 0 means no starbase is built.
  int baseRow, baseCol;      // 0: none
  int planetRow, planetCol;  // 0: none
  bool charted;
  // When orders are expected, tr and tc are the target quadrant.
  int orders, tr, tc;  // OrdersNone: it wanders
};

class DestroyerTargetTest : public FleetTest,
                            public ::testing::WithParamInterface<DestroyerTargetCase> {};

TEST_P(DestroyerTargetTest, TheNearestWithinOneQuadrantStarbasesFirst) {
  const DestroyerTargetCase& c = GetParam();
  region_->level = c.level;
  if (c.baseRow > 0) Base(1, c.baseRow, c.baseCol, 15000);
  if (c.planetRow > 0) World(c.planetRow, c.planetCol, Uga, 1, 5000);
  if (c.charted) ChartAll();
  // The destroyer is always in quadrant (3, 3), so each case places the targets relative to it.
  CKrellanVessel& d = Vessel(Destroyer, 3, 3, 500, 10);
  // The return value reports whether a target was chosen, and it must agree with the orders that
  // were set.
  EXPECT_EQ(DestroyerTarget(*region_, d), c.orders != OrdersNone);
  EXPECT_EQ(d.orders, c.orders);
  if (c.orders != OrdersNone) {
    EXPECT_EQ(d.targetRow, c.tr);
    EXPECT_EQ(d.targetCol, c.tc);
  }
}

// From (3, 3), a straight neighbour at distance 1 beats a diagonal one at about 1.41. A tie at
// distance 1 goes to the starbase. Level 1 ignores starbases, an uncharted region gives nothing,
// and targets two quadrants away are out of reach.
INSTANTIATE_TEST_SUITE_P(
    Cases, DestroyerTargetTest,
    ::testing::Values(
        DestroyerTargetCase{"StarbaseNearer", 3, 3, 4, 2, 2, true, AttackStarbase, 3, 4},
        DestroyerTargetCase{"PlanetNearer", 3, 2, 2, 3, 4, true, AttackColony, 3, 4},
        DestroyerTargetCase{"TieGoesToTheStarbase", 3, 3, 4, 4, 3, true, AttackStarbase, 3, 4},
        DestroyerTargetCase{"Level1NoStarbase", 1, 3, 4, 2, 2, true, AttackColony, 2, 2},
        DestroyerTargetCase{"Uncharted", 3, 3, 4, 2, 2, false, OrdersNone, 0, 0},
        DestroyerTargetCase{"TwoQuadrantsAway", 3, 3, 5, 1, 3, true, OrdersNone, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

struct WanderCase {
  // This is the percent of the single draw that chooses the direction.
  int draw;      // percent
  int row, col;  // from (3, 3)
};

class WanderTest : public FleetTest, public ::testing::WithParamInterface<WanderCase> {};

TEST_P(WanderTest, DirectionBoundsLeanTowardsTheAlliance) {
  const WanderCase& c = GetParam();
  CKrellanVessel& v = Vessel(Destroyer, 3, 3, 500);
  const std::uint32_t seed = SeedWhere(1, [&](const Draws& d) { return Pct(d[0]) == c.draw; });
  // Wander takes one draw when the chosen quadrant is acceptable.
  EXPECT_EQ(DrawsTaken(seed, [&] { Wander(*region_, v); }), 1);
  EXPECT_EQ(v.orders, MoveToQuadrant);
  EXPECT_EQ(v.targetRow, c.row);
  EXPECT_EQ(v.targetCol, c.col);
}

// The bands from (3, 3) are 0-6 for (2,2), 7-12 for (2,3), 13-18 for (2,4), 19-24 for (3,2), 25-30
// for (3,4) and 31-36 for (4,2). The two down moves get 23 each: 37-59 for (4,3) and 60-82 for
// (4,4). 83-99 stays at (3,3).
INSTANTIATE_TEST_SUITE_P(
    Bounds, WanderTest,
    ::testing::Values(WanderCase{0, 2, 2}, WanderCase{6, 2, 2}, WanderCase{7, 2, 3},
                      WanderCase{12, 2, 3}, WanderCase{13, 2, 4}, WanderCase{18, 2, 4},
                      WanderCase{19, 3, 2}, WanderCase{24, 3, 2}, WanderCase{25, 3, 4},
                      WanderCase{30, 3, 4}, WanderCase{31, 4, 2}, WanderCase{36, 4, 2},
                      WanderCase{37, 4, 3}, WanderCase{59, 4, 3}, WanderCase{60, 4, 4},
                      WanderCase{82, 4, 4}, WanderCase{83, 3, 3}, WanderCase{99, 3, 3}));

TEST_F(FleetTest, WanderRetriesOffTheRegionAndIntoCrowdsAndGivesUpAfterTen) {
  // From (1, 1) up-left leaves the region; (2, 2) is crowded on the chart.
  CKrellanVessel& v = Vessel(Destroyer, 1, 1, 500);
  // Eight Krellans mark (2, 2) as crowded, and ChartAll lets the Krellans see that on their chart.
  SetK(2, 2, 8);
  ChartAll();
  // The first draw, up-left from (1, 1), leaves the region; the second, down-right into (2, 2), is
  // crowded; the third, straight down into (2, 1), is taken. That makes three draws.
  const std::uint32_t seed = SeedWhere(3, [](const Draws& d) {
    return Pct(d[0]) <= 6 && Pct(d[1]) >= 60 && Pct(d[1]) <= 82 && Pct(d[2]) >= 37 &&
           Pct(d[2]) <= 59;
  });
  EXPECT_EQ(DrawsTaken(seed, [&] { Wander(*region_, v); }), 3);
  EXPECT_EQ(v.targetRow, 2);
  EXPECT_EQ(v.targetCol, 1);
  // Hemmed in at (1, 1): only (0, 0) and the crowd remain; ten tries at most.
  for (const auto& [r, c] : {std::pair{1, 2}, std::pair{2, 1}}) SetK(r, c, 8);
  // The chart is refreshed so the new crowds at (1, 2) and (2, 1) are known to the Krellans.
  ChartAll();
  // Escort orders are set before the call, so the test can tell that giving up leaves orders
  // untouched.
  v.orders = Escort;
  // Every percent is 82 or below, so no draw chooses to stay, and each of the ten draws tries a
  // move that is off the region or crowded.
  const std::uint32_t hemmed = SeedWhere(10, [](const Draws& d) {
    return std::all_of(d.begin(), d.end(), [](int x) { return Pct(x) <= 82; });
  });
  // Exactly ten draws shows the limit; with no acceptable move, the orders are not changed.
  EXPECT_EQ(DrawsTaken(hemmed, [&] { Wander(*region_, v); }), 10);
  EXPECT_EQ(v.orders, Escort);
}

TEST_F(FleetTest, BattlecruiserTakesAFreeTargetAndGathersEscorts) {
  region_->level = 5;
  // Two open starbases; the nearer one at (2, 2) is already the target of another battlecruiser.
  Base(1, 2, 2, 15000);
  Base(2, 7, 7, 15000);
  ChartAll();
  CKrellanVessel& bc = Vessel(Battlecruiser, 3, 3, 4000, 24);
  Vessel(Battlecruiser, 1, 1, 4000, 24, AttackStarbase, 2, 2);  // (2, 2) is taken
  // Only the destroyer in the battlecruiser's quadrant that still has torpedoes becomes an escort.
  // The unarmed one and the one next door are left out.
  CKrellanVessel& d1 = Vessel(Destroyer, 3, 3, 500, 10);
  CKrellanVessel& d2 = Vessel(Destroyer, 3, 3, 500, 0);
  CKrellanVessel& d3 = Vessel(Destroyer, 3, 4, 500, 10);
  ChooseBattlecruiserTarget(*region_, bc);
  GatherEscorts(*region_, bc);
  EXPECT_EQ(bc.orders, AttackStarbase);
  EXPECT_EQ(bc.targetRow, 7);
  EXPECT_EQ(bc.targetCol, 7);
  EXPECT_EQ(d1.orders, Escort);
  // The escort refers to the battlecruiser by its index, and its target is the battlecruiser's
  // quadrant, (3, 3).
  EXPECT_EQ(d1.escortOf, bc.index);
  EXPECT_EQ(d1.targetRow, 3);
  EXPECT_EQ(d1.targetCol, 3);
  EXPECT_EQ(d2.orders, OrdersNone);
  EXPECT_EQ(d3.orders, OrdersNone);
}

TEST_F(FleetTest, BattlecruiserWaitsForItsSupplyShipOrHuntsTheShipWithoutTargets) {
  ChartAll();
  Base(1, 2, 2, 15000);
  region_->level = 3;
  // A battlecruiser with 7 torpedoes and a supply ship in its quadrant takes no target. At 8
  // torpedoes it attacks the starbase at (2, 2).
  CKrellanVessel& low = Vessel(Battlecruiser, 4, 4, 4000, 7);
  Vessel(SupplyShip, 4, 4, 400);
  ChooseBattlecruiserTarget(*region_, low);
  EXPECT_EQ(low.orders, OrdersNone);
  low.torpedoes = 8;
  ChooseBattlecruiserTarget(*region_, low);
  EXPECT_EQ(low.orders, AttackStarbase);
  // No starbase or planet to take: with Krellans about the ship, the hunt.
  Reset();
  // After Reset there is no starbase or planet, so the only orders left are to hunt the ship in
  // its quadrant (5, 5).
  CKrellanVessel& bc = Vessel(Battlecruiser, 4, 4, 4000, 24);
  ChooseBattlecruiserTarget(*region_, bc);
  EXPECT_EQ(bc.orders, HuntShip);
  EXPECT_EQ(bc.targetRow, kShipQ);
  EXPECT_EQ(bc.targetCol, kShipQ);
}

TEST_F(FleetTest, SupplyShipServesTheWeakestBattlecruiserElseTheNearestNeedyDestroyer) {
  CKrellanVessel& s = Vessel(SupplyShip, 3, 3, 400);
  // This battlecruiser has 3001 power and 11 torpedoes and needs nothing. Of the two that are at
  // 2500, the one with 12 torpedoes is served before the one with 20.
  Vessel(Battlecruiser, 8, 8, 3001, 11);  // needs nothing
  CKrellanVessel& bc1 = Vessel(Battlecruiser, 8, 9, 2500, 20);
  CKrellanVessel& bc2 = Vessel(Battlecruiser, 9, 9, 2500, 12);
  ChooseWhomToSupply(*region_, s);
  EXPECT_EQ(s.orders, Escort);
  EXPECT_EQ(s.escortOf, bc2.index);
  EXPECT_EQ(s.targetRow, 9);
  EXPECT_EQ(s.targetCol, 9);
  // Both taken by other supply ships: the nearest destroyer low on power or
  // torpedoes; one in the ship's quadrant is out of reach.
  Vessel(SupplyShip, 1, 1, 400, 0, Escort, 8, 9).escortOf = bc1.index;
  // Both needy battlecruisers now have a supply ship escorting them, so the new supply ship looks
  // for a destroyer.
  Vessel(SupplyShip, 1, 2, 400, 0, Escort, 9, 9).escortOf = bc2.index;
  // A destroyer in the ship's quadrant is never chosen, even with 50 power and no torpedoes.
  Vessel(Destroyer, kShipQ, kShipQ, 50, 0);
  Vessel(Destroyer, 3, 4, 500, 5);  // needs nothing
  // far is three quadrants away and needs power (99); near is one quadrant away and needs
  // torpedoes (0).
  CKrellanVessel& far = Vessel(Destroyer, 3, 6, 99, 5);
  CKrellanVessel& near = Vessel(Destroyer, 4, 4, 500, 0);
  s.orders = OrdersNone;
  ChooseWhomToSupply(*region_, s);
  EXPECT_EQ(s.escortOf, near.index);
  // With 3 torpedoes, near no longer counts as needy, so the supply ship turns to far, which is
  // low on power.
  near.torpedoes = 3;
  s.orders = OrdersNone;
  ChooseWhomToSupply(*region_, s);
  EXPECT_EQ(s.escortOf, far.index);
}

// Only living vessels are counted and chosen.
TEST_F(FleetTest, CensusCountsOnlyLivingVessels) {
  struct Case {
    const char* name;
    std::function<void(FleetTest&, bool dead)> check;
  };
  const Case cases[] = {
      {"TargetedStarbasesLimitTheOpenOnes",
       [](FleetTest& t, bool dead) {
         // Three starbases, two of them already targeted. When one attacker is a wreck, the third
         // starbase at (6, 2) opens up.
         t.region_->level = 3;  // two starbases at once
         t.Base(1, 2, 2, 15000);
         t.Base(2, 8, 8, 15000);
         t.Base(3, 6, 2, 15000);
         t.Vessel(Destroyer, 2, 3, 500, 10, AttackStarbase, 2, 2);
         t.Vessel(Destroyer, 8, 7, dead ? 0 : 500, 10, AttackStarbase, 8, 8);
         EXPECT_EQ(StarbaseOpenToAttack(*t.region_, 6, 2), dead);
       }},
      {"AttackersOfOneStarbase",
       [](FleetTest& t, bool dead) {
         t.region_->level = 3;
         t.Base(1, 3, 4, 15000);
         t.ChartAll();
         // Ten living destroyers already attacking starbase 1 leave the new destroyer without a
         // target; with one of them a wreck, it gets one.
         for (int i = 0; i < 10; ++i)
           t.Vessel(Destroyer, 9, 1 + i, i == 0 && dead ? 0 : 500, 10, AttackStarbase, 3, 4);
         CKrellanVessel& d = t.Vessel(Destroyer, 3, 3, 500, 10);
         EXPECT_EQ(DestroyerTarget(*t.region_, d), dead);
       }},
      {"EscortsOfABattlecruiser",
       [](FleetTest& t, bool dead) {
         CKrellanVessel& bc = t.Vessel(Battlecruiser, 3, 3, 4000, 24);
         // Four living escorts leave no place for the new destroyer; with one wreck among them, it
         // is recruited.
         for (int i = 0; i < 4; ++i)
           t.Vessel(Destroyer, 7, 1 + i, i == 0 && dead ? 0 : 500, 10, Escort, 3, 3).escortOf =
               bc.index;
         CKrellanVessel& d = t.Vessel(Destroyer, 3, 3, 500, 10);
         GatherEscorts(*t.region_, bc);
         EXPECT_EQ(d.orders == Escort, dead);
       }},
      {"AnotherBattlecruisersTarget",
       [](FleetTest& t, bool dead) {
         t.region_->level = 3;
         t.Base(1, 3, 4, 15000);
         t.ChartAll();
         // Another battlecruiser's target is taken only while that battlecruiser is alive.
         t.Vessel(Battlecruiser, 9, 9, dead ? 0 : 4000, 24, AttackStarbase, 3, 4);
         CKrellanVessel& bc = t.Vessel(Battlecruiser, 3, 3, 4000, 24);
         ChooseBattlecruiserTarget(*t.region_, bc);
         EXPECT_EQ(bc.orders == AttackStarbase, dead);
       }},
      {"ASupplyShipAlreadyEscorting",
       [](FleetTest& t, bool dead) {
         // A battlecruiser at 2000 power needs supply; a supply ship already escorting it blocks
         // others only while that supply ship is alive.
         CKrellanVessel& bc = t.Vessel(Battlecruiser, 8, 8, 2000, 24);
         t.Vessel(SupplyShip, 8, 7, dead ? 0 : 400, 0, Escort, 8, 8).escortOf = bc.index;
         CKrellanVessel& s = t.Vessel(SupplyShip, 3, 3, 400);
         ChooseWhomToSupply(*t.region_, s);
         EXPECT_EQ(s.orders == Escort && s.escortOf == bc.index, dead);
       }},
      {"ADeadDestroyerIsNotServed",
       [](FleetTest& t, bool dead) {
         // A nearer destroyer with 50 power is served while alive. As a wreck, it gives way to the
         // farther needy destroyer.
         CKrellanVessel& wreck = t.Vessel(Destroyer, 3, 4, dead ? 0 : 50, 0);
         CKrellanVessel& needy = t.Vessel(Destroyer, 6, 6, 500, 0);
         CKrellanVessel& s = t.Vessel(SupplyShip, 3, 3, 400);
         ChooseWhomToSupply(*t.region_, s);
         EXPECT_EQ(s.escortOf, dead ? needy.index : wreck.index);
       }},
      {"ADeadSupplyShipIsNotSought",
       [](FleetTest& t, bool dead) {
         // SeekSupplyShip picks the nearer supply ship unless it is a wreck.
         CKrellanVessel& wreck = t.Vessel(SupplyShip, 3, 4, dead ? 0 : 400);
         CKrellanVessel& far = t.Vessel(SupplyShip, 7, 7, 400);
         CKrellanVessel& d = t.Vessel(Destroyer, 3, 3, 500, 0);
         SeekSupplyShip(*t.region_, d);
         EXPECT_EQ(d.escortOf, dead ? far.index : wreck.index);
       }},
  };
  // Each case runs twice from a fresh Reset: with every vessel alive, and with one of them a
  // wreck.
  for (const Case& c : cases)
    for (const bool dead : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (dead ? " dead" : " alive"));
      Reset();
      c.check(*this, dead);
    }
}

TEST_F(FleetTest, OrdersLapseWithTheirObjectAndTheVesselInTowGetsNone) {
  ChartAll();
  region_->level = 3;
  // Each of the first three loses its orders: a destroyer at 50 power attacking at (2, 3); an
  // attacker of (8, 8), where no starbase stands; and an escort of a vessel set to power 0.
  CKrellanVessel& weak = Vessel(Destroyer, 2, 2, 50, 10, AttackColony, 2, 3);
  CKrellanVessel& lostBase = Vessel(Destroyer, 2, 2, 500, 10, AttackStarbase, 8, 8);
  CKrellanVessel& gone = Vessel(Destroyer, 2, 2, 500, 10);
  CKrellanVessel& escort = Vessel(Destroyer, 2, 2, 500, 10, Escort, 2, 2);
  escort.escortOf = gone.index;
  // Power is set to 0 after Vessel has counted this vessel in K. Only its record turns it into a
  // wreck for the escort.
  gone.power = 0;
  // The towed vessel is linked into the ship's tow. It keeps its MoveToQuadrant orders and target
  // unchanged.
  CKrellanVessel& towed = Vessel(Destroyer, kShipQ, kShipQ, 500, 0, MoveToQuadrant, 1, 1);
  M().towed.vessel = &towed;
  M().towed.active = 1;
  GiveOrders(*region_);
  EXPECT_EQ(weak.orders, OrdersNone);
  EXPECT_EQ(lostBase.orders, OrdersNone);
  EXPECT_EQ(escort.orders, OrdersNone);
  EXPECT_EQ(towed.orders, MoveToQuadrant);
  EXPECT_EQ(towed.targetRow, 1);
}

struct OrdersCase {
  const char* name;
  // The vessel's starting class, place, power, load and orders; its target is (1, 1), or (2, 2)
  // when it attacks the starbase.
  int cls, qr, qc, power, torpedoes, orders;  // the vessel; its target is (1, 1)
  int escortedClass;                          // -1: none; it sits in slot 0 at (7, 7)
  // These are the power and torpedoes of the vessel in slot 0, which decide whether it still needs
  // serving or escorting.
  int escortedPower, escortedTorpedoes;
  bool withdrawing;
  // The predicate picks the seed; wantDraws is how many draws GiveOrders must take with it.
  std::function<bool(const Draws&)> draws;
  int wantDraws;
  int wantOrders, wantRow, wantCol;
};

class GiveOrdersTest : public FleetTest, public ::testing::WithParamInterface<OrdersCase> {};

TEST_P(GiveOrdersTest, EachClassKeepsChangesOrDropsItsOrders) {
  const OrdersCase& c = GetParam();
  region_->level = 3;
  M().fleetWithdrawing = c.withdrawing ? 1 : 0;
  // The starbase at (2, 2) gives the attack orders a real target.
  Base(1, 2, 2, 15000);
  // Parked at its own target, the escorted vessel gets no new orders itself.
  if (c.escortedClass >= 0)
    Vessel(c.escortedClass, 7, 7, c.escortedPower, c.escortedTorpedoes, MoveToQuadrant, 7, 7);
  // Attack orders point at the starbase; all other orders point at (1, 1).
  const bool attacks = c.orders == AttackStarbase;
  CKrellanVessel& v =
      Vessel(c.cls, c.qr, c.qc, c.power, c.torpedoes, c.orders, attacks ? 2 : 1, attacks ? 2 : 1);
  // Slot 0 holds the escorted vessel whenever there is one, so this links the vessel under test to
  // it.
  v.escortOf = 0;
  EXPECT_EQ(DrawsTaken(SeedWhere(3, c.draws), [&] { GiveOrders(*region_); }), c.wantDraws);
  EXPECT_EQ(v.orders, c.wantOrders);
  if (c.wantOrders != OrdersNone) {
    EXPECT_EQ(v.targetRow, c.wantRow);
    EXPECT_EQ(v.targetCol, c.wantCol);
  }
}

// Any accepts seed 1, for cases where the draws do not matter and the draw count is expected to be
// 0.
bool Any(const Draws&) { return true; }

// The borders are: a destroyer at 401 is left and one at 400 followed; a battlecruiser at 3001
// with 11 torpedoes is left and one at 3000 followed; a destroyer with 6 torpedoes leaves its
// supply ship and one with 5 follows. In the ship's quadrant, a supply ship stays on a percent of
// 63. On 62 it wanders, and a second draw of 70 sends it to (6, 6).
INSTANTIATE_TEST_SUITE_P(
    Cases, GiveOrdersTest,
    ::testing::Values(
        OrdersCase{"SupplyLeavesAServedDestroyer", SupplyShip, 3, 3, 400, 0, Escort, Destroyer, 401,
                   7, false, Any, 0, OrdersNone, 0, 0},
        OrdersCase{"SupplyFollowsANeedyDestroyer", SupplyShip, 3, 3, 400, 0, Escort, Destroyer, 400,
                   7, false, Any, 0, Escort, 7, 7},
        OrdersCase{"SupplyLeavesAServedBattlecruiser", SupplyShip, 3, 3, 400, 0, Escort,
                   Battlecruiser, 3001, 11, false, Any, 0, OrdersNone, 0, 0},
        OrdersCase{"SupplyFollowsABattlecruiser", SupplyShip, 3, 3, 400, 0, Escort, Battlecruiser,
                   3000, 24, false, Any, 0, Escort, 7, 7},
        OrdersCase{"ArmedDestroyerLeavesItsSupplyShip", Destroyer, 3, 3, 500, 6, Escort, SupplyShip,
                   400, 0, false, Any, 0, OrdersNone, 0, 0},
        OrdersCase{"DestroyerFollowsItsSupplyShip", Destroyer, 3, 3, 500, 5, Escort, SupplyShip,
                   400, 0, false, Any, 0, Escort, 7, 7},
        OrdersCase{"UnarmedEscortStops", Destroyer, 3, 3, 500, 0, Escort, Battlecruiser, 4000, 24,
                   false, Any, 0, OrdersNone, 0, 0},
        OrdersCase{"UnarmedAttackerSeeksSupply", Destroyer, 3, 3, 500, 0, AttackStarbase,
                   SupplyShip, 400, 0, false, Any, 0, Escort, 7, 7},
        OrdersCase{"HuntNearTheShip", Battlecruiser, 4, 4, 4000, 24, HuntShip, -1, 0, 0, false, Any,
                   0, HuntShip, kShipQ, kShipQ},
        OrdersCase{"HuntCalledOffFarAway", Battlecruiser, 1, 9, 4000, 24, HuntShip, -1, 0, 0, false,
                   Any, 0, OrdersNone, 0, 0},
        OrdersCase{"ArmedDestroyerStaysToFight", Destroyer, kShipQ, kShipQ, 500, 1, MoveToQuadrant,
                   -1, 0, 0, false, Any, 0, MoveToQuadrant, 1, 1},
        OrdersCase{"SupplyShipStaysOnTheDraw", SupplyShip, kShipQ, kShipQ, 400, 0, MoveToQuadrant,
                   -1, 0, 0, false, [](const Draws& d) { return Pct(d[0]) == 63; }, 1,
                   MoveToQuadrant, 1, 1},
        OrdersCase{"SupplyShipWandersOff", SupplyShip, kShipQ, kShipQ, 400, 0, MoveToQuadrant, -1,
                   0, 0, false, [](const Draws& d) { return Pct(d[0]) == 62 && Pct(d[1]) == 70; },
                   2, MoveToQuadrant, kShipQ + 1, kShipQ + 1},
        OrdersCase{"WithdrawingWithoutOrders", Destroyer, 3, 3, 500, 5, OrdersNone, -1, 0, 0, true,
                   [](const Draws& d) { return Col(d[0]) == 4; }, 1, MoveToQuadrant, 1, 4},
        OrdersCase{"WithdrawingKeepsOrders", Destroyer, 3, 3, 500, 5, AttackStarbase, -1, 0, 0,
                   true, Any, 0, AttackStarbase, 2, 2}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(FleetTest, TheEnemyCeasesItsAttackWhenItsQuadrantIsEmpty) {
  struct Case {
    const char* name;
    bool colony;
    int q;  // quadrant (q, q)
    int krellans;
    int power;
    bool ceased;
  };
  // Ceasing needs K at 0 in a quadrant other than the ship's and a target that still stands; a
  // colony with power 0 gets no message.
  for (const Case c : {Case{"Starbase", false, 3, 0, 15000, true},
                       Case{"StarbaseStillBesieged", false, 3, 1, 15000, false},
                       Case{"StarbaseBesideTheShip", false, kShipQ, 0, 15000, false},
                       Case{"Colony", true, 3, 0, 2000, true},
                       Case{"ColonyStillBesieged", true, 3, 1, 2000, false},
                       Case{"ColonyGone", true, 3, 0, 0, false}}) {
    SCOPED_TRACE(c.name);
    Reset();
    // flag points at whichever field marks the siege, so one check serves both kinds.
    int* flag = nullptr;
    if (c.colony) {
      CPlanet& p = World(c.q, c.q, Uga, 1, c.power);
      p.planetSpare = 1;
      flag = &p.planetSpare;
    } else {
      CStarbase& b = Base(1, c.q, c.q, c.power);
      b.underAttack = 1;
      flag = &b.underAttack;
    }
    // Only the K digit decides whether the enemy has gone, because no vessel records are placed
    // here.
    SetK(c.q, c.q, c.krellans);
    CeaseAttackMessages(*bridge_);
    EXPECT_EQ(*flag, c.ceased ? 0 : 1);
    const std::string from = c.colony ? "** MESSAGE FROM COLONY in Quadrant 3,3:"
                                      : "** MESSAGE FROM STARBASE 1 in Quadrant 3,3:";
    EXPECT_EQ(Line(1, from), c.ceased);
    EXPECT_EQ(Line(2, "The enemy has ceased attack!"), c.ceased);
  }
}

// --- movement away from the ship ---

struct MoveCase {
  const char* name;
  int cls, orders;
  int fromRow, fromCol, toRow, toCol;
  std::function<bool(const Draws&)> draws;
  // If these equal the start, the vessel must not have moved.
  int endRow, endCol;  // where it is afterwards
  int ordersAfter;
  std::function<void(FleetTest&)> setUp;
};

class MoveTest : public FleetTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, OneStepTowardsTheTarget) {
  const MoveCase& c = GetParam();
  // The optional setUp prepares the quadrant next door before the vessel is placed.
  if (c.setUp) c.setUp(*this);
  CKrellanVessel& v = Vessel(c.cls, c.fromRow, c.fromCol, 500, 10, c.orders, c.toRow, c.toCol);
  // K is read before the move, at both the start and the end quadrant.
  const int kFrom = K(c.fromRow, c.fromCol), kEnd = K(c.endRow, c.endCol);
  Run(SeedWhere(3, c.draws), MoveBetweenQuadrants);
  EXPECT_EQ(v.row, c.endRow);
  EXPECT_EQ(v.col, c.endCol);
  EXPECT_EQ(v.orders, c.ordersAfter);
  const bool moved = c.endRow != c.fromRow || c.endCol != c.fromCol;
  // A step costs 10 power: 500 becomes 490. Waiting costs nothing.
  EXPECT_EQ(v.power, moved ? 490 : 500);
  if (moved) {
    EXPECT_EQ(K(c.fromRow, c.fromCol), kFrom - 1);
    EXPECT_EQ(K(c.endRow, c.endCol), kEnd + 1);
  } else {
    EXPECT_EQ(K(c.fromRow, c.fromCol), kFrom);
  }
  // Moves between quadrants away from the ship print nothing.
  EXPECT_TRUE(controls_.texts.empty());
}

// Go: a first percent of 78 lets a vessel with MoveToQuadrant orders move (79 makes it wait), and
// a second percent below 66 keeps it straight. TurnFirst and TurnOther turn it, with the parity of
// the third draw picking the side.
bool Go(const Draws& d) { return Pct(d[0]) == 78 && Pct(d[1]) == 65; }
bool TurnFirst(const Draws& d) { return Pct(d[0]) <= 78 && Pct(d[1]) == 66 && d[2] % 2 == 0; }
bool TurnOther(const Draws& d) { return Pct(d[0]) <= 78 && Pct(d[1]) >= 66 && d[2] % 2 == 1; }

// From (3, 3) toward (3, 6): straight leads to (3, 4), and a turn leads diagonally to (2, 4) or
// (4, 4). A turn off the region keeps the straight step. Blocking cases drop the orders: a
// quadrant with 8 Krellans (7 is not a crowd), a starbase at 3751 for a supply ship (3750 is
// passed), or a living battlecruiser for a battlecruiser.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveTest,
    ::testing::Values(
        MoveCase{"Straight", Destroyer, MoveToQuadrant, 3, 3, 3, 6, Go, 3, 4, MoveToQuadrant, {}},
        MoveCase{"Waits",
                 Destroyer,
                 MoveToQuadrant,
                 3,
                 3,
                 3,
                 6,
                 [](const Draws& d) { return Pct(d[0]) == 79; },
                 3,
                 3,
                 MoveToQuadrant,
                 {}},
        MoveCase{"EscortMovesAt70",
                 Destroyer,
                 Escort,
                 3,
                 3,
                 3,
                 6,
                 [](const Draws& d) { return Pct(d[0]) == 70 && Pct(d[1]) < 66; },
                 3,
                 4,
                 Escort,
                 {}},
        MoveCase{"EscortWaitsAt71",
                 Destroyer,
                 Escort,
                 3,
                 3,
                 3,
                 6,
                 [](const Draws& d) { return Pct(d[0]) == 71; },
                 3,
                 3,
                 Escort,
                 {}},
        MoveCase{"TurnedOneWay",
                 Destroyer,
                 MoveToQuadrant,
                 3,
                 3,
                 3,
                 6,
                 TurnFirst,
                 2,
                 4,
                 MoveToQuadrant,
                 {}},
        MoveCase{"TurnedTheOther",
                 Destroyer,
                 MoveToQuadrant,
                 3,
                 3,
                 3,
                 6,
                 TurnOther,
                 4,
                 4,
                 MoveToQuadrant,
                 {}},
        MoveCase{"TurnOffTheRegionKeepsTheStep",
                 Destroyer,
                 MoveToQuadrant,
                 1,
                 3,
                 1,
                 6,
                 TurnFirst,
                 1,
                 4,
                 MoveToQuadrant,
                 {}},
        MoveCase{"AtTargetOrdersEnd",
                 Destroyer,
                 MoveToQuadrant,
                 3,
                 3,
                 3,
                 3,
                 [](const Draws&) { return true; },
                 3,
                 3,
                 OrdersNone,
                 {}},
        MoveCase{"AtTargetAttackersStay",
                 Destroyer,
                 AttackStarbase,
                 3,
                 3,
                 3,
                 3,
                 [](const Draws&) { return true; },
                 3,
                 3,
                 AttackStarbase,
                 {}},
        MoveCase{"CrowdedQuadrantBlocks", Destroyer, MoveToQuadrant, 3, 3, 3, 6, Go, 3, 3,
                 OrdersNone, [](FleetTest& f) { f.SetK(3, 4, 8); }},
        MoveCase{"SevenAreNotACrowd", Destroyer, MoveToQuadrant, 3, 3, 3, 6, Go, 3, 4,
                 MoveToQuadrant, [](FleetTest& f) { f.SetK(3, 4, 7); }},
        MoveCase{"SupplyShipShunsAStrongStarbase", SupplyShip, MoveToQuadrant, 3, 3, 3, 6, Go, 3, 3,
                 OrdersNone, [](FleetTest& f) { f.Base(1, 3, 4, 3751); }},
        MoveCase{"SupplyShipPassesAWeakStarbase", SupplyShip, MoveToQuadrant, 3, 3, 3, 6, Go, 3, 4,
                 MoveToQuadrant, [](FleetTest& f) { f.Base(1, 3, 4, 3750); }},
        MoveCase{"BattlecruiserAvoidsAnother", Battlecruiser, MoveToQuadrant, 3, 3, 3, 6, Go, 3, 3,
                 OrdersNone, [](FleetTest& f) { f.Vessel(Battlecruiser, 3, 4, 4000); }},
        MoveCase{"BattlecruiserPassesAWreck", Battlecruiser, MoveToQuadrant, 3, 3, 3, 6, Go, 3, 4,
                 MoveToQuadrant, [](FleetTest& f) { f.Vessel(Battlecruiser, 3, 4, 0); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(FleetTest, SomeQuadrantsAreClosedToABattlecruiserOrASupplyShip) {
  struct Case {
    const char* name;
    int cls, torpedoes, power, basePower;
    int fromRow, toRow;  // column 5 both; the ship is in (5, 5)
    bool enters;
  };
  // A battlecruiser with no torpedoes and 800 power stays out of a quadrant with a starbase at
  // 3751. One more unit of power, one torpedo, or a starbase at 3750 lets it in. A supply ship
  // never enters the ship's quadrant.
  for (const Case c :
       {Case{"SpentBattlecruiserShunsAStrongTarget", Battlecruiser, 0, 800, 3751, 3, 4, false},
        Case{"WithPowerItGoes", Battlecruiser, 0, 801, 3751, 3, 4, true},
        Case{"WithATorpedoItGoes", Battlecruiser, 1, 800, 3751, 3, 4, true},
        Case{"AgainstAWeakStarbaseItGoes", Battlecruiser, 0, 800, 3750, 3, 4, true},
        Case{"SupplyShipNeverJoinsTheShip", SupplyShip, 0, 500, 0, 4, kShipQ, false}}) {
    SCOPED_TRACE(c.name);
    Reset();
    // The starbase stands in the target quadrant, so the vessel's orders there are to attack it.
    if (c.basePower > 0) Base(1, c.toRow, 5, c.basePower);
    const int orders = c.basePower > 0 ? AttackStarbase : MoveToQuadrant;
    CKrellanVessel& v = Vessel(c.cls, c.fromRow, 5, c.power, c.torpedoes, orders, c.toRow, 5);
    Run(SeedWhere(2, Go), MoveBetweenQuadrants);
    EXPECT_EQ(v.row, c.enters ? c.toRow : c.fromRow);
    // A refused entry also drops the orders.
    EXPECT_EQ(v.orders, c.enters ? orders : OrdersNone);
  }
}

TEST_F(FleetTest, WithdrawingVesselsLeaveTheRegionFromTheirTarget) {
  for (const int draw : {24, 25}) {
    Reset();
    // At level 2 a withdrawing vessel at its target leaves on a percent above 24, as the cases 24
    // and 25 show.
    region_->level = 2;  // they go on a draw above 24
    M().fleetWithdrawing = 1;
    // The vessel already sits at its target in row 1, so the only choice left is whether it
    // leaves.
    CKrellanVessel& v = Vessel(Destroyer, 1, 4, 500, 10, MoveToQuadrant, 1, 4);
    const int k = K(1, 4);
    const std::uint32_t seed = SeedWhere(1, [&](const Draws& d) { return Pct(d[0]) == draw; });
    // One draw in both cases. Leaving makes the record inactive and lowers K, and the orders stay
    // as they were.
    EXPECT_EQ(Run(seed, MoveBetweenQuadrants), 1);
    EXPECT_EQ(v.active, draw > 24 ? 0 : 1) << draw;
    EXPECT_EQ(K(1, 4), k - (draw > 24 ? 1 : 0)) << draw;
    EXPECT_EQ(v.orders, MoveToQuadrant);
  }
}

TEST_F(FleetTest, DeparturesFromAQuadrantOfMoreThanNineCountWhatIsLeft) {
  // Eleven vessels in 1,4: the code says nine. Each that withdraws leaves
  // the digit at what is really there (capped), never nine minus one.
  region_->level = 2;
  M().fleetWithdrawing = 1;
  std::vector<CKrellanVessel*> crowd;
  for (int i = 0; i < 11; ++i)
    crowd.push_back(&Vessel(Destroyer, 1, 4, 500, 10, MoveToQuadrant, 1, 4));
  // Eleven living vessels, yet the digit reads 9.
  ASSERT_EQ(K(1, 4), 9);
  for (int left = 10; left >= 8; --left) {
    // Every vessel's draw says stay, except the first one still here.
    CKrellanVessel* going = nullptr;
    // Only the first vessel still present keeps its moving orders; the others get none, so each
    // pass takes a single draw.
    for (CKrellanVessel* v : crowd)
      if (v->active == 1 && going == nullptr) going = v;
    for (CKrellanVessel* v : crowd)
      if (v != going && v->active == 1) v->orders = OrdersNone;
    going->orders = MoveToQuadrant;
    const std::uint32_t seed = SeedWhere(1, [&](const Draws& d) { return Pct(d[0]) == 25; });
    Run(seed, MoveBetweenQuadrants);
    ASSERT_EQ(going->active, 0);
    // After each departure the digit is set from the vessels still there, capped at 9. Ten or nine
    // left gives 9, eight left gives 8, rather than counting down from 9.
    EXPECT_EQ(K(1, 4), std::min(left, 9)) << left << " left";
  }
}

// --- arrivals and departures in the ship's quadrant ---

TEST_F(FleetTest, AVesselArrivesInTheShipsQuadrantAsAContact) {
  // The destroyer starts in quadrant (4, 5), directly above the ship's quadrant, with the ship's
  // quadrant as its target.
  CKrellanVessel& v =
      Vessel(Destroyer, kShipQ - 1, kShipQ, 500, 10, MoveToQuadrant, kShipQ, kShipQ);
  // The Go seed makes it step straight down into the ship's quadrant.
  Run(SeedWhere(2, Go), MoveBetweenQuadrants);
  EXPECT_EQ(v.row, kShipQ);
  EXPECT_EQ(v.col, kShipQ);
  EXPECT_EQ(v.power, 490);
  EXPECT_EQ(K(kShipQ - 1, kShipQ), 0);
  EXPECT_EQ(K(kShipQ, kShipQ), 1);
  // The arriving record must get an active contact of its own, marked as Krellan on the local
  // grid, and the grid must hold only that one mark.
  const CContact* contact = nullptr;
  for (const CContact& c : region_->contacts)
    if (c.active != 0 && c.vessel == &v) contact = &c;
  ASSERT_NE(contact, nullptr);
  EXPECT_EQ(region_->SectorAt(contact->row, contact->col), Krellan);
  int krellanCells = 0;
  for (int r = 1; r <= 10; ++r)
    for (int c = 1; c <= 10; ++c) krellanCells += region_->SectorAt(r, c) == Krellan;
  EXPECT_EQ(krellanCells, 1);
  EXPECT_TRUE(Line(1, "Krellan Destroyer has arrived in quadrant"));
}

TEST_F(FleetTest, AnArrivalRaisesTheShieldsByComputerUnlessDockedAtAStarbase) {
  struct Case {
    const char* name;
    bool autoAlert, docked;
    bool raised;
  };
  for (const Case c :
       {Case{"AutoAlertOff", false, false, false}, Case{"AutoAlertOn", true, false, true},
        Case{"DockedAtAStarbase", true, true, false}}) {
    SCOPED_TRACE(c.name);
    Reset();
    // An undamaged ship with power and lowered shields, so the computer can raise them when the
    // arrival calls for it.
    M().damage = {};
    M().SetPower(3000);
    M().shields = {0, 0, 0, 0};
    M().autoAlert = c.autoAlert ? 1 : 0;
    // The starbase at (5, 5) is under the ship, which is docked there.
    if (c.docked) Base(1, kShipQ, kShipQ, 15000);  // at (5, 5), under the ship
    Vessel(Destroyer, kShipQ - 1, kShipQ, 500, 10, MoveToQuadrant, kShipQ, kShipQ);
    Run(SeedWhere(2, Go), MoveBetweenQuadrants);
    // The vessel arrives in every case, so only the shield rule separates them.
    ASSERT_EQ(K(kShipQ, kShipQ), 1);
    EXPECT_EQ(M().ShieldTotal() > 0, c.raised);
    EXPECT_EQ(controls_.Shown("** Shields Raised by Computer"), c.raised);
  }
}

// The shields the arrival raises let go of a Zaldron in tow, which counts
// the quadrant again and brings the command buttons back: by then the
// newcomer's record is in the ship's quadrant and counted once.
TEST_F(FleetTest, AnArrivalWhoseShieldsLetGoOfTheTowFindsTheBooksStraight) {
  M().damage = {};
  M().SetPower(3000);
  M().shields = {0, 0, 0, 0};
  M().autoAlert = 1;
  CContact& tow = M().towed;
  // A Zaldron with 45 power in tow, beside the ship.
  tow.tag = CContact::kZaldronTag;
  tow.power = tow.maxPower = 45;
  tow.active = 1;
  // Absolute row 44 and column 43 are sector (5, 4) of quadrant (5, 5), the same cell that is
  // marked on the local grid below.
  tow.row = (kShipQ - 1) * 10 + 4;  // sector 5,4, beside the ship
  tow.col = (kShipQ - 1) * 10 + 3;
  region_->SetSector(Zaldron, 5, 4);
  CKrellanVessel& v =
      Vessel(Destroyer, kShipQ - 1, kShipQ, 500, 10, MoveToQuadrant, kShipQ, kShipQ);
  std::vector<std::string> faults;
  // The controls call this hook when the command buttons come back. The invariants are checked at
  // that point, in the middle of the stage, not only after it.
  controls_.onEnable = [&] {
    for (std::string& f : MissionInvariantFaults(*region_)) faults.push_back(std::move(f));
  };
  Run(SeedWhere(2, Go), MoveBetweenQuadrants);
  // Raising the shields released the tow.
  ASSERT_EQ(M().towed.active, 0);
  EXPECT_GT(controls_.enables, 0);
  EXPECT_EQ(faults, std::vector<std::string>{});
  EXPECT_EQ(v.row, kShipQ);
  EXPECT_EQ(K(kShipQ, kShipQ), 1);
  // The released Zaldron is still in the region.
  EXPECT_NE(region_->FindZaldron(), nullptr);
  EXPECT_EQ(MissionInvariantFaults(*region_), std::vector<std::string>{});
}

TEST_F(FleetTest, AVesselArrivingOverTheMinedBorderIsDestroyedAndNotMoved) {
  // The top row, the side it comes from, is all mines.
  for (int c = 1; c <= 10; ++c) {
    // The top row of the ship's quadrant is mined in both grids; the arrival comes from the
    // quadrant above.
    region_->SetSector(Mine, 1, c);
    region_->SetRegionSector(kShipQ, kShipQ, 1, c, Mine);
  }
  CKrellanVessel& v =
      Vessel(Destroyer, kShipQ - 1, kShipQ, 500, 10, MoveToQuadrant, kShipQ, kShipQ);
  // This second vessel has no orders, so it stays put and K of (4, 5) ends at 1.
  Vessel(Destroyer, kShipQ - 1, kShipQ, 500, 10);  // stays behind
  M().enemiesKilled = 3;
  Run(SeedWhere(2, Go), MoveBetweenQuadrants);
  EXPECT_EQ(v.active, 0);
  // A mine kill counts as a kill (3 becomes 4), while the quota stays at 55, unlike kills by a
  // starbase.
  EXPECT_EQ(M().enemiesKilled, 4);
  EXPECT_EQ(M().killQuota, 55);
  EXPECT_EQ(K(kShipQ - 1, kShipQ), 1);
  EXPECT_EQ(K(kShipQ, kShipQ), 0);
  // The destroyed arrival never got a contact, and K of the ship's quadrant stays 0.
  for (const CContact& c : region_->contacts) EXPECT_NE(c.vessel, &v);
  int mines = 0;
  // One mine is spent, leaving nine, and the local grid and the region grid still agree cell by
  // cell.
  for (int c = 1; c <= 10; ++c) {
    mines += region_->SectorAt(1, c) == Mine;
    EXPECT_EQ(region_->SectorAt(1, c), region_->RegionSectorAt(kShipQ, kShipQ, 1, c)) << c;
  }
  EXPECT_EQ(mines, 9);
  EXPECT_TRUE(Line(1, "Arriving Krellan Destroyer destroyed by mine"));
  EXPECT_TRUE(Sounded(sound::Blast));
}

struct DepartureCase {
  const char* name;
  // When true, the vessel has a contact and a local grid mark at sector (5, 8).
  bool contact;   // in sight at sector (5, 8)
  bool mineWall;  // mines along column 9
  bool left, destroyed;
  // nullptr means no line mentioning the quadrant may be printed.
  const char* line;  // nullptr: nothing printed
};

class DepartureTest : public FleetTest, public ::testing::WithParamInterface<DepartureCase> {};

TEST_P(DepartureTest, AVesselLeavesTheShipsQuadrant) {
  const DepartureCase& c = GetParam();
  // The vessel sits in the ship's quadrant and heads two quadrants right, so one straight step
  // takes it to (5, 6).
  CKrellanVessel& v =
      Vessel(Destroyer, kShipQ, kShipQ, 500, 10, MoveToQuadrant, kShipQ, kShipQ + 2);
  if (c.contact) {
    region_->SetSector(Krellan, 5, 8);
    region_->AddContact(5, 8, &v);
  }
  // A wall of mines across column 9 of the ship's quadrant, in both grids, on the way out.
  if (c.mineWall)
    for (int r = 1; r <= 10; ++r) {
      region_->SetSector(Mine, r, 9);
      region_->SetRegionSector(kShipQ, kShipQ, r, 9, Mine);
    }
  const int draws = Run(SeedWhere(2, Go), MoveBetweenQuadrants);
  // Without a contact the departure takes only Go's two draws.
  if (!c.contact) { EXPECT_EQ(draws, 2); }
  EXPECT_EQ(v.active, c.destroyed ? 0 : 1);
  // A vessel that leaves is found one quadrant to the right; one destroyed on a mine stays in the
  // ship's quadrant, inactive.
  EXPECT_EQ(v.col, c.left ? kShipQ + 1 : kShipQ);
  EXPECT_EQ(K(kShipQ, kShipQ), c.left || c.destroyed ? 0 : 1);
  EXPECT_EQ(K(kShipQ, kShipQ + 1), c.left ? 1 : 0);
  EXPECT_EQ(M().enemiesKilled, c.destroyed ? 1 : 0);
  for (const CContact& contact : region_->contacts)
    EXPECT_FALSE(contact.active != 0 && contact.vessel == &v);
  // Neither leaving nor dying leaves a Krellan mark on the local grid.
  for (int r = 1; r <= 10; ++r)
    for (int col = 1; col <= 10; ++col) EXPECT_NE(region_->SectorAt(r, col), Krellan);
  if (c.line != nullptr)
    EXPECT_TRUE(Line(1, c.line));
  else
    EXPECT_EQ(Lines("quadrant"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DepartureTest,
    ::testing::Values(DepartureCase{"InSight", true, false, true, false,
                                    "Krellan Destroyer has left the quadrant"},
                      DepartureCase{"WithoutAContact", false, false, true, false, nullptr},
                      DepartureCase{"OnAMine", true, true, false, true, nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

// --- distant starbases ---

struct ShotsCase {
  const char* name;
  int basePower;
  bool underAttack;
  // The supply ship is placed every time to show that the starbase never fires at it.
  int targets;  // destroyers of 50 power; a supply ship is always there too
  int destroyed;
};

class StarbaseShotsTest : public FleetTest, public ::testing::WithParamInterface<ShotsCase> {};

TEST_P(StarbaseShotsTest, ADistantStarbaseFiresTwiceAndTheKillsLowerTheQuota) {
  const ShotsCase& c = GetParam();
  // Starbase 3 in quadrant (3, 3), away from the ship.
  CStarbase& b = Base(3, 3, 3, c.basePower);
  b.underAttack = c.underAttack ? 1 : 0;
  std::vector<CKrellanVessel*> ds;
  // Destroyers at 50 power, so each shot destroys its target.
  for (int i = 0; i < c.targets; ++i) ds.push_back(&Vessel(Destroyer, 3, 3, 50));
  CKrellanVessel& s = Vessel(SupplyShip, 3, 3, 50);
  M().enemiesKilled = 2;
  const int k = K(3, 3);
  Run(71, DistantStarbasesFireAndLayMines);
  EXPECT_EQ(s.power, 50);
  int gone = 0;
  for (const CKrellanVessel* d : ds) gone += d->active == 0;
  EXPECT_EQ(gone, c.destroyed);
  // Each kill lowers the quota, while enemiesKilled stays at 2, because kills by a starbase are
  // not the captain's.
  EXPECT_EQ(M().killQuota, 55 - c.destroyed);
  EXPECT_EQ(M().enemiesKilled, 2);
  EXPECT_EQ(K(3, 3), k - c.destroyed);
  // Each shot costs the starbase 50, for at most two shots, and only when it fired at all. Three
  // targets cost 15000 - 100. Too weak or under attack costs nothing.
  EXPECT_EQ(b.power, c.basePower - 50 * std::min(2, c.destroyed > 0 ? c.targets : 0));
  EXPECT_EQ(Line(1, "** MESSAGE FROM STARBASE 3 in Quadrant 3,3:"), c.destroyed > 0);
  EXPECT_EQ(Line(2, "We have destroyed an enemy ship!"), c.destroyed == 1);
  EXPECT_EQ(Line(2, "We have destroyed two enemy ships!"), c.destroyed == 2);
}

// At 3750 the starbase is too weak to fire and at 3765 it fires. A starbase under siege holds its
// fire even at full power.
INSTANTIATE_TEST_SUITE_P(Cases, StarbaseShotsTest,
                         ::testing::Values(ShotsCase{"OneTarget", 15000, false, 1, 1},
                                           ShotsCase{"TwoTargets", 15000, false, 2, 2},
                                           ShotsCase{"ThreeTargetsTwoShots", 15000, false, 3, 2},
                                           ShotsCase{"TooWeakToFire", 3750, false, 1, 0},
                                           ShotsCase{"JustStrongEnough", 3765, false, 1, 1},
                                           ShotsCase{"UnderAttack", 15000, true, 1, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// A starbase beside the ship: of its eight neighbours only (4, 5) is free
// in both grids; the ship, contacts and the tow fill the rest of the view.
TEST_F(FleetTest, AStarbaseMineFallsOnlyOnACellEmptyInBothGrids) {
  for (int start = 0; start < 8; ++start) {
    SCOPED_TRACE(start);
    Reset();
    // The starbase is at sector (5, 6) of the ship's quadrant. Its neighbour (5, 5) is the ship.
    Base(1, kShipQ, kShipQ, 15000, 5, 6);
    // These cells are marked Krellan on the local grid only, so each is empty in the region grid
    // but taken in the view. Together with the ship they leave (4, 5) as the one free neighbour.
    const std::pair<int, int> taken[] = {{4, 6}, {4, 7}, {5, 7}, {6, 5}, {6, 6}, {6, 7}};
    for (const auto& [r, c] : taken) region_->SetSector(Krellan, r, c);
    // A percent of 45 or less lays a mine here, and the second draw modulo 8 picks the first
    // neighbour tried. Every start must end at (4, 5).
    const std::uint32_t seed =
        SeedWhere(2, [&](const Draws& d) { return Pct(d[0]) <= 45 && d[1] % 8 == start; });
    Run(seed, DistantStarbasesFireAndLayMines);
    int mines = 0;
    for (int r = 1; r <= 10; ++r)
      for (int c = 1; c <= 10; ++c) {
        // For every cell of the quadrant, a mine in the region grid must also show on the local
        // grid, and the other way round.
        mines += region_->RegionSectorAt(kShipQ, kShipQ, r, c) == Mine;
        EXPECT_EQ(region_->SectorAt(r, c) == Mine,
                  region_->RegionSectorAt(kShipQ, kShipQ, r, c) == Mine);
      }
    EXPECT_EQ(mines, 1);
    EXPECT_EQ(region_->SectorAt(4, 5), Mine);
    EXPECT_EQ(region_->SectorAt(5, 5), Ship);
  }
}

TEST_F(FleetTest, AStarbaseLaysAMineOnTheLevelsChance) {
  for (const int draw : {50, 51}) {
    Reset();
    // The starbase at (7, 7) is away from the ship, so only the region grid gets the mine.
    region_->level = 2;  // a draw of 50 or less
    Base(1, 7, 7, 15000);
    const std::uint32_t seed = SeedWhere(1, [&](const Draws& d) { return Pct(d[0]) == draw; });
    // A mine takes a second draw, 2 against 1. The mine lands next to the starbase at (5, 5) of
    // that quadrant.
    EXPECT_EQ(Run(seed, DistantStarbasesFireAndLayMines), draw <= 50 ? 2 : 1);
    int mines = 0;
    for (int r = 4; r <= 6; ++r)
      for (int c = 4; c <= 6; ++c) mines += region_->RegionSectorAt(7, 7, r, c) == Mine;
    EXPECT_EQ(mines, draw <= 50 ? 1 : 0) << draw;
  }
}

// --- saved missions ---

TEST_F(FleetTest, ASiegeSurvivesSaveAndRestore) {
  region_->level = 4;
  CStarbase& b = Base(1, 3, 3, 15000);
  // A battlecruiser and a destroyer both attack starbase 1. A second destroyer escorts the
  // battlecruiser, and a supply ship in (2, 3) escorts that escort.
  CKrellanVessel& bc = Vessel(Battlecruiser, 3, 3, 4000, 24, AttackStarbase, 3, 3);
  CKrellanVessel& d = Vessel(Destroyer, 3, 3, 500, 10, Escort, 3, 3);
  d.escortOf = bc.index;
  Vessel(Destroyer, 3, 3, 500, 10, AttackStarbase, 3, 3);
  CKrellanVessel& s = Vessel(SupplyShip, 2, 3, 400, 0, Escort, 3, 3);
  s.escortOf = d.index;
  Run(81, AttackBasesElsewhere);
  // The attack starts a siege counting the three warships in the quadrant; the supply ship outside
  // is not among them.
  ASSERT_EQ(b.underAttack, 1);
  ASSERT_EQ(b.attackerCount, 3);
  // Copies taken before saving, to compare the restored records against.
  const std::array<CKrellanVessel, CRegion::kMaxVessels> vessels = region_->vessels;
  const std::array<std::int32_t, 100> codes = region_->quadrantCodes;

  ScratchDir dir;
  // The save is written to a fresh scratch folder, so runs never share files.
  ASSERT_TRUE(region_->SaveMission(dir.Path().string(), "SIEGE"));
  auto restored = std::make_unique<CRegion>();
  // The restore reads the name with the player index added as a suffix, and reports success as 1.
  ASSERT_EQ(restored->RestoreMission(dir.Path().string(),
                                     "SIEGE." + std::to_string(region_->playerIndex)),
            1);
  const CStarbase& rb = restored->starbases[0];
  EXPECT_EQ(rb.underAttack, 1);
  EXPECT_EQ(rb.attackerCount, b.attackerCount);
  EXPECT_EQ(rb.attackersAtStart, b.attackersAtStart);
  EXPECT_EQ(rb.attackers, b.attackers);
  EXPECT_EQ(rb.power, b.power);
  EXPECT_EQ(restored->quadrantCodes, codes);
  // The four vessel records keep their orders, escort links, targets, power and torpedoes.
  for (int i = 0; i < 4; ++i) {
    const CKrellanVessel& v = vessels[static_cast<std::size_t>(i)];
    const CKrellanVessel& w = restored->vessels[static_cast<std::size_t>(i)];
    EXPECT_EQ(w.orders, v.orders) << i;
    EXPECT_EQ(w.escortOf, v.escortOf) << i;
    EXPECT_EQ(w.targetRow, v.targetRow) << i;
    EXPECT_EQ(w.targetCol, v.targetCol) << i;
    EXPECT_EQ(w.power, v.power) << i;
    EXPECT_EQ(w.torpedoes, v.torpedoes) << i;
  }
  // Escort links are stored as indices, so they must still point at the battlecruiser's and the
  // escorting destroyer's indices after the restore.
  EXPECT_EQ(restored->vessels[1].escortOf, bc.index);
  EXPECT_EQ(restored->vessels[3].escortOf, d.index);
}

}  // namespace
