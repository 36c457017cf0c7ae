// Loading a picture of the bitmap pack by name. Every picture of the game
// comes through here: the name is looked up the way the pack reader does
// (folder parts ignored, letters in either case) and the member is handed to
// the image loader, straight from the open pack file or from the copy of the
// pack held in memory.
#pragma once

#include <string_view>

#include "media/dib_image.h"
#include "media/pack_archive.h"

// Loads the member `name` of the bitmap pack into image. Returns the image's
// result code; returns 0 (ImageLoaded) also when the pack has no such member,
// in which case the image is left empty, so callers check HoldsDib() or the
// device surface when a picture is optional. A member whose offset or size
// lies outside the pack is treated as unreadable (ImageCannotRead).
int LoadPackedBitmap(const PackArchive& pack, CDibImage& image, plat::Surface* dc,
                     std::string_view name, bool makeMask, bool discard);

// True when the bitmap pack has a member `name` (looked up as above) that
// lies wholly inside the pack: one that LoadPackedBitmap will try to read.
bool PackHoldsPicture(const PackArchive& pack, std::string_view name);
