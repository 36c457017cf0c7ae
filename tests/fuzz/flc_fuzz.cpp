// Arbitrary bytes three ways: as an FLC file that is opened and whose every
// frame is decoded; as the data of each chunk type decoded straight onto a
// small picture fenced by guard bytes; and as pictures that the writer
// stores and the reader must give back unchanged. Traps on a write outside
// the picture, on a reader that holds more frames than its header allows,
// and on any round trip that differs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "intro/flc.h"
#include "intro/flc_writer.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// Big enough for any picture a fuzzer input can fill, small enough to keep
// runs fast when a header asks for 4096 x 4096.
constexpr std::size_t kMaxFuzzArea = 1u << 20;

void DecodeWholeFile(const std::uint8_t* data, std::size_t size) {
  CFlcFile flc;
  if (flc.OpenFromMemory(std::vector<std::uint8_t>(data, data + size)) != FlcError::None) {
    Check(!flc.IsOpen() && flc.FrameCount() == 0);
    return;
  }
  Check(flc.FrameCount() >= 1 && flc.FrameCount() <= flc.Header().frames + 1);
  const std::size_t area = static_cast<std::size_t>(flc.Width()) * flc.Height();
  if (area > kMaxFuzzArea) return;
  std::vector<std::uint8_t> pixels(area, 0);
  for (int i = 0; i < flc.FrameCount(); ++i) {
    flc.DrawFrame(i, pixels);
    Check(flc.GetPalette(i).Count() == 256);
  }
}

void DecodeEachChunkType(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return;
  const int width = 1 + data[0] % 40;
  const int height = 1 + data[1] % 40;
  const std::span<const std::uint8_t> chunk(data + 2, size - 2);
  constexpr std::size_t kGuard = 32;
  const std::size_t area = static_cast<std::size_t>(width) * height;
  std::vector<std::uint8_t> store(kGuard + area + kGuard, 0xEE);
  for (FlcChunk type : {FlcChunk::ByteRun, FlcChunk::DeltaFlc, FlcChunk::DeltaFli, FlcChunk::Black,
                        FlcChunk::FliCopy}) {
    DecodeFlcPicture(type, chunk, FlcCanvas{store.data() + kGuard, width, height});
  }
  for (std::size_t i = 0; i < kGuard; ++i)
    Check(store[i] == 0xEE && store[store.size() - 1 - i] == 0xEE);
  plat::Palette palette;
  DecodeFlcColours(FlcChunk::Color256, chunk, &palette);
  DecodeFlcColours(FlcChunk::Color64, chunk, &palette);
  Check(palette.Count() == 256);
}

void RoundTrip(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return;
  const int width = 1 + data[0] % 17;
  const int height = 1 + data[1] % 9;
  const std::uint8_t shade = data[2];
  const std::size_t area = static_cast<std::size_t>(width) * height;
  std::vector<std::vector<std::uint8_t>> pictures;
  std::vector<plat::Palette> palettes;
  for (std::size_t at = 3; at + area <= size && pictures.size() < 8; at += area) {
    pictures.emplace_back(data + at, data + at + area);
    plat::Palette palette;
    palette.SetCount(256);
    const int k = static_cast<int>(pictures.size());
    for (int i = 0; i < 256; ++i) {
      palette.SetEntry(i, {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(shade * (k & 1)),
                           static_cast<std::uint8_t>(i ^ data[at]), 0});
    }
    palettes.push_back(palette);
  }
  if (pictures.empty()) return;

  CFlcWriter writer(width, height, 70);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    Check(writer.AddFrame(pictures[i], palettes[i]) == FlcError::None);
  }
  CFlcFile flc;
  Check(flc.OpenFromMemory(writer.Finish()) == FlcError::None);
  Check(flc.FrameCount() == static_cast<int>(pictures.size()) + 1);
  std::vector<std::uint8_t> pixels(area, 0xEE);
  for (int i = 0; i < flc.FrameCount(); ++i) {
    const std::size_t source = static_cast<std::size_t>(i) % pictures.size();
    Check(flc.DrawFrame(i, pixels) == FlcError::None);
    Check(pixels == pictures[source]);
    Check(flc.GetPalette(i) == palettes[source]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DecodeWholeFile(data, size);
  DecodeEachChunkType(data, size);
  RoundTrip(data, size);
  return 0;
}
