// The headless backend: a virtual clock that jumps instead of waiting, input
// from a script queue, and sounds that are only written down.
#include "platform/null_backend.h"

#include <functional>
#include <variant>

#include "backend.h"

namespace plat {

namespace {

// A pause of ms milliseconds of virtual time; when a call's timeout is shorter, ms is reduced and
// the rest stays queued.
struct WaitItem {
  int ms;
};
using CallItem = std::function<void()>;
using ScriptItem = std::variant<InputEvent, WaitItem, CallItem>;

// Shared by every NullBackend and by the null:: functions, so a script can be queued before or
// after the backend is made.
struct NullState {
  std::deque<ScriptItem> script;
  bool quitWhenScriptEnds = true;
  std::vector<null::PlayedSound> sounds;
  std::uint64_t presents = 0;
  std::function<void()> pauseObserver;
  std::function<void()> inputSource;
};

NullState& State() {
  static NullState state;
  return state;
}

class NullBackend final : public Backend {
 public:
  std::uint64_t Ticks() const override { return clock_; }

  // A zero timeout only hands out a queued event and never advances the clock or runs calls. A
  // negative timeout consumes waits whole and keeps going. With a positive timeout, a front wait
  // of 300 and timeout 100 adds 100 to the clock, leaves 200 and returns false.
  bool WaitInput(InputEvent* e, int timeoutMs) override {
    NullState& s = State();
    for (;;) {
      if (s.script.empty() && s.inputSource) {
        // Asked only when the script is empty, to queue more; it may call SetInputSource, which
        // would destroy a function still running.
        std::function<void()> source = s.inputSource;  // it may replace itself
        source();
      }
      if (s.script.empty()) break;
      ScriptItem& item = s.script.front();
      if (auto* ev = std::get_if<InputEvent>(&item)) {
        *e = *ev;
        s.script.pop_front();
        return true;
      }
      if (timeoutMs == 0) return false;
      if (auto* call = std::get_if<CallItem>(&item)) {
        // Runs when the game waits for input, like the events around it.
        CallItem f = std::move(*call);
        s.script.pop_front();
        if (f) f();
        continue;
      }
      WaitItem& w = std::get<WaitItem>(item);
      if (timeoutMs < 0 || timeoutMs >= w.ms) {
        clock_ += static_cast<std::uint64_t>(w.ms > 0 ? w.ms : 0);
        s.script.pop_front();
        // A wait that fits in a positive timeout still returns false, so a following event is not
        // delivered in the same call.
        if (timeoutMs > 0) return false;  // let due timers run
        continue;
      }
      clock_ += static_cast<std::uint64_t>(timeoutMs);
      w.ms -= timeoutMs;
      return false;
    }
    // Script exhausted: a Quit ends the game, or else the full positive timeout passes with
    // nothing.
    if (timeoutMs == 0) return false;
    if (s.quitWhenScriptEnds) {
      *e = InputEvent::Of(InputEvent::Type::Quit);
      return true;
    }
    if (timeoutMs > 0) clock_ += static_cast<std::uint64_t>(timeoutMs);
    return false;
  }

  void Sleep(int ms, std::deque<InputEvent>*) override {
    if (ms > 0) clock_ += static_cast<std::uint64_t>(ms);
  }
  void Paused() override {
    // A copy: the observer may stop itself.
    if (std::function<void()> observer = State().pauseObserver) observer();
  }

  void Present(const Surface&) override { ++State().presents; }
  bool ShowsFrames() const override { return false; }
  void SetPointer(Pointer) override {}
  void SetTitle(const std::string&) override {}
  void SetFullscreen(bool on) override { fullscreen_ = on; }
  bool IsFullscreen() const override { return fullscreen_; }

  bool StartSound(const std::uint8_t*, std::size_t size, const WavInfo& info, bool wait) override {
    null::PlayedSound p;
    p.bytes = size;
    p.wait = wait;
    p.durationMs = info.DurationMs();
    p.startedAt = clock_;
    State().sounds.push_back(p);
    // Only the latest sound is tracked: started at 1000 with durationMs 250, it plays until the
    // clock reaches 1250.
    soundEnds_ = clock_ + static_cast<std::uint64_t>(p.durationMs);
    return true;
  }
  bool SoundPlaying() override { return clock_ < soundEnds_; }
  void StopSounds() override { soundEnds_ = clock_; }

 private:
  std::uint64_t clock_ = 0;
  std::uint64_t soundEnds_ = 0;
  bool fullscreen_ = false;
};

}  // namespace

std::unique_ptr<Backend> MakeNullBackend(const Config& config) {
  auto b = std::make_unique<NullBackend>();
  b->SetFullscreen(config.fullscreen);
  return b;
}

namespace null {

void PushInput(const InputEvent& e) { State().script.emplace_back(e); }
// A zero or negative ms is consumed without advancing the clock.
void PushWait(int ms) { State().script.emplace_back(WaitItem{ms}); }
void PushCall(std::function<void()> call) {
  State().script.emplace_back(CallItem(std::move(call)));
}
void SetInputSource(std::function<void()> source) { State().inputSource = std::move(source); }
void OnPause(std::function<void()> observer) { State().pauseObserver = std::move(observer); }
std::size_t PendingScript() { return State().script.size(); }
void ClearScript() { State().script.clear(); }
void SetQuitWhenScriptEnds(bool quit) { State().quitWhenScriptEnds = quit; }
const std::vector<PlayedSound>& SoundLog() { return State().sounds; }
void ClearSoundLog() { State().sounds.clear(); }
std::uint64_t PresentCount() { return State().presents; }

}  // namespace null

}  // namespace plat
