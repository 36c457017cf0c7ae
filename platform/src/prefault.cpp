/*
 * Allocates large buffers and touches their pages up front. AcquireBuffer takes big requests from
 * an anonymous mapping trimmed to huge-page alignment and hinted for huge pages, and smaller ones
 * from operator new with their whole pages prefaulted. ReleaseBuffer must get the same byte count,
 * which picks the matching release path.
 */
#include "platform/prefault.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace plat {

namespace {

// RoundUp(5000, 4096) is 8192.
std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

// Shared with ReleaseBuffer so munmap covers exactly the length MapHugePages kept.
std::size_t MappedBytes(std::size_t bytes) { return RoundUp(bytes, kHugePageBytes); }

// A mapping of whole huge pages, aligned to a huge page, marked for the
// system to back with huge pages where it can (it may still use small ones).
void* MapHugePages(std::size_t bytes) {
  const std::size_t size = MappedBytes(bytes);
  // One spare huge page guarantees an aligned start inside the mapping; lines below unmap the
  // unused head and tail.
  void* raw = mmap(nullptr, size + kHugePageBytes, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = RoundUp(start, kHugePageBytes);
  if (aligned > start) munmap(raw, aligned - start);
  const std::uintptr_t tail = aligned + size;
  const std::uintptr_t end = start + size + kHugePageBytes;
  if (end > tail) munmap(reinterpret_cast<void*>(tail), end - tail);
  void* p = reinterpret_cast<void*>(aligned);
  madvise(p, size, MADV_HUGEPAGE);
  return p;
}

}  // namespace

void PrefaultPages(void* first, std::size_t bytes) {
  if (first == nullptr || bytes < kPrefaultBytes) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(first);
  // begin rounds up and end rounds down, so partial pages at either edge are not touched.
  const std::uintptr_t begin = (start + page - 1) / page * page;
  const std::uintptr_t end = (start + bytes) / page * page;
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

void* AcquireBuffer(std::size_t bytes) {
  if (bytes >= kHugeBufferBytes) {
    // Keeps the rounding and the spare page in MapHugePages from wrapping size_t.
    if (bytes > static_cast<std::size_t>(-1) - 2 * kHugePageBytes) throw std::bad_alloc();
    void* p = MapHugePages(bytes);
    if (p == nullptr) throw std::bad_alloc();
    return p;
  }
  void* p = ::operator new(bytes);
  PrefaultPages(p, bytes);
  return p;
}

void ReleaseBuffer(void* p, std::size_t bytes) noexcept {
  if (p == nullptr) return;
  if (bytes >= kHugeBufferBytes) {
    munmap(p, MappedBytes(bytes));
  } else {
    ::operator delete(p);
  }
}

}  // namespace plat
