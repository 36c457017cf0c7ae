/*
 * Tests for the halo renderer, which draws the glow of four shields as a square of cells around a
 * centre. PrepareHalo sizes a 24-bit work picture and a per-cell polar table holding q (half the
 * squared distance), d (the distance without its fraction), rd and the angle fraction a.
 * SetEnergies turns the four energies into corner settings of hue, level and reach. CellColour
 * combines a cell's table entry, the turn angle in degrees and a drawing type into a colour or
 * kTransparent. DrawHalo and DrawHaloOverScreen paint the square into the work picture, blending a
 * background picture or a source surface, and copy the result to the target surface.
 */
#include "bridge/halo_renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "media/bmp_writer.h"
#include "platform/colour.h"
#include "platform/surface.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Filled into the work picture before a drawing, so any pixel still holding it afterwards is known
// to be one the renderer never wrote.
constexpr plat::Colour kMarker = plat::Rgb(1, 2, 3);

// Colour of the cell (dx, dy) away from the centre of the square on screen
// (dx to the right, dy downwards).
plat::Colour At(const CHaloRenderer& h, int r, int dx, int dy, double angle, int type) {
  // CellColour takes the column first and the row second, both counted from the square's top-left
  // corner, so the centre is (r, r).
  return h.CellColour(r + dx, r + dy, r, angle, type);
}

// Floods every pixel of the work picture with kMarker; it takes the mutable work picture, so the
// renderer also drops anything it kept.
void MarkWorkImage(CHaloRenderer& h) {
  CDibImage& w = h.WorkImage();
  for (int y = 0; y < w.GetHeight(); ++y)
    for (int x = 0; x < w.GetWidth(); ++x) w.SetPixelColour(x, y, kMarker);
}

// An even radius gives a side of 2r + 1 (10 gives 21, 52 gives 105, 0 gives a single cell), while
// an odd one gives 2r (11 gives 22).
TEST(HaloRendererTest, SquareSideDependsOnTheRadiusParity) {
  struct Case {
    int r, side;
  };
  for (const Case& c : {Case{0, 1}, Case{10, 21}, Case{11, 22}, Case{52, 105}}) {
    SCOPED_TRACE(c.r);
    CHaloRenderer h;
    ASSERT_TRUE(h.PrepareHalo(c.r));
    EXPECT_EQ(CHaloRenderer::SquareSide(c.r), c.side);
    EXPECT_EQ(h.WorkImage().GetWidth(), c.side);
    EXPECT_EQ(h.WorkImage().GetHeight(), c.side);
    EXPECT_EQ(h.WorkImage().GetBitCount(), 24);
    // A freshly prepared work picture is black; the middle of the bottom row stands in for the
    // rest.
    EXPECT_EQ(h.WorkImage().GetPixelColour(c.side / 2, c.side - 1), 0u);
    // Entry accepts indices up to side - 1 and returns null once an index reaches the side.
    EXPECT_NE(h.Entry(c.side - 1, c.side - 1), nullptr);
    EXPECT_EQ(h.Entry(c.side, 0), nullptr);
  }
  // Radii below zero or above kMaxRadius are refused.
  CHaloRenderer h;
  EXPECT_FALSE(h.PrepareHalo(-1));
  EXPECT_FALSE(h.PrepareHalo(CHaloRenderer::kMaxRadius + 1));
}

TEST(HaloRendererTest, PolarTableHoldsDistancesAndAngles) {
  CHaloRenderer h;
  ASSERT_TRUE(h.PrepareHalo(10));
  // Row 18, column 17: dx = 7, dy = 8; 113 / 2 = 56.5.
  const CHaloRenderer::PolarEntry* e = h.Entry(18, 17);
  ASSERT_NE(e, nullptr);
  EXPECT_DOUBLE_EQ(e->q, 56.5);
  EXPECT_EQ(e->rd, 7.0);
  // d keeps only the whole part of sqrt(113), which is about 10.63.
  EXPECT_EQ(e->d, 10);
  EXPECT_DOUBLE_EQ(e->a, CHaloRenderer::AngleFraction(7, 8));
  EXPECT_EQ(h.Entry(10, 10)->a, 0.75);  // the centre counts as straight up
}

