// Pack archives: "bmp.pkf" (every bitmap of the game) and "wav.pkf" (every
// sound effect). A pack is a 32-bit little-endian count N, a directory of N
// 72-byte entries, then the data area holding the member files back to back.
// Member offsets count from the start of the data area, so a member's file
// position is 4 + 72 * N + offset.
//
// Nothing in a pack is trusted: the count, every offset and every size are
// checked against the bytes actually there before they are used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One directory entry, laid out exactly as on disk.
struct PackEntry {
  char name[64];   // base name; zero-terminated unless it fills all 64 bytes
  int32_t offset;  // from the start of the data area
  int32_t size;
};
static_assert(sizeof(PackEntry) == 72, "PackEntry must mirror the 72-byte directory entry");

// Which characters end a folder part in a member name. The bitmap code names
// its members "\kvibmp\newmain3.bmp", the sound table "/kvsnd/typekey.wav";
// the sound pack only ever splits at '/', so a backslash name is compared whole.
enum class Separators {
  SlashAndBackslash,  // bitmap pack
  SlashOnly,          // sound pack
};

// The reader state for one pack, in one of two forms:
//  - open file (OpenOnDisk): the directory is in memory and the file stays
//    open so that each member is read straight from it when it is wanted
//    (the pictures and the sounds of the game);
//  - in memory (LoadWhole, OpenFromMemory): directory and data area are held
//    in memory and the file, if any, is closed.
class PackArchive {
 public:
  PackArchive() = default;
  ~PackArchive();
  PackArchive(PackArchive&& other) noexcept;
  PackArchive& operator=(PackArchive&& other) noexcept;
  PackArchive(const PackArchive&) = delete;
  PackArchive& operator=(const PackArchive&) = delete;

  // Open-file form. Returns false (and leaves an empty pack) when the file is
  // missing, is not a regular file, is shorter than 4 bytes, or its directory
  // runs past the end of the file. A count of zero or less is a valid, empty
  // pack. Any pack held before is closed first.
  bool OpenOnDisk(const std::string& path);

  // In-memory form from a file; the file is closed before returning. Same
  // results as OpenOnDisk.
  bool LoadWhole(const std::string& path);

  // In-memory form from a pack image already in memory (the bytes are copied).
  bool OpenFromMemory(std::span<const uint8_t> image);

  // Closes the file and releases the directory and the data.
  void Close();

  // Looks a member up by name: the base name after the last separator (or the
  // whole name) is compared with each directory name, ASCII letters without
  // regard to case, every other byte exactly; the first match in directory
  // order wins. A name ends at its first zero byte; a base name longer than
  // the 64-byte name field matches nothing.
  //
  // The match is returned even when its offset or size is bad: the first entry
  // of a name hides later ones whatever it holds. Readers of the open-file
  // form must check MemberInBounds before reading (ReadMember does).
  const PackEntry* Find(std::string_view name, Separators seps) const;

  // In-memory form only: the member's first byte inside the data buffer and
  // its size, or nullptr when the name is not found, when the first entry of
  // that name lies (even partly) outside the data area, or when the pack is
  // not held in memory.
  const uint8_t* FindInMemory(std::string_view name, Separators seps, size_t* size) const;

  // True when the entry's offset and size are not negative and the member
  // lies wholly inside this pack's data area.
  bool MemberInBounds(const PackEntry& entry) const;

  // The member's absolute position in the pack file: 4 + 72 * N + offset.
  long MemberPosition(const PackEntry& entry) const;

  // Copies a member's bytes out of the pack (either form). False, with
  // `bytes` left empty, when the member is out of bounds or cannot be read in
  // full.
  bool ReadMember(const PackEntry& entry, std::vector<uint8_t>* bytes) const;

  // The open pack file of the open-file form, else nullptr.
  std::FILE* File() const { return file_; }

  // True from a successful open until Close.
  bool IsOpen() const { return open_; }
  bool InMemory() const { return inMemory_; }
  int Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  std::span<const PackEntry> Entries() const {
    return {entries_.get(), static_cast<size_t>(count_)};
  }
  // Bytes in the data area (file length - 4 - 72 * N); 0 for an empty pack.
  int64_t DataSize() const { return dataSize_; }

 private:
  template <typename ReadFn>
  bool ReadPack(int64_t length, ReadFn&& read, bool loadData);
  bool OpenFile(const std::string& path, bool keepOpen);

  std::FILE* file_ = nullptr;
  std::unique_ptr<PackEntry[]> entries_;
  int32_t count_ = 0;
  // Each directory name, its ASCII letters folded to lower case, and the
  // first entry that carries it.
  std::unordered_map<std::string, int32_t> byName_;
  std::unique_ptr<uint8_t[]> data_;
  int64_t dataSize_ = 0;
  bool open_ = false;
  bool inMemory_ = false;
};

// Builds pack files for the data set generator and the data tool.
class PackWriter {
 public:
  // Adds a member under its base name. Rejects a name that is empty, holds a
  // '/', '\' or zero byte, is 64 bytes or longer (it must fit its 64-byte
  // field with its terminator), or equals, ignoring ASCII case, a name already
  // added (the reader would never reach the second one). Also rejects a
  // member that would take the data area past what a 32-bit offset can hold.
  bool Add(std::string_view baseName, std::vector<uint8_t> bytes);

  // The pack file image: count, directory with zero-padded names, then the
  // members back to back in the order they were added.
  std::vector<uint8_t> Build() const;

  // Writes the pack to a scratch file beside the target and renames it over
  // the target, so a failed write never leaves a torn pack behind.
  bool Write(const std::string& path) const;

  int Count() const { return static_cast<int>(members_.size()); }

 private:
  struct Member {
    std::string name;
    std::vector<uint8_t> bytes;
  };
  bool WriteTo(std::FILE* file) const;

  std::vector<Member> members_;
  int64_t dataSize_ = 0;
};
