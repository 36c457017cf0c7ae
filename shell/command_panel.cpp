/*
 * Builds and drives the bridge's controls: picture buttons for the weapons and the two function
 * menus, the system buttons whose faces follow each system's damage, answer buttons, the numeric
 * pad, the popup menus, the course dial and the hint box. Positions come from constant tables,
 * with vertical places offset by the layout's y0 read at each call. Command buttons are created on
 * the first BuildCommandButtons and answer buttons on the first ShowAnswerButton; later calls only
 * move, enable, show or hide them, and the created, enabled and locked flags make calls before
 * creation do nothing to the controls. Menu opens, choices and closes are passed to the region,
 * and shown answers and menus to the transcript callback.
 */
#include "shell/command_panel.h"

#include <string_view>

#include "core/ship_systems.h"
#include "core/world_types.h"
#include "ui/course_dial.h"

namespace {

using namespace main_cmd;

// The weapon buttons run a function key of the first page; the other two
// open the function menus. y is counted down from the panel's top (y0).
struct GroupButton {
  // x is measured from the window's left edge, dy down from y0; command is the id the button is
  // created with.
  int x, dy, w, h, command;
  const char* up;
  const char* down;
  const char* hint;
};
// The index into this table is also the button's slot in groups_ and its hint number; the first
// three entries are the weapon buttons on function keys 0, 6 and 7.
constexpr GroupButton kGroupButtonTable[kGroupButtons] = {
    {330, 3, 60, 24, kFunctionKey0 + 0, "targup.bmp", "targdn.bmp", "Target Calculator"},
    {395, 3, 60, 24, kFunctionKey0 + 6, "torpup.bmp", "torpdn.bmp", "Torpedo Control"},
    {460, 3, 60, 24, kFunctionKey0 + 7, "phasup.bmp", "phasdn.bmp", "Phaser Control"},
    {11, 0, 116, 25, kOperationsMenu, "op1.bmp", "op2.bmp", "Operation Functions"},
    {172, 0, 116, 25, kComputerMenu, "compup.bmp", "compdn.bmp", "Computer Functions"},
};

// The system buttons stand in two columns of seven, top to bottom.
struct SystemButtonInfo {
  const char* picture;  // the faces are this, the face number and ".bmp"
  const char* hint;
  int system;
};
// Entry k is system button k, created with command kSystemButton0 + k; its place is column k / 7
// and row k % 7, so the first seven entries fill the left column top to bottom.
constexpr SystemButtonInfo kSystemButtonTable[kSystemButtons] = {
    {"navig", "Navigation Computer", NavigationComputer},
    {"engine", "Main Engines", MainEngines},
    {"auxen", "Aux Engines", AuxiliaryEngines},
    {"srs", "Short Range Sensors", ShortRangeSensors},
    {"lrs", "Long Range Sensors", LongRangeSensors},
    {"shields", "Shield Control", ShieldControl},
    {"torps", "Torpedoes", TorpedoControl},
    {"mines", "Mine Control", MineControl},
    {"tractr", "Tractor Beam", TractorBeam},
    {"transp", "Transporters", Transporters},
    {"plife", "Primary Life Support", PrimaryLifeSupport},
    {"blife", "Backup Life Support", BackupLifeSupport},
    {"comp", "Ship's Computer", MainComputer},
    {"phaser", "Phasers", PhaserControl},
};
constexpr int kSystemButtonsPerColumn = 7;
constexpr int kSystemColumnX[2] = {520, 574};
constexpr int kSystemFirstDy = 31;
constexpr int kSystemRowStep = 27;
constexpr int kSystemButtonW = 48;
constexpr int kSystemButtonH = 24;
// A system button's faces: pressed, beyond repair, repairable, working.
constexpr int kFacePressed = 1;
// A face number becomes part of a file name: the navigation computer when working uses
// "navig4.bmp", and pressed always "navig1.bmp".
constexpr int kFaceBeyondRepair = 2;
constexpr int kFaceRepairable = 3;
constexpr int kFaceWorking = 4;

// The answer buttons are made out of sight; each answer moves one into place.
constexpr int kAnswerW = 67;
constexpr int kAnswerH = 28;
// Answer button i is first made at x = 60 * i, y 0 (button 2 at x 120) and stays hidden and
// disabled until ShowAnswerButton moves it.
constexpr int kAnswerMadeStepX = 60;

// The function menus hang below their buttons.
struct FunctionMenuLook {
  int x;
  const char* picture;
  const char* evenHighlight;
  const char* oddHighlight;
  const char* transcript;
};
// The transcript text is sent each time its menu opens.
constexpr FunctionMenuLook kMenus[kFunctionMenus] = {
    {12, "opmenu1.bmp", "opmenu2.bmp", "opmenu3.bmp", "menu: Operation Functions"},
    {172, "comenu1.bmp", "comenu3.bmp", "comenu2.bmp", "menu: Computer Functions"},
};
// A menu's top is y0 + 29, below the menu buttons, which start at dy 0 and are 25 high.
constexpr int kMenuDy = 29;

// The course dial's corner, below the system buttons.
constexpr int kCourseDialX = 479;
// At y0 + 266 the dial lies below the last system row, which ends at y0 + 31 + 27 * 6 + 24 = y0 +
// 217.
constexpr int kCourseDialDy = 266;

// The hint box's anchor: its left edge at the point given.
constexpr int kHintLeftEdge = 1;

// What each pad key (0..9, BK, OK) is to the bridge.
constexpr char kPadKeys[CNumericPad::kKeys] = {'0', '1', '2', '3', '4', '5',
                                               '6', '7', '8', '9', 'B', 'E'};

}  // namespace

