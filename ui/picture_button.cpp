/*
 * Draws a picture button from an up and a pressed face stretched to its place size, with an
 * optional caption, and turns a left press and release into a posted command. The setters only
 * store state and invalidate. CreateButton makes the child window and uses its rectangle as the
 * place unless SetPlace came first. A left press captures the mouse and starts tracking, moves
 * toggle the pressed look, and a release inside an enabled button posts id_ to commandTarget_, or
 * to the parent when that is null. A right press hands the button to onHintRequest.
 */
#include "ui/picture_button.h"

#include "platform/colour.h"

namespace {

constexpr plat::Colour kCaptionColour = plat::Rgb(255, 255, 255);

}  // namespace

void CPictureButton::SetFaces(CDibImage* up, CDibImage* pressed) {
  up_ = up;
  pressed_ = pressed;
  Invalidate();
}

void CPictureButton::SetPlace(int x, int y, int w, int h) {
  x_ = x;
  y_ = y;
  w_ = w;
  h_ = h;
  placeSet_ = true;
  Invalidate();
}

void CPictureButton::SetCaption(const std::string& text, const plat::Font* font) {
  // Captions longer than 31 characters are cut to 31; shorter ones are kept whole.
  caption_ = text.substr(0, kMaxCaption);
  captionFont_ = font;
  hasCaption_ = true;
  Invalidate();
}

void CPictureButton::SetHint(const std::string& text, int number) {
  hint_ = text.substr(0, kMaxHint);
  number_ = number;
  // No Invalidate here: DrawButton never draws the hint text.
  hasHint_ = true;
}

void CPictureButton::SetHintBelow(bool below) { hintBelow_ = below; }

void CPictureButton::SetVisibleFlag(bool visible) {
  visibleFlag_ = visible;
  Invalidate();
}

bool CPictureButton::CreateButton(plat::Window* parent, const plat::Rect& rect, int id,
                                  plat::Window* commandTarget) {
  if (!Create(plat::WindowKind::Child, parent, rect)) return false;
  id_ = id;
  commandTarget_ = commandTarget;
  // A place set earlier stays, so only the window takes rect; the numeric pad sets (0, 0, kw, kh)
  // this way.
  if (!placeSet_) {
    x_ = rect.x;
    y_ = rect.y;
    w_ = rect.w;
    h_ = rect.h;
  }
  Show();
  return true;
}

void CPictureButton::EnableButton(bool enabled) {
  Enable(enabled);
  if (!enabled) {
    // A button disabled in the middle of a press forgets the press.
    if (tracking_) ReleaseCapture();
    tracking_ = false;
    selected_ = false;
  }
  Invalidate();
}

plat::Point CPictureButton::HintPlace() const {
  // Place (10, 20, 40, 24) gives (10, 46) when below is set, and (10, 377) otherwise.
  return plat::Point{x_, hintBelow_ ? y_ + h_ + 2 : kHintLineY};
}

void CPictureButton::DrawButton(plat::Surface& dc, int x0, int y0, bool selected,
                                bool disabled) const {
  if (!visibleFlag_) return;
  // A disabled button that is still selected shows its up face.
  const bool pressedLook = selected && !disabled;
  CDibImage* face = pressedLook ? pressed_ : up_;
  const int d = pressedLook ? 1 : 0;
  if (face != nullptr) face->Draw(dc, x0, y0, w_, h_);
  if (hasCaption_ && captionFont_ != nullptr) {
    // For h_ = 24 the caption box starts 4 pixels down, or 5 when pressed.
    const plat::Rect box{x0 + d, y0 + d + h_ / 2 - 8, w_, h_};
    captionFont_->DrawInRect(dc, box, caption_, kCaptionColour, plat::HAlign::Centre,
                             plat::VAlign::Centre);
  }
}

void CPictureButton::OnPaint(plat::Surface& canvas) {
  if (!visibleFlag_) {
    // An invisible button is a hot spot over its parent's picture: let the
    // parent show through instead of a stale or black canvas.
    if (plat::Window* parent = Parent(); parent != nullptr) {
      const plat::Rect r = GetRect();
      // Copies the parent's canvas at the button's rectangle onto the whole button.
      plat::Blit(canvas, 0, 0, r.w, r.h, parent->Canvas(), r.x, r.y);
    }
    return;
  }
  DrawButton(canvas, 0, 0, selected_, !IsEnabled());
}

bool CPictureButton::OnKeyDown(int key, unsigned mods) {
  // With no keyForward set, the key counts as unused.
  return keyForward ? keyForward(key, mods) : false;
}

bool CPictureButton::Inside(plat::Point p) const {
  return plat::Rect{0, 0, Width(), Height()}.Contains(p);
}

void CPictureButton::SetSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  // Redraw at once: the press must show even when the release follows
  // before the event loop gets round to painting.
  RedrawNow();
}

void CPictureButton::OnMouseDown(plat::MouseButton button, plat::Point p) {
  if (button == plat::MouseButton::Right) {
    if (hasHint_ && onHintRequest) onHintRequest(*this);
    return;
  }
  // Only the left button starts a press, and only on an enabled button.
  if (button != plat::MouseButton::Left || !IsEnabled()) return;
  tracking_ = true;
  SetCapture();
  // Capture keeps the release coming to this button even when it lands outside.
  SetSelected(Inside(p));
}

void CPictureButton::OnMouseUp(plat::MouseButton button, plat::Point p) {
  if (button != plat::MouseButton::Left || !tracking_) return;
  tracking_ = false;
  ReleaseCapture();
  SetSelected(false);
  // A release outside the button ends the press without posting anything.
  if (!Inside(p) || !IsEnabled()) return;
  plat::Window* target = commandTarget_ != nullptr ? commandTarget_ : Parent();
  if (target != nullptr) target->PostCommand(id_);
}

void CPictureButton::OnMouseMove(plat::Point p) {
  const bool inside = Inside(p);
  if (tracking_) SetSelected(inside);
  // Fires on every move inside, pressed or not, with number_ (0 until SetHint gives one).
  if (inside && onPointerOver) onPointerOver(number_);
}