// The fraction is a share of a full turn in [0, 1), starting at +x and turning towards +y, which
// points down on screen. So a quarter turn points down and three quarters point up. For example,
// (2, 1) gives atan(0.5) / 2pi, about 0.0738.
TEST(HaloRendererTest, AngleFractionGoesRoundFromPlusXTowardsPlusY) {
  struct Case {
    int dx, dy;
    double a;
  };
  const Case cases[] = {{1, 0, 0.0},    {5, 5, 0.125},    {0, 3, 0.25},  {-2, 2, 0.375},
                        {-4, 0, 0.5},   {-1, -1, 0.625},  {0, -1, 0.75}, {0, 0, 0.75},
                        {3, -3, 0.875}, {2, 1, 0.0737918}};
  for (const Case& c : cases) {
    double a = CHaloRenderer::AngleFraction(c.dx, c.dy);
    EXPECT_NEAR(a, c.a, 2e-6) << c.dx << ", " << c.dy;
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, 1.0);
  }
  // The ring is laid out with pi = 3.14159 (and the matching 1 / 2pi), so the
  // diagonals sit a hair off the eighths.
  EXPECT_NEAR(CHaloRenderer::AngleFraction(1, 1), 0.1250001055830723, 1e-12);
  EXPECT_NEAR(CHaloRenderer::AngleFraction(1, -1), 0.8749998944169277, 1e-12);
}

TEST(HaloRendererTest, EnergyGivesHueLevelAndReach) {
  struct Case {
    int e;
    double hue, level, reach;
  };
  const Case cases[] = {
      {0, 0.0, 0.0, 0.0},
      {250, 0.0, 0.5, 0.5},
      {499, 0.0, 0.998, 0.998},
      {500, 0.0, 1.0, 1.0},
      {800, 0.046875, 1.0, 1.6},
      {1000, 0.078125, 1.0, 2.0},
      {1001, 0.07828125, 1.0, 2.002},
      {1500, 0.15625, 1.0, 3.0},
      {1501, 0.18640625, 1.0, 3.002},
      {2000, 0.264375, 1.0, 4.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.e);
    // Up to 500, level and reach are both e / 500 and hue is 0. Past 500, level stays at 1, reach
    // keeps growing as e / 500, and hue rises by 1/6400 per unit past 500, so 1000 gives 500 /
    // 6400 = 0.078125. Past 1500 hue gains a further 0.03, so 1501 gives 1001 / 6400 + 0.03 =
    // 0.18640625.
    HaloCorner k = CHaloRenderer::CornerFromEnergy(c.e);
    EXPECT_DOUBLE_EQ(k.hue, c.hue);
    EXPECT_DOUBLE_EQ(k.level, c.level);
    EXPECT_DOUBLE_EQ(k.reach, c.reach);
  }
}

TEST(HaloRendererTest, EnergiesGoToCornersAsE2E1E4E3) {
  CHaloRenderer h;
  h.SetEnergies(100, 200, 300, 400);
  // Reach is e / 500, so 0.4 identifies e2 = 200 in corner 0, then e1 in corner 1, e4 in corner 2
  // and e3 in corner 3.
  EXPECT_DOUBLE_EQ(h.Corner(0).reach, 0.4);
  EXPECT_DOUBLE_EQ(h.Corner(1).reach, 0.2);
  EXPECT_DOUBLE_EQ(h.Corner(2).reach, 0.8);
  EXPECT_DOUBLE_EQ(h.Corner(3).reach, 0.6);
}