// Only references and the two callbacks are stored and no control is made here, so the window,
// assets, layout and region must outlive the panel.
CCommandPanel::CCommandPanel(plat::Window& window, CFrameAssets& assets, const BridgeLayout& layout,
                             CRegion& region, Transcript transcript, KeyForward keyForward)
    : window_(window),
      assets_(assets),
      layout_(layout),
      region_(region),
      transcript_(std::move(transcript)),
      keyForward_(std::move(keyForward)) {}

// button must be 0..kSystemButtons - 1; it indexes the table without a check.
int CCommandPanel::SystemOfButton(int button) { return kSystemButtonTable[button].system; }

// --- command buttons ---------------------------------------------------------------------

plat::Rect CCommandPanel::GroupButtonRect(int i) const {
  const GroupButton& g = kGroupButtonTable[i];
  return plat::Rect{g.x, layout_.y0 + g.dy, g.w, g.h};
}

// Example: k = 9 gives column 9 / 7 = 1 (x 574) and row 9 % 7 = 2, so y = y0 + 31 + 27 * 2 = y0 +
// 85, a 48 by 24 rectangle.
plat::Rect CCommandPanel::SystemButtonRect(int k) const {
  return plat::Rect{kSystemColumnX[k / kSystemButtonsPerColumn],
                    layout_.y0 + kSystemFirstDy + kSystemRowStep * (k % kSystemButtonsPerColumn),
                    kSystemButtonW, kSystemButtonH};
}

// The lambdas capture this and the button by reference; the buttons live in the panel's arrays, so
// they keep their addresses for the panel's lifetime. Giving each button keyForward lets keys
// pressed while it has the focus still reach the game.
void CCommandPanel::WireButton(CPictureButton& b) {
  b.keyForward = keyForward_;
  b.onHintRequest = [this](CPictureButton& button) { ShowButtonHint(button); };
  // Pointing at another button takes the first one's hint away.
  b.onPointerOver = [this, &b](int) {
    if (hint_.IsShown() && hint_.HintText() != b.HintText()) hint_.HideHint();
  };
}

