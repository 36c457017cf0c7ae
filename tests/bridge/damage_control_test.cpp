// Damage control: the report, the repair order, the system buttons' answer,
// the repair each time step makes, and putting a system out of action.
#include "bridge/damage_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bridge/bridge.h"
#include "bridge/system_out.h"
#include "bridge_fixture.h"
#include "core/game_random.h"
#include "core/mission_setup.h"
#include "platform/system.h"

namespace {

// Back-buffer colours that the pixel counts look for. After a pick, the report must draw its other
// lines in kDimGrey, with no kGrey or kRed left on them.
constexpr plat::Colour kGreen = plat::Rgb(0, 255, 0);
constexpr plat::Colour kYellow = plat::Rgb(255, 255, 0);
constexpr plat::Colour kRed = plat::Rgb(255, 0, 0);
constexpr plat::Colour kWhite = plat::Rgb(255, 255, 255);
constexpr plat::Colour kDimGrey = plat::Rgb(128, 128, 128);
constexpr plat::Colour kGrey = plat::Rgb(200, 200, 200);

// A generated mission on a fake window, with damage control installed.
class DamageControlTest : public BridgeTest {
 protected:
  // Each test starts from an undamaged ship with 4000 power and no active contact. Damage control
  // must be installed after the base fixture has built the bridge.
  void SetUp() override {
    BridgeTest::SetUp();
    InstallDamageControl(*bridge_);
    M().damage.fill(0);
    M().SetPower(4000);
    Quiet();
  }

  // Returns a reference into the mission's damage array, so tests can both set and read it.
  // Judging by the tests, 401 counts as beyond repair and anything up to 400 is repairable.
  // Figures read as hundredths of a day, so 250 shows as "2.50".
  int& Damage(int system) { return M().damage[static_cast<std::size_t>(system)]; }

  // The ship's condition: no enemy (1), an enemy with power (0), or docked (2).
  void Quiet() {
    // Deactivating every contact and putting the ship back in its own sector gives condition 1. It
    // also overwrites a starbase left there by Docked().
    for (CContact& c : region_->contacts) c.SetActive(0);
    region_->SetSector(Ship, SectorOf(M().row), SectorOf(M().col));
  }
  void EnemyPresent() {
    // Only the first contact is activated, and its power of 500 makes the condition 0, as
    // RepairProgressOfATimeStep asserts.
    CContact& c = region_->contacts[0];
    c.SetActive(1);
    c.SetPower(500);
  }
  // A starbase in the ship's own sector gives condition 2.
  void Docked() { region_->SetSector(Starbase, SectorOf(M().row), SectorOf(M().col)); }
  void SetCondition(int condition) {
    // Quiet comes first so that an enemy or starbase from an earlier case never carries over into
    // the next.
    Quiet();
    if (condition == 0) EnemyPresent();
    if (condition == 2) Docked();
  }

