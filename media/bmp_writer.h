// Writing BMP file images, and replacing files so that a crash never leaves a
// torn one behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/colour.h"
#include "platform/palette.h"

// An 8-bit BMP file image: 40-byte info header, a 256-entry colour table
// (palette entries past its count are written black) and bottom-up rows padded
// to 4 bytes. indicesTopDown holds width x height colour indices, first row
// first. Empty for sizes below 1 or a null pointer.
std::vector<std::uint8_t> EncodeBmp8(int width, int height, const plat::Palette& palette,
                                     const std::uint8_t* indicesTopDown);

// A 24-bit BMP file image without colour table from width x height screen
// colours, first row first. Empty for sizes below 1 or a null pointer.
std::vector<std::uint8_t> EncodeBmp24(int width, int height, const plat::Colour* pixelsTopDown);

// Writes bytes to a scratch file beside path, flushes it to disk and renames
// it over path. Either the old or the new file survives a crash. False when
// any step fails (the scratch file is then removed).
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool WriteFileAtomically(const std::string& path, const std::uint8_t* bytes, std::size_t size);
