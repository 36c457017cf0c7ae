// The checks before a command key is obeyed: each warning, when it is shown
// and when it is shown again, the chief engineer's offer, the steps that run
// once per tick of the clock, the shipboard event's chance, and the end of
// the mission stopping everything.
#include "opponents/precommand_checks.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/command_table.h"
#include "core/game_random.h"
#include "media/sound_table.h"
#include "tests/bridge/bridge_fixture.h"
#include "tests/bridge/region_builders.h"

namespace {

constexpr int kShieldsCommand = 6;  // F6 of page 1: no docking warning for it
constexpr int kNavigationCommand = 5;

class PreCommandTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    Reset();
  }
  // An empty quadrant with the ship at sector (5, 5), strong and quiet, and
  // nothing shown yet in this mission.
  void Reset() {
    for (int r = 1; r <= 10; ++r)
      for (int c = 1; c <= 10; ++c) region_->SetSector(Empty, r, c);
    for (CContact& c : region_->contacts) c.SetActive(0);
    M().towed = CContact{};
    M().row = (region_->ShipQuadrantRow() - 1) * 10 + 4;
    M().col = (region_->ShipQuadrantCol() - 1) * 10 + 4;
    region_->SetSector(Ship, 5, 5);
    M().over = 0;
    M().endCode = Running;
    M().damage = {};
    M().SetPower(3000);
    M().shields = {1000, 1000, 1000, 1000};
    M().hitsThisAttack = 0;
    M().shieldsWarningShown = M().powerWarningShown = 0;
    M().timeWarningShown = M().timeCriticalShown = M().dockedStarbaseWarningShown = 0;
    M().eventFlags = {};
    M().intruderAboard = 0;
    M().commandState = CommandState::None;
    region_->now = 500;
    region_->deadline = 100000;
    M().lastStardateCheck = 0;
  }

  bool Check(int command = kShieldsCommand) {
    controls_.texts.clear();
    controls_.sounds.clear();
    controls_.pauses.clear();
    return PreCommandChecks(*bridge_, steps_, command);
  }
  // A text shown on a line of the message area, at whatever column.
  bool SaidOnLine(int line, const std::string& text) const {
    const std::string where = "msg " + std::to_string(line) + ",";
    for (const std::string& t : controls_.texts)
      if (t.rfind(where, 0) == 0 && t.size() > text.size() &&
          t.compare(t.size() - text.size(), text.size(), text) == 0 &&
          t[t.size() - text.size() - 1] == ' ')
        return true;
    return false;
  }
  bool Heard(int sound) const {
    return std::find(controls_.sounds.begin(), controls_.sounds.end(), sound) !=
           controls_.sounds.end();
  }
  CContact& AddZaldron(int row, int col, int power) {
    CContact& z = region_->contacts[14];
    z.tag = CContact::kZaldronTag;
    z.SetActive(1);
    z.SetPosition(row, col);
    z.SetPower(power);
    z.maxPower = 1000;
    region_->SetSector(Zaldron, row, col);
    return z;
  }
  void Dock(int code) {
    region_->SetSector(code, 5, 5);
    ASSERT_EQ(M().Condition(), 2);
  }
  // A seed whose first draw of 0 to 99 is at least 98 (a shipboard event's
  // chance), or below it.
  static std::uint32_t SeedForEventChance(bool chance) {
    for (std::uint32_t seed = 1;; ++seed) {
      GameSrand(seed);
      if ((GameRand() % 100 >= 98) == chance) return seed;
    }
  }
  // The generator's state `draws` draws after seeding it with `seed`; the
  // generator itself is left as it was.
  static std::uint32_t StateAfter(std::uint32_t seed, int draws) {
    const std::uint32_t saved = GameRandState();
    GameSrand(seed);
    for (int i = 0; i < draws; ++i) GameRand();
    const std::uint32_t after = GameRandState();
    SetGameRandState(saved);
    return after;
  }

  PreCommandSteps steps_;
};

TEST_F(PreCommandTest, QuietShipRunsTheCommand) {
  EXPECT_TRUE(Check());
  EXPECT_TRUE(controls_.texts.empty());
  EXPECT_EQ(M().lastStardateCheck, 500);
}

