#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"
#include "platform/null_backend.h"
#include "platform/system.h"
#include "platform/window.h"
#include "tests/support/headless.h"

using plat::InputEvent;
using plat::System;

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string error = StartHeadlessPlatform();
    ASSERT_TRUE(error.empty()) << error;
    plat::null::ClearScript();
    ASSERT_TRUE(top.Create(plat::WindowKind::TopLevel, nullptr, {}));
    top.Show();
  }
  void TearDown() override { System::Shutdown(); }
  plat::Window top;
};

TEST_F(MessageBoxTest, KeysAnswerIt) {
  plat::null::PushInput(InputEvent::Key(plat::key::Enter));
  EXPECT_EQ(System::Get().MessageBox("Mission accomplished", "Korvath Deluxe",
                                     plat::MessageBoxButtons::OkCancel),
            plat::kIdOk);
  plat::null::PushInput(InputEvent::Key('Q'));  // ignored by the box
  plat::null::PushInput(InputEvent::Key(plat::key::Escape));
  EXPECT_EQ(
      System::Get().MessageBox("Really?", "Korvath Deluxe", plat::MessageBoxButtons::OkCancel),
      plat::kIdCancel);
  // The box is gone afterwards: the screen is the main window again.
  EXPECT_EQ(System::Get().ComposeScreen().GetPixel(320, 231), 0u);
}

TEST_F(MessageBoxTest, ClicksOnItsButtonsAnswerItAndTheBoxIsDrawn) {
  // Find the Cancel button by looking at the screen while the box is up:
  // a timer fires inside the modal loop and takes a look.
  struct Peek : plat::Window {
    plat::Surface seen;
    void OnTimer(int) override {
      seen = System::Get().ComposeScreen();
      KillTimer(1);
    }
  } peek;
  ASSERT_TRUE(peek.Create(plat::WindowKind::Popup, &top, plat::Rect{0, 0, 1, 1}));
  peek.SetTimer(1, 10);
  plat::null::PushWait(20);
  // The box is centred; its buttons sit on its bottom row. Click Cancel, the
  // right-hand one, by pressing and releasing on it.
  const int cx = 320 + 5 + 37;
  plat::null::SetQuitWhenScriptEnds(true);
  for (int y = 240; y < 300; y += 2) {
    plat::null::PushInput(InputEvent::Mouse(InputEvent::Type::MouseDown, plat::MouseButton::Left,
                                            plat::Point{cx, y}));
    plat::null::PushInput(
        InputEvent::Mouse(InputEvent::Type::MouseUp, plat::MouseButton::Left, plat::Point{cx, y}));
  }
  int r = System::Get().MessageBox("Abandon the mission?", "Korvath Deluxe",
                                   plat::MessageBoxButtons::OkCancel);
  EXPECT_EQ(r, plat::kIdCancel);
  ASSERT_FALSE(peek.seen.Empty());
  // The grey box covers the middle of the screen.
  EXPECT_EQ(peek.seen.GetPixel(320, 240), plat::Rgb(192, 192, 192));
}
