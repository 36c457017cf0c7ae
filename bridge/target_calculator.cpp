/*
 * Runs the target calculator as a three-step dialogue. The command sets the selection mode to
 * Quadrant, a quadrant pick moves it to Sector, and the sector pick computes bearing and distance
 * and asks the transfer question. The answer then either moves the ship or cancels. The figures
 * pass from the sector pick to the answer through the CalculatorDialogue slot of the bridge's
 * dialogue memory, which is reset at install. The picked cells live in the bridge's selected and
 * highlight fields.
 */
#include "bridge/target_calculator.h"

#include "bridge/bridge.h"
#include "bridge/dialogue_routes.h"
#include "bridge/navigation.h"
#include "core/dialogue_state.h"
#include "core/ship_systems.h"
#include "core/text_format.h"
#include "core/torpedo_rules.h"

namespace {

// Answer indices of the yes/no buttons; Yes and All both accept the transfer.
enum YesNo { Yes = 0, No = 1, All = 2 };

// The figures of the last pick, for the answer to the transfer question.
struct CalculatorDialogue {
  TargetCalculation calc;
};

// Picks go back to 0; highlights go to -1, the value PointerMoved also uses when the pointer is
// over no cell.
void ResetPicks(CBridge& bridge) {
  bridge.selectedQuadrantRow = bridge.selectedQuadrantCol = 0;
  bridge.selectedSectorRow = bridge.selectedSectorCol = 0;
  bridge.mapHighlightRow = bridge.mapHighlightCol = -1;
  bridge.highlightQuadrantRow = bridge.highlightQuadrantCol = -1;
}

// The calculator's cancel also drops the mines a mine-laying move would
// have laid on the way.
void Cancel(CBridge& bridge) {
  // Cancel clears the mines to lay, resets the picks, cancels the command and re-enables the
  // command buttons.
  Helm(bridge).minesToLay = 0;
  ResetPicks(bridge);
  bridge.CancelCommand();
  bridge.Controls().EnableCommandButtons();
}

std::string FacingLine(const CMission& m, int bearing) {
  const FacingPair facing = FacingShields(m, bearing);
  // A zero second shield means only one shield faces the bearing, so the singular line is used.
  if (facing.second == 0) return Format("Shield %d facing target", facing.first);
  return Format("Shields %d and %d facing target", facing.first, facing.second);
}

}  // namespace

void TargetCalculatorCommand(CBridge& bridge) {
  CMission& m = bridge.Mission();
  bridge.ClearMessages();
  bridge.Say("** Target Calculator", 1);
  bridge.Say("Target Location:", 2);
  bridge.Say("Select Quadrant", 3);
  m.commandState = CommandState::TargetCalculator;
  bridge.Region().selectionMode = SelectionMode::Quadrant;
  ResetPicks(bridge);
  bridge.DrawLongRangeMap();
}

void PickCalculatorQuadrant(CBridge& bridge, int row, int col, bool onLongRangeMap) {
  CRegion& r = bridge.Region();
  // A click on the sector view means the ship's own quadrant, and its row and col are already a
  // sector; they are passed straight to the sector pick below.
  const bool own = !onLongRangeMap;
  bridge.selectedQuadrantRow = own ? r.ShipQuadrantRow() : row;
  bridge.selectedQuadrantCol = own ? r.ShipQuadrantCol() : col;
  bridge.Say(
      Format("Select Quadrant %2d,%2d", bridge.selectedQuadrantRow, bridge.selectedQuadrantCol), 3);
  bridge.Say("Select Sector", 4);
  r.selectionMode = SelectionMode::Sector;
  // The preview highlight of the quadrant is dropped once a quadrant is chosen.
  bridge.highlightQuadrantRow = bridge.highlightQuadrantCol = -1;
  bridge.DrawLongRangeMap();
  bridge.DrawSectorView(false, false);
  if (own) PickCalculatorSector(bridge, row, col);
}

