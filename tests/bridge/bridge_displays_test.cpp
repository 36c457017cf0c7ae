// The rules of the bridge displays: what the sector view shows with blind
// sensors, the marks on damaged vessels, the animation list, the lamps and
// the stardate.
#include <string>

#include "bridge_fixture.h"
#include "shell/media/pack_archive.h"

namespace {

class DisplaysTest : public BridgeTest {
 protected:
  void SetUp() override {
#ifndef KV_BUILD_DATA_DIR
    GTEST_SKIP() << "built without the free data set";
#else
    BridgeTest::SetUp();
    ASSERT_TRUE(pack_.OpenForBitmaps(std::string(KV_BUILD_DATA_DIR) + "/bmp.pkf"));
    ASSERT_EQ(pictures_.LoadMissionPictures(pack_, &controls_.BackBuffer()), 0);
    // An empty quadrant around the ship at sector (5, 5).
    for (int r = 1; r <= 10; ++r)
      for (int c = 1; c <= 10; ++c) region_->SetSector(Empty, r, c);
    for (CContact& c : region_->contacts) c.SetActive(0);
    M().row = (region_->ShipQuadrantRow() - 1) * 10 + 4;
    M().col = (region_->ShipQuadrantCol() - 1) * 10 + 4;
    region_->SetSector(Ship, 5, 5);
#endif
  }
  // A Krellan contact without a vessel record, at a sector of the quadrant.
  CContact& PutContact(int slot, int row, int col, int power) {
    CContact& c = region_->contacts[static_cast<std::size_t>(slot)];
    c.tag = CContact::kKrellanTagBase + slot;
    c.SetActive(1);
    c.SetPosition(row, col);
    c.SetPower(power);
    c.maxPower = 500;
    c.visible = 1;
    region_->SetSector(Krellan, row, col);
    return c;
  }
  plat::Rect CellRect(int row, int col) const {
    const plat::Rect v = bridge_->Layout().SectorView();
    return plat::Rect{v.x + (col - 1) * 16, v.y + (row - 1) * 16, 16, 16};
  }
  // Whether a cell shows exactly a picture.
  bool CellShows(int row, int col, CDibImage* picture) {
    plat::Surface expected(16, 16, plat::Rgb(0, 0, 0));
    picture->Draw(expected, 0, 0, 16, 16);
    const plat::Rect r = CellRect(row, col);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (controls_.BackBuffer().GetPixel(r.x + x, r.y + y) != expected.GetPixel(x, y)) return false;
    return true;
  }

