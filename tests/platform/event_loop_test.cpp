// The window system on the headless backend: clock, timers, posted commands,
// pauses, routing of input, stacking and modal loops.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/null_backend.h"
#include "platform/system.h"
#include "platform/window.h"
#include "tests/support/headless.h"
#include "tests/support/scratch_dir.h"

using plat::InputEvent;
using plat::MouseButton;
using plat::Point;
using plat::Rect;
using plat::System;
using plat::Window;
using plat::WindowKind;

namespace {

// A window that writes down what happens to it.
class Recorder : public Window {
 public:
  explicit Recorder(std::string name, std::vector<std::string>* log) : name_(name), log_(log) {}
  std::function<void(int)> onCommand;
  std::function<void(int)> onTimer;
  std::function<void(int)> onKey;

 protected:
  bool OnKeyDown(int k, unsigned) override {
    log_->push_back(name_ + ":key " + plat::KeyName(k));
    if (onKey) onKey(k);
    return true;
  }
  void OnMouseDown(MouseButton b, Point p) override {
    log_->push_back(name_ + ":down " + (b == MouseButton::Right ? "R " : "L ") +
                    std::to_string(p.x) + "," + std::to_string(p.y));
  }
  void OnMouseLeave() override { log_->push_back(name_ + ":leave"); }
  void OnTimer(int id) override {
    log_->push_back(name_ + ":timer " + std::to_string(id) + " @" +
                    std::to_string(System::Get().Ticks()));
    if (onTimer) onTimer(id);
  }
  void OnCommand(int id) override {
    log_->push_back(name_ + ":cmd " + std::to_string(id));
    if (onCommand) onCommand(id);
  }

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

class EventLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string error = StartHeadlessPlatform();
    ASSERT_TRUE(error.empty()) << error;
    plat::null::ClearScript();
    plat::null::SetQuitWhenScriptEnds(true);
  }
  void TearDown() override { System::Shutdown(); }
  std::vector<std::string> log;
};

}  // namespace

TEST_F(EventLoop, PostedCommandsRunAfterTheCurrentHandlerInOrder) {
  Recorder top("top", &log);
  ASSERT_TRUE(top.Create(WindowKind::TopLevel, nullptr, {}));
  top.Show();
  top.onCommand = [&](int id) {
    if (id == 1) {
      top.PostCommand(3);
      log.push_back("end of 1");
    }
  };
  top.PostCommand(1);
  top.PostCommand(2);
  System::Get().PumpPending();
  EXPECT_EQ(log, (std::vector<std::string>{"top:cmd 1", "end of 1", "top:cmd 2", "top:cmd 3"}));
}

TEST_F(EventLoop, VirtualClockTimersAndDroppedTicks) {
  Recorder top("top", &log);
  ASSERT_TRUE(top.Create(WindowKind::TopLevel, nullptr, {}));
  top.Show();
  EXPECT_EQ(System::Get().Ticks(), 0u);
  top.SetTimer(2, 100);
  int ticks = 0;
  top.onTimer = [&](int) {
    // The second tick's handler is slow: ticks it covers are not replayed.
    if (++ticks == 2) System::Get().Pause(450);
  };
  plat::null::PushWait(600);
  EXPECT_EQ(System::Get().Run(), 0);  // the script ends: the program quits
  // Ticks at 100 and 200; that handler blocks until 650. The ticks it missed
  // come as one tick at 650, not as a burst; then every 100 ms again until
  // the 600 ms of idle time are over.
  EXPECT_EQ(log, (std::vector<std::string>{
                     "top:timer 2 @100", "top:timer 2 @200", "top:timer 2 @650", "top:timer 2 @750",
                     "top:timer 2 @850", "top:timer 2 @950", "top:timer 2 @1050"}));
  EXPECT_EQ(System::Get().Ticks(), 1050u);
}