TEST(HaloRendererTest, TheRimAtDistanceRIsPaintedOneFurtherIsNot) {
  for (int r : {10, 11}) {
    SCOPED_TRACE(r);
    CHaloRenderer h;
    ASSERT_TRUE(h.PrepareHalo(r));
    // A cell is painted when its d is at most r. The corner cell at (-r, -r) has a d well past r,
    // so it stays transparent for both parities of the radius.
    h.SetEnergies(2000, 2000, 2000, 2000);
    EXPECT_NE(At(h, r, -r, 0, 0, 4), CHaloRenderer::kTransparent);
    EXPECT_NE(At(h, r, 0, -r, 0, 4), CHaloRenderer::kTransparent);
    EXPECT_EQ(At(h, r, -r, -r, 0, 4), CHaloRenderer::kTransparent);
  }
  CHaloRenderer h;
  ASSERT_TRUE(h.PrepareHalo(10));
  h.SetEnergies(2000, 2000, 2000, 2000);
  EXPECT_NE(At(h, 10, 6, 8, 0, 4), CHaloRenderer::kTransparent);   // exactly 10
  EXPECT_NE(At(h, 10, 7, 8, 0, 4), CHaloRenderer::kTransparent);   // 10.63 counts as 10
  EXPECT_EQ(At(h, 10, 8, 8, 0, 4), CHaloRenderer::kTransparent);   // 11.31
  EXPECT_EQ(At(h, 10, 11, 0, 0, 4), CHaloRenderer::kTransparent);  // beyond the table
}

TEST(HaloRendererTest, EachTypeShapesAndColoursTheGlow) {
  struct Case {
    int type, energy, dx, dy;
    plat::Colour colour;
  };
  // r = 10. Offset (7, 1): rd = 5, o = 1, m = 0.75. Offset (6, 6): rd = 6,
  // o = 0.8. Offset (7, 7): rd = 7, o = 0.6. Energy 1000: hue 0.078125
  // (28.125 degrees), reach 2; energy 2000: hue 0.264375 (95.175 degrees),
  // reach 4.
  const Case cases[] = {
      {0, 1000, 7, 1, plat::Rgb(255, 119, 0)},
      {1, 1000, 7, 1, plat::Rgb(255, 119, 0)},
      {2, 1000, 7, 1, plat::Rgb(178, 0, 191)},
      {3, 1000, 7, 1, plat::Rgb(191, 89, 0)},
      {4, 1000, 7, 1, plat::Rgb(255, 119, 0)},
      {5, 1000, 7, 1, plat::Rgb(237, 0, 255)},
      {0, 2000, 6, 6, plat::Rgb(52, 127, 0)},
      {1, 2000, 6, 6, plat::Rgb(73, 178, 0)},
      {0, 1000, 6, 6, plat::Rgb(25, 11, 0)},  // f = 0.1
      {0, 1000, 7, 7, 0},                     // (o - 1) (6.5 - 2) + 1 < 0: limited to 0
      {4, 1000, 0, 0, 0},                     // the centre is dark
      {9, 1000, 7, 1, 0},                     // unknown type
  };
  // One renderer is prepared once and only the energies change between cases. Types 0, 1 and 4
  // agree at energy 1000 but 0 and 1 part at 2000, so the energy also shapes how the types differ.
  CHaloRenderer h;
  ASSERT_TRUE(h.PrepareHalo(10));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "type " << c.type << " energy " << c.energy << " at " << c.dx << ", " << c.dy);
    h.SetEnergies(c.energy, c.energy, c.energy, c.energy);
    EXPECT_EQ(At(h, 10, c.dx, c.dy, 0, c.type), c.colour);
  }
}

