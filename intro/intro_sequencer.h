// The intro's frame loop: what is loaded before the window opens (the two
// scripts, the sounds, the animation) and the pass that moves the animation
// on by one frame, firing the sounds and the timing script's actions on the
// frames they belong to. The loop knows nothing of windows or clocks: the
// window runs a pass whenever the frame delay has passed and does what the
// pass asks through IntroOutput.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "intro/flc.h"
#include "intro/intro_scripts.h"

// The animation the intro plays, beside its two scripts.
inline constexpr const char* kIntroAnimation = "kvintro2.flc";

struct IntroSoundData {
  int frame = 0;
  std::vector<std::uint8_t> bytes;  // the whole WAV file, checked playable
};

struct IntroData {
  bool hasTimingScript = false;
  std::vector<TimingEntry> timing;  // at most kMaxTimingEntries
  std::vector<IntroSoundData> sounds;
  std::string songPath;  // "" when the sound list names no song
  std::uint32_t songVolume = 0;
  CFlcFile flc;
  // Frames the loop plays: the non-empty ones among entries 1 to N of the
  // frame table. A damaged run of empty frames therefore shortens the
  // animation from its end, as it always has.
  int frameCount = 0;
};

// Reads the timing script and the sound list named after the animation, the
// sounds they list and the animation itself. Missing scripts and sounds only
// leave things out, and so does damage past the animation's first frame
// (see CFlcFile::OpenFromMemory); false (with the reason) when the
// animation cannot be opened or its first frame read.
bool LoadIntro(const std::string& animationPath, IntroData* data, std::string* error);

// The non-empty frames among the frame table's entries 1 to the header's
// frame count (a frame the file does not hold counts as empty).
int PlayableFrameCount(const CFlcFile& flc);

// The frame delay before any timing entry has applied: the first entry's
// delay, 0 for a script without entries, kDefaultFrameDelay without one.
int InitialFrameDelay(bool hasTimingScript, const std::vector<TimingEntry>& timing);

// The frame delay the number keys set, or nothing for any other key.
std::optional<int> DelayForKey(int key);

// The size of the screen the intro shows its animation on: the first mode
// of exactly width x height; else the smallest by area that holds it (the
// first listed on a tie); else the first listed.
struct ModeSize {
  int width = 0;
  int height = 0;
};
ModeSize ChooseDisplayMode(int width, int height, const std::vector<ModeSize>& modes);
// The mode sizes the intro chooses from: the platform scales one picture to
// the display, so these are the classic sizes the captain's log and the
// credits were laid out for, not whatever the monitor offers.
const std::vector<ModeSize>& IntroModeSizes();

// What a pass of the loop makes happen.
class IntroOutput {
 public:
  virtual void DrawFrame(int index) = 0;
  virtual void PlaySound(const IntroSoundData& sound) = 0;
  // Actions 1 to 6 of the timing script, when their frame becomes current.
  virtual void Perform(TimingAction action) = 0;

 protected:
  ~IntroOutput() = default;
};

class IntroSequencer {
 public:
  // The data must outlive the sequencer.
  IntroSequencer(const IntroData& data, IntroOutput& output);

  int Current() const { return current_; }
  void SetCurrent(int index) { current_ = index; }
  int Delay() const { return delay_; }
  void SetDelay(int ms) { delay_ = ms; }
  bool Finished() const { return finished_; }

  // One pass: the sounds and redraws of the current frame, the move to the
  // next frame, its drawing and its timing entries. False, and nothing done,
  // once the current frame is the last one or past it; the sequencer is then
  // finished.
  bool Step();

 private:
  const IntroData* data_;
  IntroOutput* output_;
  int current_ = -1;  // until the window is first shown
  int delay_ = 0;
  bool finished_ = false;
};
