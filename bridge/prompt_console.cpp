// The prompt console: the message area, the answers, the routing of the
// captain's input, cancelling, and the save, stop and sound commands.
#include <algorithm>
#include <cstdio>

#include "bridge/bridge.h"
#include "bridge/dialogue_routes.h"
#include "bridge/status_reports.h"
#include "core/ship_systems.h"
#include "core/text_format.h"
#include "media/sound_table.h"
#include "platform/keys.h"
#include "ui/numeric_pad.h"

namespace {

// Pixel width of the box cleared before the pad echo is redrawn.
constexpr int kEchoWidth = 43;
// Digits beyond four are dropped silently, with no click, which also keeps std::stoi in range.
constexpr int kMaxPadDigits = 4;
// Applies both to typed names and to the preloaded last save name, which is cut to this length.
constexpr int kMaxSaveName = 16;
// Passed to controls_.Pause after the save result is shown, so the captain can read it before page
// one returns.
constexpr int kSavePauseMs = 1500;

// The message area never shows a digit zero: it is drawn as the letter O.
std::string ZerosAsO(std::string_view text) {
  std::string s(text);
  std::replace(s.begin(), s.end(), '0', 'O');
  return s;
}

// Relies on the digit codes and the letter codes each being contiguous; only these keys can enter
// a save name.
bool IsNameKey(int key) {
  return (key >= plat::key::Digit0 && key <= plat::key::Digit0 + 9) ||
         (key >= plat::key::LetterA && key <= plat::key::LetterA + 25);
}

}  // namespace

// Every collaborator is held by reference, so the region, controls, pictures, fonts and layout
// must outlive the bridge.
CBridge::CBridge(CRegion& region, IBridgeControls& controls, CMissionPictures& pictures,
                 const CGameFonts& fonts, const BridgeLayout& layout)
    : region_(region), controls_(controls), pictures_(pictures), fonts_(fonts), layout_(layout) {
  // The shield flashes of the sector view are small halos over the screen.
  flashHalo_.PrepareHalo(11);
}

// The starfield is built on first use only; the flag is set first, so later calls return at once.
// It holds the star picture and one Unallied icon for each planet type from EarthLike to Gaseous
// inclusive.
void CBridge::PrepareViewStarfield() {
  if (viewStarfieldReady_) return;
  viewStarfieldReady_ = true;
  viewStarfield_.AddPicture(pictures_.Get("star.bmp"), 100);
  for (int type = EarthLike; type <= Gaseous; ++type)
    viewStarfield_.AddPicture(pictures_.PlanetIcon(type, Unallied), 0);
  viewStarfield_.InitStarfield(160, 160, 250);
}

// A callback set in afterMove_ replaces the default epilogue entirely.
void CBridge::AfterMove() {
  if (afterMove_) {
    afterMove_();
  } else {
    CommandEpilogue(true, true);
  }
}

// Routes the region's input hooks to this bridge. The lambdas capture this, so the bridge must
// stay alive while the region can fire them. The console's own commands are installed last.
void CBridge::Attach() {
  EntryHooks& hooks = region_.Hooks();
  hooks.answerButton = [this](CRegion&, int index) { AnswerButton(index); };
  hooks.padEnter = [this](CRegion&, const std::string& digits) {
    // An Enter with no digits is answered as 0. The value goes to the handler registered for the
    // current entry step, and a step with no handler ignores it.
    const int value = digits.empty() ? 0 : std::stoi(digits);
    const auto it = padHandlers_.find(Mission().entryStep);
    if (it != padHandlers_.end()) it->second(value);
  };
  hooks.leftClick = [this](CRegion&, int x, int y) { LeftClick(x, y); };
  hooks.rightClick = [this](CRegion&, int x, int y) { RightClick(x, y); };
  hooks.pointerMoved = [this](CRegion&, int x, int y) { PointerMoved(x, y); };
  hooks.typeKey = [this](CRegion&, int key) { return TypeKey(key); };
  region_.SetHost(&controls_);
  InstallConsoleCommands();
}

// --- the message area -----------------------------------------------------------------

void CBridge::DrawMessageText(std::string_view text, int x, int y, MsgColour colour, bool inverse) {
  DrawMessageText(text, x, y, MsgRgb(colour), inverse);
}

