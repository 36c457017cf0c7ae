/*
 * Holds the fixed table of 50 sounds, one entry per number, each with its pack member name and
 * whether the game waits for it, and looks entries up. A compile-time check ties each entry's
 * position to its number, so FindSound can index the array directly after a range check instead of
 * searching.
 */
#include "media/sound_table.h"

#include <array>

namespace {

// Entries must stay in number order: inserting or moving one without matching its place fails the
// static_assert below. Numbers may share a file, as Blast and ProbeExplodes share blast1.wav and
// differ only in sync.
constexpr std::array<SoundTableEntry, 50> kSounds = {{
    {sound::KeyClick, "/kvsnd/typekey.wav", true},
    {sound::MenuClick, "/kvsnd/click1.wav", true},
    {sound::TorpedoFired, "/kvisnd/torpfire.wav", true},
    {sound::ShipPhasers, "/kvsnd/blitteri.wav", false},
    {sound::StarbasePhasers, "/kvsnd/mphaser.wav", false},
    {sound::RedAlert, "/kvsnd/25_21.wav", true},
    {sound::PhasersEnergizing, "/kvsnd/sleek_up.wav", true},
    {sound::ZaldronDetected, "/kvsnd/25_18.wav", false},
    {sound::ProbeLaunch, "/kvsnd/problanc.wav", true},
    {sound::ProbeUnderWay, "/kvsnd/probe.wav", false},
    {sound::KrellanFires, "/kvsnd/supernov.wav", false},
    {sound::ZaldronFires, "/kvsnd/zaldfire.wav", false},
    {sound::Blast, "/kvsnd/blast1.wav", false},
    {sound::ProbeExplodes, "/kvsnd/blast1.wav", true},
    {sound::ShipHit, "/kvsnd/exp2.wav", false},
    {sound::TractorLocksOn, "/kvsnd/tractor.wav", false},
    {sound::EnginesEngaged, "/kvsnd/engup.wav", true},
    {sound::EnginesShutDown, "/kvsnd/shutdown.wav", true},
    {sound::StructuralDamage, "/kvsnd/struct.wav", true},
    {sound::RescueCall, "/kvsnd/alm1.wav", false},
    {sound::IncomingMessage, "/kvsnd/bmsg.wav", true},
    {sound::ShieldsRaised, "/kvsnd/glurp.wav", true},
    {sound::ShieldsLowered, "/kvsnd/aasdown.wav", true},
    {sound::SystemOut, "/kvsnd/hi_bellc.wav", true},
    {sound::Transporter, "/kvsnd/landing_.wav", true},
    {sound::ShieldPenetrated, "/kvsnd/pulsar.wav", true},
    {sound::ShieldsLow, "/kvsnd/ufo.wav", true},
    {sound::SecurityAlert, "/kvsnd/in_orbit.wav", false},
    {sound::AutomaticFire, "/kvsnd/comp.wav", true},
    {sound::AdmiralCalls, "/kvsnd/evil.wav", true},
    {sound::ShipboardEvent, "/kvsnd/enggone.wav", true},
    {sound::IonStorm, "/kvsnd/sh_thnd1.wav", true},
    {sound::MarineBrawl, "/kvsnd/brawl.wav", true},
    {sound::MarineGlass, "/kvsnd/brkglass.wav", true},
    {sound::MarineDoor, "/kvsnd/drsqeek.wav", true},
    {sound::MarineConk, "/kvsnd/conk.wav", true},
    {sound::Hyperspace, "/kvsnd/afterbur.wav", false},
    {sound::TorpedoTone1, "/kvsnd/tone1.wav", false},
    {sound::TorpedoTone2, "/kvsnd/tone2.wav", false},
    {sound::TorpedoTone3, "/kvsnd/tone3.wav", false},
    {sound::TorpedoTone4, "/kvsnd/tone4.wav", false},
    {sound::TorpedoTone5, "/kvsnd/tone5.wav", false},
    {sound::TorpedoTone6, "/kvsnd/tone6.wav", false},
    {sound::TorpedoTone7, "/kvsnd/tone7.wav", false},
    {sound::TorpedoTone8, "/kvsnd/tone8.wav", false},
    {sound::TorpedoTone9, "/kvsnd/tone9.wav", false},
    {sound::TorpedoTone10, "/kvsnd/tone10.wav", false},
    {sound::ShuttleLaunched, "/kvsnd/3_02.wav", true},
    {sound::MarineVoices, "/kvsnd/zoo.wav", true},
    {sound::Victory, "/kvsnd/victory.wav", false},
}};

// FindSound looks a sound up by its place in the table.
constexpr bool InNumberOrder() {
  // This runs at compile time. It walks all 50 entries and returns false at the first one whose
  // number differs from its index.
  for (std::size_t i = 0; i < kSounds.size(); ++i)
    if (kSounds[i].number != static_cast<int>(i)) return false;
  return true;
}
// Compilation stops if any entry is out of place; for example, swapping entries 3 and 4 breaks the
// build.
static_assert(InNumberOrder());

}  // namespace

// Returns a view over the static array, valid for the whole program.
std::span<const SoundTableEntry> SoundTable() { return kSounds; }

const SoundTableEntry* FindSound(int number) {
  // Negative numbers are rejected before the cast, so -1 gives nullptr instead of wrapping to a
  // huge index. Numbers of 50 and above also give nullptr.
  if (number < 0 || number >= static_cast<int>(kSounds.size())) return nullptr;
  return &kSounds[static_cast<std::size_t>(number)];
}
