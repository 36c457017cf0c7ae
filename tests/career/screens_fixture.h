// The fixture of the career screen tests: a headless platform, a scratch
// game directory, and a front end driven as the main window drives it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "career/career_files.h"
#include "career/front_end.h"
#include "front_end_fixture.h"
#include "platform/keys.h"

inline constexpr plat::Colour kGreen = plat::Rgb(0, 255, 0);
inline constexpr plat::Colour kWhite = plat::Rgb(255, 255, 255);
inline constexpr plat::Colour kRed = plat::Rgb(255, 0, 0);
inline constexpr plat::Colour kYellow = plat::Rgb(255, 255, 0);

// The screens are checked against a black window.
class CareerScreensTest : public FrontEndFixture {
 protected:
  CareerScreensTest() : FrontEndFixture(plat::Rgb(0, 0, 0)) {}

  // Officers on file; the first one gets the given options.
  void PutOfficers(const std::vector<std::string>& names, const GameOptions& options) {
    CCareerFiles files(dir_.string());
    files.LoadCareerFiles();
    for (const std::string& n : names) ASSERT_GE(files.EnrolOfficer(n, "PASS"), 0);
    files.Options() = options;
    ASSERT_TRUE(files.SaveOptions(0));
  }

  // Logs the first officer on and leaves him at the main menu.
  void LogOn(const std::string& name) {
    MakeFrontEnd();
    fe_->StartLogon();
    for (char c : name) fe_->TextKey(c);
    fe_->TextKey(plat::key::Enter);
    RunPosted();
    for (char c : std::string("PASS")) fe_->TextKey(c);
    fe_->TextKey(plat::key::Enter);
    RunPosted();
    ASSERT_EQ(fe_->ScreenState(), FrontState::MainMenu);
  }

  void ChooseMenuItem(int item) {
    const plat::Rect p = fe_->PanelRect(FrontPanel::Small);
    fe_->FrontClick(p.x + 20, p.y + 21 * (item + 1) + 5);
    RunPosted();
  }

  plat::Point Large(int px, int py) const {
    const plat::Rect p = fe_->PanelRect(FrontPanel::Large);
    return plat::Point{p.x + px, p.y + py};
  }
  void ClickLarge(int px, int py) {
    const plat::Point at = Large(px, py);
    fe_->FrontClick(at.x, at.y);
    RunPosted();
  }

  int CountColour(const plat::Rect& r, plat::Colour c) {
    int n = 0;
    for (int y = r.y; y < r.Bottom(); ++y)
      for (int x = r.x; x < r.Right(); ++x) n += host_.BackBuffer().GetPixel(x, y) == c;
    return n;
  }
  // A band of the large panel, columns from..to, one line from row.
  plat::Rect LargeBand(int from, int to, int row) const {
    const plat::Point at = Large(from, row);
    return plat::Rect{at.x, at.y, to - from, 17};
  }
  // The middle of a line only: the tails of the line above reach into its box.
  plat::Rect LineCore(int from, int to, int row) const {
    const plat::Point at = Large(from, row + 4);
    return plat::Rect{at.x, at.y, to - from, 9};
  }
};
