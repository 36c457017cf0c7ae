/*
 * Runs the damage control dialogue. DamageReport draws the systems' repair times through
 * DamageReportLayout, then waits for a pick: a click that DamageReportSystemAt maps to a system,
 * or a system button. A pick opens the numeric pad. AnswerRepairAmount pays the chosen repair out
 * of main power and redraws the report; AnswerRepairDone closes it and calls TimeStep(-1) only if
 * a repair was ordered. The RepairOrders memory in the bridge's dialogue memory carries the
 * selected system and that flag between the answers, while RepairProgress is the clock's own
 * repair of every repairable system on each time step.
 */
#include "bridge/damage_control.h"

#include <algorithm>
#include <string>

#include "bridge/bridge.h"
#include "bridge/dialogue_routes.h"
#include "bridge/system_out.h"
#include "core/dialogue_state.h"
#include "core/game_random.h"
#include "core/text_format.h"

namespace {

// Report rows are 14 pixels apart, tighter than the message grid's 15-pixel lines, so the report
// places its texts by pixel rather than on the grid.
constexpr int kRowHeight = 14;
constexpr int kReportColumns = 52;  // characters of a message line, to centre the title
// The right column's texts start 240 pixels from the area's left; DamageReportSystemAt uses the
// same x to decide which column a click falls in.
constexpr int kRightColumnX = 240;
// The repair time stands 160 pixels right of its system name, in the same column.
constexpr int kFigureOffset = 160;
constexpr int kLeftColumnSystems = 8;  // systems 0..7 left, 8..13 right
// Rows 0 and 1 hold the title and the column headings, so system rows start at row 2.
constexpr int kFirstSystemRow = 2;
// Row 10 (y 140), just below the eighth left-column system.
constexpr int kClosingRow = kFirstSystemRow + kLeftColumnSystems;
// "Done" sits right of the closing line, at (550, 369) in a window.
constexpr int kDoneX = 400;
constexpr int kDoneY = 136;
// Pause before the message area is cleared for a repaired-system notice, so whatever it showed can
// still be read.
constexpr int kRepairedPauseMs = 1500;
// Matches MsgRgb(MsgColour::Grey); DarkenGreyText finds the dimmed names by this exact colour.
constexpr plat::Colour kReportGrey = plat::Rgb(200, 200, 200);
constexpr plat::Colour kDimGrey = plat::Rgb(128, 128, 128);

// What the report remembers between its answers.
struct RepairOrders {
  // -1 while no system is picked; otherwise the system the amount pad is asking about.
  int selected = -1;
  bool repairOrdered = false;  // a repair was paid for: "Done" costs a time step
};

// CCommandMemory value-initialises the struct on first use, so a fresh bridge starts with selected
// -1 and no repair ordered.
RepairOrders& OrdersOf(CBridge& bridge) { return bridge.DialogueMemory().Get<RepairOrders>(); }

// No bounds check: callers keep system within 0..kShipSystemCount-1.
int DamageOf(const CMission& m, int system) { return m.damage[static_cast<std::size_t>(system)]; }

// Green for undamaged, yellow when Repairable accepts the damage, red otherwise.
MsgColour StateColour(int damage) {
  if (damage == 0) return MsgColour::Green;
  return Repairable(damage) ? MsgColour::Yellow : MsgColour::Red;
}

// Decides whether the report offers a pick or ends the command at once.
bool AnyDamaged(const CMission& m) {
  return std::any_of(m.damage.begin(), m.damage.end(), [](int d) { return d > 0; });
}

// The message area's colours have no dark grey; the dimmed names are drawn
// in the ordinary grey and darkened here. Text is drawn unsmoothed, so every
// pixel of it has exactly the colour it was drawn in, and nothing else in the
// selection drawing is grey.
void DarkenGreyText(CBridge& bridge) {
  // Every pixel of the message area is scanned; only those exactly equal to the report grey are
  // recoloured.
  const plat::Rect area = bridge.Layout().MessageArea();
  plat::Surface& back = bridge.Controls().BackBuffer();
  for (int y = area.y; y < area.Bottom(); ++y)
    for (int x = area.x; x < area.Right(); ++x)
      if (back.GetPixel(x, y) == kReportGrey) back.SetPixel(x, y, kDimGrey);
  // The back buffer was changed directly, so the area has to be presented again to show it.
  bridge.Controls().Present(area);
}

}  // namespace