void PickCalculatorSector(CBridge& bridge, int row, int col) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  bridge.selectedSectorRow = row;
  bridge.selectedSectorCol = col;
  bridge.Say(Format("Select Sector %2d,%2d", row, col), 4);
  const TargetCalculation calc = CalculateTarget(m.row, m.col, bridge.selectedQuadrantRow,
                                                 bridge.selectedQuadrantCol, row, col);
  // Stored for AnswerTransfer, which runs later from the yes/no buttons.
  bridge.DialogueMemory().Get<CalculatorDialogue>().calc = calc;
  // Facing shields only mean something when the target lies in the ship's own quadrant.
  if (bridge.selectedQuadrantRow == r.ShipQuadrantRow() &&
      bridge.selectedQuadrantCol == r.ShipQuadrantCol())
    bridge.Say(FacingLine(m, calc.bearing), 5);
  // The bearing is in tenths of a degree and the distance in hundredths: a bearing of 1234 and a
  // distance of 250 print "123.4 deg. distance  2.50".
  bridge.Say(Format("Target Bearing %3d.%d deg. distance %2d.%02d", calc.bearing / 10,
                    calc.bearing % 10, calc.distance / 100, calc.distance % 100),
             6);
  bridge.Say("Transfer to NAVIGATION?", 7);
  r.selectionMode = SelectionMode::TransferQuestion;
  bridge.mapHighlightRow = bridge.mapHighlightCol = -1;
  bridge.DrawSectorView(false, false);
  const plat::Rect area = bridge.Layout().MessageArea();
  bridge.AskYesNo(area.x + 216, area.y + 119);
}

void AnswerTransfer(CBridge& bridge, int index) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  bridge.HideAnswers();
  r.selectionMode = SelectionMode::None;
  const TargetCalculation calc = bridge.DialogueMemory().Get<CalculatorDialogue>().calc;
  // A target too far for top speed is refused before any course is made, whatever the answer.
  if (BeyondTopSpeed(calc.distance)) {
    bridge.ClearMessages();
    bridge.Say("** Top speed in warp 9.9!", 4);
    Cancel(bridge);
    return;
  }
  // An empty result from TransferTarget, for example after a No, cancels like the calculator's own
  // cancel.
  const std::optional<TrajectoryPoint> target = TransferTarget(calc, index == Yes || index == All);
  if (!target) {
    Cancel(bridge);
    return;
  }
  bridge.DrawLongRangeMap();
  bridge.DrawSectorView(false, false);
  HelmState& helm = Helm(bridge);
  helm.trajectory.SetStart(m.row, m.col);
  helm.trajectory.SetEnd(target->row, target->col);
  // The picked quadrant stays marked on the map while the ship flies there.
  ExecuteMove(bridge, false);
  // Only after the move do the picks go, and the map is redrawn without the mark.
  ResetPicks(bridge);
  bridge.DrawLongRangeMap();
}

void InstallTargetCalculator(CBridge& bridge) {
  bridge.DialogueMemory().Reset<CalculatorDialogue>();
  // The handlers keep a raw pointer, so the bridge must outlive the region's handlers.
  CBridge* b = &bridge;
  bridge.Region().SetCommandHandler(Command::TargetCalculator,
                                    [b](CRegion&) { TargetCalculatorCommand(*b); });
  bridge.OnPick(SelectionMode::Quadrant, [b](int row, int col, bool onLongRangeMap) {
    PickCalculatorQuadrant(*b, row, col, onLongRangeMap);
  });
  bridge.OnPick(SelectionMode::Sector, [b](int row, int col, bool onLongRangeMap) {
    // The sector pick ignores clicks on the long-range map; only the sector view picks a sector.
    if (!onLongRangeMap) PickCalculatorSector(*b, row, col);
  });
  InstallDialogueRoutes(bridge, CommandFamily::TargetCalculator);
}
