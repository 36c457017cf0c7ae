// The main window's routing of input on the headless platform: function
// keys and the command buttons, the numeric pad, the popup menus and the
// exit confirmation.
#include "shell/main_frame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/navigation.h"
#include "core/game_random.h"
#include "core/mission_setup.h"
#include "platform/keys.h"
#include "platform/null_backend.h"
#include "platform/system.h"
#include "tests/support/headless.h"
#include "tests/support/scratch_dir.h"

namespace {

using plat::InputEvent;
using Type = plat::InputEvent::Type;

class MainFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef KV_BUILD_DATA_DIR
    GTEST_SKIP() << "built without the free data set";
#else
    const std::string started = StartHeadlessPlatform();
    ASSERT_EQ(started, "");
    plat::null::SetQuitWhenScriptEnds(false);
    game_ = std::make_unique<ScratchDir>("kv_frame_");
    MainFrameSettings s;
    s.gameDir = game_->Path().string();
    s.dataDirs = {KV_BUILD_DATA_DIR};
    s.fullScreen = false;
    s.transcript = [this](const std::string& line) {
      transcript_.push_back(line);
      if (onLine_) onLine_(line);
    };
    frame_ = std::make_unique<CMainFrame>(s);
    std::string error;
    ASSERT_TRUE(frame_->CreateMainWindow(&error)) << error;
    Pump();
#endif
  }
  void TearDown() override {
    frame_.reset();
    if (plat::System::IsInitialised()) plat::System::Shutdown();
    game_.reset();
  }
  void Pump() { RunPosted(); }
  void Input(const InputEvent& e) {
    plat::System::Get().InjectInput(e);
    Pump();
  }
  void Key(int key) { Input(InputEvent::Key(key)); }
  void Click(int x, int y) {
    Input(InputEvent::Mouse(Type::MouseDown, plat::MouseButton::Left, {x, y}));
    Input(InputEvent::Mouse(Type::MouseUp, plat::MouseButton::Left, {x, y}));
  }
  // A new level-1 mission on the bridge, as the orders' click starts it.
  void BeginMission() {
    GameSrand(5);
    frame_->Region().StartMission(1, 55, MissionDays(55, 1) * 100, "ANTARES I", "REPUBLIC", 1);
    frame_->PostCommand(main_cmd::kBeginMission);
    Pump();
    ASSERT_TRUE(frame_->MissionInProgress());
  }
  bool Shown(const std::string& line) const {
    for (const std::string& t : transcript_)
      if (t == line) return true;
    return false;
  }

  void Enrol() {
    for (int k : {plat::key::LetterA + 7, plat::key::LetterA}) Key(k);  // "HA"
    Key(plat::key::Enter);
    Key(plat::key::LetterA + 24);  // Y: enrol
    for (int k : {plat::key::Digit0 + 1, plat::key::Digit0 + 2}) Key(k);
    Key(plat::key::Enter);
    ASSERT_EQ(frame_->FrontEnd().ScreenState(), FrontState::MainMenu);
  }

  std::unique_ptr<ScratchDir> game_;
  std::unique_ptr<CMainFrame> frame_;
  std::vector<std::string> transcript_;
  std::function<void(const std::string&)> onLine_;
};

TEST_F(MainFrameTest, StartsWithTheNameEntry) {
  EXPECT_FALSE(frame_->MissionInProgress());
  EXPECT_EQ(frame_->FrontEnd().CurrentLogonStep(), LogonStep::Name);
  EXPECT_TRUE(Shown("front: Enter Your Last Name:"));
  // Typed letters go to the front end's entry.
  Key(plat::key::LetterA);
  EXPECT_EQ(frame_->FrontEnd().EntryText(), "A");
}

TEST_F(MainFrameTest, FunctionKeysRunOnlyWhileTheButtonsAreEnabled) {
  BeginMission();
  ASSERT_TRUE(frame_->CommandButtonsEnabled());
  frame_->DisableCommandButtons();
  transcript_.clear();
  Key(plat::key::F1 + 2);
  EXPECT_FALSE(Shown("msg:  ENEMY STATUS"));
  frame_->EnableCommandButtons();
  Key(plat::key::F1 + 2);  // key 2 of page 1: the enemy status report
  EXPECT_TRUE(Shown("msg:  ENEMY STATUS"));
}