// --- the answers ---------------------------------------------------------------------------

void AnswerRepairAmount(CBridge& bridge, int asked) {
  CMission& m = bridge.Mission();
  RepairOrders& orders = OrdersOf(bridge);
  // The pad's entry is over, so the pad step is cleared and the pad closed before anything is
  // redrawn.
  m.entryStep = EntryStep::None;
  bridge.CloseNumericPad();
  // No valid selection, or an amount of zero or less, orders nothing, but the report is still
  // redrawn for a new pick.
  const int s = orders.selected;
  if (s >= 0 && s < kShipSystemCount && asked > 0) {
    // The order stands even when no power is left to pay for it: "Done"
    // then lets the time of a repair pass.
    const int r = RepairAmount(asked, m.GetPower(), DamageOf(m, s));
    // The same r comes off both damage and power, so each unit of power buys one unit of repair
    // time.
    m.damage[static_cast<std::size_t>(s)] -= r;
    m.SetPower(m.GetPower() - r);
    bridge.Controls().UpdateSystemButton(s);
    orders.repairOrdered = true;
  }
  // The bridge is redrawn first so the report lands on a fresh area; DamageReport(false) then
  // offers another pick, or ends the command when nothing is left damaged.
  bridge.DrawBridge();
  DamageReport(bridge, false);
}

void AnswerRepairDone(CBridge& bridge, int index) {
  // Only button 0, "Done", ends the report; any other index is ignored.
  if (index != 0) return;
  CMission& m = bridge.Mission();
  RepairOrders& orders = OrdersOf(bridge);
  m.commandState = CommandState::None;
  bridge.HideAnswers();
  bridge.Region().selectionMode = SelectionMode::None;
  bridge.ClearMessages();
  // Repairs take the crew's time; looking at the report does not. The
  // enemy does not get a turn either way.
  if (orders.repairOrdered) {
    // Cleared before the time step so that a later report does not inherit the cost.
    orders.repairOrdered = false;
    bridge.TimeStep(-1);
  }
  bridge.Controls().EnableCommandButtons();
}

// --- the layout ---------------------------------------------------------------------------

ConsoleReport DamageReportLayout(const CMission& mission, int selected) {
  ConsoleReport report;
  const std::string title = "REPORT FROM DAMAGE CONTROL:";
  // The 27-character title gives (52 - 27) / 2 = 12, so it starts at column 12, pixel 108.
  const int titleColumn = (kReportColumns - static_cast<int>(title.size())) / 2;
  report.texts.push_back({title, MsgColumnLeft(titleColumn), 0, MsgColour::Yellow, false});
  const std::string header = "System                          E.R.T";
  // The heading is drawn twice, inverse, once over each column.
  report.texts.push_back({header, 0, kRowHeight, MsgColour::White, true});
  report.texts.push_back({header, kRightColumnX, kRowHeight, MsgColour::White, true});
  for (int s = 0; s < kShipSystemCount; ++s) {
    const int d = DamageOf(mission, s);
    const bool right = s >= kLeftColumnSystems;
    const int x = right ? kRightColumnX : 0;
    // Systems 0..7 take rows 2..9 on the left, and 8 onwards restart at row 2 on the right; system
    // 9 lands at x 240, y 14 * 3 = 42.
    const int y = kRowHeight * (kFirstSystemRow + (right ? s - kLeftColumnSystems : s));
    MsgColour colour = StateColour(d);
    // After a pick the state colours give way: the selected system white, every other grey, which
    // the drawing later darkens.
    if (selected >= 0) colour = s == selected ? MsgColour::White : MsgColour::Grey;
    // Shown with two decimals, so 250 reads 2.50; damage past the repairable limit shows dashes
    // instead.
    const std::string figure =
        d <= kRepairableLimit ? Format("%d.%02d", d / 100, d % 100) : "------";
    report.texts.push_back({ShipSystemName(s), x, y, colour, false});
    report.texts.push_back({figure, x + kFigureOffset, y, colour, false});
  }
  // The closing line appears only on a first drawing.
  if (selected < 0) {
    const int y = kRowHeight * kClosingRow;
    if (AnyDamaged(mission)) {
      report.texts.push_back({"  ** Click on System to Repair **", 0, y, MsgColour::Yellow, false});
    } else {
      report.texts.push_back({"  ** All Systems Functional **", 0, y, MsgColour::Green, false});
    }
  }
  return report;
}

