#include "tools/autopilot/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "career/career_files.h"
#include "core/command_table.h"
#include "core/dialogue_state.h"
#include "core/region.h"
#include "core/region_dump.h"
#include "core/trajectory.h"
#include "core/world_types.h"
#include "platform/keys.h"
#include "platform/null_backend.h"
#include "platform/system.h"
#include "platform/window.h"
#include "shell/main_frame.h"
#include "shell/session_log.h"

namespace {

constexpr int kWidth = kScriptWidth;
constexpr int kHeight = kScriptHeight;
// The grid the pilot looks for a screen's choices on.
constexpr int kProbeStep = 3;
// Decisions on one unchanged screen before the pilot tries anything at all.
constexpr int kPatience = 40;

ScriptEvent KeyEvent(int key) {
  ScriptEvent e;
  e.kind = ScriptEvent::Key;
  e.key = key;
  return e;
}

// A click of either button at a point, kept inside the window.
ScriptEvent PointerEvent(ScriptEvent::Kind kind, int x, int y) {
  ScriptEvent e;
  e.kind = kind;
  e.x = std::clamp(x, 0, kWidth - 1);
  e.y = std::clamp(y, 0, kHeight - 1);
  return e;
}

std::string StateName(CMainFrame& frame) {
  if (plat::System::Get().ActiveModal() != nullptr)
    return frame.CourseDialOpen() ? "course-dial" : "modal";
  if (!frame.MissionInProgress())
    return "front-" + std::to_string(static_cast<int>(frame.FrontEnd().ScreenState()));
  const CRegion& r = frame.Region();
  std::string s = "bridge-" + std::to_string(r.mission.commandState) + "-" +
                  std::to_string(r.mission.entryStep) + "-" + std::to_string(r.selectionMode) +
                  "-" + std::to_string(r.commandPage) + (frame.PadOpen() ? "-pad" : "") +
                  (frame.CommandButtonsEnabled() ? "-cmd" : "");
  for (int i = 0; i < main_cmd::kAnswerButtons; ++i)
    if (frame.AnswerButtonShown(i)) s += "-a" + std::to_string(i);
  return s;
}

}  // namespace

CAutopilot::CAutopilot(const PilotSettings& settings)
    : settings_(settings), random_(settings.seed) {}

void CAutopilot::Attach(CMainFrame& frame) {
  frame_ = &frame;
  plat::null::SetInputSource([this] { Decide(); });
}

CRegion& CAutopilot::Region() { return frame_->Region(); }

// --- sending ---------------------------------------------------------------------------

void CAutopilot::Send(const std::vector<ScriptEvent>& events,
                      const std::vector<std::string>& secrets) {
  QueueScriptForHeadlessRun(events, "", secrets);
  events_.insert(events_.end(), events.begin(), events.end());
}

void CAutopilot::Key(int key) { Send({KeyEvent(key)}); }

void CAutopilot::Type(const std::string& text) {
  std::vector<ScriptEvent> keys;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    keys.push_back(KeyEvent(static_cast<unsigned char>(c)));
  }
  Send(keys);
}

void CAutopilot::TypeNumber(int n) { Type(std::to_string(std::max(n, 0))); }

void CAutopilot::Click(int x, int y) { Send({PointerEvent(ScriptEvent::Click, x, y)}); }

void CAutopilot::RightClick(int x, int y) { Send({PointerEvent(ScriptEvent::RightClick, x, y)}); }

void CAutopilot::Wait(int ms) {
  ScriptEvent e;
  e.kind = ScriptEvent::Wait;
  e.ms = ms;
  Send({e});
}

void CAutopilot::Quit() {
  ScriptEvent e;
  e.kind = ScriptEvent::Quit;
  Send({e});
  done_ = true;
}

template <typename Hit>
bool CAutopilot::ClickWhere(Hit hit) {
  for (int y = 1; y < kHeight; y += kProbeStep)
    for (int x = 1; x < kWidth; x += kProbeStep)
      if (hit(x, y)) {
        // The middle of the run of hits along this line, so the click does
        // not land on an edge.
        int x2 = x;
        while (x2 + kProbeStep < kWidth && hit(x2 + kProbeStep, y)) x2 += kProbeStep;
        Click((x + x2) / 2, y + kProbeStep);
        return true;
      }
  return false;
}

