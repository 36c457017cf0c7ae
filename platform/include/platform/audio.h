// Sound output: WAV file images played from memory, one at a time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

// What a WAV file image holds, as far as playing it needs to know.
struct WavInfo {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::uint32_t dataBytes = 0;  // length of the sample data
  int DurationMs() const;
};

// Reads the header of a RIFF WAVE image of `size` bytes. Returns false for
// anything that is not a complete PCM WAVE image (every chunk is checked
// against the bytes there are).
bool ParseWav(const std::uint8_t* data, std::size_t size, WavInfo* info);

}  // namespace plat
