// The intro's song: a General MIDI score in D minor at 96 beats a minute.
// A swelling opening and a brass call as the cruiser leaves, a low ostinato
// under trombones as the Krellans cross the border, quiet choir and clarinet
// under the captain's log, drums and brass stabs for the battle, and the
// theme in full over the credits, ending on a major chord.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "intro/midi_song_writer.h"
#include "tools/datagen/intro_parts.h"

namespace art::intro {

namespace {

constexpr std::uint16_t kDivision = 480;  // ticks a beat

std::uint32_t TickOf(double beat) {
  return static_cast<std::uint32_t>(std::lround(beat * kDivision));
}
double BeatOfBar(int bar) { return bar * 4.0; }

// General MIDI programs and the channels that play them.
enum Channel : int { kStrings = 0, kBrass = 1, kBass = 2, kTimpani = 3, kChoir = 4, kLead = 5 };
constexpr int kDrums = 9;
constexpr int kStringEnsemble = 48, kBrassSection = 61, kTrombone = 57, kSynthBass = 38,
              kTimpaniProgram = 47, kChoirAahs = 52, kClarinet = 71, kTrumpet = 56;
// Percussion keys on channel 10.
constexpr int kKick = 36, kSnare = 38, kHat = 42, kLowTom = 45, kMidTom = 47, kHighTom = 50,
              kCrash = 49;
constexpr int kVolume = 7, kExpression = 11, kPan = 10, kReverb = 91;

class Part {
 public:
  Part(int channel, std::string_view name) : channel_(channel) {
    track_.events.push_back(SmfTrackName(0, name));
  }
  void Program(double beat, int program) {
    track_.events.push_back(SmfProgramChange(TickOf(beat), channel_, program));
  }
  void Control(double beat, int controller, int value) {
    track_.events.push_back(SmfController(TickOf(beat), channel_, controller, value));
  }
  // A controller gliding from one value to another in steps of an eighth.
  void Ramp(double from, double to, int controller, int v0, int v1) {
    for (double b = from; b <= to + 1e-9; b += 0.5) {
      double t = (b - from) / std::max(0.5, to - from);
      Control(b, controller, static_cast<int>(std::lround(v0 + (v1 - v0) * t)));
    }
  }
  void Note(double beat, double beats, int key, int velocity) {
    if (key < 0 || key > 127) return;
    velocity = std::clamp(velocity, 1, 127);
    // Let go a hair early so a repeated key sounds again.
    track_.events.push_back(SmfNoteOn(TickOf(beat), channel_, key, velocity));
    track_.events.push_back(SmfNoteOff(TickOf(beat + beats) - 8, channel_, key));
  }
  SmfTrack Take(std::uint32_t endTick) {
    track_.endTick = endTick;
    // Events of one tick keep their order, so a note off written after the
    // next note's on at the same tick would cut it: sort offs first.
    std::stable_sort(track_.events.begin(), track_.events.end(),
                     [](const SmfEvent& a, const SmfEvent& b) {
                       if (a.tick != b.tick) return a.tick < b.tick;
                       return IsOff(a) && !IsOff(b);
                     });
    return std::move(track_);
  }

