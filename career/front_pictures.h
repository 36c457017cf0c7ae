// The pictures the career screens draw besides text: the 23 medals and the
// check mark of the options screen, each with a mask made from it (black is
// see-through), read from the bitmap pack when first shown.
#pragma once

#include <array>
#include <memory>

#include "career/promotion.h"
#include "media/dib_image.h"
#include "platform/geometry.h"
#include "platform/surface.h"

class PackArchive;

class CFrontPictures {
 public:
  // Takes the 24 pictures' pack, each read from it and made ready for dc
  // the first time a screen shows it; the pack stays open with them.
  // Returns how many the pack holds; the screens do without the others (no
  // medal picture; a plain tick for the check mark).
  int Load(std::shared_ptr<const PackArchive> pack, plat::Surface* dc);
  // Whether the medal has a picture to show (read now if not yet).
  bool MedalLoaded(int medal) const;
  // Draws a loaded medal centred on a point; returns the box it covered
  // (empty when the medal has no picture).
  plat::Rect DrawMedal(plat::Surface& back, int medal, int centreX, int centreY);
  // Draws the check mark with its top left corner at (x, y).
  void DrawCheck(plat::Surface& back, int x, int y);

 private:
  // A picture with the mask made from it (black is see-through).
  struct Masked {
    Masked() = default;
    CDibImage picture;
    CDibImage mask;
    bool read = false;
    bool usable = false;
  };
  // The pair, read on first use; false when it cannot be shown.
  bool Ready(Masked& pair, const char* name) const;

  std::shared_ptr<const PackArchive> pack_;
  plat::Surface* dc_ = nullptr;
  // Reading a picture when it is first shown changes nothing a caller sees.
  mutable std::array<Masked, kMedalCount> medals_;
  mutable Masked check_;
};
