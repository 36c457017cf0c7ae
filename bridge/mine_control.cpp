// Mine control: laying mines on the next move, and the shuttles that fetch
// mines of the quadrant back into the torpedo stock.
#include "bridge/mine_control.h"

#include "bridge/bridge.h"
#include "bridge/dialogue_routes.h"
#include "bridge/navigation.h"
#include "core/dialogue_state.h"
#include "core/game_random.h"
#include "core/text_format.h"
#include "media/sound_table.h"

namespace {

// Each enemy vessel of the quadrant gives a shuttle this many chances in a
// hundred of being shot down for every mine it picks up.
constexpr int kShuttleLossPerEnemy = 2;
constexpr int kShuttlePauseMs = 200;

enum YesNo { Yes = 0, No = 1 };

void Cancel(CBridge& bridge) {
  bridge.CancelCommand();
  bridge.Controls().EnableCommandButtons();
}

int MinesInQuadrant(const CRegion& r) {
  int n = 0;
  for (int code : r.sectors) n += code == Mine;
  return n;
}

// The first mine of the quadrant in reading order, or false.
bool FirstMine(const CRegion& r, int* row, int* col) {
  for (int sr = 1; sr <= 10; ++sr) {
    for (int sc = 1; sc <= 10; ++sc) {
      if (r.SectorAt(sr, sc) != Mine) continue;
      *row = sr;
      *col = sc;
      return true;
    }
  }
  return false;
}

// No mines to fetch (or no shuttle to fetch them): the mines are laid, or
// the reason why not. towWords: how the refusal for a vessel in tow reads.
void LayOrRefuse(CBridge& bridge, const char* towWords) {
  CMission& m = bridge.Mission();
  if (m.torpedoes <= 0) {
    bridge.Say("** No torps/mines left", 7);
    Cancel(bridge);
    return;
  }
  if (m.towed.active != 0) {
    bridge.Say(towWords, 7);
    Cancel(bridge);
    return;
  }
  bridge.Say(Format("Torps/mines available: %2d", m.torpedoes), 3);
  bridge.Say("Number of mines to lay?", 4);
  m.entryStep = EntryStep::MinesToLay;
  bridge.OpenNumericPad(24, 4);
}

void RetrieveMinesQuestion(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  m.commandState = CommandState::MineControl;
  if (m.shuttles <= 0 || m.torpedoes > CMission::kTorpedoCapacity - 1) {
    if (m.shuttles <= 0) {
      bridge.Say("There are no shuttlecraft", 2);
      bridge.Say("left to retrieve mines", 3);
    } else {
      bridge.Say("We already have our maximum capacity", 2);
      bridge.Say("of torpedoes on board.", 3);
    }
    Cancel(bridge);
    return;
  }
  bridge.Say(Format("%2d shuttlecraft on board", m.shuttles), 2);
  bridge.Say(Format("Mines present: %d", MinesInQuadrant(r)), 3);
  bridge.Say("Number to retrieve?", 4);
  m.entryStep = EntryStep::MineShuttles;
  bridge.OpenNumericPad(20, 4);
}

}  // namespace

void InstallMineControl(CBridge& bridge) {
  CBridge* b = &bridge;
  bridge.Region().SetCommandHandler(Command::MineControl, [b](CRegion&) { MineCommand(*b); });
  // Mines ordered for a move that is cancelled or refused are never laid
  // by a later one.
  bridge.AddCancelCleanup([b] { Helm(*b).minesToLay = 0; });
  InstallDialogueRoutes(bridge, CommandFamily::MineControl);
}

