// The new-mission set-up: level, length and ship screens and the orders,
// drawn into a fake window's back buffer on the Null backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "career/career_files.h"
#include "career/front_end.h"
#include "career/promotion.h"
#include "core/game_random.h"
#include "core/mission_setup.h"
#include "front_end_fixture.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace fs = std::filesystem;

namespace {

constexpr plat::Colour kGreen = plat::Rgb(0, 255, 0);
constexpr plat::Colour kWhite = plat::Rgb(255, 255, 255);
constexpr plat::Colour kYellow = plat::Rgb(255, 255, 0);
constexpr plat::Colour kRed = plat::Rgb(255, 0, 0);

// Career state written to disk before the front end starts. Each rebuilding pair sets the sequence
// file's counter for one ship index, and nextSerial becomes the next mission serial on file.
struct Officer {
  int rank = 1;
  std::vector<std::pair<int, int>> rebuilding;  // ship, counter
  int nextSerial = 41;
};

class NewMissionTest : public FrontEndFixture {
 protected:
  // SMITH of the given rank logs on and chooses "Continue on to a new mission".
  CFrontEnd& NewMission(const Officer& o) {
    {
      // Kept in a block, so this CCareerFiles is gone before MakeFrontEnd reads the same
      // directory; the front end sees only what was saved.
      CCareerFiles files(dir_.string());
      files.LoadCareerFiles();
      const int position = files.EnrolOfficer("SMITH", "SESAME");
      EXPECT_GE(position, 0);
      // Enrolment gives rank 1, so the rank is overwritten here and only reaches disk through the
      // SavePersonnel below.
      files.Officer(position)->rank = o.rank;
      EXPECT_TRUE(files.SavePersonnel());
      files.Sequence().nextMissionSerial = o.nextSerial;
      for (auto [ship, counter] : o.rebuilding)
        files.Sequence().rebuildCounters[static_cast<std::size_t>(ship)] = counter;
      EXPECT_TRUE(files.SaveSequence());
    }
    MakeFrontEnd().StartLogon();
    Type("SMITH");
    Type("SESAME");
    EXPECT_EQ(fe_->ScreenState(), FrontState::MainMenu);
    // A click on the main menu in small-panel coordinates, which must post exactly one
    // kRunMenuItem command.
    Click(6, 21 + 5);
    EXPECT_EQ(RunPosted(), std::vector<int>{front_cmd::kRunMenuItem});
    return *fe_;
  }

  void Type(const std::string& text) {
    // Each character goes in as a text key, then Enter; RunPosted carries out the commands that
    // posts, so the screen moves on before the next call.
    for (char c : text) fe_->TextKey(c);
    fe_->TextKey(plat::key::Enter);
    RunPosted();
  }

  plat::Point Small(int px, int py) const {
    // Turns small-panel coordinates into window coordinates by adding the panel's origin.
    const plat::Rect p = fe_->PanelRect(FrontPanel::Small);
    return plat::Point{p.x + px, p.y + py};
  }
  void Click(int px, int py) {
    const plat::Point p = Small(px, py);
    fe_->FrontClick(p.x, p.y);
  }
  void Point(int px, int py) {
    const plat::Point p = Small(px, py);
    fe_->FrontPointer(p.x, p.y);
  }
  // A box of the small or large panel, panel coordinates.
  plat::Rect Box(FrontPanel panel, int px, int py, int w, int h = 17) const {
    // The height defaults to 17, the height of the level and length boxes.
    const plat::Rect p = fe_->PanelRect(panel);
    return plat::Rect{p.x + px, p.y + py, w, h};
  }
  int CountColour(const plat::Rect& r, plat::Colour c) {
    int n = 0;
    for (int y = r.y; y < r.Bottom(); ++y)
      for (int x = r.x; x < r.Right(); ++x) n += host_.BackBuffer().GetPixel(x, y) == c;
    return n;
  }
  std::int32_t SerialOnFile() const {
    // Reads the serial afresh from disk rather than from the front end's copy, so it shows only
    // what was saved.
    CCareerFiles files(dir_.string());
    files.LoadCareerFiles();
    return files.Sequence().nextMissionSerial;
  }

