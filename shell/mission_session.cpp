#include "shell/mission_session.h"

#include <string_view>
#include <utility>

#include "core/mission_end.h"
#include "platform/system.h"
#include "shell/main_commands.h"

namespace {

constexpr plat::Colour kBlack = plat::Rgb(0, 0, 0);
constexpr plat::Colour kWhite = plat::Rgb(255, 255, 255);
// What the back buffer is filled with before a new mission's bridge is
// painted over it (a saved one's gets the backdrop).
constexpr plat::Colour kNewMissionFill = plat::Rgb(232, 232, 32);

}  // namespace

CMissionSession::CMissionSession(IBridgeControls& screen, plat::Window& window,
                                 CCommandPanel& panel, CRegion& region, CFrontEnd& front,
                                 CBridge& bridge, const BridgeLayout& layout,
                                 const CGameFonts& fonts, std::string gameDir)
    : screen_(screen),
      window_(window),
      panel_(panel),
      region_(region),
      front_(front),
      bridge_(bridge),
      layout_(layout),
      fonts_(fonts),
      gameDir_(std::move(gameDir)) {}

void CMissionSession::PaintBlack() {
  plat::Surface& back = screen_.BackBuffer();
  back.Fill(kBlack);
  screen_.Present(back.Bounds());
}

void CMissionSession::PaintBridgeBackground() {
  plat::Surface& back = screen_.BackBuffer();
  bridge_.RestoreBackground(plat::Rect{0, 0, back.Width(), back.Height()});
  // In a window the picture starts 38 rows down and ends 38 rows short of
  // the back buffer; our window is as tall in both modes, so the strip
  // below it is painted black rather than left in the fill colour.
  const int below = back.Height() - layout_.backgroundSourceRow;
  if (layout_.backgroundSourceRow > 0)
    plat::FillRect(back, plat::Rect{0, below, back.Width(), back.Height() - below}, kBlack);
}

void CMissionSession::NewMission() {
  PaintBlack();
  screen_.BackBuffer().Fill(kNewMissionFill);
  PaintBridgeBackground();
  CRegion& r = region_;
  const GameOptions options = front_.Career().Options();
  r.options = options;
  r.mission.options = options;
  r.StartMission(front_.NewMissionLevel(), front_.NewMissionKillQuota(),
                 front_.NewMissionDeadline(), front_.NewMissionRegionName(),
                 front_.NewMissionShipName(), front_.NewMissionSerial());
  r.playerIndex = front_.PlayerIndex();
  r.saveName.clear();
  window_.PostCommand(main_cmd::kBeginMission);
}

void CMissionSession::ResumeMission() {
  CRegion& r = region_;
  const GameOptions options = front_.Career().Options();
  r.options = options;
  r.mission.options = options;
  if (r.RestoreMission(gameDir_, front_.ChosenSaveName()) != 1) {
    // The file went or is not a mission after all: back to the menu.
    plat::System::Get().MessageBox("That saved mission cannot be read.", "Korvath Deluxe");
    front_.BackToMenu();
    return;
  }
  PaintBlack();
  screen_.BackBuffer().Fill(kBackdrop);
  PaintBridgeBackground();
  r.playerIndex = front_.PlayerIndex();
  window_.PostCommand(main_cmd::kBeginMission);
}

void CMissionSession::BeginMission() {
  // Nothing a dialogue remembered (the helm's last order, phaser targets and
  // fire list) carries over from an earlier or a restored mission.
  bridge_.DialogueMemory().Clear();
  panel_.SetCommandButtonsLocked(false);
  CRegion& r = region_;
  r.state = InProgress;
  r.commandPage = 1;
  r.indicatorState = 1;
  r.indicatorFrame = 0;
  bridge_.DrawBridge();
  screen_.Present(screen_.BackBuffer().Bounds());
  panel_.BuildCommandButtons(true);
  bridge_.FirstDisplay();
}

void CMissionSession::ShowLostShipScreens() {
  const int code = region_.mission.endCode;
  if (!ShowsLostShipScreens(code, region_.level)) return;
  const plat::Font* font = fonts_.Get(GameFont::Menu);
  plat::Surface& back = screen_.BackBuffer();
  // One black screen; each step adds its lines below the last step's.
  back.Fill(kBlack);
  int y = kLostShipFirstLineY;
  for (const LostShipStep& step : LostShipScreens(code)) {
    for (std::string_view line : step.lines) {
      if (font != nullptr)
        font->DrawInRect(back, plat::Rect{0, y, kLostShipBandWidth, kLostShipLineHeight}, line,
                         kWhite, plat::HAlign::Centre);
      screen_.TextShown("screen", line);
      y += kLostShipLineStep;
    }
    screen_.Present(back.Bounds());
    screen_.Pause(step.pauseMs);
  }
}

void CMissionSession::MissionEnded() {
  panel_.HideAnswerButtons();
  panel_.CloseNumericPad();
  panel_.HideHint();
  ShowLostShipScreens();
  region_.MarkFinished();
  PaintBlack();
  front_.ShowMissionReport(region_);
}

void CMissionSession::MissionStopped() {
  panel_.HideAnswerButtons();
  panel_.CloseNumericPad();
  panel_.HideHint();
  PaintBlack();
  region_.MarkStopped();
  panel_.SetCommandButtonsLocked(true);
  front_.BackToMenu();
}
