// The captain's log typed over the intro, word by word.
#pragma once

#include <span>

struct LogWord {
  const char* text;  // with its trailing blanks
  int delayMs;       // before the next word
  // 0: the next word follows on the same line; above 0: a new line begins,
  // this many tens of pixels further down; below 0: the last word.
  double advance;
};

// The whole log, in typing order.
std::span<const LogWord> CaptainsLog();
