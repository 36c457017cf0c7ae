// Function keys, command pages, function menus, the long-range scan key and
// the quadrant panel's texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/command_table.h"
#include "core/game_random.h"
#include "core/mission_host.h"
#include "core/mission_setup.h"
#include "core/region.h"

namespace {

// Each host callback appends one short word to log, so a test can compare the exact order of what
// a command asked of the host. The flag passed to BuildCommandButtons is dropped.
struct RecordingHost : IMissionHost {
  std::vector<std::string> log;
  void ShowGameOver(const std::string& t) override { log.push_back("box " + t); }
  void LockCommandButtons() override { log.push_back("lock"); }
  void PostEndOfMission() override { log.push_back("post"); }
  void PlaySoundEffect(int n) override { log.push_back("sound " + std::to_string(n)); }
  void BuildCommandButtons(bool) override { log.push_back("build"); }
  void DisableCommandButtons() override { log.push_back("disable"); }
  void EnableCommandButtons() override { log.push_back("enable"); }
  void RedrawLongRangeMap() override { log.push_back("map"); }
  void CloseProgram() override { log.push_back("close"); }
};

// A mission started from a fixed seed. The host is attached only after StartMission, so log holds
// just what the test itself causes. The handlers for Shields, Wait and ColonyReport only record a
// name in ran. Every other command has no handler.
struct Play {
  std::unique_ptr<CRegion> r = std::make_unique<CRegion>();
  RecordingHost host;
  std::vector<std::string> ran;
  Play() {
    // The seed must come before StartMission so that every test starts from the same generated
    // region.
    GameSrand(99);
    r->StartMission(3, 55, MissionDays(55, 3) * 100, "Altair II", "Valiant", 1);
    r->SetHost(&host);
    r->SetCommandHandler(Command::Shields, [this](CRegion&) { ran.push_back("shields"); });
    r->SetCommandHandler(Command::Wait, [this](CRegion&) { ran.push_back("wait"); });
    r->SetCommandHandler(Command::ColonyReport, [this](CRegion&) { ran.push_back("colonies"); });
  }
};

}  // namespace

TEST(MissionPlay, PagesChangeWithoutRunningACommand) {
  Play p;
  struct Step {
    int key;
    int pageAfter;
  };
  // F9 on page 1 -> 2, F9 on page 2 -> 1, F10 -> 3, F6 on page 3 -> 1.
  for (Step s : {Step{8, 2}, Step{8, 1}, Step{9, 3}, Step{5, 1}, Step{9, 3}, Step{4, 1}}) {
    p.r->FunctionKey(s.key);
    EXPECT_EQ(p.r->commandPage, s.pageAfter);
  }
  // Paging never reaches a command handler.
  EXPECT_TRUE(p.ran.empty());
}

TEST(MissionPlay, DialogueCommandsRunThroughTheTableAndTheChecks) {
  Play p;
  int checked = 0;
  bool refuse = false;
  // The check sees the command's number and vetoes it by returning false.
  p.r->SetPreCommandCheck([&](CRegion&, int number) {
    checked = number;
    return !refuse;
  });
  p.r->FunctionKey(5);  // F6, page 1: shields, number 6
  EXPECT_EQ(checked, 6);
  EXPECT_EQ(p.ran, std::vector<std::string>{"shields"});
  // A dialogue command plays sound 0, runs its handler and then disables the buttons.
  EXPECT_EQ(p.host.log, (std::vector<std::string>{"sound 0", "disable"}));

  // A refusal stops the command before anything of it happens.
  refuse = true;
  p.host.log.clear();
  p.r->FunctionKey(5);
  EXPECT_EQ(p.ran.size(), 1u);
  // Only the key sound remains after a refusal: the handler does not run and the buttons are not
  // disabled.
  EXPECT_EQ(p.host.log, std::vector<std::string>{"sound 0"});

  // A command nobody has filled in yet does nothing and leaves the buttons.
  refuse = false;
  p.host.log.clear();
  p.r->FunctionKey(7);  // phasers
  // Phasers has no handler in Play, so after the sound nothing disables the buttons.
  EXPECT_EQ(p.host.log, std::vector<std::string>{"sound 0"});

  // Reports of page 2 run no checks and return to page 1.
  checked = 0;
  p.r->commandPage = 2;
  p.r->FunctionKey(6);  // F7: colony report
  // checked was reset to 0 and the check would overwrite it, so 0 here shows the check never ran.
  EXPECT_EQ(checked, 0);
  EXPECT_EQ(p.ran.back(), "colonies");
  EXPECT_EQ(p.r->commandPage, 1);
}

