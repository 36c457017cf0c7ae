// The lines an enemy attack writes into the message area, each below the
// last. Past the last line of the area the captain gets a moment to read
// them, then the area is cleared and writing starts again on line 1.
#pragma once

#include <string_view>

#include "bridge/console_text.h"

class CBridge;

class AttackMessages {
 public:
  static constexpr int kFirstLine = 1;
  static constexpr int kLastLine = 9;
  static constexpr int kReadingPauseMs = 1500;

  explicit AttackMessages(CBridge& bridge) : bridge_(bridge) {}

  // The line the next message goes on.
  int Line() const { return line_; }
  void SetLine(int line) { line_ = line; }
  // Moves on to the next line.
  void Next() { ++line_; }
  // Writes on the current line, without moving on; a line past the last one
  // first makes room (a pause, a cleared area, line 1).
  void Write(std::string_view text, MsgColour colour, bool inverse = false);
  // Writes on the current line and moves on.
  void Say(std::string_view text, MsgColour colour, bool inverse = false) {
    Write(text, colour, inverse);
    Next();
  }
  // Makes room when the current line is past the last one.
  void MakeRoom();

  CBridge& Bridge() { return bridge_; }

 private:
  CBridge& bridge_;
  int line_ = kFirstLine;
};
