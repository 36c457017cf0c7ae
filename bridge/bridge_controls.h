// What the bridge asks of the main window: the back buffer it draws into,
// the controls that carry the captain's answers (answer buttons, numeric pad,
// course dial), the pointer label and blocking pauses. The main window
// implements it; the bridge tests use a small fake.
#pragma once

#include <string>
#include <string_view>

#include "core/mission_host.h"
#include "platform/geometry.h"
#include "platform/surface.h"

class IBridgeControls : public IMissionHost {
 public:
  // The 636 x 476 back buffer, in window coordinates.
  virtual plat::Surface& BackBuffer() = 0;
  // Copies a rectangle of the back buffer to the window.
  virtual void Present(const plat::Rect& area) = 0;
  // Shows the screen as it is and waits; input that arrives meanwhile waits
  // for its turn.
  virtual void Pause(int ms) = 0;

  // Answer button index (0 to 5) with its label, its top left corner at
  // (x, y) of the window, 67 x 28 pixels.
  virtual void ShowAnswerButton(int index, const std::string& label, int x, int y) = 0;
  // Moves all six out of view and disables them.
  virtual void HideAnswerButtons() = 0;
  // Opens the numeric pad for an answer echoed at (column, line) of the
  // message area; its digits come back through CBridge::PadKey.
  virtual void OpenNumericPad(int column, int line) = 0;
  virtual void CloseNumericPad() = 0;
  // The course dial, modal: a course in tenths of a degree, or -1.
  virtual int AskCourse(int initialCourse) = 0;

  // The one-line label that follows the pointer over the bridge.
  virtual void ShowPointerLabel(const std::string& /*text*/, int /*x*/, int /*y*/) {}
  // The stop order: the window ends the mission without a report.
  virtual void PostStopMission() {}
  // A move ended next to a starbase or planet: the window runs the bridge's
  // AfterMove once the move's handler has returned.
  virtual void PostAfterMove() {}

  // The information windows opened by clicks on the maps: the object in a
  // sector of the sector view (kind: its sector code), the detail panel and
  // the vessel list of a quadrant. A click with a report panel open closes
  // it.
  virtual void ShowObjectPanel(int /*kind*/, int /*row*/, int /*col*/) {}
  virtual void ShowQuadrantPanel(int /*row*/, int /*col*/) {}
  virtual void ShowQuadrantVessels(int /*row*/, int /*col*/) {}
  virtual void CloseReportPanel() {}

  // A ship system's damage time changed: its button on the control panel
  // shows the face for it at once.
  virtual void UpdateSystemButton(int /*system*/) {}

  // The game-wide sound switch.
  virtual bool SoundOn() const { return true; }
  virtual void SetSoundOn(bool /*on*/) {}
  // Where the career and the saved missions live.
  virtual std::string GameDirectory() const { return "."; }
  // Every text the bridge shows, with where it went ("msg 3,0" for line 3,
  // column 0 of the message area), for the transcript.
  virtual void TextShown(std::string_view /*where*/, std::string_view /*text*/) {}
};
