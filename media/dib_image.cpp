/*
 * CDibImage keeps a picture as a DIB block: the BMP file image minus its 14-byte file header, i.e.
 * info or core header, colour table and pixel rows. LoadFromFile, LoadFromPack and LoadFromMemory
 * each read such a block; Adopt checks it with ParseDib, turns it bottom-up and copies the layout
 * into the members. It can then rewrite 24-bit pixels into a mask or swap one colour. Realize
 * turns the block into a plat::Surface, and every draw method brackets its blits with BeginDraw
 * and EndDraw, which move that surface between deviceSurface_ and savedBits_ according to
 * economyMode_. The pixel accessors work on the kept block, and DiscardDib can drop it once the
 * surface exists.
 */
#include "media/dib_image.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <utility>

#include "media/bmp_writer.h"
#include "platform/little_endian.h"

namespace {

// Every block this class keeps starts after a file header of this size, so offsets inside the
// block never count it.
constexpr std::size_t kFileHeaderBytes = 14;
// Core headers carry width and height as unsigned 16-bit fields and use 3-byte colour table
// entries.
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;
// The later info header versions (up to the 124-byte one) begin with the same
// 40 bytes; painting programs still write them, so we read those too.
constexpr std::uint32_t kLargestInfoHeaderBytes = 124;
constexpr std::uint32_t kUncompressed = 0;
// Coordinates and extents beyond this are nonsense from a caller; refusing
// them keeps every sum below far from overflowing.
constexpr int kMaxCoordinate = 1 << 24;

std::uint32_t Get16(const std::uint8_t* p) { return plat::GetLe16(p); }
std::uint32_t Get32(const std::uint8_t* p) { return plat::GetLe32(p); }
using plat::PutLe16;
using plat::PutLe32;

// Rows are padded to whole 32-bit words: a 5-pixel 24-bit row is 120 bits, and (120 + 31) / 32 * 4
// gives 16 bytes.
std::size_t StrideFor(int width, int bitCount) {
  return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount) + 31) / 32 * 4;
}

// What a DIB block holds, worked out once from its header and checked against
// the block's size.
struct DibLayout {
  // The first 32-bit word of the block; it tells core headers from info headers and is where the
  // colour table starts.
  std::uint32_t headerSize = 0;
  bool core = false;
  int width = 0;
  int height = 0;
  // True only for info headers with a negative height; Adopt turns such blocks bottom-up before
  // keeping them.
  bool topDown = false;
  int bitCount = 0;
  // Table entries, from biClrUsed when set, else 2^bitCount for up to 8 bits, else none.
  int colourCount = 0;
  std::size_t stride = 0;
  // Offset of the pixels within the block; bfOffBits from the file header is not used, so pixels
  // must follow the table directly.
  std::size_t bitsOffset = 0;
  std::size_t pixelBytes = 0;
};

// Fills *out only when every check passes; any failure returns false and leaves *out untouched.
bool ParseDib(const std::uint8_t* block, std::size_t size, DibLayout* out) {
  // The header size word must be present before anything can be chosen from it.
  if (size < 4) return false;
  DibLayout l;
  l.headerSize = Get32(block);
  long long width = 0;
  long long height = 0;
  std::uint32_t sizeImage = 0;
  std::uint32_t clrUsed = 0;
  if (l.headerSize == kCoreHeaderBytes) {
    if (size < kCoreHeaderBytes) return false;
    l.core = true;
    // Core sizes are unsigned, so a core picture is never top-down.
    width = Get16(block + 4);
    height = Get16(block + 6);
    l.bitCount = static_cast<int>(Get16(block + 10));
  } else if (l.headerSize >= kInfoHeaderBytes && l.headerSize <= kLargestInfoHeaderBytes) {
    if (size < l.headerSize) return false;
    // Info sizes are read as signed 32-bit values so that a negative height survives for the
    // top-down test below.
    width = static_cast<std::int32_t>(Get32(block + 4));
    height = static_cast<std::int32_t>(Get32(block + 8));
    l.bitCount = static_cast<int>(Get16(block + 14));
    // Run-length and bit-field pictures are not in the game's data; rather
    // than guess at them we refuse them.
    if (Get32(block + 16) != kUncompressed) return false;
    sizeImage = Get32(block + 20);
    clrUsed = Get32(block + 32);
  } else {
    return false;
  }
  // Height is held in a long long, so even INT32_MIN negates without overflow.
  if (height < 0) {
    l.topDown = true;
    height = -height;
  }
  if (width < 1 || height < 1 || width > CDibImage::kMaxSide || height > CDibImage::kMaxSide) {
    return false;
  }
  l.width = static_cast<int>(width);
  l.height = static_cast<int>(height);
  switch (l.bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      break;
    default:
      return false;
  }
  // An explicit count is used even for 16, 24 and 32 bits; the table then sits between header and
  // pixels and is skipped.
  if (clrUsed != 0) {
    if (clrUsed > 256) return false;
    l.colourCount = static_cast<int>(clrUsed);
  } else {
    l.colourCount = l.bitCount <= 8 ? (1 << l.bitCount) : 0;
  }
  // Core tables hold 3-byte BGR entries, info tables 4-byte BGR plus a reserved byte.
  std::size_t tableBytes = static_cast<std::size_t>(l.colourCount) * (l.core ? 3 : 4);
  l.bitsOffset = l.headerSize + tableBytes;
  // The table must lie wholly inside the block before the pixel checks below.
  if (l.bitsOffset > size) return false;
  l.stride = StrideFor(l.width, l.bitCount);
  std::size_t needed = l.stride * static_cast<std::size_t>(l.height);
  // A zero biSizeImage means "work it out". A larger one than the rows need
  // (some writers pad the end) is fine as long as the bytes are there.
  l.pixelBytes = sizeImage == 0 ? needed : sizeImage;
  if (l.pixelBytes < needed) return false;
  // bitsOffset is already known to be at most size, so this subtraction cannot wrap.
  if (l.pixelBytes > size - l.bitsOffset) return false;
  *out = l;
  return true;
}