  // The point of a length choice and of a warship on their screens.
  static constexpr int kLengthColumn[3] = {0, 100, 200};
  static plat::Point ShipPoint(int ship) {
    // Twelve ships per column, with columns 119 wide and rows 14 tall starting at y 14. For
    // example, ship 35 is column 2, row 11: x 2*119+5 = 243, y 14*12+3 = 171.
    return plat::Point{(ship / 12) * 119 + 5, 14 * (ship % 12 + 1) + 3};
  }
};

// --- the way to the orders, and the random draws ----------------------------------

struct SetupCase {
  const char* what;
  int rank;
  int level;  // chosen on the level screen (a Cadet gets 1)
  // Index into kLengthColumn, 0 to 2.
  int length;
  int ship;  // chosen on the ship screen (a Cadet gets the training vessel)
  int seed;
  // The kill quota is GameRand() % 10 plus this, so 50 gives 50 to 59.
  int quotaBase;
  const char* shipName;
  const char* title;
  // The number of starbases the orders must print, as StarbasesAtLevel gives for the case's level.
  int starbases;
};

class SetupFlow : public NewMissionTest, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(SetupFlow, DrawsInOrderAndWritesTheOrders) {
  const SetupCase& c = GetParam();
  CFrontEnd& fe = NewMission(Officer{c.rank, {}, 41});
  EXPECT_EQ(host_.lastItem, CFrontEnd::kItemNewMission);
  // A Cadet skips the level screen and goes straight to lengths.
  if (c.rank == 1) {
    EXPECT_EQ(fe.ScreenState(), FrontState::Length);
  } else {
    EXPECT_EQ(fe.ScreenState(), FrontState::Level);
    // Level boxes are 17 wide from x 0, so level 3 is clicked at x 37.
    Click(17 * (c.level - 1) + 3, 20);
    EXPECT_EQ(fe.ScreenState(), FrontState::Length);
  }
  EXPECT_TRUE(host_.Shown("Your mission will be at level " + std::to_string(c.level)));
  EXPECT_EQ(SerialOnFile(), 41);

  // What the set-up must draw, by hand, in the order of the set-up.
  GameSrand(static_cast<std::uint32_t>(c.seed));
  // Replays the set-up's draws in its order: quota, star, numeral and date, which falls in 10 to
  // 64. The fifth value is the one the set-up must leave next.
  const int quota = GameRand() % 10 + c.quotaBase;
  const int star = GameRand() % 8;
  const int numeral = GameRand() % 6;
  const int date = GameRand() % 55 + 10;
  const int afterward = GameRand();

  // Reseeded so the front end's draws start from the same point as the replay.
  GameSrand(static_cast<std::uint32_t>(c.seed));
  Click(kLengthColumn[c.length] + 10, 90);
  if (c.rank == 1) {
    EXPECT_EQ(fe.ScreenState(), FrontState::Orders);
  } else {
    EXPECT_EQ(fe.ScreenState(), FrontState::Ship);
    EXPECT_EQ(SerialOnFile(), 41);  // nothing taken before the ship
    const plat::Point at = ShipPoint(c.ship);
    Click(at.x, at.y);
    EXPECT_EQ(fe.ScreenState(), FrontState::Orders);
  }
  EXPECT_EQ(GameRand(), afterward);  // exactly four draws

