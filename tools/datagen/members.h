// Every picture the game program loads, with the size its screens need: the
// manifest beside the game's data formats. The data set tests hold the
// generated packs against it; the direction numbers of the sprites come from
// there as well.
#pragma once

#include <vector>

#include "media/picture_manifest.h"

using RequiredPicture = PictureEntry;

inline const std::vector<RequiredPicture>& RequiredPictures() { return PictureManifest(); }
