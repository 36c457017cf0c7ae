#include "media/sound_effects.h"

#include "media/sound_table.h"
#include "platform/system.h"

bool CSoundEffects::LoadSoundPack(const std::string& path) { return pack_.LoadWhole(path); }

const std::uint8_t* CSoundEffects::FindPackedSound(std::string_view name, std::size_t* size) const {
  return pack_.FindInMemory(name, Separators::SlashOnly, size);
}

int CSoundEffects::PlaySoundEffect(int number) {
  if (!soundOn_) return 0;
  const SoundTableEntry* entry = FindSound(number);
  if (entry == nullptr) return 0;
  std::size_t size = 0;
  const std::uint8_t* data = FindPackedSound(entry->file, &size);
  if (data == nullptr || !plat::System::IsInitialised()) return 0;
  return plat::System::Get().PlayWav(data, size, entry->sync) ? 1 : 0;
}

void CSoundEffects::StopSounds() {
  if (plat::System::IsInitialised()) plat::System::Get().StopSounds();
}