void CBridge::DrawMessageText(std::string_view text, int x, int y, plat::Colour ink, bool inverse) {
  plat::Surface& back = controls_.BackBuffer();
  const plat::Font* font = fonts_.Get(GameFont::Message);
  // Without the font nothing is drawn, and an inverse fill has zero width.
  const int width = font != nullptr ? font->TextWidth(text) : 0;
  // Inverse text is drawn black on a box filled with the ink colour.
  if (inverse) {
    plat::FillRect(back, plat::Rect{x, y, width, kMsgCellHeight}, ink);
    ink = plat::Rgb(0, 0, 0);
  }
  if (font != nullptr) font->Draw(back, x, y, text, ink);
}

void CBridge::PresentMessageArea() { controls_.Present(layout_.MessageArea()); }

void CBridge::ShowMessage(std::string_view text, int column, int line, MsgColour colour,
                          bool inverse) {
  ShowMessageInk(text, column, line, MsgRgb(colour), inverse);
}

void CBridge::ShowMessage(std::string_view text, int column, int line, plat::Colour ink,
                          bool inverse) {
  ShowMessageInk(text, column, line, ink, inverse);
}

void CBridge::ShowMessageInk(std::string_view text, int column, int line, plat::Colour ink,
                             bool inverse) {
  const plat::Rect area = layout_.MessageArea();
  // A negative column centres the text in 52 columns: a 20-character text gives column (52 - 20) /
  // 2 = 16.
  if (column < 0) column = std::max(0, (52 - static_cast<int>(text.size())) / 2);
  const int top = area.y + MsgLineTop(line);
  const int left = line == 0 ? 0 : MsgColumnLeft(column);
  plat::Surface& back = controls_.BackBuffer();
  plat::FillRect(back, plat::Rect{area.x + left, top, area.w - left, kMsgCellHeight},
                 plat::Rgb(0, 0, 0));
  DrawMessageText(ZerosAsO(text), area.x + MsgColumnLeft(column), top, ink, inverse);
  // The position tag and the unaltered text, zeros included, go to TextShown.
  char where[24];
  std::snprintf(where, sizeof where, "msg %d,%d", line, column);
  controls_.TextShown(where, text);
  PresentMessageArea();
}

void CBridge::ClearMessages(bool keepEdges) {
  plat::Rect area = layout_.MessageArea();
  if (keepEdges) {
    // Keeping the edges leaves the first and last cell rows of the area untouched.
    area.y += kMsgCellHeight;
    area.h -= 2 * kMsgCellHeight;
  }
  plat::FillRect(controls_.BackBuffer(), area, plat::Rgb(0, 0, 0));
  PresentMessageArea();
}

void CBridge::ShowReport(const ConsoleReport& report) {
  // The area is cleared, then filled, then written. The placed texts come last, so they sit on top
  // of the fills.
  ClearMessages();
  const plat::Rect area = layout_.MessageArea();
  for (const PlacedFill& f : report.fills)
    plat::FillRect(controls_.BackBuffer(), plat::Rect{area.x + f.x, area.y + f.y, f.w, f.h},
                   MsgRgb(f.colour));
  for (const MessageLine& m : report.lines) ShowMessage(m);
  for (const PlacedText& t : report.texts) {
    DrawMessageText(ZerosAsO(t.text), area.x + t.x, area.y + t.y, t.colour, t.inverse);
    controls_.TextShown("msg", t.text);
  }
  PresentMessageArea();
}

// --- answers -------------------------------------------------------------------------------

void CBridge::ShowOptions(const std::vector<std::string>& labels) {
  controls_.HideAnswerButtons();
  // At most six buttons are shown; extra labels are dropped.
  const int n = std::min<int>(static_cast<int>(labels.size()), 6);
  for (int i = 0; i < n; ++i) {
    const plat::Point at = layout_.OptionButton(i);
    controls_.ShowAnswerButton(i, labels[static_cast<std::size_t>(i)], at.x, at.y);
  }
}

// The buttons are indices 0 (Yes), 1 (No) and optionally 2 (All), 75 px apart. AnswerButton passes
// the index to the handler for the current command state.
void CBridge::AskYesNo(int x, int y, bool withAll) {
  controls_.HideAnswerButtons();
  controls_.ShowAnswerButton(0, "Yes", x, y);
  controls_.ShowAnswerButton(1, "No", x + 75, y);
  if (withAll) controls_.ShowAnswerButton(2, "All", x + 150, y);
}

void CBridge::HideAnswers() {
  controls_.HideAnswerButtons();
  // The buttons covered parts of the sector view and the message area.
  controls_.Present(layout_.SectorViewPresent());
  PresentMessageArea();
}

