// What the mission asks of the program around it: the main window shows
// message boxes, plays sounds, manages the command buttons and the pointer,
// and runs posted commands. The mission core only sees this interface; tests
// use a small fake of it. Everything but the first three has a quiet default.
#pragma once

#include <string>

class IMissionHost {
 public:
  virtual ~IMissionHost() = default;
  // A modal message box with OK and Cancel; the answer is not used.
  virtual void ShowGameOver(const std::string& text) = 0;
  // Keeps the command buttons disabled until a new mission begins.
  virtual void LockCommandButtons() = 0;
  // Posts the end-of-mission command (the lost-ship screens, the report).
  virtual void PostEndOfMission() = 0;

  virtual void PlaySoundEffect(int /*number*/) {}
  // Silences a sound that plays on (the tractor beam's hum, a probe's flight).
  virtual void StopSounds() {}
  virtual void SetBusyPointer(bool /*busy*/) {}
  virtual void HidePointerLabel() {}
  virtual void ResetIndicator() {}
  // Builds (or relabels) the command buttons of the current page; enabled
  // when the flag is set.
  virtual void BuildCommandButtons(bool /*enabled*/) {}
  virtual void DisableCommandButtons() {}
  virtual void EnableCommandButtons() {}
  // Redraws the long-range map of the bridge.
  virtual void RedrawLongRangeMap() {}
  // Closes the game program window (with its confirmation).
  virtual void CloseProgram() {}
};
