/*
 * Turns a Standard MIDI File image into one time-ordered event list and walks that list for
 * playback. Load reads a regular file whole and passes the bytes to Read, which clears the song,
 * runs Parse, and empties the song again on any error. Parse checks the header and every chunk
 * boundary. ReadTrack then appends each track's events to events_, with their message bytes packed
 * into messages_ and found by offset and size. Merge sorts the events and gives each one its time
 * from a tempo map it builds along the way. SongCursor keeps only an index into the finished
 * events, so the song must stay unchanged while a cursor uses it.
 */
#include "intro/midi_song.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

namespace {

// The saturated time. TimeFrom returns it when a time would not fit in int64.
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
// The saturated tick. A delta that would pass this value leaves the tick here.
constexpr std::uint64_t kLastTick = std::numeric_limits<std::uint64_t>::max();

std::uint16_t GetBe16(const std::uint8_t* p) {
  // Both bytes are promoted to int before the shift, so the high byte is kept: 0x01 0x90 gives
  // 400.
  return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

std::uint32_t GetBe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// The bytes of one track chunk and the reading position in them.
struct TrackBytes {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;

  std::size_t Left() const { return bytes.size() - pos; }
};

enum class Quantity { Ok, PastEnd, TooLong };

// Builds the value seven bits at a time, most significant group first, and stops at the first byte
// whose high bit is clear: 0x81 0x00 gives 128. At most four bytes are read, so the value fits in
// 28 bits. The position moves past every byte read, even on failure.
Quantity ReadQuantity(TrackBytes& in, std::uint32_t* value) {
  std::uint32_t v = 0;
  for (int i = 0; i < smf::kMaxQuantityBytes; ++i) {
    if (in.Left() == 0) return Quantity::PastEnd;
    const std::uint8_t b = in.bytes[in.pos++];
    v = v << 7 | (b & 0x7F);
    if ((b & 0x80) == 0) {
      *value = v;
      return Quantity::Ok;
    }
  }
  // All four bytes had the continuation bit set.
  return Quantity::TooLong;
}

// A file descriptor closed when it goes out of scope.
struct OpenFile {
  explicit OpenFile(int descriptor) : fd(descriptor) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    // A failed open leaves fd negative, and a negative fd is not closed.
    if (fd >= 0) ::close(fd);
  }
  int fd;
};

TrackEnd Damage(Quantity q) {
  // Only called with a failed quantity, so anything other than TooLong means the bytes ran out.
  return q == Quantity::TooLong ? TrackEnd::LongQuantity : TrackEnd::EventPastEnd;
}

}  // namespace

const char* SongErrorText(SongError error) {
  switch (error) {
    case SongError::None:
      return "no error";
    case SongError::Unreadable:
      return "the file cannot be read";
    case SongError::OutOfMemory:
      return "not enough memory";
    case SongError::NoHeader:
      return "no MIDI file header";
    case SongError::UnsupportedFormat:
      return "a MIDI file format other than 0 or 1";
    case SongError::SmpteDivision:
      return "a time code division";
    case SongError::ZeroDivision:
      return "zero ticks per quarter note";
    case SongError::BadTrackChunk:
      return "a missing or truncated track";
    case SongError::FileTooLarge:
      return "the file is too large for a song";
    case SongError::NotAFile:
      return "not a regular file";
  }
  return "unknown error";
}

std::size_t StreamEventBytes(const SongEvent& event) {
  // Channel and tempo events take only the three-word header. A SysEx also takes its bytes rounded
  // up to a whole word: 5 bytes give 12 + 8 = 20.
  if (event.kind != SongEventKind::SysEx) return kStreamEventHeaderBytes;
  return kStreamEventHeaderBytes + (event.size + 3) / 4 * 4;
}

void MidiSong::Clear() {
  format_ = 0;
  division_ = 0;
  events_.clear();
  messages_.clear();
  tempoMap_.clear();
  trackEnds_.clear();
  endTick_ = 0;
  skippedTempoMetas_ = 0;
  droppedLongMessages_ = 0;
}

