// The game options: one line per option with a check mark when it is set;
// a click flips an option, DONE writes the officer's options file.
#pragma once

#include "career/front_screen.h"

class COptionsScreen : public CFrontScreen {
 public:
  // The highlight value of DONE.
  static constexpr int kOptionsDone = 100;

  using CFrontScreen::CFrontScreen;
  void Show();
  void Pointer(int x, int y) override;
  void Click(int x, int y) override;

  // The option at a window point, -1 for none.
  int OptionAt(int x, int y) const;
  bool DoneAt(int x, int y) const;
  // The option (or kOptionsDone) under the pointer, -1 for none.
  int Highlight() const { return highlight_; }

 private:
  void DrawOption(int option, bool restore);
  void DrawDone();

  int highlight_ = -1;
};
