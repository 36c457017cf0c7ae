// The recon probes on the bridge: the launch dialogue with its refusals, the
// flight with its scans, losses and time, and the short-range probe. The
// arithmetic alone is in tests/core/probe_rules_test.cpp.
#include "bridge/recon_probes.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_random.h"
#include "core/probe_rules.h"
#include "media/sound_table.h"
#include "tests/support/draws.h"
#include "weapons_fixture.h"

namespace {

// Open presses function key index 0 on command page 2 to start the probe dialogue.
constexpr int kF1 = 0;
constexpr int kPage2 = 2;

class ProbeBridgeTest : public WeaponBridgeTest {
 protected:
  void SetUp() override {
    WeaponBridgeTest::SetUp();
    // Each test starts with a full load, which is five probes: two launches leave 3.
    M().probes = CMission::kProbeLoad;
    // No Krellan anywhere on the quadrant codes: no probe is shot down
    // unless a test puts vessels in its way.
    for (int qr = 1; qr <= 10; ++qr)
      for (int qc = 1; qc <= 10; ++qc) SetKrellans(qr, qc, 0);
    // Row 94, column 44 lies in quadrant (10, 5), since the flights below chart quadrant 8 from
    // row 79 and treat columns 44 to 46 as one quadrant.
    PlaceShip(94, 44);
  }

