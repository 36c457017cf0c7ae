#include "platform/font.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct FaceCase {
  const char* face;
  int height;
  int weight;
};

// The faces the game asks for, at the heights and weights it asks for them.
const FaceCase kFaces[] = {
    {"Courier", 15, 700},          {"Arial", 18, 700},
    {"Helvetica", 17, 700},        {"Haettenschweiler", 15, 400},
    {"Haettenschweiler", 17, 800}, {"Helvetica", 23, 700},
    {"Helvetica", 14, 700},        {"Arial Narrow", 14, 400},
};

}  // namespace

TEST(Font, EveryGameFaceLoadsWithinItsCellHeight) {
  for (const FaceCase& c : kFaces) {
    auto f = plat::Font::Create(c.face, c.height, c.weight);
    ASSERT_NE(f, nullptr) << c.face;
    EXPECT_LE(f->Height(), c.height) << c.face;
    EXPECT_GE(f->Height(), c.height - 3) << c.face;  // not some tiny fallback
    EXPECT_GT(f->TextWidth("Quadrant 5,5"), 30) << c.face;
    EXPECT_EQ(f->TextWidth(""), 0);
  }
}

TEST(Font, TextIsDrawnInExactlyItsColourOnATransparentBackground) {
  auto f = plat::Font::Create("Courier", 15, 700);
  ASSERT_NE(f, nullptr);
  plat::Surface s(120, 20, plat::Rgb(1, 2, 3));
  const plat::Colour ink = plat::Rgb(255, 255, 0);
  f->Draw(s, 2, 1, "KRELLAN 09", ink);
  std::set<plat::Colour> seen(s.Pixels().begin(), s.Pixels().end());
  EXPECT_EQ(seen, (std::set<plat::Colour>{plat::Rgb(1, 2, 3), ink}));
  // Nothing above the cell's top or left of the start.
  for (int x = 0; x < 120; ++x) EXPECT_EQ(s.GetPixel(x, 0), plat::Rgb(1, 2, 3));
  for (int y = 0; y < 20; ++y) EXPECT_EQ(s.GetPixel(0, y), plat::Rgb(1, 2, 3));
}

TEST(Font, CentringInARectangle) {
  auto f = plat::Font::Create("Arial", 18, 700);
  ASSERT_NE(f, nullptr);
  plat::Surface s(200, 40, 0);
  f->DrawInRect(s, plat::Rect{0, 0, 200, 40}, "OK", plat::Rgb(9, 9, 9), plat::HAlign::Centre,
                plat::VAlign::Centre);
  int minX = 200, maxX = -1;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x)
      if (s.GetPixel(x, y) != 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
  ASSERT_GE(maxX, 0);
  // The ink lies around the middle (glyph side bearings allow a little slack).
  EXPECT_NEAR((minX + maxX) / 2.0, 100.0, 3.0);
}