  static const char* const kStars[] = {"ANTARES", "SIRIUS", "RIGEL",  "DENEB",
                                       "PROCYON", "ALTAIR", "MENGEN", "SALAYNA"};
  static const char* const kNumerals[] = {"I", "II", "III", "IV", "V", "VI"};
  // For example, star 2 and numeral 3 give "RIGEL IV"; the two tables must keep the order of
  // starIndex and numeralIndex.
  const std::string region = std::string(kStars[star]) + " " + kNumerals[numeral];
  EXPECT_EQ(fe.NewMissionLevel(), c.level);
  EXPECT_EQ(fe.NewMissionKillQuota(), quota);
  EXPECT_EQ(fe.PreparedMission().days, MissionDays(quota, c.level));
  // The deadline is the mission's days times 100.
  EXPECT_EQ(fe.NewMissionDeadline(), MissionDays(quota, c.level) * 100);
  EXPECT_EQ(fe.PreparedMission().starIndex, star);
  EXPECT_EQ(fe.PreparedMission().numeralIndex, numeral);
  EXPECT_EQ(fe.NewMissionRegionName(), region);
  EXPECT_EQ(fe.NewMissionShipName(), c.shipName);
  // A Cadet's ship is index 36, one past the 36 warships (0 to 35) of the ship screen.
  EXPECT_EQ(fe.PreparedMission().shipIndex, c.rank == 1 ? 36 : c.ship);
  EXPECT_EQ(fe.NewMissionSerial(), 41);
  EXPECT_EQ(fe.PreparedMission().ordersDate, date);
  // The serial is taken once the orders exist: 41 is used and 42 is on file and in memory.
  EXPECT_EQ(SerialOnFile(), 42);
  EXPECT_EQ(fe.Career().Sequence().nextMissionSerial, 42);

  EXPECT_EQ(fe.Panels().SelectedPanel(), FrontPanel::Large);
  EXPECT_TRUE(host_.Shown("KORVATH COMMAND - UNITED GALACTIC ALLIANCE"));
  EXPECT_TRUE(host_.Shown(" ORDERS FOR: "));
  EXPECT_TRUE(host_.Shown(c.title));
  // The date prints with "00.0" after it, so 37 shows as "3700.0".
  EXPECT_TRUE(host_.Shown(std::to_string(date) + "00.0"));
  EXPECT_TRUE(host_.Shown(std::string("U.G.A.S. ") + c.shipName + " "));
  EXPECT_TRUE(host_.Shown(" " + region + " "));
  EXPECT_TRUE(host_.Shown(" " + std::to_string(MissionDays(quota, c.level)) + " "));
  EXPECT_TRUE(host_.Shown(" " + std::to_string(c.starbases) + " "));
  EXPECT_TRUE(host_.Shown("starbases located in your region."));
  EXPECT_TRUE(host_.Shown("** Click mouse to continue **"));
  // Heading red, the officer white, the click line yellow.
  EXPECT_GT(CountColour(Box(FrontPanel::Large, 0, 0, 531), kRed), 0);
  EXPECT_GT(CountColour(Box(FrontPanel::Large, 116, 21, 280), kWhite), 0);
  EXPECT_GT(CountColour(Box(FrontPanel::Large, 0, 280, 531), kYellow), 0);
  // Green text is expected in the body of the orders below the officer line.
  EXPECT_GT(CountColour(Box(FrontPanel::Large, 14, 42, 400), kGreen), 0);

