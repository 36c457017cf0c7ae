// The small white box with a red edge that explains a button, and that also
// carries the pointer labels of the bridge. Only one exists at a time.
#pragma once

#include <functional>
#include <string>

#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/window.h"

// Where the box goes for text of the given size: width = text width + 6,
// height = text height + 2; anchor 0 centres it on x, 1 puts its left edge
// at x, 2 its right edge; a box that would end right of x = 632 is moved
// left so that it ends there.
plat::Rect HintBoxRect(int x, int y, int textWidth, int textHeight, int anchor);

class CHintBox : public plat::Window {
 public:
  static constexpr int kRightLimit = 632;
  static constexpr std::size_t kMaxText = 79;

  // Shows text in a box, a child of parent, removing the box shown before.
  void ShowHint(plat::Window* parent, int x, int y, const std::string& text, int anchor,
                const plat::Font* font);
  void HideHint();
  bool IsShown() const { return IsCreated(); }
  const std::string& HintText() const { return text_; }

  // Draws the box as it looks, filling (l, t, w, h) of dc.
  static void DrawHintBox(plat::Surface& dc, const plat::Rect& box, const std::string& text,
                          const plat::Font* font);

  // The box took itself away because the pointer moved onto it.
  std::function<void()> onRemovedByPointer;

 protected:
  void OnPaint(plat::Surface& canvas) override;
  void OnMouseMove(plat::Point p) override;

 private:
  std::string text_;
  const plat::Font* font_ = nullptr;
};
