// Planets, suns and starfields. A planet is a sphere whose surface is looked
// up by longitude and latitude (only the near side is ever seen, so the
// seam behind it never shows), then lit from the upper left with a soft
// terminator, a shine on open water and a glowing rim of atmosphere.
#include <algorithm>
#include <cmath>

#include "tools/datagen/space_art.h"

namespace art::space {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgbf {
  double r = 0, g = 0, b = 0;
};

Rgbf F(Colour c) {
  return Rgbf{double(plat::RedOf(c)), double(plat::GreenOf(c)), double(plat::BlueOf(c))};
}

Rgbf Lerp(Rgbf a, Rgbf b, double t) {
  return Rgbf{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgbf Mul(Rgbf a, double k) { return Rgbf{a.r * k, a.g * k, a.b * k}; }

double Smooth(double e0, double e1, double x) {
  double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// What the ground looks like at one spot.
struct Ground {
  Rgbf albedo;
  double wet = 0;  // how much open water (for the sun's glint)
};

Ground EarthLike(double lon, double lat, bool aquatic) {
  Ground g;
  double warp = Fbm(lon * 1.1 + 5.0, lat * 1.1 + 9.0, 301, 3);
  double hgt = Fbm(lon * 1.5 + warp * 1.3, lat * 1.6 + warp, aquatic ? 409u : 307u, 5);
  double sea = aquatic ? 0.64 : 0.50;
  if (hgt < sea) {
    double depth = std::pow(std::clamp((sea - hgt) / 0.22, 0.0, 1.0), 0.6);
    Rgbf shallow = aquatic ? F(Rgb(40, 136, 196)) : F(Rgb(44, 108, 184));
    Rgbf deep = aquatic ? F(Rgb(14, 46, 124)) : F(Rgb(14, 36, 100));
    g.albedo = Lerp(shallow, deep, depth);
    g.wet = 1;
  } else {
    double e = (hgt - sea) / 0.3;
    double moist = Fbm(lon * 2.4 + 1.0, lat * 2.4 + 4.0, 311, 3);
    Rgbf green = F(Rgb(62, 112, 48));
    Rgbf dark = F(Rgb(38, 80, 36));
    Rgbf dry = F(Rgb(164, 136, 86));
    Rgbf rock = F(Rgb(140, 126, 108));
    g.albedo = Lerp(dark, green, Smooth(0.3, 0.6, moist));
    g.albedo = Lerp(g.albedo, dry, Smooth(0.52, 0.68, moist + 0.06 - std::abs(lat) * 0.2));
    g.albedo = Lerp(g.albedo, rock, Smooth(0.45, 0.9, e));
    g.albedo = Lerp(g.albedo, F(Rgb(190, 176, 130)), 1.0 - Smooth(0.0, 0.05, e));  // beaches
  }
  // Polar ice.
  double capEdge = aquatic ? 1.30 : 1.18;
  if (std::abs(lat) > capEdge - 0.1) {
    double cap = std::abs(lat) + 0.18 * (Fbm(lon * 3.0, lat * 3.0, 313, 3) - 0.5);
    g.albedo = Lerp(g.albedo, F(Rgb(232, 238, 246)), Smooth(capEdge, capEdge + 0.06, cap));
    g.wet *= 1.0 - Smooth(capEdge, capEdge + 0.06, cap);
  }
  // Weather.
  double cw = Fbm(lon * 1.8 + 2.0, lat * 1.8, 321, 2);
  double c = Fbm(lon * 2.6 + cw * 2.2, lat * 5.0 + cw, aquatic ? 337u : 331u, 4);
  double cloud = Smooth(aquatic ? 0.48 : 0.52, aquatic ? 0.70 : 0.74, c) * 0.92;
  g.albedo = Lerp(g.albedo, F(Rgb(240, 244, 250)), cloud);
  g.wet *= 1.0 - cloud;
  return g;
}

Ground Desert(double lon, double lat) {
  Ground g;
  double big = Fbm(lon * 1.4 + 3.0, lat * 1.4, 501, 3);
  g.albedo = Lerp(F(Rgb(204, 160, 104)), F(Rgb(176, 100, 58)), Smooth(0.35, 0.7, big));
  // Dune fields: long ripples bent by the wind.
  double bend = Fbm(lon * 2.0, lat * 2.0, 503, 2);
  double dune = std::sin(lon * 26.0 + lat * 10.0 + bend * 9.0);
  g.albedo = Mul(g.albedo, 1.0 + 0.07 * dune * Smooth(0.4, 0.6, big));
  // Canyons: the crests of a ridged noise, cut dark.
  double cn = Fbm(lon * 2.2 + 7.0, lat * 2.2 + 1.0, 509, 4);
  double cut = std::abs(cn - 0.5);
  double canyon = 1.0 - Smooth(0.0, 0.03, cut);
  g.albedo = Lerp(g.albedo, F(Rgb(84, 44, 26)), canyon * 0.85);
  g.albedo = Lerp(g.albedo, F(Rgb(236, 206, 160)),
                  Smooth(0.03, 0.045, cut) * (1.0 - Smooth(0.045, 0.06, cut)) * 0.35);
  // Thin frost at the poles.
  g.albedo = Lerp(g.albedo, F(Rgb(236, 226, 214)), Smooth(1.36, 1.45, std::abs(lat)));
  return g;
}

Ground Ice(double lon, double lat) {
  Ground g;
  double big = Fbm(lon * 1.3 + 1.0, lat * 1.3 + 2.0, 601, 3);
  g.albedo = Lerp(F(Rgb(226, 236, 248)), F(Rgb(150, 178, 208)), Smooth(0.45, 0.75, big));
  // Pressure ridges and crevasses.
  double cr = Fbm(lon * 3.2, lat * 3.2, 607, 4);
  double line = 1.0 - Smooth(0.0, 0.022, std::abs(cr - 0.5));
  g.albedo = Lerp(g.albedo, F(Rgb(96, 140, 196)), line * 0.8);
  // A few dark rock islands breaking through.
  double rock = Fbm(lon * 6.0 + 9.0, lat * 6.0, 611, 3);
  g.albedo = Lerp(g.albedo, F(Rgb(110, 118, 130)), Smooth(0.74, 0.77, rock) * 0.8);
  // Open leads near the equator catch the light.
  double lead = Smooth(0.74, 0.77, Fbm(lon * 4.0, lat * 8.0, 613, 3)) *
                (1.0 - Smooth(0.3, 0.6, std::abs(lat)));
  g.albedo = Lerp(g.albedo, F(Rgb(70, 110, 170)), lead * 0.6);
  g.wet = lead * 0.5;
  return g;
}

Ground Gas(double lon, double lat) {
  Ground g;
  // The great storm: an oval whose inside is swirled.
  double sx = (lon - 0.42) / 0.30;
  double sy = (lat - 0.34) / 0.15;
  double sd = std::sqrt(sx * sx + sy * sy);
  double ulon = lon;
  double ulat = lat;
  if (sd < 1.6) {
    double turn = 2.6 * std::pow(1.0 - sd / 1.6, 2.0);
    double c = std::cos(turn);
    double s = std::sin(turn);
    double rx = sx * c - sy * s;
    double ry = sx * s + sy * c;
    ulon = 0.42 + rx * 0.30;
    ulat = 0.34 + ry * 0.15;
  }
  double turb = Fbm(ulon * 2.2, ulat * 9.0, 701, 4) - 0.5;
  double band = ulat * 7.5 + turb * 1.6;
  double v = 0.5 + 0.5 * std::sin(band * 2.1 + 0.5 * std::sin(band * 5.3));
  Rgbf cream = F(Rgb(232, 208, 160));
  Rgbf ochre = F(Rgb(196, 132, 70));
  Rgbf rust = F(Rgb(150, 84, 50));
  g.albedo = Lerp(ochre, cream, v);
  g.albedo = Lerp(g.albedo, rust, Smooth(0.55, 0.9, std::sin(band * 0.9 + 1.0)) * 0.6);
  double fine = Fbm(ulon * 6.0, ulat * 30.0, 709, 3) - 0.5;
  g.albedo = Mul(g.albedo, 1.0 + 0.12 * fine);
  // The storm itself: a red-orange eye with a pale collar.
  g.albedo = Lerp(g.albedo, F(Rgb(240, 220, 180)),
                  Smooth(1.25, 0.95, sd) * (1.0 - Smooth(0.95, 0.7, sd)) * 0.7);
  g.albedo = Lerp(g.albedo, F(Rgb(196, 74, 40)), Smooth(0.85, 0.35, sd) * 0.9);
  return g;
}

Ground GroundAt(World w, double lon, double lat) {
  switch (w) {
    case World::Earth:
      return EarthLike(lon, lat, false);
    case World::Water:
      return EarthLike(lon, lat, true);
    case World::Desert:
      return Desert(lon, lat);
    case World::Ice:
      return Ice(lon, lat);
    case World::Gas:
      return Gas(lon, lat);
  }
  return Ground{};
}

Rgbf AtmosphereOf(World w) {
  switch (w) {
    case World::Earth:
      return F(Rgb(90, 150, 255));
    case World::Water:
      return F(Rgb(80, 170, 255));
    case World::Desert:
      return F(Rgb(230, 170, 110));
    case World::Ice:
      return F(Rgb(170, 210, 255));
    case World::Gas:
      return F(Rgb(240, 190, 120));
  }
  return Rgbf{};
}

// Light from the upper left, a little in front of the planet.
constexpr double kLx = -0.56, kLy = -0.50, kLz = 0.66;

// The lit colour of the sphere at the unit normal (nx, ny, nz).
Rgbf ShadePoint(World w, double nx, double ny, double nz) {
  double lon = std::atan2(nx, nz) + 0.35;
  double lat = std::asin(std::clamp(ny, -1.0, 1.0));
  Ground g = GroundAt(w, lon, lat);
  double l = 1.0 / std::sqrt(kLx * kLx + kLy * kLy + kLz * kLz);
  double d = (nx * kLx + ny * kLy + nz * kLz) * l;
  double lit = std::pow(std::clamp(d * 1.1 + 0.1, 0.0, 1.0), 0.85);
  Rgbf c = Mul(g.albedo, 0.025 + 1.0 * lit);
  // Sun glint on water.
  double hx = kLx * l, hy = kLy * l, hz = kLz * l + 1.0;
  double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  double nh = std::max(0.0, (nx * hx + ny * hy + nz * hz) / hl);
  double spec = std::pow(nh, 700.0) * 0.5 * g.wet;
  c.r += 255 * spec;
  c.g += 250 * spec;
  c.b += 230 * spec;
  // Atmosphere: brighter towards the limb on the lit side.
  double strength = w == World::Gas ? 0.35 : w == World::Desert ? 0.45 : 0.75;
  double rim = std::pow(1.0 - nz, 2.2) * strength * std::clamp(d + 0.35, 0.0, 1.0);
  Rgbf a = AtmosphereOf(w);
  c = Lerp(c, a, std::min(0.85, rim));
  return c;
}

Colour ToColour(Rgbf c) {
  auto k = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
  return Rgb(k(c.r), k(c.g), k(c.b));
}

}  // namespace

void DrawPlanet(Surface& dst, World w, double cx, double cy, double r, int ss) {
  // The haze just outside the limb, lit on the sun's side.
  double haze = std::max(1.2, r * 0.06);
  Rgbf a = AtmosphereOf(w);
  double hazeStrength = w == World::Gas ? 0.35 : w == World::Desert ? 0.45 : 0.8;
  int x0 = std::max(0, static_cast<int>(std::floor(cx - r - haze)));
  int x1 = std::min(dst.Width() - 1, static_cast<int>(std::ceil(cx + r + haze)));
  int y0 = std::max(0, static_cast<int>(std::floor(cy - r - haze)));
  int y1 = std::min(dst.Height() - 1, static_cast<int>(std::ceil(cy + r + haze)));
  double lxy = std::sqrt(kLx * kLx + kLy * kLy);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double px = x + 0.5 - cx;
      double py = y + 0.5 - cy;
      double dist = std::sqrt(px * px + py * py);
      Colour under = dst.GetPixel(x, y);
      if (dist > r - 0.8 && dist < r + haze) {
        double t = std::clamp((dist - r) / haze, 0.0, 1.0);
        double side = std::clamp(((px * kLx + py * kLy) / (dist * lxy) + 0.45) / 1.45, 0.0, 1.0);
        double k = (1 - t) * (1 - t) * side * hazeStrength;
        under = Add(under, ToColour(Mul(a, k)));
      }
      if (dist > r + 0.8) {
        dst.SetPixel(x, y, under);
        continue;
      }
      // Inside pixels take one sample; the rim is sampled finely for a
      // clean edge.
      int n = ss > 1 ? ss : (dist < r - 0.8 ? 1 : 3);
      Rgbf sum;
      int hits = 0;
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          double sx = (n == 1) ? px : x + (i + 0.5) / n - cx;
          double sy = (n == 1) ? py : y + (j + 0.5) / n - cy;
          double nx = sx / r;
          double ny = sy / r;
          double q = 1.0 - nx * nx - ny * ny;
          if (q < 0) continue;
          Rgbf c = ShadePoint(w, nx, ny, std::sqrt(q));
          sum.r += c.r;
          sum.g += c.g;
          sum.b += c.b;
          ++hits;
        }
      if (hits == 0) {
        dst.SetPixel(x, y, under);
        continue;
      }
      double cover = hits / double(n * n);
      Colour c = ToColour(Mul(sum, 1.0 / hits));
      dst.SetPixel(x, y, Mix(under, c, cover));
    }
}

void DrawStarfield(Surface& dst, const Rect& area, std::uint32_t seed, double density,
                   double brightness) {
  int count = static_cast<int>(area.w * area.h * density / 1000.0);
  for (int i = 0; i < count; ++i) {
    auto k = static_cast<std::uint32_t>(i);
    double x = area.x + Hash01(k, seed, 1) * area.w;
    double y = area.y + Hash01(k, seed, 2) * area.h;
    double m = std::pow(Hash01(k, seed, 3), 3.0);  // most stars are faint
    double tint = Hash01(k, seed, 4);
    Colour c = tint < 0.25   ? Rgb(170, 190, 255)
               : tint < 0.45 ? Rgb(255, 226, 180)
                             : Rgb(230, 234, 245);
    double v = (0.22 + 0.78 * m) * brightness;
    int ix = static_cast<int>(x);
    int iy = static_cast<int>(y);
    if (!area.Contains(plat::Point{ix, iy})) continue;
    dst.SetPixel(ix, iy, Add(dst.GetPixel(ix, iy), Scale(c, v)));
    if (m > 0.55) {
      // The brightest few get a small cross of light.
      Colour arm = Scale(c, v * 0.35);
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        if (area.Contains(plat::Point{ix + dx, iy + dy}))
          dst.SetPixel(ix + dx, iy + dy, Add(dst.GetPixel(ix + dx, iy + dy), arm));
      }
    }
  }
}

