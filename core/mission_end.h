// The texts and timing of the screens shown after the ship was lost, as data
// for the screen that draws them.
#pragma once

#include <span>
#include <string_view>

struct LostShipStep {
  std::span<const std::string_view> lines;
  int pauseMs;
};

// The three steps for an end code (3 to 6); empty for any other code.
std::span<const LostShipStep> LostShipScreens(int endCode);
// Whether the screens are shown at all: codes 3 to 6, not at level 1.
bool ShowsLostShipScreens(int endCode, int level);

// Layout of those screens: white bold Courier 15 px, centred in a band of
// 636 pixels, the first line at y = 120, each further line 24 lower, 17 high.
constexpr int kLostShipFirstLineY = 120;
constexpr int kLostShipLineStep = 24;
constexpr int kLostShipLineHeight = 17;
constexpr int kLostShipBandWidth = 636;