void CBridge::OpenNumericPad(int column, int line, bool decimal) {
  // All pad state is reset on every open, so an echo never carries digits from an earlier
  // question.
  padOpen_ = true;
  padDecimal_ = decimal;
  padColumn_ = column;
  padLine_ = line;
  padDigits_.clear();
  controls_.OpenNumericPad(column, line);
}

void CBridge::CloseNumericPad() {
  // Enter has already cleared the flag by the time its handler closes the
  // pad, so the window is always told.
  controls_.CloseNumericPad();
  padOpen_ = false;
}

void CBridge::RedrawPadEcho() {
  const plat::Rect area = layout_.MessageArea();
  const int x = area.x + MsgColumnLeft(padColumn_);
  const int y = area.y + MsgLineTop(padLine_);
  plat::FillRect(controls_.BackBuffer(), plat::Rect{x, y, kEchoWidth, kMsgCellHeight},
                 plat::Rgb(0, 0, 0));
  std::string echo = padDigits_;
  // In decimal mode the last digit is the tenths: "125" shows as 12.5 and "7" as .7. Leading zeros
  // are lost through stoi, so "05" shows as .5.
  if (padDecimal_ && !padDigits_.empty()) {
    const int value = std::stoi(padDigits_);
    char text[16];
    if (value >= 10) {
      std::snprintf(text, sizeof text, "%d.%d", value / 10, value % 10);
    } else {
      std::snprintf(text, sizeof text, ".%d", value);
    }
    echo = text;
  }
  DrawMessageText(ZerosAsO(echo), x, y, MsgColour::White, false);
  PresentMessageArea();
}

void CBridge::PadKey(char key) {
  if (!padOpen_) return;
  // 'B' erases one digit and 'E' enters the number; any other key is ignored.
  if (key >= '0' && key <= '9') {
    if (static_cast<int>(padDigits_.size()) >= kMaxPadDigits) return;
    controls_.PlaySoundEffect(sound::KeyClick);
    padDigits_.push_back(key);
    RedrawPadEcho();
  } else if (key == 'B') {
    if (padDigits_.empty()) return;
    controls_.PlaySoundEffect(sound::KeyClick);
    padDigits_.pop_back();
    RedrawPadEcho();
  } else if (key == 'E') {
    // The flag goes before the handler runs; the handler closes the pad and
    // opens it again when it asks the next number.
    padOpen_ = false;
    // The copy matters because the handler may reopen the pad, which clears padDigits_ while the
    // string is still in use.
    const std::string digits = padDigits_;
    region_.PadEnter(digits);
  }
}

int CBridge::AskCourse(int initialCourse) { return controls_.AskCourse(initialCourse); }

// Handlers are keyed by command state, entry step or selection mode; registering the same key
// again replaces the earlier handler.
void CBridge::OnButton(int commandState, ButtonHandler handler) {
  buttonHandlers_[commandState] = std::move(handler);
}
void CBridge::OnPadEnter(int entryStep, PadHandler handler) {
  padHandlers_[entryStep] = std::move(handler);
}
void CBridge::OnPick(int selectionMode, PickHandler handler) {
  pickHandlers_[selectionMode] = std::move(handler);
}

// --- ending a command ----------------------------------------------------------------------

void CBridge::GoToPageOne() { region_.GoToPage(1); }

// Resets every piece of entry state before running the cleanups registered by the commands, then
// clears the highlights, redraws both maps and returns to page one.
void CBridge::CancelCommand() {
  ShowMessage(kCanceled, 0, 9, MsgColour::Grey);
  CMission& m = Mission();
  m.commandState = CommandState::None;
  m.entryStep = EntryStep::None;
  HideAnswers();
  CloseNumericPad();
  saveEntryOpen_ = false;
  manualTargetPick = false;
  manualTargets.clear();
  for (const std::function<void()>& cleanup : cancelCleanups_) cleanup();
  region_.selectionMode = SelectionMode::None;
  mapHighlightRow = mapHighlightCol = -1;
  highlightQuadrantRow = highlightQuadrantCol = -1;
  DrawLongRangeMap();
  DrawSectorView(false, false);
  GoToPageOne();
}

// Unlike CancelCommand, this leaves the messages, answers and selection mode as they are, and it
// re-enables the command buttons.
void CBridge::FinishCommand() {
  Mission().commandState = CommandState::None;
  GoToPageOne();
  controls_.EnableCommandButtons();
}

