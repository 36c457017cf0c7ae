// The whole bridge of a freshly generated mission, drawn with the free data
// set in both layouts and written out as screenshots to look at.
#include <filesystem>
#include <memory>
#include <string>

#include "bridge/panel_drawing.h"
#include "bridge_fixture.h"
#include "media/pack_archive.h"

namespace fs = std::filesystem;

namespace {

class BridgeScreens : public BridgeTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
#ifndef KV_BUILD_DATA_DIR
    GTEST_SKIP() << "built without the free data set";
#else
    fullScreen_ = GetParam();
    BridgeTest::SetUp();
    const std::string data = KV_BUILD_DATA_DIR;
    ASSERT_TRUE(pack_->OpenOnDisk(data + "/bmp.pkf"));
    ASSERT_EQ(pictures_.LoadMissionPictures(pack_, &controls_.BackBuffer()), 0);
    bridge_->PrepareShieldDisplay(data + "/blank.bmp");
#endif
  }
  void Shot(const std::string& name) { Shot(name, controls_.BackBuffer()); }
  void Shot(const std::string& name, const plat::Surface& surface) {
#ifdef KV_SCREENSHOT_DIR
    fs::create_directories(KV_SCREENSHOT_DIR);
    const std::string path = std::string(KV_SCREENSHOT_DIR) + "/" + name +
                             (fullScreen_ ? "_fullscreen" : "_windowed") + ".png";
    EXPECT_TRUE(plat::SavePng(surface, path)) << path;
#else
    (void)name;
    (void)surface;
#endif
  }
  // The back buffer as the window would show it: the background first.
  // The back buffer as the window shows a mission that begins: the
  // background first, the ship's neighbourhood scanned.
  void PaintBackground() {
    bridge_->RestoreBackground(plat::Rect{0, 0, 636, 476});
    region_->LongRangeScan(true);
  }

  std::shared_ptr<PackArchive> pack_ = std::make_shared<PackArchive>();
};

TEST_P(BridgeScreens, ANewMissionsBridgeShowsEveryDisplayInItsPlace) {
  PaintBackground();
  bridge_->DrawBridge();
  Shot("bridge");
  plat::Surface& back = controls_.BackBuffer();
  const BridgeLayout& l = bridge_->Layout();
  // The message area is cleared black.
  const plat::Rect area = l.MessageArea();
  EXPECT_EQ(Count(area, plat::Rgb(0, 0, 0)), area.w * area.h);
  // The ship's own cell of the sector view shows its sprite, not space.
  const plat::Rect view = l.SectorView();
  const int sx = view.x + (SectorOf(M().col) - 1) * 16, sy = view.y + (SectorOf(M().row) - 1) * 16;
  CDibImage* ship = pictures_.Sprite(SpriteFamily::Ship, M().DirectionIndex());
  ASSERT_NE(ship, nullptr);
  plat::Surface expected(16, 16, plat::Rgb(0, 0, 0));
  ship->Draw(expected, 0, 0, 16, 16);
  int same = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) same += back.GetPixel(sx + x, sy + y) == expected.GetPixel(x, y);
  EXPECT_EQ(same, 256);
  // The long-range map charts the ship's neighbourhood: its own quadrant is
  // framed in yellow.
  const plat::Rect lrm = l.LongRangeMap();
  const plat::Rect own{lrm.x + (region_->ShipQuadrantCol() - 1) * 30,
                       lrm.y + (region_->ShipQuadrantRow() - 1) * 18, 30, 18};
  EXPECT_GT(Count(own, plat::Rgb(255, 255, 0)), 50);
  // The read-outs and the stardate are written in white over their pictures.
  EXPECT_GT(Count(l.Readouts(), plat::Rgb(255, 255, 255)), 20);
  EXPECT_GT(Count(l.Stardate(), plat::Rgb(255, 255, 255)), 10);
}

TEST_P(BridgeScreens, AReportAndADialogueOnTheBridge) {
  PaintBackground();
  bridge_->DrawBridge();
  region_->FunctionKey(2);  // the enemy status report
  EXPECT_TRUE(controls_.Shown(" ENEMY STATUS"));
  Shot("enemy_status");
  region_->commandPage = 3;
  region_->FunctionKey(9);
  Shot("sound_question");
  EXPECT_EQ(controls_.buttons.size(), 2u);
}

TEST_P(BridgeScreens, TheShipsPanelAndItsQuadrantsPanel) {
  region_->LongRangeScan(true);
  CDibImage* ship = pictures_.Get("hcruise.bmp");
  ASSERT_NE(ship, nullptr);
  plat::Surface panel(ship->GetWidth(), ship->GetHeight(), plat::Rgb(0, 0, 0));
  const ObjectPanelText text =
      ObjectPanelLines(*region_, Ship, SectorOf(M().row), SectorOf(M().col));
  ASSERT_TRUE(text.firstIsTitle);
  DrawObjectPanel(panel, ship, text, *fonts_.Get(GameFont::Panel));
  Shot("object_panel", panel);
  // One 14-pixel line per text in the column from x = 330: white ink on
  // every line, none left of the column.
  auto white = [&](const plat::Rect& r) {
    int n = 0;
    for (int y = r.y; y < r.Bottom(); ++y)
      for (int x = r.x; x < r.Right(); ++x) n += panel.GetPixel(x, y) == plat::Rgb(255, 255, 255);
    return n;
  };
  for (std::size_t i = 0; i < text.lines.size(); ++i)
    EXPECT_GT(white(plat::Rect{330, 26 + 14 * static_cast<int>(i), 150, 14}), 0) << text.lines[i];
  // Left of the column the picture is untouched.
  plat::Surface bare(panel.Width(), panel.Height(), plat::Rgb(0, 0, 0));
  ship->Draw(bare, 0, 0);
  int changed = 0;
  for (int y = 0; y < panel.Height(); ++y)
    for (int x = 0; x < 320; ++x) changed += panel.GetPixel(x, y) != bare.GetPixel(x, y);
  EXPECT_EQ(changed, 0);

  CDibImage* qinfo = pictures_.Get("qinfo.bmp");
  ASSERT_NE(qinfo, nullptr);
  plat::Surface quadrant(qinfo->GetWidth(), qinfo->GetHeight(), plat::Rgb(0, 0, 0));
  DrawQuadrantPanel(quadrant, qinfo, *region_, region_->ShipQuadrantRow(),
                    region_->ShipQuadrantCol(), pictures_, *fonts_.Get(GameFont::Quadrant),
                    *fonts_.Get(GameFont::Menu));
  Shot("quadrant_panel", quadrant);
  // The small view's first cell is a picture of the sector view (16 x 16 at (29, 47)).
  int drawn = 0;
  for (int y = 47; y < 47 + 160; ++y)
    for (int x = 29; x < 29 + 160; ++x) drawn += quadrant.GetPixel(x, y) != plat::Rgb(0, 0, 0);
  EXPECT_GT(drawn, 0);

  plat::Surface list(240, 120, plat::Rgb(192, 192, 192));
  DrawQuadrantVessels(list, *region_, 1, 1, *fonts_.Get(GameFont::Panel));
  Shot("vessel_list", list);
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, BridgeScreens, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "FullScreen" : "Windowed"; });

}  // namespace
