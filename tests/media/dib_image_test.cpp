/*
 * Checks how CDibImage loads a BMP from memory, from a file or from a member inside an open pack
 * file, refusing malformed input with an ImageResult and left empty. Loaded pictures keep the DIB
 * bytes bottom-up with their header and colour table, and Realize builds a device surface in
 * screen colours. The tests also cover pixel reads and writes, saving back to a file, masking and
 * recolouring at load, blank and captured pictures, and the drawing calls: plain, stretched, OR,
 * AND, tiled, masked and over a backdrop, including where the Intro variant differs. Inputs come
 * from the bmp_writer encoders, from RawBmp built field by field, and from stored regression
 * files.
 */
#include "media/dib_image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "media/bmp_writer.h"
#include "platform/colour.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A scratch directory per test, removed afterwards.
class DibImageTest : public ::testing::Test {
 protected:
  // Each test gets a fresh directory; resetting the ScratchDir in TearDown removes it with
  // everything written there.
  void SetUp() override {
    scratch_ = std::make_unique<ScratchDir>("kv_dibtest_");
    dir_ = scratch_->Path();
  }
  void TearDown() override { scratch_.reset(); }
  // Writes bytes under a name in the scratch directory and returns the path; the same name
  // overwrites, which the case loops rely on.
  std::string Write(const std::string& name, const Bytes& bytes) {
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::unique_ptr<ScratchDir> scratch_;
  fs::path dir_;
};

Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Entry i is (i, 255 - i, 7i): every index gives a different colour.
plat::Palette TestPalette(int count = 256) {
  // The cast keeps i * 7 modulo 256, so entry 200 has blue 1400 & 0xFF; palettes shorter than 256
  // leave the other indices unset.
  plat::Palette p;
  p.SetCount(count);
  for (int i = 0; i < count; ++i) {
    p.SetEntry(i,
               plat::PaletteEntry{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                  static_cast<std::uint8_t>(i * 7), 0});
  }
  return p;
}

// Indices are given top row first; EncodeBmp8 stores them bottom-up, as the writer test shows.
Bytes Bmp8(int w, int h, const std::function<int(int, int)>& index) {
  Bytes indices;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) indices.push_back(static_cast<std::uint8_t>(index(x, y)));
  return EncodeBmp8(w, h, TestPalette(), indices.data());
}

Bytes Bmp24(int w, int h, const std::function<plat::Colour(int, int)>& colour) {
  std::vector<plat::Colour> pixels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels.push_back(colour(x, y));
  return EncodeBmp24(w, h, pixels.data());
}

// Stores the low n bytes of v little-endian, as BMP fields are kept.
void Put(Bytes& b, std::size_t at, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i)
    b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A BMP file assembled field by field, so that any field can be made wrong.
struct RawBmp {
  // Starts as a valid 2 x 2, 24-bit, uncompressed file whose headerSize is written as given, so a
  // field can disagree with the bytes actually present.
  std::uint32_t headerSize = 40;
  std::int32_t width = 2;
  std::int32_t height = 2;
  int bitCount = 24;
  std::uint32_t compression = 0;
  std::uint32_t sizeImage = 0;
  std::uint32_t clrUsed = 0;
  // Lets a header size over 40 be backed by bytes: 124 with a pad of 84 gives 40 + 84.
  std::size_t headerPad = 0;  // zero bytes after the 40 written header bytes
  Bytes table;
  Bytes pixels;

  Bytes Build() const {
    // A 12-byte core header has 16-bit width and height and no compression, size or colour count
    // fields; every other size gets the 40-byte layout.
    bool core = headerSize == 12;
    std::size_t written = core ? 12 : 40 + headerPad;
    Bytes b(14 + written, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put(b, 14, headerSize, 4);
    if (core) {
      Put(b, 18, static_cast<std::uint32_t>(width), 2);
      Put(b, 20, static_cast<std::uint32_t>(height), 2);
      Put(b, 22, 1, 2);
      Put(b, 24, static_cast<std::uint32_t>(bitCount), 2);
    } else {
      Put(b, 18, static_cast<std::uint32_t>(width), 4);
      Put(b, 22, static_cast<std::uint32_t>(height), 4);
      Put(b, 26, 1, 2);
      Put(b, 28, static_cast<std::uint32_t>(bitCount), 2);
      Put(b, 30, compression, 4);
      Put(b, 34, sizeImage, 4);
      Put(b, 46, clrUsed, 4);
    }
    b.insert(b.end(), table.begin(), table.end());
    // The pixel offset is set after the table, so it always points at the first pixel byte; the
    // total size is set last.
    Put(b, 10, static_cast<std::uint32_t>(b.size()), 4);
    b.insert(b.end(), pixels.begin(), pixels.end());
    Put(b, 2, static_cast<std::uint32_t>(b.size()), 4);
    return b;
  }
};

// The sprite the masking tests use: black (transparent) on a diagonal
// pattern, a colour that tells its coordinates apart elsewhere.
plat::Colour SpriteColour(int x, int y) {
  // Black is 0, the transparent key; elsewhere green and blue encode x and y so a misplaced pixel
  // shows.
  if ((x + y) % 3 == 0) return 0;
  return plat::Rgb(200, x * 10 + 5, y * 10 + 5);
}

plat::Colour Background(int x, int y) { return plat::Rgb(x * 20, y * 20, 0x55); }

plat::Surface BackgroundSurface(int w, int h) {
  plat::Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.SetPixel(x, y, Background(x, y));
  return s;
}

// Whether the image is back to its freshly constructed state.
void ExpectEmpty(const CDibImage& image) {
  // Checks every accessor that reads the DIB or the surface, since a failed load must drop both.
  EXPECT_EQ(image.GetWidth(), 0);
  EXPECT_EQ(image.GetHeight(), 0);
  EXPECT_FALSE(image.HoldsDib());
  EXPECT_EQ(image.GetHeader(), nullptr);
  EXPECT_EQ(image.DeviceSurface(), nullptr);
  EXPECT_EQ(image.GetImagePalette(), nullptr);
}

}  // namespace

// --- loading -------------------------------------------------------------------

