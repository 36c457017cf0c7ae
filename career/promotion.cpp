// Promotion and awards: the rules and texts of the report chain.
#include "career/promotion.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "career/career_files.h"
#include "core/region.h"
#include "core/text_format.h"

namespace {

// Indexed by rank 0 to 11. RankName clamps any other rank into this range.
constexpr std::array<const char*, kRankCount> kRankNames = {
    "Crudbucket",    "Cadet",        "Lieutenant JG", "Lieutenant",
    "Lt. Commander", "Commander",    "Captain",       "Commodore",
    "Rear Admiral",  "Vice Admiral", "Admiral",       "Admiral Emeritus"};

// For each award class 1 to 8, at index class - 1, this gives the first medal in kMedals and how
// many medals the class has. The runs follow each other: class 2 covers medals 3 to 6, and the
// eight runs together cover all 23 medals.
constexpr std::array<AwardClassMedals, kAwardClassCount> kClassMedals = {
    {{0, 3}, {3, 4}, {7, 3}, {10, 4}, {14, 4}, {18, 3}, {21, 1}, {22, 1}}};

// Each medal has its one-line name, a two-line name in which '!' marks the break (split by
// MedalNameLines), and its bitmap file.
constexpr std::array<MedalInfo, kMedalCount> kMedals = {{
    {"Korvath Citation for Gallantry", "Korvath Citation for Gallantry", "gallentr.bmp"},
    {"Prentares Ribbon of Commendation", "Prentares Ribbon of Commendation", "prentare.bmp"},
    {"Combat Action Ribbon", "Combat Action Ribbon", "combat.bmp"},
    {"Silver Palm", "Silver Palm", "silvpalm.bmp"},
    {"Alliance Defense Service Medal", "Alliance Defense Service Medal", "allidefe.bmp"},
    {"Distinguished Service Medal", "Distinguished Service Medal", "distserv.bmp"},
    {"Silver Palm with Oak Leaf Cluster", "Silver Palm with Oak Leaf Cluster", "spoaks.bmp"},
    {"Valcun Medal of Valour", "Valcun Medal of Valour", "valcun.bmp"},
    {"Karagite Order of Heroism", "Karagite Order of Heroism", "karagite.bmp"},
    {"Cross of Gallantry with Palms", "Cross of Gallantry with Palms", "cogwpalm.bmp"},
    {"Iron Cross", "Iron Cross", "ironcros.bmp"},
    {"Medal of Honor", "Medal of Honor", "honor.bmp"},
    {"Cross of Gallantry with Silver Star", "Cross of Gallantry with Silver Star", "cogwsilv.bmp"},
    {"Iron Cross with Shield", "Iron Cross with Shield", "ironshed.bmp"},
    {"Knight's Cross of the Iron Cross", "Knight's Cross of the Iron Cross", "nitecros.bmp"},
    {"Cross of Gallantry with Gold Star", "Cross of Gallantry with Gold Star", "cogwgold.bmp"},
    {"Pour Le Merite", "Pour Le Merite", "pour.bmp"},
    {"Knight's Cross of the Iron Cross with Swords", "Knight's Cross of the Iron Cross!with Swords",
     "kncsword.bmp"},
    {"Hero of the Alliance Gold Star", "Hero of the Alliance Gold Star", "hero.bmp"},
    {"Hero of the Alliance Gold Star with Meteors", "Hero of the Alliance Gold Star!with Meteors",
     "heromete.bmp"},
    {"Hero of the Alliance Gold Star with Meteors and Diamonds",
     "Hero of the Alliance Gold Star!with Meteors and Diamonds", "herodiam.bmp"},
    {"Alliance Defense Cross with Gold Star", "Alliance Defense Cross with!Gold Star", "adcgs.bmp"},
    {"Exceptional Service Medal", "Exceptional Service Medal", "exmedal.bmp"},
}};

TextLine Line(int column, int row, TextColour colour, bool inverse, std::string text) {
  return TextLine{column, row, colour, inverse, std::move(text)};
}

// Saturates 64-bit arithmetic at the int32 bounds. Counts and averages then stop at the limit
// instead of wrapping.
std::int32_t ClampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// 0..N-1 from the game's generator, whatever sign a caller's source returns.
int Draw(const std::function<int()>& random, int n) {
  // An empty function draws 0. The double modulo maps negative values into 0..n-1: value -7 with n
  // 6 gives (-1 + 6) % 6 = 5. n must be positive.
  const int value = random ? random() : 0;
  return ((value % n) + n) % n;
}

// --- The mission report -------------------------------------------------------

// Steps 1 and 2: the heading and the words for the end of the mission.
// Returns f, the row the results start from.
int ReportEnding(const PersonnelRecord& officer, const MissionOutcome& outcome,
                 ReportResult& result, ScreenPlan& screen, const std::function<int()>& random) {
  auto red = [&screen](int row, std::string text) {
    screen.lines.push_back(Line(0, row, TextColour::Red, true, std::move(text)));
  };
  screen.lines.push_back(
      Line(0, 0, TextColour::White, false, "** MESSAGE RECEIVED FROM KORVATH COMMAND"));
  if (outcome.endCode == Accomplished) {
    red(16, Format("Congratulations, %s %s", RankName(officer.rank).data(), officer.name.c_str()));
    red(32, "For completing your mission successfully!");
    screen.sound = sound::Victory;  // the mission was accomplished
    return 48;
  }
  if (outcome.endCode == SelfDestructed && outcome.sacrificeJustified) {
    red(16, "Your gallant sacrifices in defense of freedom have made your ship");
    red(32, "and its crew a legand throughout the United Galactic Alliance.");
    red(48, "You are hereby awarded:");
    screen.lines.push_back(
        Line(0, 64, TextColour::Yellow, true, "THE ALLIANCE DEFENSE CROSS WITH GOLD STAR"));
    red(80, "Too bad nobody else from your crew survived.");
    // Awards are recorded as negative codes, so this entry is the self-destruct class, and its
    // value holds the mission rating.
    result.newEntries.push_back(ServiceEntry{officer.id, outcome.missionSerial, officer.rank,
                                             -kSelfDestructAwardClass, outcome.finalRating});
    return 96;
  }
  if (outcome.endCode == SelfDestructed) {
    red(16, "The self-destruction of your ship was found to be unnecessary.");
    red(32, "You will be transferred to a new assignment:");
    // The drawn assignment is kept in the result, so the caller knows which text was shown.
    result.transferAssignment = Draw(random, kTransferAssignmentCount);
    red(48, kTransferAssignments[static_cast<std::size_t>(result.transferAssignment)]);
    return 64;
  }
  int b = 16;
  if (outcome.endCode == OutOfTime) {
    const int left = outcome.killQuota - outcome.enemiesKilled;
    // left is the quota minus the kills. Fewer than 2 gets the singular wording.
    red(16, Format(left < 2 ? "Time has run out for you with %d enemy vessel left."
                            : "Time has run out for you with %d enemy vessels left.",
                   left));
    b = 32;
  }
  red(b, "The ability of the Alliance to stop the enemy fleet");
  red(b + 16, "has been endangered by your failure.");
  // Returns 48, or 64 when the out-of-time line was added.
  return b + 32;
}

// Steps 3 and 4: the kills, the time taken and the statistics.
void ReportResults(const MissionOutcome& outcome, int f, ScreenPlan& screen) {
  auto& lines = screen.lines;
  lines.push_back(Line(0, f + 8, TextColour::White, false, "You have eliminated"));
  lines.push_back(Line(150, f + 8, TextColour::Red, true, Format(" %2d ", outcome.enemiesKilled)));
  lines.push_back(Line(177, f + 8, TextColour::White, false, "enemy vessels in"));
  // now is in hundredths of a star day, so 1234 shows as " 12.34 ".
  lines.push_back(Line(305, f + 8, TextColour::Red, true,
                       Format(" %d.%02d ", outcome.now / 100, outcome.now % 100)));
  lines.push_back(Line(354, f + 8, TextColour::White, false, "star days."));
  lines.push_back(Line(0, f + 32, TextColour::White, false,
                       "The following statistics have been noted by Korvath Command:"));
  const MissionStats& s = outcome.stats;
  const std::array<std::pair<const char*, std::string>, 7> rows = {{
      {"Number of Zaldrons Eliminated", Format("%3d", s.zaldronsEliminated)},
      {"Number of Starbases/Colonies Rescued",
       Format("%2d/%2d", s.starbasesRescued, s.coloniesRescued)},
      {"Number of Failures to Rescue Starbases/Colonies",
       Format("%2d/%2d", s.starbaseRescueFailures, s.colonyRescueFailures)},
      {"Number of Enemy Vessels Delivered to Starbases", Format("%3d", s.vesselsDelivered)},
      {"Number of Prisoners Delivered", Format("%3d", s.prisonersDelivered)},
      {"Number of Krellan Bases Destroyed", Format("%3d", s.krellanBasesDestroyed)},
      {"Number of Battle Cruisers Destroyed", Format("%3d", outcome.battlecruisersDestroyed)},
  }};
  // The seven statistic rows run from f + 48 to f + 144, which ends before the rating line at f +
  // 168.
  int row = f + 48;
  for (const auto& [label, value] : rows) {
    lines.push_back(Line(0, row, TextColour::Green, false, label));
    lines.push_back(Line(400, row, TextColour::Red, false, value));
    row += 16;
  }
}

// Steps 5 and 6: the rating, and the record when the mission counts.
void ReportRating(const MissionOutcome& outcome, int f, ReportResult& result, ScreenPlan& screen) {
  auto& lines = screen.lines;
  const int rating = outcome.finalRating;
  lines.push_back(Line(0, f + 168, TextColour::Red, true,
                       Format("Your mission rating was %d.%02d%% at rank %d.", rating / 100,
                              rating % 100, outcome.level)));
  PersonnelRecord& officer = result.officer;
  // A mission below the officer's rank changes nothing in his record, and the result flags stay
  // false.
  if (outcome.level < officer.rank) {
    lines.push_back(
        Line(0, f + 184, TextColour::White, false,
             Format("Since your mission was below your current rank of %d", officer.rank)));
    lines.push_back(
        Line(0, f + 200, TextColour::White, false, "your personnel records will not be updated"));
    return;
  }
  // The average runs over at most the last five missions' worth: from the
  // fifth mission on, the old average weighs four and the new rating one.
  const std::int64_t m = std::min<std::int64_t>(std::int64_t{officer.missionsAtRank} + 1, 5);
  officer.average = ClampToInt32((std::int64_t{officer.average} * (m - 1) + rating) / m);
  officer.missionsAtRank = ClampToInt32(std::int64_t{officer.missionsAtRank} + 1);
  officer.totalMissions = ClampToInt32(std::int64_t{officer.totalMissions} + 1);
  result.recordUpdated = true;
  result.personnelChanged = true;
  lines.push_back(Line(0, f + 184, TextColour::White, false, "You have completed"));
  lines.push_back(
      Line(152, f + 184, TextColour::Red, true, Format("%3d ", officer.missionsAtRank)));
  lines.push_back(Line(182, f + 184, TextColour::White, false,
                       officer.missionsAtRank != 1 ? "missions at rank" : "mission at rank"));
  lines.push_back(Line(302, f + 184, TextColour::Red, true, Format("%3d.", officer.rank)));
  lines.push_back(
      Line(0, f + 200, TextColour::White, false, "with an overall efficiency rating of"));
  lines.push_back(Line(248, f + 200, TextColour::Red, true,
                       Format(" %d.%02d%%.", officer.average / 100, officer.average % 100)));
}

// --- The later screens ----------------------------------------------------------

void AddClickToContinue(ScreenPlan& screen) {
  screen.lines.push_back(
      Line(kColumnCentred, kRowClickToContinue, TextColour::Yellow, false, kClickToContinue));
}

// TryPromotion; r is the rank the mission began with.
void TryPromotion(const MissionOutcome& outcome, int r, ReportResult& result) {
  // This reads the mission count and average that ReportRating has just updated in result.officer.
  // ReportRating must therefore run first for the current mission to count.
  PersonnelRecord& officer = result.officer;
  if (outcome.endCode != Accomplished) return;
  if (outcome.level < r || r > kAdmiralRank) return;
  // 7500 is 75.00% in hundredths of a percent.
  if (officer.missionsAtRank < MissionsNeededAtRank(r) || officer.average < 7500) return;

  // A promotion entry stores the new rank, the missions completed at the old rank (a count >= 0,
  // which tells it apart from an award) and the average reached.
  result.newEntries.push_back(ServiceEntry{officer.id, outcome.missionSerial, r + 1,
                                           officer.missionsAtRank, officer.average});
  officer.average = 0;
  officer.missionsAtRank = 0;
  officer.rank = r + 1;
  result.promoted = true;
  result.personnelChanged = true;

  ScreenPlan screen;
  screen.kind = ReportScreen::Promotion;
  auto white = [&screen](int row, std::string text) {
    screen.lines.push_back(Line(0, row, TextColour::White, false, std::move(text)));
  };
  screen.lines.push_back(
      Line(0, 0, TextColour::Yellow, false, Format("Congratulations, %s!", officer.name.c_str())));
  // The name comes from a string literal, so .data() is null-terminated and can be passed to
  // Format.
  const char* newRank = RankName(r + 1).data();
  if (r == kCadetRank) {
    white(32, "CONGRATULATIONS! You have completed your academy training");
    white(48, "and have now graduated from the Academy. You can now assume");
    white(64, "command of an Alliance Starship.");
    white(88, "BY THE AUTHORITY GRANTED KORVATH OFFICERS ACADEMY");
    white(104, "UNDER ARTICLE 83,PARAGRAPH 7, OF THE CHARTER OF THE");
    white(120, "ALLIANCE, YOU ARE HEREBY");
    white(136, Format("promoted to the rank of %s.", newRank));
    white(168, Format("You are now qualified for missions of Level %d", r + 1));
  } else if (r == kAdmiralRank) {
    white(32, "You have successfully completed all rank grades available");
    white(48, "in Korvath.  It is not possible to be promoted any");
    white(64, "higher, but in recognition of this auspicious occasion,");
    white(80, "you are hereby granted:");
    screen.lines.push_back(
        Line(kColumnCentred, 112, TextColour::Yellow, false, "The Honoray Rank of"));
    screen.lines.push_back(
        Line(kColumnCentred, 128, TextColour::Yellow, false, "** Admiral Emeritus **"));
  } else {
    // Ranks 2 to 9, and rank 0, which has no words of its own.
    white(32, "By order of Korvatt Command, whereas you have demonstrated");
    white(48, "bravery, experience and competence, you are hereby");
    white(64, Format("promoted to the rank of %s.", newRank));
    white(96, Format("You are now qualified for missions of Level %d", r + 1));
  }
  AddClickToContinue(screen);
  result.screens.push_back(std::move(screen));
}

void AddCommuniqueHeading(const PersonnelRecord& officer, ScreenPlan& screen) {
  screen.lines.push_back(Line(kColumnCentred, 0, TextColour::Yellow, false,
                              "** Special Communique from Fleet Operations, KORVATH COMMAND **"));
  screen.lines.push_back(
      Line(0, 32, TextColour::White, false,
           Format("%s %s, ", RankName(officer.rank).data(), officer.name.c_str())));
}

void LeftHalf(ScreenPlan& screen, int row, TextColour colour, std::string text) {
  screen.lines.push_back(Line(kColumnCentredLeftHalf, row, colour, false, std::move(text)));
}

// The whole-percent rating an outstanding mission needs at a rank.
int MedalThreshold(int rank) {
  if (rank <= 4) return 100;
  if (rank <= 6) return 95;
  if (rank <= 8) return 90;
  return 85;
}

void TryMissionMedal(const MissionOutcome& outcome, int r,
                     const std::vector<ServiceEntry>& serviceRecord, ReportResult& result) {
  // This step does not check how the mission ended; it only needs a mission at or above the
  // starting rank, a starting rank of at least 3, and a high enough rating.
  if (outcome.level < r || r < 3) return;
  const int p = outcome.finalRating / 100;
  const int t = MedalThreshold(r);
  if (p < t) return;
  // The award class rises by one for each 5 whole percent above the threshold, up to class 6. At
  // rank 5 a rating of 9873 gives p 98 against t 95, so k = 1. At rank 9 a rating of 10000 gives
  // (100 - 85) / 5 = 3, so k = 4.
  const int k = std::min((p - t) / 5, 5) + 1;
  const PersonnelRecord& officer = result.officer;
  result.newEntries.push_back(
      ServiceEntry{officer.id, outcome.missionSerial, r, -k, outcome.finalRating});

  // The officer's entries are counted together with this report's new ones, so the award just
  // added counts. n is then at least 1, and MedalForAward picks the next medal of class k in its
  // cycle.
  std::vector<ServiceEntry> record = serviceRecord;
  record.insert(record.end(), result.newEntries.begin(), result.newEntries.end());
  const OfficerSummary summary = SummariseServiceRecord(record, officer.id);
  const int medal = MedalForAward(k, summary.awardsOfClass[static_cast<std::size_t>(k)]);
  result.missionMedal = medal;

  ScreenPlan screen;
  screen.kind = ReportScreen::MissionMedal;
  screen.medal = medal;
  AddCommuniqueHeading(officer, screen);
  const std::array<const char*, 5> words = {
      "In recognition of your outstanding", "abilities of command demonstrated",
      "in your latest mission, it is our", "pleasure to inform you that you",
      "are hereby awarded:"};
  int row = 56;
  for (const char* text : words) {
    LeftHalf(screen, row, TextColour::White, text);
    row += 16;
  }
  const std::array<std::string, 2> name = MedalNameLines(medal);
  LeftHalf(screen, 144, TextColour::Yellow, name[0]);
  if (!name[1].empty()) LeftHalf(screen, 160, TextColour::Yellow, name[1]);
  LeftHalf(screen, 184, TextColour::White, "Well done!!!");
  AddClickToContinue(screen);
  result.screens.push_back(std::move(screen));
}

void TryServiceMedal(const MissionOutcome& outcome, ReportResult& result) {
  PersonnelRecord& officer = result.officer;
  // The service medal comes on every 50th mission that counted. Resetting totalMissions to 0
  // starts the next count of 50.
  if (officer.totalMissions < 1 || officer.totalMissions % 50 != 0) return;
  officer.totalMissions = 0;
  result.personnelChanged = true;
  result.serviceMedal = true;
  result.newEntries.push_back(ServiceEntry{officer.id, outcome.missionSerial, officer.rank,
                                           -kServiceAwardClass, outcome.finalRating});

  ScreenPlan screen;
  screen.kind = ReportScreen::ServiceMedal;
  screen.medal = MedalsOfClass(kServiceAwardClass).firstMedal;
  AddCommuniqueHeading(officer, screen);
  const std::array<const char*, 6> words = {
      "Your untiring efforts in defense", "of freedom have made your ship",
      "and its crew a legend throughout", "the United Galactic Alliance.",
      "For having endured the hardship",  "and sometimes thankless efforts"};
  int row = 56;
  for (const char* text : words) {
    LeftHalf(screen, row, TextColour::White, text);
    row += 16;
  }
  LeftHalf(screen, 152, TextColour::White, "of 50 missions,");
  LeftHalf(screen, 168, TextColour::White, "you are hereby awarded:");
  LeftHalf(screen, 192, TextColour::Yellow, "Exceptional Service Medal");
  LeftHalf(screen, 216, TextColour::White, "Keep up the good effort,");
  LeftHalf(screen, 232, TextColour::White, "and final victory will be yours!");
  AddClickToContinue(screen);
  result.screens.push_back(std::move(screen));
}

// Every positive counter goes down by one per report, including one set earlier in this same
// report. A ship whose counter reaches 0 is listed.
void ShowRebuiltShips(ReportResult& result) {
  std::vector<int> rebuilt;
  for (int ship = 0; ship < kWarshipCount; ++ship) {
    std::int32_t& counter = result.sequence.rebuildCounters[static_cast<std::size_t>(ship)];
    if (counter <= 0) continue;
    --counter;
    result.sequenceChanged = true;
    if (counter == 0) rebuilt.push_back(ship);
  }
  result.rebuiltShips = rebuilt;
  if (rebuilt.empty()) return;

  ScreenPlan screen;
  screen.kind = ReportScreen::RebuiltShips;
  screen.lines.push_back(Line(kColumnCentred, 0, TextColour::Yellow, false,
                              "** Notice from Fleet Operations, KORVATH COMMAND **"));
  screen.lines.push_back(
      Line(kColumnCentred, 26, TextColour::White, true,
           "The following ships have been rebuilt and are again fully operational:"));
  constexpr std::size_t kShipsPerNotice = 10;
  int row = 56;
  // The notice names at most ten ships; result.rebuiltShips still holds all of them.
  for (std::size_t i = 0; i < rebuilt.size() && i < kShipsPerNotice; ++i) {
    screen.lines.push_back(Line(kColumnCentred, row, TextColour::Green, false,
                                kWarshipNames[static_cast<std::size_t>(rebuilt[i])]));
    row += 16;
  }
  AddClickToContinue(screen);
  result.screens.push_back(std::move(screen));
}

}  // namespace

