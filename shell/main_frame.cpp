#include "shell/main_frame.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "bridge/info_panels.h"
#include "bridge/ship_commands.h"
#include "core/mission_end.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "shell/data_check.h"
#include "shell/game_dirs.h"
#include "ui/controls_transcript.h"
#include "ui/course_dial.h"
#include "ui/exit_dialog.h"
#include "bridge/info_windows.h"
#include "media/packed_bitmap.h"

namespace {

constexpr int kIndicatorTimer = 2;
constexpr int kIndicatorMs = 100;

// Pictures are looked up by their name in lower case: the pack itself
// ignores case, and the system buttons' faces are listed in capitals.
std::string Lower(std::string_view name) {
  std::string s(name);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct GroupButton {
  int x, dy, w, h, command;
  const char* up;
  const char* down;
  const char* hint;
};
constexpr GroupButton kGroupButtons[5] = {
    {330, 3, 60, 24, 10000, "targup.bmp", "targdn.bmp", "Target Calculator"},
    {395, 3, 60, 24, 10006, "torpup.bmp", "torpdn.bmp", "Torpedo Control"},
    {460, 3, 60, 24, 10007, "phasup.bmp", "phasdn.bmp", "Phaser Control"},
    {11, 0, 116, 25, 12000, "op1.bmp", "op2.bmp", "Operation Functions"},
    {172, 0, 116, 25, 12002, "compup.bmp", "compdn.bmp", "Computer Functions"},
};

struct SystemButtonInfo {
  const char* picture;
  const char* hint;
  int system;
};
constexpr SystemButtonInfo kSystemButtons[14] = {
    {"navig", "Navigation Computer", 0},  {"engine", "Main Engines", 1},
    {"auxen", "Aux Engines", 2},          {"srs", "Short Range Sensors", 3},
    {"lrs", "Long Range Sensors", 4},     {"shields", "Shield Control", 5},
    {"torps", "Torpedoes", 6},            {"mines", "Mine Control", 8},
    {"tractr", "Tractor Beam", 9},        {"transp", "Transporters", 10},
    {"plife", "Primary Life Support", 11}, {"blife", "Backup Life Support", 12},
    {"comp", "Ship's Computer", 13},      {"phaser", "Phasers", 7},
};

// Popup menu rows: the (key, page) each row runs; key -1 closes the program.
constexpr int kMenuKeys[2][10][2] = {
    {{5, 1}, {3, 1}, {4, 1}, {0, 2}, {2, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 2}},
    {{2, 1}, {3, 2}, {6, 2}, {7, 2}, {1, 2}, {5, 2}, {7, 3}, {8, 3}, {9, 3}, {-1, 0}},
};

}  // namespace

CMainFrame::CMainFrame(MainFrameSettings settings)
    : settings_(std::move(settings)),
      layout_(BridgeLayout::For(settings_.fullScreen)),
      back_(BridgeLayout::kBackWidth, BridgeLayout::kBackHeight, plat::Rgb(32, 32, 32)),
      region_(std::make_unique<CRegion>()) {
  front_ = std::make_unique<CFrontEnd>(*this, settings_.gameDir);
}

CMainFrame::~CMainFrame() {
  ControlsTranscript() = nullptr;
  KillTimer(kIndicatorTimer);
  bridge_.reset();
}

// --- start-up --------------------------------------------------------------------------

CDibImage* CMainFrame::Picture(std::string_view name) {
  const auto it = ownPictures_.find(Lower(name));
  if (it != ownPictures_.end()) return it->second.GetWidth() > 0 ? &it->second : nullptr;
  return pictures_.Get(name);
}

void CMainFrame::LoadPictures() {
  pictures_.LoadMissionPictures(pack_, &back_);
  std::vector<std::string> names = MainWindowPictureNames();
  names.push_back("monitor2.bmp");
  names.push_back("monitor3.bmp");
  ownPictures_.clear();
  for (const std::string& name : names) {
    // The bridge background is one of the mission's pictures already.
    if (pictures_.Get(name) != nullptr) continue;
    CDibImage& image = ownPictures_[Lower(name)];
    LoadPackedBitmap(pack_, image, &back_, "\\kvibmp\\" + name, false, true);
  }
}

bool CMainFrame::CreateMainWindow(std::string* error) {
  const std::string bmpPack = FindDataFile("bmp.pkf", settings_.dataDirs);
  if (bmpPack.empty()) {
    *error = MissingPackMessage(settings_.dataDirs);
    return false;
  }
  if (!pack_.OpenForBitmaps(bmpPack)) {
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
    Transcript(std::string(where) + ": " + std::string(text));
  };
  LoadPictures();
  ready_ = true;
  front_->LoadFrontPictures(pack_, &back_);
  fonts_.Create();
  const std::string wavPack = FindDataFile("wav.pkf", settings_.dataDirs);
  if (!wavPack.empty()) sounds_.LoadSoundPack(wavPack);
  region_->SetHost(this);
  bridge_ = std::make_unique<CBridge>(*region_, *this, pictures_, fonts_, layout_);
  bridge_->Attach();
  InstallShipCommands(*bridge_);
  bridge_->PrepareShieldDisplay(FindDataFile("blank.bmp", settings_.dataDirs));
  back_.Fill(plat::Rgb(32, 32, 32));
  front_->InitFrontEnd(settings_.fullScreen);
  front_->PaintBackground();
  pack_.Close();
  Show();
  RedrawNow();
  SetFocus();
  PostCommand(front_cmd::kStartLogon);
  SetTimer(kIndicatorTimer, kIndicatorMs);
  return true;
}

// --- drawing -----------------------------------------------------------------------------

void CMainFrame::OnPaint(plat::Surface& canvas) {
  if (!ready_) return;
  plat::Blit(canvas, 0, 0, back_.Width(), back_.Height(), back_, 0, 0);
}

void CMainFrame::Present(const plat::Rect& area) {
  if (!ready_ || !IsCreated()) return;
  const plat::Rect r = area.Intersect(back_.Bounds());
  if (r.Empty()) return;
  plat::Blit(Canvas(), r.x, r.y, r.w, r.h, back_, r.x, r.y);
}

void CMainFrame::PaintBlack() {
  back_.Fill(plat::Rgb(0, 0, 0));
  Present(back_.Bounds());
}

const CDibImage* CMainFrame::FrontPicture() const {
  const auto it = ownPictures_.find("monitor2.bmp");
  return it != ownPictures_.end() && it->second.GetWidth() > 0 ? &it->second : nullptr;
}

void CMainFrame::Pause(int ms) { plat::System::Get().Pause(ms); }

void CMainFrame::PlaySoundEffect(int n) {
  Transcript("sound " + std::to_string(n));
  sounds_.PlaySoundEffect(n);
}

void CMainFrame::Transcript(const std::string& line) {
  if (settings_.transcript) settings_.transcript(line);
}

void CMainFrame::TextShown(std::string_view text) {
  Transcript("front: " + std::string(text));
}

void CMainFrame::TextShown(std::string_view where, std::string_view text) {
  Transcript(std::string(where) + ": " + std::string(text));
}

// --- the mission's host -----------------------------------------------------------------

void CMainFrame::ShowGameOver(const std::string& text) {
  Transcript("box: " + text);
  plat::System::Get().MessageBox(text, "Game Over", plat::MessageBoxButtons::OkCancel);
}

void CMainFrame::SetBusyPointer(bool busy) {
  plat::System::Get().SetPointer(busy ? plat::Pointer::Busy : plat::Pointer::Arrow);
}

void CMainFrame::HidePointerLabel() { hint_.HideHint(); }

void CMainFrame::ShowPointerLabel(const std::string& text, int x, int y) {
  hint_.ShowHint(this, x, y, text, 1, fonts_.Get(GameFont::Hint));
}

void CMainFrame::RedrawLongRangeMap() {
  if (bridge_) bridge_->DrawLongRangeMap();
}

void CMainFrame::CloseProgram() { OnClose(); }

void CMainFrame::PostEndOfMission() {
  LockCommandButtons();
  PostCommand(main_cmd::kMissionEnded);
}

void CMainFrame::PostStopMission() { PostCommand(main_cmd::kMissionStopped); }

void CMainFrame::PostAfterMove() { PostCommand(main_cmd::kAfterMove); }

// --- command buttons -----------------------------------------------------------------------

void CMainFrame::CreateCommandButtons() {
  const int y0 = layout_.y0;
  for (int i = 0; i < 5; ++i) {
    const GroupButton& g = kGroupButtons[i];
    CPictureButton& b = groups_[static_cast<std::size_t>(i)];
    b.CreateButton(this, plat::Rect{g.x, y0 + g.dy, g.w, g.h}, g.command, this);
    b.SetFaces(Picture(g.up), Picture(g.down));
    b.SetPlace(g.x, y0 + g.dy, g.w, g.h);
    b.SetHint(g.hint, i);
    b.SetHintBelow(true);
    b.keyForward = [this](int key, unsigned mods) { return OnKeyDown(key, mods); };
    b.onHintRequest = [this](CPictureButton& button) { ShowButtonHint(button); };
    // Pointing at another button takes the first one's hint away.
    b.onPointerOver = [this, &b](int) {
      if (hint_.IsShown() && hint_.HintText() != b.HintText()) hint_.HideHint();
    };
  }
  for (int k = 0; k < 14; ++k) {
    const int x = k < 7 ? 520 : 574;
    const int y = y0 + 31 + 27 * (k % 7);
    CPictureButton& b = systems_[static_cast<std::size_t>(k)];
    b.CreateButton(this, plat::Rect{x, y, 48, 24}, main_cmd::kSystemButton0 + k, this);
    b.SetPlace(x, y, 48, 24);
    b.SetHint(kSystemButtons[k].hint, k);
    b.keyForward = [this](int key, unsigned mods) { return OnKeyDown(key, mods); };
    b.onHintRequest = [this](CPictureButton& button) { ShowButtonHint(button); };
    // Pointing at another button takes the first one's hint away.
    b.onPointerOver = [this, &b](int) {
      if (hint_.IsShown() && hint_.HintText() != b.HintText()) hint_.HideHint();
    };
  }
  buttonsCreated_ = true;
}

void CMainFrame::ShowButtonHint(CPictureButton& button) {
  // Asking twice for the hint already shown changes nothing.
  if (hint_.IsShown() && hint_.HintText() == button.HintText()) return;
  const plat::Point at = button.HintPlace();
  hint_.ShowHint(this, at.x, at.y, button.HintText(), 1, fonts_.Get(GameFont::Hint));
}

void CMainFrame::RefreshSystemButton(int button) {
  const SystemButtonInfo& info = kSystemButtons[button];
  const int t = region_->mission.damage[static_cast<std::size_t>(info.system)];
  const int face = t == 0 ? 4 : (t <= 400 ? 3 : 2);
  CPictureButton& b = systems_[static_cast<std::size_t>(button)];
  b.SetFaces(Picture(std::string(info.picture) + std::to_string(face) + ".bmp"),
             Picture(std::string(info.picture) + "1.bmp"));
  b.Invalidate();
}

void CMainFrame::UpdateSystemButton(int system) {
  if (!buttonsCreated_) return;
  for (int k = 0; k < 14; ++k)
    if (kSystemButtons[k].system == system) RefreshSystemButton(k);
}

void CMainFrame::BuildCommandButtons(bool enabled) {
  if (!buttonsCreated_) CreateCommandButtons();
  const int y0 = layout_.y0;
  for (int i = 0; i < 5; ++i) {
    const GroupButton& g = kGroupButtons[i];
    CPictureButton& b = groups_[static_cast<std::size_t>(i)];
    b.Move(plat::Rect{g.x, y0 + g.dy, g.w, g.h});
    b.EnableButton(enabled);
    b.Show();
    b.Invalidate();
  }
  for (int k = 0; k < 14; ++k) {
    CPictureButton& b = systems_[static_cast<std::size_t>(k)];
    b.Move(plat::Rect{k < 7 ? 520 : 574, y0 + 31 + 27 * (k % 7), 48, 24});
    RefreshSystemButton(k);
    b.EnableButton(enabled);
    b.Show();
  }
  buttonsEnabled_ = enabled;
  SetFocus();
}

void CMainFrame::DisableCommandButtons() {
  if (buttonsCreated_) {
    for (CPictureButton& b : groups_) b.EnableButton(false);
    for (CPictureButton& b : systems_) b.EnableButton(false);
  }
  buttonsEnabled_ = false;
}

void CMainFrame::EnableCommandButtons() {
  if (buttonsLocked_ || !buttonsCreated_) return;
  for (CPictureButton& b : groups_) b.EnableButton(true);
  for (CPictureButton& b : systems_) {
    b.EnableButton(true);
  }
  for (int k = 0; k < 14; ++k) RefreshSystemButton(k);
  buttonsEnabled_ = true;
}

void CMainFrame::LockCommandButtons() {
  // No command until a mission begins again: the buttons go out of sight.
  buttonsLocked_ = true;
  if (!buttonsCreated_) return;
  for (CPictureButton& b : groups_) {
    b.EnableButton(false);
    b.Show(false);
  }
  for (CPictureButton& b : systems_) {
    b.EnableButton(false);
    b.Show(false);
  }
  buttonsEnabled_ = false;
  SetFocus();
}

// --- answers ---------------------------------------------------------------------------------

void CMainFrame::ShowAnswerButton(int index, const std::string& label, int x, int y) {
  if (index < 0 || index >= 6) return;
  if (!answersCreated_) {
    for (int i = 0; i < 6; ++i) {
      CPictureButton& b = answers_[static_cast<std::size_t>(i)];
      b.CreateButton(this, plat::Rect{60 * i, 0, 67, 28}, main_cmd::kAnswerButton0 + i, this);
      b.keyForward = [this](int key, unsigned mods) { return OnKeyDown(key, mods); };
      b.Show(false);
      b.EnableButton(false);
    }
    answersCreated_ = true;
  }
  CPictureButton& b = answers_[static_cast<std::size_t>(index)];
  b.SetText(label);
  b.SetFaces(Picture("butt1.bmp"), Picture("butt1b.bmp"));
  b.SetPlace(0, 0, 67, 28);
  b.SetCaption(label, fonts_.Get(GameFont::Caption));
  b.Move(plat::Rect{x, y, 67, 28});
  b.EnableButton(true);
  b.Show(true);
  b.Invalidate();
  answerShown_[static_cast<std::size_t>(index)] = true;
  Transcript("button " + std::to_string(index) + ": " + label);
}

bool CMainFrame::AnswerButtonShown(int index) const {
  return index >= 0 && index < 6 && answerShown_[static_cast<std::size_t>(index)];
}

void CMainFrame::HideAnswerButtons() {
  if (!answersCreated_) return;
  for (CPictureButton& b : answers_) {
    b.EnableButton(false);
    b.Show(false);
  }
  answerShown_.fill(false);
  SetFocus();
}

void CMainFrame::OpenNumericPad(int column, int line) {
  std::array<std::array<CDibImage*, 2>, 12> faces{};
  for (int k = 0; k < 12; ++k) {
    faces[static_cast<std::size_t>(k)] = {Picture("numup" + PadFaceSuffix(k) + ".bmp"),
                                          Picture("numdn" + PadFaceSuffix(k) + ".bmp")};
  }
  // The pad covers the view screen, so the message area with the question
  // and the echo stays in sight.
  const plat::Rect view = layout_.SectorView();
  pad_.Open(this, plat::Point{view.x, view.y}, Picture("numup.bmp"), faces, this);
  padOpen_ = true;
  (void)column;
  (void)line;
  SetFocus();
}

void CMainFrame::CloseNumericPad() {
  if (padOpen_) pad_.Close();
  padOpen_ = false;
  SetFocus();
}

void CMainFrame::PadKey(int k) {
  static constexpr char kKeys[12] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'B', 'E'};
  if (k == 11) {
    padOpen_ = false;
    if (pad_.IsCreated()) pad_.Close();
  }
  bridge_->PadKey(kKeys[k]);
}