TEST_F(EventLoop, InputDuringAPauseIsKeptAndHandledAfterIt) {
  Recorder top("top", &log);
  ASSERT_TRUE(top.Create(WindowKind::TopLevel, nullptr, {}));
  top.Show();
  top.onKey = [&](int k) {
    if (k == 'A') {
      // Something arrives while the handler is blocked in a pause.
      System::Get().InjectInput(InputEvent::Key('B'));
      System::Get().Pause(500);
      log.push_back("paused until " + std::to_string(System::Get().Ticks()));
    }
  };
  plat::null::PushInput(InputEvent::Key('A'));
  System::Get().Run();
  EXPECT_EQ(log, (std::vector<std::string>{"top:key A", "paused until 500", "top:key B"}));
}

TEST_F(EventLoop, MouseGoesToTheTopmostEnabledWindowInItsCoordinates) {
  Recorder top("top", &log);
  Recorder child("child", &log);
  Recorder grandchild("grand", &log);
  Recorder popup("popup", &log);
  ASSERT_TRUE(top.Create(WindowKind::TopLevel, nullptr, {}));
  ASSERT_TRUE(child.Create(WindowKind::Child, &top, Rect{100, 100, 100, 100}));
  ASSERT_TRUE(grandchild.Create(WindowKind::Child, &child, Rect{10, 10, 20, 20}));
  ASSERT_TRUE(popup.Create(WindowKind::Popup, &top, Rect{150, 150, 100, 100}));
  top.Show();
  child.Show();
  grandchild.Show();
  auto click = [](int x, int y) {
    System::Get().InjectInput(
        InputEvent::Mouse(InputEvent::Type::MouseDown, MouseButton::Left, Point{x, y}));
    System::Get().PumpPending();
  };
  click(5, 5);
  click(115, 115);
  click(160, 160);  // the pop-up is hidden: the child gets it
  popup.Show();
  click(160, 160);  // now the pop-up is on top
  grandchild.Enable(false);
  click(115, 115);  // a disabled child passes the click to its parent
  EXPECT_EQ(log,
            (std::vector<std::string>{"top:down L 5,5", "top:leave", "grand:down L 5,5",
                                      "grand:leave", "child:down L 60,60", "child:leave",
                                      "popup:down L 10,10", "popup:leave", "child:down L 15,15"}));
}

TEST_F(EventLoop, KeysGoToTheFocusAndModalLoopsHoldInput) {
  Recorder top("top", &log);
  Recorder dialog("dialog", &log);
  ASSERT_TRUE(top.Create(WindowKind::TopLevel, nullptr, {}));
  top.Show();
  ASSERT_TRUE(dialog.Create(WindowKind::Popup, &top, Rect{200, 200, 50, 50}));
  dialog.onKey = [&](int k) {
    if (k == plat::key::Enter) dialog.EndModal(7);
  };
  // While the dialog runs, clicks outside it are dropped and keys go to it.
  plat::null::PushInput(
      InputEvent::Mouse(InputEvent::Type::MouseDown, MouseButton::Left, Point{10, 10}));
  plat::null::PushInput(InputEvent::Key('X'));
  plat::null::PushInput(InputEvent::Key(plat::key::Enter));
  plat::null::PushInput(InputEvent::Key('Y'));
  top.PostCommand(5);
  top.onCommand = [&](int) { log.push_back("modal result " + std::to_string(dialog.RunModal())); };
  System::Get().Run();
  EXPECT_EQ(log, (std::vector<std::string>{"top:cmd 5", "dialog:key X", "dialog:key Enter",
                                           "modal result 7", "top:key Y"}));
  EXPECT_TRUE(top.HasFocus());
}