 private:
  static bool IsOff(const SmfEvent& e) {
    return !e.message.empty() && (e.message[0] & 0xF0) == 0x80;
  }
  int channel_;
  SmfTrack track_;
};

// A chord by name: "Dm", "Bb", "F#m", "D".
struct Chord {
  int root;  // pitch class, C = 0
  bool minor;
};

Chord ChordOf(std::string_view name) {
  static constexpr int kLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A .. G
  int root = kLetter[name[0] - 'A'];
  std::size_t i = 1;
  if (i < name.size() && name[i] == 'b') root += 11, ++i;
  if (i < name.size() && name[i] == '#') root += 1, ++i;
  return Chord{root % 12, i < name.size() && name[i] == 'm'};
}

// The chords of the song, one a bar.
std::vector<Chord> Progression() {
  static constexpr std::string_view kBars[] = {
      // launch
      "Dm", "Dm", "Bb", "F", "C", "A",
      // border
      "Dm", "Eb", "Dm", "Eb",
      // the captain's log
      "Dm", "Bb", "Gm", "A", "Dm", "F", "C", "Dm", "Bb", "F", "Gm", "Eb", "Gm", "A",
      // battle
      "Dm", "C", "Bb", "A", "Dm", "A",
      // finale and credits
      "F", "C", "Bb", "F", "Gm", "Dm", "Bb", "C", "F", "C", "Dm", "A", "Bb", "C", "D", "D"};
  std::vector<Chord> out;
  for (std::string_view c : kBars) out.push_back(ChordOf(c));
  return out;
}

// The chord's tones from a low root: root, third, fifth.
int RootAt(const Chord& c, int lowest) {
  int k = lowest;
  while (k % 12 != c.root) ++k;
  return k;
}
int Third(const Chord& c) { return c.minor ? 3 : 4; }

struct MelodyNote {
  double beats;
  int key;  // -1: a rest
};

// The brass call as the cruiser leaves (bars 2 to 5) and the full theme over
// the credits (bars 32 to 45).
const std::vector<MelodyNote>& LaunchCall() {
  static const std::vector<MelodyNote> kNotes = {{1.5, 62}, {0.5, 65}, {2, 70},            // Bb
                                                 {1.5, 69}, {0.5, 67}, {1, 65},  {1, 72},  // F
                                                 {1.5, 72}, {0.5, 70}, {1, 69},  {1, 67},  // C
                                                 {3, 69},   {0.5, 64}, {0.5, 73}};         // A
  return kNotes;
}
const std::vector<MelodyNote>& CreditsTheme() {
  static const std::vector<MelodyNote> kNotes = {{1.5, 65}, {0.5, 70}, {2, 74},           // Bb
                                                 {1.5, 72}, {0.5, 69}, {2, 65},           // F
                                                 {1, 67},   {1, 70},   {1, 74}, {1, 79},  // Gm
                                                 {2, 77},   {1, 76},   {1, 74},           // Dm
                                                 {1.5, 74}, {0.5, 72}, {1, 70}, {1, 77},  // Bb
                                                 {2, 76},   {2, 79},                      // C
                                                 {1.5, 77}, {0.5, 72}, {2, 69},           // F
                                                 {2, 67},   {2, 76},                      // C
                                                 {1.5, 77}, {0.5, 76}, {2, 74},           // Dm
                                                 {2, 73},   {2, 76},                      // A
                                                 {1.5, 77}, {0.5, 74}, {2, 70},           // Bb
                                                 {1, 72},   {1, 76},   {2, 79},           // C
                                                 {1, 69},   {1, 74},   {2, 78},           // D
                                                 {4, 74}};                                // D
  return kNotes;
}

void PlayMelody(Part& p, double startBeat, const std::vector<MelodyNote>& notes, int velocity,
                int transpose = 0) {
  double b = startBeat;
  for (const MelodyNote& n : notes) {
    if (n.key >= 0) p.Note(b, n.beats, n.key + transpose, velocity);
    b += n.beats;
  }
}

}  // namespace

std::vector<std::uint8_t> IntroSong() {
  const std::vector<Chord> chords = Progression();
  const int bars = static_cast<int>(chords.size());
  const double endBeat = BeatOfBar(bars) + 4;  // a bar for the last chord to ring

  SmfTrack tempo;
  tempo.events.push_back(SmfTrackName(0, "Korvath Deluxe: intro"));
  tempo.events.push_back(SmfTempo(0, static_cast<std::uint32_t>(kBeatMs) * 1000));
  // The last two bars broaden.
  tempo.events.push_back(SmfTempo(TickOf(BeatOfBar(bars - 2)), 720000));

  Part strings(kStrings, "Strings");
  Part brass(kBrass, "Brass");
  Part bass(kBass, "Bass");
  Part timpani(kTimpani, "Timpani");
  Part choir(kChoir, "Choir");
  Part lead(kLead, "Lead");
  Part drums(kDrums, "Drums");

  strings.Program(0, kStringEnsemble);
  brass.Program(0, kBrassSection);
  bass.Program(0, kSynthBass);
  timpani.Program(0, kTimpaniProgram);
  choir.Program(0, kChoirAahs);
  lead.Program(0, kClarinet);
  for (Part* p : {&strings, &brass, &bass, &timpani, &choir, &lead, &drums}) {
    p->Control(0, kVolume, 100);
    p->Control(0, kReverb, 70);
  }
  strings.Control(0, kPan, 54);
  brass.Control(0, kPan, 74);
  choir.Control(0, kPan, 44);
  lead.Control(0, kPan, 70);

  // Strings all through: the chord, swelling into every new part of the story.
  strings.Ramp(0, 8, kExpression, 30, 110);
  strings.Ramp(BeatOfBar(kLogBar), BeatOfBar(kLogBar) + 2, kExpression, 100, 70);
  strings.Ramp(BeatOfBar(kBattleBar) - 4, BeatOfBar(kBattleBar), kExpression, 70, 115);
  strings.Ramp(BeatOfBar(kSongEndBar - 2), BeatOfBar(kSongEndBar), kExpression, 115, 127);
  for (int bar = 0; bar < bars; ++bar) {
    const Chord& c = chords[static_cast<std::size_t>(bar)];
    bool battle = bar >= kBattleBar && bar < kFinaleBar;
    bool last = bar == bars - 1;
    int low = RootAt(c, 38);  // cellos
    int mid = RootAt(c, 55);
    int vel = bar >= kLogBar && bar < kBattleBar ? 56 : 80;
    double beat = BeatOfBar(bar);
    if (bar > 0 && !last && chords[static_cast<std::size_t>(bar - 1)].root == c.root &&
        chords[static_cast<std::size_t>(bar - 1)].minor == c.minor && !battle)
      continue;  // the chord held from the bar before
    double length = 4;
    for (int next = bar + 1; next < bars && !battle; ++next) {
      const Chord& n = chords[static_cast<std::size_t>(next)];
      if (n.root != c.root || n.minor != c.minor || next == bars - 1) break;
      length += 4;
    }
    if (last) length = 8;
    if (battle) {
      // Tremolo: the chord re-struck in eighths, accented on the beat.
      for (int e = 0; e < 8; ++e) {
        int v = e % 2 == 0 ? 84 : 64;
        for (int k : {mid, mid + Third(c), mid + 7}) strings.Note(beat + e * 0.5, 0.5, k, v);
      }
      strings.Note(beat, 4, low, 90);
    } else {
      for (int k : {low, mid, mid + Third(c), mid + 7, mid + 12})
        strings.Note(beat, length, k, vel);
    }
  }

  // Timpani: a roll that opens the song, the drives lighting, hits under the
  // battle and a closing roll.
  for (int i = 0; i < 32; ++i) timpani.Note(i * 0.25, 0.25, 38, 30 + i * 2);
  timpani.Note(8, 2, 38, 110);
  timpani.Note(BeatOfBar(3), 2, 45, 120);
  timpani.Note(BeatOfBar(3) + 2, 2, 38, 100);
  for (int bar = kBorderBar; bar < kLogBar; ++bar) {
    timpani.Note(BeatOfBar(bar), 1, 38, 96);
    timpani.Note(BeatOfBar(bar) + 2.5, 0.5, 38, 80);
  }
  for (int bar = kBattleBar; bar < kFinaleBar; ++bar)
    for (double b : {0.0, 2.0})
      timpani.Note(BeatOfBar(bar) + b, 1, RootAt(chords[static_cast<std::size_t>(bar)], 36), 105);
  for (int i = 0; i < 16; ++i)  // the roll leads into the last chord
    timpani.Note(BeatOfBar(bars - 1) - 4 + i * 0.25, 0.25, 38, 50 + i * 4);
  timpani.Note(BeatOfBar(bars - 1), 4, 38, 120);

  // Brass: the call as the cruiser leaves; trombone stabs at the border;
  // off-beat stabs in the battle; chords under the credits' theme.
  brass.Control(0, kExpression, 110);
  PlayMelody(brass, BeatOfBar(2), LaunchCall(), 96);
  PlayMelody(brass, BeatOfBar(2), LaunchCall(), 80, -12);  // doubled an octave down
  brass.Program(BeatOfBar(kBorderBar), kTrombone);
  for (int bar = kBorderBar; bar < kLogBar; ++bar) {
    const Chord& c = chords[static_cast<std::size_t>(bar)];
    int r = RootAt(c, 41);
    for (double b : {0.0, 1.5}) {
      brass.Note(BeatOfBar(bar) + b, b == 0.0 ? 1.0 : 2.0, r, 100);
      brass.Note(BeatOfBar(bar) + b, b == 0.0 ? 1.0 : 2.0, r + 7, 92);
    }
  }
  brass.Program(BeatOfBar(kBattleBar), kBrassSection);
  for (int bar = kBattleBar; bar < kFinaleBar; ++bar) {
    const Chord& c = chords[static_cast<std::size_t>(bar)];
    int r = RootAt(c, 55);
    for (double b : {0.5, 1.5, 3.0})
      for (int k : {r, r + Third(c), r + 7}) brass.Note(BeatOfBar(bar) + b, 0.4, k, 104);
  }
  for (int bar = kCreditsBar; bar < bars; ++bar) {
    const Chord& c = chords[static_cast<std::size_t>(bar)];
    int r = RootAt(c, 50);
    double len = bar == bars - 1 ? 8 : 4;
    for (int k : {r, r + Third(c), r + 7}) brass.Note(BeatOfBar(bar), len, k, 72);
  }

  // Bass: pulses at the border, a driving ostinato in the battle, roots
  // under the finale.
  for (int bar = kBorderBar; bar < kLogBar; ++bar) {
    int r = RootAt(chords[static_cast<std::size_t>(bar)], 26);
    const int pattern[8] = {0, 0, 12, 0, 0, 12, 1, 0};
    for (int e = 0; e < 8; ++e) bass.Note(BeatOfBar(bar) + e * 0.5, 0.45, r + pattern[e], 96);
  }
  for (int bar = kBattleBar; bar < kFinaleBar; ++bar) {
    int r = RootAt(chords[static_cast<std::size_t>(bar)], 26);
    const int pattern[8] = {0, 12, 0, 0, 10, 0, 12, 7};
    for (int e = 0; e < 8; ++e) bass.Note(BeatOfBar(bar) + e * 0.5, 0.45, r + pattern[e], 104);
  }
  for (int bar = kFinaleBar; bar < bars; ++bar) {
    int r = RootAt(chords[static_cast<std::size_t>(bar)], 26);
    bass.Note(BeatOfBar(bar), 2, r, 90);
    bass.Note(BeatOfBar(bar) + 2, 1.5, r + 12, 80);
    bass.Note(BeatOfBar(bar) + 3.5, 0.5, r + 7, 76);
  }

  // Choir and clarinet under the captain's log: the chord breathing, and a
  // slow line from its tones.
  for (int bar = kLogBar; bar < kBattleBar; ++bar) {
    const Chord& c = chords[static_cast<std::size_t>(bar)];
    int r = RootAt(c, 57);
    for (int k : {r, r + Third(c), r + 7}) choir.Note(BeatOfBar(bar), 4, k, 58);
  }
  choir.Ramp(BeatOfBar(kLogBar), BeatOfBar(kLogBar) + 4, kExpression, 20, 100);
  for (int bar = kLogBar + 2; bar < kBattleBar - 1; ++bar) {
    const Chord& c = chords[static_cast<std::size_t>(bar)];
    int r = RootAt(c, 62);
    int third = r + Third(c), fifth = r + 7;
    double b = BeatOfBar(bar);
    switch ((bar - kLogBar) % 4) {
      case 0:
        lead.Note(b, 2, fifth, 62);
        lead.Note(b + 2, 1, third, 58);
        lead.Note(b + 3, 1, r, 56);
        break;
      case 1:
        lead.Note(b, 3, third, 60);
        lead.Note(b + 3, 1, fifth, 56);
        break;
      case 2:
        lead.Note(b, 1.5, r + 12, 64);
        lead.Note(b + 1.5, 0.5, fifth + 2 > r + 12 ? fifth : fifth + 2, 58);
        lead.Note(b + 2, 2, fifth, 60);
        break;
      default:
        lead.Note(b, 4, third, 54);
        break;
    }
  }
  // The lead takes the theme over the credits on the trumpet.
  lead.Program(BeatOfBar(kCreditsBar) - 1, kTrumpet);
  PlayMelody(lead, BeatOfBar(kCreditsBar), CreditsTheme(), 100);

  // Drums: crashes where the story turns, a beat through the battle, a light
  // march under the finale.
  drums.Note(BeatOfBar(3), 3, kCrash, 100);
  for (int bar = kBattleBar; bar < kFinaleBar; ++bar) {
    double b = BeatOfBar(bar);
    if (bar == kBattleBar || bar == kBattleBar + 4) drums.Note(b, 2, kCrash, 110);
    for (double k : {0.0, 1.5, 2.0}) drums.Note(b + k, 0.5, kKick, 110);
    for (double s : {1.0, 3.0}) drums.Note(b + s, 0.5, kSnare, 104);
    for (int e = 0; e < 8; ++e) drums.Note(b + e * 0.5, 0.25, kHat, e % 2 ? 60 : 80);
    if (bar % 2 == 1) {
      drums.Note(b + 3, 0.25, kHighTom, 96);
      drums.Note(b + 3.25, 0.25, kHighTom, 90);
      drums.Note(b + 3.5, 0.25, kMidTom, 100);
      drums.Note(b + 3.75, 0.25, kLowTom, 110);
    }
  }
  drums.Note(BeatOfBar(kCreditsBar), 3, kCrash, 96);
  for (int bar = kCreditsBar; bar < bars - 2; ++bar) {
    double b = BeatOfBar(bar);
    drums.Note(b, 0.5, kKick, 84);
    drums.Note(b + 2, 0.5, kKick, 76);
    for (double s : {1.0, 3.0, 3.5}) drums.Note(b + s, 0.25, kSnare, s == 3.5 ? 58 : 72);
  }
  drums.Note(BeatOfBar(bars - 1), 4, kCrash, 116);

  SmfComposition song;
  song.format = 1;
  song.division = kDivision;
  const std::uint32_t end = TickOf(endBeat);
  tempo.endTick = end;
  song.tracks.push_back(std::move(tempo));
  for (Part* p : {&strings, &brass, &bass, &timpani, &choir, &lead, &drums})
    song.tracks.push_back(p->Take(end));
  SmfWriteResult written = WriteSmf(song);
  return written.Ok() ? written.bytes : std::vector<std::uint8_t>{};
}

}  // namespace art::intro
