// The free intro's pictures and scripts: the animation in five shots, the
// credits and their backdrop, the timing script that paces it all and the
// sound list.
//
//   1 The Alliance heavy cruiser slips her moorings at the starbase above a
//     blue world, lights her drives and leaves.
//   2 A Krellan fleet crosses the border, burning a marker mine on the way.
//   3 The cruiser under way, small along the bottom edge, while the captain's
//     log is typed over the stars above. Nothing may move where the log is
//     typed: a changed pixel would wipe the letters under it.
//   4 The cruiser meets three Krellan raiders and burns them.
//   5 She flies on into a sunrise; the picture dims and holds while the
//     credits scroll over it.
//
// Each shot paints a fixed background once and only its moving parts per
// frame, so the frames differ only where something moves and the animation
// stays small.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "intro/captains_log.h"
#include "intro/flc.h"
#include "intro/flc_writer.h"
#include "intro/intro_scripts.h"
#include "media/bmp_writer.h"
#include "tools/datagen/intro_parts.h"
#include "tools/datagen/modules.h"
#include "tools/datagen/space_art.h"
#include "tools/datagen/style.h"

namespace art {

namespace {

using namespace space;
using intro::kHeight;
using intro::kWidth;
using intro::PictureMsAt;

constexpr double kPi = 3.14159265358979323846;

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
double Ease(double e0, double e1, double x) {
  double t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
// The screen angle (counter-clockwise) of a direction in screen coordinates.
double Heading(double dx, double dy) { return std::atan2(-dy, dx); }

// --- painting ------------------------------------------------------------------------

// A soft cloud of gas: fractal noise worked out every fourth pixel and
// interpolated, tinted between two colours, thickest where weight says.
void Nebula(Surface& s, std::uint32_t seed, double size, Colour thin, Colour thick, double strength,
            const std::function<double(double, double)>& weight) {
  const int step = 4;
  int gw = s.Width() / step + 2, gh = s.Height() / step + 2;
  std::vector<double> gn(static_cast<std::size_t>(gw) * gh), gm(gn.size());
  for (int j = 0; j < gh; ++j)
    for (int i = 0; i < gw; ++i) {
      std::size_t k = static_cast<std::size_t>(j) * gw + i;
      gn[k] = Fbm(i * step / size, j * step / size, seed, 5);
      gm[k] = Fbm(i * step / (size * 0.5) + 7, j * step / (size * 0.5), seed + 1, 4);
    }
  auto at = [&](const std::vector<double>& g, int x, int y) {
    int i = x / step, j = y / step;
    double fx = (x % step) / static_cast<double>(step), fy = (y % step) / static_cast<double>(step);
    auto v = [&](int a, int b) { return g[static_cast<std::size_t>(b) * gw + a]; };
    return (v(i, j) * (1 - fx) + v(i + 1, j) * fx) * (1 - fy) +
           (v(i, j + 1) * (1 - fx) + v(i + 1, j + 1) * fx) * fy;
  };
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      double density = Clamp01((at(gn, x, y) - 0.42) * 2.4) * Clamp01(weight(x, y));
      Colour gas = Mix(thin, thick, Clamp01((at(gm, x, y) - 0.35) * 2));
      s.SetPixel(x, y, Add(s.GetPixel(x, y), Scale(gas, density * strength)));
    }
}

Surface Space(std::uint32_t seed, double density) {
  Surface s(kWidth, kHeight, Rgb(1, 2, 6));
  DrawStarfield(s, s.Bounds(), seed, density);
  return s;
}

// Colour of glowing gas at a temperature 0 (dark) .. 1 (white hot).
Colour Fire(double t) {
  struct Stop {
    double at;
    Colour c;
  };
  static const Stop kStops[] = {{0.0, Rgb(0, 0, 0)},       {0.15, Rgb(96, 14, 6)},
                                {0.32, Rgb(196, 36, 12)},  {0.52, Rgb(240, 112, 24)},
                                {0.72, Rgb(255, 196, 64)}, {0.9, Rgb(255, 246, 200)},
                                {1.0, Rgb(255, 255, 250)}};
  t = Clamp01(t);
  for (std::size_t i = 1; i < std::size(kStops); ++i)
    if (t <= kStops[i].at)
      return Mix(kStops[i - 1].c, kStops[i].c,
                 (t - kStops[i - 1].at) / (kStops[i].at - kStops[i - 1].at));
  return kStops[std::size(kStops) - 1].c;
}

// A ship or a mine blowing up, `age` seconds after it went: a white flash,
// a fireball that swells and cools into torn billows, hot debris flying out.
void Explosion(Surface& s, double cx, double cy, double size, double age, std::uint32_t seed) {
  if (age < 0 || age > 2.2) return;
  if (age < 0.12) Glow(s, cx, cy, size * 3.0, Rgb(255, 250, 230), 1 - age / 0.12);
  double radius = size * (0.35 + 0.65 * (1 - std::exp(-age / 0.22)));
  double heat = std::exp(-age / 0.55);
  double breakup = Ease(0.3, 1.8, age) * 0.95;
  int r = static_cast<int>(radius * 1.5) + 2;
  for (int y = static_cast<int>(cy) - r; y <= static_cast<int>(cy) + r; ++y)
    for (int x = static_cast<int>(cx) - r; x <= static_cast<int>(cx) + r; ++x) {
      if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height()) continue;
      double px = x + 0.5 - cx, py = y + 0.5 - cy;
      double n = Fbm(px / (size * 0.45) + age * 0.6, py / (size * 0.45) - age * 0.5, seed, 3);
      double d = std::sqrt(px * px + py * py) / radius * (1 + 0.45 * (n - 0.5));
      if (d >= 1.4) continue;
      double dens =
          Clamp01(Clamp01(1 - d) * 1.5 + (n - 0.5) * 1.6 * Ease(0.05, 0.6, age) - breakup);
      if (dens <= 0) continue;
      double temp = std::pow(dens, 0.7) * (0.25 + 0.85 * heat);
      Blend(s, x, y, Fire(temp), Clamp01(temp * 2.2));
    }
  for (std::uint32_t i = 0; i < 14; ++i) {
    double a = Hash01(i, seed, 1) * 2 * kPi;
    double speed = size * (1.6 + 1.6 * Hash01(i, seed, 2));
    double life = 0.8 + 0.9 * Hash01(i, seed, 3);
    if (age > life) continue;
    double dist = speed * (1 - std::exp(-age / 0.5));
    double k = 1 - age / life;
    Glow(s, cx + std::cos(a) * dist, cy + std::sin(a) * dist, 2.5 + 2 * k, Fire(0.5 + 0.45 * k), k);
  }
}

// A beam weapon from a to b: a hot core in a coloured glow, drawn over what
// is there.
void Beam(Surface& s, PointF a, PointF b, Colour glow, double width, double strength) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double len2 = std::max(1e-6, dx * dx + dy * dy);
  int pad = static_cast<int>(width * 3) + 2;
  int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x)) - pad);
  int x1 = std::min(s.Width() - 1, static_cast<int>(std::max(a.x, b.x)) + pad);
  int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y)) - pad);
  int y1 = std::min(s.Height() - 1, static_cast<int>(std::max(a.y, b.y)) + pad);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double px = x + 0.5 - a.x, py = y + 0.5 - a.y;
      double t = std::clamp((px * dx + py * dy) / len2, 0.0, 1.0);
      double ex = px - t * dx, ey = py - t * dy;
      double d = std::sqrt(ex * ex + ey * ey) / width;
      double k = std::exp(-d * d) * strength;
      if (k < 0.02) continue;
      Colour c = s.GetPixel(x, y);
      c = Add(c, Scale(glow, k));
      if (d < 0.45) c = Mix(c, Rgb(255, 255, 255), Clamp01((0.45 - d) * 3) * strength);
      s.SetPixel(x, y, c);
    }
  Glow(s, b.x, b.y, width * 3, glow, strength);
}

