// The target calculator on the bridge: the picks on both maps, the figures,
// the refusal beyond top speed and the transfer to navigation.
#include "bridge/target_calculator.h"

#include <memory>
#include <string>

#include "bridge/navigation.h"
#include "core/game_random.h"
#include "core/text_format.h"
#include "media/pack_archive.h"
#include "platform/keys.h"
#include "weapons_fixture.h"

namespace {

constexpr int kF1 = 0;

class TargetCalculatorTest : public WeaponBridgeTest {
 protected:
  void SetUp() override {
    WeaponBridgeTest::SetUp();
    M().heading = 0;
  }
  void Open() { OpenCommand(kF1); }
  void ClickQuadrant(int row, int col) {
    const plat::Rect map = bridge_->Layout().LongRangeMap();
    region_->LeftClick(map.x + (col - 1) * 30 + 15, map.y + (row - 1) * 18 + 9);
  }
  int Qr() { return region_->ShipQuadrantRow(); }
  int Qc() { return region_->ShipQuadrantCol(); }
};

TEST_F(TargetCalculatorTest, PicksAQuadrantThenASectorAndShowsTheFigures) {
  Open();
  EXPECT_TRUE(Said("msg 1,0 ** Target Calculator"));
  EXPECT_TRUE(Said("msg 2,0 Target Location:"));
  EXPECT_TRUE(Said("msg 3,0 Select Quadrant"));
  EXPECT_EQ(M().commandState, CommandState::TargetCalculator);
  EXPECT_EQ(region_->selectionMode, SelectionMode::Quadrant);

  // One quadrant straight up, its sector right above the ship's: 10.0
  // sectors at 90 degrees.
  ClickQuadrant(Qr() - 1, Qc());
  EXPECT_TRUE(Said("msg 3,0 Select Quadrant " + Format("%2d,%2d", Qr() - 1, Qc())));
  EXPECT_TRUE(Said("msg 4,0 Select Sector"));
  EXPECT_EQ(region_->selectionMode, SelectionMode::Sector);
  EXPECT_EQ(bridge_->selectedQuadrantRow, Qr() - 1);
  Click(5, 5);
  EXPECT_TRUE(Said("msg 4,0 Select Sector  5, 5"));
  EXPECT_TRUE(Said("msg 6,0 Target Bearing  90.0 deg. distance  1.00"));
  EXPECT_TRUE(Said("msg 7,0 Transfer to NAVIGATION?"));
  EXPECT_FALSE(Said("facing target"));  // another quadrant: no shields named
  EXPECT_EQ(region_->selectionMode, SelectionMode::TransferQuestion);
  Press(1);  // No
  EXPECT_TRUE(Canceled());
  EXPECT_EQ(M().commandState, CommandState::None);
}

TEST_F(TargetCalculatorTest, TheOwnQuadrantIsPickedOnTheSectorViewWithItsSector) {
  const int row = M().row, col = M().col;
  Open();
  Click(5, 5);  // the ship's own sector
  EXPECT_TRUE(Said("Select Quadrant " + Format("%2d,%2d", Qr(), Qc())));
  EXPECT_TRUE(Said("Select Sector  5, 5"));
  EXPECT_TRUE(Said("Target Bearing   0.0 deg. distance  0.00"));
  EXPECT_TRUE(Said("msg 5,0 Shield 1 facing target"));
  Press(0);  // Yes: a move of no step
  EXPECT_EQ(M().row, row);
  EXPECT_EQ(M().col, col);
  EXPECT_EQ(M().commandState, CommandState::None);
}

TEST_F(TargetCalculatorTest, TransferMovesTheShipToTheTarget) {
  const int row = M().row, col = M().col;
  Open();
  Click(5, 8);  // three sectors to the right
  EXPECT_TRUE(Said("Target Bearing   0.0 deg. distance  0.30"));
  EXPECT_TRUE(Said("Shield 1 facing target"));
  Press(0);
  EXPECT_TRUE(Said("** Navigation Control"));
  EXPECT_EQ(M().row, row);
  EXPECT_EQ(M().col, col + 3);
  EXPECT_EQ(region_->SectorAt(5, 8), Ship);
}

TEST_F(TargetCalculatorTest, BeyondTopSpeedIsRefusedWhateverTheAnswer) {
  for (const int answer : {0, 1}) {
    SCOPED_TRACE(answer);
    M().row = 0;
    M().col = 0;
    const std::uint32_t before = GameRandState();
    Open();
    ClickQuadrant(10, 1);
    Click(10, 6);  // 99 rows and 5 columns: 99.1 sectors
    EXPECT_TRUE(Said("Target Bearing 272.8 deg. distance  9.91"));
    Press(answer);
    EXPECT_TRUE(Said("msg 4,0 ** Top speed in warp 9.9!"));
    EXPECT_TRUE(Canceled());
    EXPECT_EQ(M().row, 0);
    EXPECT_EQ(GameRandState(), before);  // no draw for the offset
  }
}

TEST_F(TargetCalculatorTest, TheSectorViewShowsThePickedQuadrantWhileItsSectorIsPicked) {
  // A star drawn into the chart of the quadrant above: while its sector is
  // being picked, the view shows that quadrant, and the ship's own after.
#ifdef KV_BUILD_DATA_DIR
  auto pack = std::make_shared<PackArchive>();
  ASSERT_TRUE(pack->OpenOnDisk(std::string(KV_BUILD_DATA_DIR) + "/bmp.pkf"));
  ASSERT_EQ(pictures_.LoadMissionPictures(pack, &controls_.BackBuffer()), 0);
#else
  GTEST_SKIP() << "the pictures of the free data set are needed";
#endif
  const int qr = Qr() - 1, qc = Qc();
  region_->SetRegionSector(qr, qc, 3, 3, Star);
  M().RecordScan(qr, qc);
  const plat::Rect view = bridge_->Layout().SectorView();
  const plat::Rect cell{view.x + 2 * 16, view.y + 2 * 16, 16, 16};
  bridge_->DrawSectorView(false, false);
  const plat::Surface& back = controls_.BackBuffer();
  auto cellPicture = [&] {
    std::vector<plat::Colour> px;
    for (int y = cell.y; y < cell.Bottom(); ++y)
      for (int x = cell.x; x < cell.Right(); ++x) px.push_back(back.GetPixel(x, y));
    return px;
  };
  const std::vector<plat::Colour> own = cellPicture();
  Open();
  ClickQuadrant(qr, qc);
  EXPECT_NE(cellPicture(), own);
  Click(1, 1);
  EXPECT_EQ(cellPicture(), own);
  bridge_->TypeKey(plat::key::Escape);
}

}  // namespace
