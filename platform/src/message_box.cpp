// The platform's modal message box: a caption bar, the text, and OK (and
// Cancel) buttons, drawn in the plain grey of the desktop's dialogs.
#include <algorithm>
#include <sstream>
#include <vector>

#include "platform/font.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "platform/window.h"

namespace plat {

namespace {

constexpr Colour kFace = Rgb(192, 192, 192);
constexpr Colour kLight = Rgb(255, 255, 255);
constexpr Colour kShadow = Rgb(128, 128, 128);
constexpr Colour kDark = Rgb(0, 0, 0);
constexpr Colour kCaption = Rgb(0, 0, 128);
// Layout in pixels. Open and OnPaint both use these values, so the window's size and its drawing
// agree.
constexpr int kCaptionHeight = 20;
constexpr int kButtonW = 75;
constexpr int kButtonH = 23;
constexpr int kLineGap = 2;

// Splits at newlines with getline, so a trailing newline adds no empty line ("a\nb\n" gives two
// lines). Empty text still gives one empty line, which keeps room for one row.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  if (lines.empty()) lines.emplace_back();
  return lines;
}

// Draws a two-pixel edge. Raised puts white on the outer top and left, black on the outer bottom
// and right, and grey just inside those. Sunken swaps white and black and paints the inner edge in
// the face colour, which hides it.
void Bevel(Surface& s, const Rect& r, bool raised) {
  FillRect(s, Rect{r.x, r.y, r.w, 1}, raised ? kLight : kDark);
  FillRect(s, Rect{r.x, r.y, 1, r.h}, raised ? kLight : kDark);
  FillRect(s, Rect{r.x, r.Bottom() - 1, r.w, 1}, raised ? kDark : kLight);
  FillRect(s, Rect{r.Right() - 1, r.y, 1, r.h}, raised ? kDark : kLight);
  FillRect(s, Rect{r.x + 1, r.Bottom() - 2, r.w - 2, 1}, raised ? kShadow : kFace);
  FillRect(s, Rect{r.Right() - 2, r.y + 1, 1, r.h - 2}, raised ? kShadow : kFace);
}

class MessageBoxWindow final : public Window {
 public:
  MessageBoxWindow(const std::string& text, const std::string& caption, MessageBoxButtons buttons)
      : lines_(SplitLines(text)), caption_(caption), buttons_(buttons) {
    // Either font may be null. Every use checks for that, falling back to a 16-pixel line and no
    // caption width.
    font_ = Font::Create("Arial", 15, 400);
    bold_ = Font::Create("Arial", 15, 700);
  }

  bool Open() {
    const Config& c = System::Get().GetConfig();
    int textW = 0;
    int lineH = font_ ? font_->Height() + kLineGap : 16;
    for (const std::string& l : lines_) textW = std::max(textW, font_ ? font_->TextWidth(l) : 0);
    int captionW = bold_ ? bold_->TextWidth(caption_) + 24 : 0;
    int buttonsW = buttons_ == MessageBoxButtons::Ok ? kButtonW : 2 * kButtonW + 10;
    // The width is the largest need: text plus 20 pixels each side, caption plus 24, buttons plus
    // 40, or at least 200, then no wider than the screen. For example, 300-pixel text with a short
    // caption gives 340.
    int w = std::clamp(std::max({textW + 40, captionW, buttonsW + 40, 200}), 0, c.width);
    // For two lines with a 15-pixel font (line height 17): 20 + 16 + 34 + 16 + 23 + 12 = 121.
    int h = kCaptionHeight + 16 + static_cast<int>(lines_.size()) * lineH + 16 + kButtonH + 12;
    h = std::min(h, c.height);
    if (!Create(WindowKind::Popup, nullptr, Rect{(c.width - w) / 2, (c.height - h) / 2, w, h}))
      return false;
    // The buttons sit 12 pixels above the bottom edge. Two buttons leave a 10-pixel gap centred on
    // the middle column.
    int by = h - 12 - kButtonH;
    if (buttons_ == MessageBoxButtons::Ok) {
      ok_ = Rect{(w - kButtonW) / 2, by, kButtonW, kButtonH};
    } else {
      ok_ = Rect{w / 2 - 5 - kButtonW, by, kButtonW, kButtonH};
      cancel_ = Rect{w / 2 + 5, by, kButtonW, kButtonH};
    }
    BringToTop();
    RedrawNow();
    return true;
  }

