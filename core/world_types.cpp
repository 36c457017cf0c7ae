/*
 * Holds the name and class tables behind the world's vocabulary and looks them up by enum value.
 * Every lookup goes through At, so an index outside a table gives nullptr for a class or an empty
 * string for a name.
 */
#include "core/world_types.h"

namespace {

constexpr VesselClassInfo kClasses[] = {
    {"Destroyer", 500, 10, 200},
    {"Battlecruiser", 4000, 24, 400},
    {"Supply Ship", 500, 0, 100},
};

constexpr const char* kPlanetTypes[] = {"Earth-like", "Aquatic", "Desert", "Ice", "Gaseous"};
constexpr const char* kOwners[] = {"Unallied", "UGA", "KRELLAN"};
constexpr const char* kSystems[] = {
    "Navigation Computer", "Main Engines",   "Auxiliary Engines", "Short Range Sensors",
    "Long Range Sensors",  "Shield Control", "Torpedo Control",   "Phaser Control",
    "Mine Control",        "Tractor Beam",   "Transporters",      "Primary Life Support",
    "Backup Life Support", "Main Computer",
};
// The thirteen labels are in GameOption order, so an option's value indexes its label directly.
constexpr const char* kOptions[] = {
    "Sound On",
    "Use Following Options",
    "See Zaldrons",
    "No Zaldrons",
    "Zaldron Location in Status",
    "Hits Don't Hurt",
    "Enemy Never Moves",
    "Enemy Always Misses",
    "Enemy Always Disabled",
    "Quadrants Always Known",
    "No Intruders",
    "No Starbase Attacks",
    "Quick Marine Battles",
};

template <typename T, std::size_t N>
const T* At(const T (&table)[N], int i) {
  // The sign test comes before the cast to size_t, so a negative index such as -1 is refused
  // instead of wrapping to a huge value.
  return i >= 0 && static_cast<std::size_t>(i) < N ? &table[i] : nullptr;
}

}  // namespace

const VesselClassInfo* ClassInfo(int vesselClass) { return At(kClasses, vesselClass); }

const char* PlanetTypeName(int type) {
  const auto* p = At(kPlanetTypes, type);
  return p ? *p : "";
}
const char* PlanetOwnerName(int owner) {
  const auto* p = At(kOwners, owner);
  return p ? *p : "";
}
const char* ShipSystemName(int system) {
  const auto* p = At(kSystems, system);
  return p ? *p : "";
}
const char* GameOptionLabel(int option) {
  const auto* p = At(kOptions, option);
  return p ? *p : "";
}
