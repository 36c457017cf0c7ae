// The vector hulls of the ships, the starbase and the mine, and the renderer
// that lights them. A hull is a stack of simple shapes; each sample of the
// picture finds the topmost shape under it and lights that shape's surface
// normal from the upper left of the screen.
#include <algorithm>
#include <cmath>

#include "tools/datagen/space_art.h"

namespace art::space {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Vec3 {
  double x, y, z;
};

Vec3 Normalised(Vec3 v) {
  double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (l <= 0) return Vec3{0, 0, 1};
  return Vec3{v.x / l, v.y / l, v.z / l};
}

// Light from the upper left of the screen and a little in front.
const Vec3 kLight = Normalised(Vec3{-0.55, -0.68, 0.62});
const Vec3 kHalf = Normalised(Vec3{kLight.x, kLight.y, kLight.z + 1.0});

// The point of segment ab nearest to p.
PointF Nearest(PointF a, PointF b, double x, double y) {
  double dx = b.x - a.x;
  double dy = b.y - a.y;
  double l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return PointF{a.x + t * dx, a.y + t * dy};
}

// Where p lies in an ellipse's own frame, scaled so the rim is at 1.
PointF EllipseLocal(const Part& p, double x, double y) {
  double dx = x - p.c.x;
  double dy = y - p.c.y;
  if (p.rot != 0) {
    double c = std::cos(p.rot);
    double s = std::sin(p.rot);
    double u = dx * c + dy * s;
    double v = -dx * s + dy * c;
    dx = u;
    dy = v;
  }
  return PointF{dx / p.rx, dy / p.ry};
}

bool Inside(const Part& p, double x, double y) {
  switch (p.shape) {
    case Shape::Polygon:
      return InPolygon(p.pts, x, y);
    case Shape::Ellipse: {
      PointF q = EllipseLocal(p, x, y);
      return q.x * q.x + q.y * q.y <= 1.0;
    }
    case Shape::Capsule: {
      PointF n = Nearest(p.a, p.b, x, y);
      double dx = x - n.x;
      double dy = y - n.y;
      return dx * dx + dy * dy <= p.w * p.w * 0.25;
    }
    case Shape::Ring: {
      double d2 = (x - p.c.x) * (x - p.c.x) + (y - p.c.y) * (y - p.c.y);
      return d2 <= p.rx * p.rx && d2 >= p.ry * p.ry;
    }
    case Shape::Crescent: {
      double d2 = (x - p.c.x) * (x - p.c.x) + (y - p.c.y) * (y - p.c.y);
      double b2 = (x - p.a.x) * (x - p.a.x) + (y - p.a.y) * (y - p.a.y);
      return d2 <= p.rx * p.rx && b2 > p.w * p.w;
    }
  }
  return false;
}

// A rounded bump: v is the offset from the part's axis or centre, 1 at its rim.
Vec3 Bump(double vx, double vy, double dome) {
  double q = std::max(0.0, 1.0 - vx * vx - vy * vy);
  return Vec3{vx * dome, vy * dome, std::sqrt(q) * dome + (1.0 - dome) + 0.25};
}

// The surface normal of a solid part in hull coordinates.
Vec3 NormalOf(const Part& p, double x, double y) {
  switch (p.shape) {
    case Shape::Polygon: {
      Vec3 n{0, 0, 1};
      if (p.ridge != 0) n.y += p.ridge * std::clamp(y / 0.05, -1.0, 1.0);
      if (p.bevel > 0) {
        double best = 1e9;
        PointF bestP{};
        for (std::size_t i = 0, j = p.pts.size() - 1; i < p.pts.size(); j = i++) {
          const PointF& ea = p.pts[j];
          const PointF& eb = p.pts[i];
          // Edges whose box is farther than the rim width cannot matter.
          if (x < std::min(ea.x, eb.x) - p.bevel || x > std::max(ea.x, eb.x) + p.bevel ||
              y < std::min(ea.y, eb.y) - p.bevel || y > std::max(ea.y, eb.y) + p.bevel)
            continue;
          PointF q = Nearest(ea, eb, x, y);
          double d = std::sqrt((x - q.x) * (x - q.x) + (y - q.y) * (y - q.y));
          if (d < best) {
            best = d;
            bestP = q;
          }
        }
        if (best < p.bevel && best > 1e-9) {
          double k = (1.0 - best / p.bevel) * 1.3;
          n.x += (bestP.x - x) / best * k;
          n.y += (bestP.y - y) / best * k;
        }
      }
      return n;
    }
    case Shape::Ellipse: {
      PointF q = EllipseLocal(p, x, y);
      Vec3 n = Bump(q.x, q.y, p.dome);
      if (p.rot != 0) {
        double c = std::cos(p.rot);
        double s = std::sin(p.rot);
        return Vec3{n.x * c - n.y * s, n.x * s + n.y * c, n.z};
      }
      return n;
    }
    case Shape::Capsule: {
      PointF q = Nearest(p.a, p.b, x, y);
      double hw = p.w * 0.5;
      return Bump((x - q.x) / hw, (y - q.y) / hw, p.dome);
    }
    case Shape::Ring: {
      double d = std::hypot(x - p.c.x, y - p.c.y);
      if (d <= 1e-9) return Vec3{0, 0, 1};
      double mid = (p.rx + p.ry) * 0.5;
      double hw = (p.rx - p.ry) * 0.5;
      double t = std::clamp((d - mid) / hw, -1.0, 1.0);
      return Bump((x - p.c.x) / d * t, (y - p.c.y) / d * t, p.dome);
    }
    case Shape::Crescent: {
      Vec3 n = Bump((x - p.c.x) / p.rx, (y - p.c.y) / p.rx, p.dome);
      // The inner edge is rounded too: it slopes down into the bite.
      double d = std::hypot(x - p.a.x, y - p.a.y);
      double rim = 0.18 * p.rx;
      if (d - p.w < rim && d > 1e-9) {
        double k = (1.0 - (d - p.w) / rim) * 1.2 * p.dome;
        n.x += (p.a.x - x) / d * k;
        n.y += (p.a.y - y) / d * k;
      }
      return n;
    }
  }
  return Vec3{0, 0, 1};
}

struct Sample {
  double r = 0, g = 0, b = 0;
  bool hit = false;
  std::uint32_t id = 0;  // which parts were hit: equal ids mean the same surface
};

double Pow22(double v) {
  double v2 = v * v;
  double v4 = v2 * v2;
  double v16 = v4 * v4 * v4 * v4;
  return v16 * v4 * v2;
}

// `cands` lists the parts that may lie under this sample, bottom to top.
Sample Shade(const Hull& h, const std::vector<std::uint32_t>& cands, double x, double y, double ca,
             double sa) {
  double factor = 1.0;
  // A groove with a colour tints what lies under it as well as darkening it
  // (painted livery, blue-grey panel lines); the brightest channel of the
  // tint keeps the plain darkening.
  double tr = 1.0, tg = 1.0, tb = 1.0;
  std::uint32_t id = 0;
  for (std::size_t ci = cands.size(); ci-- > 0;) {
    std::uint32_t idx = cands[ci];
    const Part& p = h.parts[idx];
    if (x < p.x0 || x > p.x1 || y < p.y0 || y > p.y1) continue;
    if (!Inside(p, x, y)) continue;
    if (p.finish == Finish::Groove) {
      factor *= p.darken;
      if (p.colour != 0) {
        double cr = plat::RedOf(p.colour), cg = plat::GreenOf(p.colour),
               cb = plat::BlueOf(p.colour);
        double top = std::max({cr, cg, cb, 1.0});
        tr *= cr / top;
        tg *= cg / top;
        tb *= cb / top;
      }
      id = id * 131u + idx + 1u;
      continue;
    }
    Sample s;
    s.hit = true;
    s.id = id * 131u + idx + 1u;
    double r = plat::RedOf(p.colour);
    double g = plat::GreenOf(p.colour);
    double b = plat::BlueOf(p.colour);
    r *= tr;
    g *= tg;
    b *= tb;
    if (p.finish == Finish::Emissive) {
      s.r = r * factor;
      s.g = g * factor;
      s.b = b * factor;
      return s;
    }
    double albedo = 1.0;
    if (p.panels > 0) {
      // Plates of slightly differing tone, staggered like a real hull skin,
      // with a dark seam where one row of plates meets the next.
      double u = (x + 8.0) * p.panels;
      double v = (y + 8.0) * p.panels * 1.7;
      auto iu = static_cast<std::uint32_t>(static_cast<int>(std::floor(u)) + 1000);
      auto iv = static_cast<std::uint32_t>(static_cast<int>(std::floor(v + 0.5 * (iu & 1))) + 1000);
      albedo *= 0.94 + 0.12 * Hash01(iu, iv, h.seed);
      if (u - std::floor(u) < 0.012 * p.panels) albedo *= 0.8;
    }
    if (p.mottle > 0) {
      double m = Fbm(x * 5.0 + 3.0, y * 5.0 + 7.0, h.seed + 17u, 4);
      albedo *= 1.0 + p.mottle * (m - 0.5) * 2.0;
    }
    Vec3 n = NormalOf(p, x, y);
    // Into screen coordinates (the same turn as the hull's points).
    Vec3 sn = Normalised(Vec3{n.x * ca + n.y * sa, -n.x * sa + n.y * ca, n.z});
    double diff = std::max(0.0, sn.x * kLight.x + sn.y * kLight.y + sn.z * kLight.z);
    double spec = Pow22(std::max(0.0, sn.x * kHalf.x + sn.y * kHalf.y + sn.z * kHalf.z));
    double k = albedo * factor * (0.24 + 0.92 * diff);
    double add = 255.0 * spec * p.shine * factor;
    s.r = r * k + add * tr;
    s.g = g * k + add * tg;
    s.b = b * k + add * tb;
    return s;
  }
  return Sample{};
}

void Bounds(Part& p) {
  switch (p.shape) {
    case Shape::Polygon: {
      p.x0 = p.x1 = p.pts[0].x;
      p.y0 = p.y1 = p.pts[0].y;
      for (const PointF& q : p.pts) {
        p.x0 = std::min(p.x0, q.x);
        p.x1 = std::max(p.x1, q.x);
        p.y0 = std::min(p.y0, q.y);
        p.y1 = std::max(p.y1, q.y);
      }
      break;
    }
    case Shape::Ellipse: {
      double r = std::max(p.rx, p.ry);
      p.x0 = p.c.x - r;
      p.x1 = p.c.x + r;
      p.y0 = p.c.y - r;
      p.y1 = p.c.y + r;
      break;
    }
    case Shape::Capsule: {
      double r = p.w * 0.5;
      p.x0 = std::min(p.a.x, p.b.x) - r;
      p.x1 = std::max(p.a.x, p.b.x) + r;
      p.y0 = std::min(p.a.y, p.b.y) - r;
      p.y1 = std::max(p.a.y, p.b.y) + r;
      break;
    }
    case Shape::Ring:
    case Shape::Crescent:
      p.x0 = p.c.x - p.rx;
      p.x1 = p.c.x + p.rx;
      p.y0 = p.c.y - p.rx;
      p.y1 = p.c.y + p.rx;
      break;
  }
}

Part Mirrored(const Part& p) {
  Part m = p;
  for (PointF& q : m.pts) q.y = -q.y;
  std::reverse(m.pts.begin(), m.pts.end());
  m.c.y = -m.c.y;
  m.a.y = -m.a.y;
  m.b.y = -m.b.y;
  m.rot = -m.rot;
  return m;
}

}  // namespace

