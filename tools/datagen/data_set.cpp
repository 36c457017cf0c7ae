/*
 * Collects pictures, sounds and loose files in memory, then encodes and writes them into one
 * directory. Pictures not marked loose and all sounds go into the bmp.pkf and wav.pkf packs, loose
 * items become separate files, and both palettes are saved alongside. 8-bit pictures are turned
 * into palette indices by a weighted nearest-colour search, cached per palette and colour.
 * WriteContactSheet lays every picture, including sheet-only ones that Write never emits, onto one
 * PNG preview.
 */
#include "tools/datagen/data_set.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "media/bmp_writer.h"
#include "media/pack_archive.h"
#include "media/palette_file.h"
#include "media/wav_writer.h"
#include "platform/font.h"
#include "platform/system.h"
#include "tools/datagen/paint.h"

namespace art {

DataSet::DataSet() : main_(MakeMainPalette()), monitor_(MakeMonitorPalette()) {}

bool DataSet::HasPicture(const std::string& name) const {
  return std::any_of(pictures_.begin(), pictures_.end(),
                     [&](const PictureItem& p) { return p.name == name; });
}

void DataSet::AddPicture(const std::string& name, plat::Surface pixels, Depth depth,
                         PaletteId palette) {
  // The adders only append; a failed pack Add for a name is reported by Write as a bad or repeated
  // name.
  pictures_.push_back(PictureItem{name, depth, palette, std::move(pixels), false});
}

void DataSet::AddLoosePicture(const std::string& name, plat::Surface pixels, Depth depth,
                              PaletteId palette) {
  pictures_.push_back(PictureItem{name, depth, palette, std::move(pixels), true});
}

void DataSet::AddSound(const std::string& name, std::vector<std::int16_t> samples) {
  sounds_.push_back(SoundItem{name, std::move(samples)});
}

void DataSet::AddLooseFile(const std::string& name, std::vector<std::uint8_t> bytes) {
  looseFiles_.push_back(LooseFile{name, std::move(bytes)});
}

void DataSet::AddSheetPicture(const std::string& name, plat::Surface pixels) {
  // sheetOnly_ is read only by WriteContactSheet, so these pictures never reach the output
  // directory.
  sheetOnly_.push_back(PictureItem{name, Depth::Bits24, PaletteId::Main, std::move(pixels), true});
}

std::uint8_t DataSet::NearestIndex(PaletteId id, plat::Colour c) const {
  // The palette choice sits in bit 32, above the colour, so the same colour is cached separately
  // for the main and monitor palettes.
  std::uint64_t key = (static_cast<std::uint64_t>(id == PaletteId::Main ? 0 : 1) << 32) | c;
  auto it = nearest_.find(key);
  if (it != nearest_.end()) return it->second;
  const plat::Palette& pal = GetPalette(id);
  int best = 0;
  long bestDist = std::numeric_limits<long>::max();
  for (int i = 0; i < pal.Count(); ++i) {
    const plat::PaletteEntry& e = pal.Entry(i);
    long dr = plat::RedOf(c) - e.red;
    long dg = plat::GreenOf(c) - e.green;
    long db = plat::BlueOf(c) - e.blue;
    // The eye is most sensitive to green, least to blue.
    long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    // Strict less-than keeps the lowest index on a tie; an empty palette leaves index 0.
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  auto index = static_cast<std::uint8_t>(best);
  nearest_.emplace(key, index);
  return index;
}

std::vector<std::uint8_t> DataSet::EncodePicture(const PictureItem& p) const {
  const plat::Surface& s = p.pixels;
  // 24-bit pictures ignore their palette id.
  if (p.depth == Depth::Bits24) return EncodeBmp24(s.Width(), s.Height(), s.Pixels().data());
  // One index per pixel, in the surface's own pixel order.
  std::vector<std::uint8_t> indices(s.Pixels().size());
  for (std::size_t i = 0; i < indices.size(); ++i)
    indices[i] = NearestIndex(p.palette, s.Pixels()[i]);
  return EncodeBmp8(s.Width(), s.Height(), GetPalette(p.palette), indices.data());
}

bool DataSet::Write(const std::string& dir, std::string* error) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error code is not checked; a missing directory shows up as the first failed write.
  fs::create_directories(dir, ec);
  auto fail = [&](const std::string& what) {
    if (error) *error = "cannot write " + (fs::path(dir) / what).string();
    return false;
  };
  PackWriter bitmaps;
  for (const PictureItem& p : pictures_) {
    std::vector<std::uint8_t> bytes = EncodePicture(p);
    if (p.loose) {
      // Loose pictures are written as they are met, so a later failure leaves earlier files in
      // place.
      if (!WriteFileAtomically((fs::path(dir) / p.name).string(), bytes)) return fail(p.name);
    } else if (!bitmaps.Add(p.name, std::move(bytes))) {
      if (error) *error = "bad or repeated picture name " + p.name;
      return false;
    }
  }
  PackWriter sounds;
  for (const SoundItem& s : sounds_) {
    if (!sounds.Add(s.name, EncodeWav16Mono(s.samples))) {
      if (error) *error = "bad or repeated sound name " + s.name;
      return false;
    }
  }
  for (const LooseFile& f : looseFiles_)
    if (!WriteFileAtomically((fs::path(dir) / f.name).string(), f.bytes)) return fail(f.name);
  // The packs and palettes are written only after every item was encoded and every loose file
  // written.
  if (!bitmaps.Write((fs::path(dir) / "bmp.pkf").string())) return fail("bmp.pkf");
  if (!sounds.Write((fs::path(dir) / "wav.pkf").string())) return fail("wav.pkf");
  if (!SavePaletteFile((fs::path(dir) / "main.pal").string(), main_)) return fail("main.pal");
  if (!SavePaletteFile((fs::path(dir) / "monitor.pal").string(), monitor_))
    return fail("monitor.pal");
  return true;
}

bool DataSet::WriteContactSheet(const std::string& path) const {
  // Pictures in rows, each over its name, on a dark grey sheet. Small
  // pictures are shown twice their size so that sprites can be judged.
  constexpr int kWidth = 1600;
  constexpr int kGap = 8;
  constexpr int kLabel = 12;
  const plat::Font& label = FontOf("DejaVu Sans", 11, 400);
  struct Placed {
    const PictureItem* item;
    int x, y, scale;
  };
  std::vector<Placed> placed;
  int x = kGap, y = kGap, rowH = 0;
  std::vector<const PictureItem*> all;
  for (const PictureItem& p : pictures_) all.push_back(&p);
  for (const PictureItem& p : sheetOnly_) all.push_back(&p);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const PictureItem& p = *all[i];
    // The sheet-only pictures start a strip of their own.
    if (i == pictures_.size() && x > kGap) {
      x = kGap;
      y += rowH + kGap;
      rowH = 0;
    }
    // Example: a 48x24 key is shown at 96x48, while a 67x28 face stays at 1x.
    int scale = (p.pixels.Width() <= 48 && p.pixels.Height() <= 48) ? 2 : 1;
    // A cell is as wide as its picture or its name, whichever is wider.
    int w = std::max(p.pixels.Width() * scale, label.TextWidth(p.name));
    int h = p.pixels.Height() * scale + kLabel + 2;
    // Wraps when the cell would pass the right margin, e.g. x=1500 with w=120 reaches 1620 > 1592;
    // a cell that starts a row is placed even if it is too wide.
    if (x + w > kWidth - kGap && x > kGap) {
      x = kGap;
      y += rowH + kGap;
      rowH = 0;
    }
    placed.push_back({&p, x, y, scale});
    x += w + kGap;
    rowH = std::max(rowH, h);
  }
  // The sheet height is known only after the layout pass above.
  plat::Surface sheet(kWidth, y + rowH + kGap, Rgb(48, 48, 56));
  for (const Placed& pl : placed) {
    // Show 8-bit pictures as the game will: through their palette.
    plat::Surface src = pl.item->pixels;
    // Each pixel goes to its nearest index and back, so the sheet shows the quantised colours.
    if (pl.item->depth == Depth::Bits8) {
      const plat::Palette& pal = GetPalette(pl.item->palette);
      for (int yy = 0; yy < src.Height(); ++yy)
        for (int xx = 0; xx < src.Width(); ++xx)
          src.SetPixel(xx, yy, pal.ColourOf(NearestIndex(pl.item->palette, src.GetPixel(xx, yy))));
    }
    plat::StretchBlit(sheet, pl.x, pl.y, src.Width() * pl.scale, src.Height() * pl.scale, src, 0, 0,
                      src.Width(), src.Height());
    label.Draw(sheet, pl.x, pl.y + src.Height() * pl.scale + 1, pl.item->name, Rgb(230, 230, 200));
  }
  return plat::SavePng(sheet, path);
}

}  // namespace art
