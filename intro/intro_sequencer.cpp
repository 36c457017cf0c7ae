/*
 * Loads the intro's timing script, its playable sounds, its song and the FLC animation into
 * IntroData, then moves the animation on one frame per pass, sending draws, sounds and timing
 * actions to IntroOutput. LoadIntro fills the data first; the sequencer keeps a pointer to it and
 * reads frameCount, sounds and timing on every Step. Within a pass, sounds and frame-0 redraws
 * belong to the frame being left, while delay changes and the other actions belong to the frame
 * just entered. The remaining helpers pick frame delays and display sizes from fixed tables.
 */
#include "intro/intro_sequencer.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "platform/audio.h"
#include "platform/keys.h"

namespace {

// No script or sound of the intro is anywhere near this; a bigger file is
// not one of them.
constexpr std::uintmax_t kMaxIntroFileBytes = 64u * 1024 * 1024;

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>* out) {
  // Opening at the end lets tellg give the size without a separate query; an empty file succeeds
  // with an empty buffer.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<std::uintmax_t>(size) > kMaxIntroFileBytes) return false;
  in.seekg(0);
  out->resize(static_cast<std::size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(out->data()), size)) return false;
  return true;
}

bool ReadText(const std::string& path, std::string* out) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, &bytes)) return false;
  out->assign(bytes.begin(), bytes.end());
  return true;
}

}  // namespace

bool LoadIntro(const std::string& animationPath, IntroData* data, std::string* error) {
  std::string text;
  // True whenever the .TIM file reads, even if no entry parses, which is why InitialFrameDelay
  // tells 0 apart from the default.
  data->hasTimingScript = ReadText(ScriptPathFor(animationPath, ".TIM"), &text);
  data->timing = data->hasTimingScript ? ReadTimingScript(text) : std::vector<TimingEntry>{};

  // Cleared first so that data from earlier contents does not survive a missing sound list.
  data->sounds.clear();
  data->songPath.clear();
  data->songVolume = 0;
  const std::string soundListPath = ScriptPathFor(animationPath, ".SND");
  if (ReadText(soundListPath, &text)) {
    const SoundList list = ReadSoundList(text);
    // The names in the list are joined to the .SND file's own folder.
    const std::string folder = ScriptFolder(soundListPath);
    for (const IntroSound& s : list.sounds) {
      // The list's size is only a hint: the file itself says how long it is,
      // and a sound the player cannot play is better left out than tried on
      // every pass.
      IntroSoundData sound;
      sound.frame = s.frame;
      plat::WavInfo info;
      if (!ReadWholeFile(folder + s.name, &sound.bytes) ||
          !plat::ParseWav(sound.bytes.data(), sound.bytes.size(), &info)) {
        continue;
      }
      data->sounds.push_back(std::move(sound));
    }
    if (list.song) {
      data->songPath = folder + list.song->name;
      data->songVolume = list.song->volume;
    }
  }

  const FlcError e = data->flc.Open(animationPath);
  if (e != FlcError::None) {
    if (error != nullptr) *error = animationPath + ": " + FlcErrorText(e);
    // With frameCount 0, a sequencer starting at -1 finishes on its first Step, since 0 >= 0.
    data->frameCount = 0;
    return false;
  }
  data->frameCount = PlayableFrameCount(data->flc);
  return true;
}

int PlayableFrameCount(const CFlcFile& flc) {
  int count = 0;
  // Entry 0 is left out; e.g. a header of 10 frames over a table of 8 entries gives last = 7.
  const int last = std::min<int>(flc.Header().frames, flc.FrameCount() - 1);
  for (int i = 1; i <= last; ++i) {
    if (!flc.Frame(i).empty) ++count;
  }
  return count;
}

int InitialFrameDelay(bool hasTimingScript, const std::vector<TimingEntry>& timing) {
  if (!hasTimingScript) return kDefaultFrameDelay;
  // A script with no entries runs at delay 0, as fast as the timer allows.
  return timing.empty() ? 0 : timing.front().delay;
}

std::optional<int> DelayForKey(int key) {
  // "0" is the slow end (4 frames a second), "1" as fast as it goes.
  static constexpr std::array<int, 10> kDelays = {250, 0, 1, 5, 10, 30, 50, 100, 150, 200};
  // Assumes the digit key codes are consecutive; e.g. Digit0+5 gives kDelays[5] = 30, the default
  // pace.
  if (key < plat::key::Digit0 || key > plat::key::Digit0 + 9) return std::nullopt;
  return kDelays[static_cast<std::size_t>(key - plat::key::Digit0)];
}

ModeSize ChooseDisplayMode(int width, int height, const std::vector<ModeSize>& modes) {
  for (const ModeSize& m : modes) {
    if (m.width == width && m.height == height) return m;
  }
  // E.g. 300x220 with no exact match gives 320x240, area 76800, the smallest that holds it.
  const ModeSize* best = nullptr;
  for (const ModeSize& m : modes) {
    if (m.width < width || m.height < height) continue;
    const long long area = static_cast<long long>(m.width) * m.height;
    // The strict comparison keeps the earlier mode on an equal area.
    if (best == nullptr || area < static_cast<long long>(best->width) * best->height) best = &m;
  }
  if (best != nullptr) return *best;
  // With no mode large enough, the first listed is used; with no modes at all, the requested size.
  return modes.empty() ? ModeSize{width, height} : modes.front();
}

const std::vector<ModeSize>& IntroModeSizes() {
  static const std::vector<ModeSize> kModes = {{320, 200}, {320, 240},  {400, 300},
                                               {512, 384}, {640, 400},  {640, 480},
                                               {800, 600}, {1024, 768}, {1280, 1024}};
  return kModes;
}

IntroSequencer::IntroSequencer(const IntroData& data, IntroOutput& output)
    : data_(&data),
      output_(&output),
      delay_(InitialFrameDelay(data.hasTimingScript, data.timing)) {}

bool IntroSequencer::Step() {
  // "At or past": an index left beyond the end by the window's events must
  // end the intro, not loop it for ever.
  if (current_ + 1 >= data_->frameCount) {
    finished_ = true;
    return false;
  }
  for (const IntroSoundData& s : data_->sounds) {
    if (s.frame == current_) output_->PlaySound(s);
  }
  for (const TimingEntry& e : data_->timing) {
    if (e.frame == current_ && e.action == static_cast<int>(TimingAction::DrawFirstFrame)) {
      output_->DrawFrame(0);
    }
  }
  ++current_;
  if (current_ >= data_->frameCount) current_ = 0;
  output_->DrawFrame(current_);
  // Several entries on the same frame apply in script order: the last delay wins and each action
  // runs.
  for (const TimingEntry& e : data_->timing) {
    if (e.frame != current_) continue;
    delay_ = e.delay;
    if (e.action != static_cast<int>(TimingAction::None) &&
        e.action != static_cast<int>(TimingAction::DrawFirstFrame)) {
      output_->Perform(static_cast<TimingAction>(e.action));
    }
  }
  return true;
}
