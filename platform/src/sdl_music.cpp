/*
 * Plays music by driving a FluidSynth synthesizer from a MusicFeed and writing its output into
 * SDL_mixer's music hook. Start needs the mixer opened as 16-bit stereo and a SoundFont found on
 * disk; it builds settings and synth, then installs the hook. On the audio thread the static
 * Render turns a byte count into frames. The member Render asks the feed for MIDI messages, routed
 * to the synth by SynthSink, renders the frames and scales them by the volume word. Stop removes
 * the hook before the synth is destroyed, and the volume is atomic because the game thread sets it
 * while the audio thread reads it.
 */
#include "sdl_music.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "lazy_libs.h"

namespace plat {

namespace {

// Rendered music is this loud before the volume word scales it: a General
// MIDI bank at full gain drowns the sound effects.
constexpr double kSynthGain = 0.4;
// Frames interleave left and right, so one frame is four bytes.
constexpr int kStereo = 2;

// Hands each message to the synthesizer by its kind.
class SynthSink final : public MidiSink {
 public:
  SynthSink(const lazy::SynthApi& api, fluid_synth_t* synth) : api_(api), synth_(synth) {}
  // b[0] must be a status byte. An empty message is ignored, data bytes are masked to 7 bits, and
  // missing ones read as 0.
  void Message(const std::uint8_t* b, std::size_t n) override {
    if (n == 0) return;
    if (b[0] == 0xF0) {
      // FluidSynth wants the data between F0 and F7.
      std::size_t len = n - 1;
      // For F0 7E 7F 09 01 F7 (n 6) the synth gets 4 bytes from b + 1; without a closing F7
      // everything after F0 is passed.
      if (len > 0 && b[n - 1] == 0xF7) --len;
      api_.Sysex(synth_, reinterpret_cast<const char*>(b + 1), static_cast<int>(len), nullptr,
                 nullptr, nullptr, 0);
      return;
    }
    const int channel = b[0] & 0x0F;
    const int d1 = n > 1 ? b[1] & 0x7F : 0;
    const int d2 = n > 2 ? b[2] & 0x7F : 0;
    switch (b[0] & 0xF0) {
      case 0x80:
        api_.NoteOff(synth_, channel, d1);
        break;
      case 0x90:
        api_.NoteOn(synth_, channel, d1, d2);
        break;
      case 0xA0:
        api_.KeyPressure(synth_, channel, d1, d2);
        break;
      case 0xB0:
        api_.ControlChange(synth_, channel, d1, d2);
        break;
      case 0xC0:
        api_.ProgramChange(synth_, channel, d1);
        break;
      case 0xD0:
        api_.ChannelPressure(synth_, channel, d1);
        break;
      case 0xE0:
        // Fourteen bits, low part first: d1 0 and d2 0x40 give 8192, the centre.
        api_.PitchBend(synth_, channel, d1 | (d2 << 7));
        break;
      default:
        break;
    }
  }

