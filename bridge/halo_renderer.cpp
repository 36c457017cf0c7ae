/*
 * Paints the shield halo into a 24-bit work picture and draws that picture. BuildTable fills a
 * per-radius table with each cell's half squared distance, angle fraction and floored distances.
 * SetEnergies turns four energies into corner hue, level and reach, and CellColour blends those
 * corners around the ring by octant before the type's radial profile and the HSV conversion.
 * Without a background, DrawHalo keeps recent paintings and their captured screen surfaces, and
 * defers writing a reused halo into work_ (unpainted_) until something reads or changes the
 * picture. Until a Prepare call builds the table, Entry returns nullptr and every cell is
 * transparent.
 */
#include "bridge/halo_renderer.h"

#include <algorithm>
#include <cmath>

namespace {

// The halo was tuned with this value of pi; keep it so the colour ring lines
// up exactly as it always has.
constexpr double kPi = 3.14159;
constexpr double kInverseTwoPi = 0.15915507752443828;

// Blends one corner quantity around the circle: corner 3 at t = 0, corner 2
// at a quarter turn, corner 1 at a half, corner 0 at three quarters, with
// the odd eighths halfway between neighbours.
double AroundRing(const double (&x)[4], int octant, double p, double q) {
  // Octant k covers t in [k/8, (k+1)/8). Even octants start at a corner and move p halfway to the
  // next one, while odd octants start at the next corner and move q halfway back, so both meet at
  // the midpoint. For example, octant 0 at p = 1 and octant 1 at q = 1 both give (x3 + x2) / 2.
  switch (octant) {
    case 0:
      return x[3] + p * (x[2] - x[3]) / 2;
    case 1:
      return x[2] + q * (x[3] - x[2]) / 2;
    case 2:
      return x[2] + p * (x[1] - x[2]) / 2;
    case 3:
      return x[1] + q * (x[2] - x[1]) / 2;
    case 4:
      return x[1] + p * (x[0] - x[1]) / 2;
    case 5:
      return x[0] + q * (x[1] - x[0]) / 2;
    case 6:
      return x[0] + p * (x[3] - x[0]) / 2;
    default:
      return x[3] + q * (x[0] - x[3]) / 2;
  }
}

// Channel-wise integer mean, truncated: red 255 and 0 give 127.
plat::Colour Average(plat::Colour c, plat::Colour b) {
  return plat::Rgb((plat::RedOf(c) + plat::RedOf(b)) / 2, (plat::GreenOf(c) + plat::GreenOf(b)) / 2,
                   (plat::BlueOf(c) + plat::BlueOf(b)) / 2);
}

}  // namespace

int CHaloRenderer::SquareSide(int r) {
  if (r < 0) return 0;
  // For r = 3 the side is 6, so offsets run -3 .. 2 and no cell lies at dx or dy = +3; for r = 2
  // the side is 5, covering -2 .. 2.
  return r % 2 == 0 ? 2 * r + 1 : 2 * r;
}

double CHaloRenderer::AngleFraction(int dx, int dy) {
  // Straight down is a quarter turn and straight up three quarters; the centre cell (0, 0) also
  // gets 0.75.
  if (dx == 0) return dy <= 0 ? 0.75 : 0.25;
  // alpha is the angle to the x axis, and the signs pick the quadrant. For dx = -1, dy = 1: alpha
  // = pi/4, theta = 3pi/4, fraction 0.375. dy = 0 with dx < 0 gives a half turn.
  double alpha = std::atan(std::fabs(static_cast<double>(dy) / dx));
  double theta;
  if (dx < 0) {
    theta = dy <= 0 ? alpha + kPi : kPi - alpha;
  } else {
    theta = dy < 0 ? 2 * kPi - alpha : alpha;
  }
  return theta * kInverseTwoPi;
}

HaloCorner CHaloRenderer::CornerFromEnergy(int energy) {
  HaloCorner c;
  double e = energy;
  // Reach grows without limit (500 gives 1.0, 2000 gives 4.0), while level reaches 1 at 500 and
  // stays there. A negative energy gives a negative level, which HsvColour clamps to black.
  c.reach = e * 0.002;
  c.level = energy < 500 ? e * 0.002 : 1.0;
  // Weak shields glow red, strong ones run through orange to yellow-green;
  // the jump just above 1500 marks a shield at full strength.
  if (energy < 500) {
    c.hue = 0.0;
  } else if (energy <= 1000) {
    // At 1000 this gives 0.078125, and at 1500 the next branch gives 0.15625, below 0.18625.
    c.hue = (e - 500) * 0.00015625;
  } else if (energy <= 1500) {
    c.hue = 0.078125 + (e - 1000) * 0.00015625;
  } else {
    c.hue = 0.18625 + (e - 1500) * 0.00015625;
  }
  return c;
}

