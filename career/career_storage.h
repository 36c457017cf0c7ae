// The few file operations the career files need, behind a small interface so
// that the file layer can also run on an in-memory game directory (the fuzz
// harness does). CDiskCareerStorage is the real thing; tests that need a
// write or a rename to fail make the disk fail (platform/atomic_file.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class CCareerStorage {
 public:
  enum class ReadResult { Read, Missing, Failed };

  virtual ~CCareerStorage() = default;

  // Reads the whole file into bytes. Missing when there is no such file;
  // Failed when it exists but can't be read or is larger than maxBytes.
  virtual ReadResult ReadFile(const std::string& path, std::size_t maxBytes,
                              std::string& bytes) = 0;
  // Replaces path with bytes in one step: a reader sees the old file or the
  // new one, never neither and never half of one. On failure the old file is
  // left exactly as it was and nothing else is left behind.
  virtual bool ReplaceFile(const std::string& path, std::string_view bytes) = 0;
  virtual void Remove(const std::string& path) = 0;
};

class CDiskCareerStorage : public CCareerStorage {
 public:
  ReadResult ReadFile(const std::string& path, std::size_t maxBytes, std::string& bytes) override;
  // Through plat::ReplaceFileAtomically. A new file is private to the player
  // (0600): the personnel file holds password hashes, and the rest is his
  // career alone. A file that exists keeps the mode it has, so a game
  // directory the player shares on purpose stays shared.
  bool ReplaceFile(const std::string& path, std::string_view bytes) override;
  void Remove(const std::string& path) override;
};
