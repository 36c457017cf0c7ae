/*
 * Draws true-colour artwork into a plat::Surface. It provides per-channel colour arithmetic, a
 * 32-bit integer hash that feeds value noise and fractal noise, gradients and bevels built from
 * one-pixel FillRect strips, and anti-aliased shapes. Each filled shape hands an inside test to
 * FillShape. FillShape walks the shape's bounding box, clipped to the surface, gets each pixel's
 * coverage fraction from Coverage's grid of sub-samples, and passes that fraction to Blend as
 * alpha. Plate and Screen stack noise, Bevel and Rivet into larger pieces, and FontOf keeps one
 * font for each (face, height, weight) for the rest of the run. Downsample and Rotate each build a
 * new surface from a const source.
 */
#include "tools/datagen/paint.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace art {

namespace {
// Four sub-samples per side make 16 per pixel, so coverage comes in steps of 1/16. Rotate uses the
// same grid, and the cost grows with the square of this value.
constexpr int kSub = 4;  // sub-samples per pixel side for coverage

// Rounds to the nearest integer, then saturates, so a result of 300.4 becomes 255 and -3 becomes 0
// rather than wrapping. std::lround returns long, which is why the bounds are 0L and 255L.
int Clamp255(double v) { return static_cast<int>(std::clamp(std::lround(v), 0L, 255L)); }

// Coverage of a pixel by a shape given as an inside test, by sub-sampling.
template <typename Inside>
double Coverage(int x, int y, Inside inside) {
  int hits = 0;
  // Samples sit at the centres of the sub-cells of the pixel square [x, x+1) × [y, y+1); with kSub
  // 4 the offsets are 0.125, 0.375, 0.625 and 0.875.
  for (int j = 0; j < kSub; ++j)
    for (int i = 0; i < kSub; ++i)
      if (inside(x + (i + 0.5) / kSub, y + (j + 0.5) / kSub)) ++hits;
  // Six hits out of sixteen, for example, give a coverage of 0.375.
  return hits / static_cast<double>(kSub * kSub);
}

template <typename Inside>
void FillShape(Surface& s, double x0, double y0, double x1, double y1, Colour c, Inside inside) {
  // Floor and ceil widen the box to whole pixels and the max/min calls clip it to the surface. A
  // box lying wholly off the surface leaves the lower bound above the upper one, so the loops do
  // nothing.
  int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
  int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
  int ix1 = std::min(s.Width() - 1, static_cast<int>(std::ceil(x1)));
  int iy1 = std::min(s.Height() - 1, static_cast<int>(std::ceil(y1)));
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x) {
      double a = Coverage(x, y, inside);
      // Pixels with zero coverage are skipped, so pixels the shape misses are never read or
      // rewritten.
      if (a > 0) Blend(s, x, y, c, a);
    }
}
}  // namespace

// Interpolates each channel linearly from a toward b. With a red of 100, a b red of 200 and t
// 0.25, the red is 125. A t outside 0..1 extrapolates and is then clamped.
Colour Mix(Colour a, Colour b, double t) {
  return Rgb(Clamp255(plat::RedOf(a) + (plat::RedOf(b) - plat::RedOf(a)) * t),
             Clamp255(plat::GreenOf(a) + (plat::GreenOf(b) - plat::GreenOf(a)) * t),
             Clamp255(plat::BlueOf(a) + (plat::BlueOf(b) - plat::BlueOf(a)) * t));
}

// Multiplies every channel by f. Factors above 1 brighten until saturation, so 200 × 1.5 gives
// 255.
Colour Scale(Colour c, double f) {
  return Rgb(Clamp255(plat::RedOf(c) * f), Clamp255(plat::GreenOf(c) * f),
             Clamp255(plat::BlueOf(c) * f));
}

// Channel sums are capped at 255, so repeated Glow calls saturate toward white instead of
// wrapping.
Colour Add(Colour a, Colour b) {
  return Rgb(std::min(255, plat::RedOf(a) + plat::RedOf(b)),
             std::min(255, plat::GreenOf(a) + plat::GreenOf(b)),
             std::min(255, plat::BlueOf(a) + plat::BlueOf(b)));
}

