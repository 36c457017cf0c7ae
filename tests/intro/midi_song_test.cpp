/*
 * Checks that MidiSong turns Standard MIDI File bytes into one list of events ordered by tick and
 * then by track, each timed through the song's tempo changes. SongCursor hands those events out by
 * elapsed microseconds and into fixed-size buffers, and StateBefore gives the setup a later start
 * needs. The tests also cover how a damaged track stops without spoiling the others, which files
 * are refused with which SongError, and how Load treats pipes, folders and oversized files. The
 * last tests write songs with WriteSmf and read them back. Small helpers build the byte chunks by
 * hand, and Describe prints events as strings so whole sequences compare at once.
 */
#include "intro/midi_song.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "intro/midi_song_writer.h"
#include "tests/support/scratch_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads two hex digits at a time and skips single spaces, so "00 FF2F00" gives the four bytes 00
// FF 2F 00; spaces must fall between pairs, never inside one.
Bytes Hex(const std::string& text) {
  Bytes out;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    out.push_back(static_cast<std::uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return out;
}

void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// Writes most significant byte first, as SMF chunk lengths are stored: 0x17 gives 00 00 00 17.
void PutBe32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// "MThd", length 6, format, track count, division.
Bytes Header(int format, int tracks, int division) {
  // The header length is always 6 here; format, track count and division follow as 16-bit
  // big-endian values, e.g. division 96 becomes 00 60.
  Bytes out = Hex("4D546864 00000006");
  for (int v : {format, tracks, division}) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
  }
  return out;
}

// "MTrk", the body's length, the body.
Bytes Track(const Bytes& body) {
  Bytes out = Hex("4D54726B");
  PutBe32(out, static_cast<std::uint32_t>(body.size()));
  Append(out, body);
  return out;
}

// Format 0 with one track at 96 ticks a quarter, the frame every per-track case below is read in.
Bytes OneTrackFile(const Bytes& body) {
  Bytes file = Header(0, 1, 96);
  Append(file, Track(body));
  return file;
}

// "@tick" and the message in hex, or the tempo.
std::string Describe(const MidiSong& song, const SongEvent& event) {
  // Tempo events print their value and no bytes; every other kind prints the bytes song.Message
  // returns, with system exclusive marked so an F0 prefix is visible.
  std::string out = "@" + std::to_string(event.tick);
  if (event.kind == SongEventKind::Tempo) return out + " tempo " + std::to_string(event.tempo);
  if (event.kind == SongEventKind::SysEx) out += " sysex";
  for (std::uint8_t b : song.Message(event)) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", b);
    out += hex;
  }
  return out;
}

std::vector<std::string> Describe(const MidiSong& song, std::span<const SongEvent> events) {
  std::vector<std::string> out;
  for (const SongEvent& e : events) out.push_back(Describe(song, e));
  return out;
}

// Division 96. The tempo track sets 600000 us a quarter at 0 and 300000 at
// tick 192; tracks 1 and 2 have events at the same ticks as each other and as
// the tempo change, and use running status.
Bytes TempoAndTwoTracks() {
  // Timing trace: at 600000 us a quarter and division 96 a tick is 6250 us, so tick 96 falls at
  // 600000; after tick 192 a tick is 3125 us.
  Bytes file = Header(1, 3, 96);
  // Delta 8140 is a variable-length quantity: (0x01 << 7) | 0x40 = 192 ticks.
  Append(file, Track(Hex("00 FF5103 0927C0"     // tempo 600000
                         "00 FF03 04 54656D70"  // track name "Temp", skipped
                         "8140 FF5103 0493E0"   // +192: tempo 300000
                         "8140 FF2F00")));      // +192: end at 384
  Append(file, Track(Hex("00 C005"              // program 5
                         "00 903C64"            // note on
                         "60 3C00"              // +96, running status: velocity 0
                         "60 904064"            // +96
                         "60 804040"            // +96
                         "00 FF2F00")));
  Append(file, Track(Hex("00 B10720"  // volume 32
                         "8140 0764"  // +192, running status: volume 100
                         "30 C110"    // +48
                         "00 FF2F00")));
  return file;
}

