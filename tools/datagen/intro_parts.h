// The free intro: an animation, a song, its sound effects, the two scripts
// that direct them and the credits. The pictures and the music are cut to
// one timeline of bars, so that the music turns where the story does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art::intro {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The song starts when the intro window opens, the pictures two seconds
// later (the window's start timer).
constexpr int kPictureLeadMs = 2000;

// 96 beats a minute in 4/4.
constexpr int kBeatMs = 625;
constexpr int kBarMs = 4 * kBeatMs;

// Where each part of the story begins, in bars of the song.
constexpr int kLaunchBar = 0;    // the heavy cruiser leaves the starbase
constexpr int kBorderBar = 6;    // a Krellan fleet crosses the border
constexpr int kLogBar = 10;      // the cruiser under way while the captain's log is typed
constexpr int kBattleBar = 24;   // the cruiser meets the Krellan raiders
constexpr int kFinaleBar = 30;   // the cruiser flies on into the sunrise
constexpr int kCreditsBar = 32;  // the picture holds while the credits scroll
constexpr int kSongEndBar = 46;  // the last chord has rung out

// Milliseconds into the animation at which a bar of the song begins (the
// launch starts with the pictures, before its bar has quite begun).
constexpr int PictureMsAt(int bar) { return bar == 0 ? 0 : bar * kBarMs - kPictureLeadMs; }

struct NamedFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// The song, a Standard MIDI File.
std::vector<std::uint8_t> IntroSong();

// The sound effects, as WAV file images.
NamedFile LaunchRumble();    // the cruiser's drives light
NamedFile KrellanDrone();    // the Krellan fleet's engines passing
NamedFile KrellanFire();     // a Krellan disruptor
NamedFile CruiserBeam();     // the cruiser's beam weapon
NamedFile IntroExplosion();  // a ship or a mine blowing up

}  // namespace art::intro