// With equal full energies the angle must not matter. Each lit cell must give the same colour at
// 37 and at 200 degrees, and all cells sharing an rd value must share one colour.
TEST(HaloRendererTest, FullShieldsLookTheSameInEveryDirection) {
  CHaloRenderer h;
  ASSERT_TRUE(h.PrepareHalo(12));
  h.SetEnergies(2000, 2000, 2000, 2000);
  for (int type = 0; type <= 5; ++type) {
    SCOPED_TRACE(type);
    std::map<double, plat::Colour> byRing;
    bool lit = false;
    for (int j = 0; j < 25; ++j) {
      for (int i = 0; i < 25; ++i) {
        plat::Colour c = h.CellColour(j, i, 12, 37.0, type);
        if (c == CHaloRenderer::kTransparent) continue;
        ASSERT_EQ(c, h.CellColour(j, i, 12, 200.0, type));
        // emplace keeps the first colour stored for an rd, so a later cell of the same rd with
        // another colour fails the next check.
        auto [it, added] = byRing.emplace(h.Entry(j, i)->rd, c);
        ASSERT_EQ(it->second, c) << "cell " << j << ", " << i;
        lit = lit || c != 0;
      }
    }
    // Guards against a type that paints every cell black, which would pass the checks above
    // trivially.
    EXPECT_TRUE(lit);
  }
}

// Only e1 is full. At angle 0 the cell 7 above the centre is lit, and the lit side turns clockwise
// by the angle in degrees, taken modulo 360 either way: 450 and 810 act as 90, while -90 and -450
// act as 270.
TEST(HaloRendererTest, TheAngleTurnsTheFirstShieldClockwiseFromTheTop) {
  enum Side { Top, Right, Bottom, Left };
  struct Case {
    double angle;
    Side bright;
  };
  const Case cases[] = {{0, Top},    {90, Right},  {180, Bottom}, {270, Left},
                        {-90, Left}, {450, Right}, {810, Right},  {-450, Left}};
  const int offsets[4][2] = {{0, -7}, {7, 0}, {0, 7}, {-7, 0}};
  CHaloRenderer h;
  ASSERT_TRUE(h.PrepareHalo(10));
  h.SetEnergies(2000, 0, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    for (int side = 0; side < 4; ++side) {
      plat::Colour colour = At(h, 10, offsets[side][0], offsets[side][1], c.angle, 4);
      // All four test cells lie inside the radius, so each must be painted; the unlit ones come
      // out black.
      ASSERT_NE(colour, CHaloRenderer::kTransparent);
      EXPECT_EQ(colour != 0, side == c.bright) << "side " << side;
    }
  }
}

// Each energy lights its own side with the angle at 0: e1 top, e2 left,
// e3 bottom, e4 right.
TEST(HaloRendererTest, EachShieldLightsItsOwnSide) {
  const int offsets[4][2] = {{0, -7}, {-7, 0}, {0, 7}, {7, 0}};
  CHaloRenderer h;
  ASSERT_TRUE(h.PrepareHalo(10));
  for (int shield = 0; shield < 4; ++shield) {
    SCOPED_TRACE(shield);
    int e[4] = {0, 0, 0, 0};
    e[shield] = 2000;
    // Lighting one energy at a time puts e2 on the left and e4 on the right. With SetEnergies'
    // order e2, e1, e4, e3, corners 0 to 3 therefore lie left, top, right and bottom, going
    // clockwise on screen.
    h.SetEnergies(e[0], e[1], e[2], e[3]);
    for (int side = 0; side < 4; ++side)
      EXPECT_EQ(At(h, 10, offsets[side][0], offsets[side][1], 0, 4) != 0, side == shield);
  }
}

