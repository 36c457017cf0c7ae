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
  dc_ = dc;
  pictures_.LoadMissionPictures(pack_, dc);
  ownPictures_.clear();
  for (const std::string& name : PackedPictureNames(PictureUser::MainWindow))
    ownPictures_[Lower(name)].member = std::string(kPictureFolder) + name;
}

CDibImage* CFrameAssets::Ready(OwnPicture& picture) const {
  if (!picture.read) {
    picture.read = true;
    LoadPackedBitmap(*pack_, picture.image, dc_, picture.member, false, true);
  }
  return picture.image.GetWidth() > 0 ? &picture.image : nullptr;
}

CDibImage* CFrameAssets::Picture(std::string_view name) {
  const auto it = ownPictures_.find(Lower(name));
  if (it != ownPictures_.end()) return Ready(it->second);
  return pictures_.Get(name);
}

const CDibImage* CFrameAssets::FrontBackground() const {
  const auto it = ownPictures_.find(std::string(kFrontBackground));
  return it != ownPictures_.end() ? Ready(it->second) : nullptr;
}
