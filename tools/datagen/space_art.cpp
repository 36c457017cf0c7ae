// The space pictures: sector-view cells, the ships in their sixteen
// directions, the shield display's ship, planets, explosions and the
// information panels that open when the captain clicks an object.
#include "tools/datagen/space_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/datagen/members.h"
#include "tools/datagen/modules.h"
#include "tools/datagen/style.h"

namespace art {

namespace {

using namespace space;

constexpr double kPi = 3.14159265358979323846;

std::string Numbered(const std::string& prefix, int n) {
  return prefix + std::to_string(n) + ".bmp";
}

double Smooth(double e0, double e1, double x) {
  double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// --- sector cells --------------------------------------------------------------

Surface EmptySpaceCell() {
  // Nearly black: the sector view repeats this a hundred times, so only one
  // faint distant speck, well off the cell's middle.
  Surface s(16, 16, 0);
  s.SetPixel(11, 4, Rgb(44, 46, 60));
  return s;
}

Surface StarCell() {
  Surface big(64, 64, 0);
  Glow(big, 32, 32, 31, Rgb(150, 90, 20), 0.8);
  Glow(big, 32, 32, 20, Rgb(255, 200, 80), 0.9);
  Glow(big, 32, 32, 10, Rgb(255, 250, 200), 1.0);
  // Four soft rays.
  for (int i = 0; i < 64; ++i) {
    double d = std::abs(i + 0.5 - 32) / 30.0;
    if (d >= 1) continue;
    double k = std::pow(1 - d, 2.2) * 0.9;
    for (int w = -1; w <= 0; ++w) {
      big.SetPixel(i, 32 + w, Add(big.GetPixel(i, 32 + w), Scale(Rgb(255, 240, 190), k)));
      big.SetPixel(32 + w, i, Add(big.GetPixel(32 + w, i), Scale(Rgb(255, 240, 190), k)));
    }
  }
  FillCircle(big, 32, 32, 6.5, Rgb(255, 255, 240));
  return Downsample(big, 4);
}

Surface TorpedoCell() {
  Surface big(64, 64, 0);
  Glow(big, 32, 32, 31, Rgb(170, 30, 10), 0.9);
  // Flickering tongues of energy around the ball.
  for (int i = 0; i < 9; ++i) {
    double t = i * 2 * kPi / 9 + Hash01(static_cast<std::uint32_t>(i), 5) * 0.5;
    double len = 14 + 10 * Hash01(static_cast<std::uint32_t>(i), 6);
    Line(big, PointF{32, 32}, PointF{32 + std::cos(t) * len, 32 + std::sin(t) * len}, 2.6,
         Rgb(255, 120, 30));
  }
  Glow(big, 32, 32, 20, Rgb(255, 120, 20), 1.0);
  Glow(big, 32, 32, 11, Rgb(255, 220, 120), 1.0);
  FillCircle(big, 32, 32, 5.5, Rgb(255, 250, 220));
  return Downsample(big, 4);
}

Surface HullCell(const Hull& h, double scale, double angle) {
  Surface s(16, 16, 0);
  DrawHull(s, h, 8, 8, scale, angle, 8);
  return s;
}

// --- ships ---------------------------------------------------------------------------

struct ShipClass {
  const char* shortName;  // prefix for the numbers above 8
  const char* longName;   // prefix for 1 .. 8
  Hull hull;
  double radiusPx;  // how far the hull reaches from the cell's middle
  bool zaldron;
};

void AddDirectionalSprites(DataSet& ds, const ShipClass& c) {
  const std::vector<int>& numbers = c.zaldron ? ZaldronDirectionNumbers() : DirectionNumbers();
  double scale = c.radiusPx / c.hull.Extent();
  for (int k = 0; k < 16; ++k) {
    int n = numbers[static_cast<std::size_t>(k)];
    std::string name = Numbered(n <= 8 ? c.longName : c.shortName, n);
    ds.AddPicture(name, HullCell(c.hull, scale, k * kPi / 8));
  }
}

// The player's ship for the shield display, nose `bearing` degrees clockwise
// from straight up, the same size for every heading.
Surface ShieldShip(const Hull& cruiser, double bearing) {
  Surface s(48, 64, 0);
  double scale = 22.6 / cruiser.Extent();
  DrawHull(s, cruiser, 24, 32, scale, (90.0 - bearing) * kPi / 180.0, 6);
  return s;
}

Surface EnemyShieldFlash() {
  // A shell of red-orange energy where a shot struck the enemy's screens.
  Surface s(48, 64, 0);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 48; ++x) {
      double v = 0;
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
          double px = (x + (i + 0.5) / 3 - 24) / 21.5;
          double py = (y + (j + 0.5) / 3 - 32) / 29.5;
          double e = std::sqrt(px * px + py * py);
          double crackle = Fbm(px * 5 + 3, py * 5, 907, 3);
          double rim = std::exp(-std::pow((e - 0.93) / 0.07, 2.0));
          double inner = e < 1 ? std::pow(e, 4.0) * 0.35 * (0.6 + 0.8 * crackle) : 0;
          // Brighter where the shot hit, on the upper right.
          double hit = std::exp(-((px - 0.45) * (px - 0.45) + (py + 0.5) * (py + 0.5)) * 6) * 0.7;
          v += (rim * (0.6 + 0.6 * crackle) + inner + (e < 1.02 ? hit : 0)) / 9;
        }
      v = std::clamp(v, 0.0, 1.3);
      Colour c = v < 0.4 ? Mix(Rgb(0, 0, 0), Rgb(170, 34, 16), v / 0.4)
                 : v < 0.8
                     ? Mix(Rgb(170, 34, 16), Rgb(255, 120, 30), (v - 0.4) / 0.4)
                     : Mix(Rgb(255, 120, 30), Rgb(255, 236, 170), std::min(1.0, (v - 0.8) / 0.5));
      s.SetPixel(x, y, c);
    }
  return s;
}

// --- planets --------------------------------------------------------------------------

Surface PlanetIcon(World w, Colour ring, bool owned) {
  Surface s(16, 16, 0);
  DrawPlanet(s, w, 8, 8, owned ? 5.3 : 6.0, 4);
  if (owned) {
    FillRing(s, 8, 8, 7.9, 6.75, Scale(ring, 0.55));
    FillRing(s, 8, 8, 7.6, 7.05, ring);
  }
  return s;
}

Surface PlanetCloseUp(World w, std::uint32_t seed) {
  Surface s(160, 160, 0);
  DrawStarfield(s, s.Bounds(), seed, 3.0);
  DrawPlanet(s, w, 84, 84, 66, 1);
  return s;
}

// --- explosions ------------------------------------------------------------------------

// Colour of glowing gas at a temperature 0 (dark) .. 1 (white hot).
Colour FireColour(double t) {
  struct Stop {
    double at;
    Colour c;
  };
  static const Stop stops[] = {{0.0, Rgb(0, 0, 0)},       {0.15, Rgb(96, 14, 6)},
                               {0.32, Rgb(196, 36, 12)},  {0.52, Rgb(240, 112, 24)},
                               {0.72, Rgb(255, 196, 64)}, {0.9, Rgb(255, 246, 200)},
                               {1.0, Rgb(255, 255, 250)}};
  t = std::clamp(t, 0.0, 1.0);
  for (std::size_t i = 1; i < std::size(stops); ++i)
    if (t <= stops[i].at)
      return Mix(stops[i - 1].c, stops[i].c,
                 (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
  return stops[std::size(stops) - 1].c;
}

Surface ExplosionFrame(int f) {
  // 32 frames at 30 ms: a white flash that swells into a fireball, cools
  // through yellow, orange and red while it breaks into billows and hot
  // debris flies out, leaves a wisp of smoke and is gone by the last frame.
  // Temperature and soot are drawn finely and averaged first, then given
  // their colours, so that the edges stay true fire colours.
  constexpr int kSs = 4;
  constexpr double kC = 8.0 * kSs;
  Surface heatLayer(16 * kSs, 16 * kSs, 0);    // red: temperature, green: soot
  Surface debrisLayer(16 * kSs, 16 * kSs, 0);  // red: temperature
  double radius = (2.4 + 4.6 * (1 - std::exp(-f / 2.6))) * kSs;
  double heat = f <= 1 ? 1.0 : std::exp(-(f - 1) / 7.5);
  double breakup = Smooth(6, 24, f) * 0.95;
  double smoke = Smooth(6, 12, f) * (1 - Smooth(15, 29, f));
  for (int y = 0; y < heatLayer.Height(); ++y)
    for (int x = 0; x < heatLayer.Width(); ++x) {
      double px = x + 0.5 - kC;
      double py = y + 0.5 - kC;
      double dist = std::sqrt(px * px + py * py);
      // Billows: the cloud's edge wobbles, and as it cools it tears apart.
      double n = Fbm(px / 13.0 + f * 0.05, py / 13.0 - f * 0.04, 1201, 3);
      double d = dist / radius * (1 + 0.4 * (n - 0.5));
      if (d >= 1.4) continue;
      double core = std::clamp(1 - d, 0.0, 1.0);
      double dens = std::clamp(core * 1.4 + (n - 0.5) * 1.6 * Smooth(2, 9, f) - breakup, 0.0, 1.0);
      double temp = dens > 0 ? std::pow(dens, 0.7) * (0.24 + 0.86 * heat) : 0;
      double sm = smoke * Smooth(1.35, 0.5, d) * Smooth(0.35, 0.65, n);
      heatLayer.SetPixel(x, y,
                         Rgb(static_cast<int>(std::min(1.0, temp) * 255),
                             static_cast<int>(std::min(1.0, sm * 1.2) * 255), 0));
    }
  if (f <= 1) {
    // The first instant: a four-pointed flash.
    double len = (f == 0 ? 7.5 : 6.0) * kSs;
    for (int i = 0; i < 4; ++i) {
      double t = i * kPi / 2 + kPi / 4;
      Line(debrisLayer, PointF{kC, kC}, PointF{kC + std::cos(t) * len, kC + std::sin(t) * len},
           (f == 0 ? 1.1 : 0.8) * kSs, Rgb(f == 0 ? 255 : 200, 0, 0));
    }
  }
  // Debris: hot fragments thrown out, cooling as they go.
  for (int i = 0; i < 10; ++i) {
    auto key = static_cast<std::uint32_t>(i);
    double t = (i + 0.6 * Hash01(key, 1301)) * 2 * kPi / 10;
    double travel = (7.5 + 4.0 * Hash01(key, 1302)) * kSs;
    double start = 1 + 2 * Hash01(key, 1303);
    if (f < start) continue;
    double life = 13 + 8 * Hash01(key, 1304);
    double age = (f - start) / life;
    if (age >= 1) continue;
    auto at = [&](double frame) {
      return travel * (1 - std::exp(-std::max(0.0, frame - start) / 6.0));
    };
    double temp = 0.9 - 0.6 * age;
    double head = at(f);
    double tail = at(f - 1.5);
    PointF a{kC + std::cos(t) * tail, kC + std::sin(t) * tail};
    PointF b{kC + std::cos(t) * head, kC + std::sin(t) * head};
    Line(debrisLayer, a, b, 0.8 * kSs, Rgb(static_cast<int>(temp * 0.75 * 255), 0, 0));
    FillCircle(debrisLayer, b.x, b.y, 0.6 * kSs, Rgb(static_cast<int>(temp * 255), 0, 0));
  }
  Surface fire = Downsample(heatLayer, kSs);
  Surface bits = Downsample(debrisLayer, kSs);
  double fade = 1 - Smooth(21, 31, f);
  Surface s(16, 16, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      double temp =
          std::max(plat::RedOf(fire.GetPixel(x, y)), plat::RedOf(bits.GetPixel(x, y))) / 255.0;
      double soot = plat::GreenOf(fire.GetPixel(x, y)) / 255.0;
      Colour flame = FireColour(temp);
      Colour smog = Scale(Rgb(66, 56, 50), soot);
      Colour c = Rgb(std::max(plat::RedOf(flame), plat::RedOf(smog)),
                     std::max(plat::GreenOf(flame), plat::GreenOf(smog)),
                     std::max(plat::BlueOf(flame), plat::BlueOf(smog)));
      s.SetPixel(x, y, f == 31 ? 0 : Scale(c, fade));  // the last frame leaves the cell empty
    }
  return s;
}

// --- information panels -------------------------------------------------------------

constexpr Rect kViewRect{14, 30, 296, 258};     // the viewscreen on the left
constexpr Rect kColumnRect{322, 20, 166, 268};  // the dark column the text goes in
constexpr Rect kExitRecess{408, 243, 72, 37};   // around the exit button at (414, 249)

void Brackets(Surface& s, const Rect& r, Colour c, int len) {
  int x0 = r.x, y0 = r.y, x1 = r.Right() - 1, y1 = r.Bottom() - 1;
  plat::FillRect(s, Rect{x0, y0, len, 1}, c);
  plat::FillRect(s, Rect{x0, y0, 1, len}, c);
  plat::FillRect(s, Rect{x1 - len + 1, y0, len, 1}, c);
  plat::FillRect(s, Rect{x1, y0, 1, len}, c);
  plat::FillRect(s, Rect{x0, y1, len, 1}, c);
  plat::FillRect(s, Rect{x0, y1 - len + 1, 1, len}, c);
  plat::FillRect(s, Rect{x1 - len + 1, y1, len, 1}, c);
  plat::FillRect(s, Rect{x1, y1 - len + 1, 1, len}, c);
}

// The black glass of the viewscreen with its stars, ready for the object.
Surface ViewBackground(std::uint32_t seed) {
  Surface v(kViewRect.w - 4, kViewRect.h - 4, Rgb(2, 3, 8));
  // A faint veil of nebula in the navy shades. It is soft, so a coarse grid
  // of noise values, blended between, is all it needs.
  constexpr int kStep = 6;
  int gw = v.Width() / kStep + 2;
  int gh = v.Height() / kStep + 2;
  std::vector<double> grid(static_cast<std::size_t>(gw * gh));
  for (int j = 0; j < gh; ++j)
    for (int i = 0; i < gw; ++i)
      grid[static_cast<std::size_t>(j * gw + i)] =
          Smooth(0.5, 0.8, Fbm(i * kStep / 70.0, j * kStep / 70.0, seed + 7, 4));
  for (int y = 0; y < v.Height(); ++y)
    for (int x = 0; x < v.Width(); ++x) {
      int i = x / kStep;
      int j = y / kStep;
      double fx = (x % kStep) / double(kStep);
      double fy = (y % kStep) / double(kStep);
      auto g = [&](int a, int b) { return grid[static_cast<std::size_t>((j + b) * gw + i + a)]; };
      double k =
          (g(0, 0) * (1 - fx) + g(1, 0) * fx) * (1 - fy) + (g(0, 1) * (1 - fx) + g(1, 1) * fx) * fy;
      if (k > 0) v.SetPixel(x, y, Mix(v.GetPixel(x, y), Rgb(16, 22, 48), k));
    }
  DrawStarfield(v, v.Bounds(), seed, 2.2);
  return v;
}

// Sensor overlay: range ticks and corner brackets in dim cyan.
void ViewOverlay(Surface& v, const std::string& caption) {
  Colour dim = Rgb(24, 96, 112);
  Brackets(v, Rect{6, 6, v.Width() - 12, v.Height() - 12}, dim, 14);
  int cx = v.Width() / 2;
  int cy = v.Height() / 2;
  for (int i = -5; i <= 5; ++i) {
    int len = i == 0 ? 7 : 4;
    plat::FillRect(v, Rect{cx + i * 24, 6, 1, len}, dim);
    plat::FillRect(v, Rect{cx + i * 24, v.Height() - 6 - len, 1, len}, dim);
  }
  for (int i = -4; i <= 4; ++i) {
    int len = i == 0 ? 7 : 4;
    plat::FillRect(v, Rect{6, cy + i * 24, len, 1}, dim);
    plat::FillRect(v, Rect{v.Width() - 6 - len, cy + i * 24, len, 1}, dim);
  }
  Text(v, style::kReadoutFace, 11, 700, Rect{14, v.Height() - 24, 200, 12}, caption,
       Rgb(40, 170, 190), plat::HAlign::Left, plat::VAlign::Top);
}

// The console plate of every object panel, without its title or picture.
// All fourteen panels share it, so it is made once.
const Surface& BlankPanel() {
  static const Surface blank = [] {
    Surface s(500, 300, 0);
    Plate(s, s.Bounds(), style::kGunmetal, true, 2000);
    Plate(s, Rect{kViewRect.x, 6, kViewRect.w, 20}, style::kGunmetalDark, false, 2001);
    Screen(s, kViewRect, Rgb(2, 3, 8));
    EngravedText(s, style::kLabelFace, 12, 700, Rect{kColumnRect.x, 5, kColumnRect.w, 13},
                 "SENSOR DATA", style::kLabelInk, style::kLabelShadow, style::kLabelHighlight);
    Screen(s, kColumnRect, Rgb(4, 7, 18));
    // The exit button's recess, cut into the column's lower right corner.
    Plate(s, kExitRecess, style::kGunmetal, false, 2002);
    Bevel(s, Rect{kExitRecess.x + 4, kExitRecess.y + 4, 64, 29}, style::kBevelDark,
          style::kBevelLight, 2, false);
    plat::FillRect(s, Rect{kExitRecess.x + 6, kExitRecess.y + 6, 60, 25}, style::kGunmetalDark);
    // Re-cut the column's bevel where the recess meets it.
    plat::FillRect(s, Rect{kExitRecess.x, kExitRecess.y, kExitRecess.w - 8, 1}, Rgb(150, 156, 170));
    plat::FillRect(s, Rect{kExitRecess.x, kExitRecess.y, 1, kExitRecess.h - 8}, Rgb(150, 156, 170));
    return s;
  }();
  return blank;
}

Surface PanelFrame(const std::string& title, const std::string& caption, const Surface& view) {
  Surface s = BlankPanel();
  EngravedText(s, style::kLabelFace, 15, 700, Rect{kViewRect.x, 7, kViewRect.w, 18}, title,
               style::kLabelInk, style::kLabelShadow, style::kLabelHighlight);
  Surface v = view;
  ViewOverlay(v, caption);
  plat::Blit(s, kViewRect.x + 2, kViewRect.y + 2, v.Width(), v.Height(), v, 0, 0);
  return s;
}

Surface ShipPanel(const std::string& title, const std::string& caption, const Hull& h,
                  std::uint32_t seed, double reach = 116.0) {
  Surface v = ViewBackground(seed);
  double scale = reach / h.Extent();
  DrawHull(v, h, v.Width() / 2.0, v.Height() / 2.0, scale, 0.52, 3, 1.0);
  return PanelFrame(title, caption, v);
}

Surface PlanetPanel(const std::string& title, const std::string& caption, World w,
                    std::uint32_t seed) {
  Surface v = ViewBackground(seed);
  DrawPlanet(v, w, v.Width() / 2.0 + 6, v.Height() / 2.0 + 4, 108, 1);
  return PanelFrame(title, caption, v);
}

Surface StarPanel() {
  Surface v = ViewBackground(2101);
  DrawSun(v, v.Width() / 2.0 + 4, v.Height() / 2.0, 62);
  return PanelFrame("STAR", "CLASS G  SURFACE 5800 K", v);
}

Surface EmptyPanel() {
  Surface v = ViewBackground(2201);
  Colour dim = Rgb(24, 96, 112);
  int cx = v.Width() / 2;
  int cy = v.Height() / 2;
  // A dashed search circle and the words: nothing here.
  for (int i = 0; i < 48; i += 2) {
    double a0 = i * kPi / 24;
    double a1 = (i + 1) * kPi / 24;
    Line(v, PointF{cx + 70 * std::cos(a0), cy + 70 * std::sin(a0)},
         PointF{cx + 70 * std::cos(a1), cy + 70 * std::sin(a1)}, 1.2, dim);
  }
  plat::FillRect(v, Rect{cx - 10, cy, 21, 1}, dim);
  plat::FillRect(v, Rect{cx, cy - 10, 1, 21}, dim);
  Text(v, style::kReadoutFace, 16, 700, Rect{0, cy + 80, v.Width(), 18}, "NO CONTACT",
       Rgb(40, 170, 190));
  return PanelFrame("EMPTY SECTOR", "SCAN COMPLETE", v);
}

Surface QuadrantPanel() {
  Surface s(220, 272, 0);
  Plate(s, s.Bounds(), style::kGunmetal, true, 3001);
  // Light title plate: the code prints the quadrant's name in black on it.
  Rect title{8, 3, 204, 36};
  VerticalGradient(s, title, Rgb(214, 218, 226), Rgb(168, 174, 186));
  Bevel(s, title, Rgb(240, 242, 246), Rgb(70, 74, 84), 2, true);
  Rivet(s, title.x + 6, title.y + 6, Rgb(150, 156, 168));
  Rivet(s, title.Right() - 7, title.y + 6, Rgb(150, 156, 168));
  Rivet(s, title.x + 6, title.Bottom() - 7, Rgb(150, 156, 168));
  Rivet(s, title.Right() - 7, title.Bottom() - 7, Rgb(150, 156, 168));
  // The summary grid: black glass in a thin sunk frame.
  Rect frame{25, 43, 168, 168};
  Bevel(s, frame, style::kBevelDark, style::kBevelLight, 2, false);
  plat::FillRect(s, Rect{27, 45, 164, 164}, Rgb(8, 10, 14));
  plat::FillRect(s, Rect{29, 47, 160, 160}, 0);
  // Small ticks at every cell boundary, outside the frame.
  for (int i = 0; i <= 10; ++i) {
    plat::FillRect(s, Rect{29 + 16 * i - (i == 10 ? 1 : 0), 40, 1, 3}, style::kBevelDark);
    plat::FillRect(s, Rect{21, 47 + 16 * i - (i == 10 ? 1 : 0), 3, 1}, style::kBevelDark);
    plat::FillRect(s, Rect{194, 47 + 16 * i - (i == 10 ? 1 : 0), 3, 1}, style::kBevelDark);
  }
  // The read-out for the three lines below the grid.
  Screen(s, Rect{5, 215, 210, 52}, Rgb(4, 7, 18));
  return s;
}

}  // namespace

void AddSpacePictures(DataSet& ds) {
  // Sector cells.
  ds.AddPicture("space.bmp", EmptySpaceCell());
  ds.AddPicture("star.bmp", StarCell());
  Hull base = StarbaseHull();
  ds.AddPicture("base.bmp", HullCell(base, 7.6 / base.Extent(), 0.0));
  Hull mine = MineHull();
  ds.AddPicture("mine.bmp", HullCell(mine, 6.4 / mine.Extent(), 0.0));
  ds.AddPicture("torp2.bmp", TorpedoCell());

  // Ships in sixteen directions.
  const ShipClass classes[] = {
      {"ship", "ship", CruiserHull(), 7.7, false},
      {"krell", "krellen", DestroyerHull(), 6.2, false},
      {"kbatt", "kbattle", BattlecruiserHull(), 7.9, false},
      {"ktran", "ktrans", FreighterHull(), 7.5, false},
      {"zald", "zaldron", ZaldronHull(), 7.2, true},
  };
  for (const ShipClass& c : classes) AddDirectionalSprites(ds, c);

  // The shield display's ship, and the same ship alone.
  const Hull& cruiser = classes[0].hull;
  for (std::size_t i = 0; i < ShieldShipNumbers().size(); ++i)
    ds.AddPicture(Numbered("uga", ShieldShipNumbers()[i]), ShieldShip(cruiser, i * 22.5));
  ds.AddPicture("justship.bmp", ShieldShip(cruiser, 0), Depth::Bits24);
  ds.AddPicture("eshield.bmp", EnemyShieldFlash());

  // Planet icons: unallied, UGA (blue ring) and Krellan (red ring).
  const Colour uga = Rgb(80, 150, 255);
  const Colour krellan = Rgb(240, 50, 36);
  struct Icon {
    const char* name;
    World world;
    Colour ring;
    bool owned;
  };
  const Icon icons[] = {
      {"earthpi.bmp", World::Earth, 0, false},
      {"uearthpi.bmp", World::Earth, uga, true},
      {"kearthpi.bmp", World::Earth, krellan, true},
      {"waterpi.bmp", World::Water, 0, false},
      {"uwaterpi.bmp", World::Water, uga, true},
      {"kwaterpi.bmp", World::Water, krellan, true},
      {"desertpi.bmp", World::Desert, 0, false},
      {"udesertp.bmp", World::Desert, uga, true},
      {"kdesertp.bmp", World::Desert, krellan, true},
      {"icepi.bmp", World::Ice, 0, false},
      {"uicepi.bmp", World::Ice, uga, true},
      {"kicepi.bmp", World::Ice, krellan, true},
      {"gaspi.bmp", World::Gas, 0, false},
  };
  for (const Icon& ic : icons) ds.AddPicture(ic.name, PlanetIcon(ic.world, ic.ring, ic.owned));

  // Close-ups for the orbit view.
  ds.AddPicture("earthp.bmp", PlanetCloseUp(World::Earth, 1501));
  ds.AddPicture("waterp.bmp", PlanetCloseUp(World::Water, 1502));
  ds.AddPicture("desertp.bmp", PlanetCloseUp(World::Desert, 1503));
  ds.AddPicture("icep.bmp", PlanetCloseUp(World::Ice, 1504));
  ds.AddPicture("gasp.bmp", PlanetCloseUp(World::Gas, 1505));

  // Explosion frames, odd numbers 1 .. 63.
  for (int f = 0; f < 32; ++f) {
    char name[16];
    std::snprintf(name, sizeof name, "xpl%04d.bmp", 2 * f + 1);
    ds.AddPicture(name, ExplosionFrame(f));
  }

  // Information panels.
  ds.AddPicture("qinfo.bmp", QuadrantPanel());
  // The cruiser's broad wings would reach into the caption at the usual size.
  ds.AddPicture("hcruise.bmp",
                ShipPanel("UGA HEAVY CRUISER", "HULL SCAN  MAG 40", cruiser, 2001, 106.0));
  ds.AddPicture("kdest.bmp",
                ShipPanel("KRELLAN DESTROYER", "CONTACT  MAG 60", classes[1].hull, 2002));
  ds.AddPicture("kbattle.bmp",
                ShipPanel("KRELLAN BATTLECRUISER", "CONTACT  MAG 30", classes[2].hull, 2003));
  ds.AddPicture("ktrans.bmp",
                ShipPanel("KRELLAN SUPPLY SHIP", "CONTACT  MAG 40", classes[3].hull, 2004));
  ds.AddPicture("zaldron.bmp",
                ShipPanel("ZALDRON VESSEL", "CONTACT  MAG 50", classes[4].hull, 2005));
  ds.AddPicture("station.bmp", ShipPanel("UGA STARBASE", "STATION  MAG 20", base, 2006, 100.0));
  ds.AddPicture("starinfo.bmp", StarPanel());
  ds.AddPicture("mineinfo.bmp", ShipPanel("SPACE MINE", "ARMED  MAG 200", mine, 2007, 96.0));
  ds.AddPicture("epinfo.bmp", PlanetPanel("EARTH-LIKE PLANET", "ORBITAL SCAN", World::Earth, 2011));
  ds.AddPicture("wpinfo.bmp", PlanetPanel("AQUATIC PLANET", "ORBITAL SCAN", World::Water, 2012));
  ds.AddPicture("dpinfo.bmp", PlanetPanel("DESERT PLANET", "ORBITAL SCAN", World::Desert, 2013));
  ds.AddPicture("ipinfo.bmp", PlanetPanel("ICE PLANET", "ORBITAL SCAN", World::Ice, 2014));
  ds.AddPicture("gpinfo.bmp", PlanetPanel("GAS GIANT", "ORBITAL SCAN", World::Gas, 2015));
  ds.AddPicture("empty.bmp", EmptyPanel());
}

}  // namespace art
