// The three buttons along the bottom of the large panel on the personnel
// list and the service record.
#pragma once

#include <array>

#include "career/front_panels.h"

constexpr int kButtonRow = 278;
constexpr int kButtonBottom = 300;
constexpr int kButtonWidth = 90;
constexpr std::array<int, 3> kButtonColumn = {0, 65, 150};

enum BottomButton : int {
  kButtonUp = 0,  // the personnel list
  kButtonDown = 1,
  kButtonPrev = 0,  // the service record
  kButtonNext = 1,
  kButtonDone = 2,  // both
};

// The button at a window point, -1 for none. Where two boxes overlap the
// later button wins.
inline int BottomButtonAt(const CFrontPanels& panels, int x, int y) {
  const plat::Point p = panels.OnPanel(FrontPanel::Large, x, y);
  if (p.y < kButtonRow || p.y > kButtonBottom) return -1;
  for (int b = static_cast<int>(kButtonColumn.size()) - 1; b >= 0; --b) {
    const int left = kButtonColumn[static_cast<std::size_t>(b)];
    if (p.x >= left && p.x <= left + kButtonWidth) return b;
  }
  return -1;
}
