// The synthesizer behind the music: FluidSynth with a General MIDI
// SoundFont, rendered into SDL_mixer's music stream. Internal to the
// platform.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/music.h"

namespace plat {

class SdlMusic {
 public:
  SdlMusic();
  ~SdlMusic();
  SdlMusic(const SdlMusic&) = delete;
  SdlMusic& operator=(const SdlMusic&) = delete;

  // Needs SDL_mixer's audio open. False (and silence) without a SoundFont.
  bool Start(MusicFeed feed);
  void SetVolume(std::uint32_t word) { volume_.store(word); }
  // Unhooks the stream; the feed is not called again once this returns.
  void Stop();

 private:
  struct Synth;
  static void Render(void* self, std::uint8_t* stream, int bytes);
  void Render(std::int16_t* samples, int frames);

  std::unique_ptr<Synth> synth_;
  MusicFeed feed_;
  std::atomic<std::uint32_t> volume_{0xFFFFu};
  std::uint64_t framesRendered_ = 0;
  int sampleRate_ = 0;
  bool songOver_ = false;
};

}  // namespace plat
