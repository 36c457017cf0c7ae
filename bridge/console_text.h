// Texts for the message area of the bridge, described rather than drawn, so
// that what a report says can be worked out and checked without a window.
// The prompt console draws them (bridge/prompt_console.h).
#pragma once

#include <string>
#include <vector>

#include "platform/colour.h"

// The colours of the message area.
enum class MsgColour {
  Grey,         // (200, 200, 200): prompts and answers
  Yellow,       // (255, 255, 0): system names, lists, refusals
  Red,          // (255, 0, 0): configuration words, recovery times
  Pink,         // (255, 127, 127): starbases, colonies, the chief engineer
  White,        // (255, 255, 255): echoes, status lines
  Green,        // (0, 255, 0)
  Blue,         // (10, 10, 255)
  HeaderGreen,  // (63, 255, 63): the ground of report headings
  LightRed,     // (255, 120, 120): the engineering report
  Black,        // (0, 0, 0)
};
plat::Colour MsgRgb(MsgColour c);

// The message area's grid: cells 9 pixels wide and 15 high, line n's top
// 15 n + 2 pixels below the area's top.
constexpr int kMsgCellWidth = 9;
constexpr int kMsgCellHeight = 15;
constexpr int kMsgLines = 11;
constexpr int kMsgColumns = 53;  // 477 / 9
constexpr int MsgLineTop(int line) { return kMsgCellHeight * line + 2; }
constexpr int MsgColumnLeft(int column) { return kMsgCellWidth * column; }

// One line as ShowMessage takes it: column -1 centres it on the grid.
struct MessageLine {
  std::string text;
  int column = 0;
  int line = 0;
  MsgColour colour = MsgColour::Grey;
  bool inverse = false;
  friend bool operator==(const MessageLine&, const MessageLine&) = default;
};

// A text placed freely in the message area (pixels from its top left), for
// the reports laid out in their own rows.
struct PlacedText {
  std::string text;
  int x = 0;
  int y = 0;
  MsgColour colour = MsgColour::Grey;
  bool inverse = false;
  friend bool operator==(const PlacedText&, const PlacedText&) = default;
};

// A filled rectangle of the message area (pixels from its top left).
struct PlacedFill {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  MsgColour colour = MsgColour::Green;
  friend bool operator==(const PlacedFill&, const PlacedFill&) = default;
};

// A whole report: the area is cleared, then the fills, the grid lines and
// the placed texts are drawn in that order.
struct ConsoleReport {
  std::vector<PlacedFill> fills;
  std::vector<MessageLine> lines;
  std::vector<PlacedText> texts;
};
