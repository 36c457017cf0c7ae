// The game's sound effects by number: which member of the sound pack each one
// plays, and whether the game waits for it to end.
#pragma once

#include <span>

// Every sound the game plays, by the number it has always had. An unscoped
// enum, so that a sound passes wherever a sound number is taken.
namespace sound {
enum Effect : int {
  KeyClick = 0,   // a console key, a command or an answer button
  MenuClick = 1,  // a choice on the career screens
  TorpedoFired = 2,
  ShipPhasers = 3,
  StarbasePhasers = 4,
  RedAlert = 5,  // also the self-destruct countdown
  PhasersEnergizing = 6,
  ZaldronDetected = 7,
  ProbeLaunch = 8,
  ProbeUnderWay = 9,
  KrellanFires = 10,
  ZaldronFires = 11,
  Blast = 12,  // explosions and hits
  ProbeExplodes = 13,
  ShipHit = 14,
  TractorLocksOn = 15,
  EnginesEngaged = 16,
  EnginesShutDown = 17,  // a move ends early
  StructuralDamage = 18,
  RescueCall = 19,
  IncomingMessage = 20,
  ShieldsRaised = 21,   // by the computer
  ShieldsLowered = 22,  // by the computer
  SystemOut = 23,       // a system goes out of action
  Transporter = 24,
  ShieldPenetrated = 25,
  ShieldsLow = 26,  // low or down
  SecurityAlert = 27,
  AutomaticFire = 28,
  AdmiralCalls = 29,  // the Krellan admiral
  ShipboardEvent = 30,
  IonStorm = 31,
  MarineBrawl = 32,  // the marines' battle, 32 to 35 and 48
  MarineGlass = 33,
  MarineDoor = 34,
  MarineConk = 35,
  Hyperspace = 36,    // the hyperspace manoeuvre starts
  TorpedoTone1 = 37,  // a torpedo in flight, by sector: 37 to 46
  TorpedoTone2 = 38,
  TorpedoTone3 = 39,
  TorpedoTone4 = 40,
  TorpedoTone5 = 41,
  TorpedoTone6 = 42,
  TorpedoTone7 = 43,
  TorpedoTone8 = 44,
  TorpedoTone9 = 45,
  TorpedoTone10 = 46,
  ShuttleLaunched = 47,
  MarineVoices = 48,
  Victory = 49,                // mission accomplished
  MineFetched = TorpedoTone5,  // a shuttle picked a mine up safely
};
}  // namespace sound

struct SoundTableEntry {
  int number;
  const char* file;  // member name; only the part after the last '/' is matched
  bool sync;         // the game waits until the sound has finished
};

// Sounds 0 to 49, in number order.
std::span<const SoundTableEntry> SoundTable();

// The entry for a sound number, or nullptr outside 0 to 49.
const SoundTableEntry* FindSound(int number);
