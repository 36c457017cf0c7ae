// Shared pieces of the space pictures: the vector hulls of the ships and
// stations, the planets and the starfields. The hulls are drawn lit from the
// upper left of the screen whatever way they point, so a ship turning on the
// sector view keeps its light where the player expects it.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/datagen/paint.h"

namespace art::space {

// --- hulls ---------------------------------------------------------------
// Hull coordinates: the nose points along +x, +y is starboard (screen down
// when the ship points right), and a full-size ship fits within radius 1.

enum class Shape { Polygon, Ellipse, Capsule, Ring, Crescent };
enum class Finish {
  Solid,     // lit surface
  Emissive,  // lamps, windows and exhausts: their own colour, unlit
  Groove,    // plating lines and seams: darkens whatever lies under it (tints it too when
             // given a colour: painted bands and blue-grey panel lines)
};

struct Part {
  Shape shape = Shape::Polygon;
  Finish finish = Finish::Solid;
  Colour colour = 0;
  std::vector<PointF> pts;  // Polygon
  PointF c{};               // Ellipse / Ring / Crescent centre
  double rx = 0, ry = 0;    // Ellipse radii; Ring outer and inner radius; Crescent outer radius
  double rot = 0;           // Ellipse: turn of its axes (radians, hull frame)
  PointF a{}, b{};          // Capsule end points; Crescent: a = centre of the bite
  double w = 0;             // Capsule width; Crescent: radius of the bite
  double dome = 0;          // rounded parts: 0 flat .. 1 fully round
  double ridge = 0;         // polygons: the two halves slope away from the hull's spine (y = 0)
  double bevel = 0;         // polygons: width of a rounded rim (hull units)
  double shine = 0.3;       // specular strength
  double panels = 0;        // plating cells per hull unit (0: smooth)
  double mottle = 0;        // organic blotches (0: none)
  double darken = 0.55;     // Groove: factor applied to what lies under it
  // Bounding box in hull units, filled in by Hull::Add.
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct HullGlow {
  PointF p;
  double r;  // hull units
  Colour colour;
  double strength;
  double minPx;  // never smaller than this on screen
};

struct Hull {
  std::vector<Part> parts;  // painted in order: later parts cover earlier ones
  std::vector<HullGlow> glows;
  std::uint32_t seed = 1;

  Part& Add(Part p);
  // Mirrors the part across the spine and adds both.
  void AddPair(const Part& p);
  void AddGlow(PointF p, double r, Colour c, double strength = 1.0, double minPx = 1.2);
  void AddGlowPair(PointF p, double r, Colour c, double strength = 1.0, double minPx = 1.2);
  PointF Centre() const;  // middle of the box around all parts: the hull turns about it
  double Extent() const;  // largest distance of any part from the centre
};

// Part builders.
Part Poly(std::vector<PointF> pts, Colour c);
// A polygon symmetric about the spine, given by its starboard outline from
// the nose (on the spine) to the tail (on the spine).
Part Sym(const std::vector<PointF>& starboard, Colour c);
Part Ell(double cx, double cy, double rx, double ry, Colour c, double dome = 0.8);
Part Cap(PointF a, PointF b, double w, Colour c, double dome = 0.8);
Part RingPart(double cx, double cy, double rOuter, double rInner, Colour c, double dome = 0.8);
Part Lamp(Part p);  // the same shape, emissive
Part Seam(Part p, double darken = 0.55);

// Draws the hull with its centre at (cx, cy) with `scale` pixels per hull unit, the
// nose turned `angle` radians counter-clockwise from pointing right, using
// ss x ss samples per pixel. The hull is blended over what is there.
void DrawHull(Surface& dst, const Hull& h, double cx, double cy, double scale, double angle, int ss,
              double glowScale = 1.0);

Hull CruiserHull();        // UGA heavy cruiser
Hull DestroyerHull();      // Krellan destroyer
Hull BattlecruiserHull();  // Krellan battlecruiser
Hull FreighterHull();      // Krellan supply ship
Hull ZaldronHull();        // Zaldron raider
Hull StarbaseHull();       // UGA starbase
Hull MineHull();           // space mine

// --- planets and stars -----------------------------------------------------
enum class World { Earth, Water, Desert, Ice, Gas };

// A lit planet of radius r centred at (cx, cy), with its atmosphere rim.
// `ss` samples per pixel side for the surface (1 for big pictures).
void DrawPlanet(Surface& dst, World w, double cx, double cy, double r, int ss);
// A field of stars inside the rectangle (over what is there).
void DrawStarfield(Surface& dst, const Rect& area, std::uint32_t seed, double density,
                   double brightness = 1.0);
// A sun: bright disc with granulation and a corona.
void DrawSun(Surface& dst, double cx, double cy, double r);

}  // namespace art::space
