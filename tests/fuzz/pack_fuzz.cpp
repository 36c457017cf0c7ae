// Feeds arbitrary bytes to the pack reader in all three forms (open file,
// loaded whole, from memory), looks names up and reads every member found.
// Besides crashes and out-of-bounds reads it traps when the forms disagree.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "media/pack_archive.h"

namespace {

// The file forms need a path. An anonymous in-memory file keeps the disk out
// of the loop and leaves nothing behind when the fuzzer is stopped.
int ScratchFd() {
  static const int fd = [] {
    const int created = memfd_create("pack_fuzz", 0);
    if (created < 0) std::abort();
    return created;
  }();
  return fd;
}

const std::string& ScratchPath() {
  static const std::string path = "/proc/self/fd/" + std::to_string(ScratchFd());
  return path;
}

void WriteScratch(const uint8_t* data, size_t size) {
  if (ftruncate(ScratchFd(), 0) != 0) std::abort();
  if (size > 0 && pwrite(ScratchFd(), data, size, 0) != static_cast<ssize_t>(size)) std::abort();
}

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// Touch every byte so that a bad pointer or size shows up under the sanitizer.
volatile uint8_t gSink;
void Touch(const uint8_t* bytes, size_t size) {
  uint8_t sum = 0;
  for (size_t i = 0; i < size; ++i) sum = static_cast<uint8_t>(sum + bytes[i]);
  gSink = sum;
}

// The lookup done the slow way: the first directory entry, in order, whose
// name (up to its zero byte, or all 64 bytes) equals the base name, A-Z
// folded. The reader's index must agree with it.
const PackEntry* ScanFor(const PackArchive& pack, std::string_view name, Separators seps) {
  name = name.substr(0, name.find('\0'));
  const size_t cut = seps == Separators::SlashOnly ? name.rfind('/') : name.find_last_of("/\\");
  if (cut != std::string_view::npos) name = name.substr(cut + 1);
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (const PackEntry& e : pack.Entries()) {
    const size_t length = strnlen(e.name, sizeof e.name);
    if (length != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < length && same; ++i) same = fold(e.name[i]) == fold(name[i]);
    if (same) return &e;
  }
  return nullptr;
}

void LookUp(const PackArchive& onDisk, const PackArchive& whole, const PackArchive& memory,
            std::string_view name) {
  for (Separators seps : {Separators::SlashAndBackslash, Separators::SlashOnly}) {
    const PackEntry* entry = onDisk.Find(name, seps);
    Check(entry == ScanFor(onDisk, name, seps));
    const PackEntry* inWhole = whole.Find(name, seps);
    Check((entry == nullptr) == (inWhole == nullptr));
    if (entry != nullptr) {
      Check(entry - onDisk.Entries().data() == inWhole - whole.Entries().data());
    }

    size_t size = 0;
    const uint8_t* bytes = whole.FindInMemory(name, seps, &size);
    if (bytes != nullptr) Touch(bytes, size);
    Check(onDisk.FindInMemory(name, seps, &size) == nullptr);
    if (entry == nullptr) {
      Check(bytes == nullptr);
      continue;
    }

    std::vector<uint8_t> fromFile;
    std::vector<uint8_t> fromMemory;
    const bool readable = onDisk.ReadMember(*entry, &fromFile);
    Check(readable == onDisk.MemberInBounds(*entry));
    Check(memory.ReadMember(*entry, &fromMemory) == readable);
    Check((bytes != nullptr) == readable);
    Check(fromFile == fromMemory);
    if (bytes != nullptr) {
      Check(size == fromFile.size() &&
            (size == 0 || std::memcmp(bytes, fromFile.data(), size) == 0));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteScratch(data, size);
  PackArchive onDisk;
  PackArchive whole;
  PackArchive memory;
  const bool opened = memory.OpenFromMemory({data, size});
  Check(onDisk.OpenOnDisk(ScratchPath()) == opened);
  Check(whole.LoadWhole(ScratchPath()) == opened);
  Check(onDisk.Count() == memory.Count() && whole.Count() == memory.Count());
  Check(onDisk.DataSize() == whole.DataSize());
  Check(opened || memory.Count() == 0);

  // Every directory name, as stored and with a folder in front.
  const int named = onDisk.Count() < 64 ? onDisk.Count() : 64;
  for (int i = 0; i < named; ++i) {
    const PackEntry& entry = onDisk.Entries()[static_cast<size_t>(i)];
    const std::string name(entry.name, strnlen(entry.name, sizeof entry.name));
    LookUp(onDisk, whole, memory, name);
    LookUp(onDisk, whole, memory, "\\kvibmp\\" + name);
  }
  // Names the game uses, and the last bytes of the input as a name of any shape.
  for (const char* name :
       {"\\kvibmp\\newmain3.bmp", "/kvsnd/typekey.wav", "\\kvisnd\\a.wav", "", "/", "\\"}) {
    LookUp(onDisk, whole, memory, name);
  }
  const size_t tail = size < 90 ? size : 90;
  LookUp(onDisk, whole, memory,
         std::string_view(reinterpret_cast<const char*>(data) + size - tail, tail));
  return 0;
}
