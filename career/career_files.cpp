/*
 * Keeps the career in memory and moves it to and from the game directory through a CCareerStorage,
 * either the disk one by default or one the caller supplies. LoadCareerFiles reads the three
 * shared files once and records whether each was loaded, absent or unreadable. After that, every
 * change edits memory and rewrites one whole file through Replace, which refuses any file recorded
 * as unreadable. A personnel save first turns passwords still held as typed into hashes. Options
 * files go straight to storage by player index and have no recorded state.
 */
#include "career/career_files.h"

#include <string.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <utility>

#include "career/password_hash.h"

namespace {

// Far beyond any real career, small enough that a stray huge file in the game
// directory can't eat the memory.
constexpr std::size_t kMaxPersonnelBytes = 256 * 1024;
constexpr std::size_t kMaxServiceBytes = 1024 * 1024;
constexpr std::size_t kMaxSequenceBytes = 64 * 1024;
constexpr std::size_t kMaxOptionsBytes = 4 * 1024;

}  // namespace

CCareerFiles::CCareerFiles(std::string gameDir) : gameDir_(std::move(gameDir)), storage_(&disk_) {}

CCareerFiles::CCareerFiles(std::string gameDir, CCareerStorage& storage)
    : gameDir_(std::move(gameDir)), storage_(&storage) {}

// With no game directory the bare file name is used, so it resolves against the working directory.
std::string CCareerFiles::PathOf(std::string_view fileName) const {
  if (gameDir_.empty()) return std::string(fileName);
  return (std::filesystem::path(gameDir_) / fileName).string();
}

CCareerFiles::FileState CCareerFiles::Load(const char* fileName, std::size_t maxBytes,
                                           std::string& bytes) {
  // A failed read still clears bytes, so the parser sees an empty file just as for a missing one;
  // only the recorded state differs, and that state later blocks rewrites.
  switch (storage_->ReadFile(PathOf(fileName), maxBytes, bytes)) {
    case CCareerStorage::ReadResult::Read:
      return FileState::Loaded;
    case CCareerStorage::ReadResult::Missing:
      break;
    case CCareerStorage::ReadResult::Failed:
      bytes.clear();
      return FileState::Unreadable;
  }
  bytes.clear();
  return FileState::Absent;
}

void CCareerFiles::LoadCareerFiles() {
  std::string bytes;
  // One buffer serves all three files; each Load refills it or clears it before its parser runs.
  personnelState_ = Load(kPersonnelFileName, kMaxPersonnelBytes, bytes);
  personnel_ = ParsePersonnel(bytes);
  serviceState_ = Load(kServiceRecordFileName, kMaxServiceBytes, bytes);
  service_ = ParseServiceRecord(bytes);
  sequenceState_ = Load(kSequenceFileName, kMaxSequenceBytes, bytes);
  ParseSequence(bytes, sequence_);
  // Reloading logs everyone off, because a position taken from the old list may name another
  // officer now.
  playerIndex_ = -1;
}

