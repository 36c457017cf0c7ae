// The intro's one window: it shows the animation centred on black, runs the
// frame loop on its own timers, types the captain's log, scrolls the
// credits, plays the song, and closes itself when the animation is over or
// the viewer presses Escape.
//
// The loop runs on this window's timers rather than on a thread of its own:
// every handler then runs on the one event thread, the virtual clock of a
// headless run drives the whole intro, and nothing the loop touches can be
// freed under it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "intro/intro_sequencer.h"
#include "media/dib_image.h"
#include "platform/colour.h"
#include "platform/font.h"
#include "platform/palette.h"
#include "platform/system.h"
#include "platform/window.h"

struct IntroWindowSettings {
  std::string folder;     // where savebm.bmp and credits.bmp are, with its slash
  std::string framesDir;  // "" for none: where every framesEvery-th frame is saved
  int framesEvery = 0;
};

// The client area the animation of this size is shown in.
ModeSize IntroClientSize(int animationWidth, int animationHeight);

class IntroWindow final : public plat::Window, private IntroOutput {
 public:
  // Delays of the start, the log and the credits.
  static constexpr int kStartDelayMs = 2000;
  static constexpr int kCreditsStepMs = 100;
  static constexpr int kCreditsRowsPerStep = 2;
  static constexpr int kCreditsWidth = 320;
  static constexpr int kCreditsMaxHeight = 240;

  IntroWindow(const IntroData& data, IntroWindowSettings settings);
  ~IntroWindow() override;

  // Creates and shows the window, starts the song and the start timer.
  bool Open();

  // The window's side of the loop; tests look at these.
  const IntroSequencer& Sequencer() const { return sequencer_; }
  bool Paused() const { return paused_; }
  bool SurfaceReady() const { return surfaceReady_; }
  int FramesShown() const { return framesShown_; }
  int FramesSaved() const { return framesSaved_; }
  int LogWordsTyped() const { return logWord_; }
  int CreditsOffset() const { return creditsOffset_; }

  // Clears the stop request, runs the loop unless it runs, clears the pause.
  void StartSequencer();
  void StopSequencer();
  // Draws a frame (the current one for -1) into the animation's rectangle.
  void ShowFrame(int index = -1);

 protected:
  void OnPaint(plat::Surface& canvas) override;
  bool OnKeyDown(int key, unsigned mods) override;
  void OnMouseDown(plat::MouseButton button, plat::Point p) override;
  void OnActivate(bool active) override;
  void OnTimer(int id) override;
  void OnCommand(int id) override;
  void OnClose() override;

 private:
  enum TimerId { kStartTimer = 1, kFrameTimer, kLogTimer, kCreditsTimer };
  enum CommandId { kCloseCommand = 1 };

  // IntroOutput
  void DrawFrame(int index) override { ShowFrame(index); }
  void PlaySound(const IntroSoundData& sound) override;
  void Perform(TimingAction action) override;

  void RunPass();
  void TypeNextWord();
  void ScrollCredits();
  void StartSong();
  void SaveFrame();
  void RestorePointer();
  void Close();

  const IntroData* data_;
  IntroWindowSettings settings_;
  IntroSequencer sequencer_;

  // The decoded picture, the palette in force and the colours last shown in
  // the animation's rectangle: only pixels whose colour changes are written
  // again, so text and credits drawn over a still part of the picture stay.
  std::vector<std::uint8_t> pixels_;
  plat::Palette palette_;
  std::vector<plat::Colour> shown_;
  plat::Rect frameRect_;

  bool surfaceReady_ = false;
  bool active_ = false;
  bool paused_ = true;
  bool stop_ = false;
  bool frameTimerOn_ = false;
  bool closing_ = false;
  int framesShown_ = 0;
  int framesSaved_ = 0;

  // The captain's log.
  std::unique_ptr<plat::Font> logFont_;
  int logWord_ = 0;
  int logMargin_ = 0;
  plat::Point logPen_;
  int logLines_ = 0;
  bool logRunning_ = false;

  // The credits.
  CDibImage backdrop_{DibVariant::Intro};
  CDibImage credits_{DibVariant::Intro};
  int creditsOffset_ = 0;
  bool creditsLoaded_ = false;

  bool musicOn_ = false;
  // The pointer before the window hid it; nothing once it is back.
  std::optional<plat::Pointer> savedPointer_;
};
