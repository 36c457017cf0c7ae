// The list of Korvath personnel, nine officers at a time, with UP, DOWN and
// DONE; a click on an officer opens his service record.
#pragma once

#include "career/front_buttons.h"
#include "career/front_screen.h"

class CPersonnelScreen : public CFrontScreen {
 public:
  using CFrontScreen::CFrontScreen;
  // Opens the list at the first officer.
  void Open();
  // Shows the list again where it was, nothing highlighted (back from a
  // service record).
  void Return();
  void Pointer(int x, int y) override;
  void Click(int x, int y) override;

  // The UP / DOWN / DONE button at a window point, -1 for none.
  int ButtonAt(int x, int y) const { return BottomButtonAt(ctx_.panels, x, y); }
  // The personnel position of the officer line at a window point, -1 for none.
  int LineAt(int x, int y) const;
  int FirstShown() const { return firstShown_; }

 private:
  // The highlight of an officer's line: this plus his position.
  static constexpr int kLineHighlight = 10;

  void Show();
  void DrawButton(int button);

  int firstShown_ = 0;
  int highlight_ = -1;  // a button, or kLineHighlight + position
};
