// The commands the main window receives: those its own buttons, the pad and
// the popup menus post, and those it posts to itself so that starting and
// ending a mission run after the handler that asked for them.
#pragma once

#include "ui/numeric_pad.h"
#include "ui/popup_menu.h"

namespace main_cmd {

constexpr int kFunctionKeys = 10;   // F1 .. F10
constexpr int kAnswerButtons = 6;   // the dialogues' answers
constexpr int kGroupButtons = 5;    // weapons and the two function menus
constexpr int kSystemButtons = 14;  // one per ship system on the control panel
constexpr int kFunctionMenus = 2;   // Operation Functions, Computer Functions

enum Command : int {
  kFunctionKey0 = 10000,  // .. + 9: F1 .. F10
  kAfterMove = 10099,
  kAnswerButton0 = 11000,                 // .. + 5
  kPadKey0 = CNumericPad::kFirstCommand,  // .. + 11: 0..9, BK, OK
  kOperationsMenu = 12000,
  kComputerMenu = 12002,
  kMenuRow0 = CPopupMenu::kFirstRowCommand,  // .. + 9
  kMenuOutside = CPopupMenu::kNoRowCommand,
  kSystemButton0 = 12750,  // .. + 13
  kBeginMission = 135,
  kMissionEnded = 23000,
  kMissionStopped = 23002,
};

// Whether id lies in the range of count commands starting at first.
constexpr bool InRange(int id, int first, int count) { return id >= first && id < first + count; }

}  // namespace main_cmd