// --- hull building -------------------------------------------------------------

Part& Hull::Add(Part p) {
  Bounds(p);
  parts.push_back(std::move(p));
  return parts.back();
}

void Hull::AddPair(const Part& p) {
  Add(p);
  Add(Mirrored(p));
}

void Hull::AddGlow(PointF p, double r, Colour c, double strength, double minPx) {
  glows.push_back(HullGlow{p, r, c, strength, minPx});
}

void Hull::AddGlowPair(PointF p, double r, Colour c, double strength, double minPx) {
  AddGlow(p, r, c, strength, minPx);
  AddGlow(PointF{p.x, -p.y}, r, c, strength, minPx);
}

PointF Hull::Centre() const {
  if (parts.empty()) return PointF{};
  double x0 = parts[0].x0, x1 = parts[0].x1, y0 = parts[0].y0, y1 = parts[0].y1;
  for (const Part& p : parts) {
    x0 = std::min(x0, p.x0);
    x1 = std::max(x1, p.x1);
    y0 = std::min(y0, p.y0);
    y1 = std::max(y1, p.y1);
  }
  return PointF{(x0 + x1) * 0.5, (y0 + y1) * 0.5};
}

double Hull::Extent() const {
  PointF c = Centre();
  auto dist = [&](PointF q) { return std::hypot(q.x - c.x, q.y - c.y); };
  double e = 0;
  for (const Part& p : parts) {
    switch (p.shape) {
      case Shape::Polygon:
        for (const PointF& q : p.pts) e = std::max(e, dist(q));
        break;
      case Shape::Ellipse:
        e = std::max(e, dist(p.c) + std::max(p.rx, p.ry));
        break;
      case Shape::Capsule:
        e = std::max(e, std::max(dist(p.a), dist(p.b)) + p.w * 0.5);
        break;
      case Shape::Ring:
      case Shape::Crescent:
        e = std::max(e, dist(p.c) + p.rx);
        break;
    }
  }
  return e;
}

