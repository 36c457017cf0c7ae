// Feeds arbitrary bytes to the MIDI song reader and walks the whole stream
// three ways: by time with the cursor, in output buffers, and from a start
// tick with the state set up before it. Then writes the song out again and
// reads it back. Besides crashes, hangs and out-of-bounds reads it traps when
// an event breaks the stream's rules or the ways of walking disagree.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "intro/midi_song.h"
#include "intro/midi_song_writer.h"

namespace {

// Stops with a trap, so the fuzzer records any broken rule as a crash at the failing check.
void Check(bool condition) {
  if (!condition) __builtin_trap();
}

volatile std::uint8_t gSink;
// Sums every byte into a volatile, so the reads stay in the build and a span reaching past its
// buffer is actually read.
void Touch(std::span<const std::uint8_t> bytes) {
  std::uint8_t sum = 0;
  for (std::uint8_t b : bytes) sum = static_cast<std::uint8_t>(sum + b);
  gSink = sum;
}

// Each event's message must match its recorded size. Events must be ordered by tick, then by track
// within a tick, and their times must never go back.
void CheckEvents(const MidiSong& song) {
  const auto events = song.Events();
  for (std::size_t i = 0; i < events.size(); ++i) {
    const SongEvent& e = events[i];
    const auto message = song.Message(e);
    Touch(message);
    Check(message.size() == e.size);
    Check(e.track < song.TrackCount());
    Check(song.TimeAt(e.tick) == e.timeUs);
    if (i > 0) {
      const SongEvent& before = events[i - 1];
      Check(before.tick < e.tick || (before.tick == e.tick && before.track <= e.track));
      Check(before.timeUs <= e.timeUs);
    }
    switch (e.kind) {
      case SongEventKind::Channel:
        Check(smf::IsChannelStatus(message[0]));
        // A channel message is its status byte plus exactly the number of data bytes that status
        // calls for.
        Check(message.size() == 1 + static_cast<std::size_t>(smf::ChannelDataBytes(message[0])));
        for (std::size_t k = 1; k < message.size(); ++k) Check(smf::IsDataByte(message[k]));
        break;
      case SongEventKind::SysEx:
        // A SysEx must fit in a buffer of the largest capacity, or the buffer walk could never
        // place it.
        Check(!message.empty() && StreamEventBytes(e) <= kSongBufferMaxBytes);
        break;
      case SongEventKind::Tempo:
        Check(e.tempo != 0 && e.tempo <= smf::kMaxTempo);
        break;
    }
  }
  if (!events.empty()) Check(song.EndTick() >= events.back().tick);
}

// Takes events one due time at a time and checks that every event comes out exactly once.
void WalkByTime(const MidiSong& song) {
  SongCursor cursor(song);
  std::size_t taken = 0;
  while (!cursor.Ended()) {
    const std::int64_t due = cursor.NextDueUs();
    Check(due >= 0);
    // One microsecond early must yield nothing. For example, with due 500, TakeDue(499) is empty.
    // The due > 0 guard keeps the query from going to -1.
    if (due > 0) Check(cursor.TakeDue(due - 1).empty());
    const auto events = cursor.TakeDue(due);
    Check(!events.empty());
    for (const SongEvent& e : events) Check(e.timeUs == due);
    taken += events.size();
  }
  // An ended cursor reports -1 as its next due time.
  Check(cursor.NextDueUs() == -1);
  Check(taken == song.Events().size());
}

// Buffers must cover the events in order with no gap. Each buffer's used bytes must equal the
// summed StreamEventBytes of its events.
void WalkByBuffers(const MidiSong& song) {
  SongCursor cursor(song);
  SongBuffer buffer;
  std::size_t next = 0;
  while (cursor.Fill(buffer)) {
    Check(buffer.first == next && buffer.count > 0);
    Check(buffer.capacity >= kSongBufferBytes && buffer.capacity <= kSongBufferMaxBytes);
    Check(buffer.used <= buffer.capacity);
    std::size_t used = 0;
    for (std::size_t i = 0; i < buffer.count; ++i) {
      used += StreamEventBytes(song.Events()[buffer.first + i]);
    }
    Check(used == buffer.used);
    next += buffer.count;
  }
  // The Fill that returns false leaves the buffer holding no events.
  Check(buffer.count == 0 && next == song.Events().size());
}

// Checks the state replayed before a start tick: it is bounded by 1 + kChannels + kChannels *
// kControllers entries, all earlier than start, ordered by tick and free of SysEx.
void StartLater(const MidiSong& song, std::uint64_t start) {
  const std::vector<SongEvent> state = song.StateBefore(start);
  Check(state.size() <= 1 + smf::kChannels + smf::kChannels * smf::kControllers);
  for (std::size_t i = 0; i < state.size(); ++i) {
    Check(state[i].tick < start);
    Check(state[i].kind != SongEventKind::SysEx);
    if (i > 0) Check(state[i - 1].tick <= state[i].tick);
  }
  SongCursor cursor(song, start);
  // A start past EndTick may leave nothing to play.
  if (cursor.Ended()) return;
  const std::int64_t due = cursor.NextDueUs();
  const auto first = cursor.TakeDue(due);
  // TakeDue returns a span into Events(), so pointer difference gives the first event's index.
  const auto index = static_cast<std::size_t>(first.data() - song.Events().data());
  Check(first.front().tick >= start);
  // The cursor must begin at the first event at or after start and skip none.
  Check(index == 0 || song.Events()[index - 1].tick < start);
  // The first due time is measured from the time at the start tick, not from zero.
  Check(due >= 0 && first.front().timeUs - song.TimeAt(start) == due);
}

// Every event the reader keeps can be written again, unless the ticks between
// two of them have grown past a delta time by events dropped in between.
void WriteAndReadBack(const MidiSong& song, bool runningStatus) {
  if (song.TrackCount() == 0) return;
  SmfComposition c;
  c.division = static_cast<std::uint16_t>(song.Division());
  c.runningStatus = runningStatus;
  c.tracks.resize(static_cast<std::size_t>(song.TrackCount()));
  for (const SongEvent& e : song.Events()) {
    // A tick that does not fit in 32 bits cannot go into SmfEvent, so the whole round trip is
    // skipped.
    if (e.tick > std::numeric_limits<std::uint32_t>::max()) return;
    const auto tick = static_cast<std::uint32_t>(e.tick);
    const auto m = song.Message(e);
    SmfEvent event{tick, {m.begin(), m.end()}};
    // Tempo events are rebuilt from the stored tempo value.
    if (e.kind == SongEventKind::Tempo) event = SmfTempo(tick, e.tempo);
    // A SysEx that does not begin with kSysExStart gets the escape byte, so that reading back
    // gives the same message bytes checked below.
    if (e.kind == SongEventKind::SysEx && m[0] != smf::kSysExStart) {
      event.message.insert(event.message.begin(), smf::kSysExEscape);
    }
    c.tracks[e.track].events.push_back(event);
  }
  const SmfWriteResult file = WriteSmf(c);
  // A refusal from the writer is not a fault; only accepted files are checked.
  if (!file.Ok()) return;
  MidiSong again;
  Check(again.Read(file.bytes) == SongError::None);
  Check(again.Events().size() == song.Events().size());
  for (std::size_t i = 0; i < song.Events().size(); ++i) {
    const SongEvent& a = song.Events()[i];
    const SongEvent& b = again.Events()[i];
    Check(a.tick == b.tick && a.track == b.track && a.kind == b.kind && a.tempo == b.tempo);
    Check(a.timeUs == b.timeUs);
    const auto ma = song.Message(a);
    const auto mb = again.Message(b);
    Check(std::equal(ma.begin(), ma.end(), mb.begin(), mb.end()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MidiSong song;
  const SongError error = song.Read({data, size});
  if (error != SongError::None) {
    // A failed read must leave the song empty.
    Check(song.Events().empty() && song.TrackCount() == 0);
    return 0;
  }
  CheckEvents(song);
  WalkByTime(song);
  WalkByBuffers(song);
  // Starts at the beginning, in the middle and one tick past the end.
  StartLater(song, 0);
  StartLater(song, song.EndTick() / 2);
  StartLater(song, song.EndTick() + 1);
  // Size parity picks running status, so both writer modes are exercised.
  WriteAndReadBack(song, size % 2 == 0);
  return 0;
}