TEST_F(PreCommandTest, WhenTheShieldsAreLow) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    int command;
    bool warned;
  };
  const std::vector<Case> cases = {
      {"red, below the last attack",
       [&] {
         AddKrellan(*region_, 5, 8, Battlecruiser, 900, 1000);
         M().hitsThisAttack = 4001;
       },
       kShieldsCommand, true},
      {"red, as strong as the last attack",
       [&] {
         AddKrellan(*region_, 5, 8, Battlecruiser, 900, 1000);
         M().hitsThisAttack = 4000;
       },
       kShieldsCommand, false},
      {"red, a Zaldron before any attack",
       [&] {
         AddZaldron(2, 2, 1000);
         M().shields = {250, 250, 250, 207};  // 957 < 575 * 1000 / 600 = 958
       },
       kShieldsCommand, true},
      {"red, a Zaldron faced with enough",
       [&] {
         AddZaldron(2, 2, 1000);
         M().shields = {250, 250, 250, 208};
       },
       kShieldsCommand, false},
      {"red, a Zaldron, but an attack was counted",
       [&] {
         AddZaldron(2, 2, 1000);
         M().shields = {250, 250, 250, 207};
         M().hitsThisAttack = 900;
       },
       kShieldsCommand, false},
      {"docked without shields, the enemy about, leaving",
       [&] {
         AddKrellan(*region_, 5, 8, Destroyer, 300, 500);
         M().shields = {};
         Dock(Starbase);
       },
       kNavigationCommand, true},
      {"docked without shields, the enemy about, shields command",
       [&] {
         AddKrellan(*region_, 5, 8, Destroyer, 300, 500);
         M().shields = {};
         Dock(Starbase);
       },
       kShieldsCommand, false},
      {"docked without shields, nobody about",
       [&] {
         M().shields = {};
         Dock(Planet);
       },
       kNavigationCommand, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    c.setUp();
    const bool ran = Check(c.command);
    EXPECT_EQ(ran, !c.warned);
    const char* text =
        M().ShieldTotal() == 0 ? "*** WARNING: SHIELDS DOWN ***" : "*** WARNING: SHIELDS LOW ***";
    EXPECT_EQ(SaidOnLine(0, text), c.warned);
    EXPECT_EQ(Heard(sound::ShieldsLow), c.warned);
    EXPECT_EQ(M().shieldsWarningShown, c.warned ? 1 : 0);
  }
  // The commands that leave a docked ship exposed are those of the table.
  EXPECT_EQ(FindCommandKey(1, 4)->number, kNavigationCommand);
  EXPECT_EQ(FindCommandKey(1, 5)->number, kShieldsCommand);
  for (const auto& [page, key] : {std::pair{1, 0}, std::pair{3, 2}}) {
    Reset();
    AddKrellan(*region_, 5, 8, Destroyer, 300, 500);
    M().shields = {};
    Dock(Starbase);
    EXPECT_FALSE(Check(FindCommandKey(page, key)->number)) << page << " " << key;
  }
}

// Shown once; kept quiet while the clock stands; shown again after a check
// that let a command through on a later tick.
TEST_F(PreCommandTest, ShieldsWarningOnceUntilACommandGoesThrough) {
  AddKrellan(*region_, 5, 8, Battlecruiser, 900, 1000);
  M().hitsThisAttack = 5000;
  EXPECT_FALSE(Check());
  EXPECT_TRUE(SaidOnLine(0, "*** WARNING: SHIELDS LOW ***"));
  EXPECT_EQ(controls_.pauses, std::vector<int>{1000});

  EXPECT_TRUE(Check());
  EXPECT_FALSE(SaidOnLine(0, "*** WARNING: SHIELDS LOW ***"));
  EXPECT_EQ(M().shieldsWarningShown, 1);  // the clock stood: the flag stays

  region_->now += 15;
  EXPECT_TRUE(Check());
  EXPECT_EQ(M().shieldsWarningShown, 0);

  EXPECT_FALSE(Check());
  EXPECT_TRUE(SaidOnLine(0, "*** WARNING: SHIELDS LOW ***"));
}

TEST_F(PreCommandTest, PowerExhaustedWarnsEveryOtherTime) {
  M().SetPower(0);  // on batteries from here
  M().battery = 37;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    const bool warned = round % 2 == 0;
    EXPECT_EQ(Check(), !warned);
    EXPECT_EQ(SaidOnLine(0, "*** WARNING: POWER SUPPLY EXHAUSTED ***"), warned);
    EXPECT_EQ(SaidOnLine(1, "Power needed for life support"), warned);
    EXPECT_EQ(SaidOnLine(2, "backup system can use batteries."), warned);
    EXPECT_EQ(SaidOnLine(3, "BATTERY LIFE LEFT: .37 days"), warned);
    EXPECT_FALSE(SaidOnLine(4, "Message from Chief Engineer:"));
    EXPECT_TRUE(controls_.buttons.empty());
    EXPECT_EQ(M().powerWarningShown, warned ? 1 : 0);
  }
  // Power back: the warning is forgotten.
  M().SetPower(100);
  M().powerWarningShown = 1;
  EXPECT_TRUE(Check());
  EXPECT_EQ(M().powerWarningShown, 0);
}

