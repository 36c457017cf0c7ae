// The fixture of the career screen suites: the headless platform, a scratch
// game directory, a fake window and a front end driven as the main window
// drives it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "career/front_end.h"
#include "fake_front_end_host.h"
#include "platform/system.h"
#include "tests/support/headless.h"
#include "tests/support/scratch_dir.h"

class FrontEndFixture : public ::testing::Test {
 protected:
  explicit FrontEndFixture(plat::Colour fill = plat::Rgb(32, 32, 32)) : host_(fill) {}

  void SetUp() override {
    // Every SetUp starts from an empty game directory: a test may start over.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    const std::string error = StartHeadlessPlatform();
    ASSERT_TRUE(error.empty()) << error;
  }
  void TearDown() override {
    fe_.reset();
    plat::System::Shutdown();
  }

  // A new front end on the game directory, its background painted.
  CFrontEnd& MakeFrontEnd(bool fullScreen = false) {
    fe_ = std::make_unique<CFrontEnd>(host_, dir_.string());
    fe_->InitFrontEnd(fullScreen);
    fe_->PaintBackground();
    return *fe_;
  }

  // Runs the commands the front end posted, as the main window would.
  std::vector<int> RunPosted() { return host_.RunPosted(*fe_); }

  ScratchDir scratch_{"kv_career_"};
  const std::filesystem::path dir_ = scratch_.Path();
  CFakeFrontEndHost host_;
  std::unique_ptr<CFrontEnd> fe_;
};
