// What the mission asks of the program around it: the main window shows
// message boxes, locks the command buttons and runs posted commands. The
// mission core only sees this interface; tests use a small fake of it.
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
};
