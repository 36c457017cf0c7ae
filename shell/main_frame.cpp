/*
 * Implements the main window: construction ties the region, command panel and front end to one
 * back buffer, and CreateMainWindow loads the packs, then builds the bridge, ship commands,
 * opponents and mission session in that order and posts the first logon step. Every screen draws
 * into back_ and calls Present to copy a changed rectangle to the window, while OnPaint copies the
 * whole buffer. Keys, clicks, pointer moves and timer ticks go to the mission while the region's
 * state is InProgress, otherwise to the front end. Commands are tried as panel commands, then
 * session steps, then front-end steps, and sounds, shown texts and dialogs also send lines to the
 * optional transcript.
 */
#include "shell/main_frame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bridge/info_panels.h"
#include "bridge/info_windows.h"
#include "bridge/ship_commands.h"
#include "core/invariants.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "shell/data_check.h"
#include "shell/game_dirs.h"
#include "ui/controls_transcript.h"
#include "ui/exit_dialog.h"

namespace {

// The busy indicator beside the weapon buttons steps on this timer.
constexpr int kIndicatorTimer = 2;
constexpr int kIndicatorMs = 100;
// The indicator box sits 4 rows below the layout's top y0 and is 79 by 19 pixels; with y0 of 0 its
// corner is (530, 4).
constexpr int kIndicatorX = 530;
constexpr int kIndicatorDy = 4;
constexpr int kIndicatorW = 79;
constexpr int kIndicatorH = 19;

// The information window's picture of each planet type.
constexpr const char* kPlanetPanels[5] = {"epinfo.bmp", "wpinfo.bmp", "dpinfo.bmp", "ipinfo.bmp",
                                          "gpinfo.bmp"};

// The picture of the information window for what stands in a sector.
const char* ObjectPanelPicture(const CRegion& region, int kind, int row, int col) {
  switch (kind) {
    case Star:
      return "starinfo.bmp";
    case Ship:
      return "hcruise.bmp";
    case Starbase:
      return "station.bmp";
    case Mine:
      return "mineinfo.bmp";
    case Zaldron:
      return "zaldron.bmp";
    // A Krellan with no contact record in that sector is shown as a destroyer; only battlecruisers
    // and supply ships get pictures of their own.
    case Krellan: {
      const CContact* c = ContactAt(region, row, col);
      const int cls = c != nullptr ? c->Class() : Destroyer;
      return cls == Battlecruiser ? "kbattle.bmp"
                                  : (cls == SupplyShip ? "ktrans.bmp" : "kdest.bmp");
    }
    case Planet: {
      // The planet is looked up in the ship's own quadrant, not at row and col; its type is
      // clamped to the five pictures, so type 7 shows the last one and a missing planet shows the
      // first.
      const CPlanet* p = region.FindPlanet(region.ShipQuadrantRow(), region.ShipQuadrantCol());
      return kPlanetPanels[p != nullptr ? std::clamp(p->type, 0, 4) : 0];
    }
    // Any kind not listed shows the empty-sector picture.
    default:
      return "empty.bmp";
  }
}

}  // namespace

// Members are built in declaration order, so layout_ reads settings_ after it was moved in, and
// the panel gets region_ and assets_ already built; its callbacks send its lines to the transcript
// and its keys to OnKeyDown.
CMainFrame::CMainFrame(MainFrameSettings settings)
    : settings_(std::move(settings)),
      layout_(BridgeLayout::For(settings_.fullScreen)),
      back_(BridgeLayout::kBackWidth, BridgeLayout::kBackHeight, CMissionSession::kBackdrop),
      region_(std::make_unique<CRegion>()),
      panel_(
          *this, assets_, layout_, *region_, [this](const std::string& line) { Transcript(line); },
          [this](int key, unsigned mods) { return OnKeyDown(key, mods); }) {
  front_ = std::make_unique<CFrontEnd>(*this, settings_.gameDir);
}

CMainFrame::~CMainFrame() {
  // The controls' transcript hook captures this, so it is cleared first; session_ is freed before
  // bridge_ because the session holds a reference to the bridge.
  ControlsTranscript() = nullptr;
  KillTimer(kIndicatorTimer);
  session_.reset();
  bridge_.reset();
}

// --- start-up --------------------------------------------------------------------------