TEST_F(EventLoop, CompositionStacksCanvasesAndClipsChildren) {
  Window top;
  Window child;
  Window popup;
  ASSERT_TRUE(top.Create(WindowKind::TopLevel, nullptr, {}));
  ASSERT_TRUE(child.Create(WindowKind::Child, &top, Rect{630, 10, 20, 20}));
  ASSERT_TRUE(popup.Create(WindowKind::Popup, &top, Rect{625, 15, 10, 10}));
  top.Canvas().Fill(1);
  child.Canvas().Fill(2);
  popup.Canvas().Fill(3);
  top.Show();
  child.Show();
  const plat::Surface& s1 = System::Get().ComposeScreen();
  EXPECT_EQ(s1.Width(), 640);
  EXPECT_EQ(s1.GetPixel(629, 12), 1u);
  EXPECT_EQ(s1.GetPixel(639, 12), 2u);  // clipped at the screen's edge
  popup.Show();
  const plat::Surface& s2 = System::Get().ComposeScreen();
  EXPECT_EQ(s2.GetPixel(630, 16), 3u);  // the pop-up lies over the child
  EXPECT_EQ(s2.GetPixel(636, 16), 2u);
  child.Destroy();
  EXPECT_EQ(System::Get().ComposeScreen().GetPixel(639, 12), 1u);
}

// A headless run that takes no screenshot lets windows skip keeping their
// canvases; a screenshot asked for anyway repaints every window first, and
// frames are watched from then on.
TEST_F(EventLoop, AScreenshotOfAnUnwatchedRunShowsRepaintedWindows) {
  class Painter : public Window {
   protected:
    void OnPaint(plat::Surface& canvas) override { canvas.Fill(5); }
  };
  Painter top;
  ASSERT_TRUE(top.Create(WindowKind::TopLevel, nullptr, {}));
  top.Show();
  EXPECT_TRUE(System::Get().FramesWatched());
  System::Get().SetFramesUnwatched(true);
  EXPECT_FALSE(System::Get().FramesWatched());
  top.Canvas().Fill(9);  // left behind, as a window that skipped its copies
  ScratchDir scratch("shot_");
  ASSERT_TRUE(System::Get().SaveScreenshot((scratch.Path() / "shot.png").string()));
  EXPECT_TRUE(System::Get().FramesWatched());
  EXPECT_EQ(System::Get().ComposeScreen().GetPixel(10, 10), 5u);
}

// A window that only shows pixels kept elsewhere is not painted while no
// frame is watched; the first screenshot paints it, and its children see its
// pixels then. A window never drawn on shows black, even over a painted
// parent and after it was resized.
TEST_F(EventLoop, AWindowPaintedOnlyForFramesWaitsForTheFirstScreenshot) {
  class Copier : public Window {
   public:
    int paints = 0;

   protected:
    void OnPaint(plat::Surface& canvas) override {
      ++paints;
      canvas.Fill(7);
    }
    bool PaintedOnlyForFrames() const override { return true; }
  };
  class Borrower : public Window {
   protected:
    void OnPaint(plat::Surface& canvas) override {
      const Rect r = GetRect();
      plat::Blit(canvas, 0, 0, r.w, r.h, Parent()->Canvas(), r.x, r.y);
    }
  };
  Copier top;
  ASSERT_TRUE(top.Create(WindowKind::TopLevel, nullptr, {}));
  Borrower borrower;
  ASSERT_TRUE(borrower.Create(WindowKind::Child, &top, Rect{10, 10, 20, 20}));
  Window blank;
  ASSERT_TRUE(blank.Create(WindowKind::Child, &top, Rect{100, 10, 20, 20}));
  top.Show();
  borrower.Show();
  blank.Show();
  System::Get().SetFramesUnwatched(true);
  top.RedrawNow();
  System::Get().Pause(50);
  EXPECT_EQ(top.paints, 0);
  blank.Move(Rect{100, 10, 30, 25});

  ScratchDir scratch("shot_");
  ASSERT_TRUE(System::Get().SaveScreenshot((scratch.Path() / "shot.png").string()));
  EXPECT_EQ(top.paints, 1);
  const plat::Surface& screen = System::Get().ComposeScreen();
  EXPECT_EQ(screen.GetPixel(5, 5), 7u);
  EXPECT_EQ(screen.GetPixel(15, 15), 7u);  // the child copied the painted parent
  EXPECT_EQ(screen.GetPixel(105, 15), 0u);
  EXPECT_EQ(screen.GetPixel(128, 33), 0u);
  EXPECT_EQ(screen.GetPixel(131, 36), 7u);
  top.RedrawNow();
  EXPECT_EQ(top.paints, 2);
  // Shown but not yet painted: black over the parent.
  Window late;
  ASSERT_TRUE(late.Create(WindowKind::Child, &top, Rect{200, 10, 20, 20}));
  late.Show();
  EXPECT_EQ(System::Get().ComposeScreen().GetPixel(205, 15), 0u);
}