const std::array<const char*, kTransferAssignmentCount> kTransferAssignments = {
    "Swamp reclamation on Dagobah",
    "Guano mining on Aries Maximus, the planet of the giant birds",
    "TaunTaun cage cleaning on Hoth",
    "Tribbles counting at the Animal Breeding Station on Aggie 9",
    "Canal digging on Mars",
    "Ice mining on Hoth",
    "Salt mining on Tatooine",
    "Sulfur mining on Io"};

// A ship's position here is also the position of its rebuild counter in the sequence file.
// WarshipIndex needs an exact match of the name.
const std::array<const char*, kWarshipCount> kWarshipNames = {
    "APOLLO",    "ARK ROYAL", "ATLANTIS",  "BISMARCK",   "BRITANNIA", "CHALLENGER",
    "COMET",     "CORAL SEA", "DEFIANT",   "DISMANTLER", "EL DORADO", "ENDEAVOUR",
    "EXCALIBUR", "FRANKLIN",  "GALACTICA", "HOOD",       "HORNET",    "INVINCIBLE",
    "KISMET",    "LEXINGTON", "MIDWAY",    "NEPTUNE",    "NIMITZ",    "POTEMKIN",
    "PROCYON",   "QUASAR",    "RIGEL",     "SARATOGA",   "THOR",      "TORI",
    "ULYSSES",   "VICTORY",   "WASP",      "YAMATO",     "YORKTOWN",  "ZEPPELIN"};

