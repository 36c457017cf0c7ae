// The free data set as it is being made: pictures, sounds, palettes and loose
// files, written out at the end as the packs and files the game reads.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "media/picture_manifest.h"
#include "platform/palette.h"
#include "platform/surface.h"

namespace art {

// Which palette an 8-bit picture's colour table is: the mission screen's or
// the front end's.
enum class PaletteId { Main, Monitor };

// The depths of the pictures are the manifest's.
using Depth = PictureDepth;

struct PictureItem {
  std::string name;  // member base name, e.g. "newmain3.bmp"
  Depth depth = Depth::Bits8;
  PaletteId palette = PaletteId::Main;
  plat::Surface pixels;  // true colour; mapped onto the palette when written
  bool loose = false;    // a file of its own instead of a bitmap pack member
};

// A file written as it is, beside the packs: the intro's animation, song,
// scripts and sounds.
struct LooseFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

struct SoundItem {
  std::string name;                   // member base name, e.g. "typekey.wav"
  std::vector<std::int16_t> samples;  // 22050 Hz mono
};

class DataSet {
 public:
  DataSet();

  const plat::Palette& GetPalette(PaletteId id) const {
    return id == PaletteId::Main ? main_ : monitor_;
  }

  // Adds a picture of the bitmap pack. A name may be given only once.
  void AddPicture(const std::string& name, plat::Surface pixels, Depth depth = Depth::Bits8,
                  PaletteId palette = PaletteId::Main);
  // Adds a picture that is written as a file of its own ("newintro.bmp").
  void AddLoosePicture(const std::string& name, plat::Surface pixels, Depth depth,
                       PaletteId palette = PaletteId::Main);
  void AddSound(const std::string& name, std::vector<std::int16_t> samples);
  void AddLooseFile(const std::string& name, std::vector<std::uint8_t> bytes);
  // A picture shown on the contact sheet only, in a strip of its own: frames
  // of the intro animation, which no pack holds.
  void AddSheetPicture(const std::string& name, plat::Surface pixels);

  const std::vector<PictureItem>& Pictures() const { return pictures_; }
  const std::vector<SoundItem>& Sounds() const { return sounds_; }
  const std::vector<LooseFile>& LooseFiles() const { return looseFiles_; }
  bool HasPicture(const std::string& name) const;

  // The file image of a picture as written (8-bit through its palette).
  std::vector<std::uint8_t> EncodePicture(const PictureItem& p) const;

  // Writes bmp.pkf, wav.pkf, main.pal, monitor.pal, the loose pictures and
  // the loose files into dir. Returns false (with a message) when a file cannot be written.
  bool Write(const std::string& dir, std::string* error) const;

  // One PNG showing every picture with its name, for reviewing the set.
  bool WriteContactSheet(const std::string& path) const;

 private:
  std::uint8_t NearestIndex(PaletteId id, plat::Colour c) const;

  plat::Palette main_;
  plat::Palette monitor_;
  std::vector<PictureItem> pictures_;
  std::vector<SoundItem> sounds_;
  std::vector<LooseFile> looseFiles_;
  std::vector<PictureItem> sheetOnly_;
  mutable std::map<std::uint64_t, std::uint8_t> nearest_;  // (palette, colour) -> index
};

// The two palettes of the data set.
plat::Palette MakeMainPalette();
plat::Palette MakeMonitorPalette();

}  // namespace art