SongError MidiSong::Read(std::span<const std::uint8_t> file) {
  Clear();
  // Stays OutOfMemory only when Parse throws bad_alloc.
  SongError result = SongError::OutOfMemory;
  try {
    result = Parse(file);
  } catch (const std::bad_alloc&) { result = SongError::OutOfMemory; }
  // Clearing on failure means a half-parsed song never survives an error.
  if (result != SongError::None) Clear();
  return result;
}

SongError MidiSong::Load(const std::string& path) {
  Clear();
  // Without O_NONBLOCK, opening a FIFO would wait for a writer that never
  // comes; the type is then checked on what was opened, not on the name.
  const OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  const int fd = file.fd;
  if (fd < 0) return SongError::Unreadable;
  struct stat info {};
  if (::fstat(fd, &info) != 0) return SongError::Unreadable;
  if (!S_ISREG(info.st_mode)) return SongError::NotAFile;
  // Checked before st_size is converted to an unsigned size for the limit and the resize.
  if (info.st_size < 0) return SongError::Unreadable;
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes) return SongError::FileTooLarge;
  std::vector<std::uint8_t> bytes;
  try {
    bytes.resize(static_cast<std::size_t>(info.st_size));
  } catch (const std::bad_alloc&) { return SongError::OutOfMemory; }
  // Never more than the size seen: a file that grows meanwhile is read as
  // it was, one that shrinks as it now is.
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    // A read interrupted by a signal is retried, not counted as a failure.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return SongError::Unreadable;
    // End of file came before the size seen. The file shrank, and only the bytes read are parsed.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return Read(bytes);
}

std::span<const std::uint8_t> MidiSong::Message(const SongEvent& event) const {
  // Checked in two steps so that offset + size cannot overflow. Any range outside messages_ gives
  // an empty span. A Tempo event, with size 0 at the end offset, also gives an empty span.
  if (event.offset > messages_.size() || event.size > messages_.size() - event.offset) return {};
  return std::span<const std::uint8_t>(messages_).subspan(event.offset, event.size);
}

SongError MidiSong::Parse(std::span<const std::uint8_t> file) {
  if (file.size() < 8 || std::memcmp(file.data(), "MThd", 4) != 0) return SongError::NoHeader;
  const std::uint32_t headerBytes = GetBe32(file.data() + 4);
  // Under 6 bytes, the three header fields would not all be present. The subtraction cannot
  // underflow because the file holds at least 8 bytes. Extra header bytes are allowed and skipped.
  if (headerBytes < smf::kMinHeaderBytes || headerBytes > file.size() - 8) {
    return SongError::NoHeader;
  }
  const std::uint16_t format = GetBe16(file.data() + 8);
  const std::uint16_t tracks = GetBe16(file.data() + 10);
  const std::uint16_t division = GetBe16(file.data() + 12);
  if (format > smf::kMaxFormat) return SongError::UnsupportedFormat;
  // A set top bit means a time code division, which has no ticks per quarter note.
  if (division & smf::kSmpteDivision) return SongError::SmpteDivision;
  if (division == 0) return SongError::ZeroDivision;

  // The whole chunk structure is checked before any event is read.
  std::vector<std::span<const std::uint8_t>> chunks;
  // The first track starts right after the header chunk's declared length.
  std::size_t pos = 8 + std::size_t{headerBytes};
  // A track count of 0 gives a song with no events, and that is not an error.
  for (int i = 0; i < tracks; ++i) {
    if (file.size() - pos < 8 || std::memcmp(file.data() + pos, "MTrk", 4) != 0) {
      return SongError::BadTrackChunk;
    }
    const std::uint32_t length = GetBe32(file.data() + pos + 4);
    // Compared with what remains, so the sum cannot overflow.
    if (length > file.size() - pos - 8) return SongError::BadTrackChunk;
    chunks.push_back(file.subspan(pos + 8, length));
    pos += 8 + std::size_t{length};
  }

  format_ = format;
  division_ = division;
  // Tracks are read in file order, so events_ holds them one after another. Merge's stable sort
  // depends on that.
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    trackEnds_.push_back(ReadTrack(chunks[i], static_cast<std::uint16_t>(i)));
  }
  Merge();
  return SongError::None;
}

