// Bridge effects: one hyperspace frame of the starfield over the whole back
// buffer, and one frame of the ship's shield display halo.
#include <benchmark/benchmark.h>

#include "bridge/halo_renderer.h"
#include "bridge/starfield.h"
#include "core/game_random.h"
#include "platform/surface.h"

namespace {

constexpr int kBufferWidth = 636;
constexpr int kBufferHeight = 476;

void BM_StarfieldFrame(benchmark::State& state) {
  GameSrand(1);
  CStarfield field;
  field.InitStarfield(kBufferWidth, kBufferHeight, 400);
  plat::Surface dc(kBufferWidth, kBufferHeight);
  for (auto _ : state) {
    field.StepStarfield(dc, 4, true, true);
    benchmark::DoNotOptimize(dc.Row(0));
  }
}
BENCHMARK(BM_StarfieldFrame);

void BM_HaloDraw(benchmark::State& state) {
  CHaloRenderer halo;
  halo.PrepareHalo(52);
  plat::Surface dc(kBufferWidth, kBufferHeight);
  int angle = 0;
  for (auto _ : state) {
    halo.DrawHalo(dc, 0, 309, 0, 0, 52, angle * 22.5, 2000, 1500, 800, 300, 1, nullptr);
    angle = (angle + 1) % 16;
    benchmark::DoNotOptimize(dc.Row(309));
  }
}
BENCHMARK(BM_HaloDraw);

}  // namespace
