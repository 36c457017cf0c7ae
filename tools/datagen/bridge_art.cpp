// The bridge console: the mission screen's background picture and the lamps,
// meters and read-out backs the game lays over it.
//
// Everything here is placed to the pixel against the bridge layout: buttons,
// the long-range map, the sector view, the message screen and the lamps all
// sit in frames painted into "newmain3.bmp". The background is drawn at
// (0, 0) in full-screen mode and from row 38 in a window, so an element at
// screen y = Y0 + n sits at picture row n + 38 and the top 38 rows are only
// a decorative header.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/datagen/modules.h"
#include "tools/datagen/paint.h"
#include "tools/datagen/style.h"

namespace art {

namespace {

using plat::HAlign;
using plat::VAlign;
using namespace art::style;

constexpr double kPi = 3.14159265358979;

// --- console colours ----------------------------------------------------------
//
// Large areas use the main palette's own shades exactly (the gunmetal and navy
// ramps), and texture is made by dithering between neighbouring shades, so
// that nothing breaks into blotches when the picture is mapped to 8 bits.

// A colour ramp built the way the palette builds its ramps, so that glows
// and plates use exactly the shades the palette holds: t = 0 near black, 0.6
// the ramp's middle, 1 its light end; entry k of sixteen is At(k / 15).
struct Ramp {
  Colour dark;
  Colour mid;
  Colour light;
  Colour At(double t) const {
    t = std::clamp(t, 0.0, 1.0);
    return t < 0.6 ? Mix(dark, mid, t / 0.6) : Mix(mid, light, (t - 0.6) / 0.4);
  }
  Colour Entry(int k) const { return At(std::clamp(k, 0, 15) / 15.0); }
};
constexpr Ramp kGunRamp{Rgb(6, 7, 9), Rgb(92, 98, 108), Rgb(235, 238, 242)};
constexpr Ramp kNavyRamp{Rgb(4, 6, 16), Rgb(40, 56, 104), Rgb(170, 190, 235)};
constexpr Ramp kAmberRamp{Rgb(16, 8, 0), Rgb(220, 140, 20), Rgb(255, 236, 170)};
constexpr Ramp kRedRamp{Rgb(18, 2, 2), Rgb(190, 30, 24), Rgb(255, 190, 170)};
constexpr Ramp kGreenRamp{Rgb(2, 12, 4), Rgb(40, 170, 60), Rgb(200, 255, 190)};
constexpr Ramp kYellowRamp{Rgb(14, 12, 2), Rgb(210, 200, 40), Rgb(255, 255, 210)};
constexpr Ramp kCyanRamp{Rgb(2, 10, 14), Rgb(20, 150, 180), Rgb(190, 250, 255)};
constexpr Ramp kOceanRamp{Rgb(2, 6, 20), Rgb(30, 90, 190), Rgb(170, 215, 255)};
constexpr Ramp kTanRamp{Rgb(14, 9, 5), Rgb(150, 110, 70), Rgb(245, 225, 190)};

Colour Gun(int k) { return kGunRamp.Entry(k); }
Colour Navy(int k) { return kNavyRamp.Entry(k); }

constexpr Colour kEdgeBlack = Rgb(16, 17, 20);    // gunmetal 1
constexpr Colour kGlass = Rgb(4, 6, 16);          // navy 0
constexpr Colour kPrintInk = Rgb(148, 168, 213);  // navy 14: numbers printed on the map bezel

// Small captions: a condensed face whose spacing holds up at 9 to 14 pixels.
constexpr const char* kSmallFace = "DejaVu Sans Condensed";

// --- small painting helpers ---------------------------------------------------

void Fill(Surface& s, const Rect& r, Colour c) { plat::FillRect(s, r, c); }

double Bayer(int x, int y) {
  static constexpr int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return (m[y & 3][x & 3] + 0.5) / 16.0;
}

// Entry f of a ramp (fractional, 0 to 15), ordered-dithered between the two
// neighbouring shades so that gradients stay smooth on an 8-bit palette.
Colour Dither(const Ramp& ramp, double f, int x, int y) {
  double fl = std::floor(f);
  int k = static_cast<int>(fl);
  return ramp.Entry(f - fl > Bayer(x, y) ? k + 1 : k);
}

// Brushed metal on entry k of a ramp: long horizontal streaks a shade lighter
// or darker, and a sheen that lights the top of the panel `sheen` shades
// more than its bottom.
void Brushed(Surface& s, const Rect& r, const Ramp& ramp, int k, std::uint32_t seed,
             double grain = 1.0, double sheen = 0.0) {
  Rect c = r.Intersect(s.Bounds());
  for (int y = c.y; y < c.Bottom(); ++y) {
    Colour* row = s.Row(y);
    double v = r.h > 1 ? (y - r.y) / (r.h - 1.0) : 0.5;
    for (int x = c.x; x < c.Right(); ++x) {
      double n = ValueNoise(x * 0.045, y * 0.9, seed) - 0.5;
      n += 0.35 * (ValueNoise(x * 0.011, y * 0.04, seed + 5) - 0.5);
      // Push the streaks apart from the plain plate so that most of it stays
      // one clean shade.
      double streak = n > 0 ? std::max(0.0, n - 0.12) * 2.2 : std::min(0.0, n + 0.12) * 2.2;
      double f = k + grain * streak + sheen * (0.5 - v);
      row[x] = Dither(ramp, f, x, y);
    }
  }
}

// A raised panel on gunmetal entry k: brushed face with a two-pixel bevel.
void RaisedPanel(Surface& s, const Rect& r, int k, std::uint32_t seed) {
  Brushed(s, r, kGunRamp, k, seed);
  Bevel(s, r, Gun(k + 4), Gun(k - 4), 1, true);
  Bevel(s, Rect{r.x + 1, r.y + 1, r.w - 2, r.h - 2}, Gun(k + 2), Gun(k - 2), 1, true);
}

// A mounting recess of `width` pixels just outside r, for a part the game
// draws itself (a button, an indicator): the rim is shadowed at the top left
// and catches the light at the bottom right, with a black gap next to the part.
void Mount(Surface& s, const Rect& r, int width) {
  for (int i = width; i >= 2; --i) {
    Rect o{r.x - i, r.y - i, r.w + 2 * i, r.h + 2 * i};
    bool outer = i == width;
    Bevel(s, o, outer ? Gun(10) : Gun(9), outer ? Gun(4) : Gun(2), 1, false);
  }
  plat::FrameRect(s, Rect{r.x - 1, r.y - 1, r.w + 2, r.h + 2}, kEdgeBlack);
}

// A panel seam: a dark groove with a lit edge beside it.
void SeamV(Surface& s, int x, int y0, int y1) {
  Fill(s, Rect{x, y0, 1, y1 - y0}, kEdgeBlack);
  Fill(s, Rect{x + 1, y0, 1, y1 - y0}, Gun(10));
}

// A countersunk screw with a slot.
void Screw(Surface& s, double cx, double cy, double r = 2.3, double slot = 0.6) {
  FillCircle(s, cx + 0.4, cy + 0.5, r + 0.8, Gun(2));
  ShadeDisc(s, cx, cy, r, [](double nx, double ny, double nz) {
    double l = 0.55 + 0.5 * (-0.55 * nx - 0.6 * ny + 0.58 * nz);
    return kGunRamp.At(std::clamp(0.35 + 0.45 * l, 0.2, 0.95));
  });
  double dx = std::cos(slot) * r * 0.8;
  double dy = -std::sin(slot) * r * 0.8;
  Line(s, PointF{cx - dx, cy - dy}, PointF{cx + dx, cy + dy}, 0.9, Gun(3));
}

// A small round indicator lamp (LED) with a glow when lit.
void Led(Surface& s, double cx, double cy, double r, const Ramp& ramp, double level) {
  FillCircle(s, cx, cy, r + 1.0, Gun(1));
  if (level <= 0) {
    ShadeDisc(s, cx, cy, r, [&](double nx, double ny, double nz) {
      double l = 0.16 + 0.1 * nz - 0.05 * ny - 0.03 * nx;
      return ramp.At(l);
    });
    Blend(s, static_cast<int>(cx - r * 0.4), static_cast<int>(cy - r * 0.45), ramp.At(0.45), 0.6);
    return;
  }
  Glow(s, cx, cy, r * 3.0, Scale(ramp.At(0.6), 0.5), level * 0.6);
  ShadeDisc(s, cx, cy, r, [&](double nx, double ny, double nz) {
    double l = level * (0.62 + 0.38 * nz) - 0.04 * ny - 0.02 * nx;
    return ramp.At(l);
  });
}

// Engraved caption in the small face. Below ten pixels the engraving's two
// edges would smear the letters, so tiny captions get a plain shadow.
void Label(Surface& s, int height, const Rect& box, const std::string& text,
           HAlign h = HAlign::Centre) {
  if (height >= 10) {
    EngravedText(s, kSmallFace, height, 700, box, text, kLabelInk, kLabelShadow, kLabelHighlight,
                 h);
    return;
  }
  Text(s, kSmallFace, height, 700, Rect{box.x + 1, box.y + 1, box.w, box.h}, text, kLabelShadow, h,
       VAlign::Centre);
  Text(s, kSmallFace, height, 700, box, text, kLabelInk, h, VAlign::Centre);
}

// Darkens the plate in an L below and right of a raised part, its shadow
// under light from the top left.
void DropShadow(Surface& s, const Rect& r, int depth) {
  for (int i = 0; i < depth; ++i) {
    double k = 0.72 + 0.1 * i;
    for (int x = r.x + 1 + i; x < r.Right() + i + 1; ++x) {
      Colour c = s.GetPixel(x, r.Bottom() + i);
      if (c != plat::kInvalidColour) s.SetPixel(x, r.Bottom() + i, Scale(c, k));
    }
    for (int y = r.y + 1 + i; y < r.Bottom() + i; ++y) {
      Colour c = s.GetPixel(r.Right() + i, y);
      if (c != plat::kInvalidColour) s.SetPixel(r.Right() + i, y, Scale(c, k));
    }
  }
}

// Text in one colour (printed, not engraved).
void Print(Surface& s, int height, const Rect& box, const std::string& text, Colour c,
           HAlign h = HAlign::Centre) {
  Text(s, kSmallFace, height, 700, box, text, c, h, VAlign::Centre);
}

// The largest height up to maxHeight at which text fits the width.
int FitHeight(const std::string& text, int maxHeight, int width) {
  int h = maxHeight;
  while (h > 8 && FontOf(kSmallFace, h, 700).TextWidth(text) > width) --h;
  return h;
}

// --- lamps ----------------------------------------------------------------------
//
// All bar lamps share one housing, 94 x 36: a black outer rim, a raised metal
// bezel and a lens of 84 x 26 with rounded corners. A dark lamp is painted
// into the background picture with exactly the housing of the lit pictures,
// so that switching a lamp on or off changes nothing but the lens.

constexpr int kLampW = 94;
constexpr int kLampH = 36;
constexpr Rect kLens{5, 5, 84, 26};

void LampHousing(Surface& s, int ox, int oy) {
  Rect outer{ox, oy, kLampW, kLampH};
  Fill(s, outer, kEdgeBlack);
  Rect bezel{ox + 1, oy + 1, kLampW - 2, kLampH - 2};
  Brushed(s, bezel, kGunRamp, 8, 811, 1.0, 1.6);
  Bevel(s, bezel, Gun(12), Gun(3), 1, true);
  Bevel(s, Rect{bezel.x + 1, bezel.y + 1, bezel.w - 2, bezel.h - 2}, Gun(10), Gun(5), 1, true);
  // The lip where the lens sits.
  plat::FrameRect(s, Rect{ox + kLens.x - 1, oy + kLens.y - 1, kLens.w + 2, kLens.h + 2}, Gun(2));
}

// Whether (x, y) of the lamp lies inside the lens's rounded outline.
bool InLens(int x, int y) {
  constexpr int r = 3;
  int lx = x - kLens.x;
  int ly = y - kLens.y;
  if (lx < 0 || ly < 0 || lx >= kLens.w || ly >= kLens.h) return false;
  int cx = lx < r ? r : (lx >= kLens.w - r ? kLens.w - r - 1 : lx);
  int cy = ly < r ? r : (ly >= kLens.h - r ? kLens.h - r - 1 : ly);
  int dx = lx - cx;
  int dy = ly - cy;
  return dx * dx + dy * dy <= r * r + 1;
}

struct LampText {
  std::string top;   // small line above the word (may be empty)
  std::string word;  // the legend
  std::string sub;   // small line below the word, shown only when lit
};

// Paints the lens of a bar lamp at (ox, oy). level 0 is dark, 1 fully lit; in
// between is the dim phase of a blinking lamp.
void LampLens(Surface& s, int ox, int oy, const Ramp& ramp, double level, const LampText& t) {
  bool lit = level > 0;
  // Red turns pink when pushed to its light end; keep its middle hot instead.
  double heat = &ramp == &kRedRamp ? 0.16 : 0.28;
  for (int y = kLens.y; y < kLens.Bottom(); ++y)
    for (int x = kLens.x; x < kLens.Right(); ++x) {
      if (!InLens(x, y)) {
        s.SetPixel(ox + x, oy + y, Gun(2));
        continue;
      }
      double u = (x + 0.5 - (kLens.x + kLens.w / 2.0)) / (kLens.w / 2.0);
      double v = (y + 0.5 - (kLens.y + kLens.h / 2.0)) / (kLens.h / 2.0);
      // The bulb behind the diffuser is brightest in the middle; the glass
      // catches a soft reflection along its upper edge.
      double hot = std::exp(-(u * u * 1.2 + v * v * 1.5));
      double sheen = (v < -0.6) ? 0.07 * (1 - (v + 1) / 0.4) : 0.0;
      double tone =
          lit ? 0.46 + level * (0.14 + heat * hot) + sheen * 0.6 : 0.08 + 0.05 * hot + sheen;
      s.SetPixel(ox + x, oy + y, Dither(ramp, tone * 15, x, y));
    }
  if (lit) {
    // Light spills onto the lip and the bezel's inner edge.
    Rect lip{ox + kLens.x - 1, oy + kLens.y - 1, kLens.w + 2, kLens.h + 2};
    for (int ring = 0; ring < 2; ++ring) {
      Rect q{lip.x - ring, lip.y - ring, lip.w + 2 * ring, lip.h + 2 * ring};
      double a = (ring == 0 ? 0.45 : 0.18) * level;
      for (int x = q.x; x < q.Right(); ++x) {
        Blend(s, x, q.y, ramp.At(0.55), a);
        Blend(s, x, q.Bottom() - 1, ramp.At(0.55), a);
      }
      for (int y = q.y + 1; y < q.Bottom() - 1; ++y) {
        Blend(s, q.x, y, ramp.At(0.55), a);
        Blend(s, q.Right() - 1, y, ramp.At(0.55), a);
      }
    }
  }
  // Lit: the legend is dark paint on the glowing lens. Dark: it shows only as
  // glass a little lighter than the rest.
  Colour ink = lit ? ramp.At(0.05) : ramp.At(0.27);
  Colour inkEdge = lit ? ramp.At(std::min(1.0, 0.7 + 0.3 * level)) : ramp.At(0.03);
  auto legend = [&](const Rect& box, const std::string& text, int height) {
    Text(s, kSmallFace, height, 700, Rect{box.x + 1, box.y + 1, box.w, box.h}, text, inkEdge,
         HAlign::Centre, VAlign::Centre);
    Text(s, kSmallFace, height, 700, box, text, ink, HAlign::Centre, VAlign::Centre);
  };
  Rect lens{ox + kLens.x, oy + kLens.y, kLens.w, kLens.h};
  int wordHeight = FitHeight(t.word, 15, kLens.w - 8);
  if (!t.top.empty()) {
    legend(Rect{lens.x, lens.y + 1, lens.w, 10}, t.top, 10);
    if (!t.word.empty()) legend(Rect{lens.x, lens.y + 10, lens.w, 15}, t.word, wordHeight);
  } else {
    legend(Rect{lens.x, lens.y + 1, lens.w, 15}, t.word, wordHeight);
    if (lit && !t.sub.empty()) legend(Rect{lens.x, lens.y + 15, lens.w, 10}, t.sub, 10);
  }
}

Surface MakeLamp(const Ramp& ramp, double level, const LampText& t) {
  Surface s(kLampW, kLampH);
  LampHousing(s, 0, 0);
  LampLens(s, 0, 0, ramp, level, t);
  return s;
}

const LampText kZaldronText{"", "ZALDRON", "IN QUADRANT"};
const LampText kIntruderText{"", "INTRUDER", "ON BOARD"};
const LampText kBaseText{"", "BASE ALERT", "UNDER ATTACK"};
const LampText kBaseCriticalText{"", "BASE ALERT", "CRITICAL"};

// --- stardate meter (82 x 37) ------------------------------------------------
//
// A small instrument under the stardate: a bar gauge at the left and an arrow
// at the right show whether the kill rate is ahead of the goal, on track or
// behind. The game writes the stardate into the dark window (18,13)-(60,36).

constexpr int kMeterW = 82;
constexpr int kMeterH = 37;
constexpr Rect kMeterWindow{18, 13, 42, 23};
constexpr Rect kMeterBar{4, 13, 10, 22};
constexpr Rect kMeterArrow{64, 13, 14, 22};

void MeterHousing(Surface& s, int ox, int oy) {
  Fill(s, Rect{ox, oy, kMeterW, kMeterH}, kEdgeBlack);
  // The top two rows lie under the message screen's black; the housing
  // starts below them.
  Rect bezel{ox + 1, oy + 2, kMeterW - 2, kMeterH - 3};
  Brushed(s, bezel, kGunRamp, 8, 813);
  Bevel(s, bezel, Gun(12), Gun(3), 1, true);
  Label(s, 9, Rect{ox + 1, oy + 3, kMeterW - 2, 9}, "STARDATE");
  // The read-out window, sunk into the plate.
  auto well = [&](const Rect& r, Colour glass) {
    Rect w{ox + r.x, oy + r.y, r.w, r.h};
    Fill(s, w, glass);
    Fill(s, Rect{w.x - 1, w.y - 1, w.w + 2, 1}, Gun(1));
    Fill(s, Rect{w.x - 1, w.y, 1, w.h}, Gun(1));
    Fill(s, Rect{w.Right(), w.y, 1, w.h}, Gun(11));
  };
  well(kMeterWindow, Rgb(4, 6, 16));
  well(kMeterBar, Gun(1));
  well(kMeterArrow, Gun(1));
}

// state 0: ahead of goal, 1: on track, 2: behind.
Surface MakeMeter(int state) {
  Surface s(kMeterW, kMeterH);
  MeterHousing(s, 0, 0);
  const Ramp& ramp = state == 0 ? kGreenRamp : (state == 1 ? kAmberRamp : kRedRamp);
  // Bar gauge: five segments from the bottom.
  int lit = state == 0 ? 5 : (state == 1 ? 3 : 1);
  for (int k = 0; k < 5; ++k) {
    Rect seg{kMeterBar.x + 1, kMeterBar.Bottom() - 4 - k * 4, kMeterBar.w - 2, 3};
    bool on = k < lit;
    for (int y = seg.y; y < seg.Bottom(); ++y)
      for (int x = seg.x; x < seg.Right(); ++x) {
        double tone = on ? (y == seg.y ? 0.9 : 0.72) : (y == seg.y ? 0.22 : 0.16);
        s.SetPixel(x, y, ramp.At(tone));
      }
  }
  // Arrow: up (ahead), a level sign (on track) or down (behind), drawn large
  // and shrunk for smooth edges.
  constexpr int f = 4;
  Surface big(kMeterArrow.w * f, kMeterArrow.h * f, Gun(1));
  double cx = kMeterArrow.w * f / 2.0;
  double cy = kMeterArrow.h * f / 2.0;
  auto P = [&](double x, double y) { return PointF{cx + x * f, cy + y * f}; };
  Colour c = ramp.At(0.82);
  if (state == 0) {
    FillPolygon(big,
                {P(0, -8), P(6, -1), P(2.5, -1), P(2.5, 8), P(-2.5, 8), P(-2.5, -1), P(-6, -1)}, c);
  } else if (state == 2) {
    FillPolygon(big, {P(0, 8), P(6, 1), P(2.5, 1), P(2.5, -8), P(-2.5, -8), P(-2.5, 1), P(-6, 1)},
                c);
  } else {
    FillPolygon(big, {P(-5.5, -5), P(5.5, -5), P(5.5, -1.5), P(-5.5, -1.5)}, c);
    FillPolygon(big, {P(-5.5, 1.5), P(5.5, 1.5), P(5.5, 5), P(-5.5, 5)}, c);
  }
  Surface small = Downsample(big, f);
  plat::Blit(s, kMeterArrow.x, kMeterArrow.y, kMeterArrow.w, kMeterArrow.h, small, 0, 0);
  return s;
}

// --- switch lamps over the shield display ---------------------------------------

constexpr int kSwitchH = 17;

Surface MakeSwitchLamp(int w, const std::string& word, const Ramp& ramp, bool on) {
  Surface s(w, kSwitchH);
  Fill(s, s.Bounds(), kEdgeBlack);
  Rect face{1, 1, w - 2, kSwitchH - 2};
  Brushed(s, face, kGunRamp, 7, 817);
  Bevel(s, face, Gun(11), Gun(3), 1, true);
  Led(s, 7.5, 8.5, 3.0, ramp, on ? 1.0 : 0.0);
  // Legend window.
  Rect win{14, 3, w - 17, 11};
  Fill(s, Rect{win.x - 1, win.y - 1, win.w + 1, 1}, Gun(1));
  Fill(s, Rect{win.x - 1, win.y - 1, 1, win.h + 1}, Gun(1));
  Fill(s, Rect{win.x, win.Bottom(), win.w + 1, 1}, Gun(11));
  Fill(s, Rect{win.Right(), win.y - 1, 1, win.h + 1}, Gun(11));
  for (int y = win.y; y < win.Bottom(); ++y)
    for (int x = win.x; x < win.Right(); ++x) {
      double v = (y + 0.5 - (win.y + win.h / 2.0)) / (win.h / 2.0);
      s.SetPixel(x, y, on ? ramp.At(0.14 + 0.07 * (1 - v * v)) : Rgb(8, 12, 26));
    }
  Colour ink = on ? ramp.At(0.92) : Gun(8);
  Text(s, kSmallFace, 10, 700, Rect{win.x, win.y, win.w, win.h}, word, ink, HAlign::Centre,
       VAlign::Centre);
  return s;
}

// --- read-out back (140 x 72) ----------------------------------------------------
//
// Three dark windows for the game's white numbers (power, torpedo or mine
// stock, heading) on a small plate with their engraved names.

constexpr Rect kPowerBox{7, 19, 56, 22};
constexpr Rect kStockBox{67, 19, 56, 22};
constexpr Rect kHeadingBox{67, 45, 56, 22};

void ReadoutWindow(Surface& s, const Rect& r, const Ramp& tint) {
  // The glass fills the box exactly; its recess lies around it.
  VerticalGradient(s, r, Navy(2), Navy(0));
  plat::FrameRect(s, Rect{r.x - 1, r.y - 1, r.w + 2, r.h + 2}, kEdgeBlack);
  Fill(s, Rect{r.x - 2, r.y - 2, r.w + 4, 1}, Gun(3));
  Fill(s, Rect{r.x - 2, r.y - 1, 1, r.h + 2}, Gun(3));
  Fill(s, Rect{r.x - 1, r.Bottom() + 1, r.w + 3, 1}, Gun(11));
  Fill(s, Rect{r.Right() + 1, r.y - 1, 1, r.h + 2}, Gun(11));
  // A hair of coloured light along the glass's lower edge, the read-out's
  // own colour key.
  Fill(s, Rect{r.x + 2, r.Bottom() - 1, r.w - 4, 1}, tint.At(0.32));
}

Surface MakeReadoutBack() {
  Surface s(140, 72);
  RaisedPanel(s, Rect{0, 0, 140, 72}, 7, 821);
  ReadoutWindow(s, kPowerBox, kAmberRamp);
  ReadoutWindow(s, kStockBox, kCyanRamp);
  ReadoutWindow(s, kHeadingBox, kGreenRamp);
  Label(s, 11, Rect{kPowerBox.x, 3, kPowerBox.w, 12}, "POWER");
  Label(s, 11, Rect{kStockBox.x, 3, kStockBox.w, 12}, "TORPS");
  // Little colour keys under the names, matching the windows.
  Fill(s, Rect{kPowerBox.x + 6, 15, kPowerBox.w - 12, 1}, kAmberRamp.At(0.6));
  Fill(s, Rect{kStockBox.x + 6, 15, kStockBox.w - 12, 1}, kCyanRamp.At(0.6));
  // The free box left of the heading carries its name and points to it.
  Label(s, 11, Rect{7, 45, 48, 22}, "HEADING");
  FillPolygon(s, {PointF{56.5, 51.5}, PointF{62, 56}, PointF{56.5, 60.5}}, kGreenRamp.At(0.6));
  // Right margin: screws and a short grille.
  Screw(s, 131.5, 8.5, 2.2, 0.4);
  Screw(s, 131.5, 63.5, 2.2, 1.3);
  for (int k = 0; k < 7; ++k) {
    int y = 17 + k * 6;
    Fill(s, Rect{128, y, 8, 2}, Gun(1));
    Fill(s, Rect{128, y + 2, 8, 1}, Gun(10));
  }
  return s;
}

// --- shield display background (134 x 130, 24-bit) -------------------------------
//
// A recessed round scope. The game paints the shield halo (radius 52 about
// (72, 66)) into this picture pixel by pixel and draws the ship in its middle,
// so the inside stays dark; the ring of bearing marks, the bezel and the plate
// around them show all the time.

constexpr double kHaloX = 72.5;  // centre of the halo's middle cell
constexpr double kHaloY = 66.5;

Surface MakeShieldScope() {
  constexpr int kW = 134;
  constexpr int kH = 130;
  constexpr int kSuper = 3;
  Surface plate(kW, kH);
  Brushed(plate, plate.Bounds(), kGunRamp, 6, 831);
  Surface big(kW * kSuper, kH * kSuper);
  plat::StretchBlit(big, 0, 0, kW * kSuper, kH * kSuper, plate, 0, 0, kW, kH);
  const double k = kSuper;
  const double cx = kHaloX * k;
  const double cy = kHaloY * k;
  for (int y = 0; y < big.Height(); ++y)
    for (int x = 0; x < big.Width(); ++x) {
      double dx = (x + 0.5 - cx) / k;
      double dy = (y + 0.5 - cy) / k;
      double d = std::sqrt(dx * dx + dy * dy);
      // How much this bit of a ring faces the light from the top left.
      double facing = (-dx - dy) / (std::sqrt(2.0) * std::max(d, 1e-6));
      Colour c;
      if (d <= 56.0) {
        // Scope glass, a touch lighter toward the rim.
        double t = std::clamp((d - 40) / 16.0, 0.0, 1.0);
        c = Mix(Rgb(5, 8, 20), Rgb(10, 15, 34), t);
      } else if (d <= 57.0) {
        c = Rgb(10, 11, 14);  // shadow lip
      } else if (d <= 61.5) {
        // A rounded bezel: its inner slope faces inward, its outer slope out.
        double p = (d - 57.0) / 4.5;
        double slope = (p - 0.5) * 2;
        double l = 0.55 + 0.4 * slope * facing + 0.25 * (1 - slope * slope);
        c = kGunRamp.At(std::clamp(0.25 + 0.5 * l, 0.15, 0.9));
      } else if (d <= 62.5) {
        c = kGunRamp.At(0.2 - 0.06 * facing);  // groove into the plate
      } else {
        continue;
      }
      big.SetPixel(x, y, c);
    }
  // Bearing marks every 22.5 degrees between the halo's edge and the rim,
  // longer and brighter at the four quarters.
  for (int i = 0; i < 16; ++i) {
    double a = i * kPi / 8;
    bool major = i % 4 == 0;
    double r0 = major ? 53.2 : 54.0;
    double r1 = 55.8;
    Colour c = major ? kCyanRamp.At(0.55) : kCyanRamp.At(0.36);
    Line(big, PointF{cx + std::cos(a) * r0 * k, cy + std::sin(a) * r0 * k},
         PointF{cx + std::cos(a) * r1 * k, cy + std::sin(a) * r1 * k}, (major ? 1.2 : 0.9) * k, c);
  }
  // Faint range rings and a cross inside: the face of the scope before the
  // game lays the halo over it.
  for (double r : {18.0, 36.0})
    FillRing(big, cx, cy, r * k + 0.5 * k, r * k - 0.5 * k, Rgb(14, 24, 48));
  Line(big, PointF{cx - 52 * k, cy}, PointF{cx + 52 * k, cy}, 0.8 * k, Rgb(12, 20, 42));
  Line(big, PointF{cx, cy - 52 * k}, PointF{cx, cy + 52 * k}, 0.8 * k, Rgb(12, 20, 42));
  Surface s = Downsample(big, kSuper);
  // The plate's edges where the display meets the console.
  Fill(s, Rect{0, 0, 1, kH}, Gun(10));
  Fill(s, Rect{kW - 1, 0, 1, kH}, Gun(3));
  Screw(s, 6.5, 121.5, 2.2, 0.3);
  Screw(s, 126.5, 121.5, 2.2, 1.1);
  Screw(s, 6.5, 19.5, 2.2, 0.9);
  // The halo code tells picture pixels from empty ones by pure black, so
  // none may be.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (s.GetPixel(x, y) == Rgb(0, 0, 0)) s.SetPixel(x, y, Rgb(2, 3, 8));
  return s;
}

// --- the bridge background (640 x 476) ------------------------------------------
//
// Picture rows: 0-37 header (full screen only), 38-66 button row, 63-263
// long-range map, sector view and system buttons, 264-438 read-outs, shield
// display and message screen, 439-475 lamp row.

// Parts the game draws, in picture coordinates.
constexpr Rect kOpButton{11, 38, 116, 25};
constexpr Rect kCompButton{172, 38, 116, 25};
constexpr Rect kGroupButtons{330, 41, 190, 24};  // three buttons 60 wide, 5 apart
constexpr Rect kWaitIndicator{530, 42, 79, 19};
constexpr int kSystemX[2] = {520, 574};
constexpr int kSystemTop = 69;
constexpr int kCellX = 22, kCellY = 81, kCellW = 30, kCellH = 18;
constexpr Rect kSectorView{341, 84, 160, 160};
constexpr Rect kSectorFrame{327, 71, 186, 190};
constexpr Rect kReadoutAt{4, 268, 140, 72};
constexpr Rect kMessageArea{150, 271, 477, 169};
constexpr int kLampRow = 439;
constexpr int kConditionX = 141, kZaldronX = 237, kIntruderX = 341, kBaseX = 447;
constexpr Rect kMeterAt{553, 438, kMeterW, kMeterH};

void PaintHeader(Surface& s) {
  Brushed(s, Rect{0, 0, 640, 36}, kGunRamp, 6, 901, 1.0, 1.6);
  Fill(s, Rect{0, 0, 640, 1}, kEdgeBlack);
  Fill(s, Rect{0, 1, 640, 1}, Gun(9));
  Fill(s, Rect{0, 33, 640, 1}, Gun(8));
  Fill(s, Rect{0, 34, 640, 2}, Gun(2));

  // Name plaque: brushed brass with the class engraved.
  Rect plaque{196, 5, 248, 25};
  Fill(s, Rect{plaque.x - 1, plaque.y - 1, plaque.w + 2, plaque.h + 2}, kEdgeBlack);
  Brushed(s, plaque, kTanRamp, 11, 905, 1.0, 1.5);
  Bevel(s, plaque, kTanRamp.Entry(14), kTanRamp.Entry(5), 1, true);
  Bevel(s, Rect{plaque.x + 3, plaque.y + 3, plaque.w - 6, plaque.h - 6}, kTanRamp.Entry(8),
        kTanRamp.Entry(13), 1, true);
  Rect tb{plaque.x, plaque.y, plaque.w, plaque.h};
  Text(s, kTitleFace, 17, 700, Rect{tb.x + 1, tb.y + 1, tb.w, tb.h}, "U.G.A. HEAVY CRUISER",
       kTanRamp.Entry(14), HAlign::Centre, VAlign::Centre);
  Text(s, kTitleFace, 17, 700, tb, "U.G.A. HEAVY CRUISER", kTanRamp.Entry(2), HAlign::Centre,
       VAlign::Centre);
  Screw(s, plaque.x + 7.5, plaque.y + 12.5, 2.0, 0.5);
  Screw(s, plaque.Right() - 7.5, plaque.y + 12.5, 2.0, 1.2);

  // Vent grilles at both ends.
  auto grille = [&](int x0, int x1) {
    Fill(s, Rect{x0 - 1, 8, x1 - x0 + 1, 1}, Gun(3));
    Fill(s, Rect{x0 - 1, 26, x1 - x0 + 1, 1}, Gun(10));
    for (int x = x0; x < x1; x += 4) {
      Fill(s, Rect{x, 9, 2, 17}, Gun(1));
      Fill(s, Rect{x + 2, 9, 1, 17}, Gun(9));
    }
  };
  grille(12, 64);
  grille(576, 628);
  Screw(s, 6.5, 17.5);
  Screw(s, 70.5, 17.5, 2.3, 1.0);
  Screw(s, 569.5, 17.5, 2.3, 0.2);
  Screw(s, 633.5, 17.5, 2.3, 1.4);

  // Engraved deck names with small status lights.
  Label(s, 11, Rect{84, 5, 104, 12}, "COMMAND DECK", HAlign::Left);
  Label(s, 11, Rect{452, 5, 104, 12}, "MAIN BRIDGE", HAlign::Right);
  const Ramp* lights[4] = {&kGreenRamp, &kGreenRamp, &kAmberRamp, &kGreenRamp};
  for (int i = 0; i < 4; ++i) {
    Led(s, 88.5 + i * 10, 24.5, 2.2, *lights[i], i == 2 ? 0.0 : 0.85);
    Led(s, 523.5 + i * 10, 24.5, 2.2, *lights[3 - i], i == 1 ? 0.0 : 0.85);
  }
  Print(s, 10, Rect{128, 19, 56, 11}, "DECK 01", Gun(10), HAlign::Left);
  Print(s, 10, Rect{456, 19, 60, 11}, "STN A", Gun(10), HAlign::Right);
}

void PaintButtonRow(Surface& s) {
  Mount(s, kOpButton, 3);
  Mount(s, kCompButton, 3);
  // The three command-group buttons share one recess.
  Mount(s, kGroupButtons, 3);
  Fill(s, kGroupButtons, Gun(1));
  Mount(s, kWaitIndicator, 3);
  // Vent slots between the menu buttons and beside the group.
  auto slots = [&](int x0, int n) {
    for (int i = 0; i < n; ++i) {
      int x = x0 + i * 5;
      Fill(s, Rect{x, 43, 2, 15}, Gun(1));
      Fill(s, Rect{x + 2, 43, 1, 15}, Gun(10));
    }
  };
  slots(138, 5);
  slots(299, 4);
  Screw(s, 4.5, 50.5, 2.0, 0.7);
  Screw(s, 619.5, 51.5, 2.0, 0.3);
  Led(s, 629.5, 51.5, 2.0, kGreenRamp, 0.8);
}

void PaintLongRangeMap(Surface& s) {
  // The map panel: a navy inlay carrying the printed row and column numbers,
  // with the dark chart glass sunk into it.
  Rect inlay = Rect::FromEdges(1, 66, 325, 264);
  Brushed(s, inlay, kNavyRamp, 5, 911, 0.7);
  Bevel(s, inlay, Gun(2), Gun(9), 1, false);
  Rect glass = Rect::FromEdges(20, 79, 324, 263);
  Fill(s, glass, kGlass);
  Bevel(s, glass, Gun(1), Navy(10), 1, false);
  Bevel(s, Rect{glass.x + 1, glass.y + 1, glass.w - 2, glass.h - 2}, Rgb(2, 3, 8), Navy(2), 1,
        false);
  // A faint dotted grid on the cell edges; the cells stay dark for the codes.
  for (int c = 0; c <= 10; ++c) {
    int x = kCellX + c * kCellW - (c == 10 ? 1 : 0);
    for (int y = kCellY; y < kCellY + 10 * kCellH; ++y)
      s.SetPixel(x, y, (y % 2 == 0) ? Navy(3) : Navy(1));
  }
  for (int r = 0; r <= 10; ++r) {
    int y = kCellY + r * kCellH - (r == 10 ? 1 : 0);
    for (int x = kCellX; x < kCellX + 10 * kCellW; ++x)
      s.SetPixel(x, y, (x % 2 == 0) ? Navy(3) : Navy(1));
  }
  // Small crosses where the lines meet, as on a plotting chart.
  for (int r = 1; r < 10; ++r)
    for (int c = 1; c < 10; ++c) {
      int x = kCellX + c * kCellW;
      int y = kCellY + r * kCellH;
      for (int d : {-1, 1}) {
        s.SetPixel(x + d, y, Navy(6));
        s.SetPixel(x, y + d, Navy(6));
      }
      s.SetPixel(x, y, Navy(9));
    }
  // Column numbers above, row numbers to the left.
  for (int i = 0; i < 10; ++i) {
    std::string n = std::to_string(i + 1);
    Rect col{kCellX + i * kCellW, 67, kCellW, 12};
    Print(s, 11, Rect{col.x + 1, col.y + 1, col.w, col.h}, n, Navy(1));
    Print(s, 11, col, n, kPrintInk);
    Rect row{1, kCellY + i * kCellH, 19, kCellH};
    Print(s, 11, Rect{row.x + 1, row.y + 1, row.w, row.h}, n, Navy(1));
    Print(s, 11, row, n, kPrintInk);
  }
  // The corner names the chart.
  Print(s, 9, Rect{2, 68, 18, 10}, "LRS", kCyanRamp.At(0.6));
}

void PaintSectorFrame(Surface& s) {
  Rect f = kSectorFrame;
  DropShadow(s, Rect{f.x - 1, f.y - 1, f.w + 2, f.h + 2}, 2);
  Fill(s, Rect{f.x - 1, f.y - 1, f.w + 2, f.h + 2}, kEdgeBlack);
  Brushed(s, f, kGunRamp, 8, 921, 1.0, 2.0);
  Bevel(s, f, Gun(12), Gun(2), 1, true);
  Bevel(s, Rect{f.x + 1, f.y + 1, f.w - 2, f.h - 2}, Gun(10), Gun(5), 1, true);
  // The lip sloping down into the screen.
  Rect v = kSectorView;
  const Colour darks[3] = {kEdgeBlack, Gun(3), Gun(5)};
  const Colour lights[3] = {Gun(6), Gun(10), Gun(11)};
  for (int i = 1; i <= 3; ++i) {
    Rect o{v.x - i, v.y - i, v.w + 2 * i, v.h + 2 * i};
    Bevel(s, o, lights[i - 1], darks[i - 1], 1, false);
  }
  Fill(s, v, Rgb(0, 0, 0));
  // Cell ticks along three sides of the glass (the fourth carries the
  // frame's name), the middle ones in amber.
  for (int i = 0; i <= 10; ++i) {
    int x = v.x + i * 16 - (i == 10 ? 1 : 0);
    int y = v.y + i * 16 - (i == 10 ? 1 : 0);
    bool mid = i == 5;
    Colour tick = mid ? kAmberRamp.At(0.7) : Gun(3);
    int len = mid ? 3 : 2;
    Fill(s, Rect{x, v.y - 4 - len + 1, 1, len}, tick);
    Fill(s, Rect{v.x - 4 - len + 1, y, len, 1}, tick);
    Fill(s, Rect{v.Right() + 4, y, len, 1}, tick);
  }
  Screw(s, 333.5, 77.5, 2.2, 0.5);
  Screw(s, 506.5, 77.5, 2.2, 1.2);
  Screw(s, 333.5, 253.5, 2.2, 0.9);
  Screw(s, 506.5, 253.5, 2.2, 0.2);
  Label(s, 10, Rect{v.x, 248, v.w, 11}, "SECTOR VIEW");
}

void PaintSystemPanel(Surface& s) {
  Rect panel = Rect::FromEdges(515, 67, 640, 265);
  Brushed(s, panel, kGunRamp, 6, 931, 1.0, 1.4);
  Bevel(s, panel, Gun(10), Gun(2), 1, true);
  for (int col = 0; col < 2; ++col) {
    Rect well{kSystemX[col], kSystemTop, 48, 27 * 6 + 24};
    Mount(s, well, 2);
    Fill(s, well, Gun(1));
  }
  // The right margin: a ribbed grip between two screws.
  Screw(s, 628.5, 74.5, 2.0, 0.5);
  Screw(s, 628.5, 249.5, 2.0, 1.0);
  for (int y = 84; y < 242; y += 4) {
    Fill(s, Rect{625, y, 7, 2}, Gun(2));
    Fill(s, Rect{625, y + 2, 7, 1}, Gun(10));
  }
  Label(s, 9, Rect{kSystemX[0], 256, 102, 9}, "SHIP SYSTEMS");
}

void PaintMessageFrame(Surface& s) {
  Rect m = kMessageArea;
  Rect outer = Rect::FromEdges(m.x - 6, m.y - 6, m.Right() + 7, kLampRow);
  Brushed(s, outer, kGunRamp, 8, 941, 1.0, 1.4);
  Fill(s, Rect{outer.x, outer.y, outer.w, 1}, Gun(12));
  Fill(s, Rect{outer.x, outer.y, 1, outer.h}, Gun(12));
  Fill(s, Rect{outer.Right() - 1, outer.y, 1, outer.h}, Gun(2));
  // The lip into the screen: shadowed at the top and left, lit at the right.
  const Colour darks[3] = {kEdgeBlack, Gun(3), Gun(5)};
  const Colour lights[3] = {Gun(6), Gun(10), Gun(11)};
  for (int i = 1; i <= 3; ++i) {
    Fill(s, Rect{m.x - i, m.y - i, m.w + 2 * i, 1}, darks[i - 1]);
    Fill(s, Rect{m.x - i, m.y - i, 1, m.h + i}, darks[i - 1]);
    Fill(s, Rect{m.Right() - 1 + i, m.y - i + 1, 1, m.h + i - 1}, lights[i - 1]);
  }
  Fill(s, m, Rgb(0, 0, 0));
  Screw(s, 146.5, 267.5, 1.7, 0.6);
  Screw(s, 630.5, 267.5, 1.7, 1.2);
}

void PaintLeftColumn(Surface& s) {
  Rect col = Rect::FromEdges(0, 264, 144, 476);
  Brushed(s, col, kGunRamp, 6, 951, 1.0, 1.2);
  Fill(s, Rect{0, 264, 144, 1}, Gun(10));
  Mount(s, kReadoutAt, 2);
  Fill(s, kReadoutAt, Gun(2));
  // The strip between the shield display and the message screen.
  SeamV(s, 134, 342, kLampRow);
}

void PaintLampRow(Surface& s) {
  Rect row = Rect::FromEdges(134, kLampRow, 640, 476);
  Brushed(s, row, kGunRamp, 5, 961, 1.0, 1.2);
  Fill(s, Rect{134, kLampRow, 506, 1}, kEdgeBlack);
  Screw(s, 336.0, 457.5, 2.0, 0.4);
  Screw(s, 441.0, 457.5, 2.0, 1.1);
  Screw(s, 547.0, 457.5, 2.0, 0.8);
  // Dark lamps: the same housings the lit pictures have.
  LampHousing(s, kConditionX, kLampRow);
  LampLens(s, kConditionX, kLampRow, kGreenRamp, 0.0, LampText{"CONDITION", "", ""});
  LampHousing(s, kZaldronX, kLampRow);
  LampLens(s, kZaldronX, kLampRow, kAmberRamp, 0.0, kZaldronText);
  LampHousing(s, kIntruderX, kLampRow);
  LampLens(s, kIntruderX, kLampRow, kRedRamp, 0.0, kIntruderText);
  LampHousing(s, kBaseX, kLampRow);
  LampLens(s, kBaseX, kLampRow, kAmberRamp, 0.0, kBaseText);
  MeterHousing(s, kMeterAt.x, kMeterAt.y);
}

Surface MakeBridge() {
  Surface s(640, 476);
  Brushed(s, s.Bounds(), kGunRamp, 7, 900, 1.0, 0.8);
  PaintHeader(s);
  // The main console plate starts below the header's channel.
  Fill(s, Rect{0, 36, 640, 1}, kEdgeBlack);
  Fill(s, Rect{0, 37, 640, 1}, Gun(10));
  PaintLongRangeMap(s);
  PaintSystemPanel(s);
  PaintSectorFrame(s);
  PaintButtonRow(s);
  PaintLeftColumn(s);
  PaintMessageFrame(s);
  PaintLampRow(s);
  return s;
}

}  // namespace

void AddBridgePictures(DataSet& ds) {
  ds.AddPicture("newmain3.bmp", MakeBridge());

  struct Condition {
    const char* name;
    const Ramp* ramp;
    const char* word;
  };
  const Condition conditions[] = {{"c_green.bmp", &kGreenRamp, "GREEN"},
                                  {"c_red.bmp", &kRedRamp, "RED"},
                                  {"c_yellow.bmp", &kYellowRamp, "YELLOW"},
                                  {"c_docked.bmp", &kCyanRamp, "DOCKED"},
                                  {"c_orbit.bmp", &kOceanRamp, "ORBIT"}};
  for (const Condition& c : conditions)
    ds.AddPicture(c.name, MakeLamp(*c.ramp, 1.0, LampText{"CONDITION", c.word, ""}));

  ds.AddPicture("lite2a.bmp", MakeLamp(kAmberRamp, 1.0, kZaldronText));
  ds.AddPicture("lite2b.bmp", MakeLamp(kAmberRamp, 0.2, kZaldronText));
  ds.AddPicture("lite3a.bmp", MakeLamp(kRedRamp, 1.0, kIntruderText));
  ds.AddPicture("lite3b.bmp", MakeLamp(kRedRamp, 0.2, kIntruderText));
  ds.AddPicture("lite1a.bmp", MakeLamp(kAmberRamp, 1.0, kBaseText));
  ds.AddPicture("lite1b.bmp", MakeLamp(kAmberRamp, 0.2, kBaseText));
  ds.AddPicture("lite1c.bmp", MakeLamp(kRedRamp, 1.0, kBaseCriticalText));
  ds.AddPicture("lite1d.bmp", MakeLamp(kRedRamp, 0.2, kBaseCriticalText));

  ds.AddPicture("met1.bmp", MakeMeter(0));
  ds.AddPicture("met2.bmp", MakeMeter(1));
  ds.AddPicture("met3.bmp", MakeMeter(2));

  ds.AddPicture("aason.bmp", MakeSwitchLamp(92, "AUTO ALERT", kGreenRamp, true));
  ds.AddPicture("aasoff.bmp", MakeSwitchLamp(92, "AUTO ALERT", kGreenRamp, false));
  ds.AddPicture("trcon.bmp", MakeSwitchLamp(38, "TRC", kCyanRamp, true));
  ds.AddPicture("trcoff.bmp", MakeSwitchLamp(38, "TRC", kCyanRamp, false));

  ds.AddPicture("datback.bmp", MakeReadoutBack());

  Surface scope = MakeShieldScope();
  ds.AddPicture("blank.bmp", scope, Depth::Bits24);
  ds.AddLoosePicture("blank.bmp", scope, Depth::Bits24);
}

}  // namespace art
