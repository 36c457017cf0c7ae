// Points and rectangles in pixel coordinates (x to the right, y downwards).
#pragma once

namespace plat {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle given by its top-left corner and size. It covers the pixels
// x .. x + w - 1 and y .. y + h - 1; an empty rectangle covers none.
struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  int Right() const { return x + w; }   // one past the last column
  int Bottom() const { return y + h; }  // one past the last row
  bool Empty() const { return w <= 0 || h <= 0; }
  bool Contains(Point p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  static Rect FromEdges(int left, int top, int right, int bottom) {
    return Rect{left, top, right - left, bottom - top};
  }
  Rect Intersect(const Rect& o) const;
  friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect Rect::Intersect(const Rect& o) const {
  int l = x > o.x ? x : o.x;
  int t = y > o.y ? y : o.y;
  int r = Right() < o.Right() ? Right() : o.Right();
  int b = Bottom() < o.Bottom() ? Bottom() : o.Bottom();
  if (r <= l || b <= t) return Rect{l, t, 0, 0};
  return Rect{l, t, r - l, b - t};
}

}  // namespace plat