TEST(MidiSongTest, MergesTracksByTickThenTrackAndTimesThemThroughTheTempoMap) {
  MidiSong song;
  ASSERT_EQ(song.Read(TempoAndTwoTracks()), SongError::None);
  EXPECT_EQ(song.Format(), 1);
  EXPECT_EQ(song.TrackCount(), 3);
  EXPECT_EQ(song.Division(), 96);

  // Ties at tick 0 follow track order: the tempo of track 0, then both events of track 1 in file
  // order, then track 2.
  const std::vector<std::string> expected = {
      "@0 tempo 600000",   "@0 C0 05",      "@0 90 3C 64",   "@0 B1 07 20", "@96 90 3C 00",
      "@192 tempo 300000", "@192 90 40 64", "@192 B1 07 64", "@240 C1 10",  "@288 80 40 40",
  };
  EXPECT_EQ(Describe(song, song.Events()), expected);

  std::vector<std::int64_t> times;
  std::vector<int> tracks;
  for (const SongEvent& e : song.Events()) {
    times.push_back(e.timeUs);
    tracks.push_back(e.track);
  }
  // Tick 240 is 192 ticks at 6250 us plus 48 at 3125 us: 1200000 + 150000 = 1350000; tick 288 adds
  // another 150000.
  EXPECT_EQ(times, (std::vector<std::int64_t>{0, 0, 0, 0, 600000, 1200000, 1200000, 1200000,
                                              1350000, 1500000}));
  EXPECT_EQ(tracks, (std::vector<int>{0, 1, 1, 2, 1, 0, 1, 2, 2, 1}));

  // 48 ticks at 6250 us gives 300000; tick 193 is 1200000 + 3125 = 1203125, so TimeAt interpolates
  // between events too.
  EXPECT_EQ(song.TimeAt(48), 300000);
  EXPECT_EQ(song.TimeAt(193), 1203125);
  // The song ends at the tempo track's end-of-track at 384, later than any note; 1200000 + 192 *
  // 3125 = 1800000 us.
  EXPECT_EQ(song.EndTick(), 384u);
  EXPECT_EQ(song.EndTimeUs(), 1800000);
  for (TrackEnd end : song.TrackEnds()) EXPECT_EQ(end, TrackEnd::EndOfTrack);
}

TEST(MidiSongTest, CursorHandsOutWhatIsDueAndNothingEarly) {
  MidiSong song;
  ASSERT_EQ(song.Read(TempoAndTwoTracks()), SongError::None);
  SongCursor cursor(song);
  // TakeDue(t) returns every not yet taken event with timeUs up to t; the four at time 0 come out
  // together.
  EXPECT_EQ(cursor.TakeDue(0).size(), 4u);
  EXPECT_EQ(cursor.NextDueUs(), 600000);
  // One microsecond early returns nothing, and the event stays due.
  EXPECT_TRUE(cursor.TakeDue(599999).empty());
  EXPECT_EQ(Describe(song, cursor.TakeDue(600000)), std::vector<std::string>{"@96 90 3C 00"});
  // Takes the three events at 1200000 and the one at 1350000, leaving only 1500000.
  EXPECT_EQ(cursor.TakeDue(1400000).size(), 4u);
  EXPECT_FALSE(cursor.Ended());
  EXPECT_EQ(cursor.TakeDue(99000000).size(), 1u);
  EXPECT_TRUE(cursor.Ended());
  // With everything taken the cursor reports -1 and further calls return empty.
  EXPECT_EQ(cursor.NextDueUs(), -1);
  EXPECT_TRUE(cursor.TakeDue(99000000).empty());
}