int CMainFrame::AskCourse(int initialCourse) {
  const int course =
      RunCourseDial(plat::Point{479, layout_.y0 + 266}, Picture("degrees.bmp"), Picture("okup.bmp"),
                    Picture("okdn.bmp"), Picture("canup.bmp"), Picture("candn.bmp"),
                    fonts_.Get(GameFont::Quadrant), initialCourse);
  SetFocus();
  return course;
}

// --- information windows -------------------------------------------------------------------------

void CMainFrame::ShowObjectPanel(int kind, int row, int col) {
  const char* picture = "empty.bmp";
  switch (kind) {
    case Star: picture = "starinfo.bmp"; break;
    case Ship: picture = "hcruise.bmp"; break;
    case Starbase: picture = "station.bmp"; break;
    case Mine: picture = "mineinfo.bmp"; break;
    case Zaldron: picture = "zaldron.bmp"; break;
    case Krellan: {
      const CContact* c = ContactAt(*region_, row, col);
      const int cls = c != nullptr ? c->Class() : Destroyer;
      picture = cls == Battlecruiser ? "kbattle.bmp" : (cls == SupplyShip ? "ktrans.bmp" : "kdest.bmp");
      break;
    }
    case Planet: {
      static constexpr const char* kByType[5] = {"epinfo.bmp", "wpinfo.bmp", "dpinfo.bmp",
                                                 "ipinfo.bmp", "gpinfo.bmp"};
      const CPlanet* p = region_->FindPlanet(region_->ShipQuadrantRow(), region_->ShipQuadrantCol());
      picture = kByType[p != nullptr ? std::clamp(p->type, 0, 4) : 0];
      break;
    }
    default: break;
  }
  const ObjectPanelText text = ObjectPanelLines(*region_, kind, row, col);
  RunObjectPanel(GetRect(), Picture(picture), Picture("exitup.bmp"), Picture("exitdn.bmp"), text,
                 *fonts_.Get(GameFont::Panel));
  SetFocus();
}

