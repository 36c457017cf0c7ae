#include "intro/intro_window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "intro/flc_writer.h"
#include "intro/intro_app.h"
#include "media/bmp_writer.h"
#include "media/wav_writer.h"
#include "platform/keys.h"
#include "platform/null_backend.h"
#include "platform/system.h"
#include "tests/support/scratch_dir.h"

namespace {

using plat::InputEvent;
namespace null = plat::null;

constexpr int kW = 320;
constexpr int kH = 240;

// A 320 x 240 animation that only changes a small block in its bottom right
// corner, so whatever is drawn over the rest of it stays.
std::vector<std::uint8_t> Animation(int frames) {
  CFlcWriter writer(kW, kH, 70);
  plat::Palette palette;
  palette.SetCount(256);
  for (int i = 0; i < 256; ++i) {
    palette.SetEntry(i, {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i / 2), 8, 0});
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kW * kH), 3);
  for (int f = 0; f < frames; ++f) {
    for (int y = kH - 10; y < kH; ++y)
      for (int x = kW - 10; x < kW; ++x) pixels[static_cast<std::size_t>(y * kW + x)] = 10 + f;
    writer.AddFrame(pixels, palette);
  }
  return writer.Finish();
}

// A 300 x 200 animation made by hand, for the chunk types the writer never
// stores: a first frame that sets the palette (colour 0 is not black) and
// paints everything colour 5, then copy chunks, which draw nothing.
std::vector<std::uint8_t> CopyFramesAnimation(int frames) {
  constexpr int kCopyW = 300;
  constexpr int kCopyH = 200;
  using Bytes = std::vector<std::uint8_t>;
  const auto add16 = [](Bytes* b, unsigned v) {
    b->push_back(static_cast<std::uint8_t>(v & 0xFF));
    b->push_back(static_cast<std::uint8_t>(v >> 8));
  };
  const auto add32 = [&](Bytes* b, std::uint32_t v) {
    add16(b, v & 0xFFFF);
    add16(b, v >> 16);
  };
  const auto chunk = [&](unsigned type, const Bytes& data) {
    Bytes out;
    add32(&out, static_cast<std::uint32_t>(6 + data.size()));
    add16(&out, type);
    out.insert(out.end(), data.begin(), data.end());
    return out;
  };
  const auto frame = [&](const std::vector<Bytes>& chunks) {
    Bytes body;
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes out;
    add32(&out, static_cast<std::uint32_t>(16 + body.size()));
    add16(&out, 0xF1FA);
    add16(&out, static_cast<unsigned>(chunks.size()));
    out.resize(16, 0);
    out.insert(out.end(), body.begin(), body.end());
    return out;
  };
  Bytes colours = {1, 0, 0, 0};  // one packet: all 256 entries
  for (int i = 0; i < 256; ++i) {
    const bool paint = i == 5;
    colours.push_back(paint ? 200 : 10);
    colours.push_back(paint ? 0 : 20);
    colours.push_back(paint ? 0 : 30);
  }
  Bytes run;
  for (int y = 0; y < kCopyH; ++y) run.insert(run.end(), {0, 127, 5, 127, 5, 46, 5});
  Bytes file(128, 0);
  Bytes first = frame({chunk(4, colours), chunk(15, run)});
  file.insert(file.end(), first.begin(), first.end());
  for (int f = 1; f <= frames; ++f) {
    const Bytes copy = frame({chunk(16, Bytes(static_cast<std::size_t>(kCopyW * kCopyH), 0))});
    file.insert(file.end(), copy.begin(), copy.end());
  }
  const auto set16 = [&](std::size_t at, unsigned v) {
    file[at] = static_cast<std::uint8_t>(v & 0xFF);
    file[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  set16(4, 0xAF12);
  set16(6, static_cast<unsigned>(frames));
  set16(8, kCopyW);
  set16(10, kCopyH);
  set16(12, 8);
  set16(80, 128);
  return file;
}

void WriteBytes(const ScratchDir& dir, const std::string& name,
                const std::vector<std::uint8_t>& bytes) {
  dir.Write(name, std::string(bytes.begin(), bytes.end()));
}

bool ScreenHas(plat::Colour c) {
  const plat::Surface& s = plat::System::Get().ComposeScreen();
  for (plat::Colour p : s.Pixels())
    if (p == c) return true;
  return false;
}

class IntroWindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    null::ClearScript();
    null::SetQuitWhenScriptEnds(true);
    plat::System::Shutdown();
  }

  // Loads the intro from the scratch directory and starts the headless
  // platform at the window's size.
  void Load() {
    std::string error;
    ASSERT_TRUE(LoadIntro(dir_.PathOf("kvintro2.flc"), &data_, &error)) << error;
    plat::Config config;
    config.backend = plat::BackendKind::Null;
    config.audio = false;
    const ModeSize client = IntroClientSize(data_.flc.Width(), data_.flc.Height());
    config.width = client.width;
    config.height = client.height;
    ASSERT_TRUE(plat::System::Init(config, &error)) << error;
    null::ClearScript();
    null::ClearSoundLog();
  }

  IntroWindowSettings Settings() const {
    IntroWindowSettings s;
    s.folder = dir_.Path().string() + "/";
    return s;
  }

  ScratchDir dir_;
  IntroData data_;
};

