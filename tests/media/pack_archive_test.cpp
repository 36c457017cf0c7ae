/*
 * Tests the pack reader and writer against pack images built byte by byte. Each image is a 4-byte
 * little-endian count, then 72-byte directory entries (a 64-byte name, an offset and a size), then
 * the member data. Most reader tests run one image through all three ways of opening it: the open
 * file, the file loaded whole, and bytes already in memory. The three forms must agree on lookup,
 * bounds checks and member bytes. Later tests round-trip PackWriter output through the reader,
 * check that the writer refuses names the reader could not find again, and check that it replaces
 * files whole.
 */
#include "media/pack_archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Copies the characters of text into bytes one for one; a string_view made from a plain literal
// ends at the literal's first zero byte.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

void PutLe32(std::vector<uint8_t>* out, int32_t value) {
  // Casting to unsigned first writes negative values in two's complement, so -1 becomes FF FF FF
  // FF.
  const auto v = static_cast<uint32_t>(value);
  // Least significant byte first: 0x62 is written as 62 00 00 00.
  for (int shift = 0; shift < 32; shift += 8) out->push_back(static_cast<uint8_t>(v >> shift));
}

// A pack put together byte by byte rather than with PackWriter, so the reader
// is checked against the file layout itself and broken packs can be made.
// A name of 64 bytes is stored without a terminator.
struct RawEntry {
  // RawPack zero-pads a shorter name to 64 bytes and cuts a longer one at 64.
  std::string name;
  // Counted from the first byte after the directory, not from the start of the file.
  int32_t offset;
  int32_t size;
};

// The count is written as given, not taken from entries.size(), so a directory can claim more or
// fewer entries than it holds. Each entry takes 64 + 4 + 4 = 72 bytes, so three entries put the
// data at byte 4 + 216 = 220.
std::vector<uint8_t> RawPack(int32_t count, const std::vector<RawEntry>& entries,
                             const std::vector<uint8_t>& data) {
  std::vector<uint8_t> image;
  PutLe32(&image, count);
  for (const RawEntry& e : entries) {
    std::vector<uint8_t> name(64, 0);
    std::memcpy(name.data(), e.name.data(), std::min<size_t>(e.name.size(), 64));
    image.insert(image.end(), name.begin(), name.end());
    PutLe32(&image, e.offset);
    PutLe32(&image, e.size);
  }
  image.insert(image.end(), data.begin(), data.end());
  return image;
}

// Members laid out back to back in directory order.
std::vector<uint8_t> SimplePack(const std::vector<std::pair<std::string, std::string>>& members) {
  std::vector<RawEntry> entries;
  std::vector<uint8_t> data;
  // Offsets accumulate as members are appended: {"a","xy"} then {"b","z"} give a at offset 0 size
  // 2 and b at offset 2 size 1.
  for (const auto& [name, bytes] : members) {
    entries.push_back(
        {name, static_cast<int32_t>(data.size()), static_cast<int32_t>(bytes.size())});
    data.insert(data.end(), bytes.begin(), bytes.end());
  }
  return RawPack(static_cast<int32_t>(entries.size()), entries, data);
}

// A file that cannot be opened yields an empty vector, as the stream reads nothing.
std::vector<uint8_t> ReadFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The three ways a pack gets read: the bitmap pack's open file, the sound
// pack loaded whole, and an image already in memory.
enum class Form { OpenFile, LoadWhole, Memory };
// Iterated by most tests so that every case runs through each of the three forms.
constexpr Form kForms[] = {Form::OpenFile, Form::LoadWhole, Form::Memory};

const char* FormName(Form form) {
  switch (form) {
    case Form::OpenFile:
      return "open file";
    case Form::LoadWhole:
      return "loaded whole";
    case Form::Memory:
      return "from memory";
  }
  return "?";
}

class PackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own scratch directory, released again in TearDown.
    scratch_ = std::make_unique<ScratchDir>("kv_pack_");
    dir_ = scratch_->Path();
  }
  void TearDown() override { scratch_.reset(); }

  // Truncating means a name reused within a test, as Open does with test.pkf, holds only the
  // latest image.
  std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const fs::path path = dir_ / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }

  // Both file forms write the image to test.pkf first, overwriting any earlier one; the memory
  // form hands the bytes over without touching the disk. Returns whatever the chosen open call
  // reports.
  bool Open(PackArchive* pack, Form form, const std::vector<uint8_t>& image) {
    switch (form) {
      case Form::OpenFile:
        return pack->OpenOnDisk(WriteFile("test.pkf", image));
      case Form::LoadWhole:
        return pack->LoadWhole(WriteFile("test.pkf", image));
      case Form::Memory:
        return pack->OpenFromMemory(image);
    }
    return false;
  }

  std::unique_ptr<ScratchDir> scratch_;
  fs::path dir_;
};

// ---------------------------------------------------------------------------
// Lookup by name

struct LookupCase {
  std::string query;
  // Which characters the lookup treats as folder separators in front of the base name.
  Separators seps;
  int expected;  // directory index, or -1 for not found
};

TEST_F(PackTest, LookupByName) {
  const std::vector<std::pair<std::string, std::string>> members = {
      {"newmain3.bmp", "BM newmain3"},
      {"xpl0001.bmp", "BM frame 1"},
      {"torpfire.wav", "RIFF torp"},
      {"justship.bmp", "BM ship"},
      {"a@b", "at"},
      {"[x", "bracket"},
      {"\xC4rger.wav", "latin-1"},
  };
  char frame[64];
  // Builds the query at run time with a four-digit counter, giving \kvibmp\explode\xpl0001.bmp,
  // which must find entry 1.
  std::snprintf(frame, sizeof frame, "\\kvibmp\\explode\\xpl%04d.bmp", 1);

  const auto bmp = Separators::SlashAndBackslash;
  const auto wav = Separators::SlashOnly;
  // As these cases expect, the lookup compares only the part after the last separator of the given
  // kind against the stored name, folds case for A-Z alone, and stops the query at a zero byte.
  const std::vector<LookupCase> cases = {
      {frame, bmp, 1},
      {"\\kvibmp\\newmain3.bmp", bmp, 0},
      {"NEWMAIN3.BMP", bmp, 0},  // no separator: the whole name
      {"\\KVIBMP\\NewMain3.Bmp", bmp, 0},
      {"newmain3.bmp", wav, 0},
      {"/kvisnd/torpfire.wav", wav, 2},
      {"\\kvisnd\\torpfire.wav", wav, -1},  // the sound pack does not split at '\'
      {"\\kvisnd\\torpfire.wav", bmp, 2},
      {"/kvibmp\\justship.bmp", bmp, 3},
      {"/kvibmp\\justship.bmp", wav, -1},  // compared as "kvibmp\justship.bmp"
      {"\\kvibmp\\", bmp, -1},             // empty base name
      {"newmain3.bm", bmp, -1},
      {"newmain3.bmpx", bmp, -1},
      {"A@B", bmp, 4},
      {"A`B", bmp, -1},  // '`' is '@' + 32 but not a letter
      {"{x", bmp, -1},   // likewise '{' and '['
      {"\xC4RGER.WAV", wav, 6},
      {"\xE4rger.wav", wav, -1},                        // only A-Z fold
      {std::string("newmain3.bmp\0junk", 17), bmp, 0},  // a name ends at its zero byte
      {std::string(100, 'a'), bmp, -1},
      {"/" + std::string(100, 'd') + "/torpfire.wav", wav, 2},  // only the base name counts
  };

  for (Form form : kForms) {
    PackArchive pack;
    // Every form opens a fresh copy of the same seven-member image.
    ASSERT_TRUE(Open(&pack, form, SimplePack(members))) << FormName(form);
    ASSERT_EQ(pack.Count(), static_cast<int>(members.size()));
    for (const LookupCase& c : cases) {
      SCOPED_TRACE(std::string(FormName(form)) + ": " + c.query);
      // Find returns a pointer into Entries(), so a hit is checked by address, which also shows
      // which entry matched.
      const PackEntry* entry = pack.Find(c.query, c.seps);
      if (c.expected < 0) {
        EXPECT_EQ(entry, nullptr);
      } else {
        EXPECT_EQ(entry, &pack.Entries()[static_cast<size_t>(c.expected)]);
      }
      size_t size = 0;
      const uint8_t* bytes = pack.FindInMemory(c.query, c.seps, &size);
      // The open-file form holds no member bytes in memory, so FindInMemory gives null there even
      // for names that Find sees.
      if (form == Form::OpenFile || c.expected < 0) {
        EXPECT_EQ(bytes, nullptr);
      } else {
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), size),
                  members[static_cast<size_t>(c.expected)].second);
      }
    }
  }
}

