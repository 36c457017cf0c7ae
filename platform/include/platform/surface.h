// Off-screen pixel surfaces and the raster operations the game draws with.
// Every operation is exact: copies move pixel values unchanged, AND and OR
// combine them bit for bit, and nothing is blended or filtered.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/colour.h"
#include "platform/geometry.h"
#include "platform/prefault.h"

namespace plat {

// How a source pixel is combined with the target pixel.
enum class Rop {
  Copy,  // target = source
  And,   // target = target AND source
  Or,    // target = target OR source
};

// A surface's pixels, row after row. Screen-sized surfaces are large buffers.
using PixelVector = std::vector<Colour, BufferAllocator<Colour>>;

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Colour fill = 0);

  // Makes the surface width x height, every pixel set to fill. Negative sizes
  // count as 0.
  void Resize(int width, int height, Colour fill = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  Rect Bounds() const { return Rect{0, 0, width_, height_}; }

  // Pixel access. Reads outside the surface give kInvalidColour; writes
  // outside it do nothing.
  Colour GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Colour c);

  // Unchecked row access for code that has clipped already.
  Colour* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const Colour* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const PixelVector& Pixels() const { return pixels_; }

  void Fill(Colour c);

  friend bool operator==(const Surface&, const Surface&) = default;

 private:
  int width_ = 0;
  int height_ = 0;
  PixelVector pixels_;
};

// Copies the w x h rectangle at (sx, sy) of src to (dx, dy) of dst, combined
// by rop. Both rectangles are clipped to their surfaces; the parts that fall
// outside are skipped and the rest stays where it would have been. src and dst
// may be the same surface (overlapping copies behave as if through a buffer).
void Blit(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
          Rop rop = Rop::Copy);

// Stretches the sw x sh rectangle at (sx, sy) of src onto the dw x dh
// rectangle at (dx, dy) of dst, combined by rop. Colour-on-colour stretching:
// each target pixel takes the source pixel it falls on, so shrinking drops
// whole rows and columns and enlarging repeats them. A negative width or
// height mirrors the picture along that axis. With equal sizes this is Blit.
void StretchBlit(Surface& dst, int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy,
                 int sw, int sh, Rop rop = Rop::Copy);

// Fills the rectangle (clipped) with a colour.
void FillRect(Surface& dst, const Rect& r, Colour c);

// Draws the outline of a rectangle, a band `thickness` pixels wide inside it.
void FrameRect(Surface& dst, const Rect& r, Colour c, int thickness = 1);

// Draws a straight line from a to b, the end point excluded (as a pen moving
// to b leaves it). width 1 is one pixel thick; width 2 adds the neighbouring
// pixel below (for flat lines) or to the right (for steep lines).
void DrawLine(Surface& dst, Point a, Point b, Colour c, int width = 1);

}  // namespace plat