Part Poly(std::vector<PointF> pts, Colour c) {
  Part p;
  p.shape = Shape::Polygon;
  p.pts = std::move(pts);
  p.colour = c;
  return p;
}

Part Sym(const std::vector<PointF>& starboard, Colour c) {
  std::vector<PointF> pts = starboard;
  for (std::size_t i = starboard.size(); i-- > 0;) {
    if (std::abs(starboard[i].y) < 1e-12) continue;  // points on the spine appear once
    pts.push_back(PointF{starboard[i].x, -starboard[i].y});
  }
  return Poly(std::move(pts), c);
}

Part Ell(double cx, double cy, double rx, double ry, Colour c, double dome) {
  Part p;
  p.shape = Shape::Ellipse;
  p.c = PointF{cx, cy};
  p.rx = rx;
  p.ry = ry;
  p.colour = c;
  p.dome = dome;
  return p;
}

Part Cap(PointF a, PointF b, double w, Colour c, double dome) {
  Part p;
  p.shape = Shape::Capsule;
  p.a = a;
  p.b = b;
  p.w = w;
  p.colour = c;
  p.dome = dome;
  return p;
}

Part RingPart(double cx, double cy, double rOuter, double rInner, Colour c, double dome) {
  Part p;
  p.shape = Shape::Ring;
  p.c = PointF{cx, cy};
  p.rx = rOuter;
  p.ry = rInner;
  p.colour = c;
  p.dome = dome;
  return p;
}

Part Lamp(Part p) {
  p.finish = Finish::Emissive;
  return p;
}

