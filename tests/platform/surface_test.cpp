#include "platform/surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/prefault.h"

using plat::Colour;
using plat::Rgb;
using plat::Rop;
using plat::Surface;

namespace {

// A surface whose every pixel is different, so a misplaced copy shows.
Surface Numbered(int w, int h, Colour base = 0x010000) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.SetPixel(x, y, base + static_cast<Colour>(y * 16 + x));
  return s;
}

}  // namespace

TEST(Surface, RopsCombineBitForBit) {
  struct Case {
    Rop rop;
    Colour dst, src, want;
  };
  const Case cases[] = {
      {Rop::Copy, 0x00AA55F0, 0x0012345F, 0x0012345F},
      {Rop::And, 0x00AA55F0, 0x00FF0F3C, 0x00AA0530},
      {Rop::Or, 0x00AA55F0, 0x0000A00F, 0x00AAF5FF},
      // The mask idiom: AND with white keeps, AND with black clears.
      {Rop::And, 0x00123456, 0x00FFFFFF, 0x00123456},
      {Rop::And, 0x00123456, 0x00000000, 0x00000000},
  };
  for (const Case& c : cases) {
    Surface d(3, 2, c.dst);
    Surface s(3, 2, c.src);
    plat::Blit(d, 0, 0, 3, 2, s, 0, 0, c.rop);
    for (Colour p : d.Pixels()) EXPECT_EQ(p, c.want) << static_cast<int>(c.rop);
  }
}

TEST(Surface, BlitClipsOnBothSides) {
  Surface src = Numbered(4, 4);
  Surface dst(5, 5, 0);
  // Hanging off the top-left of the target and past the source's right edge.
  plat::Blit(dst, -1, -1, 6, 3, src, 1, 0);
  // Target (0,0) got source (2,1); source columns past 3 do not exist.
  EXPECT_EQ(dst.GetPixel(0, 0), src.GetPixel(2, 1));
  EXPECT_EQ(dst.GetPixel(1, 0), src.GetPixel(3, 1));
  EXPECT_EQ(dst.GetPixel(2, 0), 0u);
  EXPECT_EQ(dst.GetPixel(0, 1), src.GetPixel(2, 2));
  EXPECT_EQ(dst.GetPixel(0, 2), 0u);
  // Negative source origin shifts the target the same way.
  Surface d2(4, 4, 0);
  plat::Blit(d2, 0, 0, 4, 4, src, -2, 0);
  EXPECT_EQ(d2.GetPixel(0, 0), 0u);
  EXPECT_EQ(d2.GetPixel(2, 0), src.GetPixel(0, 0));
  EXPECT_EQ(d2.GetPixel(3, 3), src.GetPixel(1, 3));
}

TEST(Surface, OverlappingSelfCopyReadsOriginal) {
  Surface s = Numbered(6, 1);
  Surface before = s;
  plat::Blit(s, 1, 0, 5, 1, s, 0, 0);
  for (int x = 1; x < 6; ++x) EXPECT_EQ(s.GetPixel(x, 0), before.GetPixel(x - 1, 0));
}

TEST(Surface, StretchDropsAndRepeatsWholeRowsAndColumns) {
  Surface src = Numbered(4, 4);
  // Halving keeps columns and rows 0 and 2.
  Surface half(2, 2, 0);
  plat::StretchBlit(half, 0, 0, 2, 2, src, 0, 0, 4, 4);
  EXPECT_EQ(half.GetPixel(0, 0), src.GetPixel(0, 0));
  EXPECT_EQ(half.GetPixel(1, 0), src.GetPixel(2, 0));
  EXPECT_EQ(half.GetPixel(0, 1), src.GetPixel(0, 2));
  EXPECT_EQ(half.GetPixel(1, 1), src.GetPixel(2, 2));
  // Doubling repeats each pixel in a 2 x 2 block.
  Surface twice(8, 8, 0);
  plat::StretchBlit(twice, 0, 0, 8, 8, src, 0, 0, 4, 4);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(twice.GetPixel(x, y), src.GetPixel(x / 2, y / 2));
  // A negative target width mirrors.
  Surface mirror(4, 1, 0);
  plat::StretchBlit(mirror, 3, 0, -4, 1, src, 0, 0, 4, 1);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(mirror.GetPixel(x, 0), src.GetPixel(3 - x, 0));
  // With the OR combination.
  Surface orTarget(2, 2, 0x00F00000);
  plat::StretchBlit(orTarget, 0, 0, 2, 2, src, 0, 0, 4, 4, Rop::Or);
  EXPECT_EQ(orTarget.GetPixel(1, 1), 0x00F00000u | src.GetPixel(2, 2));
}

