// The officer's saved missions on the large panel; a click on one asks the
// window to resume it, ABORT goes back to the menu.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "career/front_screen.h"
#include "core/region.h"

class CSavedMissionsScreen : public CFrontScreen {
 public:
  using CFrontScreen::CFrontScreen;
  // Lists the missions the officer logged on has saved, as found on the disk.
  void Show();
  void Pointer(int x, int y) override;
  // A click on a mission posts front_cmd::kResumeSavedMission, once a visit.
  void Click(int x, int y) override;

  const std::vector<SavedGameEntry>& Missions() const { return list_; }
  // The listed mission at a window point, -1 for none.
  int MissionAt(int x, int y) const;
  bool AbortAt(int x, int y) const;
  // The mission (or kAbortChoice) under the pointer, -1 for none.
  int Highlight() const { return highlight_; }
  // The file name of the saved mission the player clicked.
  const std::string& ChosenSaveName() const { return chosen_; }

 private:
  std::string Line(int i) const;
  plat::Rect CentredBox(std::string_view text, int row) const;
  void DrawLine(int i);
  void DrawAbort();

  std::vector<SavedGameEntry> list_;
  int highlight_ = -1;
  std::string chosen_;
  bool resumePosted_ = false;
};
