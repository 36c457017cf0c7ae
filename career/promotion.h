// Promotion and awards: what a mission report does to an officer's career.
//
// This is the bookkeeping behind the report chain (mission report, promotion,
// mission medal, service medal, rebuilt ships), kept apart from the panels so
// that every rule can be checked without a window. ResolveMissionReport works
// out the whole chain at once from the officer's record, the mission's outcome
// and the service record: the record as it ends up, the service entries to
// append, the sequence data after ship losses and rebuilds, and the screens to
// show, in order, as lines of text. ApplyMissionReport then writes it all into
// the career files.
//
// Screens are described, not drawn: each line carries its column (or one of
// the centring codes), its top row in pixels below the panel top, a colour
// and the inverse flag, exactly as the career text writer takes them. The
// drawing code only has to place the two rows that depend on the panel's
// size (kRowClickToContinue, kRowPanelBottom) and the medal picture.
//
// Choices we made where the rules leave room:
//   - A line whose column is not given is drawn at column 0; a line of the
//     promotion status screen whose colour is not given is white.
//   - The service medal entry and the greetings of the medal screens use the
//     officer's rank after any promotion of this report; the mission medal's
//     entry and its conditions use the rank the mission began with.
//   - A promotion from rank 0 shows the text of ranks 2 to 9.
//   - Ships whose rebuild counter reaches 0 beyond the tenth of one notice
//     become available all the same; they are only not listed.
//   - In the rebuilt-ships notice the heading is at row 0, its second line at
//     row 26 and the ships from row 56, one every 16 pixels.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "career/personnel_files.h"
#include "core/world_types.h"
#include "media/sound_table.h"

class CCareerFiles;
class CRegion;

// --- Tables -----------------------------------------------------------------

constexpr int kRankCount = 12;
constexpr int kCadetRank = 1;
constexpr int kAdmiralRank = 10;
constexpr int kAdmiralEmeritusRank = 11;

// "Crudbucket", "Cadet", ... "Admiral Emeritus"; a rank outside 0..11 is
// named as the nearer end of that range.
std::string_view RankName(int rank);
// Missions to complete at a rank before a promotion: 2 at rank 1, 3 at rank
// 2, 5 at every other rank.
int MissionsNeededAtRank(int rank);

// Award classes 1 to 6 are the levels of the outstanding-mission medal,
// class 7 the justified self-destruction, class 8 exceptional service.
constexpr int kAwardClassCount = 8;
constexpr int kSelfDestructAwardClass = 7;
constexpr int kServiceAwardClass = 8;
struct AwardClassMedals {
  int firstMedal;
  int count;
};
// For class 1 to 8; {0, 0} for anything else.
AwardClassMedals MedalsOfClass(int awardClass);
// The medal of the n-th award of a class (n = 1, 2, ...): first + ((n - 1) mod count);
// -1 for an unknown class or n < 1.
int MedalForAward(int awardClass, int n);

constexpr int kMedalCount = 23;
struct MedalInfo {
  const char* name;         // the one-line form
  const char* twoLineName;  // "!" marks the line break
  const char* bitmap;       // in the pack archive
};
// Medal 0 to 22; nullptr otherwise.
const MedalInfo* Medal(int medal);
// The two lines of the two-line form; the second is empty for a one-line name.
std::array<std::string, 2> MedalNameLines(int medal);

constexpr int kTransferAssignmentCount = 8;
extern const std::array<const char*, kTransferAssignmentCount> kTransferAssignments;

// The warships of the fleet, in the order of their rebuild counters.
extern const std::array<const char*, kWarshipCount> kWarshipNames;
// The warship index of a ship's name (exact match), or -1 (the cadets'
// training vessel, or any other name).
int WarshipIndex(std::string_view shipName);

// --- The officer summary ------------------------------------------------------

struct PromotionRecord {
  std::int32_t missions = 0;  // missions taken at the rank before
  std::int32_t average = 0;   // in hundredths of a percent
  std::int32_t missionSerial = 0;
  // Set when the record holds a promotion to the rank; a promotion entry
  // may carry zeros, so the figures alone can't tell.
  bool promoted = false;
  friend bool operator==(const PromotionRecord&, const PromotionRecord&) = default;
};