void MineCommand(CBridge& bridge) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  if (m.Damaged(MineControl)) {
    bridge.SystemOutRefusal(MineControl);
    return;
  }
  m.commandState = CommandState::MineControl;
  bridge.mapHighlightRow = bridge.mapHighlightCol = -1;
  bridge.highlightQuadrantRow = bridge.highlightQuadrantCol = -1;
  bridge.ClearMessages();
  bridge.Say("** MINE CONTROL", 1);
  if (MinesInQuadrant(r) > 0 && m.shuttles > 0) {
    bridge.Say("Are mines to be retrieved? ", 1);
    const plat::Rect area = bridge.Layout().MessageArea();
    bridge.AskYesNo(area.x + 256, area.y + 17);
    return;
  }
  LayOrRefuse(bridge, "You cannot lay mines with ship in tow");
}

void AnswerMineRetrieval(CBridge& bridge, int index) {
  bridge.HideAnswers();
  if (index == Yes) {
    RetrieveMinesQuestion(bridge);
    return;
  }
  bridge.ClearMessages();
  bridge.Say("** MINE CONTROL", 1);
  LayOrRefuse(bridge, "** Can't lay mines with ship in tow");
}

void AnswerMinesToLay(CBridge& bridge, int count) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  m.entryStep = EntryStep::None;
  bridge.CloseNumericPad();
  if (count > m.torpedoes) {
    bridge.Say("** Not Enough Torps", 7);
    Cancel(bridge);
    return;
  }
  if (count <= 0) {
    Cancel(bridge);
    return;
  }
  // The destination is picked in the ship's own quadrant as the target
  // calculator picks a sector; the move lays the mines on its way.
  Helm(bridge).minesToLay = count;
  bridge.selectedQuadrantRow = r.ShipQuadrantRow();
  bridge.selectedQuadrantCol = r.ShipQuadrantCol();
  m.commandState = CommandState::TargetCalculator;
  r.selectionMode = SelectionMode::Sector;
  bridge.Say("Select Sector", 4);
}

void AnswerMinesToRetrieve(CBridge& bridge, int count) {
  CMission& m = bridge.Mission();
  m.entryStep = EntryStep::None;
  bridge.CloseNumericPad();
  if (count <= 0) {
    Cancel(bridge);
    return;
  }
  ShuttleRun(bridge, count);
  bridge.CommandEpilogue(false, true);
  if (m.over == 0) bridge.Region().GoToPage(1);
}

void ShuttleRun(CBridge& bridge, int count) {
  CRegion& r = bridge.Region();
  CMission& m = r.mission;
  IBridgeControls& c = bridge.Controls();
  bridge.ClearMessages();
  bridge.ShowMessage(" Shuttle Launched", 0, 1, MsgColour::White);
  c.PlaySoundEffect(sound::ShuttleLaunched);
  const int enemies = r.ActiveContactCount();
  const int qr = r.ShipQuadrantRow(), qc = r.ShipQuadrantCol();
  int carried = 0;
  while (carried < count && m.torpedoes + carried < CMission::kTorpedoCapacity) {
    int row = 0, col = 0;
    if (!FirstMine(r, &row, &col)) break;
    r.SetSector(Empty, row, col);
    r.SetRegionSector(qr, qc, row, col, Empty);
    bridge.DrawSectorView(false, false);
    if (GameRandBetween(0, 99) < kShuttleLossPerEnemy * enemies) {
      --m.shuttles;
      bridge.ShowMessage(Format("Shuttle destroyed by enemy in sector %d,%d", row, col), 0, 3,
                         MsgColour::Red);
      bridge.ClearAnimations();
      bridge.AddEffect(AnimationEntry::Explosion, AnimationSector(row, col), nullptr, 0, 0);
      bridge.RunAnimations();
      carried = 0;
      break;
    }
    ++carried;
    c.PlaySoundEffect(sound::MineFetched);
    c.Pause(kShuttlePauseMs);
  }
  if (carried > 0) {
    bridge.ShowMessage(Format("Shuttle returns with %d mines", carried), 0, 3, MsgColour::White);
    m.torpedoes += carried;
    bridge.DrawReadouts();
  }
  bridge.TimeStep(-1);
}
