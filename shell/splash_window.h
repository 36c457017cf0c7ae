// The title picture shown while the game starts: five seconds, or until the
// player presses a key or a mouse button (which does not reach the game).
#pragma once

#include <string>

#include "media/dib_image.h"
#include "platform/window.h"

class CSplashWindow : public plat::Window {
 public:
  static constexpr int kShowMs = 5000;

  // Shows the picture of the file (a missing file shows nothing) over the
  // main window. In a window the top 38 rows are cut, as on the bridge.
  bool ShowSplash(const std::string& picturePath, bool fullScreen);
  void HideSplash();
  bool Showing() const { return IsCreated(); }

 protected:
  void OnPaint(plat::Surface& canvas) override;
  void OnTimer(int id) override;

 private:
  CDibImage picture_;
  bool fullScreen_ = false;
};
