/*
 * Reads and writes 256-entry RIFF palette files. Loading reads at most the fixed file size, skips
 * the 24-byte header and copies each 4-byte entry into a full palette. Encoding builds the whole
 * fixed-size image with its header fields, and saving hands that image to an atomic file write.
 * Both loaders reset *out before any check can fail.
 */
#include "media/palette_file.h"

#include <cstdio>
#include <cstring>

#include "media/bmp_writer.h"
#include "platform/little_endian.h"

namespace {

using plat::PutLe16;
using plat::PutLe32;

// The palette is filled locally and assigned whole. The size check in LoadPaletteFromMemory is
// what keeps these reads inside the caller's buffer.
void TakeEntries(const std::uint8_t* entries, plat::Palette* out) {
  plat::Palette palette;
  palette.SetCount(plat::Palette::kMaxEntries);
  for (int i = 0; i < plat::Palette::kMaxEntries; ++i) {
    const std::uint8_t* e = entries + 4 * i;
    palette.SetEntry(i, plat::PaletteEntry{e[0], e[1], e[2], e[3]});
  }
  *out = palette;
}

}  // namespace

bool LoadPaletteFile(const std::string& path, plat::Palette* out) {
  if (out == nullptr) return false;
  *out = plat::Palette{};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::uint8_t bytes[kPaletteFileBytes];
  // A short read is not treated as an error here: got is passed on, and LoadPaletteFromMemory
  // rejects anything under kPaletteFileBytes (24 + 1024 = 1048).
  std::size_t got = std::fread(bytes, 1, sizeof bytes, file);
  std::fclose(file);
  return LoadPaletteFromMemory(bytes, got, out);
}

bool LoadPaletteFromMemory(const std::uint8_t* bytes, std::size_t size, plat::Palette* out) {
  if (out == nullptr) return false;
  *out = plat::Palette{};
  if (bytes == nullptr || size < kPaletteFileBytes) return false;
  TakeEntries(bytes + kPaletteHeaderBytes, out);
  return true;
}

std::vector<std::uint8_t> EncodePaletteFile(const plat::Palette& palette) {
  std::vector<std::uint8_t> out(kPaletteFileBytes, 0);
  std::uint8_t* p = out.data();
  std::memcpy(p, "RIFF", 4);
  // The RIFF size counts the bytes after the first 8, so 1048 - 8 = 1040. The data chunk below is
  // 4 + 4 * 256 = 1028 bytes: version, count and entries.
  PutLe32(p + 4, static_cast<std::uint32_t>(kPaletteFileBytes - 8));
  std::memcpy(p + 8, "PAL ", 4);
  std::memcpy(p + 12, "data", 4);
  // The data chunk: version, entry count, entries.
  PutLe32(p + 16, static_cast<std::uint32_t>(4 + 4 * 256));
  PutLe16(p + 20, plat::Palette::kVersion);
  PutLe16(p + 22, 256);
  for (int i = 0; i < palette.Count(); ++i) {
    const plat::PaletteEntry& e = palette.Entry(i);
    // Entry i starts at byte 24 + 4i, so entry 255 ends exactly at byte 1048. Unwritten slots keep
    // the vector's zero fill.
    std::uint8_t* at = p + kPaletteHeaderBytes + 4 * i;
    at[0] = e.red;
    at[1] = e.green;
    at[2] = e.blue;
    at[3] = e.flags;
  }
  return out;
}

bool SavePaletteFile(const std::string& path, const plat::Palette& palette) {
  return WriteFileAtomically(path, EncodePaletteFile(palette));
}
