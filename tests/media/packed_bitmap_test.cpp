#include "media/packed_bitmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "media/bmp_writer.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// A 3 x 2 picture whose middle column is black, so its mask has a hole there.
std::vector<std::uint8_t> SmallPicture() {
  const plat::Colour red = plat::Rgb(255, 0, 0), black = plat::Rgb(0, 0, 0);
  const std::vector<plat::Colour> pixels = {red, black, red, red, black, red};
  return EncodeBmp24(3, 2, pixels.data());
}

class PackedBitmapTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    scratch_ = std::make_unique<ScratchDir>("kv_packed_bitmap_");
    dir_ = scratch_->Path();
    PackWriter writer;
    ASSERT_TRUE(writer.Add("check.bmp", SmallPicture()));
    ASSERT_TRUE(writer.Add("broken.bmp", {'B', 'M', 1, 2, 3}));
    const std::string path = (dir_ / "bmp.pkf").string();
    ASSERT_TRUE(writer.Write(path));
    // Both forms of the reader must load the same pictures.
    ASSERT_TRUE(GetParam() ? pack_.LoadWhole(path) : pack_.OpenOnDisk(path));
  }
  void TearDown() override {
    pack_.Close();
    scratch_.reset();
  }
  std::unique_ptr<ScratchDir> scratch_;
  fs::path dir_;
  PackArchive pack_;
};

TEST_P(PackedBitmapTest, LoadsByNameWithFolderAndCaseIgnored) {
  CDibImage image;
  EXPECT_EQ(LoadPackedBitmap(pack_, image, nullptr, "\\kvibmp\\CHECK.BMP", false, false),
            ImageLoaded);
  ASSERT_TRUE(image.HoldsDib());
  EXPECT_EQ(image.GetWidth(), 3);
  EXPECT_EQ(image.GetPixelColour(0, 0), plat::Rgb(255, 0, 0));

  CDibImage mask;
  EXPECT_EQ(LoadPackedBitmap(pack_, mask, nullptr, "check.bmp", true, false), ImageLoaded);
  // Black is the see-through colour: white in the mask, everything else black.
  EXPECT_EQ(mask.GetPixelColour(1, 0), plat::Rgb(255, 255, 255));
  EXPECT_EQ(mask.GetPixelColour(0, 0), plat::Rgb(0, 0, 0));
}

TEST_P(PackedBitmapTest, MissingMemberLeavesTheImageEmptyWithoutAnError) {
  CDibImage image;
  ASSERT_EQ(LoadPackedBitmap(pack_, image, nullptr, "check.bmp", false, false), ImageLoaded);
  ASSERT_TRUE(image.HoldsDib());
  // A picture loaded before is dropped, not left behind under the new name.
  EXPECT_EQ(LoadPackedBitmap(pack_, image, nullptr, "medal.bmp", false, false), ImageLoaded);
  EXPECT_FALSE(image.HoldsDib());
  EXPECT_EQ(image.GetWidth(), 0);
}

TEST_P(PackedBitmapTest, BrokenMemberReportsTheLoaderError) {
  CDibImage image;
  EXPECT_NE(LoadPackedBitmap(pack_, image, nullptr, "broken.bmp", false, false), ImageLoaded);
  EXPECT_FALSE(image.HoldsDib());
}

INSTANTIATE_TEST_SUITE_P(BothPackForms, PackedBitmapTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "InMemory" : "OpenFile"; });

}  // namespace