// --- deciding ---------------------------------------------------------------------------

void CAutopilot::Decide() {
  if (done_ || frame_ == nullptr) return;
  if (++report_.decisions > settings_.maxDecisions) {
    report_.stuck = true;
    Quit();
    return;
  }
  CheckInvariants();
  const std::string state = StateName(*frame_);
  if (settings_.trace != nullptr) {
    // Where the transcript stands, so the two can be read side by side.
    std::error_code ec;
    const auto at = std::filesystem::file_size(settings_.tracedTranscript, ec);
    std::fprintf(settings_.trace, "decision %d: %s (transcript byte %llu)\n", report_.decisions,
                 state.c_str(), ec ? 0ull : static_cast<unsigned long long>(at));
  }
  sameState_ = state == lastState_ ? sameState_ + 1 : 0;
  lastState_ = state;
  if (sameState_ > kPatience && sameState_ % 5 == 0) {
    // Nothing the pilot knows moves this screen on: anything at all.
    switch (random_.Below(4)) {
      case 0:
        Key(plat::key::Escape);
        break;
      case 1:
        Key(plat::key::Enter);
        break;
      case 2:
        Wait(500);
        break;
      default:
        Click(random_.Below(kWidth), random_.Below(kHeight));
        break;
    }
    return;
  }
  if (plat::System::Get().ActiveModal() != nullptr) {
    DecideModal();
  } else if (frame_->MissionInProgress()) {
    DecideBridge();
  } else {
    DecideFrontEnd();
  }
}

void CAutopilot::CheckInvariants() {
  if (!frame_->MissionInProgress()) return;
  missionSeen_ = true;
  const CRegion& r = frame_->Region();
  report_.level = r.level;
  report_.stardate = r.now;
  // Between orders only: inside one (a dial, a question, a message box) the
  // mission may stand half-way through a change.
  if (plat::System::Get().ActiveModal() != nullptr || !frame_->CommandButtonsEnabled() ||
      r.mission.commandState != CommandState::None)
    return;
  std::vector<std::string> faults = MissionInvariantFaults(r);
  for (std::string& f : watch_.Check(r)) faults.push_back(std::move(f));
  if (settings_.saveCheckEvery > 0 && report_.decisions % settings_.saveCheckEvery == 0)
    for (std::string& f : SaveRoundTripFaults(r)) faults.push_back(std::move(f));
  for (std::string& f : faults) {
    // The same broken fact is reported once, with the decision it was first seen at.
    const bool known =
        std::any_of(report_.faults.begin(), report_.faults.end(),
                    [&](const std::string& g) { return g.find(f) != std::string::npos; });
    if (!known && settings_.trace != nullptr)
      std::fprintf(settings_.trace, "fault: %s\n%s\n", f.c_str(), DescribeRegion(r).c_str());
    if (!known)
      report_.faults.push_back("decision " + std::to_string(report_.decisions) + " (after " +
                               lastOrder_ + "): " + f);
  }
}

void CAutopilot::NoteMissionEnd() {
  if (missionEnded_ || !missionSeen_) return;
  // A mission stopped on the bridge (to be resumed) has not ended.
  if (frame_->Region().mission.endCode == Running) return;
  missionEnded_ = true;
  report_.endCode = frame_->Region().mission.endCode;
  report_.stardate = frame_->Region().now;
}

void CAutopilot::DecideModal() {
  if (frame_->CourseDialOpen()) {
    if (random_.Percent(5)) {
      Key(plat::key::Escape);
      return;
    }
    const int course = random_.Percent(70) ? CourseTowardsEnemy() : random_.Below(360);
    TypeNumber(course);
    Key(plat::key::Enter);
    return;
  }
  // A message box: mostly its OK.
  Key(random_.Percent(85) ? plat::key::Enter : plat::key::Escape);
}

// After every screen of the career that may have rewritten its files, they
// must read back whole: every officer line readable, the pilot's own found.
void CAutopilot::CheckCareerFiles() {
  CCareerFiles career(frame_->GameDirectory());
  career.LoadCareerFiles();
  std::vector<std::string> faults;
  for (const PersonnelRecord& officer : career.Personnel())
    if (!officer.readable) faults.push_back("an unreadable line in the personnel file");
  if (frame_->FrontEnd().Career().PlayerIndex() >= 0 && career.FindOfficer(settings_.officer) < 0)
    faults.push_back("the officer logged on is missing from the personnel file");
  for (const std::string& f : faults) {
    const std::string line =
        "career files at decision " + std::to_string(report_.decisions) + ": " + f;
    if (std::find(report_.faults.begin(), report_.faults.end(), line) == report_.faults.end())
      report_.faults.push_back(line);
  }
}

