#include "intro/flc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

std::uint16_t Get16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t Get32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Most runs are a few pixels long, and for those a library call or a string
// instruction costs more than the run itself; they are written with two
// overlapping fixed-size stores instead. n is 0 to 16.
inline void CopyShort(std::uint8_t* out, const std::uint8_t* src, int n) {
  if (n >= 8) {
    std::uint64_t head, tail;
    std::memcpy(&head, src, 8);
    std::memcpy(&tail, src + n - 8, 8);
    std::memcpy(out, &head, 8);
    std::memcpy(out + n - 8, &tail, 8);
  } else if (n >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, src, 4);
    std::memcpy(&tail, src + n - 4, 4);
    std::memcpy(out, &head, 4);
    std::memcpy(out + n - 4, &tail, 4);
  } else if (n > 0) {
    out[0] = src[0];
    out[n / 2] = src[n / 2];
    out[n - 1] = src[n - 1];
  }
}

inline void FillShort(std::uint8_t* out, std::uint8_t value, int n) {
  if (n >= 8) {
    const std::uint64_t bytes = value * 0x0101010101010101ull;
    std::memcpy(out, &bytes, 8);
    std::memcpy(out + n - 8, &bytes, 8);
  } else if (n >= 4) {
    const std::uint32_t bytes = value * 0x01010101u;
    std::memcpy(out, &bytes, 4);
    std::memcpy(out + n - 4, &bytes, 4);
  } else if (n > 0) {
    out[0] = value;
    out[n / 2] = value;
    out[n - 1] = value;
  }
}

// Runs are clipped at the right edge rather than refused: a run that pokes
// past the line is a harmless encoder quirk, and the line after it is still
// in step because the whole run has been read.
inline void CopyClipped(std::uint8_t* row, int width, int x, const std::uint8_t* src, int n) {
  if (x >= width) return;
  n = std::min(n, width - x);
  if (n <= 16) {
    CopyShort(row + x, src, n);
  } else {
    std::memcpy(row + x, src, static_cast<std::size_t>(n));
  }
}

inline void FillClipped(std::uint8_t* row, int width, int x, std::uint8_t value, int n) {
  if (x >= width) return;
  n = std::min(n, width - x);
  if (n <= 16) {
    FillShort(row + x, value, n);
  } else {
    std::memset(row + x, value, static_cast<std::size_t>(n));
  }
}

// Every line is run-length coded on its own. The first byte of a line once
// counted its packets, but lines wider than 255 packets overflow it, so it is
// skipped and the line is decoded until its width is filled.
FlcError DecodeByteRun(std::span<const std::uint8_t> data, const FlcCanvas& canvas) {
  const std::uint8_t* p = data.data();
  const std::uint8_t* const end = p + data.size();
  const int width = canvas.width;
  for (int y = 0; y < canvas.height; ++y) {
    std::uint8_t* const row = canvas.pixels + static_cast<std::ptrdiff_t>(y) * width;
    if (p == end) return FlcError::TruncatedChunk;
    ++p;  // the obsolete packet count
    int x = 0;
    while (x < width) {
      if (p == end) return FlcError::TruncatedChunk;
      const int count = static_cast<std::int8_t>(*p++);
      if (count >= 0) {
        if (p == end) return FlcError::TruncatedChunk;
        FillClipped(row, width, x, *p++, count);
        x += count;
      } else {
        const int n = -count;
        if (end - p < n) return FlcError::TruncatedChunk;
        CopyClipped(row, width, x, p, n);
        p += n;
        x += n;
      }
    }
  }
  return FlcError::None;
}

// Repeats one pixel pair n times from column x.
inline void FillPairsClipped(std::uint8_t* row, int width, int x, std::uint8_t a, std::uint8_t b,
                             int pairs) {
  if (x >= width) return;
  int bytes = std::min(2 * pairs, width - x);
  std::uint8_t* out = row + x;
  if (a == b) {
    std::memset(out, a, static_cast<std::size_t>(bytes));
    return;
  }
  for (; bytes >= 2; bytes -= 2) {
    out[0] = a;
    out[1] = b;
    out += 2;
  }
  if (bytes == 1) out[0] = a;
}

