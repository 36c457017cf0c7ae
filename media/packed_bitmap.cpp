/*
 * Hands a named bitmap-pack member to the image loader: from the pack's in-memory copy when it has
 * one, otherwise by file position and size in the open pack file. Both functions look the name up
 * with slash and backslash as separators and apply the same bounds check, so PackHoldsPicture
 * agrees with what LoadPackedBitmap will read.
 */
#include "media/packed_bitmap.h"

int LoadPackedBitmap(const PackArchive& pack, CDibImage& image, plat::Surface* dc,
                     std::string_view name, bool makeMask, bool discard) {
  const PackEntry* entry = pack.Find(name, Separators::SlashAndBackslash);
  if (entry == nullptr) {
    // Not in the pack: the image stays empty and the caller carries on.
    image = CDibImage(image.Variant());
    return ImageLoaded;
  }
  if (!pack.MemberInBounds(*entry)) return ImageCannotRead;
  if (pack.InMemory()) {
    std::size_t size = 0;
    const std::uint8_t* bytes = pack.FindInMemory(name, Separators::SlashAndBackslash, &size);
    if (bytes == nullptr) return ImageCannotRead;
    return image.LoadFromMemory(dc, bytes, size, makeMask, 0, false, 0, 0, discard);
  }
  return image.LoadFromPack(dc, pack.File(), pack.MemberPosition(*entry), entry->size, makeMask,
                            discard);
}

bool PackHoldsPicture(const PackArchive& pack, std::string_view name) {
  const PackEntry* entry = pack.Find(name, Separators::SlashAndBackslash);
  return entry != nullptr && pack.MemberInBounds(*entry);
}