void DrawSun(Surface& dst, double cx, double cy, double r) {
  // Corona first, then the disc over it.
  Glow(dst, cx, cy, r * 2.6, Rgb(120, 70, 10), 0.9);
  Glow(dst, cx, cy, r * 1.7, Rgb(255, 170, 40), 0.8);
  Glow(dst, cx, cy, r * 1.25, Rgb(255, 230, 120), 0.9);
  // Prominences: a few bright tongues at the limb.
  for (int i = 0; i < 7; ++i) {
    double t = Hash01(static_cast<std::uint32_t>(i), 91) * 2 * kPi;
    double len = r * (0.12 + 0.2 * Hash01(static_cast<std::uint32_t>(i), 92));
    Glow(dst, cx + std::cos(t) * (r + len * 0.4), cy + std::sin(t) * (r + len * 0.4), len,
         Rgb(255, 120, 30), 0.8);
  }
  ShadeDisc(dst, cx, cy, r, [&](double nx, double ny, double nz) {
    double gran = Fbm(nx * 9.0 + 4.0, ny * 9.0, 801, 3);
    double cells = Fbm(nx * 26.0, ny * 26.0, 803, 2);
    double limb = 0.55 + 0.45 * std::pow(nz, 0.6);
    double v = limb * (0.9 + 0.14 * (gran - 0.5) + 0.1 * (cells - 0.5));
    Rgbf hot = F(Rgb(255, 252, 228));
    Rgbf warm = F(Rgb(255, 214, 90));
    Rgbf edge = F(Rgb(240, 130, 30));
    Rgbf c = Lerp(edge, warm, Smooth(0.45, 0.8, v));
    c = Lerp(c, hot, Smooth(0.8, 1.0, v));
    return ToColour(c);
  });
}

}  // namespace art::space