// The word-oriented delta. Per line, words whose top two bits tell what they
// are: 11 skips lines, 10 sets the last pixel of an odd-width line, 00 is the
// line's packet count and ends the line's opcodes. Reading a skip as a
// packet count would mean 49152 or more packets, so the bits are never
// ignored; the form 01 is undefined and refused.
FlcError DecodeDeltaFlc(std::span<const std::uint8_t> data, const FlcCanvas& canvas) {
  const std::uint8_t* p = data.data();
  const std::uint8_t* const end = p + data.size();
  const int width = canvas.width;
  const int height = canvas.height;
  if (end - p < 2) return FlcError::TruncatedChunk;
  int lines = Get16(p);
  p += 2;
  int y = 0;
  while (lines > 0) {
    int packets = -1;
    while (packets < 0) {
      if (end - p < 2) return FlcError::TruncatedChunk;
      const std::uint16_t word = Get16(p);
      p += 2;
      switch (word >> 14) {
        case 3:
          // Parked at the bottom: only a later packet count can misuse it.
          y = std::min(y + (0x10000 - word), height);
          break;
        case 2:
          if (y >= height) return FlcError::PictureOverrun;
          canvas.pixels[static_cast<std::ptrdiff_t>(y) * width + width - 1] =
              static_cast<std::uint8_t>(word & 0xFF);
          break;
        case 1:
          return FlcError::BadOpcode;
        default:
          packets = word;
          break;
      }
    }
    if (y >= height) return FlcError::PictureOverrun;
    std::uint8_t* const row = canvas.pixels + static_cast<std::ptrdiff_t>(y) * width;
    int x = 0;
    for (; packets > 0; --packets) {
      if (end - p < 2) return FlcError::TruncatedChunk;
      x += p[0];
      const int count = static_cast<std::int8_t>(p[1]);
      p += 2;
      if (count >= 0) {
        const int n = 2 * count;
        if (end - p < n) return FlcError::TruncatedChunk;
        CopyClipped(row, width, x, p, n);
        p += n;
        x += n;
      } else {
        if (end - p < 2) return FlcError::TruncatedChunk;
        FillPairsClipped(row, width, x, p[0], p[1], -count);
        p += 2;
        x += -2 * count;
      }
    }
    ++y;
    --lines;
  }
  return FlcError::None;
}

// The byte-oriented delta of FLI files: a first line, a line count, and per
// line a packet count byte and packets.
FlcError DecodeDeltaFli(std::span<const std::uint8_t> data, const FlcCanvas& canvas) {
  const std::uint8_t* p = data.data();
  const std::uint8_t* const end = p + data.size();
  const int width = canvas.width;
  if (end - p < 4) return FlcError::TruncatedChunk;
  int y = Get16(p);
  const int lines = Get16(p + 2);
  p += 4;
  for (int line = 0; line < lines; ++line, ++y) {
    if (y >= canvas.height) return FlcError::PictureOverrun;
    std::uint8_t* const row = canvas.pixels + static_cast<std::ptrdiff_t>(y) * width;
    if (p == end) return FlcError::TruncatedChunk;
    int packets = *p++;
    int x = 0;
    for (; packets > 0; --packets) {
      if (end - p < 2) return FlcError::TruncatedChunk;
      x += p[0];
      const int count = static_cast<std::int8_t>(p[1]);
      p += 2;
      if (count >= 0) {
        if (end - p < count) return FlcError::TruncatedChunk;
        CopyClipped(row, width, x, p, count);
        p += count;
        x += count;
      } else {
        if (p == end) return FlcError::TruncatedChunk;
        FillClipped(row, width, x, *p++, -count);
        x += -count;
      }
    }
  }
  return FlcError::None;
}

bool IsPicture(std::uint16_t type) {
  switch (static_cast<FlcChunk>(type)) {
    case FlcChunk::DeltaFlc:
    case FlcChunk::DeltaFli:
    case FlcChunk::Black:
    case FlcChunk::ByteRun:
    case FlcChunk::FliCopy:
      return true;
    default:
      return false;
  }
}

bool IsColour(std::uint16_t type) {
  return type == static_cast<std::uint16_t>(FlcChunk::Color256) ||
         type == static_cast<std::uint16_t>(FlcChunk::Color64);
}

plat::Palette BlackPalette() {
  plat::Palette palette;
  palette.SetCount(plat::Palette::kMaxEntries);
  return palette;
}

}  // namespace