void CAutopilot::DecideFrontEnd() {
  if (missionSeen_) NoteMissionEnd();
  const FrontState screen = frame_->FrontEnd().ScreenState();
  if (screen != lastFrontScreen_) {
    lastFrontScreen_ = screen;
    CheckCareerFiles();
  }
  CFrontEnd& front = frame_->FrontEnd();
  switch (front.ScreenState()) {
    case FrontState::LogonName:
      Type(settings_.officer);
      Key(plat::key::Enter);
      return;
    case FrontState::RecruitQuestion:
      Key(settings_.enrol ? 'Y' : 'N');
      return;
    case FrontState::LogonPassword:
    case FrontState::RecruitPassword: {
      // The password goes in as a "secret": the log never holds it.
      ScriptEvent secret;
      secret.kind = ScriptEvent::Secret;
      Send({secret, KeyEvent(plat::key::Enter)}, {settings_.password});
      return;
    }
    case FrontState::MainMenu: {
      if (missionEnded_) {
        Quit();
        return;
      }
      // Back from a stopped mission: resume the one saved.
      const int item =
          missionSeen_ && saves_ > 0 ? CFrontEnd::kItemSavedMissions : CFrontEnd::kItemNewMission;
      ClickWhere([&](int x, int y) { return front.MainMenu().ItemAt(x, y) == item; });
      return;
    }
    case FrontState::SavedMissions: {
      const CSavedMissionsScreen& saved = front.SavedMissionsScreen();
      const int count = static_cast<int>(saved.Missions().size());
      if (count == 0) {
        saves_ = 0;
        ClickWhere([&](int x, int y) { return saved.AbortAt(x, y); });
        return;
      }
      const int wanted = random_.Below(count);
      // A restored mission may stand earlier in time than the one left.
      watch_.Forget();
      ++report_.restores;
      ClickWhere([&](int x, int y) { return saved.MissionAt(x, y) == wanted; });
      return;
    }
    case FrontState::Level:
      if (!ClickWhere([&](int x, int y) {
            return front.NewMissionScreens().Levels().LevelAt(x, y) == settings_.level;
          }))
        ClickWhere(
            [&](int x, int y) { return front.NewMissionScreens().Levels().LevelAt(x, y) >= 1; });
      return;
    case FrontState::Length:
      ClickWhere([&](int x, int y) {
        return front.NewMissionScreens().Lengths().LengthAt(x, y) == settings_.length;
      });
      return;
    case FrontState::Ship: {
      const int wanted = random_.Below(36);
      if (!ClickWhere([&](int x, int y) {
            return front.NewMissionScreens().Ships().ShipAt(x, y) == wanted;
          }))
        ClickWhere(
            [&](int x, int y) { return front.NewMissionScreens().Ships().ShipAt(x, y) >= 0; });
      return;
    }
    case FrontState::Orders:
      Wait(200);
      Click(kWidth / 2, kHeight / 2);
      return;
    case FrontState::MissionReport:
      if (!ClickWhere([&](int x, int y) { return front.ReportChain().DoneAt(x, y); }))
        Click(kWidth / 2, kHeight / 2);
      return;
    case FrontState::None:
      Wait(100);
      return;
    default:
      // The screens that a click moves on (promotion, medals, good-bye...).
      Wait(100);
      Click(kWidth / 2, kHeight / 2);
      return;
  }
}

// --- the bridge ---------------------------------------------------------------------------

