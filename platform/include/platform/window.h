// Windows: the one top-level window and the child and pop-up windows drawn
// inside it.
//
// Every window keeps its own pixels (its canvas). Drawing on a window means
// drawing on its canvas; the screen is made by stacking the visible canvases
// (the top-level window, its children clipped to their parents, then the
// pop-ups above everything) whenever the platform presents a frame. So a
// window never loses what was drawn on it, and a child or pop-up never has
// its parent's drawing bleed over it.
//
// Handlers run on the one thread, in the order the events arrive. Posted
// commands run after the current handler has returned.
#pragma once

#include <string>

#include "platform/event.h"
#include "platform/geometry.h"
#include "platform/surface.h"

namespace plat {

class WindowTree;

enum class WindowKind {
  TopLevel,  // the program's main window; its client area is the screen
  Child,     // placed in its parent's client area and clipped to it
  Popup,     // placed in top-level coordinates, above all children
};

class Window {
 public:
  Window();
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Creates the window, hidden. The rectangle of a child is in its parent's
  // client coordinates; that of a pop-up in the top-level window's. A
  // top-level window always has the screen's size; there is only one.
  // Returns false when the window exists already, when a child has no
  // parent, or when a second top-level window is asked for.
  bool Create(WindowKind kind, Window* parent, const Rect& rect);
  // Destroys the window and its children (OnDestroy runs for each).
  void Destroy();
  bool IsCreated() const { return created_; }

  WindowKind Kind() const { return kind_; }
  Window* Parent() const { return parent_; }

  void Show(bool visible = true);
  bool IsVisible() const { return visible_; }
  // True when this window and all its parents are visible.
  bool IsShowing() const;
  void Enable(bool enabled = true);
  bool IsEnabled() const { return enabled_; }
  // Moves and resizes the window. What was drawn stays in the top-left part
  // of a resized canvas; new parts are black.
  void Move(const Rect& rect);
  Rect GetRect() const { return rect_; }
  int Width() const { return rect_.w; }
  int Height() const { return rect_.h; }
  // Raises the window above its siblings (pop-ups: above all pop-ups).
  void BringToTop();

  void SetText(const std::string& text);
  const std::string& Text() const { return text_; }

  // The window's pixels. Whatever is drawn here shows at the next present.
  // A canvas is made (black) the first time it is asked for.
  Surface& Canvas() { return SizedCanvas(); }
  const Surface& Canvas() const { return SizedCanvas(); }

  // Asks for OnPaint at the next quiet moment of the event loop.
  void Invalidate();
  // Runs OnPaint now (see PaintedOnlyForFrames).
  void RedrawNow();

  // Coordinates: client of this window <-> client of the top-level window.
  Point ClientToScreen(Point p) const;
  Point ScreenToClient(Point p) const;

  void SetFocus();
  bool HasFocus() const;
  // While a window holds the capture, every mouse event goes to it.
  void SetCapture();
  void ReleaseCapture();

  // Timers: OnTimer(id) every period milliseconds. A tick is never queued
  // twice: after a long handler only one tick arrives.
  void SetTimer(int id, int periodMs);
  void KillTimer(int id);

  // Runs OnCommand(id) after the current handler has returned.
  void PostCommand(int id);

  // Shows the window and runs a nested event loop until EndModal. Mouse
  // input for windows outside this one (and its children and pop-ups
  // created while it runs) is dropped; keys go to it unless the focus is
  // inside it. Returns the value given to EndModal, or -1 when the program
  // is quitting.
  int RunModal();
  void EndModal(int result);
  bool IsModalRunning() const { return modalDepth_ > 0; }

 protected:
  virtual void OnPaint(Surface& canvas);
  // True for a window whose OnPaint only copies pixels kept elsewhere: while
  // no frame is watched (headless, no screenshot asked for yet) it is not
  // painted and its canvas is never made. The first screenshot paints every
  // window again.
  virtual bool PaintedOnlyForFrames() const { return false; }
  // Returns true when the key was used.
  virtual bool OnKeyDown(int key, unsigned mods);
  virtual void OnMouseDown(MouseButton button, Point p);
  virtual void OnMouseUp(MouseButton button, Point p);
  virtual void OnMouseMove(Point p);
  // The pointer left the window (or went into a window above it).
  virtual void OnMouseLeave();
  virtual void OnFocus(bool gained);
  virtual void OnActivate(bool active);
  virtual void OnTimer(int id);
  virtual void OnCommand(int id);
  // The user asked to close the top-level window. The default destroys the
  // window and ends the program.
  virtual void OnClose();
  virtual void OnDestroy();

 private:
  friend class System;
  friend class WindowTree;
  static WindowTree* Tree();
  Surface& SizedCanvas() const;

  bool created_ = false;
  bool visible_ = false;
  bool enabled_ = true;
  bool invalid_ = false;
  WindowKind kind_ = WindowKind::Child;
  Window* parent_ = nullptr;
  Rect rect_;
  std::string text_;
  mutable Surface canvas_;
  mutable bool canvasSized_ = false;
  int modalDepth_ = 0;
  bool modalEnded_ = false;
  int modalResult_ = 0;
  unsigned long long order_ = 0;  // stacking order among siblings
};

}  // namespace plat
