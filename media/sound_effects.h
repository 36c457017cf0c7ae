// The game's sound effects: the sound pack, sounds played by number, and the
// captain's sound switch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "media/pack_archive.h"

class CSoundEffects {
 public:
  // Opens "wav.pkf" and reads its directory; each sound is read from the
  // file the first time it plays and kept for the rest of the run. A
  // missing or unreadable pack, or a member that cannot be read, leaves the
  // game (or that sound) silent, without any message.
  bool LoadSoundPack(const std::string& path);

  // The member's bytes (only '/' splits folders off the name), valid for the
  // rest of the run, or nullptr.
  const std::uint8_t* FindPackedSound(std::string_view name, std::size_t* size);

  // Plays sound `number` (0 to 49) in its table mode, stopping the sound that
  // still plays. Returns 1 when a sound was started, 0 when nothing was played
  // (sound off, no such number or member, no platform, not a playable WAV).
  int PlaySoundEffect(int number);
  void StopSounds();

  bool SoundOn() const { return soundOn_; }
  void SetSoundOn(bool on) { soundOn_ = on; }

 private:
  PackArchive pack_;
  // Members read so far, by their directory entry.
  std::unordered_map<const PackEntry*, std::vector<std::uint8_t>> read_;
  bool soundOn_ = true;
};