// A shield taking a hit: a bright shell round the ship, strongest towards
// the side that was struck.
void ShieldFlash(Surface& s, double cx, double cy, double r, double towards, double strength) {
  int reach = static_cast<int>(r + 4);
  for (int y = static_cast<int>(cy) - reach; y <= static_cast<int>(cy) + reach; ++y)
    for (int x = static_cast<int>(cx) - reach; x <= static_cast<int>(cx) + reach; ++x) {
      if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height()) continue;
      double px = x + 0.5 - cx, py = y + 0.5 - cy;
      double d = std::sqrt(px * px + py * py);
      double shell = std::exp(-std::pow((d - r) / 2.2, 2.0));
      double side = 0.35 + 0.65 * Clamp01(std::cos(Heading(px, py) - towards));
      double k = shell * side * strength;
      if (k > 0.02) s.SetPixel(x, y, Add(s.GetPixel(x, y), Scale(Rgb(90, 170, 255), k)));
    }
}

// The cruiser with her drives burning at `thrust` (0 idle .. 1 full).
void CruiserAt(Surface& s, const Hull& h, double x, double y, double scale, double angle,
               double thrust) {
  double ca = std::cos(angle), sa = -std::sin(angle);
  DrawHull(s, h, x, y, scale, angle, 3, 1.0 + thrust * 0.8);
  if (thrust > 0.02) {
    // Behind the stern: the drive plume.
    double bx = x - ca * scale * 0.98, by = y - sa * scale * 0.98;
    Glow(s, bx, by, scale * (0.35 + 0.5 * thrust), Rgb(60, 130, 255), 0.8 * thrust);
    Glow(s, bx, by, scale * 0.18, Rgb(210, 235, 255), thrust);
  }
}