int DamageReportSystemAt(const plat::Rect& area, int x, int y) {
  if (!area.Contains(plat::Point{x, y})) return -1;
  // Offset from the first system row; clicks on the title or the heading are negative and give -1.
  const int dy = y - area.y - kFirstSystemRow * kRowHeight;
  if (dy < 0) return -1;
  // A click 30 pixels below the first system row gives row 2: system 2 on the left, or system 10
  // on the right.
  const int row = dy / kRowHeight;
  const int dx = x - area.x;
  // With the area 477 wide, each column is 238: the left one covers x 0..237, the right one starts
  // at 240, and 238..239 belong to neither.
  const int columnWidth = area.w / 2;
  // Left rows past the eighth are the closing line or blank.
  if (dx < columnWidth) return row < kLeftColumnSystems ? row : -1;
  if (dx >= kRightColumnX && dx < kRightColumnX + columnWidth) {
    const int s = kLeftColumnSystems + row;
    // Right-column rows past the last system give -1.
    return s < kShipSystemCount ? s : -1;
  }
  return -1;
}

// --- the dialogue --------------------------------------------------------------------------

void InstallDamageControl(CBridge& bridge) {
  // The repair memory starts afresh, so no selection or paid repair carries over.
  bridge.DialogueMemory().Reset<RepairOrders>();
  CBridge* b = &bridge;
  // The command drops any earlier pick and cost flag before its first drawing.
  bridge.Region().SetCommandHandler(Command::DamageControl, [b](CRegion&) {
    RepairOrders& orders = OrdersOf(*b);
    orders.selected = -1;
    orders.repairOrdered = false;
    DamageReport(*b, false);
  });
  // Hooks up AnswerRepairDone and AnswerRepairAmount through the shared route table.
  InstallDialogueRoutes(bridge, CommandFamily::DamageControl);
  // The bridge's clock calls this on each time step with its elapsed value.
  bridge.RepairStep() = [b](int elapsed) { RepairProgress(*b, elapsed); };
  bridge.Region().Hooks().systemButton = [b](CRegion&, int system) {
    const int state = b->Mission().commandState;
    // While the report is open a system button picks that system, as a
    // click on its line would; during any other dialogue it says nothing.
    if (state == CommandState::None) {
      SystemStatus(*b, system);
    } else if (state == CommandState::DamageReport) {
      PickSystemForRepairIndex(*b, system);
    }
  };
}

void DamageReport(CBridge& bridge, bool redraw) {
  CMission& m = bridge.Mission();
  CRegion& region = bridge.Region();
  // Set first so that button 0 routes to AnswerRepairDone; it is undone below when nothing is
  // damaged.
  m.commandState = CommandState::DamageReport;
  // A redraw keeps the current selection; a first drawing passes -1 for state colours and the
  // closing line.
  bridge.ShowReport(DamageReportLayout(m, redraw ? OrdersOf(bridge).selected : -1));
  if (redraw) {
    // A redraw only dims the grey names and returns: no pick mode and no Done button, since the
    // pad's question follows.
    DarkenGreyText(bridge);
    return;
  }
  if (AnyDamaged(m)) {
    // Clicks in the message area now reach PickSystemForRepair.
    region.selectionMode = SelectionMode::DamageReportLine;
    const plat::Rect area = bridge.Layout().MessageArea();
    bridge.Controls().HideAnswerButtons();
    // Done is the only answer button, index 0, at (400, 136) from the area's top left.
    bridge.Controls().ShowAnswerButton(0, "Done", area.x + kDoneX, area.y + kDoneY);
  } else {
    // With nothing damaged the report stays on screen to be read, but the command ends at once and
    // the buttons return.
    m.commandState = CommandState::None;
    region.selectionMode = SelectionMode::None;
    bridge.Controls().EnableCommandButtons();
  }
}

