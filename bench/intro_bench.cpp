// The intro's animation: every frame of the free intro decoded into the
// index buffer the intro window presents, as often as the benchmark likes.
// scripts/bench-intro sets the rate beside another decoder's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "intro/flc.h"

namespace {

#ifdef KV_BUILD_DATA_DIR

void BM_DecodeFreeIntro(benchmark::State& state) {
  CFlcFile flc;
  if (flc.Open(std::string(KV_BUILD_DATA_DIR) + "/kvintro2.flc") != FlcError::None) {
    state.SkipWithError("no kvintro2.flc in the data set");
    return;
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(flc.Width()) * flc.Height());
  std::int64_t frames = 0;
  for (auto _ : state) {
    for (int i = 0; i < flc.FrameCount(); ++i) {
      if (flc.Frame(i).empty) continue;
      benchmark::DoNotOptimize(flc.DrawFrame(i, pixels));
      ++frames;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(frames);
  state.counters["frames"] = static_cast<double>(flc.FrameCount());
}
BENCHMARK(BM_DecodeFreeIntro)->Unit(benchmark::kMillisecond);

#endif

}  // namespace