Part Seam(Part p, double darken) {
  p.finish = Finish::Groove;
  p.darken = darken;
  return p;
}

// --- rendering -------------------------------------------------------------------

void DrawHull(Surface& dst, const Hull& h, double cx, double cy, double scale, double angle, int ss,
              double glowScale) {
  double ca = std::cos(angle);
  double sa = std::sin(angle);
  const PointF pivot = h.Centre();
  double reach = h.Extent() * scale + 1.0;
  int x0 = std::max(0, static_cast<int>(std::floor(cx - reach)));
  int x1 = std::min(dst.Width() - 1, static_cast<int>(std::ceil(cx + reach)));
  int y0 = std::max(0, static_cast<int>(std::floor(cy - reach)));
  int y1 = std::min(dst.Height() - 1, static_cast<int>(std::ceil(cy + reach)));
  // The picture is done in tiles; each tile first picks the parts whose
  // boxes reach into it, so that the samples test only a few shapes.
  constexpr int kTile = 8;
  std::vector<std::uint32_t> cands;
  auto at = [&](double sx, double sy) {
    // Screen to hull: the inverse of the counter-clockwise turn.
    double hx = (sx * ca - sy * sa) / scale + pivot.x;
    double hy = (sx * sa + sy * ca) / scale + pivot.y;
    return Shade(h, cands, hx, hy, ca, sa);
  };
  for (int ty = y0; ty <= y1; ty += kTile)
    for (int tx = x0; tx <= x1; tx += kTile) {
      double bx0 = 1e9, bx1 = -1e9, by0 = 1e9, by1 = -1e9;
      for (int corner = 0; corner < 4; ++corner) {
        double sx = tx + (corner & 1) * kTile - cx;
        double sy = ty + (corner >> 1) * kTile - cy;
        double hx = (sx * ca - sy * sa) / scale + pivot.x;
        double hy = (sx * sa + sy * ca) / scale + pivot.y;
        bx0 = std::min(bx0, hx);
        bx1 = std::max(bx1, hx);
        by0 = std::min(by0, hy);
        by1 = std::max(by1, hy);
      }
      cands.clear();
      for (std::size_t i = 0; i < h.parts.size(); ++i) {
        const Part& p = h.parts[i];
        if (p.x1 >= bx0 && p.x0 <= bx1 && p.y1 >= by0 && p.y0 <= by1)
          cands.push_back(static_cast<std::uint32_t>(i));
      }
      if (cands.empty()) continue;
      for (int y = ty; y < std::min(ty + kTile, y1 + 1); ++y) {
        Colour* row = dst.Row(y);
        for (int x = tx; x < std::min(tx + kTile, x1 + 1); ++x) {
          double r = 0, g = 0, b = 0, cover = 0;
          auto take = [&](const Sample& s) {
            if (!s.hit) return;
            r += std::min(255.0, s.r);
            g += std::min(255.0, s.g);
            b += std::min(255.0, s.b);
            cover += 1;
          };
          // Four samples first; only where they disagree (an edge, a seam, a
          // lamp) is the pixel sampled finely.
          Sample q[4];
          for (int k = 0; k < 4; ++k)
            q[k] = at(x + 0.25 + 0.5 * (k & 1) - cx, y + 0.25 + 0.5 * (k >> 1) - cy);
          bool same = ss <= 2 || (q[0].id == q[1].id && q[0].id == q[2].id && q[0].id == q[3].id);
          double n = 4;
          if (same) {
            for (const Sample& s : q) take(s);
          } else {
            n = ss * ss;
            for (int j = 0; j < ss; ++j)
              for (int i = 0; i < ss; ++i)
                take(at(x + (i + 0.5) / ss - cx, y + (j + 0.5) / ss - cy));
          }
          if (cover <= 0) continue;
          double a = cover / n;
          Colour under = row[x];
          auto mixc = [&](double sum, int old) {
            return static_cast<int>(std::lround(std::clamp(old * (1 - a) + sum / n, 0.0, 255.0)));
          };
          row[x] = Rgb(mixc(r, plat::RedOf(under)), mixc(g, plat::GreenOf(under)),
                       mixc(b, plat::BlueOf(under)));
        }
      }
    }
  for (const HullGlow& gl : h.glows) {
    double gx = (gl.p.x - pivot.x) * ca + (gl.p.y - pivot.y) * sa;
    double gy = -(gl.p.x - pivot.x) * sa + (gl.p.y - pivot.y) * ca;
    double rad = std::max(gl.minPx, gl.r * scale * glowScale);
    Glow(dst, cx + gx * scale, cy + gy * scale, rad, gl.colour, gl.strength);
  }
}

// --- the designs -----------------------------------------------------------------

namespace {

// A painted band or panel line on the cruiser: a groove that tints as well as
// darkens, so the plating's shading and texture still show through it.
Part Paint(Part p, Colour tint, double darken) {
  p.finish = Finish::Groove;
  p.colour = tint;
  p.darken = darken;
  return p;
}

}  // namespace

