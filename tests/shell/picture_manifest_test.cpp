// The picture manifest against the code that loads the pictures: every
// picture the bridge, the career screens and the start-up load is listed, as
// the kind of file they read it from, and the data check lists exactly the
// manifest.
#include "media/picture_manifest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bridge/mission_pictures.h"
#include "career/promotion.h"
#include "media/pack_archive.h"
#include "platform/surface.h"
#include "shell/data_check.h"

namespace {

const PictureEntry* Find(const std::string& name, bool loose) {
  for (const PictureEntry& e : PictureManifest())
    if (e.name == name && e.loose == loose) return &e;
  return nullptr;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(PictureManifest, HoldsEveryPictureTheGameLoads) {
  struct Loader {
    const char* who;
    std::vector<std::string> names;
    bool loose;
    PictureUser user;
  };
  std::vector<std::string> medals;
  for (int i = 0; i < kMedalCount; ++i) medals.push_back(Medal(i)->bitmap);
  medals.push_back("check.bmp");  // the record screens' tick mark
  const Loader loaders[] = {
      {"mission pictures", CMissionPictures::Names(), false, PictureUser::Mission},
      {"front end", medals, false, PictureUser::FrontEnd},
      {"shield display", {"blank.bmp"}, true, PictureUser::Mission},
      {"splash", {"newintro.bmp"}, true, PictureUser::Splash},
  };
  for (const Loader& loader : loaders) {
    for (const std::string& name : loader.names) {
      const PictureEntry* e = Find(name, loader.loose);
      ASSERT_NE(e, nullptr) << loader.who << ": " << name;
      EXPECT_EQ(e->user, loader.user) << loader.who << ": " << name;
    }
  }
  // And the manifest gives the mission nothing it does not load.
  const std::vector<std::string> mission = CMissionPictures::Names();
  const std::set<std::string> loaded(mission.begin(), mission.end());
  for (const std::string& name : PackedPictureNames(PictureUser::Mission))
    EXPECT_EQ(loaded.count(name), 1u) << name;
}

TEST(PictureManifest, NamesEachPackMemberOnce) {
  // The pack ignores case, so two spellings of one name would be one member.
  std::set<std::string> seen;
  for (const PictureEntry& e : PictureManifest()) {
    if (e.loose) continue;
    EXPECT_TRUE(seen.insert(Lower(e.name)).second) << e.name;
  }
}

TEST(PictureManifest, TheDataCheckListsExactlyTheManifestInItsOrder) {
  const std::vector<DataItem> items = CheckDataFiles({KV_BUILD_DATA_DIR});
  std::vector<std::string> packed;
  std::vector<std::string> loosePictures;
  for (const DataItem& item : items) {
    if (item.container == "bmp.pkf") packed.push_back(item.name);
    if (item.container.empty() && item.name.ends_with(".bmp")) loosePictures.push_back(item.name);
  }
  std::vector<std::string> wantPacked;
  std::vector<std::string> wantLoose;
  for (const PictureEntry& e : PictureManifest())
    (e.loose ? wantLoose : wantPacked).push_back(e.name);
  EXPECT_EQ(packed, wantPacked);
  EXPECT_EQ(loosePictures, wantLoose);
}

}  // namespace

// The mission's pictures are read when first asked for, from the pack they
// were handed, which they keep open however long the caller holds it.
TEST(PictureManifest, MissionPicturesAreReadOnFirstUseFromThePackTheyKeep) {
  auto pack = std::make_shared<PackArchive>();
  ASSERT_TRUE(pack->OpenOnDisk(std::string(KV_BUILD_DATA_DIR) + "/bmp.pkf"));
  plat::Surface back(64, 64, plat::Rgb(0, 0, 0));
  CMissionPictures pictures;
  EXPECT_EQ(pictures.LoadMissionPictures(pack, &back), 0);
  pack.reset();
  CDibImage* star = pictures.Get("star.bmp");
  ASSERT_NE(star, nullptr);
  EXPECT_GT(star->GetWidth(), 0);
  EXPECT_NE(star->DeviceSurface(), nullptr);
  EXPECT_EQ(pictures.Get("star.bmp"), star);
  EXPECT_EQ(pictures.Sprite(SpriteFamily::Zaldron, 5),
            pictures.Get(SpriteName(SpriteFamily::Zaldron, 5)));
  EXPECT_NE(pictures.Explosion(31), nullptr);
  EXPECT_EQ(pictures.Get("nosuch.bmp"), nullptr);

  // A pack without them: every name is counted missing and shows nothing.
  CMissionPictures none;
  EXPECT_EQ(none.LoadMissionPictures(std::make_shared<PackArchive>(), &back),
            static_cast<int>(CMissionPictures::Names().size()));
  EXPECT_EQ(none.Get("star.bmp"), nullptr);
  EXPECT_EQ(none.Sprite(SpriteFamily::Ship, 0), nullptr);
}
