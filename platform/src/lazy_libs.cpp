/*
 * Binds each library's functions the first time its getter is called and keeps the result for the
 * process. A function-local static opens the library once and fills its table by name through
 * Binder. A single missing symbol turns the whole table into nullopt, so a getter returns either a
 * complete table or nullptr.
 */
#include "lazy_libs.h"

#include <dlfcn.h>

#include <optional>

namespace plat::lazy {

namespace {

// Opens a library by the name the build found it under; the handle is kept
// for the rest of the process.
void* Open(const char* soname) { return dlopen(soname, RTLD_NOW | RTLD_LOCAL); }

// Fills one table entry per call from the opened library. The flag is sticky: after the first name
// dlsym cannot find, Ok stays false whatever later lookups return.
class Binder {
 public:
  explicit Binder(void* lib) : lib_(lib) {}
  template <class F>
  void operator()(F& f, const char* name) {
    f = lib_ == nullptr ? nullptr : reinterpret_cast<F>(dlsym(lib_, name));
    ok_ = ok_ && f != nullptr;
  }
  // Also false when the library did not open, even before anything is bound.
  bool Ok() const { return lib_ != nullptr && ok_; }

 private:
  void* lib_;
  bool ok_ = true;
};

// Points into the getter's function-local static, so the pointer stays valid for the rest of the
// process; nullptr when the table was discarded.
template <class Api>
const Api* Complete(const std::optional<Api>& api) {
  return api ? &*api : nullptr;
}

}  // namespace

const MixerApi* Mixer() {
  // This runs once, on the first call. A library missing then is not looked for again, so every
  // later call also returns nullptr.
  static const std::optional<MixerApi> api = []() -> std::optional<MixerApi> {
    MixerApi a{};
    Binder bind(Open(KV_SONAME_MIXER));
    bind(a.OpenAudio, "Mix_OpenAudio");
    bind(a.CloseAudio, "Mix_CloseAudio");
    bind(a.AllocateChannels, "Mix_AllocateChannels");
    bind(a.QuerySpec, "Mix_QuerySpec");
    bind(a.LoadWAV_RW, "Mix_LoadWAV_RW");
    bind(a.FreeChunk, "Mix_FreeChunk");
    bind(a.PlayChannel, "Mix_PlayChannel");
    bind(a.Playing, "Mix_Playing");
    bind(a.HaltChannel, "Mix_HaltChannel");
    bind(a.HookMusic, "Mix_HookMusic");
    if (!bind.Ok()) return std::nullopt;
    return a;
  }();
  return Complete(api);
}

const SynthApi* Synth() {
  static const std::optional<SynthApi> api = []() -> std::optional<SynthApi> {
    SynthApi a{};
    Binder bind(Open(KV_SONAME_SYNTH));
    bind(a.NewSettings, "new_fluid_settings");
    bind(a.DeleteSettings, "delete_fluid_settings");
    bind(a.SettingsSetNum, "fluid_settings_setnum");
    bind(a.NewSynth, "new_fluid_synth");
    bind(a.DeleteSynth, "delete_fluid_synth");
    bind(a.SoundFontLoad, "fluid_synth_sfload");
    bind(a.SetLogFunction, "fluid_set_log_function");
    bind(a.Sysex, "fluid_synth_sysex");
    bind(a.NoteOff, "fluid_synth_noteoff");
    bind(a.NoteOn, "fluid_synth_noteon");
    bind(a.KeyPressure, "fluid_synth_key_pressure");
    bind(a.ControlChange, "fluid_synth_cc");
    bind(a.ProgramChange, "fluid_synth_program_change");
    bind(a.ChannelPressure, "fluid_synth_channel_pressure");
    bind(a.PitchBend, "fluid_synth_pitch_bend");
    bind(a.WriteS16, "fluid_synth_write_s16");
    if (!bind.Ok()) return std::nullopt;
    return a;
  }();
  return Complete(api);
}

const ImageApi* Image() {
  static const std::optional<ImageApi> api = []() -> std::optional<ImageApi> {
    ImageApi a{};
    Binder bind(Open(KV_SONAME_IMAGE));
    bind(a.SavePNG_RW, "IMG_SavePNG_RW");
    if (!bind.Ok()) return std::nullopt;
    return a;
  }();
  return Complete(api);
}

}  // namespace plat::lazy
