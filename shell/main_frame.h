// The game's main window: the owner of everything the player sees and
// touches. It loads the data, keeps the back buffer (the off-screen copy of
// the whole window that every screen draws into), and routes keys, clicks and
// pointer moves to the career screens or to the running mission, by the
// region's state. Work that must run after the current handler (starting and
// ending a mission, the career screens' next step) arrives as posted
// commands.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bridge/bridge.h"
#include "bridge/bridge_controls.h"
#include "bridge/bridge_layout.h"
#include "bridge/mission_pictures.h"
#include "career/front_end.h"
#include "career/front_end_host.h"
#include "core/region.h"
#include "platform/window.h"
#include "ui/hint_box.h"
#include "ui/numeric_pad.h"
#include "ui/picture_button.h"
#include "ui/popup_menu.h"
#include "media/dib_image.h"
#include "media/pack_archive.h"
#include "media/sound_effects.h"

// Command identifiers of the main window.
namespace main_cmd {
constexpr int kFunctionKey0 = 10000;  // .. 10009: F1 .. F10
constexpr int kAfterMove = 10099;
constexpr int kAnswerButton0 = 11000;  // .. 11005
constexpr int kPadKey0 = 11020;        // .. 11031: 0..9, BK, OK
constexpr int kOperationsMenu = 12000;
constexpr int kComputerMenu = 12002;
constexpr int kMenuRow0 = 12701;  // .. 12710
constexpr int kMenuOutside = 12716;
constexpr int kSystemButton0 = 12750;  // .. 12763
constexpr int kBeginMission = 135;
constexpr int kMissionEnded = 23000;
constexpr int kMissionStopped = 23002;
}  // namespace main_cmd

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
  bool CommandButtonsEnabled() const { return buttonsEnabled_; }
  bool AnswerButtonShown(int index) const;
  bool PadOpen() const { return padOpen_; }
  // What a key would do to a masked field (a password) if it came now.
  MaskedKey MaskedKeyFor(int key) const {
    return MissionInProgress() ? MaskedKey::None : front_->MaskedEntryKey(key);
  }
  // The hint box (a button's hint or a pointer label), "" when none shows.
  std::string HintShown() const { return hint_.IsShown() ? hint_.HintText() : std::string(); }

  // --- IFrontEndHost and IBridgeControls --------------------------------------------

  plat::Surface& BackBuffer() override { return back_; }
  void Present(const plat::Rect& area) override;
  void PlaySoundEffect(int n) override;
  void Pause(int ms) override;
  void PostCommand(int command) override { plat::Window::PostCommand(command); }
  const CDibImage* FrontPicture() const override;
  void TextShown(std::string_view text) override;
  void TextShown(std::string_view where, std::string_view text) override;

  void ShowGameOver(const std::string& text) override;
  void LockCommandButtons() override;
  void PostEndOfMission() override;
  void SetBusyPointer(bool busy) override;
  void HidePointerLabel() override;
  void ResetIndicator() override {}
  void BuildCommandButtons(bool enabled) override;
  void DisableCommandButtons() override;
  void EnableCommandButtons() override;
  void RedrawLongRangeMap() override;
  void CloseProgram() override;

  void ShowAnswerButton(int index, const std::string& label, int x, int y) override;
  void HideAnswerButtons() override;
  void OpenNumericPad(int column, int line) override;
  void CloseNumericPad() override;
  int AskCourse(int initialCourse) override;
  void ShowPointerLabel(const std::string& text, int x, int y) override;
  void PostStopMission() override;
  void PostAfterMove() override;
  void ShowObjectPanel(int kind, int row, int col) override;
  void ShowQuadrantPanel(int row, int col) override;
  void ShowQuadrantVessels(int row, int col) override;
  void CloseReportPanel() override;
  void UpdateSystemButton(int system) override;
  bool SoundOn() const override { return sounds_.SoundOn(); }
  void SetSoundOn(bool on) override { sounds_.SetSoundOn(on); }
  std::string GameDirectory() const override { return settings_.gameDir; }

  // The exit confirmation; true when the player said Yes.
  bool ConfirmExit();

 protected:
  void OnPaint(plat::Surface& canvas) override;
  bool OnKeyDown(int key, unsigned mods) override;
  void OnMouseDown(plat::MouseButton button, plat::Point p) override;
  void OnMouseMove(plat::Point p) override;
  void OnTimer(int id) override;
  void OnCommand(int id) override;
  void OnClose() override;

 private:
  CDibImage* Picture(std::string_view name);
  void LoadPictures();
  void Transcript(const std::string& line);
  void PaintBlack();
  void PaintBridgeBackground();
  void NewMission();
  void ResumeMission();
  void BeginMission();
  void MissionEnded();
  void MissionStopped();
  void ShowLostShipScreens();
  void PadKey(int k);
  void CreateCommandButtons();
  void RefreshSystemButton(int button);
  void ShowButtonHint(CPictureButton& button);
  void StepIndicator();
  void ClosePopupMenu();

  MainFrameSettings settings_;
  BridgeLayout layout_;
  plat::Surface back_;
  bool ready_ = false;

  PackArchive pack_;
  // Pictures of the window itself (buttons, menus, pad, indicator, front
  // end), by their name in lower case.
  std::unordered_map<std::string, CDibImage> ownPictures_;
  CMissionPictures pictures_;
  CGameFonts fonts_;
  CSoundEffects sounds_;

  std::unique_ptr<CRegion> region_;
  std::unique_ptr<CFrontEnd> front_;
  std::unique_ptr<CBridge> bridge_;

  std::array<CPictureButton, 6> answers_;
  bool answersCreated_ = false;
  std::array<bool, 6> answerShown_{};
  std::array<CPictureButton, 5> groups_;
  std::array<CPictureButton, 14> systems_;
  bool buttonsCreated_ = false;
  bool buttonsEnabled_ = false;
  bool buttonsLocked_ = true;

  CNumericPad pad_;
  bool padOpen_ = false;
  CPopupMenu menu_;
  int openMenu_ = -1;
  CHintBox hint_;
};
