#include "intro/intro_window.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "intro/captains_log.h"
#include "intro/midi_song.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace {

// The captain's log: a narrow face, its pen and its two colours (the darker
// one is the shadow, one pixel down and right of the bright text).
constexpr const char* kLogFace = "Arial Narrow";
constexpr int kLogCellHeight = 14;
constexpr plat::Point kLogPenStart{94, 13};
constexpr plat::Colour kLogShadow = plat::Rgb(73, 89, 32);
constexpr plat::Colour kLogText = plat::Rgb(144, 220, 64);
// Every fourth line starts a pixel further left, a hand that drifts.
constexpr int kLogLinesPerDrift = 4;
constexpr double kLogPixelsPerAdvance = 10.0;

constexpr const char* kBackdropFile = "savebm.bmp";
constexpr const char* kCreditsFile = "credits.bmp";

// The title the intro's window has always carried.
constexpr const char* kIntroTitle = "KVIntro";

// Pictures stored whole: drawing one replaces every pixel of the rectangle,
// whatever was drawn over it since. A copy chunk is not one of them: it
// draws nothing, so it must not wipe the log or the credits either.
bool IsWholePicture(FlcChunk type) { return type == FlcChunk::ByteRun || type == FlcChunk::Black; }

// The song and where it has got to. The sound thread reads it while the
// music plays; the feed keeps it alive until the music has stopped.
struct SongPlayback {
  MidiSong song;
  std::optional<SongCursor> cursor;
};

}  // namespace

ModeSize IntroClientSize(int animationWidth, int animationHeight) {
  return ChooseDisplayMode(animationWidth, animationHeight, IntroModeSizes());
}

IntroWindow::IntroWindow(const IntroData& data, IntroWindowSettings settings)
    : data_(&data), settings_(std::move(settings)), sequencer_(data, *this) {}

IntroWindow::~IntroWindow() {
  if (!plat::System::IsInitialised()) return;
  if (musicOn_) plat::System::Get().StopMusic();
  RestorePointer();
}

bool IntroWindow::Open() {
  const int w = data_->flc.Width();
  const int h = data_->flc.Height();
  const ModeSize client = IntroClientSize(w, h);
  if (!Create(plat::WindowKind::TopLevel, nullptr, plat::Rect{0, 0, client.width, client.height}))
    return false;
  SetText(kIntroTitle);
  // The pointer would only stand in the middle of the picture.
  plat::System& sys = plat::System::Get();
  savedPointer_ = sys.GetPointer();
  sys.SetPointer(plat::Pointer::Hidden);

  const std::size_t area = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  pixels_.assign(area, 0);
  shown_.assign(area, plat::kInvalidColour);
  palette_ = data_->flc.GetPalette(0);
  // Centred, never left of or above the client area, clipped to it.
  const plat::Rect bounds{0, 0, Width(), Height()};
  frameRect_ =
      plat::Rect{std::max(0, (bounds.w - w) / 2), std::max(0, (bounds.h - h) / 2), w, h}.Intersect(
          bounds);
  Canvas().Fill(palette_.ColourOf(0));

  paused_ = true;
  surfaceReady_ = true;
  sequencer_.SetCurrent(-1);
  StartSong();
  SetTimer(kStartTimer, kStartDelayMs);

  // Shown, the window is activated and then painted: the loop's first pass
  // starts from frame 1.
  Show();
  OnActivate(true);
  RedrawNow();
  return true;
}

void IntroWindow::StartSequencer() {
  stop_ = false;
  if (!frameTimerOn_) {
    frameTimerOn_ = true;
    SetTimer(kFrameTimer, 0);
  }
  paused_ = false;
}

void IntroWindow::StopSequencer() {
  stop_ = true;
  KillTimer(kFrameTimer);
  frameTimerOn_ = false;
}

void IntroWindow::RunPass() {
  if (stop_ || paused_) {
    // Space starts the loop again; until then nothing moves.
    KillTimer(kFrameTimer);
    frameTimerOn_ = false;
    return;
  }
  plat::System& sys = plat::System::Get();
  const std::uint64_t t0 = sys.Ticks();
  if (!sequencer_.Step()) {
    KillTimer(kFrameTimer);
    frameTimerOn_ = false;
    PostCommand(kCloseCommand);
    return;
  }
  SaveFrame();
  // The delay counts from the start of the pass, not from its end.
  const std::uint64_t spent = sys.Ticks() - t0;
  const std::uint64_t delay = static_cast<std::uint64_t>(std::max(sequencer_.Delay(), 0));
  SetTimer(kFrameTimer, static_cast<int>(delay > spent ? delay - spent : 0));
}

