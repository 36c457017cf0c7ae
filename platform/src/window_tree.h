// The bookkeeping behind windows: which exist, their stacking, focus,
// capture, timers, posted commands, modal loops. Internal to the platform.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/event.h"
#include "platform/window.h"

namespace plat {

class WindowTree {
 public:
  struct Timer {
    Window* window;
    int id;
    int period;
    std::uint64_t due;
  };
  struct Posted {
    Window* window;
    int id;
  };

  std::vector<Window*> windows;  // every created window
  Window* top = nullptr;
  Window* focus = nullptr;
  Window* capture = nullptr;
  Window* hover = nullptr;
  std::vector<Window*> modal;                   // innermost last
  std::vector<unsigned long long> modalSerial;  // window serial at modal start
  std::vector<Timer> timers;
  std::deque<Posted> posted;
  std::deque<InputEvent> input;  // input waiting to be handled
  unsigned long long nextOrder = 1;

  bool Alive(const Window* w) const;
  std::vector<Window*> ChildrenOf(const Window* parent) const;  // bottom to top
  std::vector<Window*> Popups() const;                          // bottom to top
  // The window under a top-level client point, or nullptr.
  Window* HitTest(Point p) const;
  Point Origin(const Window* w) const;  // client origin in top-level coordinates
  bool IsInside(const Window* w, const Window* ancestor) const;
  void Compose(Surface& screen) const;

 private:
  Window* HitChildren(const Window* parent, Point origin, Point p) const;
  void ComposeChildren(Surface& screen, const Window* parent, Point origin, Rect clip) const;
};

}  // namespace plat
