/*
 * Encodes a composition as a Standard MIDI File image. WriteSmf checks the header fields, writes
 * the MThd chunk, and then writes one MTrk chunk per track through WriteTrack. WriteTrack orders a
 * track's events by tick and checks each message with Refusal. It writes delta times and lengths
 * as variable-length quantities, optionally uses running status, and closes the track with an
 * end-of-track event. The first track that cannot be written stops the write: the bytes are
 * emptied and the reason, prefixed by track and event index, is left in the result. The Smf maker
 * functions build single events and give an empty message for any out-of-range value, which
 * Refusal reports at write time.
 */
#include "intro/midi_song_writer.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <numeric>
#include <string>

#include "intro/midi_song.h"

namespace {

// Takes a uint32 so that PutBe32 can pass each half. Only the low 16 bits are written.
void PutBe16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutBe16(out, v >> 16);
  PutBe16(out, v & 0xFFFF);
}

// Splits v into seven-bit groups, least significant first, then writes them most significant first
// with the high bit set on all but the last: 200 gives 0x81 0x48. Only values up to kMaxQuantity
// fit in four groups, which callers check first.
void PutQuantity(std::vector<std::uint8_t>& out, std::uint32_t v) {
  std::uint8_t groups[smf::kMaxQuantityBytes];
  int n = 0;
  do {
    groups[n++] = static_cast<std::uint8_t>(v & 0x7F);
    v >>= 7;
  } while (v != 0 && n < smf::kMaxQuantityBytes);
  while (n > 1) out.push_back(static_cast<std::uint8_t>(groups[--n] | 0x80));
  out.push_back(groups[0]);
}

// A message head and its data. (Built by hand: GCC 12 warns wrongly about
// inserting into a vector made from a brace list.)
std::vector<std::uint8_t> Joined(std::initializer_list<std::uint8_t> head,
                                 std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> message(head.size() + data.size());
  std::copy(head.begin(), head.end(), message.begin());
  std::copy(data.begin(), data.end(), message.begin() + static_cast<std::ptrdiff_t>(head.size()));
  return message;
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

SmfEvent ChannelEvent(std::uint32_t tick, std::uint8_t kind, int channel,
                      std::initializer_list<int> data) {
  SmfEvent event{tick, {}};
  // A channel or data value out of range leaves the message empty, and Refusal rejects it at write
  // time.
  if (!InRange(channel, 0, smf::kChannels - 1)) return event;
  for (int d : data)
    if (!InRange(d, 0, 0x7F)) return event;
  event.message.push_back(static_cast<std::uint8_t>(kind | channel));
  for (int d : data) event.message.push_back(static_cast<std::uint8_t>(d));
  return event;
}

// Why the message cannot be written, or nullptr when it can.
const char* Refusal(const std::vector<std::uint8_t>& m) {
  if (m.empty()) return "empty message (a maker was given a value out of range)";
  const std::uint8_t status = m[0];
  if (smf::IsChannelStatus(status)) {
    // A channel message must carry exactly the data bytes its status takes.
    if (m.size() != 1 + static_cast<std::size_t>(smf::ChannelDataBytes(status))) {
      return "wrong number of data bytes for its status";
    }
    if (!std::all_of(m.begin() + 1, m.end(), smf::IsDataByte)) return "a data byte over 127";
    return nullptr;
  }
  if (status == smf::kSysExStart || status == smf::kSysExEscape) {
    // The length written does not count the F0 or F7 itself.
    return m.size() - 1 > smf::kMaxQuantity ? "system-exclusive data too long" : nullptr;
  }
  if (status != smf::kMeta) return "not a channel message, system-exclusive or meta event";
  if (m.size() < 2 || !smf::IsDataByte(m[1])) return "meta event without a type";
  // Refused because WriteTrack always writes its own end-of-track after the last event.
  if (m[1] == smf::kMetaEndOfTrack) return "end of track is the writer's to add";
  // The tempo bytes are read only when there are exactly three of them.
  if (m[1] == smf::kMetaTempo && (m.size() != 2 + smf::kTempoBytes || (m[2] | m[3] | m[4]) == 0)) {
    return "a tempo is 3 bytes and not zero";
  }
  // A meta event's length does not count FF and its type byte.
  return m.size() - 2 > smf::kMaxQuantity ? "meta data too long" : nullptr;
}

std::string Where(std::size_t track, std::size_t event) {
  // Event indexes are positions in the track as given, not in tick order.
  return "track " + std::to_string(track) + ", event " + std::to_string(event) + ": ";
}

// Appends the track chunk, or returns why it cannot be written.
std::string WriteTrack(const SmfTrack& track, std::size_t index, bool runningStatus,
                       std::vector<std::uint8_t>& out) {
  std::vector<std::size_t> order(track.events.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Only the indexes are sorted, and stably, so events on the same tick keep the order given.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return track.events[a].tick < track.events[b].tick;
  });

  std::vector<std::uint8_t> data;
  std::uint32_t tick = 0;
  std::uint8_t running = 0;
  for (std::size_t i : order) {
    const SmfEvent& event = track.events[i];
    if (const char* why = Refusal(event.message)) return Where(index, i) + why;
    // Sorting makes event.tick at least tick, so the difference cannot wrap.
    if (event.tick - tick > smf::kMaxQuantity) {
      return Where(index, i) + "more ticks after the event before than a delta time holds";
    }
    PutQuantity(data, event.tick - tick);
    tick = event.tick;

    const std::vector<std::uint8_t>& m = event.message;
    const std::uint8_t status = m[0];
    if (smf::IsChannelStatus(status)) {
      // The status is left out only when running status was requested and the status repeats the
      // last channel status.
      const bool repeat = runningStatus && status == running;
      data.insert(data.end(), m.begin() + (repeat ? 1 : 0), m.end());
      running = status;
      continue;
    }
    // SysEx and meta events cancel running status, just as the reader treats them, so the next
    // channel message writes its status again.
    running = 0;
    // A meta event keeps FF and its type before the length. A SysEx keeps only its status byte.
    const std::size_t head = status == smf::kMeta ? 2 : 1;
    data.insert(data.end(), m.begin(), m.begin() + static_cast<std::ptrdiff_t>(head));
    PutQuantity(data, static_cast<std::uint32_t>(m.size() - head));
    data.insert(data.end(), m.begin() + static_cast<std::ptrdiff_t>(head), m.end());
  }
  // A track's endTick can only make the end later. An endTick before the last event is ignored.
  const std::uint32_t end = std::max(tick, track.endTick);
  if (end - tick > smf::kMaxQuantity) {
    return Where(index, track.events.size()) + "end of track too far after the last event";
  }
  PutQuantity(data, end - tick);
  data.insert(data.end(), {smf::kMeta, smf::kMetaEndOfTrack, 0});
  // A chunk's length field holds only 32 bits.
  if (data.size() > std::numeric_limits<std::uint32_t>::max()) {
    return "track " + std::to_string(index) + ": longer than a track chunk holds";
  }

  // The chunk is appended only once its data is complete, so a failed track adds nothing to out.
  out.insert(out.end(), {'M', 'T', 'r', 'k'});
  PutBe32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return {};
}

}  // namespace