TEST(MidiSongTest, StartingLaterSendsTheStateSetUpBeforeAndCountsTimeFromThere) {
  MidiSong song;
  ASSERT_EQ(song.Read(TempoAndTwoTracks()), SongError::None);
  EXPECT_TRUE(song.StateBefore(0).empty());
  // Notes are not state; the latest tempo, program and controller value are.
  EXPECT_EQ(Describe(song, song.StateBefore(192)),
            (std::vector<std::string>{"@0 tempo 600000", "@0 C0 05", "@0 B1 07 20"}));
  // At 241 the tempo and volume set at 192 replace those from 0, while each channel's program
  // stays, ordered by tick.
  EXPECT_EQ(
      Describe(song, song.StateBefore(241)),
      (std::vector<std::string>{"@0 C0 05", "@192 tempo 300000", "@192 B1 07 64", "@240 C1 10"}));

  // Starting at tick 192 counts time from there: tick 240 lies 48 ticks at 3125 us later, so
  // 150000.
  SongCursor cursor(song, 192);
  EXPECT_EQ(cursor.NextDueUs(), 0);
  EXPECT_EQ(cursor.TakeDue(0).size(), 3u);
  EXPECT_EQ(cursor.NextDueUs(), 150000);
}

// One track body as hex, the events it should yield, and the TrackEnd reason it should stop with.
struct TrackCase {
  const char* what;
  const char* body;  // the track chunk's bytes
  std::vector<std::string> events;
  TrackEnd end;
};

TEST(MidiSongTest, ReadsTrackEventsAndStopsATrackAtItsFirstDamage) {
  // Delta FFFFFF7F is the largest four-byte quantity, 0x0FFFFFFF = 268435455; an F7 escape sends
  // its bytes without an F0 prefix, and a fifth length byte ends the track as LongQuantity.
  const TrackCase cases[] = {
      {"running status, two data bytes",
       "00 903C64 10 3E64 00 FF2F00",
       {"@0 90 3C 64", "@16 90 3E 64"},
       TrackEnd::EndOfTrack},
      {"running status, one data byte",
       "00 C005 00 06",
       {"@0 C0 05", "@0 C0 06"},
       TrackEnd::ChunkEnd},
      {"system exclusive keeps its F0",
       "00 F003 7E7FF7 05 F7 02 F8FA",
       {"@0 sysex F0 7E 7F F7", "@5 sysex F8 FA"},
       TrackEnd::ChunkEnd},
      {"an empty escape sends nothing", "00 F700 00 903C64", {"@0 90 3C 64"}, TrackEnd::ChunkEnd},
      {"other metas are dropped",
       "00 FF01 03 414243 00 FF7F 00 00 903C64",
       {"@0 90 3C 64"},
       TrackEnd::ChunkEnd},
      {"nothing after end of track", "00 FF2F00 00 903C64", {}, TrackEnd::EndOfTrack},
      {"a four-byte delta time", "FFFFFF7F 903C64", {"@268435455 90 3C 64"}, TrackEnd::ChunkEnd},
      // Damage: the events before it stay.
      {"message past the end", "00 903C64 00 903C", {"@0 90 3C 64"}, TrackEnd::EventPastEnd},
      {"delta time with no event", "00 903C64 10", {"@0 90 3C 64"}, TrackEnd::EventPastEnd},
      {"delta time cut short", "00 903C64 81", {"@0 90 3C 64"}, TrackEnd::EventPastEnd},
      {"system exclusive past the end", "00 F005 0102", {}, TrackEnd::EventPastEnd},
      {"meta past the end", "00 903C64 00 FF01 05 41", {"@0 90 3C 64"}, TrackEnd::EventPastEnd},
      {"meta with no type", "00 FF", {}, TrackEnd::EventPastEnd},
      {"five-byte delta time",
       "00 903C64 8180808000 3E64",
       {"@0 90 3C 64"},
       TrackEnd::LongQuantity},
      {"five-byte length", "00 F0 8180808000 F7", {}, TrackEnd::LongQuantity},
      {"data byte first", "00 3C64 00 FF2F00", {}, TrackEnd::NoRunningStatus},
      {"a meta cancels running status",
       "00 903C64 00 FF0100 00 3E64",
       {"@0 90 3C 64"},
       TrackEnd::NoRunningStatus},
      {"system exclusive cancels running status",
       "00 903C64 00 F001F7 00 3E64",
       {"@0 90 3C 64", "@0 sysex F0 F7"},
       TrackEnd::NoRunningStatus},
      {"status among the data", "00 903C64 00 903C90", {"@0 90 3C 64"}, TrackEnd::StrayStatus},
      {"system common message", "00 F20000", {}, TrackEnd::StrayStatus},
      {"real-time message", "00 903C64 00 F8", {"@0 90 3C 64"}, TrackEnd::StrayStatus},
  };
  // Read still returns None for a damaged track; the damage shows only in TrackEnds and the events
  // kept before it.
  for (const TrackCase& c : cases) {
    SCOPED_TRACE(c.what);
    MidiSong song;
    ASSERT_EQ(song.Read(OneTrackFile(Hex(c.body))), SongError::None);
    EXPECT_EQ(Describe(song, song.Events()), c.events);
    ASSERT_EQ(song.TrackEnds().size(), 1u);
    EXPECT_EQ(song.TrackEnds()[0], c.end);
  }
}