const char* FlcErrorText(FlcError error) {
  switch (error) {
    case FlcError::None:
      return "no error";
    case FlcError::CannotOpen:
      return "the file cannot be opened or read";
    case FlcError::FileTooLarge:
      return "the file is too large";
    case FlcError::HeaderTooShort:
      return "the file is shorter than its header";
    case FlcError::BadMagic:
      return "the file is neither FLC nor FLI";
    case FlcError::BadSize:
      return "the picture size is zero or too large";
    case FlcError::UnsupportedDepth:
      return "the file is not an 8-bit animation";
    case FlcError::NoFrames:
      return "the file has no frames";
    case FlcError::BadFrameOffset:
      return "the first frame's offset is outside the file";
    case FlcError::FrameOutsideFile:
      return "a frame reaches past the end of the file";
    case FlcError::BadFrameSize:
      return "a frame is smaller than its header";
    case FlcError::ChunkTooSmall:
      return "a chunk is smaller than its header";
    case FlcError::ChunkOutsideFrame:
      return "a chunk reaches past the end of its frame";
    case FlcError::TruncatedChunk:
      return "a chunk's data ends early";
    case FlcError::PictureOverrun:
      return "a chunk addresses lines below the picture";
    case FlcError::BadOpcode:
      return "a delta chunk holds an undefined opcode";
    case FlcError::NoSuchFrame:
      return "no such frame";
    case FlcError::WrongBufferSize:
      return "the pixel buffer is not width x height bytes";
    case FlcError::TooManyFrames:
      return "too many frames for one file";
    case FlcError::FileTooLargeToWrite:
      return "the animation is too large for one file";
  }
  return "unknown error";
}

FlcError DecodeFlcPicture(FlcChunk type, std::span<const std::uint8_t> data,
                          const FlcCanvas& canvas) {
  if (canvas.pixels == nullptr || canvas.width <= 0 || canvas.height <= 0) {
    return FlcError::WrongBufferSize;
  }
  switch (type) {
    case FlcChunk::ByteRun:
      return DecodeByteRun(data, canvas);
    case FlcChunk::DeltaFlc:
      return DecodeDeltaFlc(data, canvas);
    case FlcChunk::DeltaFli:
      return DecodeDeltaFli(data, canvas);
    case FlcChunk::Black:
      std::memset(canvas.pixels, 0, static_cast<std::size_t>(canvas.width) * canvas.height);
      return FlcError::None;
    case FlcChunk::FliCopy:
      // The intro's animations never stored a frame this way; such a frame
      // keeps the picture before it, as it always has.
    default:
      return FlcError::None;
  }
}

FlcError DecodeFlcColours(FlcChunk type, std::span<const std::uint8_t> data,
                          plat::Palette* palette) {
  palette->SetCount(plat::Palette::kMaxEntries);
  // COLOR_64 components are 6 bits; anything above is junk, not brightness.
  const bool sixBits = type == FlcChunk::Color64;
  const std::uint8_t* p = data.data();
  const std::uint8_t* const end = p + data.size();
  if (end - p < 2) return FlcError::TruncatedChunk;
  int packets = Get16(p);
  p += 2;
  int index = 0;
  for (; packets > 0; --packets) {
    if (end - p < 2) return FlcError::TruncatedChunk;
    index += p[0];
    int count = p[1] == 0 ? 256 : p[1];
    p += 2;
    for (; count > 0; --count, ++index, p += 3) {
      if (index >= plat::Palette::kMaxEntries) return FlcError::None;
      if (end - p < 3) return FlcError::TruncatedChunk;
      plat::PaletteEntry entry;
      if (sixBits) {
        entry.red = static_cast<std::uint8_t>((p[0] & 0x3F) * 4);
        entry.green = static_cast<std::uint8_t>((p[1] & 0x3F) * 4);
        entry.blue = static_cast<std::uint8_t>((p[2] & 0x3F) * 4);
      } else {
        entry.red = p[0];
        entry.green = p[1];
        entry.blue = p[2];
      }
      palette->SetEntry(index, entry);
    }
  }
  return FlcError::None;
}