void Blend(Surface& s, int x, int y, Colour c, double alpha) {
  // Coordinates off the surface and non-positive alpha are dropped silently, so callers may draw
  // shapes that overhang the edges.
  if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height() || alpha <= 0) return;
  // Full coverage writes c directly, without reading the old pixel; partial coverage moves the
  // existing colour toward c by alpha.
  if (alpha >= 1) {
    s.SetPixel(x, y, c);
    return;
  }
  s.SetPixel(x, y, Mix(s.GetPixel(x, y), c, alpha));
}

std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // The multiplications bind tighter than the XORs, so each input is scaled on its own before the
  // three are combined. Unsigned 32-bit arithmetic wraps, so the same inputs give the same value
  // on every run and platform.
  std::uint32_t h =
      a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

double Hash01(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // Keeps the low 24 bits and divides by 2^24, which gives values in [0, 1) that never reach 1.
  // Twenty-four bits fit exactly in a double.
  return (Hash(a, b, c) & 0xFFFFFF) / static_cast<double>(0x1000000);
}

double ValueNoise(double x, double y, std::uint32_t seed) {
  double fx = std::floor(x);
  double fy = std::floor(y);
  // The double goes through int64 first, so a negative cell such as -1 wraps to a fixed unsigned
  // lattice index instead of being converted straight from a negative double.
  auto xi = static_cast<std::uint32_t>(static_cast<std::int64_t>(fx));
  auto yi = static_cast<std::uint32_t>(static_cast<std::int64_t>(fy));
  double tx = x - fx;
  double ty = y - fy;
  // Smoothstep 3t² − 2t³ has zero slope at the cell edges, so neighbouring cells join without
  // creases; t 0.25 becomes 0.15625.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  double a = Hash01(xi, yi, seed);
  double b = Hash01(xi + 1, yi, seed);
  double c = Hash01(xi, yi + 1, seed);
  double d = Hash01(xi + 1, yi + 1, seed);
  // Bilinear blend of the four corner hashes. The result lies between the smallest and largest
  // corner value, so it stays in [0, 1).
  return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// octaves must be positive; with none, norm stays 0 and the final division has no meaningful
// result.
double Fbm(double x, double y, std::uint32_t seed, int octaves) {
  double sum = 0;
  double amp = 0.5;
  double norm = 0;
  for (int i = 0; i < octaves; ++i) {
    // Each octave gets its own seed offset, and the frequency factor 2.03 keeps the lattices of
    // successive octaves from lining up.
    sum += amp * ValueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 101u);
    norm += amp;
    x *= 2.03;
    y *= 2.03;
    amp *= 0.5;
  }
  // Amplitudes run 0.5, 0.25, 0.125 and so on. Dividing by their sum keeps the result in [0, 1),
  // whatever the number of octaves.
  return sum / norm;
}

void VerticalGradient(Surface& s, const Rect& r, Colour top, Colour bottom) {
  for (int y = 0; y < r.h; ++y) {
    // A height of 5 gives t values of 0, 0.25, 0.5, 0.75 and 1, so the last row is exactly bottom.
    // A one-row rect uses t 0 to avoid dividing by zero.
    double t = r.h > 1 ? y / static_cast<double>(r.h - 1) : 0;
    plat::FillRect(s, Rect{r.x, r.y + y, r.w, 1}, Mix(top, bottom, t));
  }
}

void HorizontalGradient(Surface& s, const Rect& r, Colour left, Colour right) {
  for (int x = 0; x < r.w; ++x) {
    double t = r.w > 1 ? x / static_cast<double>(r.w - 1) : 0;
    plat::FillRect(s, Rect{r.x + x, r.y, 1, r.h}, Mix(left, right, t));
  }
}

