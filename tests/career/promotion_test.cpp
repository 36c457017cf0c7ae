// Promotion and awards: the report chain's effect on a career, the summary of
// a service record, and the words of the screens.
#include "career/promotion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "career/career_files.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kId = 7;
constexpr std::int32_t kSerial = 123;

// Builds a personnel record with only the career fields a test varies; the screen texts below
// expect the name "Smith" in greetings, so changing it breaks those expectations.
PersonnelRecord Officer(int rank, int missionsAtRank, int average, int totalMissions) {
  PersonnelRecord officer;
  officer.id = kId;
  officer.name = "Smith";
  officer.password = "$x";
  officer.rank = rank;
  officer.missionsAtRank = missionsAtRank;
  officer.average = average;
  officer.totalMissions = totalMissions;
  return officer;
}

// Every outcome carries kSerial, which is why Entry defaults to the same serial when tests build
// the service entries a report should add.
MissionOutcome Outcome(int rating, int endCode, int level, bool justified = false) {
  MissionOutcome outcome;
  outcome.finalRating = rating;
  outcome.endCode = endCode;
  outcome.level = level;
  outcome.sacrificeJustified = justified;
  outcome.missionSerial = kSerial;
  outcome.shipName = "REPUBLIC";
  return outcome;
}

// A random source that hands out the given values in turn and remembers how
// many it gave.
struct Script {
  std::vector<int> values;
  std::size_t used = 0;
  // The lambda captures this, so the Script must outlive every call of the returned source. Once
  // the values run out it yields 0, and used counts the draws, which lets a test check how many
  // values a report took.
  std::function<int()> Source() {
    return [this] { return used < values.size() ? values[used++] : 0; };
  }
};

// Returns the first screen of that kind, or nullptr. The pointer points into result.screens and is
// valid only while that result lives.
const ScreenPlan* FindScreen(const ReportResult& result, ReportScreen kind) {
  for (const ScreenPlan& screen : result.screens) {
    if (screen.kind == kind) return &screen;
  }
  return nullptr;
}

// The text at a row and column of a screen, if any.
std::optional<std::string> TextAt(const ScreenPlan& screen, int row, int column = 0) {
  // Row and column must both match exactly, so a line at another column of the same row is not
  // found; PromotionStatusTexts therefore retries with kColumnCentred.
  for (const TextLine& line : screen.lines) {
    if (line.row == row && line.column == column) return line.text;
  }
  return std::nullopt;
}

// Arguments follow the aggregate order ServiceEntry{id, serial, rank, code, value} used elsewhere
// in this file. In the data here, promotions carry a positive code and awards a negative one; for
// example, Entry(9, -3, 9999) is a class-3 award at rank 9.
ServiceEntry Entry(int rank, int code, int value, int serial = kSerial) {
  return ServiceEntry{kId, serial, rank, code, value};
}

// One row of the career table holds the officer before the report, the mission flown, and
// everything ResolveMissionReport should produce. missionMedal is -1 when no medal is awarded.
struct CareerCase {
  const char* what;
  // Before.
  int rank, missionsAtRank, average, totalMissions;
  // The mission.
  int rating, endCode, level;
  bool justified;
  // After.
  int newRank, newMissionsAtRank, newAverage, newTotalMissions;
  int missionMedal;
  bool serviceMedal;
  // Entries the report adds, in order. A promotion entry comes before the medal entry, and the
  // fiftieth-mission entry comes last.
  std::vector<ServiceEntry> entries;
};