TrackEnd MidiSong::ReadTrack(std::span<const std::uint8_t> chunk, std::uint16_t track) {
  TrackBytes in{chunk};
  std::uint64_t tick = 0;
  std::uint8_t running = 0;  // 0: no running status
  // The message bytes must already be appended when add runs. The size is everything pushed since
  // offset, which is 0 for a Tempo event added at the current end.
  auto add = [&](SongEventKind kind, std::uint32_t tempo, std::size_t offset) {
    SongEvent event;
    event.tick = tick;
    event.tempo = tempo;
    event.track = track;
    event.kind = kind;
    event.offset = offset;
    event.size = messages_.size() - offset;
    events_.push_back(event);
  };
  auto ended = [&](TrackEnd end) {
    // endTick_ keeps the greatest end over all tracks.
    endTick_ = std::max(endTick_, tick);
    return end;
  };

  for (;;) {
    // The tick of the last whole event, should this one turn out broken.
    const std::uint64_t lastTick = tick;
    // Rolls back the tick, so a broken event's delta does not push the track's end later.
    auto damaged = [&](TrackEnd end) {
      tick = lastTick;
      return ended(end);
    };
    if (in.Left() == 0) return ended(TrackEnd::ChunkEnd);
    std::uint32_t delta = 0;
    if (Quantity q = ReadQuantity(in, &delta); q != Quantity::Ok) return damaged(Damage(q));
    // Saturates rather than wrapping on absurdly long tracks.
    tick = delta > kLastTick - tick ? kLastTick : tick + delta;
    if (in.Left() == 0) return damaged(TrackEnd::EventPastEnd);

    // Peeked, not consumed. Under running status this byte is the first data byte.
    std::uint8_t status = in.bytes[in.pos];
    if (smf::IsDataByte(status)) {
      // A data byte at the start of a track, or right after a SysEx or meta event, has no status
      // to repeat.
      if (running == 0) return damaged(TrackEnd::NoRunningStatus);
      status = running;
    } else {
      ++in.pos;
    }

    if (smf::IsChannelStatus(status)) {
      running = status;
      const auto dataBytes = static_cast<std::size_t>(smf::ChannelDataBytes(status));
      if (in.Left() < dataBytes) return damaged(TrackEnd::EventPastEnd);
      const auto data = in.bytes.subspan(in.pos, dataBytes);
      // A status byte among the data means the framing is lost.
      if (!std::all_of(data.begin(), data.end(), smf::IsDataByte)) {
        return damaged(TrackEnd::StrayStatus);
      }
      in.pos += dataBytes;
      const std::size_t offset = messages_.size();
      // The status is always stored, so each Channel message in messages_ is whole even when the
      // file used running status.
      messages_.push_back(status);
      messages_.insert(messages_.end(), data.begin(), data.end());
      add(SongEventKind::Channel, 0, offset);
      continue;
    }

    // System-exclusive and meta events cancel running status.
    running = 0;
    if (status == smf::kSysExStart || status == smf::kSysExEscape) {
      std::uint32_t length = 0;
      if (Quantity q = ReadQuantity(in, &length); q != Quantity::Ok) return damaged(Damage(q));
      if (length > in.Left()) return damaged(TrackEnd::EventPastEnd);
      const auto data = in.bytes.subspan(in.pos, length);
      in.pos += length;
      // An F0 event sends its F0 too, so it counts one byte more than its data.
      const std::size_t sent = data.size() + (status == smf::kSysExStart ? 1 : 0);
      if (sent == 0) continue;  // an empty escape sends nothing
      SongEvent probe;
      probe.kind = SongEventKind::SysEx;
      probe.size = sent;
      // A dropped message has already been read past, since its length framed it.
      if (StreamEventBytes(probe) > kSongBufferMaxBytes) {
        ++droppedLongMessages_;
        continue;
      }
      const std::size_t offset = messages_.size();
      if (status == smf::kSysExStart) messages_.push_back(status);
      messages_.insert(messages_.end(), data.begin(), data.end());
      add(SongEventKind::SysEx, 0, offset);
      continue;
    }

    // Any other system status cannot appear in a track.
    if (status != smf::kMeta) return damaged(TrackEnd::StrayStatus);
    if (in.Left() == 0) return damaged(TrackEnd::EventPastEnd);
    const std::uint8_t type = in.bytes[in.pos++];
    std::uint32_t length = 0;
    if (Quantity q = ReadQuantity(in, &length); q != Quantity::Ok) return damaged(Damage(q));
    if (length > in.Left()) return damaged(TrackEnd::EventPastEnd);
    const auto data = in.bytes.subspan(in.pos, length);
    in.pos += length;
    // The end-of-track tick includes its own delta, so trailing silence counts toward EndTick.
    // Bytes after it are ignored.
    if (type == smf::kMetaEndOfTrack) return ended(TrackEnd::EndOfTrack);
    if (type != smf::kMetaTempo) continue;
    const std::uint32_t tempo =
        length == smf::kTempoBytes ? std::uint32_t{data[0]} << 16 | data[1] << 8 | data[2] : 0;
    if (tempo == 0) {
      ++skippedTempoMetas_;
      continue;
    }
    add(SongEventKind::Tempo, tempo, messages_.size());
  }
}