void CMainFrame::ShowQuadrantPanel(int row, int col) {
  RunQuadrantPanel(GetRect(), Picture("qinfo.bmp"), *region_, row, col, pictures_,
                   *fonts_.Get(GameFont::Quadrant), *fonts_.Get(GameFont::Menu));
  SetFocus();
}

void CMainFrame::ShowQuadrantVessels(int row, int col) {
  RunVesselList(GetRect(), *region_, row, col, *fonts_.Get(GameFont::Panel));
  SetFocus();
}

// --- input ---------------------------------------------------------------------------------------

bool CMainFrame::OnKeyDown(int key, unsigned mods) {
  (void)mods;
  if (MissionInProgress()) {
    // An open function menu holds the mouse; Escape puts it away as a
    // click beside it does, so the next dialogue starts clean.
    if (openMenu_ >= 0 && key == plat::key::Escape) {
      ClosePopupMenu();
      region_->CloseFunctionMenu(false);
      return true;
    }
    if (padOpen_ || bridge_->NumericPadOpen()) {
      if (key >= plat::key::Digit0 && key <= plat::key::Digit0 + 9) {
        PadKey(key - plat::key::Digit0);
      } else if (key == plat::key::Enter) {
        PadKey(CNumericPad::kOkKey);
      } else if (key == plat::key::Backspace) {
        PadKey(CNumericPad::kBackKey);
      } else if (key == plat::key::Escape) {
        region_->TypeKey(CNumericPad::kEscapeKeyCode);
      }
      return true;
    }
    if (region_->TypeKey(key)) return true;
    if (buttonsEnabled_ && key >= plat::key::F1 && key <= plat::key::F10) {
      region_->FunctionKey(key - plat::key::F1);
      return true;
    }
    return false;
  }
  return front_->TextKey(key);
}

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
  if (id == kIndicatorTimer && MissionInProgress()) StepIndicator();
}

