// The career files: personnel file, service record, sequence file, options,
// password storage and the safe rewrite of each file.
#include "career/personnel_files.h"

#include <crypt.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "career/career_files.h"
#include "career/career_storage.h"
#include "career/password_hash.h"
#include "platform/atomic_file.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// The disk, except that a test can make one file unreadable. Failing writes
// and renames come from the disk itself (plat::ScopedReplaceFault).
class CFaultyStorage : public CDiskCareerStorage {
 public:
  std::string unreadable;  // a file name, or empty

  ReadResult ReadFile(const std::string& path, std::size_t maxBytes, std::string& bytes) override {
    if (!unreadable.empty() && fs::path(path).filename() == unreadable) return ReadResult::Failed;
    return CDiskCareerStorage::ReadFile(path, maxBytes, bytes);
  }
};

class CareerFilesTest : public ::testing::Test {
 protected:
  std::string Dir() const { return scratch_.Path().string(); }

  ScratchDir scratch_{"kv_career_files_"};
  const fs::path dir_ = scratch_.Path();
  CFaultyStorage storage_;
};

// The third field of a personnel line: the stored password.
std::string PasswordField(const std::string& line) {
  std::size_t c1 = line.find(',');
  std::size_t c2 = line.find(',', c1 + 1);
  std::size_t c3 = line.find(',', c2 + 1);
  if (c1 == std::string::npos || c2 == std::string::npos || c3 == std::string::npos) return {};
  return line.substr(c2 + 1, c3 - c2 - 1);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A valid stored hash with no line of its own to worry about.
std::string Hashed(const std::string& typed) {
  std::string hash;
  EXPECT_TRUE(HashPassword(typed, hash));
  return hash;
}

}  // namespace

// ---------------------------------------------------------------------------
// Text formats

TEST(CareerFormats, PersonnelTextRoundTrip) {
  const std::string text =
      "1,Smith,abc123,3,2,8000,7\n"
      "5,Jones,$y$j9T$salt$hash,1,0,0,0\n"
      "-7,X,,11,6,-250,0\n"
      "END\n";
  std::vector<PersonnelRecord> records = ParsePersonnel(text);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0], (PersonnelRecord{1, "Smith", "abc123", 3, 2, 8000, 7, true, ""}));
  EXPECT_EQ(records[1].password, "$y$j9T$salt$hash");
  EXPECT_EQ(records[2], (PersonnelRecord{-7, "X", "", 11, 6, -250, 0, true, ""}));
  EXPECT_EQ(FormatPersonnel(records), text);
  EXPECT_EQ(FormatPersonnel({}), "END\n");
}

TEST(CareerFormats, ServiceAndSequenceAndOptionsText) {
  std::vector<ServiceEntry> entries = {{1, 100, 2, 2, 7800}, {1, 104, 3, -2, 10050}};
  const std::string service = "1,100,2,2,7800\n1,104,3,-2,10050\nEND\n";
  EXPECT_EQ(FormatServiceRecord(entries), service);
  EXPECT_EQ(ParseServiceRecord(service), entries);

  SequenceData sequence;
  sequence.nextMissionSerial = 1234;
  sequence.rebuildCounters[0] = 4;
  sequence.rebuildCounters[35] = 9;
  std::string text = FormatSequence(sequence);
  std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 37u);
  EXPECT_EQ(lines[0], "1234");
  EXPECT_EQ(lines[1], "4");
  EXPECT_EQ(lines[2], "0");
  EXPECT_EQ(lines[36], "9");
  SequenceData back;
  EXPECT_TRUE(ParseSequence(text, back));
  EXPECT_EQ(back, sequence);

  GameOptions options;
  options.flags[OptSoundOn] = 1;
  options.flags[OptQuickMarineBattles] = 1;
  // A blank, not a comma, before the last flag.
  EXPECT_EQ(FormatOptions(options), "1,0,0,0,0,0,0,0,0,0,0,0 1\n");
  GameOptions read;
  EXPECT_TRUE(ParseOptions(FormatOptions(options), read));
  EXPECT_EQ(read, options);
  EXPECT_EQ(OptionsFileName(0), "0.opt");
  EXPECT_EQ(OptionsFileName(12), "12.opt");
}

