/*
 * Builds an in-memory WAV file: a 44-byte RIFF header describing 16-bit mono PCM at the given
 * rate, followed by the samples written little-endian.
 */
#include "shell/media/wav_writer.h"

#include <cstring>

namespace {
// Writes the low bytes of v least significant first, as WAV requires, whatever the host's byte
// order.
void Put16(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
  Put16(p, v & 0xFFFF);
  Put16(p + 2, v >> 16);
}
}  // namespace

std::vector<std::uint8_t> EncodeWav16Mono(std::span<const std::int16_t> samples,
                                          int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(sampleRate);
  const std::uint32_t padded = dataBytes + (dataBytes & 1);
  std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(padded), 0);
  std::uint8_t* p = out.data();
  std::memcpy(p, "RIFF", 4);
  // The RIFF size counts everything after its first 8 bytes: 100 samples give 200 data bytes and a
  // size of 236.
  Put32(p + 4, 36 + padded);
  std::memcpy(p + 8, "WAVEfmt ", 8);
  Put32(p + 16, 16);
  Put16(p + 20, 1);          // PCM
  Put16(p + 22, 1);          // mono
  Put32(p + 24, rate);
  Put32(p + 28, rate * 2);   // bytes per second
  Put16(p + 32, 2);          // bytes per frame
  Put16(p + 34, 16);         // bits per sample
  std::memcpy(p + 36, "data", 4);
  Put32(p + 40, dataBytes);
  for (std::size_t i = 0; i < samples.size(); ++i)
    Put16(p + 44 + 2 * i, static_cast<std::uint16_t>(samples[i]));
  return out;
}
