// The controls the captain gives his orders with: the answer buttons of the
// dialogues, the weapon and function-menu buttons, the fourteen system
// buttons (whose faces show each system's damage), the numeric pad, the two
// function popup menus, the course dial and the hint box. The controls are
// children of the main window and post their commands to it; the main
// window routes those commands back here.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "bridge/bridge_layout.h"
#include "core/region.h"
#include "platform/window.h"
#include "shell/frame_assets.h"
#include "shell/main_commands.h"
#include "ui/hint_box.h"
#include "ui/numeric_pad.h"
#include "ui/picture_button.h"
#include "ui/popup_menu.h"

class CCommandPanel {
 public:
  using Transcript = std::function<void(const std::string&)>;
  using KeyForward = std::function<bool(int key, unsigned mods)>;

  // keyForward takes the keys pressed while a button has the focus, so the
  // function keys keep working.
  CCommandPanel(plat::Window& window, CFrameAssets& assets, const BridgeLayout& layout,
                CRegion& region, Transcript transcript, KeyForward keyForward);

  // --- the command buttons (weapons, function menus, ship systems) -----------------
  void BuildCommandButtons(bool enabled);
  void DisableCommandButtons();
  void EnableCommandButtons();
  // No command until a mission begins again: the buttons go out of sight.
  void LockCommandButtons();
  // Whether EnableCommandButtons may bring the buttons back.
  void SetCommandButtonsLocked(bool locked) { buttonsLocked_ = locked; }
  bool CommandButtonsEnabled() const { return buttonsEnabled_; }
  void UpdateSystemButton(int system);
  // The ship system a system button stands for.
  static int SystemOfButton(int button);

  // --- answers ---------------------------------------------------------------------
  void ShowAnswerButton(int index, const std::string& label, int x, int y);
  bool AnswerButtonShown(int index) const;
  // Where an answer button stands in the window, and its label.
  plat::Rect AnswerButtonRect(int index) const;
  std::string AnswerButtonLabel(int index) const;
  void HideAnswerButtons();

  // --- the numeric pad ---------------------------------------------------------------
  void OpenNumericPad();
  void CloseNumericPad();
  bool PadOpen() const { return padOpen_; }
  // A pad key k (0..9, BK, OK) was pressed: the OK key closes the pad. The
  // key as the bridge takes it.
  char PressPadKey(int k);

  // --- the function menus --------------------------------------------------------------
  // which: 0 Operation Functions, 1 Computer Functions.
  void OpenFunctionMenu(int which);
  bool FunctionMenuOpen() const { return openMenu_ >= 0; }
  // A row of the open menu was chosen: the menu closes and its command runs.
  void ChooseMenuRow(int row);
  // The menu goes away without a command.
  void CloseFunctionMenu();

  // --- the course dial and the hint box -----------------------------------------------
  int AskCourse(int initialCourse);
  bool CourseDialOpen() const { return courseDialOpen_; }
  void ShowPointerLabel(const std::string& text, int x, int y);
  void HideHint() { hint_.HideHint(); }
  // The hint box's text, "" when none shows.
  std::string HintShown() const { return hint_.IsShown() ? hint_.HintText() : std::string(); }

 private:
  void CreateCommandButtons();
  void WireButton(CPictureButton& b);
  void RefreshSystemButton(int button);
  void ShowButtonHint(CPictureButton& button);
  void ClosePopupMenu();
  plat::Rect GroupButtonRect(int i) const;
  plat::Rect SystemButtonRect(int k) const;

  plat::Window& window_;
  CFrameAssets& assets_;
  const BridgeLayout& layout_;
  CRegion& region_;
  Transcript transcript_;
  KeyForward keyForward_;

  std::array<CPictureButton, main_cmd::kAnswerButtons> answers_;
  bool answersCreated_ = false;
  std::array<bool, main_cmd::kAnswerButtons> answerShown_{};
  std::array<std::string, main_cmd::kAnswerButtons> answerLabel_;
  std::array<CPictureButton, main_cmd::kGroupButtons> groups_;
  std::array<CPictureButton, main_cmd::kSystemButtons> systems_;
  bool buttonsCreated_ = false;
  bool buttonsEnabled_ = false;
  bool buttonsLocked_ = true;

  CNumericPad pad_;
  bool padOpen_ = false;
  CPopupMenu menu_;
  int openMenu_ = -1;
  bool courseDialOpen_ = false;
  CHintBox hint_;
};
