/*
 * Draws the main menu on the small panel, highlights the item under the pointer, and records the
 * clicked item for later. A click does not run the item itself. It stores chosenItem_ and posts
 * front_cmd::kRunMenuItem, and the handler of that command calls TakeChosenItem to learn which
 * item to run. The credits and good-bye screens repaint a panel, wait for any click, and then
 * return to the main menu or the logon.
 */
#include "career/menu_screens.h"

#include <algorithm>
#include <array>

#include "media/sound_table.h"

namespace {

// Indexed by item number in DrawItem, so the order must follow FrontMenuItem.
constexpr std::array<const char*, kMenuItems> kMenuText = {
    "- Continue on to a new mission",
    "- View your Service Record",
    "- Obtain your current standing towards promotion",
    "- List status of Korvath personnel",
    "- Resume a previously saved mission",
    "- View game credits",
    "- Back to logon screen",
    "- Game options",
    "- Exit Korvath Deluxe",
};
// Item i is drawn at row kMenuRowStep * (i + 1): item 0 at 21, item 8 at 189.
constexpr int kMenuColumn = 6;
constexpr int kMenuRowStep = 21;

}  // namespace

// --- main menu ---------------------------------------------------------------

int CMainMenuScreen::ItemAt(int x, int y) const {
  const plat::Rect panel = ctx_.panels.PanelRect(FrontPanel::Small);
  const plat::Point p = ctx_.panels.OnPanel(FrontPanel::Small, x, y);
  // Accepted rows run from 17 to 210. Row 50 gives (50 - 21) / 21 = 1, the Service Record. Row 210
  // gives 9, which min brings back to the last item, Exit.
  if (p.x < 0 || p.x >= panel.w || p.y < 17 || p.y > 210) return -1;
  // Integer division truncates: rows 17 to 20 still belong to the first item.
  return std::min((p.y - 21) / kMenuRowStep, kMenuItems - 1);
}

void CMainMenuScreen::DrawItem(int item) {
  ctx_.panels.WriteText(kMenuText[static_cast<std::size_t>(item)], kMenuColumn,
                        kMenuRowStep * (item + 1),
                        item == highlight_ ? FrontColour::Yellow : FrontColour::White);
}

void CMainMenuScreen::Show(bool wholePanel) {
  ctx_.screens.Enter(FrontState::MainMenu, *this);
  ctx_.panels.SelectPanel(FrontPanel::Small);
  // Without wholePanel the lines are written over what is there, and the old highlight is kept and
  // drawn yellow again.
  if (wholePanel) {
    highlight_ = -1;
    ctx_.panels.RepaintPanel();
  }
  ctx_.panels.WriteText("SELECT AN OPTION:", CFrontPanels::kCentreOnPanel, 0, FrontColour::Yellow);
  for (int i = 0; i < kMenuItems; ++i) DrawItem(i);
}

void CMainMenuScreen::Pointer(int x, int y) {
  // MoveHighlight receives DrawItem to redraw items as the highlight moves between them.
  MoveHighlight(highlight_, ItemAt(x, y), [this](int item) { DrawItem(item); });
}

void CMainMenuScreen::Click(int x, int y) {
  const int item = ItemAt(x, y);
  // A click between or outside items plays no sound and posts nothing.
  if (item < 0) return;
  ctx_.host.PlaySoundEffect(sound::MenuClick);
  chosenItem_ = item;
  ctx_.host.PostCommand(front_cmd::kRunMenuItem);
}

int CMainMenuScreen::TakeChosenItem() {
  const int item = chosenItem_;
  // Clearing the item means one click is handled at most once, even if the command arrives twice.
  chosenItem_ = -1;
  return item;
}

// --- credits -----------------------------------------------------------------------

void CCreditsScreen::Show() {
  CFrontPanels& panels = ctx_.panels;
  ctx_.screens.Enter(FrontState::Credits, *this);
  panels.SelectPanel(FrontPanel::Large);
  panels.RepaintPanel();
  panels.WriteText(" KORVATH DELUXE ", CFrontPanels::kCentreOnPanel, 0, FrontColour::White, true);
  panels.WriteText("A remake for today's machines", CFrontPanels::kCentreOnPanel, 20,
                   FrontColour::White);
  struct Credit {
    const char* role;
    const char* names[2];
  };
  static constexpr std::array<std::array<Credit, 3>, 3> kGroups = {{
      {{{"Design", {"the Korvath Deluxe", "developers"}},
        {"Programming", {"the Korvath Deluxe", "developers"}},
        {"Pictures", {"the Korvath Deluxe", "developers"}}}},
      {{{"Sound", {"the Korvath Deluxe", "developers"}},
        {"Testing", {"the Korvath Deluxe", "developers"}},
        {"Data set", {"the Korvath Deluxe", "developers"}}}},
      {{{"Thanks to", {"every officer who", "served in Korvath"}},
        {"Copyright", {"the Korvath Deluxe", "developers"}},
        {"Version", {"Korvath Deluxe", "for Linux"}}}},
  }};
  const int third = panels.CurrentPanel().w / 3;
  for (std::size_t g = 0; g < kGroups.size(); ++g) {
    const int column = third * static_cast<int>(g) + 4;
    for (std::size_t i = 0; i < kGroups[g].size(); ++i) {
      const int row = 50 + 70 * static_cast<int>(i);
      panels.WriteText(kGroups[g][i].role, column, row, FrontColour::Green);
      panels.WriteText(kGroups[g][i].names[0], column, row + 17, FrontColour::Yellow);
      panels.WriteText(kGroups[g][i].names[1], column, row + 34, FrontColour::Yellow);
    }
  }
  panels.WriteText(kClickToContinue, CFrontPanels::kCentreOnPanel,
                   panels.CurrentPanel().h - CFrontPanels::kLineHeight, FrontColour::Yellow);
}

// Any click on the credits returns to the main menu.
void CCreditsScreen::Click(int /*x*/, int /*y*/) { ctx_.screens.ShowMainMenu(); }

// --- good-bye ------------------------------------------------------------------------

void CGoodByeScreen::Show() {
  CFrontPanels& panels = ctx_.panels;
  ctx_.screens.Enter(FrontState::GoodBye, *this);
  panels.SelectPanel(FrontPanel::Small);
  panels.RepaintPanel();
  panels.WriteText("Thanks for playing, " + OfficerTitle(), 0, 0, FrontColour::White);
  panels.WriteText("Hope to see you back on duty real soon!", 0, 16, FrontColour::White);
  panels.WriteText(kClickToContinue, CFrontPanels::kCentreOnPanel, panels.CurrentPanel().h - 18,
                   FrontColour::Yellow);
}

// Any click on the good-bye screen goes back to the name entry.
void CGoodByeScreen::Click(int /*x*/, int /*y*/) { ctx_.screens.StartLogon(); }