  // The window point in the middle of a system's line of the report.
  plat::Point LineOf(int system) const {
    // Report lines are 14 px apart, and systems start at row 2, 28 px below the area's top.
    // Systems 0 to 7 fill the left column; 8 and up fill the right column, at +240. For example,
    // system 9 is right-column row 3, at (a.x + 260, a.y + 49).
    const plat::Rect a = Area();
    const bool right = system >= 8;
    return {a.x + (right ? 240 : 0) + 20, a.y + 14 * (2 + (right ? system - 8 : system)) + 7};
  }
  // The name's part of a system's line of the report (less its first two
  // pixel rows, which the line above reaches into).
  plat::Rect NameBox(int system) const {
    // The box is 150 px wide and 12 tall, starting 2 px into the line. System 3, for example,
    // covers y from a.y + 72 to a.y + 84.
    const plat::Rect a = Area();
    const bool right = system >= 8;
    return {a.x + (right ? 240 : 0), a.y + 14 * (2 + (right ? system - 8 : system)) + 2, 150, 12};
  }
  int Count(const plat::Rect& r, plat::Colour c) {
    int n = 0;
    for (int y = r.y; y < r.Bottom(); ++y)
      for (int x = r.x; x < r.Right(); ++x) n += controls_.BackBuffer().GetPixel(x, y) == c;
    return n;
  }
  void OpenReport() { region_->FunctionKey(3); }  // F4 of page 1
  // Each digit goes to the numeric pad, and 'E' enters the amount.
  void Type(const std::string& digits) {
    for (char c : digits) bridge_->PadKey(c);
    bridge_->PadKey('E');
  }
  bool ButtonShown(const std::string& label, int x, int y) const {
    // Matches only a fake button with this exact label and this exact position.
    return std::any_of(controls_.buttons.begin(), controls_.buttons.end(),
                       [&](const CFakeBridgeControls::Button& b) {
                         return b.label == label && b.x == x && b.y == y;
                       });
  }
};

using SystemOutTest = DamageControlTest;

// --- the rules --------------------------------------------------------------------------

TEST(DamageRulesTest, ClickedPointToSystem) {
  // The bool selects the layout, so both the windowed and the full-screen message areas are
  // checked.
  for (const int y0 : {0, 38}) {
    const plat::Rect a = BridgeLayout::For(y0 != 0).MessageArea();
    const int top = a.y + 28;  // the first system's line
    // Offsets are taken from the first system's line. Lines are 14 px tall. The left column covers
    // dx 0 to 237 for rows 0 to 7. The right column starts at dx 240 and covers rows 0 to 5
    // (systems 8 to 13). Every other point maps to -1.
    const struct {
      int dx, dy, system;
    } cases[] = {
        {0, 0, 0},               // the left column's first line
        {237, 13, 0},            // the last pixel of it
        {0, 14 * 7, 7},          // Phaser Control, last on the left
        {0, 14 * 8, -1},         // the closing line
        {0, -1, -1},             // the header
        {238, 0, -1},            // between the columns
        {240, 0, 8},             // the right column's first line
        {476, 14 * 5 + 13, 13},  // Main Computer, at the area's right edge
        {240, 14 * 6, -1},       // below the right column's last system
        {477, 0, -1},            // right of the area
        {-1, 0, -1},             // left of it
        {0, 169 - 28, -1},       // below it
    };
    // The message names the layout and the offset, so a failure shows which case broke.
    for (const auto& c : cases)
      EXPECT_EQ(DamageReportSystemAt(a, a.x + c.dx, top + c.dy), c.system)
          << "y0 " << y0 << " at " << c.dx << "," << c.dy;
  }
}

TEST(DamageRulesTest, PluralSystemsTakeAre) {
  // Exactly these five systems take "are" in the messages ("Main Engines are functioning
  // normally"); all the others take "is".
  const std::vector<int> plural = {MainEngines, AuxiliaryEngines, ShortRangeSensors,
                                   LongRangeSensors, Transporters};
  for (int s = 0; s < kShipSystemCount; ++s)
    EXPECT_EQ(SystemIsPlural(s), std::find(plural.begin(), plural.end(), s) != plural.end())
        << ShipSystemName(s);
}

// --- the report ------------------------------------------------------------------------------

TEST_F(DamageControlTest, ReportRowsColoursAndRepairTimes) {
  // 250 shows as a yellow "2.50", and 401 as a red "------". The small damage of 5 still turns the
  // line yellow, showing "0.05". Undamaged systems stay green with "0.00".
  Damage(ShortRangeSensors) = 250;
  Damage(TractorBeam) = 401;
  Damage(MainComputer) = 5;
  // A pick of -1 lays out the report with no system selected.
  const ConsoleReport r = DamageReportLayout(M(), -1);
  // A text counts only when its string, x and y all match exactly.
  auto find = [&r](const std::string& text, int x, int y) -> const PlacedText* {
    for (const PlacedText& t : r.texts)
      if (t.text == text && t.x == x && t.y == y) return &t;
    return nullptr;
  };
  // The title starts at column 12 of the 9 px text grid, which is 108 px.
  const PlacedText* title = find("REPORT FROM DAMAGE CONTROL:", 9 * 12, 0);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->colour, MsgColour::Yellow);
  // The inverse white header is repeated at the top of each column.
  for (const int x : {0, 240}) {
    const PlacedText* header = find("System                          E.R.T", x, 14);
    ASSERT_NE(header, nullptr) << x;
    EXPECT_EQ(header->colour, MsgColour::White);
    EXPECT_TRUE(header->inverse);
  }
  // A system's row is 28 + 14 × its index within its column, and its figure sits 160 px right of
  // its name.
  const struct {
    int system;
    const char* figure;
    int x, y;
    MsgColour colour;
  } rows[] = {
      {NavigationComputer, "0.00", 0, 28, MsgColour::Green},
      {ShortRangeSensors, "2.50", 0, 28 + 14 * 3, MsgColour::Yellow},
      {PhaserControl, "0.00", 0, 28 + 14 * 7, MsgColour::Green},
      {MineControl, "0.00", 240, 28, MsgColour::Green},
      {TractorBeam, "------", 240, 28 + 14, MsgColour::Red},
      {MainComputer, "0.05", 240, 28 + 14 * 5, MsgColour::Yellow},
  };
  for (const auto& row : rows) {
    const PlacedText* name = find(ShipSystemName(row.system), row.x, row.y);
    const PlacedText* figure = find(row.figure, row.x + 160, row.y);
    ASSERT_NE(name, nullptr) << row.system;
    ASSERT_NE(figure, nullptr) << row.system;
    EXPECT_EQ(name->colour, row.colour) << row.system;
    EXPECT_EQ(figure->colour, row.colour) << row.system;
  }
  // The closing line sits at 140 = 28 + 14 × 8, just below the left column's last system.
  const PlacedText* closing = find("  ** Click on System to Repair **", 0, 140);
  ASSERT_NE(closing, nullptr);
  EXPECT_EQ(closing->colour, MsgColour::Yellow);