// Out-of-range ranks are clamped: -3 reads as Crudbucket and 20 as Admiral Emeritus.
std::string_view RankName(int rank) {
  return kRankNames[static_cast<std::size_t>(std::clamp(rank, 0, kRankCount - 1))];
}

// Rank 1 needs 2 missions, rank 2 needs 3, and every other rank needs 5.
int MissionsNeededAtRank(int rank) {
  if (rank == 1) return 2;
  if (rank == 2) return 3;
  return 5;
}

AwardClassMedals MedalsOfClass(int awardClass) {
  // An unknown class gives a count of 0, which MedalForAward turns into -1.
  if (awardClass < 1 || awardClass > kAwardClassCount) return {0, 0};
  return kClassMedals[static_cast<std::size_t>(awardClass - 1)];
}

int MedalForAward(int awardClass, int n) {
  const AwardClassMedals medals = MedalsOfClass(awardClass);
  if (medals.count == 0 || n < 1) return -1;
  // Awards of a class cycle through its medals. For class 2 (first medal 3, count 4), the 5th
  // award gives 3 + (4 % 4) = medal 3 again.
  return medals.firstMedal + (n - 1) % medals.count;
}

const MedalInfo* Medal(int medal) {
  if (medal < 0 || medal >= kMedalCount) return nullptr;
  return &kMedals[static_cast<std::size_t>(medal)];
}