void Bevel(Surface& s, const Rect& r, Colour light, Colour dark, int width, bool raised) {
  // A raised bevel puts light on the top and left; a sunk one swaps the two colours.
  Colour tl = raised ? light : dark;
  Colour br = raised ? dark : light;
  for (int i = 0; i < width; ++i) {
    // Ring i is inset by i on every side. The loop stops early once the inset rect is empty, so a
    // wide bevel on a small rect does no harm.
    Rect q{r.x + i, r.y + i, r.w - 2 * i, r.h - 2 * i};
    if (q.Empty()) break;
    plat::FillRect(s, Rect{q.x, q.y, q.w, 1}, tl);
    plat::FillRect(s, Rect{q.x, q.y, 1, q.h}, tl);
    // The bottom and right strips start one pixel in, so the top-right and bottom-left corner
    // pixels keep the top-left colour.
    plat::FillRect(s, Rect{q.x + 1, q.Bottom() - 1, q.w - 1, 1}, br);
    plat::FillRect(s, Rect{q.Right() - 1, q.y + 1, 1, q.h - 1}, br);
  }
}

void FillCircle(Surface& s, double cx, double cy, double r, Colour c) {
  FillEllipse(s, cx, cy, r, r, c);
}

void FillEllipse(Surface& s, double cx, double cy, double rx, double ry, Colour c) {
  // Non-positive radii are rejected before the inside test divides by them.
  if (rx <= 0 || ry <= 0) return;
  FillShape(s, cx - rx, cy - ry, cx + rx, cy + ry, c, [&](double x, double y) {
    double dx = (x - cx) / rx;
    double dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
  });
}

void FillRing(Surface& s, double cx, double cy, double rOuter, double rInner, Colour c) {
  FillShape(s, cx - rOuter, cy - rOuter, cx + rOuter, cy + rOuter, c, [&](double x, double y) {
    double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    // Both boundaries count as inside. An inner radius larger than the outer one leaves no pixel
    // inside.
    return d2 <= rOuter * rOuter && d2 >= rInner * rInner;
  });
}

void FillPolygon(Surface& s, const std::vector<PointF>& pts, Colour c) {
  if (pts.size() < 3) return;
  double x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (const PointF& p : pts) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  // The inside test for each sub-sample walks every edge, so the cost grows with pixels × 16 ×
  // vertices.
  FillShape(s, x0, y0, x1, y1, c, [&](double x, double y) { return InPolygon(pts, x, y); });
}

bool InPolygon(const std::vector<PointF>& pts, double x, double y) {
  bool in = false;
  // j trails i and starts at the last vertex, so the edge from the last point back to the first
  // closes the polygon. With an empty vector the loop condition fails at once and the result is
  // false.
  for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const PointF& a = pts[i];
    const PointF& b = pts[j];
    // The straddle test comes first, so the division only runs when a.y and b.y differ. For the
    // square (0,0),(2,0),(2,2),(0,2) and the point (1,1), only the edge at x = 2 lies to the
    // right, so the point is inside.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

void Line(Surface& s, PointF a, PointF b, double width, Colour c) {
  double dx = b.x - a.x;
  double dy = b.y - a.y;
  double len = std::sqrt(dx * dx + dy * dy);
  // A zero-length segment would divide by zero below, so it is drawn as a dot of the line's width.
  if (len <= 0) {
    FillCircle(s, a.x, a.y, width / 2, c);
    return;
  }
  double hw = width / 2;
  FillShape(s, std::min(a.x, b.x) - hw, std::min(a.y, b.y) - hw, std::max(a.x, b.x) + hw,
            std::max(a.y, b.y) + hw, c, [&](double x, double y) {
              double t = ((x - a.x) * dx + (y - a.y) * dy) / (len * len);
              // Clamping the projection to the segment measures the distance to the nearest
              // endpoint past either end, which gives round caps of radius hw.
              t = std::clamp(t, 0.0, 1.0);
              double px = a.x + t * dx - x;
              double py = a.y + t * dy - y;
              return px * px + py * py <= hw * hw;
            });
}

void Glow(Surface& s, double cx, double cy, double r, Colour c, double strength) {
  // Truncating casts and the lack of sub-sampling make the glow a hard-edged additive light with
  // no coverage blend. r must be positive, since distances are divided by it.
  int x0 = std::max(0, static_cast<int>(cx - r));
  int x1 = std::min(s.Width() - 1, static_cast<int>(cx + r));
  int y0 = std::max(0, static_cast<int>(cy - r));
  int y1 = std::min(s.Height() - 1, static_cast<int>(cy + r));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double d = std::sqrt((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy)) / r;
      if (d >= 1) continue;
      // Falls off quadratically from the centre: a pixel halfway out with strength 1 adds a
      // quarter of c.
      double k = (1 - d) * (1 - d) * strength;
      s.SetPixel(x, y, Add(s.GetPixel(x, y), Scale(c, k)));
    }
}