// Turns a top-down DIB into the usual bottom-up one in place, so that the rest
// of the class (and SaveToFile) only ever sees one row order.
void MakeBottomUp(std::uint8_t* block, const DibLayout& l) {
  // Swaps row pairs from both ends inward; with height 3 rows 0 and 2 swap and row 1 stays.
  std::uint8_t* bits = block + l.bitsOffset;
  for (int top = 0, bottom = l.height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(bits + static_cast<std::size_t>(top) * l.stride,
                     bits + static_cast<std::size_t>(top + 1) * l.stride,
                     bits + static_cast<std::size_t>(bottom) * l.stride);
  }
  // The height field is rewritten positive so the block now describes itself as bottom-up, which
  // SaveToFile relies on.
  PutLe32(block + 8, static_cast<std::uint32_t>(l.height));
}

// Uses nothrow new so callers see a null pointer and report ImageNoMemory; zero bytes still
// allocates one so success is never null.
std::unique_ptr<std::uint8_t[]> Allocate(std::size_t bytes) {
  return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[bytes == 0 ? 1 : bytes]);
}

bool IsBm(const std::uint8_t* header) { return header[0] == 'B' && header[1] == 'M'; }

// Reads a BMP file image of `size` bytes from the file's current position
// into a new DIB block (everything after the 14-byte file header).
ImageResult ReadBmpImage(std::FILE* file, long size, std::unique_ptr<std::uint8_t[]>* block,
                         std::size_t* blockBytes) {
  // A member shorter than a file header is checked first: reading 14 bytes
  // anyway would run into whatever follows it in the pack.
  if (size < static_cast<long>(kFileHeaderBytes)) return ImageCannotRead;
  // The 14-byte file header is read and checked, then dropped; only what follows it is kept.
  std::uint8_t header[kFileHeaderBytes];
  if (std::fread(header, 1, sizeof header, file) != sizeof header) return ImageCannotRead;
  if (!IsBm(header)) return ImageNotBitmap;
  // The size limit is checked after the signature so that a non-BMP member reports ImageNotBitmap
  // rather than a read failure.
  if (size > CDibImage::kMaxFileBytes) return ImageCannotRead;
  std::size_t bytes = static_cast<std::size_t>(size) - kFileHeaderBytes;
  std::unique_ptr<std::uint8_t[]> data = Allocate(bytes);
  if (!data) return ImageNoMemory;
  // Exactly size minus 14 bytes are read; a short read fails and block and blockBytes stay
  // untouched.
  if (std::fread(data.get(), 1, bytes, file) != bytes) return ImageCannotRead;
  *block = std::move(data);
  *blockBytes = bytes;
  return ImageLoaded;
}

// True only when every value lies within plus or minus kMaxCoordinate; an empty list passes.
bool Sane(std::initializer_list<int> values) {
  return std::all_of(values.begin(), values.end(),
                     [](int v) { return v >= -kMaxCoordinate && v <= kMaxCoordinate; });
}

// Reads 5-5-5 pixels, ignoring the top bit; each 5-bit channel has its top bits repeated below, so
// 31 gives 255, 16 gives 132 and 0 gives 0.
plat::Colour Expand5(std::uint32_t v16) {
  auto five = [](std::uint32_t c) { return static_cast<int>((c << 3) | (c >> 2)); };
  return plat::Rgb(five((v16 >> 10) & 31), five((v16 >> 5) & 31), five(v16 & 31));
}

}  // namespace

// The Intro variant runs in economy mode: its realised surface is kept only in savedBits_ between
// draws.
CDibImage::CDibImage(DibVariant variant)
    : variant_(variant), economyMode_(variant == DibVariant::Intro) {}