// Without Shield Control the warning comes every time with the chief
// engineer's offer, and nothing after it is looked at.
TEST_F(PreCommandTest, PowerExhaustedWithShieldControlOutOffersTheBypass) {
  M().SetPower(0);
  M().battery = 5;
  M().shields = {0, 300, 0, 200};
  M().damage[ShieldControl] = 120;
  region_->deadline = region_->now + 300;  // a time warning would be due
  int zaldronSteps = 0;
  steps_.zaldronSteps = [&] { ++zaldronSteps; };
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    M().commandState = CommandState::None;
    EXPECT_FALSE(Check());
    EXPECT_TRUE(SaidOnLine(0, "*** WARNING: POWER SUPPLY EXHAUSTED ***"));
    EXPECT_TRUE(SaidOnLine(3, "BATTERY LIFE LEFT: .05 days"));
    EXPECT_TRUE(SaidOnLine(4, "Message from Chief Engineer:"));
    EXPECT_TRUE(SaidOnLine(5, "I think I can bypass Shield Control to lower a"));
    EXPECT_TRUE(SaidOnLine(6, "shield, but it's risky. Which shield should I try?"));
    ASSERT_EQ(controls_.buttons.size(), 3u);
    EXPECT_EQ(controls_.buttons[0].label, "NONE");
    EXPECT_EQ(controls_.buttons[0].x, 158);
    EXPECT_EQ(controls_.buttons[1].label, "2");
    EXPECT_EQ(controls_.buttons[1].x, 233);
    EXPECT_EQ(controls_.buttons[2].label, "4");
    EXPECT_EQ(controls_.buttons[2].x, 308);
    EXPECT_EQ(M().commandState, CommandState::ShieldBypass);
    EXPECT_EQ(M().powerWarningShown, 0);
    EXPECT_FALSE(SaidOnLine(0, "*** TIME WARNING ***"));
    EXPECT_EQ(M().timeWarningShown, 0);
    EXPECT_EQ(zaldronSteps, 0);
    EXPECT_EQ(M().lastStardateCheck, 0);
  }
}

TEST_F(PreCommandTest, TimeWarningsOncePerMission) {
  struct Step {
    int daysLeftHundredths;
    const char* shown;  // nullptr: nothing
  };
  const std::vector<Step> steps = {
      {510, nullptr},  // 51 tenths left
      {509, "*** TIME WARNING ***"},
      {500, nullptr},
      {200, nullptr},  // 20 tenths: not yet critical
      {199, "*** TIME CRITICAL ***"},
      {100, nullptr},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.daysLeftHundredths);
    region_->deadline = region_->now + s.daysLeftHundredths;
    EXPECT_EQ(Check(), s.shown == nullptr);
    for (const char* text : {"*** TIME WARNING ***", "*** TIME CRITICAL ***"})
      EXPECT_EQ(SaidOnLine(0, text), s.shown != nullptr && std::string(s.shown) == text) << text;
  }
  // Both at once when the first check comes late.
  Reset();
  region_->deadline = region_->now + 150;
  EXPECT_FALSE(Check());
  EXPECT_TRUE(SaidOnLine(0, "*** TIME WARNING ***"));
  EXPECT_TRUE(SaidOnLine(0, "*** TIME CRITICAL ***"));
  EXPECT_TRUE(Check());
}

