/*
 * Window is the base class for everything on screen. Create registers a window in the System's
 * WindowTree, and Destroy removes it together with every window parented to it. The focus,
 * capture, timer, posted-command and modal-stack methods edit the tree's shared state, and
 * System's dispatch loop calls the virtual On* handlers. Apart from OnClose, the handlers do
 * nothing by default. Setting invalid_ asks DispatchOne to repaint, and the canvas gets its size
 * only on first use. RunModal runs a nested dispatch loop until EndModal is called.
 */
#include "platform/window.h"

#include <algorithm>

#include "platform/system.h"
#include "window_tree.h"

namespace plat {

// Null means there is no platform, and each caller then does nothing.
WindowTree* Window::Tree() {
  if (!System::IsInitialised()) return nullptr;
  return System::Get().tree_.get();
}

Window::Window() = default;

// Called from here, Destroy runs Window::OnDestroy and not an override, because the derived part
// has already been destroyed.
Window::~Window() { Destroy(); }

// Create fails without a platform, on a second call, for a child without a live parent, or for a
// second top-level window. A pop-up without a parent is parented to the top window. A top-level
// window takes the configured size and ignores rect. A rising order_ stacks newer windows above
// older ones. The window starts hidden and not invalid; Show marks it for painting.
bool Window::Create(WindowKind kind, Window* parent, const Rect& rect) {
  WindowTree* t = Tree();
  if (t == nullptr || created_) return false;
  if (kind == WindowKind::Child && (parent == nullptr || !t->Alive(parent))) return false;
  if (kind == WindowKind::TopLevel && t->top != nullptr) return false;
  kind_ = kind;
  parent_ = kind == WindowKind::TopLevel ? nullptr : (parent != nullptr ? parent : t->top);
  rect_ = rect;
  if (kind == WindowKind::TopLevel) {
    const Config& c = System::Get().GetConfig();
    rect_ = Rect{0, 0, c.width, c.height};
  }
  rect_.w = std::max(rect_.w, 0);
  rect_.h = std::max(rect_.h, 0);
  canvas_ = Surface();
  canvasSized_ = false;
  visible_ = false;
  enabled_ = true;
  invalid_ = false;
  order_ = t->nextOrder++;
  created_ = true;
  t->windows.push_back(this);
  if (kind == WindowKind::TopLevel) {
    t->top = this;
    if (t->focus == nullptr) t->focus = this;
  }
  return true;
}

void Window::Destroy() {
  if (!created_) return;
  WindowTree* t = Tree();
  if (t == nullptr) {
    created_ = false;
    return;
  }
  // OnDestroy runs while the children still exist. The owned list is copied first because each
  // child's Destroy erases it from the window list.
  OnDestroy();
  // Children (and pop-ups owned by this window) go with it.
  std::vector<Window*> owned;
  for (Window* w : t->windows) {
    if (w->parent_ == this) owned.push_back(w);
  }
  for (Window* w : owned) w->Destroy();
  created_ = false;
  visible_ = false;
  System::Get().ForgetWindow(this);
}

// Only Child windows depend on their parents being visible; pop-ups and the top window go by their
// own flag.
bool Window::IsShowing() const {
  if (!created_ || !visible_) return false;
  if (kind_ == WindowKind::Child && parent_ != nullptr) return parent_->IsShowing();
  return true;
}

void Window::Show(bool visible) {
  if (!created_ || visible_ == visible) return;
  visible_ = visible;
  if (visible) invalid_ = true;
}

// Re-enabling does not give the focus back.
void Window::Enable(bool enabled) {
  if (!created_) return;
  enabled_ = enabled;
  WindowTree* t = Tree();
  if (!enabled && t != nullptr && t->focus != nullptr && t->IsInside(t->focus, this) &&
      this != t->top) {
    // A disabled window cannot keep the focus; it goes back to the top.
    if (t->top != nullptr) t->top->SetFocus();
  }
}

// Moving without resizing does not invalidate. On a resize, a canvas that already has a size keeps
// its old pixels at the top left.
void Window::Move(const Rect& rect) {
  if (!created_ || kind_ == WindowKind::TopLevel) return;
  Rect r = rect;
  r.w = std::max(r.w, 0);
  r.h = std::max(r.h, 0);
  if (r.w != rect_.w || r.h != rect_.h) {
    if (canvasSized_) {
      Surface old = std::move(canvas_);
      canvas_.Resize(r.w, r.h);
      Blit(canvas_, 0, 0, old.Width(), old.Height(), old, 0, 0);
    }
    invalid_ = true;
  }
  rect_ = r;
}

// A fresh order_ puts the window above its siblings. A pop-up raised during a modal also counts as
// belonging to that modal.
void Window::BringToTop() {
  if (WindowTree* t = Tree(); t != nullptr && created_) { order_ = t->nextOrder++; }
}

void Window::SetText(const std::string& text) {
  text_ = text;
  if (kind_ == WindowKind::TopLevel && created_) System::Get().SetTitle(text);
}

// The canvas is sized on first use, so windows that are never painted cost no pixels.
Surface& Window::SizedCanvas() const {
  if (!canvasSized_) {
    canvas_.Resize(rect_.w, rect_.h);
    canvasSized_ = true;
  }
  return canvas_;
}

void Window::Invalidate() {
  if (created_) invalid_ = true;
}

void Window::RedrawNow() {
  if (!created_) return;
  invalid_ = false;
  // invalid_ is cleared even when painting is skipped.
  if (PaintedOnlyForFrames() && !System::Get().FramesWatched()) return;
  OnPaint(Canvas());
}

Point Window::ClientToScreen(Point p) const {
  WindowTree* t = Tree();
  if (t == nullptr) return p;
  Point o = t->Origin(this);
  return Point{p.x + o.x, p.y + o.y};
}

Point Window::ScreenToClient(Point p) const {
  WindowTree* t = Tree();
  if (t == nullptr) return p;
  Point o = t->Origin(this);
  return Point{p.x - o.x, p.y - o.y};
}

// The old window is told first. If its OnFocus moves the focus elsewhere, this window is not told
// that it gained it.
void Window::SetFocus() {
  WindowTree* t = Tree();
  if (t == nullptr || !created_ || t->focus == this) return;
  Window* old = t->focus;
  t->focus = this;
  if (old != nullptr && t->Alive(old)) old->OnFocus(false);
  if (t->focus == this) OnFocus(true);
}

bool Window::HasFocus() const {
  WindowTree* t = Tree();
  return t != nullptr && t->focus == this;
}

void Window::SetCapture() {
  if (WindowTree* t = Tree(); t != nullptr && created_) t->capture = this;
}

void Window::ReleaseCapture() {
  if (WindowTree* t = Tree(); t != nullptr && t->capture == this) t->capture = nullptr;
}

// Setting an existing id again replaces its period and restarts the countdown. A period below 1 ms
// becomes 1.
void Window::SetTimer(int id, int periodMs) {
  WindowTree* t = Tree();
  if (t == nullptr || !created_) return;
  periodMs = std::max(periodMs, 1);
  std::uint64_t due = System::Get().Ticks() + static_cast<std::uint64_t>(periodMs);
  for (auto& tm : t->timers) {
    if (tm.window == this && tm.id == id) {
      tm.period = periodMs;
      tm.due = due;
      return;
    }
  }
  t->timers.push_back({this, id, periodMs, due});
}

void Window::KillTimer(int id) {
  WindowTree* t = Tree();
  if (t == nullptr) return;
  std::erase_if(t->timers,
                [&](const WindowTree::Timer& tm) { return tm.window == this && tm.id == id; });
}

// Delivered by a later DispatchOne, ahead of input and in posting order. It is dropped if the
// window is destroyed first.
void Window::PostCommand(int id) {
  WindowTree* t = Tree();
  if (t == nullptr || !created_) return;
  t->posted.push_back({this, id});
}

// The loop ends on EndModal, on destruction of this window, or on Quit. It returns -1 if there is
// no platform, the window is not created, or a quit came before EndModal. Focus moves into the
// dialog unless it is already inside, and afterwards goes back to the old window if that window is
// still alive.
int Window::RunModal() {
  WindowTree* t = Tree();
  if (t == nullptr || !created_) return -1;
  System& sys = System::Get();
  Show(true);
  t->modal.push_back(this);
  t->modalSerial.push_back(t->nextOrder);
  Window* oldFocus = t->focus;
  if (t->focus == nullptr || !t->IsInside(t->focus, this)) SetFocus();
  ++modalDepth_;
  modalEnded_ = false;
  while (!modalEnded_ && created_ && !sys.Quitting()) sys.DispatchOne(true);
  --modalDepth_;
  t->modal.pop_back();
  t->modalSerial.pop_back();
  if (oldFocus != nullptr && t->Alive(oldFocus) && oldFocus != this) oldFocus->SetFocus();
  if (sys.Quitting() && !modalEnded_) return -1;
  modalEnded_ = false;
  return modalResult_;
}

// Only sets flags. RunModal's loop sees them after the current handler returns.
void Window::EndModal(int result) {
  modalResult_ = result;
  modalEnded_ = true;
}

void Window::OnPaint(Surface&) {}
bool Window::OnKeyDown(int, unsigned) { return false; }
void Window::OnMouseDown(MouseButton, Point) {}
void Window::OnMouseUp(MouseButton, Point) {}
void Window::OnMouseMove(Point) {}
void Window::OnMouseLeave() {}
void Window::OnFocus(bool) {}
void Window::OnActivate(bool) {}
void Window::OnTimer(int) {}
void Window::OnCommand(int) {}
// For the top window, Destroy already quits through ForgetWindow, so this Quit(0) keeps any
// earlier code.
void Window::OnClose() {
  Destroy();
  System::Get().Quit(0);
}
void Window::OnDestroy() {}

}  // namespace plat
