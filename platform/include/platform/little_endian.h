// Reading and writing the little-endian integers of the file formats.
#pragma once

#include <cstdint>

namespace plat {

// Reads p[0] as the low byte, so the bytes 0x34, 0x12 give 0x1234.
inline std::uint16_t GetLe16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t GetLe32(const std::uint8_t* p) {
  // Each byte is widened to 32 bits before its shift, because a byte promoted to int and shifted
  // by 24 could reach the sign bit.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void PutLe16(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutLe32(std::uint8_t* p, std::uint32_t v) {
  // Writes the low half at p and the high half at p + 2, so 0x12345678 is stored as 78 56 34 12.
  PutLe16(p, v & 0xFFFF);
  PutLe16(p + 2, v >> 16);
}

}  // namespace plat