  // Picked: every line dimmed but the selected one, and no closing line.
  const ConsoleReport picked = DamageReportLayout(M(), MainComputer);
  // Only texts from y = 28 down are counted, so the title and headers are skipped. Exactly two
  // texts, Main Computer's name and figure, at right-column row 5, may be white.
  int white = 0;
  for (const PlacedText& t : picked.texts) {
    EXPECT_EQ(t.text.find("**"), std::string::npos);
    if (t.y < 28) continue;
    if (t.colour == MsgColour::White) {
      ++white;
      EXPECT_EQ(t.y, 28 + 14 * 5);
    } else {
      EXPECT_EQ(t.colour, MsgColour::Grey) << t.text;
    }
  }
  EXPECT_EQ(white, 2);  // the name and its figure

  // With nothing damaged, the last text is the green "all functional" line instead of the click
  // prompt.
  M().damage.fill(0);
  const ConsoleReport fine = DamageReportLayout(M(), -1);
  EXPECT_EQ(fine.texts.back().text, "  ** All Systems Functional **");
  EXPECT_EQ(fine.texts.back().colour, MsgColour::Green);
}

TEST_F(DamageControlTest, FunctionKeyOpensTheReportForAPick) {
  Damage(ShortRangeSensors) = 250;
  Damage(TractorBeam) = 401;
  OpenReport();
  // Opening the report for a pick sets both commandState and selectionMode to 4, and offers a Done
  // button.
  EXPECT_EQ(M().commandState, 4);
  EXPECT_EQ(region_->selectionMode, 4);
  EXPECT_TRUE(ButtonShown("Done", 550, 369));
  EXPECT_TRUE(controls_.Shown("msg REPORT FROM DAMAGE CONTROL:"));
  EXPECT_TRUE(controls_.Shown("msg ------"));
  EXPECT_TRUE(controls_.Shown("msg 2.50"));
  EXPECT_GT(Count(NameBox(ShortRangeSensors), kYellow), 0);
  EXPECT_GT(Count(NameBox(TractorBeam), kRed), 0);
  EXPECT_GT(Count(NameBox(NavigationComputer), kGreen), 0);
  EXPECT_EQ(Count(NameBox(NavigationComputer), kYellow), 0);
}

