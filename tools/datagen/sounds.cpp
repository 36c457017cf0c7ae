// The game's sound effects, all synthesised: clicks, weapons, explosions,
// alarms, bridge chimes, marine scuffles, the torpedo tracking tones and the
// victory fanfare. Each effect is a small recipe over the kit in synth.h; the
// results are 22050 Hz mono 16-bit and the same on every run.
//
// The game waits for most of these to finish before it goes on, so the
// blocking ones are kept short (clicks under 50 ms, most others under a
// second); the ones that play on in the background may ring a little longer.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/modules.h"
#include "tools/datagen/paint.h"
#include "tools/datagen/synth.h"

namespace art {
namespace {

using namespace synth;

// Keeps the first `seconds` of a buffer (used to cut reverb tails short).
Buffer Trim(Buffer b, double seconds) {
  // resize cuts a longer buffer and pads a shorter one with 0.0, so the result is always exactly
  // SampleCount(seconds) samples long.
  b.resize(static_cast<std::size_t>(SampleCount(seconds)), 0.0);
  return b;
}

// Computes the sine straight from absolute time, with no oscillator state, so it can be evaluated
// at any offset.
double Sin(double hz, double t) { return std::sin(kTwoPi * hz * t); }

// A metal plate or bulkhead struck once.
std::vector<Mode> HullModes(double scale, double ring) {
  // Seven modes. The first field of each scales with pitch and the third with ring, so
  // HullModes(1.37, 0.6) puts the lowest mode near 434 Hz with shorter third values.
  return {{317 * scale, 1.0, 0.30 * ring},   {489 * scale, 0.8, 0.22 * ring},
          {741 * scale, 0.7, 0.26 * ring},   {1113 * scale, 0.5, 0.18 * ring},
          {1687 * scale, 0.45, 0.13 * ring}, {2371 * scale, 0.35, 0.10 * ring},
          {3149 * scale, 0.25, 0.07 * ring}};
}

// A small bell: inharmonic partials, the upper ones dying first.
std::vector<Mode> BellModes(double base, double ring) {
  // Partial frequencies are fixed ratios of base: at 1700 Hz the lowest is 952 Hz. The third field
  // shrinks toward the higher partials.
  return {{0.56 * base, 0.50, 0.45 * ring}, {0.92 * base, 0.35, 0.32 * ring},
          {1.19 * base, 0.55, 0.26 * ring}, {1.71 * base, 0.80, 0.20 * ring},
          {2.00 * base, 1.00, 0.16 * ring}, {2.74 * base, 0.60, 0.12 * ring},
          {3.00 * base, 0.55, 0.10 * ring}, {3.76 * base, 0.45, 0.07 * ring},
          {4.07 * base, 0.45, 0.06 * ring}};
}

// A clean chime: a fundamental with a few soft overtones.
std::vector<Mode> ChimeModes(double f) {
  // Overtones sit at about 2, 3.01 and 4.2 times f, each with a smaller second and third field
  // than the one before.
  return {{f, 1.0, 0.30}, {2 * f, 0.30, 0.14}, {3.01 * f, 0.12, 0.07}, {4.2 * f, 0.05, 0.04}};
}

// --- 0, 1: clicks ----------------------------------------------------------------

// A crisp console key: the press and, a moment later, a softer release.
Buffer KeyClick() {
  // Fixed noise seeds here and throughout make every render identical.
  Noise n(101);
  Svf bp;
  Osc tick;
  return Render(0.034, [&](double t) {
    double press = AttackDecay(t, 0.0004, 0.0022);
    // The release is a second event 17 ms after the press at 0.45 level; the whole click fits in
    // 34 ms.
    double release = 0.45 * AttackDecay(t - 0.017, 0.0004, 0.0018);
    double crack = bp.Band(n.White(), 4300, 1.3) * (press + release) * 2.2;
    double ping =
        tick.Sine(2700 - 6000 * t) * (AttackDecay(t, 0.0003, 0.005) + 0.5 * release) * 0.35;
    double body = Sin(185, t) * AttackDecay(t, 0.0008, 0.007) * 0.3;
    return crack + ping + body;
  });
}

// A rounder "tock" for the front-end screens.
Buffer FrontClick() {
  Noise n(102);
  Svf bp;
  Osc tone;
  return Render(0.045, [&](double t) {
    double hit = bp.Band(n.White(), 2500, 1.0) * AttackDecay(t, 0.0004, 0.0025) * 1.4;
    // The tock starts at 2250 Hz and is near 1302 Hz after 20 ms, heading toward 750 Hz.
    double tock = tone.Sine(1500 * std::exp(-t / 0.02) + 750) * AttackDecay(t, 0.0006, 0.009);
    double body = Sin(260, t) * AttackDecay(t, 0.001, 0.012) * 0.35;
    return hit + tock + body;
  });
}

// --- 2: torpedo launch ------------------------------------------------------------

Buffer TorpedoFire() {
  Noise n(2);
  Noise n2(22);
  Svf whoosh;
  Svf click;
  Svf pewf;
  Osc thump;
  Osc pew;
  // The whoosh band's centre follows this envelope: 3000 Hz at its 0.12 s peak, and down to about
  // 712 Hz by 0.75 s.
  Envelope sweep{{0, 0}, {0.12, 1}, {0.75, 0.12}};
  Envelope air{{0, 0}, {0.05, 1}, {0.25, 0.55}, {0.75, 0}};
  return Render(0.78, [&](double t) {
    // The thump glides from 192 Hz toward 42 Hz with a time constant of 80 ms.
    double th = thump.Sine(150 * std::exp(-t / 0.08) + 42) * AttackDecay(t, 0.002, 0.12) * 1.1;
    double pop = click.Low(n2.White(), 2000) * AttackDecay(t, 0.0005, 0.008) * 1.5;
    double wh = whoosh.Band(n.White(), 400 + 2600 * sweep.At(t), 1.6) * air.At(t) * 1.3;
    double en =
        pewf.Low(pew.Saw(950 * std::exp(-t / 0.22) + 170), 2200) * AttackDecay(t, 0.01, 0.17) * 0.3;
    // SoftClip bounds the sum of the four layers, which together can exceed unit level.
    return SoftClip(th + pop + wh + en);
  });
}

// --- 3, 4: phasers -----------------------------------------------------------------

// The ship's phasers: a detuned buzzing beam that sweeps down, with a
// crackling sizzle riding on it.
Buffer ShipPhasers() {
  Noise n(3);
  Osc a;
  Osc b(0.31);
  Osc c(0.67);
  Svf bp;
  Svf hp;
  RandomHold sparks(303, 190, false);
  Envelope env{{0, 0}, {0.02, 1}, {0.85, 0.85}, {1.1, 0}};
  return Render(1.1, [&](double t) {
    // The pitch rises about 380 Hz over the first 70 ms, then sinks 150 Hz per second, reaching
    // about 735 Hz at 1.1 s. It wavers by 2.5% at 57 Hz.
    double f = 520 + 380 * Smooth(0, 0.07, t) - 150 * t;
    f *= 1.0 + 0.025 * Sin(57, t);
    // Two saws 0.7% apart plus one just under an octave up beat against each other and give the
    // buzz.
    double tone = a.Saw(f) + b.Saw(f * 1.007) + 0.5 * c.Saw(f * 2 * 0.995);
    tone = bp.Process(tone, 1900 - 650 * t, 1.4).band;
    // |sin| repeats twice per cycle, so the sizzle swells 43 times a second; the sixth power makes
    // the swells narrow.
    double pulse = std::pow(std::abs(Sin(21.5, t)), 6.0);
    double crackle = sparks.At(t) > 0.35 ? 1.0 : 0.3;
    double sizzle = hp.High(n.White(), 3600) * (0.35 + 0.65 * pulse) * crackle;
    return (tone * 1.2 + sizzle * 0.45) * env.At(t);
  });
}

// The starbase's heavier battery: a low fifth ring-modulated into a metallic
// growl, throbbing as it fires.
Buffer StarbasePhasers() {
  Noise n(4);
  Osc lo;
  Osc hi(0.5);
  Osc ring;
  Svf lp;
  Svf zap;
  Envelope env{{0, 0}, {0.03, 1}, {0.75, 0.85}, {1.0, 0}};
  return Render(1.0, [&](double t) {
    // The root slides from 135 Hz to 115 Hz, and the second saw runs a fifth above it.
    double f = 135 - 20 * t;
    double src = lo.Saw(f) + 0.8 * hi.Saw(f * 1.5);
    // The modulating factor swings between -0.1 and 1.0, so the ring modulation never fully
    // silences the source.
    double rm = src * (0.45 + 0.55 * ring.Sine(470 + 60 * t));
    double throb = 0.75 + 0.25 * Sin(14, t);
    double body = lp.Low(rm, 4200 - 2800 * t, 1.2) * throb;
    double onset = zap.Band(n.White(), 3000 * std::exp(-t / 0.05) + 600, 2) * Decay(t, 0.05) * 1.2;
    return SoftClip((body * 1.1 + onset) * env.At(t) * 1.4);
  });
}

// --- 5, 6, 7 -----------------------------------------------------------------------

// Red alert: two rising klaxon whoops.
Buffer RedAlert() {
  Osc sq;
  Osc saw(0.25);
  Svf bp;
  const double whoop = 0.44;
  const double gap = 0.06;
  return Render(1.0, [&](double t) {
    // Each whoop is 0.44 s followed by a 0.06 s gap, a 0.5 s cycle. Samples from the third cycle
    // on only feed silence through the filter.
    double local = std::fmod(t, whoop + gap);
    int index = static_cast<int>(t / (whoop + gap));
    if (index > 1) return bp.Band(0.0, 1200, 0.9);
    double u = std::min(1.0, local / whoop);
    // Within a whoop the pitch rises from 360 Hz at u 0 to 820 Hz at u 1; u is held at 1 through
    // the gap, where the gate closes.
    double f = 360 * std::pow(820.0 / 360.0, std::pow(u, 0.8));
    double src = sq.Square(f, 0.5) + 0.6 * saw.Saw(f * 1.003);
    double shaped = bp.Band(src, 1300, 0.9) * 1.3 + 0.25 * src;
    return SoftClip(shaped * 1.8) * Gate(local, 0, whoop, 0.015);
  });
}

// Phasers energizing: a rising whine with a shimmer that quickens.
Buffer PhasersEnergize() {
  Noise n(6);
  Osc a;
  Osc b(0.2);
  Osc trem;
  Svf hiss;
  return Render(0.7, [&](double t) {
    double u = std::min(1.0, t / 0.62);
    // The exponent u²(1.6 − 0.6u) is 0 at u 0 and 1 at u 1, so the whine climbs from 230 Hz to
    // 2185 Hz and then holds from 0.62 s.
    double f = 230 * std::pow(9.5, u * u * (1.6 - 0.6 * u));
    double tone = a.Sine(f) + 0.35 * b.Triangle(f * 1.5);
    double shimmer = 0.75 + 0.25 * trem.Sine(8 + 40 * u);
    double air = hiss.Band(n.White(), std::min(9000.0, f * 2), 3) * 0.3;
    // Level grows from 0.25 to full as u rises.
    double level = (0.25 + 0.75 * u) * Gate(t, 0, 0.7, 0.02);
    return (tone * shimmer + air) * level;
  });
}

// A Zaldron on the scanners: two gliding, wavering voices a tritone apart over
// a hollow wind, in a large space.
Buffer ZaldronDetected() {
  Noise n(7);
  Osc v1;
  Osc v2(0.3);
  Osc v3(0.6);
  Svf wind;
  Envelope env{{0, 0}, {0.3, 1}, {0.7, 0.85}, {0.95, 0}};
  Buffer dry = Render(0.95, [&](double t) {
    // The pitch wavers 1.2% at 5.3 Hz and sinks 14% between 0.15 s and 0.9 s, from 620 Hz to about
    // 533 Hz.
    double f = 620 * (1 + 0.012 * Sin(5.3, t)) * (1 - 0.14 * Smooth(0.15, 0.9, t));
    double a = v1.Sine(f);
    // The ratio 1.4142 is about √2, the tritone; it wavers by its own 1% at 4.1 Hz.
    double b = v2.Sine(f * 1.4142 * (1 + 0.01 * std::sin(kTwoPi * 4.1 * t + 1.0)));
    double c = v3.Triangle(f * 0.5) * 0.3;
    double w = wind.Band(n.Pink(), 900 + 400 * Sin(0.7, t), 5) * 0.9;
    return (a + 0.7 * b + c + w) * env.At(t);
  });
  // Reverb runs on the dry 0.95 s render, and trimming at 1.45 s keeps half a second of tail.
  return Trim(Reverb(dry, 1.2, 0.9, 3500), 1.45);
}

// --- 8, 9: probe ------------------------------------------------------------------

Buffer ProbePing(double hz, double seconds) {
  Osc o;
  return Render(seconds, [&](double t) {
    // The ping sinks 4% over its first 0.1 s and adds a fixed-phase second harmonic at 0.15.
    double f = hz * (1 - 0.04 * Smooth(0, 0.1, t));
    return (o.Sine(f) + 0.15 * Sin(2 * hz, t)) * AttackDecay(t, 0.003, 0.09);
  });
}

Buffer ProbeLaunch() {
  Noise n(8);
  Svf puff;
  Osc thunk;
  Buffer b = Render(0.3, [&](double t) {
    double th = thunk.Sine(220 * std::exp(-t / 0.04) + 70) * AttackDecay(t, 0.002, 0.06);
    double air = puff.Low(n.White(), 1500) * AttackDecay(t, 0.002, 0.05) * 1.2;
    return th + air;
  });
  // These four-argument Mix calls are the buffer overload from synth, not the colour Mix from
  // paint.h. As everywhere in this file, they place the second buffer at a start time in seconds
  // with a gain.
  Mix(b, ProbePing(1480, 0.3), 0.05, 0.8);
  return Echo(b, 0.18, 0.4, 2, 3000);
}

// The probe on its way: sonar pings with a faint telemetry blip between.
Buffer ProbeUnderWay() {
  Buffer b = Silence(1.05);
  for (int i = 0; i < 3; ++i) {
    // Pings start at 0, 0.5 and 1.0 s, with telemetry blips a quarter second after each.
    Mix(b, ProbePing(1250, 0.4), 0.5 * i, 1.0);
    // A fresh oscillator per blip makes every blip start from the same phase.
    Osc blip;
    Mix(b, Render(0.03, [&](double t) { return blip.Sine(2500) * Gate(t, 0, 0.03, 0.005); }),
        0.5 * i + 0.25, 0.18);
  }
  Buffer hum = Render(1.05, [](double t) { return Sin(90, t) * 0.04; });
  Mix(b, hum, 0, 1.0);
  // The echoes run past the 1.05 s of pings, and trimming at 1.45 s keeps their tail.
  return Trim(Echo(b, 0.14, 0.35, 3, 2500), 1.45);
}

// --- 10, 11: enemy fire -------------------------------------------------------------

// A Krellan disruptor: a harsh, dropping, crushed growl.
Buffer KrellanFire() {
  Noise n(10);
  Osc saw;
  Osc sq(0.4);
  Svf crunch;
  Svf top;
  return Render(0.9, [&](double t) {
    // The growl drops from 185 Hz toward 45 Hz with a time constant of 250 ms.
    double f = 140 * std::exp(-t / 0.25) + 45;
    double s = saw.Saw(f) + 0.7 * sq.Square(f * 1.01, 0.3);
    // Driving the saw-plus-square mix threefold into SoftClip flattens it. The 31 Hz factor moves
    // between 0.2 and 1.0.
    s = SoftClip(s * 3) * (0.6 + 0.4 * Sin(31, t));
    double burst = crunch.Low(n.White(), 3000 * std::exp(-t / 0.1) + 300) * Decay(t, 0.12) * 1.5;
    // A second White() call per sample gives the crack different noise from the burst.
    double crack = n.White() * AttackDecay(t, 0.0005, 0.01) * 0.6;
    double x = (s + burst + crack) * AttackDecay(t, 0.005, 0.3);
    return top.Low(Crush(x * 0.8, 24), 3800);
  });
}

// Zaldron fire: an FM warble that wobbles and jumps as it drops.
Buffer ZaldronFire() {
  Osc lfo;
  Osc mod;
  Osc car;
  RandomHold jumps(11, 22, false);
  Envelope env{{0, 0}, {0.02, 1}, {0.6, 0.8}, {0.9, 0}};
  return Render(0.9, [&](double t) {
    double wob = lfo.Sine(9 + 16 * t);
    // The base pitch falls from 900 Hz to 630 Hz. The wobble adds ±22% at a rate that speeds up
    // from 9 Hz, and the random jumps add ±12%.
    double f = (900 - 300 * t) * (1 + 0.22 * wob) * (1 + 0.12 * jumps.At(t));
    double m = mod.Sine(f * 1.5);
    // The modulator swings the carrier's frequency argument between 0.2 and 1.8 times f.
    return car.Sine(f * (1 + 0.8 * m)) * env.At(t);
  });
}

// --- 12, 14: explosions -------------------------------------------------------------

Buffer Blast() {
  Noise n(12);
  Noise nb(121);
  Svf crackf;
  Svf body;
  Svf rum;
  Svf debrisf;
  Osc boom;
  RandomHold roll(122, 18, true);
  return Render(1.15, [&](double t) {
    double w = n.White();
    // The same white sample feeds both the crack and the mid body, so their noise is correlated.
    double crack = crackf.High(w, 1000) * AttackDecay(t, 0.0005, 0.015) * 1.2;
    double mid =
        body.Low(w, 4000 * std::exp(-t / 0.12) + 180, 0.8) * AttackDecay(t, 0.003, 0.25) * 1.3;
    double low =
        rum.Low(nb.Brown(), 150) * AttackDecay(t, 0.01, 0.42) * (0.7 + 0.3 * roll.At(t)) * 2.5;
    double bm = boom.Sine(60 * std::exp(-t / 0.3) + 35) * AttackDecay(t, 0.004, 0.3) * 0.8;
    // Flying debris: sparse ticks that thin out and fade with the blast.
    double spark =
        n.Uniform() < 0.003 * Decay(t, 0.2) ? (0.5 + 0.5 * n.Uniform()) * Decay(t, 0.25) : 0.0;
    double debris = debrisf.Band(spark, 2200, 8) * 1.2;
    return SoftClip((crack + mid + low + bm + debris) * 1.5);
  });
}

// The ship is hit: a heavy thud with the hull ringing under a few crunching
// impacts.
Buffer ShipHit() {
  Noise n(14);
  Svf thud;
  Svf crunch;
  Osc drop;
  RandomHold grain(141, 90, false);
  const std::vector<Mode> hull = HullModes(1.0, 1.0);
  const std::vector<Mode> plate = HullModes(1.37, 0.6);
  Buffer dry = Render(0.95, [&](double t) {
    double th = drop.Sine(90 * std::exp(-t / 0.06) + 48) * AttackDecay(t, 0.002, 0.12) * 1.1;
    double low = thud.Low(n.Brown(), 400) * AttackDecay(t, 0.002, 0.1) * 2;
    // The hull rings three times, from 0, 0.045 s and 0.11 s. The middle strike uses the higher,
    // shorter plate modes.
    double ring =
        Modes(hull, t) * 0.35 + Modes(plate, t - 0.045) * 0.25 + Modes(hull, t - 0.11) * 0.15;
    double grit =
        crunch.Band(n.White(), 1800, 0.8) * (grain.At(t) > 0 ? 1.0 : 0.15) * Decay(t, 0.15);
    return SoftClip((th + low + ring + grit * 1.2) * 1.3);
  });
  // Trimming to 0.95 s, the dry length, keeps only the reverb that overlaps the dry sound.
  return Trim(Reverb(dry, 0.5, 0.35, 4000), 0.95);
}

// --- 15, 16, 17: tractor and engines -----------------------------------------------

// The tractor beam: a heavy hum whose close pairs of tones beat slowly.
Buffer Tractor() {
  Osc h[8];
  Osc buzz;
  Svf lp;
  Envelope env{{0, 0}, {0.12, 1}, {1.3, 1}, {1.5, 0}};
  // Paired tones beat at their differences, 3.3, 6.9, 9.5 and 6 Hz, giving the slow throb.
  const double freqs[8] = {110, 113.3, 220, 226.9, 330, 339.5, 880, 886};
  const double gains[8] = {1.0, 0.9, 0.5, 0.45, 0.25, 0.22, 0.12, 0.1};
  const std::vector<Mode> lock = {{95, 1.0, 0.08}, {230, 0.6, 0.05}, {610, 0.3, 0.03}};
  return Render(1.5, [&](double t) {
    // Every frequency, and so every beat rate, is scaled from 0.8 to 1.0 over the first 0.15 s.
    double rise = 0.8 + 0.2 * Smooth(0, 0.15, t);
    double sum = 0;
    for (int i = 0; i < 8; ++i) sum += gains[i] * h[i].Sine(freqs[i] * rise);
    sum += lp.Low(buzz.Saw(55 * rise), 300) * 0.4;
    // The lock modes are added outside the envelope, so the fade at 1.3–1.5 s does not touch them.
    return sum * env.At(t) * 0.6 + Modes(lock, t) * 0.5;
  });
}

// A turbine voice for the impulse engines at a running speed of f0 Hz.
struct Turbine {
  Osc saw;
  Osc sine{0.25};
  Osc sq{0.5};
  Osc whine{0.1};
  Svf tone;
  Svf roar;
  Noise noise{16};
  // Call Next once per sample. The members hold oscillator, filter and noise state, so each sound
  // needs its own Turbine. Both engine sounds use noise seed 16, so they get the same noise
  // sequence.
  double Next(double f0, double bright) {
    double s = saw.Saw(f0) * 0.5 + sine.Sine(f0 * 2) * 0.4 + sq.Square(f0 * 3) * 0.1;
    double body = tone.Low(s, 400 + 2500 * bright);
    double wh = whine.Sine(f0 * 9) * 0.15 * bright;
    double air = roar.Band(noise.White(), 300 + 1500 * bright, 0.8) * 0.6 * bright;
    return body + wh + air;
  }
};

Buffer EnginesUp() {
  Turbine eng;
  Envelope env{{0, 0}, {0.05, 0.35}, {0.7, 1}, {0.9, 0.85}};
  return Render(0.9, [&](double t) {
    // The speed climbs from 45 Hz to 220 Hz over 0.8 s along u^0.8; brightness follows u.
    double u = std::min(1.0, t / 0.8);
    return eng.Next(45 + 175 * std::pow(u, 0.8), u) * env.At(t);
  });
}

Buffer EnginesDown() {
  Turbine eng;
  Noise n(17);
  const std::vector<Mode> relay = {{110, 1.0, 0.06}, {240, 0.5, 0.05}, {530, 0.3, 0.03}};
  return Render(0.8, [&](double t) {
    double u = t / 0.8;
    // The speed falls from 220 Hz to 40 Hz: at u 0.5 the exponent is about 0.616, which gives
    // roughly 77 Hz. Level fades as (1 − u)^1.5.
    double f0 = 220 * std::pow(40.0 / 220.0, std::pow(u, 0.7));
    double run = eng.Next(f0, 1 - u) * std::pow(1 - u, 1.5);
    double clunk = Modes(relay, t) * 0.8 + n.White() * AttackDecay(t, 0.0005, 0.006) * 0.5;
    return run + clunk;
  });
}

// --- 18: structural damage --------------------------------------------------------

// Stressed framing creaks (a stick-slip pulse train through the beams'
// resonances), then something gives with a bang.
Buffer Structural() {
  Noise n(18);
  Osc slip;
  Osc drop;
  Svf r1;
  Svf r2;
  Svf r3;
  Svf soft;
  Svf thud;
  RandomHold rate(181, 6, true);
  Envelope creak{{0, 0}, {0.1, 1}, {0.38, 0.8}, {0.47, 0}};
  const std::vector<Mode> hull = HullModes(0.8, 1.2);
  double last = 0;
  return Render(0.95, [&](double t) {
    // The sine's output is discarded; the call only advances the phase, at 120 + 45 × rate.At(t)
    // Hz.
    slip.Sine(120 + 45 * rate.At(t));
    double p = slip.Phase();
    // A phase lower than the previous sample's means the cycle wrapped, so each oscillator cycle
    // produces a single one-sample impulse into the resonators.
    double pulse = p < last ? 1.0 : 0.0;
    last = p;
    double c =
        r1.Band(pulse, 520, 6) + 0.8 * r2.Band(pulse, 1130, 7) + 0.4 * r3.Band(pulse, 2300, 5);
    c = soft.Low(c, 3000);
    double tb = t - 0.45;
    double bang = 0;
    // The bang starts at 0.45 s, just before the creak envelope closes at 0.47 s.
    if (tb >= 0) {
      bang = Modes(hull, tb) * 0.5 +
             drop.Sine(110 * std::exp(-tb / 0.05) + 45) * AttackDecay(tb, 0.002, 0.15) +
             thud.Low(n.White(), 1200) * AttackDecay(tb, 0.001, 0.04) * 1.5;
    }
    return SoftClip(c * 3.0 * creak.At(t) + bang * 1.2);
  });
}

// --- 19, 20: calls and messages ----------------------------------------------------

// A distress call: a two-tone hi-lo siren.
Buffer RescueCall() {
  Osc sq;
  Osc fund;
  Svf lp;
  OnePole slew;
  return Render(1.4, [&](double t) {
    int half = static_cast<int>(t / 0.175);
    // The target switches every 0.175 s between 988 Hz and 740 Hz, eight halves over 1.4 s.
    double target = half % 2 == 0 ? 988.0 : 740.0;
    double f = slew.Low(target, 60);
    // For the first millisecond the slew output is replaced by the target, so the siren starts at
    // pitch instead of gliding up from 0.
    if (t < 0.001) f = target;
    double s = lp.Low(sq.Square(f), 3000) * 0.5 + fund.Sine(f) * 0.6;
    return s;
  });
}

// An incoming message: a quick teletype chirp and then a rising two-note
// chime.
Buffer IncomingMessage() {
  Buffer b = Silence(0.74);
  for (int i = 0; i < 3; ++i) {
    Osc o;
    Svf lp;
    // Three 25 ms chirps at 0, 45 and 90 ms, each with its own oscillator and filter.
    Mix(b,
        Render(0.025,
               [&](double t) {
                 return lp.Low(o.Square(2400 + 16000 * t), 5000) * Gate(t, 0, 0.025, 0.004);
               }),
        0.045 * i, 0.25);
  }
  const std::vector<Mode> first = ChimeModes(NoteHz(79));   // G5
  const std::vector<Mode> second = ChimeModes(NoteHz(84));  // C6
  // The first chime starts at 0.16 s and the second at 0.33 s. Their lengths, 0.58 s and 0.41 s,
  // make both end at the buffer's 0.74 s.
  Mix(b, Render(0.58, [&](double t) { return Modes(first, t) * Smooth(0, 0.002, t); }), 0.16, 0.8);
  Mix(b, Render(0.41, [&](double t) { return Modes(second, t) * Smooth(0, 0.002, t); }), 0.33, 0.8);
  return Trim(b, 0.74);
}

// --- 21, 22: shields -----------------------------------------------------------------

// A resonant sweep over a buzzing source with bubbling bloops: up for raised,
// down for lowered.
Buffer ShieldSweep(bool up) {
  Osc src;
  Osc wob;
  Svf res;
  Envelope env{{0, 0}, {0.03, 1}, {0.45, 1}, {0.6, 0}};
  Buffer b = Render(0.6, [&](double t) {
    double u = t / 0.6;
    double v = up ? u : 1 - u;
    // The source rises from 70 Hz to 150 Hz, and the cutoff from 220 Hz to 2640 Hz (12 times)
    // along v^1.3. For lowered shields v runs backward.
    double f = 70 * std::pow(150.0 / 70.0, v);
    double cut = 220 * std::pow(12.0, std::pow(v, 1.3));
    double s = src.Saw(f) * (0.6 + 0.4 * wob.Sine(22));
    Svf::Out o = res.Process(s, cut, 6);
    return (o.band * 1.0 + o.low * 0.2) * env.At(t);
  });
  for (int i = 0; i < 3; ++i) {
    // Raised shields get bloops from 300, 405 and 510 Hz, each tripling, at 0, 0.1 and 0.2 s.
    // Lowered shields get bloops from 900, 702 and 504 Hz, each falling to a third, at 0.02, 0.13
    // and 0.24 s.
    double base = up ? 300 * (1 + 0.35 * i) : 900 * (1 - 0.22 * i);
    double end = up ? base * 3 : base / 3;
    Osc o;
    Mix(b,
        Render(0.07,
               [&](double t) {
                 return o.Sine(base * std::pow(end / base, t / 0.07)) * Gate(t, 0, 0.07, 0.008);
               }),
        up ? 0.0 + 0.1 * i : 0.02 + 0.11 * i, 0.35);
  }
  return Trim(b, 0.6);
}

// --- 23, 24, 25, 26 -----------------------------------------------------------------

// A system goes out: a bright bell struck twice.
Buffer SystemBell() {
  const std::vector<Mode> bell = BellModes(1700, 1.0);
  return Render(0.85, [&](double t) {
    // The second strike comes at 0.22 s at 0.8 level and fades in over 1 ms, so no click.
    return Modes(bell, t) * Smooth(0, 0.001, t) +
           0.8 * Modes(bell, t - 0.22) * Smooth(0.22, 0.221, t);
  });
}

// The transporter: a shimmering chord whose bright band sweeps upward, with
// sparkles.
Buffer Transporter() {
  Noise n(24);
  Svf sparkf;
  RandomHold sparkle(241, 90, true);
  const double notes[8] = {523.3, 659.3, 784.0, 1046.5, 1318.5, 1568.0, 2093.0, 2637.0};
  Osc o[8];
  Envelope env{{0, 0}, {0.15, 1}, {0.9, 1}, {1.15, 0}};
  return Render(1.15, [&](double t) {
    double u = t / 1.0;
    // The bright centre sweeps from 400 Hz to 6400 Hz over the first second and then holds.
    double centre = 400 * std::pow(16.0, std::min(1.0, u));
    double glide = 1 + 0.03 * std::min(1.0, u);
    double sum = 0;
    for (int i = 0; i < 8; ++i) {
      double oct = std::log2(notes[i] / centre);
      // Each note is weighted by a Gaussian in octaves with width 0.55. With the centre at 1600
      // Hz, 1568 Hz gets nearly 1 and 784 Hz, about an octave below, gets about 0.17.
      double weight = std::exp(-oct * oct / (2 * 0.55 * 0.55));
      // Each note's tremolo has its own rate, 18 + 3.1i Hz, and its own phase, so the shimmer
      // never pulses in step.
      double trem = 0.55 + 0.45 * std::sin(kTwoPi * (18 + 3.1 * i) * t + i);
      sum += o[i].Sine(notes[i] * glide) * weight * trem;
    }
    double sp = sparkf.High(n.White(), 4000) * std::max(0.0, sparkle.At(t) - 0.3) * 0.35;
    return (sum * 0.5 + sp) * env.At(t);
  });
}

// A shield is penetrated: a sharp zap that drops fast, crackling.
Buffer ShieldPenetrated() {
  Noise n(25);
  Osc sq;
  Osc saw;
  Osc ring;
  Svf hp;
  RandomHold crack(251, 400, false);
  return Render(0.45, [&](double t) {
    // The zap falls from 2520 Hz toward 120 Hz with a time constant of 70 ms; the 900 Hz factor
    // scales it between 0 and 1.
    double f = 2400 * std::exp(-t / 0.07) + 120;
    double s = sq.Square(f, 0.3) * 0.6 + saw.Saw(f * 1.5) * 0.3;
    s *= 0.5 + 0.5 * ring.Sine(900);
    // The crackle is switched fully on or off by the random hold, with nothing in between.
    double c = hp.High(n.White(), 2000) * (crack.At(t) > 0.2 ? 1.0 : 0.0) * Decay(t, 0.1) * 0.6;
    return SoftClip((s + c) * AttackDecay(t, 0.002, 0.12) * 1.6);
  });
}

// Shields low: a wobbling tone pulsing three times.
Buffer ShieldsLow() {
  Osc a;
  Osc b(0.25);
  return Render(0.9, [&](double t) {
    double k = std::floor(t / 0.3);
    double local = t - 0.3 * k;
    double f = 587.3 * (1 + 0.03 * Sin(9, t)) * (1 - 0.04 * local / 0.3);
    // Each 0.3 s cycle sounds for 0.26 s and then stays silent, because the clamped argument
    // reaches π. Within each pulse the pitch drops 4% from 587.3 Hz.
    double pulse = std::pow(std::sin(kPi * std::min(1.0, local / 0.26)), 0.7);
    return (a.Sine(f) + 0.35 * b.Triangle(f * 2)) * pulse;
  });
}

// --- 27, 28: security and the fire computer ----------------------------------------

// Security alert: a run of rising "bweep" chirps.
Buffer SecurityAlert() {
  Osc sq;
  Osc fund;
  Svf lp;
  // Six chirps fit in 1.4 s, one every 0.233 s. Each sweeps from 700 Hz to 1500 Hz in 0.16 s, then
  // the gate closes.
  const double period = 1.4 / 6;
  return Render(1.4, [&](double t) {
    double local = std::fmod(t, period);
    double f = 700 * std::pow(1500.0 / 700.0, std::min(1.0, local / 0.16));
    double s = lp.Low(sq.Square(f), 2500) * 0.5 + fund.Sine(f) * 0.6;
    return s * Gate(local, 0, 0.16, 0.008);
  });
}

// The fire computer takes over: a burst of quick computer chirps.
Buffer ComputerChirps() {
  static constexpr double kScale[7] = {1046.5, 1174.7, 1318.5, 1568.0, 1760.0, 2093.0, 2349.3};
  Buffer b = Silence(0.5);
  for (int i = 0; i < 10; ++i) {
    // The hash picks the same scale degree for chirp i on every run. The tenth chirp is fixed at
    // 2637 Hz and lasts 60 ms, ending at 0.465 s, inside the 0.5 s buffer.
    double f = i == 9 ? 2637.0 : kScale[Hash(28, static_cast<std::uint32_t>(i)) % 7];
    double len = i == 9 ? 0.06 : 0.03;
    Osc o;
    Svf lp;
    Mix(b,
        Render(len, [&](double t) { return lp.Low(o.Square(f), 4000) * Gate(t, 0, len, 0.003); }),
        0.045 * i, 1.0);
  }
  return Trim(b, 0.5);
}

// --- 29, 30, 31 ---------------------------------------------------------------------

// The Krellan admiral: a low diminished chord swelling up as the filter opens.
Buffer Ominous() {
  Noise n(29);
  const double freqs[4] = {55.0, 65.4, 77.8, 92.5};  // A1 C2 D#2 F#2
  Osc o[8];
  Osc sub;
  Svf lp;
  Svf rum;
  Envelope env{{0, 0}, {0.25, 1}, {0.8, 0.9}, {1.0, 0}};
  Buffer dry = Render(1.0, [&](double t) {
    double sum = 0;
    for (int i = 0; i < 4; ++i)
      sum += o[2 * i].Saw(freqs[i] * 0.997) + o[2 * i + 1].Saw(freqs[i] * 1.004);
    // The cutoff opens from 200 Hz to 900 Hz over the first 0.8 s.
    double cut = 200 + 700 * Smooth(0, 0.8, t);
    double chord = lp.Low(sum * 0.3, cut, 1.5) * (0.9 + 0.1 * Sin(4, t));
    double s = sub.Sine(55) * 0.5 + rum.Low(n.Brown(), 90) * 0.6;
    return (chord + s) * env.At(t);
  });
  return Trim(Reverb(dry, 0.9, 0.35, 2000), 1.2);
}

// An engine casualty: the drive sputters and fails, sparking.
Buffer EngineGone() {
  Noise n(30);
  Osc saw;
  Osc sq(0.3);
  Svf lp;
  Svf sparkf;
  OnePole gate;
  RandomHold stutter(301, 14, false);
  return Render(0.9, [&](double t) {
    double u = t / 0.9;
    double f = 180 * std::pow(55.0 / 180.0, u);
    double s = lp.Low(saw.Saw(f) + 0.6 * sq.Square(f * 0.5), 1200 - 700 * u);
    // The threshold rises from -0.6 to 0.6 across the sound, so the drive cuts out more and more
    // often.
    double on = stutter.At(t) > -0.6 + 1.2 * u ? 1.0 : 0.0;
    // The drive is forced on for the first 60 ms; the one-pole filter rounds the on/off steps.
    double g = gate.Low(t < 0.06 ? 1.0 : on, 60);
    double spark = sparkf.Band(n.Uniform() < 0.003 ? 1.0 : 0.0, 3200, 4) * 2.5;
    return SoftClip((s * g * (1 - 0.6 * u) + spark) * 1.5);
  });
}

// A severe ion storm: a crackling strike and rolling thunder.
Buffer Thunder() {
  Noise n(31);
  Noise nb(311);
  Svf crackf;
  Svf rum;
  Svf mid;
  Svf ionf;
  RandomHold crack(312, 120, false);
  RandomHold roll(313, 7, true);
  Buffer dry = Render(1.0, [&](double t) {
    double w = n.White();
    double strike = crackf.High(w, 800) * (crack.At(t) > 0.1 ? 1.0 : 0.15) * Decay(t, 0.08) * 1.2;
    double low =
        rum.Low(nb.Brown(), 250, 0.7) * AttackDecay(t, 0.04, 0.45) * (0.55 + 0.45 * roll.At(t)) * 3;
    double body =
        mid.Low(n.Pink(), 900 * std::exp(-t / 0.3) + 150) * AttackDecay(t, 0.01, 0.2) * 1.5;
    // The ion tick chance is 0.0012 per sample, about 26 ticks per second, and their height decays
    // with t.
    double ion = ionf.Band(n.Uniform() < 0.0012 ? Decay(t, 0.35) : 0.0, 3000, 6) * 1.5;
    return SoftClip((strike + low + body + ion) * 1.3);
  });
  return Trim(Reverb(dry, 0.8, 0.25, 3000), 1.25);
}

// --- 32 .. 35, 48: the marines' fight ------------------------------------------------

Buffer Punch(std::uint32_t seed) {
  Noise n(seed);
  Svf lp;
  Svf hp;
  Osc o;
  // The seed sets the thud pitch between 120 Hz and 160 Hz, so each punch differs.
  double pitch = 120 + 40 * Hash01(seed, 1);
  return Render(0.16, [&](double t) {
    double thud = o.Sine(pitch * std::exp(-t / 0.05) + 60) * AttackDecay(t, 0.001, 0.05);
    double w = n.White();
    double body = lp.Low(w, 1200) * AttackDecay(t, 0.001, 0.03) * 1.5;
    double slap = hp.High(w, 2500) * AttackDecay(t, 0.0003, 0.006);
    return thud + body + slap;
  });
}

// A voice-like noise: a buzz through two vowel formants.
Buffer Voice(std::uint32_t seed, double seconds, double pitch, double bend, double f1, double f2) {
  Osc o;
  Svf a;
  Svf b;
  return Render(seconds, [&](double t) {
    double u = t / seconds;
    // The pitch bends linearly over the duration: pitch 115 with bend -0.18 ends near 94 Hz. The
    // seed sets the vibrato rate between 6 Hz and 10 Hz.
    double src = o.Saw(pitch * (1 + bend * u) * (1 + 0.02 * Sin(6 + Hash01(seed) * 4, t)));
    return (a.Band(src, f1, 5) + 0.7 * b.Band(src, f2, 6)) * Gate(t, 0, seconds, 0.015);
  });
}

Buffer Brawl() {
  Noise n(32);
  Svf scuff;
  RandomHold feet(321, 40, true);
  Buffer b = Render(0.9, [&](double t) {
    double step = std::max(0.0, feet.At(t));
    return scuff.Band(n.Pink(), 1500, 0.7) * step * 0.35;
  });
  const double hits[6] = {0.02, 0.17, 0.27, 0.45, 0.60, 0.72};
  const double gains[6] = {1.0, 0.7, 0.9, 1.0, 0.6, 0.85};
  // Six punches with seeds 320–325, at the listed times and gains.
  for (int i = 0; i < 6; ++i) Mix(b, Punch(320 + static_cast<std::uint32_t>(i)), hits[i], gains[i]);
  Mix(b, Voice(3201, 0.12, 115, -0.18, 700, 1150), 0.09, 0.4);
  Mix(b, Voice(3202, 0.14, 135, -0.25, 600, 1000), 0.52, 0.35);
  // Every mixed sample passes through SoftClip after all the layers are in, so overlapping hits
  // cannot exceed full scale.
  for (double& v : b) v = SoftClip(v * 1.2);
  return Trim(b, 0.9);
}

// Breaking glass: a bright crash and a shower of tinkling shards.
Buffer BreakingGlass() {
  Noise n(33);
  Svf hp;
  Svf fizz;
  Buffer b = Render(0.9, [&](double t) {
    double w = n.White();
    double crash = hp.High(w, 2000) * AttackDecay(t, 0.001, 0.05) * 1.2;
    double tail = fizz.High(w, 5000) * AttackDecay(t, 0.002, 0.2) * 0.2;
    double knock = Sin(100, t) * AttackDecay(t, 0.001, 0.03) * 0.4;
    return crash + tail + knock;
  });
  for (std::uint32_t k = 0; k < 60; ++k) {
    // Squaring the hash bunches the 60 shards near the start, between 5 ms and 0.625 s.
    double at = 0.005 + 0.62 * std::pow(Hash01(33, k), 2.0);
    double f = 2500 + 5500 * Hash01(33, k, 1);
    double decay = 0.015 + 0.05 * Hash01(33, k, 2);
    // Later shards are quieter: one at 0.5 s keeps a third of its gain.
    double gain = (0.3 + 0.7 * Hash01(33, k, 3)) * (1 - at / 0.75) * 0.25;
    std::vector<Mode> shard = {{f, 1.0, decay}, {f * 1.63, 0.5, decay * 0.7}};
    // Each shard renders for six of its third-field units, so short shards get short buffers.
    Mix(b, Render(decay * 6, [&](double t) { return Modes(shard, t) * Smooth(0, 0.0005, t); }), at,
        gain);
  }
  return Trim(b, 0.9);
}

// A door hinge squeal: a stick-slip buzz wandering in pitch through the
// door's resonances.
Buffer DoorSqueak() {
  Osc src;
  Svf r1;
  Svf r2;
  RandomHold jitter(34, 35, true);
  RandomHold rough(341, 60, true);
  Envelope contour{{0, 540}, {0.25, 780}, {0.45, 700}, {0.6, 900}, {0.8, 820}};
  Envelope env{{0, 0}, {0.05, 0.8}, {0.3, 1}, {0.5, 0.6}, {0.7, 1}, {0.8, 0}};
  return Render(0.8, [&](double t) {
    // The contour envelope holds frequencies here, from 540 Hz to 900 Hz, with ±40 Hz of random
    // jitter.
    double f = contour.At(t) + 40 * jitter.At(t);
    double s = src.Square(f, 0.15);
    double v = r1.Band(s, 1250, 5) + 0.8 * r2.Band(s, 2600, 6) + 0.15 * s;
    return v * env.At(t) * (0.6 + 0.4 * rough.At(t));
  });
}

// A hollow knock on something (or someone).
Buffer Conk() {
  Noise n(35);
  Svf lp;
  Osc bonk;
  const std::vector<Mode> shell = {
      {310, 1.0, 0.07}, {720, 0.6, 0.04}, {1340, 0.35, 0.025}, {2150, 0.2, 0.015}};
  return Render(0.35, [&](double t) {
    double hit = lp.Low(n.White(), 3000) * AttackDecay(t, 0.0003, 0.003) * 1.5;
    double tone = bonk.Sine(420 * std::exp(-t / 0.1) + 180) * AttackDecay(t, 0.001, 0.08) * 0.8;
    return hit + Modes(shell, t) * Smooth(0, 0.0005, t) + tone;
  });
}

// A chaotic din of chatter and squeals.
Buffer Zoo() {
  Noise n(48);
  Svf bg;
  static constexpr double kVowels[5][2] = {
      {730, 1090}, {270, 2290}, {530, 1840}, {660, 1720}, {300, 870}};
  Buffer b = Render(0.9, [&](double) { return bg.Band(n.Pink(), 900, 0.6) * 0.1; });
  for (std::uint32_t k = 0; k < 40; ++k) {
    // Each of the 40 calls gets its own slot of 0.78/40 s and is jittered inside it: call 10
    // starts between 0.195 s and 0.2145 s.
    double at = 0.78 * (k + Hash01(48, k)) / 40.0;
    double len = 0.05 + 0.09 * Hash01(48, k, 1);
    double gain = 0.35 + 0.4 * Hash01(48, k, 2);
    // About 70% of the calls become vowel voices with pitch 180–420 Hz and bend ±0.4. The rest are
    // whistles that glide between 900 Hz and 2400 Hz at half gain.
    if (Hash01(48, k, 3) < 0.7) {
      const double* v = kVowels[Hash(48, k, 4) % 5];
      double pitch = 180 + 240 * Hash01(48, k, 5);
      double bend = Hash01(48, k, 6) * 0.8 - 0.4;
      Mix(b, Voice(4800 + k, len, pitch, bend, v[0], v[1]), at, gain);
    } else {
      double f0 = Hash01(48, k, 5) < 0.5 ? 900.0 : 2400.0;
      double f1 = f0 < 1000 ? 2400.0 : 900.0;
      Osc o;
      Mix(b,
          Render(0.08,
                 [&](double t) {
                   return o.Sine(f0 * std::pow(f1 / f0, t / 0.08)) * Gate(t, 0, 0.08, 0.01);
                 }),
          at, gain * 0.5);
    }
  }
  return Trim(b, 0.9);
}

// --- 36: hyperspace -------------------------------------------------------------------

// An afterburner roar rising into the jump.
Buffer Afterburner() {
  Noise n(36);
  Noise nb(361);
  Svf roar;
  Svf rum;
  Svf wl;
  Osc whine;
  Envelope env{{0, 0}, {0.1, 0.35}, {1.25, 1}, {1.5, 0.6}};
  return Render(1.5, [&](double t) {
    double u = t / 1.5;
    // The roar's cutoff opens from 250 Hz to 6000 Hz over 1.5 s, and the whine climbs from 80 Hz
    // to 800 Hz.
    double r = roar.Low(n.White() + nb.Brown(), 250 * std::pow(24.0, u), 0.9);
    double low = rum.Low(nb.Brown(), 120) * 1.5;
    double wh = wl.Low(whine.Saw(80 * std::pow(10.0, std::pow(u, 1.2))), 3000) * 0.25;
    return SoftClip((r + low + wh) * 2.0 * env.At(t));
  });
}

// --- 37 .. 46: torpedo tracking tones --------------------------------------------------

// Tone n (1..10) rises a whole tone per step from C5.
Buffer TrackingTone(int step) {
  // Step 1 is MIDI note 72 and step 10 is note 90, two semitones per step.
  double f = NoteHz(72 + 2 * (step - 1));
  Osc o;
  return Render(0.12, [&](double t) {
    // The weights have zeros in the second and fourth places, giving a hollow, odd-heavy tone.
    double x = o.Additive(f, {1.0, 0, 0.22, 0, 0.08});
    return x * Gate(t, 0, 0.12, 0.004) * (0.8 + 0.2 * Decay(t, 0.05));
  });
}

// --- 47: shuttle launch -----------------------------------------------------------------

Buffer ShuttleLaunch() {
  Noise n(47);
  Svf hiss;
  Svf thrust;
  Svf tone;
  Osc eng;
  const std::vector<Mode> clamp = {{140, 1.0, 0.05}, {380, 0.6, 0.04}, {900, 0.3, 0.02}};
  Envelope puff{{0.02, 0}, {0.05, 1}, {0.25, 0.2}, {0.35, 0}};
  Envelope away{{0.1, 0}, {0.3, 1}, {0.9, 0}};
  return Render(0.9, [&](double t) {
    double w = n.White();
    // The docking clamp rings twice, 60 ms apart.
    double clunk = Modes(clamp, t) * 0.7 + Modes(clamp, t - 0.06) * 0.4;
    double air = hiss.High(w, 2500) * puff.At(t) * 0.8;
    double u = Smooth(0.1, 0.9, t);
    // Between 0.5 s and 0.9 s the jet and the hum drop 25% in pitch as the shuttle pulls away.
    double doppler = 1 - 0.25 * Smooth(0.5, 0.9, t);
    double jet = thrust.Band(w, (600 + 900 * u) * doppler, 1.0) * 1.2;
    double hum = tone.Low(eng.Saw((150 + 270 * u) * doppler), 1500 * (1 - 0.5 * u) + 300) * 0.4;
    return clunk + air + (jet + hum) * away.At(t);
  });
}

// --- 49: victory fanfare -------------------------------------------------------------------

struct BrassNote {
  // start and length are in seconds, note is a MIDI number that may be fractional, and gain is the
  // mix level.
  double start;
  double length;
  double note;  // MIDI
  double gain;
};

// A brass voice: harmonics that brighten with loudness, a slight scoop at the
// attack and vibrato coming in on held notes.
Buffer Brass(const BrassNote& bn) {
  const double f = NoteHz(bn.note);
  // Notes shorter than 0.2 s release in 30 ms instead of 70 ms.
  const double release = bn.length < 0.2 ? 0.03 : 0.07;  // short notes stay detached
  Envelope env{{0, 0}, {0.025, 1.1}, {0.07, 0.9}, {bn.length, 0.85}, {bn.length + release, 0}};
  double phase = 0;
  return Render(bn.length + release, [&](double t) {
    double e = env.At(t);
    double vib = 1 + 0.006 * Smooth(0.15, 0.4, t) * Sin(5.5, t);
    // The pitch starts 2% flat and recovers with a 30 ms time constant. Vibrato of 0.6% at 5.5 Hz
    // comes in between 0.15 s and 0.4 s.
    double hz = f * (1 - 0.02 * std::exp(-t / 0.03)) * vib;
    phase += hz / kRate;
    // The phase is kept in cycles and wrapped to [0, 1), so vibrato and the scoop change pitch
    // without phase jumps.
    phase -= std::floor(phase);
    // Louder means brighter: the envelope's 1.1 peak is clamped to 1 and gives a tilt of 0.45,
    // while a level of 0.3 gives 1.01, so the harmonics fall off faster.
    double tilt = 1.25 - 0.8 * std::min(1.0, e);
    double sum = 0;
    for (int k = 1; k <= 12; ++k) {
      // Harmonics at or above 0.45 × kRate are dropped, keeping every partial below half the
      // sample rate.
      if (k * hz > kRate * 0.45) break;
      sum += std::exp(-(k - 1) * tilt) * std::pow(k, -0.3) * std::sin(kTwoPi * phase * k);
    }
    return sum * e;
  });
}

Buffer Victory() {
  // Times in seconds, notes as MIDI numbers, gain as the mix level. Notes in different horns that
  // share a start form the chords.
  static constexpr BrassNote kScore[] = {
      // lead
      {0.00, 0.10, 67, 1.0},
      {0.15, 0.10, 67, 1.0},
      {0.30, 0.10, 67, 1.0},
      {0.45, 0.38, 72, 1.0},
      {0.87, 0.12, 76, 1.0},
      {1.03, 0.12, 74, 1.0},
      {1.19, 0.12, 76, 1.0},
      {1.35, 0.12, 79, 1.0},
      {1.52, 0.95, 84, 1.0},
      // second horn
      {0.45, 0.38, 64, 0.6},
      {0.87, 0.12, 72, 0.6},
      {1.03, 0.12, 71, 0.6},
      {1.19, 0.12, 72, 0.6},
      {1.35, 0.12, 76, 0.6},
      {1.52, 0.95, 79, 0.6},
      // third horn and trombone
      {1.52, 0.95, 76, 0.5},
      {0.45, 0.38, 60, 0.55},
      {1.52, 0.95, 60, 0.55},
  };
  // The longest note ends at 1.52 + 0.95 + 0.07 = 2.54 s, inside the 2.6 s buffer.
  Buffer b = Silence(2.6);
  for (const BrassNote& bn : kScore) Mix(b, Brass(bn), bn.start, bn.gain);
  const std::vector<Mode> timpani = {{65.4, 1.0, 0.45}, {98.5, 0.5, 0.3}, {131.5, 0.3, 0.2}};
  Noise n(49);
  Svf skin;
  Buffer drum = Render(1.0, [&](double t) {
    return Modes(timpani, t) * Smooth(0, 0.002, t) +
           skin.Low(n.White(), 600) * AttackDecay(t, 0.001, 0.02);
  });
  // The timpani hits at 0.45 s and 1.52 s, the same times as the two held chords.
  Mix(b, drum, 0.45, 0.6);
  Mix(b, drum, 1.52, 0.8);
  // Trimming at 2.85 s keeps a quarter second of reverb past the buffer.
  return Trim(Reverb(b, 1.0, 0.3, 4000), 2.85);
}

// --- the list ------------------------------------------------------------------------------

struct Recipe {
  const char* name;
  // A plain function pointer with no parameters, so recipes that take arguments go through the
  // wrappers below.
  Buffer (*make)();
  // The fades are in milliseconds; all three values go straight to synth::Finish.
  double loudness_db;  // RMS of the loudest 50 ms, dBFS
  double fade_in_ms;
  double fade_out_ms;
};

// Tone1–Tone10 and ShieldsUp/ShieldsDown bind fixed arguments so the functions fit the Recipe
// pointer type.
Buffer Tone1() { return TrackingTone(1); }
Buffer Tone2() { return TrackingTone(2); }
Buffer Tone3() { return TrackingTone(3); }
Buffer Tone4() { return TrackingTone(4); }
Buffer Tone5() { return TrackingTone(5); }
Buffer Tone6() { return TrackingTone(6); }
Buffer Tone7() { return TrackingTone(7); }
Buffer Tone8() { return TrackingTone(8); }
Buffer Tone9() { return TrackingTone(9); }
Buffer Tone10() { return TrackingTone(10); }
Buffer ShieldsUp() { return ShieldSweep(true); }
Buffer ShieldsDown() { return ShieldSweep(false); }

// In the order of the game's sound numbers; blast1.wav serves two numbers.
constexpr Recipe kRecipes[] = {
    {"typekey.wav", KeyClick, -21, 0.3, 4},
    {"click1.wav", FrontClick, -20, 0.3, 5},
    {"torpfire.wav", TorpedoFire, -9, 1, 40},
    {"blitteri.wav", ShipPhasers, -12, 2, 40},
    {"mphaser.wav", StarbasePhasers, -11, 2, 40},
    {"25_21.wav", RedAlert, -12, 2, 20},
    {"sleek_up.wav", PhasersEnergize, -13, 2, 20},
    {"25_18.wav", ZaldronDetected, -14, 5, 80},
    {"problanc.wav", ProbeLaunch, -12, 1, 40},
    {"probe.wav", ProbeUnderWay, -14, 1, 60},
    {"supernov.wav", KrellanFire, -10, 1, 50},
    {"zaldfire.wav", ZaldronFire, -12, 2, 30},
    {"blast1.wav", Blast, -7, 0.5, 80},
    {"exp2.wav", ShipHit, -8, 0.5, 80},
    {"tractor.wav", Tractor, -12, 5, 60},
    {"engup.wav", EnginesUp, -10, 5, 80},
    {"shutdown.wav", EnginesDown, -11, 1, 60},
    {"struct.wav", Structural, -9, 5, 60},
    {"alm1.wav", RescueCall, -13, 3, 30},
    {"bmsg.wav", IncomingMessage, -13, 1, 60},
    {"glurp.wav", ShieldsUp, -12, 2, 30},
    {"aasdown.wav", ShieldsDown, -12, 2, 30},
    {"hi_bellc.wav", SystemBell, -12, 0.3, 80},
    {"landing_.wav", Transporter, -13, 5, 60},
    {"pulsar.wav", ShieldPenetrated, -10, 0.5, 40},
    {"ufo.wav", ShieldsLow, -13, 3, 30},
    {"in_orbit.wav", SecurityAlert, -13, 3, 20},
    {"comp.wav", ComputerChirps, -15, 1, 10},
    {"evil.wav", Ominous, -9, 5, 80},
    {"enggone.wav", EngineGone, -10, 3, 60},
    {"sh_thnd1.wav", Thunder, -8, 0.5, 100},
    {"brawl.wav", Brawl, -10, 1, 40},
    {"brkglass.wav", BreakingGlass, -11, 0.3, 60},
    {"drsqeek.wav", DoorSqueak, -14, 5, 30},
    {"conk.wav", Conk, -12, 0.3, 30},
    {"afterbur.wav", Afterburner, -9, 5, 120},
    {"tone1.wav", Tone1, -15, 1, 6},
    {"tone2.wav", Tone2, -15, 1, 6},
    {"tone3.wav", Tone3, -15, 1, 6},
    {"tone4.wav", Tone4, -15, 1, 6},
    {"tone5.wav", Tone5, -15, 1, 6},
    {"tone6.wav", Tone6, -15, 1, 6},
    {"tone7.wav", Tone7, -15, 1, 6},
    {"tone8.wav", Tone8, -15, 1, 6},
    {"tone9.wav", Tone9, -15, 1, 6},
    {"tone10.wav", Tone10, -15, 1, 6},
    {"3_02.wav", ShuttleLaunch, -11, 1, 60},
    {"zoo.wav", Zoo, -12, 3, 40},
    {"victory.wav", Victory, -10, 2, 150},
};

}  // namespace

void AddSounds(DataSet& ds) {
  for (const Recipe& r : kRecipes) {
    // Each recipe is rendered and finished, then added in table order, so position in kRecipes
    // sets each sound's place in the data set.
    ds.AddSound(r.name, synth::Finish(r.make(), r.loudness_db, r.fade_in_ms, r.fade_out_ms));
  }
}

}  // namespace art