TEST_F(PackTest, FirstOfDuplicateNamesWins) {
  // All three names are equal once case is ignored; the entries differ only in their data.
  const auto image = SimplePack({{"boom.wav", "one"}, {"BOOM.WAV", "two"}, {"boom.wav", "three"}});
  for (Form form : kForms) {
    SCOPED_TRACE(FormName(form));
    PackArchive pack;
    ASSERT_TRUE(Open(&pack, form, image));
    for (const char* query : {"boom.wav", "/snd/Boom.Wav", "\\a\\BOOM.WAV"}) {
      EXPECT_EQ(pack.Find(query, Separators::SlashAndBackslash), &pack.Entries()[0]) << query;
    }
    std::vector<uint8_t> bytes;
    // The first entry must be the one read, giving "one" in every form.
    ASSERT_TRUE(pack.ReadMember(*pack.Find("boom.wav", Separators::SlashOnly), &bytes));
    EXPECT_EQ(bytes, Bytes("one"));
  }

  // A broken first entry still hides a good one of the same name: the lookup
  // stops at the first match, and reading that match is refused.
  const auto broken = RawPack(2, {{"boom.wav", -5, 3}, {"boom.wav", 0, 3}}, Bytes("abc"));
  for (Form form : kForms) {
    SCOPED_TRACE(FormName(form));
    PackArchive pack;
    ASSERT_TRUE(Open(&pack, form, broken));
    const PackEntry* entry = pack.Find("boom.wav", Separators::SlashOnly);
    ASSERT_EQ(entry, &pack.Entries()[0]);
    EXPECT_FALSE(pack.MemberInBounds(*entry));
    EXPECT_EQ(pack.FindInMemory("boom.wav", Separators::SlashOnly, nullptr), nullptr);
    // Starts non-empty to show that a refused read clears the output rather than leaving old bytes
    // in it.
    std::vector<uint8_t> bytes{1, 2};
    EXPECT_FALSE(pack.ReadMember(*entry, &bytes));
    EXPECT_TRUE(bytes.empty());
  }
}

// ---------------------------------------------------------------------------
// Layout, forms and lifetime