TEST_F(DamageControlTest, NothingDamagedEndsTheCommandAtOnce) {
  // With no damage the command ends at once: the state returns to 0, the controls are enabled once
  // more, and no button is left.
  const int enables = controls_.enables;
  OpenReport();
  EXPECT_TRUE(controls_.Shown("msg   ** All Systems Functional **"));
  EXPECT_EQ(M().commandState, 0);
  EXPECT_EQ(region_->selectionMode, 0);
  EXPECT_EQ(controls_.enables, enables + 1);
  EXPECT_TRUE(controls_.buttons.empty());
}

TEST_F(DamageControlTest, OnlyDamagedRepairableLinesCanBePicked) {
  Damage(ShortRangeSensors) = 250;
  Damage(TractorBeam) = 401;
  OpenReport();
  // Neither an undamaged line nor a beyond-repair line opens the pad, and neither does a click on
  // the title.
  for (const int s : {int{NavigationComputer}, int{TractorBeam}}) {
    const plat::Point p = LineOf(s);
    PickSystemForRepair(*bridge_, p.x, p.y);
    EXPECT_FALSE(controls_.padOpen) << s;
    EXPECT_EQ(M().entryStep, 0) << s;
  }
  PickSystemForRepair(*bridge_, Area().x + 10, Area().y + 5);  // the title
  EXPECT_FALSE(controls_.padOpen);

  const plat::Point p = LineOf(ShortRangeSensors);
  PickSystemForRepair(*bridge_, p.x, p.y);
  EXPECT_TRUE(controls_.padOpen);
  EXPECT_EQ(controls_.padColumn, 43);
  EXPECT_EQ(controls_.padLine, 8);
  EXPECT_EQ(M().entryStep, 10);
  EXPECT_EQ(M().commandState, 4);
  EXPECT_TRUE(controls_.buttons.empty());
  EXPECT_TRUE(controls_.Shown("msg 8,25 Amount to Repair?"));
  // The selected line in white, the others in the dim grey.
  EXPECT_GT(Count(NameBox(ShortRangeSensors), kWhite), 0);
  EXPECT_EQ(Count(NameBox(ShortRangeSensors), kDimGrey), 0);
  for (const int s : {int{NavigationComputer}, int{TractorBeam}, int{MainComputer}}) {
    EXPECT_GT(Count(NameBox(s), kDimGrey), 0) << s;
    EXPECT_EQ(Count(NameBox(s), kGrey) + Count(NameBox(s), kRed), 0) << s;
  }
}

TEST_F(DamageControlTest, AmountOrdersTheRepair) {
  // The repair is the typed amount plus one, capped by the damage and by the power, and it costs
  // that much power. For example, typing "49" with damage 50 repairs 50, leaving power 3950.
  // Typing "100" with power 30 repairs only 30, so damage 400 becomes 370. A typed "0" repairs
  // nothing.
  const struct {
    const char* typed;
    int damage, power;
    int damageAfter, powerAfter;
  } cases[] = {
      {"49", 50, 4000, 0, 3950},   // the amount plus one
      {"200", 50, 4000, 0, 3950},  // no more than the damage
      {"100", 400, 30, 370, 0},    // no more than the power
      {"0", 50, 4000, 50, 4000},   // nothing
  };
  for (const auto& c : cases) {
    M().damage.fill(0);
    Damage(LongRangeSensors) = c.damage;
    Damage(MineControl) = 120;  // keeps the report open after a full repair
    M().SetPower(c.power);
    OpenReport();
    // The refresh list is cleared so that only this order's refresh counts. A system is refreshed
    // only when its damage actually changed.
    controls_.refreshed.clear();
    const plat::Point p = LineOf(LongRangeSensors);
    PickSystemForRepair(*bridge_, p.x, p.y);
    Type(c.typed);
    EXPECT_EQ(Damage(LongRangeSensors), c.damageAfter) << c.typed;
    EXPECT_EQ(M().GetPower(), c.powerAfter) << c.typed;
    EXPECT_EQ(controls_.refreshed,
              c.damageAfter == c.damage ? std::vector<int>{} : std::vector<int>{LongRangeSensors})
        << c.typed;
    // The report again, offering further picks.
    EXPECT_FALSE(bridge_->NumericPadOpen());
    EXPECT_EQ(M().entryStep, 0);
    EXPECT_EQ(M().commandState, 4);
    EXPECT_EQ(region_->selectionMode, 4);
    EXPECT_TRUE(ButtonShown("Done", 550, 369)) << c.typed;
    // Done closes the report before the next case opens it again.
    region_->AnswerButton(0);
  }
}

