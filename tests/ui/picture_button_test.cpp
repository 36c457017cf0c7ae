// Picture buttons (faces, caption, press and click, hints, keys) and the
// hint box that explains them.
#include "ui/picture_button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include "platform/keys.h"
#include "tests/support/controls_fixture.h"
#include "ui/hint_box.h"

namespace {

// The test faces' colours. Each check reads a pixel and compares it with one of these, so every
// face and background colour must differ from the others.
constexpr plat::Colour kRed = plat::Rgb(200, 0, 0);
constexpr plat::Colour kBlue = plat::Rgb(0, 0, 200);
constexpr plat::Colour kGreen = plat::Rgb(0, 160, 0);
constexpr plat::Colour kWhite = plat::Rgb(255, 255, 255);
constexpr plat::Colour kBlack = plat::Rgb(0, 0, 0);

using PixelSet = std::set<std::pair<int, int>>;

// Collects the (x, y) of every pixel equal to c, row by row. A std::set keeps the coordinates
// sorted, so two sets compare equal whatever order the pixels were found in.
PixelSet PixelsOf(const plat::Surface& s, plat::Colour c) {
  PixelSet out;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (s.GetPixel(x, y) == c) out.insert({x, y});
  return out;
}

class PictureButtonTest : public ControlsTest {
 protected:
  // The button's rectangle on the screen: 60 by 24 with its top-left at (100, 100), so its right
  // edge is at x = 160.
  static constexpr plat::Rect kPlace{100, 100, 60, 24};
  static constexpr int kId = 10006;

  void SetUp() override {
    ControlsTest::SetUp();
    // The up face is smaller than the button and has a left and a right
    // half, so the stretch shows.
    up_ = std::make_unique<CDibImage>();
    // Ten columns by four rows. Stretched to 60 by 24, each source column covers 6 screen columns:
    // red fills x 0..29 and blue fills x 30..59.
    up_->CreateBlank24(10, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 10; ++x) up_->SetPixelColour(x, y, x < 5 ? kRed : kBlue);
    up_->Realize(nullptr);
    // The pressed face is the full button size and all green, so a green top-left pixel shows that
    // the button is pressed.
    pressed_ = Solid(60, 24, kGreen);
    font_ = MakeFont(17);
    ASSERT_NE(font_, nullptr);
    button_.SetFaces(up_.get(), pressed_.get());
    // Called before Create, so the button's drawing size matches kPlace. The hint test later calls
    // SetPlace again to move the point where its hint is asked for.
    button_.SetPlace(0, 0, kPlace.w, kPlace.h);
  }
  void Create() { ASSERT_TRUE(button_.CreateButton(&main_, kPlace, kId, &main_)); }
  // The point 5 right and 3 down from the button's corner, well inside it and on the red half of
  // the up face.
  plat::Point Inside() const { return {kPlace.x + 5, kPlace.y + 3}; }