TEST_F(PackTest, OffsetsCountFromTheEndOfTheDirectory) {
  // Members stored in the reverse of directory order; the first byte after
  // the directory is offset 0.
  const auto image =
      RawPack(3, {{"c.bmp", 7, 3}, {"b.bmp", 4, 3}, {"a.bmp", 0, 4}}, Bytes("AAAABBBCCC"));
  const std::string path = WriteFile("layout.pkf", image);
  PackArchive pack;
  ASSERT_TRUE(pack.OpenOnDisk(path));
  // DataSize counts the bytes after the directory: AAAABBBCCC is 10.
  EXPECT_EQ(pack.DataSize(), 10);
  const PackEntry* a = pack.Find("\\kvibmp\\a.bmp", Separators::SlashAndBackslash);
  ASSERT_NE(a, nullptr);
  // Three 72-byte entries plus the 4-byte count put offset 0 at byte 220.
  EXPECT_EQ(pack.MemberPosition(*a), 4 + 72 * 3);

  // Read each member the way the image loader does: from the open file at
  // its absolute position.
  const std::pair<const char*, const char*> expected[] = {
      {"a.bmp", "AAAA"}, {"b.bmp", "BBB"}, {"c.bmp", "CCC"}};
  for (const auto& [name, content] : expected) {
    const PackEntry* entry = pack.Find(name, Separators::SlashAndBackslash);
    ASSERT_NE(entry, nullptr) << name;
    ASSERT_TRUE(pack.MemberInBounds(*entry));
    // For c.bmp, at offset 7, that is byte 227.
    EXPECT_EQ(pack.MemberPosition(*entry), 4 + 72 * 3 + entry->offset);
    std::vector<char> buffer(static_cast<size_t>(entry->size));
    // Seeks the pack's own FILE, so this moves the position that any later read through File()
    // starts from.
    ASSERT_EQ(std::fseek(pack.File(), pack.MemberPosition(*entry), SEEK_SET), 0);
    ASSERT_EQ(std::fread(buffer.data(), 1, buffer.size(), pack.File()), buffer.size());
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), content);
  }
}

TEST_F(PackTest, EmptyAndMissingPacksFindNothing) {
  // A count of zero still opens when bytes follow, and gives an empty pack.
  const auto countZero = RawPack(0, {}, Bytes("leftover bytes"));
  for (Form form : kForms) {
    SCOPED_TRACE(FormName(form));
    PackArchive pack;
    EXPECT_TRUE(Open(&pack, form, countZero));
    EXPECT_TRUE(pack.IsOpen());
    EXPECT_TRUE(pack.Empty());
    EXPECT_EQ(pack.Find("leftover", Separators::SlashOnly), nullptr);
    EXPECT_EQ(pack.FindInMemory("leftover", Separators::SlashOnly, nullptr), nullptr);
  }

  // A sound pack that cannot be read leaves a silent, empty pack.
  const std::string notThere = (dir_ / "wav.pkf").string();
  const std::string notAFile = dir_.string();
  for (const std::string& path : {notThere, notAFile}) {
    SCOPED_TRACE(path);
    PackArchive sounds;
    EXPECT_FALSE(sounds.LoadWhole(path));
    EXPECT_FALSE(sounds.OpenOnDisk(path));
    EXPECT_FALSE(sounds.IsOpen());
    EXPECT_EQ(sounds.Count(), 0);
    EXPECT_EQ(sounds.File(), nullptr);
    // Preset to 99 to show that a miss leaves the size untouched.
    size_t size = 99;
    EXPECT_EQ(sounds.FindInMemory("/kvsnd/typekey.wav", Separators::SlashOnly, &size), nullptr);
    EXPECT_EQ(size, 99u);
  }
}