  void SetKrellans(int qr, int qc, int krellans) {
    // Only the Krellan count of the quadrant code is replaced; its starbase number and star count
    // are kept.
    const int code = region_->QuadrantCodeAt(qr, qc);
    region_->SetQuadrantCode(qr, qc, krellans, quadrant_code::StarbaseNumber(code),
                             quadrant_code::Stars(code));
  }
  // Only the launch point matters to a probe.
  void PlaceShip(int row, int col) {
    M().row = row;
    M().col = col;
  }
  void Open() {
    // Texts are cleared so Said matches only this dialogue's lines.
    controls_.texts.clear();
    region_->FunctionKey(kF1, kPage2);
  }
  // Opens the dialogue and sends a probe with `power` units along a course
  // in whole degrees.
  void Launch(int power, int degrees) {
    // The dial reports tenths of a degree, so 90 degrees is 900. The dialogue echoes 1237 as 123.
    controls_.course = degrees * 10;
    Open();
    Type(power);
  }
  bool Asked(const std::string& label) const {
    return std::any_of(controls_.buttons.begin(), controls_.buttons.end(),
                       [&](const CFakeBridgeControls::Button& b) { return b.label == label; });
  }
  bool AskedAnotherProbe() const { return Said("Launch another probe?") && Asked("Yes"); }
};

TEST_F(ProbeBridgeTest, PowerIsCheckedAgainstMainPowerAndTheReserve) {
  const struct {
    int power;
    bool launched;
    const char* refusal;  // the line that explains a refusal, if any
  } cases[] = {
      {100, true, nullptr},
      {101, false, "** Message from Chief Engineer:"},
      {151, false, "** Not Enough Power"},
      {0, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.power);
    // Both are reset for each case because a launch spends a probe and power.
    M().probes = CMission::kProbeLoad;
    M().SetPower(150);
    const int now = region_->now;
    Launch(c.power, 90);
    EXPECT_TRUE(Said("* Power available:  150"));
    EXPECT_TRUE(Said("Enter Course? 90"));
    EXPECT_EQ(M().probes, c.launched ? CMission::kProbeLoad - 1 : CMission::kProbeLoad);
    if (c.launched) {
      EXPECT_TRUE(Said("msg 6,0 * Probe Launched"));
      EXPECT_EQ(M().GetPower(), 50);
      EXPECT_TRUE(AskedAnotherProbe());
      // Button 1 answers No, so the dialogue closes before the next case.
      Press(1);
    } else {
      EXPECT_EQ(M().GetPower(), 150);
      EXPECT_TRUE(Canceled());
      EXPECT_EQ(region_->now, now) << "a refused launch takes no time";
      if (c.refusal != nullptr) { EXPECT_TRUE(Said(c.refusal)); }
    }
    EXPECT_EQ(M().commandState, CommandState::None);
    EXPECT_EQ(M().entryStep, EntryStep::None);
  }
  // The chief engineer's whole warning.
  M().SetPower(150);
  Launch(101, 90);
  EXPECT_TRUE(Said("msg 7,0 That would leave dangerously low on power"));
  EXPECT_TRUE(Said("msg 8,0 after the probe was finished"));
}

TEST_F(ProbeBridgeTest, ThePowerQuestionFollowsTheCourseInWholeDegrees) {
  controls_.course = 1237;
  Open();
  EXPECT_TRUE(Said("msg 1,0 ** RECON PROBES LAUNCH CONTROL"));
  EXPECT_TRUE(Said("msg 4,0 Enter Course? 123"));
  EXPECT_TRUE(Said("msg 5,0 Enter Power?"));
  EXPECT_EQ(controls_.dialShown, std::vector<int>{0});
  EXPECT_EQ(M().commandState, CommandState::ReconProbes);
  EXPECT_EQ(M().entryStep, EntryStep::ProbePower);
  EXPECT_TRUE(controls_.padOpen);
  EXPECT_EQ(controls_.padColumn, 14);
  EXPECT_EQ(controls_.padLine, 5);
}

TEST_F(ProbeBridgeTest, LosesContactPastColumn99) {
  PlaceShip(94, 95);
  const int now = region_->now;
  // A course of 0 runs along the columns. From 95 the probe flies columns 95 to 99, one hundredth
  // of a day each, and contact is lost after the fifth step. The whole 10 units are still spent.
  Launch(10, 0);
  EXPECT_TRUE(Said("msg 7,0 * Contact with probe lost"));
  EXPECT_FALSE(Said("Probe ran out of power"));
  // Columns 95 to 99: five probe steps of one hundredth of a day.
  EXPECT_EQ(region_->now - now, 5);
  EXPECT_EQ(M().GetPower(), 3000 - 10);
}

TEST_F(ProbeBridgeTest, LaunchedFromRowOrColumnZeroLosesContactAtOnce) {
  const struct { int row, col; } cases[] = {{0, 44}, {44, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    M().probes = CMission::kProbeLoad;
    M().chart.fill(chart_entry::kUnknown);
    PlaceShip(c.row, c.col);
    const int now = region_->now;
    const int power = M().GetPower();
    Launch(10, 0);
    EXPECT_TRUE(Said("* Contact with probe lost"));
    EXPECT_EQ(region_->now, now);
    // No time passes and nothing is charted, yet the probe and its power are gone.
    EXPECT_EQ(M().ChartAt(QuadrantOf(c.row), QuadrantOf(c.col)), chart_entry::kUnknown);
    // Lost, but launched all the same.
    EXPECT_EQ(M().probes, CMission::kProbeLoad - 1);
    EXPECT_EQ(M().GetPower(), power - 10);
    Press(1);
  }
}

TEST_F(ProbeBridgeTest, BudgetOf25ChartsEachQuadrantOnTheWayAndRunsOut) {
  // Nothing else charts anything meanwhile.
  region_->starbaseCount = 0;
  region_->planetCount = 0;
  M().chart.fill(chart_entry::kUnknown);
  const int now = region_->now;
  // A budget of 25 gives 25 steps, with 25 pauses of 20, and ends in quadrant 8. Quadrant 8 is
  // charted at now + 16 on entry, and quadrant 7 is never reached.
  Launch(25, 90);  // rows 94 up to 70: quadrants (10,5), (9,5) and (8,5)
  EXPECT_TRUE(Said("msg 7,0 Probe ran out of power in 8,5"));
  EXPECT_EQ(region_->now - now, 25);
  EXPECT_EQ(M().ChartAt(8, 5), region_->ChartEntryFor(8, 5));
  EXPECT_EQ(M().ChartTimeAt(8, 5), now + 16) << "charted on entry, at row 79";
  EXPECT_EQ(M().ChartAt(7, 5), chart_entry::kUnknown);
  EXPECT_EQ(SoundsOf(sound::ProbeLaunch), 1);
  EXPECT_EQ(SoundsOf(sound::ProbeUnderWay), 1);
  EXPECT_EQ(controls_.soundStops, 1);
  EXPECT_EQ(std::count(controls_.pauses.begin(), controls_.pauses.end(), 20), 25);
}

TEST_F(ProbeBridgeTest, ThreeKrellansShootAProbeDownWithChance15) {
  // The repairs draw nothing here, so the entry's draw follows the clock's.
  bridge_->RepairStep() = nullptr;
  SetKrellans(10, 5, 3);
  auto seedWhoseLossDrawIs = [](int figure) {
    for (std::uint32_t seed = 1;; ++seed)
      if (HandDraws(seed, 2)[1] % 100 == figure) return seed;
  };
  for (const int figure : {14, 15}) {
    SCOPED_TRACE(figure);
    M().probes = CMission::kProbeLoad;
    controls_.sounds.clear();
    controls_.course = 900;
    Open();
    GameSrand(seedWhoseLossDrawIs(figure));
    Type(25);
    const bool destroyed = figure < 15;
    EXPECT_EQ(Said("msg 7,0 Probe destroyed by enemy in 10,5"), destroyed);
    EXPECT_EQ(SoundsOf(sound::ProbeExplodes), destroyed ? 1 : 0);
    EXPECT_EQ(Said("Probe ran out of power in 8,5"), !destroyed);
    Press(1);
  }
}

TEST_F(ProbeBridgeTest, TheLossDrawIsTakenOnEveryQuadrantEntry) {
  auto flight = [this](int col) {
    return [this, col] {
      PlaceShip(94, col);
      Launch(3, 0);
      Press(1);
    };
  };
  // From column 44 the three steps stay in one quadrant, while from 48 they cross into the next at
  // 50. The extra entry costs exactly one more draw.
  const int oneQuadrant = DrawsTaken(7, flight(44));   // columns 44 to 46
  const int twoQuadrants = DrawsTaken(7, flight(48));  // columns 48 to 50
  EXPECT_EQ(twoQuadrants - oneQuadrant, 1);
}

TEST_F(ProbeBridgeTest, ProbesAreNumberedUntilNoneIsLeft) {
  const struct {
    int left;
    const char* text;
  } cases[] = {{5, "Probe #1 Ready"}, {2, "Probe #4 Ready"}, {1, "Probe #5 Ready"}};
  for (const auto& c : cases) {
    M().probes = c.left;
    // A course of -1 is a cancelled dial, so each opening ends after its ready line.
    controls_.course = -1;
    Open();
    EXPECT_TRUE(Said(std::string("msg 2,0 ") + c.text)) << c.left;
  }
  M().probes = 0;
  controls_.dialShown.clear();
  const int now = region_->now;
  Open();
  EXPECT_TRUE(Said("msg 2,0 * All probes have been launched"));
  EXPECT_TRUE(Canceled());
  // With no probes left the dial is never shown and no time passes.
  EXPECT_TRUE(controls_.dialShown.empty());
  EXPECT_EQ(region_->now, now);
  EXPECT_EQ(M().commandState, CommandState::None);
}

TEST_F(ProbeBridgeTest, LaunchAnotherProbeAndCloseWithOneTimeStep) {
  const int now = region_->now;
  Launch(3, 90);
  ASSERT_TRUE(AskedAnotherProbe());
  const plat::Rect area = Area();
  // The "another probe" buttons start 216 pixels right of and 122 pixels below the area's corner.
  EXPECT_EQ(controls_.buttons[0].x, area.x + 216);
  EXPECT_EQ(controls_.buttons[0].y, area.y + 122);
  EXPECT_EQ(M().commandState, CommandState::ReconProbes);
  controls_.texts.clear();
  Press(0);  // Yes
  EXPECT_TRUE(Said("msg 2,0 Probe #2 Ready"));
  Type(3);
  EXPECT_EQ(M().probes, 3);
  // Two flights of 3 power each take three steps, so 6 in all. Answering No then adds one ordinary
  // step of 10 to 19.
  EXPECT_EQ(region_->now - now, 6) << "two flights of three probe steps";
  Press(1);  // No: the ordinary step closes the dialogue
  EXPECT_GE(region_->now - now, 6 + 10);
  EXPECT_LE(region_->now - now, 6 + 19);
  EXPECT_EQ(M().commandState, CommandState::None);
  EXPECT_EQ(region_->commandPage, 1);
}

TEST_F(ProbeBridgeTest, TheLastProbeClosesTheDialogueWithoutAsking) {
  M().probes = 1;
  const int now = region_->now;
  // With the last probe gone there is nothing to ask, so the ordinary step closes the dialogue at
  // once.
  Launch(3, 90);
  EXPECT_FALSE(Said("Launch another probe?"));
  EXPECT_TRUE(controls_.buttons.empty());
  EXPECT_EQ(M().probes, 0);
  EXPECT_GE(region_->now - now, 3 + 10);
  EXPECT_EQ(M().commandState, CommandState::None);
}

TEST_F(ProbeBridgeTest, CancelledDialEndsTheDialogueWithItsClosingStep) {
  // At once: nothing launched, no time.
  int now = region_->now;
  controls_.course = -1;
  Open();
  EXPECT_TRUE(Canceled());
  EXPECT_EQ(region_->now, now);
  EXPECT_EQ(M().commandState, CommandState::None);
  // After a launch: the launch still costs its ordinary step.
  now = region_->now;
  // The first dial gives 90 degrees and the second, after Yes, is cancelled.
  controls_.courses = {900, -1};
  Open();
  Type(3);
  Press(0);
  EXPECT_TRUE(Canceled());
  EXPECT_GE(region_->now - now, 3 + 10);
  EXPECT_EQ(M().probes, CMission::kProbeLoad - 1);
  EXPECT_EQ(M().commandState, CommandState::None);
  EXPECT_EQ(M().entryStep, EntryStep::None);
}

TEST_F(ProbeBridgeTest, TheMissionEndingInFlightEndsEverything) {
  // A 10-step flight starting two steps before the deadline stops at the deadline itself and ends
  // the mission. No question or power line follows.
  region_->now = region_->deadline - 2;
  Launch(10, 90);
  EXPECT_EQ(M().over, 1);
  EXPECT_EQ(region_->now, region_->deadline);
  EXPECT_EQ(controls_.soundStops, 1);
  EXPECT_FALSE(Said("Launch another probe?"));
  EXPECT_FALSE(Said("Probe ran out of power"));
  EXPECT_EQ(M().commandState, CommandState::None);
}

TEST_F(ProbeBridgeTest, ShortRangeProbeOfferedWhileTheSensorsAreOut) {
  enum Answer { Yes, No, Cancel };
  for (const Answer answer : {Yes, No, Cancel}) {
    SCOPED_TRACE(answer);
    M().probes = CMission::kProbeLoad;
    M().srsProbeLaunched = 0;
    // With the short-range sensors damaged and no SRS probe up, the command first offers one, with
    // a third Cancel button.
    M().damage[ShortRangeSensors] = 300;
    controls_.course = -1;
    controls_.dialShown.clear();
    controls_.sounds.clear();
    const int now = region_->now;
    Open();
    EXPECT_TRUE(Said("msg 1,0 ** RECON PROBES LAUNCH CONTROL"));
    EXPECT_TRUE(Said("msg 3,0 Short Range Sensors are out."));
    EXPECT_TRUE(Said("msg 4,0 Would you like to launch a SRS Probe?"));
    ASSERT_EQ(controls_.buttons.size(), 3u);
    EXPECT_EQ(controls_.buttons[2].label, "Cancel");
    EXPECT_EQ(M().commandState, CommandState::ReconProbes);
    EXPECT_EQ(M().entryStep, EntryStep::ProbeLaunchQuestion);
    controls_.texts.clear();
    Press(answer);
    EXPECT_EQ(M().srsProbeLaunched, answer == Yes ? 1 : 0);
    EXPECT_EQ(M().probes, answer == Yes ? CMission::kProbeLoad - 1 : CMission::kProbeLoad);
    EXPECT_EQ(Said("msg 5,0 SRS Probe Launched."), answer == Yes);
    EXPECT_EQ(SoundsOf(sound::ProbeLaunch), answer == Yes ? 1 : 0);
    // Only Yes spends a probe and an ordinary step of at least 10. No opens the launch dialogue,
    // whose dial is cancelled here, and Cancel ends at once.
    EXPECT_EQ(region_->now - now >= 10, answer == Yes);
    // No goes on to the launch dialogue (here its dial is cancelled).
    EXPECT_EQ(Said("Probe #1 Ready"), answer == No);
    EXPECT_EQ(controls_.dialShown.size(), answer == No ? 1u : 0u);
    EXPECT_EQ(Canceled(), answer != Yes);
    EXPECT_EQ(M().commandState, CommandState::None);
    EXPECT_EQ(M().entryStep, EntryStep::None);
  }
  // With the probe up, the command goes straight to the launch dialogue.
  M().srsProbeLaunched = 1;
  Open();
  EXPECT_TRUE(Said("Probe #1 Ready"));
  EXPECT_FALSE(Said("Would you like to launch a SRS Probe?"));
}

}  // namespace
