/*
 * Holds the bridge keypad as three pages of ten keys, each with its command and flags, plus two
 * function menus of ten entries. FindCommandKey turns a page and key into an index into the flat
 * table, and FunctionMenu picks a menu by number.
 */
#include "core/command_table.h"

#include <array>

namespace {

using C = Command;

// Entries must stay ordered by page, then by key 0 to 9, because FindCommandKey indexes (page - 1)
// * 10 + key: page 2 key 4 is index 14, Hyperspace.
constexpr std::array<CommandKey, 30> kKeys = {{
    // page, key, command, number, checks, dialogue
    {1, 0, C::TargetCalculator, 1, true, true},
    {1, 1, C::LongRangeScan, 2, false, false},
    {1, 2, C::StatusReport, 3, false, false},
    {1, 3, C::DamageControl, 4, true, true},
    {1, 4, C::Navigation, 5, true, true},
    {1, 5, C::Shields, 6, true, true},
    {1, 6, C::Torpedoes, 7, true, true},
    {1, 7, C::Phasers, 8, true, true},
    {1, 8, C::GoToPage2, 0, false, false},
    {1, 9, C::GoToPage3, 0, false, false},
    {2, 0, C::ReconProbes, 9, true, true},
    {2, 1, C::AutoAlertSwitch, 10, false, true},
    {2, 2, C::Wait, 11, true, true},
    {2, 3, C::StarbaseReport, 12, false, false},
    {2, 4, C::Hyperspace, 14, true, true},
    {2, 5, C::SelfDestruct, 15, true, true},
    {2, 6, C::ColonyReport, 0, false, false},
    {2, 7, C::PlanetaryBaseReport, 0, false, false},
    {2, 8, C::GoToPage1, 0, false, false},
    {2, 9, C::GoToPage1, 0, false, false},
    {3, 0, C::TractorBeam, 16, true, true},
    {3, 1, C::Transporters, 17, true, true},
    {3, 2, C::MineControl, 18, true, true},
    {3, 3, C::Security, 19, false, true},
    {3, 4, C::GoToPage1, 0, false, false},
    {3, 5, C::GoToPage1, 0, false, false},
    {3, 6, C::GoToPage1, 0, false, false},
    {3, 7, C::SaveMission, 0, false, true},
    {3, 8, C::StopMission, 0, false, true},
    {3, 9, C::SoundSwitch, 0, false, true},
}};

constexpr std::array<MenuItem, 10> kOperations = {{
    {1, 5},
    {1, 3},
    {1, 4},
    {2, 0},
    {2, 2},
    {3, 0},
    {3, 1},
    {3, 2},
    {3, 3},
    {2, 4},
}};
constexpr std::array<MenuItem, 10> kComputer = {{
    {1, 2},
    {2, 3},
    {2, 6},
    {2, 7},
    {2, 1},
    {2, 5},
    {3, 7},
    {3, 8},
    {3, 9},
    {0, -1},
}};

}  // namespace

// The table has static storage, so the span stays valid for the whole program.
std::span<const CommandKey> CommandTable() { return kKeys; }

const CommandKey* FindCommandKey(int page, int key) {
  // Pages outside 1..3 or keys outside 0..9 give nullptr instead of reading past the table.
  if (page < 1 || page > 3 || key < 0 || key > 9) return nullptr;
  return &kKeys[static_cast<std::size_t>((page - 1) * 10 + key)];
}

std::span<const MenuItem> FunctionMenu(int which) {
  if (which == 0) return kOperations;
  if (which == 1) return kComputer;
  // Any other menu number gives an empty span.
  return {};
}
