// Consistency checks of a mission in progress, for the autopilot that plays
// whole games and for debug builds. They read the region only: no random
// draw, no change to any record, so a checked game plays exactly like an
// unchecked one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CRegion;

// One readable line per broken invariant; empty when all hold or when no
// mission is in progress. Covers the sector grid against the region grid,
// the contacts, the vessel in tow and the ship; the quadrant codes of every
// quadrant against the fleet records, starbases and stars; the links of the
// contacts to the fleet; the ship's stores against their capacities.
std::vector<std::string> MissionInvariantFaults(const CRegion& region);

// The facts that need the state of the previous check: the mission clock
// never runs backwards. Check reports MissionInvariantFaults as well, so one
// call per command is enough.
//
// A check of another mission (serial, level, deadline, region or ship name
// differ) or of no mission at all starts over. Restoring a save takes the
// same mission back to an earlier stardate on purpose; whoever restores one
// calls Forget first.
class CInvariantWatch {
 public:
  std::vector<std::string> Check(const CRegion& region);
  void Forget() { seen_ = false; }

 private:
  struct MissionIdentity {
    std::int32_t serial = 0;
    std::int32_t level = 0;
    std::int32_t deadline = 0;
    std::string regionName;
    std::string shipName;
    friend bool operator==(const MissionIdentity&, const MissionIdentity&) = default;
  };
  static MissionIdentity IdentityOf(const CRegion& region);

  bool seen_ = false;
  MissionIdentity identity_;
  std::int32_t now_ = 0;
};

// Encodes the mission as a saved mission, decodes that into a fresh region
// and encodes again: a fault line when the decode refuses the image or the
// two images differ. Empty when no mission is in progress.
std::vector<std::string> SaveRoundTripFaults(const CRegion& region);
