// The music's volume words, where the SoundFont is looked for, and the
// silence of a platform without a synthesizer.
#include "platform/music.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/system.h"
#include "tests/support/headless.h"

namespace {

// The low 16 bits of a volume word give the left level and the high 16 bits give the right, each
// divided by 65535; when the high half is zero, both levels come from the low half. For
// 0x8000FFFF, left is 0xFFFF/65535 = 1.0 and right is 0x8000/65535 = 32768/65535.
TEST(Music, VolumeWordsGiveTheLevelsOfBothChannels) {
  struct Case {
    std::uint32_t word;
    double left, right;
  };
  const Case cases[] = {
      {0xFFFFFFFFu, 1.0, 1.0},
      {0x0000FFFFu, 1.0, 1.0},  // no right half: both from the low half
      {0x00000000u, 0.0, 0.0},
      {0x8000FFFFu, 1.0, 32768.0 / 65535.0},
      {36751u, 36751.0 / 65535.0, 36751.0 / 65535.0},
  };
  for (const Case& c : cases) {
    const plat::StereoLevels l = plat::LevelsOfVolumeWord(c.word);
    EXPECT_DOUBLE_EQ(l.left, c.left) << std::hex << c.word;
    EXPECT_DOUBLE_EQ(l.right, c.right) << std::hex << c.word;
  }
}

TEST(Music, AChosenSoundFontIsTriedFirst) {
  ::setenv("KV_SOUNDFONT", "/tmp/own.sf2", 1);
  const std::vector<std::string> withOwn = plat::SoundFontCandidates();
  ::unsetenv("KV_SOUNDFONT");
  const std::vector<std::string> without = plat::SoundFontCandidates();
  ASSERT_FALSE(without.empty());
  EXPECT_EQ(withOwn.front(), "/tmp/own.sf2");
  // Setting the variable adds its path in front of the usual list: the result is exactly one entry
  // longer and does not replace the list.
  EXPECT_EQ(withOwn.size(), without.size() + 1);
  EXPECT_EQ(without.front(), "/usr/share/sounds/sf2/TimGM6mb.sf2");
}

TEST(Music, WithoutASynthesizerThereIsSilenceAndNothingIsFed) {
  ASSERT_TRUE(StartHeadlessPlatform().empty());
  bool fed = false;
  // StartMusic must report failure when there is no synthesizer, and the feeding callback must
  // never run. SetMusicVolume and StopMusic afterwards must still be accepted.
  EXPECT_FALSE(plat::System::Get().StartMusic([&fed](std::uint64_t, plat::MidiSink&) {
    fed = true;
    return true;
  }));
  plat::System::Get().SetMusicVolume(0x8000u);
  plat::System::Get().StopMusic();
  EXPECT_FALSE(fed);
  // This pairs with StartHeadlessPlatform at the top of the test.
  plat::System::Shutdown();
}

}  // namespace
