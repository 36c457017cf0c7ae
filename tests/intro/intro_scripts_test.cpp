// The intro's timing script and sound list, the names of the scripts, and
// the captain's log as it is typed.
#include "intro/intro_scripts.h"

#include <gtest/gtest.h>

#include <string>

#include "intro/captains_log.h"

namespace {

TEST(TimingScript, EntriesUntilTheTextStopsBeingNumbers) {
  // The third line holds one full entry; then "99" starts a fourth, but "x" is not a number, so
  // reading stops there and the numbers after it are dropped, leaving three entries.
  const std::vector<TimingEntry> e = ReadTimingScript("0 100 0\n 12  70 6\n12 40 2 99 x 1 1 1");
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[1].frame, 12);
  EXPECT_EQ(e[1].delay, 70);
  // Action 6 in the text "12 70 6" is what StartCaptainsLog converts to.
  EXPECT_EQ(e[1].action, static_cast<int>(TimingAction::StartCaptainsLog));
  // Two entries for one frame are both kept, in file order.
  EXPECT_EQ(e[2].frame, 12);
  EXPECT_EQ(e[2].delay, 40);

  EXPECT_TRUE(ReadTimingScript("").empty());
  EXPECT_TRUE(ReadTimingScript("5 10").empty());  // an entry cut short
  // Leading signs are accepted: "-3" is read as the frame and "+20" as the delay.
  EXPECT_EQ(ReadTimingScript("-3 +20 7")[0].frame, -3);
  // A delay too large for an int is clamped to the int maximum rather than wrapping.
  EXPECT_EQ(ReadTimingScript("1 99999999999999 0")[0].delay, 2147483647);
}

TEST(TimingScript, AtMostFiftyEntriesAreKept) {
  std::string text;
  // Sixty lines give frames 0 to 59. Only the first fifty are kept, so the last one held is frame
  // 49.
  for (int i = 0; i < 60; ++i) text += std::to_string(i) + " 10 0\n";
  const std::vector<TimingEntry> e = ReadTimingScript(text);
  ASSERT_EQ(e.size(), kMaxTimingEntries);
  EXPECT_EQ(e.back().frame, 49);
}

TEST(TimingScript, VolumeActions) {
  // Only actions 2 to 5 have a song volume. The neighbours 1 and 6 give an empty result.
  EXPECT_EQ(SongVolumeFor(2), 28527u);
  EXPECT_EQ(SongVolumeFor(3), 29812u);
  EXPECT_EQ(SongVolumeFor(4), 32639u);
  EXPECT_EQ(SongVolumeFor(5), 36751u);
  EXPECT_FALSE(SongVolumeFor(1));
  EXPECT_FALSE(SongVolumeFor(6));
}

TEST(SoundList, SoundsAndTheLastSongLine) {
  // Lines with frame -1 are song lines with a fourth field, the volume. They are kept out of the
  // sounds, and the later song line replaces the earlier one.
  const SoundList list = ReadSoundList(
      "3 1200 boom.wav\n-1 0 first.mid 40000\n17 800 hum.wav\n-1 5 kvintro2.mid 65535\n");
  ASSERT_EQ(list.sounds.size(), 2u);
  EXPECT_EQ(list.sounds[0].frame, 3);
  EXPECT_EQ(list.sounds[0].name, "boom.wav");
  EXPECT_EQ(list.sounds[0].listedSize, 1200);
  EXPECT_EQ(list.sounds[1].name, "hum.wav");
  ASSERT_TRUE(list.song.has_value());
  EXPECT_EQ(list.song->name, "kvintro2.mid");
  EXPECT_EQ(list.song->volume, 65535u);
}

TEST(SoundList, ReadingStopsAtTheFirstBrokenEntry) {
  // A song line without its volume ends the list (the next number read
  // would be taken as the volume); so does a name longer than the reader
  // takes.
  SoundList list = ReadSoundList("3 10 a.wav\n-1 0 song.mid\n");
  EXPECT_EQ(list.sounds.size(), 1u);
  EXPECT_FALSE(list.song.has_value());
  list = ReadSoundList("3 10 a.wav\n-1 0 song.mid x\n4 10 b.wav");
  EXPECT_EQ(list.sounds.size(), 1u);
  EXPECT_FALSE(list.song.has_value());
  // One character over kMaxSoundName ends the list before that entry, so "b.wav" is lost too.
  // Exactly kMaxSoundName characters is still accepted.
  list = ReadSoundList("3 10 " + std::string(kMaxSoundName + 1, 'n') + "\n4 10 b.wav");
  EXPECT_TRUE(list.sounds.empty());
  EXPECT_EQ(ReadSoundList("3 10 " + std::string(kMaxSoundName, 'n')).sounds.size(), 1u);
}

TEST(SoundList, FiftySoundsAreKeptAndASongLineAfterThemStillCounts) {
  std::string text;
  for (int i = 0; i < 55; ++i) text += std::to_string(i) + " 10 s" + std::to_string(i) + ".wav\n";
  // The song line comes after the fifty-sound limit is reached and is still read.
  text += "-1 0 song.mid 30000\n";
  const SoundList list = ReadSoundList(text);
  EXPECT_EQ(list.sounds.size(), kMaxIntroSounds);
  ASSERT_TRUE(list.song.has_value());
  EXPECT_EQ(list.song->volume, 30000u);
}

TEST(IntroScripts, NamesFollowTheAnimation) {
  // The base name is upper-cased and its extension replaced; a name without an extension gets it
  // appended.
  EXPECT_EQ(ScriptPathFor("kvintro2.flc", ".TIM"), "KVINTRO2.TIM");
  EXPECT_EQ(ScriptPathFor("kvintro2.flc", ".SND"), "KVINTRO2.SND");
  // The folders keep their case.
  EXPECT_EQ(ScriptPathFor("/usr/share/kv/kvintro2.flc", ".SND"), "/usr/share/kv/KVINTRO2.SND");
  EXPECT_EQ(ScriptPathFor("intro", ".TIM"), "INTRO.TIM");
  // The folder runs up to and including the last slash or backslash. With neither, it is empty.
  EXPECT_EQ(ScriptFolder("/usr/share/kv/KVINTRO2.SND"), "/usr/share/kv/");
  EXPECT_EQ(ScriptFolder("data\\KVINTRO2.SND"), "data\\");
  EXPECT_EQ(ScriptFolder("KVINTRO2.SND"), "");
}

TEST(CaptainsLog, SeventeenLinesEndingWithTheTask) {
  const std::span<const LogWord> log = CaptainsLog();
  ASSERT_EQ(log.size(), 93u);
  // The words are joined into lines, and a positive advance closes a line. Only the last word's
  // advance is negative, so 93 words make 17 lines with no empty one at the end.
  std::vector<std::string> lines(1);
  for (const LogWord& w : log) {
    lines.back() += w.text;
    if (w.advance > 0) lines.emplace_back();
  }
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[0], "Captains log, Stardate 2683.1");
  EXPECT_EQ(lines[10], "flanks.  It is thus up to us and 35");
  EXPECT_EQ(lines[16], "We have a formitible task...");
  EXPECT_EQ(log[6].advance, 1.5);
  EXPECT_LT(log.back().advance, 0);
  for (std::size_t i = 0; i + 1 < log.size(); ++i) EXPECT_GE(log[i].advance, 0) << i;
}

}  // namespace
