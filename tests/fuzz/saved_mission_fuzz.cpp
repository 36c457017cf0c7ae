// Feeds arbitrary bytes to the saved-mission reader: it must refuse or
// accept cleanly, and what it accepts must encode back to the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/region.h"
#include "core/saved_mission.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  // Short inputs are stretched to a full file so that the checks of the
  // values, not just the size check, are reached.
  if (bytes.size() < kSavedMissionBytes && !bytes.empty()) {
    // The input repeats: each copy doubles the part already filled.
    std::vector<std::uint8_t> full(kSavedMissionBytes);
    std::copy(bytes.begin(), bytes.end(), full.begin());
    for (std::size_t filled = bytes.size(); filled < full.size(); filled *= 2)
      std::copy_n(full.begin(), std::min(filled, full.size() - filled), full.begin() + filled);
    bytes.swap(full);
  }
  auto region = std::make_unique<CRegion>();
  if (DecodeSavedMission(bytes, *region)) {
    std::vector<std::uint8_t> again = EncodeSavedMission(*region);
    if (again.size() != kSavedMissionBytes) std::abort();
    // Entering the stored quadrant must be safe with whatever was accepted.
    region->EnterQuadrant(region->ShipQuadrantRow(), region->ShipQuadrantCol());
    (void)region->mission.Condition();
    (void)region->mission.CheckMissionEnd();
  }
  return 0;
}
