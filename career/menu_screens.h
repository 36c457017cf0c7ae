// The main menu and the two screens that only wait for a click: the credits
// and the good-bye after "Back to logon screen".
#pragma once

#include "career/front_screen.h"

// The main-menu items, top to bottom.
enum FrontMenuItem : int {
  kItemNewMission,
  kItemServiceRecord,
  kItemPromotionStatus,
  kItemPersonnel,
  kItemSavedMissions,
  kItemCredits,
  kItemBackToLogon,
  kItemOptions,
  kItemExit,
  kMenuItems,
};

class CMainMenuScreen : public CFrontScreen {
 public:
  using CFrontScreen::CFrontScreen;

  // Shows the menu on the small panel; wholePanel repaints the panel first
  // (and forgets the highlight), otherwise only the lines are written again.
  void Show(bool wholePanel);
  void Pointer(int x, int y) override;
  // A click on an item plays the menu click and posts front_cmd::kRunMenuItem.
  void Click(int x, int y) override;

  // The item at a window point, -1 for none.
  int ItemAt(int x, int y) const;
  int Highlight() const { return highlight_; }
  int ChosenItem() const { return chosenItem_; }
  // The item the last click chose, once (-1 when none).
  int TakeChosenItem();

 private:
  void DrawItem(int item);

  int highlight_ = -1;
  int chosenItem_ = -1;
};

class CCreditsScreen : public CFrontScreen {
 public:
  using CFrontScreen::CFrontScreen;
  void Show();
  void Click(int x, int y) override;
};

class CGoodByeScreen : public CFrontScreen {
 public:
  using CFrontScreen::CFrontScreen;
  void Show();
  void Click(int x, int y) override;
};