FlcError CFlcFile::Open(const std::string& path) {
  Close();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return FlcError::CannotOpen;
  std::vector<std::uint8_t> bytes;
  FlcError error = FlcError::None;
  if (std::fseek(file, 0, SEEK_END) != 0) error = FlcError::CannotOpen;
  const long length = error == FlcError::None ? std::ftell(file) : -1;
  if (length < 0) {
    error = FlcError::CannotOpen;
  } else if (static_cast<unsigned long>(length) > kMaxFileBytes) {
    error = FlcError::FileTooLarge;
  } else {
    bytes.resize(static_cast<std::size_t>(length));
    if (std::fseek(file, 0, SEEK_SET) != 0 ||
        std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
      error = FlcError::CannotOpen;
    }
  }
  std::fclose(file);
  if (error != FlcError::None) return error;
  return OpenFromMemory(std::move(bytes));
}

FlcError CFlcFile::OpenFromMemory(std::vector<std::uint8_t> bytes) {
  Close();
  if (bytes.size() > kMaxFileBytes) return FlcError::FileTooLarge;
  bytes_ = std::move(bytes);
  const FlcError error = Walk();
  if (error != FlcError::None) {
    Close();
    return error;
  }
  open_ = true;
  return FlcError::None;
}

void CFlcFile::Close() {
  bytes_.clear();
  bytes_.shrink_to_fit();
  header_ = FlcHeader{};
  frames_.clear();
  palettes_.clear();
  damage_ = FlcError::None;
  open_ = false;
}

FlcError CFlcFile::Walk() {
  if (bytes_.size() < kFlcHeaderBytes) return FlcError::HeaderTooShort;
  const std::uint8_t* h = bytes_.data();
  header_.size = Get32(h + 0);
  header_.magic = Get16(h + 4);
  header_.frames = Get16(h + 6);
  header_.width = Get16(h + 8);
  header_.height = Get16(h + 10);
  header_.depth = Get16(h + 12);
  header_.flags = Get16(h + 14);
  header_.speed = Get32(h + 16);
  header_.frame1Offset = Get32(h + 80);
  header_.frame2Offset = Get32(h + 84);

  const bool fli = header_.magic == kFliMagic;
  if (!fli && header_.magic != kFlcMagic) return FlcError::BadMagic;
  if (header_.width == 0 || header_.height == 0 || header_.width > kFlcMaxSide ||
      header_.height > kFlcMaxSide) {
    return FlcError::BadSize;
  }
  // Early FLI writers left the depth at 0; they could only make 8-bit files.
  if (header_.depth != kFlcDepth && !(fli && header_.depth == 0)) {
    return FlcError::UnsupportedDepth;
  }
  if (header_.frames == 0) return FlcError::NoFrames;

  // FLI files have no frame offsets, and some FLC writers leave them 0: the
  // frames then follow the header.
  std::size_t at = kFlcHeaderBytes;
  if (!fli && header_.frame1Offset != 0) {
    if (header_.frame1Offset < kFlcHeaderBytes || header_.frame1Offset > bytes_.size()) {
      return FlcError::BadFrameOffset;
    }
    at = header_.frame1Offset;
  }

  const std::size_t total = header_.frames + std::size_t{1};
  frames_.reserve(std::min(total, (bytes_.size() - at) / kFlcFrameHeaderBytes + 1));
  palettes_.push_back(BlackPalette());
  plat::Palette current = palettes_.back();
  while (frames_.size() < total) {
    if (frames_.size() == header_.frames && at == bytes_.size()) break;  // no ring frame
    // Without its first frame there is nothing to show. Past it, a frame
    // that cannot be found whole ends the animation there: a cut or
    // half-written file still plays up to where it breaks.
    const bool first = frames_.empty();
    FlcError error = FlcError::None;
    std::uint32_t size = 0;
    std::uint16_t type = 0;
    if (bytes_.size() - at < kFlcFrameHeaderBytes) {
      error = FlcError::FrameOutsideFile;
    } else {
      size = Get32(bytes_.data() + at);
      type = Get16(bytes_.data() + at + 4);
      // A frame smaller than its header gives no place for the next one.
      if (size < kFlcFrameHeaderBytes) {
        error = FlcError::BadFrameSize;
      } else if (size > bytes_.size() - at) {
        error = FlcError::FrameOutsideFile;
      }
    }
    if (error != FlcError::None) {
      if (first) return error;
      NoteDamage(error);
      break;
    }
    if (!(first && type == kFlcPrefixType)) {
      const FlcError chunkError = ReadFrame(at, size, &current);
      if (chunkError != FlcError::None) {
        if (first) return chunkError;
        NoteDamage(chunkError);
      }
    }
    at += size;
  }
  return FlcError::None;
}