TEST(PromotionTest, CareersTable) {
  // Worked numbers behind the rows. The cadet's 8000 and 7600 average to 7800, which is stored in
  // the promotion entry while the new rank starts at 0 missions and 0 average. The sixth-mission
  // row expects (8000*4 + 9000)/5 = 8200 rather than (8000*5 + 9000)/6, so the running mean weighs
  // at most five missions. A rating of 9500 is class 1 at rank 5 but class 2 at rank 7, so the
  // medal class depends on rank. The fiftieth mission sets totalMissions back to 0.
  const std::vector<CareerCase> cases = {
      {"cadet's first mission",
       1,
       0,
       0,
       0,
       8000,
       Accomplished,
       1,
       false,  //
       1,
       1,
       8000,
       1,
       -1,
       false,
       {}},
      {"cadet's second mission graduates him",
       1,
       1,
       8000,
       1,
       7600,
       Accomplished,
       1,
       false,  //
       2,
       0,
       0,
       2,
       -1,
       false,
       {Entry(2, 2, 7800)}},
      {"enough missions but the average is short",
       2,
       2,
       7000,
       9,
       7000,
       Accomplished,
       2,
       false,
       2,
       3,
       7000,
       10,
       -1,
       false,
       {}},
      {"qualified, but the mission failed",
       3,
       4,
       9000,
       9,
       9000,
       LifeLost,
       3,
       false,  //
       3,
       5,
       9000,
       10,
       -1,
       false,
       {}},
      {"sixth mission weighs like the fifth",
       5,
       5,
       8000,
       20,
       9000,
       OutOfTime,
       5,
       false,  //
       5,
       6,
       8200,
       21,
       -1,
       false,
       {}},
      {"99.99% at rank 4 is no medal",
       4,
       0,
       0,
       3,
       9999,
       Accomplished,
       4,
       false,  //
       4,
       1,
       9999,
       4,
       -1,
       false,
       {}},
      {"99.99% at rank 9 is a class 3 medal",
       9,
       0,
       0,
       3,
       9999,
       Accomplished,
       9,
       false,  //
       9,
       1,
       9999,
       4,
       7,
       false,
       {Entry(9, -3, 9999)}},
      {"exactly the threshold is class 1",
       5,
       0,
       0,
       3,
       9500,
       Accomplished,
       5,
       false,  //
       5,
       1,
       9500,
       4,
       0,
       false,
       {Entry(5, -1, 9500)}},
      {"class stops at 6",
       9,
       0,
       0,
       3,
       12000,
       Accomplished,
       9,
       false,  //
       9,
       1,
       12000,
       4,
       18,
       false,
       {Entry(9, -6, 12000)}},
      {"rank 2 never earns a mission medal",
       2,
       0,
       0,
       3,
       12000,
       Accomplished,
       2,
       false,  //
       2,
       1,
       12000,
       4,
       -1,
       false,
       {}},
      {"a lost ship still earns the medal its rating gives",
       9,
       0,
       0,
       3,
       9000,
       Destroyed,
       9,
       false,
       9,
       1,
       9000,
       4,
       3,
       false,
       {Entry(9, -2, 9000)}},
      {"below rank changes nothing",
       5,
       4,
       9000,
       30,
       10000,
       Accomplished,
       4,
       false,  //
       5,
       4,
       9000,
       30,
       -1,
       false,
       {}},
      {"promotion and medal both go by the starting rank",
       7,
       4,
       8000,
       11,
       9500,
       Accomplished,
       7,
       false,
       8,
       0,
       0,
       12,
       3,
       false,
       {Entry(8, 5, 8300), Entry(7, -2, 9500)}},
      {"admiral becomes admiral emeritus",
       10,
       4,
       8000,
       40,
       8000,
       Accomplished,
       10,
       false,  //
       11,
       0,
       0,
       41,
       -1,
       false,
       {Entry(11, 5, 8000)}},
      {"admiral emeritus flies below his rank",
       11,
       0,
       0,
       41,
       9900,
       Accomplished,
       10,
       false,  //
       11,
       0,
       0,
       41,
       -1,
       false,
       {}},
      {"fiftieth mission",
       3,
       1,
       7000,
       49,
       7000,
       LifeLost,
       3,
       false,  //
       3,
       2,
       7000,
       0,
       -1,
       true,
       {Entry(3, -8, 7000)}},
      {"fiftieth mission with a promotion",
       2,
       2,
       8000,
       49,
       8000,
       Accomplished,
       2,
       false,  //
       3,
       0,
       0,
       0,
       -1,
       true,
       {Entry(3, 3, 8000), Entry(3, -8, 8000)}},
      {"justified self-destruction",
       4,
       0,
       0,
       5,
       5000,
       SelfDestructed,
       4,
       true,  //
       4,
       1,
       5000,
       6,
       -1,
       false,
       {Entry(4, -7, 5000)}},
      {"unnecessary self-destruction",
       4,
       0,
       0,
       5,
       5000,
       SelfDestructed,
       4,
       false,  //
       4,
       1,
       5000,
       6,
       -1,
       false,
       {}},
  };
  // Each case builds a fresh Script with the same two draws, so no case sees values left over from
  // another.
  for (const CareerCase& c : cases) {
    SCOPED_TRACE(c.what);
    Script script{{3, 3}};
    const ReportResult result = ResolveMissionReport(
        Officer(c.rank, c.missionsAtRank, c.average, c.totalMissions),
        Outcome(c.rating, c.endCode, c.level, c.justified), {}, SequenceData{}, script.Source());
    // startRank must report the rank before the report, even when the officer is promoted.
    EXPECT_EQ(result.startRank, c.rank);
    EXPECT_EQ(result.officer.rank, c.newRank);
    EXPECT_EQ(result.officer.missionsAtRank, c.newMissionsAtRank);
    EXPECT_EQ(result.officer.average, c.newAverage);
    EXPECT_EQ(result.officer.totalMissions, c.newTotalMissions);
    // promoted is expected exactly when the rank changed, which includes the move from Admiral
    // (10) to Admiral Emeritus (11).
    EXPECT_EQ(result.promoted, c.newRank != c.rank);
    EXPECT_EQ(result.missionMedal, c.missionMedal);
    EXPECT_EQ(result.serviceMedal, c.serviceMedal);
    EXPECT_EQ(result.newEntries, c.entries);
    // The record is updated only when the mission level is at least the starting rank. This is why
    // the below-rank rows expect the officer unchanged.
    EXPECT_EQ(result.recordUpdated, c.level >= c.rank);
    // These three checks tie the presence of each screen to the result's flags, not to any text on
    // it.
    EXPECT_EQ(FindScreen(result, ReportScreen::Promotion) != nullptr, result.promoted);
    EXPECT_EQ(FindScreen(result, ReportScreen::MissionMedal) != nullptr, c.missionMedal >= 0);
    EXPECT_EQ(FindScreen(result, ReportScreen::ServiceMedal) != nullptr, c.serviceMedal);
  }
}

