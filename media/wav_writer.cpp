/*
 * Builds a complete WAVE image in memory: a 44-byte header followed by 16-bit mono PCM samples.
 */
#include "media/wav_writer.h"

#include <cstring>

#include "platform/little_endian.h"

namespace {
using plat::PutLe16;
using plat::PutLe32;
}  // namespace

std::vector<std::uint8_t> EncodeWav16Mono(std::span<const std::int16_t> samples, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(sampleRate);
  // dataBytes is always even (two bytes per sample), so padded equals it. For example, 100 samples
  // give 200 data bytes and a RIFF size of 236.
  const std::uint32_t padded = dataBytes + (dataBytes & 1);
  std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(padded), 0);
  std::uint8_t* p = out.data();
  std::memcpy(p, "RIFF", 4);
  PutLe32(p + 4, 36 + padded);
  std::memcpy(p + 8, "WAVEfmt ", 8);
  PutLe32(p + 16, 16);
  PutLe16(p + 20, 1);  // PCM
  PutLe16(p + 22, 1);  // mono
  PutLe32(p + 24, rate);
  PutLe32(p + 28, rate * 2);  // bytes per second
  PutLe16(p + 32, 2);         // bytes per frame
  PutLe16(p + 34, 16);        // bits per sample
  std::memcpy(p + 36, "data", 4);
  PutLe32(p + 40, dataBytes);
  for (std::size_t i = 0; i < samples.size(); ++i)
    PutLe16(p + 44 + 2 * i, static_cast<std::uint16_t>(samples[i]));
  return out;
}
