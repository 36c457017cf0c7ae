// The three information windows of the bridge (object panel, quadrant
// panel, vessel list), each run with scripted input.
#include "bridge/info_windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/region.h"
#include "platform/keys.h"
#include "tests/support/controls_fixture.h"

namespace {

namespace key = plat::key;
using Events = std::vector<plat::InputEvent>;

// Panels are centred on (320, 231), the middle of this 640 x 462 area.
constexpr plat::Rect kMainWindow{0, 0, 640, 462};

plat::InputEvent K(int code) { return plat::InputEvent::Key(code); }

// --- the information windows ------------------------------------------------

class InfoWindowsTest : public ControlsTest {
 protected:
  // An ASSERT here stops the test if any font could not be made.
  void SetUp() override {
    ControlsTest::SetUp();
    f8_ = MakeFont(14);
    f7_ = MakeFont(23);
    f1_ = plat::Font::Create("Courier", 15, 700);
    ASSERT_TRUE(f8_ && f7_ && f1_);
    picture_ = Solid(500, 200, plat::Rgb(0, 0, 80));
    exitUp_ = Solid(40, 20, plat::Rgb(200, 200, 0));
    exitDown_ = Solid(40, 20, plat::Rgb(100, 100, 0));
    region_ = std::make_unique<CRegion>();
    // The ship sits at absolute 44, 44 and sector 5, 5, which the quadrant panel and vessel list
    // read.
    region_->mission.ResetForNewMission("Valiant");
    region_->mission.row = 44;
    region_->mission.col = 44;
    region_->SetSector(Ship, 5, 5);
  }
  // Queues the scripted input, then runs the object panel over a two-line text whose first line is
  // its title.
  void RunObject(const Events& input) {
    Script(input);
    ObjectPanelText text;
    text.lines = {"UGA Valiant", "Sector:  5, 5"};
    text.firstIsTitle = true;
    RunObjectPanel(kMainWindow, picture_.get(), exitUp_.get(), exitDown_.get(), text, *f8_);
  }
  // The object panel's corner: (320 - 250, 231 - 100); its exit button 26
  // pixels in from the right and bottom edges.
  static constexpr plat::Point kPanel{70, 131};
  // The exit image is 40 x 20 at (434, 154) from the panel corner, so this point is its middle.
  static plat::Point ExitAt() { return {kPanel.x + 434 + 20, kPanel.y + 154 + 10}; }

  std::unique_ptr<plat::Font> f8_, f7_, f1_;
  std::unique_ptr<CDibImage> picture_, exitUp_, exitDown_;
  std::unique_ptr<CRegion> region_;
  CMissionPictures pictures_;
};

TEST_F(InfoWindowsTest, ObjectPanelClosesByItsButtonEnterOrEscapeOnly) {
  const std::vector<Events> closing = {ClickScript(ExitAt()), {K(key::Enter)}, {K(key::Escape)}};
  for (const Events& input : closing) {
    RunObject(input);
    ASSERT_FALSE(Quitting());
  }
  // Each of the three runs records both text lines, six in all.
  EXPECT_EQ(transcript_.size(), 6u);
  EXPECT_EQ(transcript_[0], "panel: UGA Valiant");
  EXPECT_EQ(transcript_[1], "panel: Sector:  5, 5");

  // A click on the picture or another key leaves it open until the script
  // runs out and the program is told to quit.
  RunObject({Down({kPanel.x + 100, kPanel.y + 100}), K('A')});
  EXPECT_TRUE(Quitting());
}

TEST_F(InfoWindowsTest, ObjectPanelShowsPictureTextAndExitButton) {
  CScreenPeek peek;
  ASSERT_TRUE(peek.Arm());
  plat::null::PushWait(20);
  RunObject({K(key::Escape)});
  ASSERT_FALSE(peek.seen.Empty());
  EXPECT_EQ(peek.seen.GetPixel(kPanel.x, kPanel.y), plat::Rgb(0, 0, 80));
  // The exit image covers offsets 434 to 473 across and 154 to 173 down; one pixel further the
  // picture shows again.
  EXPECT_EQ(peek.seen.GetPixel(kPanel.x + 434, kPanel.y + 154), plat::Rgb(200, 200, 0));
  EXPECT_EQ(peek.seen.GetPixel(kPanel.x + 473, kPanel.y + 173), plat::Rgb(200, 200, 0));
  EXPECT_EQ(peek.seen.GetPixel(kPanel.x + 474, kPanel.y + 174), plat::Rgb(0, 0, 80));
  int white = 0;
  for (int y = kPanel.y + 26; y < kPanel.y + 60; ++y)
    for (int x = kPanel.x + 330; x < kPanel.x + 480; ++x)
      white += peek.seen.GetPixel(x, y) == plat::Rgb(255, 255, 255);
  // White pixels in the panel's upper right show that the text lines were drawn.
  EXPECT_GT(white, 50);
}

// Unlike the object panel, any click on the picture or any key closes this one.
TEST_F(InfoWindowsTest, QuadrantPanelClosesOnAnyClickOrKey) {
  const std::vector<Events> closing = {ClickScript({kPanel.x + 100, kPanel.y + 100}), {K('Q')}};
  for (const Events& input : closing) {
    Script(input);
    RunQuadrantPanel(kMainWindow, picture_.get(), *region_, 5, 5, pictures_, *f7_, *f1_);
    ASSERT_FALSE(Quitting());
  }
  ASSERT_FALSE(transcript_.empty());
  EXPECT_EQ(transcript_[0], "panel: Quadrant 5,5");
}

TEST_F(InfoWindowsTest, VesselListIsAGreyWindowListingTheVessels) {
  CKrellanVessel& v = region_->vessels[0];
  // The vessel takes the next slot and sits in quadrant 5, 5, so the list has exactly one row.
  v.index = region_->vesselCount++;
  v.vesselClass = Destroyer;
  v.power = 300;
  v.maxPower = 500;
  v.active = 1;
  v.SetPosition(5, 5);

  CScreenPeek peek;
  ASSERT_TRUE(peek.Arm());
  plat::null::PushWait(20);
  // Centred: (320 - 130, 231 - 100), 260 x 200.
  Script(ClickScript({190 + 200, 131 + 150}));
  RunVesselList(kMainWindow, *region_, 5, 5, *f8_);
  ASSERT_FALSE(Quitting());
  ASSERT_EQ(transcript_.size(), 2u);
  EXPECT_EQ(transcript_[0], "panel: Quadrant 5,5");
  EXPECT_EQ(transcript_[1].rfind("panel: Destroyer ", 0), 0u) << transcript_[1];
  ASSERT_FALSE(peek.seen.Empty());
  // The grey window ends at column 449 and row 330; one column to the right, the main background
  // shows.
  EXPECT_EQ(peek.seen.GetPixel(190 + 259, 131 + 199), plat::Rgb(192, 192, 192));
  EXPECT_EQ(peek.seen.GetPixel(190 + 260, 131 + 199), kBackground);
  int black = 0;
  for (int y = 131; y < 131 + 60; ++y)
    for (int x = 190; x < 190 + 260; ++x) black += peek.seen.GetPixel(x, y) == plat::Rgb(0, 0, 0);
  // Black pixels in the top 60 rows show that the list text was drawn.
  EXPECT_GT(black, 50);
}

}  // namespace
