// Pictures: a BMP kept in memory as a DIB (header, colour table, pixel rows)
// plus the screen surface made from it once, which every draw copies from.
//
// The screen is true colour, so "realising" an image converts its pixels
// through the DIB's own colour table into a plat::Surface; palettes selected
// later do not recolour it. Where the game passes a device context we pass
// the target surface: a plat::Surface* when it only decides whether the image
// is realised (nullptr = none), a plat::Surface& when something is drawn.
//
// Every count, size and offset read from a file is checked against the bytes
// that are really there before it is used; a bad file gives a result code and
// an empty image, never a read or write outside the block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/palette.h"
#include "platform/surface.h"

// Results of the load operations.
enum ImageResult : int {
  ImageLoaded = 0,
  ImageCannotOpen = 100,  // file cannot be opened, or no such resource
  ImageCannotRead = 101,  // short, truncated or malformed
  ImageNoMemory = 102,    // no memory for the DIB block
  ImageNotBitmap = 103,   // the first two bytes are not "BM"
};

// An "RGB value" as the DIB stores a 24-bit pixel: red in bits 16-23, green in
// 8-15, blue in 0-7. GetPixel, GetPaletteColour, MakeMask and ReplaceColour
// speak this encoding; GetPixelColour/SetPixelColour speak plat::Colour.
constexpr std::uint32_t DibRgb(int r, int g, int b) {
  return (static_cast<std::uint32_t>(r & 0xFF) << 16) |
         (static_cast<std::uint32_t>(g & 0xFF) << 8) | static_cast<std::uint32_t>(b & 0xFF);
}

// The two programs use slightly different images: the intro keeps no device
// surfaces between draws (economy mode), reads its AND-source rows top-down
// and always drops the DIB after loading from a pack.
enum class DibVariant { Game, Intro };

// The smallest base of the game's objects: one integer tag.
class CTaggedObject {
 public:
  CTaggedObject() = default;
  CTaggedObject(const CTaggedObject&) = default;
  CTaggedObject& operator=(const CTaggedObject&) = default;
  CTaggedObject(CTaggedObject&&) = default;
  CTaggedObject& operator=(CTaggedObject&&) = default;
  virtual ~CTaggedObject() = default;

  virtual void SetTag(std::int32_t value) { tag_ = value; }
  // The tag was read back as a 16-bit value from the start; keep it so.
  virtual std::int16_t GetTag() const { return static_cast<std::int16_t>(tag_); }

 private:
  std::int32_t tag_ = 0;
};

class CDibImage : public CTaggedObject {
 public:
  // Largest width or height we accept from a file. Anything bigger is hostile
  // or broken; the game's largest picture is 640 wide.
  static constexpr int kMaxSide = 16384;
  // Largest BMP file (or pack member) we read into memory.
  static constexpr long kMaxFileBytes = 256L * 1024 * 1024;

  explicit CDibImage(DibVariant variant = DibVariant::Game);
  CDibImage(const CDibImage&) = delete;
  CDibImage& operator=(const CDibImage&) = delete;
  CDibImage(CDibImage&&) noexcept;
  CDibImage& operator=(CDibImage&&) noexcept;
  ~CDibImage() override;

  DibVariant Variant() const { return variant_; }
  bool EconomyMode() const { return economyMode_; }

  // --- surfaces -------------------------------------------------------------

  // Makes sure the device surface exists (in economy mode it is rebuilt from
  // the saved pixels) and returns it; nullptr when the image was never
  // realised.
  const plat::Surface* BeginDraw(plat::Surface* dc);
  // In economy mode drops the device surface again (the saved pixels stay).
  void EndDraw();
  // The device surface as it stands (nullptr when none, e.g. in economy mode
  // outside BeginDraw/EndDraw).
  const plat::Surface* DeviceSurface() const;
  const plat::Surface* GetSurfaceHandle() const { return DeviceSurface(); }
  // A copy of the device surface, or one rebuilt from the saved pixels; empty
  // when there is neither.
  plat::Surface MakeDeviceBitmap() const;
  // Converts the kept DIB into the device surface. Without a DIB the current
  // surface (if any) stays as it is.
  void Realize(plat::Surface* dc);
  void DeleteSurface();

