// The free intro in the data set the build made: the animation, its two
// scripts, the sounds, the song and the credits read back with the intro's
// own readers and fit together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "intro/captains_log.h"
#include "intro/flc.h"
#include "intro/intro_scripts.h"
#include "intro/midi_song.h"
#include "media/dib_image.h"
#include "platform/audio.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
std::string ReadText(const fs::path& p) {
  std::vector<std::uint8_t> b = ReadAll(p);
  return std::string(b.begin(), b.end());
}

const fs::path& DataDir() {
  static const fs::path dir(KV_BUILD_DATA_DIR);
  return dir;
}

// The intro as the sequencer plays it: the animation, the frame delays its
// timing script gives, and where the credits and the log begin.
class IntroData : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(flc_.Open((DataDir() / "kvintro2.flc").string()), FlcError::None)
        << "the build has not made the intro in " << DataDir();
    timing_ = ReadTimingScript(ReadText(DataDir() / "KVINTRO2.TIM"));
    ASSERT_FALSE(timing_.empty());
  }

  // The delay after each frame is drawn, entry by entry in file order.
  std::vector<int> Delays() const {
    std::vector<int> delay(static_cast<std::size_t>(flc_.Header().frames), timing_.front().delay);
    int current = timing_.front().delay;
    for (std::size_t f = 0; f < delay.size(); ++f) {
      for (const TimingEntry& e : timing_)
        if (e.frame == static_cast<int>(f)) current = e.delay;
      delay[f] = current;
    }
    return delay;
  }
  // Milliseconds from the moment frame `from` is drawn to the end of the
  // animation (the last frame's delay passed).
  long long MsFrom(int from) const {
    std::vector<int> d = Delays();
    long long ms = 0;
    for (std::size_t f = static_cast<std::size_t>(from); f < d.size(); ++f) ms += d[f];
    return ms;
  }
  int FrameOf(TimingAction action) const {
    int found = -1;
    for (const TimingEntry& e : timing_)
      if (e.action == static_cast<int>(action)) {
        EXPECT_EQ(found, -1) << "action " << e.action << " given twice";
        found = e.frame;
      }
    return found;
  }

  CFlcFile flc_;
  std::vector<TimingEntry> timing_;
};

}  // namespace

TEST_F(IntroData, TheAnimationReadsBackWhole) {
  EXPECT_EQ(flc_.Width(), 320);
  EXPECT_EQ(flc_.Height(), 240);
  EXPECT_EQ(flc_.Header().depth, 8);
  EXPECT_TRUE(flc_.HasRingFrame());
  EXPECT_GE(flc_.Header().frames, 300);
  std::vector<std::uint8_t> pixels(320 * 240, 0);
  for (int i = 0; i < flc_.FrameCount(); ++i) {
    ASSERT_EQ(flc_.DrawFrame(i, pixels), FlcError::None) << "frame " << i;
  }
  // The ring frame brings back the first picture.
  std::vector<std::uint8_t> first(320 * 240, 0);
  ASSERT_EQ(flc_.DrawFrame(0, first), FlcError::None);
  EXPECT_EQ(pixels, first);
}

TEST_F(IntroData, TheTimingScriptFitsTheAnimation) {
  EXPECT_LE(timing_.size(), kMaxTimingEntries);
  int previous = -1;
  for (const TimingEntry& e : timing_) {
    EXPECT_GE(e.frame, previous) << "entries in frame order";
    EXPECT_LT(e.frame, flc_.Header().frames);
    EXPECT_GT(e.delay, 0);
    EXPECT_GE(e.action, 0);
    EXPECT_LE(e.action, 6) << "no frame 0 redraws in the middle of the film";
    previous = e.frame;
  }
  // The sequencer's first pass starts from frame 1: nothing may be lost there.
  int log = FrameOf(TimingAction::StartCaptainsLog);
  int credits = FrameOf(TimingAction::StartCredits);
  EXPECT_GT(log, 1);
  EXPECT_GT(credits, log);
}

TEST_F(IntroData, TheCaptainsLogIsTypedOutBeforeTheScenePasses) {
  int log = FrameOf(TimingAction::StartCaptainsLog);
  ASSERT_GE(log, 0);
  long long typing = 0;
  for (const LogWord& w : CaptainsLog()) typing += w.delayMs;
  // The words are typed over the picture: while they are, no frame may
  // change a pixel where the log lies (from its left margin, minus the
  // margin's drift, down to well below its last line).
  std::vector<int> delays = Delays();
  std::vector<std::uint8_t> pixels(320 * 240, 0), before;
  long long elapsed = 0;
  for (int i = 0; i < flc_.Header().frames && elapsed <= typing; ++i) {
    ASSERT_EQ(flc_.DrawFrame(i, pixels), FlcError::None);
    if (i > log) {
      for (int y = 0; y < 196; ++y)
        for (int x = 88; x < 320; ++x)
          ASSERT_EQ(pixels[y * 320 + x], before[y * 320 + x])
              << "frame " << i << " changes (" << x << ", " << y << ") under the log";
    }
    if (i >= log) elapsed += delays[static_cast<std::size_t>(i)];
    before = pixels;
  }
  EXPECT_GT(elapsed, typing) << "the log is still being typed when the animation ends";
}