// Runs once, from BuildCommandButtons. Group buttons get their faces here; system buttons get
// theirs only from RefreshSystemButton, since the face depends on damage. Group hints show below
// their buttons; system hints keep the default place.
void CCommandPanel::CreateCommandButtons() {
  for (int i = 0; i < kGroupButtons; ++i) {
    const GroupButton& g = kGroupButtonTable[i];
    const plat::Rect r = GroupButtonRect(i);
    CPictureButton& b = groups_[static_cast<std::size_t>(i)];
    b.CreateButton(&window_, r, g.command, &window_);
    b.SetFaces(assets_.Picture(g.up), assets_.Picture(g.down));
    b.SetPlace(r.x, r.y, r.w, r.h);
    b.SetHint(g.hint, i);
    b.SetHintBelow(true);
    WireButton(b);
  }
  for (int k = 0; k < kSystemButtons; ++k) {
    const plat::Rect r = SystemButtonRect(k);
    CPictureButton& b = systems_[static_cast<std::size_t>(k)];
    b.CreateButton(&window_, r, kSystemButton0 + k, &window_);
    b.SetPlace(r.x, r.y, r.w, r.h);
    b.SetHint(kSystemButtonTable[k].hint, k);
    WireButton(b);
  }
  buttonsCreated_ = true;
}

void CCommandPanel::ShowButtonHint(CPictureButton& button) {
  // Asking twice for the hint already shown changes nothing.
  if (hint_.IsShown() && hint_.HintText() == button.HintText()) return;
  const plat::Point at = button.HintPlace();
  hint_.ShowHint(&window_, at.x, at.y, button.HintText(), kHintLeftEdge,
                 assets_.Font(GameFont::Hint));
}

// The system's damage value t picks the normal face: 0 is working, up to kRepairableLimit
// repairable, above it beyond repair. For shields with t 0 the faces are "shields4.bmp" and,
// pressed, "shields1.bmp". Invalidate makes the new face drawn.
void CCommandPanel::RefreshSystemButton(int button) {
  const SystemButtonInfo& info = kSystemButtonTable[button];
  const int t = region_.mission.damage[static_cast<std::size_t>(info.system)];
  const int face =
      t == 0 ? kFaceWorking : (t <= kRepairableLimit ? kFaceRepairable : kFaceBeyondRepair);
  CPictureButton& b = systems_[static_cast<std::size_t>(button)];
  b.SetFaces(assets_.Picture(std::string(info.picture) + std::to_string(face) + ".bmp"),
             assets_.Picture(std::string(info.picture) + std::to_string(kFacePressed) + ".bmp"));
  b.Invalidate();
}

// Takes a system, not a button, so every button whose table entry names it is refreshed. Before
// creation nothing happens; BuildCommandButtons sets all faces anyway.
void CCommandPanel::UpdateSystemButton(int system) {
  if (!buttonsCreated_) return;
  for (int k = 0; k < kSystemButtons; ++k)
    if (kSystemButtonTable[k].system == system) RefreshSystemButton(k);
}

// Every button is moved to its rectangle again, so a changed y0 takes effect, and system faces are
// refreshed from current damage. Unlike EnableCommandButtons this does not look at buttonsLocked_:
// buttons are shown even while locked. The focus returns to the main window so keys go there.
void CCommandPanel::BuildCommandButtons(bool enabled) {
  if (!buttonsCreated_) CreateCommandButtons();
  for (int i = 0; i < kGroupButtons; ++i) {
    CPictureButton& b = groups_[static_cast<std::size_t>(i)];
    b.Move(GroupButtonRect(i));
    b.EnableButton(enabled);
    b.Show();
    b.Invalidate();
  }
  for (int k = 0; k < kSystemButtons; ++k) {
    CPictureButton& b = systems_[static_cast<std::size_t>(k)];
    b.Move(SystemButtonRect(k));
    RefreshSystemButton(k);
    b.EnableButton(enabled);
    b.Show();
  }
  buttonsEnabled_ = enabled;
  window_.SetFocus();
}

// The buttons stay in sight, only disabled; the flag is cleared even when no button exists yet.
void CCommandPanel::DisableCommandButtons() {
  if (buttonsCreated_) {
    for (CPictureButton& b : groups_) b.EnableButton(false);
    for (CPictureButton& b : systems_) b.EnableButton(false);
  }
  buttonsEnabled_ = false;
}