  PackArchive pack_;
};

TEST_F(DisplaysTest, BlindSensorsHideVesselsBeyondTwoSectorsButNotStars) {
  PutContact(0, 5, 8, 400);  // three columns away
  PutContact(1, 5, 7, 400);  // two away: still seen
  region_->SetSector(Star, 8, 5);
  bridge_->DrawSectorView(false, false);
  CDibImage* space = pictures_.Get("space.bmp");
  EXPECT_FALSE(CellShows(5, 8, space));
  EXPECT_FALSE(CellShows(5, 7, space));

  M().damage[ShortRangeSensors] = 100;
  bridge_->DrawSectorView(false, false);
  EXPECT_EQ(Count(CellRect(5, 8), plat::Rgb(0, 0, 0)), 256);  // not drawn at all
  EXPECT_EQ(Count(CellRect(1, 1), plat::Rgb(0, 0, 0)), 256);  // empty and far: black too
  EXPECT_FALSE(CellShows(5, 7, space));
  EXPECT_TRUE(CellShows(8, 5, pictures_.Get("star.bmp")));
  EXPECT_TRUE(CellShows(4, 4, space));  // near the ship empty space shows

  // A probe in the quadrant gives the sight back.
  M().srsProbeLaunched = 1;
  bridge_->DrawSectorView(false, false);
  EXPECT_FALSE(CellShows(5, 8, space));
  EXPECT_GT(Count(CellRect(5, 8), plat::Rgb(0, 0, 0)), 0);
  EXPECT_LT(Count(CellRect(5, 8), plat::Rgb(0, 0, 0)), 256);
}

TEST_F(DisplaysTest, DisabledAndCapturedVesselsCarryCornerMarks) {
  PutContact(0, 2, 2, 30);
  PutContact(1, 2, 8, 0);
  PutContact(2, 8, 2, 400);
  bridge_->DrawSectorView(false, false);
  const plat::Surface& back = controls_.BackBuffer();
  const plat::Rect disabled = CellRect(2, 2), captured = CellRect(2, 8), hostile = CellRect(8, 2);
  EXPECT_EQ(back.GetPixel(disabled.x, disabled.y), plat::Rgb(255, 255, 0));
  EXPECT_EQ(back.GetPixel(captured.Right() - 1, captured.Bottom() - 1), plat::Rgb(255, 50, 50));
  EXPECT_EQ(Count(hostile, plat::Rgb(255, 255, 0)) + Count(hostile, plat::Rgb(255, 50, 50)), 0);
}

TEST_F(DisplaysTest, AnimationListReusesASectorsSlotAndDropsWhenFull) {
  CDibImage* picture = pictures_.Get("star.bmp");
  bridge_->AddEffect(AnimationEntry::Explosion, 23, picture, 1, 90);
  EXPECT_EQ(bridge_->Animations()[0].frame, 0);
  bridge_->AddEffect(AnimationEntry::ShieldFlash, 23, nullptr, 1, 90);
  EXPECT_EQ(bridge_->Animations()[0].kind, AnimationEntry::ShieldFlash);
  EXPECT_EQ(bridge_->Animations()[0].frame, 4);  // no picture: frame 4
  EXPECT_EQ(bridge_->Animations()[1].kind, AnimationEntry::Free);
  for (int s = 0; s < 12; ++s) bridge_->AddEffect(AnimationEntry::ShieldFlash, 40 + s, nullptr, 2, 0);
  int used = 0;
  for (const AnimationEntry& a : bridge_->Animations()) used += a.kind != AnimationEntry::Free;
  EXPECT_EQ(used, 10);
  bridge_->AddBeam(44, 45, plat::Rgb(0, 255, 0));  // full: dropped
  for (const AnimationEntry& a : bridge_->Animations()) EXPECT_NE(a.kind, AnimationEntry::Beam);

  // Running them ends with the list free, the blast on the fourth frame.
  bridge_->RunAnimations();
  for (const AnimationEntry& a : bridge_->Animations()) EXPECT_EQ(a.kind, AnimationEntry::Free);
  ASSERT_FALSE(controls_.sounds.empty());
  EXPECT_EQ(controls_.sounds.front(), CBridge::kBlastSound);
}

TEST_F(DisplaysTest, ABeamTravelsFiveFramesInItsColour) {
  bridge_->AddBeam(44, 47, plat::Rgb(0, 255, 0));
  int frames = 0;
  bool green = false;
  while (bridge_->DrawSectorView(false, true)) {
    ++frames;
    green = green || Count(bridge_->Layout().SectorView(), plat::Rgb(0, 255, 0)) > 0;
  }
  EXPECT_EQ(frames, 4);  // the fifth frame frees the entry
  EXPECT_TRUE(green);
}

TEST_F(DisplaysTest, BlinkingTakesTenPausesAndTheStardateTurnsRedNearTheEnd) {
  M().intruderAboard = 1;
  controls_.pauses.clear();
  bridge_->BlinkAlertLamp(1);
  EXPECT_EQ(controls_.pauses, std::vector<int>(10, 250));

  const plat::Rect date = plat::Rect::FromEdges(571, 413 + bridge_->Layout().y0, 613,
                                                436 + bridge_->Layout().y0);
  region_->now = region_->deadline - 510;  // (e - c) / 10 = 51
  bridge_->DrawStardate();
  EXPECT_EQ(Count(date, plat::Rgb(255, 0, 0)), 0);
  EXPECT_GT(Count(date, plat::Rgb(255, 255, 255)), 0);
  region_->now = region_->deadline - 500;
  bridge_->DrawStardate();
  EXPECT_GT(Count(date, plat::Rgb(255, 0, 0)), 0);
}

}  // namespace