// The first report's officer is fed into the second, so the stored average of 8000 and one mission
// at rank carry over. The outcome matches the table's graduation row, reached through two real
// calls with no random source.
TEST(PromotionTest, CadetGraduatesOverTwoReports) {
  const ReportResult first = ResolveMissionReport(
      Officer(1, 0, 0, 0), Outcome(8000, Accomplished, 1), {}, SequenceData{}, nullptr);
  EXPECT_EQ(first.officer.average, 8000);
  EXPECT_EQ(first.officer.missionsAtRank, 1);
  const ReportResult second = ResolveMissionReport(first.officer, Outcome(7600, Accomplished, 1),
                                                   {}, SequenceData{}, nullptr);
  EXPECT_EQ(second.officer.rank, 2);
  ASSERT_EQ(second.newEntries.size(), 1u);
  EXPECT_EQ(second.newEntries[0], Entry(2, 2, 7800));
}

TEST(PromotionTest, ScreensComeInChainOrder) {
  // Promoted, medalled, fiftieth mission and a ship back from the yards.
  SequenceData sequence;
  // A counter of 1 brings ship 5 back in this report, which adds the RebuiltShips notice at the
  // end of the chain.
  sequence.rebuildCounters[5] = 1;
  const ReportResult result = ResolveMissionReport(
      Officer(7, 4, 8000, 49), Outcome(9500, Accomplished, 7), {}, sequence, nullptr);
  std::vector<ReportScreen> kinds;
  for (const ScreenPlan& screen : result.screens) kinds.push_back(screen.kind);
  EXPECT_EQ(kinds,
            (std::vector<ReportScreen>{ReportScreen::MissionReport, ReportScreen::Promotion,
                                       ReportScreen::MissionMedal, ReportScreen::ServiceMedal,
                                       ReportScreen::RebuiltShips}));
  // The later screens greet him with his new rank.
  EXPECT_EQ(TextAt(*FindScreen(result, ReportScreen::MissionMedal), 32), "Rear Admiral Smith, ");
  // The fiftieth-mission entry takes the new rank 8, while the medal entry for the same report
  // keeps the starting rank 7 (see the table's matching row).
  EXPECT_EQ(result.newEntries.back(), Entry(8, -8, 9500));
}