bool CMainFrame::CreateMainWindow(std::string* error) {
  const std::string bmpPack = FindDataFile("bmp.pkf", settings_.dataDirs);
  // Only the bitmap pack stops start-up; the sound pack below is skipped when absent.
  if (bmpPack.empty()) {
    *error = MissingPackMessage(settings_.dataDirs);
    return false;
  }
  if (!assets_.OpenBitmapPack(bmpPack)) {
    *error = "cannot read the picture pack " + bmpPack;
    return false;
  }
  if (!Create(plat::WindowKind::TopLevel, nullptr, {})) {
    *error = "cannot create the main window";
    return false;
  }
  SetText("Korvath Deluxe");
  // The dial, the pad and the panels report what they show as well.
  ControlsTranscript() = [this](std::string_view where, std::string_view text) {
    TextShown(where, text);
  };
  assets_.LoadPictures(&back_);
  // ready_ turns on only after the pictures are loaded, so OnPaint and Present draw nothing before
  // this point.
  ready_ = true;
  front_->LoadFrontPictures(assets_.BitmapPack(), &back_);
  const std::string wavPack = FindDataFile("wav.pkf", settings_.dataDirs);
  if (!wavPack.empty()) assets_.Sounds().LoadSoundPack(wavPack);
  region_->SetHost(this);
  // The bridge needs the region already hooked to this host; ship commands and opponents are
  // installed on it before the session, which takes references to the bridge, panel, region and
  // front end.
  bridge_ = std::make_unique<CBridge>(*region_, *this, assets_.MissionPictures(), assets_.Fonts(),
                                      layout_);
  bridge_->Attach();
  InstallShipCommands(*bridge_);
  opponents_ = std::make_unique<COpponents>(*bridge_);
  opponents_->Install();
  bridge_->PrepareShieldDisplay(FindDataFile("blank.bmp", settings_.dataDirs));
  session_ = std::make_unique<CMissionSession>(*this, *this, panel_, *region_, *front_, *bridge_,
                                               layout_, assets_.Fonts(), settings_.gameDir);
  // The buffer is reset to the backdrop grey before the front end paints its first background.
  back_.Fill(CMissionSession::kBackdrop);
  front_->InitFrontEnd(settings_.fullScreen);
  front_->PaintBackground();
  Show();
  RedrawNow();
  SetFocus();
  // The logon starts from a posted command, so it runs in the event loop after this returns true;
  // the indicator timer starts last.
  PostCommand(front_cmd::kStartLogon);
  SetTimer(kIndicatorTimer, kIndicatorMs);
  return true;
}

// --- drawing, sound and the transcript ---------------------------------------------------------

void CMainFrame::OnPaint(plat::Surface& canvas) {
  if (!ready_) return;
  plat::Blit(canvas, 0, 0, back_.Width(), back_.Height(), back_, 0, 0);
}

void CMainFrame::Present(const plat::Rect& area) {
  if (!ready_ || !IsCreated()) return;
  // The area is clipped to the back buffer: on a buffer 640 wide, {600, 0, 100, 10} copies only 40
  // columns.
  const plat::Rect r = area.Intersect(back_.Bounds());
  // Headless with no screenshot to come, the canvas would be copied for
  // nobody: what a move costs was mostly that copy.
  if (r.Empty() || !plat::System::Get().FramesWatched()) return;
  plat::Blit(Canvas(), r.x, r.y, r.w, r.h, back_, r.x, r.y);
}

void CMainFrame::Pause(int ms) { plat::System::Get().Pause(ms); }

void CMainFrame::PlaySoundEffect(int n) {
  // The transcript line is written whatever the sound object then does with the request.
  Transcript("sound " + std::to_string(n));
  assets_.Sounds().PlaySoundEffect(n);
}

void CMainFrame::StopSounds() {
  Transcript("sound stop");
  assets_.Sounds().StopSounds();
}

void CMainFrame::Transcript(const std::string& line) {
  // With no transcript function set, the line is dropped.
  if (settings_.transcript) settings_.transcript(line);
}

void CMainFrame::TextShown(std::string_view text) { Transcript("front: " + std::string(text)); }

void CMainFrame::TextShown(std::string_view where, std::string_view text) {
  Transcript(std::string(where) + ": " + std::string(text));
}

// --- the mission's host -----------------------------------------------------------------

void CMainFrame::ShowGameOver(const std::string& text) {
  Transcript("box: " + text);
  // The box's answer is not used here.
  plat::System::Get().MessageBox(text, "Game Over", plat::MessageBoxButtons::OkCancel);
}

void CMainFrame::SetBusyPointer(bool busy) {
  plat::System::Get().SetPointer(busy ? plat::Pointer::Busy : plat::Pointer::Arrow);
}

void CMainFrame::RedrawLongRangeMap() {
  if (bridge_) bridge_->DrawLongRangeMap();
}