// --- the film ------------------------------------------------------------------------

// Maps true colour onto the animation's palette, with a fixed 4 x 4 ordered
// dither so that smooth gas and glows do not band. The dither belongs to the
// screen position, so pixels that do not change stay the same index and the
// frame-to-frame deltas stay small.
class Quantiser {
 public:
  explicit Quantiser(const plat::Palette& pal) : lut_(32 * 32 * 32) {
    for (int r = 0; r < 32; ++r)
      for (int g = 0; g < 32; ++g)
        for (int b = 0; b < 32; ++b) {
          long best = -1;
          int bestIndex = 0;
          for (int i = 0; i < pal.Count(); ++i) {
            const plat::PaletteEntry& e = pal.Entry(i);
            long dr = r * 8 + 4 - e.red, dg = g * 8 + 4 - e.green, db = b * 8 + 4 - e.blue;
            // The eye is most sensitive to green, least to blue.
            long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (best < 0 || d < best) {
              best = d;
              bestIndex = i;
            }
          }
          lut_[static_cast<std::size_t>((r << 10) | (g << 5) | b)] =
              static_cast<std::uint8_t>(bestIndex);
        }
  }

  void Map(const Surface& s, std::vector<std::uint8_t>* out) const {
    static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    out->resize(static_cast<std::size_t>(s.Width()) * s.Height());
    for (int y = 0; y < s.Height(); ++y) {
      const Colour* row = s.Row(y);
      for (int x = 0; x < s.Width(); ++x) {
        int off = kBayer[y & 3][x & 3] - 8;  // -8 .. 7: one 5-bit step
        auto q = [&](int v) { return std::clamp((v + off) >> 3, 0, 31); };
        Colour c = row[x];
        (*out)[static_cast<std::size_t>(y) * s.Width() + x] = lut_[static_cast<std::size_t>(
            (q(plat::RedOf(c)) << 10) | (q(plat::GreenOf(c)) << 5) | q(plat::BlueOf(c)))];
      }
    }
  }

 private:
  std::vector<std::uint8_t> lut_;
};

// The palette dimmed to `brightness` (0 .. 1): fades cost a colour chunk, not
// a picture.
plat::Palette Dimmed(const plat::Palette& palette, double brightness) {
  plat::Palette pal = palette;
  double k = Clamp01(brightness);
  for (int i = 0; i < pal.Count(); ++i) {
    const plat::PaletteEntry& e = palette.Entry(i);
    auto dim = [&](std::uint8_t v) { return static_cast<std::uint8_t>(std::lround(v * k)); };
    pal.SetEntry(i, plat::PaletteEntry{dim(e.red), dim(e.green), dim(e.blue), 0});
  }
  return pal;
}

struct Cue {
  int frame;
  std::string sound;
};

// The animation as it is being shot, with its timing script and sound cues.
class Film {
 public:
  explicit Film(const plat::Palette& palette)
      : palette_(palette), quantiser_(palette), writer_(kWidth, kHeight, 80) {}

  int Frames() const { return writer_.FrameCount(); }

  // Adds a frame painted in true colour, shown through the palette dimmed to
  // `brightness`.
  // A cut stores the whole picture.
  void Add(const Surface& picture, double brightness, bool cut = false) {
    quantiser_.Map(picture, &indices_);
    writer_.AddFrame(indices_, Dimmed(palette_, brightness), cut);
  }
  // Adds the last picture again: a pause that costs a few bytes.
  void Repeat(double brightness) { writer_.AddFrame(indices_, Dimmed(palette_, brightness)); }