// The shield display draws the same few halos over and over as the ship
// turns; whatever is kept between drawings, each drawing and the work picture
// after it must come out exactly as from a renderer that keeps nothing drawn
// (taking the mutable work picture makes it forget).
TEST(HaloRendererTest, KeptDrawingsMatchARendererThatKeepsNone) {
  // A step either draws plainly, draws over a source surface, or re-prepares with another radius
  // and back. Repeats of earlier steps are the ones a renderer could serve from kept state.
  struct Step {
    enum { Plain, OverScreen, Prepare } kind;
    int px, py;
    double angle;
    int e1, e2, e3, e4, type;
  };
  const Step steps[] = {
      {Step::Plain, 0, 0, 0, 2000, 0, 0, 0, 1},
      {Step::Plain, 0, 0, 90, 2000, 0, 0, 0, 1},
      {Step::Plain, 0, 0, 0, 2000, 0, 0, 0, 1},
      {Step::Plain, 0, 0, 0, 2000, 0, 0, 0, 4},
      {Step::Plain, 0, 0, 0, 2000, 0, 0, 700, 1},
      {Step::Plain, 0, 0, 90, 2000, 0, 0, 0, 1},
      {Step::OverScreen, 0, 0, 45, 900, 900, 900, 900, 4},  // paints over the whole square
      {Step::Plain, 0, 0, 90, 2000, 0, 0, 0, 1},
      {Step::Plain, 0, 0, 0, 2000, 0, 0, 0, 1},
      {Step::Plain, 3, 2, 0, 2000, 0, 0, 0, 1},  // other cells
      {Step::Plain, 0, 0, 0, 2000, 0, 0, 0, 1},
      {Step::Prepare, 0, 0, 0, 0, 0, 0, 0, 0},
      {Step::Plain, 0, 0, 0, 2000, 0, 0, 0, 1},
      {Step::Plain, 0, 0, 22.5, 1500, 900, 300, 2000, 0},
      {Step::Plain, 0, 0, 0, 2000, 0, 0, 0, 1}};
  plat::Surface source(80, 80);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) source.SetPixel(x, y, plat::Rgb(x * 3, y * 3, 77));
  CHaloRenderer kept, none;
  ASSERT_TRUE(kept.PrepareHalo(20));
  ASSERT_TRUE(none.PrepareHalo(20));
  // The steps run twice, so the second round starts from whatever the kept renderer held at the
  // end of the first.
  for (int round = 0; round < 2; ++round) {
    int n = 0;
    for (const Step& d : steps) {
      SCOPED_TRACE(testing::Message() << "round " << round << " step " << n++);
      (void)none.WorkImage();
      // Fresh surfaces each step, so a comparison sees only this step's drawing.
      plat::Surface a(60, 60), b(60, 60);
      for (auto [h, dc] : {std::pair{&kept, &a}, std::pair{&none, &b}}) {
        if (d.kind == Step::Plain) {
          // The square lands at (3, 4) on the target; px and py move it inside the work picture,
          // as the (3, 2) step does.
          h->DrawHalo(*dc, 3, 4, d.px, d.py, 20, d.angle, d.e1, d.e2, d.e3, d.e4, d.type, nullptr);
        } else if (d.kind == Step::OverScreen) {
          // The source window starts at (5, 5) and spans 41 x 41, which is the whole square for
          // radius 20.
          h->DrawHaloOverScreen(*dc, 3, 4, 0, 0, 20, d.angle, d.e1, d.e2, d.e3, d.e4, d.type,
                                source, 5, 5, 41, 41);
        } else {
          // Preparing for 12 and then for 20 again must leave both renderers in matching states.
          ASSERT_TRUE(h->PrepareHalo(12));
          ASSERT_TRUE(h->PrepareHalo(20));
        }
      }
      ASSERT_EQ(a, b);
      // as_const selects the const WorkImage, which reads the picture without making `kept` drop
      // what it holds.
      const CDibImage& wk = std::as_const(kept).WorkImage();
      const CDibImage& wn = std::as_const(none).WorkImage();
      for (int y = 0; y < wn.GetHeight(); ++y)
        for (int x = 0; x < wn.GetWidth(); ++x)
          ASSERT_EQ(wk.GetPixelColour(x, y), wn.GetPixelColour(x, y)) << x << "," << y;
    }
  }
}

class HaloPictureTest : public ::testing::Test {
 protected:
  ScratchDir scratch_{"halotest_"};
  // dir_ refers into scratch_, which is declared first and is therefore constructed before dir_
  // binds to its path.
  const fs::path& dir_ = scratch_.Path();
};

