// The intro's animation: an FLC (or older FLI) file held whole in memory.
//
// A file is a 128-byte header, then frames; each frame is a 16-byte frame
// header and a number of chunks; each chunk is a 6-byte chunk header (size
// including the header, type) and its data. Every value is little-endian.
// The header's frame count N does not include the closing ring frame, which
// turns the last picture back into the first one for looping, so a complete
// file holds N + 1 frames.
//
// Frames decode into an 8-bit index buffer of width x height bytes, one byte
// per pixel, rows one after another; the intro converts it through the
// frame's palette when it presents it. Most pictures are deltas, so frame i
// must be decoded over the picture of frame i - 1.
//
// Nothing in a file is trusted: the header, every frame and chunk size and
// every count inside a chunk is checked against the bytes really there, and
// every decoder writes only inside the index buffer. Failures come back as
// FlcError values; nothing throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/palette.h"

// Layout of the file.
constexpr std::size_t kFlcHeaderBytes = 128;
constexpr std::size_t kFlcFrameHeaderBytes = 16;
constexpr std::size_t kFlcChunkHeaderBytes = 6;
constexpr std::uint16_t kFlcMagic = 0xAF12;           // FLC: any size, speed in milliseconds
constexpr std::uint16_t kFliMagic = 0xAF11;           // FLI: speed in 1/70 s, no frame offsets
constexpr std::uint16_t kFlcFrameType = 0xF1FA;       // an ordinary frame
constexpr std::uint16_t kFlcPrefixType = 0xF100;      // editor settings that may precede frame 1
constexpr std::uint16_t kFlcFinishedLooped = 0x0003;  // header flags: the ring frame is there
constexpr std::uint16_t kFlcDepth = 8;                // only 8-bit files are read or written

// Largest width or height accepted. The caller allocates width x height
// bytes, so a hostile header must not ask for gigabytes.
constexpr int kFlcMaxSide = 4096;

// Chunk types inside a frame. None marks a frame without a picture.
enum class FlcChunk : std::uint16_t {
  None = 0,
  Color256 = 4,   // palette, components 0..255
  DeltaFlc = 7,   // word-oriented line delta
  Color64 = 11,   // palette, components 0..63
  DeltaFli = 12,  // byte-oriented line delta
  Black = 13,     // the whole picture becomes colour 0
  ByteRun = 15,   // run-length picture, every line
  FliCopy = 16,   // uncompressed picture
};

enum class FlcError {
  None = 0,
  CannotOpen,         // the file cannot be opened or read
  FileTooLarge,       // more bytes than we ever hold in memory
  HeaderTooShort,     // fewer than 128 bytes
  BadMagic,           // neither FLC nor FLI
  BadSize,            // width or height 0 or above kFlcMaxSide
  UnsupportedDepth,   // not an 8-bit file
  NoFrames,           // a frame count of 0
  BadFrameOffset,     // the first frame's offset lies inside the header or past the file
  FrameOutsideFile,   // a frame header or a frame's size reaches past the file
  BadFrameSize,       // a frame smaller than its own header
  ChunkTooSmall,      // a chunk smaller than its own header
  ChunkOutsideFrame,  // a chunk header or a chunk's size reaches past its frame
  TruncatedChunk,     // a chunk's data ends before its counts say
  PictureOverrun,     // a delta addresses lines below the picture
  BadOpcode,          // a DELTA_FLC word of the undefined form 01xxxxxx xxxxxxxx
  NoSuchFrame,        // a frame index outside the file
  WrongBufferSize,    // an index buffer that is not width x height bytes
  TooManyFrames,      // the writer's 16-bit frame count is full
  FileTooLargeToWrite,
};

// A short English reason, for a log line or a test message.
const char* FlcErrorText(FlcError error);

