// The shield halo: a round glow painted cell by cell into a 24-bit work
// picture. Four shield energies sit at four points of the circle; hue,
// brightness and reach are blended between them around the ring, and the
// halo type picks the radial profile. The polar table (distance and angle of
// every cell) is built once per radius, since painting happens every frame.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "media/dib_image.h"
#include "platform/colour.h"
#include "platform/surface.h"

// What one shield energy contributes at its point of the circle.
struct HaloCorner {
  double hue = 0.0;    // fraction of a full turn
  double level = 0.0;  // brightness scale, 0 .. 1
  double reach = 0.0;  // how far the glow spreads (types 0 and 1)
};

class CHaloRenderer {
 public:
  // A cell outside the halo: the work picture keeps what it had there. No
  // screen colour has bits in the top byte, so this never clashes with one.
  static constexpr plat::Colour kTransparent = plat::kInvalidColour;
  // Big enough for any halo on a 640-pixel screen, small enough that the
  // table stays a few megabytes.
  static constexpr int kMaxRadius = 512;

  struct PolarEntry {
    double q = 0.0;   // half the squared distance
    double a = 0.0;   // angle as a fraction of a turn, 0 <= a < 1
    double rd = 0.0;  // floor(sqrt(q))
    int d = 0;        // floor of the distance
  };

  // Side of the square for radius r: 2r + 1 for an even radius, 2r for an odd
  // one (0 for a negative radius).
  static int SquareSide(int r);
  // Angle of the cell offset (dx, dy) as a fraction of a turn, counted from
  // +x towards +y (downwards on screen).
  static double AngleFraction(int dx, int dy);
  // Hue, level and reach for one energy (normally 0 .. 2000).
  static HaloCorner CornerFromEnergy(int energy);
  // HSV with full saturation to a screen colour, each channel truncated.
  static plat::Colour HsvColour(double hue, double value);

  // Builds the polar table for radius r and makes the work picture an
  // all-black S x S one. False (and nothing built) for a radius outside
  // 0 .. kMaxRadius.
  bool PrepareHalo(int r);
  // Builds the polar table and loads the work picture from a BMP file, which
  // should be a 24-bit picture of at least S x S pixels (pixels written
  // outside it are dropped).
  ImageResult PrepareHaloWithPicture(int r, const std::string& path);

  // Places the four energies around the circle: corner 0 takes e2, corner 1
  // e1, corner 2 e4, corner 3 e3.
  void SetEnergies(int e1, int e2, int e3, int e4);
  const HaloCorner& Corner(int k) const { return corners_[k]; }

  // Colour of cell (column j, row i) of the square for the current energies,
  // or kTransparent. The table is read at row j, column i: the halo is drawn
  // transposed, which is what puts e1 at the top. Cells beyond the prepared
  // table, and every cell of a halo with a radius below 1, are transparent.
  plat::Colour CellColour(int j, int i, int r, double angle, int type) const;

  // Paints the halo into the work picture with its top left cell at (px, py)
  // and draws the whole work picture at (x, y) of dc. A background picture
  // (or nullptr) sits centred in the square and shows through and blends
  // with the glow. angle is in degrees.
  void DrawHalo(plat::Surface& dc, int x, int y, int px, int py, int r, double angle, int e1,
                int e2, int e3, int e4, int type, CDibImage* background);
  // The same with the background taken from source: a bw x bh window
  // centred in the square whose cell (j, i) reads source pixel
  // (sx + j, sy + i). Pixels outside source count as no background.
  void DrawHaloOverScreen(plat::Surface& dc, int x, int y, int px, int py, int r, double angle,
                          int e1, int e2, int e3, int e4, int type, const plat::Surface& source,
                          int sx, int sy, int bw, int bh);

  int PreparedRadius() const { return radius_; }
  // The entry at (row, col) of the polar table; nullptr outside it.
  const PolarEntry* Entry(int row, int col) const;
  // The work picture with the last halo painted into it. The mutable one may
  // be changed by the caller, so the kept pictures of halos are forgotten.
  CDibImage& WorkImage();
  const CDibImage& WorkImage() const;
  int WorkWidth() const { return work_.GetWidth(); }
  int WorkHeight() const { return work_.GetHeight(); }

 private:
  // A halo painted without a background is a pure function of these: the
  // cells it paints are kept for the last few, and so is the whole work
  // picture as drawn, so turning the ship back and forth costs a copy.
  struct PaintKey {
    int px = 0;
    int py = 0;
    int r = 0;
    double angle = 0.0;
    int type = 0;
    std::array<int, 4> energies{};
    friend bool operator==(const PaintKey&, const PaintKey&) = default;
  };
  struct PaintedHalo {
    PaintKey key;
    std::vector<plat::Colour> cells;  // side x side, kTransparent where unpainted
    // The work picture as drawn with this halo; empty until drawn once. Only
    // valid while every halo since the work picture was last changed
    // otherwise covered the same cells (plainCells_).
    plat::Surface drawn;
  };
  static constexpr std::size_t kPaintedKept = 8;

  bool BuildTable(int r);
  // The kept painting for key, made when it is not kept; the first of them.
  PaintedHalo& Painting(const PaintKey& key);
  // Writes a painting's cells into the work picture.
  void ApplyCells(const PaintedHalo& painting) const;
  // Paints into the work picture the halo last drawn from a kept picture.
  void BringWorkUpToDate() const;
  // The work picture changed other than by a plain halo of the same cells.
  void ForgetDrawn();
  // Paints every cell; background(j, i, b) says whether cell (j, i) has a
  // background pixel and stores it in b.
  template <typename Background>
  void Paint(int px, int py, int r, double angle, int type, Background background);

  HaloCorner corners_[4];
  int radius_ = -1;
  int side_ = 0;
  std::vector<PolarEntry> table_;
  std::vector<PaintedHalo> painted_;  // the most recent first
  // The cells (px, py, r) every plain halo covered since the work picture
  // last changed otherwise.
  std::optional<std::array<int, 3>> plainCells_;
  // A halo drawn from its kept picture and not yet painted into work_.
  mutable std::optional<PaintKey> unpainted_;
  mutable CDibImage work_;
};