TEST(PromotionTest, AwardCycleOfClassTwo) {
  // Four class-2 awards already on file (and one of another officer's).
  std::vector<ServiceEntry> record;
  // Serials 0, 1 and 2 keep the three entries distinct from one another and from kSerial.
  for (int i = 0; i < 3; ++i) record.push_back(Entry(5, -2, 9600, i));
  // This award belongs to kId + 1, so it is excluded: the next award for kId is only his fourth of
  // class 2, which is medal 6.
  record.push_back(ServiceEntry{kId + 1, 50, 5, -2, 9600});
  ReportResult fourth = ResolveMissionReport(Officer(5, 0, 0, 3), Outcome(10000, Accomplished, 5),
                                             record, SequenceData{}, nullptr);
  EXPECT_EQ(fourth.missionMedal, 6);
  // Appending newEntries lets the fifth report count the fourth award, which wraps the class-2
  // cycle back to medal 3.
  record.insert(record.end(), fourth.newEntries.begin(), fourth.newEntries.end());
  const ReportResult fifth = ResolveMissionReport(
      Officer(5, 1, 10000, 4), Outcome(10000, Accomplished, 5), record, SequenceData{}, nullptr);
  EXPECT_EQ(fifth.missionMedal, 3);
  record.insert(record.end(), fifth.newEntries.begin(), fifth.newEntries.end());
  const OfficerSummary summary = SummariseServiceRecord(record, kId);
  EXPECT_EQ(summary.awardsOfClass[2], 5);
  // Medals 3 to 6 are counted as 2, 1, 1, 1. Medal 3 comes from the first and the fifth award;
  // medals 4, 5 and 6 come once each.
  EXPECT_EQ((std::vector<int>(summary.timesAwarded.begin() + 3, summary.timesAwarded.begin() + 7)),
            (std::vector<int>{2, 1, 1, 1}));
}