// Refused while locked or before creation. The faces are refreshed so they match the damage at the
// time of enabling.
void CCommandPanel::EnableCommandButtons() {
  if (buttonsLocked_ || !buttonsCreated_) return;
  for (CPictureButton& b : groups_) b.EnableButton(true);
  for (CPictureButton& b : systems_) b.EnableButton(true);
  for (int k = 0; k < kSystemButtons; ++k) RefreshSystemButton(k);
  buttonsEnabled_ = true;
}

// The flag is set before the creation check, so a lock made before the buttons exist still blocks
// a later EnableCommandButtons. buttonsLocked_ starts true, so SetCommandButtonsLocked(false) is
// needed before Enable can bring them back.
void CCommandPanel::LockCommandButtons() {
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
  window_.SetFocus();
}

// --- answers -------------------------------------------------------------------------------

void CCommandPanel::ShowAnswerButton(int index, const std::string& label, int x, int y) {
  // An index outside 0..kAnswerButtons - 1 is ignored without a message.
  if (index < 0 || index >= kAnswerButtons) return;
  // All answer buttons are created together on the first call, hidden and disabled, so later calls
  // only reuse them.
  if (!answersCreated_) {
    for (int i = 0; i < kAnswerButtons; ++i) {
      CPictureButton& b = answers_[static_cast<std::size_t>(i)];
      b.CreateButton(&window_, plat::Rect{kAnswerMadeStepX * i, 0, kAnswerW, kAnswerH},
                     kAnswerButton0 + i, &window_);
      b.keyForward = keyForward_;
      b.Show(false);
      b.EnableButton(false);
    }
    answersCreated_ = true;
  }
  CPictureButton& b = answers_[static_cast<std::size_t>(index)];
  // Faces, caption and place are set again on every call, so a button shown before takes the new
  // label cleanly.
  b.SetText(label);
  b.SetFaces(assets_.Picture("butt1.bmp"), assets_.Picture("butt1b.bmp"));
  b.SetPlace(0, 0, kAnswerW, kAnswerH);
  b.SetCaption(label, assets_.Font(GameFont::Caption));
  // x and y are window coordinates; this moves the button from where it was made.
  b.Move(plat::Rect{x, y, kAnswerW, kAnswerH});
  b.EnableButton(true);
  b.Show(true);
  b.Invalidate();
  // These arrays answer AnswerButtonShown and AnswerButtonLabel; the transcript gets a line such
  // as "button 1: Yes".
  answerShown_[static_cast<std::size_t>(index)] = true;
  answerLabel_[static_cast<std::size_t>(index)] = label;
  transcript_("button " + std::to_string(index) + ": " + label);
}

bool CCommandPanel::AnswerButtonShown(int index) const {
  return index >= 0 && index < kAnswerButtons && answerShown_[static_cast<std::size_t>(index)];
}

plat::Rect CCommandPanel::AnswerButtonRect(int index) const {
  // An empty rectangle before the buttons are created or for a bad index.
  if (!answersCreated_ || index < 0 || index >= kAnswerButtons) return {};
  return answers_[static_cast<std::size_t>(index)].GetRect();
}

// HideAnswerButtons clears only the shown flags, so a hidden button still reports its last label.
std::string CCommandPanel::AnswerButtonLabel(int index) const {
  if (index < 0 || index >= kAnswerButtons) return {};
  return answerLabel_[static_cast<std::size_t>(index)];
}

// Before creation nothing happens, not even the focus change.
void CCommandPanel::HideAnswerButtons() {
  if (!answersCreated_) return;
  for (CPictureButton& b : answers_) {
    b.EnableButton(false);
    b.Show(false);
  }
  answerShown_.fill(false);
  window_.SetFocus();
}

// --- the numeric pad ---------------------------------------------------------------------

