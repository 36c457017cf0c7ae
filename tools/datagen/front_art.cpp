// The front end's pictures: the fleet command terminal the career screens
// write on (and its alternative), the splash picture shown at start, the
// check mark of the options screen and the twenty-three decorations of the
// service record.
//
// Small things with curved edges (medals, emblems, the check mark, the title
// lettering, the cruiser) are drawn on a supersampled canvas that also keeps
// coverage, then shrunk. Medals and the check mark are drawn by the game
// through a mask made from the picture itself: pure black is transparent, so
// every pixel that belongs to the shape is kept at least a dark grey.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/modules.h"
#include "tools/datagen/paint.h"
#include "tools/datagen/style.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// --- small vector maths -----------------------------------------------------

struct Vec3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3 Normalise(Vec3 a) {
  double l = std::sqrt(Dot(a, a));
  return l > 0 ? a * (1.0 / l) : Vec3{0, 0, 1};
}

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
double Frac(double v) { return v - std::floor(v); }
double Pow6(double v) {
  double v2 = v * v;
  return v2 * v2 * v2;
}

// Light for all relief work: from the upper left, in front of the picture
// (x right, y down, z towards the viewer).
const Vec3 kLight = Normalise({-0.5, -0.65, 0.6});

// --- supersampled canvas with coverage ---------------------------------------

// Shapes are given in final-pixel coordinates; the canvas samples them `ss`
// times per pixel side and remembers which samples were painted.
class Canvas {
 public:
  Canvas(int w, int h, int ss)
      : w_(w),
        h_(h),
        ss_(ss),
        bw_(w * ss),
        bh_(h * ss),
        col_(static_cast<std::size_t>(bw_) * bh_, 0),
        cov_(col_.size(), 0) {}

  int Width() const { return w_; }
  int Height() const { return h_; }

  // Paints shade(x, y) wherever inside(x, y) holds within the box.
  template <typename Inside, typename Shader>
  void Fill(double x0, double y0, double x1, double y1, Inside inside, Shader shade) {
    Walk(x0, y0, x1, y1, [&](std::size_t k, double px, double py) {
      if (!inside(px, py)) return;
      col_[k] = shade(px, py);
      cov_[k] = 1;
    });
  }

  // Changes already painted samples: colour = fn(x, y, old colour).
  template <typename Inside, typename Fn>
  void Modify(double x0, double y0, double x1, double y1, Inside inside, Fn fn) {
    Walk(x0, y0, x1, y1, [&](std::size_t k, double px, double py) {
      if (!cov_[k] || !inside(px, py)) return;
      col_[k] = fn(px, py, col_[k]);
    });
  }

  // The average colour of the painted samples of each pixel and the share of
  // the pixel they cover.
  void Resolve(Surface& colour, std::vector<double>& alpha) const {
    colour = Surface(w_, h_);
    alpha.assign(static_cast<std::size_t>(w_) * h_, 0.0);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        int r = 0, g = 0, b = 0, n = 0;
        for (int j = 0; j < ss_; ++j) {
          std::size_t row = static_cast<std::size_t>(y * ss_ + j) * bw_;
          for (int i = 0; i < ss_; ++i) {
            std::size_t k = row + static_cast<std::size_t>(x * ss_ + i);
            if (!cov_[k]) continue;
            r += plat::RedOf(col_[k]);
            g += plat::GreenOf(col_[k]);
            b += plat::BlueOf(col_[k]);
            ++n;
          }
        }
        if (n == 0) continue;
        colour.SetPixel(x, y, Rgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n));
        alpha[static_cast<std::size_t>(y) * w_ + x] = n / static_cast<double>(ss_ * ss_);
      }
  }

 private:
  template <typename Fn>
  void Walk(double x0, double y0, double x1, double y1, Fn fn) {
    int i0 = std::max(0, static_cast<int>(std::floor(x0 * ss_)));
    int j0 = std::max(0, static_cast<int>(std::floor(y0 * ss_)));
    int i1 = std::min(bw_ - 1, static_cast<int>(std::ceil(x1 * ss_)));
    int j1 = std::min(bh_ - 1, static_cast<int>(std::ceil(y1 * ss_)));
    for (int j = j0; j <= j1; ++j) {
      double py = (j + 0.5) / ss_;
      for (int i = i0; i <= i1; ++i) fn(static_cast<std::size_t>(j) * bw_ + i, (i + 0.5) / ss_, py);
    }
  }

  int w_, h_, ss_, bw_, bh_;
  std::vector<Colour> col_;
  std::vector<std::uint8_t> cov_;
};

// A picture for drawing through its own mask: uncovered pixels pure black,
// edge pixels blended towards the dark panel they will be seen on, and no
// covered pixel darker than `floor` in any channel.
Surface MaskedPicture(const Canvas& c, Colour edge, int floor, double cut) {
  Surface colour;
  std::vector<double> alpha;
  c.Resolve(colour, alpha);
  Surface out(c.Width(), c.Height(), 0);
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      double a = alpha[static_cast<std::size_t>(y) * c.Width() + x];
      if (a < cut) continue;
      Colour m = Mix(edge, colour.GetPixel(x, y), std::min(1.0, a * 1.15));
      out.SetPixel(x, y,
                   Rgb(std::max(floor, plat::RedOf(m)), std::max(floor, plat::GreenOf(m)),
                       std::max(floor, plat::BlueOf(m))));
    }
  return out;
}

// Blends a canvas over a picture at (dx, dy).
void Composite(Surface& dst, const Canvas& c, int dx, int dy) {
  Surface colour;
  std::vector<double> alpha;
  c.Resolve(colour, alpha);
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      Blend(dst, dx + x, dy + y, colour.GetPixel(x, y),
            alpha[static_cast<std::size_t>(y) * c.Width() + x]);
}

// --- shapes --------------------------------------------------------------------

struct Box {
  double x0, y0, x1, y1;
};

struct Poly {
  struct Edge {
    double ax, ay, dx, dy, inv;  // start, direction, 1 / squared length
    double x0, y0, x1, y1;       // bounding box
  };
  std::vector<PointF> pts;
  std::vector<Edge> edges;
  Box box{0, 0, 0, 0};