CDibImage::CDibImage(CDibImage&&) noexcept = default;
CDibImage& CDibImage::operator=(CDibImage&&) noexcept = default;
CDibImage::~CDibImage() = default;

// Every load starts with this, so a failed load leaves an empty image rather than a mix of the old
// one and the new one.
void CDibImage::Clear() {
  deviceSurface_.reset();
  savedBits_ = plat::Surface{};
  dib_.reset();
  dibBytes_ = 0;
  width_ = height_ = 0;
  stride_ = 0;
  headerSize_ = 0;
  coreHeader_ = false;
  bitCount_ = 0;
  colourCount_ = 0;
  pixelBytes_ = 0;
  imagePalette_.reset();
}

// --- surfaces ----------------------------------------------------------------

const plat::Surface* CDibImage::BeginDraw(plat::Surface* /*dc*/) {
  // In economy mode the drawing surface exists only between BeginDraw and EndDraw and is made
  // again from savedBits_ each time; returns null when neither surface is held.
  if (!deviceSurface_ && !savedBits_.Empty()) deviceSurface_ = savedBits_;
  return DeviceSurface();
}

void CDibImage::EndDraw() {
  // Outside economy mode the surface stays in deviceSurface_ until the next Realize or Clear.
  if (economyMode_) deviceSurface_.reset();
}

const plat::Surface* CDibImage::DeviceSurface() const {
  return deviceSurface_ ? &*deviceSurface_ : nullptr;
}

// Falls back to savedBits_, which may be empty when nothing has been realised.
plat::Surface CDibImage::MakeDeviceBitmap() const {
  if (deviceSurface_) return *deviceSurface_;
  return savedBits_;
}

void CDibImage::DeleteSurface() {
  // The drawing surface and the bitmap it draws from are one object here.
  // Deleting only the surface never made an image undrawable (the next draw
  // makes a new one for the same bitmap), so there is nothing to drop.
}

// Converts the kept DIB to screen colours; dc is not used, and without a DIB the surfaces are left
// as they are.
void CDibImage::Realize(plat::Surface* /*dc*/) {
  if (!dib_) return;
  // The last realisation's pixels are all overwritten, so their storage is
  // used again when the size has not changed (the shield halo is realised
  // on every move).
  plat::Surface surface;
  // Whichever member holds the last realisation gives up its storage, so at most one surface
  // exists after this call.
  if (deviceSurface_) {
    surface = std::move(*deviceSurface_);
  } else {
    surface = std::move(savedBits_);
  }
  if (surface.Width() != width_ || surface.Height() != height_) surface.Resize(width_, height_);

  // Indexed pictures go through a full 256-entry table: indices past the
  // colour count come out black.
  std::array<plat::Colour, 256> lut{};
  const std::uint8_t* table = dib_.get() + headerSize_;
  int entryBytes = coreHeader_ ? 3 : 4;
  for (int i = 0; i < colourCount_; ++i) {
    const std::uint8_t* e = table + static_cast<std::size_t>(i) * entryBytes;
    // Table entries are stored blue, green, red.
    lut[static_cast<std::size_t>(i)] = plat::Rgb(e[2], e[1], e[0]);
  }

  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* row = StoredRow(y);
    plat::Colour* out = surface.Row(y);
    const std::size_t w = static_cast<std::size_t>(width_);
    switch (bitCount_) {
      case 1:
        // Bits are packed most significant first: x = 10 reads byte 1, shifted right by 7 - 2 = 5.
        for (std::size_t x = 0; x < w; ++x) out[x] = lut[(row[x >> 3] >> (7 - (x & 7))) & 1];
        break;
      case 4:
        // The high nibble holds the even pixel: x = 4 takes byte 2 >> 4, x = 5 takes byte 2 & 15.
        for (std::size_t x = 0; x < w; ++x) out[x] = lut[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
        break;
      case 8:
        for (std::size_t x = 0; x < w; ++x) out[x] = lut[row[x]];
        break;
      case 16:
        for (std::size_t x = 0; x < w; ++x) out[x] = Expand5(Get16(row + 2 * x));
        break;
      case 24:
        for (std::size_t x = 0; x < w; ++x)
          out[x] = plat::Rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        break;
      case 32:
        for (std::size_t x = 0; x < w; ++x)
          out[x] = plat::Rgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
        break;
      default:
        std::fill(out, out + w, plat::Colour{0});
        break;
    }
  }

  // Cleared before the result is stored, so the surface lives in exactly one of the two members.
  savedBits_ = plat::Surface{};
  if (economyMode_) {
    deviceSurface_.reset();
    savedBits_ = std::move(surface);
  } else {
    deviceSurface_ = std::move(surface);
  }
}

// --- loading and saving --------------------------------------------------------

