/*
 * MakeRoom runs at the start of every write, so a line number pushed past 9 by Next pauses and
 * clears the area only when the next message actually arrives.
 */
#include "opponents/attack_messages.h"

#include "bridge/bridge.h"

void AttackMessages::MakeRoom() {
  if (line_ <= kLastLine) return;
  bridge_.Controls().Pause(kReadingPauseMs);
  bridge_.ClearMessages();
  line_ = kFirstLine;
}

void AttackMessages::Write(std::string_view text, MsgColour colour, bool inverse) {
  MakeRoom();
  bridge_.ShowMessage(text, 0, line_, colour, inverse);
}