  explicit Poly(std::vector<PointF> p) : pts(std::move(p)) {
    box = {pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const PointF& a = pts[i];
      const PointF& b = pts[(i + 1) % pts.size()];
      double dx = b.x - a.x, dy = b.y - a.y;
      double l2 = dx * dx + dy * dy;
      edges.push_back({a.x, a.y, dx, dy, l2 > 0 ? 1 / l2 : 0, std::min(a.x, b.x),
                       std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
      box.x0 = std::min(box.x0, a.x);
      box.y0 = std::min(box.y0, a.y);
      box.x1 = std::max(box.x1, a.x);
      box.y1 = std::max(box.y1, a.y);
    }
  }
  bool Inside(double x, double y) const {
    if (x < box.x0 || x > box.x1 || y < box.y0 || y > box.y1) return false;
    return InPolygon(pts, x, y);
  }
  // Distance to the nearest edge and that edge's index.
  double EdgeDistance(double x, double y, std::size_t* edge) const {
    double best = 1e18;
    for (std::size_t i = 0; i < edges.size(); ++i) {
      const Edge& e = edges[i];
      // Skip edges whose box is already further away than the best so far.
      double gx = std::max({e.x0 - x, 0.0, x - e.x1});
      double gy = std::max({e.y0 - y, 0.0, y - e.y1});
      if (gx * gx + gy * gy >= best) continue;
      double t = std::clamp(((x - e.ax) * e.dx + (y - e.ay) * e.dy) * e.inv, 0.0, 1.0);
      double ex = e.ax + t * e.dx - x, ey = e.ay + t * e.dy - y;
      double d = ex * ex + ey * ey;
      if (d < best) {
        best = d;
        *edge = i;
      }
    }
    return std::sqrt(best);
  }
  double SignedArea() const {
    double s = 0;
    for (const Edge& e : edges) s += e.ax * (e.ay + e.dy) - (e.ax + e.dx) * e.ay;
    return s / 2;
  }
};

auto InCircle(double cx, double cy, double r) {
  return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

// Points around (cx, cy) alternating between radius r1 and r2, starting at
// angle a0 (radians, 0 = right, growing clockwise on screen).
std::vector<PointF> StarPoints(double cx, double cy, double r1, double r2, int points, double a0) {
  std::vector<PointF> v;
  for (int i = 0; i < 2 * points; ++i) {
    double a = a0 + i * kPi / points;
    double r = (i % 2 == 0) ? r1 : r2;
    v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return v;
}

// A cross of four arms flaring from a narrow waist to broad ends. `curve`
// bows the arm sides inwards (0 = straight sides).
std::vector<PointF> FlaredCross(double cx, double cy, double reach, double waist, double halfEnd,
                                double curve, double rot = 0) {
  std::vector<PointF> v;
  for (int arm = 0; arm < 4; ++arm) {
    double a = rot + arm * kPi / 2 - kPi / 2;
    double ca = std::cos(a), sa = std::sin(a);
    auto at = [&](double along, double across) {
      return PointF{cx + along * ca - across * sa, cy + along * sa + across * ca};
    };
    // From the waist on the arm's left side out to its end and back on the right.
    const int steps = 5;
    for (int i = 0; i <= steps; ++i) {
      double t = i / static_cast<double>(steps);
      double along = waist + (reach - waist) * t;
      double across = -(waist + (halfEnd - waist) * t - curve * std::sin(t * kPi));
      v.push_back(at(along, across));
    }
    for (int i = steps; i >= 0; --i) {
      double t = i / static_cast<double>(steps);
      double along = waist + (reach - waist) * t;
      double across = waist + (halfEnd - waist) * t - curve * std::sin(t * kPi);
      v.push_back(at(along, across));
    }
  }
  return v;
}

// An eight-pointed cross: four arms, each ending in two points with a notch.
std::vector<PointF> MalteseCross(double cx, double cy, double reach, double notch, double waist,
                                 double spread) {
  std::vector<PointF> v;
  for (int arm = 0; arm < 4; ++arm) {
    double a = arm * kPi / 2 - kPi / 2;
    auto polar = [&](double r, double da) {
      return PointF{cx + r * std::cos(a + da), cy + r * std::sin(a + da)};
    };
    v.push_back(polar(waist, -kPi / 4));
    v.push_back(polar(reach, -spread));
    v.push_back(polar(notch, 0));
    v.push_back(polar(reach, spread));
  }
  return v;
}

// --- metal and relief --------------------------------------------------------

struct Metal {
  Colour dark;
  Colour mid;
  Colour light;
};

const Metal kGold{Rgb(92, 58, 10), Rgb(212, 166, 44), Rgb(255, 240, 170)};
const Metal kSilver{Rgb(58, 62, 74), Rgb(166, 170, 182), Rgb(246, 248, 255)};
const Metal kBronze{Rgb(66, 34, 14), Rgb(170, 102, 52), Rgb(246, 200, 146)};
const Metal kIron{Rgb(12, 12, 16), Rgb(46, 48, 56), Rgb(128, 134, 148)};
const Metal kGem{Rgb(40, 70, 120), Rgb(170, 214, 246), Rgb(255, 255, 255)};

// t = 0 darkest, 0.5 the metal's own colour, 1 a white glint.
Colour Tone(const Metal& m, double t) {
  t = Clamp01(t);
  if (t < 0.5) return Mix(m.dark, m.mid, t / 0.5);
  if (t < 0.9) return Mix(m.mid, m.light, (t - 0.5) / 0.4);
  return Mix(m.light, Rgb(255, 255, 255), (t - 0.9) / 0.1 * 0.7);
}

// Tone of a surface facing along n; `base` is the tone of a face looking
// straight out of the picture.
double Lit(Vec3 n, double base, double gain = 1.25) {
  return base + gain * (Dot(Normalise(n), kLight) - kLight.z);
}

// A soft diagonal sheen across a flat face (lighter towards the upper left).
double Sheen(double x, double y, double cx, double cy, double size) {
  return -0.16 * ((x - cx) + (y - cy)) / size;
}

// A shape raised out of the surface: the edges facing the light are bright,
// those facing away dark, and the shape throws a small shadow onto whatever
// lies under it.
template <typename Inside, typename Face>
void Relief(Canvas& c, Box b, Inside in, const Metal& m, double d, Face face) {
  c.Modify(
      b.x0, b.y0, b.x1 + d, b.y1 + d, [&](double x, double y) { return in(x - d, y - d); },
      [](double, double, Colour old) { return Scale(old, 0.55); });
  c.Fill(b.x0, b.y0, b.x1, b.y1, in, [&](double x, double y) {
    if (!in(x - d, y - d)) return Tone(m, 0.86);
    if (!in(x + d, y + d)) return Tone(m, 0.2);
    return face(x, y);
  });
}

// A polygon raised into a low pyramid over its centre: every edge makes a
// flat facet rising to the apex. Stars and crosses get their sharp ridges.
void FacetPoly(Canvas& c, PointF ctr, const std::vector<PointF>& pts, double height, const Metal& m,
               double base) {
  Poly poly(pts);
  std::size_t n = pts.size();
  std::vector<double> tone(n);
  for (std::size_t i = 0; i < n; ++i) {
    Vec3 apex{ctr.x, ctr.y, height};
    Vec3 a{pts[i].x, pts[i].y, 0};
    Vec3 b{pts[(i + 1) % n].x, pts[(i + 1) % n].y, 0};
    Vec3 nn = Normalise(Cross(a - apex, b - apex));
    if (nn.z < 0) nn = nn * -1;
    tone[i] = Lit(nn, base);
  }
  double size = std::max(poly.box.x1 - poly.box.x0, poly.box.y1 - poly.box.y0);
  // The polygon is star-shaped round its centre: the sector a sample lies in
  // names its facet, and the sample is inside when it is on the inner side of
  // that facet's edge. Neighbouring samples mostly share a sector, so the
  // search starts where the last one ended.
  std::size_t last = 0;
  auto inside = [&](double x, double y) {
    if (x < poly.box.x0 || x > poly.box.x1 || y < poly.box.y0 || y > poly.box.y1) return false;
    double px = x - ctr.x, py = y - ctr.y;
    for (std::size_t k = 0; k < n; ++k) {
      std::size_t i = (last + k) % n;
      const Poly::Edge& e = poly.edges[i];
      double ax = e.ax - ctr.x, ay = e.ay - ctr.y;
      double bx = ax + e.dx, by = ay + e.dy;
      if (ax * py - ay * px >= 0 && px * by - py * bx > 0) {
        last = i;
        // Inside when the sample and the centre lie on the same side of the edge.
        double sideP = e.dx * (y - e.ay) - e.dy * (x - e.ax);
        double sideC = e.dx * (ctr.y - e.ay) - e.dy * (ctr.x - e.ax);
        return sideP * sideC >= 0;
      }
    }
    return false;
  };
  c.Fill(poly.box.x0, poly.box.y0, poly.box.x1, poly.box.y1, inside, [&](double x, double y) {
    return Tone(m, tone[last] + 0.5 * Sheen(x, y, ctr.x, ctr.y, size));
  });
}

// A flat polygon with a raised rounded border of metal; the inside is
// coloured by inner(x, y).
template <typename Inner>
void FramedPoly(Canvas& c, const std::vector<PointF>& pts, double border, const Metal& frame,
                Inner inner) {
  Poly poly(pts);
  double orient = poly.SignedArea() > 0 ? 1 : -1;
  std::size_t n = pts.size();
  std::vector<Vec3> outward(n);
  for (std::size_t i = 0; i < n; ++i) {
    double dx = pts[(i + 1) % n].x - pts[i].x, dy = pts[(i + 1) % n].y - pts[i].y;
    double l = std::sqrt(dx * dx + dy * dy);
    // With y pointing down a positive area runs clockwise on screen.
    outward[i] = Vec3{dy / l * orient, -dx / l * orient, 0};
  }
  c.Fill(
      poly.box.x0, poly.box.y0, poly.box.x1, poly.box.y1,
      [&](double x, double y) { return poly.Inside(x, y); },
      [&](double x, double y) {
        std::size_t e = 0;
        double d = poly.EdgeDistance(x, y, &e);
        if (d >= border) return inner(x, y);
        double k = 0.8 * (1 - 2 * d / border);  // rounded bead: out at the rim, in at the field
        Vec3 nn{outward[e].x * k, outward[e].y * k, std::sqrt(1 - k * k)};
        return Tone(frame, Lit(nn, 0.6));
      });
}

// A round medal: a field with a slight dome inside a raised rounded rim.
void DiscMedal(Canvas& c, double cx, double cy, double r, double rim, const Metal& m,
               double fieldTone = 0.5) {
  c.Fill(cx - r, cy - r, cx + r, cy + r, InCircle(cx, cy, r), [&](double x, double y) {
    double dx = x - cx, dy = y - cy;
    double d = std::sqrt(dx * dx + dy * dy);
    double ux = d > 0 ? dx / d : 0, uy = d > 0 ? dy / d : 0;
    if (d > r - rim) {
      double k = 0.85 * (2 * (d - (r - rim)) / rim - 1);
      return Tone(m, Lit({ux * k, uy * k, std::sqrt(1 - k * k)}, 0.6));
    }
    if (d > r - rim - 0.9) return Tone(m, 0.18);  // the cut where the field meets the rim
    double k = -0.18 * d / r;
    return Tone(m, Lit({ux * k, uy * k, 1}, fieldTone) + Sheen(x, y, cx, cy, r));
  });
}

// A ring of round wire, such as the one a medal hangs from.
void WireRing(Canvas& c, double cx, double cy, double rOuter, double rInner, const Metal& m) {
  double mid = (rOuter + rInner) / 2, half = (rOuter - rInner) / 2;
  c.Fill(
      cx - rOuter, cy - rOuter, cx + rOuter, cy + rOuter,
      [&](double x, double y) {
        double d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
        return d <= rOuter && d >= rInner;
      },
      [&](double x, double y) {
        double dx = x - cx, dy = y - cy;
        double d = std::sqrt(dx * dx + dy * dy);
        double k = std::clamp((d - mid) / half, -1.0, 1.0) * 0.9;
        return Tone(m, Lit({dx / d * k, dy / d * k, std::sqrt(1 - k * k)}, 0.6));
      });
}

// A bar of round metal lying across the picture (the pin bar of a ribbon,
// a suspender bar).
void Bar(Canvas& c, double x0, double y0, double x1, double y1, const Metal& m) {
  double cy = (y0 + y1) / 2, half = (y1 - y0) / 2;
  double cap = half;
  c.Fill(
      x0, y0, x1, y1,
      [&](double x, double y) {
        double ex = x < x0 + cap ? x0 + cap - x : (x > x1 - cap ? x - (x1 - cap) : 0);
        return ex * ex + (y - cy) * (y - cy) <= half * half;
      },
      [&](double x, double y) {
        double ex = x < x0 + cap ? x - (x0 + cap) : (x > x1 - cap ? x - (x1 - cap) : 0);
        double nx = ex / half, ny = (y - cy) / half * 0.9;
        double q = std::max(0.0, 1 - nx * nx - ny * ny);
        return Tone(m, Lit({nx, ny, std::sqrt(q)}, 0.62));
      });
}

// --- ribbons -----------------------------------------------------------------

struct Ribbon {
  std::vector<std::pair<Colour, double>> stripes;  // colour and relative width, left to right

  Colour At(double u) const {
    double total = 0;
    for (const auto& s : stripes) total += s.second;
    double pos = Clamp01(u) * total;
    for (const auto& s : stripes) {
      if (pos < s.second) return s.first;
      pos -= s.second;
    }
    return stripes.back().first;
  }
};

// Woven silk: fine ribs, a soft sheen across, the edges rolled into shade.
Colour Silk(const Ribbon& r, double u, double y, double light) {
  Colour c = r.At(u);
  double rib = (static_cast<int>(std::floor(y * 2)) % 2 == 0) ? 1.04 : 0.95;
  double roll = 1 - 0.35 * Pow6(2 * u - 1);
  double sheen = 0.9 + 0.2 * std::exp(-std::pow((u - 0.3) * 3.2, 2));
  return Scale(c, rib * roll * sheen * light);
}

// Colours used for ribbons.
const Colour kRed = Rgb(176, 28, 34);
const Colour kCrimson = Rgb(140, 26, 40);
const Colour kBlue = Rgb(34, 78, 180);
const Colour kSky = Rgb(96, 160, 226);
const Colour kNavy = Rgb(24, 36, 96);
const Colour kWhite = Rgb(238, 238, 232);
const Colour kGoldSilk = Rgb(226, 176, 40);
const Colour kGreen = Rgb(34, 120, 58);
const Colour kPurple = Rgb(104, 34, 120);
const Colour kTeal = Rgb(26, 112, 118);
const Colour kInk = Rgb(30, 30, 36);

// A ribbon hanging straight down from a pin bar.
void DrapeStraight(Canvas& c, const Ribbon& r, double x0, double x1, double y0, double y1,
                   const Metal& pin) {
  c.Fill(
      x0, y0, x1, y1, [](double, double) { return true; },
      [&](double x, double y) {
        double u = (x - x0) / (x1 - x0);
        double fold = 1 - 0.25 * Clamp01((y - (y1 - 6)) / 6);  // turns under at the bottom
        return Silk(r, u, y, fold * (1.05 - 0.12 * (y - y0) / (y1 - y0)));
      });
  Bar(c, x0 - 4, y0 - 3, x1 + 4, y0 + 4, pin);
}

// The ribbon folded into a pentagon: straight sides, then two edges running
// to a point, the lower part shaded where it turns under.
void DrapePentagon(Canvas& c, const Ribbon& r, double x0, double x1, double y0, double ySide,
                   double yPoint) {
  double cx = (x0 + x1) / 2;
  Poly p({{x0, y0}, {x1, y0}, {x1, ySide}, {cx, yPoint}, {x0, ySide}});
  c.Fill(
      p.box.x0, p.box.y0, p.box.x1, p.box.y1, [&](double x, double y) { return p.Inside(x, y); },
      [&](double x, double y) {
        double u = (x - x0) / (x1 - x0);
        double light = 1.05 - 0.1 * (y - y0) / (yPoint - y0);
        // Shade where the ribbon turns under towards the point.
        if (y > ySide - 4) light *= 1 - 0.18 * Clamp01((y - ySide + 4) / 10);
        return Silk(r, u, y, light);
      });
}

// A ribbon worn round the neck: two bands come down from the top edge and
// meet behind the decoration's ring.
void NeckRibbon(Canvas& c, const Ribbon& r, PointF meet, double spread, double width) {
  for (int side = -1; side <= 1; side += 2) {
    PointF top{meet.x + side * spread, -2};
    double dx = meet.x - top.x, dy = meet.y + 4 - top.y;
    double len = std::sqrt(dx * dx + dy * dy);
    double ax = dx / len, ay = dy / len;  // along the band
    double bx = -ay, by = ax;             // across it
    double hw = width / 2;
    std::vector<PointF> pts = {{top.x - bx * hw, top.y - by * hw},
                               {top.x + bx * hw, top.y + by * hw},
                               {meet.x + bx * hw + ax * 4, meet.y + 4 + by * hw + ay * 4},
                               {meet.x - bx * hw + ax * 4, meet.y + 4 - by * hw + ay * 4}};
    Poly p(pts);
    c.Fill(
        p.box.x0, p.box.y0, p.box.x1, p.box.y1, [&](double x, double y) { return p.Inside(x, y); },
        [&](double x, double y) {
          double across = (x - top.x) * bx + (y - top.y) * by;
          double along = (x - top.x) * ax + (y - top.y) * ay;
          double u = (across + hw) / width;
          if (side > 0) u = 1 - u;
          double light = (side < 0 ? 1.08 : 0.86) - 0.15 * along / len;
          double rib = (static_cast<int>(std::floor(along * 2)) % 2 == 0) ? 1.04 : 0.95;
          Colour base = r.At(u);
          double roll = 1 - 0.35 * Pow6(2 * u - 1);
          return Scale(base, rib * roll * light);
        });
  }
}

// A ribbon bar: the ribbon stretched over a mount, with a thin metal edge.
void RibbonBar(Canvas& c, const Ribbon& r, double x0, double y0, double x1, double y1,
               const Metal& edge) {
  double rad = 2.5;
  auto rounded = [&](double x, double y, double inset) {
    double ax0 = x0 + inset, ay0 = y0 + inset, ax1 = x1 - inset, ay1 = y1 - inset;
    double rr = std::max(0.5, rad - inset);
    double ex = std::max({ax0 + rr - x, 0.0, x - (ax1 - rr)});
    double ey = std::max({ay0 + rr - y, 0.0, y - (ay1 - rr)});
    return ex * ex + ey * ey <= rr * rr;
  };
  c.Fill(
      x0, y0, x1, y1, [&](double x, double y) { return rounded(x, y, 0); },
      [&](double x, double y) {
        // The metal edge: lit on the top and left, shaded bottom and right.
        double t = 0.55;
        if (y < y0 + 1.6 || x < x0 + 1.6) t = 0.85;
        if (y > y1 - 1.6 || x > x1 - 1.6) t = 0.22;
        return Tone(edge, t);
      });
  c.Fill(
      x0, y0, x1, y1, [&](double x, double y) { return rounded(x, y, 1.8); },
      [&](double x, double y) {
        double u = (x - x0) / (x1 - x0);
        double v = (y - y0) / (y1 - y0);
        double pillow = 1.08 - 0.3 * (v - 0.3) * (v - 0.3) - 0.1 * v;
        Colour s = r.At(u);
        double rib = (static_cast<int>(std::floor(x * 1.0)) % 2 == 0) ? 1.03 : 0.96;
        return Scale(s, pillow * rib);
      });
}

// A small block of ribbon in a gold frame, from which a star hangs.
void RibbonBlock(Canvas& c, const Ribbon& r, double x0, double y0, double x1, double y1) {
  double f = 2.2;
  c.Fill(
      x0, y0, x1, y1, [](double, double) { return true; },
      [&](double x, double y) {
        bool inFrame = x < x0 + f || x > x1 - f || y < y0 + f || y > y1 - f;
        if (inFrame) {
          double t = 0.6;
          if (x < x0 + f * 0.5 || y < y0 + f * 0.5)
            t = 0.9;
          else if (x > x1 - f * 0.5 || y > y1 - f * 0.5)
            t = 0.22;
          else if (x < x0 + f || y < y0 + f)
            t = 0.45;
          else
            t = 0.75;
          return Tone(kGold, t);
        }
        double u = (x - x0 - f) / (x1 - x0 - 2 * f);
        double v = (y - y0) / (y1 - y0);
        double rib = (static_cast<int>(std::floor(y * 2)) % 2 == 0) ? 1.04 : 0.95;
        return Scale(r.At(u), rib * (1.12 - 0.3 * v));
      });
}

// --- devices -------------------------------------------------------------------

// A pointed leaf along direction `angle`, from its stem at p: the two halves
// either side of the midrib catch the light differently.
void Leaf(Canvas& c, PointF p, double angle, double length, double width, const Metal& m,
          double base) {
  double ca = std::cos(angle), sa = std::sin(angle);
  double hl = length / 2;
  PointF mid{p.x + ca * hl, p.y + sa * hl};
  auto local = [&](double x, double y, double* u, double* v) {
    double dx = x - mid.x, dy = y - mid.y;
    *u = dx * ca + dy * sa;
    *v = -dx * sa + dy * ca;
  };
  auto in = [&](double x, double y) {
    double u, v;
    local(x, y, &u, &v);
    if (std::abs(u) > hl) return false;
    double t = u / hl;
    return std::abs(v) <= width / 2 * (1 - t * t);
  };
  double r = hl + 1;
  // A small shadow first so that overlapping leaves stay apart.
  c.Modify(
      mid.x - r, mid.y - r, mid.x + r + 1, mid.y + r + 1,
      [&](double x, double y) { return in(x - 0.6, y - 0.6) && !in(x, y); },
      [](double, double, Colour old) { return Scale(old, 0.6); });
  Vec3 across{-sa, ca, 0};
  double lit1 = Lit(Vec3{across.x * 0.5, across.y * 0.5, 0.85}, base);
  double lit2 = Lit(Vec3{-across.x * 0.5, -across.y * 0.5, 0.85}, base);
  c.Fill(mid.x - r, mid.y - r, mid.x + r, mid.y + r, in, [&](double x, double y) {
    double u, v;
    local(x, y, &u, &v);
    if (std::abs(v) < 0.25) return Tone(m, 0.3);  // the midrib
    return Tone(m, v > 0 ? lit1 : lit2);
  });
}

// A laurel branch following an arc around (cx, cy) from angle a0 to a1: a
// thin stem with leaves in close pairs pointing along the arc, smaller
// towards the tip, and a few berries.
void LaurelArc(Canvas& c, double cx, double cy, double r, double a0, double a1, double leafLen,
               const Metal& m, double base) {
  double dir = a1 > a0 ? 1 : -1;
  double arc = std::abs(a1 - a0) * r;
  int pairs = std::max(3, static_cast<int>(std::ceil(arc / (leafLen * 0.62))));
  // The stem.
  double w = std::max(0.45, leafLen * 0.07);
  c.Fill(
      cx - r - w, cy - r - w, cx + r + w, cy + r + w,
      [&](double x, double y) {
        double d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
        if (std::abs(d - r) > w) return false;
        double a = std::atan2(y - cy, x - cx);
        double t = std::remainder(a - a0, 2 * kPi) * dir;
        return t >= 0 && t <= std::abs(a1 - a0);
      },
      [&](double, double) { return Tone(m, base - 0.1); });
  for (int i = pairs - 1; i >= 0; --i) {
    double t = (i + 0.35) / pairs;
    double a = a0 + (a1 - a0) * t;
    double scale = 1.0 - 0.3 * t;
    double tangent = a + dir * kPi / 2;
    for (int side = -1; side <= 1; side += 2) {
      double off = side * leafLen * 0.12;
      PointF p{cx + (r + off) * std::cos(a), cy + (r + off) * std::sin(a)};
      Leaf(c, p, tangent - dir * side * 0.42, leafLen * scale, leafLen * 0.4 * scale, m, base);
    }
    if (i % 3 == 1) {
      double br = leafLen * 0.12;
      PointF b{cx + (r - leafLen * 0.28) * std::cos(a + dir * 0.02),
               cy + (r - leafLen * 0.28) * std::sin(a + dir * 0.02)};
      c.Fill(b.x - br, b.y - br, b.x + br, b.y + br, InCircle(b.x, b.y, br),
             [&](double x, double y) {
               return Tone(m, Lit({(x - b.x) / br * 0.8, (y - b.y) / br * 0.8, 0.6}, base));
             });
    }
  }
}

// A palm branch: a curving stem with narrow fronds on both sides, smaller
// towards the tip.
void PalmBranch(Canvas& c, PointF base, double angle, double length, double bend, const Metal& m,
                double tone) {
  const int fronds = 9;
  for (int i = fronds - 1; i >= 0; --i) {
    double t = (i + 0.6) / (fronds + 0.4);
    double a = angle + bend * t;
    double along = length * t;
    PointF p{base.x + along * std::cos(angle + bend * t * 0.5),
             base.y + along * std::sin(angle + bend * t * 0.5)};
    double size = length * (0.42 - 0.26 * t);
    Leaf(c, p, a - 0.85, size, size * 0.26, m, tone);
    Leaf(c, p, a + 0.85, size, size * 0.26, m, tone);
  }
  // The stem over the fronds.
  for (int i = 0; i < 24; ++i) {
    double t0 = i / 24.0, t1 = (i + 1) / 24.0;
    PointF p0{base.x + length * t0 * std::cos(angle + bend * t0 * 0.5),
              base.y + length * t0 * std::sin(angle + bend * t0 * 0.5)};
    PointF p1{base.x + length * t1 * std::cos(angle + bend * t1 * 0.5),
              base.y + length * t1 * std::sin(angle + bend * t1 * 0.5)};
    double w = 0.9 * (1 - 0.5 * t0);
    double bx = std::min(p0.x, p1.x) - w, by = std::min(p0.y, p1.y) - w;
    double ex = std::max(p0.x, p1.x) + w, ey = std::max(p0.y, p1.y) + w;
    c.Fill(
        bx, by, ex, ey,
        [&](double x, double y) {
          double dx = p1.x - p0.x, dy = p1.y - p0.y;
          double t =
              std::clamp(((x - p0.x) * dx + (y - p0.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
          double qx = p0.x + t * dx - x, qy = p0.y + t * dy - y;
          return qx * qx + qy * qy <= w * w;
        },
        [&](double, double) { return Tone(m, tone + 0.15); });
  }
}

// An oak leaf: lobed outline along its midrib.
void OakLeaf(Canvas& c, PointF stem, double angle, double length, const Metal& m, double tone) {
  double ca = std::cos(angle), sa = std::sin(angle);
  std::vector<PointF> pts;
  const int n = 40;
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i <= n; ++i) {
      double t = side < 0 ? i / static_cast<double>(n) : 1 - i / static_cast<double>(n);
      double w = length * 0.3 * std::sin(kPi * std::pow(t, 0.8)) *
                 (0.72 + 0.28 * std::cos(t * 4.5 * 2 * kPi));
      double u = t * length, v = side * w;
      pts.push_back({stem.x + u * ca - v * sa, stem.y + u * sa + v * ca});
    }
  Poly p(pts);
  auto in = [&](double x, double y) { return p.Inside(x, y); };
  Box b{p.box.x0, p.box.y0, p.box.x1, p.box.y1};
  Vec3 across{-sa, ca, 0};
  double lit1 = Lit(Vec3{across.x * 0.45, across.y * 0.45, 0.9}, tone);
  double lit2 = Lit(Vec3{-across.x * 0.45, -across.y * 0.45, 0.9}, tone);
  Relief(c, b, in, m, 0.5, [&](double x, double y) {
    double v = -(x - stem.x) * sa + (y - stem.y) * ca;
    if (std::abs(v) < 0.3) return Tone(m, 0.3);
    return Tone(m, v > 0 ? lit1 : lit2);
  });
}

// The oak leaf cluster: three leaves and two acorns, worn on a ribbon.
void OakCluster(Canvas& c, double cx, double cy, double size, const Metal& m) {
  OakLeaf(c, {cx, cy + size * 0.15}, -kPi / 2 - 0.75, size, m, 0.55);
  OakLeaf(c, {cx, cy + size * 0.15}, -kPi / 2 + 0.75, size, m, 0.55);
  OakLeaf(c, {cx, cy + size * 0.25}, -kPi / 2, size * 1.05, m, 0.6);
  for (int side = -1; side <= 1; side += 2) {
    double ax = cx + side * size * 0.32, ay = cy + size * 0.38;
    double r = size * 0.13;
    c.Fill(ax - r, ay - r, ax + r, ay + r, InCircle(ax, ay, r), [&](double x, double y) {
      return Tone(m, Lit({(x - ax) / r * 0.8, (y - ay) / r * 0.8, 0.6}, 0.55));
    });
  }
}

// A small five-pointed star device (pointing up).
void StarDevice(Canvas& c, double cx, double cy, double r, const Metal& m, double height = 0) {
  FacetPoly(c, {cx, cy}, StarPoints(cx, cy, r, r * 0.42, 5, -kPi / 2),
            height > 0 ? height : r * 0.5, m, 0.55);
}

// A cut gem: an octagon of facets round a flat table.
void Diamond(Canvas& c, double cx, double cy, double r) {
  FacetPoly(c, {cx, cy}, StarPoints(cx, cy, r, r * 0.92, 4, -kPi / 2), r * 0.8, kGem, 0.6);
  double t = r * 0.42;
  Poly table({{cx, cy - t}, {cx + t, cy}, {cx, cy + t}, {cx - t, cy}});
  c.Fill(
      table.box.x0, table.box.y0, table.box.x1, table.box.y1,
      [&](double x, double y) { return table.Inside(x, y); },
      [&](double x, double y) { return Tone(kGem, 0.78 + Sheen(x, y, cx, cy, r)); });
}

// A straight sword, point towards `angle`, hilt at p.
void Sword(Canvas& c, PointF hilt, double angle, double length, const Metal& blade,
           const Metal& grip) {
  double ca = std::cos(angle), sa = std::sin(angle);
  auto at = [&](double u, double v) {
    return PointF{hilt.x + u * ca - v * sa, hilt.y + u * sa + v * ca};
  };
  double bw = length * 0.05;
  // Blade with a ridge: one half lit, the other shaded.
  std::vector<PointF> bl = {at(length * 0.22, -bw), at(length * 0.9, -bw), at(length, 0),
                            at(length * 0.9, bw), at(length * 0.22, bw)};
  Poly bp(bl);
  double lit1 = Lit({-sa * 0.5, ca * 0.5, 0.85}, 0.6);
  double lit2 = Lit({sa * 0.5, -ca * 0.5, 0.85}, 0.6);
  c.Fill(
      bp.box.x0, bp.box.y0, bp.box.x1, bp.box.y1,
      [&](double x, double y) { return bp.Inside(x, y); },
      [&](double x, double y) {
        double v = -(x - hilt.x) * sa + (y - hilt.y) * ca;
        return Tone(blade, v > 0 ? lit1 : lit2);
      });
  // Cross guard, grip and pommel.
  Poly guard({at(length * 0.19, -length * 0.14), at(length * 0.24, -length * 0.14),
              at(length * 0.24, length * 0.14), at(length * 0.19, length * 0.14)});
  Poly gp({at(0.02 * length, -bw * 0.8), at(length * 0.2, -bw * 0.8), at(length * 0.2, bw * 0.8),
           at(0.02 * length, bw * 0.8)});
  for (const Poly* p : {&gp, &guard})
    Relief(
        c, {p->box.x0, p->box.y0, p->box.x1, p->box.y1},
        [&](double x, double y) { return p->Inside(x, y); }, grip, 0.45,
        [&](double x, double y) {
          return Tone(grip, 0.55 + Sheen(x, y, hilt.x, hilt.y, length * 0.3));
        });
  PointF pm = at(0, 0);
  double pr = length * 0.055;
  c.Fill(pm.x - pr, pm.y - pr, pm.x + pr, pm.y + pr, InCircle(pm.x, pm.y, pr),
         [&](double x, double y) {
           return Tone(grip, Lit({(x - pm.x) / pr * 0.8, (y - pm.y) / pr * 0.8, 0.6}, 0.55));
         });
}

// A meteor: a bright head with a tapering tail running back along an arc
// round (cx, cy) from angle a (the head) by `sweep` radians.
void Meteor(Canvas& c, double cx, double cy, double r, double a, double sweep, double headR) {
  const int n = 24;
  std::vector<PointF> pts;
  auto width = [&](double t) { return headR * 1.05 * std::pow(1 - t, 0.8); };
  for (int i = 0; i <= n; ++i) {
    double t = i / static_cast<double>(n);
    double ang = a - sweep * t;
    pts.push_back({cx + (r + width(t)) * std::cos(ang), cy + (r + width(t)) * std::sin(ang)});
  }
  for (int i = n; i >= 0; --i) {
    double t = i / static_cast<double>(n);
    double ang = a - sweep * t;
    pts.push_back({cx + (r - width(t)) * std::cos(ang), cy + (r - width(t)) * std::sin(ang)});
  }
  Poly p(pts);
  c.Fill(
      p.box.x0, p.box.y0, p.box.x1, p.box.y1, [&](double x, double y) { return p.Inside(x, y); },
      [&](double x, double y) {
        double ang = std::atan2(y - cy, x - cx);
        double t = Clamp01(std::remainder(a - ang, 2 * kPi) / sweep);
        double d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
        double across = Clamp01(std::abs(d - r) / std::max(0.3, width(t)));
        // White hot at the head, through yellow and orange to a red tip.
        Colour hot = Mix(Rgb(255, 252, 230), Rgb(255, 214, 80), Clamp01(t * 3));
        Colour tail = Mix(hot, Rgb(240, 110, 30), Clamp01((t - 0.3) * 2.2));
        tail = Mix(tail, Rgb(150, 36, 20), Clamp01((t - 0.7) * 3));
        return Scale(tail, 1 - 0.3 * across * across);
      });
  PointF h{cx + r * std::cos(a), cy + r * std::sin(a)};
  c.Fill(h.x - headR, h.y - headR, h.x + headR, h.y + headR, InCircle(h.x, h.y, headR),
         [&](double x, double y) {
           double nx = (x - h.x) / headR, ny = (y - h.y) / headR;
           return Tone(kGold, Lit({nx * 0.8, ny * 0.8, 0.6}, 0.85));
         });
}

// --- the decorations -------------------------------------------------------------

constexpr int kMedalW = 120;
constexpr int kMedalH = 160;
constexpr int kMedalSs = 3;
// The panel glass the decorations are shown on; edge pixels fade towards it.
constexpr Colour kMedalEdge = Rgb(12, 14, 26);

// Class 1: ribbons.

void DrawGallantry(Canvas& c) {
  Ribbon r{{{kGoldSilk, 0.06},
            {kCrimson, 0.14},
            {kWhite, 0.04},
            {kCrimson, 0.52},
            {kWhite, 0.04},
            {kCrimson, 0.14},
            {kGoldSilk, 0.06}}};
  RibbonBar(c, r, 4, 60, 116, 100, kGold);
  // The citation device: a gold star inside a small laurel.
  LaurelArc(c, 60, 80, 14.5, kPi * 0.6, kPi * 1.32, 8.5, kGold, 0.55);
  LaurelArc(c, 60, 80, 14.5, kPi * 0.4, -kPi * 0.32, 8.5, kGold, 0.55);
  StarDevice(c, 60, 79.5, 10.5, kGold);
}

void DrawPrentares(Canvas& c) {
  Ribbon tails{{{kWhite, 0.12}, {kBlue, 0.3}, {kGoldSilk, 0.16}, {kBlue, 0.3}, {kWhite, 0.12}}};
  // Two tails with notched ends, behind the rosette.
  for (int side = -1; side <= 1; side += 2) {
    PointF top{60.0 + side * 6, 66};
    double angle = kPi / 2 - side * 0.26;
    double ca = std::cos(angle), sa = std::sin(angle);
    double len = 86, hw = 13;
    Box b{std::min(top.x, top.x + ca * len) - hw - 2, top.y - hw,
          std::max(top.x, top.x + ca * len) + hw + 2, top.y + sa * len + hw};
    c.Fill(
        b.x0, b.y0, b.x1, b.y1,
        [&](double x, double y) {
          double u = (x - top.x) * ca + (y - top.y) * sa;
          double v = -(x - top.x) * sa + (y - top.y) * ca;
          if (std::abs(v) > hw || u < 0) return false;
          return u <= len - 10 * (1 - std::abs(v) / hw);  // the notch
        },
        [&](double x, double y) {
          double u = (x - top.x) * ca + (y - top.y) * sa;
          double v = -(x - top.x) * sa + (y - top.y) * ca;
          double s = (v + hw) / (2 * hw);
          double light = (side < 0 ? 1.0 : 0.85) - 0.2 * u / len;
          // A gentle twist half way down.
          light *= 0.92 + 0.12 * std::cos(u / len * kPi * 1.6);
          return Silk(tails, s, y, light);
        });
  }
  // The rosette: pleated rings of ribbon round a silver button.
  double cx = 60, cy = 58, R = 31;
  Ribbon rings{{{kBlue, 0.22}, {kWhite, 0.1}, {kGoldSilk, 0.14}, {kWhite, 0.1}, {kBlue, 0.44}}};
  const int pleats = 26;
  c.Fill(
      cx - R, cy - R, cx + R, cy + R,
      [&](double x, double y) {
        double a = std::atan2(y - cy, x - cx);
        double ph = Frac(a * pleats / (2 * kPi));
        double edge = R * (0.93 + 0.07 * std::sin(ph * kPi));
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= edge * edge;
      },
      [&](double x, double y) {
        double a = std::atan2(y - cy, x - cx);
        double ph = Frac(a * pleats / (2 * kPi));
        double d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / R;
        Colour base = rings.At(d);
        double pleat = 0.72 + 0.42 * ph;  // each pleat lit across, shaded at its fold
        double tilt = 1.0 - 0.18 * (std::sin(a) + std::cos(a)) * 0.5;  // overall light
        return Scale(base, pleat * tilt);
      });
  DiscMedal(c, cx, cy, 10, 2.2, kSilver, 0.55);
  StarDevice(c, cx, cy, 6, kSilver);
}

void DrawCombat(Canvas& c) {
  Ribbon r{{{kRed, 0.08},
            {kWhite, 0.04},
            {kNavy, 0.12},
            {kWhite, 0.03},
            {kGoldSilk, 0.46},
            {kWhite, 0.03},
            {kNavy, 0.12},
            {kWhite, 0.04},
            {kRed, 0.08}}};
  RibbonBar(c, r, 4, 60, 116, 100, kSilver);
  // Two small bronze campaign stars.
  StarDevice(c, 45, 80, 7, kBronze);
  StarDevice(c, 75, 80, 7, kBronze);
}

// Class 2: medals hanging from ribbons.

void DrawSilverPalm(Canvas& c) {
  Ribbon r{{{kGreen, 0.25}, {kWhite, 0.1}, {kGreen, 0.3}, {kWhite, 0.1}, {kGreen, 0.25}}};
  DrapePentagon(c, r, 40, 80, 4, 44, 62);
  WireRing(c, 60, 66, 5, 2.8, kSilver);
  DiscMedal(c, 60, 108, 36, 4, kSilver);
  PalmBranch(c, {46, 130}, -kPi * 0.32, 44, 0.5, kSilver, 0.6);
  StarDevice(c, 73, 94, 6, kSilver);
}

void DrawDefenseService(Canvas& c) {
  Ribbon r{{{kRed, 0.1}, {kNavy, 0.3}, {kGoldSilk, 0.2}, {kNavy, 0.3}, {kRed, 0.1}}};
  DrapeStraight(c, r, 40, 80, 6, 62, kGold);
  WireRing(c, 60, 66, 5, 2.8, kBronze);
  DiscMedal(c, 60, 108, 36, 4, kBronze);
  // The Alliance world with its orbit and three stars.
  double cx = 60, cy = 112;
  c.Fill(cx - 13, cy - 13, cx + 13, cy + 13, InCircle(cx, cy, 13), [&](double x, double y) {
    double nx = (x - cx) / 13, ny = (y - cy) / 13;
    return Tone(kBronze, Lit({nx, ny, std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny))}, 0.6));
  });
  auto orbit = [&](double x, double y) {
    double dx = x - cx, dy = y - cy;
    double u = (dx * std::cos(-0.35) - dy * std::sin(-0.35)) / 24;
    double v = (dx * std::sin(-0.35) + dy * std::cos(-0.35)) / 7;
    double d = u * u + v * v;
    bool front = (dx * std::sin(-0.35) + dy * std::cos(-0.35)) > 0 || dx * dx + dy * dy > 13 * 13;
    return d <= 1.0 && d >= 0.62 && front;
  };
  Relief(c, {cx - 26, cy - 14, cx + 26, cy + 14}, orbit, kBronze, 0.5,
         [&](double x, double y) { return Tone(kBronze, 0.7 + Sheen(x, y, cx, cy, 26)); });
  StarDevice(c, 46, 88, 4.5, kBronze);
  StarDevice(c, 60, 84, 4.5, kBronze);
  StarDevice(c, 74, 88, 4.5, kBronze);
}

void DrawDistinguished(Canvas& c) {
  Ribbon r{{{kBlue, 0.1}, {kCrimson, 0.22}, {kWhite, 0.36}, {kCrimson, 0.22}, {kBlue, 0.1}}};
  DrapePentagon(c, r, 40, 80, 4, 44, 62);
  WireRing(c, 60, 66, 5, 2.8, kSilver);
  // A rayed silver star with a gold centre.
  FacetPoly(c, {60, 110}, StarPoints(60, 110, 40, 33, 24, -kPi / 2), 7, kSilver, 0.55);
  DiscMedal(c, 60, 110, 22, 3, kGold);
  LaurelArc(c, 60, 110, 15, kPi * 0.58, kPi * 1.3, 7, kGold, 0.55);
  LaurelArc(c, 60, 110, 15, kPi * 0.42, -kPi * 0.3, 7, kGold, 0.55);
  StarDevice(c, 60, 110, 8, kGold);
}

void DrawPalmOakLeaf(Canvas& c) {
  Ribbon r{{{kGreen, 0.22},
            {kWhite, 0.1},
            {kGreen, 0.12},
            {kGoldSilk, 0.12},
            {kGreen, 0.12},
            {kWhite, 0.1},
            {kGreen, 0.22}}};
  DrapePentagon(c, r, 40, 80, 4, 44, 62);
  OakCluster(c, 60, 26, 15, kBronze);
  WireRing(c, 60, 66, 5, 2.8, kSilver);
  DiscMedal(c, 60, 108, 36, 4, kSilver);
  // Two palms crossing under a star.
  PalmBranch(c, {50, 134}, -kPi * 0.36, 40, 0.35, kSilver, 0.6);
  PalmBranch(c, {70, 134}, -kPi * 0.64, 40, -0.35, kSilver, 0.6);
  StarDevice(c, 60, 90, 6.5, kSilver);
}

// Class 3.

void DrawValcun(Canvas& c) {
  Ribbon r{{{kWhite, 0.12}, {kPurple, 0.76}, {kWhite, 0.12}}};
  DrapeStraight(c, r, 40, 80, 6, 58, kGold);
  WireRing(c, 60, 62, 5, 2.8, kGold);
  // A silver medal inside a gold laurel wreath.
  double cx = 60, cy = 108;
  LaurelArc(c, cx, cy, 37, kPi * 0.55, kPi * 1.42, 13, kGold, 0.55);
  LaurelArc(c, cx, cy, 37, kPi * 0.45, -kPi * 0.42, 13, kGold, 0.55);
  DiscMedal(c, cx, cy, 30, 3.5, kSilver);
  // An upright sword before a small shield.
  Poly shield({{49, 99}, {71, 99}, {71, 110}, {60, 124}, {49, 110}});
  Relief(
      c, {shield.box.x0, shield.box.y0, shield.box.x1, shield.box.y1},
      [&](double x, double y) { return shield.Inside(x, y); }, kSilver, 0.6,
      [&](double x, double y) { return Tone(kSilver, 0.5 + Sheen(x, y, 60, 110, 14)); });
  Sword(c, {60, 128}, -kPi / 2, 44, kSilver, kGold);
}

void DrawKaragite(Canvas& c) {
  Ribbon r{{{kTeal, 0.3}, {kGoldSilk, 0.06}, {kRed, 0.28}, {kGoldSilk, 0.06}, {kTeal, 0.3}}};
  DrapePentagon(c, r, 40, 80, 4, 40, 58);
  WireRing(c, 60, 62, 5, 2.8, kSilver);
  double cx = 60, cy = 110;
  // An eight-pointed star of silver rays, gold rays between them.
  FacetPoly(c, {cx, cy}, StarPoints(cx, cy, 34, 14, 8, -kPi / 2 + kPi / 8), 8, kGold, 0.55);
  FacetPoly(c, {cx, cy}, StarPoints(cx, cy, 44, 15, 8, -kPi / 2), 10, kSilver, 0.55);
  // Red enamel centre in a gold ring.
  DiscMedal(c, cx, cy, 14, 3, kGold);
  c.Fill(cx - 11, cy - 11, cx + 11, cy + 11, InCircle(cx, cy, 10.5), [&](double x, double y) {
    double d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / 10.5;
    Colour e =
        Mix(Rgb(220, 40, 40), Rgb(110, 10, 16), d * 0.8 + 0.2 * ((x - cx) + (y - cy)) / 10.5);
    double gloss = std::exp(-(std::pow(x - cx + 4, 2) + std::pow(y - cy + 4, 2)) / 8);
    return Mix(e, Rgb(255, 200, 190), gloss * 0.7);
  });
  StarDevice(c, cx, cy, 6.5, kGold);
}

// The cross of the Gallantry family, in bronze, silver or gold.
void GallantryCross(Canvas& c, const Metal& m) {
  double cx = 60, cy = 112;
  Sword(c, {cx - 34, cy + 34}, -kPi / 4, 96, kSilver, m);
  Sword(c, {cx + 34, cy + 34}, -kPi * 3 / 4, 96, kSilver, m);
  FacetPoly(c, {cx, cy}, FlaredCross(cx, cy, 42, 7, 15, 1.5), 9, m, 0.55);
  DiscMedal(c, cx, cy, 13, 2.5, m, 0.55);
}

void DrawCrossPalms(Canvas& c) {
  Ribbon r{{{kGreen, 0.13},
            {kRed, 0.05},
            {kGreen, 0.13},
            {kRed, 0.05},
            {kGreen, 0.28},
            {kRed, 0.05},
            {kGreen, 0.13},
            {kRed, 0.05},
            {kGreen, 0.13}}};
  DrapeStraight(c, r, 40, 80, 6, 58, kBronze);
  PalmBranch(c, {54, 48}, -kPi * 0.44, 34, 0.25, kBronze, 0.6);
  WireRing(c, 60, 64, 5, 2.8, kBronze);
  GallantryCross(c, kBronze);
  StarDevice(c, 60, 112, 8, kBronze);
}

// Class 4: crosses.

// The iron cross: black iron framed in silver.
void IronCross(Canvas& c, double cx, double cy, double reach, double border) {
  FramedPoly(c, FlaredCross(cx, cy, reach, reach * 0.2, reach * 0.5, reach * 0.06), border, kSilver,
             [&](double x, double y) {
               double t = 0.35 + Sheen(x, y, cx, cy, reach) * 1.4;
               // A faint cast-iron grain.
               t += 0.06 * (Fbm(x * 0.4, y * 0.4, 77, 3) - 0.5);
               return Tone(kIron, t);
             });
}

void DrawIronCross(Canvas& c) {
  Ribbon r{{{kInk, 0.12}, {kWhite, 0.1}, {kRed, 0.56}, {kWhite, 0.1}, {kInk, 0.12}}};
  DrapeStraight(c, r, 40, 80, 6, 56, kSilver);
  WireRing(c, 60, 61, 5, 2.8, kSilver);
  IronCross(c, 60, 110, 45, 4.2);
}

void DrawHonor(Canvas& c) {
  // The pad of light blue silk strewn with white stars.
  Poly pad({{36, 8}, {84, 8}, {88, 14}, {88, 34}, {84, 40}, {36, 40}, {32, 34}, {32, 14}});
  c.Fill(
      pad.box.x0, pad.box.y0, pad.box.x1, pad.box.y1,
      [&](double x, double y) { return pad.Inside(x, y); },
      [&](double x, double y) {
        double v = (y - 8) / 32.0;
        double rib = (static_cast<int>(std::floor(y * 2)) % 2 == 0) ? 1.04 : 0.95;
        std::size_t e = 0;
        double d = pad.EdgeDistance(x, y, &e);
        double edge = d < 1.5 ? 0.7 : 1.0;
        return Scale(kSky, rib * edge * (1.12 - 0.3 * v));
      });
  for (int i = 0; i < 13; ++i) {
    int row = i < 5 ? 0 : (i < 9 ? 1 : 2);
    int col = i < 5 ? i : (i < 9 ? i - 5 : i - 9);
    int cols = row == 0 ? 5 : (row == 1 ? 4 : 4);
    double x = 60 + (col - (cols - 1) / 2.0) * 9.5;
    double y = 15 + row * 9;
    auto pts = StarPoints(x, y, 3.4, 1.4, 5, -kPi / 2);
    Poly sp(pts);
    c.Fill(
        sp.box.x0, sp.box.y0, sp.box.x1, sp.box.y1,
        [&](double px, double py) { return sp.Inside(px, py); },
        [](double, double) { return Rgb(250, 250, 246); });
  }
  Bar(c, 40, 44, 80, 51, kGold);
  WireRing(c, 60, 56, 5, 2.8, kGold);
  // The inverted star: ball-tipped points, a green laurel, a head in the centre.
  double cx = 60, cy = 106;
  auto pts = StarPoints(cx, cy, 44, 20, 5, -kPi / 2);
  FacetPoly(c, {cx, cy}, pts, 11, kGold, 0.55);
  for (int i = 0; i < 10; i += 2) {
    double bx = pts[static_cast<std::size_t>(i)].x, by = pts[static_cast<std::size_t>(i)].y;
    double br = 3.4;
    c.Fill(bx - br, by - br, bx + br, by + br, InCircle(bx, by, br), [&](double x, double y) {
      return Tone(kGold, Lit({(x - bx) / br * 0.85, (y - by) / br * 0.85, 0.5}, 0.6));
    });
  }
  const Metal enamelGreen{Rgb(10, 50, 20), Rgb(40, 140, 60), Rgb(170, 240, 170)};
  LaurelArc(c, cx, cy, 20, kPi * 0.5, kPi * 1.45, 9, enamelGreen, 0.55);
  LaurelArc(c, cx, cy, 20, kPi * 0.5, -kPi * 0.45, 9, enamelGreen, 0.55);
  DiscMedal(c, cx, cy, 13, 2.5, kGold, 0.5);
  StarDevice(c, cx, cy, 7.5, kGold);
}

void DrawCrossSilverStar(Canvas& c) {
  Ribbon r{{{kWhite, 0.08},
            {kGreen, 0.12},
            {kRed, 0.06},
            {kGreen, 0.12},
            {kRed, 0.24},
            {kGreen, 0.12},
            {kRed, 0.06},
            {kGreen, 0.12},
            {kWhite, 0.08}}};
  DrapeStraight(c, r, 40, 80, 6, 58, kSilver);
  StarDevice(c, 60, 32, 9, kSilver);
  WireRing(c, 60, 64, 5, 2.8, kSilver);
  GallantryCross(c, kSilver);
  StarDevice(c, 60, 112, 8, kSilver);
}

void DrawIronShield(Canvas& c) {
  Ribbon r{{{kRed, 0.14}, {kWhite, 0.08}, {kInk, 0.56}, {kWhite, 0.08}, {kRed, 0.14}}};
  DrapeStraight(c, r, 40, 80, 6, 56, kSilver);
  WireRing(c, 60, 61, 5, 2.8, kSilver);
  IronCross(c, 60, 110, 45, 4.2);
  // A heraldic shield over the centre: gold rim, blue enamel, silver star.
  std::vector<PointF> sh;
  sh.push_back({45, 96});
  sh.push_back({75, 96});
  for (int i = 0; i <= 12; ++i) {
    double t = i / 12.0;
    sh.push_back({75 - 15 * std::sin(t * kPi / 2), 112 + 16 * std::sin(t * kPi / 2)});
  }
  for (int i = 12; i >= 0; --i) {
    double t = i / 12.0;
    sh.push_back({45 + 15 * std::sin(t * kPi / 2), 112 + 16 * std::sin(t * kPi / 2)});
  }
  // Drop the duplicate tip and keep the outline simple.
  std::vector<PointF> outline;
  for (const PointF& p : sh)
    if (outline.empty() ||
        std::abs(outline.back().x - p.x) + std::abs(outline.back().y - p.y) > 0.01)
      outline.push_back(p);
  FramedPoly(c, outline, 3, kGold, [&](double x, double y) {
    double t = Clamp01((y - 96) / 32);
    Colour e = Mix(Rgb(60, 110, 220), Rgb(16, 34, 100), t);
    double gloss = std::exp(-(std::pow(x - 54, 2) + std::pow(y - 102, 2)) / 18);
    return Mix(e, Rgb(200, 220, 255), gloss * 0.6);
  });
  StarDevice(c, 60, 109, 7, kSilver);
}

// Class 5.

void DrawKnightsCross(Canvas& c) {
  Ribbon r{{{kInk, 0.2}, {kWhite, 0.12}, {kRed, 0.36}, {kWhite, 0.12}, {kInk, 0.2}}};
  NeckRibbon(c, r, {60, 42}, 40, 22);
  WireRing(c, 60, 46, 6, 3.4, kSilver);
  IronCross(c, 60, 104, 52, 5);
}

void DrawCrossGoldStar(Canvas& c) {
  Ribbon r{{{kGoldSilk, 0.08},
            {kGreen, 0.12},
            {kRed, 0.06},
            {kGreen, 0.12},
            {kRed, 0.24},
            {kGreen, 0.12},
            {kRed, 0.06},
            {kGreen, 0.12},
            {kGoldSilk, 0.08}}};
  DrapeStraight(c, r, 40, 80, 6, 58, kGold);
  StarDevice(c, 60, 32, 9.5, kGold);
  WireRing(c, 60, 64, 5, 2.8, kGold);
  GallantryCross(c, kGold);
  StarDevice(c, 60, 112, 8.5, kGold);
}

void DrawPourLeMerite(Canvas& c) {
  Ribbon r{{{kSilver.light, 0.1}, {kInk, 0.8}, {kSilver.light, 0.1}}};
  NeckRibbon(c, r, {60, 40}, 38, 20);
  WireRing(c, 60, 44, 5.5, 3.2, kGold);
  double cx = 60, cy = 102;
  // Gold rays between the arms.
  FacetPoly(c, {cx, cy}, StarPoints(cx, cy, 36, 7, 4, -kPi / 4), 6, kGold, 0.55);
  // The blue enamel Maltese cross with gold edges.
  FramedPoly(c, MalteseCross(cx, cy, 47, 36, 5, 0.36), 3.2, kGold, [&](double x, double y) {
    double d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / 47;
    Colour e =
        Mix(Rgb(70, 120, 230), Rgb(18, 36, 120), Clamp01(d * 0.9 + Sheen(x, y, cx, cy, 47) * -1.5));
    return e;
  });
  DiscMedal(c, cx, cy, 7, 2, kGold);
}

void DrawKnightsSwords(Canvas& c) {
  Ribbon r{{{kRed, 0.2}, {kWhite, 0.12}, {kInk, 0.36}, {kWhite, 0.12}, {kRed, 0.2}}};
  NeckRibbon(c, r, {60, 30}, 40, 22);
  WireRing(c, 60, 34, 5.5, 3.2, kSilver);
  IronCross(c, 60, 114, 44, 4.6);
  // Crossed swords between the ring and the cross, over its upper arm.
  Sword(c, {43, 78}, -kPi / 2 + 0.62, 50, kSilver, kGold);
  Sword(c, {77, 78}, -kPi / 2 - 0.62, 50, kSilver, kGold);
}

// Class 6: stars.

void HeroStar(Canvas& c, const Ribbon& r) {
  RibbonBlock(c, r, 38, 8, 82, 34);
  WireRing(c, 60, 40, 4.5, 2.4, kGold);
  FacetPoly(c, {60, 92}, StarPoints(60, 92, 46, 19, 5, -kPi / 2), 13, kGold, 0.58);
}

// The orbit of meteors behind the hero's star.
void MeteorRing(Canvas& c) {
  double cx = 60, cy = 92;
  WireRing(c, cx, cy, 40.2, 38.8, kGold);
  for (int k = 0; k < 5; ++k) {
    double a = -kPi / 2 + kPi / 5 + k * 2 * kPi / 5 + 0.3;
    Meteor(c, cx, cy, 39.5, a, 1.05, 4.2);
  }
}

void DrawHero(Canvas& c) { HeroStar(c, Ribbon{{{kRed, 1.0}}}); }

void DrawHeroMeteors(Canvas& c) {
  Ribbon r{{{kBlue, 0.12}, {kRed, 0.76}, {kBlue, 0.12}}};
  RibbonBlock(c, r, 38, 8, 82, 34);
  WireRing(c, 60, 40, 4.5, 2.4, kGold);
  MeteorRing(c);
  FacetPoly(c, {60, 92}, StarPoints(60, 92, 44, 18, 5, -kPi / 2), 13, kGold, 0.58);
}

void DrawHeroDiamonds(Canvas& c) {
  Ribbon r{{{kGoldSilk, 0.1}, {kRed, 0.3}, {kWhite, 0.2}, {kRed, 0.3}, {kGoldSilk, 0.1}}};
  RibbonBlock(c, r, 38, 8, 82, 34);
  WireRing(c, 60, 40, 4.5, 2.4, kGold);
  MeteorRing(c);
  auto pts = StarPoints(60, 92, 44, 18, 5, -kPi / 2);
  FacetPoly(c, {60, 92}, pts, 13, kGold, 0.58);
  for (int i = 0; i < 10; i += 2) {
    const PointF& p = pts[static_cast<std::size_t>(i)];
    Diamond(c, 60 + (p.x - 60) * 0.72, 92 + (p.y - 92) * 0.72, 3.6);
  }
  Diamond(c, 60, 92, 7);
}

// Class 7: the Alliance Defense Cross.

void DrawDefenseCross(Canvas& c) {
  Ribbon r{{{kBlue, 0.3}, {kWhite, 0.12}, {kGoldSilk, 0.16}, {kWhite, 0.12}, {kBlue, 0.3}}};
  DrapePentagon(c, r, 40, 80, 4, 40, 58);
  WireRing(c, 60, 62, 5, 2.8, kSilver);
  double cx = 60, cy = 110;
  // A gold wreath ring behind a broad silver cross with pointed ends.
  LaurelArc(c, cx, cy, 31, kPi * 0.5, kPi * 1.5, 11, kGold, 0.55);
  LaurelArc(c, cx, cy, 31, kPi * 0.5, -kPi * 0.5, 11, kGold, 0.55);
  std::vector<PointF> cross;
  for (int arm = 0; arm < 4; ++arm) {
    double a = arm * kPi / 2 - kPi / 2;
    auto at = [&](double along, double across) {
      return PointF{cx + along * std::cos(a) - across * std::sin(a),
                    cy + along * std::sin(a) + across * std::cos(a)};
    };
    cross.push_back(at(9, -9));
    cross.push_back(at(36, -10));
    cross.push_back(at(46, 0));
    cross.push_back(at(36, 10));
  }
  FacetPoly(c, {cx, cy}, cross, 10, kSilver, 0.55);
  DiscMedal(c, cx, cy, 14, 2.5, kSilver, 0.45);
  StarDevice(c, cx, cy, 11, kGold);
}

// Class 8: the Exceptional Service Medal.

void DrawExceptional(Canvas& c) {
  Ribbon r{{{kGoldSilk, 0.1},
            {kPurple, 0.25},
            {kGoldSilk, 0.06},
            {kPurple, 0.18},
            {kGoldSilk, 0.06},
            {kPurple, 0.25},
            {kGoldSilk, 0.1}}};
  DrapeStraight(c, r, 40, 80, 6, 50, kGold);
  WireRing(c, 60, 54, 5, 2.8, kGold);
  double cx = 60, cy = 106;
  // A gold sunburst of long and short rays.
  FacetPoly(c, {cx, cy}, StarPoints(cx, cy, 40, 20, 16, -kPi / 2 + kPi / 16), 8, kGold, 0.5);
  FacetPoly(c, {cx, cy}, StarPoints(cx, cy, 49, 20, 8, -kPi / 2), 10, kGold, 0.58);
  // A blue enamel centre: the Alliance world in silver and an orbiting star.
  DiscMedal(c, cx, cy, 21, 3.5, kGold);
  c.Fill(cx - 18, cy - 18, cx + 18, cy + 18, InCircle(cx, cy, 17.5), [&](double x, double y) {
    double d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / 17.5;
    Colour e = Mix(Rgb(50, 90, 210), Rgb(12, 24, 90), Clamp01(d * 0.8 - Sheen(x, y, cx, cy, 17.5)));
    return e;
  });
  double px = cx + 2, py = cy + 3, pr = 8.5;
  c.Fill(px - pr, py - pr, px + pr, py + pr, InCircle(px, py, pr), [&](double x, double y) {
    double nx = (x - px) / pr, ny = (y - py) / pr;
    return Tone(kSilver, Lit({nx, ny, std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny))}, 0.6));
  });
  StarDevice(c, cx - 9, cy - 9, 4.5, kGold);
}

struct MedalEntry {
  const char* name;
  void (*draw)(Canvas&);
};

const std::array<MedalEntry, 23> kMedals = {{
    {"gallentr.bmp", DrawGallantry},
    {"prentare.bmp", DrawPrentares},
    {"combat.bmp", DrawCombat},
    {"silvpalm.bmp", DrawSilverPalm},
    {"allidefe.bmp", DrawDefenseService},
    {"distserv.bmp", DrawDistinguished},
    {"spoaks.bmp", DrawPalmOakLeaf},
    {"valcun.bmp", DrawValcun},
    {"karagite.bmp", DrawKaragite},
    {"cogwpalm.bmp", DrawCrossPalms},
    {"ironcros.bmp", DrawIronCross},
    {"honor.bmp", DrawHonor},
    {"cogwsilv.bmp", DrawCrossSilverStar},
    {"ironshed.bmp", DrawIronShield},
    {"nitecros.bmp", DrawKnightsCross},
    {"cogwgold.bmp", DrawCrossGoldStar},
    {"pour.bmp", DrawPourLeMerite},
    {"kncsword.bmp", DrawKnightsSwords},
    {"hero.bmp", DrawHero},
    {"heromete.bmp", DrawHeroMeteors},
    {"herodiam.bmp", DrawHeroDiamonds},
    {"adcgs.bmp", DrawDefenseCross},
    {"exmedal.bmp", DrawExceptional},
}};

Surface MakeMedal(const MedalEntry& m) {
  Canvas c(kMedalW, kMedalH, kMedalSs);
  m.draw(c);
  return MaskedPicture(c, kMedalEdge, 8, 0.22);
}

// --- the fleet command terminal ---------------------------------------------------

// The dark glass the career screens write on. It covers the large panel in
// both window modes ((56,59)-(587,354) full screen, (55,87)-(586,382) in
// picture coordinates when windowed) with room below for text that runs
// over, and the small panel ((256,110)-(613,318), or (255,111)-(612,319)),
// whose right edge comes close to the picture's: hence the wide screen.
const Rect kGlass{20, 48, 600, 362};
// The outside of the bezel round the glass.
const Rect kBezel{2, 30, 636, 398};

struct TerminalStyle {
  Colour accent;       // the inlay trim and the corner marks
  bool winged;         // emblem: a winged star instead of the Alliance world
  const char* motto;   // the small line on the nameplate
  const char* title;   // the large line
  std::uint32_t seed;  // brushed metal grain
};

std::vector<PointF> Octagon(const Rect& r, double chamfer) {
  double x0 = r.x, y0 = r.y, x1 = r.Right(), y1 = r.Bottom();
  return {{x0 + chamfer, y0}, {x1 - chamfer, y0}, {x1, y0 + chamfer}, {x1, y1 - chamfer},
          {x1 - chamfer, y1}, {x0 + chamfer, y1}, {x0, y1 - chamfer}, {x0, y0 + chamfer}};
}

Rect Grow(const Rect& r, int d) { return Rect{r.x - d, r.y - d, r.w + 2 * d, r.h + 2 * d}; }

// A slotted screw head.
void Screw(Surface& s, double x, double y, double r, double slot) {
  FillCircle(s, x + 0.6, y + 0.6, r + 0.8, Rgb(14, 16, 22));
  ShadeDisc(s, x, y, r, [](double nx, double ny, double nz) {
    double l = Clamp01(0.55 + 0.5 * (-0.5 * nx - 0.65 * ny + 0.6 * nz - 0.6));
    return Mix(Rgb(40, 46, 58), Rgb(190, 198, 212), l);
  });
  double ca = std::cos(slot), sa = std::sin(slot);
  Line(s, {x - ca * r * 0.8, y - sa * r * 0.8}, {x + ca * r * 0.8, y + sa * r * 0.8}, 1.1,
       Rgb(22, 26, 34));
}

// A round signal lamp in a dark ring; lit lamps glow onto the plate.
void Lamp(Surface& s, double x, double y, Colour colour, bool lit) {
  FillCircle(s, x, y, 7.5, Rgb(18, 20, 26));
  FillRing(s, x, y, 7.5, 6.0, Rgb(96, 104, 120));
  Colour c = lit ? colour : Scale(colour, 0.28);
  ShadeDisc(s, x, y, 5.2, [&](double nx, double ny, double nz) {
    double l = 0.55 + 0.45 * nz - 0.25 * (nx + ny);
    Colour body = Scale(c, 0.55 + 0.5 * l);
    double glint = std::exp(-((nx + 0.4) * (nx + 0.4) + (ny + 0.45) * (ny + 0.45)) * 14);
    return Mix(body, Rgb(255, 255, 255), glint * (lit ? 0.85 : 0.4));
  });
  if (lit) Glow(s, x, y, 13, Scale(colour, 0.45), 0.5);
}

// The Alliance emblem: an enamel disc in a metal ring with the Alliance world
// and its orbit, or a winged star for the alternative console.
void Emblem(Surface& s, int cx, int cy, bool winged) {
  const int size = 48;
  Canvas c(size, size, 4);
  double m = size / 2.0;
  if (winged) {
    // Swept wings behind the disc.
    for (int side = -1; side <= 1; side += 2) {
      for (int k = 0; k < 4; ++k) {
        double y0 = m - 5 + k * 3.2;
        double len = 22 - k * 3.5;
        Poly wing({{m, y0},
                   {m + side * len, y0 - 4 + k * 0.6},
                   {m + side * (len - 3), y0 + 2.2},
                   {m, y0 + 3.4}});
        c.Fill(
            wing.box.x0, wing.box.y0, wing.box.x1, wing.box.y1,
            [&](double x, double y) { return wing.Inside(x, y); },
            [&](double x, double y) {
              return Tone(kSilver, 0.62 - 0.08 * k + Sheen(x, y, m, m, 24));
            });
      }
    }
  }
  double r = winged ? 15 : 21;
  const Metal& rim = winged ? kSilver : kGold;
  DiscMedal(c, m, m, r, 3.2, rim);
  double er = r - 3.4;
  c.Fill(m - er, m - er, m + er, m + er, InCircle(m, m, er), [&](double x, double y) {
    double d = std::sqrt((x - m) * (x - m) + (y - m) * (y - m)) / er;
    Colour inner = winged ? Rgb(170, 30, 34) : Rgb(30, 60, 160);
    Colour outer = winged ? Rgb(70, 8, 12) : Rgb(8, 16, 60);
    return Mix(inner, outer, Clamp01(d * 0.9 - Sheen(x, y, m, m, er)));
  });
  if (winged) {
    StarDevice(c, m, m + 0.5, 10, kGold);
  } else {
    double pr = 7.5;
    c.Fill(m - pr, m - pr, m + pr, m + pr, InCircle(m, m + 1, pr), [&](double x, double y) {
      double nx = (x - m) / pr, ny = (y - m - 1) / pr;
      double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
      double l = Clamp01(0.2 + 0.9 * (-0.5 * nx - 0.5 * ny + 0.7 * nz));
      return Mix(Rgb(10, 40, 70), Rgb(120, 220, 240), l);
    });
    auto orbit = [&](double x, double y) {
      double dx = x - m, dy = y - m - 1;
      double u = (dx * std::cos(0.4) + dy * std::sin(0.4)) / 14.5;
      double v = (-dx * std::sin(0.4) + dy * std::cos(0.4)) / 4.6;
      double d = u * u + v * v;
      bool front = (-dx * std::sin(0.4) + dy * std::cos(0.4)) > 0 || dx * dx + dy * dy > 8 * 8;
      return d <= 1.0 && d >= 0.6 && front;
    };
    c.Fill(m - 16, m - 8, m + 16, m + 10, orbit,
           [&](double x, double y) { return Tone(kGold, 0.7 + Sheen(x, y, m, m, 16)); });
    StarDevice(c, m + 9, m - 9, 3.6, kSilver);
    StarDevice(c, m - 11, m + 8, 2.4, kSilver);
  }
  Composite(s, c, cx - size / 2, cy - size / 2);
}

// The bezel round the glass: a raised frame with a lit outer edge, a thin
// coloured inlay, and a lip sloping down into the glass.
void Bezel(Surface& s, const TerminalStyle& st) {
  Poly outer(Octagon(kBezel, 18));
  Poly lip(Octagon(Grow(kGlass, 5), 9));
  Poly glass(Octagon(kGlass, 5));
  auto outward = [](const Poly& p, std::size_t e) {
    const Poly::Edge& ed = p.edges[e];
    double l = std::sqrt(ed.dx * ed.dx + ed.dy * ed.dy);
    double o = p.SignedArea() > 0 ? 1 : -1;
    return Vec3{ed.dy / l * o, -ed.dx / l * o, 0};
  };
  const Colour face = Rgb(74, 84, 104);
  Canvas c(s.Width(), s.Height(), 2);
  // The middle of the glass is painted separately; leave it out here.
  Rect open = Grow(kGlass, -8);
  c.Fill(
      kBezel.x, kBezel.y, kBezel.Right(), kBezel.Bottom(),
      [&](double x, double y) {
        if (x > open.x && x < open.Right() && y > open.y && y < open.Bottom()) return false;
        return outer.Inside(x, y);
      },
      [&](double x, double y) {
        const Metal steel{Rgb(16, 20, 28), face, Rgb(200, 208, 222)};
        if (glass.Inside(x, y)) return style::kTerminalGlass;
        std::size_t e = 0;
        if (lip.Inside(x, y)) {
          // The lip slopes down towards the glass: it faces the middle of the screen.
          lip.EdgeDistance(x, y, &e);
          Vec3 n = outward(lip, e) * -0.75;
          n.z = 0.66;
          return Tone(steel, Lit(n, 0.42, 1.1));
        }
        double d = outer.EdgeDistance(x, y, &e);
        if (d < 3) {
          Vec3 n = outward(outer, e) * 0.7;
          n.z = 0.71;
          return Tone(steel, Lit(n, 0.5, 1.2));
        }
        std::size_t e2 = 0;
        double dl = lip.EdgeDistance(x, y, &e2);
        if (dl < 1.2) return Tone(steel, 0.12);  // the dark crease where the lip begins
        if (d >= 6.2 && d < 7.8) {
          // The inlay: a coloured strip in a fine groove.
          if (d < 6.7) return Scale(st.accent, 0.35);
          if (d > 7.3) return Scale(st.accent, 0.55);
          return st.accent;
        }
        double grain = ValueNoise(x * 0.06, y * 1.1, st.seed + 7) - 0.5;
        return Tone(steel, 0.5 + 0.05 * grain - 0.05 * (y - kBezel.y) / kBezel.h);
      });
  Composite(s, c, 0, 0);
}

// The glass itself: near-black navy with faint scan lines and a fainter grid,
// plain enough for text in any of the screens' colours.
void Glass(Surface& s, const TerminalStyle& st) {
  Poly glass(Octagon(Grow(kGlass, -1), 4));
  for (int y = kGlass.y; y < kGlass.Bottom(); ++y)
    for (int x = kGlass.x; x < kGlass.Right(); ++x) {
      if (!glass.Inside(x + 0.5, y + 0.5)) continue;
      Colour c = (y % 2 == 0) ? Rgb(5, 9, 22) : Rgb(3, 5, 13);
      if ((x - kGlass.x) % 24 == 12 || (y - kGlass.y) % 24 == 12) c = Rgb(7, 13, 34);
      s.SetPixel(x, y, c);
    }
  // Corner marks in the margin outside both panels.
  Colour mark = Scale(st.accent, 0.6);
  const int in = 3, arm = 9;
  int l = kGlass.x + in, t = kGlass.y + in, r = kGlass.Right() - in - 1,
      b = kGlass.Bottom() - in - 1;
  for (int i = 0; i < arm; ++i) {
    for (auto [px, py] : std::array<std::pair<int, int>, 8>{{{l + i + 2, t},
                                                             {l, t + i + 2},
                                                             {r - i - 2, t},
                                                             {r, t + i + 2},
                                                             {l + i + 2, b},
                                                             {l, b - i - 2},
                                                             {r - i - 2, b},
                                                             {r, b - i - 2}}})
      s.SetPixel(px, py, mark);
  }
}

// A lamp with its label underneath.
void LabelledLamp(Surface& s, int x, int y, Colour c, bool lit, const char* label) {
  Lamp(s, x, y, c, lit);
  EngravedText(s, style::kLabelFace, 11, 700, Rect{x - 24, y + 10, 48, 12}, label, style::kLabelInk,
               style::kLabelShadow, style::kLabelHighlight);
}

Surface MakeTerminal(const TerminalStyle& st) {
  Surface s(640, 480);
  Plate(s, Rect{0, 0, 640, 480}, Rgb(52, 60, 76), false, st.seed);
  // The top rail (shown only in full screen): network name and a row of LEDs.
  Rect rail{20, 6, 600, 18};
  plat::FillRect(s, rail, Rgb(30, 36, 48));
  Bevel(s, rail, Rgb(22, 26, 34), Rgb(104, 114, 134), 1, false);
  EngravedText(s, style::kLabelFace, 12, 700, Rect{30, 7, 300, 16}, "UGA FLEET NETWORK  -  SECURE",
               style::kLabelInk, style::kLabelShadow, style::kLabelHighlight, plat::HAlign::Left);
  EngravedText(s, style::kLabelFace, 12, 700, Rect{410, 7, 200, 16}, "COMMAND TERMINAL FC-07",
               style::kLabelInk, style::kLabelShadow, style::kLabelHighlight, plat::HAlign::Right);
  for (int i = 0; i < 8; ++i) {
    Colour led = (i % 3 == 0) ? style::kGreen : ((i % 3 == 1) ? st.accent : style::kAmber);
    FillCircle(s, 272 + i * 12, 15, 2.2, (i == 5) ? Scale(led, 0.3) : led);
  }
  // The bezel stands off the housing: a soft shadow below and to the right.
  {
    Poly outer(Octagon(kBezel, 18));
    for (int y = kBezel.y; y < kBezel.Bottom() + 5; ++y)
      for (int x = kBezel.x; x < kBezel.Right() + 5; ++x) {
        bool deep = x > kBezel.x + 24 && x < kBezel.Right() - 24 && y > kBezel.y + 24 &&
                    y < kBezel.Bottom() - 24;
        if (deep || outer.Inside(x + 0.5, y + 0.5)) continue;
        int shade = 0;
        for (int k = 1; k <= 4; ++k) shade += outer.Inside(x + 0.5 - k, y + 0.5 - k) ? 1 : 0;
        if (shade) s.SetPixel(x, y, Scale(s.GetPixel(x, y), 1 - 0.13 * shade));
      }
  }
  Bezel(s, st);
  Glass(s, st);
  for (int x : {10, 630}) {
    Screw(s, x, 15, 3.2, 0.7 + x * 0.01);
    Screw(s, x, 454, 3.2, 0.3 + x * 0.013);
  }
  // The bottom strip: two lamp panels and the nameplate between them.
  int top = kBezel.Bottom() + 5;
  Rect left{20, top, 132, 476 - top};
  Rect right{488, top, 132, 476 - top};
  for (const Rect& r : {left, right}) {
    plat::FillRect(s, r, Rgb(30, 36, 48));
    Bevel(s, r, Rgb(20, 24, 32), Rgb(110, 120, 140), 2, false);
  }
  int ly = top + 14;
  LabelledLamp(s, 44, ly, style::kGreen, true, "PWR");
  LabelledLamp(s, 86, ly, st.accent, true, "LINK");
  LabelledLamp(s, 128, ly, style::kAmber, true, "DATA");
  LabelledLamp(s, 512, ly, style::kGreen, true, "COMM");
  LabelledLamp(s, 554, ly, style::kCyan, false, "SYNC");
  LabelledLamp(s, 596, ly, style::kRed, false, "ALERT");
  Rect plate{164, top - 1, 312, 478 - top};
  Plate(s, plate, Rgb(84, 94, 112), true, st.seed + 3);
  Emblem(s, plate.x + 30, plate.y + plate.h / 2, st.winged);
  Emblem(s, plate.Right() - 30, plate.y + plate.h / 2, st.winged);
  Rect text{plate.x + 56, plate.y + 3, plate.w - 112, 16};
  EngravedText(s, style::kTitleFace, 12, 700, text, st.motto, Mix(st.accent, style::kWhite, 0.3),
               style::kLabelShadow, Rgb(130, 140, 156));
  EngravedText(s, style::kLabelFace, 19, 700, Rect{text.x, text.y + 16, text.w, 22}, st.title,
               style::kWhite, style::kLabelShadow, Rgb(130, 140, 156));
  return s;
}

// --- the splash picture ------------------------------------------------------------

// Space: a faint nebula and a field of stars, a few of them with glints.
void Starfield(Surface& s) {
  // The nebula is soft: work it out every fourth pixel and interpolate.
  const int step = 4;
  int gw = s.Width() / step + 2, gh = s.Height() / step + 2;
  std::vector<double> gn(static_cast<std::size_t>(gw) * gh), gm(gn.size());
  for (int j = 0; j < gh; ++j)
    for (int i = 0; i < gw; ++i) {
      gn[static_cast<std::size_t>(j) * gw + i] = Fbm(i * step / 170.0, j * step / 170.0, 501, 5);
      gm[static_cast<std::size_t>(j) * gw + i] = Fbm(i * step / 90.0 + 7, j * step / 90.0, 502, 4);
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
      double n = at(gn, x, y);
      double m = at(gm, x, y);
      // Thicker towards the upper right, where nothing else is.
      double fall = Clamp01(0.35 + 0.9 * (x / 640.0) - 0.5 * (y / 480.0));
      double density = Clamp01((n - 0.45) * 2.6) * fall;
      Colour neb = Mix(Rgb(12, 18, 60), Rgb(70, 26, 84), Clamp01((m - 0.35) * 2));
      s.SetPixel(x, y, Mix(Rgb(1, 2, 6), neb, density * 0.75));
    }
  for (std::uint32_t i = 0; i < 900; ++i) {
    double x = Hash01(i, 1, 91) * 640, y = Hash01(i, 2, 91) * 480;
    double b = std::pow(Hash01(i, 3, 91), 6.0);
    double tint = Hash01(i, 4, 91);
    Colour c =
        tint < 0.2 ? Rgb(255, 226, 180) : (tint < 0.55 ? Rgb(190, 214, 255) : Rgb(245, 248, 255));
    if (b > 0.45) {
      FillCircle(s, x, y, 0.9 + b * 0.6, c);
      Glow(s, x, y, 4 + 6 * b, Scale(c, 0.5), 0.6);
      if (b > 0.9) {
        // Glints: thin crossed spikes.
        for (int k = 0; k < 4; ++k) {
          double a = k * kPi / 2;
          for (int t = 2; t < 14; ++t) {
            double f = (1 - t / 14.0) * 0.5;
            int px = static_cast<int>(x + std::cos(a) * t),
                py = static_cast<int>(y + std::sin(a) * t);
            Blend(s, px, py, c, f);
          }
        }
      }
    } else {
      Blend(s, static_cast<int>(x), static_cast<int>(y), c, 0.25 + b * 1.6);
    }
  }
}

// The planet below: an ocean world lit from the upper right, its night side
// dark with the lights of its cities, a thin blue atmosphere on the limb.
void PlanetLimb(Surface& s) {
  const double cx = 70, cy = 960, R = 640;
  const Vec3 sun = Normalise({0.75, -0.4, -0.5});
  for (int y = 240; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double d = std::sqrt(dx * dx + dy * dy);
      if (d > R + 22) continue;
      Vec3 rim = Normalise({dx, dy, 0});
      double rimLight = Clamp01(Dot(rim, sun) * 1.4 + 0.25);
      if (d >= R - 0.5) {
        // The atmosphere's glow beyond the limb.
        double h = (d - R) / 22;
        double k = std::pow(1 - Clamp01(h), 2.2) * rimLight;
        s.SetPixel(x, y, Add(s.GetPixel(x, y), Scale(Rgb(70, 150, 255), k * 0.9)));
        if (d > R + 0.5) continue;
      }
      double nx = dx / R, ny = dy / R;
      double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
      Vec3 n{nx, ny, nz};
      double lon = std::atan2(nx, nz), lat = std::asin(std::clamp(-ny, -1.0, 1.0));
      double land = Fbm(lon * 5 + 3, lat * 9, 611, 5);
      double cloud = Fbm(lon * 10, lat * 30, 612, 4);
      Colour ground;
      bool isLand = land > 0.56;
      if (isLand) {
        double dry = Fbm(lon * 14, lat * 20, 613, 3);
        ground = Mix(Rgb(46, 100, 52), Rgb(150, 128, 84), Clamp01((dry - 0.4) * 2.5));
      } else {
        ground = Mix(Rgb(12, 34, 96), Rgb(24, 70, 150), Clamp01((land - 0.3) * 3));
      }
      double cl = Clamp01((cloud - 0.52) * 3.2);
      ground = Mix(ground, Rgb(236, 240, 248), cl * 0.85);
      double lambert = Dot(n, sun);
      double day = Clamp01((lambert + 0.06) / 0.3);
      Colour c = Scale(ground, 0.04 + 0.96 * day * (0.35 + 0.65 * Clamp01(lambert * 1.4)));
      // City lights on the night side.
      if (isLand && day < 0.3 && cl < 0.3) {
        double city =
            Hash01(static_cast<std::uint32_t>(x / 2), static_cast<std::uint32_t>(y / 2), 614);
        if (city > 0.93) c = Add(c, Scale(Rgb(255, 190, 90), (1 - day / 0.3) * 0.7));
      }
      // Blue haze thickening towards the limb.
      double haze = std::pow(1 - nz, 2.5) * (0.3 + 0.7 * day);
      c = Mix(c, Rgb(90, 170, 255), Clamp01(haze * 1.2));
      double cover = Clamp01(R + 0.5 - d);
      Blend(s, x, y, c, cover);
    }
}

// The Alliance heavy cruiser, ray-cast from convex armour blocks: the
// spearhead hull with its split prow, the swept wings with the engine blocks
// on their trailing edges and the pods on their tips, the stepped command
// tower aft and the wing turrets. Each block is a convex solid bounded by
// planes, so its faces come out flat and its edges crisp, as armour plate
// should; the tower and the turrets cast their shadows on the deck.
struct Plane {
  Vec3 n;
  double d;  // inside where Dot(n, p) <= d
};

enum class Skin { Hull, Deck, Wing, Engine, Tip, Tower, Turret, Barrel, Emitter };

struct Block {
  std::vector<Plane> planes;
  Skin skin;
  Vec3 centre;  // a sphere round the block, for quick misses
  double radius;
};

constexpr double kHullPx = 145;  // pixels per hull unit

// A block from a convex outline in plan (hull units, x forward, y to port)
// between the heights z0 and z1, its top and bottom edges chamfered at 45
// degrees by bevTop and bevBot.
Block Slab(std::vector<PointF> plan, double z0, double z1, double bevTop, double bevBot,
           Skin skin) {
  double area = 0;
  for (std::size_t i = 0, j = plan.size() - 1; i < plan.size(); j = i++)
    area += plan[j].x * plan[i].y - plan[i].x * plan[j].y;
  if (area < 0) std::reverse(plan.begin(), plan.end());
  Block b{{}, skin, {}, 0};
  auto add = [&](Vec3 n, Vec3 at) {
    n = Normalise(n);
    b.planes.push_back(Plane{n, Dot(n, at * kHullPx)});
  };
  for (std::size_t i = 0; i < plan.size(); ++i) {
    PointF a = plan[i], c = plan[(i + 1) % plan.size()];
    double l = std::hypot(c.x - a.x, c.y - a.y);
    double nx = (c.y - a.y) / l, ny = -(c.x - a.x) / l;
    add({nx, ny, 0}, {a.x, a.y, 0});
    if (bevTop > 0) add({nx, ny, 1}, {a.x, a.y, z1 - bevTop});
    if (bevBot > 0) add({nx, ny, -1}, {a.x, a.y, z0 + bevBot});
  }
  add({0, 0, 1}, {0, 0, z1});
  add({0, 0, -1}, {0, 0, z0});
  double mx = 0, my = 0;
  for (const PointF& p : plan) {
    mx += p.x / static_cast<double>(plan.size());
    my += p.y / static_cast<double>(plan.size());
  }
  b.centre = Vec3{mx, my, (z0 + z1) / 2} * kHullPx;
  for (const PointF& p : plan)
    for (double z : {z0, z1}) {
      Vec3 r = Vec3{p.x, p.y, z} * kHullPx - b.centre;
      b.radius = std::max(b.radius, std::sqrt(Dot(r, r)) + 1);
    }
  return b;
}

std::vector<PointF> Mirror(std::vector<PointF> plan) {
  for (PointF& p : plan) p.y = -p.y;
  return plan;
}

std::vector<PointF> Octagon(double cx, double cy, double r) {
  std::vector<PointF> v;
  for (int i = 0; i < 8; ++i)
    v.push_back({cx + r * std::cos((i + 0.5) * kPi / 4), cy + r * std::sin((i + 0.5) * kPi / 4)});
  return v;
}

std::vector<Block> CruiserBlocks() {
  std::vector<Block> b;
  auto pair = [&](const std::vector<PointF>& plan, double z0, double z1, double bt, double bb,
                  Skin skin) {
    b.push_back(Slab(plan, z0, z1, bt, bb, skin));
    b.push_back(Slab(Mirror(plan), z0, z1, bt, bb, skin));
  };
  // The hull and the two tines of its prow.
  b.push_back(Slab({{0.70, 0.0},
                    {0.58, 0.20},
                    {0.0, 0.23},
                    {-0.60, 0.21},
                    {-0.84, 0.13},
                    {-0.84, -0.13},
                    {-0.60, -0.21},
                    {0.0, -0.23},
                    {0.58, -0.20}},
                   -0.10, 0.07, 0.07, 0.08, Skin::Hull));
  pair({{0.70, 0.0}, {0.99, 0.055}, {0.97, 0.125}, {0.58, 0.20}}, -0.07, 0.05, 0.045, 0.05,
       Skin::Hull);
  b.push_back(Slab({{0.66, 0.0}, {0.70, 0.025}, {0.74, 0.0}, {0.70, -0.025}}, -0.04, 0.03, 0.0, 0.0,
                   Skin::Emitter));
  // A raised deck along the spine.
  b.push_back(Slab({{0.46, 0.0},
                    {0.36, 0.11},
                    {-0.70, 0.11},
                    {-0.76, 0.06},
                    {-0.76, -0.06},
                    {-0.70, -0.11},
                    {0.36, -0.11}},
                   0.06, 0.10, 0.03, 0.0, Skin::Deck));
  // Wings, their tip pods and the engine blocks.
  pair({{0.24, 0.12}, {-0.30, 0.74}, {-0.40, 0.82}, {-0.62, 0.82}, {-0.62, 0.12}}, -0.045, 0.005,
       0.025, 0.02, Skin::Wing);
  pair({{-0.36, 0.77}, {-0.40, 0.86}, {-0.66, 0.86}, {-0.66, 0.77}}, -0.05, 0.03, 0.025, 0.025,
       Skin::Tip);
  pair({{-0.40, 0.31}, {-0.46, 0.58}, {-0.90, 0.57}, {-0.90, 0.32}}, -0.11, 0.07, 0.06, 0.06,
       Skin::Engine);
  // Turrets on the wing roots, twin barrels forward.
  for (PointF t : {PointF{-0.02, 0.34}, PointF{-0.22, 0.52}}) {
    for (double side : {-1.0, 1.0}) {
      PointF c{t.x, t.y * side};
      for (double off : {-0.022, 0.022})
        b.push_back(Slab({{c.x, c.y + off - 0.008},
                          {c.x + 0.14, c.y + off - 0.008},
                          {c.x + 0.14, c.y + off + 0.008},
                          {c.x, c.y + off + 0.008}},
                         0.018, 0.034, 0.0, 0.0, Skin::Barrel));
      b.push_back(Slab(Octagon(c.x, c.y, 0.055), 0.0, 0.05, 0.02, 0.0, Skin::Turret));
    }
  }
  // The command tower: two stepped tiers and a mast.
  b.push_back(Slab({{-0.12, 0.0},
                    {-0.22, 0.12},
                    {-0.56, 0.14},
                    {-0.68, 0.08},
                    {-0.68, -0.08},
                    {-0.56, -0.14},
                    {-0.22, -0.12}},
                   0.08, 0.19, 0.05, 0.0, Skin::Tower));
  b.push_back(Slab({{-0.24, 0.0},
                    {-0.29, 0.075},
                    {-0.50, 0.085},
                    {-0.56, 0.0},
                    {-0.50, -0.085},
                    {-0.29, -0.075}},
                   0.17, 0.27, 0.04, 0.0, Skin::Tower));
  b.push_back(Slab(Octagon(-0.46, 0.0, 0.018), 0.26, 0.36, 0.0, 0.0, Skin::Barrel));
  return b;
}

struct Camera {
  double yaw, roll, elevation;
  double cx, cy;  // screen position of the ship's origin
  Vec3 right, up, view;

  Camera(double yw, double rl, double el, double x, double y)
      : yaw(yw), roll(rl), elevation(el), cx(x), cy(y) {
    right = {1, 0, 0};
    up = {0, std::sin(el), std::cos(el)};
    view = {0, std::cos(el), -std::sin(el)};
  }
  // Ship coordinates to world coordinates: roll about the ship's length, then yaw.
  Vec3 ToWorld(Vec3 p) const {
    double cr = std::cos(roll), sr = std::sin(roll);
    Vec3 q{p.x, p.y * cr - p.z * sr, p.y * sr + p.z * cr};
    double cy2 = std::cos(yaw), sy = std::sin(yaw);
    return {q.x * cy2 - q.y * sy, q.x * sy + q.y * cy2, q.z};
  }
  Vec3 ToShip(Vec3 w) const {
    double cy2 = std::cos(yaw), sy = std::sin(yaw);
    Vec3 q{w.x * cy2 + w.y * sy, -w.x * sy + w.y * cy2, w.z};
    double cr = std::cos(roll), sr = std::sin(roll);
    return {q.x, q.y * cr + q.z * sr, -q.y * sr + q.z * cr};
  }
  PointF Project(Vec3 ship) const {
    Vec3 w = ToWorld(ship);
    return {cx + Dot(w, right), cy - Dot(w, up)};
  }
};

// Where the ray o + t d enters the block, and through which face.
bool HitBlock(const Block& b, Vec3 o, Vec3 d, double* tHit, int* face) {
  Vec3 rel = o - b.centre;
  double along = Dot(rel, d);
  if (Dot(rel, rel) - along * along > b.radius * b.radius) return false;
  double t0 = -1e18, t1 = 1e18;
  int f = -1;
  for (std::size_t i = 0; i < b.planes.size(); ++i) {
    const Plane& p = b.planes[i];
    double dn = Dot(p.n, d);
    double s = p.d - Dot(p.n, o);
    if (std::abs(dn) < 1e-12) {
      if (s < 0) return false;
      continue;
    }
    double t = s / dn;
    if (dn < 0) {
      if (t > t0) {
        t0 = t;
        f = static_cast<int>(i);
      }
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  if (f < 0 || t1 <= 0) return false;
  *tHit = t0;
  *face = f;
  return true;
}

const Vec3 kSplashSun = Normalise({0.65, -0.45, 0.6});     // the planet's sun, upper right
const Vec3 kPlanetShine = Normalise({-0.6, -0.2, -0.75});  // blue light from the world below

// The colour of a point on the cruiser's skin (hull units q, ship normal n),
// and whether it glows.
Colour Skinned(const Block& b, Vec3 q, Vec3 n, bool* glows) {
  *glows = false;
  const Colour white = Rgb(214, 218, 226);
  const Colour lineTint = Rgb(110, 134, 176);  // blue-grey panel lines
  const Colour livery = Rgb(46, 92, 200);
  double ay = std::abs(q.y);
  bool top = n.z > 0.9;
  // Plates of slightly different tone.
  auto plate = [&](double w, double h) {
    auto ix = static_cast<std::uint32_t>(std::floor(q.x / w) + 1000);
    auto iy = static_cast<std::uint32_t>(std::floor(q.y / h + 0.5 * (ix & 1)) + 1000);
    return 0.95 + 0.07 * Hash01(ix, iy, 733);
  };
  auto line = [&](double v, double at, double w = 0.0035) { return std::abs(v - at) < w; };
  switch (b.skin) {
    case Skin::Hull:
    case Skin::Deck: {
      if (n.x < -0.9) {  // the stern: the main drive
        if (ay < 0.08 && q.z > -0.06 && q.z < 0.04) {
          *glows = true;
          double k = Clamp01(1 - std::hypot(q.y / 0.08, (q.z + 0.01) / 0.05));
          return Mix(Rgb(60, 130, 255), Rgb(225, 242, 255), k);
        }
        return Scale(white, 0.6);
      }
      // Windows along the flanks.
      if (std::abs(n.z) < 0.1 && ay > 0.15 && std::abs(q.z + 0.015) < 0.009 &&
          Frac(q.x / 0.05) < 0.4 && q.x > -0.56 && q.x < 0.5) {
        *glows = true;
        return Rgb(255, 232, 170);
      }
      if (q.x > 0.955 && b.skin == Skin::Hull) {  // tine tips: the forward guns
        *glows = true;
        return Rgb(150, 225, 255);
      }
      Colour c = Scale(white, plate(0.125, 0.09));
      if (top || n.z > 0.5) {
        if (std::abs(q.x - (0.56 - 0.55 * ay)) < 0.035 && b.skin == Skin::Hull) c = livery;
        for (double x : {0.30, 0.05, -0.35, -0.78})
          if (line(q.x, x)) c = Mix(c, lineTint, 0.6);
        if (line(ay, 0.155) || line(ay, 0.075)) c = Mix(c, lineTint, 0.6);
      }
      return c;
    }
    case Skin::Wing: {
      Colour c = Scale(Rgb(204, 209, 218), plate(0.12, 0.1));
      if (n.z > 0.5) {
        // Distance in from the leading edge, (0.24, 0.12) to (-0.30, 0.74).
        double ex = -0.54, ey = 0.62, el = std::hypot(ex, ey);
        double in = ((q.x - 0.24) * ey - (ay - 0.12) * ex) / el;
        in = -in;
        if (in > 0.06 && in < 0.11) c = livery;
        if (line(q.x, -0.30) || line(ay, 0.28) || line(ay, 0.50) || line(in, 0.2) || line(in, 0.34))
          c = Mix(c, lineTint, 0.6);
      }
      return c;
    }
    case Skin::Tip:
      return Scale(white, 0.98);
    case Skin::Engine: {
      if (n.x < -0.9) {  // exhaust: a glowing grille
        *glows = true;
        double v = (ay - 0.445) / 0.11, w = (q.z + 0.02) / 0.07;
        double k = Clamp01(1 - std::sqrt(v * v + w * w));
        Colour c = Mix(Rgb(40, 100, 230), Rgb(230, 245, 255), k * k);
        if (Frac(q.z / 0.03) < 0.25) c = Scale(c, 0.75);
        return c;
      }
      Colour c = Scale(Rgb(156, 164, 178), plate(0.1, 0.08));
      if (line(q.x, -0.70, 0.005) || line(q.x, -0.80, 0.005)) c = Scale(c, 0.6);
      return c;
    }
    case Skin::Tower: {
      // The bridge windows look forward from the upper tier.
      if (q.z > 0.2 && q.z < 0.235 && n.x > 0.3 && n.z < 0.6) {
        *glows = true;
        return Rgb(150, 220, 255);
      }
      if (q.z > 0.11 && q.z < 0.125 && n.z < 0.6 && Frac(q.x / 0.04) < 0.5) {
        *glows = true;
        return Rgb(255, 232, 170);
      }
      return Rgb(226, 230, 236);
    }
    case Skin::Turret:
      return Rgb(200, 204, 214);
    case Skin::Barrel:
      if (q.z > 0.33) {  // the mast's beacon
        *glows = true;
        return Rgb(255, 80, 60);
      }
      return Rgb(104, 110, 124);
    case Skin::Emitter:
      *glows = true;
      return Rgb(160, 230, 255);
  }
  return white;
}

// The colour of the hull where the ray for screen point (sx, sy) meets it, or
// false when it misses.
bool TraceCruiser(const std::vector<Block>& all, const std::vector<const Block*>& near,
                  const Camera& cam, double sx, double sy, Colour* out) {
  Vec3 origin = cam.right * (sx - cam.cx) + cam.up * (cam.cy - sy) - cam.view * 1000.0;
  Vec3 o = cam.ToShip(origin);
  Vec3 d = cam.ToShip(cam.view);
  double best = 1e18;
  const Block* hit = nullptr;
  int face = 0;
  for (const Block* b : near) {
    double t;
    int f;
    if (HitBlock(*b, o, d, &t, &f) && t < best) {
      best = t;
      hit = b;
      face = f;
    }
  }
  if (!hit) return false;
  Vec3 p = o + d * best;
  Vec3 nShip = hit->planes[static_cast<std::size_t>(face)].n;
  bool glows = false;
  Colour paint = Skinned(*hit, p * (1.0 / kHullPx), nShip, &glows);
  if (glows) {
    *out = paint;
    return true;
  }
  Vec3 n = cam.ToWorld(nShip);
  double diff = std::max(0.0, Dot(n, kSplashSun));
  if (diff > 0) {
    // Shadows of the tower, the turrets and the tip pods.
    Vec3 toSun = cam.ToShip(kSplashSun);
    Vec3 from = p + nShip * 0.6;
    for (const Block& b : all) {
      double t;
      int f;
      if (HitBlock(b, from, toSun, &t, &f) && t > 0) {
        diff *= 0.18;
        break;
      }
    }
  }
  Vec3 toEye = cam.view * -1.0;
  Vec3 h = Normalise(kSplashSun + toEye);
  double shine = std::pow(std::max(0.0, Dot(n, h)), 30) * (diff > 0.2 ? 1.0 : 0.0);
  double fill = std::max(0.0, Dot(n, kPlanetShine));
  Colour lit = Scale(paint, 0.14 + 1.02 * diff);
  lit = Add(lit, Scale(Rgb(60, 110, 200), 0.3 * fill));
  lit = Add(lit, Scale(Rgb(255, 255, 255), 0.5 * shine));
  *out = lit;
  return true;
}

void Cruiser(Surface& s, const Camera& cam) {
  std::vector<Block> blocks = CruiserBlocks();
  // The screen box each block can cover.
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  std::vector<Box> boxes;
  for (const Block& b : blocks) {
    PointF c = cam.Project(b.centre);
    double r = b.radius;
    boxes.push_back({c.x - r - 1, c.y - r - 1, c.x + r + 1, c.y + r + 1});
    x0 = std::min(x0, c.x - r);
    y0 = std::min(y0, c.y - r);
    x1 = std::max(x1, c.x + r);
    y1 = std::max(y1, c.y + r);
  }
  int ix0 = std::max(0, static_cast<int>(x0)), iy0 = std::max(0, static_cast<int>(y0));
  int ix1 = std::min(s.Width() - 1, static_cast<int>(x1) + 1);
  int iy1 = std::min(s.Height() - 1, static_cast<int>(y1) + 1);
  // Five samples a pixel: four on a rotated grid for the edges, one central.
  static const double kSamples[5][2] = {
      {0.375, 0.125}, {0.875, 0.375}, {0.625, 0.875}, {0.125, 0.625}, {0.5, 0.5}};
  std::vector<const Block*> near;
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x) {
      // Only the blocks whose screen box holds this pixel can be hit.
      near.clear();
      for (std::size_t k = 0; k < blocks.size(); ++k)
        if (x >= boxes[k].x0 && x <= boxes[k].x1 && y >= boxes[k].y0 && y <= boxes[k].y1)
          near.push_back(&blocks[k]);
      if (near.empty()) continue;
      int r = 0, g = 0, b = 0, n = 0;
      for (const auto& sm : kSamples) {
        Colour c;
        if (!TraceCruiser(blocks, near, cam, x + sm[0], y + sm[1], &c)) continue;
        r += plat::RedOf(c);
        g += plat::GreenOf(c);
        b += plat::BlueOf(c);
        ++n;
      }
      if (n > 0) Blend(s, x, y, Rgb(r / n, g / n, b / n), n / 5.0);
    }
  // The drives light up the space behind them; the prow's weapon slot and
  // the navigation lights glint.
  auto at = [&](double x, double y, double z) { return cam.Project(Vec3{x, y, z} * kHullPx); };
  for (double side : {-1.0, 1.0}) {
    PointF e = at(-0.93, side * 0.445, -0.02);
    Glow(s, e.x, e.y, 26, Rgb(60, 130, 255), 0.8);
    Glow(s, e.x, e.y, 8, Rgb(200, 230, 255), 0.7);
  }
  PointF m = at(-0.87, 0, -0.01);
  Glow(s, m.x, m.y, 20, Rgb(60, 130, 255), 0.75);
  Glow(s, m.x, m.y, 6, Rgb(200, 230, 255), 0.6);
  PointF w = at(0.72, 0, 0.0);
  Glow(s, w.x, w.y, 9, Rgb(90, 190, 255), 0.6);
  PointF port = at(-0.42, 0.865, 0.0), starboard = at(-0.42, -0.865, 0.0);
  Glow(s, port.x, port.y, 5, Rgb(255, 60, 40), 0.9);
  Glow(s, starboard.x, starboard.y, 5, Rgb(60, 255, 90), 0.9);
}

// Big lettering in graded gold with a dark rim, drawn at twice the size and
// shrunk so that its edges are smooth.
void Title(Surface& s, const std::string& text, int height, int weight, int cy, Colour top,
           Colour mid, Colour bottom, int spacing = 0) {
  const plat::Font& f = FontOf(style::kTitleFace, height * 2, weight);
  int w = 0;
  for (char ch : text) w += f.TextWidth(std::string(1, ch)) + spacing * 2;
  if (spacing == 0) w = f.TextWidth(text);
  int bw = w + 24, bh = f.Height() + 24;
  Surface mask(bw, bh, 0);
  if (spacing == 0) {
    f.Draw(mask, 12, 12, text, Rgb(255, 255, 255));
  } else {
    int x = 12;
    for (char ch : text) {
      std::string one(1, ch);
      f.Draw(mask, x, 12, one, Rgb(255, 255, 255));
      x += f.TextWidth(one) + spacing * 2;
    }
  }
  // The glyphs' vertical extent, to lay the gradient over the letters.
  int gy0 = bh, gy1 = 0;
  for (int y = 0; y < bh; ++y)
    for (int x = 0; x < bw; ++x)
      if (mask.GetPixel(x, y) != 0) {
        gy0 = std::min(gy0, y);
        gy1 = std::max(gy1, y);
      }
  Surface big(bw, bh, 0);
  std::vector<std::uint8_t> cov(static_cast<std::size_t>(bw) * bh, 0);
  // The dark rim: the glyphs grown by a round pen.
  const int rim = 3;
  std::vector<std::uint8_t> grown(cov.size(), 0);
  for (int y = 0; y < bh; ++y)
    for (int x = 0; x < bw; ++x) {
      if (mask.Row(y)[x] == 0) continue;
      for (int dy = -rim; dy <= rim; ++dy)
        for (int dx = -rim; dx <= rim; ++dx) {
          int gx = x + dx, gy = y + dy;
          if (dx * dx + dy * dy <= rim * rim + 1 && gx >= 0 && gy >= 0 && gx < bw && gy < bh)
            grown[static_cast<std::size_t>(gy) * bw + gx] = 1;
        }
    }
  for (int y = 0; y < bh; ++y)
    for (int x = 0; x < bw; ++x) {
      bool in = mask.Row(y)[x] != 0;
      if (!grown[static_cast<std::size_t>(y) * bw + x]) continue;
      cov[static_cast<std::size_t>(y) * bw + x] = 1;
      if (!in) {
        big.SetPixel(x, y, Rgb(14, 16, 30));
        continue;
      }
      double t = Clamp01((y - gy0) / std::max(1.0, static_cast<double>(gy1 - gy0)));
      // Chrome-like: light top, a bright band above the middle, darker below.
      Colour c =
          t < 0.45 ? Mix(top, mid, t / 0.45) : Mix(bottom, mid, Clamp01((1 - t) / 0.55 * 0.6));
      if (t > 0.45 && t < 0.52) c = Mix(c, Rgb(255, 250, 230), 0.5);
      // A bevel: the edge facing up-left lighter, down-right darker.
      bool ul = mask.GetPixel(x - 2, y - 2) == 0, dr = mask.GetPixel(x + 2, y + 2) == 0;
      if (ul && !dr) c = Mix(c, Rgb(255, 255, 240), 0.45);
      if (dr && !ul) c = Scale(c, 0.6);
      big.SetPixel(x, y, c);
    }
  int x0 = (s.Width() - bw / 2) / 2, y0 = cy - bh / 4;
  for (int y = 0; y < bh / 2; ++y)
    for (int x = 0; x < bw / 2; ++x) {
      int r = 0, g = 0, b = 0, n = 0;
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
          int bx = x * 2 + i, by = y * 2 + j;
          if (!cov[static_cast<std::size_t>(by) * bw + bx]) continue;
          Colour c = big.GetPixel(bx, by);
          r += plat::RedOf(c);
          g += plat::GreenOf(c);
          b += plat::BlueOf(c);
          ++n;
        }
      if (n) Blend(s, x0 + x, y0 + y, Rgb(r / n, g / n, b / n), n / 4.0);
    }
}

Surface MakeSplash() {
  Surface s(640, 480);
  Starfield(s);
  PlanetLimb(s);
  Cruiser(s, Camera(-2.78, -0.22, 0.5, 390, 292));
  // The title sits below the rows a window hides (the top 38).
  Title(s, "KORVATH", 84, 900, 92, Rgb(255, 244, 190), Rgb(226, 170, 40), Rgb(120, 70, 10));
  Title(s, "DELUXE", 30, 700, 146, Rgb(250, 252, 255), Rgb(176, 180, 192), Rgb(90, 96, 110), 5);
  Text(s, style::kTitleFace, 20, 400, Rect{1, 169, 640, 24}, "Defend the Alliance", Rgb(2, 4, 12));
  Text(s, style::kTitleFace, 20, 400, Rect{0, 168, 640, 24}, "Defend the Alliance",
       Rgb(150, 214, 250));
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      Text(s, style::kTitleFace, 16, 700, Rect{dx, 448 + dy, 640, 20}, "Press any key",
           Rgb(6, 8, 16));
  Text(s, style::kTitleFace, 16, 700, Rect{0, 448, 640, 20}, "Press any key", Rgb(255, 196, 80));
  return s;
}

// --- the check mark -------------------------------------------------------------

// The options screen's tick: bright green with a darker rim, drawn through
// its own mask on the dark glass.
Surface MakeCheck() {
  Canvas c(24, 17, 4);
  const std::array<PointF, 3> pts = {{{3.6, 8.4}, {9.2, 13.9}, {20.9, 2.7}}};
  auto distance = [&](double x, double y) {
    double best = 1e9;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      PointF a = pts[i], b = pts[i + 1];
      double dx = b.x - a.x, dy = b.y - a.y;
      double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
      double ex = a.x + t * dx - x, ey = a.y + t * dy - y;
      best = std::min(best, std::sqrt(ex * ex + ey * ey));
    }
    return best;
  };
  c.Fill(
      0, 0, 24, 17, [&](double x, double y) { return distance(x, y) <= 2.9; },
      [&](double x, double y) {
        double d = distance(x, y);
        if (d > 1.8) return Rgb(14, 84, 26);
        // Lit from above: lighter on the upper side of the stroke.
        double t = Clamp01(0.5 + (y - 9) * 0.04 - (1.8 - d) * 0.2);
        return Mix(Rgb(190, 255, 170), Rgb(60, 210, 70), t);
      });
  return MaskedPicture(c, Rgb(6, 10, 22), 1, 0.2);
}

}  // namespace

void AddFrontPictures(DataSet& ds) {
  ds.AddLoosePicture("newintro.bmp", MakeSplash(), Depth::Bits8, PaletteId::Monitor);
  ds.AddPicture(
      "monitor2.bmp",
      MakeTerminal({style::kCyan, false, "UNITED GALACTIC ALLIANCE", "KORVATH FLEET COMMAND", 21}),
      Depth::Bits8, PaletteId::Monitor);
  ds.AddPicture("monitor3.bmp",
                MakeTerminal({style::kAmber, true, "UNITED GALACTIC ALLIANCE",
                              "KORVATH SECTOR OPERATIONS", 33}),
                Depth::Bits8, PaletteId::Monitor);
  ds.AddPicture("check.bmp", MakeCheck(), Depth::Bits24);
  for (const MedalEntry& m : kMedals) ds.AddPicture(m.name, MakeMedal(m), Depth::Bits24);
}

}  // namespace art
