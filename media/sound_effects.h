// The game's sound effects: the sound pack held in memory for the whole run,
// sounds played by number, and the captain's sound switch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "media/pack_archive.h"

class CSoundEffects {
 public:
  // Reads "wav.pkf" into memory. A missing or unreadable pack leaves the game
  // silent, without any message.
  bool LoadSoundPack(const std::string& path);

  // The member's bytes inside the in-memory pack (only '/' splits folders off
  // the name), or nullptr.
  const std::uint8_t* FindPackedSound(std::string_view name, std::size_t* size) const;

  // Plays sound `number` (0 to 49) in its table mode, stopping the sound that
  // still plays. Returns 1 when a sound was started, 0 when nothing was played
  // (sound off, no such number or member, no platform, not a playable WAV).
  int PlaySoundEffect(int number);
  void StopSounds();

  bool SoundOn() const { return soundOn_; }
  void SetSoundOn(bool on) { soundOn_ = on; }

 private:
  PackArchive pack_;
  bool soundOn_ = true;
};