 protected:
  void OnPaint(Surface& s) override {
    Rect all = s.Bounds();
    FillRect(s, all, kFace);
    Bevel(s, all, true);
    // Inset by 3 pixels, so a one-pixel line of face grey separates the caption bar from the
    // two-pixel bevel.
    FillRect(s, Rect{3, 3, all.w - 6, kCaptionHeight - 2}, kCaption);
    if (bold_) {
      bold_->DrawInRect(s, Rect{8, 3, all.w - 16, kCaptionHeight - 2}, caption_, kLight,
                        HAlign::Left, VAlign::Centre);
    }
    if (font_) {
      int lineH = font_->Height() + kLineGap;
      int y = kCaptionHeight + 16;
      for (const std::string& l : lines_) {
        font_->DrawInRect(s, Rect{20, y, all.w - 40, lineH}, l, kDark, HAlign::Left, VAlign::Top);
        y += lineH;
      }
    }
    DrawButton(s, ok_, "OK", pressed_ == kIdOk);
    if (buttons_ == MessageBoxButtons::OkCancel) {
      DrawButton(s, cancel_, "Cancel", pressed_ == kIdCancel);
    }
  }

  bool OnKeyDown(int k, unsigned) override {
    if (k == key::Enter || k == key::Space) {
      EndModal(kIdOk);
      return true;
    }
    if (k == key::Escape) {
      // With only an OK button, Escape also answers OK.
      EndModal(buttons_ == MessageBoxButtons::Ok ? kIdOk : kIdCancel);
      return true;
    }
    return true;  // a dialog swallows every other key
  }

  void OnMouseDown(MouseButton b, Point p) override {
    if (b != MouseButton::Left) return;
    pressed_ = ButtonAt(p);
    if (pressed_ != 0) {
      SetCapture();
      RedrawNow();
    }
  }

  void OnMouseUp(MouseButton b, Point p) override {
    if (b != MouseButton::Left || pressed_ == 0) return;
    ReleaseCapture();
    int was = pressed_;
    pressed_ = 0;
    RedrawNow();
    // Only a release over the same button that was pressed gives an answer. Releasing anywhere
    // else just lifts the button.
    if (ButtonAt(p) == was) EndModal(was);
  }

 private:
  int ButtonAt(Point p) const {
    if (ok_.Contains(p)) return kIdOk;
    if (buttons_ == MessageBoxButtons::OkCancel && cancel_.Contains(p)) return kIdCancel;
    return 0;
  }

  void DrawButton(Surface& s, const Rect& r, const char* label, bool down) const {
    FillRect(s, r, kFace);
    Bevel(s, r, !down);
    if (font_) {
      Rect box = r;
      // The label moves one pixel down and right while the button is sunken.
      if (down) {
        box.x += 1;
        box.y += 1;
      }
      font_->DrawInRect(s, box, label, kDark, HAlign::Centre, VAlign::Centre);
    }
  }

  std::vector<std::string> lines_;
  std::string caption_;
  MessageBoxButtons buttons_;
  std::unique_ptr<Font> font_;
  std::unique_ptr<Font> bold_;
  Rect ok_;
  Rect cancel_;
  // The id of the button held down with the left mouse button, or 0 when none is.
  int pressed_ = 0;
};

}  // namespace

int System::MessageBox(const std::string& text, const std::string& caption,
                       MessageBoxButtons buttons) {
  MessageBoxWindow box(text, caption, buttons);
  if (!box.Open()) return kIdCancel;
  int r = box.RunModal();
  box.Destroy();
  // Any other result of the modal loop counts as Cancel, as does a box that could not open.
  if (r != kIdOk && r != kIdCancel) r = kIdCancel;
  return r;
}

}  // namespace plat
