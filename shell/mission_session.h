// A mission's course through the main window: a new mission or a saved one
// is set up, begins on the bridge, and ends with the lost-ship screens and
// the report, or is stopped and goes back to the menu. Each step arrives as
// a command the main window posts to itself, so it runs after the handler
// that asked for it.
#pragma once

#include <string>

#include "bridge/bridge.h"
#include "bridge/bridge_controls.h"
#include "bridge/bridge_layout.h"
#include "career/front_end.h"
#include "core/region.h"
#include "platform/colour.h"
#include "platform/window.h"
#include "shell/command_panel.h"

class CMissionSession {
 public:
  // The grey the back buffer holds before a screen is drawn into it.
  static constexpr plat::Colour kBackdrop = plat::Rgb(32, 32, 32);

  // screen: the back buffer, presenting, pauses and the transcript; window:
  // where the next step is posted.
  CMissionSession(IBridgeControls& screen, plat::Window& window, CCommandPanel& panel,
                  CRegion& region, CFrontEnd& front, CBridge& bridge, const BridgeLayout& layout,
                  const CGameFonts& fonts, std::string gameDir);

  // The set-up screens prepared a new mission.
  void NewMission();
  // The player chose a saved mission on the menu.
  void ResumeMission();
  // Either of the two is ready: the bridge takes over.
  void BeginMission();
  // The mission is over: the lost-ship screens when they apply, then the
  // report.
  void MissionEnded();
  // The stop order: back to the menu without a report.
  void MissionStopped();

 private:
  void PaintBlack();
  void PaintBridgeBackground();
  void ShowLostShipScreens();

  IBridgeControls& screen_;
  plat::Window& window_;
  CCommandPanel& panel_;
  CRegion& region_;
  CFrontEnd& front_;
  CBridge& bridge_;
  const BridgeLayout& layout_;
  const CGameFonts& fonts_;
  std::string gameDir_;
};