  std::vector<std::uint8_t> Finish() const { return writer_.Finish(); }

  void Timing(int frame, int delay, TimingAction action) {
    timing_.push_back(TimingEntry{frame, delay, static_cast<int>(action)});
  }
  // The sound is started when the frame before `frame` has had its time,
  // just before `frame` is drawn.
  void Sound(int frame, const std::string& name) {
    cues_.push_back(Cue{std::max(0, frame - 1), name});
  }

  const std::vector<TimingEntry>& TimingEntries() const { return timing_; }
  const std::vector<Cue>& Cues() const { return cues_; }

 private:
  plat::Palette palette_;
  Quantiser quantiser_;
  CFlcWriter writer_;
  std::vector<std::uint8_t> indices_;
  std::vector<TimingEntry> timing_;
  std::vector<Cue> cues_;
};

// One shot: a background and what moves over it, filmed at a steady pace.
struct Shot {
  Shot(int start, int end, int delay, Surface bg)
      : startBar(start), endBar(end), delayMs(delay), background(std::move(bg)) {}

  int startBar;  // of the song
  int endBar;
  int delayMs;  // between frames
  Surface background;
  // Paints the moving parts over a copy of the background, t seconds into the shot.
  std::function<void(Surface&, double)> paint;
  // The palette's brightness t seconds into the shot.
  std::function<double(double)> brightness = [](double) { return 1.0; };
  // Sounds: seconds into the shot and the file.
  std::vector<std::pair<double, std::string>> sounds;

  int FrameCount() const {
    return static_cast<int>(
        std::lround((PictureMsAt(endBar) - PictureMsAt(startBar)) / static_cast<double>(delayMs)));
  }
  // The frame of the shot at which t seconds have passed.
  int FrameAt(double t) const { return static_cast<int>(std::lround(t * 1000.0 / delayMs)); }
};

// Films the shot; returns the index of its first frame.
int Shoot(Film& film, const Shot& shot) {
  int first = film.Frames();
  Surface frame;
  for (int i = 0; i < shot.FrameCount(); ++i) {
    double t = i * shot.delayMs / 1000.0;
    frame = shot.background;
    shot.paint(frame, t);
    film.Add(frame, shot.brightness(t), i == 0);
  }
  for (const auto& [t, name] : shot.sounds) film.Sound(first + shot.FrameAt(t), name);
  return first;
}

// --- 1: the launch -------------------------------------------------------------------

constexpr double kIgnition = 5.5;  // seconds into the launch: the timpani and the crash

Shot Launch() {
  Shot shot(intro::kLaunchBar, intro::kBorderBar, 80, Space(4101, 2.2));
  Surface& bg = shot.background;
  Nebula(bg, 4102, 120, Rgb(14, 22, 70), Rgb(60, 30, 90), 0.6,
         [](double x, double y) { return 0.2 + x / 400.0 - y / 600.0; });
  DrawPlanet(bg, World::Earth, 30, 330, 190, 1);
  const double baseX = 232, baseY = 88, baseScale = 62, baseTurn = 0.25;
  DrawHull(bg, StarbaseHull(), baseX, baseY, baseScale, baseTurn, 3);
  shot.paint = [=, cruiser = CruiserHull()](Surface& s, double t) {
    // The base's docking lights chase round its ring.
    for (int i = 0; i < 8; ++i) {
      double a = baseTurn + i * kPi / 4;
      bool on = (static_cast<int>(t * 4) + i) % 8 < 2;
      Glow(s, baseX + std::cos(a) * baseScale * 0.86, baseY - std::sin(a) * baseScale * 0.86, 3.5,
           on ? Rgb(255, 210, 120) : Rgb(60, 40, 20), on ? 0.9 : 0.4);
    }
    // Moored beside the base, she backs off on her thrusters, turns for the
    // world below, lights her drives and draws away, growing as she nears.
    const PointF dock{152, 116};
    double heading = kPi + 0.62 - 0.3 * Ease(1.5, 5.5, t);
    double dirX = std::cos(heading), dirY = -std::sin(heading);
    double drift = 26 * Ease(1.5, 5.5, t);
    double burn = std::max(0.0, t - kIgnition);
    double travel = drift + 14 * burn + 10 * burn * burn;
    double scale = 21 + 16 * Ease(kIgnition, 10.5, t);
    double x = dock.x + dirX * travel, y = dock.y + dirY * travel;
    double thrust = t < kIgnition ? 0.15 * Ease(1.5, 2.0, t) : 0.5 + 0.5 * Ease(0, 0.4, burn);
    if (x > -scale * 1.5) CruiserAt(s, cruiser, x, y, scale, heading, thrust);
    if (burn > 0 && burn < 0.5) {
      double k = 1 - burn / 0.5;
      Glow(s, x - dirX * scale, y - dirY * scale, scale * 1.6, Rgb(150, 200, 255), k);
    }
  };
  shot.brightness = [](double t) { return Ease(0, 1.4, t); };
  shot.sounds = {{kIgnition, "ilaunch.wav"}};
  return shot;
}

