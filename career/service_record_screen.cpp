/*
 * Shows an officer's service record on the large panel, page by page. Page 0 lists the promotions,
 * and each later page lists the medals of the award class with that number, alongside the name and
 * picture of one selected medal. Show builds the summary from the service record once and starts
 * at page 0. PREV and NEXT step to the next page whose class has awards, a click on a listed medal
 * selects it, and every change repaints the whole page. DONE returns to the personnel screen when
 * the record belongs to another officer, and to the main menu otherwise.
 */
#include "career/service_record_screen.h"

#include <array>
#include <string>

#include "core/text_format.h"

namespace {

constexpr std::array<const char*, 3> kButtonText = {"PREV", "NEXT", "DONE"};
constexpr int kRecordTitleRow = 0;
constexpr int kRecordFirstRow = 33;
constexpr int kPromotionStep = 22;
constexpr int kMedalRow = 66;
constexpr int kMedalStep = 44;
constexpr int kMedalSecondLine = 15;
constexpr int kMedalBoxRight = 200;
constexpr int kMedalBoxHeight = 22;
// The selected medal's name sits at the bottom of the right half.
constexpr int kNameFirstAbove = 37;
constexpr int kNameSecondAbove = 22;
// The medal picture on the record stands a little above the panel's middle.
constexpr int kRecordPictureRaise = 16;

constexpr int kBetweenLimits = CFrontPanels::kCentreBetweenLimits;

// Slot 0 is empty so that award classes 1 to 6 index the numerals directly.
constexpr std::array<const char*, 7> kRoman = {"", "I", "II", "III", "IV", "V", "VI"};

std::string AwardPageHeading(int page) {
  if (page == kSelfDestructAwardClass) return "JUSTFIED SELF-DESTRUCT AWARDS:";
  if (page == kServiceAwardClass) return "EXCEPTIONAL SERVICE AWARDS:";
  return std::string("LEVEL ") + kRoman[static_cast<std::size_t>(page)] + " AWARDS";
}

}  // namespace

void CServiceRecordScreen::Show(int position) {
  const PersonnelRecord* officer = ctx_.career.Officer(position);
  if (officer == nullptr) return;
  position_ = position;
  // This decides where Leave goes.
  ofOther_ = position != ctx_.career.PlayerIndex();
  summary_ = SummariseServiceRecord(ctx_.career.ServiceRecord(), officer->id);
  page_ = 0;
  selectedMedal_ = -1;
  highlight_ = -1;
  ctx_.screens.Enter(FrontState::ServiceRecord, *this);
  ShowPage();
}

bool CServiceRecordScreen::PageVisited(int page) const {
  if (page == 0) return true;
  // An award page is visited only when its class has at least one award.
  if (page < 0 || page >= kRecordPages) return false;
  return summary_.awardsOfClass[static_cast<std::size_t>(page)] > 0;
}

int CServiceRecordScreen::NextVisitedPage(int page, int step) const {
  // Page 0 is always visited, so this ends within one turn.
  for (int i = 0; i < kRecordPages; ++i) {
    // Adding kRecordPages before the modulo keeps a backward step non-negative: with 9 pages, PREV
    // from page 0 gives (0 - 1 + 9) % 9 = 8.
    page = (page + step + kRecordPages) % kRecordPages;
    if (PageVisited(page)) return page;
  }
  return 0;
}

int CServiceRecordScreen::MedalAt(int x, int y) const {
  // Medals can be clicked only on an award page while this screen is the one shown.
  if (ctx_.screens.ScreenState() != FrontState::ServiceRecord || page_ == 0) return -1;
  const plat::Point p = ctx_.panels.OnPanel(FrontPanel::Large, x, y);
  if (p.x < 0 || p.x > kMedalBoxRight) return -1;
  const AwardClassMedals medals = MedalsOfClass(page_);
  int row = kMedalRow;
  // Rows advance only past awarded medals, as DrawAwards does, so each row maps to the medal drawn
  // there. For a class of medals 5, 6 and 7 where only 5 and 7 were awarded, medal 7 sits at row
  // 110.
  for (int j = 0; j < medals.count; ++j) {
    const int medal = medals.firstMedal + j;
    if (summary_.timesAwarded[static_cast<std::size_t>(medal)] == 0) continue;
    if (p.y >= row && p.y < row + kMedalBoxHeight) return medal;
    row += kMedalStep;
  }
  return -1;
}

void CServiceRecordScreen::DrawButton(int button) {
  const auto b = static_cast<std::size_t>(button);
  ctx_.panels.WriteText(kButtonText[b], kButtonColumn[b], kButtonRow,
                        highlight_ == button ? FrontColour::Yellow : FrontColour::Grey);
}