void CBridge::SystemOutRefusal(int system) {
  ClearMessages();
  ShowMessage(Format("%s Out", ShipSystemName(system)), 0, 1, MsgColour::Yellow);
  // The system index is clamped only for the damage lookup. The damage value is in hundredths of a
  // day: 250 gives "Est. recovery time in 2.50 days".
  const int t =
      Mission().damage[static_cast<std::size_t>(std::clamp(system, 0, kShipSystemCount - 1))];
  // Any value above kRepairableLimit is reported as beyond repair.
  if (t > kRepairableLimit) {
    ShowMessage("System is damaged beyond repair", 0, 2, MsgColour::Red);
  } else {
    ShowMessage(Format("Est. recovery time in %d.%02d days", t / 100, t % 100), 0, 2,
                MsgColour::Red);
  }
  Mission().commandState = CommandState::None;
  controls_.EnableCommandButtons();
}

// --- routing ----------------------------------------------------------------------------------

void CBridge::AnswerButton(int index) {
  // A button press in a command state with no registered handler is ignored.
  const auto it = buttonHandlers_.find(Mission().commandState);
  if (it != buttonHandlers_.end()) it->second(index);
}

// The long-range map has 30 x 18 px cells and the sector view 16 x 16 px, both numbered from 1. A
// click 65 px right of map.x gives column 65 / 30 + 1 = 3.
bool CBridge::LongRangeCellAt(int x, int y, int* row, int* col) const {
  const plat::Rect map = layout_.LongRangeMap();
  if (!map.Contains(plat::Point{x, y})) return false;
  *row = (y - map.y) / 18 + 1;
  *col = (x - map.x) / 30 + 1;
  return true;
}

bool CBridge::SectorCellAt(int x, int y, int* row, int* col) const {
  const plat::Rect view = layout_.SectorView();
  if (!view.Contains(plat::Point{x, y})) return false;
  *row = (y - view.y) / 16 + 1;
  *col = (x - view.x) / 16 + 1;
  return true;
}

// The order of the checks matters. An open popup swallows the click to close itself, and the
// Reboard state ignores clicks. During a command the click is a pick for the current selection
// mode. Otherwise it hits the fixed hotspots before the object and quadrant panels.
void CBridge::LeftClick(int x, int y) {
  CMission& m = Mission();
  const int state = m.commandState;
  if (state == CommandState::PopupOpen) {
    controls_.CloseReportPanel();
    return;
  }
  if (state == CommandState::Reboard) return;
  int row = 0, col = 0;
  if (state != CommandState::None) {
    const int mode = region_.selectionMode;
    if (mode == SelectionMode::DamageReportLine) {
      if (messageAreaPick_) messageAreaPick_(x, y);
      return;
    }
    if (mode == SelectionMode::SavedMission) {
      const int entry = SavedEntryAt(x, y);
      if (entry >= 0) {
        // The file name is cut at its first dot; a name with no dot is taken whole.
        const std::string& file = region_.savedGames[static_cast<std::size_t>(entry)].fileName;
        saveName_ = file.substr(0, file.find('.'));
        controls_.PlaySoundEffect(sound::KeyClick);
        RedrawSaveName();
      }
      return;
    }
    const auto it = pickHandlers_.find(mode);
    if (it == pickHandlers_.end()) return;
    // Quadrant picks come from the long-range map (or the sector view for
    // the ship's own quadrant); every other pick from the sector view.
    if (mode == SelectionMode::Quadrant && LongRangeCellAt(x, y, &row, &col)) {
      controls_.PlaySoundEffect(sound::KeyClick);
      it->second(row, col, true);
    } else if (SectorCellAt(x, y, &row, &col)) {
      controls_.PlaySoundEffect(sound::KeyClick);
      it->second(row, col, false);
    }
    return;
  }
  const int y0 = layout_.y0;
  // These hotspots are fixed rectangles shifted down by layout_.y0. The second one works only
  // while intruders are aboard.
  if (x >= 47 && x <= 94 && y >= 342 + y0 && y <= 406 + y0) {
    region_.FunctionKey(5);
    return;
  }
  if (m.intruderAboard != 0 && x >= 366 && x <= 438 && y >= 410 + y0 && y <= 424 + y0) {
    region_.FunctionKey(3, 3);
    return;
  }
  if (SectorCellAt(x, y, &row, &col)) {
    int code = region_.SectorAt(row, col);
    // Hidden contacts read as empty here, in the same way as in the pointer label.
    if (SensorHides(row, col, code)) code = Empty;
    controls_.ShowObjectPanel(code, row, col);
  } else if (LongRangeCellAt(x, y, &row, &col)) {
    controls_.ShowQuadrantPanel(row, col);
  }
}

