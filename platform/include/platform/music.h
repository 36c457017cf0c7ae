// Music: a General MIDI synthesizer that plays a song behind the sound
// effects. The song itself (its file, its timing) belongs to whoever plays
// it; the platform only renders the messages it is handed, in time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {

// Takes complete MIDI messages: channel messages with their status byte,
// or system exclusive data beginning with F0.
class MidiSink {
 public:
  virtual void Message(const std::uint8_t* bytes, std::size_t size) = 0;

 protected:
  ~MidiSink() = default;
};

// Called on the sound thread before each block of music is rendered, with
// the milliseconds since the music started: hands every message due by then
// to the sink. Returns false once the song is over; the music then stops.
using MusicFeed = std::function<bool(std::uint64_t elapsedMs, MidiSink& sink)>;

// The two levels of a volume word: the low 16 bits are the left (or only)
// level, the high 16 bits the right one; a word whose high half is 0 sets
// both from the low half. 65535 is full level.
struct StereoLevels {
  double left = 1.0;
  double right = 1.0;
};
StereoLevels LevelsOfVolumeWord(std::uint32_t word);

// Where a General MIDI SoundFont is looked for, in order: the file named by
// KV_SOUNDFONT, then the places Debian's SoundFont packages install to.
std::vector<std::string> SoundFontCandidates();

}  // namespace plat