void CAutopilot::DecideBridge() {
  CRegion& r = Region();
  if (r.mission.commandState == CommandState::SaveMission) {
    // A name of its own, or one of those listed (a click), or none at all.
    if (random_.Percent(10)) {
      Key(plat::key::Escape);
      return;
    }
    for (int i = 0; i < 8; ++i) Key(plat::key::Backspace);
    Type("P" + std::to_string(random_.Below(3)));
    Key(plat::key::Enter);
    ++saves_;
    ++report_.saves;
    return;
  }
  if (frame_->FunctionMenuOpen() || r.mission.commandState == CommandState::PopupOpen) {
    Key(plat::key::Escape);
    return;
  }
  if (frame_->PadOpen()) {
    DecidePad();
    return;
  }
  for (int i = 0; i < main_cmd::kAnswerButtons; ++i)
    if (frame_->AnswerButtonShown(i)) {
      DecideAnswer();
      return;
    }
  if (r.selectionMode != SelectionMode::None &&
      r.selectionMode != SelectionMode::TransferQuestion) {
    DecideMapPick();
    return;
  }
  if (frame_->CommandButtonsEnabled() && r.mission.commandState == CommandState::None) {
    if (settings_.maxOrders > 0 && report_.commands >= settings_.maxOrders) {
      report_.cut = true;
      Quit();
      return;
    }
    GiveOrder();
    return;
  }
  // Something runs on its own (a notice, an animation): let time pass.
  Wait(200);
}

void CAutopilot::DecideAnswer() {
  std::vector<int> shown;
  int yes = -1;
  for (int i = 0; i < main_cmd::kAnswerButtons; ++i) {
    if (!frame_->AnswerButtonShown(i)) continue;
    const std::string label = frame_->AnswerButtonLabel(i);
    if (label == "Yes") yes = i;
    // Cancel now and then; most of the time an answer that does something.
    if (label != "Cancel" || random_.Percent(5)) shown.push_back(i);
  }
  if (shown.empty())
    for (int i = 0; i < main_cmd::kAnswerButtons; ++i)
      if (frame_->AnswerButtonShown(i)) shown.push_back(i);
  // A captain low on power docks when he may.
  const bool dockingQuestion =
      Region().mission.commandState == CommandState::DockBeforeNavigation ||
      Region().mission.commandState == CommandState::DockAfterMove;
  int pick = shown[static_cast<std::size_t>(random_.Below(static_cast<int>(shown.size())))];
  if (dockingQuestion && yes >= 0 && random_.Percent(90)) pick = yes;
  // Shields up for a fight.
  if (Region().mission.commandState == CommandState::Shields && random_.Percent(70))
    for (int i : shown)
      if (frame_->AnswerButtonLabel(i) == "Battle" || frame_->AnswerButtonLabel(i) == "Max")
        pick = i;
  // The weapons' computer aims better than the pilot, at vessels; a base
  // on a planet is aimed at by hand.
  const bool baseOnly = Region().ActiveContactCount() == 0;
  for (int i : shown)
    if (frame_->AnswerButtonLabel(i) == (baseOnly ? "Manual" : "Auto") && random_.Percent(80))
      pick = i;
  const plat::Rect b = frame_->AnswerButtonRect(pick);
  Click(b.x + b.w / 2, b.y + b.h / 2);
}

void CAutopilot::DecidePad() {
  if (random_.Percent(4)) {
    Key(plat::key::Escape);
    return;
  }
  const CMission& m = Region().mission;
  int n = 0;
  switch (m.entryStep) {
    case EntryStep::CFactor:
      n = random_.Percent(80) && travel_ > 0 ? travel_ : random_.Between(0, 30);
      travel_ = 0;
      break;
    case EntryStep::AutoTorpedoCount:
    case EntryStep::ManualTorpedoCount:
      n = random_.Between(1, 3);
      break;
    case EntryStep::ShieldTotal:
    case EntryStep::ShieldIndividual:
    case EntryStep::PhaserPower:
    case EntryStep::PhaserTargetPower:
      // Enough to hurt, never all of it.
      n = random_.Percent(80) ? std::clamp(m.GetPower() / 3, 100, 1500) : random_.Between(0, 5000);
      break;
    case EntryStep::ProbePower:
      n = random_.Percent(70) ? random_.Between(1, 8) * 100 : random_.Between(0, 5000);
      break;
    case EntryStep::RepairAmount:
      n = random_.Between(1, 50);
      break;
    default:
      n = random_.Percent(70) ? random_.Between(0, 9) : random_.Between(10, 999);
      break;
  }
  TypeNumber(n);
  Key(plat::key::Enter);
}