void CBridge::RightClick(int x, int y) {
  // A right click cancels any running command; only when idle does it open the quadrant's vessel
  // list.
  if (Mission().commandState != CommandState::None) {
    CancelCommand();
    return;
  }
  int row = 0, col = 0;
  if (LongRangeCellAt(x, y, &row, &col)) controls_.ShowQuadrantVessels(row, col);
}

// Returns true when the key is consumed. Escape is consumed only while a command runs. Name keys,
// Backspace and Enter count only while the save entry is open, and any other key is left to the
// caller.
bool CBridge::TypeKey(int key) {
  CMission& m = Mission();
  if (key == plat::key::Escape || key == CNumericPad::kEscapeKeyCode) {
    if (m.commandState == CommandState::None) return false;
    CancelCommand();
    return true;
  }
  if (!saveEntryOpen_) return false;
  if (IsNameKey(key)) {
    // A full name still consumes the key, so it is not handled anywhere else.
    if (static_cast<int>(saveName_.size()) >= kMaxSaveName) return true;
    controls_.PlaySoundEffect(sound::KeyClick);
    saveName_.push_back(static_cast<char>(key));
    RedrawSaveName();
    return true;
  }
  if (key == plat::key::Backspace) {
    if (!saveName_.empty()) {
      controls_.PlaySoundEffect(sound::KeyClick);
      saveName_.pop_back();
      RedrawSaveName();
    }
    return true;
  }
  if (key == plat::key::Enter) {
    controls_.PlaySoundEffect(sound::KeyClick);
    FinishSave();
    return true;
  }
  return false;
}

// --- the console's own commands ------------------------------------------------------------------

void CBridge::InstallConsoleCommands() {
  region_.SetCommandHandler(Command::SaveMission, [this](CRegion&) { SaveMissionCommand(); });
  region_.SetCommandHandler(Command::StopMission, [this](CRegion&) { StopMissionCommand(); });
  region_.SetCommandHandler(Command::SoundSwitch, [this](CRegion&) { SoundCommand(); });
  // The reports need the main computer; they show and ask nothing.
  auto report = [this](ConsoleReport (*make)(const CRegion&)) {
    return [this, make](CRegion& r) {
      if (r.mission.Damaged(MainComputer)) {
        SystemOutRefusal(MainComputer);
        return;
      }
      ShowReport(make(r));
      controls_.EnableCommandButtons();
    };
  };
  region_.SetCommandHandler(Command::StatusReport, report(&EnemyStatusReport));
  region_.SetCommandHandler(Command::StarbaseReport, report(&StarbaseStatusReport));
  region_.SetCommandHandler(Command::ColonyReport, report(&ColonyStatusReport));
  region_.SetCommandHandler(Command::PlanetaryBaseReport, report(&PlanetaryBaseStatusReport));

  InstallDialogueRoutes(*this, CommandFamily::Console);
}

// Index 0 is Yes: the buttons are locked and a stop is posted to the controls. Any other index
// cancels the command.
void CBridge::AnswerStopMission(CBridge& bridge, int index) {
  bridge.HideAnswers();
  bridge.region_.selectionMode = SelectionMode::None;
  if (index == 0) {
    bridge.Mission().commandState = CommandState::None;
    bridge.controls_.LockCommandButtons();
    bridge.controls_.PostStopMission();
  } else {
    bridge.CancelCommand();
  }
}

void CBridge::AnswerSoundSwitch(CBridge& bridge, int index) {
  bridge.HideAnswers();
  bridge.region_.selectionMode = SelectionMode::None;
  // Yes toggles the current sound setting, whatever it is; any other index cancels.
  if (index == 0) {
    const bool on = !bridge.controls_.SoundOn();
    bridge.controls_.SetSoundOn(on);
    bridge.ShowMessage(on ? "Sound is now ON" : "Sound is now OFF", 0, 5, MsgColour::Grey);
    bridge.Mission().commandState = CommandState::None;
    bridge.GoToPageOne();
  } else {
    bridge.CancelCommand();
  }
}

