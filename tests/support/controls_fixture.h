// The headless platform with a main window to put controls on, small
// pictures made on the spot, and ways to click and type at them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "media/dib_image.h"
#include "platform/font.h"
#include "platform/null_backend.h"
#include "platform/system.h"
#include "platform/window.h"
#include "tests/support/headless.h"
#include "ui/controls_transcript.h"

// The main window: it writes down the commands posted to it.
class CMainStandIn : public plat::Window {
 public:
  std::vector<int> commands;

 protected:
  void OnCommand(int id) override { commands.push_back(id); }
};

// Looks at the screen once, from a timer, while a modal loop runs.
class CScreenPeek : public plat::Window {
 public:
  plat::Surface seen;
  bool Arm() {
    if (!Create(plat::WindowKind::Popup, nullptr, plat::Rect{0, 0, 0, 0})) return false;
    SetTimer(1, 5);
    return true;
  }

 protected:
  void OnTimer(int) override {
    seen = plat::System::Get().ComposeScreen();
    KillTimer(1);
  }
};

class ControlsTest : public ::testing::Test {
 protected:
  static constexpr plat::Colour kBackground = plat::Rgb(32, 32, 32);

  void SetUp() override {
    const std::string error = StartHeadlessPlatform();
    ASSERT_TRUE(error.empty()) << error;
    plat::null::ClearScript();
    // A dialog that never closes ends the test instead of hanging it.
    plat::null::SetQuitWhenScriptEnds(true);
    ASSERT_TRUE(main_.Create(plat::WindowKind::TopLevel, nullptr, {}));
    main_.Canvas().Fill(kBackground);
    main_.Show();
    ControlsTranscript() = [this](std::string_view where, std::string_view text) {
      transcript_.push_back(std::string(where) + ": " + std::string(text));
    };
  }
  void TearDown() override {
    ControlsTranscript() = nullptr;
    plat::System::Shutdown();
  }

  // A realised picture, w x h of one colour.
  static std::unique_ptr<CDibImage> Solid(int w, int h, plat::Colour c) {
    auto image = std::make_unique<CDibImage>();
    image->CreateBlank24(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) image->SetPixelColour(x, y, c);
    image->Realize(nullptr);
    return image;
  }

  static std::unique_ptr<plat::Font> MakeFont(int height, int weight = 700) {
    return plat::Font::Create("Helvetica", height, weight);
  }

  // Input handled at once (outside modal loops).
  static void Send(const plat::InputEvent& e) {
    plat::System::Get().InjectInput(e);
    plat::System::Get().PumpPending();
  }
  static plat::InputEvent Down(plat::Point p, plat::MouseButton b = plat::MouseButton::Left) {
    return plat::InputEvent::Mouse(plat::InputEvent::Type::MouseDown, b, p);
  }
  static plat::InputEvent Up(plat::Point p, plat::MouseButton b = plat::MouseButton::Left) {
    return plat::InputEvent::Mouse(plat::InputEvent::Type::MouseUp, b, p);
  }
  static plat::InputEvent MoveTo(plat::Point p) {
    return plat::InputEvent::Mouse(plat::InputEvent::Type::MouseMove, plat::MouseButton::Left, p);
  }
  static void Click(plat::Point p) {
    Send(Down(p));
    Send(Up(p));
  }
  // Input for a modal loop that is about to run.
  static void Script(const std::vector<plat::InputEvent>& events) {
    for (const plat::InputEvent& e : events) plat::null::PushInput(e);
  }
  static std::vector<plat::InputEvent> ClickScript(plat::Point p) { return {Down(p), Up(p)}; }

  static plat::Colour ScreenAt(int x, int y) {
    return plat::System::Get().ComposeScreen().GetPixel(x, y);
  }
  static bool Quitting() { return plat::System::Get().Quitting(); }

  CMainStandIn main_;
  std::vector<std::string> transcript_;
};