void CMainFrame::PostEndOfMission() {
  // Buttons lock at once, so no order is taken before the posted end-of-mission step runs.
  LockCommandButtons();
  PostCommand(main_cmd::kMissionEnded);
}

void CMainFrame::CloseReportPanel() {
  if (panel_.FunctionMenuOpen()) panel_.CloseFunctionMenu();
}

// --- information windows -------------------------------------------------------------------------

void CMainFrame::ShowObjectPanel(int kind, int row, int col) {
  CDibImage* picture = assets_.Picture(ObjectPanelPicture(*region_, kind, row, col));
  const ObjectPanelText text = ObjectPanelLines(*region_, kind, row, col);
  // Picture and text both come from the same kind, row and col; focus is taken back once the panel
  // returns.
  RunObjectPanel(GetRect(), picture, assets_.Picture("exitup.bmp"), assets_.Picture("exitdn.bmp"),
                 text, *assets_.Font(GameFont::Panel));
  SetFocus();
}

void CMainFrame::ShowQuadrantPanel(int row, int col) {
  RunQuadrantPanel(GetRect(), assets_.Picture("qinfo.bmp"), *region_, row, col,
                   assets_.MissionPictures(), *assets_.Font(GameFont::Quadrant),
                   *assets_.Font(GameFont::Menu));
  SetFocus();
}

void CMainFrame::ShowQuadrantVessels(int row, int col) {
  RunVesselList(GetRect(), *region_, row, col, *assets_.Font(GameFont::Panel));
  SetFocus();
}

// --- input ---------------------------------------------------------------------------------------

bool CMainFrame::OnKeyDown(int key, unsigned /*mods*/) {
  // During a mission keys go to MissionKey, otherwise to the front end's text entry.
  return MissionInProgress() ? MissionKey(key) : front_->TextKey(key);
}

// Order matters: an open menu takes Escape, an open pad swallows every key, then the region's own
// typing gets a chance, and only then F1..F10 while the command buttons are enabled; false leaves
// the key unhandled.
bool CMainFrame::MissionKey(int key) {
  // An open function menu holds the mouse; Escape puts it away as a click
  // beside it does, so the next dialogue starts clean.
  if (panel_.FunctionMenuOpen() && key == plat::key::Escape) {
    panel_.CloseFunctionMenu();
    return true;
  }
  if (panel_.PadOpen() || bridge_->NumericPadOpen()) {
    // Digits map to pad keys 0..9, e.g. Digit0 + 7 presses 7; Enter and Backspace become OK and
    // BK.
    if (key >= plat::key::Digit0 && key <= plat::key::Digit0 + 9) {
      PadKey(key - plat::key::Digit0);
    } else if (key == plat::key::Enter) {
      PadKey(CNumericPad::kOkKey);
    } else if (key == plat::key::Backspace) {
      PadKey(CNumericPad::kBackKey);
    } else if (key == plat::key::Escape) {
      // Escape reaches the region as its escape code rather than as a pad key.
      region_->TypeKey(CNumericPad::kEscapeKeyCode);
    }
    // Every other key is swallowed while a pad is open.
    return true;
  }
  if (region_->TypeKey(key)) return true;
  if (panel_.CommandButtonsEnabled() && key >= plat::key::F1 && key <= plat::key::F10) {
    // F1 becomes function key 0 and F10 becomes 9.
    region_->FunctionKey(key - plat::key::F1);
    return true;
  }
  return false;
}

void CMainFrame::EnableCommandButtons() {
  panel_.EnableCommandButtons();
#ifndef NDEBUG
  // Cheap enough for every order; a broken one stops a developer's game
  // where it broke, with what broke.
  if (MissionInProgress() && region_->mission.commandState == CommandState::None) {
    const std::vector<std::string> faults = MissionInvariantFaults(*region_);
    for (const std::string& f : faults) std::fprintf(stderr, "kviwin: broken: %s\n", f.c_str());
    if (!faults.empty()) std::abort();
  }
#endif
}

// The panel turns the pressed key into what the bridge's pad receives.
void CMainFrame::PadKey(int k) { bridge_->PadKey(panel_.PressPadKey(k)); }

void CMainFrame::OnMouseDown(plat::MouseButton button, plat::Point p) {
  if (button == plat::MouseButton::Left) {
    if (MissionInProgress()) {
      region_->LeftClick(p.x, p.y);
    } else {
      front_->FrontClick(p.x, p.y);
    }
  } else if (button == plat::MouseButton::Right && MissionInProgress()) {
    region_->RightClick(p.x, p.y);
  }
}