void CMainFrame::StepIndicator() {
  const IndicatorStep step = region_->TimerTick();
  if (step.kind == IndicatorStep::Nothing) return;
  const plat::Rect r{530, layout_.y0 + 4, 79, 19};
  if (CDibImage* p = Picture("wait" + std::to_string(step.picture) + ".bmp")) p->Draw(back_, r.x, r.y);
  Present(r);
}

// --- commands ------------------------------------------------------------------------------------

void CMainFrame::OnCommand(int id) {
  using namespace main_cmd;
  if (id >= kFunctionKey0 && id <= kFunctionKey0 + 9) {
    if (MissionInProgress()) region_->FunctionKey(id - kFunctionKey0);
  } else if (id >= kAnswerButton0 && id <= kAnswerButton0 + 5) {
    if (MissionInProgress()) region_->AnswerButton(id - kAnswerButton0);
  } else if (id >= kPadKey0 && id <= kPadKey0 + 11) {
    if (MissionInProgress()) PadKey(id - kPadKey0);
  } else if (id == kOperationsMenu || id == kComputerMenu) {
    if (!MissionInProgress()) return;
    const int which = id == kOperationsMenu ? 0 : 1;
    region_->OpenFunctionMenu(which);
    DisableCommandButtons();
    openMenu_ = which;
    menu_.Open(this, plat::Point{which == 0 ? 12 : 172, layout_.y0 + 29},
               Picture(which == 0 ? "opmenu1.bmp" : "comenu1.bmp"),
               Picture(which == 0 ? "opmenu2.bmp" : "comenu3.bmp"),
               Picture(which == 0 ? "opmenu3.bmp" : "comenu2.bmp"), this);
    // Every click goes to the menu while it is open: one outside its rows
    // closes it without a command.
    menu_.SetCapture();
    Transcript(which == 0 ? "menu: Operation Functions" : "menu: Computer Functions");
  } else if (id >= kMenuRow0 && id <= kMenuRow0 + 9) {
    const int which = openMenu_;
    ClosePopupMenu();
    if (which < 0) return;
    const int row = id - kMenuRow0;
    const int key = kMenuKeys[which][row][0];
    region_->CloseFunctionMenu(false);
    if (key < 0) {
      OnClose();
      return;
    }
    region_->FunctionKey(key, kMenuKeys[which][row][1]);
  } else if (id == kMenuOutside) {
    ClosePopupMenu();
    region_->CloseFunctionMenu(false);
  } else if (id >= kSystemButton0 && id <= kSystemButton0 + 13) {
    if (MissionInProgress()) region_->SystemButton(kSystemButtons[id - kSystemButton0].system);
  } else if (id == front_cmd::kStartLogon) {
    front_->StartLogon();
  } else if (id == front_cmd::kLogonEnter) {
    front_->LogonEnter();
  } else if (id == front_cmd::kRunMenuItem) {
    if (front_->RunMenuItem() == CFrontEnd::kItemExit) OnClose();
  } else if (id == front_cmd::kStartNewMission) {
    NewMission();
  } else if (id == front_cmd::kResumeSavedMission) {
    ResumeMission();
  } else if (id == kAfterMove) {
    if (MissionInProgress()) bridge_->AfterMove();
  } else if (id == kBeginMission) {
    BeginMission();
  } else if (id == kMissionEnded) {
    MissionEnded();
  } else if (id == kMissionStopped) {
    MissionStopped();
  }
}

