// Mission play: function keys and the command table, the function menus, the
// long-range scan key, the quadrant summary's texts.
#include <cstdio>

#include "core/command_table.h"
#include "core/dialogue_state.h"
#include "core/mission_host.h"
#include "core/region.h"
#include "media/sound_table.h"

// Handlers are indexed by the command's value; a later call replaces an earlier one. A handler for
// a page change or the long-range scan is never reached, since RunCommand serves those first.
void CRegion::SetCommandHandler(Command command, CommandHandler handler) {
  handlers_[static_cast<std::size_t>(command)] = std::move(handler);
}

// The check is consulted only for table entries marked checks.
void CRegion::SetPreCommandCheck(PreCommandCheck check) { preCommandCheck_ = std::move(check); }

// The ship's own quadrant is charted first, so its entry and time are fresh even with damaged
// sensors. noRedraw lets a caller chart without redrawing the map.
void CRegion::LongRangeScan(bool noRedraw) {
  int qr = ShipQuadrantRow();
  int qc = ShipQuadrantCol();
  mission.RecordScan(qr, qc);
  // Without the long-range sensors only the ship's own quadrant is charted,
  // and the map is left as it was.
  if (mission.Damaged(LongRangeSensors)) return;
  mission.RecordScan3x3(qr, qc);
  if (!noRedraw && host_ != nullptr) host_->RedrawLongRangeMap();
}

void CRegion::GoToPage(int page) {
  commandPage = page;
  if (host_ != nullptr) host_->BuildCommandButtons(true);
}

// A negative page means the current page; a menu item passes its own. The busy pointer is set for
// the whole call and cleared at its end even when the key is not in the table, in which case no
// click plays and nothing runs.
void CRegion::FunctionKey(int key, int page) {
  const int used = page >= 0 ? page : commandPage;
  if (host_ != nullptr) {
    host_->HidePointerLabel();
    host_->SetBusyPointer(true);
  }
  const CommandKey* entry = FindCommandKey(used, key);
  if (entry != nullptr) {
    if (host_ != nullptr) host_->PlaySoundEffect(sound::KeyClick);
    // Restarts the indicator so TimerTick's animation begins again at frame 0.
    indicatorState = 1;
    indicatorFrame = 0;
    if (host_ != nullptr) host_->ResetIndicator();
    // A command runs when its entry needs no check, when no check is installed, or when the
    // installed check approves the command's number.
    bool allowed = !entry->checks || !preCommandCheck_ || preCommandCheck_(*this, entry->number);
    if (allowed) RunCommand(*entry);
  }
  if (host_ != nullptr) host_->SetBusyPointer(false);
}

// Page changes and the long-range scan are built in; every other command goes to its installed
// handler.
void CRegion::RunCommand(const CommandKey& entry) {
  switch (entry.command) {
    case Command::GoToPage1:
      GoToPage(1);
      return;
    case Command::GoToPage2:
      GoToPage(2);
      return;
    case Command::GoToPage3:
      GoToPage(3);
      return;
    case Command::LongRangeScan:
      LongRangeScan(false);
      if (host_ != nullptr) host_->EnableCommandButtons();
      return;
    default:
      break;
  }
  const CommandHandler& handler = handlers_[static_cast<std::size_t>(entry.command)];
  // A command whose dialogue is not there yet does nothing at all, so the
  // captain is never left with disabled buttons.
  if (!handler) return;
  // Only dialogue commands disable the buttons before their handler; nothing in this method
  // enables them again afterwards.
  if (entry.dialogue && host_ != nullptr) host_->DisableCommandButtons();
  handler(*this);
  // The three reports return the captain to page 1 once their handler has run.
  switch (entry.command) {
    case Command::StarbaseReport:
    case Command::ColonyReport:
    case Command::PlanetaryBaseReport:
      GoToPage(1);
      break;
    default:
      break;
  }
}

// Only menus 0 and 1 open. While commandState is PopupOpen, TimerTick shows the idle picture
// instead of animating.
void CRegion::OpenFunctionMenu(int which) {
  if (which != 0 && which != 1) return;
  openMenu_ = which;
  if (host_ != nullptr) host_->DisableCommandButtons();
  mission.commandState = CommandState::PopupOpen;
}

