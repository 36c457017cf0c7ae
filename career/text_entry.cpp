/*
 * Holds one line of typed letters and digits and redraws it into an echo area on the current panel
 * after each accepted key; a masked entry echoes one star per character. Enter posts the logon
 * command once and locks the entry until Open or Close clears the flag.
 */
#include "career/text_entry.h"

#include "media/sound_table.h"
#include "platform/keys.h"

namespace {

// Relies on the digit and letter key codes being contiguous: ten digits from Digit0 and 26 letters
// from LetterA.
bool IsEntryCharacter(int key) {
  return (key >= plat::key::Digit0 && key <= plat::key::Digit0 + 9) ||
         (key >= plat::key::LetterA && key <= plat::key::LetterA + 25);
}

}  // namespace

void CTextEntry::Open(int column, int row, bool masked) {
  open_ = true;
  enterPosted_ = false;
  text_.clear();
  masked_ = masked;
  echoColumn_ = column;
  echoRow_ = row;
}

void CTextEntry::Close() {
  open_ = false;
  enterPosted_ = false;
}

plat::Rect CTextEntry::EchoArea() const {
  const plat::Rect panel = panels_.CurrentPanel();
  // The echo runs from its column to the panel's right edge and is one line high.
  return plat::Rect{panel.x + echoColumn_, panel.y + echoRow_, panel.w - echoColumn_,
                    CFrontPanels::kLineHeight};
}

void CTextEntry::RedrawEcho() {
  const plat::Rect area = EchoArea();
  panels_.RestoreBackground(area);
  const std::string shown = masked_ ? std::string(text_.size(), '*') : text_;
  panels_.DrawUnrecorded(area.x, area.y, shown, FrontColour::White);
  IFrontEndHost& host = panels_.Host();
  host.Present(area.Intersect(host.BackBuffer().Bounds()));
}

MaskedKey CTextEntry::MaskedKeyFor(int key) const {
  // Uses the same guard as Key, so once Enter is posted no key counts as going into the masked
  // entry.
  if (!open_ || !masked_ || enterPosted_) return MaskedKey::None;
  if (key == plat::key::Enter) return MaskedKey::Ends;
  if (key == plat::key::Backspace || IsEntryCharacter(key)) return MaskedKey::Into;
  return MaskedKey::None;
}

bool CTextEntry::Key(int key) {
  // Once Enter has posted LogonEnter the entry waits for it: a second Enter
  // must not run the next step with an empty entry.
  if (!open_ || enterPosted_) return false;
  IFrontEndHost& host = panels_.Host();
  if (key == plat::key::Enter) {
    host.PlaySoundEffect(sound::KeyClick);
    enterPosted_ = true;
    host.PostCommand(front_cmd::kLogonEnter);
    return true;
  }
  if (key == plat::key::Backspace) {
    if (text_.empty()) return false;
    text_.pop_back();
  } else if (IsEntryCharacter(key)) {
    if (text_.size() >= kMaxEntry) return false;
    // The key code itself is stored as the character.
    text_.push_back(static_cast<char>(key));
  } else {
    return false;
  }
  host.PlaySoundEffect(sound::KeyClick);
  RedrawEcho();
  return true;
}