TEST_F(MainFrameTest, WithThePadOpenDigitsGoToThePad) {
  BeginMission();
  std::vector<int> answers;
  frame_->Bridge().OnPadEnter(EntryStep::ShieldTotal, [&](int v) { answers.push_back(v); });
  frame_->Region().mission.entryStep = EntryStep::ShieldTotal;
  frame_->Region().mission.commandState = CommandState::Shields;
  frame_->Bridge().OpenNumericPad(40, 5);
  ASSERT_TRUE(frame_->PadOpen());
  for (int d : {1, 2, 3, 4, 5}) Key(plat::key::Digit0 + d);
  EXPECT_EQ(frame_->Bridge().PadDigits(), "1234");
  Key(plat::key::F1);  // not a pad key: nothing happens
  EXPECT_EQ(frame_->Region().mission.commandState, CommandState::Shields);
  Key(plat::key::Enter);
  EXPECT_EQ(answers, std::vector<int>{1234});
  EXPECT_FALSE(frame_->PadOpen());
}

TEST_F(MainFrameTest, AClickBelowThePopupMenuRowsClosesItWithoutACommand) {
  BeginMission();
  const int y0 = frame_->Layout().y0;
  Click(11 + 20, y0 + 10);  // "Operation Functions"
  EXPECT_EQ(frame_->Region().mission.commandState, CommandState::PopupOpen);
  EXPECT_FALSE(frame_->CommandButtonsEnabled());
  // The menu stands at (12, y0 + 29); its ten rows end at y = 256 inside it.
  Click(12 + 40, y0 + 29 + 262);
  EXPECT_EQ(frame_->Region().mission.commandState, CommandState::None);
  EXPECT_TRUE(frame_->CommandButtonsEnabled());
  EXPECT_EQ(frame_->Region().OpenMenu(), -1);
}

TEST_F(MainFrameTest, EscapePutsAnOpenMenuAwayAsAClickBesideItDoes) {
  BeginMission();
  const int y0 = frame_->Layout().y0;
  Click(11 + 20, y0 + 10);  // "Operation Functions"
  ASSERT_EQ(frame_->Region().OpenMenu(), 0);
  transcript_.clear();
  Key(plat::key::Escape);
  ASSERT_EQ(frame_->Region().OpenMenu(), -1);
  EXPECT_EQ(frame_->Region().mission.commandState, CommandState::None);
  EXPECT_TRUE(frame_->CommandButtonsEnabled());
  for (const std::string& line : transcript_)
    EXPECT_EQ(line.find("Command Canceled"), std::string::npos) << line;
  // The mouse is free again: the next click reaches the bridge's buttons.
  Click(172 + 20, y0 + 10);  // "Computer Functions"
  EXPECT_EQ(frame_->Region().OpenMenu(), 1);
  Click(172 + 40, y0 + 29 + 16 + 5);  // row 0: the enemy status
  EXPECT_TRUE(Shown("msg:  ENEMY STATUS"));
}

TEST_F(MainFrameTest, AClickBesideTheMenuAtARowsHeightRunsNoCommand) {
  BeginMission();
  const int y0 = frame_->Layout().y0;
  Click(172 + 20, y0 + 10);  // "Computer Functions", 172 .. about 300 wide
  transcript_.clear();
  Click(450, y0 + 29 + 16 + 5);  // right of the menu, at row 0's height
  EXPECT_FALSE(Shown("msg:  ENEMY STATUS"));
  EXPECT_EQ(frame_->Region().OpenMenu(), -1);
  EXPECT_EQ(frame_->Region().mission.commandState, CommandState::None);
  EXPECT_TRUE(frame_->CommandButtonsEnabled());
}

TEST_F(MainFrameTest, TheLostShipScreensAddTheirLinesOnOneBlackScreen) {
  Enrol();
  BeginMission();
  frame_->Region().level = 2;  // level 1 has no lost-ship screens
  // Which of the five line bands hold white text, as each line is shown.
  std::vector<std::vector<bool>> seen;
  onLine_ = [this, &seen](const std::string& line) {
    if (line.rfind("screen: ", 0) != 0) return;
    std::vector<bool> bands;
    const plat::Surface& back = frame_->BackBuffer();
    for (int k = 0; k < 5; ++k) {
      bool white = false;
      for (int y = 120 + 24 * k; y < 120 + 24 * k + 17 && !white; ++y)
        for (int x = 0; x < 636 && !white; ++x)
          white = back.GetPixel(x, y) == plat::Rgb(255, 255, 255);
      bands.push_back(white);
    }
    seen.push_back(bands);
  };
  frame_->Region().mission.EndMission(Destroyed);
  Pump();
  onLine_ = nullptr;
  ASSERT_EQ(seen.size(), 5u);
  for (std::size_t i = 0; i < seen.size(); ++i)
    for (std::size_t k = 0; k < 5; ++k)
      EXPECT_EQ(seen[i][k], k <= i) << "line " << i << ", band " << k;
}

