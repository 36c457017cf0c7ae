/*
 * Keeps one process-wide System, created by Init and removed by Shutdown, that owns the
 * configuration, a null or SDL backend and the WindowTree that all windows register in. Run calls
 * DispatchOne until Quit. Each DispatchOne call does one unit of work, in this order: a posted
 * command, one queued or polled input event, one pending repaint, one due timer. If there is
 * nothing to do and the call may block, it presents a frame and waits for input until the next
 * timer is due. Input first passes the backend hotkeys, an optional filter and an optional
 * observer. It is then routed by focus, capture or hit testing, limited to the innermost modal
 * window. Windows leave the tree through ForgetWindow, and losing the top-level window ends the
 * loop.
 */
#include "platform/system.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "backend.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "window_tree.h"

namespace plat {

namespace {
// The single instance. It is null before Init and after Shutdown, and Window::Tree checks that
// through IsInitialised.
System* g_system = nullptr;
}  // namespace

// A second Init while a System exists keeps the first one and returns true. Only the SDL backend
// can fail; its message goes into error and no System is created.
bool System::Init(const Config& config, std::string* error) {
  if (g_system != nullptr) return true;
  std::unique_ptr<Backend> backend;
  if (config.backend == BackendKind::Null) {
    backend = MakeNullBackend(config);
  } else {
    backend = MakeSdlBackend(config, error);
    if (!backend) return false;
  }
  g_system = new System();
  g_system->config_ = config;
  g_system->backend_ = std::move(backend);
  g_system->tree_ = std::make_unique<WindowTree>();
  return true;
}

// Calling this before Init, or twice, does nothing.
void System::Shutdown() {
  if (g_system == nullptr) return;
  // Windows still alive are members of game objects; detach them so their
  // destructors find no platform.
  for (Window* w : g_system->tree_->windows) w->created_ = false;
  delete g_system;
  g_system = nullptr;
}

bool System::IsInitialised() { return g_system != nullptr; }

// Valid only between a successful Init and Shutdown.
System& System::Get() { return *g_system; }

System::~System() = default;

int System::Run() {
  while (!quitting_) DispatchOne(true);
  return exitCode_;
}

// Only the first code is kept. Example: Quit(3) followed by Quit(0) from OnClose, or by the
// Quit(exitCode_) in ForgetWindow, still makes Run return 3.
void System::Quit(int code) {
  if (!quitting_) exitCode_ = code;
  quitting_ = true;
}

// Handles everything that is ready without waiting. Returns true if at least one item was handled,
// and stops as soon as Quit has been called.
bool System::PumpPending() {
  bool any = false;
  while (!quitting_ && DispatchOne(false)) any = true;
  return any;
}

std::uint64_t System::Ticks() const { return backend_->Ticks(); }

// Presents first so that what was drawn stays on screen during the pause. The input queue is
// handed to the backend's Sleep, so anything it appends there is dispatched later. ms <= 0 skips
// the sleep but still calls Paused.
void System::Pause(int ms) {
  Present();
  if (ms > 0) backend_->Sleep(ms, &tree_->input);
  backend_->Paused();
}

// Goes behind any input already queued, and a later DispatchOne handles it in arrival order.
void System::InjectInput(const InputEvent& e) { tree_->input.push_back(e); }

Window* System::TopLevel() const { return tree_->top; }
Window* System::Focus() const { return tree_->focus; }
Window* System::ActiveModal() const { return tree_->modal.empty() ? nullptr : tree_->modal.back(); }

// Returns true when it handled something, and also after a blocking wait, so Run and RunModal
// check again. Posted commands come before input, so a command posted by a handler runs before the
// next event. A command whose window was destroyed meanwhile is skipped.
bool System::DispatchOne(bool block) {
  if (quitting_) return false;
  WindowTree& t = *tree_;
  // Posted commands first, as the window system's own queue does.
  if (!t.posted.empty()) {
    WindowTree::Posted p = t.posted.front();
    t.posted.pop_front();
    if (t.Alive(p.window)) p.window->OnCommand(p.id);
    return true;
  }
  // The backend is polled, without waiting, only when the local queue is empty, so injected or
  // already queued events are handled first.
  if (t.input.empty()) {
    InputEvent e;
    if (backend_->WaitInput(&e, 0)) t.input.push_back(e);
  }
  if (!t.input.empty()) {
    InputEvent e = t.input.front();
    t.input.pop_front();
    DispatchInput(e);
    return true;
  }
  // Only one window is repainted per call: the first invalid one in creation order. A hidden
  // window keeps its invalid flag until it shows.
  for (Window* w : t.windows) {
    if (w->invalid_ && w->IsShowing()) {
      w->RedrawNow();
      return true;
    }
  }
  if (FireTimers()) return true;
  // The frame is presented only just before blocking, so a burst of work produces a single frame.
  if (!block) return false;
  Present();
  InputEvent e;
  // NextTimerDelay gives -1 when there are no timers.
  if (backend_->WaitInput(&e, NextTimerDelay())) t.input.push_back(e);
  return true;
}

// Fires at most one timer per call, the first due one in list order; the others wait for following
// calls. The window and id are copied, and the loop returns right after the handler, because the
// handler may change or erase the timer list through SetTimer, KillTimer or Destroy.
bool System::FireTimers() {
  WindowTree& t = *tree_;
  std::uint64_t now = Ticks();
  for (auto& tm : t.timers) {
    if (tm.due <= now) {
      // The next tick counts from now: ticks missed during a long handler
      // are dropped, never queued up.
      tm.due = now + static_cast<std::uint64_t>(tm.period);
      Window* w = tm.window;
      int id = tm.id;
      if (t.Alive(w)) w->OnTimer(id);
      return true;
    }
  }
  return false;
}

// Example: at now=1000 with timers due at 1040 and 1010, the result is 10. An overdue timer gives
// 0. The value is capped at 2^30 so that it fits an int.
int System::NextTimerDelay() const {
  if (tree_->timers.empty()) return -1;
  std::uint64_t now = Ticks();
  std::uint64_t next = UINT64_MAX;
  for (const auto& tm : tree_->timers) next = std::min(next, tm.due);
  if (next <= now) return 0;
  return static_cast<int>(std::min<std::uint64_t>(next - now, 1u << 30));
}

// With no modal running, every window counts as inside.
bool System::InsideActiveModal(const Window* w) const {
  const WindowTree& t = *tree_;
  if (t.modal.empty()) return true;
  const Window* m = t.modal.back();
  if (t.IsInside(w, m)) return true;
  // Pop-ups made while the dialog runs (menus, hints) belong to it.
  for (const Window* c = w; c != nullptr; c = c->parent_) {
    // modalSerial holds nextOrder as it was when the modal started. Example: if it was 50, a menu
    // created or raised afterwards gets order 50 or higher and passes, while one with order 49
    // does not. The walk up the parents also lets the children of such a pop-up through.
    if (c->kind_ == WindowKind::Popup && c->order_ >= t.modalSerial.back()) return true;
  }
  return false;
}

// These keys never reach the game, even when a handler fails.
void System::HandleBackendHotkeys(const InputEvent& e, bool* consumed) {
  *consumed = false;
  if (e.type != InputEvent::Type::KeyDown) return;
  if (e.key == key::Enter && (e.mods & mod::Alt) != 0) {
    SetFullscreen(!IsFullscreen());
    *consumed = true;
  } else if (e.key == key::F12) {
    // The next free kvshotNNNN.png in the screenshot directory.
    namespace fs = std::filesystem;
    // shotCounter_ persists, so numbering carries on from the last screenshot and wraps at 10000.
    // If all 10000 names exist, nothing is saved but the key is still consumed. A path whose
    // existence cannot be checked counts as free, because exists with an error_code returns false
    // on error.
    for (int tries = 0; tries < 10000; ++tries) {
      char name[32];
      std::snprintf(name, sizeof name, "kvshot%04d.png", shotCounter_++ % 10000);
      fs::path p = fs::path(config_.screenshotDir) / name;
      std::error_code ec;
      if (!fs::exists(p, ec)) {
        SaveScreenshot(p.string());
        break;
      }
    }
    *consumed = true;
  }
}

// Hotkeys are checked before the filter, so they still work while a splash screen holds the input.
void System::DispatchInput(const InputEvent& e) {
  WindowTree& t = *tree_;
  bool consumed = false;
  HandleBackendHotkeys(e, &consumed);
  if (consumed) return;
  // A splash screen takes the first key or button for itself.
  if (inputFilter_ && inputFilter_(e)) return;
  if (inputObserver_) inputObserver_(e);
  switch (e.type) {
    case InputEvent::Type::Quit:
      Quit(0);
      return;
    case InputEvent::Type::Close:
      // A running dialog keeps the main window disabled, so its close box
      // does nothing until the dialog ends.
      if (t.top != nullptr && t.modal.empty()) t.top->OnClose();
      return;
    case InputEvent::Type::Activate:
      if (t.top != nullptr) t.top->OnActivate(e.value != 0);
      return;
    // The target is the focused window, or the top window if the focused one is null or gone. A
    // target outside the running modal is swapped for the modal window. A disabled target gets
    // nothing, and the handler's return value is ignored.
    case InputEvent::Type::KeyDown: {
      Window* target = t.focus;
      if (target == nullptr || !t.Alive(target)) target = t.top;
      if (!t.modal.empty() && !InsideActiveModal(target)) target = t.modal.back();
      if (target != nullptr && target->enabled_) target->OnKeyDown(e.key, e.mods);
      return;
    }
    case InputEvent::Type::MouseDown:
    case InputEvent::Type::MouseUp:
    case InputEvent::Type::MouseMove: {
      // Capture beats hit testing, so a drag keeps reaching the capturing window outside its
      // bounds. Hover changes before the modal check, so the window left behind still gets
      // OnMouseLeave when the new target is blocked.
      Window* target = t.capture != nullptr && t.Alive(t.capture) ? t.capture : t.HitTest(e.pos);
      if (target != t.hover) {
        Window* old = t.hover;
        t.hover = target;
        if (old != nullptr && t.Alive(old)) old->OnMouseLeave();
      }
      if (target == nullptr || !InsideActiveModal(target)) return;
      DeliverPointer(target, e);
      return;
    }
  }
}

// Converts top-level coordinates into the target's client coordinates.
void System::DeliverPointer(Window* target, const InputEvent& e) {
  Point p = target->ScreenToClient(e.pos);
  switch (e.type) {
    case InputEvent::Type::MouseDown:
      target->OnMouseDown(e.button, p);
      break;
    case InputEvent::Type::MouseUp:
      target->OnMouseUp(e.button, p);
      break;
    default:
      target->OnMouseMove(p);
      break;
  }
}

// Called by Destroy once created_ is false, and clears every reference the tree holds to w. Focus
// moves to the nearest live ancestor, or else to the top window. Removing the top window quits
// with the current exit code, which ends Run and any RunModal.
void System::ForgetWindow(Window* w) {
  WindowTree& t = *tree_;
  std::erase(t.windows, w);
  std::erase_if(t.timers, [w](const WindowTree::Timer& tm) { return tm.window == w; });
  std::erase_if(t.posted, [w](const WindowTree::Posted& p) { return p.window == w; });
  if (t.capture == w) t.capture = nullptr;
  if (t.hover == w) t.hover = nullptr;
  if (t.focus == w) {
    t.focus = nullptr;
    Window* next = w->parent_;
    while (next != nullptr && !t.Alive(next)) next = next->parent_;
    if (next == nullptr && t.top != w) next = t.top;
    t.focus = next;
  }
  if (t.top == w) {
    t.top = nullptr;
    Quit(exitCode_);
  }
}

// screen_ persists between calls, so Compose resizes it only when the top window's size changes.
const Surface& System::ComposeScreen() {
  tree_->Compose(screen_);
  return screen_;
}

void System::Present() {
  // Headless, nothing sees a frame: composing it for every pause of an
  // animation was most of the time a headless game took.
  backend_->Present(backend_->ShowsFrames() ? ComposeScreen() : screen_);
}

// Windows whose PaintedOnlyForFrames is true skip painting when this returns false.
bool System::FramesWatched() const { return !framesUnwatched_ || backend_->ShowsFrames(); }

// Unwatched frames may leave canvases unpainted. So the flag is cleared for good and every window
// repaints before the capture. The list is copied first because OnPaint may create or destroy
// windows.
bool System::SaveScreenshot(const std::string& path) {
  if (!FramesWatched()) {
    framesUnwatched_ = false;
    const std::vector<Window*> windows = tree_->windows;
    for (Window* w : windows) w->RedrawNow();
  }
  return SavePng(ComposeScreen(), path);
}

void System::SetPointer(Pointer p) {
  pointer_ = p;
  backend_->SetPointer(p);
}

void System::SetTitle(const std::string& title) { backend_->SetTitle(title); }
void System::SetFullscreen(bool on) { backend_->SetFullscreen(on); }
bool System::IsFullscreen() const { return backend_->IsFullscreen(); }

// Returns false if the data does not parse as supported PCM WAV, or if the backend refuses it.
bool System::PlayWav(const std::uint8_t* data, std::size_t size, bool wait) {
  WavInfo info;
  if (!ParseWav(data, size, &info)) return false;
  if (!backend_->StartSound(data, size, info, wait)) return false;
  if (wait) {
    // Wait for the end, but never much longer than the sound lasts.
    Present();
    // Example: a 1000 ms sound started at tick 5000 is waited on until tick 6250 at the latest, in
    // sleeps of 5 ms or less. Input arriving meanwhile is queued, not dispatched.
    std::uint64_t limit = Ticks() + static_cast<std::uint64_t>(info.DurationMs()) + 250;
    while (backend_->SoundPlaying() && Ticks() < limit) {
      int left = static_cast<int>(limit - Ticks());
      backend_->Sleep(std::min(left, 5), &tree_->input);
    }
  }
  return true;
}

void System::StopSounds() { backend_->StopSounds(); }

bool System::StartMusic(MusicFeed feed) { return backend_->StartMusic(std::move(feed)); }
void System::SetMusicVolume(std::uint32_t word) { backend_->SetMusicVolume(word); }
void System::StopMusic() { backend_->StopMusic(); }

}  // namespace plat
