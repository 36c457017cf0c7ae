// The free data set: complete, loadable, the sizes the screens need, and the
// same bytes every time it is made.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "media/dib_image.h"
#include "media/pack_archive.h"
#include "media/palette_file.h"
#include "media/sound_table.h"
#include "platform/audio.h"
#include "platform/palette.h"
#include "tests/support/scratch_dir.h"
#include "tools/datagen/members.h"
#include "tools/datagen/modules.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// FNV-1a, 64 bits: enough to tell two files apart.
std::uint64_t HashOf(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint8_t b : bytes) {
    h ^= b;
    h *= 1099511628211ull;
  }
  return h;
}

const char* const kOutputFiles[] = {
    "bmp.pkf",      "wav.pkf",      "main.pal",     "monitor.pal",  "newintro.bmp", "blank.bmp",
    "kvintro2.flc", "kvintro2.mid", "KVINTRO2.TIM", "KVINTRO2.SND", "savebm.bmp",   "credits.bmp",
    "ilaunch.wav",  "ikrellan.wav", "ikfire.wav",   "ibeam.wav",    "iboom.wav"};

// The tests look at the data set the build made with the generator program;
// only the determinism test makes a second one, in this process.
class DataSetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::path(KV_BUILD_DATA_DIR);
    ok_ = true;
    for (const char* f : kOutputFiles) ok_ = ok_ && fs::is_regular_file(dir_ / f);
    error_ = ok_ ? "" : "the build has not made the data set in " + dir_.string();
  }
  static fs::path dir_;
  static bool ok_;
  static std::string error_;
};
fs::path DataSetTest::dir_;
bool DataSetTest::ok_ = false;
std::string DataSetTest::error_;

}  // namespace

TEST_F(DataSetTest, EveryFileIsWritten) {
  ASSERT_TRUE(ok_) << error_;
  for (const char* f : kOutputFiles) { EXPECT_TRUE(fs::is_regular_file(dir_ / f)) << f; }
}

TEST_F(DataSetTest, TheSameSourcesGiveTheSameBytes) {
  ASSERT_TRUE(ok_) << error_;
  // A second generation, in this process rather than the build's own run of
  // the generator program, gives the same bytes for every file.
  const ScratchDir scratch("kv_dataset_");
  const fs::path& again = scratch.Path();
  art::DataSet ds;
  art::BuildDataSet(ds);
  std::string error;
  ASSERT_TRUE(ds.Write(again.string(), &error)) << error;
  for (const char* f : kOutputFiles) {
    EXPECT_EQ(HashOf(ReadAll(dir_ / f)), HashOf(ReadAll(again / f))) << f;
  }
}

TEST_F(DataSetTest, EveryPictureTheGameLoadsIsThereWithItsSize) {
  ASSERT_TRUE(ok_) << error_;
  PackArchive pack;
  ASSERT_TRUE(pack.OpenOnDisk((dir_ / "bmp.pkf").string()));
  for (const RequiredPicture& r : RequiredPictures()) {
    CDibImage img;
    int result = -1;
    if (r.loose) {
      result = img.LoadFromFile(nullptr, (dir_ / r.name).string(), false, 0, false, 0, 0, false);
    } else {
      const PackEntry* e = pack.Find(r.name, Separators::SlashAndBackslash);
      ASSERT_NE(e, nullptr) << r.name;
      ASSERT_TRUE(pack.MemberInBounds(*e)) << r.name;
      result =
          img.LoadFromPack(nullptr, pack.File(), pack.MemberPosition(*e), e->size, false, false);
    }
    ASSERT_EQ(result, ImageLoaded) << r.name;
    if (r.width > 0) { EXPECT_EQ(img.GetWidth(), r.width) << r.name; }
    if (r.height > 0) { EXPECT_EQ(img.GetHeight(), r.height) << r.name; }
    EXPECT_EQ(img.GetBitCount(), r.depth == art::Depth::Bits24 ? 24 : 8) << r.name;
    if (r.depth == art::Depth::Bits24) { EXPECT_EQ(img.GetColourCount(), 0) << r.name; }
  }
}

TEST_F(DataSetTest, ThePackHoldsExactlyThePicturesOfTheTable) {
  ASSERT_TRUE(ok_) << error_;
  PackArchive pack;
  ASSERT_TRUE(pack.OpenOnDisk((dir_ / "bmp.pkf").string()));
  int inPack = 0;
  for (const RequiredPicture& r : RequiredPictures()) inPack += r.loose ? 0 : 1;
  EXPECT_EQ(pack.Count(), inPack);
}

// Pictures drawn through a mask made from themselves: black is see-through,
// so the corners must be black and the middle must not.
TEST_F(DataSetTest, MaskedPicturesHaveATransparentBackgroundAndASolidMiddle) {
  ASSERT_TRUE(ok_) << error_;
  PackArchive pack;
  ASSERT_TRUE(pack.OpenOnDisk((dir_ / "bmp.pkf").string()));
  for (const RequiredPicture& r : RequiredPictures()) {
    if (r.loose || r.depth != art::Depth::Bits24 || r.width != 120) continue;  // the medals
    const PackEntry* e = pack.Find(r.name, Separators::SlashAndBackslash);
    ASSERT_NE(e, nullptr) << r.name;
    CDibImage img;
    ASSERT_EQ(
        img.LoadFromPack(nullptr, pack.File(), pack.MemberPosition(*e), e->size, false, false),
        ImageLoaded);
    EXPECT_EQ(img.GetPixel(0, 0), 0u) << r.name;
    EXPECT_EQ(img.GetPixel(119, 159), 0u) << r.name;
    int solid = 0;
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 120; ++x) solid += img.GetPixel(x, y) != 0 ? 1 : 0;
    EXPECT_GT(solid, 120 * 160 / 8) << r.name;  // a medal, not an empty frame
  }
}

TEST_F(DataSetTest, EverySoundOfTheTablePlays) {
  ASSERT_TRUE(ok_) << error_;
  PackArchive pack;
  ASSERT_TRUE(pack.LoadWhole((dir_ / "wav.pkf").string()));
  for (const SoundTableEntry& e : SoundTable()) {
    std::size_t size = 0;
    const std::uint8_t* data = pack.FindInMemory(e.file, Separators::SlashOnly, &size);
    ASSERT_NE(data, nullptr) << e.file;
    plat::WavInfo info;
    ASSERT_TRUE(plat::ParseWav(data, size, &info)) << e.file;
    EXPECT_EQ(info.sampleRate, 22050) << e.file;
    EXPECT_EQ(info.bitsPerSample, 16) << e.file;
    EXPECT_EQ(info.channels, 1) << e.file;
    EXPECT_GT(info.DurationMs(), 0) << e.file;
    // The game waits for these; none may hold it up for long.
    if (e.sync) { EXPECT_LE(info.DurationMs(), 1300) << e.file; }
  }
}

TEST_F(DataSetTest, PalettesHave256Entries) {
  ASSERT_TRUE(ok_) << error_;
  for (const char* f : {"main.pal", "monitor.pal"}) {
    plat::Palette p;
    ASSERT_TRUE(LoadPaletteFile((dir_ / f).string(), &p)) << f;
    EXPECT_EQ(p.Count(), 256) << f;
    EXPECT_EQ(fs::file_size(dir_ / f), 1048u) << f;
  }
}
