/*
 * Tests palette files stored as a RIFF "PAL " chunk: a 24-byte header, then 256 four-byte entries
 * of red, green, blue and flags, 1048 bytes in all. Saving is checked field by field and read
 * back. The load tests show that only the entry bytes are checked, that a failed load leaves an
 * empty palette, and that the file and memory loaders agree. WriteFileAtomically must replace
 * files whole, keep their mode and leave no scratch file. Stored regression files must load or
 * fail as their names record.
 */
#include "media/palette_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "media/bmp_writer.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives each test its own scratch directory, with PathOf and Write naming files inside it.
class PaletteFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = std::make_unique<ScratchDir>("kv_paltest_");
    dir_ = scratch_->Path();
  }
  void TearDown() override { scratch_.reset(); }
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  // The ofstream is a temporary closed at the end of the statement, so the file is complete before
  // its path is returned.
  std::string Write(const std::string& name, const Bytes& bytes) {
    std::ofstream(PathOf(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return PathOf(name);
  }
  std::unique_ptr<ScratchDir> scratch_;
  fs::path dir_;
};

Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every field varies from entry to entry: entry 10 is 10, 30, 245 with flags 0, and entry 7 has
// flags 7 % 5 = 2. The uint8 casts wrap i * 3 once it passes 255.
plat::Palette Varied() {
  plat::Palette p;
  p.SetCount(256);
  for (int i = 0; i < 256; ++i) {
    p.SetEntry(i, plat::PaletteEntry{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 3),
                                     static_cast<std::uint8_t>(255 - i),
                                     static_cast<std::uint8_t>(i % 5)});
  }
  return p;
}

std::uint32_t Get32(const Bytes& b, std::size_t at) {
  // The top byte is widened to unsigned first, because shifting a promoted int left by 24
  // overflows for byte values of 128 and up.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

}  // namespace

TEST_F(PaletteFileTest, SavedFileIsAStandardRiffPaletteAndReadsBack) {
  std::string path = PathOf("main.pal");
  ASSERT_TRUE(SavePaletteFile(path, Varied()));
  Bytes file = ReadAll(path);
  // 24 header bytes plus 256 * 4 entry bytes.
  ASSERT_EQ(file.size(), 1048u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
  EXPECT_EQ(Get32(file, 4), 1040u);  // everything after the first 8 bytes
  EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 16), "PAL data");
  // The data chunk holds the 2-byte version, the 2-byte count and 1024 entry bytes: 1028.
  EXPECT_EQ(Get32(file, 16), 1028u);
  EXPECT_EQ(file[20] | (file[21] << 8), 0x0300);
  EXPECT_EQ(file[22] | (file[23] << 8), 256);
  // Entry 10 is stored red, green, blue, flags.
  EXPECT_EQ((Bytes(file.begin() + 24 + 40, file.begin() + 24 + 44)), (Bytes{10, 30, 245, 0}));

  plat::Palette back;
  ASSERT_TRUE(LoadPaletteFile(path, &back));
  EXPECT_EQ(back, Varied());
  EXPECT_EQ(back.Count(), 256);
  EXPECT_EQ(back.Entry(7).flags, 2);  // flags are kept as stored

  // Entries past a short palette's count are written black.
  plat::Palette few;
  few.SetCount(2);
  few.SetEntry(1, plat::PaletteEntry{1, 2, 3, 4});
  // Entry 5 lies past the count of 2, so although it is set, it is written as zeros at byte 24 + 5
  // * 4 = 44.
  few.SetEntry(5, plat::PaletteEntry{9, 9, 9, 9});
  Bytes fewFile = EncodePaletteFile(few);
  EXPECT_EQ((Bytes(fewFile.begin() + 28, fewFile.begin() + 32)), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ((Bytes(fewFile.begin() + 44, fewFile.begin() + 48)), (Bytes{0, 0, 0, 0}));
}