int CCareerFiles::FindOfficer(std::string_view name) const {
  for (std::size_t i = 0; i < personnel_.size(); ++i) {
    // Unreadable records stay in the list but never match a name.
    if (personnel_[i].readable && personnel_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

PersonnelRecord* CCareerFiles::Officer(int position) {
  if (position < 0 || static_cast<std::size_t>(position) >= personnel_.size()) return nullptr;
  return &personnel_[static_cast<std::size_t>(position)];
}

const PersonnelRecord* CCareerFiles::Officer(int position) const {
  if (position < 0 || static_cast<std::size_t>(position) >= personnel_.size()) return nullptr;
  return &personnel_[static_cast<std::size_t>(position)];
}

bool CCareerFiles::CheckPassword(int position, std::string_view typed) const {
  const PersonnelRecord* officer = Officer(position);
  if (officer == nullptr || !officer->readable) return false;
  if (IsHashedPasswordText(officer->password)) return VerifyPassword(typed, officer->password);
  // A password from an older file, still as typed.
  return SameSecret(typed, officer->password);
}

void CCareerFiles::HashTypedPasswords() {
  for (PersonnelRecord& officer : personnel_) {
    if (!officer.readable || IsHashedPasswordText(officer.password)) continue;
    std::string hash;
    // When hashing fails, the typed text stays as it is, and the next save tries again.
    if (!HashPassword(officer.password, hash)) continue;
    // After the swap, hash holds the typed text; the swap below can put it back, or explicit_bzero
    // erases it.
    officer.password.swap(hash);
    // The line must stay one the reader takes, or the officer could never
    // log on again; only numbers no game produces make it too long.
    if (FormatPersonnelLine(officer).size() > kMaxLineChars) {
      officer.password.swap(hash);
      continue;
    }
    // What was typed need not linger in memory once it is hashed.
    explicit_bzero(hash.data(), hash.size());
  }
}

int CCareerFiles::EnrolOfficer(std::string_view name, std::string_view password) {
  // A second officer with an existing name is refused, since FindOfficer returns the first match
  // and he could never be found at logon.
  if (!IsTypedText(name) || !IsTypedText(password) || FindOfficer(name) >= 0) return -1;
  // Keeps the new position representable as an int for the return value and playerIndex_.
  if (personnel_.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max())) return -1;
  // Ids need not be sorted, so the whole list is scanned: with ids 3, 9 and 5 the recruit gets 10,
  // and with no officers he gets 1.
  std::int32_t largest = 0;
  if (!personnel_.empty()) {
    largest = std::max_element(
                  personnel_.begin(), personnel_.end(),
                  [](const PersonnelRecord& a, const PersonnelRecord& b) { return a.id < b.id; })
                  ->id;
  }
  // The recruit's id would overflow past the largest int32.
  if (largest == std::numeric_limits<std::int32_t>::max()) return -1;

  PersonnelRecord recruit;
  if (!HashPassword(password, recruit.password)) return -1;
  recruit.id = largest + 1;
  recruit.name = std::string(name);
  recruit.rank = 1;
  personnel_.push_back(std::move(recruit));
  // He is appended and logged on before the save, so his position is returned even if the rewrite
  // fails; LastSaveOk tells the two cases apart.
  playerIndex_ = static_cast<int>(personnel_.size() - 1);
  SavePersonnel();
  return playerIndex_;
}

bool CCareerFiles::Replace(const char* fileName, FileState state, const std::string& text) {
  // A file that could not be read is never overwritten, and the refusal counts as a failed save.
  if (state == FileState::Unreadable) {
    lastSaveOk_ = false;
    return false;
  }
  lastSaveOk_ = storage_->ReplaceFile(PathOf(fileName), text);
  // The leftover scratch file is removed only after a successful rewrite.
  if (lastSaveOk_) storage_->Remove(PathOf(kOldScratchFileName));
  return lastSaveOk_;
}

bool CCareerFiles::SavePersonnel() {
  // Not for a file we couldn't read: it is never written, so hashing would
  // only cost time.
  if (personnelState_ != FileState::Unreadable) HashTypedPasswords();
  return Replace(kPersonnelFileName, personnelState_, FormatPersonnel(personnel_));
}

bool CCareerFiles::AddServiceEntry(std::int32_t officerId, std::int32_t missionSerial,
                                   std::int32_t rank, std::int32_t code, std::int32_t value) {
  if (rank < kLowestRank || rank > kHighestRank || code < kLowestAwardCode) return false;
  service_.push_back(ServiceEntry{officerId, missionSerial, rank, code, value});
  // The entry stays in memory even when the rewrite fails.
  return Replace(kServiceRecordFileName, serviceState_, FormatServiceRecord(service_));
}

bool CCareerFiles::SaveSequence() {
  return Replace(kSequenceFileName, sequenceState_, FormatSequence(sequence_));
}

bool CCareerFiles::LoadOptions(int playerIndex) {
  // Defaults are set first, so every early return below leaves the default options.
  options_ = DefaultOptions();
  if (playerIndex < 0) return false;
  std::string bytes;
  if (storage_->ReadFile(PathOf(OptionsFileName(playerIndex)), kMaxOptionsBytes, bytes) !=
      CCareerStorage::ReadResult::Read) {
    return false;
  }
  return ParseOptions(bytes, options_);
}

bool CCareerFiles::SaveOptions(int playerIndex) {
  if (playerIndex < 0) return false;
  // Options writes skip Replace: they check no recorded file state and leave LastSaveOk unchanged.
  return storage_->ReplaceFile(PathOf(OptionsFileName(playerIndex)), FormatOptions(options_));
}
