/*
 * Draws the personnel list on the large front panel, nine officers starting at firstShown_, and
 * turns pointer moves and clicks into highlights, paging and screen changes. Show repaints the
 * whole panel and re-enters the Personnel state each time, so every change of scroll or highlight
 * goes through it. highlight_ holds either a button index or kLineHighlight plus an officer's
 * personnel position, so one int says which button or line is drawn yellow. Click pages by four
 * lines, goes back to the main menu, or opens the service record of the officer under the pointer.
 */
#include "career/personnel_screen.h"

#include <algorithm>
#include <array>

#include "career/promotion.h"
#include "core/text_format.h"

namespace {

// Officer lines start at panel row 66 and are 22 rows apart, so the nine lines cover rows 66 to
// 263. Only the part of a line left of column 420 takes the pointer.
constexpr int kPersonnelRow = 66;
constexpr int kPersonnelStep = 22;
constexpr int kPersonnelLines = 9;
constexpr int kPersonnelLineRight = 420;
constexpr std::array<const char*, 3> kButtonText = {"  UP ", "DOWN", "DONE"};
// Paging moves four lines while nine are shown, so five lines stay on screen across a page.
constexpr int kPageStep = 4;

}  // namespace

// Works in large-panel coordinates. For example, y = 100 gives (100 - 66) / 22 = 1, the second
// line shown, which is position firstShown_ + 1. A line below the last officer gives -1.
int CPersonnelScreen::LineAt(int x, int y) const {
  const plat::Point p = ctx_.panels.OnPanel(FrontPanel::Large, x, y);
  if (p.x < 0 || p.x > kPersonnelLineRight) return -1;
  if (p.y < kPersonnelRow || p.y >= kPersonnelRow + kPersonnelStep * kPersonnelLines) return -1;
  const int position = firstShown_ + (p.y - kPersonnelRow) / kPersonnelStep;
  return position < static_cast<int>(ctx_.career.Personnel().size()) ? position : -1;
}

// button must be 0 to 2, because it indexes kButtonText directly.
void CPersonnelScreen::DrawButton(int button) {
  const auto b = static_cast<std::size_t>(button);
  ctx_.panels.WriteText(kButtonText[b], kButtonColumn[b], kButtonRow,
                        highlight_ == button ? FrontColour::Yellow : FrontColour::Grey);
}

void CPersonnelScreen::Open() {
  firstShown_ = 0;
  highlight_ = -1;
  Show();
}

void CPersonnelScreen::Return() {
  highlight_ = -1;
  Show();
}

// Re-entering the state and repainting the panel first clears lines left over from a longer page.
// Without this, paging down to a shorter page would leave stale officers on screen.
void CPersonnelScreen::Show() {
  CFrontPanels& panels = ctx_.panels;
  ctx_.screens.Enter(FrontState::Personnel, *this);
  panels.SelectPanel(FrontPanel::Large);
  panels.RepaintPanel();
  panels.WriteText("List of Korvath Personnel", CFrontPanels::kCentreOnPanel, 0,
                   FrontColour::Yellow);
  panels.WriteText("NM = # of missions  AVG = total average at current rank",
                   CFrontPanels::kCentreOnPanel, 22, FrontColour::White);
  panels.WriteText("ID    NAME                    RANK                       LEVEL   NM     AVG  ",
                   40, 44, FrontColour::Cyan, true);
  const auto& people = ctx_.career.Personnel();
  for (int line = 0; line < kPersonnelLines; ++line) {
    const int position = firstShown_ + line;
    if (position >= static_cast<int>(people.size())) break;
    const PersonnelRecord& p = people[static_cast<std::size_t>(position)];
    const int row = kPersonnelRow + kPersonnelStep * line;
    const FrontColour colour =
        highlight_ == kLineHighlight + position ? FrontColour::Yellow : FrontColour::Green;
    panels.WriteText(Format("%3d", p.id), 40, row, colour);
    panels.WriteText(p.name, 72, row, colour);
    panels.WriteText(RankName(p.rank), 192, row, colour);
    panels.WriteText(Format("%2d", p.rank), 335, row, colour);
    panels.WriteText(Format("%4d", p.missionsAtRank), 372, row, colour);
    // The average is kept in hundredths of a percent, so 8734 is shown as " 87.34%".
    panels.WriteText(Format("%3d.%02d%%", p.average / 100, p.average % 100), 417, row, colour);
  }
  for (int b = 0; b < static_cast<int>(kButtonColumn.size()); ++b) DrawButton(b);
}

void CPersonnelScreen::Pointer(int x, int y) {
  int now = ButtonAt(x, y);
  if (now < 0) {
    const int position = LineAt(x, y);
    if (position >= 0) now = kLineHighlight + position;
  }
  // Redraws only when the highlight changes, not on every pointer move.
  if (now == highlight_) return;
  highlight_ = now;
  // An officer's line is written in six pieces; the whole list is redrawn.
  Show();
}

void CPersonnelScreen::Click(int x, int y) {
  const int button = ButtonAt(x, y);
  // last is the highest personnel position, or 0 for an empty list. DOWN stops there, so at least
  // one officer stays shown. With 10 officers and firstShown_ 8, DOWN gives min(9, 12) = 9.
  const int last = std::max(0, static_cast<int>(ctx_.career.Personnel().size()) - 1);
  if (button == kButtonUp) {
    firstShown_ = std::max(0, firstShown_ - kPageStep);
    Show();
  } else if (button == kButtonDown) {
    firstShown_ = std::min(last, firstShown_ + kPageStep);
    Show();
  } else if (button == kButtonDone) {
    ctx_.screens.ShowMainMenu();
  } else {
    const int position = LineAt(x, y);
    if (position >= 0) ctx_.screens.ShowServiceRecord(position);
  }
}
