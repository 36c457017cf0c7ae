// Feeds arbitrary text to the career file readers, once as each kind of file,
// both directly and through CCareerFiles on an in-memory game directory. What
// is read must write back to text that reads as the same records and writes
// as the same text again, and must respect the limits the screens rely on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "career/career_files.h"
#include "career/career_storage.h"
#include "career/password_hash.h"
#include "career/personnel_files.h"

namespace {

class CMemoryStorage : public CCareerStorage {
 public:
  std::map<std::string, std::string> files;

  ReadResult ReadFile(const std::string& path, std::size_t maxBytes, std::string& bytes) override {
    auto it = files.find(path);
    if (it == files.end()) return ReadResult::Missing;
    if (it->second.size() > maxBytes) return ReadResult::Failed;
    bytes = it->second;
    return ReadResult::Read;
  }
  bool ReplaceFile(const std::string& path, std::string_view bytes) override {
    files[path] = std::string(bytes);
    return true;
  }
  void Remove(const std::string& path) override { files.erase(path); }
};

// Officers with a typed password an input may hold and still be rewritten.
constexpr std::size_t kMaxHashesPerInput = 4;
constexpr std::size_t kHashingShare = 1024;

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckPersonnel(std::string_view text) {
  std::vector<PersonnelRecord> records = ParsePersonnel(text);
  std::string written = FormatPersonnel(records);
  std::vector<PersonnelRecord> again = ParsePersonnel(written);
  Check(again == records);
  Check(FormatPersonnel(again) == written);
  for (const PersonnelRecord& r : records) {
    if (!r.readable) continue;
    Check(IsTypedText(r.name));
    Check(IsTypedText(r.password) || IsHashedPasswordText(r.password));
    Check(r.rank >= kLowestRank && r.rank <= kHighestRank);
    Check(r.missionsAtRank >= 0 && r.totalMissions >= 0);
    Check(FormatPersonnelLine(r).size() <= kMaxLineChars);
  }
}

void CheckService(std::string_view text) {
  std::vector<ServiceEntry> entries = ParseServiceRecord(text);
  std::string written = FormatServiceRecord(entries);
  std::vector<ServiceEntry> again = ParseServiceRecord(written);
  Check(again == entries);
  Check(FormatServiceRecord(again) == written);
  for (const ServiceEntry& e : entries) {
    Check(e.rank >= kLowestRank && e.rank <= kHighestRank && e.code >= kLowestAwardCode);
  }
}

void CheckSequence(std::string_view text) {
  SequenceData sequence;
  ParseSequence(text, sequence);
  for (std::int32_t counter : sequence.rebuildCounters) Check(counter >= 0);
  std::string written = FormatSequence(sequence);
  SequenceData again;
  Check(ParseSequence(written, again));
  Check(again == sequence);
  Check(FormatSequence(again) == written);
}

void CheckOptions(std::string_view text) {
  GameOptions options;
  bool read = ParseOptions(text, options);
  if (!read) Check(options == DefaultOptions());
  for (std::int32_t flag : options.flags) Check(flag == 0 || flag == 1);
  std::string written = FormatOptions(options);
  GameOptions again;
  Check(ParseOptions(written, again));
  Check(again == options);
  Check(FormatOptions(again) == written);
}

// The same text as every file of a game directory, through the file layer.
void CheckCareerFiles(const std::string& text) {
  CMemoryStorage storage;
  CCareerFiles files("game", storage);
  for (const char* name : {kPersonnelFileName, kServiceRecordFileName, kSequenceFileName}) {
    storage.files[files.PathOf(name)] = text;
  }
  storage.files[files.PathOf(OptionsFileName(0))] = text;
  files.LoadCareerFiles();

  const std::vector<PersonnelRecord>& officers = files.Personnel();
  for (std::size_t i = 0; i < officers.size(); ++i) {
    if (!officers[i].readable) continue;
    int found = files.FindOfficer(officers[i].name);
    Check(found >= 0 && static_cast<std::size_t>(found) <= i);
    Check(officers[static_cast<std::size_t>(found)].name == officers[i].name);
    // A typed password never holds '#', so neither kind of field matches it
    // (and no hash is computed, which would make the run crawl).
    if (!IsHashedPasswordText(officers[i].password)) {
      Check(!files.CheckPassword(static_cast<int>(i), "#"));
    }
  }
  Check(!files.CheckPassword(-1, "a"));
  Check(!files.CheckPassword(static_cast<int>(officers.size()), "a"));

  // A rewrite hashes every password still stored as typed. Hashing is meant
  // to be slow (a few milliseconds each, against microseconds for reading),
  // so inputs with many such officers skip the rewrite, and of those with a
  // few only one in kHashingShare (chosen by the text itself, so a finding
  // replays) is rewritten.
  std::vector<PersonnelRecord> before = officers;
  std::size_t typed = 0;
  for (const PersonnelRecord& r : before) {
    if (r.readable && !IsHashedPasswordText(r.password)) ++typed;
  }
  bool rewritten = typed == 0 || (typed <= kMaxHashesPerInput &&
                                  std::hash<std::string>{}(text) % kHashingShare == 0);
  if (rewritten) {
    Check(files.SavePersonnel());
    const std::vector<PersonnelRecord>& after = files.Personnel();
    Check(storage.files[files.PathOf(kPersonnelFileName)] == FormatPersonnel(after));
    Check(after.size() == before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      PersonnelRecord expected = before[i];
      expected.password = after[i].password;
      Check(after[i] == expected);
      // Hashed, unless the hash would make a line the reader refuses.
      if (before[i].readable && after[i].password == before[i].password) {
        if (IsHashedPasswordText(before[i].password)) continue;
        PersonnelRecord hashed = before[i];
        Check(HashPassword(before[i].password, hashed.password));
        Check(FormatPersonnelLine(hashed).size() > kMaxLineChars);
      }
    }
  }
  std::size_t entries = files.ServiceRecord().size();
  Check(files.AddServiceEntry(1, 2, 3, -4, 5));
  Check(files.ServiceRecord().size() == entries + 1);
  Check(files.SaveSequence());
  files.LoadOptions(0);
  Check(files.SaveOptions(0));

  CCareerFiles reloaded("game", storage);
  reloaded.LoadCareerFiles();
  Check(reloaded.Personnel() == (rewritten ? files.Personnel() : before));
  Check(reloaded.ServiceRecord() == files.ServiceRecord());
  Check(reloaded.Sequence() == files.Sequence());
  reloaded.LoadOptions(0);
  Check(reloaded.Options() == files.Options());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  CheckPersonnel(text);
  CheckService(text);
  CheckSequence(text);
  CheckOptions(text);
  // Beyond the smallest size limit of a shared file the layer rightly
  // refuses to rewrite it; that is tested elsewhere.
  if (size <= 64 * 1024) CheckCareerFiles(text);
  return 0;
}