Hull CruiserHull() {
  // UGA heavy cruiser: a long spearhead hull of pale armour whose prow is
  // split into two weapon tines, two broad swept wings carrying the engine
  // blocks on their trailing edges, and a stepped command tower set well
  // aft on the spine. Blue-grey panel lines, alliance-blue livery bands and
  // blue drive glow at the stern.
  Hull h;
  h.seed = 11;
  const Colour armour = Rgb(212, 216, 224);
  const Colour armourDim = Rgb(198, 204, 214);
  const Colour tower = Rgb(224, 228, 234);
  const Colour engine = Rgb(150, 158, 172);
  const Colour panelLine = Rgb(140, 168, 214);  // blue-grey
  const Colour livery = Rgb(54, 104, 214);      // alliance blue
  const Colour drive = Rgb(100, 180, 255);

  // Engine blocks, under the wings' trailing edges and standing out behind them.
  Part block = Poly({{-0.40, 0.31}, {-0.46, 0.58}, {-0.90, 0.57}, {-0.90, 0.32}}, engine);
  block.bevel = 0.06;
  block.panels = 9;
  block.shine = 0.35;
  h.AddPair(block);
  h.AddPair(Seam(Cap({-0.70, 0.34}, {-0.70, 0.55}, 0.014, 0), 0.6));
  h.AddPair(Seam(Cap({-0.80, 0.34}, {-0.80, 0.55}, 0.014, 0), 0.6));
  h.AddPair(Lamp(Cap({-0.905, 0.37}, {-0.905, 0.52}, 0.055, Rgb(90, 160, 250))));
  h.AddPair(Lamp(Cap({-0.91, 0.40}, {-0.91, 0.49}, 0.025, Rgb(210, 236, 255))));

  // Wings: swept leading edge, a straight trailing edge square to the spine,
  // cropped tips.
  Part wing =
      Poly({{0.24, 0.12}, {-0.30, 0.74}, {-0.40, 0.82}, {-0.62, 0.82}, {-0.62, 0.12}}, armourDim);
  wing.bevel = 0.05;
  wing.panels = 7;
  wing.shine = 0.3;
  h.AddPair(wing);
  // A blue band behind the leading edge and the panel lines of the wing.
  h.AddPair(
      Paint(Poly({{0.16, 0.20}, {-0.28, 0.70}, {-0.34, 0.70}, {0.08, 0.22}}, 0), livery, 0.9));
  h.AddPair(Paint(Cap({-0.02, 0.28}, {-0.58, 0.28}, 0.014, 0), panelLine, 0.65));
  h.AddPair(Paint(Cap({-0.20, 0.50}, {-0.58, 0.50}, 0.014, 0), panelLine, 0.65));
  h.AddPair(Paint(Cap({-0.30, 0.30}, {-0.30, 0.66}, 0.014, 0), panelLine, 0.65));
  // Wing-tip blocks with the navigation lights.
  Part tip = Poly({{-0.36, 0.77}, {-0.40, 0.86}, {-0.66, 0.86}, {-0.66, 0.77}}, armour);
  tip.bevel = 0.035;
  h.AddPair(tip);
  h.Add(Lamp(Ell(-0.42, -0.83, 0.025, 0.025, Rgb(255, 60, 50))));  // port
  h.Add(Lamp(Ell(-0.42, 0.83, 0.025, 0.025, Rgb(80, 255, 100))));  // starboard
  // Turrets on the wing roots, barrels forward.
  for (PointF t : {PointF{-0.02, 0.34}, PointF{-0.22, 0.52}}) {
    h.AddPair(Cap({t.x, t.y - 0.025}, {t.x + 0.13, t.y - 0.025}, 0.018, Rgb(120, 128, 140), 0.6));
    h.AddPair(Cap({t.x, t.y + 0.025}, {t.x + 0.13, t.y + 0.025}, 0.018, Rgb(120, 128, 140), 0.6));
    Part dome = Ell(t.x, t.y, 0.055, 0.055, armour, 0.9);
    dome.shine = 0.5;
    h.AddPair(dome);
  }

  // The spearhead hull, its prow split into two tines round a weapon slot.
  Part body = Sym({{0.70, 0.0},
                   {0.99, 0.055},
                   {0.97, 0.125},
                   {0.58, 0.20},
                   {0.00, 0.23},
                   {-0.60, 0.21},
                   {-0.84, 0.13},
                   {-0.84, 0.0}},
                  armour);
  body.ridge = 0.55;
  body.bevel = 0.05;
  body.panels = 8;
  body.shine = 0.35;
  h.Add(body);
  // The weapon slot's emitter and the tine tips.
  h.Add(Lamp(Ell(0.715, 0.0, 0.03, 0.03, Rgb(150, 230, 255))));
  h.AddPair(Lamp(Ell(0.965, 0.085, 0.02, 0.02, Rgb(150, 230, 255))));
  // Livery: a blue chevron behind the prow, and panel lines along the hull.
  h.Add(Paint(Sym({{0.58, 0.0}, {0.46, 0.21}, {0.38, 0.215}, {0.50, 0.0}}, 0), livery, 0.9));
  h.AddPair(Paint(Cap({0.86, 0.10}, {-0.56, 0.15}, 0.014, 0), panelLine, 0.65));
  for (double x : {0.30, 0.05, -0.75})
    h.Add(Paint(Cap({x, -0.20}, {x, 0.20}, 0.014, 0), panelLine, 0.65));
  // Rows of windows along the flanks (only the big pictures show them).
  for (int i = 0; i < 18; ++i) {
    double x = 0.48 - i * 0.055;
    h.AddPair(Lamp(Ell(x, 0.185, 0.008, 0.008, Rgb(255, 236, 176))));
  }
  // The main drive in the stern.
  h.Add(Lamp(Cap({-0.845, -0.07}, {-0.845, 0.07}, 0.05, Rgb(90, 160, 250))));
  h.Add(Lamp(Cap({-0.85, -0.035}, {-0.85, 0.035}, 0.022, Rgb(210, 236, 255))));

  // The command tower: two stepped tiers, the bridge windows facing forward.
  // A dark line round its foot lifts it off the deck.
  h.Add(Seam(Sym({{-0.09, 0.0}, {-0.205, 0.145}, {-0.57, 0.17}, {-0.71, 0.095}, {-0.71, 0.0}}, 0),
             0.5));
  Part base = Sym({{-0.12, 0.0}, {-0.22, 0.12}, {-0.56, 0.14}, {-0.68, 0.08}, {-0.68, 0.0}}, tower);
  base.bevel = 0.06;
  base.shine = 0.45;
  base.panels = 10;
  h.Add(base);
  Part top = Sym({{-0.24, 0.0}, {-0.29, 0.07}, {-0.50, 0.08}, {-0.56, 0.0}}, tower);
  top.bevel = 0.045;
  top.shine = 0.55;
  h.Add(top);
  h.Add(Lamp(Cap({-0.285, -0.045}, {-0.285, 0.045}, 0.022, Rgb(150, 220, 255))));
  h.Add(Lamp(Ell(-0.47, 0.0, 0.022, 0.022, Rgb(255, 70, 60))));  // mast beacon

  h.AddGlow({-0.90, 0.0}, 0.20, drive, 0.8, 1.3);
  h.AddGlowPair({-0.95, 0.445}, 0.22, drive, 0.9, 1.5);
  h.AddGlow({0.715, 0.0}, 0.08, Rgb(120, 210, 255), 0.4, 0.7);
  return h;
}