void CFlcFile::NoteDamage(FlcError error) {
  if (damage_ == FlcError::None) damage_ = error;
}

FlcError CFlcFile::ReadFrame(std::size_t at, std::size_t size, plat::Palette* current) {
  FlcFrame frame;
  const std::uint8_t* const base = bytes_.data();
  int chunks = Get16(base + at + 6);
  frame.empty = chunks == 0;
  std::size_t pos = at + kFlcFrameHeaderBytes;
  const std::size_t end = at + size;
  FlcError error = FlcError::None;
  for (; chunks > 0; --chunks) {
    // A chunk that does not fit loses the rest of its frame, but the frame's
    // own size still tells where the next frame starts, so the frames after
    // it are kept.
    if (end - pos < kFlcChunkHeaderBytes) {
      error = FlcError::ChunkOutsideFrame;
      break;
    }
    const std::uint32_t chunkSize = Get32(base + pos);
    const std::uint16_t type = Get16(base + pos + 4);
    if (chunkSize < kFlcChunkHeaderBytes) {
      error = FlcError::ChunkTooSmall;
      break;
    }
    if (chunkSize > end - pos) {
      error = FlcError::ChunkOutsideFrame;
      break;
    }
    const std::size_t dataAt = pos + kFlcChunkHeaderBytes;
    const std::size_t dataSize = chunkSize - kFlcChunkHeaderBytes;
    if (IsColour(type)) {
      // A short colour chunk still sets the entries it holds; the rest keep
      // their colours, which is all a player could do with it.
      DecodeFlcColours(static_cast<FlcChunk>(type), {base + dataAt, dataSize}, current);
      frame.hasPalette = true;
    } else if (IsPicture(type) && (frame.pictureType == FlcChunk::None ||
                                   type == static_cast<std::uint16_t>(FlcChunk::FliCopy))) {
      // One picture per frame: a second one would be drawn over the first
      // with nothing in between to show, so it is passed over; only a copy
      // chunk always takes the frame's picture over.
      frame.pictureType = static_cast<FlcChunk>(type);
      frame.pictureOffset = dataAt;
      frame.pictureSize = dataSize;
    }
    pos += chunkSize;
  }
  frame.damaged = error != FlcError::None;
  if (frame.hasPalette) palettes_.push_back(*current);
  frame.paletteIndex = static_cast<int>(palettes_.size()) - 1;
  frames_.push_back(frame);
  return error;
}

int CFlcFile::SpeedMs() const {
  if (header_.magic == kFliMagic) {
    return static_cast<int>((std::uint64_t{header_.speed} * 1000 + 35) / 70);
  }
  return static_cast<int>(std::min<std::uint32_t>(header_.speed, 0x7FFFFFFF));
}

const FlcFrame& CFlcFile::Frame(int index) const {
  static const FlcFrame kNoFrame{};
  if (index < 0 || index >= FrameCount()) return kNoFrame;
  return frames_[static_cast<std::size_t>(index)];
}

std::span<const std::uint8_t> CFlcFile::PictureData(int index) const {
  const FlcFrame& frame = Frame(index);
  return {bytes_.data() + frame.pictureOffset, frame.pictureSize};
}

const plat::Palette& CFlcFile::GetPalette(int index) const {
  static const plat::Palette kBlack = BlackPalette();
  if (index < 0 || index >= FrameCount()) return kBlack;
  return palettes_[static_cast<std::size_t>(frames_[static_cast<std::size_t>(index)].paletteIndex)];
}

FlcError CFlcFile::DrawFrame(int index, std::span<std::uint8_t> pixels) const {
  if (index < 0 || index >= FrameCount()) return FlcError::NoSuchFrame;
  if (pixels.size() != static_cast<std::size_t>(Width()) * Height()) {
    return FlcError::WrongBufferSize;
  }
  const FlcFrame& frame = frames_[static_cast<std::size_t>(index)];
  return DecodeFlcPicture(frame.pictureType, PictureData(index),
                          FlcCanvas{pixels.data(), Width(), Height()});
}
