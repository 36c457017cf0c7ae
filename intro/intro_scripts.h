// The two small text files that direct the intro: the timing script (at
// which frame the pace changes and what happens there) and the sound list
// (which sound plays on which frame, and the song with its volume). Both are
// read leniently, as the intro always has: entries are taken until the text
// stops making sense, and whatever came before stays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the timing script can make happen on a frame.
enum class TimingAction : int {
  None = 0,
  StartCredits = 1,
  SongVolume1 = 2,  // actions 2 to 5 set the song's volume
  SongVolume2 = 3,
  SongVolume3 = 4,
  SongVolume4 = 5,
  StartCaptainsLog = 6,
  DrawFirstFrame = 7,  // frame 0 drawn again while the entry's frame is current
};

struct TimingEntry {
  int frame = 0;
  int delay = 0;  // milliseconds per frame from this frame on
  int action = 0;
};

// The tables of the intro hold this many entries; further ones are ignored.
constexpr std::size_t kMaxTimingEntries = 50;
constexpr std::size_t kMaxIntroSounds = 50;
// A file name in the sound list is read up to this length; a longer one
// ends the list.
constexpr std::size_t kMaxSoundName = 255;
// The pace of the intro without a timing script.
constexpr int kDefaultFrameDelay = 30;

// Entries of "frame delay action", three integers each, until the text
// ends or stops being three integers; at most kMaxTimingEntries.
std::vector<TimingEntry> ReadTimingScript(std::string_view text);

// The song's volume word for actions 2 to 5; nothing for other actions.
std::optional<std::uint32_t> SongVolumeFor(int action);

struct IntroSound {
  int frame = 0;
  std::string name;    // relative to the script folder
  int listedSize = 0;  // the size the list gives; the file's own size is used
};
struct IntroSong {
  std::string name;  // relative to the script folder
  std::uint32_t volume = 0;
};
struct SoundList {
  std::vector<IntroSound> sounds;  // at most kMaxIntroSounds
  std::optional<IntroSong> song;   // the last song line counts
};
// Lines "frame size name" for sounds and "-1 x name volume" for the song,
// read until the text ends or an entry does not read.
SoundList ReadSoundList(std::string_view text);

// "kvintro2.flc" gives "KVINTRO2.TIM" and "KVINTRO2.SND": the animation's
// file name in upper case with ".FLC" replaced by the script's extension
// (".TIM" or ".SND"), or the extension appended when there is no ".FLC";
// the folders of the path stay as they are.
std::string ScriptPathFor(const std::string& animationPath, std::string_view extension);
// The folder part of a path: up to and including its last slash or
// backslash; empty when it has none.
std::string ScriptFolder(const std::string& path);