TEST_F(DibImageTest, MalformedFilesGiveTheirCodeAndAnEmptyImage) {
  // 24-bit rows of 2 pixels are 6 bytes padded to 8, hence 16 pixel bytes.
  RawBmp good;  // 2 x 2, 24-bit, rows of 8 bytes
  good.pixels = Bytes(16, 0x40);
  const Bytes goodBytes = good.Build();
  ASSERT_EQ(CDibImage().LoadFromMemory(nullptr, goodBytes.data(), goodBytes.size()), ImageLoaded);

  auto with = [&](const std::function<void(RawBmp&)>& change) {
    RawBmp r = good;
    change(r);
    return r.Build();
  };
  Bytes notBm = goodBytes;
  notBm[1] = 'X';
  // 256 entries of 4 bytes fill 1024; 2-pixel 8-bit rows pad to 4, so 8 pixel bytes.
  Bytes fullTable8 = with([](RawBmp& r) {
    r.bitCount = 8;
    r.table = Bytes(1024, 1);
    r.pixels = Bytes(8, 0);
  });
  Bytes tableCut = fullTable8;
  // Keeps only 600 of the 1024 table bytes.
  tableCut.resize(14 + 40 + 600);
  Bytes pixelsCut = goodBytes;
  pixelsCut.pop_back();
  struct Case {
    const char* what;
    Bytes bytes;
    ImageResult expected;
  };
  // A stated image size must cover the 16 row bytes and lie within the file: 15 and 17 fail, while
  // 20 with 20 bytes present passes.
  const Case cases[] = {
      {"empty file", Bytes{}, ImageCannotRead},
      {"13 bytes", Bytes(goodBytes.begin(), goodBytes.begin() + 13), ImageCannotRead},
      {"file header only", Bytes(goodBytes.begin(), goodBytes.begin() + 14), ImageCannotRead},
      {"not BM", notBm, ImageNotBitmap},
      {"header size past the block", with([](RawBmp& r) { r.headerSize = 1000; }), ImageCannotRead},
      {"unknown header size", with([](RawBmp& r) { r.headerSize = 20; }), ImageCannotRead},
      {"zero header size", with([](RawBmp& r) { r.headerSize = 0; }), ImageCannotRead},
      {"colour count over 256", with([](RawBmp& r) { r.clrUsed = 257; }), ImageCannotRead},
      {"colour count 0xFFFFFFFF", with([](RawBmp& r) { r.clrUsed = 0xFFFFFFFFu; }),
       ImageCannotRead},
      {"colour table past the block", tableCut, ImageCannotRead},
      {"width 0", with([](RawBmp& r) { r.width = 0; }), ImageCannotRead},
      {"height 0", with([](RawBmp& r) { r.height = 0; }), ImageCannotRead},
      {"negative width", with([](RawBmp& r) { r.width = -2; }), ImageCannotRead},
      {"huge width", with([](RawBmp& r) { r.width = 0x7FFFFFFF; }), ImageCannotRead},
      {"most negative height", with([](RawBmp& r) { r.height = INT32_MIN; }), ImageCannotRead},
      {"width past the cap", with([](RawBmp& r) { r.width = CDibImage::kMaxSide + 1; }),
       ImageCannotRead},
      {"bit count 7", with([](RawBmp& r) { r.bitCount = 7; }), ImageCannotRead},
      {"bit count 0", with([](RawBmp& r) { r.bitCount = 0; }), ImageCannotRead},
      {"run-length compressed", with([](RawBmp& r) { r.compression = 1; }), ImageCannotRead},
      {"bit fields", with([](RawBmp& r) { r.compression = 3; }), ImageCannotRead},
      {"biSizeImage below the rows", with([](RawBmp& r) { r.sizeImage = 15; }), ImageCannotRead},
      {"biSizeImage past the bytes", with([](RawBmp& r) { r.sizeImage = 17; }), ImageCannotRead},
      {"biSizeImage huge", with([](RawBmp& r) { r.sizeImage = 0xFFFFFFF0u; }), ImageCannotRead},
      {"pixels cut short", pixelsCut, ImageCannotRead},
      {"core header, pixels cut short", with([](RawBmp& r) {
         r.headerSize = 12;
         r.pixels.resize(15);
       }),
       ImageCannotRead},
      {"core header, only the size word",
       Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0}, ImageCannotRead},
      {"biSizeImage padded and present", with([](RawBmp& r) {
         r.sizeImage = 20;
         r.pixels.resize(20);
       }),
       ImageLoaded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::Surface screen(4, 4);
    CDibImage fromMemory;
    // Memory and file loads must agree on every case.
    EXPECT_EQ(fromMemory.LoadFromMemory(&screen, c.bytes.data(), c.bytes.size()), c.expected);
    CDibImage fromFile;
    EXPECT_EQ(fromFile.LoadFromFile(&screen, Write("case.bmp", c.bytes)), c.expected);
    if (c.expected != ImageLoaded) {
      ExpectEmpty(fromMemory);
      ExpectEmpty(fromFile);
    }
  }
}

TEST_F(DibImageTest, MissingFileAndResourcesGiveCannotOpen) {
  CDibImage image;
  // A null surface is accepted; a missing file reports CannotOpen and not CannotRead.
  EXPECT_EQ(image.LoadFromFile(nullptr, (dir_ / "absent.bmp").string()), ImageCannotOpen);
  ExpectEmpty(image);

  // A failed load also empties an image that held a picture before.
  Bytes bmp = Bmp8(3, 3, [](int x, int y) { return x + y; });
  plat::Surface screen(1, 1);
  ASSERT_EQ(image.LoadFromMemory(&screen, bmp.data(), bmp.size()), ImageLoaded);
  // The resource load fails and still clears the 3 x 3 picture loaded a line earlier.
  EXPECT_EQ(image.LoadFromResource(&screen, 101), ImageCannotOpen);
  ExpectEmpty(image);
}