  std::unique_ptr<CDibImage> up_;
  std::unique_ptr<CDibImage> pressed_;
  std::unique_ptr<plat::Font> font_;
  CPictureButton button_;
};

TEST_F(PictureButtonTest, UpFaceIsStretchedToTheButton) {
  Create();
  plat::System::Get().PumpPending();
  EXPECT_EQ(ScreenAt(kPlace.x, kPlace.y), kRed);
  // (129, 123) is the last red pixel: 5 source columns times a scale of 6 gives 30 screen columns,
  // x 0..29.
  EXPECT_EQ(ScreenAt(kPlace.x + 29, kPlace.y + 23), kRed);
  EXPECT_EQ(ScreenAt(kPlace.x + 30, kPlace.y), kBlue);
  EXPECT_EQ(ScreenAt(kPlace.x + 59, kPlace.y + 23), kBlue);
  // One pixel past the 60-wide button, so the screen shows the background there.
  EXPECT_EQ(ScreenAt(kPlace.x + 60, kPlace.y), kBackground);
}

TEST_F(PictureButtonTest, PressShowsThePressedFaceAndAClickPostsTheId) {
  Create();
  plat::System::Get().PumpPending();
  Send(Down(Inside()));
  EXPECT_TRUE(button_.IsSelected());
  EXPECT_EQ(ScreenAt(kPlace.x, kPlace.y), kGreen);
  // Sliding off while held lifts the face; sliding back presses it again.
  Send(MoveTo({kPlace.x + 80, kPlace.y}));
  EXPECT_EQ(ScreenAt(kPlace.x, kPlace.y), kRed);
  Send(MoveTo(Inside()));
  EXPECT_EQ(ScreenAt(kPlace.x, kPlace.y), kGreen);
  // While the mouse is only held, no command has been posted yet. The id is posted only on release
  // inside the button.
  EXPECT_TRUE(main_.commands.empty());
  Send(Up(Inside()));
  EXPECT_EQ(ScreenAt(kPlace.x, kPlace.y), kRed);
  EXPECT_EQ(main_.commands, std::vector<int>{kId});
}

TEST_F(PictureButtonTest, ReleasingOutsideOrOnAnotherButtonIsNoClick) {
  Create();
  Send(Down(Inside()));
  // Released at x = 180, past the button's right edge at 160, so nothing is posted.
  Send(Up({kPlace.x + 80, kPlace.y + 3}));
  EXPECT_FALSE(button_.IsSelected());
  // A press that starts elsewhere and ends on the button is no click either.
  Send(Down({kPlace.x - 20, kPlace.y}));
  Send(Up(Inside()));
  EXPECT_TRUE(main_.commands.empty());
}

TEST_F(PictureButtonTest, PressedCaptionMovesOnePixelRightAndDown) {
  button_.SetCaption("Yes", font_.get());
  plat::Surface upLook(kPlace.w, kPlace.h, kBlack);
  plat::Surface pressedLook(kPlace.w, kPlace.h, kBlack);
  // The white caption pixels are compared between the up and pressed drawings, each on a black
  // surface of button size.
  button_.DrawButton(upLook, 0, 0, false, false);
  button_.DrawButton(pressedLook, 0, 0, true, false);
  const PixelSet upText = PixelsOf(upLook, kWhite);
  // More than 20 text pixels, so the shift comparison below cannot pass on an empty set.
  ASSERT_GT(upText.size(), 20u);
  PixelSet shifted;
  for (auto [x, y] : upText) shifted.insert({x + 1, y + 1});
  EXPECT_EQ(PixelsOf(pressedLook, kWhite), shifted);
  // The caption is centred across the button.
  int left = kPlace.w, right = 0;
  for (auto [x, y] : upText) {
    left = std::min(left, x);
    right = std::max(right, x);
  }
  // Centring check: the left margin is `left` and the right margin is w - 1 - right. The two may
  // differ by at most 2 pixels.
  EXPECT_LE(std::abs(left - (kPlace.w - 1 - right)), 2);
}

TEST_F(PictureButtonTest, DisabledButtonShowsItsUpFaceAndTakesNoClick) {
  button_.SetCaption("No", font_.get());
  plat::Surface upLook(kPlace.w, kPlace.h);
  plat::Surface disabledPressed(kPlace.w, kPlace.h);
  button_.DrawButton(upLook, 0, 0, false, false);
  // Drawn as pressed while disabled, the button must match its up drawing exactly, pixel for
  // pixel.
  button_.DrawButton(disabledPressed, 0, 0, true, true);
  EXPECT_EQ(disabledPressed, upLook);

  Create();
  Send(Down(Inside()));
  EXPECT_EQ(ScreenAt(kPlace.x, kPlace.y), kGreen);
  button_.EnableButton(false);  // disabled in the middle of a press
  plat::System::Get().PumpPending();
  // Disabling during a held press lifts the face at once, back to red.
  EXPECT_EQ(ScreenAt(kPlace.x, kPlace.y), kRed);
  Send(Up(Inside()));
  // While the button is disabled, neither the release of the old press nor a new click posts the
  // id.
  Click(Inside());
  EXPECT_TRUE(main_.commands.empty());
  button_.EnableButton(true);
  Click(Inside());
  EXPECT_EQ(main_.commands, std::vector<int>{kId});
}

TEST_F(PictureButtonTest, VisibleFlagZeroDrawsNothingButStillClicks) {
  button_.SetCaption("Hidden", font_.get());
  button_.SetVisibleFlag(false);
  plat::Surface s(kPlace.w, kPlace.h, kBlue);
  const plat::Surface before = s;
  // Neither the up nor the pressed drawing changes the surface while the visible flag is off.
  button_.DrawButton(s, 0, 0, false, false);
  button_.DrawButton(s, 0, 0, true, false);
  EXPECT_EQ(s, before);

  // On the screen the main window's picture shows where the button is.
  plat::FillRect(main_.Canvas(), kPlace, kBlue);
  Create();
  plat::System::Get().PumpPending();
  Send(Down(Inside()));
  const plat::Surface& screen = plat::System::Get().ComposeScreen();
  for (int y = kPlace.y; y < kPlace.Bottom(); ++y)
    for (int x = kPlace.x; x < kPlace.Right(); ++x) ASSERT_EQ(screen.GetPixel(x, y), kBlue);
  Send(Up(Inside()));
  EXPECT_EQ(main_.commands, std::vector<int>{kId});
}

TEST_F(PictureButtonTest, RightButtonAsksForTheHintAtItsPlace) {
  std::vector<plat::Point> asked;
  button_.onHintRequest = [&](CPictureButton& b) { asked.push_back(b.HintPlace()); };
  // The hint point follows this place, not kPlace. Above: (330, 377). Below: y = 38 + 24 + 2 = 64.
  button_.SetPlace(330, 38, 60, 24);
  Create();
  Send(Down(Inside(), plat::MouseButton::Right));
  EXPECT_TRUE(asked.empty());  // no hint, no request

  button_.SetHint("Target Calculator", 0);
  Send(Down(Inside(), plat::MouseButton::Right));
  button_.SetHintBelow(true);
  Send(Down(Inside(), plat::MouseButton::Right));
  // Two requests, one for each press made after SetHint. The first press, with no hint set, asked
  // for nothing.
  EXPECT_EQ(asked, (std::vector<plat::Point>{{330, 377}, {330, 38 + 24 + 2}}));
  EXPECT_EQ(button_.HintText(), "Target Calculator");
  EXPECT_TRUE(main_.commands.empty());  // the right button clicks nothing
}

TEST_F(PictureButtonTest, PointerOverReportsTheNumberAndKeysAreForwarded) {
  std::vector<int> over;
  std::vector<std::pair<int, unsigned>> keys;
  button_.SetHint("Phasers", 13);
  button_.onPointerOver = [&](int n) { over.push_back(n); };
  button_.keyForward = [&](int key, unsigned mods) {
    keys.push_back({key, mods});
    return true;
  };
  Create();
  Send(MoveTo(Inside()));
  Send(MoveTo({kPlace.x - 5, kPlace.y}));  // over the main window
  // Moving into the button reports its hint number 13 once. Leaving it adds nothing.
  EXPECT_EQ(over, std::vector<int>{13});
  button_.SetFocus();
  Send(plat::InputEvent::Key(plat::key::F1 + 5, plat::mod::Shift));
  // The key and its Shift modifier reach keyForward unchanged.
  EXPECT_EQ(keys, (std::vector<std::pair<int, unsigned>>{{plat::key::F1 + 5, plat::mod::Shift}}));
}

TEST_F(PictureButtonTest, LongTextsAreCutToTheirFields) {
  button_.SetCaption(std::string(40, 'C'), font_.get());
  button_.SetHint(std::string(100, 'H'), 2);
  // 40 and 100 characters are more than the two fields hold, so both texts are cut to their
  // maximum lengths.
  EXPECT_EQ(button_.Caption().size(), CPictureButton::kMaxCaption);
  EXPECT_EQ(button_.HintText().size(), CPictureButton::kMaxHint);
}

// --- the hint box ---------------------------------------------------------

struct HintPlaceCase {
  // Arguments to HintBoxRect and the rectangle it must return. Anchor 1 puts the box's left edge
  // at x, anchor 0 centres it on x, and anchor 2 puts its right edge at x.
  int x, y, textWidth, textHeight, anchor;
  plat::Rect expected;
};

TEST(HintBoxRect, AnchorsAndTheRightLimit) {
  // The box is textWidth + 6 wide and textHeight + 2 high. Centred: 100 - 46 / 2 = 77.
  // Right-aligned: 100 - 46 = 54. 586 + 46 = 632 stays where it is. 587 + 46 = 633 would pass the
  // limit, so the box moves back to x = 586. The same happens to 620 centred (597) and to 640
  // right-aligned (594).
  const HintPlaceCase cases[] = {
      {100, 50, 40, 17, 1, {100, 50, 46, 19}},    // left edge at x
      {100, 50, 40, 17, 0, {77, 50, 46, 19}},     // centred on x
      {100, 50, 41, 17, 0, {77, 50, 47, 19}},     // half the width rounds down
      {100, 50, 40, 17, 2, {54, 50, 46, 19}},     // right edge at x
      {586, 377, 40, 17, 1, {586, 377, 46, 19}},  // ends exactly at 632: stays
      {587, 377, 40, 17, 1, {586, 377, 46, 19}},  // one further: pushed back
      {620, 377, 40, 17, 0, {586, 377, 46, 19}}, {640, 377, 40, 17, 2, {586, 377, 46, 19}},
  };
  for (const HintPlaceCase& c : cases) {
    EXPECT_EQ(HintBoxRect(c.x, c.y, c.textWidth, c.textHeight, c.anchor), c.expected)
        << c.x << " anchor " << c.anchor;
  }
}

class HintBoxTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    font_ = plat::Font::Create("Haettenschweiler", 17, 800);
    ASSERT_NE(font_, nullptr);
  }
  std::unique_ptr<plat::Font> font_;
  CHintBox box_;
};