void MidiSong::Merge() {
  // Each track's events are in tick order already and the tracks lie one
  // after the other, so a stable sort by tick keeps track order on ties.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const SongEvent& a, const SongEvent& b) { return a.tick < b.tick; });
  // Events before any tempo change use the default tempo from tick 0.
  tempoMap_.push_back({0, 0, smf::kDefaultTempo});
  for (SongEvent& event : events_) {
    // Events are in tick order, so the back of tempoMap_ is the latest tempo at or before this
    // tick. A tempo event takes its time from the segment before it, then starts its own segment
    // at that exact time.
    event.timeUs = TimeFrom(tempoMap_.back(), event.tick);
    if (event.kind == SongEventKind::Tempo) {
      tempoMap_.push_back({event.tick, event.timeUs, event.tempo});
    }
  }
}

std::int64_t MidiSong::TimeFrom(const TempoSegment& segment, std::uint64_t tick) const {
  // Each segment starts from the exact time of its tempo change, so rounding
  // never builds up over a long song. Split so that nothing overflows before
  // it saturates.
  const std::uint64_t ticks = tick - segment.tick;
  const auto division = static_cast<std::uint64_t>(division_);
  const std::uint64_t whole = ticks / division;
  // Example with division 480, tempo 500000 and 720 ticks: whole is 1, part is 240 * 500000 / 480
  // = 250000, so us is 750000.
  const std::uint64_t part = ticks % division * segment.tempo / division;
  const auto limit = static_cast<std::uint64_t>(kNever - segment.timeUs);
  // Checks the multiplication against the room left before doing it. Tempo is never zero here,
  // because Merge adds only nonzero tempos.
  if (whole > limit / segment.tempo) return kNever;
  const std::uint64_t us = whole * segment.tempo + part;
  return us > limit ? kNever : segment.timeUs + static_cast<std::int64_t>(us);
}

std::int64_t MidiSong::TimeAt(std::uint64_t tick) const {
  if (tempoMap_.empty()) return 0;
  const auto after = std::upper_bound(
      tempoMap_.begin(), tempoMap_.end(), tick,
      [](std::uint64_t t, const TempoSegment& segment) { return t < segment.tick; });
  return TimeFrom(*(after - 1), tick);
}