ImageResult CDibImage::LoadFromFile(plat::Surface* dc, const std::string& path, bool makeMask,
                                    std::uint32_t maskKey, bool recolour, std::uint32_t from,
                                    std::uint32_t to, bool discard) {
  // Clear comes first, so even a missing file leaves the image empty.
  Clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return ImageCannotOpen;
  long length = -1;
  // The file length comes from seeking to the end; if seek or ftell fails, length stays -1 and the
  // load reports ImageCannotRead.
  if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
  std::unique_ptr<std::uint8_t[]> block;
  std::size_t blockBytes = 0;
  ImageResult result = ImageCannotRead;
  if (length >= 0 && std::fseek(file, 0, SEEK_SET) == 0) {
    result = ReadBmpImage(file, length, &block, &blockBytes);
  }
  // The file is closed before the block is parsed, whatever the outcome of the read.
  std::fclose(file);
  if (result != ImageLoaded) return result;
  return Adopt(std::move(block), blockBytes, dc, makeMask, maskKey, recolour, from, to, discard);
}

ImageResult CDibImage::LoadFromPack(plat::Surface* dc, std::FILE* file, long position, long size,
                                    bool makeMask, bool discard) {
  Clear();
  if (file == nullptr) return ImageCannotOpen;
  // Unlike the file loader this one does not own the FILE; it only seeks to position and leaves it
  // open.
  if (position < 0 || std::fseek(file, position, SEEK_SET) != 0) return ImageCannotRead;
  std::unique_ptr<std::uint8_t[]> block;
  std::size_t blockBytes = 0;
  // size is the member's length in the pack; exactly that many bytes are consumed and nothing past
  // them is read.
  ImageResult result = ReadBmpImage(file, size, &block, &blockBytes);
  if (result != ImageLoaded) return result;
  // The intro realises its pictures and never looks at their pixels again.
  if (variant_ == DibVariant::Intro) discard = true;
  return Adopt(std::move(block), blockBytes, dc, makeMask, 0, false, 0, 0, discard);
}

ImageResult CDibImage::LoadFromMemory(plat::Surface* dc, const std::uint8_t* bytes,
                                      std::size_t size, bool makeMask, std::uint32_t maskKey,
                                      bool recolour, std::uint32_t from, std::uint32_t to,
                                      bool discard) {
  Clear();
  // At least a whole file header is needed before the signature can be checked.
  if (bytes == nullptr || size < kFileHeaderBytes) return ImageCannotRead;
  if (!IsBm(bytes)) return ImageNotBitmap;
  if (size > static_cast<std::size_t>(kMaxFileBytes)) return ImageCannotRead;
  std::size_t blockBytes = size - kFileHeaderBytes;
  std::unique_ptr<std::uint8_t[]> block = Allocate(blockBytes);
  if (!block) return ImageNoMemory;
  // The bytes are copied, so the caller's buffer may be freed as soon as this returns.
  std::memcpy(block.get(), bytes + kFileHeaderBytes, blockBytes);
  return Adopt(std::move(block), blockBytes, dc, makeMask, maskKey, recolour, from, to, discard);
}

ImageResult CDibImage::LoadFromResource(plat::Surface* /*dc*/, int /*resourceId*/,
                                        bool /*makeMask*/, std::uint32_t /*maskKey*/,
                                        bool /*recolour*/, std::uint32_t /*from*/,
                                        std::uint32_t /*to*/, bool /*discard*/) {
  // There are no bitmap resources linked into our programs: every picture
  // ships in the pack or as a loose file. "Not found" is the honest answer.
  Clear();
  // Every argument is ignored and the image is left cleared.
  return ImageCannotOpen;
}

// Takes ownership of a block holding everything after the file header; on a parse failure the
// block is freed and the image stays as the caller's Clear left it.
ImageResult CDibImage::Adopt(std::unique_ptr<std::uint8_t[]> block, std::size_t size,
                             plat::Surface* dc, bool makeMask, std::uint32_t maskKey, bool recolour,
                             std::uint32_t from, std::uint32_t to, bool discard) {
  DibLayout l;
  if (!ParseDib(block.get(), size, &l)) return ImageCannotRead;
  // Must run before the layout is stored, since every later row access assumes bottom-up rows.
  if (l.topDown) MakeBottomUp(block.get(), l);
  dib_ = std::move(block);
  dibBytes_ = size;
  width_ = static_cast<std::uint16_t>(l.width);
  height_ = static_cast<std::uint16_t>(l.height);
  stride_ = static_cast<int>(l.stride);
  headerSize_ = static_cast<int>(l.headerSize);
  coreHeader_ = l.core;
  bitCount_ = l.bitCount;
  colourCount_ = l.colourCount;
  pixelBytes_ = l.pixelBytes;

  // The mask runs before the recolouring, so with both set only the mask's pure white and black
  // can match from; both act on 24-bit pictures only.
  if (makeMask) MakeMask(maskKey);
  if (recolour) ReplaceColour(from, to);
  BuildPalette();
  // Without a dc nothing is realised, and draws return 0 until Realize is called.
  if (dc != nullptr) Realize(dc);
  EndDraw();
  // After this only the realised surface and the size remain; with no dc and discard set, draws
  // return 0.
  if (discard) DiscardDib();
  return ImageLoaded;
}