TEST_F(PackTest, FormsOwnTheirFileAndData) {
  // A single member, read from the same file by both file forms.
  const std::string path = WriteFile("forms.pkf", SimplePack({{"typekey.wav", "RIFF key"}}));

  PackArchive bitmaps;
  ASSERT_TRUE(bitmaps.OpenOnDisk(path));
  EXPECT_NE(bitmaps.File(), nullptr);
  EXPECT_FALSE(bitmaps.InMemory());
  EXPECT_NE(bitmaps.Find("typekey.wav", Separators::SlashOnly), nullptr);
  EXPECT_EQ(bitmaps.FindInMemory("typekey.wav", Separators::SlashOnly, nullptr), nullptr);

  // The sound pack needs no file once loaded.
  PackArchive sounds;
  ASSERT_TRUE(sounds.LoadWhole(path));
  EXPECT_EQ(sounds.File(), nullptr);
  EXPECT_TRUE(sounds.InMemory());
  // Removing the file after LoadWhole shows the loaded pack reads from its own copy of the bytes.
  fs::remove(path);
  size_t size = 0;
  const uint8_t* bytes = sounds.FindInMemory("/kvsnd/typekey.wav", Separators::SlashOnly, &size);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), size), "RIFF key");

  // Moving hands everything over and leaves the source closed.
  PackArchive moved(std::move(sounds));
  EXPECT_FALSE(sounds.IsOpen());  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(sounds.Count(), 0);
  EXPECT_EQ(sounds.FindInMemory("typekey.wav", Separators::SlashOnly, nullptr), nullptr);
  EXPECT_NE(moved.FindInMemory("typekey.wav", Separators::SlashOnly, nullptr), nullptr);
  // Move assignment replaces moved's in-memory data with the open file from bitmaps, so
  // FindInMemory on moved now gives null.
  moved = std::move(bitmaps);
  EXPECT_NE(moved.File(), nullptr);
  EXPECT_EQ(bitmaps.File(), nullptr);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(moved.FindInMemory("typekey.wav", Separators::SlashOnly, nullptr), nullptr);

  // Close drops both the file and the directory.
  moved.Close();
  EXPECT_FALSE(moved.IsOpen());
  EXPECT_EQ(moved.File(), nullptr);
  EXPECT_EQ(moved.Find("typekey.wav", Separators::SlashOnly), nullptr);

  // A failed open does not leave the previous pack behind.
  PackArchive reused;
  ASSERT_TRUE(reused.OpenFromMemory(SimplePack({{"a.wav", "x"}})));
  // An image shorter than the four-byte count fails to open, and that failure also clears the pack
  // that was open before.
  EXPECT_FALSE(reused.OpenFromMemory(Bytes("\x05\x00")));
  EXPECT_FALSE(reused.IsOpen());
  EXPECT_EQ(reused.Find("a.wav", Separators::SlashOnly), nullptr);
}

// ---------------------------------------------------------------------------
// Broken packs

struct MalformedCase {
  const char* what;
  // The bytes handed to Open in each form.
  std::vector<uint8_t> image;
  // Whether Open succeeds; IsOpen must agree.
  bool opens;
  // Count() after the attempt: 0 for any pack that fails, and also for a negative count.
  int count;
  std::string probe;
  bool found;     // Find returns an entry
  bool inBounds;  // ... and it may be read
};