TEST_F(HaloPictureTest, EmptyShieldsPaintABlackDiscIntoTheWorkPicture) {
  const plat::Colour kGrey = plat::Rgb(90, 90, 90);
  // A 30 x 26 picture, larger than the 21 x 21 square, so pixels around the square show whether
  // the renderer left them alone.
  std::vector<plat::Colour> pixels(30 * 26, kGrey);
  std::string path = (dir_ / "blank.bmp").string();
  ASSERT_TRUE(WriteFileAtomically(path, EncodeBmp24(30, 26, pixels.data())));

  CHaloRenderer h;
  ASSERT_EQ(h.PrepareHaloWithPicture(10, path), ImageLoaded);
  plat::Surface dc(50, 40, plat::Rgb(200, 0, 0));
  // Target corner (5, 3), square offset (4, 2) inside the work picture, all energies zero, type 1.
  h.DrawHalo(dc, 5, 3, 4, 2, 10, 45.0, 0, 0, 0, 0, 1, nullptr);

  const CDibImage& work = h.WorkImage();
  for (int y = 0; y < 26; ++y) {
    for (int x = 0; x < 30; ++x) {
      // Map the picture pixel to square indices; Entry gives null for indices outside the square,
      // including the negative ones left of and above it.
      int j = x - 4;
      int i = y - 2;
      const CHaloRenderer::PolarEntry* e = h.Entry(j, i);
      bool painted = e != nullptr && e->d <= 10;
      ASSERT_EQ(work.GetPixelColour(x, y), painted ? 0u : kGrey) << x << ", " << y;
      // The whole work picture, not just the square, is copied to the target at (5, 3).
      ASSERT_EQ(dc.GetPixel(5 + x, 3 + y), work.GetPixelColour(x, y)) << x << ", " << y;
    }
  }
  // Columns 4 and 35 lie just outside the copy, which spans columns 5 to 34, and keep the
  // surface's red.
  EXPECT_EQ(dc.GetPixel(4, 3), plat::Rgb(200, 0, 0));
  EXPECT_EQ(dc.GetPixel(35, 3), plat::Rgb(200, 0, 0));

  // A picture that cannot be opened is reported as ImageCannotOpen.
  EXPECT_EQ(h.PrepareHaloWithPicture(10, (dir_ / "missing.bmp").string()), ImageCannotOpen);
}