TEST(PromotionTest, MedalOfTheNthAward) {
  struct Case {
    int awardClass, n, medal;
  };
  // Class 1 cycles through medals 0, 1, 2, so n = 4 gives 0 again. Class 2 runs from 3 to 6, and
  // classes 7 and 8 map to medals 21 and 22. Class 0, class 9 and n = 0 are out of range and give
  // -1.
  const std::vector<Case> cases = {{1, 1, 0},  {1, 3, 2},  {1, 4, 0},  {2, 4, 6},  {2, 5, 3},
                                   {3, 1, 7},  {4, 4, 13}, {5, 2, 15}, {6, 3, 20}, {7, 9, 21},
                                   {8, 2, 22}, {0, 1, -1}, {9, 1, -1}, {2, 0, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(MedalForAward(c.awardClass, c.n), c.medal) << c.awardClass << " " << c.n;
  }
}

TEST(PromotionTest, SummaryOfAServiceRecord) {
  const std::vector<ServiceEntry> record = {
      {kId, 10, 2, 2, 7800},  // graduation
      {kId, 14, 3, 3, 8100},  // to Lieutenant
      {kId + 1, 15, 3, 4, 9000},
      {kId, 20, 3, -1, 10100},  // class 1 at Lieutenant
      {kId, 22, 3, -7, 4000},
      {kId, 25, 3, -1, 10200},
      {kId, 30, 4, 5, 8800},  // to Lt. Commander
      {kId, 31, 4, -8, 7000},
      {kId, 40, 4, 6, 9100},  // a second promotion to the same rank replaces the first
      {kId, 41, 4, -1, 10000},
      {kId, 42, 4, -1, 10000},
  };
  const OfficerSummary summary = SummariseServiceRecord(record, kId);
  // promotions is indexed by rank. No entry of kId has rank 1 or 5, so those slots stay default.
  EXPECT_EQ(summary.promotions[1], PromotionRecord{});
  EXPECT_EQ(summary.promotions[2], (PromotionRecord{2, 7800, 10, true}));
  EXPECT_EQ(summary.promotions[3], (PromotionRecord{3, 8100, 14, true}));
  // Comparing the entry {kId, 40, 4, 6, 9100} with its result shows the PromotionRecord order:
  // code, value, serial, then a set flag.
  EXPECT_EQ(summary.promotions[4], (PromotionRecord{6, 9100, 40, true}));
  EXPECT_EQ(summary.promotions[5], PromotionRecord{});
  // Awards are counted by the magnitude of their negative code: four -1 entries, one -7 and one
  // -8. Positive codes are promotions and add nothing here.
  EXPECT_EQ((std::vector<int>(summary.awardsOfClass.begin(), summary.awardsOfClass.end())),
            (std::vector<int>{0, 4, 0, 0, 0, 0, 0, 1, 1}));
  // By MedalForAward, the four class-1 awards map to medals 0, 1, 2, 0, giving counts of 2, 1 and
  // 1. The -7 and -8 entries add medals 21 and 22.
  std::vector<int> expectedMedals(kMedalCount, 0);
  expectedMedals[0] = 2;
  expectedMedals[1] = 1;
  expectedMedals[2] = 1;
  expectedMedals[21] = 1;
  expectedMedals[22] = 1;
  EXPECT_EQ((std::vector<int>(summary.timesAwarded.begin(), summary.timesAwarded.end())),
            expectedMedals);

  // Filtering the same record for kId + 1 yields only that officer's rank-3 promotion and none of
  // kId's awards.
  const OfficerSummary other = SummariseServiceRecord(record, kId + 1);
  EXPECT_EQ(other.promotions[3], (PromotionRecord{4, 9000, 15, true}));
  EXPECT_EQ(other.awardsOfClass[1], 0);
}

TEST(PromotionTest, ReportTexts) {
  MissionOutcome outcome = Outcome(7842, Accomplished, 1);
  // now = 1205 is shown as " 12.05 " and the rating 7842 as 78.42%; both are split before their
  // last two digits.
  outcome.enemiesKilled = 7;
  outcome.now = 1205;
  outcome.stats.starbasesRescued = 1;
  outcome.stats.coloniesRescued = 3;
  outcome.battlecruisersDestroyed = 2;
  const ReportResult result =
      ResolveMissionReport(Officer(1, 0, 0, 0), outcome, {}, SequenceData{}, nullptr);
  const ScreenPlan& report = result.screens.front();
  ASSERT_EQ(report.kind, ReportScreen::MissionReport);
  // An Accomplished ending plays sound::Victory.
  EXPECT_EQ(report.sound, sound::Victory);
  // f is the row where the tally block starts, and every expected row below is f plus a fixed
  // step. BelowRankReportLines writes the same rows as 48 + 184 and 48 + 200.
  const int f = 48;
  const std::vector<std::pair<std::pair<int, int>, std::string>> expected = {
      {{0, 0}, "** MESSAGE RECEIVED FROM KORVATH COMMAND"},
      {{16, 0}, "Congratulations, Cadet Smith"},
      {{32, 0}, "For completing your mission successfully!"},
      {{f + 8, 150}, "  7 "},
      {{f + 8, 305}, " 12.05 "},
      {{f + 64, 0}, "Number of Starbases/Colonies Rescued"},
      {{f + 64, 400}, " 1/ 3"},
      {{f + 144, 400}, "  2"},
      {{f + 168, 0}, "Your mission rating was 78.42% at rank 1."},
      {{f + 184, 152}, "  1 "},
      {{f + 184, 182}, "mission at rank"},
      {{f + 184, 302}, "  1."},
      {{f + 200, 248}, " 78.42%."},
      {{kRowPanelBottom, 240}, "DONE"},
  };
  for (const auto& [where, text] : expected) {
    EXPECT_EQ(TextAt(report, where.first, where.second), text)
        << where.first << "," << where.second;
  }
}

TEST(PromotionTest, EndingTexts) {
  struct Case {
    int endCode;
    bool justified;
    // The enemy count in the out-of-time line is killQuota minus killed: 10 - 9 = 1 takes the
    // singular "vessel", and 10 - 7 = 3 takes the plural.
    int killQuota, killed;
    int row;
    std::string text;
  };
  const std::vector<Case> cases = {
      {OutOfTime, false, 10, 9, 16, "Time has run out for you with 1 enemy vessel left."},
      {OutOfTime, false, 10, 7, 16, "Time has run out for you with 3 enemy vessels left."},
      {OutOfTime, false, 10, 7, 32, "The ability of the Alliance to stop the enemy fleet"},
      {PowerLost, false, 10, 7, 32, "has been endangered by your failure."},
      {SelfDestructed, true, 0, 0, 64, "THE ALLIANCE DEFENSE CROSS WITH GOLD STAR"},
      {SelfDestructed, true, 0, 0, 32,
       "and its crew a legand throughout the United Galactic Alliance."},
      {SelfDestructed, false, 0, 0, 48, "Ice mining on Hoth"},  // 13 mod 8 = 5
  };
  for (const Case& c : cases) {
    MissionOutcome outcome = Outcome(5000, c.endCode, 3, c.justified);
    outcome.killQuota = c.killQuota;
    outcome.enemiesKilled = c.killed;
    // One draw per case; only the unnecessary self-destruction uses it, to pick the transfer line.
    Script script{{13}};
    const ReportResult result =
        ResolveMissionReport(Officer(3, 1, 5000, 3), outcome, {}, SequenceData{}, script.Source());
    EXPECT_EQ(TextAt(result.screens.front(), c.row), c.text) << c.text;
  }
}

TEST(PromotionTest, BelowRankReportLines) {
  const ReportResult result = ResolveMissionReport(
      Officer(5, 2, 8000, 9), Outcome(9000, Accomplished, 3), {}, SequenceData{}, nullptr);
  // Rank 5 flying a level-3 mission: the rating lines give way to the below-rank notice at the
  // same rows, and personnelChanged stays false.
  EXPECT_EQ(TextAt(result.screens.front(), 48 + 184),
            "Since your mission was below your current rank of 5");
  EXPECT_EQ(TextAt(result.screens.front(), 48 + 200), "your personnel records will not be updated");
  EXPECT_FALSE(result.personnelChanged);
}

TEST(PromotionTest, PromotionScreens) {
  struct Case {
    int rank;
    int row, column;
    std::string text;
  };
  const std::vector<Case> cases = {
      {1, 0, 0, "Congratulations, Smith!"},
      {1, 136, 0, "promoted to the rank of Lieutenant JG."},
      {1, 168, 0, "You are now qualified for missions of Level 2"},
      {4, 32, 0, "By order of Korvatt Command, whereas you have demonstrated"},
      {4, 64, 0, "promoted to the rank of Commander."},
      {4, 96, 0, "You are now qualified for missions of Level 5"},
      {10, 48, 0, "in Korvath.  It is not possible to be promoted any"},
      {10, 112, kColumnCentred, "The Honoray Rank of"},
      {10, 128, kColumnCentred, "** Admiral Emeritus **"},
      {10, kRowClickToContinue, kColumnCentred, "** Click mouse to continue **"},
  };
  for (const Case& c : cases) {
    // Four missions at 9000 plus an 8000 success average (4*9000 + 8000)/5 = 8800 at the officer's
    // own level. Every case is expected to reach a Promotion screen, including rank 10, which
    // becomes Admiral Emeritus.
    const ReportResult result =
        ResolveMissionReport(Officer(c.rank, 4, 9000, 1), Outcome(8000, Accomplished, c.rank), {},
                             SequenceData{}, nullptr);
    const ScreenPlan* screen = FindScreen(result, ReportScreen::Promotion);
    // Inside the loop, ASSERT ends the whole test before *screen could be dereferenced as null.
    ASSERT_NE(screen, nullptr) << c.rank;
    EXPECT_EQ(TextAt(*screen, c.row, c.column), c.text) << c.rank;
  }
}

TEST(PromotionTest, MedalScreenShowsTheTwoLineName) {
  // The fourth class-5 award is medal 17, whose name takes two lines.
  std::vector<ServiceEntry> record(3, Entry(9, -5, 10600));
  const ReportResult result = ResolveMissionReport(
      Officer(9, 0, 0, 2), Outcome(10600, Accomplished, 9), record, SequenceData{}, nullptr);
  const ScreenPlan* screen = FindScreen(result, ReportScreen::MissionMedal);
  ASSERT_NE(screen, nullptr);
  // screen->medal holds the medal index. The screen splits the name over rows 144 and 160, while
  // Medal(17)->name keeps it whole.
  EXPECT_EQ(screen->medal, 17);
  EXPECT_EQ(TextAt(*screen, 0, kColumnCentred),
            "** Special Communique from Fleet Operations, KORVATH COMMAND **");
  // The greeting uses the rank name for 9 from the officer's record.
  EXPECT_EQ(TextAt(*screen, 32), "Vice Admiral Smith, ");
  EXPECT_EQ(TextAt(*screen, 120, kColumnCentredLeftHalf), "are hereby awarded:");
  EXPECT_EQ(TextAt(*screen, 144, kColumnCentredLeftHalf), "Knight's Cross of the Iron Cross");
  EXPECT_EQ(TextAt(*screen, 160, kColumnCentredLeftHalf), "with Swords");
  EXPECT_EQ(TextAt(*screen, 184, kColumnCentredLeftHalf), "Well done!!!");
  EXPECT_STREQ(Medal(17)->name, "Knight's Cross of the Iron Cross with Swords");
  EXPECT_STREQ(Medal(17)->bitmap, "kncsword.bmp");
}

TEST(PromotionTest, ServiceMedalScreen) {
  // An officer with 49 prior missions who loses a life still gets the fiftieth-mission award,
  // medal 22, which matches MedalForAward(8, n).
  const ReportResult result = ResolveMissionReport(Officer(3, 0, 0, 49), Outcome(6000, LifeLost, 3),
                                                   {}, SequenceData{}, nullptr);
  const ScreenPlan* screen = FindScreen(result, ReportScreen::ServiceMedal);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->medal, 22);
  EXPECT_EQ(TextAt(*screen, 152, kColumnCentredLeftHalf), "of 50 missions,");
  EXPECT_EQ(TextAt(*screen, 192, kColumnCentredLeftHalf), "Exceptional Service Medal");
  EXPECT_EQ(TextAt(*screen, 232, kColumnCentredLeftHalf), "and final victory will be yours!");
}