// The destination of a decoder: width x height index bytes, row after row.
struct FlcCanvas {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

// Decodes the data of one picture chunk (the bytes after its 6-byte header)
// over the canvas. A chunk of any other type changes nothing. Data that ends
// early or runs below the picture stops the decoder with an error and keeps
// what was already drawn; pixels right of the picture are dropped.
FlcError DecodeFlcPicture(FlcChunk type, std::span<const std::uint8_t> data,
                          const FlcCanvas& canvas);

// Decodes the data of a COLOR_256 or COLOR_64 chunk into the palette (whose
// count becomes 256). Decoding stops quietly at entry 256 and at the end of
// the data; TruncatedChunk tells that the data ended before its counts.
FlcError DecodeFlcColours(FlcChunk type, std::span<const std::uint8_t> data,
                          plat::Palette* palette);

// The header fields the reader uses.
struct FlcHeader {
  std::uint32_t size = 0;  // as stored; the bytes held are what counts
  std::uint16_t magic = 0;
  std::uint16_t frames = 0;  // not counting the ring frame
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint16_t depth = 0;
  std::uint16_t flags = 0;
  std::uint32_t speed = 0;  // milliseconds (FLC) or 1/70 s (FLI)
  std::uint32_t frame1Offset = 0;
  std::uint32_t frame2Offset = 0;
};

// One frame of the file as loaded: where its picture chunk's data lies, and
// which palette is in force once the frame's colour chunks are applied.
struct FlcFrame {
  FlcChunk pictureType = FlcChunk::None;
  std::size_t pictureOffset = 0;  // into the file bytes
  std::size_t pictureSize = 0;
  bool empty = false;       // the frame holds no chunk at all
  bool damaged = false;     // a chunk did not fit: the chunks after it are lost
  bool hasPalette = false;  // the frame holds a colour chunk of its own
  int paletteIndex = 0;     // internal: which palette snapshot applies
};

class CFlcFile {
 public:
  // Largest file read into memory.
  static constexpr std::size_t kMaxFileBytes = 256u * 1024 * 1024;

  // Reads the whole file and loads it as OpenFromMemory does.
  FlcError Open(const std::string& path);

  // Takes a file image and walks it: the header, then frame 1 and every
  // following frame up to the ring frame, checking every frame and chunk
  // size and applying the colour chunks in order. A file that ends right
  // where its ring frame would start is accepted without one.
  //
  // Only a bad header or a first frame that cannot be read whole refuses
  // the file (the reader is then left closed). Past the first frame, damage
  // costs what it must and no more: a frame that is not all in the file, or
  // too small to say where the next one starts, ends the frame table there;
  // a chunk that does not fit its frame loses the rest of that frame, which
  // keeps the chunks before it and is marked damaged. Damage() tells what
  // was met first.
  FlcError OpenFromMemory(std::vector<std::uint8_t> bytes);

  void Close();
  bool IsOpen() const { return open_; }
  // The first fault met past the first frame; None for a sound file.
  FlcError Damage() const { return damage_; }

  const FlcHeader& Header() const { return header_; }
  int Width() const { return header_.width; }
  int Height() const { return header_.height; }
  // Frames held: the header's count plus the ring frame when it is there,
  // fewer when the file breaks off early.
  int FrameCount() const { return static_cast<int>(frames_.size()); }
  bool HasRingFrame() const { return FrameCount() > header_.frames; }
  // The delay between frames in milliseconds, whichever unit the file uses.
  int SpeedMs() const;

  // The frame's record; an index outside the file gives an empty frame.
  const FlcFrame& Frame(int index) const;
  // The data of the frame's picture chunk (empty when it has none).
  std::span<const std::uint8_t> PictureData(int index) const;

  // The palette in force at the frame: its own, or the one the frames before
  // it left. 256 entries, flags 0. Frames before any colour chunk, and
  // indices outside the file, give black.
  const plat::Palette& GetPalette(int index) const;

  // Decodes the frame's picture over the index buffer, which must be exactly
  // width x height bytes and hold the previous frame's picture. A frame
  // without a picture leaves it unchanged.
  FlcError DrawFrame(int index, std::span<std::uint8_t> pixels) const;

 private:
  FlcError Walk();
  // Appends the frame's record even when one of its chunks is bad, and
  // then returns the fault.
  FlcError ReadFrame(std::size_t at, std::size_t size, plat::Palette* current);
  void NoteDamage(FlcError error);

  std::vector<std::uint8_t> bytes_;
  FlcHeader header_;
  std::vector<FlcFrame> frames_;
  std::vector<plat::Palette> palettes_;  // [0] is the black start
  FlcError damage_ = FlcError::None;
  bool open_ = false;
};
