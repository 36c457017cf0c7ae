#include "media/pack_archive.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "platform/little_endian.h"
#include "platform/prefault.h"

namespace {

constexpr int64_t kCountBytes = 4;
constexpr int64_t kEntryBytes = sizeof(PackEntry);
constexpr size_t kNameBytes = sizeof(PackEntry::name);

int32_t DecodeLe32(const uint8_t* p) { return static_cast<int32_t>(plat::GetLe32(p)); }

void EncodeLe32(int32_t value, uint8_t* p) { plat::PutLe32(p, static_cast<uint32_t>(value)); }

// The directory is read straight into the PackEntry array; the two numbers
// are then put into host order (a no-op on little-endian machines).
void FixByteOrder(PackEntry* entry) {
  uint8_t raw[4];
  std::memcpy(raw, &entry->offset, 4);
  entry->offset = DecodeLe32(raw);
  std::memcpy(raw, &entry->size, 4);
  entry->size = DecodeLe32(raw);
}

// Only A-Z fold; the names are 8-bit and accented letters must match exactly.
uint8_t FoldAscii(uint8_t c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<uint8_t>(c + ('a' - 'A')) : c;
}

std::string_view BaseName(std::string_view name, Separators seps) {
  // Member names are built as C strings, so a zero byte ends the name.
  name = name.substr(0, name.find('\0'));
  const size_t cut = seps == Separators::SlashOnly ? name.rfind('/') : name.find_last_of("/\\");
  return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

// A name with its letters folded, as the directory index keys it.
std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = static_cast<char>(FoldAscii(static_cast<uint8_t>(c)));
  return folded;
}

// A directory name as the lookups see it: up to its first zero byte (all 64
// bytes when it has none), letters folded.
std::string FoldedName(const PackEntry& entry) {
  return Folded(std::string_view(entry.name, strnlen(entry.name, kNameBytes)));
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(static_cast<uint8_t>(a[i])) != FoldAscii(static_cast<uint8_t>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// PackArchive

PackArchive::~PackArchive() { Close(); }

PackArchive::PackArchive(PackArchive&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      entries_(std::move(other.entries_)),
      count_(std::exchange(other.count_, 0)),
      byName_(std::move(other.byName_)),
      data_(std::move(other.data_)),
      dataSize_(std::exchange(other.dataSize_, 0)),
      open_(std::exchange(other.open_, false)),
      inMemory_(std::exchange(other.inMemory_, false)) {
  other.byName_.clear();
}

PackArchive& PackArchive::operator=(PackArchive&& other) noexcept {
  if (this != &other) {
    Close();
    file_ = std::exchange(other.file_, nullptr);
    entries_ = std::move(other.entries_);
    count_ = std::exchange(other.count_, 0);
    data_ = std::move(other.data_);
    dataSize_ = std::exchange(other.dataSize_, 0);
    open_ = std::exchange(other.open_, false);
    inMemory_ = std::exchange(other.inMemory_, false);
    byName_ = std::move(other.byName_);
    other.byName_.clear();
  }
  return *this;
}

void PackArchive::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  entries_.reset();
  count_ = 0;
  data_.reset();
  dataSize_ = 0;
  open_ = false;
  inMemory_ = false;
  byName_.clear();
}

// Shared by the file and memory forms. `read(dest, n)` fetches the next n
// bytes of the pack and fails when fewer are there. `length` is the whole
// pack's length; every size is checked against it before memory is taken, so
// a hostile count cannot ask for more than the file could fill.
template <typename ReadFn>
bool PackArchive::ReadPack(int64_t length, ReadFn&& read, bool loadData) {
  uint8_t countBytes[kCountBytes];
  if (length < kCountBytes || !read(countBytes, kCountBytes)) return false;
  const int32_t count = DecodeLe32(countBytes);
  if (count <= 0) {
    // A valid pack with nothing in it.
    open_ = true;
    inMemory_ = loadData;
    return true;
  }

  const int64_t directoryBytes = kEntryBytes * count;
  if (directoryBytes > length - kCountBytes) return false;
  std::unique_ptr<PackEntry[]> entries(new (std::nothrow) PackEntry[static_cast<size_t>(count)]);
  if (!entries || !read(reinterpret_cast<uint8_t*>(entries.get()), directoryBytes)) return false;
  for (int32_t i = 0; i < count; ++i) FixByteOrder(&entries[i]);
  // The first entry of a name hides the later ones.
  std::unordered_map<std::string, int32_t> byName;
  byName.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) byName.try_emplace(FoldedName(entries[i]), i);

  const int64_t dataSize = length - kCountBytes - directoryBytes;
  std::unique_ptr<uint8_t[]> data;
  if (loadData) {
    // At least one byte, so that even a zero-length member has an address.
    data.reset(new (std::nothrow) uint8_t[static_cast<size_t>(dataSize > 0 ? dataSize : 1)]);
    plat::PrefaultPages(data.get(), static_cast<size_t>(dataSize));
    if (!data || !read(data.get(), dataSize)) return false;
  }

  entries_ = std::move(entries);
  count_ = count;
  byName_ = std::move(byName);
  data_ = std::move(data);
  dataSize_ = dataSize;
  open_ = true;
  inMemory_ = loadData;
  return true;
}

bool PackArchive::OpenFile(const std::string& path, bool keepOpen) {
  Close();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  // The length must be real: a directory or a device would report one that
  // no read can fill.
  struct stat info {};
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
    std::fclose(file);
    return false;
  }
  auto read = [file](uint8_t* dest, int64_t n) {
    return n == 0 || std::fread(dest, 1, static_cast<size_t>(n), file) == static_cast<size_t>(n);
  };
  const bool ok = ReadPack(static_cast<int64_t>(info.st_size), read, !keepOpen);
  if (ok && keepOpen) {
    file_ = file;
  } else {
    std::fclose(file);
  }
  return ok;
}

bool PackArchive::OpenOnDisk(const std::string& path) { return OpenFile(path, true); }

bool PackArchive::LoadWhole(const std::string& path) { return OpenFile(path, false); }

bool PackArchive::OpenFromMemory(std::span<const uint8_t> image) {
  Close();
  size_t position = 0;
  auto read = [&image, &position](uint8_t* dest, int64_t n) {
    const auto wanted = static_cast<size_t>(n);
    if (wanted > image.size() - position) return false;
    if (wanted > 0) std::memcpy(dest, image.data() + position, wanted);
    position += wanted;
    return true;
  };
  return ReadPack(static_cast<int64_t>(image.size()), read, true);
}

const PackEntry* PackArchive::Find(std::string_view name, Separators seps) const {
  const std::string_view base = BaseName(name, seps);
  // No directory name is longer than its 64-byte field, so a longer name
  // matches nothing (this also keeps every name the game builds, all well
  // under 80 characters, inside the work buffer).
  if (base.size() > kNameBytes) return nullptr;
  const auto it = byName_.find(Folded(base));
  return it == byName_.end() ? nullptr : &entries_[it->second];
}

const uint8_t* PackArchive::FindInMemory(std::string_view name, Separators seps,
                                         size_t* size) const {
  if (!inMemory_) return nullptr;
  const PackEntry* entry = Find(name, seps);
  // A broken first entry is not found; the later ones of the same name stay
  // hidden, as they would be in a sound pack that is read correctly.
  if (entry == nullptr || !MemberInBounds(*entry)) return nullptr;
  if (size != nullptr) *size = static_cast<size_t>(entry->size);
  return data_.get() + entry->offset;
}

bool PackArchive::MemberInBounds(const PackEntry& entry) const {
  return open_ && entry.offset >= 0 && entry.size >= 0 &&
         static_cast<int64_t>(entry.offset) + entry.size <= dataSize_;
}

long PackArchive::MemberPosition(const PackEntry& entry) const {
  return static_cast<long>(kCountBytes + kEntryBytes * count_ + entry.offset);
}

bool PackArchive::ReadMember(const PackEntry& entry, std::vector<uint8_t>* bytes) const {
  if (bytes == nullptr) return false;
  bytes->clear();
  if (!MemberInBounds(entry)) return false;
  const auto size = static_cast<size_t>(entry.size);
  if (inMemory_) {
    const uint8_t* first = data_.get() + entry.offset;
    bytes->assign(first, first + size);
    return true;
  }
  if (file_ == nullptr) return false;
  std::vector<uint8_t> buffer(size);
  if (std::fseek(file_, MemberPosition(entry), SEEK_SET) != 0) return false;
  if (size > 0 && std::fread(buffer.data(), 1, size, file_) != size) return false;
  *bytes = std::move(buffer);
  return true;
}

// ---------------------------------------------------------------------------
// PackWriter

bool PackWriter::Add(std::string_view baseName, std::vector<uint8_t> bytes) {
  if (baseName.empty() || baseName.size() >= kNameBytes) return false;
  if (baseName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
    return false;
  }
  for (const Member& member : members_) {
    if (SameNameIgnoringCase(member.name, baseName)) return false;
  }
  constexpr int64_t kMaxData = std::numeric_limits<int32_t>::max();
  if (static_cast<int64_t>(bytes.size()) > kMaxData - dataSize_) return false;
  dataSize_ += static_cast<int64_t>(bytes.size());
  members_.push_back({std::string(baseName), std::move(bytes)});
  return true;
}

namespace {

// Count and directory; the members follow in the same order.
template <typename Members>
std::vector<uint8_t> BuildHeader(const Members& members) {
  std::vector<uint8_t> header(static_cast<size_t>(kCountBytes + kEntryBytes * members.size()), 0);
  EncodeLe32(static_cast<int32_t>(members.size()), header.data());
  int64_t offset = 0;
  uint8_t* entry = header.data() + kCountBytes;
  for (const auto& member : members) {
    std::memcpy(entry, member.name.data(), member.name.size());  // rest stays zero
    EncodeLe32(static_cast<int32_t>(offset), entry + kNameBytes);
    EncodeLe32(static_cast<int32_t>(member.bytes.size()), entry + kNameBytes + 4);
    offset += static_cast<int64_t>(member.bytes.size());
    entry += kEntryBytes;
  }
  return header;
}

}  // namespace

std::vector<uint8_t> PackWriter::Build() const {
  std::vector<uint8_t> image = BuildHeader(members_);
  image.reserve(image.size() + static_cast<size_t>(dataSize_));
  for (const Member& member : members_) {
    image.insert(image.end(), member.bytes.begin(), member.bytes.end());
  }
  return image;
}

bool PackWriter::WriteTo(std::FILE* file) const {
  const std::vector<uint8_t> header = BuildHeader(members_);
  if (std::fwrite(header.data(), 1, header.size(), file) != header.size()) return false;
  for (const Member& member : members_) {
    if (member.bytes.empty()) continue;
    if (std::fwrite(member.bytes.data(), 1, member.bytes.size(), file) != member.bytes.size()) {
      return false;
    }
  }
  return true;
}

bool PackWriter::Write(const std::string& path) const {
  const std::string scratch = path + ".tmp";
  std::FILE* file = std::fopen(scratch.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = WriteTo(file);
  ok = std::fflush(file) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  if (ok && std::rename(scratch.c_str(), path.c_str()) == 0) return true;
  std::remove(scratch.c_str());
  return false;
}