plat::Colour CHaloRenderer::HsvColour(double hue, double value) {
  double h = hue * 360.0;
  // A hue of exactly 1 maps back to red; fmod then wraps other out-of-range values, so -30 degrees
  // becomes 330.
  if (h == 360.0) h = 0.0;
  // Energies far outside the shield range can push these out of bounds.
  if (h < 0.0 || h >= 360.0) {
    h = std::fmod(h, 360.0);
    if (h < 0.0) h += 360.0;
  }
  double v = std::clamp(value, 0.0, 1.0);
  double h6 = h / 60.0;
  int sector = std::clamp(static_cast<int>(h6), 0, 5);
  // f is the position inside the sixth. Example: hue 0.078125 gives h = 28.125, sector 0, f =
  // 0.46875, and with v = 1 the colour (255, 119, 0).
  double f = h6 - sector;
  double q = v * (1.0 - f);  // falling across the sixth
  double t = v * f;          // rising across the sixth
  const double rgb[6][3] = {{v, t, 0}, {q, v, 0}, {0, v, t}, {0, q, v}, {t, 0, v}, {v, 0, q}};
  const double* c = rgb[sector];
  return plat::Rgb(static_cast<int>(c[0] * 255), static_cast<int>(c[1] * 255),
                   static_cast<int>(c[2] * 255));
}

// Kept paintings and their surfaces were computed from the old table, so they are dropped. The
// table is side x side, row-major, with offsets measured from cell (r, r). Example: dx = 3, dy = 4
// gives squared 25, q = 12.5, rd = 3, d = 5.
bool CHaloRenderer::BuildTable(int r) {
  if (r < 0 || r > kMaxRadius) return false;
  radius_ = r;
  side_ = SquareSide(r);
  painted_.clear();
  plainCells_.reset();
  unpainted_.reset();
  table_.assign(static_cast<std::size_t>(side_) * side_, PolarEntry{});
  for (int row = 0; row < side_; ++row) {
    for (int col = 0; col < side_; ++col) {
      int dx = col - r;
      int dy = row - r;
      int squared = dx * dx + dy * dy;
      PolarEntry& e = table_[static_cast<std::size_t>(row) * side_ + col];
      e.q = squared / 2.0;
      e.a = AngleFraction(dx, dy);
      e.rd = std::floor(std::sqrt(e.q));
      e.d = static_cast<int>(std::floor(std::sqrt(static_cast<double>(squared))));
    }
  }
  return true;
}

bool CHaloRenderer::PrepareHalo(int r) {
  if (!BuildTable(r)) return false;
  return work_.CreateBlank24(side_, side_);
}

ImageResult CHaloRenderer::PrepareHaloWithPicture(int r, const std::string& path) {
  // The clears repeat BuildTable's so they also happen when the radius is refused and the previous
  // table stays.
  BuildTable(r);
  // A new picture: nothing kept was drawn over it.
  painted_.clear();
  plainCells_.reset();
  unpainted_.reset();
  return work_.LoadFromFile(nullptr, path);
}

const CHaloRenderer::PolarEntry* CHaloRenderer::Entry(int row, int col) const {
  if (row < 0 || col < 0 || row >= side_ || col >= side_) return nullptr;
  return &table_[static_cast<std::size_t>(row) * side_ + col];
}

void CHaloRenderer::SetEnergies(int e1, int e2, int e3, int e4) {
  corners_[0] = CornerFromEnergy(e2);
  corners_[1] = CornerFromEnergy(e1);
  corners_[2] = CornerFromEnergy(e4);
  corners_[3] = CornerFromEnergy(e3);
}

