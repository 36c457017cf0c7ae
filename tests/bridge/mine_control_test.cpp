// Mine control: mines laid along a move, the refusals, and the shuttles
// that fetch mines back with their risk.
#include "bridge/mine_control.h"

#include <algorithm>
#include <string>

#include "bridge/navigation.h"
#include "core/game_random.h"
#include "media/sound_table.h"
#include "region_builders.h"
#include "tests/support/draws.h"
#include "weapons_fixture.h"

namespace {

// The mine order is opened with function key index 2 on command page 3.
constexpr int kPage3 = 3;
constexpr int kF3 = 2;

class MineControlTest : public WeaponBridgeTest {
 protected:
  void SetUp() override {
    WeaponBridgeTest::SetUp();
    // The quadrant coordinates are kept because MineAt checks the region's stored copy of this
    // quadrant as well as the sector view.
    qr_ = region_->ShipQuadrantRow();
    qc_ = region_->ShipQuadrantCol();
    EmptyQuadrantGrid();
    // A stock of 25 is what the opening messages report and what each laid mine is taken from.
    M().torpedoes = 25;
  }
  void OpenMines() {
    // Clearing the texts first means Said only sees lines written by this order.
    controls_.texts.clear();
    region_->FunctionKey(kF3, kPage3);
  }
  // A mine counts only if both the sector view and the region's stored quadrant hold it, so it
  // would still be there after leaving the quadrant.
  bool MineAt(int row, int col) const {
    return region_->SectorAt(row, col) == Mine &&
           region_->RegionSectorAt(qr_, qc_, row, col) == Mine;
  }
  int qr_ = 0, qc_ = 0;
};

// The ship starts in sector 5,5, so a move to 5,10 leaves sectors 5 to 9 behind; three mines go
// into 5, 6 and 7, and 8 and 9 stay empty.
TEST_F(MineControlTest, ThreeMinesOnAMoveOfFiveSectorsLieInTheFirstThreeSectorsLeft) {
  OpenMines();
  EXPECT_TRUE(Said("msg 1,0 ** MINE CONTROL"));
  EXPECT_TRUE(Said("msg 3,0 Torps/mines available: 25"));
  EXPECT_TRUE(Said("msg 4,0 Number of mines to lay?"));
  EXPECT_EQ(M().entryStep, EntryStep::MinesToLay);
  EXPECT_EQ(controls_.padColumn, 24);
  Type(3);
  EXPECT_TRUE(Said("msg 4,0 Select Sector"));
  EXPECT_EQ(M().commandState, CommandState::TargetCalculator);
  EXPECT_EQ(region_->selectionMode, SelectionMode::Sector);
  Click(5, 10);
  EXPECT_TRUE(Said("Transfer to NAVIGATION?"));
  // Answer 0 accepts the transfer to navigation, which makes the move.
  Press(0);
  EXPECT_EQ(SectorOf(M().col), 10);
  for (int c = 5; c <= 7; ++c) EXPECT_TRUE(MineAt(5, c)) << c;
  for (int c = 8; c <= 9; ++c) EXPECT_EQ(region_->SectorAt(5, c), Empty) << c;
  // 25 torpedoes less 3 laid mines leaves 22.
  EXPECT_EQ(M().torpedoes, 22);
  EXPECT_EQ(Helm(*bridge_).minesToLay, 0);
}

TEST_F(MineControlTest, MinesNotLaidOnTheMoveAreForgotten) {
  // More mines than the move leaves sectors behind.
  OpenMines();
  // Five mines are ordered, but a move from 5,5 to 5,7 leaves only sectors 5 and 6 behind: two are
  // laid, 25 - 2 = 23 remain, and the other three are dropped.
  Type(5);
  Click(5, 7);
  Press(0);
  EXPECT_TRUE(MineAt(5, 5));
  EXPECT_TRUE(MineAt(5, 6));
  EXPECT_EQ(M().torpedoes, 23);
  EXPECT_EQ(Helm(*bridge_).minesToLay, 0);

  // A move ordered after a cancelled mine order lays nothing.
  OpenMines();  // mines lie here now: the retrieval question comes first
  // Answer 1 declines the retrieval, so the order goes on to the mine count.
  Press(1);
  Type(2);
  bridge_->CancelCommand();
  EXPECT_EQ(Helm(*bridge_).minesToLay, 0);
}

TEST_F(MineControlTest, RefusalsOfTheMineOrder) {
  struct Case {
    const char* name;
    int torpedoes;
    bool tow;
    int typed;  // -1: refused before the number is asked
    const char* line7;
  };
  const Case cases[] = {
      {"empty stock", 0, false, -1, "** No torps/mines left"},
      {"ship in tow", 10, true, -1, "You cannot lay mines with ship in tow"},
      {"more than the stock", 4, false, 5, "** Not Enough Torps"},
      {"none", 4, false, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs again so each case starts from a fresh fixture.
    SetUp();
    M().torpedoes = c.torpedoes;
    if (c.tow) {
      // The towed contact sits next to the ship, one column to its left.
      M().towed.tag = CContact::kKrellanTagBase;
      M().towed.SetActive(1);
      M().towed.SetPosition(M().row, M().col - 1);
    }
    OpenMines();
    if (c.typed >= 0) Type(c.typed);
    if (c.line7 != nullptr) { EXPECT_TRUE(Said(std::string("msg 7,0 ") + c.line7)); }
    EXPECT_TRUE(Canceled());
    EXPECT_EQ(M().torpedoes, c.torpedoes);
    EXPECT_EQ(Helm(*bridge_).minesToLay, 0);
    EXPECT_EQ(M().commandState, CommandState::None);
  }
}

TEST_F(MineControlTest, WithMinesAroundTheShuttlesAreOfferedFirst) {
  PutMine(2, 3);
  M().towed.tag = CContact::kKrellanTagBase;
  M().towed.SetActive(1);
  M().towed.SetPosition(M().row, M().col - 1);
  OpenMines();
  EXPECT_TRUE(Said("msg 1,0 Are mines to be retrieved? "));
  // Declining the retrieval leads to the tow refusal, which is worded differently from the one
  // given before the question is asked.
  Press(1);
  EXPECT_TRUE(Said("msg 7,0 ** Can't lay mines with ship in tow"));
  EXPECT_TRUE(Canceled());
}

TEST_F(MineControlTest, AShuttleBringsBackMinesInReadingOrderUpToAFullStock) {
  PutMine(7, 8);
  PutMine(2, 3);
  // 34 is one below the full stock of 35 used below, so although two mines are asked for, only one
  // comes back.
  M().torpedoes = 34;
  const int now = region_->now;
  OpenMines();
  Press(0);
  EXPECT_TRUE(Said("msg 2,0  5 shuttlecraft on board"));
  EXPECT_TRUE(Said("msg 3,0 Mines present: 2"));
  EXPECT_EQ(controls_.padColumn, 20);
  Type(2);
  EXPECT_TRUE(Said("msg 1,0  Shuttle Launched"));
  EXPECT_EQ(SoundsOf(sound::ShuttleLaunched), 1);
  EXPECT_TRUE(Said("msg 3,0 Shuttle returns with 1 mines"));
  EXPECT_EQ(M().torpedoes, 35);
  // The mine at 2,3 comes before 7,8 in reading order, so it is the one fetched.
  EXPECT_FALSE(MineAt(2, 3));
  EXPECT_TRUE(MineAt(7, 8));
  EXPECT_EQ(SoundsOf(sound::MineFetched), 1);
  // The run's own time step and the epilogue's.
  EXPECT_GE(region_->now - now, 20);
  EXPECT_EQ(M().commandState, CommandState::None);
}

TEST_F(MineControlTest, AShuttleShotDownLosesEveryMineItCarried) {
  PutMine(2, 3);
  PutMine(2, 4);
  // Three destroyers give each fetched mine a 6 in 100 chance of losing the shuttle.
  for (int c = 8; c <= 10; ++c) AddKrellan(*region_, 9, c, Destroyer, 500, 500);
  // Three enemies: a loss with chance 6 in 100 for every mine taken. A seed
  // whose first pick is safe and whose second is not.
  std::uint32_t seed = 1;
  for (;; ++seed) {
    const std::vector<int> d = HandDraws(seed, 2);
    // The first draw must not fall below 6, so the mine at 2,3 is taken safely; the second must,
    // so the shuttle is lost at 2,4.
    if (d[0] % 100 >= 6 && d[1] % 100 < 6) break;
  }
  OpenMines();
  Press(0);
  // Seeding just before the count is typed makes the run's draws the first ones from this seed.
  GameSrand(seed);
  Type(2);
  EXPECT_TRUE(Said("msg 3,0 Shuttle destroyed by enemy in sector 2,4"));
  EXPECT_FALSE(Said("Shuttle returns"));
  EXPECT_EQ(M().shuttles, 4);
  // The stock stays at 25: the mine taken safely is lost with the shuttle.
  EXPECT_EQ(M().torpedoes, 25);
  EXPECT_FALSE(MineAt(2, 3));
  EXPECT_FALSE(MineAt(2, 4));
  EXPECT_GE(std::count(controls_.sounds.begin(), controls_.sounds.end(), sound::Blast), 1);
}

TEST_F(MineControlTest, NoShuttleOrAFullStockRefusesTheRetrieval) {
  // With 0 shuttles no retrieval is offered; with 5 shuttles and a full stock of 35 it is refused.
  for (int shuttles : {0, 5}) {
    SCOPED_TRACE(shuttles);
    SetUp();
    PutMine(2, 3);
    M().shuttles = shuttles;
    M().torpedoes = shuttles == 0 ? 10 : 35;
    OpenMines();
    if (shuttles == 0) {
      // Without shuttles nothing is offered: the mine order goes on.
      EXPECT_TRUE(Said("Number of mines to lay?"));
      continue;
    }
    Press(0);
    EXPECT_TRUE(Said("msg 2,0 We already have our maximum capacity"));
    EXPECT_TRUE(Said("msg 3,0 of torpedoes on board."));
    EXPECT_TRUE(Canceled());
    EXPECT_TRUE(MineAt(2, 3));
  }
}

TEST_F(MineControlTest, DamagedMineControlRefusesTheOrder) {
  M().damage[MineControl] = 120;
  OpenMines();
  EXPECT_TRUE(Said("msg 1,0 Mine Control Out"));
  EXPECT_EQ(M().commandState, CommandState::None);
}

}  // namespace