void CServiceRecordScreen::ShowPage() {
  const PersonnelRecord* officer = ctx_.career.Officer(position_);
  if (officer == nullptr) return;
  CFrontPanels& panels = ctx_.panels;
  panels.SelectPanel(FrontPanel::Large);
  panels.RepaintPanel();
  // Restores the default centring, which DrawAwards narrows to the right half for the medal's
  // name.
  panels.SetCentreLimits(0, -1);
  panels.WriteText(
      "SERVICE RECORD of: " + std::string(RankName(officer->rank)) + " " + officer->name + " ", 0,
      kRecordTitleRow, FrontColour::Red, true);
  if (page_ == 0) {
    DrawPromotions();
  } else {
    DrawAwards();
  }
  for (int b = 0; b < static_cast<int>(kButtonColumn.size()); ++b) DrawButton(b);
}

void CServiceRecordScreen::DrawPromotions() {
  int row = kRecordFirstRow;
  // Ranks start at 2 and are read through the promoted flag, since a real promotion may carry zero
  // figures.
  for (int rank = 2; rank < kRankCount; ++rank) {
    const PromotionRecord& p = summary_.promotions[static_cast<std::size_t>(rank)];
    if (!p.promoted) continue;
    // The average is in hundredths: 8734 prints as 87.34.
    ctx_.panels.WriteText(Format(" Promoted to %s after mission %d in %d missions, Avg = %d.%02d ",
                                 std::string(RankName(rank)).c_str(), p.missionSerial, p.missions,
                                 p.average / 100, p.average % 100),
                          0, row, FrontColour::White);
    row += kPromotionStep;
  }
  // An unchanged row means no promotion line was written.
  if (row == kRecordFirstRow)
    ctx_.panels.WriteText("No promotions on record", 0, row, FrontColour::White);
}

void CServiceRecordScreen::DrawAwards() {
  CFrontPanels& panels = ctx_.panels;
  const plat::Rect panel = panels.CurrentPanel();
  panels.WriteText(AwardPageHeading(page_), kBetweenLimits, kRecordFirstRow, FrontColour::White,
                   true);
  const AwardClassMedals medals = MedalsOfClass(page_);
  int row = kMedalRow;
  for (int j = 0; j < medals.count; ++j) {
    const int medal = medals.firstMedal + j;
    const int times = summary_.timesAwarded[static_cast<std::size_t>(medal)];
    if (times == 0) continue;
    // After a page change nothing is selected, so the first awarded medal on the page becomes the
    // selected one.
    if (selectedMedal_ < 0) selectedMedal_ = medal;
    const FrontColour colour = medal == selectedMedal_ ? FrontColour::Yellow : FrontColour::Grey;
    const std::array<std::string, 2> lines = MedalNameLines(medal);
    panels.WriteText(Format(" (%d) %s ", times, lines[0].c_str()), kBetweenLimits, row, colour);
    if (!lines[1].empty())
      panels.WriteText(lines[1], kBetweenLimits, row + kMedalSecondLine, colour);
    row += kMedalStep;
  }
  // With no medal drawn, the name and picture are left out.
  if (selectedMedal_ < 0) return;
  const std::array<std::string, 2> lines = MedalNameLines(selectedMedal_);
  // The selected name is centred on the right half, one line at 22 pixels above the bottom, or two
  // lines at 37 and 22. The limits are restored afterwards for later text.
  panels.SetCentreLimits(panel.w / 2, panel.w);
  if (lines[1].empty()) {
    panels.WriteText(lines[0], kBetweenLimits, panel.h - kNameSecondAbove, FrontColour::Yellow);
  } else {
    panels.WriteText(lines[0], kBetweenLimits, panel.h - kNameFirstAbove, FrontColour::Yellow);
    panels.WriteText(lines[1], kBetweenLimits, panel.h - kNameSecondAbove, FrontColour::Yellow);
  }
  panels.SetCentreLimits(0, -1);
  // The picture stands at three quarters of the width, 16 pixels above the middle.
  panels.DrawMedalPicture(selectedMedal_, panel.w * 3 / 4, panel.h / 2 - kRecordPictureRaise);
}

void CServiceRecordScreen::Pointer(int x, int y) {
  MoveHighlight(highlight_, ButtonAt(x, y), [this](int button) { DrawButton(button); });
}

void CServiceRecordScreen::Click(int x, int y) {
  const int button = ButtonAt(x, y);
  if (button == kButtonPrev || button == kButtonNext) {
    page_ = NextVisitedPage(page_, button == kButtonPrev ? -1 : 1);
    // Clearing the selection lets the new page select its own first medal.
    selectedMedal_ = -1;
    ShowPage();
    return;
  }
  if (button == kButtonDone) {
    Leave();
    return;
  }
  const int medal = MedalAt(x, y);
  // The page is redrawn only when a different medal is chosen.
  if (medal >= 0 && medal != selectedMedal_) {
    selectedMedal_ = medal;
    ShowPage();
  }
}

void CServiceRecordScreen::Leave() {
  if (ofOther_) {
    ctx_.screens.ReturnToPersonnel();
  } else {
    ctx_.screens.ShowMainMenu();
  }
}
