#include <SDL.h>
#include <SDL_image.h>

#include "platform/system.h"

namespace plat {

bool SavePng(const Surface& s, const std::string& path) {
  if (s.Empty()) return false;
  // Surface pixels are 0x00BBGGRR words: bytes R, G, B, X in memory.
  SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, s.Width(), s.Height(), 24,
                                                    SDL_PIXELFORMAT_RGB24);
  if (img == nullptr) return false;
  SDL_LockSurface(img);
  for (int y = 0; y < s.Height(); ++y) {
    auto* out = static_cast<std::uint8_t*>(img->pixels) + static_cast<std::ptrdiff_t>(y) * img->pitch;
    const Colour* in = s.Row(y);
    for (int x = 0; x < s.Width(); ++x) {
      out[3 * x] = static_cast<std::uint8_t>(RedOf(in[x]));
      out[3 * x + 1] = static_cast<std::uint8_t>(GreenOf(in[x]));
      out[3 * x + 2] = static_cast<std::uint8_t>(BlueOf(in[x]));
    }
  }
  SDL_UnlockSurface(img);
  bool ok = IMG_SavePNG(img, path.c_str()) == 0;
  SDL_FreeSurface(img);
  return ok;
}

}  // namespace plat