TEST(MissionPlay, MenuItemsRunOnTheirOwnPage) {
  Play p;
  p.r->commandPage = 3;
  p.r->OpenFunctionMenu(0);
  // Opening menu 0 puts commandState at 30, and OpenMenu reports which menu is open.
  EXPECT_EQ(p.r->mission.commandState, 30);
  EXPECT_EQ(p.r->OpenMenu(), 0);
  p.r->ChooseMenuItem(0, 4);  // Wait: page 2 F3
  EXPECT_EQ(p.ran, std::vector<std::string>{"wait"});
  // A menu item runs its command without moving to that command's page, unlike the page-2 report
  // key above, which returns to page 1. Choosing the item closes the menu: OpenMenu gives -1 and
  // commandState is back to 0.
  EXPECT_EQ(p.r->commandPage, 3);
  EXPECT_EQ(p.r->OpenMenu(), -1);
  EXPECT_EQ(p.r->mission.commandState, 0);
  p.host.log.clear();
  p.r->OpenFunctionMenu(1);
  p.r->ChooseMenuItem(1, 9);  // Exit
  // Item 9 of menu 1 reaches the host's CloseProgram.
  EXPECT_EQ(p.host.log.back(), "close");
}

TEST(MissionPlay, LongRangeScanKey) {
  Play p;
  int qr = p.r->ShipQuadrantRow();
  int qc = p.r->ShipQuadrantCol();
  // The chart is cleared so that only what this scan records shows. Long-range sensors at damage
  // 40 chart the ship's own quadrant alone, and the map is not redrawn.
  p.r->mission.chart.fill(chart_entry::kUnknown);
  p.r->mission.damage[LongRangeSensors] = 40;
  p.r->FunctionKey(1);
  EXPECT_NE(p.r->mission.ChartAt(qr, qc), chart_entry::kUnknown);
  EXPECT_EQ(p.r->mission.ChartAt(qr - 1, qc), chart_entry::kUnknown);
  EXPECT_EQ(p.host.log, (std::vector<std::string>{"sound 0", "enable"}));  // no redraw

  p.host.log.clear();
  p.r->mission.damage[LongRangeSensors] = 0;
  p.r->FunctionKey(1);
  EXPECT_EQ(p.r->mission.ChartAt(qr - 1, qc), p.r->ChartEntryFor(qr - 1, qc));
  // Undamaged sensors chart the neighbours with the same entry ChartEntryFor gives. The redraw
  // falls between the sound and the re-enabling of the buttons.
  EXPECT_EQ(p.host.log, (std::vector<std::string>{"sound 0", "map", "enable"}));
}

TEST(MissionPlay, QuadrantSummaryTexts) {
  auto r = std::make_unique<CRegion>();
  r->mission.ResetForNewMission("T");
  r->starbaseCount = 1;
  r->starbases[0].SetPosition(5, 5);
  r->starbases[0].maxPower = 15000;
  r->starbases[0].power = 7500;
  r->planetCount = 2;
  r->planets[0].SetPosition(6, 6);
  r->planets[0].type = Desert;
  r->planets[1].SetPosition(7, 7);
  r->planets[1].owner = Uga;
  r->planets[1].colony = 1;
  r->planets[1].power = 2500;
  r->planets[1].maxPower = 10000;
  // The arguments after the position are Krellans, starbases and stars; the code reads them as
  // K*100 + B*10 + S, so 2, 1, 1 gives 211.
  r->SetQuadrantCode(5, 5, 2, 1, 1);
  r->SetQuadrantCode(6, 6, 1, 0, 3);
  r->SetQuadrantCode(7, 7, 0, 0, 1);
  r->SetQuadrantCode(8, 8, 0, 0, 0);

  auto lines = [&](int qr, int qc) {
    auto l = r->QuadrantSummaryLines(qr, qc);
    return std::vector<std::string>{l[0].text, l[1].text, l[2].text};
  };
  // A quadrant the ship has not scanned shows only "Unknown Quadrant".
  EXPECT_EQ(lines(5, 5), (std::vector<std::string>{"Unknown Quadrant", "", ""}));
  for (int q : {5, 6, 7, 8}) r->mission.RecordScan(q, q);
  // 50% is power 7500 of maxPower 15000. Counts of one end in a space, as in "1 Star ".
  EXPECT_EQ(lines(5, 5), (std::vector<std::string>{"Starbase 1(50%)", "2 Krellans", "1 Star "}));
  EXPECT_EQ(lines(6, 6),
            (std::vector<std::string>{"Empty Desert Planet", "1 Krellan ", "3 Stars"}));
  EXPECT_EQ(r->QuadrantSummaryLines(6, 6)[0].xShift, -20);
  // 25% is the colony's 2500 of 10000. With no Krellans the second line is blank.
  EXPECT_EQ(lines(7, 7), (std::vector<std::string>{"UGA Colony(25%)", "", "1 Star "}));
  EXPECT_EQ(lines(8, 8), (std::vector<std::string>{"Empty", "", ""}));
  // "Quadrants Always Known" shows what a scan would chart.
  r->options.flags[OptUseFollowing] = 1;
  r->options.flags[OptQuadrantsAlwaysKnown] = 1;
  r->planets[0].owner = KrellanOwner;
  r->SetQuadrantCode(9, 9, 0, 0, 2);
  // Quadrant 9,9 was never scanned, yet with both flags set it shows its stars. It has no planet
  // or base, so the first line is blank.
  EXPECT_EQ(lines(9, 9), (std::vector<std::string>{"", "", "2 Stars"}));

  // Cells: none for an unknown quadrant; the planet's owner as charted.
  r->SetRegionSector(7, 7, 4, 4, Planet);
  auto cells = r->QuadrantSummaryCells(7, 7);
  // Cells are listed row by row from zero, so sector (4, 4) is index (4-1)*10 + (4-1) = 33.
  EXPECT_EQ(cells[33].code, Planet);
  EXPECT_EQ(cells[33].planetOwner, Uga);
  EXPECT_EQ(r->QuadrantSummaryCells(9, 9)[0].code, Empty);
}

