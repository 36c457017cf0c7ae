#pragma once
// The sound libraries (the mixer and the synthesizer, which bring dozens of
// libraries of their own) and the picture writer are opened the first time
// they are needed, not when the program starts: a game played without sound
// or screenshots never loads them. Each table is complete or absent: nullptr
// when its library, or one of its functions, cannot be found, and the caller
// carries on without sound or reports the picture unwritten.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

namespace plat::lazy {

struct MixerApi {
  decltype(&::Mix_OpenAudio) OpenAudio;
  decltype(&::Mix_CloseAudio) CloseAudio;
  decltype(&::Mix_AllocateChannels) AllocateChannels;
  decltype(&::Mix_QuerySpec) QuerySpec;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&::Mix_FreeChunk) FreeChunk;
  decltype(&::Mix_PlayChannel) PlayChannel;
  decltype(&::Mix_Playing) Playing;
  decltype(&::Mix_HaltChannel) HaltChannel;
  decltype(&::Mix_HookMusic) HookMusic;
};

struct SynthApi {
  decltype(&::new_fluid_settings) NewSettings;
  decltype(&::delete_fluid_settings) DeleteSettings;
  decltype(&::fluid_settings_setnum) SettingsSetNum;
  decltype(&::new_fluid_synth) NewSynth;
  decltype(&::delete_fluid_synth) DeleteSynth;
  decltype(&::fluid_synth_sfload) SoundFontLoad;
  decltype(&::fluid_set_log_function) SetLogFunction;
  decltype(&::fluid_synth_sysex) Sysex;
  decltype(&::fluid_synth_noteoff) NoteOff;
  decltype(&::fluid_synth_noteon) NoteOn;
  decltype(&::fluid_synth_key_pressure) KeyPressure;
  decltype(&::fluid_synth_cc) ControlChange;
  decltype(&::fluid_synth_program_change) ProgramChange;
  decltype(&::fluid_synth_channel_pressure) ChannelPressure;
  decltype(&::fluid_synth_pitch_bend) PitchBend;
  decltype(&::fluid_synth_write_s16) WriteS16;
};

struct ImageApi {
  decltype(&::IMG_SavePNG_RW) SavePNG_RW;
};

const MixerApi* Mixer();
const SynthApi* Synth();
const ImageApi* Image();

}  // namespace plat::lazy