TEST_F(DamageControlTest, DoneCostsATimeStepOnlyAfterARepair) {
  // Both passes reset the damage to 300. Done always ends the command, but it advances the clock
  // by at least 10 only when an amount was ordered.
  for (const bool repair : {false, true}) {
    Damage(Transporters) = 300;
    Damage(ShieldControl) = 300;
    OpenReport();
    const plat::Point p = LineOf(Transporters);
    PickSystemForRepair(*bridge_, p.x, p.y);
    Type(repair ? "10" : "0");
    const int before = region_->now;
    const int enables = controls_.enables;
    region_->AnswerButton(0);
    EXPECT_EQ(M().commandState, 0) << repair;
    EXPECT_EQ(region_->selectionMode, 0) << repair;
    EXPECT_TRUE(controls_.buttons.empty()) << repair;
    EXPECT_GE(controls_.enables, enables + 1) << repair;
    if (repair) {
      EXPECT_GE(region_->now, before + 10);
    } else {
      EXPECT_EQ(region_->now, before);
    }
  }
}

TEST_F(DamageControlTest, AnOrderWithoutPowerStillLetsItsTimePass) {
  Damage(Transporters) = 300;
  Damage(ShieldControl) = 300;
  M().SetPower(0);
  OpenReport();
  const plat::Point p = LineOf(Transporters);
  PickSystemForRepair(*bridge_, p.x, p.y);
  Type("10");
  // With no power the damage stays, yet the order is still remembered, so Done lets its time pass.
  EXPECT_EQ(Damage(Transporters), 300);  // nothing to pay with
  const int before = region_->now;
  region_->AnswerButton(0);
  EXPECT_GE(region_->now, before + 10);
}

TEST_F(DamageControlTest, ReopeningTheReportForgetsAnEarlierOrder) {
  Damage(Transporters) = 300;
  OpenReport();
  const plat::Point p = LineOf(Transporters);
  PickSystemForRepair(*bridge_, p.x, p.y);
  Type("10");
  // A right-click ends the command before Done. When the report is reopened, Done must not charge
  // the earlier order's time.
  region_->RightClick(10, 10);  // cancelled: the order's time step never came
  ASSERT_EQ(M().commandState, 0);
  OpenReport();
  const int before = region_->now;
  region_->AnswerButton(0);
  EXPECT_EQ(region_->now, before);
}

