// Large buffers about to be filled (a screen-sized picture, a pack read
// whole) get their pages from the system in as few steps as it allows: touched
// page by page, each small page is a separate fault, and on a virtual machine
// the first touch of each page costs again. At start-up those faults were a
// large part of the time.
#pragma once

#include <cstddef>
#include <new>

namespace plat {

// Below this size a buffer is left to fault its few pages in as it is filled.
constexpr std::size_t kPrefaultBytes = 256 * 1024;

// From this size a buffer is placed on whole huge pages of kHugePageBytes,
// which the system backs a huge page at a time. It wastes at most the rest of
// its last huge page, so only buffers near a huge page's size get one.
constexpr std::size_t kHugePageBytes = 2 * 1024 * 1024;
constexpr std::size_t kHugeBufferBytes = kHugePageBytes / 2;

// Asks for the whole pages inside [first, first + bytes) to be backed now.
// Only a hint: where the system cannot, the pages come as they are touched.
void PrefaultPages(void* first, std::size_t bytes);

// Memory for a buffer of `bytes`: on huge pages from kHugeBufferBytes,
// prefaulted from kPrefaultBytes, otherwise from the heap. The memory is not
// cleared. Throws std::bad_alloc when there is none. Release it with
// ReleaseBuffer and the same size.
void* AcquireBuffer(std::size_t bytes);
void ReleaseBuffer(void* p, std::size_t bytes) noexcept;

// An allocator for containers of large buffers (a surface's pixels).
template <typename T>
struct BufferAllocator {
  using value_type = T;
  BufferAllocator() = default;
  template <typename U>
  BufferAllocator(const BufferAllocator<U>&) {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(AcquireBuffer(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { ReleaseBuffer(p, n * sizeof(T)); }
  template <typename U>
  bool operator==(const BufferAllocator<U>&) const {
    return true;
  }
};

}  // namespace plat
