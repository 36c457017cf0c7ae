// What the main window loads once at start-up and keeps for the run: the
// bitmap pack while it is open, its own share of the picture manifest, the
// mission's pictures, the fonts and the sound effects.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "bridge/bridge_layout.h"
#include "bridge/mission_pictures.h"
#include "media/dib_image.h"
#include "media/pack_archive.h"
#include "media/sound_effects.h"
#include "platform/surface.h"

class CFrameAssets {
 public:
  // The front end's background, which the main window hands to the career
  // screens.
  static constexpr std::string_view kFrontBackground = "monitor2.bmp";

  bool OpenBitmapPack(const std::string& path) { return pack_.OpenForBitmaps(path); }
  const PackArchive& BitmapPack() const { return pack_; }
  // Every picture is read while the pack is open; afterwards it can go.
  void CloseBitmapPack() { pack_.Close(); }

  // The mission's pictures, then the main window's own, made ready for the
  // back buffer dc.
  void LoadPictures(plat::Surface* dc);
  // A picture of the main window or of the mission, nullptr when it did not
  // load.
  CDibImage* Picture(std::string_view name);
  const CDibImage* FrontBackground() const;

  CMissionPictures& MissionPictures() { return pictures_; }
  CGameFonts& Fonts() { return fonts_; }
  const plat::Font* Font(GameFont font) const { return fonts_.Get(font); }
  CSoundEffects& Sounds() { return sounds_; }
  const CSoundEffects& Sounds() const { return sounds_; }

 private:
  PackArchive pack_;
  // The main window's own pictures, by their name in lower case.
  std::unordered_map<std::string, CDibImage> ownPictures_;
  CMissionPictures pictures_;
  CGameFonts fonts_;
  CSoundEffects sounds_;
};