TEST(MidiSongTest, DamageEndsOnlyItsOwnTrackAndTheSongEndsAtTheLastWholeEvent) {
  Bytes file = Header(1, 2, 96);
  // The second event's delta 60 puts it at 192, but its message lacks a byte, so only the note at
  // 96 stays.
  Append(file, Track(Hex("60 903C64 60 3E")));        // a note at 96, then one cut short at 192
  // Delta 8116 is (0x01 << 7) | 0x16 = 150, so this track's note and end both fall at 150, which
  // becomes the song's end.
  Append(file, Track(Hex("8116 904064 00 FF2F00")));  // ends at 150
  MidiSong song;
  ASSERT_EQ(song.Read(file), SongError::None);
  EXPECT_EQ(Describe(song, song.Events()),
            (std::vector<std::string>{"@96 90 3C 64", "@150 90 40 64"}));
  EXPECT_EQ(song.TrackEnds()[0], TrackEnd::EventPastEnd);
  EXPECT_EQ(song.TrackEnds()[1], TrackEnd::EndOfTrack);
  EXPECT_EQ(song.EndTick(), 150u);
}

TEST(MidiSongTest, SkipsTempoMetasOfTheWrongLengthOrZero) {
  // Each bad tempo is framed by its length, so the note after it is read; the
  // song keeps its tempo (the default 500000 us a quarter, then 250000).
  MidiSong song;
  // The metas have lengths 2, 4, 3 with value zero, and 1; all four are skipped, while the fifth
  // sets a valid tempo.
  ASSERT_EQ(song.Read(OneTrackFile(Hex("00 FF5102 07A1 "
                                       "00 FF5104 07A12000 "
                                       "00 FF5103 000000 "
                                       "60 903C64 "
                                       "00 FF5103 03D090 "
                                       "00 FF5101 01 "
                                       "60 903C00"))),
            SongError::None);
  EXPECT_EQ(song.SkippedTempoMetas(), 4);
  EXPECT_EQ(Describe(song, song.Events()),
            (std::vector<std::string>{"@96 90 3C 64", "@96 tempo 250000", "@192 90 3C 00"}));
  // With no valid tempo yet, tick 96 at the default 500000 us a quarter is 500000 us; tick 192
  // adds 96 ticks at 250000, giving 750000.
  EXPECT_EQ(song.Events()[0].timeUs, 500000);
  EXPECT_EQ(song.Events()[2].timeUs, 750000);
}

TEST(MidiSongTest, DropsSystemExclusiveTooBigForTheLargestBuffer) {
  // A long message takes 12 bytes and its data padded to 4 in a buffer: F0
  // and 32755 data bytes fill a 32768-byte buffer exactly, one more does not.
  auto sysex = [](std::uint32_t length) {
    // The length goes out as a three-byte variable-length quantity, high groups carrying the 0x80
    // continuation bit, followed by that many filler bytes and a note.
    Bytes body = Hex("00 F0");
    body.push_back(static_cast<std::uint8_t>(0x80 | (length >> 14)));
    body.push_back(static_cast<std::uint8_t>(0x80 | ((length >> 7) & 0x7F)));
    body.push_back(static_cast<std::uint8_t>(length & 0x7F));
    body.resize(body.size() + length, 0x11);
    Append(body, Hex("00 903C64"));
    return OneTrackFile(body);
  };
  MidiSong song;
  ASSERT_EQ(song.Read(sysex(32755)), SongError::None);
  ASSERT_EQ(song.Events().size(), 2u);
  // F0 plus 32755 data bytes is 32756; with 12 bytes of overhead and no padding needed this is
  // 32768.
  EXPECT_EQ(song.Message(song.Events()[0]).size(), 32756u);
  EXPECT_EQ(StreamEventBytes(song.Events()[0]), kSongBufferMaxBytes);
  EXPECT_EQ(song.DroppedLongMessages(), 0);

  // Reading again replaces the previous song; the 32757-byte message pads to 32760, plus 12 is
  // over the cap, so it is dropped and the note after it still read.
  ASSERT_EQ(song.Read(sysex(32756)), SongError::None);
  EXPECT_EQ(Describe(song, song.Events()), std::vector<std::string>{"@0 90 3C 64"});
  EXPECT_EQ(song.DroppedLongMessages(), 1);
}

