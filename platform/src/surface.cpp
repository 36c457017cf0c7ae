#include "platform/surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

// Sets n pixels to c: a few one by one, then copies of what is done, which
// the library moves many pixels at a time.
void FillPixels(Colour* p, std::size_t n, Colour c) {
  const std::size_t first = std::min<std::size_t>(n, 16);
  for (std::size_t i = 0; i < first; ++i) p[i] = c;
  for (std::size_t done = first; done < n;) {
    const std::size_t k = std::min(done, n - done);
    std::memcpy(p + done, p, k * sizeof(Colour));
    done += k;
  }
}

}  // namespace

Surface::Surface(int width, int height, Colour fill) { Resize(width, height, fill); }

void Surface::Resize(int width, int height, Colour fill) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  if (width_ == 0 || height_ == 0) width_ = height_ = 0;
  const std::size_t n = static_cast<std::size_t>(width_) * height_;
  // Zeroed as one block (pixel by pixel it was most of what opening a small
  // window cost), then any other colour by copies.
  pixels_.clear();
  pixels_.resize(n);
  if (fill != 0) FillPixels(pixels_.data(), n, fill);
}

Colour Surface::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kInvalidColour;
  return Row(y)[x];
}

void Surface::SetPixel(int x, int y, Colour c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Row(y)[x] = c;
}

namespace {

inline void Combine(Colour* dst, const Colour* src, int n, Rop rop) {
  switch (rop) {
    case Rop::Copy:
      std::copy(src, src + n, dst);
      break;
    case Rop::And:
      for (int i = 0; i < n; ++i) dst[i] &= src[i];
      break;
    case Rop::Or:
      for (int i = 0; i < n; ++i) dst[i] |= src[i];
      break;
  }
}

inline void CombineOne(Colour& d, Colour s, Rop rop) {
  switch (rop) {
    case Rop::Copy:
      d = s;
      break;
    case Rop::And:
      d &= s;
      break;
    case Rop::Or:
      d |= s;
      break;
  }
}

}  // namespace

void Surface::Fill(Colour c) { FillPixels(pixels_.data(), pixels_.size(), c); }

void Blit(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy, Rop rop) {
  if (w <= 0 || h <= 0) return;
  // Clip the source rectangle, moving the target with it.
  if (sx < 0) {
    dx -= sx;
    w += sx;
    sx = 0;
  }
  if (sy < 0) {
    dy -= sy;
    h += sy;
    sy = 0;
  }
  w = std::min(w, src.Width() - sx);
  h = std::min(h, src.Height() - sy);
  // Clip the target rectangle, moving the source with it.
  if (dx < 0) {
    sx -= dx;
    w += dx;
    dx = 0;
  }
  if (dy < 0) {
    sy -= dy;
    h += dy;
    dy = 0;
  }
  w = std::min(w, dst.Width() - dx);
  h = std::min(h, dst.Height() - dy);
  if (w <= 0 || h <= 0) return;

  if (&dst == &src) {
    // Same surface: go through a copy so that overlapping areas read the
    // original pixels.
    Surface tmp(w, h);
    Blit(tmp, 0, 0, w, h, src, sx, sy, Rop::Copy);
    Blit(dst, dx, dy, w, h, tmp, 0, 0, rop);
    return;
  }
  for (int row = 0; row < h; ++row) {
    Combine(dst.Row(dy + row) + dx, src.Row(sy + row) + sx, w, rop);
  }
}

