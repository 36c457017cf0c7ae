/*
 * Reads the RIFF/WAVE chunk list to find the PCM format and the size of the sample data, accepting
 * only uncompressed 8- or 16-bit audio. DurationMs turns that format and size into a playing time.
 * System::PlayWav uses the time to bound how long it waits for a sound. ParseWav writes its result
 * only on success.
 */
#include <cstring>

#include "platform/audio.h"
#include "platform/little_endian.h"

namespace plat {

// Bits per sample round up to whole bytes. Example: stereo 16-bit at 44100 Hz with 176400 data
// bytes gives frames of 4 bytes, 44100 frames and 1000 ms. A zero channel count or rate gives 0.
int WavInfo::DurationMs() const {
  int frameBytes = channels * ((bitsPerSample + 7) / 8);
  if (frameBytes <= 0 || sampleRate <= 0) return 0;
  std::uint64_t frames = dataBytes / static_cast<std::uint32_t>(frameBytes);
  return static_cast<int>(frames * 1000 / static_cast<std::uint64_t>(sampleRate));
}

bool ParseWav(const std::uint8_t* data, std::size_t size, WavInfo* info) {
  if (data == nullptr || size < 12) return false;
  if (std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return false;
  bool haveFormat = false;
  WavInfo out;
  // The chunks start after the RIFF tag, its size field and the WAVE tag. The RIFF size field
  // itself is not read.
  std::size_t pos = 12;
  while (pos + 8 <= size) {
    const std::uint8_t* chunk = data + pos;
    std::uint32_t len = GetLe32(chunk + 4);
    std::size_t body = pos + 8;
    // Written as len > size - body so that body + len cannot overflow; body never exceeds size
    // here.
    if (len > size - body) return false;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (len < 16) return false;
      // The format fields sit at fixed offsets in the chunk: tag at +0, channels at +2, rate at
      // +4, bits per sample at +14.
      if (GetLe16(data + body) != 1) return false;  // PCM only
      out.channels = GetLe16(data + body + 2);
      out.sampleRate = static_cast<int>(GetLe32(data + body + 4));
      out.bitsPerSample = GetLe16(data + body + 14);
      if (out.channels < 1 || out.sampleRate < 1 || out.sampleRate > 384000 ||
          (out.bitsPerSample != 8 && out.bitsPerSample != 16))
        return false;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The format chunk must come before the data chunk. Parsing stops at the first data chunk,
      // and info may be null to only validate.
      if (!haveFormat) return false;
      out.dataBytes = len;
      if (info) *info = out;
      return true;
    }
    // Example: a chunk of length 3 is followed by the next chunk at body + 4.
    pos = body + len + (len & 1);  // chunks are padded to even lengths
  }
  return false;
}

}  // namespace plat
