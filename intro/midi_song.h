// The intro's MIDI song: a Standard MIDI File (format 0 or 1) read from
// memory into one time-ordered stream of events, each with its time in
// microseconds through the song's tempo map, and a cursor that hands the
// events to a player either as "everything due by now" or packed into the
// stream buffers the output takes.
//
// Nothing in the file is trusted. The chunk structure is checked before any
// event is read; a broken chunk structure, a time code division or format 2
// gives an error and no song (no music rather than music at a wrong tempo).
// Damage inside a track ends that track at its last whole event: the events
// before it were well framed and play as they would have, but once the
// framing is lost no later byte can be trusted to start an event. How each
// track ended is kept, so the damage can be seen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The facts of the file format that the reader and the writer share.
namespace smf {

inline constexpr std::uint8_t kSysExStart = 0xF0;   // F0 <length> <data>: sent with its F0
inline constexpr std::uint8_t kSysExEscape = 0xF7;  // F7 <length> <data>: the data sent bare
inline constexpr std::uint8_t kMeta = 0xFF;         // FF <type> <length> <data>
inline constexpr std::uint8_t kMetaTrackName = 0x03;
inline constexpr std::uint8_t kMetaEndOfTrack = 0x2F;
inline constexpr std::uint8_t kMetaTempo = 0x51;
inline constexpr std::uint32_t kTempoBytes = 3;
inline constexpr std::uint32_t kMaxTempo = 0xFFFFFF;
// Microseconds per quarter note until the song sets a tempo (120 beats a minute).
inline constexpr std::uint32_t kDefaultTempo = 500000;

// Delta times and lengths: seven bits a byte, high bit set on all but the last.
inline constexpr int kMaxQuantityBytes = 4;
inline constexpr std::uint32_t kMaxQuantity = 0x0FFFFFFF;

inline constexpr std::uint32_t kMinHeaderBytes = 6;  // format, track count, division
inline constexpr std::uint16_t kSmpteDivision = 0x8000;
inline constexpr std::uint16_t kMaxFormat = 1;  // format 2 (independent sequences) is not played

// Channel messages by the high nibble of their status byte.
inline constexpr std::uint8_t kNoteOff = 0x80;
inline constexpr std::uint8_t kNoteOn = 0x90;
inline constexpr std::uint8_t kKeyPressure = 0xA0;
inline constexpr std::uint8_t kController = 0xB0;
inline constexpr std::uint8_t kProgramChange = 0xC0;
inline constexpr std::uint8_t kChannelPressure = 0xD0;
inline constexpr std::uint8_t kPitchBend = 0xE0;
inline constexpr int kChannels = 16;
inline constexpr int kControllers = 128;

inline bool IsDataByte(std::uint8_t b) { return b < 0x80; }
inline bool IsChannelStatus(std::uint8_t b) { return b >= 0x80 && b < 0xF0; }

// Data bytes that follow a channel status: one for program change and
// channel pressure, two for the rest.
inline int ChannelDataBytes(std::uint8_t status) {
  const std::uint8_t kind = status & 0xF0;
  return kind == kProgramChange || kind == kChannelPressure ? 1 : 2;
}

}  // namespace smf

// Events reach the output packed in buffers. A buffer starts at
// kSongBufferBytes; one that cannot hold the next single event doubles, up to
// kSongBufferMaxBytes. In a buffer every event takes three 32-bit words (delta
// time, stream, event), and a long message adds its bytes padded to a whole
// word, so a system-exclusive message too big for the largest buffer can never
// be sent and is dropped when the song is read.
inline constexpr std::size_t kSongBufferBytes = 4096;
inline constexpr std::size_t kSongBufferMaxBytes = 32768;
inline constexpr std::size_t kStreamEventHeaderBytes = 12;

enum class SongError {
  None,
  Unreadable,         // the file cannot be opened or read
  OutOfMemory,        // no memory for the file or its events
  NoHeader,           // no "MThd" chunk at the start, or its length is under 6 or past the end
  UnsupportedFormat,  // format 2 or higher
  SmpteDivision,      // time code instead of ticks per quarter note
  ZeroDivision,       // zero ticks per quarter note gives no time at all
  BadTrackChunk,      // a track is not "MTrk", or its length runs past the end of the file
  FileTooLarge,       // more bytes than any song we play (MidiSong::kMaxFileBytes)
  NotAFile,           // a directory, pipe or device, which is never a song
};

const char* SongErrorText(SongError error);

// How a track came to its end. Anything after EndOfTrack and ChunkEnd is
// damage: the track stops at its last whole event.
enum class TrackEnd : std::uint8_t {
  EndOfTrack,       // its end-of-track meta event
  ChunkEnd,         // its bytes ran out between two events, with no end-of-track meta
  EventPastEnd,     // an event (or a delta time) ran past the track's length
  LongQuantity,     // a variable-length quantity of more than four bytes
  NoRunningStatus,  // a data byte where no running status was in effect
  StrayStatus,      // a status byte among a message's data, or a system status
                    // (F1 to FE but F7) that a track cannot hold
};

