// The popup menus and the numeric pad: pop-ups that post commands to the
// main window and stay open until it closes them.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "tests/support/controls_fixture.h"
#include "ui/numeric_pad.h"
#include "ui/popup_menu.h"

namespace {

constexpr plat::Colour kMenuGrey = plat::Rgb(60, 60, 60);
constexpr plat::Colour kEvenLit = plat::Rgb(250, 250, 0);
constexpr plat::Colour kOddLit = plat::Rgb(0, 250, 250);

TEST(PopupMenuRows, RowRuleTruncatesTowardZero) {
  const std::pair<int, int> cases[] = {
      {0, 0},   {15, 0},  {16, 0},   {39, 0},  // above the first row counts as it
      {40, 1},  {63, 1},  {64, 2},   {231, 8},
      {232, 9}, {255, 9}, {256, -1}, {400, -1},  // below the tenth: no row
  };
  for (auto [y, row] : cases) EXPECT_EQ(PopupMenuRowAt(y), row) << "y " << y;
}

class PopupMenuTest : public ControlsTest {
 protected:
  static constexpr plat::Point kAt{12, 48};

  void SetUp() override {
    ControlsTest::SetUp();
    picture_ = Solid(200, 280, kMenuGrey);
    even_ = Solid(200, 280, kEvenLit);
    odd_ = Solid(170, 280, kOddLit);  // the odd picture sets the band's width
    ASSERT_TRUE(menu_.Open(&main_, kAt, picture_.get(), even_.get(), odd_.get(), &main_));
  }
  plat::Point At(int x, int y) const { return {kAt.x + x, kAt.y + y}; }
  // A pixel of what the menu drew.
  plat::Colour Menu(int x, int y) { return menu_.Canvas().GetPixel(x, y); }

  std::unique_ptr<CDibImage> picture_, even_, odd_;
  CPopupMenu menu_;
};

TEST_F(PopupMenuTest, PointedRowIsLitWithABandFromTheRightPicture) {
  EXPECT_EQ(menu_.GetRect(), (plat::Rect{kAt.x, kAt.y, 200, 280}));
  EXPECT_EQ(menu_.HighlightedRow(), -1);
  EXPECT_EQ(Menu(15, 52), kMenuGrey);

  Send(MoveTo(At(50, 70)));  // row 2: band from y = 52, 48 high
  EXPECT_EQ(menu_.HighlightedRow(), 2);
  EXPECT_EQ(Menu(15, 52), kEvenLit);
  EXPECT_EQ(Menu(15, 99), kEvenLit);
  EXPECT_EQ(Menu(15 + 169, 60), kEvenLit);
  EXPECT_EQ(Menu(15, 51), kMenuGrey);
  EXPECT_EQ(Menu(15, 100), kMenuGrey);
  EXPECT_EQ(Menu(14, 60), kMenuGrey);
  EXPECT_EQ(Menu(15 + 170, 60), kMenuGrey);

  Send(MoveTo(At(50, 100)));  // row 3, from the odd picture
  EXPECT_EQ(menu_.HighlightedRow(), 3);
  EXPECT_EQ(Menu(15, 76), kOddLit);
  EXPECT_EQ(Menu(15, 60), kMenuGrey);  // the old band is gone

  Send(MoveTo(At(50, 5)));  // above the first row
  EXPECT_EQ(menu_.HighlightedRow(), 0);
  EXPECT_EQ(Menu(15, 4), kEvenLit);

  Send(MoveTo(At(50, 260)));  // below the tenth row: nothing lit
  EXPECT_EQ(menu_.HighlightedRow(), -1);
  for (int y = 0; y < 280; ++y) ASSERT_EQ(Menu(15, y), kMenuGrey) << y;
  // What the menu draws is what the screen shows.
  EXPECT_EQ(ScreenAt(kAt.x + 15, kAt.y + 100), kMenuGrey);
}

TEST_F(PopupMenuTest, PressPostsTheRowsCommandOrTheOutsideCommand) {
  const std::pair<int, int> cases[] = {
      {3, 12701}, {39, 12701}, {64, 12703}, {255, 12710}, {256, 12716}, {279, 12716},
  };
  for (auto [y, command] : cases) {
    main_.commands.clear();
    Send(Down(At(40, y)));  // no move before it: the press finds its row
    EXPECT_EQ(main_.commands, std::vector<int>{command}) << "y " << y;
  }
  main_.commands.clear();
  Send(Down(At(40, 64), plat::MouseButton::Right));
  EXPECT_TRUE(main_.commands.empty());
}

TEST_F(PopupMenuTest, WhileItHoldsTheMouseOnlyItsOwnRectangleHasRows) {
  // The main window gives an open menu the mouse, so points beside it reach
  // it too: at a row's height, but right of, left of or above the menu.
  menu_.SetCapture();
  const plat::Point beside[] = {At(200, 70), At(400, 70), At(-1, 70), At(50, -1), At(50, 280)};
  for (plat::Point p : beside) {
    Send(MoveTo(At(50, 70)));
    ASSERT_EQ(menu_.HighlightedRow(), 2);
    Send(MoveTo(p));
    EXPECT_EQ(menu_.HighlightedRow(), -1) << p.x << "," << p.y;
    main_.commands.clear();
    Send(Down(p));
    EXPECT_EQ(main_.commands, std::vector<int>{12716}) << p.x << "," << p.y;
  }
  menu_.ReleaseCapture();
}

TEST_F(PopupMenuTest, CloseTakesItOffTheScreen) {
  EXPECT_EQ(ScreenAt(kAt.x + 1, kAt.y + 1), kMenuGrey);
  menu_.Close();
  EXPECT_FALSE(menu_.IsOpen());
  EXPECT_EQ(ScreenAt(kAt.x + 1, kAt.y + 1), kBackground);
  EXPECT_TRUE(menu_.Open(&main_, kAt, picture_.get(), even_.get(), odd_.get(), &main_));
  EXPECT_FALSE(menu_.Open(&main_, kAt, picture_.get(), even_.get(), odd_.get(), &main_));
}

// --- the numeric pad --------------------------------------------------------

TEST(NumericPadFaces, SuffixesOfTheTwelveKeys) {
  const char* expected[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "BK", "OK"};
  for (int k = 0; k < 12; ++k) EXPECT_EQ(PadFaceSuffix(k), expected[k]);
}

class NumericPadTest : public ControlsTest {
 protected:
  static constexpr plat::Point kAt{200, 250};
  static constexpr int kKeyW = 40, kKeyH = 24;

