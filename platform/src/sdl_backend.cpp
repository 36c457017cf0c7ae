// The real backend: one SDL window showing the screen scaled by a whole
// multiple (or letterboxed in desktop full screen), SDL_mixer for sound.
#include <SDL.h>

#include <algorithm>

#include "backend.h"
#include "lazy_libs.h"
#include "platform/keys.h"
#include "sdl_music.h"

namespace plat {

namespace {

// Returns 0 for keys the game has no code for, and Translate drops those. Ranges rely on
// contiguous SDL codes, so SDLK_c gives LetterA + 2. Keypad digits share the top-row codes.
int TranslateKey(const SDL_Keysym& k) {
  SDL_Keycode c = k.sym;
  if (c >= SDLK_a && c <= SDLK_z) return key::LetterA + static_cast<int>(c - SDLK_a);
  if (c >= SDLK_0 && c <= SDLK_9) return key::Digit0 + static_cast<int>(c - SDLK_0);
  if (c >= SDLK_F1 && c <= SDLK_F12) return key::F1 + static_cast<int>(c - SDLK_F1);
  switch (c) {
    case SDLK_KP_0:
      return key::Digit0;
    case SDLK_KP_1:
      return key::Digit0 + 1;
    case SDLK_KP_2:
      return key::Digit0 + 2;
    case SDLK_KP_3:
      return key::Digit0 + 3;
    case SDLK_KP_4:
      return key::Digit0 + 4;
    case SDLK_KP_5:
      return key::Digit0 + 5;
    case SDLK_KP_6:
      return key::Digit0 + 6;
    case SDLK_KP_7:
      return key::Digit0 + 7;
    case SDLK_KP_8:
      return key::Digit0 + 8;
    case SDLK_KP_9:
      return key::Digit0 + 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return key::Enter;
    case SDLK_BACKSPACE:
      return key::Backspace;
    case SDLK_TAB:
      return key::Tab;
    case SDLK_ESCAPE:
      return key::Escape;
    case SDLK_SPACE:
      return key::Space;
    case SDLK_LEFT:
      return key::Left;
    case SDLK_RIGHT:
      return key::Right;
    case SDLK_UP:
      return key::Up;
    case SDLK_DOWN:
      return key::Down;
    case SDLK_HOME:
      return key::Home;
    case SDLK_END:
      return key::End;
    case SDLK_PAGEUP:
      return key::PageUp;
    case SDLK_PAGEDOWN:
      return key::PageDown;
    case SDLK_INSERT:
      return key::Insert;
    case SDLK_DELETE:
      return key::Delete;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return key::Minus;
    case SDLK_PERIOD:
    case SDLK_KP_PERIOD:
      return key::Period;
    case SDLK_PAUSE:
      return key::Pause;
    default:
      return 0;
  }
}

// The SDL masks cover both left and right keys; other modifiers are dropped.
unsigned TranslateMods(Uint16 m) {
  unsigned out = 0;
  if (m & KMOD_SHIFT) out |= mod::Shift;
  if (m & KMOD_CTRL) out |= mod::Ctrl;
  if (m & KMOD_ALT) out |= mod::Alt;
  return out;
}

// Every button but right and middle, extra buttons included, reports Left.
MouseButton TranslateButton(Uint8 b) {
  if (b == SDL_BUTTON_RIGHT) return MouseButton::Right;
  if (b == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
  return MouseButton::Left;
}

class SdlBackend final : public Backend {
 public:
  // The music hook goes first because it runs on the audio thread. The channel is halted and its
  // chunk freed before the mixer closes. Texture, renderer and window follow in that order, each
  // belonging to the next. The null checks also cover an Open that failed partway.
  ~SdlBackend() override {
    music_.Stop();
    StopSounds();
    if (audioOpen_) mixer_->CloseAudio();
    for (SDL_Cursor* c : cursors_) {
      if (c != nullptr) SDL_FreeCursor(c);
    }
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
  }

  // On failure the SDL error text goes to *error when given, and MakeSdlBackend discards the
  // object; its destructor releases whatever was created.
  bool Open(const Config& config, std::string* error) {
    width_ = config.width;
    height_ = config.height;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      if (error) *error = SDL_GetError();
      return false;
    }
    int scale = config.scale;
    if (scale <= 0) {
      SDL_Rect usable{0, 0, width_, height_};
      scale = 1;
      if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // Leave room for the window frame.
        scale = std::max(1, std::min((usable.w - 16) / width_, (usable.h - 48) / height_));
      }
    }
    scale_ = scale;
    // Without this SDL asks a GL context whether it is a software one before
    // it hands out a window surface, which loads the whole GL driver.
    if (config.softwareRendering) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width_ * scale, height_ * scale, SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
      if (error) *error = SDL_GetError();
      return false;
    }
    if (!config.softwareRendering) {
      // An accelerated vsync renderer first; a software one when that is refused or not wanted.
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    }
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
      if (error) *error = SDL_GetError();
      return false;
    }
    // Read when a texture is created, so it must precede SDL_CreateTexture to keep scaled pixels
    // sharp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The renderer maps the logical screen onto the window and converts mouse positions back to
    // logical coordinates, which Clamp then confines.
    SDL_RenderSetLogicalSize(renderer_, width_, height_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XBGR8888, SDL_TEXTUREACCESS_STREAMING,
                                 width_, height_);
    if (texture_ == nullptr) {
      if (error) *error = SDL_GetError();
      return false;
    }
    // Index 0 is the arrow and 1 the busy cursor for SetPointer; a null entry leaves the current
    // cursor as it is.
    cursors_[0] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    cursors_[1] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    SetFullscreen(config.fullscreen);
    // Audio is optional. Any failure leaves audioOpen_ false while Open still succeeds, and sound
    // calls then fail or do nothing. A single mixer channel means one effect at a time, on channel
    // 0.
    if (config.audio && (mixer_ = lazy::Mixer()) != nullptr &&
        SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        mixer_->OpenAudio(22050, AUDIO_S16SYS, 2, 1024) == 0) {
      audioOpen_ = true;
      mixer_->AllocateChannels(1);
    }
    return true;
  }

  std::uint64_t Ticks() const override { return SDL_GetTicks64(); }

  // A negative timeout blocks until an event translates. A zero timeout only polls. Events
  // Translate handles itself, such as redraws, don't end the wait; the loop retries with the time
  // left.
  bool WaitInput(InputEvent* e, int timeoutMs) override {
    std::uint64_t deadline = Ticks() + static_cast<std::uint64_t>(std::max(timeoutMs, 0));
    for (;;) {
      SDL_Event ev;
      int got;
      if (timeoutMs < 0) {
        got = SDL_WaitEvent(&ev);
      } else {
        std::uint64_t now = Ticks();
        int left = now >= deadline ? 0 : static_cast<int>(deadline - now);
        got = left == 0 ? SDL_PollEvent(&ev) : SDL_WaitEventTimeout(&ev, left);
      }
      if (got == 0) return false;
      if (Translate(ev, e)) return true;
      if (timeoutMs >= 0 && Ticks() >= deadline) return false;
    }
  }

  // Always waits the full time. Input arriving meanwhile is kept in order when kept is given and
  // dropped otherwise; window events still redraw.
  void Sleep(int ms, std::deque<InputEvent>* kept) override {
    std::uint64_t deadline = Ticks() + static_cast<std::uint64_t>(std::max(ms, 0));
    for (;;) {
      std::uint64_t now = Ticks();
      if (now >= deadline) break;
      SDL_Event ev;
      if (SDL_WaitEventTimeout(&ev, static_cast<int>(deadline - now)) == 0) continue;
      InputEvent e;
      if (Translate(ev, &e) && kept != nullptr) kept->push_back(e);
    }
  }

  void Present(const Surface& screen) override {
    // A frame of another size leaves the texture as it was and just redraws it.
    if (screen.Width() == width_ && screen.Height() == height_) {
      SDL_UpdateTexture(texture_, nullptr, screen.Pixels().data(),
                        width_ * static_cast<int>(sizeof(Colour)));
    }
    Redraw();
  }

  void SetPointer(Pointer p) override {
    if (p == Pointer::Hidden) {
      SDL_ShowCursor(SDL_DISABLE);
      return;
    }
    SDL_Cursor* c = cursors_[p == Pointer::Busy ? 1 : 0];
    if (c != nullptr) SDL_SetCursor(c);
    SDL_ShowCursor(SDL_ENABLE);
  }

  void SetTitle(const std::string& title) override { SDL_SetWindowTitle(window_, title.c_str()); }

  void SetFullscreen(bool on) override {
    // Leaving full screen restores the scaled window size and recentres it; entering uses desktop
    // resolution, not a mode change.
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // A window shows whole multiples only; full screen fills the display,
    // letterboxed, at whatever scale fits.
    SDL_RenderSetIntegerScale(renderer_, on ? SDL_FALSE : SDL_TRUE);
    if (!on) {
      SDL_SetWindowSize(window_, width_ * scale_, height_ * scale_);
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    fullscreen_ = on;
    Redraw();
  }

  bool IsFullscreen() const override { return fullscreen_; }

  // The previous sound is halted and freed first, so only one chunk exists at a time; the WavInfo
  // and the wait flag are unused here.
  bool StartSound(const std::uint8_t* data, std::size_t size, const WavInfo&, bool) override {
    if (!audioOpen_) return false;
    StopSounds();
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (rw == nullptr) return false;
    // The 1 tells the mixer to close rw itself, whether loading works or not.
    chunk_ = mixer_->LoadWAV_RW(rw, 1);
    if (chunk_ == nullptr) return false;
    // If play fails, the chunk is freed at once so chunk_ never keeps a sound that isn't on the
    // channel.
    if (mixer_->PlayChannel(0, chunk_, 0) < 0) {
      mixer_->FreeChunk(chunk_);
      chunk_ = nullptr;
      return false;
    }
    return true;
  }

  bool SoundPlaying() override { return audioOpen_ && mixer_->Playing(0) != 0; }

  bool StartMusic(MusicFeed feed) override { return audioOpen_ && music_.Start(std::move(feed)); }
  void SetMusicVolume(std::uint32_t word) override { music_.SetVolume(word); }
  void StopMusic() override { music_.Stop(); }

  void StopSounds() override {
    if (!audioOpen_) return;
    // Halted before the free, since a chunk must not be released while its channel still plays it.
    mixer_->HaltChannel(0);
    if (chunk_ != nullptr) {
      mixer_->FreeChunk(chunk_);
      chunk_ = nullptr;
    }
  }

 private:
  // Clearing to black paints the letterbox bars. Also run for expose and resize events and after a
  // full-screen change.
  void Redraw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  // Turns an SDL event into an input event; handles the window's own events.
  bool Translate(const SDL_Event& ev, InputEvent* e) {
    switch (ev.type) {
      case SDL_QUIT:
        *e = InputEvent::Of(InputEvent::Type::Close);
        return true;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            Redraw();
            return false;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            *e = InputEvent::Of(InputEvent::Type::Activate, 1);
            return true;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            *e = InputEvent::Of(InputEvent::Type::Activate, 0);
            return true;
          case SDL_WINDOWEVENT_CLOSE:
            *e = InputEvent::Of(InputEvent::Type::Close);
            return true;
          default:
            return false;
        }
      case SDL_KEYDOWN: {
        int code = TranslateKey(ev.key.keysym);
        if (code == 0) return false;
        *e = InputEvent::Key(code, TranslateMods(ev.key.keysym.mod));
        return true;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        *e = InputEvent::Mouse(ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown
                                                              : InputEvent::Type::MouseUp,
                               TranslateButton(ev.button.button), Clamp(ev.button.x, ev.button.y));
        return true;
      case SDL_MOUSEMOTION:
        *e = InputEvent::Mouse(InputEvent::Type::MouseMove, MouseButton::Left,
                               Clamp(ev.motion.x, ev.motion.y));
        return true;
      default:
        return false;
    }
  }

  // Letterbox bars can give positions outside the screen: at height 462, y 500 becomes 461 and x
  // -5 becomes 0.
  Point Clamp(int x, int y) const {
    return Point{std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1)};
  }

  // Placeholders until Open copies the configured size.
  int width_ = 640;
  int height_ = 462;
  int scale_ = 1;
  bool fullscreen_ = false;
  bool audioOpen_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Cursor* cursors_[2] = {nullptr, nullptr};
  Mix_Chunk* chunk_ = nullptr;
  const lazy::MixerApi* mixer_ = nullptr;  // set when audio is asked for
  SdlMusic music_;
};

}  // namespace

// Returns nullptr, with the message in *error when given, if the window, renderer or texture can't
// be made.
std::unique_ptr<Backend> MakeSdlBackend(const Config& config, std::string* error) {
  auto b = std::make_unique<SdlBackend>();
  if (!b->Open(config, error)) return nullptr;
  return b;
}

}  // namespace plat
