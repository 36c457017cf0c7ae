// The game's palette files ("main.pal", "monitor.pal"): RIFF palettes of 256
// colours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/palette.h"

// Byte layout of a palette file: a 24-byte RIFF header, then 256 entries of
// red, green, blue, flags.
constexpr std::size_t kPaletteHeaderBytes = 24;
constexpr std::size_t kPaletteFileBytes = kPaletteHeaderBytes + 4 * 256;

// Reads a palette file: the header is skipped unread (files in the wild vary
// in it), the 256 entries are taken as stored, flags included. A missing or
// short file gives false and leaves *out absent (no entries).
bool LoadPaletteFile(const std::string& path, plat::Palette* out);
// The same from a file image in memory.
bool LoadPaletteFromMemory(const std::uint8_t* bytes, std::size_t size, plat::Palette* out);

// A complete RIFF PAL file image of the palette's 256 entries (entries past
// its count are written black).
std::vector<std::uint8_t> EncodePaletteFile(const plat::Palette& palette);
// Writes that file image, replacing the file atomically.
bool SavePaletteFile(const std::string& path, const plat::Palette& palette);
