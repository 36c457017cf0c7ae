// The pictures the career screens draw besides text: the 23 medals and the
// check mark of the options screen, each with a mask made from it (black is
// see-through).
#pragma once

#include <array>

#include "career/promotion.h"
#include "media/dib_image.h"
#include "platform/geometry.h"
#include "platform/surface.h"

class PackArchive;

class CFrontPictures {
 public:
  // Loads the 24 pictures from the bitmap pack, made ready for dc. Returns
  // how many loaded; the screens do without the others (no medal picture; a
  // plain tick for the check mark).
  int Load(const PackArchive& pack, plat::Surface* dc);
  bool MedalLoaded(int medal) const;
  // Draws a loaded medal centred on a point; returns the box it covered
  // (empty when the medal has no picture).
  plat::Rect DrawMedal(plat::Surface& back, int medal, int centreX, int centreY);
  // Draws the check mark with its top left corner at (x, y).
  void DrawCheck(plat::Surface& back, int x, int y);

 private:
  std::array<CDibImage, kMedalCount> medals_;
  std::array<CDibImage, kMedalCount> medalMasks_;
  CDibImage check_;
  CDibImage checkMask_;
};
