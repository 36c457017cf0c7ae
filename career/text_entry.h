// The one-line text entry of the logon screens: letters and digits typed
// into an echo on the current panel; a masked entry (a password) echoes
// stars and never shows the text anywhere.
#pragma once

#include <cstddef>
#include <string>

#include "career/front_panels.h"

// What a key does to a masked text entry (a password): nothing (no masked
// entry takes keys), goes into it (a letter, a digit or Backspace), or ends
// it (Enter). The input log keeps the keys that go into one out of its file.
enum class MaskedKey { None, Into, Ends };

class CTextEntry {
 public:
  // The entry takes at most this many letters and digits.
  static constexpr std::size_t kMaxEntry = 16;

  explicit CTextEntry(CFrontPanels& panels) : panels_(panels) {}

  // Opens an empty entry whose echo starts at (column, row) of the current
  // panel.
  void Open(int column, int row, bool masked);
  void Close();
  bool IsOpen() const { return open_; }
  bool Masked() const { return masked_; }
  const std::string& Text() const { return text_; }
  // The echo area, window coordinates.
  plat::Rect EchoArea() const;

  // What a key would do to the entry if it came now, were it masked.
  MaskedKey MaskedKeyFor(int key) const;
  // A key-down (plat::key codes). Enter posts front_cmd::kLogonEnter once;
  // the entry then waits for it. Returns true when the key was used.
  bool Key(int key);

 private:
  void RedrawEcho();

  CFrontPanels& panels_;
  bool open_ = false;
  bool enterPosted_ = false;
  std::string text_;
  bool masked_ = false;
  int echoColumn_ = 0;
  int echoRow_ = 0;
};
