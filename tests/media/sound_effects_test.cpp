#include "media/sound_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "media/pack_archive.h"
#include "media/sound_table.h"
#include "media/wav_writer.h"
#include "platform/null_backend.h"
#include "platform/system.h"
#include "tests/support/scratch_dir.h"

namespace {

// A sound of `ms` milliseconds; the length tells the sounds apart.
std::vector<std::uint8_t> Tone(int ms) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(kEffectSampleRate) * ms / 1000);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 20) % 2 ? 3000 : -3000;
  return EncodeWav16Mono(samples);
}

class SoundEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Config c;
    c.backend = plat::BackendKind::Null;
    ASSERT_TRUE(plat::System::Init(c));
    plat::null::ClearSoundLog();
    // Tests run as separate processes, possibly at once: a folder each.
    scratch_ = std::make_unique<ScratchDir>("kv_sound_test_");
    dir_ = scratch_->Path();
  }
  void TearDown() override {
    plat::System::Shutdown();
    scratch_.reset();
  }

  std::string WritePack(const std::vector<std::pair<std::string, int>>& members) {
    PackWriter w;
    for (const auto& [name, ms] : members) EXPECT_TRUE(w.Add(name, Tone(ms)));
    std::string path = (dir_ / "wav.pkf").string();
    EXPECT_TRUE(w.Write(path));
    return path;
  }

  std::unique_ptr<ScratchDir> scratch_;
  std::filesystem::path dir_;
};

}  // namespace

TEST_F(SoundEffectsTest, NumbersPlayTheirMemberInTheirMode) {
  CSoundEffects fx;
  ASSERT_TRUE(fx.LoadSoundPack(WritePack(
      {{"typekey.wav", 100}, {"blast1.wav", 300}, {"torpfire.wav", 200}, {"tone5.wav", 40}})));
  // 12 and 13 are the same file, 12 without waiting and 13 waiting for it.
  EXPECT_EQ(fx.PlaySoundEffect(12), 1);
  std::uint64_t before = plat::System::Get().Ticks();
  EXPECT_EQ(fx.PlaySoundEffect(13), 1);
  EXPECT_EQ(plat::System::Get().Ticks() - before, 300u);
  // Sound 2 lives in another folder; only the base name counts.
  EXPECT_EQ(fx.PlaySoundEffect(2), 1);
  EXPECT_EQ(fx.PlaySoundEffect(41), 1);
  const auto& log = plat::null::SoundLog();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_FALSE(log[0].wait);
  EXPECT_TRUE(log[1].wait);
  EXPECT_EQ(log[0].durationMs, 300);
  EXPECT_EQ(log[1].durationMs, 300);
  EXPECT_EQ(log[2].durationMs, 200);
  EXPECT_TRUE(log[2].wait);
  EXPECT_EQ(log[3].durationMs, 40);
  EXPECT_FALSE(log[3].wait);
}

TEST_F(SoundEffectsTest, SilenceWithoutErrors) {
  CSoundEffects fx;
  ASSERT_TRUE(fx.LoadSoundPack(WritePack({{"typekey.wav", 100}})));
  // Numbers outside the table, members not in the pack.
  for (int n : {-1, 50, 1000, 49, 3}) EXPECT_EQ(fx.PlaySoundEffect(n), 0) << n;
  // The sound switch silences everything.
  fx.SetSoundOn(false);
  EXPECT_EQ(fx.PlaySoundEffect(0), 0);
  fx.SetSoundOn(true);
  EXPECT_EQ(fx.PlaySoundEffect(0), 1);
  EXPECT_EQ(plat::null::SoundLog().size(), 1u);

  // A missing pack: the game runs silently.
  CSoundEffects none;
  EXPECT_FALSE(none.LoadSoundPack((dir_ / "no-such.pkf").string()));
  for (const SoundTableEntry& e : SoundTable()) EXPECT_EQ(none.PlaySoundEffect(e.number), 0);

  // A member that is not a WAV image is not played.
  PackWriter w;
  ASSERT_TRUE(w.Add("typekey.wav", std::vector<std::uint8_t>(100, 7)));
  ASSERT_TRUE(w.Write((dir_ / "junk.pkf").string()));
  CSoundEffects junk;
  ASSERT_TRUE(junk.LoadSoundPack((dir_ / "junk.pkf").string()));
  EXPECT_EQ(junk.PlaySoundEffect(0), 0);
  EXPECT_EQ(plat::null::SoundLog().size(), 1u);
}

// The pack stays on disk: a sound is read the first time it plays and kept.
// A pack that changes under the game afterwards silences only what was never
// read, and what was read keeps its bytes.
TEST_F(SoundEffectsTest, SoundsAreReadWhenFirstPlayedAndKept) {
  CSoundEffects fx;
  const std::string path = WritePack({{"typekey.wav", 100}, {"blast1.wav", 300}});
  ASSERT_TRUE(fx.LoadSoundPack(path));
  std::size_t size = 0;
  const std::uint8_t* typed = fx.FindPackedSound("/kvsnd/typekey.wav", &size);
  ASSERT_NE(typed, nullptr);
  const std::vector<std::uint8_t> tone = Tone(100);
  ASSERT_EQ(size, tone.size());
  EXPECT_TRUE(std::equal(tone.begin(), tone.end(), typed));

  // The file is cut short behind the game's back: blast1.wav lies past the end.
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - 1000);
  EXPECT_EQ(fx.FindPackedSound("blast1.wav", &size), nullptr);
  EXPECT_EQ(fx.PlaySoundEffect(12), 0);
  EXPECT_EQ(fx.FindPackedSound("typekey.wav", &size), typed);
  EXPECT_EQ(fx.PlaySoundEffect(0), 1);
  ASSERT_EQ(plat::null::SoundLog().size(), 1u);
  EXPECT_EQ(plat::null::SoundLog()[0].durationMs, 100);

  // Opening a pack again forgets what the last one held.
  ASSERT_TRUE(fx.LoadSoundPack(WritePack({{"typekey.wav", 40}})));
  EXPECT_EQ(fx.PlaySoundEffect(0), 1);
  EXPECT_EQ(plat::null::SoundLog().back().durationMs, 40);
}

TEST(SoundTable, FiftySoundsWithTheirFiles) {
  ASSERT_EQ(SoundTable().size(), 50u);
  for (std::size_t i = 0; i < SoundTable().size(); ++i)
    EXPECT_EQ(SoundTable()[i].number, static_cast<int>(i));
  EXPECT_STREQ(FindSound(2)->file, "/kvisnd/torpfire.wav");
  EXPECT_STREQ(FindSound(46)->file, "/kvsnd/tone10.wav");
  EXPECT_EQ(FindSound(50), nullptr);
  EXPECT_EQ(FindSound(-1), nullptr);
}