 private:
  const lazy::SynthApi& api_;
  fluid_synth_t* synth_;
};

// The first candidate that is a regular file. The error_code makes paths that can't be checked
// count as absent instead of throwing, and none found gives an empty string.
std::string FindSoundFont() {
  std::error_code ec;
  for (const std::string& path : SoundFontCandidates())
    if (std::filesystem::is_regular_file(path, ec)) return path;
  return {};
}

}  // namespace

struct SdlMusic::Synth {
  const lazy::MixerApi& mixer;
  const lazy::SynthApi& api;
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  Synth(const lazy::MixerApi& m, const lazy::SynthApi& a) : mixer(m), api(a) {}
  // The synth goes before the settings it was made from.
  ~Synth() {
    if (synth != nullptr) api.DeleteSynth(synth);
    if (settings != nullptr) api.DeleteSettings(settings);
  }
};

SdlMusic::SdlMusic() = default;

SdlMusic::~SdlMusic() { Stop(); }

// Any music already playing is stopped first, so this is the only hook. A failure returns false
// after the unique_ptr frees the partly built Synth, leaving silence.
bool SdlMusic::Start(MusicFeed feed) {
  Stop();
  const lazy::MixerApi* mixer = lazy::Mixer();
  const lazy::SynthApi* api = lazy::Synth();
  if (mixer == nullptr || api == nullptr) return false;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // QuerySpec returns 0 when audio isn't open; Render writes interleaved int16 stereo, so any
  // other format is refused.
  if (mixer->QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS ||
      channels != kStereo)
    return false;
  const std::string soundFont = FindSoundFont();
  if (soundFont.empty()) return false;
  // FluidSynth reports to standard error unless told otherwise; the game's
  // output stays its own.
  for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
    api->SetLogFunction(level, nullptr, nullptr);
  auto synth = std::make_unique<Synth>(*mixer, *api);
  synth->settings = api->NewSettings();
  if (synth->settings == nullptr) return false;
  // The mixer's own rate, so the synth's output needs no resampling.
  api->SettingsSetNum(synth->settings, "synth.sample-rate", rate);
  api->SettingsSetNum(synth->settings, "synth.gain", kSynthGain);
  synth->synth = api->NewSynth(synth->settings);
  if (synth->synth == nullptr) return false;
  if (api->SoundFontLoad(synth->synth, soundFont.c_str(), 1) == FLUID_FAILED) return false;
  // State is filled only after every step succeeded and before the hook goes in, so the audio
  // thread never sees it half set.
  synth_ = std::move(synth);
  feed_ = std::move(feed);
  sampleRate_ = rate;
  framesRendered_ = 0;
  songOver_ = false;
  mixer->HookMusic(&SdlMusic::Render, this);
  return true;
}

void SdlMusic::Stop() {
  if (!synth_) return;
  // SDL_mixer takes the audio lock to change the hook: once it returns the
  // sound thread is out of Render and will not come back.
  synth_->mixer.HookMusic(nullptr, nullptr);
  synth_.reset();
  feed_ = nullptr;
}

void SdlMusic::Render(void* self, std::uint8_t* stream, int bytes) {
  // 4096 bytes make 1024 frames.
  const int frames = bytes / static_cast<int>(kStereo * sizeof(std::int16_t));
  static_cast<SdlMusic*>(self)->Render(reinterpret_cast<std::int16_t*>(stream), frames);
}

void SdlMusic::Render(std::int16_t* samples, int frames) {
  if (!songOver_ && feed_) {
    SynthSink sink(synth_->api, synth_->synth);
    // Song time follows audio actually rendered: 22050 frames at 22050 Hz is 1000 ms. The max
    // keeps a zero rate from dividing by zero.
    const std::uint64_t elapsedMs =
        framesRendered_ * 1000 / static_cast<std::uint64_t>(std::max(sampleRate_, 1));
    // Once the feed returns false it isn't called again until the next Start. The synth keeps
    // rendering, so sounding notes play out.
    songOver_ = !feed_(elapsedMs, sink);
  }
  // Left samples at offset 0 and right at offset 1, each with stride 2, into the same buffer.
  synth_->api.WriteS16(synth_->synth, frames, samples, 0, kStereo, samples, 1, kStereo);
  framesRendered_ += static_cast<std::uint64_t>(frames);
  const StereoLevels levels = LevelsOfVolumeWord(volume_.load());
  // At full volume on both sides the samples stay as rendered.
  if (levels.left >= 1.0 && levels.right >= 1.0) return;
  for (int i = 0; i < frames; ++i) {
    // A word of 0x00008000 gives both levels about 0.5, so a sample of 1000 becomes 500.
    samples[kStereo * i] = static_cast<std::int16_t>(samples[kStereo * i] * levels.left);
    samples[kStereo * i + 1] = static_cast<std::int16_t>(samples[kStereo * i + 1] * levels.right);
  }
}

}  // namespace plat
