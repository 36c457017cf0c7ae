// Where things are on the bridge screen, and the game's nine fonts.
//
// Every y of the bridge is written as y0 + n: y0 is 38 in full-screen mode
// (the whole background picture shows) and 0 in a window (its first 38 rows
// are cut off so that the screen fits under a title bar).
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "platform/font.h"
#include "platform/geometry.h"

struct BridgeLayout {
  int y0 = 0;
  int backgroundSourceRow = 38;

  static BridgeLayout For(bool fullScreen) {
    return fullScreen ? BridgeLayout{38, 0} : BridgeLayout{0, 38};
  }

  // The back buffer and the window's client area.
  static constexpr int kBackWidth = 636;
  static constexpr int kBackHeight = 476;

  plat::Rect MessageArea() const { return {150, y0 + 233, 477, 169}; }
  plat::Rect SectorView() const { return {341, y0 + 46, 160, 160}; }
  // What the sector view presents: the cells and the frame around them.
  plat::Rect SectorViewPresent() const { return {331, y0 + 36, 182, 182}; }
  plat::Rect LongRangeMap() const { return {22, y0 + 43, 300, 180}; }
  plat::Rect LongRangePresent() const { return {0, y0 + 25, 324, 199}; }
  plat::Rect Readouts() const { return {4, y0 + 230, 140, 72}; }
  plat::Rect ConditionLamp() const { return {141, y0 + 401, 94, 36}; }
  plat::Rect Stardate() const { return {553, y0 + 400, 82, 37}; }
  plat::Point AlertLamp(int lamp) const {  // 0 Zaldron, 1 intruder, 2 base
    constexpr std::array<int, 3> x = {237, 341, 447};
    return {x[static_cast<std::size_t>(lamp)], y0 + 401};
  }
  // The shield display's halo stands here; the lamps 5 pixels higher.
  int ShieldTop() const { return y0 + 309; }
  // Answer buttons: two rows of three, or Yes/No/All on one row.
  plat::Point OptionButton(int index) const {
    const plat::Rect area = MessageArea();
    return {158 + 75 * (index % 3), area.y + (index < 3 ? 90 : 122)};
  }
  static constexpr int kAnswerButtonWidth = 67;
  static constexpr int kAnswerButtonHeight = 28;
};

// The fonts F1 to F9, made once and kept for the run. A face that isn't
// installed is replaced by one of the same pixel height and weight, so the
// layout holds.
enum class GameFont {
  Menu = 0,      // F1 Courier 15 bold: popup menus, bridge texts
  FrontEnd = 1,  // F2 Arial 18 bold: career screens
  Caption = 2,   // F3 Helvetica 17 bold: answer buttons, numeric pad
  Message = 3,   // F4 Haettenschweiler 15: the message area
  Spare = 4,     // F5 Haettenschweiler 18 bold
  Hint = 5,      // F6 Haettenschweiler 17 extra bold: hint boxes
  Quadrant = 6,  // F7 Helvetica 23 bold: quadrant panel, course dial
  Panel = 7,     // F8 Helvetica 14 bold: panels, vessel list, reports
  Readout = 8,   // F9 Helvetica 17 bold: bridge read-outs
};

class CGameFonts {
 public:
  static constexpr int kCount = 9;
  using Set = std::array<std::unique_ptr<plat::Font>, kCount>;
  // Creates all nine now; false when any of them could not be made at all.
  bool Create();
  // A font is made the first time it is asked for: the logon and the records
  // show none of them, and a run that ends there never makes them.
  const plat::Font* Get(GameFont f) const {
    const auto i = static_cast<std::size_t>(f);
    if (!made_[i]) Make(i);
    return fonts_[i].get();
  }

 private:
  void Make(std::size_t i) const;

  mutable Set fonts_;
  mutable std::array<bool, kCount> made_{};
};