TEST_F(PackTest, MalformedPacksFailCleanly) {
  const std::string longName(64, 'n');
  // The offset 0x62 is stored as the bytes 'b', 0, 0, 0: a compare that ran
  // past the 64-byte name would see "nnn...nb".
  const auto unterminated = RawPack(1, {{longName, 0x62, 2}}, std::vector<uint8_t>(100, 7));
  const int32_t kMax = std::numeric_limits<int32_t>::max();
  const int32_t kMin = std::numeric_limits<int32_t>::min();
  // Two 72-byte entries and no data; dropping the last byte leaves 147 bytes, one short of the 148
  // the count calls for.
  auto truncated = RawPack(2, {{"a", 0, 1}, {"b", 1, 1}}, {});
  truncated.pop_back();

  // A negative count opens as empty. Offset 2 with size 3 in five bytes ends exactly at byte 5 and
  // is readable; size 4 reaches byte 6 and is not. Offset 6 with size 0 starts past the end. kMax
  // plus kMax wraps in 32 bits. For the unterminated name, 0x62 is 98, and with size 2 it ends at
  // exactly 100, the data length.
  const std::vector<MalformedCase> cases = {
      {"empty file", {}, false, 0, "a", false, false},
      {"three bytes", {1, 0, 0}, false, 0, "a", false, false},
      {"count zero", RawPack(0, {}, {}), true, 0, "a", false, false},
      {"negative count", RawPack(-1, {{"a", 0, 1}}, Bytes("x")), true, 0, "a", false, false},
      {"most negative count", RawPack(kMin, {{"a", 0, 1}}, Bytes("x")), true, 0, "a", false, false},
      {"huge count", RawPack(kMax, {{"a", 0, 1}}, Bytes("x")), false, 0, "a", false, false},
      // 72 * 59652324 is 2^32 + 32: a size counted in 32 bits would look tiny.
      {"directory size past 32 bits", RawPack(59652324, {{"a", 0, 1}}, Bytes("x")), false, 0, "a",
       false, false},
      {"count one above the directory", RawPack(2, {{"a", 0, 1}}, Bytes("x")), false, 0, "a", false,
       false},
      {"directory one byte short", truncated, false, 0, "a", false, false},
      {"directory and no data", RawPack(1, {{"a", 0, 0}}, {}), true, 1, "a", true, true},
      {"member ends at the end", RawPack(1, {{"a", 2, 3}}, Bytes("xyzzy")), true, 1, "a", true,
       true},
      {"member one byte too long", RawPack(1, {{"a", 2, 4}}, Bytes("xyzzy")), true, 1, "a", true,
       false},
      {"negative offset", RawPack(1, {{"a", -1, 1}}, Bytes("xyzzy")), true, 1, "a", true, false},
      {"negative size", RawPack(1, {{"a", 0, -1}}, Bytes("xyzzy")), true, 1, "a", true, false},
      {"offset past the end", RawPack(1, {{"a", 6, 0}}, Bytes("xyzzy")), true, 1, "a", true, false},
      {"offset plus size past 32 bits", RawPack(1, {{"a", kMax, kMax}}, Bytes("xyzzy")), true, 1,
       "a", true, false},
      {"unterminated name, full match", unterminated, true, 1, longName, true, true},
      {"unterminated name, one byte more", unterminated, true, 1, longName + "b", false, false},
      {"unterminated name, one byte less", unterminated, true, 1, longName.substr(1), false, false},
  };

  // Every case is opened fresh in each form.
  for (const MalformedCase& c : cases) {
    for (Form form : kForms) {
      SCOPED_TRACE(std::string(c.what) + ", " + FormName(form));
      PackArchive pack;
      EXPECT_EQ(Open(&pack, form, c.image), c.opens);
      EXPECT_EQ(pack.IsOpen(), c.opens);
      EXPECT_EQ(pack.Count(), c.count);
      const PackEntry* entry = pack.Find(c.probe, Separators::SlashAndBackslash);
      // Asserting here stops the case before entry is dereferenced.
      ASSERT_EQ(entry != nullptr, c.found);
      // FindInMemory splits only at '/' while Find split at both; no probe holds a separator, so
      // both look up the same name.
      const uint8_t* bytes = pack.FindInMemory(c.probe, Separators::SlashOnly, nullptr);
      // A pointer comes back only for a readable member in a form that holds its bytes in memory.
      EXPECT_EQ(bytes != nullptr, c.inBounds && form != Form::OpenFile);
      if (entry == nullptr) continue;
      EXPECT_EQ(pack.MemberInBounds(*entry), c.inBounds);
      std::vector<uint8_t> member;
      EXPECT_EQ(pack.ReadMember(*entry, &member), c.inBounds);
      // A refused read must leave the output empty; a good one holds exactly entry->size bytes.
      EXPECT_EQ(member.size(), c.inBounds ? static_cast<size_t>(entry->size) : 0u);
    }
  }
}