void CCommandPanel::OpenNumericPad() {
  // Key k gets an up and a down face named "numup" or "numdn" plus PadFaceSuffix(k) plus ".bmp".
  std::array<std::array<CDibImage*, 2>, CNumericPad::kKeys> faces{};
  for (int k = 0; k < CNumericPad::kKeys; ++k) {
    faces[static_cast<std::size_t>(k)] = {assets_.Picture("numup" + PadFaceSuffix(k) + ".bmp"),
                                          assets_.Picture("numdn" + PadFaceSuffix(k) + ".bmp")};
  }
  // The pad covers the view screen, so the message area with the question
  // and the echo stays in sight.
  const plat::Rect view = layout_.SectorView();
  pad_.Open(&window_, plat::Point{view.x, view.y}, assets_.Picture("numup.bmp"), faces, &window_);
  padOpen_ = true;
  window_.SetFocus();
}

// padOpen_ guards the close, so closing twice closes the pad once; the focus goes back to the main
// window either way.
void CCommandPanel::CloseNumericPad() {
  if (padOpen_) pad_.Close();
  padOpen_ = false;
  window_.SetFocus();
}

// k must be 0..kKeys - 1, as it indexes kPadKeys unchecked: 0..9 give the digits, then 'B' and
// 'E'. The OK key closes the pad here, checked with IsCreated rather than padOpen_.
char CCommandPanel::PressPadKey(int k) {
  if (k == CNumericPad::kOkKey) {
    padOpen_ = false;
    if (pad_.IsCreated()) pad_.Close();
  }
  return kPadKeys[k];
}

// --- the function menus -------------------------------------------------------------------

void CCommandPanel::OpenFunctionMenu(int which) {
  // The region hears of the menu first, and the command buttons are disabled while it is open.
  // openMenu_ is set before the menu opens, since ChooseMenuRow reads it.
  region_.OpenFunctionMenu(which);
  DisableCommandButtons();
  openMenu_ = which;
  const FunctionMenuLook& look = kMenus[which];
  menu_.Open(&window_, plat::Point{look.x, layout_.y0 + kMenuDy}, assets_.Picture(look.picture),
             assets_.Picture(look.evenHighlight), assets_.Picture(look.oddHighlight), &window_);
  // Every click goes to the menu while it is open: one outside its rows
  // closes it without a command.
  menu_.SetCapture();
  transcript_(look.transcript);
}

// which is read before ClosePopupMenu resets openMenu_ to -1; a row chosen when no menu was open
// closes nothing further and runs no command.
void CCommandPanel::ChooseMenuRow(int row) {
  const int which = openMenu_;
  ClosePopupMenu();
  if (which < 0) return;
  region_.ChooseMenuItem(which, row);
}

// The popup goes first, then the region is told the menu closed.
void CCommandPanel::CloseFunctionMenu() {
  ClosePopupMenu();
  region_.CloseFunctionMenu(false);
}

// Capture is released before the menu closes. With no menu created only openMenu_ and the focus
// are reset.
void CCommandPanel::ClosePopupMenu() {
  if (menu_.IsCreated()) {
    menu_.ReleaseCapture();
    menu_.Close();
  }
  openMenu_ = -1;
  window_.SetFocus();
}

// --- the course dial and the hint box ---------------------------------------------------------

int CCommandPanel::AskCourse(int initialCourse) {
  // CourseDialOpen() reports true until RunCourseDial returns the chosen course; the returned
  // value is passed straight to the caller.
  courseDialOpen_ = true;
  const int course = RunCourseDial(
      plat::Point{kCourseDialX, layout_.y0 + kCourseDialDy}, assets_.Picture("degrees.bmp"),
      assets_.Picture("okup.bmp"), assets_.Picture("okdn.bmp"), assets_.Picture("canup.bmp"),
      assets_.Picture("candn.bmp"), assets_.Font(GameFont::Quadrant), initialCourse);
  courseDialOpen_ = false;
  window_.SetFocus();
  return course;
}

// Unlike ShowButtonHint this shows the text at the given point even when the same text already
// shows.
void CCommandPanel::ShowPointerLabel(const std::string& text, int x, int y) {
  hint_.ShowHint(&window_, x, y, text, kHintLeftEdge, assets_.Font(GameFont::Hint));
}