TEST(PromotionTest, LostShipsAndRebuilds) {
  SequenceData sequence;
  sequence.rebuildCounters[3] = 1;   // BISMARCK comes back now
  sequence.rebuildCounters[10] = 4;  // EL DORADO has three more to go
  // An unnecessary self-destruction of a listed warship both puts APOLLO in the yards and draws a
  // transfer for the officer.
  MissionOutcome outcome = Outcome(3000, SelfDestructed, 4);
  outcome.shipName = "APOLLO";
  outcome.saveName = "save3.sav";
  Script script{{13, 7}};  // the transfer, then the rebuild time 7 mod 6 + 4 = 5
  const ReportResult result =
      ResolveMissionReport(Officer(4, 0, 0, 3), outcome, {}, sequence, script.Source());
  EXPECT_EQ(script.used, 2u);
  // The transfer index comes from the first draw, 13, just as the same draw selects the Hoth line
  // in EndingTexts.
  EXPECT_EQ(result.transferAssignment, 5);
  // Set to 5 by the loss, then counted down by the same report.
  EXPECT_EQ(result.sequence.rebuildCounters[0], 4);
  // A counter at 1 reaches 0 in this report and its ship is listed in rebuiltShips; counters above
  // 1 just drop by one.
  EXPECT_EQ(result.sequence.rebuildCounters[3], 0);
  EXPECT_EQ(result.sequence.rebuildCounters[10], 3);
  EXPECT_TRUE(result.sequenceChanged);
  EXPECT_EQ(result.rebuiltShips, std::vector<int>{3});
  // The saved game named in the outcome is marked for deletion after the mission ends.
  EXPECT_EQ(result.savedMissionToDelete, "save3.sav");
  const ScreenPlan* notice = FindScreen(result, ReportScreen::RebuiltShips);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(TextAt(*notice, 0, kColumnCentred),
            "** Notice from Fleet Operations, KORVATH COMMAND **");
  EXPECT_EQ(TextAt(*notice, 26, kColumnCentred),
            "The following ships have been rebuilt and are again fully operational:");
  EXPECT_EQ(TextAt(*notice, 56, kColumnCentred), "BISMARCK");

  // The training vessel is never put in the yards, and with nothing coming
  // back there is no notice.
  MissionOutcome cadet = Outcome(3000, Destroyed, 1);
  // REPUBLIC has WarshipIndex -1 (see TablesAndNames), so its loss sets no counter and leaves the
  // sequence unchanged.
  const ReportResult quiet =
      ResolveMissionReport(Officer(1, 0, 0, 0), cadet, {}, SequenceData{}, nullptr);
  EXPECT_FALSE(quiet.sequenceChanged);
  EXPECT_EQ(FindScreen(quiet, ReportScreen::RebuiltShips), nullptr);
}