std::vector<SongEvent> MidiSong::StateBefore(std::uint64_t tick) const {
  // Index + 1 of the latest event of each kind; 0 for none yet.
  std::size_t tempo = 0;
  std::array<std::size_t, smf::kChannels> programs{};
  std::vector<std::size_t> controllers(smf::kChannels * smf::kControllers, 0);
  // Only events strictly before tick count, so events at tick itself are left for playback. Tick 0
  // gives nothing.
  for (std::size_t i = 0; i < events_.size() && events_[i].tick < tick; ++i) {
    const SongEvent& event = events_[i];
    if (event.kind == SongEventKind::Tempo) tempo = i + 1;
    if (event.kind != SongEventKind::Channel) continue;
    const std::span<const std::uint8_t> message = Message(event);
    // Channel messages always hold their status byte. A controller message also holds two data
    // bytes, so message[1] is a controller number under 128.
    const int channel = message[0] & 0x0F;
    switch (message[0] & 0xF0) {
      case smf::kProgramChange:
        programs[static_cast<std::size_t>(channel)] = i + 1;
        break;
      case smf::kController:
        // There is one slot per channel and controller: channel 2, controller 7 is slot 2 * 128 +
        // 7 = 263.
        controllers[static_cast<std::size_t>(channel * smf::kControllers + message[1])] = i + 1;
        break;
      default:
        break;
    }
  }

  std::vector<std::size_t> latest;
  if (tempo != 0) latest.push_back(tempo);
  for (std::size_t i : programs)
    if (i != 0) latest.push_back(i);
  for (std::size_t i : controllers)
    if (i != 0) latest.push_back(i);
  // Sorting the indexes restores song order, so the state is sent in the order the song set it.
  std::sort(latest.begin(), latest.end());
  std::vector<SongEvent> state;
  for (std::size_t i : latest) state.push_back(events_[i - 1]);
  return state;
}

SongCursor::SongCursor(const MidiSong& song, std::uint64_t startTick)
    : song_(&song), originUs_(song.TimeAt(startTick)) {
  const auto events = song.Events();
  // next_ becomes the first event at or after the start tick. partition_point needs events in tick
  // order, which Merge guarantees.
  next_ = static_cast<std::size_t>(
      std::partition_point(events.begin(), events.end(),
                           [startTick](const SongEvent& e) { return e.tick < startTick; }) -
      events.begin());
}

std::int64_t SongCursor::NextDueUs() const {
  if (Ended()) return -1;
  return song_->Events()[next_].timeUs - originUs_;
}

std::span<const SongEvent> SongCursor::TakeDue(std::int64_t elapsedUs) {
  const auto events = song_->Events();
  const std::size_t first = next_;
  while (next_ < events.size() && events[next_].timeUs - originUs_ <= elapsedUs) ++next_;
  return events.subspan(first, next_ - first);
}

bool SongCursor::Fill(SongBuffer& buffer) {
  const auto events = song_->Events();
  // Clamping keeps a capacity set by the caller within the sizes the output takes.
  buffer.capacity = std::clamp(buffer.capacity, kSongBufferBytes, kSongBufferMaxBytes);
  buffer.first = next_;
  buffer.count = 0;
  buffer.used = 0;
  while (next_ < events.size()) {
    const std::size_t bytes = StreamEventBytes(events[next_]);
    if (buffer.used + bytes > buffer.capacity) {
      // An event that does not fit ends the buffer, unless it is the first one.
      if (buffer.count != 0) break;
      // The reader has dropped every event too big for the largest buffer.
      while (bytes > buffer.capacity && buffer.capacity < kSongBufferMaxBytes) buffer.capacity *= 2;
    }
    // Example: at capacity 4096, a first SysEx of 5000 bytes needs 5012, so the capacity doubles
    // once, to 8192.
    buffer.used += bytes;
    ++buffer.count;
    ++next_;
  }
  // False only when no events were left to take.
  return buffer.count != 0;
}
