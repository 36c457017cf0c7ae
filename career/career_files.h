// The career files of the game directory, held in memory: the officers, the
// service record, the sequence data and the options of the officer logged on.
//
// CFrontEnd, the career screens, owns one of these as a member and calls its
// operations; the file layer knows nothing of panels, fonts or the window, so
// it can be tested and fuzzed on its own.
//
// The three shared files are read once; from then on memory is authoritative
// and a file is rewritten whole whenever its contents change. A rewrite goes
// through plat::ReplaceFileAtomically: a scratch file of its own beside the
// file, flushed to the disk and then renamed over the old file, so a crash at
// any moment leaves the old career or the new one, never half of one. The
// options files are replaced the same way: they are the player's too. When a
// rewrite fails (no scratch file, a short write, no rename) the old file stays
// as it was, nothing is left behind, the operation returns false and memory
// keeps the new state, so the game goes on. Earlier versions wrote through the
// fixed scratch name "temp.dat"; one that a crash left behind is removed by
// the next successful rewrite.
//
// A shared file that exists but can't be read (no permission, or far larger
// than any career) counts as empty, as a missing file does, but it is never
// replaced: enrolling a recruit must not wipe out a career we merely failed
// to read. Its saves return false.
//
// Duplicate ids in the personnel file are kept as they are. Renumbering would
// detach the service entries, which name officers by id, and dropping a line
// would move every later officer to another position and so to another
// officer's options file and saved missions. FindOfficer goes by name and is
// not affected; anything that joins service entries to officers by id sees
// the entries of both officers. A new recruit still gets the largest id plus 1.
//
// Passwords are stored as salted hashes (password_hash.h). A personnel file
// from an older version may still hold passwords as typed: CheckPassword
// compares such a field as text, and every rewrite of the personnel file
// first replaces each such field in memory by a hash of it, so after the
// first rewrite no password is left in clear on disk. The one exception is a
// line that the hash would make longer than the reader takes (only numbers no
// game produces do that): it keeps its typed text, since a line the reader
// refuses would lock the officer out of his career.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "career/career_storage.h"
#include "career/personnel_files.h"
#include "core/world_types.h"

class CCareerFiles {
 public:
  // Works on the files of gameDir on the disk.
  explicit CCareerFiles(std::string gameDir);
  // Works through storage, which must outlive this object.
  CCareerFiles(std::string gameDir, CCareerStorage& storage);
  CCareerFiles(const CCareerFiles&) = delete;
  CCareerFiles& operator=(const CCareerFiles&) = delete;

  // Reads the personnel file, the service record and the sequence file,
  // replacing whatever is in memory; nobody is logged on afterwards. A
  // missing file gives no officers, no entries, or zeros.
  void LoadCareerFiles();

  // The position of the first readable officer whose name is exactly name
  // (same length, same characters, same letter case), or -1.
  int FindOfficer(std::string_view name) const;

  // Whether typed is the password of the officer at position.
  bool CheckPassword(int position, std::string_view typed) const;

  // Appends a new officer (rank 1, no missions, average 0, the password
  // hashed) with the largest id on file plus 1, or 1 when there is none; he
  // becomes the officer logged on and the personnel file is rewritten.
  // Returns his position, also when the rewrite fails (see LastSaveOk).
  // Returns -1 and changes nothing when name or password could not have been
  // typed (over 16 characters, other than letters and digits), when an
  // officer of that name is on file already (he could never log on), when
  // the ids are used up, or when no hash could be made.
  int EnrolOfficer(std::string_view name, std::string_view password);

  // Rewrites the personnel file from memory, hashing every password that is
  // still stored as typed first (see the top of this file).
  bool SavePersonnel();

  // Appends an entry and rewrites the service record. An entry the reader
  // would skip (rank outside 0..11, code below -8) is refused: false, and
  // nothing changes.
  bool AddServiceEntry(std::int32_t officerId, std::int32_t missionSerial, std::int32_t rank,
                       std::int32_t code, std::int32_t value);

  // Rewrites the sequence file from memory.
  bool SaveSequence();

  // Reads "<playerIndex>.opt" into Options(). A missing or unreadable file
  // gives the default options (Sound On only) and false.
  bool LoadOptions(int playerIndex);
  // Replaces "<playerIndex>.opt" with Options().
  bool SaveOptions(int playerIndex);

  // Whether the last rewrite of a shared file succeeded.
  bool LastSaveOk() const { return lastSaveOk_; }

  const std::vector<PersonnelRecord>& Personnel() const { return personnel_; }
  // The officer at position, to be updated by the mission report before
  // SavePersonnel; nullptr when there is none.
  PersonnelRecord* Officer(int position);
  const PersonnelRecord* Officer(int position) const;
  const std::vector<ServiceEntry>& ServiceRecord() const { return service_; }
  SequenceData& Sequence() { return sequence_; }
  const SequenceData& Sequence() const { return sequence_; }
  GameOptions& Options() { return options_; }
  const GameOptions& Options() const { return options_; }

  // The position of the officer logged on (playerIndex), -1 for nobody.
  int PlayerIndex() const { return playerIndex_; }
  void SetPlayerIndex(int position) { playerIndex_ = position; }

  const std::string& GameDirectory() const { return gameDir_; }
  std::string PathOf(std::string_view fileName) const;

 private:
  enum class FileState { Absent, Loaded, Unreadable };

  FileState Load(const char* fileName, std::size_t maxBytes, std::string& bytes);
  bool Replace(const char* fileName, FileState state, const std::string& text);
  void HashTypedPasswords();

  std::string gameDir_;
  CDiskCareerStorage disk_;
  CCareerStorage* storage_;

  std::vector<PersonnelRecord> personnel_;
  std::vector<ServiceEntry> service_;
  SequenceData sequence_;
  GameOptions options_ = DefaultOptions();
  int playerIndex_ = -1;

  FileState personnelState_ = FileState::Absent;
  FileState serviceState_ = FileState::Absent;
  FileState sequenceState_ = FileState::Absent;
  bool lastSaveOk_ = true;
};
