// The career's text files and their records: the personnel file "kv.per",
// the service record "srv.rcd", the sequence file "seq.num" and the options
// file "%d.opt" of each officer.
//
// This header only turns text into records and records into text, so every
// reader can be exercised on a string without a disk. career_files.h owns the
// files themselves and the rules for replacing them.
//
// How we read a file that someone has edited by hand, or that a crash or a
// full disk has damaged:
//   - Lines end at '\n'; carriage returns at the end of a line are dropped, so
//     files moved over from a system with CR LF line ends read the same.
//   - A line may hold at most kMaxLineChars characters, the most that fits the
//     120-character line buffer of the format together with its line break and
//     the string end. A longer line is never cut in two: its remainder does not
//     become a line of its own (that would shift every record after it), and
//     the line is not read from its first characters either (a number cut in
//     half reads as another number). It counts as one unreadable line.
//   - Personnel file: each line up to the end of the file, or up to the first
//     line that starts with 'E', is one officer, in file order. Positions name
//     the officers' options files and saved missions, so no line is ever
//     dropped: a line that can't be read becomes a kept line (see
//     PersonnelRecord::readable) that holds its place and goes back into the
//     file exactly as it came.
//   - Service record: an unreadable entry is skipped.
//   - Sequence file: an unreadable line reads as 0 but still counts, so the
//     ship counters after it stay with their ships.
//   - Options file: an unreadable line gives the default options.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/world_types.h"

inline constexpr char kPersonnelFileName[] = "kv.per";
inline constexpr char kServiceRecordFileName[] = "srv.rcd";
inline constexpr char kSequenceFileName[] = "seq.num";
// The fixed scratch name earlier versions rewrote the shared files through.
inline constexpr char kOldScratchFileName[] = "temp.dat";

// Characters of one line without its line break.
constexpr std::size_t kMaxLineChars = 118;
// Names and passwords are typed into a 16-character entry of letters and digits.
constexpr std::size_t kMaxTypedChars = 16;
// Ranks 0 (Crudbucket) to 11 (Admiral Emeritus).
constexpr std::int32_t kLowestRank = 0;
constexpr std::int32_t kHighestRank = 11;
// Award entries carry the award class as -1 to -8; promotions carry a count >= 0.
constexpr std::int32_t kLowestAwardCode = -8;
// The warships of the fleet, each with its rebuild counter.
constexpr int kWarshipCount = 36;
constexpr int kSequenceLines = 1 + kWarshipCount;

// One officer, one line of the personnel file.
struct PersonnelRecord {
  std::int32_t id = 0;
  std::string name;
  // The stored text: a salted hash ("$..."), or, from an older file, the
  // password as it was typed (see IsHashedPasswordText).
  std::string password;
  std::int32_t rank = 1;
  std::int32_t missionsAtRank = 0;
  std::int32_t average = 0;
  std::int32_t totalMissions = 0;

  // False for a line we could not read. Such a record keeps the officer's
  // place: it is never found by name, no password matches it, and it is
  // written back as keptLine, untouched, so whoever repairs the file by hand
  // still has everything. Its id is the line's leading number when there is
  // one (so that a new recruit never takes it), otherwise 0; the other fields
  // keep their defaults.
  bool readable = true;
  std::string keptLine;

  friend bool operator==(const PersonnelRecord&, const PersonnelRecord&) = default;
};

// One promotion or award, one line of the service record.
struct ServiceEntry {
  std::int32_t officerId = 0;
  std::int32_t missionSerial = 0;
  std::int32_t rank = 0;
  std::int32_t code = 0;
  std::int32_t value = 0;

  friend bool operator==(const ServiceEntry&, const ServiceEntry&) = default;
};

// The sequence file: the next mission's serial number and one rebuild
// counter per warship (0 = available, n > 0 = back after n more missions).
struct SequenceData {
  std::int32_t nextMissionSerial = 0;
  std::array<std::int32_t, kWarshipCount> rebuildCounters{};

  friend bool operator==(const SequenceData&, const SequenceData&) = default;
};

// Letters and digits only, at most 16 of them (the empty text included):
// what the text entry lets a player type as a name or a password.
bool IsTypedText(std::string_view text);

// A stored password field that holds a hash: a '$' and then only characters
// of the hash alphabet. Typed text, made of letters and digits, can never
// start with '$', and no hash contains a comma.
bool IsHashedPasswordText(std::string_view text);

// The lines of a file, split at '\n', carriage returns at their ends removed.
// Text after the last line break is a line too, when there is any.
std::vector<std::string_view> SplitLines(std::string_view text);

// Personnel file. Each counted line becomes a record (see the top of this
// file). In a readable record the id may be any number, and duplicates are
// kept as they are; a rank outside 0..11 is brought to the nearer end of that
// range and a negative mission count reads as 0. A line is kept unread when
// it is too long, lacks a field, has a name or password that could not have
// been typed (over 16 characters, characters other than letters and digits)
// or a number that isn't one (or doesn't fit 32 bits). Text after the fourth
// number is ignored.
PersonnelRecord ParsePersonnelLine(std::string_view line);
std::vector<PersonnelRecord> ParsePersonnel(std::string_view text);
std::string FormatPersonnelLine(const PersonnelRecord& record);
std::string FormatPersonnel(const std::vector<PersonnelRecord>& records);

// Service record. An entry needs its five numbers, a rank of 0..11 and a
// code of -8 or more; any other line is skipped. Text after the fifth number
// is ignored.
bool ParseServiceLine(std::string_view line, ServiceEntry& entry);
std::vector<ServiceEntry> ParseServiceRecord(std::string_view text);
std::string FormatServiceRecord(const std::vector<ServiceEntry>& entries);

// Sequence file. Fills sequence from the first 37 lines; returns true only
// when all 37 were there. A line that is missing or holds no number gives 0;
// a negative rebuild counter reads as 0 (the ship is available).
bool ParseSequence(std::string_view text, SequenceData& sequence);
std::string FormatSequence(const SequenceData& sequence);

// Options file: Sound On set, every other flag clear.
GameOptions DefaultOptions();
// Reads the first line; a flag other than 0 reads as set. When the line
// can't be read, options become the defaults and the result is false.
bool ParseOptions(std::string_view text, GameOptions& options);
std::string FormatOptions(const GameOptions& options);
// "%d.opt"
std::string OptionsFileName(int playerIndex);