void StretchBlit(Surface& dst, int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy,
                 int sw, int sh, Rop rop) {
  if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
  // Mirroring: a negative extent on one side only flips that axis. Normalise
  // both rectangles to positive extents and remember the flips.
  bool flipX = (dw < 0) != (sw < 0);
  bool flipY = (dh < 0) != (sh < 0);
  if (dw < 0) {
    dx += dw + 1;
    dw = -dw;
  }
  if (sw < 0) {
    sx += sw + 1;
    sw = -sw;
  }
  if (dh < 0) {
    dy += dh + 1;
    dh = -dh;
  }
  if (sh < 0) {
    sy += sh + 1;
    sh = -sh;
  }
  if (!flipX && !flipY && dw == sw && dh == sh) {
    Blit(dst, dx, dy, dw, dh, src, sx, sy, rop);
    return;
  }
  const Surface* from = &src;
  Surface copy;
  if (&dst == &src) {
    copy = src;
    from = &copy;
  }
  // Target pixel i (0 .. dw-1) takes source column sx + i * sw / dw (the
  // column its left edge falls on), mirrored when flipped.
  Rect clip = Rect{dx, dy, dw, dh}.Intersect(dst.Bounds());
  if (clip.Empty()) return;
  std::vector<int> cols(static_cast<std::size_t>(clip.w));
  for (int x = clip.x; x < clip.Right(); ++x) {
    long long i = x - dx;
    if (flipX) i = dw - 1 - i;
    cols[static_cast<std::size_t>(x - clip.x)] = sx + static_cast<int>(i * sw / dw);
  }
  for (int y = clip.y; y < clip.Bottom(); ++y) {
    long long j = y - dy;
    if (flipY) j = dh - 1 - j;
    int srcY = sy + static_cast<int>(j * sh / dh);
    if (srcY < 0 || srcY >= from->Height()) continue;
    const Colour* srow = from->Row(srcY);
    Colour* drow = dst.Row(y);
    for (int x = clip.x; x < clip.Right(); ++x) {
      int srcX = cols[static_cast<std::size_t>(x - clip.x)];
      if (srcX < 0 || srcX >= from->Width()) continue;
      CombineOne(drow[x], srow[srcX], rop);
    }
  }
}

void FillRect(Surface& dst, const Rect& r, Colour c) {
  Rect clip = r.Intersect(dst.Bounds());
  if (clip.Empty()) return;
  // The first row, then copies of it.
  const std::size_t w = static_cast<std::size_t>(clip.w);
  FillPixels(dst.Row(clip.y) + clip.x, w, c);
  for (int y = clip.y + 1; y < clip.Bottom(); ++y)
    std::memcpy(dst.Row(y) + clip.x, dst.Row(clip.y) + clip.x, w * sizeof(Colour));
}

void FrameRect(Surface& dst, const Rect& r, Colour c, int thickness) {
  if (r.Empty() || thickness <= 0) return;
  int t = std::min({thickness, (r.w + 1) / 2, (r.h + 1) / 2});
  FillRect(dst, Rect{r.x, r.y, r.w, t}, c);
  FillRect(dst, Rect{r.x, r.Bottom() - t, r.w, t}, c);
  FillRect(dst, Rect{r.x, r.y + t, t, r.h - 2 * t}, c);
  FillRect(dst, Rect{r.Right() - t, r.y + t, t, r.h - 2 * t}, c);
}

void DrawLine(Surface& dst, Point a, Point b, Colour c, int width) {
  int dxAbs = std::abs(b.x - a.x);
  int dyAbs = std::abs(b.y - a.y);
  int stepX = a.x < b.x ? 1 : -1;
  int stepY = a.y < b.y ? 1 : -1;
  bool steep = dyAbs > dxAbs;
  // Bresenham, stopping one pixel short of b.
  int err = dxAbs - dyAbs;
  int x = a.x;
  int y = a.y;
  int count = std::max(dxAbs, dyAbs);
  for (int i = 0; i < count; ++i) {
    dst.SetPixel(x, y, c);
    if (width >= 2) {
      if (steep)
        dst.SetPixel(x + 1, y, c);
      else
        dst.SetPixel(x, y + 1, c);
    }
    int e2 = 2 * err;
    if (e2 > -dyAbs) {
      err -= dyAbs;
      x += stepX;
    }
    if (e2 < dxAbs) {
      err += dxAbs;
      y += stepY;
    }
  }
}

}  // namespace plat