// Indexed directly by rank (1..11) and award class (1..8); slot 0 of both
// stays empty so that no index needs shifting.
struct OfficerSummary {
  std::array<PromotionRecord, kRankCount> promotions{};
  std::array<int, kAwardClassCount + 1> awardsOfClass{};
  std::array<int, kMedalCount> timesAwarded{};
};

// The promotions and awards of one officer in a service record. A later
// promotion to the same rank replaces an earlier one; the awards of a class
// are spread over its medals in the order the award cycle hands them out.
OfficerSummary SummariseServiceRecord(const std::vector<ServiceEntry>& record,
                                      std::int32_t officerId);

// --- Screens ------------------------------------------------------------------

enum class TextColour { White, Red, Yellow, Green, Grey };

constexpr int kColumnCentred = -1;          // centred on the panel
constexpr int kColumnCentredLeftHalf = -2;  // centred on the panel's left half
// Rows the drawing code places from the panel's size.
constexpr int kRowClickToContinue = -1;  // near the panel's bottom
constexpr int kRowPanelBottom = -2;      // the panel's bottom line

struct TextLine {
  int column = 0;
  int row = 0;
  TextColour colour = TextColour::White;
  bool inverse = false;
  std::string text;
  friend bool operator==(const TextLine&, const TextLine&) = default;
};

enum class ReportScreen {
  MissionReport,
  Promotion,
  MissionMedal,
  ServiceMedal,
  RebuiltShips,
  PromotionStatus,  // not part of the chain: the main menu's status screen
};

struct ScreenPlan {
  ReportScreen kind = ReportScreen::MissionReport;
  std::vector<TextLine> lines;
  int medal = -1;  // the picture at three quarters of the width, or -1
  int sound = -1;  // a sound to play when the screen opens, or -1
};

inline constexpr char kClickToContinue[] = "** Click mouse to continue **";

// --- The mission report -------------------------------------------------------

// What the report reads of a finished mission.
struct MissionOutcome {
  std::int32_t finalRating = 0;  // hundredths of a percent
  std::int32_t endCode = Accomplished;
  bool sacrificeJustified = false;
  std::int32_t level = 1;
  std::int32_t missionSerial = 0;
  std::int32_t enemiesKilled = 0;
  std::int32_t killQuota = 0;
  std::int32_t now = 0;  // star days in hundredths
  MissionStats stats;
  std::int32_t battlecruisersDestroyed = 0;
  std::string shipName;
  std::string saveName;  // the saved-mission file, empty when never saved
};

MissionOutcome MissionOutcomeOf(const CRegion& region);

struct ReportResult {
  PersonnelRecord officer;  // the record after the whole chain
  std::int32_t startRank = 0;
  bool recordUpdated = false;  // the mission counted (level at or above the rank)
  bool promoted = false;
  int missionMedal = -1;  // the medal awarded for the mission, or -1
  bool serviceMedal = false;
  bool personnelChanged = false;
  std::vector<ServiceEntry> newEntries;  // to append, in this order
  SequenceData sequence;                 // after a loss and the countdown
  bool sequenceChanged = false;
  std::vector<int> rebuiltShips;     // warship indices back in service
  int transferAssignment = -1;       // for an unnecessary self-destruction
  std::string savedMissionToDelete;  // empty when there is none
  std::vector<ScreenPlan> screens;   // report first, then one per click
};

// Works out the report chain. random gives the values of the game's random
// generator (0 to 32767); it is drawn for the transfer assignment and then for
// a lost warship's rebuild time, in that order, and for nothing else.
ReportResult ResolveMissionReport(const PersonnelRecord& officer, const MissionOutcome& outcome,
                                  const std::vector<ServiceEntry>& serviceRecord,
                                  const SequenceData& sequence, const std::function<int()>& random);

// Appends the new service entries, stores the officer's record at position
// and the sequence data, and rewrites the files that changed. Deleting the
// saved mission is left to the caller, who owns the saved-mission files.
// False when the officer isn't there or a rewrite failed (memory is updated
// all the same).
bool ApplyMissionReport(CCareerFiles& files, int position, const ReportResult& result);

// The promotion status screen of the main menu.
ScreenPlan PromotionStatusScreen(const PersonnelRecord& officer);