TEST_F(PaletteFileTest, OnlyTheEntriesMatter) {
  struct Case {
    const char* what;
    std::size_t size;
    bool loads;
  };
  const Case cases[] = {
      {"one byte short", 1047, false},
      {"header only", 24, false},
      {"empty", 0, false},
      {"exact", 1048, true},
      {"extra bytes after the entries", 1100, true},
  };
  Bytes good = EncodePaletteFile(Varied());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = good;
    // Growing pads with 0xAB bytes after the entries; shrinking cuts into them.
    bytes.resize(c.size, 0xAB);
    // The header is not looked at: a scrambled one loads just the same.
    for (std::size_t i = 0; i < 24 && i < bytes.size(); ++i)
      bytes[i] = static_cast<std::uint8_t>(~bytes[i]);
    // Starts full so that a failed load is seen to clear the palette.
    plat::Palette fromFile = Varied();
    EXPECT_EQ(LoadPaletteFile(Write("p.pal", bytes), &fromFile), c.loads);
    plat::Palette fromMemory;
    EXPECT_EQ(LoadPaletteFromMemory(bytes.data(), bytes.size(), &fromMemory), c.loads);
    if (c.loads) {
      EXPECT_EQ(fromFile, Varied());
      EXPECT_EQ(fromMemory, Varied());
    } else {
      EXPECT_EQ(fromFile.Count(), 0);  // absent, not left as it was
      EXPECT_EQ(fromMemory.Count(), 0);
    }
  }
  plat::Palette missing = Varied();
  EXPECT_FALSE(LoadPaletteFile(PathOf("monitor.pal"), &missing));
  EXPECT_EQ(missing.Count(), 0);
  // A null output palette makes even a good file fail.
  EXPECT_FALSE(LoadPaletteFile(Write("x.pal", good), nullptr));
}

TEST_F(PaletteFileTest, AtomicWriteReplacesWholeFilesAndLeavesNoScratch) {
  std::string path = PathOf("kv.per");
  ASSERT_TRUE(WriteFileAtomically(path, Bytes{1, 2, 3}));
  EXPECT_EQ(ReadAll(path), (Bytes{1, 2, 3}));
  ::chmod(path.c_str(), 0640);
  ASSERT_TRUE(WriteFileAtomically(path, Bytes{4}));
  EXPECT_EQ(ReadAll(path), (Bytes{4}));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // a replaced file keeps its mode
  // Empty contents are allowed and give an empty file.
  ASSERT_TRUE(WriteFileAtomically(path, Bytes{}));
  EXPECT_TRUE(ReadAll(path).empty());

  EXPECT_FALSE(WriteFileAtomically(PathOf("missing/dir.pal"), Bytes{1}));
  EXPECT_FALSE(SavePaletteFile(PathOf("missing/dir.pal"), Varied()));
  // Writing over a directory fails at the rename; the scratch file goes.
  fs::create_directory(dir_ / "sub");
  EXPECT_FALSE(WriteFileAtomically(PathOf("sub"), Bytes{1}));
  int entries = 0;
  for (const auto& e : fs::directory_iterator(dir_)) {
    (void)e;
    ++entries;
  }
  // The failed writes left nothing beside these two, not even a scratch file.
  EXPECT_EQ(entries, 2);  // kv.per and sub
}

// Every file in regress/palette is named <what>.<0 or 1>.pal: whether it
// loads.
TEST(PaletteFileRegress, StoredInputsLoadAsRecorded) {
  fs::path dir = fs::path(KV_TEST_DATA_DIR) / "regress" / "palette";
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  int files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    SCOPED_TRACE(entry.path().filename().string());
    std::string stem = entry.path().stem().string();
    std::size_t dot = stem.rfind('.');
    ASSERT_NE(dot, std::string::npos) << "name it <what>.<0 or 1>.pal";
    // Any ending after the last dot other than 1 means the file must fail to load and leave an
    // empty palette.
    bool expected = stem.substr(dot + 1) == "1";
    plat::Palette palette;
    EXPECT_EQ(LoadPaletteFile(entry.path().string(), &palette), expected);
    EXPECT_EQ(palette.Count(), expected ? 256 : 0);
  }
  EXPECT_GT(files, 0);
}