void CAutopilot::DecideMapPick() {
  const CRegion& r = Region();
  const BridgeLayout& l = frame_->Layout();
  if (random_.Percent(3)) {
    RightClick(kWidth / 2, kHeight / 2);
    return;
  }
  const bool quadrant = r.selectionMode == SelectionMode::Quadrant;
  if (quadrant && random_.Percent(70)) {
    const plat::Rect map = l.LongRangeMap();
    const int row = random_.Between(1, 10), col = random_.Between(1, 10);
    Click(map.x + map.w * (col - 1) / 10 + map.w / 20, map.y + map.h * (row - 1) / 10 + map.h / 20);
    return;
  }
  // A sector: mostly one holding a contact.
  const plat::Rect view = l.SectorView();
  int row = random_.Between(1, 10), col = random_.Between(1, 10);
  if (random_.Percent(70)) {
    std::vector<std::pair<int, int>> cells;
    for (const CContact& c : r.contacts)
      if (c.active != 0) cells.emplace_back(c.row, c.col);
    if (!cells.empty()) {
      const auto& cell =
          cells[static_cast<std::size_t>(random_.Below(static_cast<int>(cells.size())))];
      row = cell.first;
      col = cell.second;
    }
  }
  Click(view.x + 16 * (col - 1) + 8, view.y + 16 * (row - 1) + 8);
}

void CAutopilot::GiveOrder() {
  const CRegion& r = Region();
  const bool enemyHere = r.ActiveContactCount() > 0;
  // Weighted orders: fight when the enemy is here, else mostly travel.
  struct Weighted {
    Command command;
    int weight;
  };
  std::vector<Weighted> orders = {
      {Command::Navigation, enemyHere ? 6 : 70},
      {Command::Phasers, enemyHere ? 40 : 2},
      {Command::Torpedoes, enemyHere ? 30 : 2},
      {Command::Shields, enemyHere ? 8 : 3},
      {Command::LongRangeScan, 4},
      {Command::StatusReport, 2},
      {Command::DamageControl, 3},
      {Command::TargetCalculator, 2},
      {Command::Wait, 3},
      {Command::Hyperspace, 3},
      {Command::ReconProbes, 2},
      {Command::TractorBeam, 2},
      {Command::Transporters, 2},
      {Command::MineControl, 2},
      {Command::StarbaseReport, 1},
      {Command::ColonyReport, 1},
      {Command::PlanetaryBaseReport, 1},
      {Command::AutoAlertSwitch, 1},
      {Command::Security, 1},
      {Command::SoundSwitch, 1},
  };
  // Saving now and then, and after a save, sometimes stopping to resume it.
  orders.push_back({Command::SaveMission, 1});
  if (saves_ > 0) orders.push_back({Command::StopMission, 1});
  // Sometimes the end: a captain who gives up.
  if (random_.Below(2000) == 0) orders.push_back({Command::SelfDestruct, 2000});
  Command chosen = Command::Wait;
  if (pendingOrder_ >= 0) {
    // The order a page turn was for.
    chosen = static_cast<Command>(pendingOrder_);
    pendingOrder_ = -1;
  } else if (random_.Percent(80)) {
    // Most of the time the captain fights: shields up when the enemy is
    // here and they are down, then the weapons; else after the enemy (or
    // to a starbase when low, see CourseTowardsEnemy).
    const int shields = r.mission.ShieldTotal();
    if (enemyHere && shields < 800 && r.mission.GetPower() > 1200)
      chosen = Command::Shields;
    else if (enemyHere)
      chosen =
          r.mission.torpedoes > 0 && random_.Percent(45) ? Command::Torpedoes : Command::Phasers;
    else if (int pr = 0, pc = 0; KrellanBaseHere(&pr, &pc) && r.mission.torpedoes > 0)
      chosen = Command::Torpedoes;  // by hand, at the base
    else
      chosen = Command::Navigation;
  } else {
    int total = 0;
    for (const Weighted& w : orders) total += w.weight;
    int pick = random_.Below(total);
    for (const Weighted& w : orders) {
      if (pick < w.weight) {
        chosen = w.command;
        break;
      }
      pick -= w.weight;
    }
  }
  const CommandKey* entry = nullptr;
  for (const CommandKey& k : CommandTable())
    if (k.command == chosen) entry = &k;
  if (entry == nullptr) return;
  if (entry->page != r.commandPage) {
    // The key that turns to the wanted page from this one.
    const Command turn = entry->page == 1   ? Command::GoToPage1
                         : entry->page == 2 ? Command::GoToPage2
                                            : Command::GoToPage3;
    pendingOrder_ = static_cast<int>(chosen);
    for (const CommandKey& k : CommandTable())
      if (k.page == r.commandPage && k.command == turn) {
        Key(plat::key::F1 + k.key);
        return;  // the order itself at the next decision
      }
    // No direct way: page 1 leads everywhere.
    for (const CommandKey& k : CommandTable())
      if (k.page == r.commandPage && k.command == Command::GoToPage1) {
        Key(plat::key::F1 + k.key);
        return;
      }
    return;
  }
  ++report_.commands;
  ++report_.commandCounts[std::to_string(static_cast<int>(chosen))];
  lastOrder_ = "order " + std::to_string(static_cast<int>(chosen)) + " at decision " +
               std::to_string(report_.decisions);
  Key(plat::key::F1 + entry->key);
}