TEST(CommandTable, ThirtyKeysAndTwoMenus) {
  // Thirty keys are three pages of ten. Pages run from 1 and keys from 0, so page 0 and key 10
  // find nothing.
  ASSERT_EQ(CommandTable().size(), 30u);
  EXPECT_EQ(FindCommandKey(1, 7)->command, Command::Phasers);
  EXPECT_EQ(FindCommandKey(1, 7)->number, 8);
  EXPECT_EQ(FindCommandKey(2, 4)->number, 14);
  EXPECT_FALSE(FindCommandKey(3, 3)->checks);  // security
  EXPECT_EQ(FindCommandKey(0, 0), nullptr);
  EXPECT_EQ(FindCommandKey(1, 10), nullptr);
  for (int which : {0, 1}) {
    ASSERT_EQ(FunctionMenu(which).size(), 10u);
    for (const MenuItem& m : FunctionMenu(which)) {
      // Menu items with a negative key, like Exit, are not looked up in the table.
      if (m.key >= 0) { EXPECT_NE(FindCommandKey(m.page, m.key), nullptr); }
    }
  }
  // There are only menus 0 and 1, so any other number gives an empty list.
  EXPECT_TRUE(FunctionMenu(2).empty());
}

TEST(MissionPlay, Lifecycle) {
  auto r = std::make_unique<CRegion>();
  EXPECT_EQ(r->state, NoMission);
  GameSrand(3);
  r->StartMission(2, 50, MissionDays(50, 2) * 100, "Sol I", "Valiant", 1);
  EXPECT_TRUE(r->InProgressNow());
  r->selectionMode = 3;
  // Finishing also drops selectionMode to 0. Stopping, by contrast, returns to NoMission, as if no
  // mission had started.
  r->MarkFinished();
  EXPECT_EQ(r->state, Finished);
  EXPECT_EQ(r->selectionMode, 0);
  r->StartMission(2, 50, MissionDays(50, 2) * 100, "Sol I", "Valiant", 2);
  r->MarkStopped();
  EXPECT_EQ(r->state, NoMission);
}

TEST(MissionPlay, EntryOperationsFrameTheirInputAndTheIndicatorRuns) {
  Play p;
  std::vector<std::string> got;
  p.r->Hooks().answerButton = [&](CRegion&, int i) {
    got.push_back("answer " + std::to_string(i));
  };
  p.r->Hooks().padEnter = [&](CRegion&, const std::string& d) { got.push_back("pad " + d); };
  p.r->Hooks().typeKey = [&](CRegion&, int k) { return k == 27; };
  p.r->AnswerButton(2);
  p.r->PadEnter("125");
  p.r->LeftClick(10, 10);  // no hook yet: nothing happens
  EXPECT_EQ(got, (std::vector<std::string>{"answer 2", "pad 125"}));
  // The answer and pad hooks each cost one sound 0. The left click, which has no hook, plays
  // nothing.
  EXPECT_EQ(p.host.log, (std::vector<std::string>{"sound 0", "sound 0"}));
  // TypeKey passes on the hook's answer.
  EXPECT_TRUE(p.r->TypeKey(27));
  EXPECT_FALSE(p.r->TypeKey('A'));

  // Waiting for a command: frames 1..10 and back, 18 ticks a cycle.
  std::vector<int> pictures;
  for (int i = 0; i < 20; ++i) {
    IndicatorStep s = p.r->TimerTick();
    ASSERT_EQ(s.kind, IndicatorStep::Frame);
    pictures.push_back(s.picture);
  }
  // The picture climbs 1 to 10 and falls back: 10 ticks up plus 8 down (9 to 2) make the 18-tick
  // cycle, so tick 19 shows 1 again.
  EXPECT_EQ(pictures,
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 2}));
  // A dialogue is running: the idle picture.
  p.r->mission.commandState = 6;
  // Any dialogue state other than 0 shows the idle picture. Once the mission is finished, the
  // indicator draws nothing.
  EXPECT_EQ(p.r->TimerTick().kind, IndicatorStep::Idle);
  p.r->MarkFinished();
  EXPECT_EQ(p.r->TimerTick().kind, IndicatorStep::Nothing);
}
