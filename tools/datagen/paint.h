// A small painting kit for the data set's artwork. Everything draws in true
// colour on plat::Surface; the data set maps the result onto its palettes at
// the end. All of it is deterministic: no clocks, no library random numbers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/colour.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/surface.h"

namespace art {

using plat::Colour;
using plat::Rect;
using plat::Rgb;
using plat::Surface;

struct PointF {
  double x = 0;
  double y = 0;
};

// --- colours -------------------------------------------------------------
Colour Mix(Colour a, Colour b, double t);  // t = 0 gives a, 1 gives b
Colour Scale(Colour c, double f);          // brightness, clamped
Colour Add(Colour a, Colour b);            // per channel, clamped
// Blends c over the pixel with coverage alpha (0..1).
void Blend(Surface& s, int x, int y, Colour c, double alpha);

// --- deterministic noise ---------------------------------------------------
std::uint32_t Hash(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);
double Hash01(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);  // 0 .. 1
// Smooth value noise and fractal noise in 0 .. 1.
double ValueNoise(double x, double y, std::uint32_t seed);
double Fbm(double x, double y, std::uint32_t seed, int octaves = 4);

// --- shapes ----------------------------------------------------------------
void VerticalGradient(Surface& s, const Rect& r, Colour top, Colour bottom);
void HorizontalGradient(Surface& s, const Rect& r, Colour left, Colour right);
// A raised (or sunk) bevel band `width` pixels wide inside r.
void Bevel(Surface& s, const Rect& r, Colour light, Colour dark, int width = 1, bool raised = true);
// Anti-aliased filled shapes (coverage by 4 x 4 sub-samples per pixel).
void FillCircle(Surface& s, double cx, double cy, double r, Colour c);
void FillEllipse(Surface& s, double cx, double cy, double rx, double ry, Colour c);
void FillPolygon(Surface& s, const std::vector<PointF>& pts, Colour c);
// Whether a point lies inside a polygon (even-odd rule).
bool InPolygon(const std::vector<PointF>& pts, double x, double y);
void FillRing(Surface& s, double cx, double cy, double rOuter, double rInner, Colour c);
void Line(Surface& s, PointF a, PointF b, double width, Colour c);
// A round light glow added onto the picture (strength 0 .. 1 at the centre).
void Glow(Surface& s, double cx, double cy, double r, Colour c, double strength = 1.0);
// Calls shade(x, y) for every pixel inside the circle with its coverage; the
// returned colour is blended in. Used for lit spheres.
void ShadeDisc(Surface& s, double cx, double cy, double r,
               const std::function<Colour(double nx, double ny, double nz)>& shade);

// --- console furniture -----------------------------------------------------
// A gunmetal plate with a bevel, a faint brushed texture and optional rivets.
void Plate(Surface& s, const Rect& r, Colour base, bool rivets, std::uint32_t seed);
// A dark recessed screen area (sunk bevel, black-navy glass).
void Screen(Surface& s, const Rect& r, Colour glass = Rgb(4, 8, 20));
void Rivet(Surface& s, int x, int y, Colour base);

// --- text ------------------------------------------------------------------
// Fonts are cached by (face, height, weight).
const plat::Font& FontOf(const std::string& face, int height, int weight);
void Text(Surface& s, const std::string& face, int height, int weight, const Rect& box,
          const std::string& text, Colour c, plat::HAlign h = plat::HAlign::Centre,
          plat::VAlign v = plat::VAlign::Centre);
// Text cut into a plate: a dark line above-left and a light one below-right.
void EngravedText(Surface& s, const std::string& face, int height, int weight, const Rect& box,
                  const std::string& text, Colour ink, Colour shadow, Colour highlight,
                  plat::HAlign h = plat::HAlign::Centre);

// --- whole pictures ------------------------------------------------------
Surface Downsample(const Surface& big, int factor);  // box filter
// Rotates a square picture by angle (radians, counter-clockwise on screen)
// around its centre, sampling with 4 x 4 sub-samples; corners stay black.
Surface Rotate(const Surface& src, double angle);

}  // namespace art