// --- 2: the border -------------------------------------------------------------------

constexpr double kMineShot = 4.0;  // the Krellan flagship fires at a marker mine
constexpr double kMineBlast = 4.35;

Shot Border() {
  Shot shot(intro::kBorderBar, intro::kLogBar, 80, Space(4201, 2.6));
  Surface& bg = shot.background;
  Nebula(bg, 4202, 110, Rgb(70, 10, 20), Rgb(110, 40, 90), 0.75,
         [](double x, double y) { return 0.4 + (x - 160) * (x - 160) / 60000.0 + y / 900.0; });
  DrawSun(bg, 300, 20, 7);
  shot.paint = [battle = BattlecruiserHull(), destroyer = DestroyerHull(), mine = MineHull()](
                   Surface& s, double t) {
    // The marker mines along the border, their lamps pulsing together.
    for (int i = 0; i < 5; ++i) {
      double y = 22 + i * 49;
      bool doomed = i == 3;
      if (doomed && t >= kMineBlast) continue;
      DrawHull(s, mine, 150, y, 7, 0.4 * i, 3);
      double pulse = 0.5 + 0.5 * std::sin(t * 5);
      Glow(s, 150, y, 5, Rgb(255, 50, 30), 0.3 + 0.6 * pulse);
    }
    Explosion(s, 150, 22 + 3 * 49, 14, t - kMineBlast, 4203);
    // The fleet, flagship in the middle, steaming west.
    double fx = 420 - 44 * t, fy = 112;
    struct Escort {
      double dx, dy;
    };
    const Escort escorts[] = {{-62, -46}, {-62, 50}, {34, -78}, {34, 84}};
    for (const Escort& e : escorts)
      DrawHull(s, destroyer, fx + e.dx, fy + e.dy + 2 * std::sin(t * 1.3 + e.dx), 16, kPi, 3);
    DrawHull(s, battle, fx, fy, 40, kPi, 3);
    if (t >= kMineShot && t < kMineBlast + 0.1) {
      double k = 1 - Ease(kMineBlast - 0.05, kMineBlast + 0.1, t);
      Beam(s, PointF{fx - 36, fy + 4}, PointF{150, 22 + 3 * 49}, Rgb(255, 90, 30), 2.2, k);
    }
  };
  shot.sounds = {{0.2, "ikrellan.wav"}, {kMineShot, "ikfire.wav"}, {kMineBlast, "iboom.wav"}};
  return shot;
}

// --- 3: the captain's log --------------------------------------------------------------

// The log is typed from (94, 13) down to about row 190; only the rows below
// this, and nothing above, change during the shot.
constexpr int kLogClearRow = 200;

Shot Log() {
  Shot shot(intro::kLogBar, intro::kBattleBar, 200, Space(4301, 1.6));
  Surface& bg = shot.background;
  // Faint enough that the green letters read on it.
  Nebula(bg, 4302, 140, Rgb(10, 16, 50), Rgb(30, 20, 60), 0.45,
         [](double x, double y) { return 0.2 + x / 500.0 + y / 500.0; });
  DrawPlanet(bg, World::Ice, 44, 62, 22, 2);
  shot.paint = [top = Surface(bg), cruiser = CruiserHull()](Surface& s, double t) {
    double x = -24 + 10.5 * t;
    CruiserAt(s, cruiser, x, 222, 10, 0.0, 0.6);
    for (int y = 0; y < kLogClearRow; ++y)
      std::copy(top.Row(y), top.Row(y) + top.Width(), s.Row(y));
  };
  return shot;
}