TEST(PromotionTest, PromotionStatusTexts) {
  struct Case {
    int rank, missions, average;
    int row;
    std::string text;
  };
  // Rank 5 needs 5 missions at a 75.00% average, a total of 37500. Three missions at 8000 leave
  // (37500 - 24000)/2 = 6750, shown as 67.50%. Two at 20000 leave (37500 - 40000)/3, about -833,
  // which is printed as -8.33% without clamping. Four at 7000 leave 9500 for the last mission.
  const std::vector<Case> cases = {
      {10, 0, 0, 33, "There is no promotion past Admiral!"},
      {11, 3, 9000, 33, "There is no promotion past Admiral!"},
      {5, 0, 0, 33, "You need to complete 5 more missions with a 75.00% average rating"},
      {5, 3, 8000, 33, "You need to complete 2 more missions with a 67.50% average rating"},
      {5, 2, 20000, 33, "You need to complete 3 more missions with a -8.33% average rating"},
      {5, 2, 20000, 55, "to be promoted."},
      {5, 4, 7000, 33, "To be promoted, you need a 95.00% rating next mission."},
      {1, 1, 9400, 33, "To be promoted, you just need to successfully"},
      {1, 1, 9400, 55, "complete your next mission."},
      {1, 1, 9400, 143, "** Click mouse to continue **"},
      {5, 4, 7000, 121, "** Click mouse to continue **"},
      {3, 0, 0, 0, "PROMOTION STATUS of: Lieutenant Smith "},
  };
  for (const Case& c : cases) {
    const ScreenPlan screen = PromotionStatusScreen(Officer(c.rank, c.missions, c.average, 0));
    std::optional<std::string> text = TextAt(screen, c.row);
    // Lines are placed either at column 0 or centred; the retry finds either placement.
    if (!text) text = TextAt(screen, c.row, kColumnCentred);
    EXPECT_EQ(text, c.text) << c.rank << " " << c.missions << " " << c.average;
  }
}