  // A click asks the window to start it, once.
  host_.posted.clear();
  const plat::Point p = Small(20, 20);
  fe.FrontClick(p.x, p.y);
  // The second click must post nothing more.
  fe.FrontClick(p.x, p.y);
  EXPECT_EQ(host_.posted, std::vector<int>{front_cmd::kStartNewMission});
  // The command's numeric value is fixed here, so any change to it fails this test.
  EXPECT_EQ(front_cmd::kStartNewMission, 57600);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetupFlow,
    ::testing::Values(
        SetupCase{"CadetShort", 1, 1, 0, -1, 7, 50, "REPUBLIC", "Cadet SMITH", 6},
        SetupCase{"CadetLong", 1, 1, 2, -1, 99, 70, "REPUBLIC", "Cadet SMITH", 6},
        SetupCase{"RankFourMedium", 4, 3, 1, 5, 123, 60, "CHALLENGER", "Lt. Commander SMITH", 5},
        SetupCase{"AdmiralLevelTen", 10, 10, 2, 35, 4, 70, "ZEPPELIN", "Admiral SMITH", 2},
        SetupCase{"EmeritusFirstShip", 11, 8, 0, 0, 31, 50, "APOLLO", "Admiral Emeritus SMITH", 2}),
    [](const auto& param) { return std::string(param.param.what); });

// Starbases fall from 6 at level 1 to 2 from level 8 on.
TEST(StarbasesOnTheOrders, ByLevel) {
  const int expected[] = {6, 5, 5, 4, 4, 3, 3, 2, 2, 2};
  for (int level = 1; level <= 10; ++level)
    EXPECT_EQ(StarbasesAtLevel(level), expected[level - 1]) << level;
}

// --- level screen -------------------------------------------------------------------

TEST_F(NewMissionTest, LevelsUpToTheRank) {
  struct Case {
    int rank, levels;
  };
  // Rank 11 offers no more than 10 levels.
  for (const Case& c : {Case{2, 2}, Case{4, 4}, Case{10, 10}, Case{11, 10}}) {
    SCOPED_TRACE(c.rank);
    // A fresh fixture for each case, so each officer enrols into an empty directory.
    TearDown();
    SetUp();
    // Cleared so Shown sees only this case's text.
    host_.texts.clear();
    CFrontEnd& fe = NewMission(Officer{c.rank, {}, 1});
    EXPECT_EQ(fe.ScreenState(), FrontState::Level);
    EXPECT_TRUE(host_.Shown("Select Mission Level (1=easy to 10=hard.)"));
    for (int level = 1; level <= 10; ++level) {
      // The box starts at y 20 to stay clear of the title's descenders. Digits beyond the rank
      // must be neither shown nor drawn.
      EXPECT_EQ(host_.Shown(std::to_string(level)), level <= c.levels) << level;
      // Below the title's descenders.
      EXPECT_EQ(CountColour(Box(FrontPanel::Small, 17 * (level - 1), 20, 17, 14), kWhite) > 0,
                level <= c.levels)
          << level;
    }
  }
}

TEST_F(NewMissionTest, LevelHitBoxes) {
  CFrontEnd& fe = NewMission(Officer{4, {}, 1});
  struct Case {
    int px, py, level;
  };
  // Level n spans x 17(n-1) to 17n-1 and y 17 to 34. At rank 4, x 68 would be level 5, which is
  // not offered, so it gives -1.
  const Case cases[] = {{0, 17, 1},   {16, 34, 1}, {17, 20, 2}, {67, 20, 4},
                        {68, 20, -1}, {0, 16, -1}, {0, 35, -1}, {-1, 20, -1}};
  for (const Case& c : cases) {
    const plat::Point p = Small(c.px, c.py);
    EXPECT_EQ(fe.NewMissionScreens().Levels().LevelAt(p.x, p.y), c.level) << c.px << "," << c.py;
  }
}

TEST_F(NewMissionTest, PointedLevelIsYellow) {
  CFrontEnd& fe = NewMission(Officer{4, {}, 1});
  for (int level : {3, 1, 4}) {
    // x 17(level-1)+4 and y 25 lie inside that level's box.
    Point(17 * (level - 1) + 4, 25);
    EXPECT_EQ(fe.NewMissionScreens().Levels().Highlight(), level);
    for (int l = 1; l <= 4; ++l)
      EXPECT_EQ(CountColour(Box(FrontPanel::Small, 17 * (l - 1), 17, 17), kYellow) > 0, l == level)
          << level << " " << l;
  }
  // Inside the ABORT box, which spans x 100 to 180 and y 188 to 210.
  Point(110, 195);
  EXPECT_EQ(fe.NewMissionScreens().Levels().Highlight(), kAbortChoice);
  EXPECT_EQ(CountColour(Box(FrontPanel::Small, 51, 17, 17), kYellow), 0);
  EXPECT_GT(CountColour(Box(FrontPanel::Small, 100, 188, 80), kYellow), 0);
  // Outside every box, so nothing is highlighted and ABORT loses its yellow.
  Point(300, 100);
  EXPECT_EQ(fe.NewMissionScreens().Levels().Highlight(), -1);
  EXPECT_EQ(CountColour(Box(FrontPanel::Small, 100, 188, 80), kYellow), 0);
}

// --- ABORT ----------------------------------------------------------------------------

struct AbortCase {
  const char* what;
  int rank;
  int screens;  // choices made before ABORT: 0 level, 1 length, 2 ship
};

class AbortFlow : public NewMissionTest, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(AbortFlow, BackToTheMainMenuWithNothingDrawn) {
  const AbortCase& c = GetParam();
  CFrontEnd& fe = NewMission(Officer{c.rank, {}, 9});
  // Only the kill quota can have been drawn before ABORT: the value after
  // the draws the screens should have made.
  const int drawn = c.screens >= 2 ? 1 : 0;
  GameSrand(5);
  for (int i = 0; i < drawn; ++i) GameRand();
  const int expectedNext = GameRand();