TEST_F(HintBoxTest, BoxIsWhiteWithItsTwoEdgesAndBlackText) {
  const std::string text = "Shield Control";
  box_.ShowHint(&main_, 600, 377, text, 1, font_.get());
  ASSERT_TRUE(box_.IsShown());
  const plat::Rect r = box_.GetRect();
  EXPECT_EQ(r, HintBoxRect(600, 377, font_->TextWidth(text), font_->Height(), 1));
  // "Shield Control" placed at x = 600 runs past the limit, so the box is pushed back until its
  // right edge sits exactly on it.
  EXPECT_EQ(r.Right(), CHintBox::kRightLimit);
  plat::System::Get().PumpPending();
  const plat::Colour light = plat::Rgb(255, 127, 127), dark = plat::Rgb(191, 0, 0);
  const int l = r.x, t = r.y, rr = r.Right() - 1, b = r.Bottom() - 1;
  // The light edge covers the top row and the two left columns. The dark edge covers the two right
  // columns and the bottom row. At the top-right corner the dark edge is drawn.
  EXPECT_EQ(ScreenAt(l, t), light);
  EXPECT_EQ(ScreenAt(rr - 1, t), light);
  EXPECT_EQ(ScreenAt(l + 1, t + 5), light);
  EXPECT_EQ(ScreenAt(l, t + 5), light);
  EXPECT_EQ(ScreenAt(rr, t + 1), dark);  // the dark edge's corner wins
  EXPECT_EQ(ScreenAt(rr, b), dark);
  EXPECT_EQ(ScreenAt(rr - 1, t + 5), dark);
  EXPECT_EQ(ScreenAt(l + 5, b), dark);
  EXPECT_EQ(ScreenAt(l + 2, t + 2), plat::Rgb(255, 255, 255));
  const plat::Surface& screen = plat::System::Get().ComposeScreen();
  int ink = 0;
  // The count covers only the white interior, inside both edges, so every black pixel there is
  // caption ink.
  for (int y = t + 2; y < b - 1; ++y)
    for (int x = l + 2; x < rr - 1; ++x) ink += screen.GetPixel(x, y) == plat::Rgb(0, 0, 0);
  EXPECT_GT(ink, 30);
}

TEST_F(HintBoxTest, OnlyOneBoxAndThePointerTakesItAway) {
  box_.ShowHint(&main_, 100, 377, "Main Engines", 1, font_.get());
  const plat::Rect first = box_.GetRect();
  // A second ShowHint replaces the first box; only one is ever shown.
  box_.ShowHint(&main_, 300, 377, "Phasers", 0, font_.get());
  plat::System::Get().PumpPending();
  EXPECT_EQ(box_.HintText(), "Phasers");
  EXPECT_EQ(ScreenAt(first.x, first.y), kBackground);  // the first box is gone

  int removed = 0;
  box_.onRemovedByPointer = [&] { ++removed; };
  const plat::Rect r = box_.GetRect();
  // Moving the pointer onto the box removes it and calls onRemovedByPointer once.
  Send(MoveTo({r.x + 2, r.y + 2}));
  EXPECT_FALSE(box_.IsShown());
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(ScreenAt(r.x, r.y), kBackground);
  // HideHint on a box that is already hidden does not call onRemovedByPointer again.
  box_.HideHint();  // hiding again is harmless
  EXPECT_EQ(removed, 1);
}

}  // namespace
