// The career screens that read an officer's record: the front end's
// pictures, the service record with its nine pages, the promotion status and
// the mission report chain.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "career/front_end.h"
#include "core/game_random.h"
#include "core/region.h"
#include "media/packed_bitmap.h"

namespace {

// Indexed by button number, the same index as kButtonColumn, which gives each word's column.
constexpr std::array<const char*, 3> kRecordButtonText = {"PREV", "NEXT", "DONE"};
constexpr int kRecordTitleRow = 0;
constexpr int kRecordFirstRow = 33;
constexpr int kPromotionStep = 22;
// Award pages: the first listed medal's row in panel pixels; each further awarded medal comes
// kMedalStep lower, so rows run 66, 110, 154.
constexpr int kMedalRow = 66;
constexpr int kMedalStep = 44;
constexpr int kMedalSecondLine = 15;
// A click hits a medal when it lies at panel x 0 to 200 and within the 22 pixels below that
// medal's row.
constexpr int kMedalBoxRight = 200;
constexpr int kMedalBoxHeight = 22;
// The selected medal's name sits at the bottom of the right half.
constexpr int kNameFirstAbove = 37;
// A one-line name sits at h - 22; a two-line name starts at h - 37, which keeps its lines
// kMedalSecondLine apart as in the list.
constexpr int kNameSecondAbove = 22;
// The medal picture on the record stands a little above the panel's middle.
constexpr int kRecordPictureRaise = 16;

// Indexed by award page; page 0 is the promotions page and has no level, so its entry is empty.
constexpr std::array<const char*, 7> kRoman = {"", "I", "II", "III", "IV", "V", "VI"};

// Any value outside the five listed falls back to white.
FrontColour FrontColourOf(TextColour c) {
  switch (c) {
    case TextColour::White: return FrontColour::White;
    case TextColour::Red: return FrontColour::Red;
    case TextColour::Yellow: return FrontColour::Yellow;
    case TextColour::Green: return FrontColour::Green;
    case TextColour::Grey: return FrontColour::Grey;
  }
  return FrontColour::White;
}

std::string AwardPageHeading(int page) {
  if (page == kSelfDestructAwardClass) return "JUSTFIED SELF-DESTRUCT AWARDS:";
  if (page == kServiceAwardClass) return "EXCEPTIONAL SERVICE AWARDS:";
  // Any other page indexes kRoman, so page 3 gives "LEVEL III AWARDS".
  return std::string("LEVEL ") + kRoman[static_cast<std::size_t>(page)] + " AWARDS";
}

}  // namespace

// --- pictures --------------------------------------------------------------------

int CFrontEnd::LoadFrontPictures(const PackArchive& pack, plat::Surface* dc) {
  // The pictures are made ready for the back buffer they are drawn into.
  if (dc == nullptr) dc = &host_.BackBuffer();
  // Counts the pairs whose picture and mask both loaded; at most kMedalCount + 1 with the check
  // mark.
  int loaded = 0;
  auto load = [&](CDibImage& picture, CDibImage& mask, const char* name) {
    // The same member twice: once as it is, once turned into its mask.
    const bool ok = LoadPackedBitmap(pack, picture, dc, name, false, false) == ImageLoaded &&
                    LoadPackedBitmap(pack, mask, dc, name, true, false) == ImageLoaded &&
                    picture.DeviceSurface() != nullptr && mask.DeviceSurface() != nullptr;
    if (ok) {
      ++loaded;
    } else {
      // A failed pair becomes empty images, so its DeviceSurface is null and MedalLoaded reports
      // false.
      picture = CDibImage();
      mask = CDibImage();
    }
  };
  for (int m = 0; m < kMedalCount; ++m) {
    const auto i = static_cast<std::size_t>(m);
    load(medals_[i], medalMasks_[i], Medal(m)->bitmap);
  }
  load(check_, checkMask_, "check.bmp");
  return loaded;
}

bool CFrontEnd::MedalLoaded(int medal) const {
  if (medal < 0 || medal >= kMedalCount) return false;
  // A surface here means its mask loaded too, because load clears both halves on any failure.
  return medals_[static_cast<std::size_t>(medal)].DeviceSurface() != nullptr;
}

void CFrontEnd::DrawMedalPicture(int medal, int centreX, int centreY) {
  // A medal whose picture is missing from the pack is named but not shown.
  if (!MedalLoaded(medal)) return;
  CDibImage& picture = medals_[static_cast<std::size_t>(medal)];
  CDibImage& mask = medalMasks_[static_cast<std::size_t>(medal)];
  const plat::Rect panel = CurrentPanel();
  // The centre is in panel coordinates: on a panel at x 56, centreX 398 and a 40-pixel picture
  // give a left edge of 56 + 398 - 20 = 434.
  const plat::Rect box{panel.x + centreX - picture.GetWidth() / 2,
                       panel.y + centreY - picture.GetHeight() / 2, picture.GetWidth(),
                       picture.GetHeight()};
  plat::Surface& back = host_.BackBuffer();
  picture.DrawMasked(back, mask, box.x, box.y);
  host_.Present(box.Intersect(back.Bounds()));
}