bool CAutopilot::KrellanBaseHere(int* sr, int* sc) {
  const CRegion& r = Region();
  const CPlanet* p = r.FindPlanet(r.ShipQuadrantRow(), r.ShipQuadrantCol());
  if (p == nullptr || p->owner != KrellanOwner) return false;
  for (int row = 1; row <= 10; ++row)
    for (int col = 1; col <= 10; ++col)
      if (r.SectorAt(row, col) == Planet) {
        *sr = row;
        *sc = col;
        return true;
      }
  return false;
}

int CAutopilot::CourseTowardsEnemy() {
  const CRegion& r = Region();
  // Absolute positions 0..99; a sector's row and column are 1..10.
  const int ar = r.mission.row, ac = r.mission.col;
  const int baseRow = ar - (SectorOf(ar) - 1), baseCol = ac - (SectorOf(ac) - 1);
  int best = -1, toRow = 0, toCol = 0;
  auto consider = [&](int row, int col) {  // absolute
    const int d = std::max(std::abs(row - ar), std::abs(col - ac));
    if (d > 0 && (best < 0 || d < best)) best = d, toRow = row, toCol = col;
  };
  // Low on power: the nearest starbase (the pilot reads the true codes: it
  // is a machine). Else the nearest vessel here, else the nearest quadrant
  // holding Krellans.
  if (r.mission.GetPower() < CMission::kMaxPower * 2 / 5) {
    for (int sr = 1; sr <= 10; ++sr)
      for (int sc = 1; sc <= 10; ++sc)
        if (r.SectorAt(sr, sc) == Starbase) consider(baseRow + sr - 1, baseCol + sc - 1);
    if (best < 0)
      for (int qr = 1; qr <= 10; ++qr)
        for (int qc = 1; qc <= 10; ++qc)
          if (quadrant_code::StarbaseNumber(r.QuadrantCodeAt(qr, qc)) > 0)
            consider((qr - 1) * 10 + 4, (qc - 1) * 10 + 4);
  }
  if (best < 0)
    for (const CContact& c : r.contacts)
      if (c.active != 0) consider(baseRow + c.row - 1, baseCol + c.col - 1);
  // A Krellan base on a planet here: at it.
  int pr = 0, pc = 0;
  if (best < 0 && KrellanBaseHere(&pr, &pc)) consider(baseRow + pr - 1, baseCol + pc - 1);
  if (best < 0)
    for (int qr = 1; qr <= 10; ++qr)
      for (int qc = 1; qc <= 10; ++qc)
        if (qr != QuadrantOf(ar) || qc != QuadrantOf(ac)) {
          const CPlanet* p = r.FindPlanet(qr, qc);
          if (quadrant_code::Krellans(r.QuadrantCodeAt(qr, qc)) > 0 ||
              (p != nullptr && p->owner == KrellanOwner))
            consider((qr - 1) * 10 + 4, (qc - 1) * 10 + 4);
        }
  if (best < 0) {
    travel_ = random_.Between(1, 20);
    return random_.Below(360);
  }
  // The C-factor is typed in tenths, one tenth a sector; stop one short of
  // what lies at the end.
  travel_ = std::max(1, best - 1);
  return BearingBetween(ar, ac, toRow, toCol) / 10;
}