enum class SongEventKind : std::uint8_t {
  Channel,  // a short message: the status byte (running status undone) and its data
  SysEx,    // a long message: F0 and its data for an F0 event, the bare data for F7
  Tempo,    // a tempo change: `tempo` microseconds per quarter note from here on
};

struct SongEvent {
  std::int64_t timeUs = 0;  // from tick 0; saturates instead of wrapping on absurd files
  std::uint64_t tick = 0;   // absolute; saturates likewise
  std::uint32_t tempo = 0;  // Tempo events only
  std::uint16_t track = 0;  // the track chunk it came from, from 0
  SongEventKind kind = SongEventKind::Channel;
  std::size_t offset = 0;  // its message bytes in the song (none for Tempo)
  std::size_t size = 0;
};

// Bytes the event takes in an output buffer.
std::size_t StreamEventBytes(const SongEvent& event);

class MidiSong {
 public:
  // Largest song file read. The intro's song is a few kilobytes; a file
  // beyond this is not a song, and reading it whole would only cost memory.
  static constexpr std::size_t kMaxFileBytes = 16u * 1024 * 1024;

  // Reads a whole file image. Any song held before is dropped first; on an
  // error the song stays empty. Never throws.
  SongError Read(std::span<const std::uint8_t> file);
  // Reads the file at `path` into memory and then as Read does. Only a
  // regular file of at most kMaxFileBytes is read; opening never waits, so a
  // pipe or device named as the song is refused instead of hanging the caller.
  SongError Load(const std::string& path);
  void Clear();

  int Format() const { return format_; }
  int TrackCount() const { return static_cast<int>(trackEnds_.size()); }
  int Division() const { return division_; }  // ticks per quarter note

  // Every event of every track, merged: by tick, then by track, then in the
  // track's own order. That is the order of always taking the next event from
  // the track whose next event has the smallest tick, the first such track on
  // a tie. Every other meta event, the end-of-track events included, is left
  // out.
  std::span<const SongEvent> Events() const { return events_; }
  std::span<const std::uint8_t> Message(const SongEvent& event) const;

  // Microseconds from tick 0 to `tick`, through the tempo changes before it.
  std::int64_t TimeAt(std::uint64_t tick) const;
  // Where the last track ended: its end-of-track event, or its last whole event.
  std::uint64_t EndTick() const { return endTick_; }
  std::int64_t EndTimeUs() const { return TimeAt(endTick_); }

  // The state the song has set up before `tick`, to be sent before its first
  // event when playing starts there: the latest tempo, the latest program
  // change of each channel and the latest value of each controller of each
  // channel, in song order. Empty for tick 0.
  std::vector<SongEvent> StateBefore(std::uint64_t tick) const;

  std::span<const TrackEnd> TrackEnds() const { return trackEnds_; }
  // Tempo metas that are not three bytes long, or set a tempo of zero: skipped.
  // The length still frames them, so the track reads on; only the value is
  // unusable.
  int SkippedTempoMetas() const { return skippedTempoMetas_; }
  // System-exclusive messages too big for the largest output buffer.
  int DroppedLongMessages() const { return droppedLongMessages_; }

 private:
  struct TempoSegment {
    std::uint64_t tick;
    std::int64_t timeUs;
    std::uint32_t tempo;
  };

  SongError Parse(std::span<const std::uint8_t> file);
  TrackEnd ReadTrack(std::span<const std::uint8_t> chunk, std::uint16_t track);
  void Merge();
  std::int64_t TimeFrom(const TempoSegment& segment, std::uint64_t tick) const;

  int format_ = 0;
  int division_ = 0;
  std::vector<SongEvent> events_;
  std::vector<std::uint8_t> messages_;
  std::vector<TempoSegment> tempoMap_;
  std::vector<TrackEnd> trackEnds_;
  std::uint64_t endTick_ = 0;
  int skippedTempoMetas_ = 0;
  int droppedLongMessages_ = 0;
};

// A run of consecutive song events handed to the output together.
struct SongBuffer {
  std::size_t capacity = kSongBufferBytes;  // grows by doubling, never shrinks
  std::size_t used = 0;                     // bytes the events take
  std::size_t first = 0;                    // index of the first event in MidiSong::Events()
  std::size_t count = 0;
};

// Walks a song from a start tick. Times given to and returned by the cursor
// count from the start tick. The song must outlive the cursor and stay
// unchanged.
class SongCursor {
 public:
  explicit SongCursor(const MidiSong& song, std::uint64_t startTick = 0);

  // The events due by `elapsedUs`, in order; the cursor moves past them.
  std::span<const SongEvent> TakeDue(std::int64_t elapsedUs);
  // Refills `buffer` with the next events, as many as fit in it (enlarging it
  // for an event it could not hold alone); the cursor moves past them.
  // False, and an empty buffer, once the song has ended.
  bool Fill(SongBuffer& buffer);

  bool Ended() const { return next_ >= song_->Events().size(); }
  // When the next event is due, or -1 once the song has ended.
  std::int64_t NextDueUs() const;

 private:
  const MidiSong* song_;
  std::size_t next_ = 0;
  std::int64_t originUs_ = 0;
};
