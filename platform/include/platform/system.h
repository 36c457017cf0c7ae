// The platform: start-up, the event loop, time, presenting the screen,
// pointers, message boxes and sound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/music.h"
#include "platform/surface.h"

namespace plat {

class Window;

enum class BackendKind {
  Sdl,   // a real window and real sound
  Null,  // no window, no sound device, a virtual clock, scripted input
};

struct Config {
  BackendKind backend = BackendKind::Sdl;
  int width = 640;  // the top-level window's client area: the game's coordinates
  int height = 462;
  bool fullscreen = false;
  int scale = 0;  // window scale; 0 picks the largest whole multiple that fits
  std::string title;
  std::string screenshotDir = ".";  // where F12 writes its pictures
  bool audio = true;                // Sdl: open the sound device
  // Sdl: draw with the CPU only. No GL driver is loaded (on a machine without
  // a GPU one costs some 60 MB), at the price of scaling in software.
  bool softwareRendering = false;
};

// Hidden takes the pointer off the screen (a program that shows a film);
// any other value brings it back in that shape.
enum class Pointer { Arrow, Busy, Hidden };

enum class MessageBoxButtons { Ok, OkCancel };
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

class Backend;
class WindowTree;

class System {
 public:
  // Starts the platform. Returns false (with the reason in *error) when the
  // backend cannot start; the Sdl backend then may be retried as Null.
  static bool Init(const Config& config, std::string* error = nullptr);
  static void Shutdown();
  static bool IsInitialised();
  static System& Get();

  const Config& GetConfig() const { return config_; }
  BackendKind Kind() const { return config_.backend; }

  // Runs the event loop until Quit. Returns the exit code.
  int Run();
  // Ends every event loop (the main one and nested modal ones) at once.
  void Quit(int code = 0);
  bool Quitting() const { return quitting_; }

  // Handles waiting events, posted commands, paints and due timers without
  // blocking. Returns false when nothing was waiting.
  bool PumpPending();

  // Milliseconds since start (virtual on the Null backend).
  std::uint64_t Ticks() const;
  // Shows the screen as it is and waits; input that arrives meanwhile is
  // kept and handled afterwards, in order.
  void Pause(int ms);

  // Makes the screen from the window canvases and shows it.
  void Present();
  // A headless run that will take no screenshot says so: nobody looks at its
  // frames, so windows may skip bringing their canvases up to date. A
  // screenshot asked for all the same has every window repaint first, and
  // frames are watched from then on.
  void SetFramesUnwatched(bool unwatched) { framesUnwatched_ = unwatched; }
  // Whether anybody may look at what the windows draw.
  bool FramesWatched() const;
  // The screen as the player sees it now.
  const Surface& ComposeScreen();
  bool SaveScreenshot(const std::string& path);

  void SetPointer(Pointer p);
  Pointer GetPointer() const { return pointer_; }

  void SetTitle(const std::string& title);
  void SetFullscreen(bool on);
  bool IsFullscreen() const;

  // A modal message box centred on the screen. Returns kIdOk or kIdCancel.
  int MessageBox(const std::string& text, const std::string& caption,
                 MessageBoxButtons buttons = MessageBoxButtons::Ok);

  // Plays a WAV file image from memory, stopping any sound that still plays.
  // The bytes must stay valid while the sound plays. With wait set the call
  // returns when the sound has ended (input meanwhile is kept). Returns
  // false when the image cannot be played.
  bool PlayWav(const std::uint8_t* data, std::size_t size, bool wait);
  void StopSounds();

  // Starts music fed by `feed` (see platform/music.h), replacing any that
  // plays. False when there is no synthesizer, no SoundFont or no sound
  // device: then there is simply no music. The volume word is applied from
  // the next block on; StopMusic returns once the feed is no longer called.
  bool StartMusic(MusicFeed feed);
  void SetMusicVolume(std::uint32_t word);
  void StopMusic();

  // Feeds an input event as if the user had made it (Null backend scripts,
  // tests). It is handled in order with the other input.
  void InjectInput(const InputEvent& e);

  // A filter sees every input event before the windows do and may keep it
  // from them (returns true). The observer then sees every event that goes
  // on to the windows, in order: the input log of a run.
  void SetInputFilter(std::function<bool(const InputEvent&)> filter) {
    inputFilter_ = std::move(filter);
  }
  void SetInputObserver(std::function<void(const InputEvent&)> observer) {
    inputObserver_ = std::move(observer);
  }

  Window* TopLevel() const;
  Window* Focus() const;
  // The window whose modal loop runs innermost, nullptr when none does.
  Window* ActiveModal() const;

  ~System();

 private:
  friend class Window;
  System() = default;

  bool DispatchOne(bool block);
  void DispatchInput(const InputEvent& e);
  void PaintInvalid();
  bool FireTimers();
  int NextTimerDelay() const;  // -1 when no timer runs
  void DeliverPointer(Window* target, const InputEvent& e);
  bool InsideActiveModal(const Window* w) const;
  void ForgetWindow(Window* w);
  void HandleBackendHotkeys(const InputEvent& e, bool* consumed);

  Config config_;
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<WindowTree> tree_;
  bool quitting_ = false;
  int exitCode_ = 0;
  Pointer pointer_ = Pointer::Arrow;
  Surface screen_;  // sized by the first composition: unwatched frames never need it
  int shotCounter_ = 0;
  bool framesUnwatched_ = false;
  std::function<bool(const InputEvent&)> inputFilter_;
  std::function<void(const InputEvent&)> inputObserver_;
};

// Writes a surface as a PNG file, replacing path in one step (see
// atomic_file.h): a failure leaves whatever was at path as it was. A new file
// is readable by all (mode 0644 less the umask). Returns false on failure.
bool SavePng(const Surface& s, const std::string& path);

}  // namespace plat