std::array<std::string, 2> MedalNameLines(int medal) {
  const MedalInfo* info = Medal(medal);
  if (info == nullptr) return {};
  const std::string_view text = info->twoLineName;
  // Only the first '!' splits the name. Without one, the second line is empty.
  const std::size_t mark = text.find('!');
  if (mark == std::string_view::npos) return {std::string(text), std::string()};
  return {std::string(text.substr(0, mark)), std::string(text.substr(mark + 1))};
}

int WarshipIndex(std::string_view shipName) {
  for (int i = 0; i < kWarshipCount; ++i) {
    if (shipName == kWarshipNames[static_cast<std::size_t>(i)]) return i;
  }
  return -1;
}

OfficerSummary SummariseServiceRecord(const std::vector<ServiceEntry>& record,
                                      std::int32_t officerId) {
  OfficerSummary summary;
  for (const ServiceEntry& entry : record) {
    if (entry.officerId != officerId) continue;
    // Award codes -1 to -8 are counted by class. More negative codes are ignored.
    if (entry.code < 0) {
      const int awardClass = -entry.code;
      if (awardClass <= kAwardClassCount)
        ++summary.awardsOfClass[static_cast<std::size_t>(awardClass)];
    } else if (entry.rank >= 1 && entry.rank < kRankCount) {
      // Entries are keyed by the rank reached, so a later entry for the same rank replaces an
      // earlier one.
      summary.promotions[static_cast<std::size_t>(entry.rank)] =
          PromotionRecord{entry.code, entry.value, entry.missionSerial, true};
    }
  }
  for (int awardClass = 1; awardClass <= kAwardClassCount; ++awardClass) {
    const int a = summary.awardsOfClass[static_cast<std::size_t>(awardClass)];
    const AwardClassMedals medals = MedalsOfClass(awardClass);
    for (int j = 0; j < medals.count; ++j) {
      // Spreads the class's award count over its medals in the same order MedalForAward uses.
      // Class 2 with 6 awards gives medals 3 and 4 two each, and medals 5 and 6 one each.
      summary.timesAwarded[static_cast<std::size_t>(medals.firstMedal + j)] =
          a / medals.count + (j < a % medals.count ? 1 : 0);
    }
  }
  return summary;
}

