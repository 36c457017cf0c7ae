// Lookups in a pack the size of the game's bitmap pack (a few hundred
// members). Start-up does one lookup per bitmap and every sound played does
// one, so the linear directory scan must stay cheap.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "media/pack_archive.h"

namespace {

constexpr int kMembers = 400;

PackArchive MakePack() {
  PackWriter writer;
  char name[32];
  for (int i = 1; i <= kMembers; ++i) {
    std::snprintf(name, sizeof name, "xpl%04d.bmp", i);
    writer.Add(name, std::vector<uint8_t>(16, static_cast<uint8_t>(i)));
  }
  PackArchive pack;
  pack.OpenFromMemory(writer.Build());
  return pack;
}

void BM_FindHitNearEnd(benchmark::State& state) {
  const PackArchive pack = MakePack();
  char name[64];
  std::snprintf(name, sizeof name, "\\kvibmp\\explode\\XPL%04d.BMP", kMembers - 1);
  for (auto _ : state) { benchmark::DoNotOptimize(pack.Find(name, Separators::SlashAndBackslash)); }
  if (pack.Find(name, Separators::SlashAndBackslash) == nullptr) state.SkipWithError("no hit");
}
BENCHMARK(BM_FindHitNearEnd);

void BM_FindMiss(benchmark::State& state) {
  const PackArchive pack = MakePack();
  const std::string name = "\\kvibmp\\explode\\xpl9999.bmp";
  for (auto _ : state) { benchmark::DoNotOptimize(pack.Find(name, Separators::SlashAndBackslash)); }
  if (pack.Find(name, Separators::SlashAndBackslash) != nullptr) state.SkipWithError("hit");
}
BENCHMARK(BM_FindMiss);

void BM_FindInMemorySound(benchmark::State& state) {
  const PackArchive pack = MakePack();
  char name[64];
  std::snprintf(name, sizeof name, "/kvsnd/xpl%04d.bmp", kMembers);
  size_t size = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pack.FindInMemory(name, Separators::SlashOnly, &size));
  }
  if (size != 16) state.SkipWithError("no hit");
}
BENCHMARK(BM_FindInMemorySound);

}  // namespace
