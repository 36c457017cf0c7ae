// Start-up reads every picture of the bitmap pack once: a seek and a read per
// member, then the conversion to a screen surface. This measures that whole
// pass over a pack shaped like the game's (a few hundred small sprites and
// buttons, a few full-screen backgrounds).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "media/bmp_writer.h"
#include "media/dib_image.h"
#include "media/pack_archive.h"
#include "platform/palette.h"
#include "platform/surface.h"

namespace {

std::string MakePackFile() {
  plat::Palette pal;
  pal.SetCount(256);
  for (int i = 0; i < 256; ++i)
    pal.SetEntry(
        i, plat::PaletteEntry{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                              static_cast<std::uint8_t>(i * 7), 0});
  PackWriter writer;
  auto add = [&](const std::string& name, int w, int h) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 31);
    writer.Add(name, EncodeBmp8(w, h, pal, pixels.data()));
  };
  char name[32];
  for (int i = 0; i < 4; ++i) {
    std::snprintf(name, sizeof name, "back%d.bmp", i);
    add(name, 640, 476);
  }
  for (int i = 0; i < 300; ++i) {
    std::snprintf(name, sizeof name, "sprite%03d.bmp", i);
    add(name, 16 + i % 48, 16 + i % 32);
  }
  std::string path = (std::filesystem::temp_directory_path() / "kv_startup_bench.pkf").string();
  writer.Write(path);
  return path;
}

void BM_LoadEveryPackMember(benchmark::State& state) {
  static const std::string path = MakePackFile();
  plat::Surface screen(640, 462);
  int loaded = 0;
  for (auto _ : state) {
    PackArchive pack;
    if (!pack.OpenOnDisk(path)) {
      state.SkipWithError("cannot open the pack");
      return;
    }
    std::vector<CDibImage> images(static_cast<std::size_t>(pack.Count()));
    loaded = 0;
    for (int i = 0; i < pack.Count(); ++i) {
      const PackEntry& e = pack.Entries()[static_cast<std::size_t>(i)];
      if (!pack.MemberInBounds(e)) continue;
      if (images[static_cast<std::size_t>(i)].LoadFromPack(
              &screen, pack.File(), pack.MemberPosition(e), e.size, false, true) == ImageLoaded)
        ++loaded;
    }
    benchmark::DoNotOptimize(images.data());
  }
  if (loaded != 304) state.SkipWithError("not every member loaded");
  state.counters["members"] = loaded;
}
BENCHMARK(BM_LoadEveryPackMember)->Unit(benchmark::kMillisecond);

}  // namespace