TEST_F(DamageControlTest, SystemButtonAnswers) {
  Damage(TractorBeam) = 401;
  Damage(ShortRangeSensors) = 80;
  // An undamaged system answers with two lines and starts no command.
  region_->SystemButton(MainEngines);
  EXPECT_TRUE(controls_.Shown("msg 1,0 Report from Damage Control:"));
  EXPECT_TRUE(controls_.Shown("msg 2,0 Main Engines are functioning normally."));
  EXPECT_EQ(M().commandState, 0);

  region_->SystemButton(MainComputer);
  EXPECT_TRUE(controls_.Shown("msg 2,0 Main Computer is functioning normally."));

  region_->SystemButton(TractorBeam);
  // A beyond-repair system also starts no command, and it disables nothing.
  EXPECT_TRUE(controls_.Shown("msg 2,0 Tractor Beam is damaged beyond repair."));
  EXPECT_TRUE(controls_.Shown("msg 3,0 We must acquire a new one at a starbase."));
  EXPECT_EQ(M().commandState, 0);
  EXPECT_EQ(controls_.disables, 0);

  // A repairable system disables the controls once and jumps straight to the amount entry, with
  // that line picked.
  region_->SystemButton(ShortRangeSensors);
  EXPECT_EQ(controls_.disables, 1);
  EXPECT_EQ(M().commandState, 4);
  EXPECT_EQ(M().entryStep, 10);
  EXPECT_TRUE(controls_.padOpen);
  EXPECT_TRUE(controls_.Shown("msg 8,25 Amount to Repair?"));
  EXPECT_GT(Count(NameBox(ShortRangeSensors), kWhite), 0);
  // Typing "79" repairs 80 (the amount plus one), which clears damage 80. Tractor Beam is still
  // listed, so the report stays open.
  Type("79");
  EXPECT_EQ(Damage(ShortRangeSensors), 0);
  // The beyond-repair system keeps the report open: "Done" ends it.
  const int before = region_->now;
  region_->AnswerButton(0);
  EXPECT_EQ(M().commandState, 0);
  EXPECT_GT(region_->now, before);
}

TEST_F(DamageControlTest, SystemButtonDuringTheReportPicksThatSystem) {
  Damage(Transporters) = 300;
  Damage(MainEngines) = 100;
  OpenReport();
  // A system button pressed while the report is open picks that system, as clicking its line
  // would. Other lines do not turn white.
  region_->SystemButton(MainEngines);
  EXPECT_EQ(M().entryStep, 10);
  EXPECT_GT(Count(NameBox(MainEngines), kWhite), 0);
  EXPECT_EQ(Count(NameBox(Transporters), kWhite), 0);

  // During another dialogue the buttons say nothing.
  bridge_->CancelCommand();
  // With commandState 8 set after the cancel, a system button writes no text at all.
  M().commandState = 8;
  controls_.texts.clear();
  region_->SystemButton(Transporters);
  EXPECT_TRUE(controls_.texts.empty());
}

// --- repair by time ----------------------------------------------------------------------------

TEST_F(DamageControlTest, RepairProgressOfATimeStep) {
  // Condition 1 is quiet, 0 is an enemy and 2 is docked. Crew is 430 for full and 215 for half.
  // Elapsed -1 is an ordinary step and 2 is a warp step.
  const struct {
    const char* name;
    int condition;
    int crew;
    int elapsed;
  } cases[] = {
      {"quiet, full crew", 1, 430, -1}, {"enemy, full crew", 0, 430, -1},
      {"enemy, half crew", 0, 215, -1}, {"docked", 2, 430, -1},
      {"warp step", 0, 430, 2},
  };
  for (const auto& c : cases) {
    SetCondition(c.condition);
    ASSERT_EQ(M().Condition(), c.condition) << c.name;
    M().crew = c.crew;
    M().damage.fill(0);
    Damage(MainEngines) = 300;
    Damage(Transporters) = 200;
    Damage(TractorBeam) = 401;
    const int condition = M().Condition();
    // The time step draws its length first, then the repair its one draw.
    const auto state = GameRandState();
    // The saved state lets the test skip the step-length draw and take the repair draw modulo 20.
    // Restoring the state afterwards means TimeStep sees the same two draws, so RepairPerStep
    // predicts its repair exactly.
    GameRand();
    const int draw = GameRand() % 20;
    SetGameRandState(state);
    const int r = RepairPerStep(draw, c.crew, condition, c.elapsed > 0);
    controls_.refreshed.clear();
    bridge_->TimeStep(c.elapsed);
    // Every repairable damaged system loses the same r, while 401 stays. Both systems are
    // refreshed only when r > 0.
    EXPECT_EQ(Damage(MainEngines), 300 - r) << c.name;
    EXPECT_EQ(Damage(Transporters), 200 - r) << c.name;
    EXPECT_EQ(Damage(TractorBeam), 401) << c.name;
    EXPECT_EQ(controls_.refreshed,
              (r > 0 ? std::vector<int>{MainEngines, Transporters} : std::vector<int>{}))
        << c.name;
  }
}

