/*
 * Shows one line per game option on the large panel, from row 30, plus a DONE band 30 pixels high
 * along the bottom. The highlight holds an option number, kOptionsDone, or -1. A click on an
 * option flips its flag in the career's options and redraws every line. DONE saves the options of
 * the current player and returns to the main menu.
 */
#include "career/options_screen.h"

namespace {

constexpr int kOptionRow = 30;
constexpr int kCheckColumn = 32;
constexpr int kCheckW = 24;
constexpr int kCheckH = 17;
constexpr int kOptionLabelColumn = 70;
constexpr int kOptionsDoneBand = 30;
constexpr int kLineHeight = CFrontPanels::kLineHeight;

}  // namespace

int COptionsScreen::OptionAt(int x, int y) const {
  const plat::Rect panel = ctx_.panels.PanelRect(FrontPanel::Large);
  const plat::Point p = ctx_.panels.OnPanel(FrontPanel::Large, x, y);
  // OptionAt does not exclude the DONE band, so Pointer and Click ask DoneAt first. For example,
  // panel row 30 + 2 * kLineHeight + 1 gives option 2.
  if (p.x < 0 || p.x >= panel.w || p.y < kOptionRow) return -1;
  const int option = (p.y - kOptionRow) / kLineHeight;
  return option < kGameOptionCount ? option : -1;
}

bool COptionsScreen::DoneAt(int x, int y) const {
  const plat::Rect panel = ctx_.panels.PanelRect(FrontPanel::Large);
  const plat::Point p = ctx_.panels.OnPanel(FrontPanel::Large, x, y);
  return p.x >= 0 && p.x < panel.w && p.y >= panel.h - kOptionsDoneBand && p.y < panel.h;
}

void COptionsScreen::DrawOption(int option, bool restore) {
  CFrontPanels& panels = ctx_.panels;
  const plat::Rect panel = panels.CurrentPanel();
  const int row = kOptionRow + kLineHeight * option;
  // Clearing a flag must take its check mark away, so the whole line goes
  // back to the background first.
  if (restore) panels.RestoreBackground(plat::Rect{panel.x, panel.y + row, panel.w, kLineHeight});
  const bool set = ctx_.career.Options().Raw(option);
  // No check mark is drawn for a clear flag, so restore is needed when a mark must disappear. Show
  // and Pointer pass false because the panel was just repainted or no flag changed.
  if (set)
    panels.DrawCheckMark(plat::Rect{panel.x + kCheckColumn, panel.y + row, kCheckW, kCheckH});
  FrontColour colour = set ? FrontColour::White : FrontColour::Red;
  // The highlight overrides the colour: a set flag is white, a clear one red, and the line under
  // the pointer yellow.
  if (highlight_ == option) colour = FrontColour::Yellow;
  panels.WriteText(GameOptionLabel(option), kOptionLabelColumn, row, colour);
}

void COptionsScreen::DrawDone() {
  // The text row is centred in the band: panel height minus 30, plus half of (30 - kLineHeight).
  ctx_.panels.WriteText(
      "DONE", CFrontPanels::kCentreOnPanel,
      ctx_.panels.CurrentPanel().h - kOptionsDoneBand + (kOptionsDoneBand - kLineHeight) / 2,
      highlight_ == kOptionsDone ? FrontColour::Yellow : FrontColour::White);
}

void COptionsScreen::Show() {
  CFrontPanels& panels = ctx_.panels;
  ctx_.screens.Enter(FrontState::Options, *this);
  highlight_ = -1;
  panels.SelectPanel(FrontPanel::Large);
  panels.RepaintPanel();
  panels.WriteText("KORVATH DELUXE : Game Options", CFrontPanels::kCentreOnPanel, 0,
                   FrontColour::White, true);
  for (int option = 0; option < kGameOptionCount; ++option) DrawOption(option, false);
  DrawDone();
}

void COptionsScreen::Pointer(int x, int y) {
  const int now = DoneAt(x, y) ? kOptionsDone : OptionAt(x, y);
  MoveHighlight(highlight_, now, [this](int choice) {
    if (choice == kOptionsDone) {
      DrawDone();
    } else {
      DrawOption(choice, false);
    }
  });
}

void COptionsScreen::Click(int x, int y) {
  if (DoneAt(x, y)) {
    // Written even when nothing changed: the file then exists for next time.
    ctx_.career.SaveOptions(ctx_.career.PlayerIndex());
    ctx_.screens.ShowMainMenu();
    return;
  }
  const int option = OptionAt(x, y);
  if (option < 0) return;
  auto& flag = ctx_.career.Options().flags[static_cast<std::size_t>(option)];
  // The flag is stored as exactly 0 or 1, whatever value it held before.
  flag = flag != 0 ? 0 : 1;
  for (int i = 0; i < kGameOptionCount; ++i) DrawOption(i, true);
}
