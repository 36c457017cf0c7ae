#include "media/sound_table.h"

#include <array>

namespace {

constexpr std::array<SoundTableEntry, 50> kSounds = {{
    {0, "/kvsnd/typekey.wav", true},    // key click
    {1, "/kvsnd/click1.wav", true},     // front-end choice
    {2, "/kvisnd/torpfire.wav", true},  // torpedo fired
    {3, "/kvsnd/blitteri.wav", false},  // ship's phasers
    {4, "/kvsnd/mphaser.wav", false},   // starbase fires
    {5, "/kvsnd/25_21.wav", true},      // self-destruct countdown, red alert
    {6, "/kvsnd/sleek_up.wav", true},   // phasers energizing
    {7, "/kvsnd/25_18.wav", false},     // Zaldron detected
    {8, "/kvsnd/problanc.wav", true},   // probe launch
    {9, "/kvsnd/probe.wav", false},     // probe under way
    {10, "/kvsnd/supernov.wav", false}, // Krellan vessel fires
    {11, "/kvsnd/zaldfire.wav", false}, // Zaldron fires
    {12, "/kvsnd/blast1.wav", false},   // explosions and hits
    {13, "/kvsnd/blast1.wav", true},    // probe explodes
    {14, "/kvsnd/exp2.wav", false},     // ship hit
    {15, "/kvsnd/tractor.wav", false},  // tractor beam locks on
    {16, "/kvsnd/engup.wav", true},     // engines engaged
    {17, "/kvsnd/shutdown.wav", true},  // move ends early
    {18, "/kvsnd/struct.wav", true},    // structural damage
    {19, "/kvsnd/alm1.wav", false},     // rescue call
    {20, "/kvsnd/bmsg.wav", true},      // incoming message
    {21, "/kvsnd/glurp.wav", true},     // shields raised by the computer
    {22, "/kvsnd/aasdown.wav", true},   // shields lowered by the computer
    {23, "/kvsnd/hi_bellc.wav", true},  // a system goes out
    {24, "/kvsnd/landing_.wav", true},  // transporter
    {25, "/kvsnd/pulsar.wav", true},    // shield penetrated
    {26, "/kvsnd/ufo.wav", true},       // shields low or down
    {27, "/kvsnd/in_orbit.wav", false}, // security alert
    {28, "/kvsnd/comp.wav", true},      // automatic fire engaged
    {29, "/kvsnd/evil.wav", true},      // Krellan admiral calls
    {30, "/kvsnd/enggone.wav", true},   // shipboard events
    {31, "/kvsnd/sh_thnd1.wav", true},  // severe ion storm
    {32, "/kvsnd/brawl.wav", true},     // marine battle
    {33, "/kvsnd/brkglass.wav", true},  // marine battle
    {34, "/kvsnd/drsqeek.wav", true},   // marine battle
    {35, "/kvsnd/conk.wav", true},      // marine battle
    {36, "/kvsnd/afterbur.wav", false}, // hyperspace starts
    {37, "/kvsnd/tone1.wav", false},    // torpedo in flight, sector 1
    {38, "/kvsnd/tone2.wav", false},
    {39, "/kvsnd/tone3.wav", false},
    {40, "/kvsnd/tone4.wav", false},
    {41, "/kvsnd/tone5.wav", false},    // also a shuttle destroyed
    {42, "/kvsnd/tone6.wav", false},
    {43, "/kvsnd/tone7.wav", false},
    {44, "/kvsnd/tone8.wav", false},
    {45, "/kvsnd/tone9.wav", false},
    {46, "/kvsnd/tone10.wav", false},
    {47, "/kvsnd/3_02.wav", true},      // shuttle launched
    {48, "/kvsnd/zoo.wav", true},       // marine battle
    {49, "/kvsnd/victory.wav", false},  // mission accomplished
}};

}  // namespace

std::span<const SoundTableEntry> SoundTable() { return kSounds; }

const SoundTableEntry* FindSound(int number) {
  if (number < 0 || number >= static_cast<int>(kSounds.size())) return nullptr;
  return &kSounds[static_cast<std::size_t>(number)];
}
