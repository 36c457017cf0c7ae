// The bridge's drawing with the free data set: a whole bridge (what a new
// mission and every damage report redraw; beside it a plain copy of a
// screen), the sector view alone (every step of a move), and the long-range
// map (every time step).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bridge/bridge.h"
#include "core/game_random.h"
#include "core/mission_setup.h"
#include "media/pack_archive.h"
#include "platform/surface.h"
#include "platform/system.h"

#ifdef KV_BUILD_DATA_DIR
namespace {

class CBenchControls : public IBridgeControls {
 public:
  CBenchControls() : back_(636, 476, plat::Rgb(0, 0, 0)) {}
  void ShowGameOver(const std::string&) override {}
  void LockCommandButtons() override {}
  void PostEndOfMission() override {}
  plat::Surface& BackBuffer() override { return back_; }
  void Present(const plat::Rect&) override {}
  void Pause(int) override {}
  void ShowAnswerButton(int, const std::string&, int, int) override {}
  void HideAnswerButtons() override {}
  void OpenNumericPad(int, int) override {}
  void CloseNumericPad() override {}
  int AskCourse(int) override { return -1; }

 private:
  plat::Surface back_;
};

struct BridgeFixture {
  BridgeFixture() {
    plat::Config config;
    config.backend = plat::BackendKind::Null;
    config.audio = false;
    plat::System::Init(config);
    fonts.Create();
    auto pack = std::make_shared<PackArchive>();
    pack->OpenOnDisk(std::string(KV_BUILD_DATA_DIR) + "/bmp.pkf");
    pictures.LoadMissionPictures(pack, &controls.BackBuffer());
    GameSrand(7);
    region = std::make_unique<CRegion>();
    region->StartMission(5, 60, MissionDays(60, 5) * 100, "RIGEL II", "HOOD", 1);
    bridge = std::make_unique<CBridge>(*region, controls, pictures, fonts, BridgeLayout::For(true));
    bridge->Attach();
    bridge->PrepareShieldDisplay(std::string(KV_BUILD_DATA_DIR) + "/blank.bmp");
    region->LongRangeScan(true);
  }
  ~BridgeFixture() {
    bridge.reset();
    plat::System::Shutdown();
  }
  CBenchControls controls;
  CMissionPictures pictures;
  CGameFonts fonts;
  std::unique_ptr<CRegion> region;
  std::unique_ptr<CBridge> bridge;
};

void BM_DrawBridge(benchmark::State& state) {
  BridgeFixture f;
  for (auto _ : state) f.bridge->DrawBridge();
}
BENCHMARK(BM_DrawBridge)->Unit(benchmark::kMicrosecond);

// The yardstick for DrawBridge: a plain copy of a whole 636 x 476 screen.
void BM_CopyScreen(benchmark::State& state) {
  plat::Surface from(636, 476, plat::Rgb(10, 20, 30));
  plat::Surface to(636, 476);
  for (auto _ : state) {
    plat::Blit(to, 0, 0, 636, 476, from, 0, 0);
    benchmark::DoNotOptimize(to.Row(0));
  }
}
BENCHMARK(BM_CopyScreen)->Unit(benchmark::kMicrosecond);

void BM_DrawSectorView(benchmark::State& state) {
  BridgeFixture f;
  for (auto _ : state) benchmark::DoNotOptimize(f.bridge->DrawSectorView(false, false));
}
BENCHMARK(BM_DrawSectorView)->Unit(benchmark::kMicrosecond);

void BM_DrawLongRangeMap(benchmark::State& state) {
  BridgeFixture f;
  for (auto _ : state) f.bridge->DrawLongRangeMap();
}
BENCHMARK(BM_DrawLongRangeMap)->Unit(benchmark::kMicrosecond);

}  // namespace
#endif  // KV_BUILD_DATA_DIR