TEST_F(EventLoop, SoundsTakeTheirTimeOnlyWhenWaitedFor) {
  // A 22050 Hz 16-bit mono image of 0.5 s.
  std::vector<std::uint8_t> wav(44 + 22050, 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) wav[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  std::memcpy(wav.data(), "RIFF", 4);
  put32(4, static_cast<std::uint32_t>(wav.size() - 8));
  std::memcpy(wav.data() + 8, "WAVEfmt ", 8);
  put32(16, 16);
  put32(20, 1 | (1 << 16));  // PCM, mono
  put32(24, 22050);
  put32(28, 44100);
  put32(32, 2 | (16 << 16));
  std::memcpy(wav.data() + 36, "data", 4);
  put32(40, 22050);
  plat::null::ClearSoundLog();
  EXPECT_TRUE(System::Get().PlayWav(wav.data(), wav.size(), false));
  EXPECT_EQ(System::Get().Ticks(), 0u);
  EXPECT_TRUE(System::Get().PlayWav(wav.data(), wav.size(), true));
  EXPECT_EQ(System::Get().Ticks(), 500u);
  EXPECT_FALSE(System::Get().PlayWav(wav.data(), 30, true));  // truncated: not played
  ASSERT_EQ(plat::null::SoundLog().size(), 2u);
  EXPECT_EQ(plat::null::SoundLog()[1].durationMs, 500);
  EXPECT_TRUE(plat::null::SoundLog()[1].wait);
}

TEST_F(EventLoop, AnInputSourceFeedsTheGameAsTheSameScriptWould) {
  // A key, idle time while a timer ticks, a key: once queued up front as a
  // script, once handed out one item at a time by a source asked only when
  // the queue is empty. The window must see the same events at the same
  // virtual times.
  auto play = [&](bool bySource) {
    std::vector<std::string> seen;
    Recorder top("top", &seen);
    EXPECT_TRUE(top.Create(WindowKind::TopLevel, nullptr, {}));
    top.Show();
    top.SetTimer(1, 100);
    top.onKey = [&](int k) {
      seen.push_back("@" + std::to_string(System::Get().Ticks()) + " " + plat::KeyName(k));
    };
    std::vector<std::function<void()>> items = {
        [] { plat::null::PushInput(InputEvent::Key('A')); },
        [] { plat::null::PushWait(250); },
        [] { plat::null::PushInput(InputEvent::Key('B')); },
    };
    std::size_t next = 0;
    int asked = 0;
    if (bySource) {
      plat::null::SetInputSource([&] {
        ++asked;
        EXPECT_EQ(plat::null::PendingScript(), 0u);
        if (next < items.size()) items[next++]();
      });
    } else {
      for (auto& item : items) item();
    }
    System::Get().Run();
    plat::null::SetInputSource(nullptr);
    if (bySource) { EXPECT_GE(asked, 3); }
    top.Destroy();
    return seen;
  };
  const std::vector<std::string> scripted = play(false);
  System::Shutdown();
  ASSERT_TRUE(StartHeadlessPlatform().empty());
  const std::vector<std::string> sourced = play(true);
  EXPECT_EQ(sourced, scripted);
  EXPECT_EQ(scripted, (std::vector<std::string>{"top:key A", "@0 A", "top:timer 1 @100",
                                                "top:timer 1 @200", "top:key B", "@250 B"}));
}