TEST_F(IntroWindowTest, FocusLossRewindsSpaceResumesKeysPaceAndAClickRedraws) {
  WriteBytes(dir_, "kvintro2.flc", Animation(12));
  dir_.Write("KVINTRO2.TIM", "0 100 0\n");
  Load();
  IntroWindow w(data_, Settings());
  ASSERT_TRUE(w.Open());
  // Activated, then painted: frame 0 shown and the loop set to start at 1.
  EXPECT_EQ(w.Sequencer().Current(), 1);
  EXPECT_TRUE(w.Paused());

  int shown = 0;
  null::PushWait(2250);  // started at 2000, then a frame every 100 ms
  null::PushCall([&] {
    EXPECT_FALSE(w.Paused());
    EXPECT_EQ(w.Sequencer().Current(), 4);
  });
  null::PushInput(InputEvent::Of(InputEvent::Type::Activate, 0));
  null::PushCall([&] {
    EXPECT_TRUE(w.Paused());
    EXPECT_FALSE(w.SurfaceReady());
    EXPECT_EQ(w.Sequencer().Current(), 0);
    shown = w.FramesShown();
  });
  null::PushWait(1000);
  null::PushCall([&] {
    EXPECT_EQ(w.Sequencer().Current(), 0);
    EXPECT_EQ(w.FramesShown(), shown);
  });
  null::PushInput(InputEvent::Of(InputEvent::Type::Activate, 1));
  null::PushCall([&] {
    EXPECT_TRUE(w.SurfaceReady());
    EXPECT_TRUE(w.Paused());  // only Space resumes
    EXPECT_EQ(w.Sequencer().Current(), 0);
    EXPECT_EQ(w.FramesShown(), shown + 1);
  });
  null::PushInput(InputEvent::Key(plat::key::Space));
  null::PushWait(50);
  null::PushCall([&] { EXPECT_EQ(w.Sequencer().Current(), 1); });
  null::PushInput(InputEvent::Key('0'));
  null::PushCall([&] { EXPECT_EQ(w.Sequencer().Delay(), 250); });
  null::PushWait(70);  // the frame already waiting comes after 100 ms
  null::PushCall([&] { EXPECT_EQ(w.Sequencer().Current(), 2); });
  null::PushWait(200);  // the next after 250
  null::PushCall([&] {
    EXPECT_EQ(w.Sequencer().Current(), 2);
    shown = w.FramesShown();
  });
  null::PushWait(60);
  null::PushCall([&] { EXPECT_EQ(w.Sequencer().Current(), 3); });
  null::PushInput(InputEvent::Mouse(InputEvent::Type::MouseDown, plat::MouseButton::Left, {5, 5}));
  null::PushCall([&] {
    EXPECT_EQ(w.Sequencer().Current(), 3);
    EXPECT_EQ(w.FramesShown(), shown + 2);
  });
  null::PushInput(InputEvent::Key(plat::key::Escape));
  EXPECT_EQ(plat::System::Get().Run(), 0);
  EXPECT_FALSE(w.IsCreated());
  EXPECT_EQ(null::PendingScript(), 0u);
}

