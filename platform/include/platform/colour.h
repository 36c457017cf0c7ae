// Screen colours. A colour value holds red in its low byte, then green, then
// blue (0x00BBGGRR); surfaces store their pixels in exactly this form, so a
// pixel read back from a surface compares equal to the colour that wrote it.
#pragma once

#include <cstdint>

namespace plat {

using Colour = std::uint32_t;

constexpr Colour Rgb(int r, int g, int b) {
  return static_cast<Colour>(r & 0xFF) | (static_cast<Colour>(g & 0xFF) << 8) |
         (static_cast<Colour>(b & 0xFF) << 16);
}
constexpr int RedOf(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

// Returned by pixel reads outside a surface.
constexpr Colour kInvalidColour = 0xFFFFFFFFu;

}  // namespace plat