TEST_F(MainFrameTest, AMenuRowRunsItsCommand) {
  BeginMission();
  const int y0 = frame_->Layout().y0;
  Click(172 + 20, y0 + 10);  // "Computer Functions"
  transcript_.clear();
  Click(172 + 40, y0 + 29 + 16 + 5);  // row 0: key 2 of page 1, the enemy status
  EXPECT_TRUE(Shown("msg:  ENEMY STATUS"));
}

TEST_F(MainFrameTest, NoInTheExitConfirmationLeavesTheGameAsItWas) {
  BeginMission();
  const int power = frame_->Region().mission.GetPower();
  // Computer menu row 9 asks to close; Escape answers No.
  const int y0 = frame_->Layout().y0;
  Click(172 + 20, y0 + 10);
  plat::System::Get().InjectInput(InputEvent::Mouse(Type::MouseDown, plat::MouseButton::Left,
                                                    {172 + 40, y0 + 29 + 16 + 24 * 9 + 5}));
  plat::System::Get().InjectInput(InputEvent::Mouse(Type::MouseUp, plat::MouseButton::Left,
                                                    {172 + 40, y0 + 29 + 16 + 24 * 9 + 5}));
  plat::System::Get().InjectInput(InputEvent::Key(plat::key::Escape));
  Pump();
  EXPECT_TRUE(Shown("exit?"));
  EXPECT_FALSE(plat::System::Get().Quitting());
  EXPECT_TRUE(frame_->MissionInProgress());
  EXPECT_EQ(frame_->Region().mission.GetPower(), power);
  EXPECT_TRUE(frame_->CommandButtonsEnabled());
}

TEST_F(MainFrameTest, StoppingAMissionReturnsToTheMenuWithoutAReport) {
  BeginMission();
  frame_->Region().commandPage = 3;
  Key(plat::key::F1 + 8);  // stop the mission
  ASSERT_TRUE(frame_->AnswerButtonShown(0));
  transcript_.clear();
  frame_->PostCommand(main_cmd::kAnswerButton0);  // Yes
  Pump();
  EXPECT_FALSE(frame_->MissionInProgress());
  EXPECT_EQ(frame_->FrontEnd().ScreenState(), FrontState::MainMenu);
  EXPECT_TRUE(Shown("front: SELECT AN OPTION:"));
  EXPECT_FALSE(Shown("front: ** MESSAGE RECEIVED FROM KORVATH COMMAND"));
}

TEST_F(MainFrameTest, AButtonsHintShowsOnARightClickAndGoesWhenTheNextButtonIsPointedAt) {
  BeginMission();
  const int y0 = frame_->Layout().y0;
  auto right = [&](int x, int y) {
    Input(InputEvent::Mouse(Type::MouseDown, plat::MouseButton::Right, {x, y}));
    Input(InputEvent::Mouse(Type::MouseUp, plat::MouseButton::Right, {x, y}));
  };
  right(520 + 10, y0 + 31 + 10);  // the first system button
  EXPECT_EQ(frame_->HintShown(), "Navigation Computer");
  right(520 + 10, y0 + 31 + 10);  // again: still the one hint
  EXPECT_EQ(frame_->HintShown(), "Navigation Computer");
  Input(InputEvent::Mouse(Type::MouseMove, plat::MouseButton::Left, {520 + 10, y0 + 31 + 27 + 10}));
  EXPECT_EQ(frame_->HintShown(), "");
}

TEST_F(MainFrameTest, AnEndedMissionGoesToTheReportAndBackToTheMenu) {
  // An officer must be on file for his report.
  Enrol();
  BeginMission();
  frame_->Region().mission.EndMission(OutOfTime);
  Pump();
  EXPECT_FALSE(frame_->MissionInProgress());
  EXPECT_FALSE(frame_->CommandButtonsEnabled());
  EXPECT_EQ(frame_->FrontEnd().ScreenState(), FrontState::MissionReport);
  EXPECT_TRUE(Shown("front: ** MESSAGE RECEIVED FROM KORVATH COMMAND"));
  // DONE, on the large panel's last line at column 240.
  const plat::Rect large = frame_->FrontEnd().PanelRect(FrontPanel::Large);
  Click(large.x + 245, large.y + large.h - 10);
  EXPECT_EQ(frame_->FrontEnd().ScreenState(), FrontState::MainMenu);
}

}  // namespace

TEST_F(MainFrameTest, ABegunMissionRemembersNoDialogueOfAnEarlierOne) {
  // An order of the first mission leaves the helm's figures in the bridge's
  // memory (as a phaser order leaves its targets and fire list)...
  BeginMission();
  frame_->Bridge().DialogueMemory().Get<HelmState>().cFactor = 90;
  // ...which a mission begun afterwards, new or restored, never sees.
  BeginMission();
  EXPECT_EQ(frame_->Bridge().DialogueMemory().Get<HelmState>().cFactor, 0);
}