  // --- loading and saving ---------------------------------------------------

  // Loads a BMP file. makeMask turns a 24-bit picture into its mask for
  // maskKey; recolour replaces the RGB value `from` with `to` (24-bit only);
  // the picture is realised when dc is given; discard drops the DIB afterwards
  // (the device surface stays drawable).
  ImageResult LoadFromFile(plat::Surface* dc, const std::string& path, bool makeMask = false,
                           std::uint32_t maskKey = 0, bool recolour = false, std::uint32_t from = 0,
                           std::uint32_t to = 0, bool discard = false);
  // Loads the BMP file image of `size` bytes at absolute `position` of an open
  // file (a pack member). A mask is made with key 0 (black). The intro's images
  // always discard.
  ImageResult LoadFromPack(plat::Surface* dc, std::FILE* file, long position, long size,
                           bool makeMask = false, bool discard = false);
  // Loads a BMP file image held in memory.
  ImageResult LoadFromMemory(plat::Surface* dc, const std::uint8_t* bytes, std::size_t size,
                             bool makeMask = false, std::uint32_t maskKey = 0,
                             bool recolour = false, std::uint32_t from = 0, std::uint32_t to = 0,
                             bool discard = false);
  // Programs carry no bitmap resources on this platform, so every lookup
  // fails: ImageCannotOpen, image left empty.
  ImageResult LoadFromResource(plat::Surface* dc, int resourceId, bool makeMask = false,
                               std::uint32_t maskKey = 0, bool recolour = false,
                               std::uint32_t from = 0, std::uint32_t to = 0, bool discard = false);
  // Writes the kept DIB as a BMP file: 1 when written, 0 when there is no DIB
  // or the file cannot be written.
  int SaveToFile(const std::string& path) const;
  // Replaces the image with a 24-bit DIB of the bitmap's pixels, realised.
  void CaptureBitmap(plat::Surface* dc, const plat::Surface& bitmap);

  // --- drawing --------------------------------------------------------------
  // Each returns 1 when something was drawn from the device surface, 0 when
  // the image has none (or the geometry is absurd). Coordinates beyond
  // +-(1 << 24) count as absurd.

  // Covers (x, y, w, h) with copies of the whole picture, left to right and top
  // to bottom from (x, y); the last copies of each row and column are not cut.
  int DrawTiled(plat::Surface& dc, int x, int y, int w, int h);
  // Draws this picture through `mask` (white = background shows, black =
  // picture shows). -1 stands for a default: dw, sw the width, dh, sh the
  // height, sx, sy 0. When dw == sw and dh == sh the mask's source rectangle
  // is taken like DrawAnd's and this picture's the same rows; otherwise this
  // picture's (0, 0, sw, sh) is stretched to dw x dh and the whole mask applies
  // unstretched from the top-left corner.
  int DrawMasked(plat::Surface& dc, CDibImage& mask, int x, int y, int dw = -1, int dh = -1,
                 int sx = -1, int sy = -1, int sw = -1, int sh = -1);
  // Copies (stretching when the sizes differ) the source rectangle to the
  // target rectangle. -1 defaults as in DrawMasked; sy counts from the top.
  int Draw(plat::Surface& dc, int x, int y, int dw = -1, int dh = -1, int sx = -1, int sy = -1,
           int sw = -1, int sh = -1);
  // Intro credits: the whole mask picture into a w x h scratch, this picture's
  // (sx, sy, w, h) ORed over it, the scratch copied to (x, y). The target does
  // not show through.
  int DrawOverMask(plat::Surface& dc, CDibImage& mask, int x, int y, int w, int h, int sx, int sy);
  // OR and AND combinations. dw and dh are required; sx, sy default to 0, sw,
  // sh to the size. sy counts from the bottom edge of the picture (the intro's
  // DrawAnd counts it from the top).
  int DrawOr(plat::Surface& dc, int x, int y, int dw, int dh, int sx = -1, int sy = -1, int sw = -1,
             int sh = -1);
  int DrawAnd(plat::Surface& dc, int x, int y, int dw, int dh, int sx = -1, int sy = -1,
              int sw = -1, int sh = -1);

