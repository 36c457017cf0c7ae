#include "intro/flc_writer.h"

#include <algorithm>
#include <limits>

namespace {

// Literal and repeat packets stay within what a signed count byte holds in
// both directions.
constexpr int kMaxRun = 127;
// A repeat packet pays for itself from three equal pixels (or words) on.
constexpr int kMinRepeat = 3;
// The largest column skip a DELTA_FLC packet can carry that keeps the
// packets on pixel pairs.
constexpr int kMaxPairSkip = 254;
// The most lines one skip word can pass over (0xC000 is -16384).
constexpr int kMaxLineSkip = 16384;

void Put16(std::vector<std::uint8_t>* out, unsigned value) {
  out->push_back(static_cast<std::uint8_t>(value & 0xFF));
  out->push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>* out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

void Set16(std::vector<std::uint8_t>* out, std::size_t at, unsigned value) {
  (*out)[at] = static_cast<std::uint8_t>(value & 0xFF);
  (*out)[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void Set32(std::vector<std::uint8_t>* out, std::size_t at, std::uint32_t value) {
  Set16(out, at, value & 0xFFFF);
  Set16(out, at + 2, value >> 16);
}

// Appends a chunk, padded to an even size as the format's own tools do.
void PutChunk(std::vector<std::uint8_t>* frame, FlcChunk type,
              const std::vector<std::uint8_t>& data) {
  const std::size_t padded = data.size() + (data.size() & 1);
  Put32(frame, static_cast<std::uint32_t>(kFlcChunkHeaderBytes + padded));
  Put16(frame, static_cast<unsigned>(type));
  frame->insert(frame->end(), data.begin(), data.end());
  if (padded != data.size()) frame->push_back(0);
}

// COLOR_256 data for the entries that differ from the previous palette, one
// packet per run of changed entries. Nothing when no entry changed, unless
// forced (the first frame always says what its palette is).
std::vector<std::uint8_t> EncodeColours(const std::vector<std::uint8_t>& previous,
                                        const std::vector<std::uint8_t>& rgb, bool force) {
  std::vector<std::uint8_t> data{0, 0};
  auto changed = [&](int i) {
    const auto at = static_cast<std::size_t>(3 * i);
    return !std::equal(rgb.begin() + at, rgb.begin() + at + 3, previous.begin() + at);
  };
  int packets = 0;
  int next = 0;  // the entry the reader's index stands at
  for (int i = 0; i < 256;) {
    if (!changed(i)) {
      ++i;
      continue;
    }
    int end = i + 1;
    while (end < 256 && changed(end)) ++end;
    data.push_back(static_cast<std::uint8_t>(i - next));
    data.push_back(static_cast<std::uint8_t>((end - i) & 0xFF));  // 256 is written 0
    data.insert(data.end(), rgb.begin() + 3 * i, rgb.begin() + 3 * end);
    ++packets;
    next = end;
    i = end;
  }
  if (packets == 0 && !force) return {};
  Set16(&data, 0, static_cast<unsigned>(packets));
  return data;
}

// Length of the run of equal values at the start of [first, last), at most kMaxRun.
template <typename T>
int RunLength(const T* first, const T* last) {
  const T* p = first + 1;
  while (p < last && p - first < kMaxRun && *p == *first) ++p;
  return static_cast<int>(p - first);
}

// Every line on its own: repeat packets for runs of kMinRepeat or more,
// literal packets between them.
std::vector<std::uint8_t> EncodeByteRun(std::span<const std::uint8_t> pixels, int width,
                                        int height) {
  std::vector<std::uint8_t> data;
  data.reserve(pixels.size() + pixels.size() / 64 + static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* const row = pixels.data() + static_cast<std::ptrdiff_t>(y) * width;
    const std::uint8_t* const rowEnd = row + width;
    const std::size_t countAt = data.size();
    data.push_back(0);
    int packets = 0;
    for (const std::uint8_t* p = row; p < rowEnd; ++packets) {
      const int run = RunLength(p, rowEnd);
      if (run >= kMinRepeat) {
        data.push_back(static_cast<std::uint8_t>(run));
        data.push_back(*p);
        p += run;
        continue;
      }
      const std::uint8_t* literalEnd = p;
      while (literalEnd < rowEnd && literalEnd - p < kMaxRun &&
             RunLength(literalEnd, rowEnd) < kMinRepeat) {
        ++literalEnd;
      }
      const int n = static_cast<int>(literalEnd - p);
      data.push_back(static_cast<std::uint8_t>(-n));
      data.insert(data.end(), p, literalEnd);
      p = literalEnd;
    }
    // Readers that still trust the packet count get it whenever it fits.
    data[countAt] = static_cast<std::uint8_t>(packets <= 255 ? packets : 0);
  }
  return data;
}

// One line of DELTA_FLC packets over the pixel pairs that differ; returns the
// packet count. Packets are appended to `out`.
int EncodeDeltaLine(const std::uint8_t* previous, const std::uint8_t* current, int pairs,
                    std::vector<std::uint8_t>* out) {
  auto word = [](const std::uint8_t* row, int k) {
    return static_cast<unsigned>(row[2 * k] | (row[2 * k + 1] << 8));
  };
  int packets = 0;
  int column = 0;  // in pairs, where the reader stands
  for (int k = 0; k < pairs;) {
    if (word(previous, k) == word(current, k)) {
      ++k;
      continue;
    }
    int end = k + 1;
    while (end < pairs && word(previous, end) != word(current, end)) ++end;
    // The skip byte counts pixels; a long gap takes empty packets.
    int skip = 2 * (k - column);
    while (skip > kMaxPairSkip) {
      out->push_back(kMaxPairSkip);
      out->push_back(0);
      ++packets;
      skip -= kMaxPairSkip;
    }
    for (int i = k; i < end; ++packets) {
      int run = 1;
      while (i + run < end && run < kMaxRun && word(current, i + run) == word(current, i)) ++run;
      out->push_back(static_cast<std::uint8_t>(skip));
      skip = 0;
      if (run >= kMinRepeat) {
        out->push_back(static_cast<std::uint8_t>(-run));
        out->push_back(current[2 * i]);
        out->push_back(current[2 * i + 1]);
        i += run;
        continue;
      }
      int n = 0;
      while (i + n < end && n < kMaxRun) {
        int ahead = 1;
        while (i + n + ahead < end && ahead < kMinRepeat &&
               word(current, i + n + ahead) == word(current, i + n)) {
          ++ahead;
        }
        if (ahead >= kMinRepeat && n > 0) break;
        ++n;
      }
      out->push_back(static_cast<std::uint8_t>(n));
      out->insert(out->end(), current + 2 * i, current + 2 * (i + n));
      i += n;
    }
    column = end;
    k = end;
  }
  return packets;
}

// The changed lines of the picture as DELTA_FLC: unchanged lines are skipped,
// an odd width's last column goes by its own opcode.
std::vector<std::uint8_t> EncodeDeltaFlc(std::span<const std::uint8_t> previous,
                                         std::span<const std::uint8_t> pixels, int width,
                                         int height) {
  std::vector<std::uint8_t> data{0, 0};
  std::vector<std::uint8_t> packets;
  const int pairs = width / 2;
  int lines = 0;
  int pendingSkip = 0;
  for (int y = 0; y < height; ++y) {
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y) * width;
    const std::uint8_t* const before = previous.data() + at;
    const std::uint8_t* const after = pixels.data() + at;
    packets.clear();
    const int count = EncodeDeltaLine(before, after, pairs, &packets);
    const bool lastPixel = (width & 1) != 0 && before[width - 1] != after[width - 1];
    if (count == 0 && !lastPixel) {
      ++pendingSkip;
      continue;
    }
    for (; pendingSkip > 0; pendingSkip -= std::min(pendingSkip, kMaxLineSkip)) {
      Put16(&data, static_cast<unsigned>(0x10000 - std::min(pendingSkip, kMaxLineSkip)));
    }
    if (lastPixel) Put16(&data, 0x8000u | after[width - 1]);
    Put16(&data, static_cast<unsigned>(count));
    data.insert(data.end(), packets.begin(), packets.end());
    ++lines;
  }
  Set16(&data, 0, static_cast<unsigned>(lines));
  return data;
}

// The most a frame can take: header, a full colour chunk, and a BYTE_RUN
// picture of nothing but literal packets.
std::size_t WorstFrameBytes(int width, int height) {
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t perLine = 1 + w + (w + kMaxRun - 1) / kMaxRun;
  return kFlcFrameHeaderBytes + 2 * (kFlcChunkHeaderBytes + 1) + 2 + 2 * 256 + 3 * 256 +
         perLine * static_cast<std::size_t>(height);
}

}  // namespace

CFlcWriter::CFlcWriter(int width, int height, std::uint32_t speedMs)
    : width_(width),
      height_(height),
      speedMs_(speedMs),
      valid_(width > 0 && height > 0 && width <= kFlcMaxSide && height <= kFlcMaxSide) {}

FlcError CFlcWriter::AddFrame(std::span<const std::uint8_t> pixels, const plat::Palette& palette,
                              bool whole) {
  if (!valid_) return FlcError::BadSize;
  if (pixels.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
    return FlcError::WrongBufferSize;
  }
  if (frames_ == std::numeric_limits<std::uint16_t>::max()) return FlcError::TooManyFrames;

  Rgb rgb(3 * 256, 0);
  for (int i = 0; i < palette.Count(); ++i) {
    const plat::PaletteEntry& entry = palette.Entry(i);
    rgb[static_cast<std::size_t>(3 * i)] = entry.red;
    rgb[static_cast<std::size_t>(3 * i + 1)] = entry.green;
    rgb[static_cast<std::size_t>(3 * i + 2)] = entry.blue;
  }
  const bool first = frames_ == 0;
  // A reader starts from a black palette.
  const Rgb black(3 * 256, 0);
  std::vector<std::uint8_t> frame =
      EncodeFrame(lastPixels_, first ? black : lastRgb_, pixels, rgb, first || whole);
  // Room must stay for the ring frame, and every offset must fit 32 bits.
  const std::size_t limit = std::numeric_limits<std::uint32_t>::max();
  if (kFlcHeaderBytes + body_.size() + frame.size() + WorstFrameBytes(width_, height_) > limit) {
    return FlcError::FileTooLargeToWrite;
  }

  if (frames_ == 1) frame2Offset_ = body_.size();
  body_.insert(body_.end(), frame.begin(), frame.end());
  lastPixels_.assign(pixels.begin(), pixels.end());
  lastRgb_ = std::move(rgb);
  if (first) {
    firstPixels_ = lastPixels_;
    firstRgb_ = lastRgb_;
  }
  ++frames_;
  return FlcError::None;
}

std::vector<std::uint8_t> CFlcWriter::EncodeFrame(std::span<const std::uint8_t> previous,
                                                  const Rgb& previousRgb,
                                                  std::span<const std::uint8_t> pixels,
                                                  const Rgb& rgb, bool first) const {
  std::vector<std::uint8_t> frame(kFlcFrameHeaderBytes, 0);
  int chunks = 0;
  const std::vector<std::uint8_t> colours = EncodeColours(previousRgb, rgb, first);
  if (!colours.empty()) {
    PutChunk(&frame, FlcChunk::Color256, colours);
    ++chunks;
  }
  std::vector<std::uint8_t> whole = EncodeByteRun(pixels, width_, height_);
  if (first) {
    PutChunk(&frame, FlcChunk::ByteRun, whole);
  } else {
    // An unchanged picture still gets its (empty) delta chunk: a frame
    // without chunks counts as no frame at all to the intro's sequencer.
    std::vector<std::uint8_t> delta = EncodeDeltaFlc(previous, pixels, width_, height_);
    if (delta.size() <= whole.size()) {
      PutChunk(&frame, FlcChunk::DeltaFlc, delta);
    } else {
      PutChunk(&frame, FlcChunk::ByteRun, whole);
    }
  }
  ++chunks;
  Set32(&frame, 0, static_cast<std::uint32_t>(frame.size()));
  Set16(&frame, 4, kFlcFrameType);
  Set16(&frame, 6, static_cast<unsigned>(chunks));
  return frame;
}

std::vector<std::uint8_t> CFlcWriter::Finish() const {
  if (frames_ == 0) return {};
  const std::vector<std::uint8_t> ring =
      EncodeFrame(lastPixels_, lastRgb_, firstPixels_, firstRgb_, false);

  std::vector<std::uint8_t> file(kFlcHeaderBytes, 0);
  file.reserve(kFlcHeaderBytes + body_.size() + ring.size());
  file.insert(file.end(), body_.begin(), body_.end());
  file.insert(file.end(), ring.begin(), ring.end());

  const std::size_t frame2 = frames_ > 1 ? frame2Offset_ : body_.size();
  Set32(&file, 0, static_cast<std::uint32_t>(file.size()));
  Set16(&file, 4, kFlcMagic);
  Set16(&file, 6, static_cast<unsigned>(frames_));
  Set16(&file, 8, static_cast<unsigned>(width_));
  Set16(&file, 10, static_cast<unsigned>(height_));
  Set16(&file, 12, kFlcDepth);
  Set16(&file, 14, kFlcFinishedLooped);
  Set32(&file, 16, speedMs_);
  Set16(&file, 38, 1);  // square pixels
  Set16(&file, 40, 1);
  Set32(&file, 80, static_cast<std::uint32_t>(kFlcHeaderBytes));
  Set32(&file, 84, static_cast<std::uint32_t>(kFlcHeaderBytes + frame2));
  return file;
}