Hull DestroyerHull() {
  // Krellan destroyer: a small, sharp arrowhead of rust-red armour with a
  // glowing cockpit slit and twin exhausts in the tail notch.
  Hull h;
  h.seed = 23;
  const Colour rust = Rgb(156, 66, 40);
  const Colour dark = Rgb(104, 40, 28);
  Part body = Sym({{0.78, 0.0},
                   {0.20, 0.13},
                   {-0.28, 0.30},
                   {-0.52, 0.56},
                   {-0.46, 0.26},
                   {-0.56, 0.14},
                   {-0.40, 0.0}},
                  rust);
  body.ridge = 0.9;
  body.bevel = 0.05;
  body.panels = 7;
  body.shine = 0.15;
  h.Add(body);
  // Armour strakes along the wings.
  Part strake = Poly({{0.05, 0.12}, {-0.44, 0.46}, {-0.40, 0.30}, {-0.05, 0.11}}, dark);
  strake.bevel = 0.03;
  h.AddPair(strake);
  h.AddPair(Seam(Cap({0.55, 0.03}, {-0.30, 0.20}, 0.012, 0), 0.65));
  // Cockpit slit and exhausts.
  Part cockpit = Lamp(Ell(0.30, 0.0, 0.13, 0.035, Rgb(255, 170, 70)));
  h.Add(cockpit);
  h.AddPair(Lamp(Cap({-0.47, 0.08}, {-0.53, 0.08}, 0.07, Rgb(255, 150, 60))));
  h.AddPair(Lamp(Ell(-0.50, 0.53, 0.025, 0.025, Rgb(255, 60, 40))));
  h.AddGlowPair({-0.56, 0.08}, 0.14, Rgb(255, 120, 40), 0.8, 1.2);
  h.AddGlow({0.30, 0.0}, 0.10, Rgb(255, 140, 60), 0.35, 0.8);
  return h;
}

