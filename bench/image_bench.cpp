// Picture loading and drawing: a full-window background loaded at start-up,
// the whole back buffer redrawn from one picture, and a masked sprite.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "media/bmp_writer.h"
#include "media/dib_image.h"

namespace {

// The window's background picture is 640 x 462, while the back buffer that the displays draw into
// is 636 x 476; each benchmark uses whichever size it measures.
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 462;
constexpr int kBufferWidth = 636;
constexpr int kBufferHeight = 476;

// Entry i holds i in its first two components and 255 - i in the third, so all 256 indices have
// distinct colours.
plat::Palette GreyRamp() {
  plat::Palette p;
  p.SetCount(256);
  for (int i = 0; i < 256; ++i) {
    auto v = static_cast<std::uint8_t>(i);
    p.SetEntry(i, plat::PaletteEntry{v, v, static_cast<std::uint8_t>(255 - i), 0});
  }
  return p;
}

// Returns a whole 8-bit BMP file in memory. Index (x * 3 + y * 7) & 0xFF stays in 0..255 for the
// 256-entry palette; pixel (10, 2), for instance, gets 44.
std::vector<std::uint8_t> Background8(int w, int h) {
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      indices[static_cast<std::size_t>(y) * w + x] = (x * 3 + y * 7) & 0xFF;
  return EncodeBmp8(w, h, GreyRamp(), indices.data());
}

// Pixels strictly inside radius size / 2 are coloured, the rest are 0. For size 40, r2 is 400, so
// corner (0, 0), at 800, stays black. Disc pixels never come out black because their green channel
// is always 200.
std::vector<std::uint8_t> Sprite24(int size) {
  std::vector<plat::Colour> pixels(static_cast<std::size_t>(size) * size);
  int r2 = (size / 2) * (size / 2);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int dx = x - size / 2;
      int dy = y - size / 2;
      // A disc on black: black is the transparent colour.
      pixels[static_cast<std::size_t>(y) * size + x] =
          dx * dx + dy * dy < r2 ? plat::Rgb(40 + x, 200, 60 + y) : 0;
    }
  }
  return EncodeBmp24(size, size, pixels.data());
}

// A fresh CDibImage in each iteration makes every pass a full load into an empty image.
void BM_LoadBmp8FromMemory(benchmark::State& state) {
  std::vector<std::uint8_t> file = Background8(kWindowWidth, kWindowHeight);
  plat::Surface screen(1, 1);
  for (auto _ : state) {
    CDibImage image;
    ImageResult r = image.LoadFromMemory(&screen, file.data(), file.size());
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(image.DeviceSurface());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_LoadBmp8FromMemory);

// mkstemp reserves a unique name, and the descriptor is closed at once because only the path is
// used. Either failure skips the benchmark, and the file is removed after the loop.
void BM_LoadBmp8FromFile(benchmark::State& state) {
  std::string path = (std::filesystem::temp_directory_path() / "kvbench.XXXXXX").string();
  int fd = ::mkstemp(path.data());
  if (fd < 0) {
    state.SkipWithError("no scratch file");
    return;
  }
  ::close(fd);
  std::vector<std::uint8_t> file = Background8(kWindowWidth, kWindowHeight);
  if (!WriteFileAtomically(path, file)) {
    state.SkipWithError("cannot write scratch file");
    return;
  }
  plat::Surface screen(1, 1);
  for (auto _ : state) {
    CDibImage image;
    ImageResult r = image.LoadFromFile(&screen, path, false, 0, false, 0, 0, true);
    benchmark::DoNotOptimize(r);
  }
  std::remove(path.c_str());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_LoadBmp8FromFile);

// The picture is loaded once outside the loop, so only Draw is timed. Each pass counts 636 * 476 =
// 302,736 pixels.
void BM_DrawFullBackBuffer(benchmark::State& state) {
  std::vector<std::uint8_t> file = Background8(kBufferWidth, kBufferHeight);
  plat::Surface screen(1, 1);
  CDibImage image;
  if (image.LoadFromMemory(&screen, file.data(), file.size()) != ImageLoaded) {
    state.SkipWithError("load failed");
    return;
  }
  plat::Surface backBuffer(kBufferWidth, kBufferHeight);
  for (auto _ : state) {
    benchmark::DoNotOptimize(image.Draw(backBuffer, 0, 0));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBufferWidth * kBufferHeight);
}
BENCHMARK(BM_DrawFullBackBuffer);

// Sprite and mask come from the same bytes. At (300, 200) the 40 x 40 sprite lies wholly inside
// the buffer, and each pass counts 1,600 pixels.
void BM_DrawMaskedSprite(benchmark::State& state) {
  std::vector<std::uint8_t> file = Sprite24(40);
  plat::Surface screen(1, 1);
  CDibImage sprite;
  CDibImage mask;
  if (sprite.LoadFromMemory(&screen, file.data(), file.size()) != ImageLoaded ||
      mask.LoadFromMemory(&screen, file.data(), file.size(), true, 0) != ImageLoaded) {
    state.SkipWithError("load failed");
    return;
  }
  plat::Surface backBuffer(kBufferWidth, kBufferHeight, plat::Rgb(10, 20, 30));
  for (auto _ : state) {
    benchmark::DoNotOptimize(sprite.DrawMasked(backBuffer, mask, 300, 200));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 40 * 40);
}
BENCHMARK(BM_DrawMaskedSprite);

}  // namespace
