#include "career/front_panels.h"

#include <algorithm>
#include <utility>

#include "media/dib_image.h"

namespace {

// Panels: left and top in full-screen and windowed mode, and the size.
constexpr plat::Point kSmallFull{256, 110};
constexpr plat::Point kSmallWindowed{253, 83};
constexpr plat::Point kLargeFull{56, 59};
constexpr plat::Point kLargeWindowed{53, 59};
constexpr int kSmallW = 357, kSmallH = 208;
constexpr int kLargeW = 531, kLargeH = 295;

// Where the background picture is read from for back buffer pixel (0, 0):
// the windowed picture is cut to leave room for the window's frame.
constexpr plat::Point kPictureOffsetFull{0, 0};
constexpr plat::Point kPictureOffsetWindowed{2, 28};

FrontColour FrontColourOf(TextColour c) {
  switch (c) {
    case TextColour::White:
      return FrontColour::White;
    case TextColour::Red:
      return FrontColour::Red;
    case TextColour::Yellow:
      return FrontColour::Yellow;
    case TextColour::Green:
      return FrontColour::Green;
    case TextColour::Grey:
      return FrontColour::Grey;
  }
  return FrontColour::White;
}

}  // namespace

void CFrontPanels::Init(bool fullScreen) { fullScreen_ = fullScreen; }

// Made for the first text, so that the panels' pictures are painted while
// the system's font configuration is still being read.
const plat::Font* CFrontPanels::Font() const {
  if (!fontMade_) {
    font_ = plat::Font::Create(kFontFace, kFontHeight, kFontWeight);
    fontMade_ = true;
  }
  return font_.get();
}

plat::Rect CFrontPanels::PanelRect(FrontPanel p) const {
  if (p == FrontPanel::Small) {
    plat::Point at = fullScreen_ ? kSmallFull : kSmallWindowed;
    return plat::Rect{at.x, at.y, kSmallW, kSmallH};
  }
  plat::Point at = fullScreen_ ? kLargeFull : kLargeWindowed;
  return plat::Rect{at.x, at.y, kLargeW, kLargeH};
}

plat::Point CFrontPanels::OnPanel(FrontPanel p, int x, int y) const {
  const plat::Rect panel = PanelRect(p);
  return plat::Point{x - panel.x, y - panel.y};
}

plat::Point CFrontPanels::PictureOffset() const {
  return fullScreen_ ? kPictureOffsetFull : kPictureOffsetWindowed;
}

void CFrontPanels::RestoreBackground(const plat::Rect& area) {
  plat::Surface& back = host_.BackBuffer();
  plat::Rect r = area.Intersect(back.Bounds());
  if (r.Empty()) return;
  const CDibImage* picture = host_.FrontPicture();
  const plat::Surface* source = picture ? picture->DeviceSurface() : nullptr;
  plat::Surface rebuilt;
  if (picture && !source) {
    rebuilt = picture->MakeDeviceBitmap();
    if (!rebuilt.Empty()) source = &rebuilt;
  }
  // Whatever the picture does not cover is black.
  plat::FillRect(back, r, plat::Rgb(0, 0, 0));
  if (source) {
    plat::Point off = PictureOffset();
    plat::Blit(back, r.x, r.y, r.w, r.h, *source, r.x + off.x, r.y + off.y);
  }
  host_.Present(r);
}

void CFrontPanels::PaintBackground() { RestoreBackground(host_.BackBuffer().Bounds()); }

void CFrontPanels::RepaintPanel() {
  RestoreBackground(CurrentPanel());
  // The lines of the last screen may lie outside this panel: it was the
  // other panel, or a line ran past the edge (a long menu item, the report
  // after a justified self-destruction). The new screen must not inherit them.
  if (!written_.Empty()) {
    RestoreBackground(written_);
    written_ = plat::Rect{};
  }
}

void CFrontPanels::SetCentreLimits(int left, int right) {
  centreLeft_ = left;
  centreRight_ = right;
}

int CFrontPanels::TextWidth(std::string_view text) const {
  const plat::Font* font = Font();
  return font != nullptr ? font->TextWidth(text) : 0;
}

plat::Rect CFrontPanels::WriteText(std::string_view text, int column, int row, FrontColour colour,
                                   bool inverse) {
  const plat::Rect panel = CurrentPanel();
  const int width = TextWidth(text);
  int x = column;
  if (column == kCentreOnPanel) {
    x = (panel.w - width) / 2;
  } else if (column == kCentreBetweenLimits) {
    int right = centreRight_ < 0 ? panel.w / 2 : centreRight_;
    x = centreLeft_ + (right - centreLeft_ - width) / 2;
  }
  plat::Rect box{panel.x + x, panel.y + row, width, kLineHeight};
  if (!box.Empty()) {
    written_ = written_.Empty()
                   ? box
                   : plat::Rect::FromEdges(std::min(written_.x, box.x), std::min(written_.y, box.y),
                                           std::max(written_.Right(), box.Right()),
                                           std::max(written_.Bottom(), box.Bottom()));
  }
  plat::Surface& back = host_.BackBuffer();
  plat::Colour ink = ColourOf(colour);
  if (inverse) {
    plat::FillRect(back, box, ink);
    ink = plat::Rgb(0, 0, 0);
  }
  if (const plat::Font* font = Font()) font->Draw(back, box.x, box.y, text, ink);
  host_.Present(box.Intersect(back.Bounds()));
  host_.TextShown(text);
  return box;
}

void CFrontPanels::DrawUnrecorded(int x, int y, std::string_view text, FrontColour colour) {
  if (const plat::Font* font = Font()) font->Draw(host_.BackBuffer(), x, y, text, ColourOf(colour));
}

// --- pictures --------------------------------------------------------------------

int CFrontPanels::LoadPictures(std::shared_ptr<const PackArchive> pack, plat::Surface* dc) {
  // The pictures are made ready for the back buffer they are drawn into.
  return pictures_.Load(std::move(pack), dc != nullptr ? dc : &host_.BackBuffer());
}

void CFrontPanels::DrawMedalPicture(int medal, int centreX, int centreY) {
  if (!MedalLoaded(medal)) return;
  const plat::Rect panel = CurrentPanel();
  plat::Surface& back = host_.BackBuffer();
  const plat::Rect box = pictures_.DrawMedal(back, medal, panel.x + centreX, panel.y + centreY);
  host_.Present(box.Intersect(back.Bounds()));
}

void CFrontPanels::DrawCheckMark(const plat::Rect& box) {
  plat::Surface& back = host_.BackBuffer();
  pictures_.DrawCheck(back, box.x, box.y);
  host_.Present(box.Intersect(back.Bounds()));
}

// --- screen plans ------------------------------------------------------------------

int CFrontPanels::PlanRow(int row) const {
  // Both of these are the last line box inside the panel.
  if (row == kRowClickToContinue || row == kRowPanelBottom) return CurrentPanel().h - kLineHeight;
  return row;
}

void CFrontPanels::DrawScreenPlan(const ScreenPlan& plan) {
  SelectPanel(FrontPanel::Large);
  RepaintPanel();
  SetCentreLimits(0, -1);
  for (const TextLine& line : plan.lines)
    WriteText(line.text, line.column, PlanRow(line.row), FrontColourOf(line.colour), line.inverse);
  const plat::Rect panel = CurrentPanel();
  if (plan.medal >= 0) DrawMedalPicture(plan.medal, panel.w * 3 / 4, panel.h / 2);
  if (plan.sound >= 0) host_.PlaySoundEffect(plan.sound);
}
