// Palette files from arbitrary bytes: the loader accepts exactly the inputs
// long enough to hold the entries, and what it accepts survives a round trip
// through the writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "media/palette_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plat::Palette palette;
  bool loaded = LoadPaletteFromMemory(data, size, &palette);
  if (loaded != (size >= kPaletteFileBytes)) std::abort();
  if (!loaded) {
    if (palette.Count() != 0) std::abort();
    return 0;
  }
  std::vector<std::uint8_t> file = EncodePaletteFile(palette);
  plat::Palette again;
  if (!LoadPaletteFromMemory(file.data(), file.size(), &again) || !(again == palette)) {
    std::abort();
  }
  return 0;
}
