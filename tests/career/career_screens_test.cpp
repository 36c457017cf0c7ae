// The game options, credits, saved missions and personnel list screens,
// driven through a fake window as the main window would drive them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "career/career_files.h"
#include "career/front_end.h"
#include "core/saved_mission.h"
#include "fake_front_end_host.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "screens_fixture.h"

namespace fs = std::filesystem;

namespace {

// Drives the options, credits, saved missions and personnel list screens of a logged-on officer
// with clicks and pointer moves, then checks four things: the screen state, the texts the fake
// window recorded, the colours in the back buffer, and what reached the game directory. Pattern
// builds an options set whose flags alternate, so a flipped flag stands out from its neighbours.
// Parameterised suites run one click test per option. Table-driven suites pin every edge of the
// option rows, the DONE and ABORT boxes and the personnel buttons.
GameOptions Pattern() {
  GameOptions o;
  // i % 2 gives 0, 1, 0, 1 and so on, so even options start clear and odd ones set; the tests
  // below derive each option's starting value from the same parity.
  for (int i = 0; i < kGameOptionCount; ++i) o.flags[static_cast<std::size_t>(i)] = i % 2;
  return o;
}

// --- game options ------------------------------------------------------------------

class OptionClicks : public CareerScreensTest, public ::testing::WithParamInterface<int> {};

// Runs once per option index from the instantiation below; both the option's row and its starting
// value follow from that index.
TEST_P(OptionClicks, AClickFlipsTheOptionAndDoneSavesIt) {
  const int option = GetParam();
  PutOfficers({"HALE"}, Pattern());
  LogOn("HALE");
  ChooseMenuItem(CFrontEnd::kItemOptions);
  ASSERT_EQ(fe_->ScreenState(), FrontState::Options);
  EXPECT_TRUE(host_.Shown("KORVATH DELUXE : Game Options"));
  EXPECT_TRUE(host_.Shown(GameOptionLabel(option)));

  // Option rows are 17 pixels apart, starting at row 30 of the large panel: option 3 starts at 30
  // + 51 = 81.
  const int row = 30 + 17 * option;
  // Matches Pattern's parity, so odd options start set.
  const bool wasSet = option % 2 == 1;
  // Set options show a mark at column 32 and a white label; clear ones no
  // mark and a red label.
  EXPECT_EQ(CountColour(LargeBand(32, 56, row), kGreen) > 0, wasSet);
  EXPECT_EQ(CountColour(LineCore(70, 300, row), kWhite) > 0, wasSet);
  EXPECT_EQ(CountColour(LineCore(70, 300, row), kRed) > 0, !wasSet);

  // Clicks 8 rows into the option's 17-row band.
  ClickLarge(100, row + 8);
  // The flag in memory flips at once, and the screen stays on Options.
  EXPECT_EQ(fe_->Career().Options().Raw(option), !wasSet);
  EXPECT_EQ(fe_->ScreenState(), FrontState::Options);
  EXPECT_EQ(CountColour(LargeBand(32, 56, row), kGreen) > 0, !wasSet);
  // The pointer was never moved, so nothing is yellow: the colour says the flag.
  EXPECT_EQ(CountColour(LineCore(70, 300, row), kRed) > 0, wasSet);

  // Not written until DONE.
  {
    // A separate reader of the same directory still finds the untouched Pattern, so the click
    // alone wrote nothing to disk.
    CCareerFiles files(dir_.string());
    ASSERT_TRUE(files.LoadOptions(0));
    EXPECT_EQ(files.Options(), Pattern());
  }
  // DONE sits near the bottom of the large panel: with its 295-pixel height, the hit table below
  // puts DONE on rows 265 to 294, and h - 10 = 285 falls inside.
  const int h = fe_->PanelRect(FrontPanel::Large).h;
  ClickLarge(265, h - 10);
  EXPECT_EQ(fe_->ScreenState(), FrontState::MainMenu);
  CCareerFiles files(dir_.string());
  ASSERT_TRUE(files.LoadOptions(0));
  GameOptions expected = Pattern();
  // In the saved file, only the clicked flag differs from Pattern.
  expected.flags[static_cast<std::size_t>(option)] = wasSet ? 0 : 1;
  EXPECT_EQ(files.Options(), expected);
}

// Range is half-open, giving one test for each index from 0 to kGameOptionCount - 1.
INSTANTIATE_TEST_SUITE_P(EveryOption, OptionClicks, ::testing::Range(0, kGameOptionCount));

TEST_F(CareerScreensTest, DoneWritesTheOptionsFileEvenWhenNothingChanged) {
  PutOfficers({"HALE"}, Pattern());
  LogOn("HALE");
  const fs::path file = dir_ / "0.opt";
  // The file is removed first, so the test proves that DONE creates it rather than leaving an old
  // copy in place.
  fs::remove(file);
  ChooseMenuItem(CFrontEnd::kItemOptions);
  const int h = fe_->PanelRect(FrontPanel::Large).h;
  ClickLarge(265, h - 10);
  EXPECT_EQ(fe_->ScreenState(), FrontState::MainMenu);
  ASSERT_TRUE(fs::exists(file));
  CCareerFiles files(dir_.string());
  ASSERT_TRUE(files.LoadOptions(0));
  EXPECT_EQ(files.Options(), Pattern());
}

TEST_F(CareerScreensTest, PointingAtAnOptionTurnsItYellow) {
  PutOfficers({"HALE"}, Pattern());
  LogOn("HALE");
  ChooseMenuItem(CFrontEnd::kItemOptions);
  // Option 4's row starts at 30 + 68 = 98, and the pointer sits 8 rows into it.
  const plat::Point at = Large(100, 30 + 17 * 4 + 8);
  fe_->FrontPointer(at.x, at.y);
  EXPECT_EQ(fe_->OptionsScreen().Highlight(), 4);
  EXPECT_GT(CountColour(LineCore(70, 300, 30 + 17 * 4), kYellow), 0);
  // Only the option under the pointer turns yellow; option 5, just below, does not.
  EXPECT_EQ(CountColour(LineCore(70, 300, 30 + 17 * 5), kYellow), 0);
  // Moving onto option 6 drops option 4's highlight, and option 4 goes back to red because Pattern
  // leaves even options clear.
  const plat::Point away = Large(100, 30 + 17 * 6 + 8);
  fe_->FrontPointer(away.x, away.y);
  EXPECT_EQ(CountColour(LineCore(70, 300, 30 + 17 * 4), kYellow), 0);
  EXPECT_GT(CountColour(LineCore(70, 300, 30 + 17 * 4), kRed), 0);
}

// One row of the hit table: a point in large panel pixels, the option it should hit (-1 for none),
// and whether it lies in the DONE box.
struct OptionsHit {
  int px, py;
  int option;
  bool done;
};

class OptionsHitBoxes : public CareerScreensTest,
                        public ::testing::WithParamInterface<OptionsHit> {};

TEST_P(OptionsHitBoxes, PointsAtTheRightChoice) {
  PutOfficers({"HALE"}, Pattern());
  LogOn("HALE");
  const OptionsHit& c = GetParam();
  const plat::Point at = Large(c.px, c.py);
  EXPECT_EQ(fe_->OptionsScreen().OptionAt(at.x, at.y), c.option);
  EXPECT_EQ(fe_->OptionsScreen().DoneAt(at.x, at.y), c.done);
}

// The edges: option 0 spans rows 30 to 46 and option 1 starts at 47. Columns 0 to 530 count, and
// column -1 or 531 hits nothing. Option 12 is hit, but option 13's row is not. DONE covers rows
// 265 to 294.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionsHitBoxes,
    ::testing::Values(OptionsHit{100, 29, -1, false}, OptionsHit{100, 30, 0, false},
                      OptionsHit{100, 46, 0, false}, OptionsHit{100, 47, 1, false},
                      OptionsHit{0, 30 + 17 * 12, 12, false},
                      OptionsHit{530, 30 + 17 * 12 + 16, 12, false},
                      OptionsHit{100, 30 + 17 * 13, -1, false}, OptionsHit{-1, 40, -1, false},
                      OptionsHit{531, 40, -1, false}, OptionsHit{265, 264, -1, false},
                      OptionsHit{265, 265, -1, true}, OptionsHit{0, 294, -1, true},
                      OptionsHit{265, 295, -1, false}));