Hull BattlecruiserHull() {
  // Krellan battlecruiser: a heavy crimson warship with a forked bow. Each
  // side is one great armoured claw, a prong forward sweeping back into a
  // broad wing; the central hull with its command tower sits between them.
  Hull h;
  h.seed = 37;
  const Colour wine = Rgb(132, 32, 30);
  const Colour crimson = Rgb(160, 44, 36);
  const Colour armour = Rgb(176, 60, 44);
  Part claw = Poly({{0.97, 0.25},
                    {0.84, 0.42},
                    {0.10, 0.60},
                    {-0.46, 0.94},
                    {-0.74, 0.92},
                    {-0.60, 0.50},
                    {-0.72, 0.22},
                    {0.05, 0.16},
                    {0.66, 0.17}},
                   wine);
  claw.bevel = 0.07;
  claw.panels = 6;
  h.AddPair(claw);
  // Armour ribs along each claw.
  h.AddPair(Seam(Cap({0.80, 0.30}, {0.05, 0.44}, 0.016, 0), 0.6));
  h.AddPair(Seam(Cap({0.00, 0.46}, {-0.55, 0.84}, 0.016, 0), 0.6));
  h.AddPair(Seam(Cap({-0.20, 0.30}, {-0.60, 0.62}, 0.016, 0), 0.6));
  // Weapon lamps at the prong tips and the wing tips.
  h.AddPair(Lamp(Ell(0.90, 0.30, 0.035, 0.035, Rgb(255, 80, 50))));
  h.AddPair(Lamp(Ell(-0.62, 0.90, 0.035, 0.035, Rgb(255, 80, 50))));
  // Central hull.
  Part body = Sym({{0.46, 0.0}, {0.30, 0.19}, {-0.74, 0.26}, {-0.90, 0.15}, {-0.90, 0.0}}, crimson);
  body.ridge = 0.8;
  body.bevel = 0.06;
  body.panels = 8;
  h.Add(body);
  h.AddPair(Seam(Cap({0.26, 0.10}, {-0.78, 0.15}, 0.014, 0), 0.65));
  // Command tower.
  Part tower = Ell(0.0, 0.0, 0.22, 0.12, armour, 0.9);
  tower.shine = 0.4;
  h.Add(tower);
  h.Add(Lamp(Ell(0.13, 0.0, 0.05, 0.07, Rgb(255, 120, 60))));
  // Drives.
  for (double y : {-0.11, 0.0, 0.11})
    h.Add(Lamp(Cap({-0.86, y}, {-0.92, y}, 0.075, Rgb(255, 120, 60))));
  h.AddGlow({-0.93, 0.0}, 0.26, Rgb(255, 90, 40), 0.85, 1.6);
  h.AddGlowPair({0.92, 0.30}, 0.10, Rgb(255, 60, 40), 0.5, 0.9);
  return h;
}

Hull FreighterHull() {
  // Krellan supply ship: a boxy freighter, a long spine carrying cargo pods
  // on both sides, a blunt cab forward and two drive blocks aft.
  Hull h;
  h.seed = 41;
  const Colour olive = Rgb(120, 124, 72);
  const Colour tan = Rgb(176, 146, 96);
  const Colour tan2 = Rgb(150, 126, 82);
  const Colour metal = Rgb(120, 118, 110);
  Part spine = Poly({{0.55, -0.09}, {0.55, 0.09}, {-0.76, 0.09}, {-0.76, -0.09}}, olive);
  spine.bevel = 0.04;
  spine.panels = 10;
  h.Add(spine);
  // Cargo pods, three a side.
  const double xs[3][2] = {{0.36, 0.06}, {0.01, -0.29}, {-0.34, -0.64}};
  for (int i = 0; i < 3; ++i) {
    Part pod = Poly({{xs[i][0], 0.10}, {xs[i][0], 0.44}, {xs[i][1], 0.44}, {xs[i][1], 0.10}},
                    i == 1 ? tan2 : tan);
    pod.bevel = 0.06;
    h.AddPair(pod);
    double mid = (xs[i][0] + xs[i][1]) * 0.5;
    h.AddPair(Seam(Cap({mid, 0.14}, {mid, 0.40}, 0.014, 0), 0.7));
    h.AddPair(Seam(Cap({xs[i][0] - 0.05, 0.27}, {xs[i][1] + 0.05, 0.27}, 0.012, 0), 0.75));
  }
  // Cab.
  Part cab = Sym({{0.86, 0.0}, {0.84, 0.10}, {0.74, 0.20}, {0.46, 0.20}, {0.46, 0.0}}, olive);
  cab.bevel = 0.06;
  cab.shine = 0.4;
  h.Add(cab);
  h.Add(Lamp(Poly({{0.80, -0.09}, {0.83, 0.0}, {0.80, 0.09}, {0.74, 0.09}, {0.74, -0.09}},
                  Rgb(255, 200, 110))));
  // Drive blocks.
  Part drive = Poly({{-0.68, 0.04}, {-0.68, 0.24}, {-0.90, 0.22}, {-0.90, 0.06}}, metal);
  drive.bevel = 0.05;
  h.AddPair(drive);
  h.AddPair(Lamp(Cap({-0.91, 0.10}, {-0.91, 0.18}, 0.05, Rgb(255, 150, 70))));
  h.AddGlowPair({-0.93, 0.14}, 0.16, Rgb(255, 130, 50), 0.7, 1.1);
  h.AddPair(Lamp(Ell(0.36, 0.44, 0.02, 0.02, Rgb(255, 220, 120))));
  return h;
}