TEST(HaloRendererTest, ABackgroundPictureShowsThroughAndBlends) {
  CHaloRenderer h;
  ASSERT_TRUE(h.PrepareHalo(10));  // 21 x 21
  MarkWorkImage(h);

  // 17 x 17, centred: offset 2 in the square.
  CDibImage ship;
  ASSERT_TRUE(ship.CreateBlank24(17, 17));
  auto shipPixel = [](int x, int y) { return plat::Rgb(100 + x, 50 + y, 30); };
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 17; ++x) ship.SetPixelColour(x, y, shipPixel(x, y));
  // Blacks out the picture pixel that falls under square cell (10, 3), which is checked below as
  // glowTop.
  ship.SetPixelColour(8, 1, 0);
  ship.Realize(nullptr);

  // The halo's own colours, before any background.
  h.SetEnergies(2000, 2000, 2000, 2000);
  // Colours worked out before any drawing. Cell (10, 17) lies below the centre, (10, 3) above it,
  // and the centre itself is dark.
  plat::Colour glowBottom = h.CellColour(10, 17, 10, 0, 4);
  plat::Colour glowTop = h.CellColour(10, 3, 10, 0, 4);
  ASSERT_NE(glowBottom, 0u);
  ASSERT_NE(glowTop, 0u);
  ASSERT_EQ(h.CellColour(10, 10, 10, 0, 4), 0u);

  plat::Surface dc(21, 21);
  h.DrawHalo(dc, 0, 0, 0, 0, 10, 0, 2000, 2000, 2000, 2000, 4, &ship);
  const CDibImage& work = h.WorkImage();
  // Outside the halo and the picture: untouched.
  EXPECT_EQ(work.GetPixelColour(0, 0), kMarker);
  EXPECT_EQ(work.GetPixelColour(1, 1), kMarker);
  // Outside the halo, inside the picture: the picture.
  EXPECT_EQ(work.GetPixelColour(2, 2), shipPixel(0, 0));
  EXPECT_EQ(work.GetPixelColour(18, 18), shipPixel(16, 16));
  // A black glow gives way to the picture.
  EXPECT_EQ(work.GetPixelColour(10, 10), shipPixel(8, 8));
  // Glow over picture: the average of the two.
  plat::Colour b = shipPixel(8, 15);
  EXPECT_EQ(work.GetPixelColour(10, 17),
            plat::Rgb((plat::RedOf(glowBottom) + plat::RedOf(b)) / 2,
                      (plat::GreenOf(glowBottom) + plat::GreenOf(b)) / 2,
                      (plat::BlueOf(glowBottom) + plat::BlueOf(b)) / 2));
  // A black picture pixel leaves the glow alone.
  EXPECT_EQ(work.GetPixelColour(10, 3), glowTop);
  // Outside the picture the glow is written as it is.
  EXPECT_EQ(work.GetPixelColour(10, 0), h.CellColour(10, 0, 10, 0, 4));
  // The work picture reaches the target unchanged.
  EXPECT_EQ(dc.GetPixel(10, 17), work.GetPixelColour(10, 17));
}

TEST(HaloRendererTest, OverScreenReadsTheBackgroundFromTheSource) {
  plat::Surface source(60, 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) source.SetPixel(x, y, plat::Rgb(x, y, 100));

  CHaloRenderer h;
  ASSERT_TRUE(h.PrepareHalo(10));
  MarkWorkImage(h);
  plat::Surface dc(40, 40);
  // A 9 x 9 window: columns and rows 6 .. 14 of the square. Empty shields
  // paint black, so every window cell shows the source.
  h.DrawHaloOverScreen(dc, 2, 2, 0, 0, 10, 0, 0, 0, 0, 0, 4, source, 30, 5, 9, 9);
  const CDibImage& work = h.WorkImage();
  // Because source(x, y) = Rgb(x, y, 100), each window cell can be checked against the source
  // pixel at (30 + j, 5 + i).
  for (int i = 0; i < 21; ++i) {
    for (int j = 0; j < 21; ++j) {
      bool inWindow = j >= 6 && j < 15 && i >= 6 && i < 15;
      bool painted = h.Entry(j, i)->d <= 10;
      // Inside the window the source replaces everything. Outside it, cells with d up to 10 are
      // black and the rest keep the marker.
      plat::Colour want = inWindow ? source.GetPixel(30 + j, 5 + i) : painted ? 0 : kMarker;
      ASSERT_EQ(work.GetPixelColour(j, i), want) << j << ", " << i;
      ASSERT_EQ(dc.GetPixel(2 + j, 2 + i), want);
    }
  }

  // Source pixels that do not exist are no background.
  MarkWorkImage(h);
  // A 21 x 21 window from column 50 of a 60-wide source: square columns 0 to 9 find source pixels,
  // and columns 10 onwards do not.
  h.DrawHaloOverScreen(dc, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 4, source, 50, 5, 21, 21);
  EXPECT_EQ(work.GetPixelColour(0, 0), source.GetPixel(50, 5));  // transparent cell
  EXPECT_EQ(work.GetPixelColour(9, 0), source.GetPixel(59, 5));
  EXPECT_EQ(work.GetPixelColour(10, 0), 0u);       // painted black, no source
  EXPECT_EQ(work.GetPixelColour(20, 0), kMarker);  // transparent, no source
}

}  // namespace