TEST(MidiSongTest, RefusesFilesThatAreNotPlayableSongs) {
  const Bytes track = Track(Hex("00 903C64 00 FF2F00"));
  auto file = [&](Bytes header, std::vector<Bytes> chunks) {
    for (const Bytes& chunk : chunks) Append(header, chunk);
    return header;
  };
  // The header claims 8 bytes and carries two extra; the short header claims 5, and headerPastEnd
  // claims 7 but holds only 6.
  Bytes longHeader = Hex("4D546864 00000008 0000 0001 0060 ABCD");
  Bytes shortHeader = Hex("4D546864 00000005 0000 0001 00");
  Bytes headerPastEnd = Hex("4D546864 00000007 0000 0001 0060");
  Bytes notMTrk = track;
  // Changes the last byte of the MTrk tag.
  notMTrk[3] = 'x';
  Bytes trackPastEnd = track;
  // Drops the final byte, so the chunk's stated length runs past the data.
  trackPastEnd.pop_back();

  struct Case {
    const char* what;
    Bytes file;
    SongError error;
  };
  // Division 0xE728 has its top bit set, the SMF form for time-code division, which is refused.
  const Case cases[] = {
      {"empty", {}, SongError::NoHeader},
      {"not MThd", file(Hex("52494646 00000006 0000 0001 0060"), {track}), SongError::NoHeader},
      {"header under 6 bytes", file(shortHeader, {track}), SongError::NoHeader},
      {"header past the end", headerPastEnd, SongError::NoHeader},
      {"format 2", file(Header(2, 1, 96), {track}), SongError::UnsupportedFormat},
      {"format 7", file(Header(7, 1, 96), {track}), SongError::UnsupportedFormat},
      {"time code division", file(Header(1, 1, 0xE728), {track}), SongError::SmpteDivision},
      {"zero division", file(Header(1, 1, 0), {track}), SongError::ZeroDivision},
      {"second track not MTrk", file(Header(1, 2, 96), {track, notMTrk}), SongError::BadTrackChunk},
      {"track past the end", file(Header(0, 1, 96), {trackPastEnd}), SongError::BadTrackChunk},
      {"fewer tracks than counted", file(Header(1, 3, 96), {track, track}),
       SongError::BadTrackChunk},
      {"track header cut short", file(Header(1, 2, 96), {track, Hex("4D54726B 0000")}),
       SongError::BadTrackChunk},
      // Accepted: a longer header is skipped by its length, bytes after the
      // last track are not read.
      {"header of 8 bytes", file(longHeader, {track}), SongError::None},
      {"bytes after the last track", file(Header(0, 1, 96), {track, Hex("4D54726B FFFF")}),
       SongError::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MidiSong song;
    // A song held before is dropped, whatever the result.
    ASSERT_EQ(song.Read(TempoAndTwoTracks()), SongError::None);
    const SongError got = song.Read(c.file);
    EXPECT_EQ(got, c.error) << SongErrorText(got);
    if (c.error == SongError::None) {
      EXPECT_EQ(Describe(song, song.Events()), std::vector<std::string>{"@0 90 3C 64"});
    } else {
      EXPECT_TRUE(song.Events().empty());
      EXPECT_EQ(song.TrackCount(), 0);
      // A cursor over the emptied song has nothing due.
      EXPECT_EQ(SongCursor(song).NextDueUs(), -1);
    }
  }
}

TEST(MidiSongTest, LoadsAFileAndReportsOneThatCannotBeRead) {
  ScratchDir dir;
  const Bytes bytes = TempoAndTwoTracks();
  const std::string path = dir.PathOf("song.mid");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  MidiSong song;
  // Load reads the same bytes from disk, giving the ten events of the in-memory test.
  ASSERT_EQ(song.Load(path), SongError::None);
  EXPECT_EQ(song.Events().size(), 10u);
  // A missing file reports Unreadable and clears the song loaded just before.
  EXPECT_EQ(song.Load(dir.PathOf("missing.mid")), SongError::Unreadable);
  EXPECT_TRUE(song.Events().empty());
}

// Only a regular file up to the cap is read: a pipe would block the intro
// for ever (no writer ever comes), and a huge file only costs memory.
TEST(MidiSongTest, LoadsOnlyRegularFilesUpToTheCap) {
  ScratchDir dir;
  // A named pipe at a .mid path, refused before any read could block on it.
  ASSERT_EQ(::mkfifo(dir.PathOf("pipe.mid").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.PathOf("folder.mid"));
  // Sparse: the size counts, not the bytes on disk.
  dir.Write("at-cap.mid", "");
  // Exactly the cap is accepted and read; its bytes are all zero, so it fails only for lacking
  // MThd.
  std::filesystem::resize_file(dir.PathOf("at-cap.mid"), MidiSong::kMaxFileBytes);
  dir.Write("too-big.mid", "");
  std::filesystem::resize_file(dir.PathOf("too-big.mid"), MidiSong::kMaxFileBytes + 1);
  struct Case {
    const char* name;
    SongError expected;
  };
  const Case cases[] = {
      {"pipe.mid", SongError::NotAFile},
      {"folder.mid", SongError::NotAFile},
      {"at-cap.mid", SongError::NoHeader},  // read, and found not to be a song
      {"too-big.mid", SongError::FileTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MidiSong song;
    EXPECT_EQ(song.Load(dir.PathOf(c.name)), c.expected);
    EXPECT_TRUE(song.Events().empty());
    // Every error here has a text of its own, not the one for None.
    EXPECT_STRNE(SongErrorText(c.expected), SongErrorText(SongError::None));
  }
}

TEST(MidiSongTest, FillsBuffersAndDoublesOneForAMessageItCannotHold) {
  SmfComposition c;
  c.tracks.resize(1);
  auto& events = c.tracks[0].events;
  // The first argument is the absolute tick: ten controllers at tick 0, the long message at 1, the
  // notes at 2.
  for (int i = 0; i < 10; ++i) events.push_back(SmfController(0, 0, 7, i));
  events.push_back(SmfSysEx(1, Bytes(4999, 0x22)));  // 5000 bytes with F0: 5012 in a buffer
  for (int i = 0; i < 700; ++i) events.push_back(SmfNoteOn(2, 0, 60, i % 128));
  const SmfWriteResult file = WriteSmf(c);
  ASSERT_TRUE(file.Ok()) << file.error;
  MidiSong song;
  ASSERT_EQ(song.Read(file.bytes), SongError::None);
  ASSERT_EQ(song.Events().size(), 711u);

  SongCursor cursor(song);
  SongBuffer buffer;
  struct Filled {
    std::size_t first, count, used, capacity;
  };
  std::vector<Filled> filled;
  // Fill returns false once nothing is left, and the buffer it leaves then holds no events.
  while (cursor.Fill(buffer))
    filled.push_back({buffer.first, buffer.count, buffer.used, buffer.capacity});
  EXPECT_EQ(buffer.count, 0u);
  // The controllers; the long message alone would not fit a 4096-byte buffer,
  // so the next one doubles to 8192 and fills up with notes; it stays that big.
  const std::vector<Filled> expected = {
      {0, 10, 120, 4096},
      {10, 1 + 265, 5012 + 265 * 12, 8192},
      {276, 435, 435 * 12, 8192},
  };
  ASSERT_EQ(filled.size(), expected.size());
  for (std::size_t i = 0; i < filled.size(); ++i) {
    EXPECT_EQ(filled[i].first, expected[i].first) << i;
    EXPECT_EQ(filled[i].count, expected[i].count) << i;
    EXPECT_EQ(filled[i].used, expected[i].used) << i;
    EXPECT_EQ(filled[i].capacity, expected[i].capacity) << i;
  }
}

// A small song as the data set generator writes one: a tempo track and two
// instruments, events given out of order, ties in the order given.
SmfComposition Composed(bool runningStatus) {
  SmfComposition c;
  c.division = 120;
  c.runningStatus = runningStatus;
  c.tracks.resize(3);
  c.tracks[0].events = {SmfTrackName(0, "tempo"), SmfTempo(0, 800000), SmfTempo(480, 400000)};
  const std::uint8_t reset[] = {0x7E, 0x7F, 0x09, 0x01, 0xF7};
  // Ticks are absolute and given out of order; the writer sorts them by tick, keeping ties in the
  // order given, as the expected list shows.
  c.tracks[1].events = {
      SmfNoteOff(240, 0, 60),        SmfProgramChange(0, 0, 48), SmfController(0, 0, 7, 100),
      SmfNoteOn(0, 0, 60, 90),       SmfNoteOn(240, 0, 64, 90),  SmfNoteOff(0x4000, 0, 64),
      SmfPitchBend(0x4000, 0, 9000), SmfSysEx(0, reset),
  };
  // 0x4100 lies past the last event at 0x4000, so the end-of-track carries its own delta.
  c.tracks[1].endTick = 0x4100;
  c.tracks[2].events = {SmfProgramChange(0, 1, 33), SmfNoteOn(127, 1, 36, 100),
                        SmfNoteOn(128, 1, 36, 0), SmfController(128, 1, 10, 0)};
  return c;
}

TEST(MidiSongWriterTest, WritesASongThatReadsBackEventForEvent) {
  for (bool running : {false, true}) {
    SCOPED_TRACE(running ? "running status" : "every status written");
    const SmfWriteResult file = WriteSmf(Composed(running));
    ASSERT_TRUE(file.Ok()) << file.error;
    MidiSong song;
    ASSERT_EQ(song.Read(file.bytes), SongError::None);
    EXPECT_EQ(song.Format(), 1);
    EXPECT_EQ(song.Division(), 120);
    // Pitch bend 9000 splits into low 7 bits 0x28 and high 9000 >> 7 = 70 = 0x46; note offs
    // without a velocity are written with 0x40.
    const std::vector<std::string> expected = {
        "@0 tempo 800000",
        "@0 C0 30",
        "@0 B0 07 64",
        "@0 90 3C 5A",
        "@0 sysex F0 7E 7F 09 01 F7",
        "@0 C1 21",
        "@127 91 24 64",
        "@128 91 24 00",
        "@128 B1 0A 00",
        "@240 80 3C 40",
        "@240 90 40 5A",
        "@480 tempo 400000",
        "@16384 80 40 40",
        "@16384 E0 28 46",
    };
    EXPECT_EQ(Describe(song, song.Events()), expected);
    for (TrackEnd end : song.TrackEnds()) EXPECT_EQ(end, TrackEnd::EndOfTrack);
    EXPECT_EQ(song.EndTick(), 0x4100u);
    // Event 12 is at tick 16384: 480 ticks at 800000 / 120 us make 4 quarters, then the rest at
    // 400000 us a quarter.
    EXPECT_EQ(song.Events()[12].timeUs, 4 * 800000 + std::int64_t{16384 - 480} * 400000 / 120);
  }
  // Running status leaves out repeated status bytes, so that file is shorter.
  EXPECT_LT(WriteSmf(Composed(true)).bytes.size(), WriteSmf(Composed(false)).bytes.size());
}

TEST(MidiSongWriterTest, WritesTheFileLayoutByteForByte) {
  SmfComposition c;
  c.format = 0;
  c.division = 96;
  c.tracks.resize(1);
  c.tracks[0].events = {SmfProgramChange(0, 2, 5), SmfNoteOn(0, 2, 60, 100),
                        SmfNoteOn(0x80, 2, 60, 0), SmfTempo(0x80, 500000)};
  c.tracks[0].endTick = 0x80 + 0x3FFF;
  const SmfWriteResult file = WriteSmf(c);
  ASSERT_TRUE(file.Ok()) << file.error;
  // The track holds 23 bytes; tick 0x80 is written as 81 00, the repeated 92 status is left out,
  // and 0x3FFF to the end is FF 7F.
  EXPECT_EQ(file.bytes, Hex("4D546864 00000006 0000 0001 0060"
                            "4D54726B 00000017"
                            "00 C205"
                            "00 923C64"
                            "8100 3C00"  // +128, running status
                            "00 FF5103 07A120"
                            "FF7F FF2F00"));  // +16383
}

TEST(MidiSongWriterTest, RefusesWhatItCannotWriteTruly) {
  auto oneEvent = [](SmfEvent event) {
    SmfComposition c;
    c.tracks.resize(1);
    c.tracks[0].events = {SmfNoteOn(0, 0, 60, 1), event};
    return c;
  };
  SmfComposition noTracks;
  noTracks.tracks.clear();
  SmfComposition twoInFormat0 = oneEvent(SmfNoteOn(0, 0, 60, 1));
  twoInFormat0.format = 0;
  twoInFormat0.tracks.resize(2);
  SmfComposition format2 = oneEvent(SmfNoteOn(0, 0, 60, 1));
  format2.format = 2;
  SmfComposition zeroDivision = oneEvent(SmfNoteOn(0, 0, 60, 1));
  zeroDivision.division = 0;
  SmfComposition timeCode = oneEvent(SmfNoteOn(0, 0, 60, 1));
  timeCode.division = 0xE728;
  SmfComposition farEnd = oneEvent(SmfNoteOn(0, 0, 60, 1));
  // An end at 0x10000000 needs a delta too large for four bytes.
  farEnd.tracks[0].endTick = 0x10000000;

  struct Case {
    const char* what;
    SmfComposition song;
  };
  const Case cases[] = {
      {"no tracks", noTracks},
      {"two tracks in format 0", twoInFormat0},
      {"format 2", format2},
      {"zero division", zeroDivision},
      {"time code division", timeCode},
      {"channel 16", oneEvent(SmfNoteOn(0, 16, 60, 1))},
      {"negative channel", oneEvent(SmfController(0, -1, 7, 1))},
      {"key 128", oneEvent(SmfNoteOff(0, 0, 128))},
      {"program 128", oneEvent(SmfProgramChange(0, 0, 128))},
      {"bend 16384", oneEvent(SmfPitchBend(0, 0, 16384))},
      {"tempo 0", oneEvent(SmfTempo(0, 0))},
      {"tempo over 24 bits", oneEvent(SmfTempo(0, 0x1000000))},
      {"raw tempo of 2 bytes", oneEvent({0, {0xFF, 0x51, 0x07, 0xA1}})},
      {"end of track given", oneEvent({0, {0xFF, 0x2F}})},
      {"meta with no type", oneEvent({0, {0xFF}})},
      {"note on with one data byte", oneEvent({0, {0x90, 0x3C}})},
      {"data byte over 127", oneEvent({0, {0x90, 0x3C, 0x80}})},
      {"system common", oneEvent({0, {0xF2, 0x00, 0x00}})},
      {"empty message", oneEvent({0, {}})},
      {"delta time over 28 bits", oneEvent(SmfNoteOn(0x10000000, 0, 60, 1))},
      {"end of track too far", farEnd},
  };
  // A refused composition gives no bytes at all, not a partial file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SmfWriteResult file = WriteSmf(c.song);
    EXPECT_FALSE(file.Ok());
    EXPECT_TRUE(file.bytes.empty());
  }
  // 0x0FFFFFFF, the largest four-byte delta, is still written.
  EXPECT_TRUE(WriteSmf(oneEvent(SmfNoteOn(0x0FFFFFFF, 0, 60, 1))).Ok());
}

}  // namespace