// --- credits ---------------------------------------------------------------------

TEST_F(CareerScreensTest, CreditsNameThisProjectAndAClickReturnsToTheMenu) {
  PutOfficers({"HALE"}, Pattern());
  LogOn("HALE");
  ChooseMenuItem(CFrontEnd::kItemCredits);
  EXPECT_EQ(fe_->ScreenState(), FrontState::Credits);
  EXPECT_EQ(fe_->Panels().SelectedPanel(), FrontPanel::Large);
  EXPECT_TRUE(host_.Shown(" KORVATH DELUXE "));
  EXPECT_TRUE(host_.Shown("the Korvath Deluxe"));
  EXPECT_TRUE(host_.Shown("developers"));
  EXPECT_TRUE(host_.Shown("** Click mouse to continue **"));
  const int h = fe_->PanelRect(FrontPanel::Large).h;
  EXPECT_GT(CountColour(LargeBand(100, 430, h - 17), kYellow), 0);
  // Any click leaves the credits, here one near the panel's top-left corner, and the menu goes
  // back to the small panel.
  ClickLarge(5, 5);
  EXPECT_EQ(fe_->ScreenState(), FrontState::MainMenu);
  EXPECT_EQ(fe_->Panels().SelectedPanel(), FrontPanel::Small);
}