// With keepClosed the menu is marked closed, but the buttons and commandState stay as they are.
void CRegion::CloseFunctionMenu(bool keepClosed) {
  openMenu_ = -1;
  if (!keepClosed) {
    if (host_ != nullptr) host_->BuildCommandButtons(true);
    mission.commandState = CommandState::None;
  }
}

// Out-of-range items are ignored. The menu is closed before the command runs, so the command
// starts with commandState None and rebuilt buttons; an item with a negative key closes the
// program instead of pressing a key.
void CRegion::ChooseMenuItem(int which, int item) {
  std::span<const MenuItem> menu = FunctionMenu(which);
  if (item < 0 || item >= static_cast<int>(menu.size())) return;
  const MenuItem& m = menu[static_cast<std::size_t>(item)];
  CloseFunctionMenu(false);
  if (m.key < 0) {
    if (host_ != nullptr) host_->CloseProgram();
    return;
  }
  FunctionKey(m.key, m.page);
}

std::array<QuadrantSummaryLine, 3> CRegion::QuadrantSummaryLines(int qr, int qc) const {
  std::array<QuadrantSummaryLine, 3> lines{};
  const int e = mission.ChartAt(qr, qc);
  const bool known = e != chart_entry::kUnknown || (options.Active(OptQuadrantsAlwaysKnown));
  char buf[64];
  if (!known) {
    lines[0].text = "Unknown Quadrant";
    return lines;
  }
  // With the option in force an unscanned quadrant reads as if scanned now.
  const int entry = e == chart_entry::kUnknown ? ChartEntryFor(qr, qc) : e;
  const int k = quadrant_code::Krellans(entry);
  const int b = quadrant_code::StarbaseNumber(entry);
  const int s = quadrant_code::Stars(entry);
  const int planet = chart_entry::PlanetDigit(entry);
  if (b > 0) {
    int pct = 0;
    if (b <= starbaseCount) {
      const CStarbase& base = starbases[static_cast<std::size_t>(b - 1)];
      // Integer percent: power 750 of 1000 shows 75%. A starbase number beyond starbaseCount shows
      // 0%.
      pct = base.maxPower > 0 ? base.power * 100 / base.maxPower : 0;
    }
    std::snprintf(buf, sizeof buf, "Starbase %d(%d%%)", b, pct);
    lines[0].text = buf;
  }
  if (k > 0) {
    // The singular gets a trailing space in place of the s, so "1 Krellan " and "2 Krellans" are
    // the same length.
    std::snprintf(buf, sizeof buf, "%d %s%c", k, "Krellan", k == 1 ? ' ' : 's');
    lines[1].text = buf;
  }
  if (s > 0) {
    std::snprintf(buf, sizeof buf, "%d Star%c", s, s == 1 ? ' ' : 's');
    lines[2].text = buf;
  }
  const CPlanet* p = FindPlanet(qr, qc);
  auto planetPct = [&]() {
    return p != nullptr && p->maxPower > 0 ? p->power * 100 / p->maxPower : 0;
  };
  switch (planet) {
    case chart_entry::kKrellanBase:
      lines[0].text = "Krellan Base";
      break;
    case chart_entry::kUgaBase:
      std::snprintf(buf, sizeof buf, "UGA Base(%d%%)", planetPct());
      lines[0].text = buf;
      break;
    case chart_entry::kUgaColony:
      std::snprintf(buf, sizeof buf, "UGA Colony(%d%%)", planetPct());
      lines[0].text = buf;
      break;
    case chart_entry::kEmptyPlanet:
      std::snprintf(buf, sizeof buf, "Empty %s Planet",
                    p != nullptr ? PlanetTypeName(p->type) : "");
      lines[0].text = buf;
      lines[0].xShift = -20;
      break;
    default:
      break;
  }
  // "Empty" appears only when the entry shows no Krellans, starbase, stars or planet.
  if (k == 0 && b == 0 && s == 0 && planet == 0) lines[0].text = "Empty";
  return lines;
}

