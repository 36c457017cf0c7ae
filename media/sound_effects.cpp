/*
 * Plays sounds by number. The sound table maps the number to a member name, the member is read
 * from the pack on disk the first time and cached by its directory entry, and the cached bytes go
 * to the platform player. Each step that finds nothing ends quietly with 0.
 */
#include "media/sound_effects.h"

#include "media/sound_table.h"
#include "platform/system.h"

bool CSoundEffects::LoadSoundPack(const std::string& path) {
  // The cache is emptied first, because its keys are addresses of entries in the earlier
  // directory.
  read_.clear();
  return pack_.OpenOnDisk(path);
}

const std::uint8_t* CSoundEffects::FindPackedSound(std::string_view name, std::size_t* size) {
  const PackEntry* entry = pack_.Find(name, Separators::SlashOnly);
  // A broken first entry hides the later ones of its name.
  if (entry == nullptr || !pack_.MemberInBounds(*entry)) return nullptr;
  auto it = read_.find(entry);
  if (it == read_.end()) {
    std::vector<std::uint8_t> bytes;
    if (!pack_.ReadMember(*entry, &bytes)) return nullptr;
    // The map owns the bytes. The returned pointer stays valid until LoadSoundPack next clears the
    // cache.
    it = read_.emplace(entry, std::move(bytes)).first;
  }
  // Even a member of no bytes has an address.
  static constexpr std::uint8_t kNoBytes = 0;
  if (size != nullptr) *size = it->second.size();
  // An empty vector's data() may be null, which callers would take as "not found". The static byte
  // gives a non-null address with size 0.
  return it->second.empty() ? &kNoBytes : it->second.data();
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