TEST_F(DibImageTest, LoadFromPackReadsOnlyTheMemberAtItsPosition) {
  // Index 10y + x, so pixel (4, 2) is 24.
  Bytes bmp = Bmp8(5, 3, [](int x, int y) { return 10 * y + x; });
  // The member sits between other bytes; the bytes after it also start with
  // "BM" so that reading past the member would not go unnoticed.
  Bytes pack(37, 0xEE);
  // The member starts 37 filler bytes in.
  long position = static_cast<long>(pack.size());
  pack.insert(pack.end(), bmp.begin(), bmp.end());
  Bytes tail = Bmp8(2, 2, [](int, int) { return 1; });
  pack.insert(pack.end(), tail.begin(), tail.end());
  std::string path = Write("bmp.pkf", pack);
  long size = static_cast<long>(bmp.size());

  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  plat::Surface screen(1, 1);
  CDibImage image;
  ASSERT_EQ(image.LoadFromPack(&screen, file, position, size), ImageLoaded);
  EXPECT_EQ(image.GetWidth(), 5);
  EXPECT_EQ(image.GetHeight(), 3);
  EXPECT_EQ(image.GetPixel(4, 2), 24u);
  ASSERT_NE(image.DeviceSurface(), nullptr);
  EXPECT_EQ(image.DeviceSurface()->GetPixel(4, 2), TestPalette().ColourOf(24));

  struct Case {
    const char* what;
    long position;
    long size;
    ImageResult expected;
  };
  long fileSize = static_cast<long>(pack.size());
  // Position 0 lands on the 0xEE filler, which is readable but not BM.
  const Case cases[] = {
      {"member shorter than a file header", position, 13, ImageCannotRead},
      {"member cut before its last pixel row", position, size - 1, ImageCannotRead},
      {"member running past the end of the file", position, fileSize - position + 1,
       ImageCannotRead},
      {"position past the end", fileSize + 10, size, ImageCannotRead},
      {"negative position", -5, size, ImageCannotRead},
      {"member not starting with BM", 0, size, ImageNotBitmap},
      {"negative size", position, -1, ImageCannotRead},
      {"size past the cap", position, CDibImage::kMaxFileBytes + 1, ImageCannotRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDibImage bad;
    EXPECT_EQ(bad.LoadFromPack(&screen, file, c.position, c.size), c.expected);
    ExpectEmpty(bad);
  }
  CDibImage noFile;
  EXPECT_EQ(noFile.LoadFromPack(&screen, nullptr, position, size), ImageCannotOpen);

  // Pack loads mask with black as the key.
  Bytes sprite = Bmp24(2, 1, [](int x, int) { return x == 0 ? 0 : plat::Rgb(1, 2, 3); });
  std::string spritePath = Write("sprite.pkf", sprite);
  std::FILE* spriteFile = std::fopen(spritePath.c_str(), "rb");
  ASSERT_NE(spriteFile, nullptr);
  CDibImage mask;
  // The extra true builds a mask: key-black pixels become white and all others black, and a null
  // surface is allowed.
  ASSERT_EQ(mask.LoadFromPack(nullptr, spriteFile, 0, static_cast<long>(sprite.size()), true),
            ImageLoaded);
  EXPECT_EQ(mask.GetPixel(0, 0), DibRgb(255, 255, 255));
  EXPECT_EQ(mask.GetPixel(1, 0), 0u);
  std::fclose(spriteFile);
  std::fclose(file);
}

TEST_F(DibImageTest, DiscardKeepsTheSurfaceAndDropsTheDib) {
  Bytes bmp = Bmp8(4, 4, [](int x, int y) { return x * 4 + y; });
  plat::Surface screen(1, 1);
  CDibImage image;
  // The final true drops the DIB once the surface is built; the picture keeps its size and can
  // still draw.
  ASSERT_EQ(image.LoadFromMemory(&screen, bmp.data(), bmp.size(), false, 0, false, 0, 0, true),
            ImageLoaded);
  EXPECT_FALSE(image.HoldsDib());
  EXPECT_EQ(image.GetHeader(), nullptr);
  EXPECT_EQ(image.GetBits(), nullptr);
  EXPECT_EQ(image.GetImagePalette(), nullptr);
  EXPECT_EQ(image.GetDibSize(), 0u);
  // Pixel reads need the DIB, so they answer 0, and saving fails.
  EXPECT_EQ(image.GetPixel(1, 1), 0u);
  EXPECT_EQ(image.SaveToFile((dir_ / "out.bmp").string()), 0);
  EXPECT_EQ(image.GetWidth(), 4);

  plat::Surface target(4, 4);
  EXPECT_EQ(image.Draw(target, 0, 0), 1);
  // Index x * 4 + y puts 14 at (3, 2).
  EXPECT_EQ(target.GetPixel(3, 2), TestPalette().ColourOf(14));
}

// --- pixels and layout ------------------------------------------------------------

TEST_F(DibImageTest, EightBitPixelsAreIndicesAndRealiseThroughTheTable) {
  Bytes bmp = Bmp8(5, 3, [](int x, int y) { return 40 * y + x; });
  plat::Surface screen(1, 1);
  CDibImage image;
  ASSERT_EQ(image.LoadFromMemory(&screen, bmp.data(), bmp.size()), ImageLoaded);
  EXPECT_EQ(image.GetBitCount(), 8);
  // Five index bytes pad to a stride of 8.
  EXPECT_EQ(image.GetStride(), 8);
  EXPECT_EQ(image.GetColourCount(), 256);
  EXPECT_EQ(image.GetBitsOffset(), 40u + 1024u);
  // Header, a full 256-entry table and three rows of 8.
  EXPECT_EQ(image.GetDibSize(), 40u + 1024u + 8u * 3u);
  EXPECT_EQ(image.GetHeader() + image.GetBitsOffset(), image.GetBits());

  plat::Palette expected = TestPalette();
  ASSERT_NE(image.GetImagePalette(), nullptr);
  EXPECT_EQ(*image.GetImagePalette(), expected);
  // Entry 200 is (200, 255 - 200, 1400 & 0xFF); an index past the table reads as 0.
  EXPECT_EQ(image.GetPaletteColour(200), DibRgb(200, 55, (200 * 7) & 0xFF));
  EXPECT_EQ(image.GetPaletteColour(256), 0u);

  const plat::Surface* surface = image.DeviceSurface();
  ASSERT_NE(surface, nullptr);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(image.GetPixel(x, y), static_cast<std::uint32_t>(40 * y + x));
      EXPECT_EQ(surface->GetPixel(x, y), expected.ColourOf(40 * y + x));
    }
  }
  // The first picture row is stored last.
  EXPECT_EQ(image.GetBits()[2 * 8 + 1], 1);
  // Coordinates outside the 5 x 3 picture read as 0.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {5, 0}, {0, 3}})
    EXPECT_EQ(image.GetPixel(x, y), 0u);
}

TEST_F(DibImageTest, TwentyFourBitPixelsHaveNoTable) {
  Bytes bmp = Bmp24(3, 2, [](int x, int y) { return plat::Rgb(10 + x, 20 + y, 30); });
  CDibImage image;
  plat::Surface screen(1, 1);
  ASSERT_EQ(image.LoadFromMemory(&screen, bmp.data(), bmp.size()), ImageLoaded);
  EXPECT_EQ(image.GetColourCount(), 0);
  EXPECT_EQ(image.GetImagePalette(), nullptr);
  EXPECT_EQ(image.GetBitsOffset(), 40u);
  // Three pixels of 3 bytes are 9, padded to 12.
  EXPECT_EQ(image.GetStride(), 12);
  // GetPixel answers in DIB order (red high), GetPixelColour in screen order.
  EXPECT_EQ(image.GetPixel(2, 1), DibRgb(12, 21, 30));
  EXPECT_EQ(image.GetPixelColour(2, 1), plat::Rgb(12, 21, 30));
  EXPECT_EQ(image.DeviceSurface()->GetPixel(2, 1), plat::Rgb(12, 21, 30));
  EXPECT_EQ(image.GetPaletteColour(0), 0u);
}

