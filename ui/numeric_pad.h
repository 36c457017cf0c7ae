// The numeric pad: a pop-up picture with twelve keys (0 to 9, BK, OK) that
// post their commands to the main window, which keeps the typed digits.
#pragma once

#include <array>
#include <string>

#include "media/dib_image.h"
#include "platform/geometry.h"
#include "platform/window.h"
#include "ui/picture_button.h"

// The suffix of key k's face pictures ("numup%s.bmp", "numdn%s.bmp"):
// "0" .. "9", "BK" for 10 and "OK" for 11.
std::string PadFaceSuffix(int k);

class CNumericPad : public plat::Window {
 public:
  static constexpr int kKeys = 12;
  static constexpr int kBackKey = 10;
  static constexpr int kOkKey = 11;
  static constexpr int kFirstCommand = 11020;
  // The key code a dialogue receives when Escape is pressed while the pad
  // is open: a code no keyboard key has, so the dialogue knows the pad
  // asked for the cancel.
  static constexpr int kEscapeKeyCode = 2427;

  // The corner of key k inside the pad (the keys sit 10 pixels further in).
  static plat::Point KeyCorner(int k);

  // Opens the pad at `at` (top-level coordinates) with the picture's size;
  // keyFaces[k] holds key k's up and pressed faces. The faces and the
  // picture are owned elsewhere. False when the pad is open already or the
  // window cannot be made.
  bool Open(plat::Window* topLevel, plat::Point at, CDibImage* picture,
            const std::array<std::array<CDibImage*, 2>, kKeys>& keyFaces,
            plat::Window* commandTarget);
  void Close();
  bool IsOpen() const { return IsCreated(); }

  CPictureButton& Key(int k) { return keys_[static_cast<std::size_t>(k)]; }

 protected:
  void OnPaint(plat::Surface& canvas) override;

 private:
  CDibImage* picture_ = nullptr;
  std::array<CPictureButton, kKeys> keys_;
};