SmfWriteResult WriteSmf(const SmfComposition& song) {
  SmfWriteResult result;
  if (song.format != 0 && song.format != 1) {
    result.error = "format must be 0 or 1";
  } else if (song.tracks.empty() || song.tracks.size() > 0xFFFF) {
    result.error = "a song has 1 to 65535 tracks";
  } else if (song.format == 0 && song.tracks.size() != 1) {
    result.error = "format 0 holds exactly one track";
  } else if (song.division == 0 || (song.division & smf::kSmpteDivision) != 0) {
    result.error = "division must be 1 to 32767 ticks per quarter note";
  }
  if (!result.Ok()) return result;

  std::vector<std::uint8_t>& out = result.bytes;
  out.insert(out.end(), {'M', 'T', 'h', 'd'});
  // Always the six-byte header: format, track count and division.
  PutBe32(out, smf::kMinHeaderBytes);
  PutBe16(out, static_cast<std::uint32_t>(song.format));
  PutBe16(out, static_cast<std::uint32_t>(song.tracks.size()));
  PutBe16(out, song.division);
  for (std::size_t i = 0; i < song.tracks.size(); ++i) {
    result.error = WriteTrack(song.tracks[i], i, song.runningStatus, out);
    if (!result.Ok()) {
      // A failed write returns no bytes, only the error.
      out.clear();
      break;
    }
  }
  return result;
}

SmfEvent SmfNoteOn(std::uint32_t tick, int channel, int key, int velocity) {
  return ChannelEvent(tick, smf::kNoteOn, channel, {key, velocity});
}

SmfEvent SmfNoteOff(std::uint32_t tick, int channel, int key, int velocity) {
  return ChannelEvent(tick, smf::kNoteOff, channel, {key, velocity});
}

SmfEvent SmfController(std::uint32_t tick, int channel, int controller, int value) {
  return ChannelEvent(tick, smf::kController, channel, {controller, value});
}

SmfEvent SmfProgramChange(std::uint32_t tick, int channel, int program) {
  return ChannelEvent(tick, smf::kProgramChange, channel, {program});
}

SmfEvent SmfPitchBend(std::uint32_t tick, int channel, int value) {
  // The 14-bit value goes out low seven bits first: 8192 gives data 0x00 then 0x40.
  if (!InRange(value, 0, 0x3FFF)) return {tick, {}};
  return ChannelEvent(tick, smf::kPitchBend, channel, {value & 0x7F, value >> 7});
}

SmfEvent SmfTempo(std::uint32_t tick, std::uint32_t microsecondsPerQuarter) {
  if (microsecondsPerQuarter == 0 || microsecondsPerQuarter > smf::kMaxTempo) return {tick, {}};
  const std::uint32_t t = microsecondsPerQuarter;
  // Three bytes, big-endian: 500000 is 0x07A120, written 07 A1 20.
  return {tick,
          {smf::kMeta, smf::kMetaTempo, static_cast<std::uint8_t>(t >> 16),
           static_cast<std::uint8_t>(t >> 8), static_cast<std::uint8_t>(t)}};
}

SmfEvent SmfTrackName(std::uint32_t tick, std::string_view name) {
  // The name's bytes are written as they are. Only its length is checked later, by Refusal.
  return {tick, Joined({smf::kMeta, smf::kMetaTrackName},
                       {reinterpret_cast<const std::uint8_t*>(name.data()), name.size()})};
}

SmfEvent SmfSysEx(std::uint32_t tick, std::span<const std::uint8_t> data) {
  // Only the F0 is added in front. The data follows as given.
  return {tick, Joined({smf::kSysExStart}, data)};
}
