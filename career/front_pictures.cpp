/*
 * Keeps the medal and check-mark pictures of the career screens, each paired with a mask made from
 * the same pack member, and reads a pair only the first time it is asked for. Load just takes the
 * pack and the surface, clears every pair and counts the names the pack holds. Ready does the
 * reading and remembers success or failure in the pair. DrawMedal and DrawCheck both go through
 * Ready, and the check mark falls back to a drawn tick.
 */
#include "career/front_pictures.h"

#include <utility>

#include "career/front_colours.h"
#include "media/pack_archive.h"
#include "media/packed_bitmap.h"

namespace {
constexpr char kCheckPicture[] = "check.bmp";
}  // namespace

int CFrontPictures::Load(std::shared_ptr<const PackArchive> pack, plat::Surface* dc) {
  pack_ = std::move(pack);
  dc_ = dc;
  for (Masked& medal : medals_) medal = Masked();
  check_ = Masked();
  int held = 0;
  // Counts only the names the pack holds; nothing is read here.
  auto holds = [&](const char* name) {
    if (pack_ != nullptr && PackHoldsPicture(*pack_, name)) ++held;
  };
  for (int m = 0; m < kMedalCount; ++m) holds(Medal(m)->bitmap);
  holds(kCheckPicture);
  return held;
}

bool CFrontPictures::Ready(Masked& pair, const char* name) const {
  if (!pair.read) {
    pair.read = true;
    // The same member twice: once as it is, once turned into its mask.
    pair.usable = pack_ != nullptr &&
                  LoadPackedBitmap(*pack_, pair.picture, dc_, name, false, false) == ImageLoaded &&
                  LoadPackedBitmap(*pack_, pair.mask, dc_, name, true, false) == ImageLoaded &&
                  pair.picture.DeviceSurface() != nullptr && pair.mask.DeviceSurface() != nullptr;
    // The pair stays marked read, so a failed picture is not tried again and MedalLoaded keeps
    // answering false.
    if (!pair.usable) {
      pair.picture = CDibImage();
      pair.mask = CDibImage();
    }
  }
  return pair.usable;
}

bool CFrontPictures::MedalLoaded(int medal) const {
  if (medal < 0 || medal >= kMedalCount) return false;
  return Ready(medals_[static_cast<std::size_t>(medal)], Medal(medal)->bitmap);
}

plat::Rect CFrontPictures::DrawMedal(plat::Surface& back, int medal, int centreX, int centreY) {
  if (!MedalLoaded(medal)) return plat::Rect{};
  CDibImage& picture = medals_[static_cast<std::size_t>(medal)].picture;
  CDibImage& mask = medals_[static_cast<std::size_t>(medal)].mask;
  // The picture's own size centres it: a 40 x 30 medal centred on (400, 200) covers x 380 to 419
  // and y 185 to 214.
  const plat::Rect box{centreX - picture.GetWidth() / 2, centreY - picture.GetHeight() / 2,
                       picture.GetWidth(), picture.GetHeight()};
  picture.DrawMasked(back, mask, box.x, box.y);
  return box;
}

void CFrontPictures::DrawCheck(plat::Surface& back, int x, int y) {
  if (Ready(check_, kCheckPicture)) {
    check_.picture.DrawMasked(back, check_.mask, x, y);
    return;
  }
  // No picture: a plain green tick of two strokes.
  const plat::Colour ink = ColourOf(FrontColour::Green);
  // Two strokes of 2 x 2 squares: down and right from (x+4, y+8) to (x+9, y+13), then up and right
  // from (x+10, y+13) to (x+21, y+2).
  for (int i = 0; i < 6; ++i) plat::FillRect(back, plat::Rect{x + 4 + i, y + 8 + i, 2, 2}, ink);
  for (int i = 0; i < 12; ++i) plat::FillRect(back, plat::Rect{x + 10 + i, y + 13 - i, 2, 2}, ink);
}
