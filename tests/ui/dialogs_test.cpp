// The modal windows: the course dial and the exit confirmation, each run
// with scripted input.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/region.h"
#include "platform/keys.h"
#include "tests/support/controls_fixture.h"
#include "ui/course_dial.h"
#include "ui/exit_dialog.h"

namespace {

namespace key = plat::key;
using Events = std::vector<plat::InputEvent>;

// This is the fill of the dial picture. The tests expect it wherever no needle is drawn.
constexpr plat::Colour kDialBlue = plat::Rgb(20, 30, 90);
constexpr plat::Colour kNeedle = plat::Rgb(141, 141, 133);
// The exit dialog is centred in this 640x462 rectangle, around (320, 231).
constexpr plat::Rect kMainWindow{0, 0, 640, 462};

plat::InputEvent K(int code) { return plat::InputEvent::Key(code); }

// --- the course dial -------------------------------------------------------

TEST(CourseFromPointer, CompassPoints) {
  // dx grows to the right and dyUp grows upwards. The course is in tenths of a degree,
  // counter-clockwise from east. For example, 26 right and 1 up is atan(1/26), about 2.2 degrees,
  // which gives 22. A zero offset gives 0.
  struct Case {
    int dx, dyUp, course;
  };
  const Case cases[] = {
      {0, 10, 900},  {0, -10, 2700},  {0, 0, 0},        {1, 0, 0},       {-1, 0, 1800},
      {10, 10, 450}, {-10, 10, 1350}, {-10, -10, 2250}, {10, -10, 3150}, {26, 1, 22},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CourseFromPointer(c.dx, c.dyUp), c.course) << c.dx << "," << c.dyUp;
}

// OK's right edge lands at 135 and its bottom at 107 in the 140x115 dial. Cancel sits 24 pixels
// higher, leaving a 4-pixel gap above OK.
TEST(CourseDialLayout, OkAndCancelInTheBottomRightCorner) {
  const CourseDialButtons b = CourseDialButtonPlaces(140, 115, 50, 20);
  EXPECT_EQ(b.ok, (plat::Rect{85, 87, 50, 20}));
  EXPECT_EQ(b.cancel, (plat::Rect{85, 63, 50, 20}));
}

// Digits build one number. A digit that would take it past 359 starts a new number instead. So
// "1234" goes 1, 12, 123, then 4, and "360" goes 36, then 0.
TEST(CourseDialTyping, DigitsMakeDegreesUpTo359) {
  struct Case {
    const char* digits;
    int value;
  };
  const Case cases[] = {
      {"4", 4},   {"45", 45}, {"045", 45}, {"359", 359}, {"1234", 4},
      {"36", 36}, {"360", 0}, {"99", 99},  {"3591", 1},
  };
  for (const Case& c : cases) {
    TypedCourse t;
    for (const char* d = c.digits; *d != '\0'; ++d) t = TypeCourseDigit(t, *d - '0');
    EXPECT_EQ(t.value, c.value) << c.digits;
  }
}

// The four test points lie about 16 to 18 pixels from (46, 74). The point used as "off" in each
// case is another course's "on" point, so only the needle of the given course may be drawn.
TEST(CourseDialDrawing, NeedlePointsAlongTheCourse) {
  auto font = plat::Font::Create("Helvetica", 23, 700);
  ASSERT_NE(font, nullptr);
  CDibImage picture;
  picture.CreateBlank24(140, 115);
  for (int y = 0; y < 115; ++y)
    for (int x = 0; x < 140; ++x) picture.SetPixelColour(x, y, kDialBlue);
  picture.Realize(nullptr);
  struct Case {
    int course;
    plat::Point on, off;
  };
  const Case cases[] = {
      {0, {62, 74}, {46, 60}},     // right
      {900, {46, 56}, {62, 74}},   // up
      {1800, {30, 74}, {46, 56}},  // left
      {2700, {46, 92}, {30, 74}},  // down
  };
  for (const Case& c : cases) {
    plat::Surface s(140, 115);
    DrawCourseDial(s, &picture, font.get(), c.course);
    EXPECT_EQ(s.GetPixel(c.on.x, c.on.y), kNeedle) << c.course;
    EXPECT_EQ(s.GetPixel(c.off.x, c.off.y), kDialBlue) << c.course;
  }
  // The degrees: white, with a black shadow two pixels right and down.
  plat::Surface s(140, 115);
  DrawCourseDial(s, &picture, font.get(), 457);
  int white = 0, shadowed = 0;
  for (int y = 8; y < 40; ++y) {
    for (int x = 8; x < 90; ++x) {
      if (s.GetPixel(x, y) != plat::Rgb(255, 255, 255)) continue;
      ++white;
      const plat::Colour below = s.GetPixel(x + 2, y + 2);
      // A white pixel also counts as shadowed, since text drawn later may cover its own shadow.
      shadowed += below == plat::Rgb(0, 0, 0) || below == plat::Rgb(255, 255, 255);
    }
  }
  // Requiring more than 30 white pixels keeps the shadow check from passing when no text is drawn
  // at all.
  EXPECT_GT(white, 30);
  EXPECT_EQ(shadowed, white);
}

// The dial sits at (180, 120) in the main window. Each picture is one solid colour, so a screen
// pixel tells which picture was drawn there. The pressed buttons are darker than the raised ones.
class CourseDialTest : public ControlsTest {
 protected:
  static constexpr plat::Point kAt{180, 120};