// Cell codes come from the quadrant's present contents, while the planet owner is read off the
// chart entry as last scanned. An unknown chart entry gives all default cells; a planet cell with
// no planet record shows as EarthLike.
std::array<SummaryCell, 100> CRegion::QuadrantSummaryCells(int qr, int qc) const {
  std::array<SummaryCell, 100> cells{};
  const int e = mission.ChartAt(qr, qc);
  if (e == chart_entry::kUnknown) return cells;  // every cell counts as empty
  const std::array<int, 100> fixed = CopyQuadrant(qr, qc);
  const CPlanet* p = FindPlanet(qr, qc);
  int owner = Unallied;
  switch (chart_entry::PlanetDigit(e)) {
    case chart_entry::kUgaBase:
    case chart_entry::kUgaColony:
      owner = Uga;
      break;
    case chart_entry::kKrellanBase:
      owner = KrellanOwner;
      break;
    default:
      break;
  }
  for (std::size_t i = 0; i < cells.size(); ++i) {
    cells[i].code = fixed[i];
    if (fixed[i] == Planet) {
      cells[i].planetType = p != nullptr ? p->type : EarthLike;
      cells[i].planetOwner = owner;
    }
  }
  return cells;
}

namespace {
// Shows the wait pointer for the length of a handler.
struct BusyPointer {
  // Sets the busy pointer on construction and clears it on destruction, so every way out of the
  // handler's scope, an exception included, clears it again.
  explicit BusyPointer(IMissionHost* host) : host_(host) {
    if (host_ != nullptr) host_->SetBusyPointer(true);
  }
  ~BusyPointer() {
    if (host_ != nullptr) host_->SetBusyPointer(false);
  }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
  IMissionHost* host_;
};
}  // namespace

// The click plays before the busy pointer is set. No range check is made on the index here.
void CRegion::AnswerButton(int index) {
  if (host_ != nullptr) host_->PlaySoundEffect(sound::KeyClick);
  BusyPointer busy(host_);
  if (hooks_.answerButton) hooks_.answerButton(*this, index);
}

void CRegion::PadEnter(const std::string& digits) {
  if (host_ != nullptr) host_->PlaySoundEffect(sound::KeyClick);
  BusyPointer busy(host_);
  if (hooks_.padEnter) hooks_.padEnter(*this, digits);
}

void CRegion::LeftClick(int x, int y) {
  BusyPointer busy(host_);
  if (hooks_.leftClick) hooks_.leftClick(*this, x, y);
}

void CRegion::RightClick(int x, int y) {
  BusyPointer busy(host_);
  if (hooks_.rightClick) hooks_.rightClick(*this, x, y);
}

// Pointer moves run with no click and no busy pointer.
void CRegion::PointerMoved(int x, int y) {
  if (hooks_.pointerMoved) hooks_.pointerMoved(*this, x, y);
}

// With no hook installed the key counts as not handled.
bool CRegion::TypeKey(int key) { return hooks_.typeKey ? hooks_.typeKey(*this, key) : false; }

// System indices outside 0..kShipSystemCount - 1 never reach the hook.
void CRegion::SystemButton(int system) {
  if (system < 0 || system >= kShipSystemCount) return;
  if (hooks_.systemButton) hooks_.systemButton(*this, system);
}

// Returns an empty step outside a mission in progress or when indicatorState is anything but 1;
// state 0 is first promoted to 1 with frame 0. While any dialogue state is set, the step is idle
// with picture 0 and the frame does not advance, so the animation resumes where it stopped.
IndicatorStep CRegion::TimerTick() {
  IndicatorStep step;
  if (state != InProgress) return step;
  if (indicatorState == 0) {
    indicatorState = 1;
    indicatorFrame = 0;
  }
  if (indicatorState != 1) return step;
  if (mission.commandState != CommandState::None) {
    step.kind = IndicatorStep::Idle;
    step.picture = 0;
    return step;
  }
  // Frames 1..10 forth and back: 0 1 2 ... 9 8 ... 1, picture f + 1.
  static constexpr int kSequence[18] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  // The double modulo keeps even a negative frame in 0..17: frame -1 maps to 17, which gives
  // picture 2.
  int f = kSequence[((indicatorFrame % 18) + 18) % 18];
  indicatorFrame = (indicatorFrame + 1) % 18;
  step.kind = IndicatorStep::Frame;
  step.picture = f + 1;
  return step;
}