int CBridge::SavedEntryAt(int x, int y) const {
  const plat::Rect area = layout_.MessageArea();
  int found = -1;
  for (int i = 0; i < savedEntries_; ++i) {
    const int column = i < 4 ? 0 : 30;
    const int line = i < 4 ? 2 + i : (i < 8 ? 2 + (i - 4) : 2 + (i - 8));
    const int left = area.x + MsgColumnLeft(column);
    const int top = area.y + MsgLineTop(line);
    // Both ends included; where boxes coincide the later entry wins.
    if (x >= left && x <= left + 80 && y >= top && y <= top + 17) found = i;
  }
  return found;
}

void CBridge::ListSaveEntries() {
  // The count also bounds region_.savedGames for SavedEntryAt. The layout here must match the hit
  // boxes there.
  savedEntries_ = region_.ListSavedMissions(controls_.GameDirectory(), region_.playerIndex);
  for (int i = 0; i < savedEntries_; ++i) {
    const SavedGameEntry& e = region_.savedGames[static_cast<std::size_t>(i)];
    char text[120];
    // Each entry is shown as its name up to the first dot, followed by its level in parentheses.
    std::snprintf(text, sizeof text, "%s (%d)", e.fileName.substr(0, e.fileName.find('.')).c_str(),
                  e.level);
    const int column = i < 4 ? 0 : 30;
    const int line = i < 4 ? 2 + i : (i < 8 ? 2 + (i - 4) : 2 + (i - 8));
    ShowMessage(text, column, line, MsgColour::Yellow);
  }
}

void CBridge::SaveMissionCommand() {
  CMission& m = Mission();
  m.commandState = CommandState::SaveMission;
  // From here, clicks on the list pick a name and TypeKey edits it, until Enter calls FinishSave.
  region_.selectionMode = SelectionMode::SavedMission;
  ClearMessages();
  ShowMessage("** Currently saved games:", 0, 1, MsgColour::Grey, true);
  ListSaveEntries();
  ShowMessage("Enter Save File Name:", 0, 8, MsgColour::Yellow);
  // The last save name is preloaded, cut at its dot and then to kMaxSaveName.
  saveName_ = region_.saveName.substr(0, region_.saveName.find('.'));
  if (saveName_.size() > static_cast<std::size_t>(kMaxSaveName)) saveName_.resize(kMaxSaveName);
  saveEntryOpen_ = true;
  RedrawSaveName();
}

void CBridge::RedrawSaveName() { ShowMessage(saveName_, 22, 8, MsgColour::White); }

void CBridge::FinishSave() {
  saveEntryOpen_ = false;
  // An empty name cancels without saving. Otherwise the message reports success or failure from
  // SaveMission's result.
  if (saveName_.empty()) {
    ShowMessage("*** Command Cancelled ***", 0, 9, MsgColour::Yellow);
  } else if (region_.SaveMission(controls_.GameDirectory(), saveName_)) {
    ShowMessage("Game saved as: " + saveName_, 0, 9, MsgColour::White);
  } else {
    // Reporting a failed save as saved would cost the captain his mission
    // the next time he trusts it.
    ShowMessage("Could not save the game as: " + saveName_, 0, 9, MsgColour::Red);
  }
  // Each outcome pauses, then clears the state and returns to page one.
  controls_.Pause(kSavePauseMs);
  Mission().commandState = CommandState::None;
  region_.selectionMode = SelectionMode::None;
  GoToPageOne();
}

void CBridge::StopMissionCommand() {
  Mission().commandState = CommandState::StopMission;
  ClearMessages();
  ShowMessage("Are you sure you want to stop? ", 0, 2, MsgColour::Grey);
  const plat::Rect area = layout_.MessageArea();
  // AskYesNo places the buttons at fixed offsets in the message area. Their answer goes through
  // the StopMission state to AnswerStopMission.
  AskYesNo(area.x + 288, area.y + 34);
}

void CBridge::SoundCommand() {
  Mission().commandState = CommandState::SoundSwitch;
  ClearMessages();
  const bool on = controls_.SoundOn();
  ShowMessage(std::string("Sound is currently ") + (on ? "ON" : "OFF"), 0, 2, MsgColour::Grey);
  ShowMessage(std::string("Do you want it turned ") + (on ? "OFF" : "ON") + "?", 0, 3,
              MsgColour::Grey);
  const plat::Rect area = layout_.MessageArea();
  AskYesNo(area.x + 256, area.y + 51);
}
