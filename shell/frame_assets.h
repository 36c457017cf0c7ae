// What the main window loads at start-up and keeps for the run: the bitmap
// pack, its own share of the picture manifest, the mission's pictures, the
// fonts and the sound effects. Pictures are read from the pack, which stays
// open, the first time they are shown.
#pragma once

#include <memory>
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

  bool OpenBitmapPack(const std::string& path) { return pack_->OpenOnDisk(path); }
  // The open pack, shared with whoever reads pictures from it later.
  std::shared_ptr<const PackArchive> BitmapPack() const { return pack_; }

  // The mission's pictures, then the main window's own, made ready for the
  // back buffer dc.
  void LoadPictures(plat::Surface* dc);
  // A picture of the main window or of the mission, nullptr when it is not
  // there or cannot be read.
  CDibImage* Picture(std::string_view name);
  const CDibImage* FrontBackground() const;

  CMissionPictures& MissionPictures() { return pictures_; }
  CGameFonts& Fonts() { return fonts_; }
  const plat::Font* Font(GameFont font) const { return fonts_.Get(font); }
  CSoundEffects& Sounds() { return sounds_; }
  const CSoundEffects& Sounds() const { return sounds_; }

 private:
  struct OwnPicture {
    std::string member;  // its name in the pack
    CDibImage image;
    bool read = false;
  };
  CDibImage* Ready(OwnPicture& picture) const;

  std::shared_ptr<PackArchive> pack_ = std::make_shared<PackArchive>();
  plat::Surface* dc_ = nullptr;
  // The main window's own pictures, by their name in lower case; reading
  // one when it is first shown does not change what the assets hold.
  mutable std::unordered_map<std::string, OwnPicture> ownPictures_;
  CMissionPictures pictures_;
  CGameFonts fonts_;
  CSoundEffects sounds_;
};