  void SetUp() override {
    ControlsTest::SetUp();
    picture_ = Solid(140, 115, kDialBlue);
    okUp_ = Solid(50, 20, plat::Rgb(0, 200, 0));
    okDown_ = Solid(50, 20, plat::Rgb(0, 100, 0));
    cancelUp_ = Solid(50, 20, plat::Rgb(200, 0, 0));
    cancelDown_ = Solid(50, 20, plat::Rgb(100, 0, 0));
    font_ = MakeFont(23);
  }
  // The input is queued before RunCourseDial because its modal loop reads the scripted input. The
  // result is the course or kCourseCancelled.
  int Run(int initial, const Events& input) {
    Script(input);
    return RunCourseDial(kAt, picture_.get(), okUp_.get(), okDown_.get(), cancelUp_.get(),
                         cancelDown_.get(), font_.get(), initial);
  }
  // A point of the dial in top-level coordinates.
  static plat::Point Dial(int x, int y) { return {kAt.x + x, kAt.y + y}; }
  // These are the centres of the button rectangles from CourseDialButtonPlaces: OK at (110, 97)
  // and Cancel at (110, 73) in dial coordinates.
  static plat::Point Ok() { return Dial(85 + 25, 87 + 10); }
  static plat::Point Cancel() { return Dial(85 + 25, 63 + 10); }

