/*
 * Lists the saved missions of the officer logged on, one centred line per file on the large panel,
 * and turns pointer moves and clicks into highlights, a return to the menu or a resume request.
 * Show fills list_ and draws everything once. Pointer and Click hit-test through MissionAt and
 * AbortAt, which rebuild each line's text and centred box the same way DrawLine writes it, so what
 * is drawn and what can be clicked line up. A click on a mission stores its file name in chosen_
 * and posts kResumeSavedMission; resumePosted_ blocks further posts until Show runs again.
 */
#include "career/saved_missions_screen.h"

#include <memory>

#include "media/sound_table.h"

namespace {

// The list starts 40 pixels below the panel top, and ABORT sits 30 pixels above the panel's
// bottom.
constexpr int kSavedRow = 40;
constexpr int kSavedAbortAbove = 30;
constexpr int kLineHeight = CFrontPanels::kLineHeight;

}  // namespace

// Gives the window box of a text centred on the large panel: with the panel at x 0, 640 wide, and
// text 100 wide, the box spans x 270 to 370.
plat::Rect CSavedMissionsScreen::CentredBox(std::string_view text, int row) const {
  const plat::Rect panel = ctx_.panels.PanelRect(FrontPanel::Large);
  const int width = ctx_.panels.TextWidth(text);
  return plat::Rect{panel.x + (panel.w - width) / 2, panel.y + row, width, kLineHeight};
}

std::string CSavedMissionsScreen::Line(int i) const {
  const SavedGameEntry& e = list_[static_cast<std::size_t>(i)];
  // Takes the name up to its first dot; a name with no dot is shown whole, because find gives npos
  // and substr then keeps everything.
  const std::string stem = e.fileName.substr(0, e.fileName.find('.'));
  return stem + " (rank " + std::to_string(e.level) + ")";
}

int CSavedMissionsScreen::MissionAt(int x, int y) const {
  const plat::Rect panel = ctx_.panels.PanelRect(FrontPanel::Large);
  const plat::Point p = ctx_.panels.OnPanel(FrontPanel::Large, x, y);
  // The row is chosen from the y on the panel, one line every kLineHeight pixels from kSavedRow;
  // points above the list or off the panel's sides miss.
  if (p.x < 0 || p.x >= panel.w || p.y < kSavedRow) return -1;
  const int i = (p.y - kSavedRow) / kLineHeight;
  if (i >= static_cast<int>(list_.size())) return -1;
  const plat::Rect box = CentredBox(Line(i), kSavedRow + kLineHeight * i);
  // Only x is still checked, because y has already picked the row; the box is in window
  // coordinates, like x.
  return x >= box.x && x < box.x + box.w ? i : -1;
}

bool CSavedMissionsScreen::AbortAt(int x, int y) const {
  const plat::Rect box =
      CentredBox("ABORT", ctx_.panels.PanelRect(FrontPanel::Large).h - kSavedAbortAbove);
  return x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
}

void CSavedMissionsScreen::DrawLine(int i) {
  // A mission saved at a level other than the officer's rank is drawn red; the highlight overrides
  // either colour.
  FrontColour colour = list_[static_cast<std::size_t>(i)].level == OfficerRank()
                           ? FrontColour::White
                           : FrontColour::Red;
  if (highlight_ == i) colour = FrontColour::Yellow;
  ctx_.panels.WriteText(Line(i), CFrontPanels::kCentreOnPanel, kSavedRow + kLineHeight * i, colour);
}

void CSavedMissionsScreen::DrawAbort() {
  ctx_.panels.WriteText("ABORT", CFrontPanels::kCentreOnPanel,
                        ctx_.panels.CurrentPanel().h - kSavedAbortAbove,
                        highlight_ == kAbortChoice ? FrontColour::Yellow : FrontColour::White);
}

void CSavedMissionsScreen::Show() {
  ctx_.screens.Enter(FrontState::SavedMissions, *this);
  highlight_ = -1;
  // Clearing these lets each visit post one resume and start with nothing lit.
  resumePosted_ = false;
  list_.clear();
  {
    // The region is large; it lives only as long as the listing.
    auto region = std::make_unique<CRegion>();
    // Only the first count entries of savedGames are copied, so list_ outlives the region.
    const int count =
        region->ListSavedMissions(ctx_.career.GameDirectory(), ctx_.career.PlayerIndex());
    for (int i = 0; i < count; ++i)
      list_.push_back(region->savedGames[static_cast<std::size_t>(i)]);
  }
  CFrontPanels& panels = ctx_.panels;
  panels.SelectPanel(FrontPanel::Large);
  panels.RepaintPanel();
  panels.WriteText("These are your currently saved games:", CFrontPanels::kCentreOnPanel, 0,
                   FrontColour::White);
  for (int i = 0; i < static_cast<int>(list_.size()); ++i) DrawLine(i);
  DrawAbort();
}

void CSavedMissionsScreen::Pointer(int x, int y) {
  // ABORT is tested first, so it wins over a mission line at the same point.
  const int now = AbortAt(x, y) ? kAbortChoice : MissionAt(x, y);
  // The callback redraws one choice by kind, ABORT or a mission line, in the colour that
  // highlight_ gives it.
  MoveHighlight(highlight_, now, [this](int choice) {
    if (choice == kAbortChoice) {
      DrawAbort();
    } else {
      DrawLine(choice);
    }
  });
}

void CSavedMissionsScreen::Click(int x, int y) {
  // ABORT still returns to the menu after a resume has been posted.
  if (AbortAt(x, y)) {
    ctx_.screens.ShowMainMenu();
    return;
  }
  const int i = MissionAt(x, y);
  // One resume per visit, however often he clicks before the window acts.
  if (i < 0 || resumePosted_) return;
  ctx_.host.PlaySoundEffect(sound::MenuClick);
  // chosen_ is set before the command is posted, so ChosenSaveName already holds the file when the
  // window acts on it.
  chosen_ = list_[static_cast<std::size_t>(i)].fileName;
  resumePosted_ = true;
  ctx_.host.PostCommand(front_cmd::kResumeSavedMission);
}