plat::Colour CHaloRenderer::CellColour(int j, int i, int r, double angle, int type) const {
  const PolarEntry* e = Entry(j, i);
  if (e == nullptr || r < 1 || e->d > r) return kTransparent;

  // Degrees become turns. One add or subtract brings t from [-1, 2) into [0, 1): a = 0.9 with
  // angle 90 gives 1.15, then 0.15.
  double t = e->a + angle / 360;
  if (t >= 1.0) {
    t -= 1.0;
  } else if (t < 0.0) {
    t += 1.0;
  }
  // Angles beyond one extra turn either way are not used by the game; wrap
  // them fully rather than read past the ring.
  if (t < 0.0 || t >= 1.0) t -= std::floor(t);
  // For t = 0.15: octant 1, p = (0.15 - 0.125) * 8 = 0.2, q = 0.8.
  int octant = static_cast<int>(t * 8);
  double p = (t - octant * 0.125) * 8;
  double q = 1 - p;

  double hues[4], levels[4], reaches[4];
  for (int k = 0; k < 4; ++k) {
    hues[k] = corners_[k].hue;
    levels[k] = corners_[k].level;
    reaches[k] = corners_[k].reach;
  }
  double hue = AroundRing(hues, octant, p, q);
  double level = AroundRing(levels, octant, p, q);
  double reach = AroundRing(reaches, octant, p, q);

  double rd = e->rd;
  // o is a triangle over rd that peaks at rd = r/2. For r = 10, rd = 3 and rd = 7 both give 0.6,
  // and rd = 5 gives 1.0. m rises linearly, reaching 1 at rd = 2r/3.
  double o = (2 * rd > r ? 2 * r - 2 * rd : 2 * rd) / r;
  double m = rd * 1.5 / r;

  double f = 0.0;
  switch (type) {
    case 0:
      // The triangle is steepened around its peak, less so for a larger reach, which widens the
      // glow: with o = 0.9 and reach 4, f = -0.1 * 2.5 + 1 = 0.75.
      f = std::clamp((o - 1) * (6.5 - reach) + 1, 0.0, 1.0);
      break;
    case 1:
      f = std::clamp((o - 1) * (5.5 - reach) + 1, 0.0, 1.0);
      break;
    case 2:
      f = std::min(m, 1.0);
      // Mirrors the hue, so a red corner (0) becomes 0.9.
      hue = 0.9 - hue;
      break;
    case 3:
      f = std::min(m, 1.0);
      break;
    case 4:
      f = o;
      break;
    case 5:
      f = o;
      hue = 0.9 - hue;
      break;
    default:
      break;  // unknown types paint black
  }
  return HsvColour(hue, f * level);
}

template <typename Background>
void CHaloRenderer::Paint(int px, int py, int r, double angle, int type, Background background) {
  // Black (0) means no contribution on either side: a black background leaves the glow, and a
  // black glow takes the background. Cells still transparent are not written, so the work picture
  // keeps its old pixels there.
  if (r < 0 || r > kMaxRadius) return;
  int side = SquareSide(r);
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) {
      plat::Colour c = CellColour(j, i, r, angle, type);
      plat::Colour b = 0;
      if (background(j, i, b)) {
        if (c == kTransparent) {
          c = b;
        } else if (b != 0) {
          c = c == 0 ? b : Average(c, b);
        }
      }
      if (c != kTransparent) work_.SetPixelColour(px + j, py + i, c);
    }
  }
}

// The kept list is most recent first and holds at most kPaintedKept entries. A miss evicts the
// oldest, computes every cell and inserts at the front, and a hit moves the entry to the front.
// The returned reference is valid until painted_ next changes.
CHaloRenderer::PaintedHalo& CHaloRenderer::Painting(const PaintKey& key) {
  const int r = key.r;
  const int side = SquareSide(r);
  auto kept = std::find_if(painted_.begin(), painted_.end(),
                           [&](const PaintedHalo& p) { return p.key == key; });
  if (kept == painted_.end()) {
    if (painted_.size() >= kPaintedKept) {
      // The evicted halo may be the one shown but not yet written into work_; writing it first
      // keeps work_ matching the screen.
      if (unpainted_ == painted_.back().key) BringWorkUpToDate();
      painted_.pop_back();
    }
    PaintedHalo fresh;
    fresh.key = key;
    fresh.cells.resize(static_cast<std::size_t>(side) * side);
    for (int i = 0; i < side; ++i) {
      for (int j = 0; j < side; ++j)
        fresh.cells[static_cast<std::size_t>(i) * side + j] =
            CellColour(j, i, r, key.angle, key.type);
    }
    painted_.insert(painted_.begin(), std::move(fresh));
  } else if (kept != painted_.begin()) {
    // Moves the hit to the front and keeps the others in order: [A, B, C] with C kept becomes [C,
    // A, B].
    std::rotate(painted_.begin(), kept, kept + 1);
  }
  return painted_.front();
}

void CHaloRenderer::ApplyCells(const PaintedHalo& painting) const {
  const int side = SquareSide(painting.key.r);
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) {
      plat::Colour c = painting.cells[static_cast<std::size_t>(i) * side + j];
      if (c != kTransparent) work_.SetPixelColour(painting.key.px + j, painting.key.py + i, c);
    }
  }
}

