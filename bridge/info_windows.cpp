/*
 * Opens the three modal information windows, each centred on the main window. Every Run function
 * first passes its text lines to ReportControlText. It then builds a CInfoWindow whose paint
 * callback draws the content, opens it, and blocks in RunModal until the window's close rule ends
 * it with kExitId. The object panel gets its exit button only after the window exists. If the
 * platform is not initialised, nothing is done; if the window cannot be created, no window runs.
 */
#include "bridge/info_windows.h"

#include <functional>
#include <string>

#include "bridge/panel_drawing.h"
#include "core/region.h"
#include "platform/colour.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "platform/window.h"
#include "ui/centred_popup.h"
#include "ui/controls_transcript.h"
#include "ui/picture_button.h"

namespace {

// The one id both the exit button's command and every EndModal call use.
constexpr int kExitId = 1;
constexpr plat::Colour kLightGrey = plat::Rgb(192, 192, 192);

// Picks which input ends the modal loop; OnKeyDown and OnMouseDown test it.
enum class CloseRule {
  ExitButton,  // the exit button, Enter or Escape
  Anything,    // any left press in the window, any key
};

// A modal window showing one drawn picture.
class CInfoWindow : public plat::Window {
 public:
  CInfoWindow(CloseRule rule, std::function<void(plat::Surface&)> draw)
      : rule_(rule), draw_(std::move(draw)) {}

  bool Open(const plat::Rect& mainWindow, int w, int h) {
    return Create(plat::WindowKind::Popup, plat::System::Get().TopLevel(),
                  CentredOn(mainWindow, w, h));
  }

  // The button takes its size from the up face, so a null face gives a 0 by 0 button. It stands
  // kPanelExitInset in from the right and bottom edges: on a 400 by 300 picture, a 40 by 20 face
  // lands at (334, 254).
  void AddExitButton(CDibImage* up, CDibImage* down) {
    const int bw = up != nullptr ? up->GetWidth() : 0;
    const int bh = up != nullptr ? up->GetHeight() : 0;
    exit_.SetFaces(up, down);
    exit_.SetPlace(0, 0, bw, bh);
    exit_.CreateButton(
        this, plat::Rect{Width() - kPanelExitInset - bw, Height() - kPanelExitInset - bh, bw, bh},
        kExitId, this);
    // Keys the button receives go to the window's own OnKeyDown, so Enter and Escape close the
    // panel there too.
    exit_.keyForward = [this](int key, unsigned mods) { return OnKeyDown(key, mods); };
  }

 protected:
  void OnPaint(plat::Surface& canvas) override {
    if (draw_) draw_(canvas);
  }
  // Under ExitButton, any key other than Enter or Escape returns false, unhandled; under Anything,
  // every key closes.
  bool OnKeyDown(int key, unsigned) override {
    if (rule_ == CloseRule::ExitButton && key != plat::key::Enter && key != plat::key::Escape)
      return false;
    EndModal(kExitId);
    return true;
  }
  // The object panel ignores mouse presses, so only its button, Enter or Escape end it.
  void OnMouseDown(plat::MouseButton button, plat::Point) override {
    if (rule_ == CloseRule::Anything && button == plat::MouseButton::Left) EndModal(kExitId);
  }
  void OnCommand(int id) override {
    if (id == kExitId) EndModal(kExitId);
  }

 private:
  CloseRule rule_;
  std::function<void(plat::Surface&)> draw_;
  CPictureButton exit_;
};

// Without a picture the window falls back to the vessel list's fixed size.
int WidthOf(const CDibImage* picture) {
  return picture != nullptr ? picture->GetWidth() : kVesselListWidth;
}
int HeightOf(const CDibImage* picture) {
  return picture != nullptr ? picture->GetHeight() : kVesselListHeight;
}

}  // namespace

void RunObjectPanel(const plat::Rect& mainWindow, CDibImage* picture, CDibImage* exitUp,
                    CDibImage* exitDown, const ObjectPanelText& text, const plat::Font& f8) {
  if (!plat::System::IsInitialised()) return;
  for (const std::string& line : text.lines) ReportControlText("panel", line);
  // The callback holds picture, text and f8 by reference; this is sound only because RunModal
  // blocks until the window closes inside this call.
  CInfoWindow window(CloseRule::ExitButton,
                     [&](plat::Surface& canvas) { DrawObjectPanel(canvas, picture, text, f8); });
  if (!window.Open(mainWindow, WidthOf(picture), HeightOf(picture))) return;
  // Added after Open because the button's position reads the window's Width() and Height().
  window.AddExitButton(exitUp, exitDown);
  window.RunModal();
}

void RunQuadrantPanel(const plat::Rect& mainWindow, CDibImage* picture, const CRegion& region,
                      int row, int col, CMissionPictures& pictures, const plat::Font& f7,
                      const plat::Font& f1) {
  if (!plat::System::IsInitialised()) return;
  ReportControlText("panel", QuadrantPanelTitle(row, col));
  for (const QuadrantSummaryLine& line : region.QuadrantSummaryLines(row, col))
    if (!line.text.empty()) ReportControlText("panel", line.text);
  CInfoWindow window(CloseRule::Anything, [&](plat::Surface& canvas) {
    DrawQuadrantPanel(canvas, picture, region, row, col, pictures, f7, f1);
  });
  if (!window.Open(mainWindow, WidthOf(picture), HeightOf(picture))) return;
  window.RunModal();
}

void RunVesselList(const plat::Rect& mainWindow, const CRegion& region, int row, int col,
                   const plat::Font& f8) {
  if (!plat::System::IsInitialised()) return;
  ReportControlText("panel", QuadrantPanelTitle(row, col));
  for (const VesselRow& v : QuadrantVesselRows(region, row, col)) {
    ReportControlText(
        "panel", v.classWord + " " + v.slot + " " + v.power + " " + v.torpedoes + " " + v.orders);
  }
  CInfoWindow window(CloseRule::Anything, [&](plat::Surface& canvas) {
    // The vessel list has no picture, so each paint first fills the whole window grey.
    canvas.Fill(kLightGrey);
    DrawQuadrantVessels(canvas, region, row, col, f8);
  });
  if (!window.Open(mainWindow, kVesselListWidth, kVesselListHeight)) return;
  window.RunModal();
}