void CMainFrame::CloseReportPanel() {
  if (openMenu_ < 0) return;
  ClosePopupMenu();
  region_->CloseFunctionMenu(false);
}

void CMainFrame::ClosePopupMenu() {
  if (menu_.IsCreated()) {
    menu_.ReleaseCapture();
    menu_.Close();
  }
  openMenu_ = -1;
  SetFocus();
}

void CMainFrame::NewMission() {
  PaintBlack();
  back_.Fill(plat::Rgb(232, 232, 32));
  PaintBridgeBackground();
  CRegion& r = *region_;
  const GameOptions options = front_->Career().Options();
  r.options = options;
  r.mission.options = options;
  r.StartMission(front_->NewMissionLevel(), front_->NewMissionKillQuota(),
                 front_->NewMissionDeadline(), front_->NewMissionRegionName(),
                 front_->NewMissionShipName(), front_->NewMissionSerial());
  r.playerIndex = front_->PlayerIndex();
  r.saveName.clear();
  PostCommand(main_cmd::kBeginMission);
}

void CMainFrame::PaintBridgeBackground() {
  bridge_->RestoreBackground(plat::Rect{0, 0, back_.Width(), back_.Height()});
  // In a window the picture starts 38 rows down and ends 38 rows short of
  // the back buffer; our window is as tall in both modes, so the strip
  // below it is painted black rather than left in the fill colour.
  const int below = back_.Height() - layout_.backgroundSourceRow;
  if (layout_.backgroundSourceRow > 0)
    plat::FillRect(back_, plat::Rect{0, below, back_.Width(), back_.Height() - below},
                   plat::Rgb(0, 0, 0));
}