void CFrontEnd::BackToMenu() {
  // With -1, ReportDone goes to the menu and ReportDoneAt finds no DONE.
  reportScreen_ = -1;
  PaintBackground();
  host_.Present(host_.BackBuffer().Bounds());
  ShowMainMenu(true);
}

// --- service record ------------------------------------------------------------------

void CFrontEnd::ShowServiceRecord(int position) {
  // An unknown position leaves the screen as it is.
  const PersonnelRecord* officer = career_.Officer(position);
  if (officer == nullptr) return;
  recordPosition_ = position;
  // Decides where DONE returns: the personnel list for another officer, the main menu for the
  // player.
  recordOfOther_ = position != career_.PlayerIndex();
  // Summarised once here; every page, and the hit test of medals, reads this copy.
  recordSummary_ = SummariseServiceRecord(officer->id);
  recordPage_ = 0;
  selectedMedal_ = -1;
  recordHighlight_ = -1;
  screenState_ = kStateServiceRecord;
  ShowRecordPage();
}

bool CFrontEnd::RecordPageVisited(int page) const {
  if (page == 0) return true;
  if (page < 0 || page >= kRecordPages) return false;
  // An award page counts only when the officer holds an award of that class, so PREV and NEXT skip
  // the empty ones.
  return recordSummary_.awardsOfClass[static_cast<std::size_t>(page)] > 0;
}

int CFrontEnd::NextVisitedPage(int page, int step) const {
  // Page 0 is always visited, so this ends within one turn.
  for (int i = 0; i < kRecordPages; ++i) {
    // Adding kRecordPages keeps the remainder non-negative: going back from page 0 gives the last
    // page, kRecordPages - 1.
    page = (page + step + kRecordPages) % kRecordPages;
    if (RecordPageVisited(page)) return page;
  }
  return 0;
}

int CFrontEnd::RecordButtonAt(int x, int y) const { return ButtonAt(x, y); }

int CFrontEnd::RecordMedalAt(int x, int y) const {
  // Page 0 lists promotions, which cannot be clicked.
  if (screenState_ != kStateServiceRecord || recordPage_ == 0) return -1;
  const plat::Rect panel = PanelRect(FrontPanel::Large);
  const int px = x - panel.x;
  const int py = y - panel.y;
  if (px < 0 || px > kMedalBoxRight) return -1;
  const AwardClassMedals medals = MedalsOfClass(recordPage_);
  int row = kMedalRow;
  // Walks the medals as ShowRecordPage lays them out, skipping the unawarded ones, so each hit row
  // matches a drawn row.
  for (int j = 0; j < medals.count; ++j) {
    const int medal = medals.firstMedal + j;
    if (recordSummary_.timesAwarded[static_cast<std::size_t>(medal)] == 0) continue;
    if (py >= row && py < row + kMedalBoxHeight) return medal;
    row += kMedalStep;
  }
  return -1;
}

void CFrontEnd::DrawRecordButton(int button) {
  const auto b = static_cast<std::size_t>(button);
  WriteText(kRecordButtonText[b], kButtonColumn[b], kButtonRow,
            recordHighlight_ == button ? FrontColour::Yellow : FrontColour::Grey);
}