TEST_F(IntroData, TheCreditsScrollOverTheLastPicture) {
  int credits = FrameOf(TimingAction::StartCredits);
  ASSERT_GE(credits, 0);
  CDibImage roll;
  ASSERT_EQ(roll.LoadFromFile(nullptr, (DataDir() / "credits.bmp").string()), ImageLoaded);
  EXPECT_EQ(roll.GetWidth(), 320);
  // Two rows every 100 ms until the offset reaches the height.
  long long scroll = (roll.GetHeight() + 1) / 2 * 100;
  EXPECT_GE(MsFrom(credits), scroll);
  // Light on black: black where they begin and end, so that OR leaves the
  // backdrop clean, and text in between.
  int lit = 0;
  for (int y = 0; y < roll.GetHeight(); ++y)
    for (int x = 0; x < 320; ++x) {
      bool black = roll.GetPixelColour(x, y) == 0;
      if (y < 200 || y >= roll.GetHeight() - 4) {
        ASSERT_TRUE(black) << "(" << x << ", " << y << ")";
      }
      lit += black ? 0 : 1;
    }
  EXPECT_GT(lit, 2000);

  // The backdrop is the picture the animation holds from the credits on,
  // so nothing jumps when they start.
  CDibImage backdrop;
  ASSERT_EQ(backdrop.LoadFromFile(nullptr, (DataDir() / "savebm.bmp").string()), ImageLoaded);
  ASSERT_EQ(backdrop.GetWidth(), 320);
  ASSERT_EQ(backdrop.GetHeight(), 240);
  std::vector<std::uint8_t> pixels(320 * 240, 0);
  for (int i = 0; i < flc_.Header().frames; ++i) {
    ASSERT_EQ(flc_.DrawFrame(i, pixels), FlcError::None);
    if (i < credits) continue;
    const plat::Palette& pal = flc_.GetPalette(i);
    for (int y = 0; y < 240; y += 3)
      for (int x = 0; x < 320; x += 3)
        ASSERT_EQ(pal.ColourOf(pixels[y * 320 + x]), backdrop.GetPixelColour(x, y))
            << "frame " << i << " (" << x << ", " << y << ")";
  }
}

TEST_F(IntroData, TheSoundListNamesTheSoundsWithTheirSizesAndTheSong) {
  SoundList list = ReadSoundList(ReadText(DataDir() / "KVINTRO2.SND"));
  ASSERT_FALSE(list.sounds.empty());
  EXPECT_LE(list.sounds.size(), kMaxIntroSounds);
  for (const IntroSound& s : list.sounds) {
    std::vector<std::uint8_t> wav = ReadAll(DataDir() / s.name);
    ASSERT_FALSE(wav.empty()) << s.name;
    EXPECT_EQ(static_cast<std::size_t>(s.listedSize), wav.size()) << s.name;
    plat::WavInfo info;
    EXPECT_TRUE(plat::ParseWav(wav.data(), wav.size(), &info)) << s.name;
    EXPECT_GE(s.frame, 1) << s.name << ": the first pass starts from frame 1";
    EXPECT_LT(s.frame, flc_.Header().frames) << s.name;
  }
  ASSERT_TRUE(list.song.has_value());
  EXPECT_EQ(list.song->name, "kvintro2.mid");
  bool known = false;
  for (int action = 2; action <= 5; ++action)
    known = known || SongVolumeFor(action) == list.song->volume;
  EXPECT_TRUE(known) << list.song->volume;
}

TEST_F(IntroData, TheSongPlaysToTheEndOfTheAnimation) {
  MidiSong song;
  ASSERT_EQ(song.Load((DataDir() / "kvintro2.mid").string()), SongError::None);
  EXPECT_EQ(song.Format(), 1);
  EXPECT_GE(song.TrackCount(), 4);
  for (TrackEnd end : song.TrackEnds()) EXPECT_EQ(end, TrackEnd::EndOfTrack);
  // The song starts with the window, the pictures two seconds later; the
  // sequencer's first pass starts from frame 1.
  long long animationMs = 2000 + MsFrom(1);
  EXPECT_GE(song.EndTimeUs() / 1000, animationMs);
  EXPECT_LE(song.EndTimeUs() / 1000, animationMs + 30000) << "a song long past the pictures";
}