TEST_F(DamageControlTest, RepairProgressFiguresAgainstTheDraw) {
  // The figures themselves for a few draws, each seeded so that the repair's
  // draw is known.
  for (int tries = 0; tries < 40; ++tries) {
    // Quiet with a full crew calls RepairProgress directly, with no step-length draw, so the
    // repair uses the first draw.
    Quiet();
    M().crew = 430;
    Damage(MainEngines) = 300;
    const auto state = GameRandState();
    const int draw = GameRand() % 20;
    SetGameRandState(state);
    RepairProgress(*bridge_, -1);
    const int repaired = 300 - Damage(MainEngines);
    EXPECT_GE(repaired, 20);
    EXPECT_LE(repaired, 58);
    // For draws 0 to 18 the repair is 2 × (draw + 10); draw 5, for example, repairs 30. Draw 19 is
    // only held within 20 to 58.
    if (draw < 19) { EXPECT_EQ(repaired, 2 * (draw + 10)) << draw; }
  }
}

TEST_F(DamageControlTest, BeyondRepairNeverChangesWithTime) {
  // Docking and alternating ordinary and warp steps still never move a 401.
  Docked();
  Damage(Transporters) = 401;
  for (int i = 0; i < 30; ++i) bridge_->TimeStep(i % 2 == 0 ? -1 : 2);
  EXPECT_EQ(Damage(Transporters), 401);
}

TEST_F(DamageControlTest, CompletedRepairsAreReportedOnOrdinarySteps) {
  Damage(LongRangeSensors) = 5;
  Damage(ShieldControl) = 3;
  controls_.pauses.clear();
  RepairProgress(*bridge_, -1);
  EXPECT_EQ(Damage(LongRangeSensors), 0);
  EXPECT_EQ(Damage(ShieldControl), 0);
  // Each completed repair pauses 1500 and writes a three-line report, using "are" or "is" by
  // plurality. Systems are refreshed in system order.
  EXPECT_EQ(controls_.pauses, (std::vector<int>{1500, 1500}));
  EXPECT_TRUE(controls_.Shown("msg 1,0 Report from Damage Control:"));
  EXPECT_TRUE(controls_.Shown("msg 2,0 Long Range Sensors"));
  EXPECT_TRUE(controls_.Shown("msg 3,0 are fully repaired and functional."));
  EXPECT_TRUE(controls_.Shown("msg 2,0 Shield Control"));
  EXPECT_TRUE(controls_.Shown("msg 3,0 is fully repaired and functional."));
  EXPECT_EQ(controls_.refreshed, (std::vector<int>{LongRangeSensors, ShieldControl}));

  // A warp step finishes a repair silently.
  Docked();
  Damage(MainEngines) = 1;
  controls_.pauses.clear();
  controls_.texts.clear();
  // On a warp step (elapsed 2) the repair completes with no pause and no text.
  RepairProgress(*bridge_, 2);
  EXPECT_EQ(Damage(MainEngines), 0);
  EXPECT_TRUE(controls_.pauses.empty());
  EXPECT_TRUE(controls_.texts.empty());
}

// --- system out --------------------------------------------------------------------------------

