#include "platform/font.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/src/font_matches.h"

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

// The game reads the font configuration its own quicker way; a face it has no
// substitute for must still come from the very file fontconfig's standard
// start-up would pick for it.
TEST(Font, FacesComeFromTheFilesFontconfigItselfPicks) {
  const struct {
    const char* face;
    int weight;
  } cases[] = {{"Liberation Sans", 400},        {"Liberation Sans", 700}, {"Liberation Mono", 700},
               {"Liberation Sans Narrow", 800}, {"serif", 400},           {"monospace", 700},
               {"No Such Face At All", 400}};
  for (const auto& c : cases) {
    const std::string want = plat::fontmatch::StandardMatch(c.face, c.weight);
    ASSERT_FALSE(want.empty()) << c.face;
    auto f = plat::Font::Create(c.face, 16, c.weight);
    ASSERT_NE(f, nullptr) << c.face;
    EXPECT_EQ(f->FontFile(), want) << c.face << " " << c.weight;
  }
}

// The font made ahead on the helper thread is handed to the first Create of
// that font, and is the font Create makes in place; other fonts are made as
// ever once the helper is done.
TEST(Font, TheFontMadeAheadIsTheFontMadeInPlace) {
  plat::Font::PrepareInBackground("Arial", 18, 700);
  plat::Font::PrepareInBackground("Courier", 15, 700);  // one helper only: ignored
  auto ahead = plat::Font::Create("Arial", 18, 700);
  auto inPlace = plat::Font::Create("Arial", 18, 700);
  ASSERT_NE(ahead, nullptr);
  ASSERT_NE(inPlace, nullptr);
  EXPECT_EQ(ahead->FontFile(), inPlace->FontFile());
  EXPECT_EQ(ahead->RequestedFace(), "Arial");
  EXPECT_EQ(ahead->Height(), inPlace->Height());
  for (const char* text : {"Korvath 0123456789", "Enter your name", "W"})
    EXPECT_EQ(ahead->TextWidth(text), inPlace->TextWidth(text)) << text;
  plat::Surface a(120, 30), b(120, 30);
  ahead->Draw(a, 2, 3, "Cadet HALE", plat::Rgb(255, 255, 0));
  inPlace->Draw(b, 2, 3, "Cadet HALE", plat::Rgb(255, 255, 0));
  EXPECT_TRUE(a == b);
  auto other = plat::Font::Create("Courier", 15, 700);
  ASSERT_NE(other, nullptr);
  EXPECT_LE(other->Height(), 15);
}
