#include "career/report_screens.h"

#include <filesystem>
#include <system_error>

#include "core/game_random.h"

namespace {

constexpr int kDoneColumn = 240;
constexpr int kLineHeight = CFrontPanels::kLineHeight;

FrontState StateOf(ReportScreen kind) {
  switch (kind) {
    case ReportScreen::MissionReport:
      return FrontState::MissionReport;
    case ReportScreen::Promotion:
      return FrontState::Promotion;
    case ReportScreen::MissionMedal:
      return FrontState::MissionMedal;
    case ReportScreen::ServiceMedal:
      return FrontState::ServiceMedal;
    case ReportScreen::RebuiltShips:
      return FrontState::RebuiltShips;
    case ReportScreen::PromotionStatus:
      return FrontState::PromotionStatus;
  }
  return FrontState::MissionReport;
}

}  // namespace

// --- promotion status -----------------------------------------------------------------

void CPromotionStatusScreen::Show() {
  const PersonnelRecord* officer = ctx_.career.Officer(ctx_.career.PlayerIndex());
  if (officer == nullptr) return;
  ctx_.screens.Enter(FrontState::PromotionStatus, *this);
  ctx_.panels.DrawScreenPlan(PromotionStatusScreen(*officer));
}

void CPromotionStatusScreen::Click(int /*x*/, int /*y*/) { ctx_.screens.ShowMainMenu(); }

// --- mission report chain ---------------------------------------------------------------

bool CReportChainScreen::Open(const MissionOutcome& outcome) {
  CCareerFiles& career = ctx_.career;
  const int position = career.PlayerIndex();
  const PersonnelRecord* officer = career.Officer(position);
  if (officer == nullptr) return false;
  report_ = ResolveMissionReport(*officer, outcome, career.ServiceRecord(), career.Sequence(),
                                 [] { return GameRand(); });
  // Everything the chain earns is on the disk before the first screen, so
  // quitting half way through it loses nothing. A failed write leaves the
  // files as they were and memory updated; the game goes on.
  ApplyMissionReport(career, position, report_);
  if (!report_.savedMissionToDelete.empty()) DeleteFinishedMission(report_.savedMissionToDelete);
  ctx_.panels.PaintBackground();
  ctx_.host.Present(ctx_.host.BackBuffer().Bounds());
  ShowScreen(0);
  return true;
}

void CReportChainScreen::DeleteFinishedMission(const std::string& fileName) {
  // The name came from our own listing of the game directory; anything that
  // would reach outside it is left alone.
  if (fileName.find('/') != std::string::npos || fileName == "." || fileName == "..") return;
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(ctx_.career.GameDirectory()) / fileName, ec);
}

void CReportChainScreen::ShowScreen(int index) {
  shown_ = index;
  doneHighlight_ = false;
  const ScreenPlan& plan = report_.screens[static_cast<std::size_t>(index)];
  ctx_.screens.Enter(StateOf(plan.kind), *this);
  ctx_.panels.DrawScreenPlan(plan);
}

void CReportChainScreen::Done() {
  const int next = shown_ + 1;
  if (shown_ >= 0 && next < static_cast<int>(report_.screens.size())) {
    ShowScreen(next);
    return;
  }
  shown_ = -1;
  ctx_.screens.ShowMainMenu();
}

bool CReportChainScreen::DoneAt(int x, int y) const {
  if (shown_ != 0) return false;
  const plat::Rect panel = ctx_.panels.PanelRect(FrontPanel::Large);
  const int width = ctx_.panels.TextWidth("DONE");
  const plat::Rect box{panel.x + kDoneColumn, panel.y + panel.h - kLineHeight, width, kLineHeight};
  return x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
}

void CReportChainScreen::Pointer(int x, int y) {
  // Only the report itself has a DONE to light.
  if (ctx_.screens.ScreenState() != FrontState::MissionReport) return;
  const bool now = DoneAt(x, y);
  if (now == doneHighlight_) return;
  doneHighlight_ = now;
  const plat::Rect panel = ctx_.panels.CurrentPanel();
  ctx_.panels.WriteText("DONE", kDoneColumn, panel.h - kLineHeight,
                        now ? FrontColour::Yellow : FrontColour::Grey);
}

void CReportChainScreen::Click(int x, int y) {
  switch (ctx_.screens.ScreenState()) {
    case FrontState::MissionReport:
      // Only DONE moves on from the report.
      if (DoneAt(x, y)) Done();
      break;
    case FrontState::PromotionStatus:
      // A status at the end of the chain leaves it like the menu's own.
      ctx_.screens.ShowMainMenu();
      break;
    default:
      Done();
      break;
  }
}