void CHaloRenderer::BringWorkUpToDate() const {
  if (!unpainted_) return;
  const PaintKey key = *unpainted_;
  // Cleared before applying, so a second call does nothing.
  unpainted_.reset();
  for (const PaintedHalo& p : painted_) {
    if (p.key == key) {
      ApplyCells(p);
      return;
    }
  }
}

// A drawn surface is a copy of the whole work picture, so any other change to work_ makes every
// copy stale; the deferred halo is written first so work_ is current.
void CHaloRenderer::ForgetDrawn() {
  BringWorkUpToDate();
  plainCells_.reset();
  for (PaintedHalo& p : painted_) p.drawn = plat::Surface{};
}

CDibImage& CHaloRenderer::WorkImage() {
  ForgetDrawn();
  return work_;
}

const CDibImage& CHaloRenderer::WorkImage() const {
  BringWorkUpToDate();
  return work_;
}

void CHaloRenderer::DrawHalo(plat::Surface& dc, int x, int y, int px, int py, int r, double angle,
                             int e1, int e2, int e3, int e4, int type, CDibImage* background) {
  SetEnergies(e1, e2, e3, e4);
  int side = SquareSide(r);
  if (background == nullptr && r >= 0 && r <= kMaxRadius) {
    const std::array<int, 3> cells{px, py, r};
    // A different square means cells outside the new halo may still hold an older halo's pixels,
    // so the captured surfaces no longer match work_.
    if (plainCells_ != cells) {
      ForgetDrawn();
      plainCells_ = cells;
    }
    PaintedHalo& painting = Painting(PaintKey{px, py, r, angle, type, {e1, e2, e3, e4}});
    if (!painting.drawn.Empty()) {
      // The work picture after this halo is the same as when it was drawn
      // last: only the halo's cells ever changed, and they all are its own.
      unpainted_ = painting.key;
      plat::Blit(dc, x, y, painting.drawn.Width(), painting.drawn.Height(), painting.drawn, 0, 0);
      return;
    }
    unpainted_.reset();
    ApplyCells(painting);
    work_.Realize(&dc);
    work_.Draw(dc, x, y);
    // When the picture has no device surface, drawn stays empty and the next call paints again.
    if (const plat::Surface* drawn = work_.DeviceSurface()) painting.drawn = *drawn;
    return;
  }
  // The result now depends on background pixels that are not in the key, so nothing drawn can be
  // reused.
  ForgetDrawn();
  if (background == nullptr) {
    // A radius out of range paints nothing.
  } else {
    // Sprites are read from their screen surface, so any colour depth works;
    // a picture never realised is read from its 24-bit pixels.
    const plat::Surface* surface = background->BeginDraw(&dc);
    int bw = surface != nullptr ? surface->Width() : background->GetWidth();
    int bh = surface != nullptr ? surface->Height() : background->GetHeight();
    // The background is centred: side 21 with a 15-pixel-wide picture gives gx = 3, so cells 3 ..
    // 17 read pixels 0 .. 14.
    int gx = (side - bw) / 2;
    int gy = (side - bh) / 2;
    Paint(px, py, r, angle, type, [&](int j, int i, plat::Colour& b) {
      int bx = j - gx;
      int by = i - gy;
      if (bx < 0 || by < 0 || bx >= bw || by >= bh) return false;
      b = surface != nullptr ? surface->GetPixel(bx, by) : background->GetPixelColour(bx, by);
      return true;
    });
    background->EndDraw();
  }
  work_.Realize(&dc);
  work_.Draw(dc, x, y);
}

void CHaloRenderer::DrawHaloOverScreen(plat::Surface& dc, int x, int y, int px, int py, int r,
                                       double angle, int e1, int e2, int e3, int e4, int type,
                                       const plat::Surface& source, int sx, int sy, int bw,
                                       int bh) {
  ForgetDrawn();
  SetEnergies(e1, e2, e3, e4);
  int side = SquareSide(r);
  // The window is centred like a background picture, but cell (j, i) reads source at (sx + j, sy +
  // i) without subtracting gx or gy.
  int gx = (side - bw) / 2;
  int gy = (side - bh) / 2;
  Paint(px, py, r, angle, type, [&](int j, int i, plat::Colour& b) {
    if (j < gx || i < gy || j >= gx + bw || i >= gy + bh) return false;
    b = source.GetPixel(sx + j, sy + i);
    return b != plat::kInvalidColour;
  });
  work_.Realize(&dc);
  work_.Draw(dc, x, y);
}
