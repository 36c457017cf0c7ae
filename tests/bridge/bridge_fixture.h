// A freshly generated mission on the bridge, drawn into a fake window on the
// headless platform.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bridge/bridge.h"
#include "core/game_random.h"
#include "core/mission_setup.h"
#include "fake_bridge_controls.h"
#include "platform/system.h"
#include "tests/support/headless.h"

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string error = StartHeadlessPlatform();
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_TRUE(fonts_.Create());
    region_ = std::make_unique<CRegion>();
    GameSrand(1234);
    region_->StartMission(1, 55, MissionDays(55, 1) * 100, "ANTARES I", "HOOD", 7);
    region_->state = InProgress;
    bridge_ = std::make_unique<CBridge>(*region_, controls_, pictures_, fonts_,
                                        BridgeLayout::For(fullScreen_));
    bridge_->Attach();
  }
  void TearDown() override {
    bridge_.reset();
    plat::System::Shutdown();
  }

  CMission& M() { return region_->mission; }
  plat::Rect Area() const { return bridge_->Layout().MessageArea(); }
  // Pixels of a colour inside a rectangle of the back buffer.
  int Count(const plat::Rect& r, plat::Colour c) {
    int n = 0;
    for (int y = r.y; y < r.Bottom(); ++y)
      for (int x = r.x; x < r.Right(); ++x) n += controls_.BackBuffer().GetPixel(x, y) == c;
    return n;
  }
  // One grid line of the message area from a column to a column.
  plat::Rect Cells(int line, int fromColumn, int toColumn) const {
    const plat::Rect a = Area();
    return plat::Rect{a.x + 9 * fromColumn, a.y + 15 * line + 2, 9 * (toColumn - fromColumn), 15};
  }

  bool fullScreen_ = false;
  CFakeBridgeControls controls_;
  CMissionPictures pictures_;
  CGameFonts fonts_;
  std::unique_ptr<CRegion> region_;
  std::unique_ptr<CBridge> bridge_;
};