TEST_F(SystemOutTest, ReportsTheSystemAndItsRecoveryTime) {
  // Each case passes a system, a recovery time and a starting message line. A figure up to 400
  // reads as hundredths of a day; 401 reads as beyond repair.
  const struct {
    int system, time, line;
    const char* first;
    const char* second;
  } cases[] = {
      {PhaserControl, 250, 3, "msg 3,0 Phaser Control OUT",
       "msg 4,0 Estimated recovery in 2.50 days"},
      {MineControl, 400, 1, "msg 1,0 Mine Control OUT", "msg 2,0 Estimated recovery in 4.00 days"},
      {Transporters, 401, 5, "msg 5,0 Transporters OUT", "msg 6,0 System is damaged beyond repair"},
      {NavigationComputer, 7, 2, "msg 2,0 Navigation Computer OUT",
       "msg 3,0 Estimated recovery in 0.07 days"},
  };
  for (const auto& c : cases) {
    Damage(c.system) = 300;  // replaced, not added to
    controls_.texts.clear();
    controls_.sounds.clear();
    controls_.refreshed.clear();
    // SystemOut writes two lines, starting at the given one, and returns the line after them. It
    // also sets the damage to the time, plays sound 23 and refreshes that system.
    EXPECT_EQ(SystemOut(*bridge_, c.system, c.time, c.line, false), c.line + 2);
    EXPECT_EQ(Damage(c.system), c.time);
    ASSERT_EQ(controls_.texts.size(), 2u);
    EXPECT_EQ(controls_.texts[0], c.first);
    EXPECT_EQ(controls_.texts[1], c.second);
    EXPECT_EQ(controls_.sounds, std::vector<int>{23});
    EXPECT_EQ(controls_.refreshed, std::vector<int>{c.system});
  }
}

TEST_F(SystemOutTest, AuxiliaryEnginesAreNeverBeyondRepair) {
  for (int i = 0; i < 20; ++i) {
    // A time above 400 is replaced by 390 minus a draw modulo 40, so it lands between 351 and 390.
    // A draw of 12, for example, gives 378, shown as "3.78 days".
    const auto state = GameRandState();
    const int draw = GameRand() % 40;
    SetGameRandState(state);
    SystemOut(*bridge_, AuxiliaryEngines, 401 + 5 * i, 1, false);
    EXPECT_EQ(Damage(AuxiliaryEngines), 390 - draw);
    EXPECT_GE(Damage(AuxiliaryEngines), 351);
    char expected[48];
    std::snprintf(expected, sizeof expected, "msg 2,0 Estimated recovery in 3.%02d days",
                  (390 - draw) % 100);
    EXPECT_EQ(controls_.texts.back(), expected);
  }
  // Within reach of repair the time stands, and nothing is drawn.
  const auto state = GameRandState();
  // A time of 400 is kept as given, and the unchanged random state shows no draw was taken.
  SystemOut(*bridge_, AuxiliaryEngines, 400, 1, false);
  EXPECT_EQ(Damage(AuxiliaryEngines), 400);
  EXPECT_EQ(GameRandState(), state);
}

TEST_F(SystemOutTest, SideEffectsBySystem) {
  // The tractor beam lets the vessel in tow go.
  M().towed.SetActive(1);
  // Taking the tractor beam out releases any vessel in tow.
  SystemOut(*bridge_, TractorBeam, 100, 1, false);
  EXPECT_EQ(M().towed.active, 0);

  // Without the main computer there is no auto alert.
  M().autoAlert = 1;
  // Taking the main computer out turns auto alert off.
  SystemOut(*bridge_, MainComputer, 100, 1, false);
  EXPECT_EQ(M().autoAlert, 0);

  // The sector view is redrawn when the sensors go, unless the caller
  // keeps it.
  const plat::Rect view = bridge_->Layout().SectorViewPresent();
  auto viewDrawn = [&] {
    return std::count(controls_.presented.begin(), controls_.presented.end(), view);
  };
  controls_.presented.clear();
  SystemOut(*bridge_, ShortRangeSensors, 100, 1, true);
  EXPECT_EQ(viewDrawn(), 0);
  SystemOut(*bridge_, ShortRangeSensors, 100, 1, false);
  EXPECT_GT(viewDrawn(), 0);

  // Life support: the status displays change only when it was working.
  const plat::Rect readouts = bridge_->Layout().Readouts();
  auto readoutsDrawn = [&] {
    return std::count(controls_.presented.begin(), controls_.presented.end(), readouts);
  };
  controls_.presented.clear();
  SystemOut(*bridge_, PrimaryLifeSupport, 100, 1, false);
  EXPECT_EQ(readoutsDrawn(), 1);
  controls_.presented.clear();
  SystemOut(*bridge_, PrimaryLifeSupport, 200, 1, false);
  EXPECT_EQ(readoutsDrawn(), 0);
}

}  // namespace