  GameSrand(5);
  int choices = c.screens;
  // The decrement happens only when the test runs. For a Cadet the rank check stops it, so no
  // level click is spent.
  if (c.rank > 1 && choices-- > 0) Click(3, 20);
  if (choices-- > 0) Click(10, 90);
  const FrontState kReached[] = {FrontState::Level, FrontState::Length, FrontState::Ship};
  // For an officer, the screen reached is indexed by the number of choices made; a Cadet is always
  // on lengths.
  EXPECT_EQ(fe.ScreenState(), c.rank > 1 ? kReached[c.screens] : FrontState::Length);
  // Inside the ABORT box of whichever screen is up.
  Click(140, 200);
  EXPECT_EQ(fe.ScreenState(), FrontState::MainMenu);
  EXPECT_EQ(fe.Panels().SelectedPanel(), FrontPanel::Small);
  EXPECT_TRUE(host_.Shown("SELECT AN OPTION:"));
  // ABORT takes no serial from the sequence file.
  EXPECT_EQ(SerialOnFile(), 9);
  EXPECT_EQ(GameRand(), expectedNext);
}

INSTANTIATE_TEST_SUITE_P(Cases, AbortFlow,
                         ::testing::Values(AbortCase{"CadetLength", 1, 0}, AbortCase{"Level", 5, 0},
                                           AbortCase{"Length", 5, 1}, AbortCase{"Ship", 5, 2}),
                         [](const auto& param) { return std::string(param.param.what); });

// --- length and ship screens ------------------------------------------------------------

TEST_F(NewMissionTest, LengthAndAbortHitBoxes) {
  CFrontEnd& fe = NewMission(Officer{1, {}, 1});
  ASSERT_EQ(fe.ScreenState(), FrontState::Length);
  struct Case {
    int px, py, length;
    bool abort;
  };
  // Length boxes span x 0 to 80, 100 to 180 and 200 to 280, all at y 85 to 102. Both edges are
  // inside. ABORT spans x 100 to 180 and y 188 to 210.
  const Case cases[] = {
      {0, 85, 0, false},    {80, 102, 0, false},   {81, 90, -1, false},   {100, 90, 1, false},
      {180, 90, 1, false},  {200, 90, 2, false},   {280, 90, 2, false},   {281, 90, -1, false},
      {0, 84, -1, false},   {0, 103, -1, false},   {100, 188, -1, true},  {180, 210, -1, true},
      {99, 200, -1, false}, {181, 200, -1, false}, {140, 187, -1, false}, {140, 211, -1, false},
  };
  for (const Case& c : cases) {
    const plat::Point p = Small(c.px, c.py);
    EXPECT_EQ(fe.NewMissionScreens().Lengths().LengthAt(p.x, p.y), c.length) << c.px << "," << c.py;
    EXPECT_EQ(fe.NewMissionScreens().Lengths().AbortAt(p.x, p.y), c.abort) << c.px << "," << c.py;
  }
}

TEST_F(NewMissionTest, ShipHitBoxes) {
  CFrontEnd& fe = NewMission(Officer{3, {}, 1});
  struct Case {
    int px, py, ship;
  };
  // Ship boxes are 119 by 14 from y 14, twelve rows per column, with the last column ending at x
  // 356.
  const Case cases[] = {{0, 14, 0},    {118, 27, 0},   {118, 28, 1},  {0, 181, 11},
                        {119, 14, 12}, {237, 181, 23}, {238, 14, 24}, {356, 181, 35},
                        {0, 13, -1},   {0, 182, -1},   {357, 50, -1}, {-1, 50, -1}};
  for (const Case& c : cases) {
    const plat::Point p = Small(c.px, c.py);
    EXPECT_EQ(fe.NewMissionScreens().Ships().ShipAt(p.x, p.y), c.ship) << c.px << "," << c.py;
  }
}

TEST_F(NewMissionTest, ShipsInTheYardAreRedAndCannotBeChosen) {
  // Ships 3 and 20 are in the yard with counters 2 and 7.
  CFrontEnd& fe = NewMission(Officer{3, {{3, 2}, {20, 7}}, 1});
  Click(3, 20);
  Click(10, 90);
  ASSERT_EQ(fe.ScreenState(), FrontState::Ship);
  EXPECT_TRUE(host_.Shown("INVINCIBLE CLASS HEAVY CRUISERS"));
  EXPECT_TRUE(host_.Shown("BISMARCK(2)"));
  EXPECT_TRUE(host_.Shown("MIDWAY(7)"));
  // Shown matches whole drawn strings: a ship in the yard is drawn only with its counter in
  // brackets.
  EXPECT_FALSE(host_.Shown("BISMARCK"));
  EXPECT_TRUE(host_.Shown("BRITANNIA"));
  // Title white inverse: a white box.
  EXPECT_GT(CountColour(Box(FrontPanel::Small, 60, 0, 237, 14), kWhite), 100);

  // The three ship columns of 119 pixels each.
  const int w = 357;
  // The lines are 14 pixels apart but the glyphs are taller: look below
  // the descenders of the line above.
  const plat::Rect bismarck = Box(FrontPanel::Small, 0, 14 * 4 + 4, 118, 10);
  const plat::Rect britannia = Box(FrontPanel::Small, 0, 14 * 5 + 4, 118, 10);
  // Ship 20 is column 1, row 8, so x starts 12 pixels into the second column and the line is 14*9.
  const plat::Rect midway = Box(FrontPanel::Small, w / 3 + 12, 14 * 9 + 4, 100, 10);
  EXPECT_GT(CountColour(bismarck, kRed), 0);
  EXPECT_EQ(CountColour(bismarck, kGreen), 0);
  EXPECT_GT(CountColour(midway, kRed), 0);
  EXPECT_GT(CountColour(britannia, kGreen), 0);

  // Pointing at a red ship highlights nothing; at a green one, white.
  plat::Point at = ShipPoint(3);
  Point(at.x, at.y);
  EXPECT_EQ(fe.NewMissionScreens().Ships().Highlight(), -1);
  EXPECT_EQ(CountColour(bismarck, kWhite), 0);
  at = ShipPoint(4);
  Point(at.x, at.y);
  EXPECT_EQ(fe.NewMissionScreens().Ships().Highlight(), 4);
  EXPECT_GT(CountColour(britannia, kWhite), 0);
  EXPECT_EQ(CountColour(britannia, kGreen), 0);

  // A click on a ship in the yard does nothing.
  at = ShipPoint(20);
  // Clicks on ships 20 and 3, both in the yard.
  Click(at.x, at.y);
  at = ShipPoint(3);
  Click(at.x, at.y);
  EXPECT_EQ(fe.ScreenState(), FrontState::Ship);
  // No orders were made, so the serial on file is still 1.
  EXPECT_EQ(SerialOnFile(), 1);
  at = ShipPoint(4);
  Click(at.x, at.y);
  EXPECT_EQ(fe.ScreenState(), FrontState::Orders);
  EXPECT_EQ(fe.NewMissionShipName(), "BRITANNIA");
  // Choosing a free ship makes the orders and takes serial 1.
  EXPECT_EQ(SerialOnFile(), 2);
}

}  // namespace