// width_, height_, stride_ and the surfaces are kept, so drawing and size queries still work after
// the pixels are gone.
void CDibImage::DiscardDib() {
  dib_.reset();
  dibBytes_ = 0;
  headerSize_ = 0;
  coreHeader_ = false;
  bitCount_ = 0;
  colourCount_ = 0;
  pixelBytes_ = 0;
  imagePalette_.reset();
}

// Rebuilt from the colour table on every load; pictures without a table get no palette.
void CDibImage::BuildPalette() {
  imagePalette_.reset();
  if (!dib_ || colourCount_ == 0) return;
  plat::Palette palette;
  palette.SetCount(colourCount_);
  const std::uint8_t* table = dib_.get() + headerSize_;
  int entryBytes = coreHeader_ ? 3 : 4;
  for (int i = 0; i < colourCount_; ++i) {
    const std::uint8_t* e = table + static_cast<std::size_t>(i) * entryBytes;
    // The fourth field of each entry is always 0; the table's reserved byte is not copied.
    palette.SetEntry(i, plat::PaletteEntry{e[2], e[1], e[0], 0});
  }
  imagePalette_ = std::make_unique<plat::Palette>(palette);
}

// Writes a fresh 14-byte file header in front of the kept block; returns 1 on success and 0
// without a DIB or on a write failure.
int CDibImage::SaveToFile(const std::string& path) const {
  if (!dib_) return 0;
  // pixelBytes_ keeps any padding a larger biSizeImage declared, so those bytes are written back
  // too.
  std::size_t dibSize = GetDibSize();
  std::vector<std::uint8_t> file(kFileHeaderBytes + dibSize);
  file[0] = 'B';
  file[1] = 'M';
  PutLe32(&file[2], static_cast<std::uint32_t>(file.size()));
  // The pixel offset is recomputed from the block rather than taken from the loaded file.
  PutLe32(&file[10], static_cast<std::uint32_t>(kFileHeaderBytes + GetBitsOffset()));
  std::memcpy(&file[kFileHeaderBytes], dib_.get(), dibSize);
  return WriteFileAtomically(path, file) ? 1 : 0;
}

// Copies the bitmap pixel by pixel into a new 24-bit DIB, then realises it; dc is only handed to
// Realize.
void CDibImage::CaptureBitmap(plat::Surface* dc, const plat::Surface& bitmap) {
  if (!CreateBlank24(bitmap.Width(), bitmap.Height())) {
    // When the blank DIB cannot be made, the old picture is dropped as well.
    Clear();
    return;
  }
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) SetPixelColour(x, y, bitmap.Row(y)[x]);
  }
  Realize(dc);
  EndDraw();
}

// --- drawing -----------------------------------------------------------------

int CDibImage::SourceYForOr(int sy, int sh) const {
  // Sprites are laid out by their rows from the bottom of the picture.
  return height_ != 0 ? height_ - sy - sh : sy;
}

// For width 100, height 100, sy 10, sh 20 the Or rows start at 100 - 10 - 20 = 70; Intro And draws
// keep row 10.
int CDibImage::SourceYForAnd(int sy, int sh) const {
  if (variant_ == DibVariant::Intro) return sy;
  return SourceYForOr(sy, sh);
}

// Every BeginDraw is paired with an EndDraw, even on the path that draws nothing, so economy mode
// never leaves a surface behind.
int CDibImage::CombineDraw(plat::Surface& dc, int x, int y, int dw, int dh, int sx, int syTop,
                           int sw, int sh, plat::Rop rop) {
  const plat::Surface* surface = BeginDraw(&dc);
  if (surface == nullptr) {
    EndDraw();
    return 0;
  }
  plat::StretchBlit(dc, x, y, dw, dh, *surface, sx, syTop, sw, sh, rop);
  EndDraw();
  return 1;
}

int CDibImage::Draw(plat::Surface& dc, int x, int y, int dw, int dh, int sx, int sy, int sw,
                    int sh) {
  // A -1 argument takes the default: the whole picture at its own size, from its top-left corner.
  if (dw == -1) dw = width_;
  if (dh == -1) dh = height_;
  if (sx == -1) sx = 0;
  if (sy == -1) sy = 0;
  if (sw == -1) sw = width_;
  if (sh == -1) sh = height_;
  // Range checks run after the defaults are filled in, so a -1 is never tested raw.
  if (!Sane({x, y, dw, dh, sx, sy, sw, sh})) return 0;
  return CombineDraw(dc, x, y, dw, dh, sx, sy, sw, sh, plat::Rop::Copy);
}