TEST_F(IntroWindowTest, TypesTheLogOverTheStillPictureAndPlaysSoundsOnTheirFrames) {
  WriteBytes(dir_, "kvintro2.flc", Animation(10));
  dir_.Write("KVINTRO2.TIM", "0 500 0\n2 500 6\n");
  const std::vector<std::int16_t> samples(2205, 500);
  const std::vector<std::uint8_t> wav = EncodeWav16Mono(samples);
  WriteBytes(dir_, "ping.wav", wav);
  dir_.Write("KVINTRO2.SND", "3 1 ping.wav\n");
  Load();
  IntroWindow w(data_, Settings());
  ASSERT_TRUE(w.Open());

  const plat::Colour bright = plat::Rgb(144, 220, 64);
  const plat::Colour shadow = plat::Rgb(73, 89, 32);
  null::PushWait(2400);
  null::PushCall([&] {
    EXPECT_EQ(w.LogWordsTyped(), 1);  // the empty one that opens it
    EXPECT_FALSE(ScreenHas(bright));
    EXPECT_TRUE(null::SoundLog().empty());
  });
  // Frame 2 at 2001 starts the log: an empty word at 2002, "Captains " at
  // 3202, "log, " at 3502. Frame 3 is current from 2501, so its sound starts
  // with the pass at 3001.
  null::PushWait(1300);
  null::PushCall([&] {
    EXPECT_EQ(w.LogWordsTyped(), 3);
    EXPECT_TRUE(ScreenHas(bright));
    EXPECT_TRUE(ScreenHas(shadow));
    ASSERT_EQ(null::SoundLog().size(), 1u);
    EXPECT_EQ(null::SoundLog()[0].bytes, wav.size());
    EXPECT_EQ(null::SoundLog()[0].startedAt, 3001u);
    EXPECT_FALSE(null::SoundLog()[0].wait);
  });
  null::PushInput(InputEvent::Key(plat::key::Escape));
  EXPECT_EQ(plat::System::Get().Run(), 0);
}

TEST_F(IntroWindowTest, CopyFramesLeaveTheLogAloneAndTheBorderTakesColour0) {
  WriteBytes(dir_, "kvintro2.flc", CopyFramesAnimation(30));
  dir_.Write("KVINTRO2.TIM", "0 100 0\n2 100 6\n");
  Load();
  IntroWindow w(data_, Settings());
  ASSERT_TRUE(w.Open());
  // 300 x 200 in a 320 x 200 client area: ten columns of border each side.
  ASSERT_EQ(w.Width(), 320);
  ASSERT_EQ(w.Height(), 200);
  const auto pixel = [](int x, int y) {
    return plat::System::Get().ComposeScreen().GetPixel(x, y);
  };
  const plat::Colour background = plat::Rgb(10, 20, 30);
  const plat::Colour picture = plat::Rgb(200, 0, 0);
  EXPECT_EQ(pixel(0, 100), background);
  EXPECT_EQ(pixel(319, 0), background);
  EXPECT_EQ(pixel(10, 100), picture);

  // Frame 2 at 2000 starts the log: "Captains " is typed at 3202, and copy
  // frame 15 is shown at 3300, after it.
  null::PushWait(3350);
  null::PushCall([&] {
    EXPECT_EQ(w.LogWordsTyped(), 2);
    EXPECT_EQ(w.Sequencer().Current(), 15);
    EXPECT_TRUE(ScreenHas(plat::Rgb(144, 220, 64)));
    EXPECT_EQ(pixel(0, 100), background);
    EXPECT_EQ(pixel(319, 199), background);
  });
  null::PushInput(InputEvent::Key(plat::key::Escape));
  EXPECT_EQ(plat::System::Get().Run(), 0);
}

TEST_F(IntroWindowTest, ThePointerIsHiddenWhileTheWindowIsOpenAndBroughtBackAfter) {
  WriteBytes(dir_, "kvintro2.flc", Animation(6));
  Load();
  plat::System& sys = plat::System::Get();
  sys.SetPointer(plat::Pointer::Busy);
  {
    IntroWindow w(data_, Settings());
    ASSERT_TRUE(w.Open());
    EXPECT_EQ(sys.GetPointer(), plat::Pointer::Hidden);
    null::PushInput(InputEvent::Key(plat::key::Escape));
    EXPECT_EQ(sys.Run(), 0);
    EXPECT_EQ(sys.GetPointer(), plat::Pointer::Busy);
  }
  // A window that goes without being closed brings it back as well.
  sys.SetPointer(plat::Pointer::Arrow);
  {
    IntroWindow w(data_, Settings());
    ASSERT_TRUE(w.Open());
    EXPECT_EQ(sys.GetPointer(), plat::Pointer::Hidden);
  }
  EXPECT_EQ(sys.GetPointer(), plat::Pointer::Arrow);
}

