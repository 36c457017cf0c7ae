#include "platform/music.h"

#include <cstdlib>

namespace plat {

namespace {
constexpr double kFullLevel = 65535.0;
}  // namespace

StereoLevels LevelsOfVolumeWord(std::uint32_t word) {
  const std::uint32_t low = word & 0xFFFFu;
  std::uint32_t high = word >> 16;
  if (high == 0) high = low;
  return StereoLevels{low / kFullLevel, high / kFullLevel};
}

std::vector<std::string> SoundFontCandidates() {
  std::vector<std::string> paths;
  if (const char* own = std::getenv("KV_SOUNDFONT"); own != nullptr && *own != '\0')
    paths.emplace_back(own);
  // The small bank first: it loads in a moment and is all an intro needs.
  paths.emplace_back("/usr/share/sounds/sf2/TimGM6mb.sf2");
  paths.emplace_back("/usr/share/sounds/sf2/default-GM.sf2");
  paths.emplace_back("/usr/share/sounds/sf2/FluidR3_GM.sf2");
  paths.emplace_back("/usr/share/sounds/sf3/default-GM.sf3");
  return paths;
}

}  // namespace plat