void ShadeDisc(Surface& s, double cx, double cy, double r,
               const std::function<Colour(double, double, double)>& shade) {
  int x0 = std::max(0, static_cast<int>(std::floor(cx - r)));
  int x1 = std::min(s.Width() - 1, static_cast<int>(std::ceil(cx + r)));
  int y0 = std::max(0, static_cast<int>(std::floor(cy - r)));
  int y1 = std::min(s.Height() - 1, static_cast<int>(std::ceil(cy + r)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double a = Coverage(x, y, [&](double px, double py) {
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
      });
      if (a <= 0) continue;
      // nx and ny are the pixel centre's offset in radii. Rim pixels whose corners are covered but
      // whose centre lies outside get nz 0 from the clamp; an offset of (0.6, 0) gives nz 0.8.
      double nx = (x + 0.5 - cx) / r;
      double ny = (y + 0.5 - cy) / r;
      double q = std::max(0.0, 1 - nx * nx - ny * ny);
      Blend(s, x, y, shade(nx, ny, std::sqrt(q)), a);
    }
}

void Rivet(Surface& s, int x, int y, Colour base) {
  // A dark disc offset by half a pixel sits under a smaller bright disc at (x, y), so the
  // highlight falls up and to the left.
  FillCircle(s, x + 0.5, y + 0.5, 1.6, Scale(base, 0.45));
  FillCircle(s, x, y, 1.0, Scale(base, 1.5));
}

void Plate(Surface& s, const Rect& r, Colour base, bool rivets, std::uint32_t seed) {
  for (int y = r.y; y < r.Bottom(); ++y)
    for (int x = r.x; x < r.Right(); ++x) {
      // Brushed metal: fine horizontal streaks and a soft vertical sheen.
      double streak = ValueNoise(x * 0.05, y * 0.9, seed) - 0.5;
      // Along the rect's height the sheen runs from 1.0 up to 1.08 in the middle and back down.
      // std::max(1, r.h) avoids dividing by zero for an empty rect.
      double sheen = 1.0 + 0.08 * std::sin((y - r.y) * 3.14159 / std::max(1, r.h));
      // Noise sampled at x × 0.05 and y × 0.9 changes slowly across and fast down, giving
      // horizontal streaks. streak lies in [-0.5, 0.5), so it shifts brightness by ±0.05.
      s.SetPixel(x, y, Scale(base, sheen + 0.10 * streak));
    }
  Bevel(s, r, Scale(base, 1.6), Scale(base, 0.45), 2, true);
  // Rivets are added only when both sides exceed 16 pixels, and each sits 5 pixels in from its two
  // nearest edges.
  if (rivets && r.w > 16 && r.h > 16) {
    Rivet(s, r.x + 5, r.y + 5, base);
    Rivet(s, r.Right() - 6, r.y + 5, base);
    Rivet(s, r.x + 5, r.Bottom() - 6, base);
    Rivet(s, r.Right() - 6, r.Bottom() - 6, base);
  }
}

void Screen(Surface& s, const Rect& r, Colour glass) {
  plat::FillRect(s, r, glass);
  // With raised false, Bevel swaps the colours, so the top and left strips get the 150-level grey
  // and the bottom and right get the near-black.
  Bevel(s, r, Rgb(20, 24, 32), Rgb(150, 156, 170), 2, false);
}

const plat::Font& FontOf(const std::string& face, int height, int weight) {
  // Fonts live in a function-static map that is built on first use and never pruned. The
  // unique_ptr entries are never removed, so each returned reference stays valid for the rest of
  // the program.
  static std::map<std::tuple<std::string, int, int>, std::unique_ptr<plat::Font>> cache;
  auto key = std::make_tuple(face, height, weight);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, plat::Font::Create(face, height, weight)).first;
  return *it->second;
}