TEST_F(IntroWindowTest, CreditsScrollOredOverTheBackdropAndStopAtTheirLastRow) {
  WriteBytes(dir_, "kvintro2.flc", Animation(12));
  dir_.Write("KVINTRO2.TIM", "0 500 0\n2 500 1\n");
  const plat::Colour back = plat::Rgb(0x01, 0x02, 0x04);
  std::vector<plat::Colour> backdrop(static_cast<std::size_t>(kW * kH), back);
  WriteBytes(dir_, "savebm.bmp", EncodeBmp24(kW, kH, backdrop.data()));
  constexpr int kCreditRows = 20;
  std::vector<plat::Colour> credits(static_cast<std::size_t>(kW * kCreditRows));
  for (int y = 0; y < kCreditRows; ++y)
    for (int x = 0; x < kW; ++x)
      credits[static_cast<std::size_t>(y * kW + x)] = plat::Rgb(0x80, 8 * y, 0);
  WriteBytes(dir_, "credits.bmp", EncodeBmp24(kW, kCreditRows, credits.data()));
  Load();
  IntroWindow w(data_, Settings());
  ASSERT_TRUE(w.Open());

  const auto pixel = [](int x, int y) {
    return plat::System::Get().ComposeScreen().GetPixel(x, y);
  };
  // A credits row ORed over the backdrop, and the animation's still colour.
  const auto row = [](int y) { return plat::Rgb(0x81, (8 * y) | 0x02, 0x04); };
  const plat::Colour picture = plat::Rgb(3, 1, 8);
  // Frame 2 at 2001 starts them; loaded at 2002, then every 100 ms from 2102.
  null::PushWait(2350);
  null::PushCall([&] {
    // Drawn at 2102 (offset 0), 2202 (2) and 2302 (4).
    EXPECT_EQ(w.CreditsOffset(), 6);
    EXPECT_EQ(pixel(7, 0), row(4));
    EXPECT_EQ(pixel(7, 5), row(9));
    // Only 16 rows were left to draw: below them the earlier steps show.
    EXPECT_EQ(pixel(7, 16), row(18));
    EXPECT_EQ(pixel(7, 19), row(19));
    EXPECT_EQ(pixel(7, 20), picture);
  });
  null::PushWait(2000);
  null::PushCall([&] {
    EXPECT_EQ(w.CreditsOffset(), kCreditRows);
    EXPECT_EQ(pixel(7, 0), row(18));
    EXPECT_EQ(pixel(7, 1), row(19));
  });
  null::PushInput(InputEvent::Key(plat::key::Escape));
  EXPECT_EQ(plat::System::Get().Run(), 0);
}

TEST_F(IntroWindowTest, AHeadlessRunPlaysToTheEndByItselfAndSavesItsFrames) {
  WriteBytes(dir_, "kvintro2.flc", Animation(6));
  IntroOptions options;
  options.headless = true;
  options.dataDir = dir_.Path().string();
  options.framesDir = dir_.PathOf("shots");
  options.framesEvery = 2;
  EXPECT_EQ(RunIntro(options, "kvintro"), 0);
  EXPECT_FALSE(plat::System::IsInitialised());

  // Frames 0 (activation) and 0 (paint) are shown before the loop draws
  // 2 to 5; every second one shown is saved.
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir_.PathOf("shots")))
    names.insert(e.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"frame00003.png", "frame00005.png"}));
  const std::string png = dir_.Read("shots/frame00005.png");
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST_F(IntroWindowTest, AMissingAnimationEndsAtOnceWithCode1) {
  IntroOptions options;
  options.headless = true;
  options.dataDir = dir_.Path().string();
  EXPECT_EQ(RunIntro(options, "kvintro"), 1);
  EXPECT_FALSE(plat::System::IsInitialised());
}

}  // namespace
