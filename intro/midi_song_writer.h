// Writes Standard MIDI Files from tracks of timed events, for the songs the
// data set generator composes: a tempo track and a few instrument tracks.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One event of a track, at an absolute tick. The message is one of
//  - a channel message: its status byte and its data bytes;
//  - a system-exclusive message: F0 and its data (F7 at the end included), or
//    F7 and data to be sent bare; written with their length after the F0 or F7;
//  - a meta event: FF, its type and its data; written with the length after
//    the type. End of track is not given: the writer ends every track.
// The makers below build them; one given an argument out of its range makes
// an empty message, which the writer refuses.
struct SmfEvent {
  std::uint32_t tick = 0;
  std::vector<std::uint8_t> message;
};

struct SmfTrack {
  // Written in tick order; events of the same tick keep the order given.
  std::vector<SmfEvent> events;
  // The end-of-track event goes at this tick or at the last event's,
  // whichever is later: room for a last note to ring.
  std::uint32_t endTick = 0;
};

struct SmfComposition {
  int format = 1;                // 0 (a single track) or 1
  std::uint16_t division = 480;  // ticks per quarter note, 1 to 32767
  bool runningStatus = true;     // leave out a status byte that repeats the one before
  std::vector<SmfTrack> tracks;  // for format 1 the first is the tempo track by custom
};

struct SmfWriteResult {
  std::vector<std::uint8_t> bytes;  // the file, when written
  std::string error;                // empty when written; else what was wrong and where
  bool Ok() const { return error.empty(); }
};

SmfWriteResult WriteSmf(const SmfComposition& song);

// channel 0 to 15, every other value 0 to 127 unless said otherwise.
SmfEvent SmfNoteOn(std::uint32_t tick, int channel, int key, int velocity);
SmfEvent SmfNoteOff(std::uint32_t tick, int channel, int key, int velocity = 64);
SmfEvent SmfController(std::uint32_t tick, int channel, int controller, int value);
SmfEvent SmfProgramChange(std::uint32_t tick, int channel, int program);
SmfEvent SmfPitchBend(std::uint32_t tick, int channel, int value);  // 0 to 16383, 8192 centred
// Microseconds per quarter note, 1 to 16777215.
SmfEvent SmfTempo(std::uint32_t tick, std::uint32_t microsecondsPerQuarter);
SmfEvent SmfTrackName(std::uint32_t tick, std::string_view name);
// The data after F0, its closing F7 included.
SmfEvent SmfSysEx(std::uint32_t tick, std::span<const std::uint8_t> data);