// Everything the fuzzer ever crashed on, and the seed packs, go through every
// form; the forms must agree and every member that is found must read back.
TEST_F(PackTest, StoredInputsReadSafely) {
  // KV_TEST_DATA_DIR is supplied by the build; both the regression inputs and the fuzz corpus are
  // read.
  const fs::path dirs[] = {fs::path(KV_TEST_DATA_DIR) / "regress" / "pack",
                           fs::path(KV_TEST_DATA_DIR) / ".." / "fuzz" / "corpus" / "pack"};
  int files = 0;
  for (const fs::path& dir : dirs) {
    // A missing directory is skipped, but the test fails if no regular file is found in either.
    if (!fs::is_directory(dir)) continue;
    for (const auto& item : fs::directory_iterator(dir)) {
      if (!item.is_regular_file()) continue;
      ++files;
      SCOPED_TRACE(item.path().string());
      const std::vector<uint8_t> image = ReadFileBytes(item.path());
      PackArchive onDisk;
      PackArchive whole;
      PackArchive memory;
      // The three forms must reach the same open result on the same bytes, and then the same
      // count.
      const bool opened = onDisk.OpenOnDisk(item.path().string());
      ASSERT_EQ(whole.LoadWhole(item.path().string()), opened);
      ASSERT_EQ(memory.OpenFromMemory(image), opened);
      ASSERT_EQ(whole.Count(), onDisk.Count());
      ASSERT_EQ(memory.Count(), onDisk.Count());
      EXPECT_EQ(whole.DataSize(), onDisk.DataSize());
      for (int i = 0; i < onDisk.Count(); ++i) {
        const PackEntry& entry = onDisk.Entries()[static_cast<size_t>(i)];
        // strnlen is bounded by the name field's size, so a full-length unterminated name stops at
        // the field's end instead of running into the offset.
        const std::string name(entry.name, strnlen(entry.name, sizeof entry.name));
        const PackEntry* found = onDisk.Find(name, Separators::SlashOnly);
        ASSERT_NE(found, nullptr) << name;
        // Lookup stops at the first match, so the entry found is this one or an earlier one with
        // the same name.
        EXPECT_LE(found, &entry);  // an earlier entry of the same name may win
        std::vector<uint8_t> fromFile;
        std::vector<uint8_t> fromMemory;
        const bool readable = onDisk.ReadMember(*found, &fromFile);
        // The entry found in the file pack is also read through the memory pack; both hold the
        // same image, so they must accept or refuse it alike and give the same bytes.
        EXPECT_EQ(memory.ReadMember(*found, &fromMemory), readable);
        EXPECT_EQ(fromFile, fromMemory);
        size_t size = 0;
        const uint8_t* bytes = whole.FindInMemory(name, Separators::SlashOnly, &size);
        // FindInMemory on the loaded-whole pack must succeed exactly when the member could be
        // read.
        ASSERT_EQ(bytes != nullptr, readable);
        if (bytes != nullptr) { EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + size), fromFile); }
      }
    }
  }
  EXPECT_GT(files, 0) << "no stored pack inputs found";
}

// ---------------------------------------------------------------------------
// Writer

TEST_F(PackTest, WriterRoundTrip) {
  PackWriter writer;
  // Includes an empty member and a 63-byte name, the longest that leaves room for a zero byte in
  // the 64-byte field.
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> members = {
      {"newmain3.bmp", Bytes("BM main screen")},
      {"empty.wav", {}},
      {"XPL0001.BMP", std::vector<uint8_t>(300, 0xAB)},
      {std::string(63, 'z'), Bytes("longest name")},
  };
  for (const auto& [name, bytes] : members) ASSERT_TRUE(writer.Add(name, bytes)) << name;
  EXPECT_EQ(writer.Count(), 4);

  const std::string path = (dir_ / "bmp.pkf").string();
  ASSERT_TRUE(writer.Write(path));
  // Build gives the image in memory; the file written must match it byte for byte.
  const std::vector<uint8_t> image = writer.Build();
  EXPECT_EQ(ReadFileBytes(path), image);

  // Layout: members back to back in the order added, names zero-padded.
  const auto expected = RawPack(4,
                                {{"newmain3.bmp", 0, 14},
                                 {"empty.wav", 14, 0},
                                 {"XPL0001.BMP", 14, 300},
                                 {std::string(63, 'z'), 314, 12}},
                                [&] {
                                  std::vector<uint8_t> data;
                                  for (const auto& m : members) {
                                    data.insert(data.end(), m.second.begin(), m.second.end());
                                  }
                                  return data;
                                }());
  EXPECT_EQ(image, expected);

  // Only the two file forms, since the pack is opened from the written path.
  for (Form form : {Form::OpenFile, Form::LoadWhole}) {
    SCOPED_TRACE(FormName(form));
    PackArchive pack;
    ASSERT_TRUE(form == Form::OpenFile ? pack.OpenOnDisk(path) : pack.LoadWhole(path));
    ASSERT_EQ(pack.Count(), 4);
    for (const auto& [name, bytes] : members) {
      // The folder prefix is dropped by the lookup, so the bare stored name still matches.
      const PackEntry* entry = pack.Find("\\kvibmp\\" + name, Separators::SlashAndBackslash);
      ASSERT_NE(entry, nullptr) << name;
      std::vector<uint8_t> read;
      ASSERT_TRUE(pack.ReadMember(*entry, &read));
      EXPECT_EQ(read, bytes) << name;
    }
  }
  size_t size = 99;
  PackArchive sounds;
  ASSERT_TRUE(sounds.LoadWhole(path));
  // A zero-size member still yields a non-null pointer, and size goes from its preset 99 to 0.
  EXPECT_NE(sounds.FindInMemory("/kvsnd/empty.wav", Separators::SlashOnly, &size), nullptr);
  EXPECT_EQ(size, 0u);
}