  std::unique_ptr<CDibImage> picture_, okUp_, okDown_, cancelUp_, cancelDown_;
  std::unique_ptr<plat::Font> font_;
};

// Each arrow moves the course by 10 tenths. Up and Right add, Left and Down subtract, and the
// result wraps within 0 to 3599: 0 minus 10 gives 3590, and 3595 plus 10 gives 5. Typed digits are
// whole degrees, so "45" gives 450 and "1234" gives 40. An arrow after digits works on the typed
// value (90 becomes 910), and digits after an arrow start a fresh number (2 becomes 20).
TEST_F(CourseDialTest, KeyboardTurnsTypesAndAnswers) {
  struct Case {
    int initial;
    Events keys;
    int result;
  };
  const std::vector<Case> cases = {
      {900, {K(key::Enter)}, 900},
      {900, {K(key::Up), K(key::Enter)}, 910},  // counter-clockwise
      {900, {K(key::Right), K(key::Right), K(key::Enter)}, 920},
      {900, {K(key::Left), K(key::Enter)}, 890},
      {900, {K(key::Down), K(key::Down), K(key::Enter)}, 880},
      {0, {K(key::Left), K(key::Enter)}, 3590},  // back round past zero
      {3595, {K(key::Up), K(key::Enter)}, 5},
      {900, {K('4'), K('5'), K(key::Enter)}, 450},
      {900, {K('1'), K('2'), K('3'), K('4'), K(key::Enter)}, 40},
      {900, {K('3'), K('6'), K('0'), K(key::Enter)}, 0},
      {900, {K('9'), K('0'), K(key::Up), K(key::Enter)}, 910},
      {900, {K(key::Up), K('2'), K(key::Enter)}, 20},  // an arrow ends the typed number
      {900, {K('4'), K(key::Escape)}, kCourseCancelled},
      {-10, {K(key::Enter)}, 3590},  // a start outside the circle is brought into it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.initial, c.keys), c.result) << "from " << c.initial;
    // The fixture quits when the script runs out. Quitting therefore means the dial was still open
    // when its input ended.
    ASSERT_FALSE(Quitting()) << "the dial did not close by itself";
  }
}

// The dial's centre is (46, 74). A press at (56, 64) is 10 right and 10 up, giving 450. In the
// drag, the last held point (46, 300) is straight down, giving 2700. The later unheld move to (90,
// 74) would point east, yet the course stays at 2700.
TEST_F(CourseDialTest, DraggingSetsTheCourseAndTheButtonsAnswer) {
  // Press 10 right of and 10 above the centre: 45 degrees; then OK.
  EXPECT_EQ(Run(900, {Down(Dial(56, 64)), Up(Dial(56, 64)), Down(Ok()), Up(Ok())}), 450);
  // Dragging follows the pointer, even outside the dial, until the release.
  EXPECT_EQ(Run(900, {Down(Dial(56, 64)), MoveTo(Dial(46, 100)), MoveTo(Dial(46, 300)),
                      Up(Dial(46, 300)), MoveTo(Dial(90, 74)), K(key::Enter)}),
            2700);
  // A press at (30, 74) is 16 left of the centre and sets 1800, and then Cancel answers.
  EXPECT_EQ(Run(900, {Down(Dial(30, 74)), Up(Dial(30, 74)), Down(Cancel()), Up(Cancel())}),
            kCourseCancelled);
  EXPECT_FALSE(Quitting());
}

TEST_F(CourseDialTest, ShowsTheDialAndReportsItsStart) {
  CScreenPeek peek;
  ASSERT_TRUE(peek.Arm());
  // A 20 ms wait queued ahead of Enter gives the 5 ms peek timer time to capture the screen while
  // the dial is still showing.
  plat::null::PushWait(20);
  EXPECT_EQ(Run(1800, {K(key::Enter)}), 1800);
  // The transcript holds one entry, the dial reporting its starting course.
  EXPECT_EQ(transcript_, std::vector<std::string>{"dial: 1800"});
  ASSERT_FALSE(peek.seen.Empty());
  EXPECT_EQ(peek.seen.GetPixel(kAt.x + 1, kAt.y + 110), kDialBlue);
  EXPECT_EQ(peek.seen.GetPixel(kAt.x + 30, kAt.y + 74), kNeedle);  // pointing left
  EXPECT_EQ(peek.seen.GetPixel(Ok().x, Ok().y), plat::Rgb(0, 200, 0));
  EXPECT_EQ(peek.seen.GetPixel(Cancel().x, Cancel().y), plat::Rgb(200, 0, 0));
  // Gone afterwards.
  EXPECT_EQ(ScreenAt(kAt.x + 1, kAt.y + 110), kBackground);
}

// --- the exit confirmation ---------------------------------------------------

class ExitDialogTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    picture_ = Solid(300, 120, plat::Rgb(70, 70, 70));
    yesUp_ = Solid(60, 25, plat::Rgb(0, 200, 0));
    yesDown_ = Solid(60, 25, plat::Rgb(0, 100, 0));
    // The checks below find No as 60x25 at x 32 to 91, not 70x30.
    noUp_ = Solid(70, 30, plat::Rgb(200, 0, 0));  // both buttons take Yes's size
    noDown_ = Solid(70, 30, plat::Rgb(100, 0, 0));
  }
  // The input is queued first for the modal loop. The result is true for Yes and false for No.
  bool Ask(const Events& input) {
    Script(input);
    return AskExitConfirmation(kMainWindow, picture_.get(), yesUp_.get(), yesDown_.get(),
                               noUp_.get(), noDown_.get());
  }
  // Centred: (320 - 150, 231 - 60); Yes at (300 - 60 - 32, 120 - 25 - 8), No at x 32.
  static constexpr plat::Point kCorner{170, 171};
  // Adding 30 and 12 to each button's corner lands about in the middle of a 60x25 button.
  static plat::Point YesAt() { return {kCorner.x + 208 + 30, kCorner.y + 87 + 12}; }
  static plat::Point NoAt() { return {kCorner.x + 32 + 30, kCorner.y + 87 + 12}; }

  std::unique_ptr<CDibImage> picture_, yesUp_, yesDown_, noUp_, noDown_;
};