Hull ZaldronHull() {
  // Zaldron raider: a living crescent of violet shell, horns forward, with a
  // green heart glowing at the back of the bite and luminous nodes along it.
  Hull h;
  h.seed = 53;
  const Colour violet = Rgb(140, 74, 190);
  Part shell;
  shell.shape = Shape::Crescent;
  shell.c = PointF{-0.05, 0.0};
  shell.rx = 0.80;
  shell.a = PointF{0.42, 0.0};
  shell.w = 0.60;
  shell.colour = violet;
  shell.dome = 0.85;
  shell.mottle = 0.35;
  shell.shine = 0.5;
  h.Add(shell);
  // Ribs across the shell.
  for (int i = -3; i <= 3; ++i) {
    double t = kPi + i * 0.32;
    PointF in{0.42 + 0.64 * std::cos(t), 0.64 * std::sin(t)};
    PointF out{-0.05 + 0.76 * std::cos(t), 0.76 * std::sin(t)};
    h.Add(Seam(Cap(in, out, 0.02, 0), 0.72));
  }
  // Heart and nodes.
  Part heart = Lamp(Ell(-0.38, 0.0, 0.13, 0.17, Rgb(110, 255, 140)));
  h.Add(heart);
  h.Add(Lamp(Ell(-0.38, 0.0, 0.06, 0.08, Rgb(220, 255, 220))));
  for (double t : {2.2, 2.65, 3.62, 4.08}) {
    h.Add(
        Lamp(Ell(-0.05 + 0.62 * std::cos(t), 0.62 * std::sin(t), 0.04, 0.04, Rgb(120, 240, 130))));
  }
  // Horn tips.
  h.AddPair(Lamp(Ell(0.56, 0.56, 0.04, 0.04, Rgb(150, 255, 160))));
  h.AddGlow({-0.38, 0.0}, 0.34, Rgb(60, 220, 90), 0.8, 1.8);
  h.AddGlowPair({0.56, 0.56}, 0.10, Rgb(80, 230, 110), 0.5, 0.9);
  return h;
}

Hull StarbaseHull() {
  // UGA starbase: a domed hub, four spokes and a habitat ring with docking
  // lights, seen from above.
  Hull h;
  h.seed = 61;
  const Colour steel = Rgb(190, 196, 206);
  const Colour grey = Rgb(150, 158, 170);
  for (int i = 0; i < 4; ++i) {
    double t = i * kPi / 2 + kPi / 4;
    Part spoke = Cap({0.2 * std::cos(t), 0.2 * std::sin(t)},
                     {0.78 * std::cos(t), 0.78 * std::sin(t)}, 0.11, grey, 0.9);
    h.Add(spoke);
  }
  Part ring = RingPart(0, 0, 0.96, 0.72, steel, 0.9);
  ring.panels = 8;
  ring.shine = 0.45;
  h.Add(ring);
  for (int i = 0; i < 16; ++i) {
    double t = i * kPi / 8;
    h.Add(Seam(Cap({0.73 * std::cos(t), 0.73 * std::sin(t)},
                   {0.95 * std::cos(t), 0.95 * std::sin(t)}, 0.014, 0),
               0.7));
  }
  for (int i = 0; i < 4; ++i) {
    double t = i * kPi / 2;
    h.Add(Lamp(Ell(0.84 * std::cos(t), 0.84 * std::sin(t), 0.05, 0.05,
                   i % 2 == 0 ? Rgb(120, 255, 140) : Rgb(255, 200, 90))));
  }
  Part hub = Ell(0, 0, 0.36, 0.36, steel, 0.9);
  hub.shine = 0.5;
  hub.panels = 10;
  h.Add(hub);
  h.Add(Seam(RingPart(0, 0, 0.24, 0.22, 0), 0.7));
  h.Add(Lamp(Ell(0, 0, 0.09, 0.09, Rgb(120, 200, 255))));
  h.AddGlow({0, 0}, 0.22, Rgb(70, 150, 255), 0.6, 1.2);
  return h;
}

Hull MineHull() {
  // Space mine: a dark armoured sphere bristling with contact spikes, a red
  // arming lamp on top.
  Hull h;
  h.seed = 71;
  const Colour spike = Rgb(128, 132, 140);
  for (int i = 0; i < 8; ++i) {
    double t = i * kPi / 4 + kPi / 8;
    h.Add(Cap({0, 0}, {0.92 * std::cos(t), 0.92 * std::sin(t)}, 0.14, spike, 0.9));
    h.Add(Lamp(Ell(0.92 * std::cos(t), 0.92 * std::sin(t), 0.06, 0.06, Rgb(200, 200, 210))));
  }
  Part ball = Ell(0, 0, 0.55, 0.55, Rgb(96, 100, 112), 0.95);
  ball.shine = 0.55;
  ball.panels = 7;
  h.Add(ball);
  h.Add(Seam(RingPart(0, 0, 0.40, 0.37, 0), 0.6));
  h.Add(Lamp(Ell(0.0, 0.0, 0.15, 0.15, Rgb(255, 50, 30))));
  h.Add(Lamp(Ell(-0.04, -0.04, 0.06, 0.06, Rgb(255, 170, 140))));
  h.AddGlow({0, 0}, 0.45, Rgb(255, 40, 20), 0.7, 1.8);
  return h;
}

}  // namespace art::space
