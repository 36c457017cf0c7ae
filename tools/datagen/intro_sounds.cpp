// The intro's sound effects. They play over the song, so they are longer and
// roomier than the game's own: the intro waits for none of them.
#include <cmath>

#include "media/wav_writer.h"
#include "tools/datagen/intro_parts.h"
#include "tools/datagen/synth.h"

namespace art::intro {

namespace {

using namespace synth;

NamedFile Wav(const char* name, Buffer b, double loudnessDb, double fadeInMs, double fadeOutMs) {
  std::vector<std::int16_t> samples = Finish(std::move(b), loudnessDb, fadeInMs, fadeOutMs);
  return NamedFile{name, EncodeWav16Mono(samples)};
}

}  // namespace

NamedFile LaunchRumble() {
  // A thump as the drives catch, then a deep roar that swells while a
  // turbine whine climbs over it and the ship draws away.
  Noise n(7001);
  Svf roar;
  Svf grit;
  Osc sub;
  Osc whine;
  Osc whine2(0.4);
  RandomHold wobble(7002, 6, true);
  Envelope body{{0, 0}, {0.05, 1}, {1.2, 0.8}, {2.6, 1}, {3.6, 0.4}, {4.2, 0}};
  Buffer b = Render(4.2, [&](double t) {
    double thump = sub.Sine(38 + 30 * std::exp(-t / 0.15)) * AttackDecay(t, 0.004, 0.5) * 1.4;
    double cutoff = 160 + 420 * Smooth(0.2, 2.6, t);
    double r = roar.Low(n.Brown(), cutoff, 0.9) * 3.0 * (0.8 + 0.2 * wobble.At(t));
    double g = grit.Band(n.White(), 900 + 500 * Smooth(0.5, 3.0, t), 2.0) * 0.12;
    double hz = 180 + 520 * Smooth(0.4, 3.4, t);
    double w = (whine.Sine(hz) + 0.4 * whine2.Sine(hz * 1.505)) * 0.22 * Smooth(0.4, 1.4, t);
    return SoftClip(thump + (r + g + w) * body.At(t));
  });
  return Wav("ilaunch.wav", Reverb(b, 1.4, 0.25, 3000), -12, 2, 300);
}

NamedFile KrellanDrone() {
  // Heavy engines throbbing together a little out of tune: the fleet grows
  // louder as it nears and fades as it passes.
  Osc a;
  Osc b(0.3);
  Osc c(0.6);
  Svf low;
  Noise n(7011);
  Svf hiss;
  Envelope pass{{0, 0}, {1.6, 0.8}, {2.6, 1}, {3.6, 0.7}, {5.0, 0}};
  Buffer out = Render(5.0, [&](double t) {
    double throb = 0.65 + 0.35 * std::sin(kTwoPi * 3.1 * t);
    double tone = a.Saw(55) + b.Saw(55 * 1.013) + 0.6 * c.Saw(82.6);
    tone = low.Low(tone, 260 + 180 * pass.At(t), 1.2) * throb;
    double air = hiss.Band(n.White(), 500, 0.8) * 0.2;
    return (tone + air) * pass.At(t);
  });
  return Wav("ikrellan.wav", out, -16, 50, 400);
}

NamedFile KrellanFire() {
  // A harsh, dropping, crushed growl.
  Noise n(7021);
  Osc a;
  Osc b(0.5);
  Svf body;
  Buffer out = Render(0.8, [&](double t) {
    double f = 420 * std::exp(-t / 0.25) + 70;
    double tone = a.Saw(f) + 0.7 * b.Square(f * 0.5);
    tone = Crush(SoftClip(tone * 1.6), 9);
    double grit = body.Band(n.White(), 1200 * std::exp(-t / 0.3) + 200, 1.5) * 0.6;
    return (tone * 0.8 + grit) * AttackDecay(t, 0.005, 0.28);
  });
  return Wav("ikfire.wav", Reverb(out, 0.8, 0.2), -12, 1, 80);
}

NamedFile CruiserBeam() {
  // A bright beam: detuned saws through a sweeping resonance, with a
  // crackle riding on it, held for as long as the beam is drawn.
  Noise n(7031);
  Osc a;
  Osc b(0.31);
  Osc c(0.67);
  Svf bp;
  Svf hp;
  RandomHold sparks(7032, 170, false);
  Envelope env{{0, 0}, {0.02, 1}, {0.6, 0.85}, {0.9, 0}};
  Buffer out = Render(0.9, [&](double t) {
    double f = 610 + 300 * Smooth(0, 0.06, t) - 180 * t;
    double tone = a.Saw(f) + b.Saw(f * 1.008) + 0.5 * c.Saw(f * 2 * 0.996);
    tone = bp.Process(tone, 2300 - 900 * t, 1.5).band;
    double sizzle = hp.High(n.White(), 4200) * (sparks.At(t) > 0.3 ? 0.5 : 0.15);
    return (tone * 1.2 + sizzle) * env.At(t);
  });
  return Wav("ibeam.wav", Reverb(out, 0.7, 0.18), -13, 1, 60);
}

NamedFile IntroExplosion() {
  // A crack, a fireball's roar falling in pitch, a deep boom and debris
  // ticking away into a large space.
  Noise n(7041);
  Noise nb(7042);
  Svf crackf;
  Svf body;
  Svf rum;
  Svf debrisf;
  Osc boom;
  RandomHold roll(7043, 14, true);
  Buffer out = Render(2.0, [&](double t) {
    double w = n.White();
    double crack = crackf.High(w, 1100) * AttackDecay(t, 0.0005, 0.02) * 1.2;
    double mid =
        body.Low(w, 3800 * std::exp(-t / 0.18) + 160, 0.8) * AttackDecay(t, 0.003, 0.4) * 1.3;
    double low =
        rum.Low(nb.Brown(), 130, 0.9) * AttackDecay(t, 0.01, 0.7) * (0.7 + 0.3 * roll.At(t)) * 2.8;
    double bm = boom.Sine(55 * std::exp(-t / 0.35) + 30) * AttackDecay(t, 0.004, 0.45);
    double spark =
        n.Uniform() < 0.004 * Decay(t, 0.35) ? (0.5 + 0.5 * n.Uniform()) * Decay(t, 0.4) : 0.0;
    double debris = debrisf.Band(spark, 2400, 8) * 1.2;
    return SoftClip((crack + mid + low + bm + debris) * 1.5);
  });
  return Wav("iboom.wav", Reverb(out, 1.6, 0.3, 3500), -10, 0, 400);
}

}  // namespace art::intro