// --- saved missions ------------------------------------------------------------------

void WriteSave(const fs::path& path, std::int32_t level, std::size_t bytes = kSavedMissionBytes) {
  // Writes a zero-filled file of the given size, with level stored low byte first in its first
  // four bytes; level 3 gives 03 00 00 00, and a file shorter than four bytes keeps only the level
  // bytes that fit.
  std::vector<char> data(bytes, 0);
  for (int i = 0; i < 4 && static_cast<std::size_t>(i) < bytes; ++i)
    data[static_cast<std::size_t>(i)] = static_cast<char>((level >> (8 * i)) & 0xff);
  std::ofstream out(path, std::ios::binary);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

TEST_F(CareerScreensTest, SavedMissionsListTheOfficersSavesAndAClickResumes) {
  PutOfficers({"HALE", "MORROW"}, Pattern());
  // HALE's saves end in .0 and are listed. Two files are left out: other.1, another officer's
  // save, and broken.0, whose 10 bytes are too short for a saved mission.
  WriteSave(dir_ / "alpha.0", 1);
  WriteSave(dir_ / "bravo.0", 3);
  WriteSave(dir_ / "other.1", 1);       // another officer's
  WriteSave(dir_ / "broken.0", 1, 10);  // not a saved mission
  LogOn("HALE");
  ChooseMenuItem(CFrontEnd::kItemSavedMissions);
  ASSERT_EQ(fe_->ScreenState(), FrontState::SavedMissions);
  EXPECT_TRUE(host_.Shown("These are your currently saved games:"));
  // Only the two valid saves are listed, each shown without its suffix and with the rank read from
  // its first four bytes.
  ASSERT_EQ(fe_->SavedMissionsScreen().Missions().size(), 2u);
  EXPECT_TRUE(host_.Shown("alpha (rank 1)"));
  EXPECT_TRUE(host_.Shown("bravo (rank 3)"));
  EXPECT_FALSE(host_.Shown("other (rank 1)"));
  EXPECT_FALSE(host_.Shown("broken (rank 1)"));
  // A Cadet: the level-1 save in white, the level-3 one in red.
  EXPECT_GT(CountColour(LargeBand(0, 531, 40), kWhite), 0);
  EXPECT_EQ(CountColour(LargeBand(0, 531, 40), kRed), 0);
  // List lines are 17 rows apart starting at row 40, so alpha is on row 40 and bravo on row 57.
  EXPECT_GT(CountColour(LargeBand(0, 531, 57), kRed), 0);

  // The pointer sits 8 rows into bravo's line, which is list index 1.
  const plat::Point over = Large(265, 57 + 8);
  fe_->FrontPointer(over.x, over.y);
  EXPECT_EQ(fe_->SavedMissionsScreen().Highlight(), 1);
  EXPECT_GT(CountColour(LargeBand(0, 531, 57), kYellow), 0);

  // Sounds are cleared so that only the click's sound 1 is checked.
  host_.sounds.clear();
  fe_->FrontClick(over.x, over.y);
  // Resuming is a command posted to the window, not something the screen does itself; the chosen
  // name keeps its suffix.
  ASSERT_EQ(host_.posted, std::vector<int>{front_cmd::kResumeSavedMission});
  EXPECT_EQ(host_.sounds, std::vector<int>{1});
  EXPECT_EQ(fe_->ChosenSaveName(), "bravo.0");
  // A second click posts nothing more while the first command is still pending.
  fe_->FrontClick(over.x, over.y);
  EXPECT_EQ(host_.posted.size(), 1u);
}

TEST_F(CareerScreensTest, SavedMissionsAbortReturnsToTheMenu) {
  PutOfficers({"HALE"}, Pattern());
  LogOn("HALE");
  ChooseMenuItem(CFrontEnd::kItemSavedMissions);
  EXPECT_TRUE(fe_->SavedMissionsScreen().Missions().empty());
  const int h = fe_->PanelRect(FrontPanel::Large).h;
  // ABORT's 17-row band starts 30 rows above the panel's bottom. The point is 8 rows into it; 9
  // rows up lies one row above the band, and 17 rows down lies below it.
  const plat::Point abort = Large(265, h - 30 + 8);
  EXPECT_TRUE(fe_->SavedMissionsScreen().AbortAt(abort.x, abort.y));
  EXPECT_FALSE(fe_->SavedMissionsScreen().AbortAt(abort.x, abort.y + 17));
  EXPECT_FALSE(fe_->SavedMissionsScreen().AbortAt(abort.x, abort.y - 9));
  // With no saves, even the first list line hits nothing.
  EXPECT_EQ(fe_->SavedMissionsScreen().MissionAt(abort.x, Large(0, 45).y), -1);
  fe_->FrontClick(abort.x, abort.y);
  EXPECT_EQ(fe_->ScreenState(), FrontState::MainMenu);
  // Aborting posts no command to the window.
  EXPECT_TRUE(host_.posted.empty());
}

// --- personnel list --------------------------------------------------------------------

TEST_F(CareerScreensTest, PersonnelListPagesByFour) {
  PutOfficers({"ABLE", "BAKER", "CHASE", "DRAKE", "EVANS"}, Pattern());
  LogOn("ABLE");
  // The window opens the list for the menu's personnel item.
  fe_->PersonnelScreen().Open();
  ASSERT_EQ(fe_->ScreenState(), FrontState::Personnel);
  EXPECT_TRUE(host_.Shown("List of Korvath Personnel"));
  for (const char* n : {"ABLE", "BAKER", "CHASE", "DRAKE", "EVANS"}) EXPECT_TRUE(host_.Shown(n));
  EXPECT_TRUE(host_.Shown("  5"));
  EXPECT_TRUE(host_.Shown("  0.00%"));
  // Lines beyond the last officer stay blank.
  EXPECT_EQ(CountColour(LargeBand(0, 531, 66 + 22 * 5), kGreen), 0);
  EXPECT_GT(CountColour(LargeBand(0, 531, 66 + 22 * 4), kGreen), 0);
  // LineAt returns the list index of the officer shown on a line, as the check after paging
  // confirms.
  EXPECT_EQ(fe_->PersonnelScreen().LineAt(Large(10, 66 + 22 * 4).x, Large(10, 66 + 22 * 4).y), 4);
  EXPECT_EQ(fe_->PersonnelScreen().LineAt(Large(10, 66 + 22 * 5).x, Large(10, 66 + 22 * 5).y), -1);

  // All three buttons sit on row 285: UP at column 10, DOWN at 100 and DONE at 200.
  ClickLarge(100, 285);  // DOWN
  // DOWN moves four officers on, so EVANS, the fifth, heads the page.
  EXPECT_EQ(fe_->PersonnelScreen().FirstShown(), 4);
  EXPECT_EQ(fe_->PersonnelScreen().LineAt(Large(10, 66).x, Large(10, 66).y), 4);
  ClickLarge(100, 285);  // DOWN again: no further than the last officer
  EXPECT_EQ(fe_->PersonnelScreen().FirstShown(), 4);
  // UP moves four back and stops at 0; the second UP below leaves it there.
  ClickLarge(10, 285);  // UP
  EXPECT_EQ(fe_->PersonnelScreen().FirstShown(), 0);
  ClickLarge(10, 285);
  EXPECT_EQ(fe_->PersonnelScreen().FirstShown(), 0);
  ClickLarge(200, 285);  // DONE
  EXPECT_EQ(fe_->ScreenState(), FrontState::MainMenu);
}

// A point in large panel pixels and the button it should hit, -1 for none.
struct ButtonHit {
  int px, py;
  int button;
};

class PersonnelButtons : public CareerScreensTest,
                         public ::testing::WithParamInterface<ButtonHit> {};

TEST_P(PersonnelButtons, LaterButtonWinsWhereBoxesOverlap) {
  PutOfficers({"ABLE"}, Pattern());
  LogOn("ABLE");
  const ButtonHit& c = GetParam();
  const plat::Point at = Large(c.px, c.py);
  EXPECT_EQ(fe_->PersonnelScreen().ButtonAt(at.x, at.y), c.button);
}

// UP covers columns 0 to 64, DOWN runs from 65 to at least 149, and DONE from 150 to 240. Rows 278
// to 300 count, and rows 277 and 301 hit nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, PersonnelButtons,
    ::testing::Values(ButtonHit{0, 278, kButtonUp}, ButtonHit{64, 290, kButtonUp},
                      ButtonHit{65, 290, kButtonDown}, ButtonHit{149, 300, kButtonDown},
                      ButtonHit{150, 290, kButtonDone}, ButtonHit{240, 290, kButtonDone},
                      ButtonHit{241, 290, -1}, ButtonHit{10, 277, -1}, ButtonHit{10, 301, -1}));

}  // namespace
