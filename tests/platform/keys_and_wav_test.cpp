/*
 * Checks that key names and key codes convert both ways, and that ParseWav accepts a sound image
 * only when its header is complete and consistent. A helper builds mono PCM images whose declared
 * data length can differ from the bytes actually present.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/audio.h"
#include "platform/keys.h"

TEST(Keys, NamesAndCodesRoundTrip) {
  struct Case {
    const char* name;
    int code;
  };
  // Names match in any case, and the letter a gives the code of capital A. Each code's KeyName
  // must parse back to the same code.
  const Case cases[] = {{"F1", 112},    {"f10", 121},     {"F12", 123},  {"Enter", 13},
                        {"escape", 27}, {"Backspace", 8}, {"a", 'A'},    {"Z", 'Z'},
                        {"7", '7'},     {"Up", 38},       {"Space", 32}, {"Tab", 9}};
  for (const Case& c : cases) {
    EXPECT_EQ(plat::KeyFromName(c.name), c.code) << c.name;
    EXPECT_EQ(plat::KeyFromName(plat::KeyName(c.code)), c.code) << c.name;
  }
  // KeyFromName returns 0 for any unknown name; F0 and F13 fall outside F1 to F12.
  for (const char* bad : {"", "F13", "F0", "F1x", "Nonsense", "%"})
    EXPECT_EQ(plat::KeyFromName(bad), 0) << bad;
}

namespace {
// dataLen is the size the header claims for the data, and actual is the number of zero bytes
// really appended after the 44-byte header.
std::vector<std::uint8_t> Wav(int rate, int bits, std::uint32_t dataLen, std::size_t actual) {
  std::vector<std::uint8_t> w(44 + actual, 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) w[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  std::memcpy(w.data(), "RIFF", 4);
  put32(4, static_cast<std::uint32_t>(w.size() - 8));
  std::memcpy(w.data() + 8, "WAVEfmt ", 8);
  put32(16, 16);
  put32(20, 1 | (1 << 16));
  put32(24, static_cast<std::uint32_t>(rate));
  // Byte rate for one channel is rate × bits / 8. The next field packs block align into the low
  // half and bits per sample into the high half.
  put32(28, static_cast<std::uint32_t>(rate * bits / 8));
  put32(32, static_cast<std::uint32_t>((bits / 8) | (bits << 16)));
  std::memcpy(w.data() + 36, "data", 4);
  put32(40, dataLen);
  return w;
}
}  // namespace

TEST(Wav, HeaderChecks) {
  plat::WavInfo info;
  auto good = Wav(22050, 16, 44100, 44100);
  ASSERT_TRUE(plat::ParseWav(good.data(), good.size(), &info));
  // 44100 data bytes at 22050 × 2 = 44100 bytes per second last 1000 ms.
  EXPECT_EQ(info.DurationMs(), 1000);
  // A data chunk that claims more bytes than the image has.
  auto lying = Wav(22050, 16, 44100, 100);
  EXPECT_FALSE(plat::ParseWav(lying.data(), lying.size(), &info));
  // Truncated inside the header, not RIFF, odd sample sizes.
  EXPECT_FALSE(plat::ParseWav(good.data(), 20, &info));
  auto notRiff = good;
  notRiff[0] = 'X';
  EXPECT_FALSE(plat::ParseWav(notRiff.data(), notRiff.size(), &info));
  auto bits12 = Wav(22050, 12, 10, 10);
  // 12-bit samples are rejected even though the header is otherwise whole.
  EXPECT_FALSE(plat::ParseWav(bits12.data(), bits12.size(), &info));
  EXPECT_FALSE(plat::ParseWav(nullptr, 0, &info));
}