int CDibImage::DrawOr(plat::Surface& dc, int x, int y, int dw, int dh, int sx, int sy, int sw,
                      int sh) {
  if (sx == -1) sx = 0;
  if (sy == -1) sy = 0;
  if (sw == -1) sw = width_;
  if (sh == -1) sh = height_;
  if (!Sane({x, y, dw, dh, sx, sy, sw, sh})) return 0;
  // The source rectangle is counted from the bottom of the picture; see SourceYForOr.
  return CombineDraw(dc, x, y, dw, dh, sx, SourceYForOr(sy, sh), sw, sh, plat::Rop::Or);
}

int CDibImage::DrawAnd(plat::Surface& dc, int x, int y, int dw, int dh, int sx, int sy, int sw,
                       int sh) {
  if (sx == -1) sx = 0;
  if (sy == -1) sy = 0;
  if (sw == -1) sw = width_;
  if (sh == -1) sh = height_;
  if (!Sane({x, y, dw, dh, sx, sy, sw, sh})) return 0;
  // And draws pick their rows by variant; DrawMasked uses the same choice so mask and picture line
  // up.
  return CombineDraw(dc, x, y, dw, dh, sx, SourceYForAnd(sy, sh), sw, sh, plat::Rop::And);
}

// Repeats the whole surface from (x, y) across the target; returns 0 when there is no surface or
// the values are out of range.
int CDibImage::DrawTiled(plat::Surface& dc, int x, int y, int w, int h) {
  if (!Sane({x, y, w, h})) return 0;
  const plat::Surface* surface = BeginDraw(&dc);
  if (surface == nullptr || surface->Empty()) {
    EndDraw();
    return 0;
  }
  long long tw = surface->Width();
  long long th = surface->Height();
  // Tiles wholly left of or above the target change nothing; start at the
  // first one that reaches into it so that a far-off origin costs no time.
  auto firstVisible = [](long long origin, long long tile) {
    // Index of the first tile whose right or bottom edge passes 0: origin -250, tile 100 gives
    // (250 - 100) / 100 + 1 = 2, a tile at -50; origin -200 gives 2, a tile at 0.
    return origin + tile > 0 ? 0 : (-origin - tile) / tile + 1;
  };
  // Tiling stops at the end of the rectangle or of dc, whichever comes first; long long keeps x +
  // w from overflowing.
  long long endX = std::min<long long>(static_cast<long long>(x) + w, dc.Width());
  long long endY = std::min<long long>(static_cast<long long>(y) + h, dc.Height());
  for (long long cy = y + firstVisible(y, th) * th; cy < endY; cy += th) {
    for (long long cx = x + firstVisible(x, tw) * tw; cx < endX; cx += tw) {
      plat::Blit(dc, static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(tw),
                 static_cast<int>(th), *surface, 0, 0, plat::Rop::Copy);
    }
  }
  EndDraw();
  return 1;
}

int CDibImage::DrawMasked(plat::Surface& dc, CDibImage& mask, int x, int y, int dw, int dh, int sx,
                          int sy, int sw, int sh) {
  if (dw == -1) dw = width_;
  if (dh == -1) dh = height_;
  if (sx == -1) sx = 0;
  if (sy == -1) sy = 0;
  if (sw == -1) sw = width_;
  if (sh == -1) sh = height_;
  if (!Sane({x, y, dw, dh, sx, sy, sw, sh})) return 0;

  // Both images are begun here and ended below in the opposite order, whichever branch is taken.
  const plat::Surface* picture = BeginDraw(&dc);
  const plat::Surface* maskSurface = mask.BeginDraw(&dc);
  int drawn = 0;
  // A zero or negative target size draws nothing and returns 0, as does a picture with no surface;
  // a missing mask surface does not stop the draw.
  if (picture != nullptr && dw > 0 && dh > 0) {
    drawn = 1;
    // Only the part of the target rectangle inside dc can change, so the
    // scratch pictures cover just that part; (ox, oy) is where it starts
    // inside the full rectangle.
    plat::Rect clip = plat::Rect{x, y, dw, dh}.Intersect(dc.Bounds());
    if (!clip.Empty()) {
      int ox = clip.x - x;
      int oy = clip.y - y;
      // The scratch starts as a copy of the background, so the masked sprite is built off-screen
      // and written back in a single blit.
      plat::Surface scratch(clip.w, clip.h);
      plat::Blit(scratch, 0, 0, clip.w, clip.h, dc, clip.x, clip.y);
      if (dw == sw && dh == sh) {
        // The mask's rows are picked as DrawAnd picks them and the picture
        // uses the very same rows, so the two line up.
        if (maskSurface != nullptr) {
          // Negative offsets place the full target rectangle so that only its clipped part lands
          // in the scratch.
          plat::Blit(scratch, -ox, -oy, sw, sh, *maskSurface, sx, mask.SourceYForAnd(sy, sh),
                     plat::Rop::And);
        }
        plat::Blit(scratch, -ox, -oy, sw, sh, *picture, sx, SourceYForAnd(sy, sh), plat::Rop::Or);
      } else {
        // Stretched sprite: the picture's top-left sw x sh goes to dw x dh;
        // the mask applies at its own size from the corner, and where it does
        // not reach the black scratch lets the sprite cover the background.
        plat::Surface sprite(clip.w, clip.h);
        plat::StretchBlit(sprite, -ox, -oy, dw, dh, *picture, 0, 0, sw, sh);
        plat::Surface holes(clip.w, clip.h);
        if (maskSurface != nullptr) {
          plat::Blit(holes, -ox, -oy, maskSurface->Width(), maskSurface->Height(), *maskSurface, 0,
                     0);
        }
        // The background is cleared where the mask is black, and the stretched sprite is then ORed
        // in.
        plat::Blit(scratch, 0, 0, clip.w, clip.h, holes, 0, 0, plat::Rop::And);
        plat::Blit(scratch, 0, 0, clip.w, clip.h, sprite, 0, 0, plat::Rop::Or);
      }
      // Only the clipped part of dc is written back.
      plat::Blit(dc, clip.x, clip.y, clip.w, clip.h, scratch, 0, 0);
    }
  }
  mask.EndDraw();
  EndDraw();
  return drawn;
}

