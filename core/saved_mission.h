// Saved missions: the whole world of a mission in one binary file of 51168
// bytes, named "<NAME>.<playerIndex>" in the game directory. A save replaces
// the file in one step (platform/atomic_file.h), private to the player (0600
// when new), so a crash or a full disk never costs the older save of that name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CRegion;

constexpr std::size_t kSavedMissionBytes = 51168;

// A typed save name: 1 to 16 letters and digits (letters are upper-cased by
// the entry). Anything else is refused before it reaches a file name.
bool IsValidSaveName(const std::string& name);

// The file image of the region as saved.
std::vector<std::uint8_t> EncodeSavedMission(const CRegion& region);

// Reads a file image into the region. Returns false, leaving the region
// exactly as it was, when the image has the wrong size or holds values no
// saved mission can hold (counts, positions, codes out of range).
bool DecodeSavedMission(const std::vector<std::uint8_t>& bytes, CRegion& region);