TEST_F(PreCommandTest, DockedAtAFallingStarbase) {
  struct Case {
    const char* what;
    int code;  // under the ship
    bool enemy;
    int power, damageThisAttack;
    bool warned;
  };
  const std::vector<Case> cases = {
      {"falling", Starbase, true, 150, 60, true},
      {"just holding", Starbase, true, 160, 60, false},
      {"no enemy about", Starbase, false, 150, 60, false},
      {"in orbit, not docked", Planet, true, 150, 60, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    // The first starbase record is the one found in the quadrant.
    CStarbase& base =
        AddStarbase(*region_, 1, region_->ShipQuadrantRow(), region_->ShipQuadrantCol(), c.power);
    base.damageThisAttack = c.damageThisAttack;
    if (c.enemy) AddKrellan(*region_, 5, 8, Destroyer, 300, 500);
    Dock(c.code);
    EXPECT_EQ(Check(), !c.warned);
    EXPECT_EQ(SaidOnLine(0, "*** WARNING: Local Starbase Very Critical ***"), c.warned);
    EXPECT_EQ(SaidOnLine(1, "The Starbase you are docked at my not"), c.warned);
    EXPECT_EQ(SaidOnLine(2, "survive the next round of attacks!"), c.warned);
    EXPECT_EQ(SaidOnLine(3, "You should leave the Starbase immediately!"), c.warned);
    if (c.warned) {
      // Once per mission.
      region_->now += 20;
      EXPECT_TRUE(Check());
      EXPECT_FALSE(controls_.Shown("*** WARNING: Local Starbase Very Critical ***"));
    }
  }
}

TEST_F(PreCommandTest, StepsRunOncePerTickOfTheClock) {
  std::vector<std::string> calls;
  bool penetrates = false;
  steps_.zaldronSteps = [&] { calls.push_back("zaldron"); };
  steps_.intruderStep = [&] { calls.push_back("intruder"); };
  steps_.transporterPenetration = [&] {
    calls.push_back("transporter");
    return penetrates;
  };
  EXPECT_TRUE(Check());
  EXPECT_EQ(calls, (std::vector<std::string>{"zaldron", "transporter"}));
  calls.clear();
  EXPECT_TRUE(Check());  // the same tick
  EXPECT_TRUE(calls.empty());

  region_->now += 12;
  M().intruderAboard = 1;
  EXPECT_TRUE(Check());
  EXPECT_EQ(calls, (std::vector<std::string>{"zaldron", "intruder"}));

  // Intruders just beamed aboard cancel the command, before any shipboard
  // event's draw.
  calls.clear();
  region_->now += 12;
  M().intruderAboard = 0;
  penetrates = true;
  GameSrand(3);
  EXPECT_FALSE(Check());
  EXPECT_EQ(calls, (std::vector<std::string>{"zaldron", "transporter"}));
  EXPECT_EQ(GameRandState(), 3u);
}

TEST_F(PreCommandTest, FinishedMissionRunsNothing) {
  int calls = 0;
  steps_.zaldronSteps = [&] { ++calls; };
  M().EndMission(Destroyed);
  EXPECT_FALSE(Check());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(M().lastStardateCheck, 0);

  // A step that ends the mission stops the rest.
  Reset();
  steps_.zaldronSteps = [&] {
    ++calls;
    M().EndMission(Destroyed);
  };
  steps_.transporterPenetration = [&] {
    ++calls;
    return false;
  };
  calls = 0;
  EXPECT_FALSE(Check());
  EXPECT_EQ(calls, 1);

  // The time runs out: the end test itself closes the mission.
  Reset();
  steps_ = PreCommandSteps{};
  region_->deadline = region_->now;
  EXPECT_FALSE(Check());
  EXPECT_EQ(M().endCode, OutOfTime);
}

TEST_F(PreCommandTest, ShipboardEventOnlyOnMiddleLevelsAndOnce) {
  std::vector<int> shown;
  bool applies = true;
  steps_.shipboardEvent = [&](int event) {
    shown.push_back(event);
    return applies;
  };
  const std::uint32_t chance = SeedForEventChance(true);
  GameSrand(chance);
  GameRand();
  const int event = GameRand() % 13;
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE(level);
    region_->level = level;
    region_->now += 10;
    M().eventFlags = {};
    shown.clear();
    GameSrand(chance);
    const bool middle = level >= 3 && level <= 8;
    EXPECT_EQ(Check(), !middle);
    EXPECT_EQ(shown, middle ? std::vector<int>{event} : std::vector<int>{});
    // The chance is drawn on every level, the event only where it can be.
    EXPECT_EQ(GameRandState(), StateAfter(chance, middle ? 2 : 1));
    for (int e = 0; e < 13; ++e)
      EXPECT_EQ(M().eventFlags[static_cast<std::size_t>(e)], middle && e == event ? 1 : 0);
  }

  // Once in a mission: after one event, no other.
  region_->level = 5;
  M().eventFlags = {};
  region_->now += 10;
  GameSrand(chance);
  EXPECT_FALSE(Check());
  region_->now += 10;
  shown.clear();
  GameSrand(chance);
  EXPECT_TRUE(Check());
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(GameRandState(), StateAfter(chance, 1));

  // An event that does not apply is not counted, and the command runs.
  M().eventFlags = {};
  region_->now += 10;
  applies = false;
  GameSrand(chance);
  EXPECT_TRUE(Check());
  EXPECT_EQ(shown, std::vector<int>{event});
  EXPECT_EQ(M().eventFlags, (std::array<std::int32_t, 13>{}));

  // Without the event's step the draws are made all the same.
  steps_.shipboardEvent = nullptr;
  region_->now += 10;
  GameSrand(chance);
  EXPECT_TRUE(Check());
  EXPECT_EQ(GameRandState(), StateAfter(chance, 2));
  EXPECT_EQ(M().eventFlags, (std::array<std::int32_t, 13>{}));

  // No chance: one draw, nothing else.
  const std::uint32_t none = SeedForEventChance(false);
  steps_.shipboardEvent = [&](int e) {
    shown.push_back(e);
    return true;
  };
  shown.clear();
  region_->now += 10;
  GameSrand(none);
  EXPECT_TRUE(Check());
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(GameRandState(), StateAfter(none, 1));
}

}  // namespace
