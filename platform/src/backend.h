// What the window system asks of a backend. Internal to the platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/event.h"
#include "platform/music.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace plat {

class Backend {
 public:
  virtual ~Backend() = default;

  virtual std::uint64_t Ticks() const = 0;
  // Waits at most timeoutMs (-1: as long as it takes) for an input event.
  // Returns true with the event, false when the time ran out.
  virtual bool WaitInput(InputEvent* e, int timeoutMs) = 0;
  // Blocks for ms milliseconds; input that arrives meanwhile is appended to
  // *kept, in order.
  virtual void Sleep(int ms, std::deque<InputEvent>* kept) = 0;
  virtual void Present(const Surface& screen) = 0;
  // Whether Present needs the screen composed from the window canvases. A
  // backend nobody looks at takes the presents without it (a screenshot
  // composes its own).
  virtual bool ShowsFrames() const { return true; }
  // The game held the screen still for a moment (System::Pause), after the
  // sleep; a backend that records the screen may look at it.
  virtual void Paused() {}

  virtual void SetPointer(Pointer p) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual void SetFullscreen(bool on) = 0;
  virtual bool IsFullscreen() const = 0;

  // Starts a sound, stopping the one that plays. Returns at once.
  virtual bool StartSound(const std::uint8_t* data, std::size_t size, const WavInfo& info,
                          bool wait) = 0;
  virtual bool SoundPlaying() = 0;
  virtual void StopSounds() = 0;

  // Music from a synthesizer, mixed with the sounds. A backend without one
  // returns false: the game goes on in silence.
  virtual bool StartMusic(MusicFeed /*feed*/) { return false; }
  virtual void SetMusicVolume(std::uint32_t /*word*/) {}
  virtual void StopMusic() {}
};

std::unique_ptr<Backend> MakeNullBackend(const Config& config);
// Returns nullptr with *error set when no window can be opened.
std::unique_ptr<Backend> MakeSdlBackend(const Config& config, std::string* error);

}  // namespace plat