// --- 4: the battle -----------------------------------------------------------------

struct Raider {
  PointF station;  // where it comes to a stop
  double enter;    // seconds: when it starts in from the right
  double blast;    // seconds: when it goes up
};

constexpr double kBeamA = 3.0, kBlastA = 3.5;
constexpr double kFire = 5.0, kShieldHit = 5.3;
constexpr double kBeamB = 6.5, kBlastB = 7.0;
constexpr double kFlee = 8.0;
constexpr double kBeamC = 9.3, kBlastC = 9.75;
constexpr double kAway = 11.0;

Shot Battle() {
  Shot shot(intro::kBattleBar, intro::kFinaleBar, 80, Space(4401, 2.2));
  Surface& bg = shot.background;
  Nebula(bg, 4402, 100, Rgb(16, 30, 60), Rgb(60, 50, 80), 0.5,
         [](double x, double y) { return 0.3 + y / 400.0 - x / 900.0; });
  DrawPlanet(bg, World::Gas, 296, 34, 84, 1);
  shot.paint = [cruiser = CruiserHull(), destroyer = DestroyerHull()](Surface& s, double t) {
    const Raider raiders[3] = {
        {{250, 62}, 0.0, kBlastA}, {{266, 128}, 0.3, kBlastB}, {{246, 192}, 0.6, kBlastC}};
    // The cruiser sweeps in from the west and stops to fight; once the last
    // raider is gone she runs on east.
    double cx = -50 + 130 * Ease(0.8, 3.0, t);
    double run = std::max(0.0, t - kAway);
    cx += 22 * run * run;
    double cy = 126 + 3 * std::sin(t * 0.9);
    double thrust = t < 3.0 ? 0.8 : (run > 0 ? 0.5 + 0.5 * Ease(0, 0.5, run) : 0.2);
    CruiserAt(s, cruiser, cx, cy, 30, 0.0, thrust);
    const PointF gun{cx + 28, cy};
    // Where a raider is at time u, and which way it points; a wreck stays
    // where its ship blew up.
    auto raiderAt = [&](int i, double u, double* angle) {
      const Raider& r = raiders[i];
      double arrive = Ease(r.enter, r.enter + 2.4, u);
      PointF p{360 + (r.station.x - 360) * arrive, r.station.y + 2.5 * std::sin(u * 1.7 + i)};
      *angle = kPi;
      if (i == 2 && u > kFlee) {
        // The last one turns tail and runs.
        double turn = Ease(kFlee, kFlee + 1.0, u);
        *angle = kPi - kPi * turn;
        double go = std::max(0.0, u - kFlee - 0.4);
        p.x += 28 * go * go;
        p.y -= 18 * turn;
      }
      return p;
    };
    PointF where[3];
    for (int i = 0; i < 3; ++i) {
      double angle = 0;
      where[i] = raiderAt(i, std::min(t, raiders[i].blast), &angle);
      if (t < raiders[i].blast) DrawHull(s, destroyer, where[i].x, where[i].y, 20, angle, 3);
    }
    // Raiders A and B answer together; the shields hold.
    if (t >= kFire && t < kShieldHit + 0.05) {
      double k = 1 - Ease(kShieldHit - 0.05, kShieldHit + 0.05, t);
      for (int i = 1; i < 3; ++i)
        Beam(s, PointF{where[i].x - 16, where[i].y}, PointF{cx + 20, cy + (i == 1 ? -6 : 8)},
             Rgb(255, 90, 30), 1.8, k);
    }
    if (t >= kShieldHit && t < kShieldHit + 0.7)
      ShieldFlash(s, cx, cy, 34, 0.0, 1 - (t - kShieldHit) / 0.7);
    const std::pair<double, int> shots[3] = {{kBeamA, 0}, {kBeamB, 1}, {kBeamC, 2}};
    for (const auto& [at, target] : shots) {
      double blast = raiders[target].blast;
      if (t >= at && t < blast + 0.05) {
        double k = Ease(at, at + 0.08, t) * (1 - Ease(blast - 0.05, blast + 0.05, t));
        Beam(s, gun, where[target], Rgb(80, 170, 255), 2.0, k);
      }
    }
    for (int i = 0; i < 3; ++i)
      Explosion(s, where[i].x, where[i].y, 24, t - raiders[i].blast,
                4403 + static_cast<std::uint32_t>(i));
  };
  shot.sounds = {{kBeamA, "ibeam.wav"},  {kBlastA, "iboom.wav"}, {kFire, "ikfire.wav"},
                 {kBeamB, "ibeam.wav"},  {kBlastB, "iboom.wav"}, {kBeamC, "ibeam.wav"},
                 {kBlastC, "iboom.wav"}, {kAway, "ilaunch.wav"}};
  return shot;
}

