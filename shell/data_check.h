// Which data files the program loads, and where it found them.
//
// "kviwin --check-data" prints this list so a player can see at once whether
// their own data files were picked up, which picture or sound the game will
// go without, and which file keeps it from starting at all.
#pragma once

#include <string>
#include <vector>

struct DataItem {
  std::string name;       // file name, or member base name inside a pack
  std::string container;  // "" for a loose file, else "bmp.pkf" or "wav.pkf"
  // The game cannot run properly without it. Pack members are never
  // required: a missing picture is drawn as nothing, a missing sound is
  // silence.
  bool required = false;
  enum State { Found, Missing, Unreadable } state = Missing;
  std::string where;  // the file it was found in ("" when missing)
};

// Looks every data file up in the directories, in order (the first directory
// that holds a loose file wins), then opens both packs and tries every member
// the game loads from them (the pictures of the picture manifest, the sounds of
// the sound table): a picture must load as a BMP, a sound must be a
// complete PCM WAVE image. The members of a pack that is missing or cannot be
// opened are not listed: the pack's own line says it all.
std::vector<DataItem> CheckDataFiles(const std::vector<std::string>& searchDirs);

// The report --check-data prints: the directories searched, one line per item
// ("found  <name>  (<where>)", "MISSING <name>", "UNREADABLE <name>") and a
// summary line.
std::string FormatDataReport(const std::vector<DataItem>& items,
                             const std::vector<std::string>& searchDirs);

// False when a required item is missing or unreadable.
bool DataComplete(const std::vector<DataItem>& items);

// What the program says before it stops for want of the bitmap pack: the file
// and every directory it looked in.
std::string MissingPackMessage(const std::vector<std::string>& searchDirs);