void PickSystemForRepair(CBridge& bridge, int x, int y) {
  // Clicks outside pick mode, such as after a system is already chosen, are ignored.
  if (bridge.Region().selectionMode != SelectionMode::DamageReportLine) return;
  const int s = DamageReportSystemAt(bridge.Layout().MessageArea(), x, y);
  if (s < 0) return;
  PickSystemForRepairIndex(bridge, s);
}

void PickSystemForRepairIndex(CBridge& bridge, int system) {
  if (system < 0 || system >= kShipSystemCount) return;
  CMission& m = bridge.Mission();
  // An undamaged or unrepairable system leaves the report waiting for another pick.
  if (!Repairable(DamageOf(m, system))) return;
  OrdersOf(bridge).selected = system;
  // Selection comes first so the redraw dims every name but this one; the pad step follows so that
  // Enter goes to AnswerRepairAmount.
  DamageReport(bridge, true);
  m.entryStep = EntryStep::RepairAmount;
  bridge.HideAnswers();
  bridge.ShowMessage("Amount to Repair?", 25, 8, MsgColour::Grey);
  bridge.OpenNumericPad(43, 8);
}

void SystemStatus(CBridge& bridge, int system) {
  if (system < 0 || system >= kShipSystemCount) return;
  const int d = DamageOf(bridge.Mission(), system);
  // A repairable system goes straight to the amount question; the pick's DamageReport sets the
  // report's state, so Done and the pad answer work as usual.
  if (Repairable(d)) {
    bridge.Controls().DisableCommandButtons();
    OrdersOf(bridge).repairOrdered = false;
    PickSystemForRepairIndex(bridge, system);
    return;
  }
  const char* verb = SystemIsPlural(system) ? "are" : "is";
  bridge.ClearMessages();
  bridge.ShowMessage("Report from Damage Control:", 0, 1, MsgColour::Grey);
  // Damage above zero here is past repair, since repairable damage returned above; zero means
  // undamaged.
  if (d > 0) {
    bridge.ShowMessage(Format("%s %s damaged beyond repair.", ShipSystemName(system), verb), 0, 2,
                       MsgColour::Pink);
    bridge.ShowMessage("We must acquire a new one at a starbase.", 0, 3, MsgColour::Pink);
  } else {
    bridge.ShowMessage(Format("%s %s functioning normally.", ShipSystemName(system), verb), 0, 2,
                       MsgColour::Pink);
  }
}

void RepairProgress(CBridge& bridge, int elapsed) {
  CMission& m = bridge.Mission();
  // An elapsed of zero or below is an ordinary step; a positive one is passed to RepairPerStep as
  // special and silences the per-system pause and message.
  const bool ordinary = elapsed <= 0;
  // One draw for the whole ship, whether or not anything needs repair.
  const int draw = GameRand() % kRepairDrawRange;
  // The same r applies to every system this step; zero or less means no repair at all.
  const int r = RepairPerStep(draw, m.crew, m.Condition(), !ordinary);
  if (r <= 0) return;
  for (int s = 0; s < kShipSystemCount; ++s) {
    int& d = m.damage[static_cast<std::size_t>(s)];
    // Systems that Repairable rejects are left as they are.
    if (!Repairable(d)) continue;
    d -= r;
    if (d > 0) {
      bridge.Controls().UpdateSystemButton(s);
      continue;
    }
    // Clamped at zero: 30 left and a step of 50 ends at 0, not -20.
    d = 0;
    bridge.Controls().UpdateSystemButton(s);
    bridge.DrawSectorView(false, false);
    // Outside an ordinary step a repair finishes without pause or message.
    if (!ordinary) continue;
    // Each repaired system gets its own pause and notice, so several finishing in one step are
    // announced one after another.
    bridge.Controls().Pause(kRepairedPauseMs);
    bridge.ClearMessages();
    ShowSystemRepaired(bridge, s);
  }
}