void CMainFrame::ResumeMission() {
  CRegion& r = *region_;
  const GameOptions options = front_->Career().Options();
  r.options = options;
  r.mission.options = options;
  if (r.RestoreMission(settings_.gameDir, front_->ChosenSaveName()) != 1) {
    // The file went or is not a mission after all: back to the menu.
    plat::System::Get().MessageBox("That saved mission cannot be read.", "Korvath Deluxe");
    front_->BackToMenu();
    return;
  }
  PaintBlack();
  back_.Fill(plat::Rgb(32, 32, 32));
  PaintBridgeBackground();
  r.playerIndex = front_->PlayerIndex();
  PostCommand(main_cmd::kBeginMission);
}

void CMainFrame::BeginMission() {
  buttonsLocked_ = false;
  CRegion& r = *region_;
  r.state = InProgress;
  r.commandPage = 1;
  r.indicatorState = 1;
  r.indicatorFrame = 0;
  bridge_->DrawBridge();
  Present(back_.Bounds());
  BuildCommandButtons(true);
  bridge_->FirstDisplay();
}

void CMainFrame::ShowLostShipScreens() {
  const int code = region_->mission.endCode;
  if (!ShowsLostShipScreens(code, region_->level)) return;
  const plat::Font* font = fonts_.Get(GameFont::Menu);
  // One black screen; each step adds its lines below the last step's.
  back_.Fill(plat::Rgb(0, 0, 0));
  int y = kLostShipFirstLineY;
  for (const LostShipStep& step : LostShipScreens(code)) {
    for (std::string_view line : step.lines) {
      if (font != nullptr)
        font->DrawInRect(back_, plat::Rect{0, y, kLostShipBandWidth, kLostShipLineHeight}, line,
                         plat::Rgb(255, 255, 255), plat::HAlign::Centre);
      Transcript("screen: " + std::string(line));
      y += kLostShipLineStep;
    }
    Present(back_.Bounds());
    Pause(step.pauseMs);
  }
}

void CMainFrame::MissionEnded() {
  HideAnswerButtons();
  CloseNumericPad();
  hint_.HideHint();
  ShowLostShipScreens();
  region_->MarkFinished();
  PaintBlack();
  front_->ShowMissionReport(*region_);
}

void CMainFrame::MissionStopped() {
  HideAnswerButtons();
  CloseNumericPad();
  hint_.HideHint();
  PaintBlack();
  region_->MarkStopped();
  buttonsLocked_ = true;
  front_->BackToMenu();
}

// --- closing -------------------------------------------------------------------------------------

bool CMainFrame::ConfirmExit() {
  Transcript("exit?");
  return AskExitConfirmation(GetRect(), Picture("exitpop.bmp"), Picture("yesup2.bmp"),
                             Picture("yesdn2.bmp"), Picture("noup2.bmp"), Picture("nodn2.bmp"));
}

void CMainFrame::OnClose() {
  if (!ConfirmExit()) {
    SetFocus();
    return;
  }
  CloseNumericPad();
  plat::System::Get().Quit(0);
}