TEST(PromotionTest, TablesAndNames) {
  EXPECT_EQ(RankName(0), "Crudbucket");
  EXPECT_EQ(RankName(4), "Lt. Commander");
  EXPECT_EQ(RankName(11), "Admiral Emeritus");
  // Two missions at rank 1 matches the table's cadet graduating on his second report.
  EXPECT_EQ(MissionsNeededAtRank(1), 2);
  EXPECT_EQ(MissionsNeededAtRank(2), 3);
  EXPECT_EQ(MissionsNeededAtRank(7), 5);
  EXPECT_EQ(MedalNameLines(21),
            (std::array<std::string, 2>{"Alliance Defense Cross with", "Gold Star"}));
  EXPECT_EQ(MedalNameLines(5), (std::array<std::string, 2>{"Distinguished Service Medal", ""}));
  EXPECT_EQ(WarshipIndex("ZEPPELIN"), 35);
  EXPECT_EQ(WarshipIndex("REPUBLIC"), -1);
  EXPECT_STREQ(kTransferAssignments[1],
               "Guano mining on Aries Maximus, the planet of the giant birds");
}

TEST(PromotionTest, ApplyWritesTheCareerFiles) {
  // Starting from a fresh directory, the first officer enrolled is expected at position 0.
  const ScratchDir scratch("kv_promotion_apply_");
  const fs::path& dir = scratch.Path();
  {
    CCareerFiles files(dir.string());
    files.LoadCareerFiles();
    const int position = files.EnrolOfficer("Smith", "pw");
    ASSERT_EQ(position, 0);
    PersonnelRecord officer = *files.Officer(position);
    // One prior mission at 8000 lets the 7600 report graduate him, as in
    // CadetGraduatesOverTwoReports.
    officer.missionsAtRank = 1;
    officer.average = 8000;
    MissionOutcome outcome = Outcome(7600, Accomplished, 1);
    const ReportResult result =
        ResolveMissionReport(officer, outcome, files.ServiceRecord(), files.Sequence(), nullptr);
    EXPECT_TRUE(ApplyMissionReport(files, position, result));
    // With only one officer enrolled, position 5 holds nobody, so applying there must fail.
    EXPECT_FALSE(ApplyMissionReport(files, 5, result));
  }
  // The inner block ends the first CCareerFiles before a second one loads the same directory, so
  // these checks see only what reached the files.
  CCareerFiles reread(dir.string());
  reread.LoadCareerFiles();
  ASSERT_EQ(reread.Personnel().size(), 1u);
  EXPECT_EQ(reread.Personnel()[0].rank, 2);
  EXPECT_EQ(reread.Personnel()[0].missionsAtRank, 0);
  EXPECT_EQ(reread.Personnel()[0].totalMissions, 1);
  // The entry carries the id assigned at enrolment, not kId, together with the graduation average
  // of 7800.
  EXPECT_EQ(
      reread.ServiceRecord(),
      (std::vector<ServiceEntry>{ServiceEntry{reread.Personnel()[0].id, kSerial, 2, 2, 7800}}));
}

}  // namespace