void Text(Surface& s, const std::string& face, int height, int weight, const Rect& box,
          const std::string& text, Colour c, plat::HAlign h, plat::VAlign v) {
  FontOf(face, height, weight).DrawInRect(s, box, text, c, h, v);
}

void EngravedText(Surface& s, const std::string& face, int height, int weight, const Rect& box,
                  const std::string& text, Colour ink, Colour shadow, Colour highlight,
                  plat::HAlign h) {
  const plat::Font& f = FontOf(face, height, weight);
  // Shadow goes up-left and highlight down-right, then the ink is drawn last on top, so only
  // one-pixel fringes of each show. Vertical alignment is always centred here.
  f.DrawInRect(s, Rect{box.x - 1, box.y - 1, box.w, box.h}, text, shadow, h, plat::VAlign::Centre);
  f.DrawInRect(s, Rect{box.x + 1, box.y + 1, box.w, box.h}, text, highlight, h,
               plat::VAlign::Centre);
  f.DrawInRect(s, box, text, ink, h, plat::VAlign::Centre);
}

Surface Downsample(const Surface& big, int factor) {
  // Integer division drops any leftover rows and columns: 101 × 50 at factor 2 gives 50 × 25, and
  // the last column is ignored. factor must be positive.
  int w = big.Width() / factor;
  int h = big.Height() / factor;
  Surface out(w, h);
  int n = factor * factor;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int r = 0, g = 0, b = 0;
      for (int j = 0; j < factor; ++j)
        for (int i = 0; i < factor; ++i) {
          Colour c = big.GetPixel(x * factor + i, y * factor + j);
          r += plat::RedOf(c);
          g += plat::GreenOf(c);
          b += plat::BlueOf(c);
        }
      // Adding n/2 before dividing rounds the box average to the nearest integer instead of
      // truncating it.
      out.SetPixel(x, y, Rgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n));
    }
  return out;
}

Surface Rotate(const Surface& src, double angle) {
  int w = src.Width();
  int h = src.Height();
  Surface out(w, h);
  double cx = w / 2.0;
  double cy = h / 2.0;
  double ca = std::cos(angle);
  double sa = std::sin(angle);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int r = 0, g = 0, b = 0;
      for (int j = 0; j < kSub; ++j)
        for (int i = 0; i < kSub; ++i) {
          double px = x + (i + 0.5) / kSub - cx;
          double py = y + (j + 0.5) / kSub - cy;
          // Screen y grows downwards, so counter-clockwise on screen is the
          // inverse rotation in these coordinates.
          double sx = ca * px - sa * py + cx;
          // Each output sub-sample is rotated back into the source and takes the source pixel it
          // lands in. At angle 0 every sub-sample lands in pixel (x, y), so the output matches the
          // input.
          double sy = sa * px + ca * py + cy;
          int ix = static_cast<int>(std::floor(sx));
          int iy = static_cast<int>(std::floor(sy));
          // Sub-samples that land outside the source add the colour value 0. The output keeps the
          // source size, so rotated corners are clipped.
          Colour c = (ix >= 0 && iy >= 0 && ix < w && iy < h) ? src.GetPixel(ix, iy) : 0;
          r += plat::RedOf(c);
          g += plat::GreenOf(c);
          b += plat::BlueOf(c);
        }
      int n = kSub * kSub;
      out.SetPixel(x, y, Rgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n));
    }
  return out;
}

}  // namespace art
