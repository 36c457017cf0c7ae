// Large buffers about to be filled (a screen-sized picture, a pack read
// whole) get all their pages from the system in one call: touched page by
// page, each page is a separate fault, and at start-up those faults were a
// large part of the time.
#pragma once

#include <cstddef>

namespace plat {

// Below this size a buffer is left to fault its few pages in as it is filled.
constexpr std::size_t kPrefaultBytes = 256 * 1024;

// Asks for the whole pages inside [first, first + bytes) to be backed now.
// Only a hint: where the system cannot, the pages come as they are touched.
void PrefaultPages(void* first, std::size_t bytes);

}  // namespace plat
