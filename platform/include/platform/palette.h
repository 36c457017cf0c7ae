// 256-colour logical palettes.
//
// The screen is true colour: pictures are converted through their own colour
// tables when they are loaded, so realising a palette does not change what is
// already drawn. A palette still matters to code that works with colour
// indices (8-bit pictures, the intro's frames), which maps them through it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/colour.h"

namespace plat {

struct PaletteEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t flags = 0;
  friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

class Palette {
 public:
  static constexpr int kMaxEntries = 256;
  static constexpr int kVersion = 0x300;

  Palette() = default;

  int Count() const { return count_; }
  void SetCount(int n) { count_ = n < 0 ? 0 : (n > kMaxEntries ? kMaxEntries : n); }
  const PaletteEntry& Entry(int i) const { return entries_[static_cast<std::size_t>(i & 0xFF)]; }
  void SetEntry(int i, PaletteEntry e) { entries_[static_cast<std::size_t>(i & 0xFF)] = e; }

  // The screen colour of entry i (black for an index past the count).
  Colour ColourOf(int i) const {
    if (i < 0 || i >= count_) return 0;
    const PaletteEntry& e = entries_[static_cast<std::size_t>(i)];
    return Rgb(e.red, e.green, e.blue);
  }

  friend bool operator==(const Palette&, const Palette&) = default;

 private:
  int count_ = 0;
  std::array<PaletteEntry, kMaxEntries> entries_{};
};

}  // namespace plat
