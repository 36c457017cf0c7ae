// The dialogs that stand in the middle of the main window.
#pragma once

#include "platform/geometry.h"

// A w x h window centred on the main window's outer rectangle, rounding as
// integer division does.
inline plat::Rect CentredOn(const plat::Rect& mainWindow, int w, int h) {
  const int left = mainWindow.x, right = mainWindow.Right();
  const int top = mainWindow.y, bottom = mainWindow.Bottom();
  return plat::Rect{(left + right) / 2 - w / 2, (top + bottom) / 2 - h / 2, w, h};
}