TEST_F(PackTest, WriterRejectsNamesTheReaderCouldNotFind) {
  struct NameCase {
    std::string name;
    bool accepted;
  };
  // Accepted names are non-empty, under 64 bytes, free of separators and zero bytes, and not
  // equal, ignoring case, to a name already added.
  const std::vector<NameCase> cases = {
      {"ok.bmp", true},
      {std::string(63, 'x'), true},
      {"", false},
      {std::string(64, 'y'), false},  // no room for the terminator
      {"kvibmp/ok.bmp", false},
      {"kvibmp\\ok.bmp", false},
      {std::string("ok\0.bmp", 7), false},
      {"OK.BMP", false},  // same as ok.bmp to the reader
  };
  PackWriter writer;
  for (const NameCase& c : cases) {
    EXPECT_EQ(writer.Add(c.name, Bytes("data")), c.accepted) << c.name;
  }
  // Only ok.bmp and the 63-character name get in.
  EXPECT_EQ(writer.Count(), 2);
  PackArchive pack;
  // Opening the built image confirms that the refused names left no entries behind.
  ASSERT_TRUE(pack.OpenFromMemory(writer.Build()));
  EXPECT_EQ(pack.Count(), 2);
}

TEST_F(PackTest, WriterReplacesTheWholeFile) {
  const std::string path = (dir_ / "wav.pkf").string();
  // The 4000-byte pack is written first, so a shorter pack in the same place would show any old
  // tail left over.
  PackWriter big;
  ASSERT_TRUE(big.Add("big.wav", std::vector<uint8_t>(4000, 1)));
  ASSERT_TRUE(big.Write(path));

  PackWriter small;
  ASSERT_TRUE(small.Add("small.wav", Bytes("tiny")));
  ASSERT_TRUE(small.Write(path));
  EXPECT_EQ(ReadFileBytes(path), small.Build());  // nothing of the old pack is left
  // The scratch file the write goes through must be gone afterwards.
  EXPECT_FALSE(fs::exists(path + ".tmp"));

  // A write that cannot happen leaves the old pack as it was.
  const std::string blocked = (dir_ / "blocked.pkf").string();
  ASSERT_TRUE(small.Write(blocked));
  // With a folder at the scratch name the write cannot go ahead, and the pack already there must
  // stay as it was.
  fs::create_directory(blocked + ".tmp");  // the scratch name is taken by a folder
  EXPECT_FALSE(big.Write(blocked));
  EXPECT_EQ(ReadFileBytes(blocked), small.Build());
  // A path inside a folder that does not exist must fail.
  EXPECT_FALSE(small.Write((dir_ / "no such folder" / "x.pkf").string()));
}

}  // namespace
