#include "career/front_pictures.h"

#include "career/front_colours.h"
#include "media/packed_bitmap.h"

int CFrontPictures::Load(const PackArchive& pack, plat::Surface* dc) {
  int loaded = 0;
  auto load = [&](CDibImage& picture, CDibImage& mask, const char* name) {
    // The same member twice: once as it is, once turned into its mask.
    const bool ok = LoadPackedBitmap(pack, picture, dc, name, false, false) == ImageLoaded &&
                    LoadPackedBitmap(pack, mask, dc, name, true, false) == ImageLoaded &&
                    picture.DeviceSurface() != nullptr && mask.DeviceSurface() != nullptr;
    if (ok) {
      ++loaded;
    } else {
      picture = CDibImage();
      mask = CDibImage();
    }
  };
  for (int m = 0; m < kMedalCount; ++m) {
    const auto i = static_cast<std::size_t>(m);
    load(medals_[i], medalMasks_[i], Medal(m)->bitmap);
  }
  load(check_, checkMask_, "check.bmp");
  return loaded;
}

bool CFrontPictures::MedalLoaded(int medal) const {
  if (medal < 0 || medal >= kMedalCount) return false;
  return medals_[static_cast<std::size_t>(medal)].DeviceSurface() != nullptr;
}

plat::Rect CFrontPictures::DrawMedal(plat::Surface& back, int medal, int centreX, int centreY) {
  if (!MedalLoaded(medal)) return plat::Rect{};
  CDibImage& picture = medals_[static_cast<std::size_t>(medal)];
  CDibImage& mask = medalMasks_[static_cast<std::size_t>(medal)];
  const plat::Rect box{centreX - picture.GetWidth() / 2, centreY - picture.GetHeight() / 2,
                       picture.GetWidth(), picture.GetHeight()};
  picture.DrawMasked(back, mask, box.x, box.y);
  return box;
}

void CFrontPictures::DrawCheck(plat::Surface& back, int x, int y) {
  if (check_.DeviceSurface() != nullptr && checkMask_.DeviceSurface() != nullptr) {
    check_.DrawMasked(back, checkMask_, x, y);
    return;
  }
  // No picture: a plain green tick of two strokes.
  const plat::Colour ink = ColourOf(FrontColour::Green);
  for (int i = 0; i < 6; ++i) plat::FillRect(back, plat::Rect{x + 4 + i, y + 8 + i, 2, 2}, ink);
  for (int i = 0; i < 12; ++i) plat::FillRect(back, plat::Rect{x + 10 + i, y + 13 - i, 2, 2}, ink);
}
