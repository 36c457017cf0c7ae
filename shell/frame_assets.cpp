#include "shell/frame_assets.h"

#include <cctype>
#include <vector>

#include "media/packed_bitmap.h"
#include "media/picture_manifest.h"

namespace {

// Pictures are looked up by their name in lower case: the pack itself
// ignores case, and the system buttons' faces are listed in capitals.
std::string Lower(std::string_view name) {
  std::string s(name);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void CFrameAssets::LoadPictures(plat::Surface* dc) {
  pictures_.LoadMissionPictures(pack_, dc);
  ownPictures_.clear();
  for (const std::string& name : PackedPictureNames(PictureUser::MainWindow)) {
    CDibImage& image = ownPictures_[Lower(name)];
    LoadPackedBitmap(pack_, image, dc, std::string(kPictureFolder) + name, false, true);
  }
}

CDibImage* CFrameAssets::Picture(std::string_view name) {
  const auto it = ownPictures_.find(Lower(name));
  if (it != ownPictures_.end()) return it->second.GetWidth() > 0 ? &it->second : nullptr;
  return pictures_.Get(name);
}

const CDibImage* CFrameAssets::FrontBackground() const {
  const auto it = ownPictures_.find(std::string(kFrontBackground));
  return it != ownPictures_.end() && it->second.GetWidth() > 0 ? &it->second : nullptr;
}
