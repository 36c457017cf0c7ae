#include "intro/flc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "intro/flc_writer.h"
#include "tests/support/scratch_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Add16(Bytes* out, unsigned v) {
  out->push_back(static_cast<std::uint8_t>(v & 0xFF));
  out->push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Add32(Bytes* out, std::uint32_t v) {
  Add16(out, v & 0xFFFF);
  Add16(out, v >> 16);
}
void Set16(Bytes* out, std::size_t at, unsigned v) {
  (*out)[at] = static_cast<std::uint8_t>(v & 0xFF);
  (*out)[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
void Set32(Bytes* out, std::size_t at, std::uint32_t v) {
  Set16(out, at, v & 0xFFFF);
  Set16(out, at + 2, v >> 16);
}
std::uint32_t Get32(const Bytes& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
unsigned Get16(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

// A chunk: size (header included), type, data.
Bytes Chunk(unsigned type, const Bytes& data) {
  Bytes out;
  Add32(&out, static_cast<std::uint32_t>(6 + data.size()));
  Add16(&out, type);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// A frame: size, type F1FA, chunk count, 8 reserved bytes, the chunks.
Bytes Frame(const std::vector<Bytes>& chunks) {
  Bytes out;
  Add32(&out, 0);
  Add16(&out, 0xF1FA);
  Add16(&out, static_cast<unsigned>(chunks.size()));
  out.resize(16, 0);
  for (const Bytes& c : chunks) out.insert(out.end(), c.begin(), c.end());
  Set32(&out, 0, static_cast<std::uint32_t>(out.size()));
  return out;
}

// A file: the 128-byte header, then the frames. For FLC the first frame
// offset is 128 and the second one follows it.
Bytes File(unsigned magic, unsigned width, unsigned height, unsigned frameCount,
           const std::vector<Bytes>& frames) {
  Bytes out(128, 0);
  Set16(&out, 4, magic);
  Set16(&out, 6, frameCount);
  Set16(&out, 8, width);
  Set16(&out, 10, height);
  Set16(&out, 12, 8);
  Set32(&out, 16, 70);
  if (magic == 0xAF12) {
    Set32(&out, 80, 128);
    if (!frames.empty()) Set32(&out, 84, static_cast<std::uint32_t>(128 + frames[0].size()));
  }
  for (const Bytes& f : frames) out.insert(out.end(), f.begin(), f.end());
  Set32(&out, 0, static_cast<std::uint32_t>(out.size()));
  return out;
}

// An index buffer with guard bytes on both sides, so that a write outside
// the picture shows.
class Canvas {
 public:
  Canvas(int width, int height, std::uint8_t fill)
      : width_(width), height_(height), store_(kGuard + width * height + kGuard, kGuardByte) {
    std::memset(store_.data() + kGuard, fill, static_cast<std::size_t>(width * height));
  }
  FlcCanvas View() { return {store_.data() + kGuard, width_, height_}; }
  Bytes Pixels() const {
    return Bytes(store_.begin() + kGuard, store_.begin() + kGuard + width_ * height_);
  }
  Bytes Row(int y) const {
    auto at = store_.begin() + kGuard + y * width_;
    return Bytes(at, at + width_);
  }
  bool GuardsIntact() const {
    for (int i = 0; i < kGuard; ++i) {
      if (store_[static_cast<std::size_t>(i)] != kGuardByte ||
          store_[store_.size() - 1 - static_cast<std::size_t>(i)] != kGuardByte) {
        return false;
      }
    }
    return true;
  }

 private:
  static constexpr int kGuard = 64;
  static constexpr std::uint8_t kGuardByte = 0xEE;
  int width_;
  int height_;
  Bytes store_;
};

plat::Palette FilledPalette(std::uint8_t value) {
  plat::Palette p;
  p.SetCount(256);
  for (int i = 0; i < 256; ++i) p.SetEntry(i, {value, value, value, 0});
  return p;
}

plat::PaletteEntry Rgb(int r, int g, int b) {
  return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
          0};
}

// ---------------------------------------------------------------------------
// Each chunk type on a hand-made picture.

TEST(FlcChunks, ByteRunRepeatsCopiesAndFillsEachLineWhateverItsCountByte) {
  Canvas canvas(5, 2, 0x11);
  const Bytes data = {
      0x00, 0x03, 0x07, 0xFE, 0x01, 0x02,        // count byte 0 (wrong); 7 7 7; literal 1 2
      0xC8, 0xFD, 0x09, 0x08, 0x07, 0x04, 0x05,  // count byte 200; literal 9 8 7; 5 x4 clipped
  };
  EXPECT_EQ(DecodeFlcPicture(FlcChunk::ByteRun, data, canvas.View()), FlcError::None);
  EXPECT_EQ(canvas.Row(0), (Bytes{7, 7, 7, 1, 2}));
  EXPECT_EQ(canvas.Row(1), (Bytes{9, 8, 7, 5, 5}));
  EXPECT_TRUE(canvas.GuardsIntact());
}

// Short runs take a different path from long ones; every length must write
// exactly its own pixels and leave the rest of the line alone.
TEST(FlcChunks, RunsOfEveryLengthWriteExactlyTheirPixels) {
  for (int n = 1; n <= 40; ++n) {
    SCOPED_TRACE("run of " + std::to_string(n));
    // A DELTA_FLI line from column 3: a repeat of n, then a literal of n.
    Bytes data = {0x00,
                  0x00,
                  0x01,
                  0x00,
                  0x02,
                  0x03,
                  static_cast<std::uint8_t>(-n),
                  0x77,
                  0x00,
                  static_cast<std::uint8_t>(n)};
    Bytes expected(90, 0x11);
    for (int i = 0; i < n; ++i) {
      data.push_back(static_cast<std::uint8_t>(i + 1));
      expected[static_cast<std::size_t>(3 + i)] = 0x77;
      expected[static_cast<std::size_t>(3 + n + i)] = static_cast<std::uint8_t>(i + 1);
    }
    Canvas canvas(90, 1, 0x11);
    EXPECT_EQ(DecodeFlcPicture(FlcChunk::DeltaFli, data, canvas.View()), FlcError::None);
    EXPECT_EQ(canvas.Pixels(), expected);
  }
}

TEST(FlcChunks, DeltaFlcSkipsLinesSetsTheLastPixelAndWritesPairs) {
  Canvas canvas(5, 4, 0x11);
  const Bytes data = {
      0x02, 0x00,              // two lines with packets
      0xFF, 0xFF,              // 11...: skip one line (not 65535 packets)
      0x42, 0x80,              // 10...: last pixel of this odd-width line is 0x42
      0x01, 0x00,              // one packet
      0x00, 0x01, 0xA0, 0xA1,  // column 0, one literal pair
      0x01, 0x00,              // next line, one packet
      0x01, 0xFE, 0xC0, 0xC1,  // column 1, the pair C0 C1 twice
  };
  EXPECT_EQ(DecodeFlcPicture(FlcChunk::DeltaFlc, data, canvas.View()), FlcError::None);
  EXPECT_EQ(canvas.Row(0), (Bytes{0x11, 0x11, 0x11, 0x11, 0x11}));
  EXPECT_EQ(canvas.Row(1), (Bytes{0xA0, 0xA1, 0x11, 0x11, 0x42}));
  EXPECT_EQ(canvas.Row(2), (Bytes{0x11, 0xC0, 0xC1, 0xC0, 0xC1}));
  EXPECT_EQ(canvas.Row(3), (Bytes{0x11, 0x11, 0x11, 0x11, 0x11}));
  EXPECT_TRUE(canvas.GuardsIntact());
}

TEST(FlcChunks, DeltaFliStartsAtItsFirstLineWithBytePackets) {
  Canvas canvas(4, 3, 0x11);
  const Bytes data = {
      0x01, 0x00, 0x02, 0x00,  // from line 1, two lines
      0x02,                    // two packets
      0x01, 0x02, 0x05, 0x06,  // column 1, literal 5 6
      0x00, 0xFF, 0x09,        // column 3, 9 once
      0x01,                    // one packet
      0x00, 0xFC, 0x33,        // column 0, 33 four times
  };
  EXPECT_EQ(DecodeFlcPicture(FlcChunk::DeltaFli, data, canvas.View()), FlcError::None);
  EXPECT_EQ(canvas.Pixels(),
            (Bytes{0x11, 0x11, 0x11, 0x11, 0x11, 5, 6, 9, 0x33, 0x33, 0x33, 0x33}));
  EXPECT_TRUE(canvas.GuardsIntact());
}

TEST(FlcChunks, BlackClearsAndACopyChunkDrawsNothing) {
  Canvas canvas(3, 2, 0x11);
  EXPECT_EQ(DecodeFlcPicture(FlcChunk::Black, {}, canvas.View()), FlcError::None);
  EXPECT_EQ(canvas.Pixels(), Bytes(6, 0));
  const Bytes raw = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(DecodeFlcPicture(FlcChunk::FliCopy, raw, canvas.View()), FlcError::None);
  EXPECT_EQ(canvas.Pixels(), Bytes(6, 0));
  EXPECT_TRUE(canvas.GuardsIntact());
}

TEST(FlcChunks, ColourChunksSkipAndCopyEntriesAndSixBitValuesAreScaled) {
  plat::Palette palette = FilledPalette(0xFF);
  const Bytes colour256 = {
      0x02, 0x00,                          // two packets
      0x01, 0x02, 10, 20, 30, 40, 50, 60,  // skip entry 0, set 1 and 2
      0x02, 0x01, 70, 80, 90,              // skip 3 and 4, set 5
  };
  EXPECT_EQ(DecodeFlcColours(FlcChunk::Color256, colour256, &palette), FlcError::None);
  EXPECT_EQ(palette.Entry(0), Rgb(255, 255, 255));
  EXPECT_EQ(palette.Entry(1), Rgb(10, 20, 30));
  EXPECT_EQ(palette.Entry(2), Rgb(40, 50, 60));
  EXPECT_EQ(palette.Entry(4), Rgb(255, 255, 255));
  EXPECT_EQ(palette.Entry(5), Rgb(70, 80, 90));

  // Six bits: 63 becomes 252, and the top two bits of a byte are junk.
  const Bytes colour64 = {0x01, 0x00, 0x00, 0x02, 63, 0, 32, 0xFF, 0x40, 1};
  EXPECT_EQ(DecodeFlcColours(FlcChunk::Color64, colour64, &palette), FlcError::None);
  EXPECT_EQ(palette.Entry(0), Rgb(252, 0, 128));
  EXPECT_EQ(palette.Entry(1), Rgb(252, 0, 4));
  EXPECT_EQ(palette.Count(), 256);
}

TEST(FlcChunks, ColourPacketsStopAtEntry256AndAtTheEndOfTheChunk) {
  // A count of 0 means 256 entries; from entry 250 only six fit.
  Bytes data = {0x01, 0x00, 250, 0x00};
  for (int i = 0; i < 256; ++i) data.insert(data.end(), {7, 8, 9});
  plat::Palette palette = FilledPalette(0);
  EXPECT_EQ(DecodeFlcColours(FlcChunk::Color256, data, &palette), FlcError::None);
  EXPECT_EQ(palette.Entry(249), Rgb(0, 0, 0));
  EXPECT_EQ(palette.Entry(250), Rgb(7, 8, 9));
  EXPECT_EQ(palette.Entry(255), Rgb(7, 8, 9));

  // Five packets announced, one and a half present.
  const Bytes shortData = {0x05, 0x00, 0x00, 0x01, 1, 2, 3, 0x00, 0x03, 4, 5, 6, 7};
  palette = FilledPalette(0);
  EXPECT_EQ(DecodeFlcColours(FlcChunk::Color256, shortData, &palette), FlcError::TruncatedChunk);
  EXPECT_EQ(palette.Entry(0), Rgb(1, 2, 3));
  EXPECT_EQ(palette.Entry(1), Rgb(4, 5, 6));
  EXPECT_EQ(palette.Entry(2), Rgb(0, 0, 0));
}

// Broken or hostile picture data: the decoder stops with the error named,
// never writes outside the picture, and clips what reaches past its right edge.
TEST(FlcChunks, HostilePictureDataStaysInsideThePicture) {
  struct Case {
    const char* what;
    FlcChunk type;
    int width, height;
    Bytes data;
    FlcError expected;
    Bytes picture;  // expected pixels when not empty (the canvas starts at 0x11)
  };
  const Case cases[] = {
      {"byte run without data", FlcChunk::ByteRun, 4, 2, {}, FlcError::TruncatedChunk, {}},
      {"byte run literal past the data",
       FlcChunk::ByteRun,
       4,
       1,
       {0, 0xFB, 1, 2},
       FlcError::TruncatedChunk,
       {}},
      {"byte run repeat without its value",
       FlcChunk::ByteRun,
       4,
       1,
       {0, 0x02},
       FlcError::TruncatedChunk,
       {}},
      {"byte run repeat longer than the line",
       FlcChunk::ByteRun,
       4,
       1,
       {0, 100, 7},
       FlcError::None,
       {7, 7, 7, 7}},
      {"byte run literal longer than the line",
       FlcChunk::ByteRun,
       4,
       1,
       {0, 0xFA, 1, 2, 3, 4, 5, 6},
       FlcError::None,
       {1, 2, 3, 4}},
      {"delta without a line count",
       FlcChunk::DeltaFlc,
       4,
       2,
       {0x01},
       FlcError::TruncatedChunk,
       {}},
      {"delta with more lines than data",
       FlcChunk::DeltaFlc,
       4,
       2,
       {0x03, 0x00, 0x00, 0x00},
       FlcError::TruncatedChunk,
       {}},
      {"delta skipping below the picture",
       FlcChunk::DeltaFlc,
       4,
       2,
       {0x01, 0x00, 0xF0, 0xFF, 0x01, 0x00, 0x00, 0x01, 9, 9},
       FlcError::PictureOverrun,
       {}},
      {"delta's largest skip",
       FlcChunk::DeltaFlc,
       4,
       2,
       {0x01, 0x00, 0x00, 0xC0, 0x00, 0x00},
       FlcError::PictureOverrun,
       {}},
      {"delta last pixel below the picture",
       FlcChunk::DeltaFlc,
       3,
       2,
       {0x01, 0x00, 0xFE, 0xFF, 0x05, 0x80},
       FlcError::PictureOverrun,
       {}},
      {"delta undefined opcode",
       FlcChunk::DeltaFlc,
       4,
       2,
       {0x01, 0x00, 0x01, 0x40},
       FlcError::BadOpcode,
       {}},
      {"delta literal pairs past the data",
       FlcChunk::DeltaFlc,
       4,
       1,
       {0x01, 0x00, 0x01, 0x00, 0x00, 0x03, 1, 2},
       FlcError::TruncatedChunk,
       {}},
      {"delta repeat without its pair",
       FlcChunk::DeltaFlc,
       4,
       1,
       {0x01, 0x00, 0x01, 0x00, 0x00, 0xFE, 1},
       FlcError::TruncatedChunk,
       {}},
      {"delta packet right of the picture",
       FlcChunk::DeltaFlc,
       4,
       1,
       {0x01, 0x00, 0x02, 0x00, 0xFF, 0x81, 1, 2, 0x00, 0x81, 3, 4},
       FlcError::None,
       {0x11, 0x11, 0x11, 0x11}},
      {"delta pairs over the right edge",
       FlcChunk::DeltaFlc,
       3,
       1,
       {0x01, 0x00, 0x01, 0x00, 0x01, 0x02, 1, 2, 3, 4},
       FlcError::None,
       {0x11, 1, 2}},
      {"fli delta shorter than its header",
       FlcChunk::DeltaFli,
       4,
       2,
       {0x00, 0x00, 0x01},
       FlcError::TruncatedChunk,
       {}},
      {"fli delta starting below the picture",
       FlcChunk::DeltaFli,
       4,
       2,
       {0x05, 0x00, 0x01, 0x00, 0x00},
       FlcError::PictureOverrun,
       {}},
      {"fli delta running below the picture",
       FlcChunk::DeltaFli,
       4,
       2,
       {0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00},
       FlcError::PictureOverrun,
       {}},
      {"fli delta literal past the data",
       FlcChunk::DeltaFli,
       4,
       2,
       {0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x04, 1},
       FlcError::TruncatedChunk,
       {}},
      {"fli delta repeat right of the picture",
       FlcChunk::DeltaFli,
       4,
       1,
       {0x00, 0x00, 0x01, 0x00, 0x01, 0x02, 0x80, 5},
       FlcError::None,
       {0x11, 0x11, 5, 5}},
      {"copy chunks draw nothing",
       FlcChunk::FliCopy,
       2,
       1,
       {1, 2, 3, 4, 5},
       FlcError::None,
       {0x11, 0x11}},
      {"a chunk that is no picture",
       static_cast<FlcChunk>(18),
       2,
       1,
       {1, 2, 3},
       FlcError::None,
       {0x11, 0x11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas canvas(c.width, c.height, 0x11);
    EXPECT_EQ(DecodeFlcPicture(c.type, c.data, canvas.View()), c.expected);
    EXPECT_TRUE(canvas.GuardsIntact());
    if (!c.picture.empty()) { EXPECT_EQ(canvas.Pixels(), c.picture); }
  }
}

// ---------------------------------------------------------------------------
// The reader over whole files.

// Four frames of a 4 x 2 animation: a full picture with its palette, a
// palette alone, a delta among other chunks, and a black ring frame.
Bytes HandMadeFile() {
  const Bytes palette = {0x01, 0x00, 0x00, 0x02, 1, 2, 3, 4, 5, 6};  // entries 0 and 1
  const Bytes picture = {0x00, 0x04, 0x01, 0x00, 0xFC, 0, 1, 0, 1};  // 1111 / 0101
  const Bytes colour64 = {0x01, 0x00, 0x01, 0x01, 63, 63, 63};       // entry 1 white
  const Bytes delta = {0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0xFE, 0x00, 0x00};
  return File(0xAF12, 4, 2, 3,
              {
                  Frame({Chunk(4, palette), Chunk(15, picture)}),
                  Frame({Chunk(11, colour64)}),
                  Frame({Chunk(18, {9, 9, 9, 9}), Chunk(7, delta), Chunk(13, {})}),
                  Frame({Chunk(13, {})}),
              });
}

TEST(FlcReader, ReadsTheHeaderFramesAndPalettesOfAHandMadeFile) {
  CFlcFile flc;
  ASSERT_EQ(flc.OpenFromMemory(HandMadeFile()), FlcError::None);
  EXPECT_TRUE(flc.IsOpen());
  EXPECT_EQ(flc.Width(), 4);
  EXPECT_EQ(flc.Height(), 2);
  EXPECT_EQ(flc.Header().frames, 3);
  EXPECT_EQ(flc.Header().depth, 8);
  EXPECT_EQ(flc.SpeedMs(), 70);
  ASSERT_EQ(flc.FrameCount(), 4);
  EXPECT_TRUE(flc.HasRingFrame());

  Bytes pixels(8, 0x55);
  ASSERT_EQ(flc.DrawFrame(0, pixels), FlcError::None);
  EXPECT_EQ(pixels, (Bytes{1, 1, 1, 1, 0, 1, 0, 1}));
  EXPECT_TRUE(flc.Frame(0).hasPalette);
  EXPECT_EQ(flc.GetPalette(0).Entry(1), Rgb(4, 5, 6));
  EXPECT_EQ(flc.GetPalette(0).Count(), 256);

  // A palette alone: no picture, nothing drawn, the palette still handed out.
  EXPECT_EQ(flc.Frame(1).pictureType, FlcChunk::None);
  ASSERT_EQ(flc.DrawFrame(1, pixels), FlcError::None);
  EXPECT_EQ(pixels, (Bytes{1, 1, 1, 1, 0, 1, 0, 1}));
  EXPECT_EQ(flc.GetPalette(1).Entry(0), Rgb(1, 2, 3));
  EXPECT_EQ(flc.GetPalette(1).Entry(1), Rgb(252, 252, 252));

  // The first picture chunk counts; the black one after it is passed over,
  // and the frame keeps the palette the frames before it left.
  EXPECT_EQ(flc.Frame(2).pictureType, FlcChunk::DeltaFlc);
  EXPECT_FALSE(flc.Frame(2).hasPalette);
  EXPECT_EQ(flc.GetPalette(2), flc.GetPalette(1));
  ASSERT_EQ(flc.DrawFrame(2, pixels), FlcError::None);
  EXPECT_EQ(pixels, (Bytes{1, 1, 1, 1, 0, 0, 0, 0}));

  // A BLACK chunk is a picture of its own.
  EXPECT_EQ(flc.Frame(3).pictureType, FlcChunk::Black);
  ASSERT_EQ(flc.DrawFrame(3, pixels), FlcError::None);
  EXPECT_EQ(pixels, Bytes(8, 0));
}

TEST(FlcReader, ReadsFliFilesWhoseFramesFollowTheHeader) {
  const Bytes colour64 = {0x01, 0x00, 0x00, 0x01, 0, 32, 63};
  const Bytes run = {0, 0xFD, 1, 2, 3, 0, 0xFD, 4, 5, 6};  // two lines of three literal pixels
  const Bytes delta = {0x01, 0x00, 0x01, 0x00, 0x01, 0x01, 0x02, 7, 8};  // line 1, column 1: 7 8
  Bytes file = File(0xAF11, 3, 2, 2,
                    {
                        Frame({Chunk(11, colour64), Chunk(15, run)}),
                        Frame({Chunk(12, delta)}),
                        // A copy chunk takes the frame's picture over and
                        // draws nothing.
                        Frame({Chunk(15, run), Chunk(16, {9, 9, 9, 9, 9, 9})}),
                    });
  Set16(&file, 12, 0);  // early writers left the depth unset
  Set32(&file, 16, 5);  // five 70ths of a second
  CFlcFile flc;
  ASSERT_EQ(flc.OpenFromMemory(file), FlcError::None);
  EXPECT_EQ(flc.SpeedMs(), 71);
  ASSERT_EQ(flc.FrameCount(), 3);
  EXPECT_EQ(flc.GetPalette(0).Entry(0), Rgb(0, 128, 252));
  Bytes pixels(6, 0);
  ASSERT_EQ(flc.DrawFrame(0, pixels), FlcError::None);
  EXPECT_EQ(pixels, (Bytes{1, 2, 3, 4, 5, 6}));
  ASSERT_EQ(flc.DrawFrame(1, pixels), FlcError::None);
  EXPECT_EQ(pixels, (Bytes{1, 2, 3, 4, 7, 8}));
  EXPECT_EQ(flc.Frame(2).pictureType, FlcChunk::FliCopy);
  ASSERT_EQ(flc.DrawFrame(2, pixels), FlcError::None);
  EXPECT_EQ(pixels, (Bytes{1, 2, 3, 4, 7, 8}));
}

TEST(FlcReader, PassesOverAPrefixChunkEmptyFramesAndAMissingRingFrame) {
  Bytes prefix;
  Add32(&prefix, 22);
  Add16(&prefix, 0xF100);
  prefix.resize(22, 0);
  const Bytes picture = {0x00, 0x02, 0x09};
  Bytes file = File(0xAF12, 2, 1, 2, {prefix, Frame({Chunk(15, picture)}), Frame({})});
  Set32(&file, 80, 0);  // no offsets: the frames follow the header
  CFlcFile flc;
  ASSERT_EQ(flc.OpenFromMemory(file), FlcError::None);
  ASSERT_EQ(flc.FrameCount(), 2);
  EXPECT_FALSE(flc.HasRingFrame());
  EXPECT_FALSE(flc.Frame(0).empty);
  EXPECT_TRUE(flc.Frame(1).empty);
  Bytes pixels(2, 0);
  EXPECT_EQ(flc.DrawFrame(0, pixels), FlcError::None);
  EXPECT_EQ(flc.DrawFrame(1, pixels), FlcError::None);
  EXPECT_EQ(pixels, (Bytes{9, 9}));
}

TEST(FlcReader, RefusesBadIndicesAndBuffersWithoutThrowing) {
  CFlcFile flc;
  ASSERT_EQ(flc.OpenFromMemory(HandMadeFile()), FlcError::None);
  Bytes pixels(8, 0);
  Bytes wrong(7, 0);
  EXPECT_EQ(flc.DrawFrame(4, pixels), FlcError::NoSuchFrame);
  EXPECT_EQ(flc.DrawFrame(-1, pixels), FlcError::NoSuchFrame);
  EXPECT_EQ(flc.DrawFrame(0, wrong), FlcError::WrongBufferSize);
  EXPECT_EQ(flc.Frame(9).pictureType, FlcChunk::None);
  EXPECT_EQ(flc.GetPalette(9).Entry(1), Rgb(0, 0, 0));
  EXPECT_TRUE(flc.PictureData(-3).empty());
}

TEST(FlcReader, OpensAFileFromDiskAndReportsAMissingOne) {
  ScratchDir scratch("kv_flc_");
  const Bytes file = HandMadeFile();
  scratch.Write("anim.flc", std::string(file.begin(), file.end()));
  CFlcFile flc;
  EXPECT_EQ(flc.Open(scratch.PathOf("anim.flc")), FlcError::None);
  EXPECT_EQ(flc.FrameCount(), 4);
  EXPECT_EQ(flc.Open(scratch.PathOf("missing.flc")), FlcError::CannotOpen);
  EXPECT_FALSE(flc.IsOpen());
  EXPECT_EQ(flc.FrameCount(), 0);
}

// A broken header or first frame is refused with a reason and leaves the
// reader closed: there is nothing to show.
TEST(FlcReader, RefusesBrokenHeadersAndFirstFramesCleanly) {
  const Bytes good = HandMadeFile();
  const std::size_t frame1 = 128;
  const std::size_t chunk1 = frame1 + 16;
  struct Case {
    const char* what;
    std::function<void(Bytes*)> spoil;
    FlcError expected;
  };
  const Case cases[] = {
      {"shorter than the header", [](Bytes* b) { b->resize(127); }, FlcError::HeaderTooShort},
      {"empty", [](Bytes* b) { b->clear(); }, FlcError::HeaderTooShort},
      {"another magic", [](Bytes* b) { Set16(b, 4, 0x4D42); }, FlcError::BadMagic},
      {"width 0", [](Bytes* b) { Set16(b, 8, 0); }, FlcError::BadSize},
      {"height too large", [](Bytes* b) { Set16(b, 10, kFlcMaxSide + 1); }, FlcError::BadSize},
      {"16-bit pixels", [](Bytes* b) { Set16(b, 12, 16); }, FlcError::UnsupportedDepth},
      {"no frames", [](Bytes* b) { Set16(b, 6, 0); }, FlcError::NoFrames},
      {"frame 1 inside the header", [](Bytes* b) { Set32(b, 80, 64); }, FlcError::BadFrameOffset},
      {"frame 1 past the file", [](Bytes* b) { Set32(b, 80, 0x7FFFFFF0); },
       FlcError::BadFrameOffset},
      {"cut inside the first frame header", [&](Bytes* b) { b->resize(frame1 + 10); },
       FlcError::FrameOutsideFile},
      {"cut inside the first frame", [&](Bytes* b) { b->resize(frame1 + 20); },
       FlcError::FrameOutsideFile},
      {"cut right after the header", [&](Bytes* b) { b->resize(frame1); },
       FlcError::FrameOutsideFile},
      {"first frame smaller than its header", [&](Bytes* b) { Set32(b, frame1, 8); },
       FlcError::BadFrameSize},
      {"first frame size past the file", [&](Bytes* b) { Set32(b, frame1, 0xFFFFFFF0); },
       FlcError::FrameOutsideFile},
      {"chunk smaller than its header", [&](Bytes* b) { Set32(b, chunk1, 5); },
       FlcError::ChunkTooSmall},
      {"chunk past its frame", [&](Bytes* b) { Set32(b, chunk1, 0x10000); },
       FlcError::ChunkOutsideFrame},
      {"more chunks than the frame holds", [&](Bytes* b) { Set16(b, frame1 + 6, 3); },
       FlcError::ChunkOutsideFrame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes file = good;
    c.spoil(&file);
    CFlcFile flc;
    EXPECT_EQ(flc.OpenFromMemory(file), c.expected);
    EXPECT_FALSE(flc.IsOpen());
    EXPECT_EQ(flc.FrameCount(), 0);
    EXPECT_STRNE(FlcErrorText(c.expected), FlcErrorText(FlcError::None));
  }
}

// Eight frames of a 4 x 1 animation (seven and the ring frame), each a
// whole picture of one colour: frame i is all i + 1. Frame 3 also sets
// palette entry 4 before its picture.
Bytes EightFrameFile() {
  std::vector<Bytes> frames;
  for (int i = 0; i < 8; ++i) {
    const Bytes run = {0, 4, static_cast<std::uint8_t>(i + 1)};
    if (i == 3) {
      const Bytes colour = {0x01, 0x00, 0x04, 0x01, 7, 8, 9};
      frames.push_back(Frame({Chunk(4, colour), Chunk(15, run)}));
    } else {
      frames.push_back(Frame({Chunk(15, run)}));
    }
  }
  return File(0xAF12, 4, 1, 7, frames);
}

// Where frame-table entry i starts in the file.
std::size_t FrameOffset(const Bytes& file, int index) {
  std::size_t at = 128;
  for (int i = 0; i < index; ++i) at += Get32(file, at);
  return at;
}

// Damage past the first frame costs the frames it reaches and no more: the
// reader opens, holds the frames before the break, draws them as they were
// made and tells what it met.
TEST(FlcReader, DamagePastTheFirstFrameCutsTheTableThereOrEmptiesOneFrame) {
  const Bytes good = EightFrameFile();
  const std::size_t frame3 = FrameOffset(good, 3);
  const std::size_t frame5 = FrameOffset(good, 5);
  const std::size_t frame3Picture = frame3 + 16 + 6 + 7;  // after the colour chunk
  struct Case {
    const char* what;
    std::function<void(Bytes*)> spoil;
    FlcError damage;
    int frames;        // entries held
    int damagedFrame;  // -1 when no frame is marked
    bool frame3Drawn;  // frame 3 still has its picture
  };
  const Case cases[] = {
      {"sound", [](Bytes*) {}, FlcError::None, 8, -1, true},
      {"cut in the middle of frame 5", [&](Bytes* b) { b->resize(frame5 + 20); },
       FlcError::FrameOutsideFile, 5, -1, true},
      {"cut inside frame 5's header", [&](Bytes* b) { b->resize(frame5 + 7); },
       FlcError::FrameOutsideFile, 5, -1, true},
      {"more frames than the file holds", [](Bytes* b) { Set16(b, 6, 30); },
       FlcError::FrameOutsideFile, 8, -1, true},
      {"frame 5 smaller than its header", [&](Bytes* b) { Set32(b, frame5, 3); },
       FlcError::BadFrameSize, 5, -1, true},
      {"frame 5 size past the file", [&](Bytes* b) { Set32(b, frame5, 0xFFFFFFF0); },
       FlcError::FrameOutsideFile, 5, -1, true},
      {"frame 3 chunk smaller than its header", [&](Bytes* b) { Set32(b, frame3Picture, 5); },
       FlcError::ChunkTooSmall, 8, 3, false},
      {"frame 3 chunk past its frame", [&](Bytes* b) { Set32(b, frame3Picture, 0x10000); },
       FlcError::ChunkOutsideFrame, 8, 3, false},
      {"frame 3 holds fewer chunks than it says", [&](Bytes* b) { Set16(b, frame3 + 6, 3); },
       FlcError::ChunkOutsideFrame, 8, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes file = good;
    c.spoil(&file);
    CFlcFile flc;
    ASSERT_EQ(flc.OpenFromMemory(file), FlcError::None);
    EXPECT_TRUE(flc.IsOpen());
    EXPECT_EQ(flc.Damage(), c.damage);
    ASSERT_EQ(flc.FrameCount(), c.frames);
    Bytes pixels(4, 0);
    for (int i = 0; i < flc.FrameCount(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      EXPECT_EQ(flc.Frame(i).damaged, i == c.damagedFrame);
      EXPECT_FALSE(flc.Frame(i).empty);
      ASSERT_EQ(flc.DrawFrame(i, pixels), FlcError::None);
      // A frame that lost its picture keeps the one before it.
      const int colour = i == 3 && !c.frame3Drawn ? 3 : i + 1;
      EXPECT_EQ(pixels, Bytes(4, static_cast<std::uint8_t>(colour)));
    }
    // The colour chunk before a bad one still counts, for the frames after
    // it too.
    EXPECT_TRUE(flc.Frame(3).hasPalette);
    EXPECT_EQ(flc.GetPalette(4).Entry(4), Rgb(7, 8, 9));
    EXPECT_EQ(flc.DrawFrame(c.frames, pixels), FlcError::NoSuchFrame);
  }
}

// ---------------------------------------------------------------------------
// The writer, read back.

// A small deterministic generator for noise pictures.
struct Lcg {
  std::uint32_t state;
  std::uint8_t Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<std::uint8_t>(state >> 24);
  }
};

plat::Palette Ramp(int shift) {
  plat::Palette p;
  p.SetCount(256);
  for (int i = 0; i < 256; ++i) { p.SetEntry(i, Rgb(i, (i * 3 + shift) & 0xFF, 255 - i)); }
  return p;
}

// Writes the frames, reads the file back and checks that every frame
// decodes to its picture with its palette, and the ring frame to the first.
void ExpectRoundTrip(int width, int height, const std::vector<Bytes>& pictures,
                     const std::vector<plat::Palette>& palettes, CFlcFile* flc) {
  CFlcWriter writer(width, height, 55);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    ASSERT_EQ(writer.AddFrame(pictures[i], palettes[i]), FlcError::None);
  }
  const Bytes file = writer.Finish();
  ASSERT_EQ(flc->OpenFromMemory(file), FlcError::None);
  EXPECT_EQ(flc->Header().size, file.size());
  EXPECT_EQ(flc->Header().magic, kFlcMagic);
  EXPECT_EQ(flc->Header().frames, pictures.size());
  EXPECT_EQ(flc->SpeedMs(), 55);
  EXPECT_EQ(flc->Header().frame1Offset, 128u);
  EXPECT_EQ(flc->Header().frame2Offset, 128u + Get32(file, 128));
  ASSERT_EQ(flc->FrameCount(), static_cast<int>(pictures.size()) + 1);
  Bytes pixels(static_cast<std::size_t>(width * height), 0xEE);
  for (int i = 0; i < flc->FrameCount(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    const std::size_t source = static_cast<std::size_t>(i) % pictures.size();
    EXPECT_FALSE(flc->Frame(i).empty);
    ASSERT_EQ(flc->DrawFrame(i, pixels), FlcError::None);
    EXPECT_EQ(pixels, pictures[source]);
    EXPECT_EQ(flc->GetPalette(i), palettes[source]);
  }
}

TEST(FlcWriter, WritesAFileThatReadsBackFrameForFrameWithItsRingFrame) {
  // Odd width, so the last column takes its own opcode.
  const int w = 37, h = 23;
  Bytes first(w * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) first[static_cast<std::size_t>(y * w + x)] = (x / 4 + y) & 0xFF;
  }
  Bytes touched = first;  // a few pixels, the last column among them
  touched[5] = 200;
  touched[2 * w + w - 1] = 201;
  for (int x = 10; x < 30; ++x) touched[static_cast<std::size_t>(9 * w + x)] = 77;
  Bytes noise(w * h);
  Lcg lcg{7};
  for (auto& p : noise) p = lcg.Next();
  const std::vector<Bytes> pictures = {first, touched, touched, touched, noise, touched};
  const std::vector<plat::Palette> palettes = {Ramp(0), Ramp(0), Ramp(9),
                                               Ramp(9), Ramp(9), Ramp(9)};
  CFlcFile flc;
  ExpectRoundTrip(w, h, pictures, palettes, &flc);

  // Frame 1 is stored whole, later frames as changes: a delta for a few
  // pixels, a palette alone, an empty delta for no change at all, and a
  // whole picture where that is smaller than the delta.
  EXPECT_TRUE(flc.Frame(0).hasPalette);
  EXPECT_EQ(flc.Frame(0).pictureType, FlcChunk::ByteRun);
  EXPECT_EQ(flc.Frame(1).pictureType, FlcChunk::DeltaFlc);
  EXPECT_FALSE(flc.Frame(1).hasPalette);
  EXPECT_TRUE(flc.Frame(2).hasPalette);
  EXPECT_EQ(flc.PictureData(2).size(), 2u);  // no lines changed
  EXPECT_FALSE(flc.Frame(3).hasPalette);
  EXPECT_EQ(flc.Frame(4).pictureType, FlcChunk::ByteRun);
  EXPECT_TRUE(flc.Frame(6).hasPalette);  // the ring frame returns to the first palette
  EXPECT_FALSE(flc.Frame(6).empty);
}

TEST(FlcWriter, FirstFrameIsAPaletteChunkThenARunLengthPicture) {
  plat::Palette palette;
  palette.SetCount(2);
  palette.SetEntry(1, Rgb(10, 20, 30));
  CFlcWriter writer(2, 1, 70);
  ASSERT_EQ(writer.AddFrame(Bytes{1, 1}, palette), FlcError::None);
  const Bytes file = writer.Finish();
  const Bytes expectedFrame1 = {
      40,        0,    0, 0, 0xFA, 0xF1, 2,  0, 0, 0, 0, 0, 0, 0, 0, 0,  // frame header, two chunks
      14,        0,    0, 0, 4,    0,                                    // COLOR_256, 14 bytes
      1,         0,    1, 1, 10,   20,   30,  // entry 1 (entry 0 stays black)
      0,                                      // pad to an even size
      6 + 3 + 1, 0,    0, 0, 15,   0,         // BYTE_RUN, 10 bytes
      1,         0xFE, 1, 1,                  // one packet: literal 1 1
  };
  ASSERT_GE(file.size(), 128 + expectedFrame1.size());
  EXPECT_EQ(
      Bytes(file.begin() + 128, file.begin() + 128 + static_cast<long>(expectedFrame1.size())),
      expectedFrame1);
  EXPECT_EQ(Get16(file, 12), 8u);
  EXPECT_EQ(Get16(file, 14), 3u);
  // A single frame: frame 2 is the ring frame.
  EXPECT_EQ(Get32(file, 84), 128u + expectedFrame1.size());
}

TEST(FlcWriter, AWholeFrameIsStoredAsACompletePicture) {
  plat::Palette palette;
  palette.SetCount(2);
  palette.SetEntry(1, Rgb(10, 20, 30));
  Bytes picture(64 * 8, 0);
  CFlcWriter writer(64, 8, 70);
  ASSERT_EQ(writer.AddFrame(picture, palette), FlcError::None);
  picture[5] = 1;
  ASSERT_EQ(writer.AddFrame(picture, palette), FlcError::None);  // one pixel: a delta
  picture[6] = 1;
  ASSERT_EQ(writer.AddFrame(picture, palette, true), FlcError::None);  // a cut
  CFlcFile flc;
  ASSERT_EQ(flc.OpenFromMemory(writer.Finish()), FlcError::None);
  EXPECT_EQ(flc.Frame(1).pictureType, FlcChunk::DeltaFlc);
  EXPECT_EQ(flc.Frame(2).pictureType, FlcChunk::ByteRun);
  // A picture drawn over (text typed on it) is gone after the cut.
  Bytes pixels(64 * 8, 0);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(flc.DrawFrame(i, pixels), FlcError::None);
  pixels.assign(64 * 8, 0);
  pixels[100] = 7;
  ASSERT_EQ(flc.DrawFrame(2, pixels), FlcError::None);
  EXPECT_EQ(pixels, picture);
  EXPECT_EQ(flc.GetPalette(2).Entry(1), Rgb(10, 20, 30));
}

TEST(FlcWriter, IntroSizedAnimationReadsBack) {
  // 320 x 240 with a bar that moves and two far-apart pixels on a line above
  // it, so that column gaps wider than one packet's skip and line skips both
  // occur.
  const int w = 320, h = 240;
  std::vector<Bytes> pictures;
  std::vector<plat::Palette> palettes;
  Bytes picture(w * h, 3);
  for (int f = 0; f < 5; ++f) {
    for (int y = 40; y < 200; ++y) {
      for (int x = 0; x < 20; ++x) picture[static_cast<std::size_t>(y * w + f * 30 + x)] = 9;
    }
    picture[static_cast<std::size_t>(20 * w + 1)] = static_cast<std::uint8_t>(f);
    picture[static_cast<std::size_t>(20 * w + 300)] = static_cast<std::uint8_t>(f + 1);
    pictures.push_back(picture);
    palettes.push_back(Ramp(f / 2));
  }
  CFlcFile flc;
  ExpectRoundTrip(w, h, pictures, palettes, &flc);
  EXPECT_EQ(flc.Frame(3).pictureType, FlcChunk::DeltaFlc);
}

TEST(FlcWriter, RefusesPicturesThatDoNotFit) {
  const plat::Palette palette = Ramp(0);
  CFlcWriter writer(4, 2, 70);
  EXPECT_TRUE(writer.Finish().empty());
  EXPECT_EQ(writer.AddFrame(Bytes(7, 0), palette), FlcError::WrongBufferSize);
  EXPECT_EQ(writer.AddFrame(Bytes(9, 0), palette), FlcError::WrongBufferSize);
  EXPECT_EQ(writer.FrameCount(), 0);
  EXPECT_TRUE(writer.Finish().empty());
  CFlcWriter none(0, 2, 70);
  EXPECT_EQ(none.AddFrame({}, palette), FlcError::BadSize);
  CFlcWriter huge(kFlcMaxSide + 1, 1, 70);
  EXPECT_EQ(huge.AddFrame(Bytes(kFlcMaxSide + 1, 0), palette), FlcError::BadSize);
}

}  // namespace