void CFrontEnd::ShowRecordPage() {
  const PersonnelRecord* officer = career_.Officer(recordPosition_);
  if (officer == nullptr) return;
  // Every page redraws the whole large panel, which also clears the text of the page before.
  SelectPanel(FrontPanel::Large);
  RepaintPanel();
  const plat::Rect panel = CurrentPanel();
  // Centred text on the left side uses the left half until the selected medal's name sets other
  // limits.
  SetCentreLimits(0, -1);
  WriteText("SERVICE RECORD of: " + std::string(RankName(officer->rank)) + " " + officer->name +
                " ",
            0, kRecordTitleRow, FrontColour::Red, true);
  char text[160];
  if (recordPage_ == 0) {
    int row = kRecordFirstRow;
    // Promotions are listed from rank 2 upward; the average is in hundredths, so 745 prints as
    // 7.45.
    for (int rank = 2; rank < kRankCount; ++rank) {
      const PromotionRecord& p = recordSummary_.promotions[static_cast<std::size_t>(rank)];
      if (!p.promoted) continue;
      std::snprintf(text, sizeof text,
                    " Promoted to %s after mission %d in %d missions, Avg = %d.%02d ",
                    RankName(rank).data(), p.missionSerial, p.missions, p.average / 100,
                    p.average % 100);
      WriteText(text, 0, row, FrontColour::White);
      row += kPromotionStep;
    }
    // The row has not moved only when no promotion line was written.
    if (row == kRecordFirstRow) WriteText("No promotions on record", 0, row, FrontColour::White);
  } else {
    WriteText(AwardPageHeading(recordPage_), kCentreBetweenLimits, kRecordFirstRow,
              FrontColour::White, true);
    const AwardClassMedals medals = MedalsOfClass(recordPage_);
    int row = kMedalRow;
    for (int j = 0; j < medals.count; ++j) {
      const int medal = medals.firstMedal + j;
      const int times = recordSummary_.timesAwarded[static_cast<std::size_t>(medal)];
      if (times == 0) continue;
      // After a page change selectedMedal_ is -1, so the first awarded medal on the page is
      // selected.
      if (selectedMedal_ < 0) selectedMedal_ = medal;
      const FrontColour colour = medal == selectedMedal_ ? FrontColour::Yellow : FrontColour::Grey;
      const std::array<std::string, 2> lines = MedalNameLines(medal);
      std::snprintf(text, sizeof text, " (%d) %s ", times, lines[0].c_str());
      WriteText(text, kCentreBetweenLimits, row, colour);
      if (!lines[1].empty()) WriteText(lines[1], kCentreBetweenLimits, row + kMedalSecondLine, colour);
      row += kMedalStep;
    }
    if (selectedMedal_ >= 0) {
      const std::array<std::string, 2> lines = MedalNameLines(selectedMedal_);
      // The selected medal's name is centred in the right half, below its picture.
      SetCentreLimits(panel.w / 2, panel.w);
      if (lines[1].empty()) {
        WriteText(lines[0], kCentreBetweenLimits, panel.h - kNameSecondAbove, FrontColour::Yellow);
      } else {
        WriteText(lines[0], kCentreBetweenLimits, panel.h - kNameFirstAbove, FrontColour::Yellow);
        WriteText(lines[1], kCentreBetweenLimits, panel.h - kNameSecondAbove, FrontColour::Yellow);
      }
      // Restores the default limits before the picture and the buttons.
      SetCentreLimits(0, -1);
      DrawMedalPicture(selectedMedal_, panel.w * 3 / 4, panel.h / 2 - kRecordPictureRaise);
    }
  }
  // The buttons go on last, after the panel repaint, in their highlight colours.
  for (int b = 0; b < static_cast<int>(kButtonColumn.size()); ++b) DrawRecordButton(b);
}

void CFrontEnd::RecordPointer(int x, int y) {
  // Redraws only when the button under the pointer changes.
  const int now = RecordButtonAt(x, y);
  if (now == recordHighlight_) return;
  const int old = recordHighlight_;
  recordHighlight_ = now;
  // The same glyphs in another colour cover the old ones exactly.
  if (old >= 0) DrawRecordButton(old);
  if (now >= 0) DrawRecordButton(now);
}

void CFrontEnd::RecordClick(int x, int y) {
  const int button = RecordButtonAt(x, y);
  if (button == kButtonPrev || button == kButtonNext) {
    recordPage_ = NextVisitedPage(recordPage_, button == kButtonPrev ? -1 : 1);
    // Cleared so that the new page selects its own first medal.
    selectedMedal_ = -1;
    ShowRecordPage();
    return;
  }
  if (button == kButtonDone) {
    LeaveServiceRecord();
    return;
  }
  // Not a button: a click on a listed medal selects it; clicking the selected one or empty space
  // does nothing.
  const int medal = RecordMedalAt(x, y);
  if (medal >= 0 && medal != selectedMedal_) {
    selectedMedal_ = medal;
    ShowRecordPage();
  }
}

void CFrontEnd::LeaveServiceRecord() {
  if (recordOfOther_) {
    // Cleared so that the personnel list comes back with no stale highlight.
    personnelHighlight_ = -1;
    ShowPersonnel();
  } else {
    ShowMainMenu(true);
  }
}

// --- promotion status -----------------------------------------------------------------

void CFrontEnd::ShowPromotionStatus() {
  // Always the player's own officer, unlike the service record.
  const PersonnelRecord* officer = career_.Officer(career_.PlayerIndex());
  if (officer == nullptr) return;
  screenState_ = kStatePromotionStatus;
  DrawScreenPlan(PromotionStatusScreen(*officer));
}

// --- mission report chain ---------------------------------------------------------------

int CFrontEnd::PlanRow(int row) const {
  // Both of these are the last line box inside the panel.
  if (row == kRowClickToContinue || row == kRowPanelBottom) return CurrentPanel().h - kLineHeight;
  // Any other row is already in panel pixels.
  return row;
}