TEST_F(DibImageTest, OtherDepthsRealise) {
  struct Case {
    const char* what;
    RawBmp raw;
    std::vector<plat::Colour> expectedTopDown;  // 2 x 2
    int colourCount;
  };
  // Builds a 2 x 2 file of any depth and header size, with a table and pixel rows given as stored:
  // bottom row first.
  auto raw = [](int bits, std::uint32_t header, Bytes table, Bytes pixels) {
    RawBmp r;
    r.bitCount = bits;
    r.headerSize = header;
    r.table = std::move(table);
    r.pixels = std::move(pixels);
    return r;
  };
  const plat::Colour red = plat::Rgb(255, 0, 0);
  const plat::Colour blue = plat::Rgb(0, 0, 255);
  // Table entries are stored blue, green, red, so {255, 0, 0, 0} is blue.
  const Case cases[] = {
      // Bottom row 10, top row 01; the table is blue, red.
      {"1 bit",
       raw(1, 40, {255, 0, 0, 0, 0, 0, 255, 0}, {0x80, 0, 0, 0, 0x40, 0, 0, 0}),
       {blue, red, red, blue},
       2},
      {"4 bits, indices past the count black",
       [&] {
         // Top row 0x0F holds indices 0 and 15; 15 is past the two-entry count, so it realises
         // black.
         RawBmp r = raw(4, 40, {255, 0, 0, 0, 0, 0, 255, 0}, {0x10, 0, 0, 0, 0x0F, 0, 0, 0});
         r.clrUsed = 2;
         return r;
       }(),
       {blue, 0, red, blue},
       2},
      {"1 bit, core header",
       raw(1, 12, {255, 0, 0, 0, 0, 255}, {0x80, 0, 0, 0, 0x40, 0, 0, 0}),
       {blue, red, red, blue},
       2},
      {"16 bits 5-5-5",
       raw(16, 40, {}, {0x00, 0x7C, 0xFF, 0x7F, 0x1F, 0x00, 0x00, 0x00}),
       {blue, 0, red, plat::Rgb(255, 255, 255)},
       0},
      {"32 bits",
       raw(32, 40, {}, {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0}),
       {plat::Rgb(9, 8, 7), plat::Rgb(12, 11, 10), plat::Rgb(3, 2, 1), plat::Rgb(6, 5, 4)},
       0},
      {"124-byte header",
       [&] {
         RawBmp r = raw(24, 124, {}, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0});
         r.headerPad = 84;
         return r;
       }(),
       {plat::Rgb(9, 8, 7), plat::Rgb(12, 11, 10), plat::Rgb(3, 2, 1), plat::Rgb(6, 5, 4)},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = c.raw.Build();
    CDibImage image;
    plat::Surface screen(1, 1);
    ASSERT_EQ(image.LoadFromMemory(&screen, bytes.data(), bytes.size()), ImageLoaded);
    EXPECT_EQ(image.GetColourCount(), c.colourCount);
    EXPECT_EQ(image.GetImagePalette() != nullptr, c.colourCount > 0);
    // Core tables take 3 bytes an entry, others 4, so the pixels start at header plus count times
    // that.
    EXPECT_EQ(image.GetBitsOffset(), c.raw.headerSize + static_cast<std::size_t>(c.colourCount) *
                                                            (c.raw.headerSize == 12 ? 3 : 4));
    if (c.raw.bitCount != 24) {
      EXPECT_EQ(image.GetPixel(0, 0), 0u);  // pixel reads are for 8 and 24 bits
    }
    ASSERT_NE(image.DeviceSurface(), nullptr);
    for (int i = 0; i < 4; ++i) {
      // The surface is read top-down, i = 0 and 1 being the top row.
      EXPECT_EQ(image.DeviceSurface()->GetPixel(i % 2, i / 2), c.expectedTopDown[i]) << i;
    }
  }
}

TEST_F(DibImageTest, CoreHeaderTableIsThreeBytesAnEntry) {
  RawBmp r;
  r.headerSize = 12;
  r.bitCount = 8;
  // Entry i is stored as bytes i, 0, 255 - i, so its red is 255 - i and its blue i.
  for (int i = 0; i < 256; ++i)
    r.table.insert(r.table.end(), {std::uint8_t(i), 0, std::uint8_t(255 - i)});
  r.pixels = {3, 250, 0, 0, 7, 9, 0, 0};
  Bytes bytes = r.Build();
  CDibImage image;
  plat::Surface screen(1, 1);
  ASSERT_EQ(image.LoadFromMemory(&screen, bytes.data(), bytes.size()), ImageLoaded);
  EXPECT_EQ(image.GetBitsOffset(), 12u + 768u);
  // The top row, stored second, is {7, 9}, so (1, 0) is 9; entry 9 has red 246 and blue 9.
  EXPECT_EQ(image.GetPixel(1, 0), 9u);
  EXPECT_EQ(image.GetPaletteColour(9), DibRgb(246, 0, 9));
  ASSERT_NE(image.GetImagePalette(), nullptr);
  EXPECT_EQ(image.GetImagePalette()->Entry(250), (plat::PaletteEntry{5, 0, 250, 0}));
  // Bottom row (1, 1) is index 250: red 5, blue 250.
  EXPECT_EQ(image.DeviceSurface()->GetPixel(1, 1), plat::Rgb(5, 0, 250));
}

TEST_F(DibImageTest, TopDownFilesAreStoredBottomUp) {
  RawBmp r;
  r.height = -2;
  // A negative height means rows are stored top first; the loader reverses them and reports height
  // 2.
  r.pixels = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};  // first row first
  Bytes bytes = r.Build();
  CDibImage image;
  ASSERT_EQ(image.LoadFromMemory(nullptr, bytes.data(), bytes.size()), ImageLoaded);
  EXPECT_EQ(image.GetHeight(), 2);
  EXPECT_EQ(image.GetPixel(0, 0), DibRgb(3, 2, 1));
  EXPECT_EQ(image.GetPixel(1, 1), DibRgb(12, 11, 10));

  std::string path = (dir_ / "flipped.bmp").string();
  ASSERT_EQ(image.SaveToFile(path), 1);
  RawBmp bottomUp;
  // The saved file has positive height and rows in the reverse order of the top-down input.
  bottomUp.pixels = {7, 8, 9, 10, 11, 12, 0, 0, 1, 2, 3, 4, 5, 6, 0, 0};
  EXPECT_EQ(ReadAll(path), bottomUp.Build());
}

TEST_F(DibImageTest, SaveToFileWritesTheFileItLoaded) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  RawBmp core;
  core.headerSize = 12;
  core.pixels = Bytes(16, 0x33);
  const Case cases[] = {
      {"8 bits", Bmp8(7, 5, [](int x, int y) { return x * y; })},
      {"24 bits", Bmp24(5, 3, [](int x, int y) { return plat::Rgb(x, y, x ^ y); })},
      {"core header", core.Build()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDibImage image;
    ASSERT_EQ(image.LoadFromMemory(nullptr, c.bytes.data(), c.bytes.size()), ImageLoaded);
    std::string path = (dir_ / "saved.bmp").string();
    ASSERT_EQ(image.SaveToFile(path), 1);
    // Saving writes back exactly the bytes loaded, headers and padding included.
    EXPECT_EQ(ReadAll(path), c.bytes);
  }
  CDibImage empty;
  // An empty image returns 0 and creates no file.
  EXPECT_EQ(empty.SaveToFile((dir_ / "empty.bmp").string()), 0);
  EXPECT_FALSE(fs::exists(dir_ / "empty.bmp"));
  CDibImage image;
  Bytes bmp = Bmp8(2, 2, [](int, int) { return 0; });
  ASSERT_EQ(image.LoadFromMemory(nullptr, bmp.data(), bmp.size()), ImageLoaded);
  // A directory that does not exist also returns 0.
  EXPECT_EQ(image.SaveToFile((dir_ / "no such dir" / "x.bmp").string()), 0);
}