MissionOutcome MissionOutcomeOf(const CRegion& region) {
  const CMission& mission = region.mission;
  MissionOutcome outcome;
  outcome.finalRating = mission.FinalRating();
  outcome.endCode = mission.endCode;
  outcome.sacrificeJustified = mission.sacrificeJustified != 0;
  outcome.level = region.level;
  outcome.missionSerial = region.missionSerial;
  outcome.enemiesKilled = mission.enemiesKilled;
  outcome.killQuota = mission.killQuota;
  outcome.now = region.now;
  outcome.stats = mission.stats;
  outcome.battlecruisersDestroyed = mission.BattlecruisersDestroyed();
  outcome.shipName = mission.shipName;
  outcome.saveName = region.saveName;
  return outcome;
}

// Works only on copies of the officer and the sequence, and returns every change together with the
// screens to show, in order: report, promotion, mission medal, service medal, rebuilt ships.
// ApplyMissionReport is what writes the changes.
ReportResult ResolveMissionReport(const PersonnelRecord& officer, const MissionOutcome& outcome,
                                  const std::vector<ServiceEntry>& serviceRecord,
                                  const SequenceData& sequence,
                                  const std::function<int()>& random) {
  ReportResult result;
  result.officer = officer;
  result.sequence = sequence;
  // The rank the mission began with decides every step of the chain, so a
  // promotion earned now cannot change whether the mission medal is due.
  const int r = officer.rank;
  result.startRank = r;

  ScreenPlan report;
  report.kind = ReportScreen::MissionReport;
  const int f = ReportEnding(officer, outcome, result, report, random);
  ReportResults(outcome, f, report);
  ReportRating(outcome, f, result, report);
  if (outcome.endCode == Destroyed || outcome.endCode == SelfDestructed) {
    const int ship = WarshipIndex(outcome.shipName);
    if (ship >= 0) {
      // A lost ship is out of service for 4 to 9 missions. The count drops by one at once in
      // ShowRebuiltShips, at the end of this same report.
      result.sequence.rebuildCounters[static_cast<std::size_t>(ship)] = Draw(random, 6) + 4;
      result.sequenceChanged = true;
    }
  }
  result.savedMissionToDelete = outcome.saveName;
  report.lines.push_back(Line(240, kRowPanelBottom, TextColour::Grey, false, "DONE"));
  result.screens.push_back(std::move(report));

  // Each step reads result.officer as the steps before it left it. The promotion and the mission
  // medal both use the starting rank r, while TryServiceMedal relies on ReportRating's increment
  // of totalMissions.
  TryPromotion(outcome, r, result);
  TryMissionMedal(outcome, r, serviceRecord, result);
  TryServiceMedal(outcome, result);
  ShowRebuiltShips(result);
  return result;
}

