/*
 * Reads and writes the text of the career files. These are the personnel list, the service record,
 * the sequence counters and one line of option flags. Text is split into lines, with a trailing
 * '\r' removed. The two list files count only the lines before the first one starting with 'E',
 * and they are written back with a closing "END" line. Personnel lines that cannot be read are
 * kept word for word, so writing the list back preserves them. Service lines that cannot be read
 * are dropped. Numbers are read without wrapping, and ranks, counts and flags are clamped or
 * normalised on the way in.
 */
#include "career/personnel_files.h"

#include <algorithm>
#include <limits>

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetterOrDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Reads a number the way "%d" does: blanks skipped, an optional sign, at
// least one digit; it stops at the first character that is not a digit and
// leaves pos there. A number beyond 32 bits is refused rather than wrapped.
bool ScanInt(std::string_view text, std::size_t& pos, std::int32_t& value) {
  // pos and value change only on success; on failure the caller's position is left as it was.
  std::size_t i = pos;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= text.size() || !IsDigit(text[i])) return false;
  // Accumulate the magnitude in 64 bits; the limit leaves room for -2^31.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  while (i < text.size() && IsDigit(text[i])) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > kLimit) return false;
    ++i;
  }
  // Example: "-2147483648" reaches exactly kLimit and is accepted as the lowest 32-bit value.
  // "2147483648" reaches kLimit without a sign and is refused.
  if (!negative && magnitude == kLimit) return false;
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  pos = i;
  return true;
}

// Reads count numbers separated by single commas, as "%d,%d,...".
template <std::size_t N>
bool ScanCommaList(std::string_view text, std::array<std::int32_t, N>& values) {
  std::size_t pos = 0;
  for (std::size_t k = 0; k < N; ++k) {
    if (k > 0) {
      // No blank may come before a comma, though ScanInt skips blanks after one. So "1, 2" reads,
      // "1 ,2" fails, and any text after the last number is ignored.
      if (pos >= text.size() || text[pos] != ',') return false;
      ++pos;
    }
    if (!ScanInt(text, pos, values[k])) return false;
  }
  return true;
}

// The lines of a list file (personnel file, service record) that count: all
// of them up to the first line starting with 'E', the "END" line.
std::vector<std::string_view> CountedLines(std::string_view text) {
  std::vector<std::string_view> lines = SplitLines(text);
  // Any line whose first character is 'E' ends the list, not only "END". Empty lines before it are
  // kept.
  auto end = std::find_if(lines.begin(), lines.end(),
                          [](std::string_view line) { return !line.empty() && line[0] == 'E'; });
  lines.erase(end, lines.end());
  return lines;
}

bool ReadOfficerFields(std::string_view line, PersonnelRecord& record) {
  if (line.size() > kMaxLineChars) return false;
  // Splitting at the first three commas works because neither a name nor an accepted password can
  // contain a comma.
  std::size_t c1 = line.find(',');
  if (c1 == std::string_view::npos) return false;
  std::size_t c2 = line.find(',', c1 + 1);
  if (c2 == std::string_view::npos) return false;
  std::size_t c3 = line.find(',', c2 + 1);
  if (c3 == std::string_view::npos) return false;

  std::size_t pos = 0;
  // Only the id is written into record before every check has passed; on failure the caller throws
  // record away.
  if (!ScanInt(line.substr(0, c1), pos, record.id)) return false;
  std::string_view name = line.substr(c1 + 1, c2 - c1 - 1);
  std::string_view password = line.substr(c2 + 1, c3 - c2 - 1);
  if (!IsTypedText(name)) return false;
  if (!IsTypedText(password) && !IsHashedPasswordText(password)) return false;
  std::array<std::int32_t, 4> numbers{};
  if (!ScanCommaList(line.substr(c3 + 1), numbers)) return false;

  record.name = std::string(name);
  record.password = std::string(password);
  // The rank is clamped into range and the counts are floored at 0. The average is taken as it
  // stands.
  record.rank = std::clamp(numbers[0], kLowestRank, kHighestRank);
  record.missionsAtRank = std::max(numbers[1], 0);
  record.average = numbers[2];
  record.totalMissions = std::max(numbers[3], 0);
  return true;
}

void AppendNumber(std::string& out, std::int32_t value) { out += std::to_string(value); }

}  // namespace

bool IsTypedText(std::string_view text) {
  // An empty text has no characters to fail the letter-or-digit test, so it is accepted.
  return text.size() <= kMaxTypedChars && std::all_of(text.begin(), text.end(), IsLetterOrDigit);
}

bool IsHashedPasswordText(std::string_view text) {
  if (text.empty() || text[0] != '$') return false;
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return IsLetterOrDigit(c) || c == '.' || c == '/' || c == '$'; });
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A final line without '\n' is still returned, and a trailing '\n' adds no empty line. For
    // example, "a\r\n\nb" gives "a", "" and "b".
    std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = next;
  }
  return lines;
}

PersonnelRecord ParsePersonnelLine(std::string_view line) {
  PersonnelRecord record;
  if (ReadOfficerFields(line, record)) return record;
  PersonnelRecord kept;
  kept.readable = false;
  kept.keptLine = std::string(line);
  std::size_t pos = 0;
  std::int32_t id = 0;
  // With no comma in the line, find gives npos and the whole line is scanned for the id. If that
  // fails, the id keeps the default of PersonnelRecord.
  if (ScanInt(line.substr(0, line.find(',')), pos, id)) kept.id = id;
  return kept;
}

std::vector<PersonnelRecord> ParsePersonnel(std::string_view text) {
  std::vector<PersonnelRecord> records;
  for (std::string_view line : CountedLines(text)) records.push_back(ParsePersonnelLine(line));
  return records;
}