TEST_F(DibImageTest, MaskAndRecolourWorkOnTwentyFourBitOnly) {
  Bytes sprite = Bmp24(3, 1, [](int x, int) {
    return x == 0 ? plat::Rgb(0, 0, 0) : (x == 1 ? plat::Rgb(0, 0, 1) : plat::Rgb(9, 9, 9));
  });
  plat::Surface screen(1, 1);
  CDibImage mask;
  // Key 0 matches only exact black, so Rgb(0, 0, 1) stays a black mask pixel.
  ASSERT_EQ(mask.LoadFromFile(&screen, Write("s.bmp", sprite), true, 0), ImageLoaded);
  EXPECT_EQ(mask.GetPixel(0, 0), DibRgb(255, 255, 255));
  EXPECT_EQ(mask.GetPixel(1, 0), 0u);  // near black is not the key
  EXPECT_EQ(mask.GetPixel(2, 0), 0u);
  EXPECT_EQ(mask.DeviceSurface()->GetPixel(0, 0), plat::Rgb(255, 255, 255));

  // Another key: the key colour becomes white, black becomes black.
  CDibImage keyed;
  ASSERT_EQ(keyed.LoadFromMemory(nullptr, sprite.data(), sprite.size(), true, DibRgb(9, 9, 9)),
            ImageLoaded);
  // With key (9, 9, 9) that colour turns white and black, being no longer the key, turns black.
  EXPECT_EQ(keyed.GetPixel(0, 0), 0u);
  EXPECT_EQ(keyed.GetPixel(2, 0), DibRgb(255, 255, 255));

  CDibImage recoloured;
  // Replaces every (9, 9, 9) with (1, 2, 3) and leaves other colours alone.
  ASSERT_EQ(recoloured.LoadFromMemory(nullptr, sprite.data(), sprite.size(), false, 0, true,
                                      DibRgb(9, 9, 9), DibRgb(1, 2, 3)),
            ImageLoaded);
  EXPECT_EQ(recoloured.GetPixel(2, 0), DibRgb(1, 2, 3));
  EXPECT_EQ(recoloured.GetPixelColour(2, 0), plat::Rgb(1, 2, 3));
  EXPECT_EQ(recoloured.GetPixel(1, 0), DibRgb(0, 0, 1));

  Bytes indexed = Bmp8(2, 1, [](int x, int) { return x; });
  CDibImage eightBit;
  // On an 8-bit picture both the mask and the recolour are ignored and indices stay as loaded.
  ASSERT_EQ(eightBit.LoadFromMemory(nullptr, indexed.data(), indexed.size(), true, 0, true, 0,
                                    DibRgb(1, 1, 1)),
            ImageLoaded);
  EXPECT_EQ(eightBit.GetPixel(0, 0), 0u);
  EXPECT_EQ(eightBit.GetPixel(1, 0), 1u);
}

TEST_F(DibImageTest, BlankPicturesArePaintedInScreenColours) {
  CDibImage image;
  // Zero width and a height past the cap are both refused.
  EXPECT_FALSE(image.CreateBlank24(0, 5));
  EXPECT_FALSE(image.CreateBlank24(5, CDibImage::kMaxSide + 1));
  ASSERT_TRUE(image.CreateBlank24(3, 2));
  EXPECT_EQ(image.GetBitCount(), 24);
  EXPECT_EQ(image.GetStride(), 12);
  // Rows of 9 bytes pad to 12, two of them after the 40-byte header, all zero, and with no surface
  // until Realize.
  EXPECT_EQ(image.GetDibSize(), 40u + 24u);
  EXPECT_EQ(image.DeviceSurface(), nullptr);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(image.GetBits()[i], 0);

  image.SetPixelColour(2, 0, plat::Rgb(1, 2, 3));
  image.SetPixelColour(3, 0, plat::Rgb(9, 9, 9));   // outside: ignored
  image.SetPixelColour(0, -1, plat::Rgb(9, 9, 9));  // outside: ignored
  // Top row 0 is stored row 1: bytes blue, green, red at 12 + 3 * 2.
  EXPECT_EQ(image.GetBits()[18], 3);
  EXPECT_EQ(image.GetBits()[19], 2);
  EXPECT_EQ(image.GetBits()[20], 1);
  EXPECT_EQ(image.GetPixelColour(2, 0), plat::Rgb(1, 2, 3));
  EXPECT_EQ(image.GetPixelColour(3, 0), 0u);
  // RowAddress counts rows from the top, so row 0 of a 2-row picture is stored row 1; row 2 is
  // past the end.
  EXPECT_EQ(image.RowAddress(0), image.GetBits() + 12);
  EXPECT_EQ(image.RowAddress(2), nullptr);

  image.Realize(nullptr);
  ASSERT_NE(image.DeviceSurface(), nullptr);
  EXPECT_EQ(image.DeviceSurface()->GetPixel(2, 0), plat::Rgb(1, 2, 3));

  // FillBits sets every byte, so each pixel becomes white.
  image.FillBits(0xFF);
  EXPECT_EQ(image.GetPixelColour(0, 1), plat::Rgb(255, 255, 255));
  EXPECT_EQ(image.GetPixelColour(2, 0), plat::Rgb(255, 255, 255));
}

TEST_F(DibImageTest, CaptureTurnsASurfaceIntoATwentyFourBitPicture) {
  plat::Surface source = BackgroundSurface(5, 3);
  CDibImage image;
  // Captures with a null screen, keeping the source surface as the device surface and 24-bit DIB
  // bytes that read back the same colours.
  image.CaptureBitmap(nullptr, source);
  EXPECT_EQ(image.GetBitCount(), 24);
  ASSERT_NE(image.DeviceSurface(), nullptr);
  EXPECT_EQ(*image.DeviceSurface(), source);
  EXPECT_EQ(image.GetPixelColour(4, 2), Background(4, 2));
}

TEST(DibImage, TagReadsBackAsSixteenBits) {
  CDibImage image;
  image.SetTag(0x12345);
  // Only the low 16 bits are kept, read back signed, so -3 survives.
  EXPECT_EQ(image.GetTag(), 0x2345);
  image.SetTag(-3);
  EXPECT_EQ(image.GetTag(), -3);
}

// --- drawing -----------------------------------------------------------------------

