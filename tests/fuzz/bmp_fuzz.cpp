// Feeds arbitrary bytes to the bitmap loaders and, when they accept them,
// through every drawing and pixel path. The loaders must agree with each
// other and never touch memory outside what they were given.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "media/dib_image.h"
#include "platform/surface.h"

namespace {

// Small signed numbers taken from the input's last bytes, for draw geometry.
class Dice {
 public:
  Dice(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  int Next(int lo, int hi) {
    std::uint8_t b = size_ > 0 ? data_[(size_ - 1 - used_++ % size_)] : 0;
    return lo + b % (hi - lo + 1);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t used_ = 0;
};

void Check(bool ok) {
  if (!ok) std::abort();
}

void Exercise(CDibImage& image, CDibImage& other, Dice& dice) {
  plat::Surface target(24, 24, plat::Rgb(1, 2, 3));
  auto n = [&] { return dice.Next(-30, 30); };
  image.Draw(target, n(), n());
  image.Draw(target, n(), n(), n(), n(), n(), n(), n(), n());
  image.DrawOr(target, n(), n(), n(), n(), n(), n(), n(), n());
  image.DrawAnd(target, n(), n(), n(), n(), n(), n(), n(), n());
  image.DrawTiled(target, n(), n(), n(), n());
  image.DrawMasked(target, other, n(), n());
  image.DrawMasked(target, other, n(), n(), n(), n(), n(), n(), n(), n());
  image.DrawMasked(target, image, n(), n(), n(), n(), -1, -1, n(), n());
  image.DrawOverMask(target, other, n(), n(), n(), n(), n(), n());

  int w = image.GetWidth();
  int h = image.GetHeight();
  std::uint32_t sum = 0;
  for (int i = 0; i < 6; ++i) {
    int x = dice.Next(-2, 2) + (i % 2 ? w - 1 : 0);
    int y = dice.Next(-2, 2) + (i / 2 % 2 ? h - 1 : 0);
    sum += image.GetPixel(x, y) + image.GetPixelColour(x, y);
    image.SetPixelColour(x, y, sum);
    if (std::uint8_t* row = image.RowAddress(y)) sum += row[image.GetStride() - 1];
  }
  for (int i = -1; i <= 256; i += 37) sum += image.GetPaletteColour(i);
  image.MakeMask(sum & 1 ? 0 : DibRgb(255, 255, 255));
  image.ReplaceColour(0, sum);
  image.Realize(&target);
  image.Draw(target, 0, 0);
  if (sum == 0x12345678) image.FillBits(0x5A);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plat::Surface screen(2, 2);
  CDibImage image;
  ImageResult result = image.LoadFromMemory(&screen, data, size);
  Check(result == ImageLoaded || result == ImageCannotRead || result == ImageNotBitmap);

  // The pack path reads the same bytes through stdio and must agree.
  CDibImage packed(DibVariant::Intro);
  if (size > 0) {
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (file != nullptr) {
      ImageResult fromPack = packed.LoadFromPack(&screen, file, 0, static_cast<long>(size));
      std::fclose(file);
      Check(fromPack == result);
    }
  }
  if (result != ImageLoaded) {
    Check(image.GetWidth() == 0 && image.DeviceSurface() == nullptr && !image.HoldsDib());
    return 0;
  }

  // What a loaded image promises: its DIB lies within the bytes it came from
  // and its surface has its size.
  Check(image.GetDibSize() <= size - 14);
  Check(image.GetBitsOffset() + static_cast<std::size_t>(image.GetStride()) * image.GetHeight() <=
        image.GetDibSize());
  const plat::Surface* surface = image.DeviceSurface();
  Check(surface != nullptr && surface->Width() == image.GetWidth() &&
        surface->Height() == image.GetHeight());
  Check(packed.MakeDeviceBitmap() == *surface);

  Dice dice(data, size);
  Exercise(image, packed, dice);
  Exercise(packed, image, dice);
  return 0;
}
