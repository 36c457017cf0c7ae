/*
 * Tests CStarfield, a perspective starfield whose stars are offsets from a vanishing point, each
 * with a depth of 0 to 100 and a shape. InitStarfield draws every star's values from GameRand in a
 * fixed order. Several tests rewind the generator with SetGameRandState to replay those draws and
 * compare the results. StepStarfield moves each star nearer by the speed and projects it with a =
 * offset * 64 / (z + 64) on a field turned by 45 degrees. It draws dots, crosses, squares or
 * scaled pictures, recreates stars that pass the viewer or leave the area, and moves the vanishing
 * point from Idle through Drifting to Returning.
 */
#include "bridge/starfield.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "core/game_random.h"
#include "platform/colour.h"
#include "platform/surface.h"

namespace {

// A draw in [0, 1] in the same form the field's own draws are replayed with below; a draw of 32767
// gives exactly 1.0.
double U() { return GameRand() / 32767.0; }

plat::Colour Grey(int g) { return plat::Rgb(g, g, g); }

// A solid picture of one colour, realised and ready to draw.
void MakeSolid(CDibImage& image, int w, int h, plat::Colour c) {
  ASSERT_TRUE(image.CreateBlank24(w, h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.SetPixelColour(x, y, c);
  image.Realize(nullptr);
}

// Every pixel of the surface is black except exactly `lit`, which hold c.
void ExpectOnly(const plat::Surface& s, const std::set<std::pair<int, int>>& lit, plat::Colour c) {
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      plat::Colour want = lit.count({x, y}) != 0 ? c : 0;
      ASSERT_EQ(s.GetPixel(x, y), want) << "at (" << x << ", " << y << ")";
    }
  }
}

TEST(StarfieldTest, WithoutPicturesEveryStarIsADotInsideTheArea) {
  GameSrand(7);
  CStarfield field;
  field.InitStarfield(160, 120, 500);
  ASSERT_EQ(field.StarCount(), 500);
  EXPECT_EQ(field.Rarity(), CStarfield::kInitialRarity);
  int crosses = 0;
  for (int i = 0; i < field.StarCount(); ++i) {
    const CStar& s = field.Star(i);
    EXPECT_FALSE(s.IsPicture());
    EXPECT_GE(s.Dx(), -80);
    EXPECT_LE(s.Dx(), 80);  // 80 only when moved off the vanishing point
    EXPECT_GE(s.Dy(), -60);
    EXPECT_LT(s.Dy(), 60);
    EXPECT_FALSE(s.Dx() == 0 && s.Dy() == 0);
    EXPECT_GE(s.Z(), 0);
    EXPECT_LE(s.Z(), 100);
    EXPECT_GE(s.Shape(), 0);
    EXPECT_LE(s.Shape(), 50);
    // Shape is int(U * 50), so shape 1 comes up about once in fifty draws, roughly ten of 500
    // stars.
    if (s.Shape() == 1) ++crosses;
  }
  // One in fifty: some, but few.
  EXPECT_GT(crosses, 0);
  EXPECT_LT(crosses, 40);
}

TEST(StarfieldTest, OnlyANonzeroRarityReplacesTheFieldsRarity) {
  CDibImage a, b, c;
  CStarfield field;
  // Rarity 0 keeps the current value, 200 at first; a nonzero rarity replaces it, and a later 0
  // does not undo that.
  field.AddPicture(&a, 0);
  EXPECT_EQ(field.Rarity(), 200);
  field.AddPicture(&b, 1);
  EXPECT_EQ(field.Rarity(), 1);
  field.AddPicture(&c, 0);
  EXPECT_EQ(field.Rarity(), 1);
  EXPECT_EQ(field.PictureCount(), 3);

  // Rarity 1: a picture unless the draw is exactly 1.0.
  GameSrand(3);
  field.InitStarfield(200, 200, 300);
  std::set<int> used;
  for (int i = 0; i < field.StarCount(); ++i) {
    ASSERT_TRUE(field.Star(i).IsPicture());
    // With three pictures the index is min(int(U * 3), 2), and all three show up over 300 stars.
    used.insert(field.Star(i).PictureIndex());
  }
  EXPECT_EQ(used, (std::set<int>{0, 1, 2}));
}

// The draws come in a fixed order, so a seed replays the same field.
TEST(StarfieldTest, StarCreationDrawsInOrder) {
  for (bool withPictures : {false, true}) {
    SCOPED_TRACE(withPictures);
    CDibImage p1, p2, p3;
    CStarfield field;
    if (withPictures) {
      field.AddPicture(&p1, 4);
      field.AddPicture(&p2, 0);
      field.AddPicture(&p3, 0);
    }
    GameSrand(1234);
    // The state is saved before and after InitStarfield, so the replay below must end exactly at
    // end; any skipped or extra draw would break that.
    std::uint32_t start = GameRandState();
    field.InitStarfield(160, 120, 40);
    std::uint32_t end = GameRandState();

    SetGameRandState(start);
    for (int i = 0; i < field.StarCount(); ++i) {
      const CStar& s = field.Star(i);
      int shape = static_cast<int>(U() * 50);
      // The picture draw is made only when pictures exist; rarity 4 makes one star in four a
      // picture.
      bool picture = withPictures && static_cast<int>(U() * 4) == 0;
      int dx = static_cast<int>(U() * 160) - 80;
      int dy = static_cast<int>(U() * 120) - 60;
      // A star that lands exactly on the vanishing point is moved 10 to the side.
      if (dx == 0 && dy == 0) dx = 10;
      int z = static_cast<int>(U() * 100);
      EXPECT_EQ(s.Shape(), shape);
      EXPECT_EQ(s.IsPicture(), picture);
      EXPECT_EQ(s.Dx(), dx);
      EXPECT_EQ(s.Dy(), dy);
      EXPECT_EQ(s.Z(), z);
      if (picture) { EXPECT_EQ(s.PictureIndex(), std::min(static_cast<int>(U() * 3), 2)); }
    }
    EXPECT_EQ(GameRandState(), end);
  }
}

TEST(StarfieldTest, AStarPastTheViewerIsRecreatedKeepingItsShape) {
  GameSrand(99);
  CStarfield field;
  field.InitStarfield(160, 160, 1);
  plat::Surface dc(160, 160);

  // z = -63 is still in front: it is projected (a = 64) and drawn as a square.
  field.Star(0).Place(1, 0, 0, 7);
  std::uint32_t before = GameRandState();
  // Speed 63 takes z from 0 to -63: a = 1 * 64 / 1 = 64 and b = 0, so the square lands at (80 +
  // 64, 80 + 64), and no draw is made.
  field.StepStarfield(dc, 63, false, false);
  EXPECT_EQ(GameRandState(), before);
  EXPECT_EQ(field.Star(0).Z(), -63);
  EXPECT_EQ(field.Star(0).Dx(), 1);
  ExpectOnly(dc, {{144, 144}, {145, 144}, {144, 145}, {145, 145}}, Grey(12));

  // z = -64 is spent: new offset and depth, the shape stays.
  field.Star(0).Place(1, 0, 0, 7);
  before = GameRandState();
  // At -64 the divisor z + 64 would be 0, so the star is recreated instead, with dy drawn over the
  // 160 height.
  field.StepStarfield(dc, 64, false, false);
  SetGameRandState(before);
  int dx = static_cast<int>(U() * 160) - 80;
  int dy = static_cast<int>(U() * 160) - 80;
  if (dx == 0 && dy == 0) dx = 10;
  int z = static_cast<int>(U() * 100);
  EXPECT_EQ(field.Star(0).Dx(), dx);
  EXPECT_EQ(field.Star(0).Dy(), dy);
  EXPECT_EQ(field.Star(0).Z(), z);
  EXPECT_EQ(field.Star(0).Shape(), 7);
}

TEST(StarfieldTest, StarsAreProjectedAndDrawnByDepthAndShape) {
  using Lit = std::set<std::pair<int, int>>;
  // The grey is 205 minus z after the step: 169 at z 36 and 205 at z 0. The cross is centred one
  // pixel right of and below the dot's spot. At z 0, a = 20 and b = 10, so the square starts at
  // (90, 110).
  struct Case {
    const char* name;
    int dx, dy, z, shape, speed;
    Lit lit;
    int grey;
  };
  // 160 x 160: the vanishing point is (80, 80); the field is turned by 45
  // degrees, x = 80 + a - b, y = 80 + a + b.
  const Case cases[] = {
      {"dot", 20, 10, 36, 0, 0, {{86, 98}}, 169},  // a = 12 (12.8), b = 6 (6.4)
      {"negative offsets truncate towards zero", -20, 10, 36, 0, 0, {{62, 74}}, 169},
      {"moved by speed", 20, 10, 46, 0, 10, {{86, 98}}, 169},
      {"cross", 20, 10, 36, 1, 0, {{87, 98}, {87, 99}, {87, 100}, {86, 99}, {88, 99}}, 169},
      {"close star is a square",
       20,
       10,
       0,
       0,
       0,
       {{90, 110}, {91, 110}, {90, 111}, {91, 111}},
       205},
      {"far plane draws nothing", 20, 10, 100, 0, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CStarfield field;
    field.InitStarfield(160, 160, 1);
    // Each case uses a fresh one-star field with its star placed by hand; the surface starts as
    // Rgb(1, 2, 3) and clearing turns it black, so only the star's pixels hold anything else.
    field.Star(0).Place(c.dx, c.dy, c.z, c.shape);
    plat::Surface dc(160, 160, plat::Rgb(1, 2, 3));
    field.StepStarfield(dc, c.speed, true, false);
    ExpectOnly(dc, c.lit, Grey(c.grey));
  }
}

TEST(StarfieldTest, AStarLeavingTheAreaIsRecreatedButDrawnWhereItGot) {
  GameSrand(5);
  CStarfield field;
  field.InitStarfield(40, 40, 1);
  // a = 10 * 64 / 16 = 40, b = -40: x = 20 + 80 = 100 lies past 2W - 3.
  field.Star(0).Place(10, -10, -48, 0);
  plat::Surface dc(200, 200);
  std::uint32_t before = GameRandState();
  // The star projects to (100, 20), outside the area, so it is recreated; this frame still draws
  // it there with the new depth's grey and shape.
  field.StepStarfield(dc, 0, false, false);
  // Replays the recreation draws in order: dx, then dy, then z.
  SetGameRandState(before);
  U();  // dx
  U();  // dy
  int z = static_cast<int>(U() * 100);
  ASSERT_EQ(field.Star(0).Z(), z);
  std::set<std::pair<int, int>> lit;
  // A new z of 0 gives a square, below 100 a dot, and 100 draws nothing.
  if (z == 0) {
    lit = {{100, 20}, {101, 20}, {100, 21}, {101, 21}};
  } else if (z < 100) {
    lit = {{100, 20}};
  }
  ExpectOnly(dc, lit, Grey(205 - z));
}

TEST(StarfieldTest, PictureStarsGrowAsTheyApproach) {
  const plat::Colour kBlue = plat::Rgb(0, 0, 200);
  CDibImage planet;
  MakeSolid(planet, 20, 10, kBlue);
  struct Case {
    int z, w, h;
  };
  // 20 x 10 at z = 50: 20 * 50.1 * 0.01 = 10.02, 10 * 0.501 = 5.01. At or
  // past the viewer: its own size.
  for (const Case& c : {Case{50, 10, 5}, Case{1, 19, 9}, Case{-10, 20, 10}}) {
    SCOPED_TRACE(c.z);
    CStarfield field;
    field.AddPicture(&planet, 1);
    GameSrand(11);
    field.InitStarfield(100, 100, 1);
    // Seed 11 with rarity 1 yields a picture star, which is asserted before the star is moved to
    // the vanishing point; the picture's top-left corner is drawn at (50, 50).
    ASSERT_TRUE(field.Star(0).IsPicture());
    field.Star(0).Place(0, 0, c.z, 0);
    plat::Surface dc(100, 100);
    field.StepStarfield(dc, 0, true, false);
    std::set<std::pair<int, int>> lit;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) lit.insert({50 + x, 50 + y});
    ExpectOnly(dc, lit, kBlue);
  }
}

TEST(StarfieldTest, ClearBlacksOutOnlyTheArea) {
  const plat::Colour kWhite = plat::Rgb(255, 255, 255);
  // Clearing blacks out only the 30 x 20 area at the surface's top-left, so (30, 0) and (0, 20)
  // stay white either way.
  for (bool clear : {false, true}) {
    CStarfield field;
    field.InitStarfield(30, 20, 0);
    plat::Surface dc(40, 40, kWhite);
    field.StepStarfield(dc, 1, clear, false);
    EXPECT_EQ(dc.GetPixel(29, 19), clear ? 0u : kWhite);
    EXPECT_EQ(dc.GetPixel(0, 0), clear ? 0u : kWhite);
    EXPECT_EQ(dc.GetPixel(30, 0), kWhite);
    EXPECT_EQ(dc.GetPixel(0, 20), kWhite);
  }
}

// Drives an empty 128 x 96 field (drift steps 2 and 1 pixels a unit of
// velocity) with drift on until it starts drifting.
void StartDrifting(CStarfield& field, plat::Surface& dc) {
  // Each step with drift on may start the drift; 1000 tries bound the wait.
  for (int i = 0; i < 1000 && field.GetDriftState() == CStarfield::Idle; ++i)
    field.StepStarfield(dc, 1, false, true);
  ASSERT_EQ(field.GetDriftState(), CStarfield::Drifting);
}

TEST(StarfieldTest, DriftStartsOnAHighDrawWithTwoFreshVelocities) {
  GameSrand(2024);
  std::uint32_t start = GameRandState();
  CStarfield field;
  field.InitStarfield(128, 96, 0);
  plat::Surface dc(128, 96);
  StartDrifting(field, dc);
  // The step that starts the drift sets the velocities but leaves the offsets at 0.
  EXPECT_EQ(field.OffsetX(), 0.0);
  EXPECT_EQ(field.OffsetY(), 0.0);

  SetGameRandState(start);
  // Replays the draws: every draw at or below 0.85 keeps the field idle, then two more give the
  // velocities, with the vertical one negated.
  while (U() <= 0.85) {}
  double vx = U() - 0.5;
  double vy = -(U() - 0.5);
  EXPECT_EQ(field.VelocityX(), vx);
  EXPECT_EQ(field.VelocityY(), vy);

  field.StepStarfield(dc, 1, false, true);
  // The next step moves the offset by the velocity times 2 across and times 1 down.
  EXPECT_DOUBLE_EQ(field.OffsetX(), vx * 2);
  EXPECT_DOUBLE_EQ(field.OffsetY(), vy * 1);
}

TEST(StarfieldTest, DriftBouncesOffTheEdgesOfTheBox) {
  GameSrand(77);
  CStarfield field;
  field.InitStarfield(128, 96, 0);
  plat::Surface dc(128, 96);
  StartDrifting(field, dc);
  int bounces = 0;
  for (int i = 0; i < 5000; ++i) {
    double vx = field.VelocityX();
    double vy = field.VelocityY();
    field.StepStarfield(dc, 1, false, true);
    // The box is half the field, 64 by 48 either way, and the test demands that both velocities
    // flip sign on exactly the steps that end outside it.
    bool outside = field.OffsetX() < -64 || field.OffsetX() > 64 || field.OffsetY() < -48 ||
                   field.OffsetY() > 48;
    ASSERT_EQ(field.VelocityX(), outside ? -vx : vx) << "frame " << i;
    ASSERT_EQ(field.VelocityY(), outside ? -vy : vy) << "frame " << i;
    if (outside) ++bounces;
  }
  EXPECT_GT(bounces, 0);
}

TEST(StarfieldTest, WithDriftOffTheVanishingPointGlidesBackInAHundredSteps) {
  GameSrand(8);
  CStarfield field;
  field.InitStarfield(128, 96, 0);
  plat::Surface dc(128, 96);
  StartDrifting(field, dc);
  // Thirty drift steps move the offset off the vanishing point.
  for (int i = 0; i < 30; ++i) field.StepStarfield(dc, 1, false, true);
  double ox = field.OffsetX();
  double oy = field.OffsetY();
  ASSERT_NE(ox, 0.0);

  // Gliding back never draws a random number.
  std::uint32_t before = GameRandState();
  // The first step with drift off switches to Returning with velocity -offset / 100, so one step
  // leaves 0.99 of the offset and a hundred steps bring it to 0.
  field.StepStarfield(dc, 1, false, false);
  EXPECT_EQ(field.GetDriftState(), CStarfield::Returning);
  EXPECT_DOUBLE_EQ(field.VelocityX(), -ox * 0.01);
  EXPECT_DOUBLE_EQ(field.VelocityY(), -oy * 0.01);
  EXPECT_DOUBLE_EQ(field.OffsetX(), ox * 0.99);
  EXPECT_DOUBLE_EQ(field.OffsetY(), oy * 0.99);

  int steps = 1;
  while (field.GetDriftState() != CStarfield::Idle && steps < 200) {
    field.StepStarfield(dc, 1, false, false);
    ++steps;
  }
  // The count includes that first returning step; the hundredth lands exactly on 0 and the state
  // goes back to Idle.
  EXPECT_EQ(steps, 100);
  EXPECT_EQ(field.OffsetX(), 0.0);
  EXPECT_EQ(field.OffsetY(), 0.0);
  field.StepStarfield(dc, 1, false, false);  // idle and drift off: nothing
  EXPECT_EQ(field.GetDriftState(), CStarfield::Idle);
  // No random draw was made between turning the drift off and here.
  EXPECT_EQ(GameRandState(), before);
}

TEST(StarfieldTest, StarsFollowTheVanishingPointTruncatedToWholePixels) {
  GameSrand(41);
  CStarfield field;
  field.InitStarfield(160, 160, 1);
  plat::Surface dc(320, 320);
  int negativeFractions = 0;
  for (int frame = 0; frame < 400; ++frame) {
    // The star is put back each frame at the dot case's place, so only the offset moves its pixel
    // from (86, 98); the 320 square surface keeps drifted pixels on it.
    field.Star(0).Place(20, 10, 36, 0);
    dc.Fill(0);
    field.StepStarfield(dc, 0, false, true);
    // Offsets are truncated towards zero, as static_cast does, so -0.5 shifts nothing;
    // negativeFractions proves that such frames occurred.
    int ox = static_cast<int>(field.OffsetX());
    int oy = static_cast<int>(field.OffsetY());
    if (field.OffsetX() < 0 && field.OffsetX() != ox) ++negativeFractions;
    ASSERT_EQ(dc.GetPixel(86 + ox, 98 + oy), Grey(169)) << "frame " << frame;
  }
  EXPECT_GT(negativeFractions, 0);
}

}  // namespace
