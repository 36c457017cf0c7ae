// The game's main window: it keeps the back buffer (the off-screen copy of
// the whole window that every screen draws into) and routes keys, clicks,
// pointer moves, timer ticks and commands to the career screens, the command
// panel or the running mission, by the region's state. What the window loads
// lives in CFrameAssets, the controls in CCommandPanel, a mission's start and
// end in CMissionSession. Work that must run after the current handler
// (starting and ending a mission, the career screens' next step) arrives as
// posted commands (shell/main_commands.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/bridge.h"
#include "bridge/bridge_controls.h"
#include "bridge/bridge_layout.h"
#include "career/front_end.h"
#include "career/front_end_host.h"
#include "core/region.h"
#include "opponents/opponents.h"
#include "platform/window.h"
#include "shell/command_panel.h"
#include "shell/frame_assets.h"
#include "shell/main_commands.h"
#include "shell/mission_session.h"

struct MainFrameSettings {
  std::string gameDir;
  std::vector<std::string> dataDirs;
  bool fullScreen = false;
  // Where every text shown goes, one line each ("" : nowhere).
  std::function<void(const std::string&)> transcript;
};

class CMainFrame : public plat::Window, public IFrontEndHost, public IBridgeControls {
 public:
  explicit CMainFrame(MainFrameSettings settings);
  ~CMainFrame() override;

  // Creates the window and runs the start-up: the bitmap pack, every
  // picture, the fonts, the sound pack, the back buffer, the front end, and
  // the first screen posted. False with a message when the bitmap pack is
  // missing (the game cannot run without it).
  bool CreateMainWindow(std::string* error);

  CRegion& Region() { return *region_; }
  CFrontEnd& FrontEnd() { return *front_; }
  CBridge& Bridge() { return *bridge_; }
  const BridgeLayout& Layout() const { return layout_; }
  bool MissionInProgress() const { return region_->state == InProgress; }
  bool CommandButtonsEnabled() const { return panel_.CommandButtonsEnabled(); }
  bool AnswerButtonShown(int index) const { return panel_.AnswerButtonShown(index); }
  bool PadOpen() const { return panel_.PadOpen(); }
  plat::Rect AnswerButtonRect(int index) const { return panel_.AnswerButtonRect(index); }
  std::string AnswerButtonLabel(int index) const { return panel_.AnswerButtonLabel(index); }
  bool CourseDialOpen() const { return panel_.CourseDialOpen(); }
  bool FunctionMenuOpen() const { return panel_.FunctionMenuOpen(); }
  // What a key would do to a masked field (a password) if it came now.
  MaskedKey MaskedKeyFor(int key) const {
    return MissionInProgress() ? MaskedKey::None : front_->MaskedEntryKey(key);
  }
  // The hint box (a button's hint or a pointer label), "" when none shows.
  std::string HintShown() const { return panel_.HintShown(); }

  // --- IFrontEndHost and IBridgeControls --------------------------------------------

  plat::Surface& BackBuffer() override { return back_; }
  void Present(const plat::Rect& area) override;
  void PlaySoundEffect(int n) override;
  void StopSounds() override;
  void Pause(int ms) override;
  void PostCommand(int command) override { plat::Window::PostCommand(command); }
  const CDibImage* FrontPicture() const override { return assets_.FrontBackground(); }
  void TextShown(std::string_view text) override;
  void TextShown(std::string_view where, std::string_view text) override;

  void ShowGameOver(const std::string& text) override;
  void LockCommandButtons() override { panel_.LockCommandButtons(); }
  void PostEndOfMission() override;
  void SetBusyPointer(bool busy) override;
  void HidePointerLabel() override { panel_.HideHint(); }
  void ResetIndicator() override {}
  void BuildCommandButtons(bool enabled) override { panel_.BuildCommandButtons(enabled); }
  void DisableCommandButtons() override { panel_.DisableCommandButtons(); }
  // Debug builds check the mission's invariants each time an order is done.
  void EnableCommandButtons() override;
  void RedrawLongRangeMap() override;
  void CloseProgram() override { OnClose(); }

  void ShowAnswerButton(int index, const std::string& label, int x, int y) override {
    panel_.ShowAnswerButton(index, label, x, y);
  }
  void HideAnswerButtons() override { panel_.HideAnswerButtons(); }
  // The pad covers the view screen wherever the answer is echoed.
  void OpenNumericPad(int /*column*/, int /*line*/) override { panel_.OpenNumericPad(); }
  void CloseNumericPad() override { panel_.CloseNumericPad(); }
  int AskCourse(int initialCourse) override { return panel_.AskCourse(initialCourse); }
  void ShowPointerLabel(const std::string& text, int x, int y) override {
    panel_.ShowPointerLabel(text, x, y);
  }
  void PostStopMission() override { PostCommand(main_cmd::kMissionStopped); }
  void PostAfterMove() override { PostCommand(main_cmd::kAfterMove); }
  void ShowObjectPanel(int kind, int row, int col) override;
  void ShowQuadrantPanel(int row, int col) override;
  void ShowQuadrantVessels(int row, int col) override;
  void CloseReportPanel() override;
  void UpdateSystemButton(int system) override { panel_.UpdateSystemButton(system); }
  bool SoundOn() const override { return assets_.Sounds().SoundOn(); }
  void SetSoundOn(bool on) override { assets_.Sounds().SetSoundOn(on); }
  std::string GameDirectory() const override { return settings_.gameDir; }

  // The exit confirmation; true when the player said Yes.
  bool ConfirmExit();

 protected:
  void OnPaint(plat::Surface& canvas) override;
  // The window only shows the back buffer.
  bool PaintedOnlyForFrames() const override { return true; }
  bool OnKeyDown(int key, unsigned mods) override;
  void OnMouseDown(plat::MouseButton button, plat::Point p) override;
  void OnMouseMove(plat::Point p) override;
  void OnTimer(int id) override;
  void OnCommand(int id) override;
  void OnClose() override;

 private:
  void Transcript(const std::string& line);
  bool MissionKey(int key);
  void PadKey(int k);
  void StepIndicator();
  // The commands of the command panel and of the mission's course; false
  // when id is neither.
  bool PanelCommand(int id);
  bool SessionCommand(int id);

  MainFrameSettings settings_;
  BridgeLayout layout_;
  plat::Surface back_;
  bool ready_ = false;

  CFrameAssets assets_;
  std::unique_ptr<CRegion> region_;
  std::unique_ptr<CFrontEnd> front_;
  std::unique_ptr<CBridge> bridge_;
  std::unique_ptr<COpponents> opponents_;
  CCommandPanel panel_;
  // Made once the bridge is there.
  std::unique_ptr<CMissionSession> session_;
};
