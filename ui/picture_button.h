// The picture button every clickable button of the game is made of: two
// faces (up and pressed) drawn stretched to the button's size, an optional
// caption, and an optional hint that the right button asks for.
#pragma once

#include <functional>
#include <string>

#include "media/dib_image.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/window.h"

class CPictureButton : public plat::Window {
 public:
  static constexpr std::size_t kMaxCaption = 31;
  static constexpr std::size_t kMaxHint = 79;
  // Where the hint box goes when it isn't asked to go below the button.
  static constexpr int kHintLineY = 377;

  CPictureButton() = default;

  // The faces are owned elsewhere and must outlive the button.
  void SetFaces(CDibImage* up, CDibImage* pressed);
  // The place reported for the hint box and the size the face is drawn in.
  void SetPlace(int x, int y, int w, int h);
  void SetCaption(const std::string& text, const plat::Font* font);
  void SetHint(const std::string& text, int number);
  void SetHintBelow(bool below);
  // false: the button draws nothing of its own (it still takes clicks).
  void SetVisibleFlag(bool visible);

  // Creates the button as a visible child of parent. A click on it posts id
  // to commandTarget (to the parent when that is null). When no place was
  // set the rectangle becomes the place.
  bool CreateButton(plat::Window* parent, const plat::Rect& rect, int id,
                    plat::Window* commandTarget);
  // Enables or disables the button and redraws it (a disabled button shows
  // its up face).
  void EnableButton(bool enabled);

  int Id() const { return id_; }
  int Number() const { return number_; }
  bool HasHint() const { return hasHint_; }
  const std::string& HintText() const { return hint_; }
  const std::string& Caption() const { return caption_; }
  bool HasCaption() const { return hasCaption_; }
  bool VisibleFlag() const { return visibleFlag_; }
  plat::Rect Place() const { return plat::Rect{x_, y_, w_, h_}; }
  // True while the left button is held down on it.
  bool IsSelected() const { return selected_; }
  // Where the hint box of this button goes (left edge at x).
  plat::Point HintPlace() const;

  // Draws the button as it looks in the given state with the item's top left
  // corner at (x0, y0): the pressed face when selected (never when
  // disabled), the caption one pixel right and down when pressed. Draws
  // nothing when the visible flag is 0.
  void DrawButton(plat::Surface& dc, int x0, int y0, bool selected, bool disabled) const;

  // Key-downs while the button has the focus go here, so the function keys
  // keep working. Returns whether the key was used.
  std::function<bool(int key, unsigned mods)> keyForward;
  // The pointer moved over the button; the button's number.
  std::function<void(int number)> onPointerOver;
  // The right button was pressed on a button that has a hint.
  std::function<void(CPictureButton&)> onHintRequest;

 protected:
  void OnPaint(plat::Surface& canvas) override;
  bool OnKeyDown(int key, unsigned mods) override;
  void OnMouseDown(plat::MouseButton button, plat::Point p) override;
  void OnMouseUp(plat::MouseButton button, plat::Point p) override;
  void OnMouseMove(plat::Point p) override;

 private:
  bool Inside(plat::Point p) const;
  void SetSelected(bool selected);

  CDibImage* up_ = nullptr;
  CDibImage* pressed_ = nullptr;
  int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
  bool placeSet_ = false;
  bool hasCaption_ = false;
  std::string caption_;
  const plat::Font* captionFont_ = nullptr;
  bool hasHint_ = false;
  int number_ = 0;
  std::string hint_;
  bool hintBelow_ = false;
  bool visibleFlag_ = true;

  int id_ = 0;
  plat::Window* commandTarget_ = nullptr;
  bool tracking_ = false;  // the left button went down on us and is still held
  bool selected_ = false;
};