TEST_F(DibImageTest, DrawWithDefaultsCopiesOneToOne) {
  // Index 1 + x + 5y; index 0 is never used, so every drawn pixel differs from what a skipped one
  // would show.
  Bytes bmp = Bmp8(5, 4, [](int x, int y) { return 1 + x + 5 * y; });
  plat::Surface screen(1, 1);
  CDibImage image;
  ASSERT_EQ(image.LoadFromMemory(&screen, bmp.data(), bmp.size()), ImageLoaded);
  const plat::Colour sentinel = plat::Rgb(1, 2, 3);
  plat::Surface target(12, 10, sentinel);
  EXPECT_EQ(image.Draw(target, 3, 2), 1);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 12; ++x) {
      bool inside = x >= 3 && x < 8 && y >= 2 && y < 6;
      plat::Colour want = inside ? TestPalette().ColourOf(1 + (x - 3) + 5 * (y - 2)) : sentinel;
      ASSERT_EQ(target.GetPixel(x, y), want) << x << "," << y;
    }
  }

  // A source rectangle counts its y from the top; a larger target stretches.
  plat::Surface part(4, 4, sentinel);
  // Source (1, 2) sized 2 x 2 is drawn into 4 x 4, doubling each pixel; source (1, 2) is index 12
  // and (2, 3) is 18.
  EXPECT_EQ(image.Draw(part, 0, 0, 4, 4, 1, 2, 2, 2), 1);
  EXPECT_EQ(part.GetPixel(0, 0), TestPalette().ColourOf(1 + 1 + 10));
  EXPECT_EQ(part.GetPixel(1, 1), TestPalette().ColourOf(1 + 1 + 10));
  EXPECT_EQ(part.GetPixel(3, 3), TestPalette().ColourOf(1 + 2 + 15));

  CDibImage empty;
  plat::Surface untouched(4, 4, sentinel);
  // Draw returns 0 and leaves the target alone when there is nothing to draw from.
  EXPECT_EQ(empty.Draw(untouched, 0, 0), 0);
  EXPECT_EQ(untouched, plat::Surface(4, 4, sentinel));
  CDibImage unrealised;
  ASSERT_EQ(unrealised.LoadFromMemory(nullptr, bmp.data(), bmp.size()), ImageLoaded);
  // Loaded without a screen there is no surface, so every drawing call returns 0.
  EXPECT_EQ(unrealised.Draw(untouched, 0, 0), 0);
  EXPECT_EQ(unrealised.DrawOr(untouched, 0, 0, 2, 2), 0);
  EXPECT_EQ(unrealised.DrawTiled(untouched, 0, 0, 4, 4), 0);
  EXPECT_EQ(untouched, plat::Surface(4, 4, sentinel));
  // A position far past the target draws nothing and returns 0.
  EXPECT_EQ(image.Draw(untouched, 1 << 30, 0), 0);
}

TEST_F(DibImageTest, OrAndAndCountSourceRowsFromTheBottom) {
  // Row y of the picture is colour 0x10 << y (one bit per row, easy to OR).
  Bytes bmp = Bmp24(2, 4, [](int, int y) { return plat::Colour{0x10u << y}; });
  plat::Surface screen(1, 1);
  CDibImage image;
  ASSERT_EQ(image.LoadFromMemory(&screen, bmp.data(), bmp.size()), ImageLoaded);

  struct Case {
    const char* what;
    int sy, sh;
    std::vector<int> rows;  // picture rows that land on target rows 0, 1, ...
  };
  // sy counts from the bottom for OR and AND: sy 0 with height 2 in a 4-row picture takes rows 2
  // and 3; -1 means the whole picture.
  const Case cases[] = {
      {"sy 0 takes the bottom rows", 0, 2, {2, 3}},
      {"sy 1", 1, 2, {1, 2}},
      {"whole picture", -1, -1, {0, 1, 2, 3}},
  };
  const plat::Colour base = 0x01;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int h = static_cast<int>(c.rows.size());
    plat::Surface orTarget(2, h, base);
    // OR onto base 0x01 keeps that bit; AND onto all-ones leaves just the source.
    EXPECT_EQ(image.DrawOr(orTarget, 0, 0, 2, h, 0, c.sy, 2, c.sh), 1);
    plat::Surface andTarget(2, h, 0xFFFFFFFFu);
    EXPECT_EQ(image.DrawAnd(andTarget, 0, 0, 2, h, 0, c.sy, 2, c.sh), 1);
    for (int j = 0; j < h; ++j) {
      EXPECT_EQ(orTarget.GetPixel(1, j), base | (0x10u << c.rows[static_cast<std::size_t>(j)]));
      EXPECT_EQ(andTarget.GetPixel(1, j), 0x10u << c.rows[static_cast<std::size_t>(j)]);
    }
  }

  // The intro counts the AND source from the top, and keeps no surface
  // between draws.
  CDibImage intro(DibVariant::Intro);
  ASSERT_EQ(intro.LoadFromMemory(&screen, bmp.data(), bmp.size()), ImageLoaded);
  EXPECT_TRUE(intro.EconomyMode());
  EXPECT_EQ(intro.DeviceSurface(), nullptr);
  plat::Surface andTarget(2, 2, 0xFFFFFFFFu);
  // The Intro variant counts the AND's sy from the top, so sy 1 takes rows 1 and 2, and it builds
  // no surface to keep.
  EXPECT_EQ(intro.DrawAnd(andTarget, 0, 0, 2, 2, 0, 1, 2, 2), 1);
  EXPECT_EQ(andTarget.GetPixel(0, 0), 0x20u);
  EXPECT_EQ(andTarget.GetPixel(0, 1), 0x40u);
  EXPECT_EQ(intro.DeviceSurface(), nullptr);
  plat::Surface orTarget(2, 2);
  EXPECT_EQ(intro.DrawOr(orTarget, 0, 0, 2, 2, 0, 0, 2, 2), 1);
  // Its OR still counts from the bottom: sy 0 takes rows 2 and 3.
  EXPECT_EQ(orTarget.GetPixel(0, 0), 0x40u);
  CDibImage game;
  ASSERT_EQ(game.LoadFromMemory(&screen, bmp.data(), bmp.size()), ImageLoaded);
  // The surface built on demand matches the one a default image keeps after loading.
  EXPECT_EQ(intro.MakeDeviceBitmap(), *game.DeviceSurface());
}

TEST_F(DibImageTest, TilesCoverTheRectangleWithUncutCopies) {
  Bytes bmp = Bmp8(10, 10, [](int x, int y) { return x + 10 * y; });
  plat::Surface screen(1, 1);
  CDibImage image;
  ASSERT_EQ(image.LoadFromMemory(&screen, bmp.data(), bmp.size()), ImageLoaded);
  const plat::Colour sentinel = plat::Rgb(250, 250, 250);
  plat::Palette p = TestPalette();

  plat::Surface target(40, 40, sentinel);
  // A 25 x 25 area is covered by whole 10 x 10 copies, reaching 30 x 30.
  EXPECT_EQ(image.DrawTiled(target, 0, 0, 25, 25), 1);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      plat::Colour want = (x < 30 && y < 30) ? p.ColourOf(x % 10 + 10 * (y % 10)) : sentinel;
      ASSERT_EQ(target.GetPixel(x, y), want) << x << "," << y;
    }
  }

  // Far to the upper left: the copies still line up with the origin, and
  // those that cannot reach the target cost nothing.
  plat::Surface far(20, 20, sentinel);
  // Copies line up with the origin: -1000003 leaves x = 0 three pixels into a copy and -999997
  // leaves y = 0 seven in; the rectangle's far edges, 7 and 13, end on copy edges.
  EXPECT_EQ(image.DrawTiled(far, -1000003, -999997, 1000010, 1000010), 1);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      plat::Colour want =
          (x < 7 && y < 13) ? p.ColourOf((x + 3) % 10 + 10 * ((y + 7) % 10)) : sentinel;
      ASSERT_EQ(far.GetPixel(x, y), want) << x << "," << y;
    }
  }
}

