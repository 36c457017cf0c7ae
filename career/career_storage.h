// The few file operations the career files need, behind a small interface so
// that tests can make a write or a rename fail and check that the career on
// disk survives it. CDiskCareerStorage is the real thing.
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
  // Creates path anew (whatever was there before is removed first), writes
  // bytes, and has them on the disk before returning true.
  virtual bool WriteScratch(const std::string& path, std::string_view bytes) = 0;
  // Replaces path with from in one step: a reader sees the old file or the
  // new one, never neither.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  // Writes bytes straight into path, truncating it first.
  virtual bool WriteInPlace(const std::string& path, std::string_view bytes) = 0;
  virtual void Remove(const std::string& path) = 0;
};

class CDiskCareerStorage : public CCareerStorage {
 public:
  ReadResult ReadFile(const std::string& path, std::size_t maxBytes, std::string& bytes) override;
  bool WriteScratch(const std::string& path, std::string_view bytes) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool WriteInPlace(const std::string& path, std::string_view bytes) override;
  void Remove(const std::string& path) override;
};
