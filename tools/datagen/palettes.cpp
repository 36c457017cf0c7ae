// The data set's two palettes. Both keep the twenty colours a 256-colour
// desktop reserves at 0-9 and 246-255, and fill the rest with ramps of sixteen
// shades, so that gradients, glows and shading all find close colours.
#include <array>
#include <cmath>

#include "tools/datagen/data_set.h"
#include "tools/datagen/paint.h"

namespace art {

namespace {

struct Ramp {
  Colour dark;
  Colour mid;
  Colour light;
};

void SetEntry(plat::Palette& p, int i, Colour c) {
  p.SetEntry(i, plat::PaletteEntry{static_cast<std::uint8_t>(plat::RedOf(c)),
                                   static_cast<std::uint8_t>(plat::GreenOf(c)),
                                   static_cast<std::uint8_t>(plat::BlueOf(c)), 0});
}

void SystemColours(plat::Palette& p) {
  const std::array<Colour, 10> low = {Rgb(0, 0, 0),      Rgb(128, 0, 0),     Rgb(0, 128, 0),
                                      Rgb(128, 128, 0),  Rgb(0, 0, 128),     Rgb(128, 0, 128),
                                      Rgb(0, 128, 128),  Rgb(192, 192, 192), Rgb(192, 220, 192),
                                      Rgb(166, 202, 240)};
  const std::array<Colour, 10> high = {Rgb(255, 251, 240), Rgb(160, 160, 164), Rgb(128, 128, 128),
                                       Rgb(255, 0, 0),     Rgb(0, 255, 0),     Rgb(255, 255, 0),
                                       Rgb(0, 0, 255),     Rgb(255, 0, 255),   Rgb(0, 255, 255),
                                       Rgb(255, 255, 255)};
  for (int i = 0; i < 10; ++i) {
    SetEntry(p, i, low[static_cast<std::size_t>(i)]);
    SetEntry(p, 246 + i, high[static_cast<std::size_t>(i)]);
  }
}

// Sixteen shades from near black through the ramp's middle to its light end.
void FillRamps(plat::Palette& p, const std::vector<Ramp>& ramps) {
  int index = 10;
  for (const Ramp& r : ramps) {
    for (int k = 0; k < 16 && index < 246; ++k, ++index) {
      double t = k / 15.0;
      Colour c = t < 0.6 ? Mix(r.dark, r.mid, t / 0.6) : Mix(r.mid, r.light, (t - 0.6) / 0.4);
      SetEntry(p, index, c);
    }
  }
  // Whatever is left becomes a fine grey ramp.
  for (int k = 0; index < 246; ++k, ++index) {
    int v = 8 + k * 16;
    SetEntry(p, index, Rgb(v, v, v));
  }
}

}  // namespace

plat::Palette MakeMainPalette() {
  plat::Palette p;
  p.SetCount(256);
  SystemColours(p);
  FillRamps(p, {
                   {Rgb(6, 7, 9), Rgb(92, 98, 108), Rgb(235, 238, 242)},      // gunmetal
                   {Rgb(4, 6, 16), Rgb(40, 56, 104), Rgb(170, 190, 235)},     // navy
                   {Rgb(2, 10, 14), Rgb(20, 150, 180), Rgb(190, 250, 255)},   // cyan readouts
                   {Rgb(2, 12, 4), Rgb(40, 170, 60), Rgb(200, 255, 190)},     // green
                   {Rgb(16, 8, 0), Rgb(220, 140, 20), Rgb(255, 236, 170)},    // amber
                   {Rgb(18, 2, 2), Rgb(190, 30, 24), Rgb(255, 190, 170)},     // alert red
                   {Rgb(14, 12, 2), Rgb(210, 200, 40), Rgb(255, 255, 210)},   // yellow
                   {Rgb(14, 9, 5), Rgb(150, 110, 70), Rgb(245, 225, 190)},    // desert tan
                   {Rgb(2, 6, 20), Rgb(30, 90, 190), Rgb(170, 215, 255)},     // ocean
                   {Rgb(8, 12, 16), Rgb(150, 180, 200), Rgb(250, 252, 255)},  // ice
                   {Rgb(10, 4, 16), Rgb(120, 60, 170), Rgb(230, 200, 255)},   // violet
                   {Rgb(4, 10, 4), Rgb(60, 110, 50), Rgb(200, 230, 170)},     // forest
                   {Rgb(14, 6, 2), Rgb(200, 90, 30), Rgb(255, 210, 150)},     // fire orange
                   {Rgb(10, 8, 8), Rgb(140, 120, 110), Rgb(240, 230, 220)},   // warm grey
                   {Rgb(6, 8, 12), Rgb(70, 84, 100), Rgb(200, 214, 230)},     // blue steel
               });
  return p;
}

plat::Palette MakeMonitorPalette() {
  plat::Palette p;
  p.SetCount(256);
  SystemColours(p);
  FillRamps(p, {
                   {Rgb(4, 6, 10), Rgb(60, 72, 92), Rgb(220, 228, 240)},       // terminal steel
                   {Rgb(2, 4, 14), Rgb(24, 44, 110), Rgb(160, 185, 240)},      // command navy
                   {Rgb(2, 10, 14), Rgb(20, 150, 180), Rgb(190, 250, 255)},    // cyan
                   {Rgb(2, 12, 4), Rgb(30, 180, 70), Rgb(200, 255, 200)},      // phosphor green
                   {Rgb(16, 8, 0), Rgb(220, 150, 30), Rgb(255, 240, 180)},     // amber
                   {Rgb(18, 2, 2), Rgb(180, 30, 30), Rgb(255, 190, 180)},      // red
                   {Rgb(16, 12, 0), Rgb(215, 175, 40), Rgb(255, 248, 200)},    // gold
                   {Rgb(10, 10, 12), Rgb(170, 172, 180), Rgb(255, 255, 255)},  // silver
                   {Rgb(14, 8, 4), Rgb(170, 100, 50), Rgb(250, 215, 170)},     // bronze
                   {Rgb(2, 6, 20), Rgb(40, 90, 200), Rgb(180, 215, 255)},      // ribbon blue
                   {Rgb(10, 2, 10), Rgb(140, 40, 120), Rgb(240, 190, 230)},    // ribbon purple
                   {Rgb(4, 12, 6), Rgb(40, 120, 60), Rgb(190, 240, 200)},      // ribbon green
                   {Rgb(16, 4, 4), Rgb(150, 40, 40), Rgb(250, 200, 190)},      // ribbon crimson
                   {Rgb(10, 8, 6), Rgb(120, 110, 96), Rgb(236, 230, 220)},     // parchment
                   {Rgb(4, 8, 10), Rgb(50, 90, 100), Rgb(190, 225, 230)},      // teal
               });
  return p;
}

}  // namespace art
