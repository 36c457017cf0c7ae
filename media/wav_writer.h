// Writes sound effects as RIFF WAVE images: 16-bit PCM, one channel.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

constexpr int kEffectSampleRate = 22050;

std::vector<std::uint8_t> EncodeWav16Mono(std::span<const std::int16_t> samples,
                                          int sampleRate = kEffectSampleRate);