void CFrontEnd::DrawScreenPlan(const ScreenPlan& plan) {
  // The report chain always uses the large panel.
  SelectPanel(FrontPanel::Large);
  RepaintPanel();
  SetCentreLimits(0, -1);
  for (const TextLine& line : plan.lines)
    WriteText(line.text, line.column, PlanRow(line.row), FrontColourOf(line.colour), line.inverse);
  const plat::Rect panel = CurrentPanel();
  // The medal stands at the panel's middle height, not raised as on the service record.
  if (plan.medal >= 0) DrawMedalPicture(plan.medal, panel.w * 3 / 4, panel.h / 2);
  // The sound comes after the text and picture are shown.
  if (plan.sound >= 0) host_.PlaySoundEffect(plan.sound);
}

void CFrontEnd::ShowMissionReport(const CRegion& region) {
  ShowMissionReport(MissionOutcomeOf(region));
}

void CFrontEnd::ShowMissionReport(const MissionOutcome& outcome) {
  const int position = career_.PlayerIndex();
  const PersonnelRecord* officer = career_.Officer(position);
  if (officer == nullptr) {
    // Nobody to report to (the window never ends a mission without an
    // officer); go back to the menu rather than leave a blank screen.
    BackToMenu();
    return;
  }
  // GameRand is the source of every random choice the report makes.
  report_ = ResolveMissionReport(*officer, outcome, career_.ServiceRecord(), career_.Sequence(),
                                 [] { return GameRand(); });
  // Everything the chain earns is on the disk before the first screen, so
  // quitting half way through it loses nothing. A failed write leaves the
  // files as they were and memory updated; the game goes on.
  ApplyMissionReport(career_, position, report_);
  // A mission resumed from a save is removed once its report has been applied.
  if (!report_.savedMissionToDelete.empty()) DeleteFinishedMission(report_.savedMissionToDelete);
  PaintBackground();
  // The full background is shown before the first screen so nothing of the previous screen stays.
  host_.Present(host_.BackBuffer().Bounds());
  ShowReportScreen(0);
}

void CFrontEnd::DeleteFinishedMission(const std::string& fileName) {
  // The name came from our own listing of the game directory; anything that
  // would reach outside it is left alone.
  if (fileName.find('/') != std::string::npos || fileName == "." || fileName == "..") return;
  // The error_code form of remove reports failure through ec instead of throwing; a failure is
  // ignored.
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(career_.GameDirectory()) / fileName, ec);
}

void CFrontEnd::ShowReportScreen(int index) {
  reportScreen_ = index;
  reportDoneHighlight_ = false;
  // The index must be within report_.screens; ReportDone checks this before calling.
  const ScreenPlan& plan = report_.screens[static_cast<std::size_t>(index)];
  // The screen state selects the handler that the next pointer moves and clicks go to.
  switch (plan.kind) {
    case ReportScreen::MissionReport: screenState_ = kStateMissionReport; break;
    case ReportScreen::Promotion: screenState_ = kStatePromotion; break;
    case ReportScreen::MissionMedal: screenState_ = kStateMissionMedal; break;
    case ReportScreen::ServiceMedal: screenState_ = kStateServiceMedal; break;
    case ReportScreen::RebuiltShips: screenState_ = kStateRebuiltShips; break;
    case ReportScreen::PromotionStatus: screenState_ = kStatePromotionStatus; break;
  }
  DrawScreenPlan(plan);
}

void CFrontEnd::ReportDone() {
  const int next = reportScreen_ + 1;
  // With no chain running (-1), or after the last screen, it falls back to the menu.
  if (reportScreen_ >= 0 && next < static_cast<int>(report_.screens.size())) {
    ShowReportScreen(next);
    return;
  }
  reportScreen_ = -1;
  ShowMainMenu(true);
}

bool CFrontEnd::ReportDoneAt(int x, int y) const {
  // Only the first screen of the chain has a DONE to click.
  if (reportScreen_ != 0) return false;
  const plat::Rect panel = PanelRect(FrontPanel::Large);
  // Without a font the box has no width, so nothing is ever hit.
  const int width = font_ ? font_->TextWidth("DONE") : 0;
  // At panel x 240 on the last line, the same place ReportPointer writes DONE.
  const plat::Rect box{panel.x + 240, panel.y + panel.h - kLineHeight, width, kLineHeight};
  return x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
}

void CFrontEnd::ReportPointer(int x, int y) {
  const bool now = ReportDoneAt(x, y);
  // Rewrites DONE only when the highlight changes; the same glyphs in the other colour cover the
  // old ones.
  if (now == reportDoneHighlight_) return;
  reportDoneHighlight_ = now;
  const plat::Rect panel = CurrentPanel();
  WriteText("DONE", 240, panel.h - kLineHeight, now ? FrontColour::Yellow : FrontColour::Grey);
}
