/*
 * Checks that the game's data files can be found and read, and turns the result into text.
 * CheckDataFiles takes the fixed pack and palette list plus the manifest's loose pictures, locates
 * each in the search directories and opens it the way its kind needs; a pack that opens is then
 * searched for each member the picture manifest or sound table expects. Member results follow all
 * loose-file results in the list. FormatDataReport writes one line per item and a summary,
 * DataComplete says whether every required file was found, and MissingPackMessage explains a
 * missing picture pack.
 */
#include "shell/data_check.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>
#include <string_view>

#include "media/dib_image.h"
#include "media/pack_archive.h"
#include "media/packed_bitmap.h"
#include "media/palette_file.h"
#include "media/picture_manifest.h"
#include "media/sound_table.h"
#include "platform/audio.h"
#include "platform/palette.h"
#include "shell/game_dirs.h"

namespace {

constexpr const char* kBitmapPack = "bmp.pkf";
constexpr const char* kSoundPack = "wav.pkf";

enum class LooseKind { BitmapPack, SoundPack, Palette, Picture };

// required marks a file whose absence or unreadability makes DataComplete false and counts in the
// report's required problems; here only the two packs are.
struct LooseFile {
  const char* name;
  LooseKind kind;
  bool required;
};

// The packs first: without them there is nothing else worth checking. The
// loose pictures of the manifest follow the palettes.
constexpr LooseFile kLooseFiles[] = {
    {kBitmapPack, LooseKind::BitmapPack, true},
    {kSoundPack, LooseKind::SoundPack, true},
    {"main.pal", LooseKind::Palette, false},
    {"monitor.pal", LooseKind::Palette, false},
};

// The fixed four come first, then each loose picture of the manifest as an optional file.
std::vector<LooseFile> LooseFiles() {
  std::vector<LooseFile> files(std::begin(kLooseFiles), std::end(kLooseFiles));
  for (const PictureEntry& picture : PictureManifest())
    if (picture.loose) files.push_back(LooseFile{picture.name.c_str(), LooseKind::Picture, false});
  return files;
}

// Only '/' separates: "sounds/boom.wav" gives "boom.wav", and a name without a slash comes back
// whole.
std::string BaseName(std::string_view name) {
  const std::size_t slash = name.find_last_of('/');
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

std::string Lower(std::string s) {
  // The cast to unsigned char keeps tolower defined for bytes above 127.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool LoosePictureLoads(const std::string& path) {
  CDibImage image;
  // A picture counts as readable only when it loads and has a positive width.
  return image.LoadFromFile(nullptr, path) == ImageLoaded && image.GetWidth() > 0;
}

// Each manifest picture kept in the pack gets one item, Missing by default. A name found with
// either separator is then decoded; Found needs a successful load and a positive width, otherwise
// Unreadable with the pack's path as where.
void CheckBitmapMembers(const PackArchive& pack, const std::string& packPath,
                        std::vector<DataItem>* items) {
  for (const PictureEntry& picture : PictureManifest()) {
    if (picture.loose) continue;
    const std::string& name = picture.name;
    DataItem item{name, kBitmapPack, false, DataItem::Missing, ""};
    if (pack.Find(name, Separators::SlashAndBackslash) != nullptr) {
      item.where = packPath;
      CDibImage image;
      const int result = LoadPackedBitmap(pack, image, nullptr, name, false, false);
      item.state =
          result == ImageLoaded && image.GetWidth() > 0 ? DataItem::Found : DataItem::Unreadable;
    }
    items->push_back(std::move(item));
  }
}

// Several table entries may name one file; seen holds lowercased base names, so "Boom.wav" and
// "sfx/boom.wav" are reported once, under the first spelling met. Unlike the pictures, members are
// looked up with '/' only, and Found needs the bytes to parse as a WAV.
void CheckSoundMembers(const PackArchive& pack, const std::string& packPath,
                       std::vector<DataItem>* items) {
  std::set<std::string> seen;
  for (const SoundTableEntry& sound : SoundTable()) {
    const std::string name = BaseName(sound.file);
    if (!seen.insert(Lower(name)).second) continue;
    DataItem item{name, kSoundPack, false, DataItem::Missing, ""};
    if (pack.Find(sound.file, Separators::SlashOnly) != nullptr) {
      item.where = packPath;
      std::size_t size = 0;
      const std::uint8_t* bytes = pack.FindInMemory(sound.file, Separators::SlashOnly, &size);
      plat::WavInfo info;
      item.state = bytes != nullptr && plat::ParseWav(bytes, size, &info) ? DataItem::Found
                                                                          : DataItem::Unreadable;
    }
    items->push_back(std::move(item));
  }
}

}  // namespace

// A file not found gets an empty where and stays Missing. Member items come only from packs that
// opened, so a missing or unreadable pack adds no member lines at all.
std::vector<DataItem> CheckDataFiles(const std::vector<std::string>& searchDirs) {
  std::vector<DataItem> items;
  std::vector<DataItem> members;
  for (const LooseFile& file : LooseFiles()) {
    DataItem item{file.name, "", file.required, DataItem::Missing, ""};
    item.where = FindDataFile(file.name, searchDirs);
    if (item.where.empty()) {
      items.push_back(std::move(item));
      continue;
    }
    bool readable = false;
    switch (file.kind) {
      case LooseKind::BitmapPack: {
        // Opened the way the main window opens it: the directory in memory,
        // each picture read straight from the file.
        PackArchive pack;
        readable = pack.OpenOnDisk(item.where);
        if (readable) CheckBitmapMembers(pack, item.where, &members);
        break;
      }
      case LooseKind::SoundPack: {
        PackArchive pack;
        // Loaded whole, since CheckSoundMembers reads member bytes with FindInMemory.
        readable = pack.LoadWhole(item.where);
        if (readable) CheckSoundMembers(pack, item.where, &members);
        break;
      }
      case LooseKind::Palette: {
        plat::Palette palette;
        readable = LoadPaletteFile(item.where, &palette);
        break;
      }
      case LooseKind::Picture:
        readable = LoosePictureLoads(item.where);
        break;
    }
    // One state covers every kind: the pack itself may be Found while its members are checked
    // separately.
    item.state = readable ? DataItem::Found : DataItem::Unreadable;
    items.push_back(std::move(item));
  }
  for (DataItem& m : members) items.push_back(std::move(m));
  return items;
}

// Found lines give the path, Missing lines the containing pack if any, and Unreadable lines the
// path when known, else the pack. A missing member reads "MISSING name  (in bmp.pkf)".
std::string FormatDataReport(const std::vector<DataItem>& items,
                             const std::vector<std::string>& searchDirs) {
  std::string out = "Data directories searched, in this order:\n";
  if (searchDirs.empty()) out += "  (none)\n";
  for (const std::string& dir : searchDirs) out += "  " + dir + "\n";
  out += "\n";
  int found = 0;
  int missing = 0;
  int unreadable = 0;
  int requiredProblems = 0;
  for (const DataItem& item : items) {
    // A pack member's line names its pack; the pack's own line gives the path.
    const std::string in = item.container.empty() ? "" : "  (in " + item.container + ")";
    switch (item.state) {
      case DataItem::Found:
        ++found;
        out += "found  " + item.name + "  (" + item.where + ")\n";
        break;
      case DataItem::Missing:
        ++missing;
        out += "MISSING " + item.name + in + "\n";
        break;
      case DataItem::Unreadable:
        ++unreadable;
        out +=
            "UNREADABLE " + item.name + (item.where.empty() ? in : "  (" + item.where + ")") + "\n";
        break;
    }
    if (item.required && item.state != DataItem::Found) ++requiredProblems;
  }
  // The total counts members as well as loose files. With two required problems the line ends "2
  // required files are missing or unreadable."; with one, "1 required file is ...".
  out += "\n" + std::to_string(items.size()) + " data files checked: " + std::to_string(found) +
         " found, " + std::to_string(missing) + " missing, " + std::to_string(unreadable) +
         " unreadable. ";
  if (requiredProblems > 0) {
    out += std::to_string(requiredProblems) + " required file" +
           (requiredProblems == 1 ? " is" : "s are") + " missing or unreadable.\n";
  } else if (missing + unreadable > 0) {
    out += "Every required file is there; the game goes without the others.\n";
  } else {
    out += "Everything is there.\n";
  }
  return out;
}

// Only required items matter; an empty list is complete.
bool DataComplete(const std::vector<DataItem>& items) {
  return std::none_of(items.begin(), items.end(), [](const DataItem& item) {
    return item.required && item.state != DataItem::Found;
  });
}

// Names only the picture pack and lists the directories searched, or "(no directories)" when there
// were none.
std::string MissingPackMessage(const std::vector<std::string>& searchDirs) {
  std::string out = std::string("The game cannot start: its picture file \"") + kBitmapPack +
                    "\" was not found.\nLooked in:\n";
  if (searchDirs.empty()) out += "  (no directories)\n";
  for (const std::string& dir : searchDirs) out += "  " + dir + "\n";
  out += std::string("Put ") + kBitmapPack +
         " in one of these directories, or name another game directory with --game-dir.\n";
  return out;
}