  static plat::Colour KeyColour(int k, bool pressed) {
    return plat::Rgb(10 + 20 * k, pressed ? 200 : 100, 7);
  }
  void SetUp() override {
    ControlsTest::SetUp();
    picture_ = Solid(155, 135, plat::Rgb(90, 90, 100));
    for (int k = 0; k < 12; ++k) {
      for (int pressed = 0; pressed < 2; ++pressed) {
        auto& face = faces_[static_cast<std::size_t>(2 * k + pressed)];
        face = Solid(kKeyW, kKeyH, KeyColour(k, pressed != 0));
        pointers_[static_cast<std::size_t>(k)][static_cast<std::size_t>(pressed)] = face.get();
      }
    }
  }

  std::unique_ptr<CDibImage> picture_;
  std::array<std::unique_ptr<CDibImage>, 24> faces_;
  std::array<std::array<CDibImage*, 2>, 12> pointers_{};
  CNumericPad pad_;
};

TEST_F(NumericPadTest, TwelveKeysAtTheirPlacesPostTheirCommands) {
  ASSERT_TRUE(pad_.Open(&main_, kAt, picture_.get(), pointers_, &main_));
  EXPECT_EQ(transcript_, std::vector<std::string>{"pad: open"});
  EXPECT_EQ(pad_.GetRect(), (plat::Rect{kAt.x, kAt.y, 155, 135}));
  plat::System::Get().PumpPending();
  // Key k's (kx, ky): 7 8 9 / 4 5 6 / 1 2 3 / BK 0 OK.
  const std::array<plat::Point, 12> corners = {{
      {48, 90},  // 0
      {0, 60},   // 1
      {48, 60},  // 2
      {95, 60},  // 3
      {0, 30},   // 4
      {48, 30},  // 5
      {95, 30},  // 6
      {0, 0},    // 7
      {48, 0},   // 8
      {95, 0},   // 9
      {0, 90},   // BK
      {95, 90},  // OK
  }};
  for (int k = 0; k < 12; ++k) {
    const plat::Point c = corners[static_cast<std::size_t>(k)];
    const plat::Rect expected{c.x + 10, c.y + 10, kKeyW, kKeyH};
    EXPECT_EQ(pad_.Key(k).GetRect(), expected) << "key " << k;
    EXPECT_EQ(ScreenAt(kAt.x + expected.x, kAt.y + expected.y), KeyColour(k, false)) << k;
    main_.commands.clear();
    Click({kAt.x + expected.x + 20, kAt.y + expected.y + 12});
    EXPECT_EQ(main_.commands, std::vector<int>{11020 + k}) << "key " << k;
  }
  // Between the keys the pad's own picture shows.
  EXPECT_EQ(ScreenAt(kAt.x + 2, kAt.y + 2), plat::Rgb(90, 90, 100));
}

TEST_F(NumericPadTest, HeldKeyShowsItsPressedFaceAndCloseRemovesThePad) {
  ASSERT_TRUE(pad_.Open(&main_, kAt, picture_.get(), pointers_, &main_));
  EXPECT_FALSE(pad_.Open(&main_, kAt, picture_.get(), pointers_, &main_));
  plat::System::Get().PumpPending();
  const plat::Point five{kAt.x + 58 + 5, kAt.y + 40 + 5};
  Send(Down(five));
  EXPECT_EQ(ScreenAt(five.x, five.y), KeyColour(5, true));
  Send(Up(five));
  EXPECT_EQ(ScreenAt(five.x, five.y), KeyColour(5, false));
  pad_.Close();
  EXPECT_FALSE(pad_.IsOpen());
  EXPECT_EQ(ScreenAt(five.x, five.y), kBackground);
  main_.commands.clear();
  Click(five);
  EXPECT_TRUE(main_.commands.empty());
}

}  // namespace
