// The intro's timing script and sound list readers on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "intro/intro_scripts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The same bytes are read both as a timing script and as a sound list, and each reader must keep
  // its output within its own cap.
  const std::vector<TimingEntry> timing = ReadTimingScript(text);
  if (timing.size() > kMaxTimingEntries) __builtin_trap();
  const SoundList sounds = ReadSoundList(text);
  if (sounds.sounds.size() > kMaxIntroSounds) __builtin_trap();
  // Each sound kept must have a name that is not empty and no longer than kMaxSoundName.
  for (const IntroSound& s : sounds.sounds)
    if (s.name.empty() || s.name.size() > kMaxSoundName) __builtin_trap();
  return 0;
}
