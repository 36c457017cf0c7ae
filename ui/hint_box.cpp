/*
 * Shows a short hint in a small bordered child window. ShowHint removes any earlier box, sizes the
 * new one from the font through HintBoxRect and shows it. OnPaint draws it through DrawHintBox,
 * and the first pointer move over the box hides it and calls onRemovedByPointer.
 */
#include "ui/hint_box.h"

#include <array>

#include "platform/colour.h"

namespace {

constexpr plat::Colour kFill = plat::Rgb(255, 255, 255);
constexpr plat::Colour kLightEdge = plat::Rgb(255, 127, 127);
constexpr plat::Colour kDarkEdge = plat::Rgb(191, 0, 0);
constexpr plat::Colour kText = plat::Rgb(0, 0, 0);

template <std::size_t N>
void Polyline(plat::Surface& dc, const std::array<plat::Point, N>& points, plat::Colour c) {
  for (std::size_t i = 1; i < N; ++i) plat::DrawLine(dc, points[i - 1], points[i], c, 1);
}

}  // namespace

plat::Rect HintBoxRect(int x, int y, int textWidth, int textHeight, int anchor) {
  // The box is six pixels wider and two pixels taller than the text.
  const int w = textWidth + 6;
  const int h = textHeight + 2;
  int left = x;  // anchor 1
  // Anchor 0 centres the box on x, anchor 2 ends it at x, and any other value starts it at x. For
  // example, x 100 with text 40 wide and anchor 0 gives width 46 and left 77.
  if (anchor == 0) left = x - w / 2;
  if (anchor == 2) left = x - w;
  // Only the right edge is pulled back within kRightLimit; the left edge is not limited.
  if (left + w > CHintBox::kRightLimit) left = CHintBox::kRightLimit - w;
  return plat::Rect{left, y, w, h};
}

void CHintBox::ShowHint(plat::Window* parent, int x, int y, const std::string& text, int anchor,
                        const plat::Font* font) {
  HideHint();
  // The text is cut to kMaxText characters before it is measured.
  text_ = text.substr(0, kMaxText);
  font_ = font;
  const int tw = font != nullptr ? font->TextWidth(text_) : 0;
  const int th = font != nullptr ? font->Height() : 0;
  // If creation fails, nothing is shown, though the new text and font are kept.
  if (!Create(plat::WindowKind::Child, parent, HintBoxRect(x, y, tw, th, anchor))) return;
  Show();
}

void CHintBox::HideHint() { Destroy(); }

void CHintBox::DrawHintBox(plat::Surface& dc, const plat::Rect& box, const std::string& text,
                           const plat::Font* font) {
  const int l = box.x, t = box.y, w = box.w, h = box.h;
  const int r = l + w, b = t + h;
  plat::FillRect(dc, box, kFill);
  // Light lines trace the top and left edges two pixels thick, and dark lines do the same for the
  // bottom and right.
  Polyline(dc,
           std::array<plat::Point, 7>{
               {{l, t}, {r, t}, {r - 1, t + 1}, {l + 1, t + 1}, {l + 1, b - 1}, {l, b}, {l, t}}},
           kLightEdge);
  Polyline(
      dc,
      std::array<plat::Point, 6>{
          {{l + 1, b}, {r - 1, b}, {r - 1, t + 1}, {r - 2, t + 2}, {r - 2, b - 1}, {l + 1, b - 1}}},
      kDarkEdge);
  if (font != nullptr) {
    font->DrawInRect(dc, plat::Rect{l, t + h / 2 - 8, w, h}, text, kText, plat::HAlign::Centre,
                     plat::VAlign::Centre);
  }
}

void CHintBox::OnPaint(plat::Surface& canvas) {
  DrawHintBox(canvas, canvas.Bounds(), text_, font_);
}

void CHintBox::OnMouseMove(plat::Point) {
  // The box never stands in the way of what the pointer is after.
  HideHint();
  // The box is destroyed before the owner is told, so the callback runs after it is gone.
  if (onRemovedByPointer) onRemovedByPointer();
}