// Loads one set of sprite bytes twice: as the picture and as its black-keyed mask.
class DibMaskTest : public DibImageTest {
 protected:
  void LoadSprite(int w, int h) {
    Bytes bytes = Bmp24(w, h, SpriteColour);
    ASSERT_EQ(sprite.LoadFromMemory(&screen, bytes.data(), bytes.size()), ImageLoaded);
    ASSERT_EQ(mask.LoadFromMemory(&screen, bytes.data(), bytes.size(), true, 0), ImageLoaded);
  }
  plat::Surface screen{1, 1};
  CDibImage sprite;
  CDibImage mask;
};

TEST_F(DibMaskTest, SameSizeShowsTheBackgroundThroughTheTransparentParts) {
  LoadSprite(6, 5);
  struct Case {
    const char* what;
    int x, y, dw, dh, sx, sy, sw, sh;
    int firstCol, firstRow;  // sprite pixel drawn at (x, y)
  };
  // dw, dh, sx, sy, sw and sh of -1 take the whole sprite at its own size.
  const Case cases[] = {
      {"whole sprite", 3, 4, -1, -1, -1, -1, -1, -1, 0, 0},
      // sy counts from the bottom: rows 5 - 1 - 2 = 2 and 3.
      {"part of it", 3, 4, 3, 2, 1, 1, 3, 2, 1, 2},
      {"cut at the edges", -2, -1, -1, -1, -1, -1, -1, -1, 0, 0},
      {"cut at the far edges", 9, 10, -1, -1, -1, -1, -1, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::Surface target = BackgroundSurface(12, 12);
    EXPECT_EQ(sprite.DrawMasked(target, mask, c.x, c.y, c.dw, c.dh, c.sx, c.sy, c.sw, c.sh), 1);
    int w = c.dw == -1 ? 6 : c.dw;
    int h = c.dh == -1 ? 5 : c.dh;
    for (int ty = 0; ty < 12; ++ty) {
      for (int tx = 0; tx < 12; ++tx) {
        plat::Colour want = Background(tx, ty);
        int i = tx - c.x;
        int j = ty - c.y;
        // Inside the drawn area black sprite pixels leave the background and others replace it.
        if (i >= 0 && i < w && j >= 0 && j < h) {
          plat::Colour s = SpriteColour(c.firstCol + i, c.firstRow + j);
          if (s != 0) want = s;
        }
        ASSERT_EQ(target.GetPixel(tx, ty), want) << tx << "," << ty;
      }
    }
    // The same as the AND/OR pair the sprites are otherwise drawn with.
    plat::Surface pair = BackgroundSurface(12, 12);
    int sx = c.sx == -1 ? 0 : c.sx;
    int sy = c.sy == -1 ? 0 : c.sy;
    // The AND/OR pair takes the same rectangle, which must give identical pixels.
    mask.DrawAnd(pair, c.x, c.y, w, h, sx, sy, w, h);
    sprite.DrawOr(pair, c.x, c.y, w, h, sx, sy, w, h);
    EXPECT_EQ(pair, target);
  }
}

TEST_F(DibMaskTest, DifferentSizeStretchesTheSpriteAndNotTheMask) {
  LoadSprite(4, 4);
  // The 4 x 4 sprite doubled to 8 x 8; the mask stays 4 x 4 in the corner,
  // and where it does not reach the sprite covers the background.
  auto want = [](int tx, int ty, int x, int y) {
    int i = tx - x;
    int j = ty - y;
    plat::Colour bg = Background(tx, ty);
    if (i < 0 || i >= 8 || j < 0 || j >= 8) return bg;
    plat::Colour holes = (i < 4 && j < 4 && SpriteColour(i, j) == 0) ? 0xFFFFFFu : 0u;
    return (bg & holes) | SpriteColour(i / 2, j / 2);
  };
  for (auto [x, y] : {std::pair{2, 3}, {-3, -2}, {7, 9}}) {
    SCOPED_TRACE(::testing::Message() << "at " << x << "," << y);
    plat::Surface target = BackgroundSurface(12, 12);
    EXPECT_EQ(sprite.DrawMasked(target, mask, x, y, 8, 8), 1);
    for (int ty = 0; ty < 12; ++ty) {
      for (int tx = 0; tx < 12; ++tx) {
        ASSERT_EQ(target.GetPixel(tx, ty), want(tx, ty, x, y)) << tx << "," << ty;
      }
    }
  }
}

TEST_F(DibMaskTest, EmptySpriteDrawsNothingAndMaskFreeSpriteIsOred) {
  LoadSprite(3, 3);
  CDibImage empty;
  plat::Surface target = BackgroundSurface(6, 6);
  // An empty sprite returns 0 and draws nothing.
  EXPECT_EQ(empty.DrawMasked(target, mask, 0, 0, 3, 3), 0);
  EXPECT_EQ(target, BackgroundSurface(6, 6));
  // With an empty mask the sprite is ORed over the background, and black pixels leave it as it
  // was.
  EXPECT_EQ(sprite.DrawMasked(target, empty, 1, 1), 1);
  EXPECT_EQ(target.GetPixel(2, 1), Background(2, 1) | SpriteColour(1, 0));
  EXPECT_EQ(target.GetPixel(1, 1), Background(1, 1));  // (0, 0) is black
}

TEST_F(DibImageTest, DrawOverMaskHidesTheTarget) {
  // Backdrop 4 x 2 in a flat colour, "credits" 4 x 6 with one bit per row.
  Bytes backdropBytes = Bmp24(4, 2, [](int, int) { return plat::Colour{0x01}; });
  Bytes creditsBytes = Bmp24(4, 6, [](int, int y) { return plat::Colour{0x100u << y}; });
  plat::Surface screen(1, 1);
  CDibImage backdrop(DibVariant::Intro);
  CDibImage credits(DibVariant::Intro);
  ASSERT_EQ(backdrop.LoadFromMemory(&screen, backdropBytes.data(), backdropBytes.size()),
            ImageLoaded);
  ASSERT_EQ(credits.LoadFromMemory(&screen, creditsBytes.data(), creditsBytes.size()), ImageLoaded);
  plat::Surface target(6, 5, plat::Rgb(0, 0, 0x80));
  // Credits rows counted from the top, from row 2, sit over the backdrop in a 4 x 3 area at (1,
  // 1); the target's own blue does not show through.
  EXPECT_EQ(credits.DrawOverMask(target, backdrop, 1, 1, 4, 3, 0, 2), 1);
  for (int j = 0; j < 3; ++j) {
    // Below the 2-row backdrop only the credits remain.
    plat::Colour behind = j < 2 ? 0x01u : 0u;  // the backdrop is only 2 rows
    EXPECT_EQ(target.GetPixel(1, 1 + j), behind | (0x100u << (2 + j))) << j;
  }
  EXPECT_EQ(target.GetPixel(0, 1), plat::Rgb(0, 0, 0x80));
  EXPECT_EQ(target.GetPixel(5, 1), plat::Rgb(0, 0, 0x80));

  Bytes rows = Bmp8(3, 4, [](int x, int y) { return x + y; });
  CDibImage intro(DibVariant::Intro);
  ASSERT_EQ(intro.LoadFromMemory(nullptr, rows.data(), rows.size()), ImageLoaded);
  // Intro rows are counted from the top: row 1 at x = 2 holds index 3; height 4 makes row 4 out of
  // range.
  EXPECT_EQ(intro.RowAddress(1)[2], 3);
  EXPECT_EQ(intro.RowAddress(4), nullptr);
}

TEST_F(DibImageTest, IntroPackLoadsAlwaysDiscard) {
  Bytes bmp = Bmp8(2, 2, [](int x, int) { return x; });
  std::string path = Write("pack", bmp);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  plat::Surface screen(1, 1);
  CDibImage intro(DibVariant::Intro);
  // With the discard flag false the Intro variant still drops the DIB, yet it draws from its
  // surface.
  ASSERT_EQ(intro.LoadFromPack(&screen, file, 0, static_cast<long>(bmp.size()), false, false),
            ImageLoaded);
  EXPECT_FALSE(intro.HoldsDib());
  plat::Surface target(2, 2);
  EXPECT_EQ(intro.Draw(target, 0, 0), 1);
  EXPECT_EQ(target.GetPixel(1, 0), TestPalette().ColourOf(1));
  CDibImage game;
  ASSERT_EQ(game.LoadFromPack(&screen, file, 0, static_cast<long>(bmp.size()), false, false),
            ImageLoaded);
  // The default variant keeps the DIB under the same arguments.
  EXPECT_TRUE(game.HoldsDib());
  std::fclose(file);
}

// --- the writer ----------------------------------------------------------------------

TEST(BmpWriter, WritesTheUsualHeaders) {
  std::uint8_t indices[3] = {1, 2, 3};
  Bytes b8 = EncodeBmp8(3, 1, TestPalette(4), indices);
  // Three index bytes pad to 4; the table always holds 256 entries of 4 bytes, even for a 4-colour
  // palette.
  ASSERT_EQ(b8.size(), 14u + 40u + 1024u + 4u);
  auto get32 = [](const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
  };
  EXPECT_EQ(get32(b8, 2), b8.size());
  EXPECT_EQ(get32(b8, 10), 14u + 40u + 1024u);
  EXPECT_EQ(get32(b8, 14), 40u);
  // The image size field counts only the padded pixel bytes.
  EXPECT_EQ(get32(b8, 34), 4u);  // biSizeImage
  // Entry 3 is (3, 252, 21) stored blue, green, red; entries past the
  // palette's count are black.
  EXPECT_EQ(b8[54 + 12], 21);
  EXPECT_EQ(b8[54 + 13], 252);
  EXPECT_EQ(b8[54 + 14], 3);
  // Entry 4 starts at table offset 16 and, past the palette's count, is black; offset 17 is its
  // green.
  EXPECT_EQ(b8[54 + 16 + 1], 0);

  plat::Colour pixels[2] = {plat::Rgb(1, 2, 3), plat::Rgb(4, 5, 6)};
  Bytes b24 = EncodeBmp24(1, 2, pixels);
  // A 1-pixel row is 3 bytes padded to 4, two rows of them.
  ASSERT_EQ(b24.size(), 14u + 40u + 8u);
  EXPECT_EQ(get32(b24, 10), 54u);
  // Bottom-up: the second pixel comes first.
  EXPECT_EQ((Bytes(b24.begin() + 54, b24.end())), (Bytes{6, 5, 4, 0, 3, 2, 1, 0}));

  // Zero width or a null pixel pointer gives no bytes.
  EXPECT_TRUE(EncodeBmp8(0, 1, TestPalette(), indices).empty());
  EXPECT_TRUE(EncodeBmp24(1, 1, nullptr).empty());
}

// --- inputs that once went wrong -------------------------------------------------------

// Every file in regress/bmp is named <what>.<expected result>.bmp. Each goes
// through all three loaders and, when it loads, through every drawing path.
TEST(DibImageRegress, StoredInputsLoadAsRecorded) {
  // KV_TEST_DATA_DIR is defined by the build; an empty or missing directory fails the test.
  fs::path dir = fs::path(KV_TEST_DATA_DIR) / "regress" / "bmp";
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  int files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    std::string stem = entry.path().stem().string();
    std::size_t dot = stem.rfind('.');
    ASSERT_NE(dot, std::string::npos) << "name it <what>.<result>.bmp";
    // The number after the last dot in the stem is compared against each loader's ImageResult.
    int expected = std::atoi(stem.c_str() + dot + 1);

    Bytes bytes = ReadAll(entry.path().string());
    plat::Surface screen(8, 8);
    CDibImage fromMemory;
    EXPECT_EQ(fromMemory.LoadFromMemory(&screen, bytes.data(), bytes.size()), expected);
    CDibImage fromFile;
    // The file load also builds a black-keyed mask, used below as the mask for the masked draws.
    EXPECT_EQ(fromFile.LoadFromFile(&screen, entry.path().string(), true), expected);
    std::FILE* file = std::fopen(entry.path().string().c_str(), "rb");
    ASSERT_NE(file, nullptr);
    CDibImage fromPack;
    EXPECT_EQ(fromPack.LoadFromPack(&screen, file, 0, static_cast<long>(bytes.size())), expected);
    std::fclose(file);
    if (expected != ImageLoaded) continue;

    plat::Surface target(16, 16);
    EXPECT_EQ(fromMemory.Draw(target, -1, -1), 1);
    EXPECT_EQ(fromMemory.DrawMasked(target, fromFile, 1, 1), 1);
    // A size unlike the sprite's takes the stretched masked path.
    EXPECT_EQ(fromMemory.DrawMasked(target, fromFile, 1, 1, 20, 3), 1);
    EXPECT_EQ(fromMemory.DrawTiled(target, 0, 0, 16, 16), 1);
    EXPECT_EQ(fromMemory.DrawOr(target, 0, 0, 16, 16), 1);
    // Pack and memory loads of the same bytes must realise identical surfaces.
    EXPECT_EQ(*fromMemory.DeviceSurface(), *fromPack.DeviceSurface());
  }
  EXPECT_GT(files, 0);
}