// The target is replaced by mask OR picture; the background under it is never read.
int CDibImage::DrawOverMask(plat::Surface& dc, CDibImage& mask, int x, int y, int w, int h, int sx,
                            int sy) {
  if (!Sane({x, y, w, h, sx, sy})) return 0;
  const plat::Surface* picture = BeginDraw(&dc);
  const plat::Surface* maskSurface = mask.BeginDraw(&dc);
  int drawn = 0;
  if (picture != nullptr && w > 0 && h > 0) {
    drawn = 1;
    plat::Rect clip = plat::Rect{x, y, w, h}.Intersect(dc.Bounds());
    if (!clip.Empty()) {
      int ox = clip.x - x;
      int oy = clip.y - y;
      plat::Surface scratch(clip.w, clip.h);
      if (maskSurface != nullptr) {
        plat::Blit(scratch, -ox, -oy, maskSurface->Width(), maskSurface->Height(), *maskSurface, 0,
                   0);
      }
      // Unlike DrawOr, sy is used as given, with no bottom-up flip.
      plat::Blit(scratch, -ox, -oy, w, h, *picture, sx, sy, plat::Rop::Or);
      plat::Blit(dc, clip.x, clip.y, clip.w, clip.h, scratch, 0, 0);
    }
  }
  mask.EndDraw();
  EndDraw();
  return drawn;
}

// --- the kept DIB --------------------------------------------------------------

const std::uint8_t* CDibImage::StoredRow(int y) const {
  // Rows are stored bottom-up.
  return dib_.get() + GetBitsOffset() +
         static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(stride_);
}

// The writable form reuses the const one, so the bottom-up row arithmetic lives in one place.
std::uint8_t* CDibImage::StoredRow(int y) {
  return const_cast<std::uint8_t*>(std::as_const(*this).StoredRow(y));
}