  // --- the kept DIB ---------------------------------------------------------

  bool HoldsDib() const { return dib_ != nullptr; }
  std::uint16_t GetWidth() const { return width_; }
  std::uint16_t GetHeight() const { return height_; }
  // y counts from the top. 8-bit: the colour index; 24-bit: the RGB value;
  // other depths, no DIB, or outside the picture: 0.
  std::uint32_t GetPixel(int x, int y) const;
  // Colour table entry i as an RGB value; 0 outside the table.
  std::uint32_t GetPaletteColour(int i) const;
  // The DIB block (header first); nullptr without a DIB.
  const std::uint8_t* GetHeader() const { return dib_.get(); }
  // Bytes from the header to the first pixel: header plus colour table.
  std::size_t GetBitsOffset() const;
  std::uint8_t* GetBits();
  const std::uint8_t* GetBits() const;
  // Header + colour table + pixel bytes (biSizeImage, or stride x height).
  std::size_t GetDibSize() const;
  int GetBitCount() const;
  int GetColourCount() const;
  // Bytes per stored pixel row (rows padded to 4 bytes).
  int GetStride() const { return stride_; }
  // Sets every pixel byte (stride x height) to value.
  void FillBits(std::uint8_t value);
  // Address of pixel row y counted from the top (8, 16 and 24 bits only).
  std::uint8_t* RowAddress(int y);

  // 24-bit only: pixels equal to key become white, all others black.
  void MakeMask(std::uint32_t key);
  // 24-bit only: pixels equal to from become to.
  void ReplaceColour(std::uint32_t from, std::uint32_t to);
  // Replaces the DIB with an all-black 24-bit one (no colour table). The
  // device surface is left alone until the next Realize. False for sizes
  // outside 1 .. kMaxSide.
  bool CreateBlank24(int width, int height);
  // 24-bit pixel access in screen colours, y from the top. Reads outside the
  // picture give 0; writes there do nothing.
  plat::Colour GetPixelColour(int x, int y) const;
  void SetPixelColour(int x, int y, plat::Colour colour);

  // The palette made from the colour table; nullptr when the DIB has none
  // (24-bit) or was discarded.
  const plat::Palette* GetImagePalette() const;

 private:
  void Clear();
  ImageResult Adopt(std::unique_ptr<std::uint8_t[]> block, std::size_t size, plat::Surface* dc,
                    bool makeMask, std::uint32_t maskKey, bool recolour, std::uint32_t from,
                    std::uint32_t to, bool discard);
  void BuildPalette();
  void DiscardDib();
  const std::uint8_t* StoredRow(int y) const;  // y from the top
  std::uint8_t* StoredRow(int y);
  int SourceYForAnd(int sy, int sh) const;
  int SourceYForOr(int sy, int sh) const;
  int CombineDraw(plat::Surface& dc, int x, int y, int dw, int dh, int sx, int syTop, int sw,
                  int sh, plat::Rop rop);

  DibVariant variant_;
  bool economyMode_;

  // Device surface (the drawing surface and its bitmap in one).
  std::optional<plat::Surface> deviceSurface_;
  // Economy mode: the device surface's pixels between draws.
  plat::Surface savedBits_;

  // The DIB block: info or core header, colour table, pixel rows (a BMP file
  // without its 14-byte file header). Its layout is checked once on load and
  // kept in the fields below.
  std::unique_ptr<std::uint8_t[]> dib_;
  std::size_t dibBytes_ = 0;
  std::uint16_t width_ = 0;
  std::uint16_t height_ = 0;
  int stride_ = 0;
  int headerSize_ = 0;
  bool coreHeader_ = false;
  int bitCount_ = 0;
  int colourCount_ = 0;
  std::size_t pixelBytes_ = 0;

  // On the heap: the game keeps an image for every picture name it knows,
  // and one not read yet has no palette.
  std::unique_ptr<plat::Palette> imagePalette_;
};
