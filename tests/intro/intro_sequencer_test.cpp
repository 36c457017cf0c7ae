#include "intro/intro_sequencer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "intro/flc_writer.h"
#include "media/wav_writer.h"
#include "platform/keys.h"
#include "tests/support/scratch_dir.h"

namespace {

// Writes down what the loop asks for, in order.
class Recorder final : public IntroOutput {
 public:
  std::vector<std::string> log;
  void DrawFrame(int index) override { log.push_back("draw " + std::to_string(index)); }
  void PlaySound(const IntroSoundData& sound) override {
    log.push_back("sound " + std::to_string(sound.frame));
  }
  void Perform(TimingAction action) override {
    log.push_back("act " + std::to_string(static_cast<int>(action)));
  }
};

IntroSoundData SoundOn(int frame) {
  IntroSoundData s;
  s.frame = frame;
  return s;
}

TEST(IntroSequencerTest, FiresSoundsRedrawsAndActionsOnTheirFramesAndTheLaterDelayWins) {
  IntroData data;
  data.hasTimingScript = true;
  data.timing = {{0, 100, 2}, {1, 50, 0}, {2, 40, 6}, {2, 70, 1}, {3, 20, 7}, {4, 10, 3}};
  data.sounds = {SoundOn(0), SoundOn(1), SoundOn(3)};
  data.frameCount = 6;
  Recorder out;
  IntroSequencer seq(data, out);
  EXPECT_EQ(seq.Delay(), 100);  // the first entry's, before any applies
  seq.SetCurrent(1);            // where the first paint leaves it

  struct Pass {
    std::vector<std::string> log;
    int current;
    int delay;
  };
  const std::vector<Pass> passes = {
      {{"sound 1", "draw 2", "act 6", "act 1"}, 2, 70},
      {{"draw 3"}, 3, 20},
      {{"sound 3", "draw 0", "draw 4", "act 3"}, 4, 10},
      {{"draw 5"}, 5, 10},
  };
  for (std::size_t i = 0; i < passes.size(); ++i) {
    SCOPED_TRACE("pass " + std::to_string(i + 1));
    out.log.clear();
    ASSERT_TRUE(seq.Step());
    EXPECT_EQ(out.log, passes[i].log);
    EXPECT_EQ(seq.Current(), passes[i].current);
    EXPECT_EQ(seq.Delay(), passes[i].delay);
  }
  out.log.clear();
  EXPECT_FALSE(seq.Step());
  EXPECT_TRUE(seq.Finished());
  EXPECT_TRUE(out.log.empty());
}

TEST(IntroSequencerTest, EndsAtOrPastTheLastFrameAndNeverLoops) {
  struct Case {
    int frameCount;
    int start;
    int passes;  // before it finishes
  };
  const Case cases[] = {
      {5, 1, 3},   // 2, 3, 4
      {5, 4, 0},   // already the last
      {5, 9, 0},   // left past the end
      {1, 0, 0},   // a single frame
      {0, -1, 0},  // nothing to play
      {3, -1, 3},  // never shown: 0, 1, 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frameCount) + " frames from " + std::to_string(c.start));
    IntroData data;
    data.frameCount = c.frameCount;
    Recorder out;
    IntroSequencer seq(data, out);
    seq.SetCurrent(c.start);
    int passes = 0;
    while (seq.Step() && passes < 100) ++passes;
    EXPECT_EQ(passes, c.passes);
    EXPECT_TRUE(seq.Finished());
  }
}

TEST(IntroSequencerTest, InitialDelayKeysAndDisplayModes) {
  EXPECT_EQ(InitialFrameDelay(false, {}), kDefaultFrameDelay);
  EXPECT_EQ(InitialFrameDelay(true, {}), 0);
  EXPECT_EQ(InitialFrameDelay(true, {{5, 80, 0}, {0, 20, 0}}), 80);

  const std::pair<int, int> keys[] = {{'0', 250}, {'1', 0}, {'2', 1}, {'5', 30}, {'9', 200}};
  for (auto [key, delay] : keys) EXPECT_EQ(DelayForKey(key), delay) << char(key);
  EXPECT_FALSE(DelayForKey(plat::key::Space));
  EXPECT_FALSE(DelayForKey('A'));

  const std::vector<ModeSize> modes = {{640, 480}, {320, 240}, {400, 300}, {320, 400}, {800, 600}};
  struct Case {
    int w, h, wantW, wantH;
  };
  const Case cases[] = {
      {320, 240, 320, 240},  // exact
      {300, 200, 320, 240},  // the smallest of all that hold it
      {330, 250, 400, 300},  // 320 x 400 is too narrow
      {320, 300, 400, 300},  // 400 x 300 is smaller than 320 x 400
      {320, 350, 320, 400},  // 400 x 300 is too low
      {900, 700, 640, 480},  // nothing holds it: the first listed
  };
  for (const Case& c : cases) {
    const ModeSize m = ChooseDisplayMode(c.w, c.h, modes);
    EXPECT_EQ(m.width, c.wantW) << c.w << "x" << c.h;
    EXPECT_EQ(m.height, c.wantH) << c.w << "x" << c.h;
  }
  // A tie in area goes to the first listed.
  const ModeSize tie = ChooseDisplayMode(100, 100, {{400, 300}, {300, 400}});
  EXPECT_EQ(tie.width, 400);
}

// A small animation, its scripts and sounds in a scratch directory.
void WriteFile(const ScratchDir& dir, const std::string& name,
               const std::vector<std::uint8_t>& bytes) {
  dir.Write(name, std::string(bytes.begin(), bytes.end()));
}

std::vector<std::uint8_t> SmallAnimation(int frames) {
  CFlcWriter writer(16, 8, 70);
  plat::Palette palette;
  palette.SetCount(256);
  for (int i = 0; i < 256; ++i) {
    palette.SetEntry(i, {static_cast<std::uint8_t>(i), 0, static_cast<std::uint8_t>(255 - i), 0});
  }
  std::vector<std::uint8_t> pixels(16 * 8, 0);
  for (int f = 0; f < frames; ++f) {
    pixels[static_cast<std::size_t>(f) % pixels.size()] = static_cast<std::uint8_t>(f + 1);
    writer.AddFrame(pixels, palette);
  }
  return writer.Finish();
}

TEST(IntroSequencerTest, LoadsScriptsSizesSoundsFromTheirFilesAndLeavesOutBadOnes) {
  ScratchDir dir;
  WriteFile(dir, "kvintro2.flc", SmallAnimation(5));
  dir.Write("KVINTRO2.TIM", "0 40 0\n3 10 6\n");
  const std::vector<std::int16_t> samples(300, 1000);
  const std::vector<std::uint8_t> wav = EncodeWav16Mono(samples);
  WriteFile(dir, "boom.wav", wav);
  dir.Write("junk.wav", "not a sound at all");
  // The listed sizes are wrong on purpose: the files' own sizes count.
  dir.Write("KVINTRO2.SND", "2 5 boom.wav\n3 99 junk.wav\n4 7 gone.wav\n-1 0 song.mid 30000\n");

  IntroData data;
  std::string error;
  ASSERT_TRUE(LoadIntro(dir.PathOf("kvintro2.flc"), &data, &error)) << error;
  EXPECT_TRUE(data.hasTimingScript);
  ASSERT_EQ(data.timing.size(), 2u);
  EXPECT_EQ(data.timing[1].action, 6);
  ASSERT_EQ(data.sounds.size(), 1u);
  EXPECT_EQ(data.sounds[0].frame, 2);
  EXPECT_EQ(data.sounds[0].bytes, wav);
  EXPECT_EQ(data.songPath, dir.PathOf("song.mid"));
  EXPECT_EQ(data.songVolume, 30000u);
  // Frames 1 to 5 of the table: four pictures and the ring frame.
  EXPECT_EQ(data.frameCount, 5);
  EXPECT_EQ(PlayableFrameCount(data.flc), 5);
}

// Where frame-table entry i starts in an animation file.
std::size_t FrameOffset(const std::vector<std::uint8_t>& file, int index) {
  const auto get32 = [&](std::size_t at) {
    return static_cast<std::size_t>(file[at] | file[at + 1] << 8 | file[at + 2] << 16 |
                                    static_cast<std::uint32_t>(file[at + 3]) << 24);
  };
  std::size_t at = get32(80);
  for (int i = 0; i < index; ++i) at += get32(at);
  return at;
}

// A damaged frame costs the frames it reaches, never the intro: only an
// animation without a readable first frame is not played.
TEST(IntroSequencerTest, DamagePastTheFirstFrameShortensTheAnimationInsteadOfEndingIt) {
  const std::vector<std::uint8_t> good = SmallAnimation(8);
  const std::size_t frame3 = FrameOffset(good, 3);
  const std::size_t frame5 = FrameOffset(good, 5);
  const auto set32 = [](std::vector<std::uint8_t>* b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) (*b)[at + static_cast<std::size_t>(i)] = (v >> (8 * i)) & 0xFF;
  };
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>*)> spoil;
    bool loads;
    std::vector<int> drawn;  // the frames a run from the start draws
  };
  const Case cases[] = {
      // Entries 0 to 4 are held; as with any table, the last entry held is
      // where the loop stops, so 0 to 3 are played.
      {"cut in the middle of frame 5",
       [&](auto* b) { b->resize(frame5 + 20); },
       true,
       {0, 1, 2, 3}},
      // Frame 3 loses its picture but keeps its place.
      {"a chunk of frame 3 smaller than its header",
       [&](auto* b) { set32(b, frame3 + 16, 5); },
       true,
       {0, 1, 2, 3, 4, 5, 6, 7}},
      {"cut in the middle of frame 0",
       [](auto* b) { b->resize(FrameOffset(*b, 0) + 20); },
       false,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    std::vector<std::uint8_t> file = good;
    c.spoil(&file);
    WriteFile(dir, "kvintro2.flc", file);
    IntroData data;
    std::string error;
    ASSERT_EQ(LoadIntro(dir.PathOf("kvintro2.flc"), &data, &error), c.loads) << error;
    if (!c.loads) {
      EXPECT_NE(error.find("kvintro2.flc"), std::string::npos);
      continue;
    }
    EXPECT_NE(data.flc.Damage(), FlcError::None);
    EXPECT_EQ(data.frameCount, static_cast<int>(c.drawn.size()));
    Recorder out;
    IntroSequencer seq(data, out);
    while (seq.Step()) {}
    std::vector<std::string> expected;
    for (int f : c.drawn) expected.push_back("draw " + std::to_string(f));
    EXPECT_EQ(out.log, expected);
  }
}

TEST(IntroSequencerTest, LoadingFailsOnlyForTheAnimation) {
  ScratchDir dir;
  IntroData data;
  std::string error;
  EXPECT_FALSE(LoadIntro(dir.PathOf("kvintro2.flc"), &data, &error));
  EXPECT_NE(error.find("kvintro2.flc"), std::string::npos);

  WriteFile(dir, "kvintro2.flc", SmallAnimation(3));
  ASSERT_TRUE(LoadIntro(dir.PathOf("kvintro2.flc"), &data, &error));
  EXPECT_FALSE(data.hasTimingScript);
  EXPECT_TRUE(data.sounds.empty());
  EXPECT_TRUE(data.songPath.empty());
  Recorder out;
  EXPECT_EQ(IntroSequencer(data, out).Delay(), kDefaultFrameDelay);
}

}  // namespace