// Returns the colour index for 8-bit pictures and a DibRgb value for 24-bit ones; every other
// case, out-of-range points included, returns 0.
std::uint32_t CDibImage::GetPixel(int x, int y) const {
  if (!dib_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const std::uint8_t* row = StoredRow(y);
  std::size_t ux = static_cast<std::size_t>(x);
  if (bitCount_ == 8) return row[ux];
  if (bitCount_ == 24) return DibRgb(row[3 * ux + 2], row[3 * ux + 1], row[3 * ux]);
  return 0;
}

std::uint32_t CDibImage::GetPaletteColour(int i) const {
  if (!dib_ || i < 0 || i >= colourCount_) return 0;
  const std::uint8_t* e =
      dib_.get() + headerSize_ + static_cast<std::size_t>(i) * (coreHeader_ ? 3 : 4);
  return DibRgb(e[2], e[1], e[0]);
}

// The same sum as ParseDib's bitsOffset, so it points at the pixels of loaded and blank blocks
// alike.
std::size_t CDibImage::GetBitsOffset() const {
  if (!dib_) return 0;
  return static_cast<std::size_t>(headerSize_) +
         static_cast<std::size_t>(colourCount_) * (coreHeader_ ? 3 : 4);
}

std::uint8_t* CDibImage::GetBits() { return dib_ ? dib_.get() + GetBitsOffset() : nullptr; }

const std::uint8_t* CDibImage::GetBits() const {
  return dib_ ? dib_.get() + GetBitsOffset() : nullptr;
}

// Header, table and pixel bytes: the block less any bytes past pixelBytes_.
std::size_t CDibImage::GetDibSize() const { return dib_ ? GetBitsOffset() + pixelBytes_ : 0; }

int CDibImage::GetBitCount() const { return dib_ ? bitCount_ : 0; }

int CDibImage::GetColourCount() const { return dib_ ? colourCount_ : 0; }

// Covers stride times height bytes, padding included, but not any extra bytes a larger biSizeImage
// declared.
void CDibImage::FillBits(std::uint8_t value) {
  if (!dib_) return;
  std::memset(GetBits(), value, static_cast<std::size_t>(stride_) * height_);
}

std::uint8_t* CDibImage::RowAddress(int y) {
  if (!dib_ || y < 0 || y >= height_) return nullptr;
  // 1-, 4- and 32-bit pictures give no row address; callers get null as for a bad row.
  if (bitCount_ != 8 && bitCount_ != 16 && bitCount_ != 24) return nullptr;
  return StoredRow(y);
}

// Pixels of the key colour become white and all others black, the form the And draws expect of a
// mask.
void CDibImage::MakeMask(std::uint32_t key) {
  if (!dib_ || bitCount_ != 24) return;
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* p = StoredRow(y);
    for (int x = 0; x < width_; ++x, p += 3) {
      std::uint8_t v = DibRgb(p[2], p[1], p[0]) == key ? 0xFF : 0x00;
      p[0] = p[1] = p[2] = v;
    }
  }
}

void CDibImage::ReplaceColour(std::uint32_t from, std::uint32_t to) {
  if (!dib_ || bitCount_ != 24) return;
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* p = StoredRow(y);
    for (int x = 0; x < width_; ++x, p += 3) {
      if (DibRgb(p[2], p[1], p[0]) != from) continue;
      // The low byte of to goes to the blue position and the next two to green and red.
      p[0] = static_cast<std::uint8_t>(to);
      p[1] = static_cast<std::uint8_t>(to >> 8);
      p[2] = static_cast<std::uint8_t>(to >> 16);
    }
  }
}

// Replaces the image's DIB with a zeroed, all-black 24-bit one without colour table; the surfaces
// are left as they are.
bool CDibImage::CreateBlank24(int width, int height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
  std::size_t stride = StrideFor(width, 24);
  std::size_t pixels = stride * static_cast<std::size_t>(height);
  // No file header and no colour table: the pixels follow the 40-byte header directly.
  std::size_t bytes = kInfoHeaderBytes + pixels;
  std::unique_ptr<std::uint8_t[]> block = Allocate(bytes);
  if (!block) return false;
  std::memset(block.get(), 0, bytes);
  std::uint8_t* h = block.get();
  PutLe32(h + 0, kInfoHeaderBytes);
  PutLe32(h + 4, static_cast<std::uint32_t>(width));
  PutLe32(h + 8, static_cast<std::uint32_t>(height));
  // The planes field is 1.
  PutLe16(h + 12, 1);
  PutLe16(h + 14, 24);
  PutLe32(h + 16, kUncompressed);
  // biSizeImage is set, so ParseDib and SaveToFile see exactly the rows' bytes.
  PutLe32(h + 20, static_cast<std::uint32_t>(pixels));

  dib_ = std::move(block);
  dibBytes_ = bytes;
  width_ = static_cast<std::uint16_t>(width);
  height_ = static_cast<std::uint16_t>(height);
  stride_ = static_cast<int>(stride);
  headerSize_ = static_cast<int>(kInfoHeaderBytes);
  coreHeader_ = false;
  bitCount_ = 24;
  colourCount_ = 0;
  pixelBytes_ = pixels;
  imagePalette_.reset();
  return true;
}

plat::Colour CDibImage::GetPixelColour(int x, int y) const {
  // Only 24-bit pictures answer; every other case returns colour 0.
  if (!dib_ || bitCount_ != 24 || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const std::uint8_t* p = StoredRow(y) + 3 * static_cast<std::size_t>(x);
  return plat::Rgb(p[2], p[1], p[0]);
}

void CDibImage::SetPixelColour(int x, int y, plat::Colour colour) {
  if (!dib_ || bitCount_ != 24 || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = StoredRow(y) + 3 * static_cast<std::size_t>(x);
  p[0] = static_cast<std::uint8_t>(plat::BlueOf(colour));
  p[1] = static_cast<std::uint8_t>(plat::GreenOf(colour));
  p[2] = static_cast<std::uint8_t>(plat::RedOf(colour));
}

// Null when the picture has no colour table, after DiscardDib and after Clear.
const plat::Palette* CDibImage::GetImagePalette() const { return imagePalette_.get(); }
