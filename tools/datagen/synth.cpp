/*
 * Generates and processes mono sound as buffers of doubles at kRate samples per second, and ends
 * by turning them into scaled 16-bit samples. Sound comes from counter-indexed Hash01 noise,
 * phase-accumulating oscillators with PolyBlep edge correction, and decaying mode banks. Filters
 * and envelopes then shape it sample by sample. Mix, Echo and Reverb work on whole buffers, and
 * Finish is the last step. Noise, Osc, Svf and OnePole advance their state on every call, so each
 * instance should serve one stream with one call per sample; the envelope helpers are plain
 * functions of time.
 */
#include "tools/datagen/synth.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "tools/datagen/paint.h"

namespace art::synth {

int SampleCount(double seconds) {
  // Rounds to the nearest sample and clamps negative times to 0; for example, 0.5 s gives 11025
  // samples.
  return std::max(0, static_cast<int>(std::lround(seconds * kRate)));
}

Buffer Silence(double seconds) {
  return Buffer(static_cast<std::size_t>(SampleCount(seconds)), 0.0);
}

// Equal temperament around note 69: 81 gives 880 Hz and 57 gives 220 Hz.
double NoteHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Converts amplitude decibels to a gain: -20 dB gives 0.1 and 0 dB gives 1.
double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

// --- noise ---------------------------------------------------------------------

double Noise::Uniform() { return Hash01(seed_, n_++, 0x5EEDu); }

double Noise::White() { return Uniform() * 2.0 - 1.0; }

double Noise::Pink() {
  // Three leaky integrators at spread time constants add up to a -3 dB/octave
  // slope over the audible range.
  double w = White();
  // The three integrators keep their state between calls, so consecutive outputs are correlated,
  // and only a new Noise starts them from 0.
  p0_ = 0.99765 * p0_ + w * 0.0990460;
  p1_ = 0.96300 * p1_ + w * 0.2965164;
  p2_ = 0.57000 * p2_ + w * 1.0526913;
  return (p0_ + p1_ + p2_ + w * 0.1848) * 0.22;
}

double Noise::Brown() {
  // A leaky integrator of white noise. Since |White()| <= 1, the fixed point of b = (b + 0.02) /
  // 1.02 is b = 1, so brown_ stays within -1 .. 1; the 3.5 factor lifts its much smaller typical
  // level.
  brown_ = (brown_ + 0.02 * White()) / 1.02;
  return brown_ * 3.5;
}

double RandomHold::At(double t) const {
  // Each whole step of x = t * hz has its own hashed value; for example, hz 4 and t 0.3 give x
  // 1.2, which is step 1 with fraction 0.2.
  double x = t * hz_;
  double f = std::floor(x);
  // Converting through int64 makes negative times wrap to large uint32 indices rather than
  // converting a negative double straight to unsigned.
  auto idx = static_cast<std::uint32_t>(static_cast<std::int64_t>(f));
  double a = Hash01(seed_, idx, 0x401Du) * 2.0 - 1.0;
  if (!smooth_) return a;
  double b = Hash01(seed_, idx + 1, 0x401Du) * 2.0 - 1.0;
  double u = x - f;
  // Smoothstep makes the slope zero at each step boundary; a fraction of 0.2 becomes 0.104.
  u = u * u * (3.0 - 2.0 * u);
  return a + (b - a) * u;
}

// --- oscillators ---------------------------------------------------------------

namespace {

// Polynomial band-limited step correction around a discontinuity at phase 0.
double PolyBlep(double phase, double dt) {
  // Returns 0 outside the dt-wide regions on either side of the wrap, and also when the step size
  // is zero.
  if (dt <= 0) return 0;
  if (phase < dt) {
    double x = phase / dt;
    // Just after the wrap, x runs from 0 to 1 and the correction rises from -1 to 0.
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - dt) {
    double x = (phase - 1.0) / dt;
    // Just before the wrap, x runs from -1 to 0 and the correction rises from 0 to 1; together the
    // two halves round off the 2-unit drop of the saw.
    return x * x + x + x + 1.0;
  }
  return 0;
}

}  // namespace

double Osc::Step(double hz) {
  // Returns the phase from before the advance, so a new Osc produces its first sample at its
  // initial phase.
  double p = phase_;
  phase_ += hz / kRate;
  // Subtracting the floor keeps the phase in [0, 1), for negative frequencies too.
  phase_ -= std::floor(phase_);
  return p;
}

double Osc::Sine(double hz) { return std::sin(kTwoPi * Step(hz)); }

double Osc::Saw(double hz) {
  // dt is capped at 0.5 so the correction regions before and after the wrap never overlap.
  double dt = std::min(0.5, std::abs(hz) / kRate);
  double p = Step(hz);
  return 2.0 * p - 1.0 - PolyBlep(p, dt);
}

double Osc::Square(double hz, double duty) {
  double dt = std::min(0.5, std::abs(hz) / kRate);
  double p = Step(hz);
  double v = p < duty ? 1.0 : -1.0;
  v += PolyBlep(p, dt);
  // The falling edge sits at phase duty. Shifting by duty and wrapping moves that edge to 0, where
  // PolyBlep applies, and the correction is subtracted because the step goes down. For example,
  // duty 0.25 and p 0.1 give q 0.85.
  double q = p - duty;
  q -= std::floor(q);
  v -= PolyBlep(q, dt);
  return v;
}

double Osc::Triangle(double hz) {
  double p = Step(hz);
  // Not band-limited: rises from -1 at phase 0 to 1 at phase 0.5, then falls back.
  return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

double Osc::Additive(double hz, const std::vector<double>& amps) {
  double p = Step(hz);
  double sum = 0;
  for (std::size_t k = 0; k < amps.size(); ++k) {
    double h = static_cast<double>(k + 1);
    // The edge is 0.45 * kRate = 9922.5 Hz. At 1000 Hz, harmonics 1 to 9 sound and the loop stops
    // at the 10th, so all later amplitudes are ignored.
    if (h * hz >= kRate * 0.45) break;  // nothing above the band edge
    sum += amps[k] * std::sin(kTwoPi * p * h);
  }
  return sum;
}

// --- filters -------------------------------------------------------------------

Svf::Out Svf::Process(double x, double hz, double q) {
  // Holding the cutoff within 5 .. 9922.5 Hz keeps tan away from its pole at half the rate. The
  // 0.05 floor on q keeps the damping k = 1/q at 20 or less.
  hz = std::clamp(hz, 5.0, kRate * 0.45);
  q = std::max(q, 0.05);
  // g is the prewarped integrator gain; a1, a2 and a3 solve the implicit trapezoidal step in
  // closed form.
  double g = std::tan(kPi * hz / kRate);
  double k = 1.0 / q;
  double a1 = 1.0 / (1.0 + g * (g + k));
  double a2 = g * a1;
  double a3 = g * a2;
  double v3 = x - ic2_;
  double v1 = a1 * ic1_ + a2 * v3;
  double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  // Each integrator state becomes 2 * output - old state, which is the trapezoidal update carried
  // into the next call.
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  return Out{v2, v1, x - k * v1 - v2};
}

double OnePole::Low(double x, double hz) {
  double a = 1.0 - std::exp(-kTwoPi * std::clamp(hz, 1.0, kRate * 0.45) / kRate);
  z_ += a * (x - z_);
  return z_;
}

// Shares z_ with Low, so calling both on the same object for one sample advances the filter twice.
double OnePole::High(double x, double hz) { return x - Low(x, hz); }

double Modes(const std::vector<Mode>& modes, double t) {
  if (t < 0) return 0;
  double sum = 0;
  for (const Mode& m : modes) {
    // Modes at or above 9922.5 Hz are skipped rather than left to alias.
    if (m.hz >= kRate * 0.45) continue;
    sum += m.gain * std::exp(-t / m.decay) * std::sin(kTwoPi * m.hz * t);
  }
  return sum;
}

// --- envelopes -----------------------------------------------------------------

double Envelope::At(double t) const {
  // An envelope with no points is 0 at every time.
  if (pts_.empty()) return 0;
  if (t <= pts_.front().first) return pts_.front().second;
  for (std::size_t i = 1; i < pts_.size(); ++i) {
    if (t <= pts_[i].first) {
      double t0 = pts_[i - 1].first;
      double t1 = pts_[i].first;
      // Two points at the same time give u = 1, which jumps to the later value. For example, with
      // points (0,0), (0.1,1), (0.5,0) and t = 0.3, the loop stops at i = 2 with u = 0.5, so the
      // result is 0.5.
      double u = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0;
      return pts_[i - 1].second + (pts_[i].second - pts_[i - 1].second) * u;
    }
  }
  return pts_.back().second;
}

double Decay(double t, double tau) { return t < 0 ? 0.0 : std::exp(-t / tau); }

double AttackDecay(double t, double attack, double tau) {
  if (t < 0) return 0;
  // With attack 0 this branch never runs, so the fall starts at full level at t = 0.
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

double Smooth(double edge0, double edge1, double x) {
  // Equal edges give a hard step at edge0 instead of a division by zero.
  if (edge1 == edge0) return x < edge0 ? 0.0 : 1.0;
  double u = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return u * u * (3.0 - 2.0 * u);
}

double Gate(double t, double start, double length, double edge) {
  if (t < start || t > start + length) return 0;
  // The product of a rising and a falling smoothstep, each `edge` long. For example, start 1,
  // length 2 and edge 0.1 reach 1 at t = 1.1 and start falling at 2.9.
  return Smooth(start, start + edge, t) * (1.0 - Smooth(start + length - edge, start + length, t));
}

// --- shaping and mixing --------------------------------------------------------

double SoftClip(double x) { return std::tanh(x); }

double Crush(double x, int levels) {
  double half = levels * 0.5;
  // Clamps to -1 .. 1, then rounds to multiples of 2/levels: levels 4 gives -1, -0.5, 0, 0.5 and
  // 1, and 0.3 becomes 0.5.
  return std::round(std::clamp(x, -1.0, 1.0) * half) / half;
}

void Mix(Buffer& dst, const Buffer& src, double at, double gain) {
  auto start = static_cast<std::size_t>(SampleCount(at));
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0);
  for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

Buffer Echo(const Buffer& in, double delay, double feedback, int taps, double damping_hz) {
  // The delay is at least one sample, so out[i - d] never reads the sample being written.
  auto d = static_cast<std::size_t>(std::max(1, SampleCount(delay)));
  Buffer out(in.size() + d * static_cast<std::size_t>(std::max(0, taps)), 0.0);
  std::copy(in.begin(), in.end(), out.begin());
  OnePole damp;
  for (std::size_t i = d; i < out.size(); ++i)
    out[i] += feedback * damp.Low(out[i - d], damping_hz);
  return out;
}

Buffer Reverb(const Buffer& in, double decay_seconds, double wet, double damping_hz) {
  // Comb lengths are mutually prime so that their echoes do not line up.
  static constexpr int kComb[] = {557, 593, 641, 677, 709, 757};
  static constexpr int kAllpass[] = {223, 173};
  Buffer out(in.size() + static_cast<std::size_t>(SampleCount(decay_seconds)), 0.0);
  Buffer sum(out.size(), 0.0);
  for (int len : kComb) {
    // Chooses the comb gain for a 60 dB fall over decay_seconds; a 557-sample comb with a 1 s
    // decay gets about 0.84.
    double g = std::pow(10.0, -3.0 * len / (decay_seconds * kRate));
    Buffer line(static_cast<std::size_t>(len), 0.0);
    OnePole damp;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
      double x = i < in.size() ? in[i] : 0.0;
      // Reading before writing gives each comb a delay of exactly len samples.
      double y = line[pos];
      line[pos] = x + g * damp.Low(y, damping_hz);
      pos = (pos + 1) % line.size();
      sum[i] += y;
    }
  }
  for (int len : kAllpass) {
    Buffer line(static_cast<std::size_t>(len), 0.0);
    std::size_t pos = 0;
    for (double& v : sum) {
      double delayed = line[pos];
      double y = delayed - 0.5 * v;
      line[pos] = v + 0.5 * delayed;
      pos = (pos + 1) % line.size();
      v = y;
    }
  }
  // The dry input passes through unchanged; only the comb sum, averaged over the six combs, is
  // scaled by wet.
  const double scale = wet / static_cast<double>(std::size(kComb));
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = (i < in.size() ? in[i] : 0.0) + sum[i] * scale;
  }
  return out;
}

std::vector<std::int16_t> Finish(Buffer b, double loudness_db, double fade_in_ms,
                                 double fade_out_ms) {
  std::vector<std::int16_t> out;
  if (b.empty()) return out;
  // A gentle high-pass takes out any slow offset left by the shaping.
  OnePole dc;
  for (double& v : b) v = dc.High(v, 12.0);

  // Raised-cosine fades at both ends.
  const std::size_t n = b.size();
  // Each fade is capped at half the sound, so the two ramps can meet in the middle but never
  // cross.
  const std::size_t fin =
      std::min(n / 2, static_cast<std::size_t>(SampleCount(fade_in_ms / 1000.0)));
  const std::size_t fout =
      std::min(n / 2, static_cast<std::size_t>(SampleCount(fade_out_ms / 1000.0)));
  Buffer w(n, 1.0);
  for (std::size_t i = 0; i < fin; ++i) {
    w[i] = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fin));
  }
  for (std::size_t i = 0; i < fout; ++i) {
    // The fade-out multiplies into the weights, so where the ramps meet they combine; the first
    // and last samples get weight 0.
    w[n - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fout));
  }
  // Remove the remaining mean in the shape of the fade window, so the ends
  // stay at zero and the whole sound averages to zero.
  double sum = 0;
  double wsum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    b[i] *= w[i];
    sum += b[i];
    wsum += w[i];
  }
  // Subtracting mean * w keeps the zero-weighted ends at zero and makes the samples sum to zero.
  const double mean = wsum > 0 ? sum / wsum : 0.0;
  double peak = 0;
  for (std::size_t i = 0; i < n; ++i) {
    b[i] -= mean * w[i];
    peak = std::max(peak, std::abs(b[i]));
  }
  // Loudness is the strongest 50 ms stretch; the peak may not pass -1 dBFS.
  const std::size_t window = static_cast<std::size_t>(SampleCount(0.05));
  double loud = 0;
  // 50 ms windows move by a fifth of their length. The loop stops once a window reaches the end,
  // and a short final window is still divided by the full length.
  for (std::size_t start = 0; start < n; start += window / 5) {
    double energy = 0;
    const std::size_t end = std::min(n, start + window);
    for (std::size_t i = start; i < end; ++i) energy += b[i] * b[i];
    loud = std::max(loud, energy / static_cast<double>(window));
    if (end == n) break;
  }
  double gain = 0;
  if (peak > 0 && loud > 0) {
    // The smaller gain wins. For example, a -18 dB target (0.126) with an RMS of 0.25 asks for
    // 0.50, while a peak of 0.8 allows 1.11 under -1 dBFS (0.891), so 0.50 * 32767 is used.
    // Silence leaves gain at 0, which gives all zeros.
    gain = std::min(DbToGain(loudness_db) / std::sqrt(loud), DbToGain(kMaxPeakDb) / peak) * 32767.0;
  }
  out.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    long v = std::lround(b[i] * gain);
    // Clamping to ±32767 keeps the range symmetric, so -32768 never appears.
    out[i] = static_cast<std::int16_t>(std::clamp(v, -32767L, 32767L));
  }
  return out;
}

}  // namespace art::synth
