/*
 * Answers questions about the flat window list: which windows are alive, children and pop-ups
 * sorted by stacking order, client origins, which window is under a point, and composing every
 * canvas onto the screen. The tree exists only through parent_ pointers, and order_ sets the
 * stacking. Pop-ups are drawn over, and hit-tested before, the top window and its children.
 */
#include "window_tree.h"

#include <algorithm>

namespace plat {

// A linear search, so each check costs the number of windows.
bool WindowTree::Alive(const Window* w) const {
  return w != nullptr && std::find(windows.begin(), windows.end(), w) != windows.end();
}

// Pop-ups parented to this window are left out. Ascending order_ puts the topmost child last.
std::vector<Window*> WindowTree::ChildrenOf(const Window* parent) const {
  std::vector<Window*> out;
  for (Window* w : windows) {
    if (w->parent_ == parent && w->kind_ == WindowKind::Child) out.push_back(w);
  }
  std::sort(out.begin(), out.end(), [](Window* a, Window* b) { return a->order_ < b->order_; });
  return out;
}

std::vector<Window*> WindowTree::Popups() const {
  std::vector<Window*> out;
  for (Window* w : windows) {
    if (w->kind_ == WindowKind::Popup) out.push_back(w);
  }
  std::sort(out.begin(), out.end(), [](Window* a, Window* b) { return a->order_ < b->order_; });
  return out;
}

// Offsets are added up the parent chain. The top window adds nothing, and a pop-up's rect is
// already in top-level coordinates, so the walk stops there. Example: a child at (10,5) in a
// pop-up at (100,50) has origin (110,55).
Point WindowTree::Origin(const Window* w) const {
  Point o{0, 0};
  for (const Window* c = w; c != nullptr && c->kind_ != WindowKind::TopLevel; c = c->parent_) {
    o.x += c->rect_.x;
    o.y += c->rect_.y;
    if (c->kind_ == WindowKind::Popup) break;
  }
  return o;
}

// A window counts as inside itself.
bool WindowTree::IsInside(const Window* w, const Window* ancestor) const {
  for (const Window* c = w; c != nullptr; c = c->parent_) {
    if (c == ancestor) return true;
  }
  return false;
}

// Children are tried topmost first, and the search goes into the deepest visible child under the
// point. A disabled child returns nullptr, so the caller falls back to its own parent.
Window* WindowTree::HitChildren(const Window* parent, Point origin, Point p) const {
  std::vector<Window*> kids = ChildrenOf(parent);
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    Window* c = *it;
    if (!c->visible_) continue;
    Rect r{origin.x + c->rect_.x, origin.y + c->rect_.y, c->rect_.w, c->rect_.h};
    if (!r.Contains(p)) continue;
    Window* deeper = HitChildren(c, Point{r.x, r.y}, p);
    if (deeper != nullptr) return deeper;
    // A disabled child lets the click through to its parent.
    if (!c->enabled_) return nullptr;
    return c;
  }
  return nullptr;
}

Window* WindowTree::HitTest(Point p) const {
  std::vector<Window*> pops = Popups();
  for (auto it = pops.rbegin(); it != pops.rend(); ++it) {
    Window* w = *it;
    if (!w->IsShowing() || !w->rect_.Contains(p)) continue;
    // A disabled pop-up swallows the point instead of passing it to the windows below.
    if (!w->enabled_) return nullptr;
    Window* c = HitChildren(w, Point{w->rect_.x, w->rect_.y}, p);
    return c != nullptr ? c : w;
  }
  if (top == nullptr || !top->visible_ || !Rect{0, 0, top->rect_.w, top->rect_.h}.Contains(p))
    return nullptr;
  Window* c = HitChildren(top, Point{0, 0}, p);
  if (c != nullptr) return c;
  return top->enabled_ ? top : nullptr;
}

// clip shrinks at each level, so no window draws outside any of its ancestors. The canvas offset
// vis - r skips the part that was clipped away.
void WindowTree::ComposeChildren(Surface& screen, const Window* parent, Point origin,
                                 Rect clip) const {
  for (Window* c : ChildrenOf(parent)) {
    if (!c->visible_) continue;
    Rect r{origin.x + c->rect_.x, origin.y + c->rect_.y, c->rect_.w, c->rect_.h};
    Rect vis = r.Intersect(clip);
    if (vis.Empty()) continue;
    Blit(screen, vis.x, vis.y, vis.w, vis.h, c->Canvas(), vis.x - r.x, vis.y - r.y);
    ComposeChildren(screen, c, Point{r.x, r.y}, vis);
  }
}

void WindowTree::Compose(Surface& screen) const {
  if (top == nullptr) return;
  if (screen.Width() != top->rect_.w || screen.Height() != top->rect_.h)
    screen.Resize(top->rect_.w, top->rect_.h);
  // Cleared first, so a hidden top window gives a blank frame.
  screen.Fill(0);
  if (!top->visible_) return;
  Blit(screen, 0, 0, top->rect_.w, top->rect_.h, top->Canvas(), 0, 0);
  ComposeChildren(screen, top, Point{0, 0}, screen.Bounds());
  // Pop-ups are drawn last, lowest first, clipped only to the screen.
  for (Window* p : Popups()) {
    if (!p->IsShowing()) continue;
    Rect vis = p->rect_.Intersect(screen.Bounds());
    if (vis.Empty()) continue;
    Blit(screen, vis.x, vis.y, vis.w, vis.h, p->Canvas(), vis.x - p->rect_.x, vis.y - p->rect_.y);
    ComposeChildren(screen, p, Point{p->rect_.x, p->rect_.y}, vis);
  }
}

}  // namespace plat