TEST(CareerFormats, OptionsLines) {
  // The Sound On + Use Following + No Zaldrons line, and how others read.
  GameOptions options;
  ASSERT_TRUE(ParseOptions("1,1,0,1,0,0,0,0,0,0,0,0 0\n", options));
  for (int k = 0; k < kGameOptionCount; ++k) {
    bool expected = k == OptSoundOn || k == OptUseFollowing || k == OptNoZaldrons;
    EXPECT_EQ(options.Raw(k), expected) << GameOptionLabel(k);
  }
  EXPECT_TRUE(options.Active(OptNoZaldrons));

  struct Case {
    const char* text;
    bool read;
    std::array<std::int32_t, kGameOptionCount> flags;
  };
  const std::array<std::int32_t, kGameOptionCount> defaults = {1, 0, 0, 0, 0, 0, 0,
                                                               0, 0, 0, 0, 0, 0};
  const Case cases[] = {
      {"1,1,1,1,1,1,1,1,1,1,1,1 1\n", true, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"0,0,0,0,0,0,0,0,0,0,0,0 0", true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"0,0,0,0,0,0,0,0,0,0,0,1 1\r\n", true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
      // Any number but 0 is a set flag; it is written back as 1.
      {"7,0,0,0,0,0,0,0,0,0,0,0 -1\n", true, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      // Several blanks are as good as one.
      {"0,0,0,0,0,0,0,0,0,0,0,0   1\n", true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      // A comma where the blank belongs, a missing flag, words, nothing.
      {"1,1,1,1,1,1,1,1,1,1,1,1,1\n", false, defaults},
      {"0,0,0,0,0,0,0,0,0,0,0 0\n", false, defaults},
      {"sound on\n", false, defaults},
      {"", false, defaults},
      {"\n1,1,1,1,1,1,1,1,1,1,1,1 1\n", false, defaults},
      {"0,0,0,0,0,0,0,0,0,0,0,0 99999999999\n", false, defaults},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    GameOptions o;
    o.flags.fill(1);
    EXPECT_EQ(ParseOptions(c.text, o), c.read);
    EXPECT_EQ(o.flags, c.flags);
  }
  // An over-long line, never cut down to something that reads.
  std::string longLine = "0,0,0,0,0,0,0,0,0,0,0,0 1" + std::string(200, ' ') + "\n";
  EXPECT_FALSE(ParseOptions(longLine, options));
  EXPECT_EQ(options, DefaultOptions());
}

TEST(CareerFormats, MalformedPersonnelLines) {
  const std::string tooLong = "3,Long,pw,1,0,0,0" + std::string(120, ' ');
  struct Case {
    std::string text;
    // One letter per record: 'r' readable, 'k' kept unread.
    std::string kinds;
  };
  const Case cases[] = {
      {"", ""},
      {"END\n", ""},
      {"1,A,p,1,0,0,0\n2,B,q,1,0,0,0\n", "rr"},                    // no END
      {"1,A,p,1,0,0,0", "r"},                                      // no line break at all
      {"1,A,p,1,0,0,0\r\n2,B,q,1,0,0,0\r\nEND\r\n", "rr"},         // CR LF line ends
      {"1,A,p,1,0,0,0\nEND\n2,B,q,1,0,0,0\n", "r"},                // after END nothing counts
      {"1,A,p,1,0,0,0\nEagle,B,q,1,0,0,0\n2,C,r,1,0,0,0\n", "r"},  // any 'E' line ends
      {"1,A,p,1,0,0,0\n" + tooLong + "\n2,C,r,1,0,0,0\nEND\n", "rkr"},
      {"\n1,A,p,1,0,0,0\nEND\n", "kr"},                 // an empty line holds a place
      {"1,Smith\n2,B,q,1,0,0,0\n", "kr"},               // fields missing
      {"1,Smith,pw\n", "k"},                            // no numbers at all
      {"1,Smith,pw,2,0,0\n", "k"},                      // a number missing
      {"x,Smith,pw,1,0,0,0\n", "k"},                    // id not a number
      {"1,Smith,pw,one,0,0,0\n", "k"},                  // rank not a number
      {"1,Smith,pw,1,0,,0\n", "k"},                     // empty number
      {"99999999999,Smith,pw,1,0,0,0\n", "k"},          // id beyond 32 bits
      {"1,Smith,pw,1,0,2147483648,0\n", "k"},           // average beyond 32 bits
      {"1,ABCDEFGHIJKLMNOPQ,pw,1,0,0,0\n", "k"},        // 17-letter name
      {"1,Van Dyke,pw,1,0,0,0\n", "k"},                 // blank in a name
      {"1,M\xC3\xBCller,pw,1,0,0,0\n", "k"},            // not a letter we can type
      {"1,Smith,ABCDEFGHIJKLMNOPQ,1,0,0,0\n", "k"},     // 17-character password
      {"1,Smith,p-w,1,0,0,0\n", "k"},                   // odd password
      {"1,Smith,$y$j9T$a b$c,1,0,0,0\n", "k"},          // odd hash
      {std::string("1,Sm\0th,pw,1,0,0,0\n", 19), "k"},  // NUL byte
      {"1,Smith,pw,1,0,0,0 trailing words\n", "r"},     // text after the numbers
      {"12abc,Smith,pw,1,0,0,0\n", "r"},                // "%d" reads the 12
      {" +4,Smith,pw, 2, 3, 4, 5\n", "r"},              // blanks and signs as "%d" has them
      {"1,,,1,0,0,0\n", "r"},                           // empty name and password
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<PersonnelRecord> records = ParsePersonnel(c.text);
    std::string kinds;
    for (const PersonnelRecord& r : records) kinds += r.readable ? 'r' : 'k';
    EXPECT_EQ(kinds, c.kinds);

    // Writing back and reading again changes nothing, and kept lines are
    // written as they came.
    std::string written = FormatPersonnel(records);
    EXPECT_EQ(ParsePersonnel(written), records);
    EXPECT_EQ(FormatPersonnel(ParsePersonnel(written)), written);
    std::vector<std::string> lines = Lines(written);
    ASSERT_EQ(lines.size(), records.size() + 1);
    EXPECT_EQ(lines.back(), "END");
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (!records[i].readable) { EXPECT_EQ(lines[i], records[i].keptLine); }
    }
  }
}

TEST(CareerFormats, PersonnelFieldsBroughtIntoRange) {
  struct Case {
    const char* line;
    PersonnelRecord expected;
  };
  const Case cases[] = {
      {"1,A,p,-3,-2,-500,-9", {1, "A", "p", 0, 0, -500, 0, true, ""}},
      {"2,B,q,15,4,7500,12", {2, "B", "q", 11, 4, 7500, 12, true, ""}},
      {"-2147483648,C,r,0,2147483647,0,0", {-2147483648, "C", "r", 0, 2147483647, 0, 0, true, ""}},
      {" +4,D,s, 2, 3, 4, 5 and more", {4, "D", "s", 2, 3, 4, 5, true, ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ParsePersonnelLine(c.line), c.expected);
  }
  // A kept line keeps the id it starts with, if any, for the next recruit's sake.
  PersonnelRecord kept = ParsePersonnelLine("41,Van Dyke,pw,1,0,0,0");
  EXPECT_FALSE(kept.readable);
  EXPECT_EQ(kept.id, 41);
  EXPECT_EQ(kept.keptLine, "41,Van Dyke,pw,1,0,0,0");
  EXPECT_EQ(ParsePersonnelLine("garbage").id, 0);
}

TEST(CareerFormats, MalformedServiceRecords) {
  struct Case {
    std::string text;
    std::vector<ServiceEntry> expected;
  };
  const ServiceEntry a{1, 10, 2, 2, 7800};
  const Case cases[] = {
      {"", {}},
      {"END\n", {}},
      {"1,10,2,2,7800\n", {a}},                        // no END
      {"1,10,2,2,7800\r\nEND\r\n", {a}},               // CR LF
      {"1,10,2,2,7800\nEND\n3,3,3,3,3\n", {a}},        // after END
      {"1,10,2,2,7800\nExtra\n3,3,3,3,3\n", {a}},      // any 'E' line ends
      {"1,10,2\n1,10,2,2,7800\n", {a}},                // fields missing
      {"1,10,x,2,7800\n1,10,2,2,7800\n", {a}},         // not a number
      {"1,10,12,2,7800\n1,10,2,2,7800\n", {a}},        // rank 12
      {"1,10,-1,2,7800\n1,10,2,2,7800\n", {a}},        // rank -1
      {"1,10,2,-9,7800\n1,10,2,2,7800\n", {a}},        // no award class 9
      {"1,10,2,-8,9000\n", {{1, 10, 2, -8, 9000}}},    // class 8 is fine
      {"1,10,2,2,99999999999\n1,10,2,2,7800\n", {a}},  // beyond 32 bits
      {"\n1,10,2,2,7800\n", {a}},                      // empty line
      {"1,10,2,2,7800 and so on\n", {a}},              // text after the numbers
      {"1,10,2,2,7800" + std::string(150, ' ') + "\n1,10,2,2,7800\n", {a}},  // too long
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<ServiceEntry> entries = ParseServiceRecord(c.text);
    EXPECT_EQ(entries, c.expected);
    EXPECT_EQ(ParseServiceRecord(FormatServiceRecord(entries)), entries);
  }
}

TEST(CareerFormats, MalformedSequenceFiles) {
  std::string full;
  for (int i = 0; i < kSequenceLines; ++i) full += std::to_string(i + 100) + "\n";

  SequenceData s;
  EXPECT_TRUE(ParseSequence(full, s));
  EXPECT_EQ(s.nextMissionSerial, 100);
  EXPECT_EQ(s.rebuildCounters[35], 136);

  // Lines past the 37th are ignored; a missing last line break is no matter.
  EXPECT_TRUE(ParseSequence(full + "5\n6\n", s));
  EXPECT_EQ(s.rebuildCounters[35], 136);
  EXPECT_TRUE(ParseSequence(full.substr(0, full.size() - 1), s));
  EXPECT_EQ(s.rebuildCounters[35], 136);

  // Short: what was read stays, the rest is 0.
  EXPECT_FALSE(ParseSequence("17\n3\n4\n", s));
  EXPECT_EQ(s.nextMissionSerial, 17);
  EXPECT_EQ(s.rebuildCounters[0], 3);
  EXPECT_EQ(s.rebuildCounters[1], 4);
  EXPECT_EQ(s.rebuildCounters[2], 0);

  EXPECT_FALSE(ParseSequence("", s));
  EXPECT_EQ(s, SequenceData{});

  // A bad line reads as 0 but keeps its place; a negative counter is 0.
  std::string damaged = "abc\n-3\n" + std::string(200, '7') + "\n5\n";
  for (int i = 4; i < kSequenceLines; ++i) damaged += "1\n";
  EXPECT_TRUE(ParseSequence(damaged, s));
  EXPECT_EQ(s.nextMissionSerial, 0);
  EXPECT_EQ(s.rebuildCounters[0], 0);
  EXPECT_EQ(s.rebuildCounters[1], 0);
  EXPECT_EQ(s.rebuildCounters[2], 5);
  EXPECT_EQ(s.rebuildCounters[35], 1);
  // A negative serial is the file's business.
  EXPECT_FALSE(ParseSequence("-40\n", s));
  EXPECT_EQ(s.nextMissionSerial, -40);
}

// ---------------------------------------------------------------------------
// Passwords

TEST(CareerPasswords, HashesAreSaltedAndVerify) {
  std::string first = Hashed("Secret42");
  std::string second = Hashed("Secret42");
  EXPECT_TRUE(IsHashedPasswordText(first));
  EXPECT_EQ(first[0], '$');
  EXPECT_EQ(first.find(','), std::string::npos);
  EXPECT_TRUE(first.find("Secret42") == std::string::npos);
  EXPECT_NE(first, second);  // a salt of its own
  EXPECT_TRUE(VerifyPassword("Secret42", first));
  EXPECT_TRUE(VerifyPassword("Secret42", second));
  EXPECT_FALSE(VerifyPassword("secret42", first));
  EXPECT_FALSE(VerifyPassword("Secret4", first));
  EXPECT_FALSE(VerifyPassword("", first));
  EXPECT_FALSE(VerifyPassword(std::string("Secret42\0x", 10), first));

  std::string empty = Hashed("");
  EXPECT_TRUE(VerifyPassword("", empty));
  EXPECT_FALSE(VerifyPassword("a", empty));

  EXPECT_TRUE(SameSecret("abc", "abc"));
  EXPECT_FALSE(SameSecret("abc", "abd"));
  EXPECT_FALSE(SameSecret("abc", "abcd"));
}

TEST(CareerPasswords, OnlyOurOwnCostIsComputed) {
  // A hash made at a dearer cost than ours is a correct hash, but a file
  // holding one is refused, so a doctored file can't stall the logon.
  char setting[CRYPT_GENSALT_OUTPUT_SIZE];
  ASSERT_NE(crypt_gensalt_rn("$y$", 6, nullptr, 0, setting, sizeof setting), nullptr);
  crypt_data data{};
  const char* dear = crypt_rn("Secret42", setting, &data, sizeof data);
  ASSERT_NE(dear, nullptr);
  ASSERT_EQ(dear[0], '$');
  EXPECT_FALSE(VerifyPassword("Secret42", dear));

  // Other schemes, broken settings.
  for (const char* stored : {"$6$saltsalt$abcdefghijklmnop", "$2b$31$abcdefghijklmnopqrstuv", "$y$",
                             "$y$j9T", "$y$j9T$", "$", "$$$$"}) {
    EXPECT_FALSE(VerifyPassword("Secret42", stored)) << stored;
  }
}

// ---------------------------------------------------------------------------
// The files on disk

TEST_F(CareerFilesTest, AllFourFilesRoundTrip) {
  const std::string personnel =
      "1,Smith," + Hashed("abc") + ",3,2,8000,7\n5,Jones,$y$j9T$s$h,10,5,9100,49\nEND\n";
  const std::string service = "1,100,2,2,7800\n5,104,10,-8,9950\nEND\n";
  std::string sequence = "250\n";
  for (int i = 0; i < kWarshipCount; ++i) sequence += std::to_string(i % 10) + "\n";
  const std::string options = "1,1,0,1,0,0,0,0,0,0,0,0 0\n";
  scratch_.Write("kv.per", personnel);
  scratch_.Write("srv.rcd", service);
  scratch_.Write("seq.num", sequence);
  scratch_.Write("1.opt", options);

  CCareerFiles files(Dir(), storage_);
  files.LoadCareerFiles();
  ASSERT_EQ(files.Personnel().size(), 2u);
  EXPECT_EQ(files.Personnel()[1].name, "Jones");
  ASSERT_EQ(files.ServiceRecord().size(), 2u);
  EXPECT_EQ(files.ServiceRecord()[1].code, -8);
  EXPECT_EQ(files.Sequence().nextMissionSerial, 250);
  EXPECT_EQ(files.Sequence().rebuildCounters[13], 3);
  EXPECT_EQ(files.PlayerIndex(), -1);
  ASSERT_TRUE(files.LoadOptions(1));
  EXPECT_TRUE(files.Options().Raw(OptNoZaldrons));

  // Remove the originals so that only what is rewritten can be there.
  for (const char* name : {"kv.per", "srv.rcd", "seq.num", "1.opt"}) fs::remove(dir_ / name);
  EXPECT_TRUE(files.SavePersonnel());
  EXPECT_TRUE(files.AddServiceEntry(1, 251, 3, -1, 10000));
  EXPECT_TRUE(files.SaveSequence());
  EXPECT_TRUE(files.SaveOptions(1));
  EXPECT_TRUE(files.LastSaveOk());

  EXPECT_EQ(scratch_.Read("kv.per"), personnel);
  EXPECT_EQ(scratch_.Read("srv.rcd"), "1,100,2,2,7800\n5,104,10,-8,9950\n1,251,3,-1,10000\nEND\n");
  EXPECT_EQ(scratch_.Read("seq.num"), sequence);
  EXPECT_EQ(scratch_.Read("1.opt"), options);
  EXPECT_EQ(scratch_.Names(), (std::set<std::string>{"kv.per", "srv.rcd", "seq.num", "1.opt"}));

  CCareerFiles again(Dir(), storage_);
  again.LoadCareerFiles();
  EXPECT_EQ(again.Personnel(), files.Personnel());
  EXPECT_EQ(again.ServiceRecord(), files.ServiceRecord());
  EXPECT_EQ(again.Sequence(), files.Sequence());
}

TEST_F(CareerFilesTest, MissingFilesMeanAnEmptyCareer) {
  CCareerFiles files(Dir(), storage_);
  files.LoadCareerFiles();
  EXPECT_TRUE(files.Personnel().empty());
  EXPECT_TRUE(files.ServiceRecord().empty());
  EXPECT_EQ(files.Sequence(), SequenceData{});
  EXPECT_EQ(files.FindOfficer("Smith"), -1);
  EXPECT_EQ(files.FindOfficer(""), -1);

  // Options of someone with no file: Sound On only; and the flags set
  // before don't linger.
  files.Options().flags.fill(1);
  EXPECT_FALSE(files.LoadOptions(0));
  EXPECT_EQ(files.Options(), DefaultOptions());
  EXPECT_FALSE(files.LoadOptions(-1));
  EXPECT_FALSE(files.SaveOptions(-1));

  // The first recruit creates the personnel file, with id 1.
  EXPECT_EQ(files.EnrolOfficer("Smith", "pw1"), 0);
  EXPECT_EQ(files.Personnel()[0].id, 1);
  std::vector<std::string> lines = Lines(scratch_.Read("kv.per"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("1,Smith,$", 0), 0u);
  EXPECT_EQ(lines[0].substr(lines[0].size() - 8), ",1,0,0,0");
  EXPECT_EQ(lines[1], "END");
}

TEST_F(CareerFilesTest, RecruitAfterIdsOneAndFive) {
  scratch_.Write("kv.per", "1,Smith,abc,3,2,8000,7\n5,Jones,def,2,1,7000,4\nEND\n");
  CCareerFiles files(Dir(), storage_);
  files.LoadCareerFiles();

  EXPECT_EQ(files.EnrolOfficer("Brown", "Pass9"), 2);
  EXPECT_EQ(files.PlayerIndex(), 2);
  const PersonnelRecord& recruit = files.Personnel()[2];
  EXPECT_EQ(recruit.id, 6);
  EXPECT_EQ(recruit.name, "Brown");
  EXPECT_EQ(recruit.rank, 1);
  EXPECT_EQ(recruit.missionsAtRank, 0);
  EXPECT_EQ(recruit.average, 0);
  EXPECT_EQ(recruit.totalMissions, 0);

  // The recruit's options file is 2.opt.
  files.Options() = DefaultOptions();
  files.Options().flags[OptSeeZaldrons] = 1;
  EXPECT_TRUE(files.SaveOptions(files.PlayerIndex()));
  EXPECT_EQ(scratch_.Read("2.opt"), "1,0,1,0,0,0,0,0,0,0,0,0 0\n");

  // The rewrite: the old officers (their passwords hashed on the way), the
  // recruit, END, no scratch file.
  std::vector<std::string> lines = Lines(scratch_.Read("kv.per"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind("1,Smith,$", 0), 0u);
  EXPECT_EQ(lines[0].substr(lines[0].size() - 11), ",3,2,8000,7");
  EXPECT_EQ(lines[1].rfind("5,Jones,$", 0), 0u);
  EXPECT_EQ(lines[1].substr(lines[1].size() - 11), ",2,1,7000,4");
  EXPECT_EQ(lines[2].rfind("6,Brown,$", 0), 0u);
  EXPECT_EQ(lines[3], "END");
  EXPECT_TRUE(scratch_.Read("kv.per").find("Pass9") == std::string::npos);
  EXPECT_EQ(scratch_.Names(), (std::set<std::string>{"kv.per", "2.opt"}));

  // The new officer logs on after a restart.
  CCareerFiles later(Dir(), storage_);
  later.LoadCareerFiles();
  ASSERT_EQ(later.FindOfficer("Brown"), 2);
  EXPECT_TRUE(later.CheckPassword(2, "Pass9"));
  EXPECT_FALSE(later.CheckPassword(2, "pass9"));
}

TEST_F(CareerFilesTest, FindOfficerIsExact) {
  scratch_.Write("kv.per",
                 "1,Smith,a,1,0,0,0\n2,Van Dyke,b,1,0,0,0\n3,Smith2,c,1,0,0,0\n4,Smith,d,1,0,0,0\n"
                 "5,,e,1,0,0,0\nEND\n");
  CCareerFiles files(Dir(), storage_);
  files.LoadCareerFiles();
  struct Case {
    const char* name;
    int position;
  };
  const Case cases[] = {
      {"Smith", 0},  // the first of two
      {"smith", -1},  {"SMITH", -1}, {"Smit", -1},
      {"Smithy", -1}, {"Smith2", 2}, {"Van Dyke", -1},  // a kept line is never found
      {"", 4},  // an officer may have enrolled with an empty name
      {"Brown", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(files.FindOfficer(c.name), c.position) << c.name;
  EXPECT_FALSE(files.CheckPassword(1, "b"));
  EXPECT_FALSE(files.CheckPassword(-1, "a"));
  EXPECT_FALSE(files.CheckPassword(5, "a"));
}

TEST_F(CareerFilesTest, EveryTypedPasswordIsHashedByTheFirstRewrite) {
  // Three officers from an older version, passwords as typed; nobody logs on.
  struct Officer {
    const char* line;
    const char* name;
    const char* password;
    const char* numbers;  // how the line ends, kept by the rewrite
  };
  const Officer officers[] = {
      {"1,Smith,secret42,2,1,8000,3", "Smith", "secret42", ",2,1,8000,3"},
      {"2,Jones,Other7pass,1,0,0,0", "Jones", "Other7pass", ",1,0,0,0"},
      {"7,Brown,TopBrass1,10,4,9125,61", "Brown", "TopBrass1", ",10,4,9125,61"},
  };
  const std::string kept = "9,Van Dyke,pw,1,0,0,0";  // unreadable: kept as it is
  std::string file;
  for (const Officer& o : officers) file += std::string(o.line) + "\n";
  file += kept + "\nEND\n";
  scratch_.Write("kv.per", file);

  CCareerFiles files(Dir(), storage_);
  files.LoadCareerFiles();
  // Typed passwords are still accepted as text before any rewrite.
  EXPECT_TRUE(files.CheckPassword(1, "Other7pass"));
  EXPECT_FALSE(files.CheckPassword(1, "other7pass"));
  ASSERT_TRUE(files.SavePersonnel());

  const std::string text = scratch_.Read("kv.per");
  std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 5u);
  for (std::size_t i = 0; i < 3; ++i) {
    const Officer& o = officers[i];
    SCOPED_TRACE(o.name);
    EXPECT_TRUE(text.find(o.password) == std::string::npos);
    EXPECT_EQ(lines[i].rfind(std::to_string(files.Personnel()[i].id) + "," + o.name + ",$", 0), 0u);
    EXPECT_TRUE(IsHashedPasswordText(PasswordField(lines[i])));
    EXPECT_LE(lines[i].size(), kMaxLineChars);
    const std::string ending = o.numbers;
    EXPECT_EQ(lines[i].substr(lines[i].size() - ending.size()), ending);
  }
  EXPECT_EQ(lines[3], kept);
  EXPECT_EQ(lines[4], "END");

  // Every officer still logs on with what he typed, after a restart too.
  CCareerFiles later(Dir(), storage_);
  later.LoadCareerFiles();
  for (const Officer& o : officers) {
    SCOPED_TRACE(o.name);
    int position = later.FindOfficer(o.name);
    ASSERT_GE(position, 0);
    EXPECT_TRUE(later.CheckPassword(position, o.password));
    EXPECT_FALSE(later.CheckPassword(position, "wrong"));
    EXPECT_FALSE(
        later.CheckPassword(position, PasswordField(lines[static_cast<std::size_t>(position)])));
  }

  // A later rewrite keeps the hashes it finds rather than making new ones.
  ASSERT_TRUE(later.SavePersonnel());
  EXPECT_EQ(scratch_.Read("kv.per"), text);
}

TEST_F(CareerFilesTest, PasswordsAreHashedByWhicheverRewriteComesFirst) {
  // Enrolment and the mission report (through SavePersonnel) both rewrite
  // the personnel file; either one leaves no typed password behind.
  scratch_.Write("kv.per", "1,Smith,secret42,2,1,8000,3\nEND\n");
  CCareerFiles files(Dir(), storage_);
  files.LoadCareerFiles();
  ASSERT_EQ(files.EnrolOfficer("Jones", "Other7pass"), 1);
  std::vector<std::string> lines = Lines(scratch_.Read("kv.per"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(IsHashedPasswordText(PasswordField(lines[0])));
  EXPECT_TRUE(IsHashedPasswordText(PasswordField(lines[1])));
  EXPECT_TRUE(files.CheckPassword(0, "secret42"));

  // A rewrite that fails still hashes in memory, and the next one stores it.
  scratch_.Write("kv.per", "1,Smith,secret42,2,1,8000,3\nEND\n");
  CCareerFiles failing(Dir(), storage_);
  failing.LoadCareerFiles();
  {
    plat::ScopedReplaceFault fault(plat::ReplaceFault::Rename);
    EXPECT_FALSE(failing.SavePersonnel());
  }
  EXPECT_EQ(scratch_.Read("kv.per"), "1,Smith,secret42,2,1,8000,3\nEND\n");
  EXPECT_TRUE(IsHashedPasswordText(failing.Personnel()[0].password));
  EXPECT_TRUE(failing.CheckPassword(0, "secret42"));
  ASSERT_TRUE(failing.SavePersonnel());
  EXPECT_TRUE(scratch_.Read("kv.per").find("secret42") == std::string::npos);
}

TEST_F(CareerFilesTest, LegacyPasswordStaysWhenTheHashedLineWouldNotBeRead) {
  // Only numbers no game produces make a line this long. Hashing it would
  // give a line the reader refuses, and the officer would be locked out.
  const std::string line = "2147483000,ABCDEFGHIJKLMNOP,pw,11,2000000000,-2000000000,2000000000";
  scratch_.Write("kv.per", line + "\n1,Smith,secret42,2,1,8000,3\nEND\n");
  CCareerFiles files(Dir(), storage_);
  files.LoadCareerFiles();
  ASSERT_TRUE(files.Personnel()[0].readable);
  ASSERT_TRUE(files.SavePersonnel());
  std::vector<std::string> lines = Lines(scratch_.Read("kv.per"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], line);
  EXPECT_TRUE(IsHashedPasswordText(PasswordField(lines[1])));  // the others are hashed all the same

  CCareerFiles later(Dir(), storage_);
  later.LoadCareerFiles();
  EXPECT_TRUE(later.CheckPassword(0, "pw"));
  EXPECT_TRUE(later.CheckPassword(1, "secret42"));
}

TEST_F(CareerFilesTest, EnrolmentRefusals) {
  scratch_.Write("kv.per", "2147483647,Max,pw,1,0,0,0\nEND\n");
  CCareerFiles full(Dir(), storage_);
  full.LoadCareerFiles();
  EXPECT_EQ(full.EnrolOfficer("Brown", "pw"), -1);  // no id left

  scratch_.Write("kv.per", "3,Smith,pw,1,0,0,0\nEND\n");
  CCareerFiles files(Dir(), storage_);
  files.LoadCareerFiles();
  struct Case {
    const char* name;
    const char* password;
  };
  const Case refused[] = {
      {"Smith", "pw"},  // he could never log on
      {"Van Dyke", "pw"}, {"ABCDEFGHIJKLMNOPQ", "pw"},
      {"Brown", "p,w"},   {"Brown", "ABCDEFGHIJKLMNOPQ"},
      {"Br\nown", "pw"},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(files.EnrolOfficer(c.name, c.password), -1) << c.name << " / " << c.password;
  }
  EXPECT_EQ(files.Personnel().size(), 1u);
  EXPECT_EQ(files.PlayerIndex(), -1);
  EXPECT_EQ(scratch_.Read("kv.per"), "3,Smith,pw,1,0,0,0\nEND\n");

  // Sixteen letters are fine, and so are an empty name and password.
  EXPECT_EQ(files.EnrolOfficer("ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"), 1);
  EXPECT_EQ(files.EnrolOfficer("", ""), 2);
  EXPECT_TRUE(files.CheckPassword(2, ""));
  EXPECT_EQ(files.Personnel()[2].id, 5);
}

TEST_F(CareerFilesTest, DuplicateIdsAndDamagedLinesKeepPositions) {
  const std::string damaged = "9,Van Dyke,pw,1,0,0,0";
  scratch_.Write("kv.per", "4,Smith,a,1,0,0,0\n" + damaged + "\n4,Jones,b,1,0,0,0\nEND\n");
  CCareerFiles files(Dir(), storage_);
  files.LoadCareerFiles();
  ASSERT_EQ(files.Personnel().size(), 3u);
  EXPECT_EQ(files.FindOfficer("Jones"), 2);
  EXPECT_TRUE(files.CheckPassword(2, "b"));
  // The damaged line's id still counts: the recruit gets 10, not 5.
  EXPECT_EQ(files.EnrolOfficer("Brown", "c"), 3);
  EXPECT_EQ(files.Personnel()[3].id, 10);
  std::vector<std::string> lines = Lines(scratch_.Read("kv.per"));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].rfind("4,Smith,$", 0), 0u);
  EXPECT_EQ(lines[1], damaged);
  EXPECT_EQ(lines[2].rfind("4,Jones,$", 0), 0u);
  EXPECT_EQ(lines[3].rfind("10,Brown,$", 0), 0u);
  EXPECT_EQ(lines[4], "END");
}

TEST_F(CareerFilesTest, ServiceEntriesAreCheckedBeforeTheyAreAdded) {
  CCareerFiles files(Dir(), storage_);
  files.LoadCareerFiles();
  EXPECT_FALSE(files.AddServiceEntry(1, 10, 12, 0, 0));
  EXPECT_FALSE(files.AddServiceEntry(1, 10, -1, 0, 0));
  EXPECT_FALSE(files.AddServiceEntry(1, 10, 3, -9, 0));
  EXPECT_TRUE(files.ServiceRecord().empty());
  EXPECT_FALSE(fs::exists(dir_ / "srv.rcd"));
  EXPECT_TRUE(files.AddServiceEntry(1, 10, 11, -8, 9000));
  EXPECT_TRUE(files.AddServiceEntry(1, 11, 2, 2, 7800));
  EXPECT_EQ(scratch_.Read("srv.rcd"), "1,10,11,-8,9000\n1,11,2,2,7800\nEND\n");
}

TEST_F(CareerFilesTest, StaleScratchFileOfAnOlderVersionIsCleared) {
  // Left by a crash before the rename: not the career, just in the way. A
  // failed rewrite leaves it (it isn't ours to judge then); a good one clears it.
  scratch_.Write("temp.dat", "half a file");
  CCareerFiles files(Dir(), storage_);
  files.LoadCareerFiles();
  files.Sequence().nextMissionSerial = 3;
  {
    plat::ScopedReplaceFault fault(plat::ReplaceFault::Write);
    EXPECT_FALSE(files.SaveSequence());
  }
  EXPECT_EQ(scratch_.Names(), (std::set<std::string>{"temp.dat"}));
  EXPECT_TRUE(files.SaveSequence());
  EXPECT_EQ(scratch_.Names(), (std::set<std::string>{"seq.num"}));
  EXPECT_EQ(Lines(scratch_.Read("seq.num")).size(), 37u);
}

TEST_F(CareerFilesTest, FailedRewritesLeaveTheOldFile) {
  const std::string personnel = "1,Smith,abc,3,2,8000,7\nEND\n";
  const std::string service = "1,100,2,2,7800\nEND\n";
  std::string sequence;
  for (int i = 0; i < kSequenceLines; ++i) sequence += "2\n";
  const std::string options = "1,1,0,1,0,0,0,0,0,0,0,0 0\n";
  const std::set<std::string> careerFiles = {"kv.per", "srv.rcd", "seq.num", "0.opt"};

  for (plat::ReplaceFault fault : {plat::ReplaceFault::Write, plat::ReplaceFault::Rename}) {
    SCOPED_TRACE(fault == plat::ReplaceFault::Write ? "write" : "rename");
    scratch_.Write("kv.per", personnel);
    scratch_.Write("srv.rcd", service);
    scratch_.Write("seq.num", sequence);
    scratch_.Write("0.opt", options);
    CCareerFiles files(Dir(), storage_);
    files.LoadCareerFiles();
    {
      plat::ScopedReplaceFault failing(fault);

      // The game goes on with the new state in memory.
      EXPECT_EQ(files.EnrolOfficer("Brown", "pw"), 1);
      EXPECT_FALSE(files.LastSaveOk());
      EXPECT_EQ(files.Personnel().size(), 2u);
      EXPECT_EQ(files.PlayerIndex(), 1);
      EXPECT_FALSE(files.SavePersonnel());
      EXPECT_FALSE(files.AddServiceEntry(1, 101, 3, -1, 10000));
      EXPECT_EQ(files.ServiceRecord().size(), 2u);
      files.Sequence().nextMissionSerial = 99;
      EXPECT_FALSE(files.SaveSequence());
      ASSERT_TRUE(files.LoadOptions(0));
      files.Options().flags.fill(0);
      EXPECT_FALSE(files.SaveOptions(0));
    }

    // Every old file byte for byte, and no scratch file beside them.
    EXPECT_EQ(scratch_.Read("kv.per"), personnel);
    EXPECT_EQ(scratch_.Read("srv.rcd"), service);
    EXPECT_EQ(scratch_.Read("seq.num"), sequence);
    EXPECT_EQ(scratch_.Read("0.opt"), options);
    EXPECT_EQ(scratch_.Names(), careerFiles);

    // Once the disk is well again, the next rewrite carries everything.
    EXPECT_TRUE(files.SavePersonnel());
    EXPECT_TRUE(files.LastSaveOk());
    EXPECT_EQ(Lines(scratch_.Read("kv.per")).size(), 3u);
    EXPECT_TRUE(files.SaveOptions(0));
    EXPECT_EQ(scratch_.Read("0.opt"), "0,0,0,0,0,0,0,0,0,0,0,0 0\n");
    EXPECT_EQ(scratch_.Names(), careerFiles);
  }
}

TEST_F(CareerFilesTest, NewCareerFilesArePrivateAndOldOnesKeepTheirMode) {
  CCareerFiles files(Dir(), storage_);
  files.LoadCareerFiles();
  ASSERT_EQ(files.EnrolOfficer("Smith", "pw"), 0);
  ASSERT_TRUE(files.AddServiceEntry(1, 10, 2, 2, 7800));
  ASSERT_TRUE(files.SaveSequence());
  ASSERT_TRUE(files.SaveOptions(0));
  for (const char* name : {"kv.per", "srv.rcd", "seq.num", "0.opt"}) {
    EXPECT_EQ(scratch_.ModeOf(name), 0600u) << name;
  }
  // A player who shares his game directory with his group on purpose keeps
  // it shared.
  fs::permissions(dir_ / "kv.per", static_cast<fs::perms>(0640));
  fs::permissions(dir_ / "0.opt", static_cast<fs::perms>(0644));
  ASSERT_TRUE(files.SavePersonnel());
  ASSERT_TRUE(files.SaveOptions(0));
  EXPECT_EQ(scratch_.ModeOf("kv.per"), 0640u);
  EXPECT_EQ(scratch_.ModeOf("0.opt"), 0644u);
}

TEST_F(CareerFilesTest, UnreadableFileIsNeverReplaced) {
  const std::string personnel = "1,Smith,abc,3,2,8000,7\nEND\n";
  scratch_.Write("kv.per", personnel);
  scratch_.Write("srv.rcd", "1,100,2,2,7800\nEND\n");
  storage_.unreadable = "kv.per";
  CCareerFiles files(Dir(), storage_);
  files.LoadCareerFiles();
  EXPECT_TRUE(files.Personnel().empty());
  EXPECT_EQ(files.ServiceRecord().size(), 1u);

  // Enrolment works for this session, but the career we failed to read stays.
  EXPECT_EQ(files.EnrolOfficer("Brown", "pw"), 0);
  EXPECT_FALSE(files.LastSaveOk());
  EXPECT_FALSE(files.SavePersonnel());
  EXPECT_EQ(scratch_.Read("kv.per"), personnel);
  EXPECT_EQ(scratch_.Names(), (std::set<std::string>{"kv.per", "srv.rcd"}));
  // The other files are written as usual.
  EXPECT_TRUE(files.AddServiceEntry(1, 101, 3, -1, 10000));
}

TEST_F(CareerFilesTest, FileFarTooLargeCountsAsUnreadable) {
  // A quarter of a megabyte of personnel file is thousands of officers more
  // than anyone has; we don't read it, and we don't overwrite it either.
  std::string huge;
  while (huge.size() <= 256 * 1024) huge += "1,Smith,abc,3,2,8000,7\n";
  scratch_.Write("kv.per", huge);
  CCareerFiles files(Dir());
  files.LoadCareerFiles();
  EXPECT_TRUE(files.Personnel().empty());
  EXPECT_FALSE(files.SavePersonnel());
  EXPECT_EQ(scratch_.Read("kv.per").size(), huge.size());
}

TEST_F(CareerFilesTest, DirectoryInPlaceOfAFile) {
  fs::create_directories(dir_ / "kv.per");
  fs::create_directories(dir_ / "0.opt");
  CCareerFiles files(Dir());
  files.LoadCareerFiles();
  EXPECT_TRUE(files.Personnel().empty());
  EXPECT_FALSE(files.SavePersonnel());
  EXPECT_FALSE(files.LoadOptions(0));
  EXPECT_EQ(files.Options(), DefaultOptions());
  EXPECT_FALSE(files.SaveOptions(0));
  EXPECT_TRUE(fs::is_directory(dir_ / "kv.per"));
  EXPECT_EQ(scratch_.Names(), (std::set<std::string>{"kv.per", "0.opt"}));
}