// --- 5: the sunrise ------------------------------------------------------------------

constexpr double kFinaleDim = 0.55;  // the picture behind the credits
constexpr PointF kSun{240, 142};

// Where the cruiser is t seconds into the finale: out of the foreground
// towards the sun, smaller and smaller.
struct Pose {
  double x, y, scale, angle;
};
Pose FinalePose(double t) {
  double k = Ease(0, 5.0, t) * 0.6 + 0.4 * Clamp01(t / 5.0);
  PointF from{40, 214};
  PointF to{kSun.x - 16, kSun.y + 8};
  Pose p{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, 34 - 29 * k, 0};
  p.angle = Heading(to.x - from.x, to.y - from.y);
  return p;
}

Shot Finale() {
  Shot shot(intro::kFinaleBar, intro::kCreditsBar, 80, Space(4501, 2.0));
  Surface& bg = shot.background;
  Nebula(bg, 4502, 130, Rgb(40, 20, 50), Rgb(90, 50, 30), 0.45,
         [](double x, double y) { return 0.6 - std::hypot(x - kSun.x, y - kSun.y) / 300.0; });
  DrawSun(bg, kSun.x, kSun.y, 18);
  DrawPlanet(bg, World::Water, -30, 300, 150, 1);
  shot.paint = [cruiser = CruiserHull()](Surface& s, double t) {
    Pose p = FinalePose(t);
    CruiserAt(s, cruiser, p.x, p.y, p.scale, p.angle, 0.8);
  };
  shot.brightness = [](double t) { return 1 - (1 - kFinaleDim) * Ease(3.4, 5.0, t); };
  return shot;
}

// --- the credits ---------------------------------------------------------------------

// Light on black, combined with the backdrop by bitwise OR: black leaves the
// backdrop alone. The credits start a screen's height down, so they rise in
// from the bottom, and end on a few black rows, which the last frames of the
// scroll repeat below the shrinking picture.
Surface Credits() {
  struct Line {
    const char* text;
    int size;
    int weight;
    Colour colour;
    int gap;  // rows before the line
  };
  const Colour title = Rgb(255, 214, 110);
  const Colour heading = Rgb(120, 210, 255);
  const Colour body = Rgb(226, 230, 240);
  const Line lines[] = {
      {"KORVATH DELUXE", 30, 900, title, 0},
      {"a new voyage in the old style", 13, 400, body, 6},
      {"Programming", 12, 700, heading, 26},
      {"written in C++ by the Korvath Deluxe team", 14, 400, body, 4},
      {"Art", 12, 700, heading, 16},
      {"every picture and every frame painted by code", 14, 400, body, 4},
      {"Sound", 12, 700, heading, 16},
      {"every effect synthesised by code", 14, 400, body, 4},
      {"Music", 12, 700, heading, 16},
      {"composed by code for General MIDI", 14, 400, body, 4},
      {"Starring", 12, 700, heading, 16},
      {"the heavy cruiser and her crew", 14, 400, body, 4},
      {"and the Krellan fleet", 14, 400, body, 2},
      {"Thanks for playing", 22, 700, title, 34},
  };
  int height = kHeight;
  for (const Line& l : lines) height += l.gap + l.size + 6;
  height += 8;
  Surface s(kWidth, height, 0);
  int y = kHeight;
  for (const Line& l : lines) {
    y += l.gap;
    Text(s, style::kTitleFace, l.size, l.weight, Rect{0, y, kWidth, l.size + 6}, l.text, l.colour);
    y += l.size + 6;
  }
  return s;
}

// How long the credits take to scroll through: two rows every 100 ms until
// the offset has reached their height.
int CreditsScrollMs(int height) { return (height + 1) / 2 * 100; }