std::string FormatPersonnelLine(const PersonnelRecord& record) {
  // An unreadable record is written back exactly as it was read.
  if (!record.readable) return record.keptLine;
  std::string line;
  AppendNumber(line, record.id);
  line += ',';
  line += record.name;
  line += ',';
  line += record.password;
  for (std::int32_t n :
       {record.rank, record.missionsAtRank, record.average, record.totalMissions}) {
    line += ',';
    AppendNumber(line, n);
  }
  return line;
}

std::string FormatPersonnel(const std::vector<PersonnelRecord>& records) {
  std::string text;
  for (const PersonnelRecord& record : records) {
    text += FormatPersonnelLine(record);
    text += '\n';
  }
  text += "END\n";
  return text;
}

bool ParseServiceLine(std::string_view line, ServiceEntry& entry) {
  if (line.size() > kMaxLineChars) return false;
  std::array<std::int32_t, 5> n{};
  if (!ScanCommaList(line, n)) return false;
  // A rank no officer can hold or an award class that doesn't exist would
  // send the service-record screens past the end of their tables.
  if (n[2] < kLowestRank || n[2] > kHighestRank || n[3] < kLowestAwardCode) return false;
  entry = ServiceEntry{n[0], n[1], n[2], n[3], n[4]};
  return true;
}

std::vector<ServiceEntry> ParseServiceRecord(std::string_view text) {
  std::vector<ServiceEntry> entries;
  for (std::string_view line : CountedLines(text)) {
    ServiceEntry entry;
    // A rejected line is dropped here, so FormatServiceRecord will not write it back.
    if (ParseServiceLine(line, entry)) entries.push_back(entry);
  }
  return entries;
}

std::string FormatServiceRecord(const std::vector<ServiceEntry>& entries) {
  std::string text;
  for (const ServiceEntry& e : entries) {
    bool first = true;
    for (std::int32_t n : {e.officerId, e.missionSerial, e.rank, e.code, e.value}) {
      if (!first) text += ',';
      first = false;
      AppendNumber(text, n);
    }
    text += '\n';
  }
  text += "END\n";
  return text;
}

bool ParseSequence(std::string_view text, SequenceData& sequence) {
  // The sequence is reset first, so lines that are missing or unreadable leave zeros.
  sequence = SequenceData{};
  std::vector<std::string_view> lines = SplitLines(text);
  // Lines beyond kSequenceLines are ignored.
  std::size_t count = std::min<std::size_t>(lines.size(), kSequenceLines);
  for (std::size_t i = 0; i < count; ++i) {
    std::int32_t value = 0;
    std::size_t pos = 0;
    if (lines[i].size() > kMaxLineChars || !ScanInt(lines[i], pos, value)) value = 0;
    if (i == 0) {
      sequence.nextMissionSerial = value;
    } else {
      // Counters are floored at 0. The first line, the next mission serial, may be negative.
      sequence.rebuildCounters[i - 1] = std::max(value, 0);
    }
  }
  // The values read are kept even when this returns false because the file had too few lines.
  return lines.size() >= kSequenceLines;
}

std::string FormatSequence(const SequenceData& sequence) {
  // One number per line, with no "END" line.
  std::string text;
  AppendNumber(text, sequence.nextMissionSerial);
  text += '\n';
  for (std::int32_t counter : sequence.rebuildCounters) {
    AppendNumber(text, counter);
    text += '\n';
  }
  return text;
}

GameOptions DefaultOptions() {
  GameOptions options;
  options.flags[OptSoundOn] = 1;
  return options;
}

bool ParseOptions(std::string_view text, GameOptions& options) {
  // Every return from here leaves the defaults in place unless the whole line was read.
  options = DefaultOptions();
  std::vector<std::string_view> lines = SplitLines(text);
  if (lines.empty() || lines[0].size() > kMaxLineChars) return false;
  std::string_view line = lines[0];
  // Twelve flags separated by commas, then the last one after a blank; "%d"
  // skips the blank by itself, so it's the missing comma that matters.
  std::array<std::int32_t, kGameOptionCount - 1> first{};
  std::size_t lastStart = 0;
  {
    std::size_t pos = 0;
    for (std::size_t k = 0; k < first.size(); ++k) {
      if (k > 0) {
        if (pos >= line.size() || line[pos] != ',') return false;
        ++pos;
      }
      if (!ScanInt(line, pos, first[k])) return false;
    }
    lastStart = pos;
  }
  std::int32_t last = 0;
  // The last flag is read where the twelfth one stopped. A comma there fails ScanInt, since only
  // blanks are skipped before the digit.
  if (!ScanInt(line, lastStart, last)) return false;
  // Any nonzero number is stored as 1.
  for (std::size_t k = 0; k < first.size(); ++k) options.flags[k] = first[k] != 0 ? 1 : 0;
  options.flags[kGameOptionCount - 1] = last != 0 ? 1 : 0;
  return true;
}

std::string FormatOptions(const GameOptions& options) {
  std::string text;
  for (int k = 0; k < kGameOptionCount; ++k) {
    // Commas separate all but the last flag, which follows a blank, matching what ParseOptions
    // expects.
    if (k > 0) text += k == kGameOptionCount - 1 ? ' ' : ',';
    text += options.flags[static_cast<std::size_t>(k)] != 0 ? '1' : '0';
  }
  text += '\n';
  return text;
}

// Player index 3 gives "3.opt".
std::string OptionsFileName(int playerIndex) { return std::to_string(playerIndex) + ".opt"; }