// An unknown position writes nothing. Otherwise the service entries are appended first, then the
// personnel and sequence files are saved if they changed.
bool ApplyMissionReport(CCareerFiles& files, int position, const ReportResult& result) {
  PersonnelRecord* officer = files.Officer(position);
  if (officer == nullptr) return false;
  bool ok = true;
  for (const ServiceEntry& e : result.newEntries) {
    // The call is placed before "&& ok" so that an earlier failure does not skip later writes. The
    // result is false if any write failed.
    ok = files.AddServiceEntry(e.officerId, e.missionSerial, e.rank, e.code, e.value) && ok;
  }
  if (result.personnelChanged) {
    *officer = result.officer;
    ok = files.SavePersonnel() && ok;
  }
  if (result.sequenceChanged) {
    files.Sequence() = result.sequence;
    ok = files.SaveSequence() && ok;
  }
  return ok;
}

ScreenPlan PromotionStatusScreen(const PersonnelRecord& officer) {
  ScreenPlan screen;
  screen.kind = ReportScreen::PromotionStatus;
  screen.lines.push_back(Line(
      0, 0, TextColour::White, true,
      Format("PROMOTION STATUS of: %s %s ", RankName(officer.rank).data(), officer.name.c_str())));
  const int n = MissionsNeededAtRank(officer.rank);
  const std::int64_t d = officer.missionsAtRank;
  const std::int64_t v = officer.average;
  int lastRow = 33;
  if (officer.rank >= kAdmiralRank) {
    screen.lines.push_back(
        Line(0, 33, TextColour::Yellow, false, "There is no promotion past Admiral!"));
  } else if (n - d > 1) {
    // w is the average rating the remaining missions need for the sum over n missions to reach
    // 75.00% each. With n 5, d 2 and v 7000: (37500 - 14000) / 3 = 7833, shown as "3 more missions
    // with a 78.33%".
    const std::int64_t w = (n * std::int64_t{7500} - v * d) / (n - d);
    const int left = ClampToInt32(n - d);
    std::string text =
        w <= 0 ? Format("You need to complete %d more missions with a -%d.%02d%% average rating",
                        left, ClampToInt32(-w / 100), ClampToInt32(-w % 100))
               : Format("You need to complete %d more missions with a %d.%02d%% average rating",
                        left, ClampToInt32(w / 100), ClampToInt32(w % 100));
    screen.lines.push_back(Line(0, 33, TextColour::White, false, std::move(text)));
    screen.lines.push_back(Line(0, 55, TextColour::White, false, "to be promoted."));
    lastRow = 55;
  } else {
    // This branch covers one mission or fewer left. 4 * (9375 - v) = 37500 - 4v, which is the
    // rating x that lifts (4v + x) / 5 to 7500. With v = 7000 that is 9500, shown as 95.00%. Above
    // an average of 93.75%, w is negative and any successful mission is enough.
    const std::int64_t w = 4 * (9375 - v);
    if (w < 0) {
      screen.lines.push_back(
          Line(0, 33, TextColour::White, false, "To be promoted, you just need to successfully"));
      screen.lines.push_back(Line(0, 55, TextColour::White, false, "complete your next mission."));
      lastRow = 55;
    } else {
      screen.lines.push_back(
          Line(0, 33, TextColour::White, false,
               Format("To be promoted, you need a %d.%02d%% rating next mission.",
                      ClampToInt32(w / 100), ClampToInt32(w % 100))));
    }
  }
  // "Click to continue" goes 88 rows below the last line of text.
  screen.lines.push_back(
      Line(kColumnCentred, lastRow + 88, TextColour::Yellow, false, kClickToContinue));
  return screen;
}