TEST(Surface, FillsFramesAndPixels) {
  Surface s(6, 5, 0);
  plat::FillRect(s, plat::Rect{-2, 1, 4, 2}, Rgb(1, 2, 3));
  EXPECT_EQ(s.GetPixel(0, 1), Rgb(1, 2, 3));
  EXPECT_EQ(s.GetPixel(1, 2), Rgb(1, 2, 3));
  EXPECT_EQ(s.GetPixel(2, 1), 0u);  // right edge excluded
  EXPECT_EQ(s.GetPixel(0, 3), 0u);  // bottom edge excluded

  Surface f(5, 4, 0);
  plat::FrameRect(f, plat::Rect{0, 0, 5, 4}, 7);
  int count = 0;
  for (Colour p : f.Pixels()) count += p == 7 ? 1 : 0;
  EXPECT_EQ(count, 2 * 5 + 2 * 2);
  EXPECT_EQ(f.GetPixel(2, 1), 0u);

  EXPECT_EQ(s.GetPixel(-1, 0), plat::kInvalidColour);
  EXPECT_EQ(s.GetPixel(6, 0), plat::kInvalidColour);
  s.SetPixel(99, 99, 5);  // ignored, no crash
}

TEST(Surface, LinesExcludeTheirEndPoint) {
  Surface s(10, 10, 0);
  plat::DrawLine(s, {1, 1}, {5, 1}, 9);
  for (int x = 1; x < 5; ++x) EXPECT_EQ(s.GetPixel(x, 1), 9u);
  EXPECT_EQ(s.GetPixel(5, 1), 0u);
  EXPECT_EQ(s.GetPixel(0, 1), 0u);

  Surface d(10, 10, 0);
  plat::DrawLine(d, {0, 0}, {4, 4}, 9);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d.GetPixel(i, i), 9u);
  EXPECT_EQ(d.GetPixel(4, 4), 0u);

  Surface w(10, 10, 0);
  plat::DrawLine(w, {2, 2}, {2, 6}, 9, 2);  // steep: second pixel to the right
  for (int y = 2; y < 6; ++y) {
    EXPECT_EQ(w.GetPixel(2, y), 9u);
    EXPECT_EQ(w.GetPixel(3, y), 9u);
  }
  EXPECT_EQ(w.GetPixel(1, 3), 0u);
}

// Every size change, small or screen-sized, growing or shrinking, leaves
// exactly width x height pixels, all of the colour asked for.
TEST(Surface, ResizeFillsEveryPixelWhateverCameBefore) {
  struct Step {
    int w, h;
    Colour fill;
  };
  const Step steps[] = {{3, 2, 0},
                        {640, 480, Rgb(9, 8, 7)},
                        {640, 480, 0},
                        {17, 5, Rgb(1, 1, 1)},
                        {800, 600, 0},
                        {0, 7, Rgb(2, 2, 2)},
                        {1024, 768, Rgb(4, 5, 6)}};
  Surface s = Numbered(5, 5);
  for (const Step& step : steps) {
    s.Resize(step.w, step.h, step.fill);
    const bool empty = step.w == 0 || step.h == 0;
    EXPECT_EQ(s.Width(), empty ? 0 : step.w);
    EXPECT_EQ(s.Height(), empty ? 0 : step.h);
    ASSERT_EQ(s.Pixels().size(), static_cast<std::size_t>(s.Width()) * s.Height());
    std::size_t wrong = 0;
    for (Colour p : s.Pixels()) wrong += p != step.fill ? 1 : 0;
    EXPECT_EQ(wrong, 0u) << step.w << " x " << step.h;
  }
}

// Buffers on each side of the sizes where the way they are allocated
// changes: every byte can be written and read back, and those on huge pages
// start on a huge page.
TEST(Surface, LargeBuffersAreWholeAtEverySize) {
  const std::size_t sizes[] = {1,
                               plat::kPrefaultBytes - 1,
                               plat::kPrefaultBytes,
                               plat::kHugeBufferBytes - 1,
                               plat::kHugeBufferBytes,
                               plat::kHugePageBytes,
                               plat::kHugePageBytes + 1,
                               3 * plat::kHugePageBytes + 5};
  std::vector<std::pair<unsigned char*, std::size_t>> held;
  for (std::size_t size : sizes) {
    auto* p = static_cast<unsigned char*>(plat::AcquireBuffer(size));
    ASSERT_NE(p, nullptr);
    if (size >= plat::kHugeBufferBytes) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % plat::kHugePageBytes, 0u) << size;
    }
    for (std::size_t i = 0; i < size; i += 4093) p[i] = static_cast<unsigned char>(i % 251);
    p[size - 1] = 0xA5;
    held.emplace_back(p, size);
  }
  // Written while every other buffer is held: none of them overlaps another.
  for (auto [p, size] : held) {
    for (std::size_t i = 0; i + 1 < size; i += 4093)
      ASSERT_EQ(p[i], static_cast<unsigned char>(i % 251)) << size << " at " << i;
    EXPECT_EQ(p[size - 1], 0xA5) << size;
    plat::ReleaseBuffer(p, size);
  }
}
