// Control of the Null backend: scripted input, the virtual clock, and what
// would have been heard. Only meaningful while the platform runs on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/event.h"

namespace plat::null {

// Queues an input event; it reaches the game when the game waits for input.
void PushInput(const InputEvent& e);
// Queues a wait: when the game next waits for input, this much game time
// passes first (timers run meanwhile).
void PushWait(int ms);
// Queues a call: when the game next waits for input, it runs (a script's
// screenshot, for instance, taken of the screen as the game left it).
void PushCall(std::function<void()> call);
// Runs at each pause of the game (System::Pause), with the screen as the
// pause shows it: a script's frame shots. An empty function stops it.
void OnPause(std::function<void()> observer);
// Asked whenever the game waits for input (or only looks whether any came)
// and the queue is empty: it may queue what comes next. A program that plays
// the game itself decides there, and what it queues reaches the game exactly
// as the same items would from a script. An empty function stops it.
void SetInputSource(std::function<void()> source);
// Number of queued items not yet consumed.
std::size_t PendingScript();
// Discards the queued script.
void ClearScript();

// When the script runs out while the game waits for input, the program is
// told to quit (the default), or the wait simply ends with nothing.
void SetQuitWhenScriptEnds(bool quit);

struct PlayedSound {
  std::size_t bytes = 0;
  bool wait = false;
  int durationMs = 0;
  std::uint64_t startedAt = 0;
};
// Every sound started so far, in order.
const std::vector<PlayedSound>& SoundLog();
void ClearSoundLog();

// Number of frames presented so far.
std::uint64_t PresentCount();

}  // namespace plat::null