void IntroWindow::ShowFrame(int index) {
  if (index < 0) index = sequencer_.Current();
  if (index < 0 || pixels_.empty()) return;
  // The picture is decoded even while nothing can be shown, so the next
  // delta still lands on the picture it was made for.
  data_->flc.DrawFrame(index, pixels_);
  const FlcFrame& frame = data_->flc.Frame(index);
  if (frame.hasPalette) palette_ = data_->flc.GetPalette(index);
  if (!surfaceReady_ || !IsCreated()) return;

  plat::Surface& canvas = Canvas();
  const plat::Rect& r = frameRect_;
  // The border is the picture's own background, colour 0 of its palette.
  const plat::Colour border = palette_.ColourOf(0);
  plat::FillRect(canvas, plat::Rect{0, 0, canvas.Width(), r.y}, border);
  plat::FillRect(canvas, plat::Rect::FromEdges(0, r.Bottom(), canvas.Width(), canvas.Height()),
                 border);
  plat::FillRect(canvas, plat::Rect::FromEdges(0, r.y, r.x, r.Bottom()), border);
  plat::FillRect(canvas, plat::Rect::FromEdges(r.Right(), r.y, canvas.Width(), r.Bottom()), border);

  const bool whole = IsWholePicture(frame.pictureType);
  const int width = data_->flc.Width();
  for (int y = 0; y < r.h; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    plat::Colour* out = canvas.Row(r.y + y) + r.x;
    for (int x = 0; x < r.w; ++x) {
      const std::size_t at = row + static_cast<std::size_t>(x);
      const plat::Colour c = palette_.ColourOf(pixels_[at]);
      if (whole || c != shown_[at]) {
        out[x] = c;
        shown_[at] = c;
      }
    }
  }
  ++framesShown_;
}

void IntroWindow::PlaySound(const IntroSoundData& sound) {
  plat::System::Get().PlayWav(sound.bytes.data(), sound.bytes.size(), false);
}

void IntroWindow::Perform(TimingAction action) {
  switch (action) {
    case TimingAction::StartCredits:
      creditsLoaded_ = false;
      creditsOffset_ = 0;
      SetTimer(kCreditsTimer, 1);
      break;
    case TimingAction::StartCaptainsLog:
      logFont_.reset();
      logWord_ = 0;
      SetTimer(kLogTimer, 1);
      break;
    default:
      if (const auto volume = SongVolumeFor(static_cast<int>(action)); volume && musicOn_)
        plat::System::Get().SetMusicVolume(*volume);
      break;
  }
}

void IntroWindow::TypeNextWord() {
  if (!logFont_) {
    logFont_ = plat::Font::Create(kLogFace, kLogCellHeight);
    if (!logFont_) {
      KillTimer(kLogTimer);
      return;
    }
    logMargin_ = kLogPenStart.x;
    logPen_ = kLogPenStart;
    logLines_ = 0;
    logWord_ = 0;
  }
  const std::span<const LogWord> words = CaptainsLog();
  if (logWord_ >= static_cast<int>(words.size())) {
    KillTimer(kLogTimer);
    return;
  }
  const LogWord& word = words[static_cast<std::size_t>(logWord_)];
  ++logWord_;
  plat::Surface& canvas = Canvas();
  logFont_->Draw(canvas, logPen_.x, logPen_.y, word.text, kLogShadow);
  logFont_->Draw(canvas, logPen_.x - 1, logPen_.y - 1, word.text, kLogText);
  if (word.advance < 0) {
    KillTimer(kLogTimer);
    return;
  }
  if (word.advance > 0) {
    if (logLines_ % kLogLinesPerDrift == 0) --logMargin_;
    ++logLines_;
    logPen_.x = logMargin_;
    logPen_.y += static_cast<int>(word.advance * kLogPixelsPerAdvance);
  } else {
    logPen_.x += logFont_->TextWidth(word.text);
  }
  SetTimer(kLogTimer, word.delayMs);
}

