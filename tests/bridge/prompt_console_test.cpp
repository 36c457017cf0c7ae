// The prompt console: the message area's rules, the numeric pad, cancelling,
// the routing of picks, the console's own commands and the time step.
#include <filesystem>
#include <string>

#include "bridge_fixture.h"
#include "platform/keys.h"
#include "tests/support/scratch_dir.h"
#include "ui/numeric_pad.h"

namespace fs = std::filesystem;

namespace {

constexpr plat::Colour kGrey = plat::Rgb(200, 200, 200);
constexpr plat::Colour kYellow = plat::Rgb(255, 255, 0);
constexpr plat::Colour kBlack = plat::Rgb(0, 0, 0);

// The pixels of a rectangle of the back buffer, to compare two drawings.
std::vector<plat::Colour> Snapshot(plat::Surface& s, const plat::Rect& r) {
  std::vector<plat::Colour> pixels;
  for (int y = r.y; y < r.Bottom(); ++y)
    for (int x = r.x; x < r.Right(); ++x) pixels.push_back(s.GetPixel(x, y));
  return pixels;
}

using ConsoleTest = BridgeTest;

TEST_F(ConsoleTest, DigitZeroIsDrawnAsTheLetterOButReportedAsTyped) {
  bridge_->ShowMessage("Power 1OO units", 0, 3, MsgColour::Grey);
  const auto withLetters = Snapshot(controls_.BackBuffer(), Cells(3, 0, 52));
  bridge_->ShowMessage("Power 100 units", 0, 3, MsgColour::Grey);
  EXPECT_EQ(Snapshot(controls_.BackBuffer(), Cells(3, 0, 52)), withLetters);
  EXPECT_GT(Count(Cells(3, 0, 52), kGrey), 0);
  EXPECT_EQ(controls_.texts.back(), "msg 3,0 Power 100 units");
}

TEST_F(ConsoleTest, AMessageBlanksFromItsColumnAndLineZeroWhole) {
  bridge_->ShowMessage("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 0, 4, MsgColour::Grey);
  bridge_->ShowMessage("X", 10, 4, MsgColour::Yellow);
  EXPECT_GT(Count(Cells(4, 0, 9), kGrey), 0);    // left of the column: kept
  EXPECT_EQ(Count(Cells(4, 10, 52), kGrey), 0);  // from the column: blanked
  EXPECT_GT(Count(Cells(4, 10, 12), kYellow), 0);

  bridge_->ShowMessage("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 0, 0, MsgColour::Grey);
  bridge_->ShowMessage("X", 30, 0, MsgColour::Yellow);
  EXPECT_EQ(Count(Cells(0, 0, 52), kGrey), 0);
  EXPECT_GT(Count(Cells(0, 30, 32), kYellow), 0);
}

TEST_F(ConsoleTest, ColumnMinusOneCentresOnTheGrid) {
  // The grid is 52 cells wide, so twelve characters start at column 20, and the yellow lies only
  // in cells 20 to 31.
  bridge_->ShowMessage("TWELVE CHARS", -1, 2, MsgColour::Yellow);
  EXPECT_EQ(controls_.texts.back(), "msg 2,20 TWELVE CHARS");  // (52 - 12) / 2
  EXPECT_EQ(Count(Cells(2, 0, 20), kYellow), 0);
  EXPECT_GT(Count(Cells(2, 20, 32), kYellow), 0);
}

TEST_F(ConsoleTest, InverseTextIsBlackOnAGroundOfTheColour) {
  bridge_->ShowMessage("ALERT", 5, 6, MsgColour::Yellow, true);
  const plat::Rect box = Cells(6, 5, 8);
  // More than a third of the box is yellow because the whole cell ground is filled in the colour,
  // not just the glyph strokes, while the letters themselves are black.
  EXPECT_GT(Count(box, kYellow), box.w * box.h / 3);
  EXPECT_GT(Count(box, kBlack), 0);
}

// The entry step is set before the pad opens, and Enter hands the parsed digits to the handler
// registered with OnPadEnter.
TEST_F(ConsoleTest, NumericPadKeepsFourDigitsAndEnterAnswersTheEntryStep) {
  std::vector<int> answers;
  bridge_->OnPadEnter(EntryStep::ShieldTotal, [&](int value) { answers.push_back(value); });
  M().entryStep = 4;
  bridge_->OpenNumericPad(40, 5);
  EXPECT_TRUE(controls_.padOpen);
  controls_.sounds.clear();
  bridge_->PadKey('B');  // nothing to remove: no click either
  EXPECT_TRUE(controls_.sounds.empty());
  // The fifth key is dropped because the pad holds at most four digits. That leaves "1234", and
  // one Backspace then leaves 123 for Enter to answer.
  for (char c : std::string("12345")) bridge_->PadKey(c);
  EXPECT_EQ(bridge_->PadDigits(), "1234");
  // Four clicks, one per digit that was kept: neither the first Backspace on an empty pad nor the
  // dropped '5' makes a sound.
  EXPECT_EQ(controls_.sounds.size(), 4u);
  bridge_->PadKey('B');
  bridge_->PadKey('E');
  EXPECT_FALSE(bridge_->NumericPadOpen());
  EXPECT_EQ(answers, std::vector<int>{123});

  bridge_->OpenNumericPad(40, 5);
  bridge_->PadKey('E');  // an empty entry answers 0
  EXPECT_EQ(answers, (std::vector<int>{123, 0}));
}

TEST_F(ConsoleTest, DecimalEchoShowsTenths) {
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"5", ".5"}, {"55", "5.5"}, {"123", "12.3"}};
  for (const auto& c : cases) {
    bridge_->ShowMessage(c.shown, 30, 7, MsgColour::White);
    const auto expected = Snapshot(controls_.BackBuffer(), Cells(7, 30, 34));
    // The reference drawing is cleared before the pad opens, so the pad's echo is compared on a
    // blank line rather than painted over the reference.
    bridge_->ClearMessages();
    bridge_->OpenNumericPad(30, 7, true);
    for (const char* p = c.typed; *p != '\0'; ++p) bridge_->PadKey(*p);
    EXPECT_EQ(Snapshot(controls_.BackBuffer(), Cells(7, 30, 34)), expected) << c.typed;
  }
}

TEST_F(ConsoleTest, RightClickAndEscapeCancelEveryDialogue) {
  // Round 0 cancels with a right click, round 1 with the keyboard's Escape and round 2 with the
  // pad's own escape code. Every round first sets a command state, an entry step and a selection
  // mode, and opens both a pad and a yes/no question.
  for (int how = 0; how < 3; ++how) {
    M().commandState = 8;
    M().entryStep = 15;
    region_->selectionMode = 6;
    bridge_->OpenNumericPad(20, 4);
    bridge_->AskYesNo(300, 300);
    // Clearing the texts means Shown can only find the cancel message written in this round.
    controls_.texts.clear();
    if (how == 0) {
      region_->RightClick(10, 10);
    } else {
      // Escape, from the keyboard or from the pad.
      EXPECT_TRUE(region_->TypeKey(how == 1 ? plat::key::Escape : CNumericPad::kEscapeKeyCode));
    }
    EXPECT_EQ(M().commandState, 0) << how;
    EXPECT_EQ(M().entryStep, 0) << how;
    EXPECT_EQ(region_->selectionMode, 0) << how;
    EXPECT_FALSE(controls_.padOpen) << how;
    EXPECT_TRUE(controls_.buttons.empty()) << how;
    EXPECT_TRUE(controls_.Shown("msg 9,0 ** Command Canceled **")) << how;
    // Cancelling also returns the command page to page 1.
    EXPECT_EQ(region_->commandPage, 1);
  }
  // With no dialogue Escape is not the console's.
  EXPECT_FALSE(region_->TypeKey(plat::key::Escape));
}

TEST_F(ConsoleTest, MapCellsFromWindowPoints) {
  // The long-range map starts at x 22, y 43 + y0 with cells 30 wide and 18 high, counted from 1.
  // So the first pixel is row 1, column 1, and x 22 + 3*30 + 29, y 6*18 + 17 is the last pixel of
  // row 7, column 4.
  const int y0 = bridge_->Layout().y0;
  int row = 0, col = 0;
  ASSERT_TRUE(bridge_->LongRangeCellAt(22, 43 + y0, &row, &col));
  EXPECT_EQ(row * 100 + col, 101);
  ASSERT_TRUE(bridge_->LongRangeCellAt(22 + 30 * 3 + 29, 43 + y0 + 18 * 6 + 17, &row, &col));
  EXPECT_EQ(row * 100 + col, 704);  // the vertical position gives the row
  // x 21 is just left of the map, and x 322 = 22 + 10*30 is just past its tenth column.
  EXPECT_FALSE(bridge_->LongRangeCellAt(21, 50 + y0, &row, &col));
  EXPECT_FALSE(bridge_->LongRangeCellAt(322, 50 + y0, &row, &col));
  // The sector view starts at x 341, y 46 + y0 with 16-pixel cells, so offsets 9*16 + 15 and 2*16
  // give column 10, row 3.
  ASSERT_TRUE(bridge_->SectorCellAt(341 + 16 * 9 + 15, 46 + y0 + 16 * 2, &row, &col));
  EXPECT_EQ(row * 100 + col, 310);
  EXPECT_FALSE(bridge_->SectorCellAt(340, 46 + y0, &row, &col));
}

TEST_F(ConsoleTest, APickGoesToItsModesHandlerAndAMissIsIgnored) {
  std::vector<std::string> picks;
  // The handler gets the row, the column and whether the pick landed on the long-range map or on
  // the sector view.
  bridge_->OnPick(SelectionMode::Quadrant, [&](int r, int c, bool map) {
    picks.push_back(std::to_string(r) + "," + std::to_string(c) + (map ? " map" : " view"));
  });
  M().commandState = 1;
  region_->selectionMode = 1;
  const int y0 = bridge_->Layout().y0;
  region_->LeftClick(600, 20);  // neither map
  EXPECT_TRUE(picks.empty());
  // On the map, x offset 4*30 + 5 is column 5 and y offset 18 + 5 is row 2, giving "2,5 map". On
  // the view, x offset 5 is column 1 and y offset 9*16 + 5 is row 10, giving "10,1 view".
  region_->LeftClick(22 + 30 * 4 + 5, 43 + y0 + 18 * 1 + 5);
  region_->LeftClick(341 + 5, 46 + y0 + 16 * 9 + 5);
  EXPECT_EQ(picks, (std::vector<std::string>{"2,5 map", "10,1 view"}));
  EXPECT_EQ(M().commandState, 1);  // the handler decides what comes next
}

TEST_F(ConsoleTest, SystemOutRefusalGivesTheRecoveryTime) {
  // A damage figure of 250 prints as 2.50 days, two places after the point. A figure of 401 prints
  // the beyond-repair line instead of a time.
  M().damage[TorpedoControl] = 250;
  bridge_->SystemOutRefusal(TorpedoControl);
  EXPECT_TRUE(controls_.Shown("msg 1,0 Torpedo Control Out"));
  EXPECT_TRUE(controls_.Shown("msg 2,0 Est. recovery time in 2.50 days"));
  M().damage[TorpedoControl] = 401;
  bridge_->SystemOutRefusal(TorpedoControl);
  EXPECT_TRUE(controls_.Shown("msg 2,0 System is damaged beyond repair"));
}

TEST_F(ConsoleTest, SaveMissionTakesSixteenCharactersAndWritesTheFile) {
  const ScratchDir scratch("kv_bridge_save_");
  const fs::path& dir = scratch.Path();
  controls_.gameDir = dir.string();
  region_->playerIndex = 3;
  region_->commandPage = 3;
  // Page 3's F7 opens the save prompt, which puts the command state at 22 and the selection mode
  // at 9.
  region_->FunctionKey(7);
  ASSERT_EQ(M().commandState, 22);
  EXPECT_EQ(region_->selectionMode, 9);
  // The letter key codes are taken as consecutive from LetterA. Seventeen letters are typed, but
  // the name keeps sixteen, so the 'Q' is dropped.
  for (int i = 0; i < 17; ++i) region_->TypeKey(plat::key::LetterA + i);
  region_->TypeKey(plat::key::Enter);
  EXPECT_TRUE(controls_.Shown("msg 9,0 Game saved as: ABCDEFGHIJKLMNOP"));
  // The file is named after the typed name with the player index (3) as its extension.
  EXPECT_TRUE(fs::exists(dir / "ABCDEFGHIJKLMNOP.3"));
  EXPECT_EQ(M().commandState, 0);
  EXPECT_EQ(region_->selectionMode, 0);

  // The new save is listed; an emptied name saves nothing.
  region_->commandPage = 3;
  region_->FunctionKey(7);
  EXPECT_TRUE(controls_.Shown("msg 2,0 ABCDEFGHIJKLMNOP (1)"));
  // Twenty Backspaces empty the sixteen-letter name with presses to spare. Enter on the empty name
  // then cancels instead of writing a second file, so the directory still holds one.
  for (int i = 0; i < 20; ++i) region_->TypeKey(plat::key::Backspace);
  region_->TypeKey(plat::key::Enter);
  EXPECT_TRUE(controls_.Shown("msg 9,0 *** Command Cancelled ***"));
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(ConsoleTest, StopAndSoundAskFirst) {
  region_->commandPage = 3;
  // Page 3's F8 asks before stopping, with two buttons whose first sits 288 pixels into the area.
  // Answering with button 0 stops once and locks once.
  region_->FunctionKey(8);
  ASSERT_EQ(M().commandState, 23);
  ASSERT_EQ(controls_.buttons.size(), 2u);
  EXPECT_EQ(controls_.buttons[0].x, Area().x + 288);
  region_->AnswerButton(0);
  EXPECT_EQ(controls_.stops, 1);
  EXPECT_EQ(controls_.locks, 1);

  region_->commandPage = 3;
  // F9 asks before turning sound off. Button 0 turns it off and the command page goes back to 1.
  region_->FunctionKey(9);
  EXPECT_TRUE(controls_.Shown("msg 3,0 Do you want it turned OFF?"));
  region_->AnswerButton(0);
  EXPECT_FALSE(controls_.soundOn);
  EXPECT_TRUE(controls_.Shown("msg 5,0 Sound is now OFF"));
  EXPECT_EQ(region_->commandPage, 1);
}

// --- the time step ------------------------------------------------------------------

// The length an ordinary step will draw, without disturbing the generator.
int NextOrdinaryStep() {
  // The generator's state is saved and restored around the draw, so TimeStep(-1) draws the same
  // length. That length is 10 plus a draw modulo 10, so it falls between 10 and 19.
  const std::uint32_t state = GameRandState();
  const int t = 10 + GameRand() % 10;
  SetGameRandState(state);
  return t;
}

TEST_F(ConsoleTest, UpkeepOfAStepFollowsTheShieldsAndTheKindOfStep) {
  // Condition 2 is docked (see the next test), and docked steps cost nothing, so the ship must not
  // be docked here.
  ASSERT_NE(M().Condition(), 2);
  M().shields = {1000, 1000, 1000, 1000};
  M().SetPower(3000);
  const int before = region_->now;
  const int t = NextOrdinaryStep();
  bridge_->TimeStep(-1);
  EXPECT_EQ(region_->now, before + t);
  // With the four shields at 1000, an ordinary step of t costs 4 + t/10. For example, t = 15 costs
  // 5 units.
  EXPECT_EQ(M().GetPower(), 3000 - (4 + t / 10));
  EXPECT_EQ(M().commandState, 0);

  bridge_->TimeStep(2);  // a warp step: one unit whatever the shields hold
  EXPECT_EQ(region_->now, before + t + 2);
  EXPECT_EQ(M().GetPower(), 3000 - (4 + t / 10) - 1);
}

// Docked, a warp step of 2 leaves the ship's power, its battery and the starbase's power alone. An
// ordinary step keeps the ship's power too but raises the base from 14950 to 15000.
TEST_F(ConsoleTest, DockedStepsCostNothingAndOnlyOrdinaryStepsRegenerate) {
  CStarbase& base = region_->starbases[0];
  base.power = 14950;
  // Dock: the ship sits on its starbase's cell.
  region_->SetSector(Starbase, SectorOf(M().row), SectorOf(M().col));
  ASSERT_EQ(M().Condition(), 2);
  M().onBattery = 1;
  M().battery = 40;
  M().SetPower(2000);
  bridge_->TimeStep(2);
  EXPECT_EQ(M().GetPower(), 2000);
  EXPECT_EQ(M().battery, 40);
  EXPECT_EQ(base.power, 14950);
  bridge_->TimeStep(-1);
  EXPECT_EQ(M().GetPower(), 2000);
  EXPECT_EQ(base.power, 15000);
}

TEST_F(ConsoleTest, ChartColoursAndCellTexts) {
  const plat::Colour white = plat::Rgb(255, 255, 255), pink = plat::Rgb(255, 127, 127),
                     grey = plat::Rgb(192, 192, 192);
  // An age below 100 charts white, or pink under the alarm, and an age of 100 is grey either way.
  EXPECT_EQ(CBridge::ChartColour(99, false), white);
  EXPECT_EQ(CBridge::ChartColour(100, false), grey);
  EXPECT_EQ(CBridge::ChartColour(99, true), pink);
  EXPECT_EQ(CBridge::ChartColour(100, true), grey);  // age wins over the alarm
  // Values below 1000 print right-aligned three wide. Values in the thousand bands print with a
  // letter, as the cases give: 9000 + 203 gives "2P3" and 6000 + 45 gives " K5".
  EXPECT_EQ(CBridge::ChartCellText(chart_entry::kUnknown), "   ");
  EXPECT_EQ(CBridge::ChartCellText(9000 + 203), "2P3");
  EXPECT_EQ(CBridge::ChartCellText(8000 + 1), " C1");
  EXPECT_EQ(CBridge::ChartCellText(7000 + 120), "1B0");
  EXPECT_EQ(CBridge::ChartCellText(0), "  0");
  EXPECT_EQ(CBridge::ChartCellText(999), "999");
  EXPECT_EQ(CBridge::ChartCellText(6000 + 45), " K5");
}

}  // namespace

namespace {

TEST_F(ConsoleTest, PointerFramesThePendingPickAndOtherwiseShowsLabels) {
  const int y0 = bridge_->Layout().y0;
  const plat::Rect view = bridge_->Layout().SectorView();
  // A pick pending on the sector view: the cell under the pointer is framed.
  M().commandState = 16;
  region_->selectionMode = 7;
  region_->PointerMoved(view.x + 16 * 2 + 3, view.y + 16 * 4 + 3);
  EXPECT_EQ(bridge_->mapHighlightRow * 100 + bridge_->mapHighlightCol, 503);
  // All 16 pixels along the top edge of that cell are white.
  EXPECT_EQ(Count(plat::Rect{view.x + 32, view.y + 64, 16, 1}, plat::Rgb(255, 255, 255)), 16);
  region_->PointerMoved(5, 5);  // off the view: the frame goes
  EXPECT_EQ(bridge_->mapHighlightRow, -1);
  EXPECT_TRUE(controls_.label.empty());

  // No dialogue: a label over the cell, placed above it.
  M().commandState = 0;
  region_->selectionMode = 0;
  region_->SetSector(Star, 2, 2);
  // The label sits 17 pixels above the top of the hovered cell.
  region_->PointerMoved(view.x + 16 + 5, view.y + 16 + 5);
  EXPECT_EQ(controls_.label, "STAR");
  EXPECT_EQ(controls_.labelY, view.y + 16 - 17);
  const std::string quadrant = "1,1:";
  // Over the long-range map the label begins with the quadrant, here "1,1:".
  region_->PointerMoved(22 + 3, 43 + y0 + 3);
  EXPECT_EQ(controls_.label.compare(0, quadrant.size(), quadrant), 0) << controls_.label;
  region_->PointerMoved(600, 10);  // nothing there
  EXPECT_TRUE(controls_.label.empty());
}

}  // namespace