// Clicks on the picture or on the main window neither answer nor reach the main window's command
// list. The Enter key gives the answer in the last case.
TEST_F(ExitDialogTest, YesAndNoByClickOrKey) {
  const std::vector<std::pair<Events, bool>> cases = {
      {ClickScript(YesAt()), true},
      {ClickScript(NoAt()), false},
      {{K(key::Enter)}, true},
      {{K(key::Escape)}, false},
      // Clicks on the picture itself or on the main window answer nothing.
      {{Down({kCorner.x + 150, kCorner.y + 20}), Up({kCorner.x + 150, kCorner.y + 20}),
        Down({5, 5}), Up({5, 5}), K('Y'), K(key::Enter)},
       true},
  };
  for (const auto& [input, answer] : cases) {
    EXPECT_EQ(Ask(input), answer);
    ASSERT_FALSE(Quitting());
  }
  EXPECT_TRUE(main_.commands.empty());
}

// The picture spans 170..469 by 171..290. Yes covers x 208 to 267 and No covers x 32 to 91 within
// it, and both end at y 111. Each column just past a button shows the picture again.
TEST_F(ExitDialogTest, CentredWithItsButtonsInPlace) {
  CScreenPeek peek;
  ASSERT_TRUE(peek.Arm());
  plat::null::PushWait(20);
  EXPECT_FALSE(Ask({K(key::Escape)}));
  ASSERT_FALSE(peek.seen.Empty());
  EXPECT_EQ(peek.seen.GetPixel(kCorner.x, kCorner.y), plat::Rgb(70, 70, 70));
  EXPECT_EQ(peek.seen.GetPixel(kCorner.x - 1, kCorner.y), kBackground);
  EXPECT_EQ(peek.seen.GetPixel(kCorner.x + 299, kCorner.y + 119), plat::Rgb(70, 70, 70));
  EXPECT_EQ(peek.seen.GetPixel(kCorner.x + 208, kCorner.y + 87), plat::Rgb(0, 200, 0));
  EXPECT_EQ(peek.seen.GetPixel(kCorner.x + 267, kCorner.y + 111), plat::Rgb(0, 200, 0));
  EXPECT_EQ(peek.seen.GetPixel(kCorner.x + 268, kCorner.y + 111), plat::Rgb(70, 70, 70));
  EXPECT_EQ(peek.seen.GetPixel(kCorner.x + 32, kCorner.y + 87), plat::Rgb(200, 0, 0));
  EXPECT_EQ(peek.seen.GetPixel(kCorner.x + 91, kCorner.y + 111), plat::Rgb(200, 0, 0));
  EXPECT_EQ(peek.seen.GetPixel(kCorner.x + 92, kCorner.y + 111), plat::Rgb(70, 70, 70));
}

}  // namespace