Surface Decoded(const plat::Palette& pal, std::span<const std::uint8_t> indices) {
  Surface s(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      s.SetPixel(x, y, pal.ColourOf(indices[static_cast<std::size_t>(y) * kWidth + x]));
  return s;
}

std::vector<std::uint8_t> TextBytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace

void AddIntro(DataSet& ds) {
  Film film(ds.GetPalette(PaletteId::Main));

  const Shot launch = Launch();
  film.Timing(0, launch.delayMs, TimingAction::None);
  Shoot(film, launch);
  film.Timing(launch.FrameAt(kIgnition), launch.delayMs, TimingAction::SongVolume3);

  const Shot border = Border();
  film.Timing(Shoot(film, border), border.delayMs, TimingAction::SongVolume2);

  const Shot log = Log();
  int logStart = Shoot(film, log);
  film.Timing(logStart, log.delayMs, TimingAction::StartCaptainsLog);
  film.Timing(logStart, log.delayMs, TimingAction::SongVolume1);

  const Shot battle = Battle();
  film.Timing(Shoot(film, battle), battle.delayMs, TimingAction::SongVolume4);

  const Shot finale = Finale();
  film.Timing(Shoot(film, finale), finale.delayMs, TimingAction::SongVolume3);

  // The last picture holds, dimmed, while the credits scroll over it, and a
  // little longer so the last line is well gone.
  Surface credits = Credits();
  constexpr int kHoldFrames = 8;
  const int holdMs = CreditsScrollMs(credits.Height()) + 2000;
  const int creditsFrame = film.Frames();
  film.Timing(creditsFrame, (holdMs + kHoldFrames - 1) / kHoldFrames, TimingAction::StartCredits);
  for (int i = 0; i < kHoldFrames; ++i) film.Repeat(kFinaleDim);

  std::vector<std::uint8_t> flc = film.Finish();

  // Read the animation back as the intro will, for the backdrop of the
  // credits (exactly the last picture) and a strip on the contact sheet.
  CFlcFile reader;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight, 0);
  Surface backdrop(kWidth, kHeight);
  if (reader.OpenFromMemory(flc) == FlcError::None) {
    const int sheetFrames[] = {launch.FrameAt(3.0),
                               launch.FrameAt(7.2),
                               launch.FrameCount() + border.FrameAt(4.45),
                               logStart + log.FrameAt(12.0),
                               logStart + log.FrameCount() + battle.FrameAt(7.1),
                               creditsFrame - 1};
    const int last = film.Frames() - 1;
    for (int i = 0; i <= last; ++i) {
      reader.DrawFrame(i, pixels);
      if (std::find(std::begin(sheetFrames), std::end(sheetFrames), i) != std::end(sheetFrames)) {
        char name[32];
        std::snprintf(name, sizeof name, "kvintro2.flc #%d", i);
        ds.AddSheetPicture(name, Decoded(reader.GetPalette(i), pixels));
      }
      if (i == last) backdrop = Decoded(reader.GetPalette(i), pixels);
    }
  }

  ds.AddLooseFile("kvintro2.flc", std::move(flc));
  ds.AddLoosePicture("savebm.bmp", std::move(backdrop), Depth::Bits24);
  ds.AddLoosePicture("credits.bmp", std::move(credits), Depth::Bits24);

  std::string tim;
  for (const TimingEntry& e : film.TimingEntries())
    tim += std::to_string(e.frame) + " " + std::to_string(e.delay) + " " +
           std::to_string(e.action) + "\r\n";
  ds.AddLooseFile("KVINTRO2.TIM", TextBytes(tim));

  // The sounds, each listed with its file's exact size, and the song.
  std::vector<intro::NamedFile> sounds = {intro::LaunchRumble(), intro::KrellanDrone(),
                                          intro::KrellanFire(), intro::CruiserBeam(),
                                          intro::IntroExplosion()};
  std::string snd;
  for (const Cue& c : film.Cues()) {
    for (const intro::NamedFile& f : sounds)
      if (f.name == c.sound)
        snd +=
            std::to_string(c.frame) + " " + std::to_string(f.bytes.size()) + " " + f.name + "\r\n";
  }
  snd += "-1 0 kvintro2.mid " + std::to_string(*SongVolumeFor(3)) + "\r\n";
  ds.AddLooseFile("KVINTRO2.SND", TextBytes(snd));
  for (intro::NamedFile& f : sounds) ds.AddLooseFile(f.name, std::move(f.bytes));
  ds.AddLooseFile("kvintro2.mid", intro::IntroSong());
}

}  // namespace art
