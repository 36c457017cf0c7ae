// The game's sound effects by number: which member of the sound pack each one
// plays, and whether the game waits for it to end.
#pragma once

#include <span>

struct SoundTableEntry {
  int number;
  const char* file;  // member name; only the part after the last '/' is matched
  bool sync;         // the game waits until the sound has finished
};

// Sounds 0 to 49, in number order.
std::span<const SoundTableEntry> SoundTable();

// The entry for a sound number, or nullptr outside 0 to 49.
const SoundTableEntry* FindSound(int number);