void IntroWindow::ScrollCredits() {
  if (!creditsLoaded_) {
    creditsLoaded_ = true;
    creditsOffset_ = 0;
    plat::Surface& canvas = Canvas();
    backdrop_.LoadFromFile(&canvas, settings_.folder + kBackdropFile);
    credits_.LoadFromFile(&canvas, settings_.folder + kCreditsFile);
    SetTimer(kCreditsTimer, kCreditsStepMs);
    return;
  }
  const int height = credits_.GetHeight();
  if (creditsOffset_ >= height) {
    KillTimer(kCreditsTimer);
    return;
  }
  const int visible = std::min(kCreditsMaxHeight, height - creditsOffset_);
  credits_.DrawOverMask(Canvas(), backdrop_, 0, 0, kCreditsWidth, visible, 0, creditsOffset_);
  creditsOffset_ += kCreditsRowsPerStep;
}

void IntroWindow::StartSong() {
  if (data_->songPath.empty()) return;
  auto playback = std::make_shared<SongPlayback>();
  if (playback->song.Load(data_->songPath) != SongError::None) return;
  playback->cursor.emplace(playback->song);
  musicOn_ =
      plat::System::Get().StartMusic([playback](std::uint64_t elapsedMs, plat::MidiSink& sink) {
        const auto due = playback->cursor->TakeDue(static_cast<std::int64_t>(elapsedMs) * 1000);
        for (const SongEvent& e : due) {
          // Tempo changes are already in every event's time.
          if (e.kind == SongEventKind::Tempo) continue;
          const std::span<const std::uint8_t> bytes = playback->song.Message(e);
          if (!bytes.empty()) sink.Message(bytes.data(), bytes.size());
        }
        return !playback->cursor->Ended();
      });
  if (musicOn_) plat::System::Get().SetMusicVolume(data_->songVolume);
}

void IntroWindow::SaveFrame() {
  if (settings_.framesDir.empty() || settings_.framesEvery <= 0) return;
  if (framesShown_ % settings_.framesEvery != 0) return;
  char name[32];
  std::snprintf(name, sizeof name, "frame%05d.png", sequencer_.Current());
  const std::string path = (std::filesystem::path(settings_.framesDir) / name).string();
  if (plat::System::Get().SaveScreenshot(path)) ++framesSaved_;
}

void IntroWindow::OnPaint(plat::Surface&) {
  // The picture stays on the canvas between frames; only the first paint
  // after the window is shown draws.
  if (sequencer_.Current() == 0 && surfaceReady_) {
    ShowFrame(0);
    sequencer_.SetCurrent(1);
  }
}

bool IntroWindow::OnKeyDown(int key, unsigned) {
  if (key == plat::key::Escape) {
    Close();
    return true;
  }
  if (key == plat::key::Space) {
    StartSequencer();
    return true;
  }
  if (const auto delay = DelayForKey(key)) {
    sequencer_.SetDelay(*delay);
    return true;
  }
  return false;
}

void IntroWindow::OnMouseDown(plat::MouseButton button, plat::Point) {
  if (button == plat::MouseButton::Left) ShowFrame();
}

void IntroWindow::OnActivate(bool active) {
  // The window system may report an activation the window already has.
  if (active == active_) return;
  active_ = active;
  if (active) {
    surfaceReady_ = true;
    if (!sequencer_.Finished()) {
      sequencer_.SetCurrent(0);
      ShowFrame(0);
    }
  } else {
    // Away from the intro nothing is drawn, and it starts again from the
    // beginning when the viewer is back and presses Space.
    surfaceReady_ = false;
    paused_ = true;
    sequencer_.SetCurrent(0);
  }
}

void IntroWindow::OnTimer(int id) {
  switch (id) {
    case kStartTimer:
      KillTimer(kStartTimer);
      StartSequencer();
      break;
    case kFrameTimer:
      RunPass();
      break;
    case kLogTimer:
      TypeNextWord();
      break;
    case kCreditsTimer:
      ScrollCredits();
      break;
    default:
      break;
  }
}

void IntroWindow::OnCommand(int id) {
  if (id == kCloseCommand) Close();
}

void IntroWindow::OnClose() { Close(); }

void IntroWindow::Close() {
  if (closing_) return;
  closing_ = true;
  // Everything that draws or plays stops before anything it uses goes.
  StopSequencer();
  KillTimer(kStartTimer);
  KillTimer(kLogTimer);
  KillTimer(kCreditsTimer);
  plat::System& sys = plat::System::Get();
  RestorePointer();
  if (musicOn_) sys.StopMusic();
  musicOn_ = false;
  sys.StopSounds();
  Destroy();
}

void IntroWindow::RestorePointer() {
  if (!savedPointer_) return;
  plat::System::Get().SetPointer(*savedPointer_);
  savedPointer_.reset();
}