void CMainFrame::OnMouseMove(plat::Point p) {
  if (MissionInProgress()) {
    region_->PointerMoved(p.x, p.y);
  } else {
    front_->FrontPointer(p.x, p.y);
  }
}

void CMainFrame::OnTimer(int id) {
  // Ticks outside a mission are ignored while the timer keeps running.
  if (id == kIndicatorTimer && MissionInProgress()) StepIndicator();
}

void CMainFrame::StepIndicator() {
  // The region decides each tick whether to draw and which frame: picture 3 draws wait3.bmp into
  // the box and presents just that box.
  const IndicatorStep step = region_->TimerTick();
  if (step.kind == IndicatorStep::Nothing) return;
  const plat::Rect r{kIndicatorX, layout_.y0 + kIndicatorDy, kIndicatorW, kIndicatorH};
  // A missing frame picture still presents the box unchanged.
  if (CDibImage* p = assets_.Picture("wait" + std::to_string(step.picture) + ".bmp"))
    p->Draw(back_, r.x, r.y);
  Present(r);
}

// --- commands ------------------------------------------------------------------------------------

void CMainFrame::OnCommand(int id) {
  // Panel commands are tried first, then session steps, then the three front-end steps; any other
  // id is ignored.
  if (PanelCommand(id) || SessionCommand(id)) return;
  if (id == front_cmd::kStartLogon) {
    front_->StartLogon();
  } else if (id == front_cmd::kLogonEnter) {
    front_->LogonEnter();
  } else if (id == front_cmd::kRunMenuItem) {
    // Choosing Exit on the menu asks for the same confirmation as closing the window.
    if (front_->RunMenuItem() == CFrontEnd::kItemExit) OnClose();
  }
}

bool CMainFrame::PanelCommand(int id) {
  using namespace main_cmd;
  // Most panel commands are consumed even outside a mission but act only during one; e.g. id 10003
  // gives FunctionKey(3), which is F4.
  if (InRange(id, kFunctionKey0, kFunctionKeys)) {
    if (MissionInProgress()) region_->FunctionKey(id - kFunctionKey0);
  } else if (InRange(id, kAnswerButton0, kAnswerButtons)) {
    if (MissionInProgress()) region_->AnswerButton(id - kAnswerButton0);
  } else if (InRange(id, kPadKey0, CNumericPad::kKeys)) {
    if (MissionInProgress()) PadKey(id - kPadKey0);
  } else if (id == kOperationsMenu || id == kComputerMenu) {
    if (MissionInProgress()) panel_.OpenFunctionMenu(id == kOperationsMenu ? 0 : 1);
  } else if (InRange(id, kMenuRow0, CPopupMenu::kRows)) {
    panel_.ChooseMenuRow(id - kMenuRow0);
  } else if (id == kMenuOutside) {
    panel_.CloseFunctionMenu();
  } else if (InRange(id, kSystemButton0, kSystemButtons)) {
    // E.g. id 12755 is button index 5; the panel maps that index to its ship system.
    if (MissionInProgress())
      region_->SystemButton(CCommandPanel::SystemOfButton(id - kSystemButton0));
  } else {
    return false;
  }
  return true;
}

bool CMainFrame::SessionCommand(int id) {
  using namespace main_cmd;
  // NewMission and ResumeMission post kBeginMission, and PostEndOfMission and PostStopMission post
  // the last two, so each step runs from the event loop.
  if (id == front_cmd::kStartNewMission) {
    session_->NewMission();
  } else if (id == front_cmd::kResumeSavedMission) {
    session_->ResumeMission();
  } else if (id == kAfterMove) {
    // An after-move step that arrives once the mission has ended is dropped.
    if (MissionInProgress()) bridge_->AfterMove();
  } else if (id == kBeginMission) {
    session_->BeginMission();
  } else if (id == kMissionEnded) {
    session_->MissionEnded();
  } else if (id == kMissionStopped) {
    session_->MissionStopped();
  } else {
    return false;
  }
  return true;
}

// --- closing -------------------------------------------------------------------------------------

bool CMainFrame::ConfirmExit() {
  Transcript("exit?");
  return AskExitConfirmation(GetRect(), assets_.Picture("exitpop.bmp"),
                             assets_.Picture("yesup2.bmp"), assets_.Picture("yesdn2.bmp"),
                             assets_.Picture("noup2.bmp"), assets_.Picture("nodn2.bmp"));
}

void CMainFrame::OnClose() {
  // Declining keeps the game running and gives focus back to the window.
  if (!ConfirmExit()) {
    SetFocus();
    return;
  }
  // The pad is closed before the program quits with exit code 0.
  panel_.CloseNumericPad();
  plat::System::Get().Quit(0);
}
