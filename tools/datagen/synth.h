// A small synthesis kit for the data set's sound effects: oscillators,
// deterministic noise, filters, envelopes, a room reverb and the final
// conversion to 16-bit samples. Everything works on buffers of doubles at the
// effects' sample rate (22050 Hz, mono) and is fully deterministic: noise
// comes from art::Hash, never from clocks or library random numbers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace art::synth {

constexpr double kRate = 22050.0;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<double>;

int SampleCount(double seconds);
Buffer Silence(double seconds);
inline double TimeOf(std::size_t i) { return static_cast<double>(i) / kRate; }
inline double Seconds(const Buffer& b) { return static_cast<double>(b.size()) / kRate; }

// Renders `seconds` of sound by calling f(t) for every sample time t.
template <typename F>
Buffer Render(double seconds, F&& f) {
  Buffer b(static_cast<std::size_t>(SampleCount(seconds)));
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = f(TimeOf(i));
  return b;
}

// Frequency of a (possibly fractional) MIDI note number; 69 is 440 Hz.
double NoteHz(double note);
double DbToGain(double db);

// --- noise ---------------------------------------------------------------
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : seed_(seed) {}
  double White();    // -1 .. 1, flat spectrum
  double Uniform();  // 0 .. 1
  double Pink();     // about -3 dB per octave, roughly -1 .. 1
  double Brown();    // about -6 dB per octave, roughly -1 .. 1

 private:
  std::uint32_t seed_;
  std::uint32_t n_ = 0;
  double p0_ = 0, p1_ = 0, p2_ = 0;
  double brown_ = 0;
};

// A random value held for `hz` steps per second, optionally glided (smooth).
class RandomHold {
 public:
  RandomHold(std::uint32_t seed, double hz, bool smooth) : seed_(seed), hz_(hz), smooth_(smooth) {}
  double At(double t) const;  // -1 .. 1

 private:
  std::uint32_t seed_;
  double hz_;
  bool smooth_;
};

// --- oscillators -------------------------------------------------------------
// A phase accumulator. The frequency may change every sample, so sweeps are
// free of phase jumps. Call exactly one waveform per sample.
class Osc {
 public:
  explicit Osc(double phase = 0) : phase_(phase) {}
  double Sine(double hz);
  double Saw(double hz);                        // band-limited
  double Square(double hz, double duty = 0.5);  // band-limited
  double Triangle(double hz);
  // Sum of harmonics 1..amps.size() with the given amplitudes.
  double Additive(double hz, const std::vector<double>& amps);
  double Phase() const { return phase_; }

 private:
  double Step(double hz);  // returns the phase before stepping
  double phase_;
};

// --- filters -----------------------------------------------------------------
// A state-variable filter (trapezoidal integration); cutoff and resonance may
// change every sample. q = 0.707 is flat; higher q rings.
class Svf {
 public:
  struct Out {
    double low, band, high;
  };
  Out Process(double x, double hz, double q);
  double Low(double x, double hz, double q = 0.707) { return Process(x, hz, q).low; }
  double Band(double x, double hz, double q = 0.707) { return Process(x, hz, q).band; }
  double High(double x, double hz, double q = 0.707) { return Process(x, hz, q).high; }

 private:
  double ic1_ = 0;
  double ic2_ = 0;
};

class OnePole {
 public:
  double Low(double x, double hz);
  double High(double x, double hz);

 private:
  double z_ = 0;
};

// A fixed resonator bank: a struck object with modes (Hz, gain, decay time).
struct Mode {
  double hz;
  double gain;
  double decay;  // seconds to fall by 1/e
};
// Sum of exponentially decaying sines starting at t = 0 (t < 0 gives 0).
double Modes(const std::vector<Mode>& modes, double t);

// --- envelopes -----------------------------------------------------------------
// Piecewise-linear through (time, value) points; flat before and after.
class Envelope {
 public:
  Envelope(std::initializer_list<std::pair<double, double>> points) : pts_(points) {}
  double At(double t) const;

 private:
  std::vector<std::pair<double, double>> pts_;
};

double Decay(double t, double tau);                       // exp(-t/tau), 0 before t = 0
double AttackDecay(double t, double attack, double tau);  // linear rise then exponential fall
double Gate(double t, double start, double length, double edge);  // 1 inside, smooth edges
double Smooth(double edge0, double edge1, double x);              // smoothstep

// --- shaping and mixing --------------------------------------------------------
double SoftClip(double x);           // tanh
double Crush(double x, int levels);  // quantise -1..1 to levels steps
// Adds src into dst starting at `at` seconds, growing dst when needed.
void Mix(Buffer& dst, const Buffer& src, double at, double gain = 1.0);
// Multi-tap feedback echo: the result is longer by `taps` delays.
Buffer Echo(const Buffer& in, double delay, double feedback, int taps, double damping_hz);
// A small room (parallel combs into all-passes); the tail is appended.
Buffer Reverb(const Buffer& in, double decay_seconds, double wet, double damping_hz = 5000.0);

// The loudest any effect may peak, in dBFS.
constexpr double kMaxPeakDb = -1.0;

// Removes DC, applies the fade-in/out (milliseconds), scales the sound so that
// its loudest 50 ms have an RMS level of loudness_db (dBFS) unless that would
// push the peak above kMaxPeakDb, and converts to 16-bit samples.
std::vector<std::int16_t> Finish(Buffer b, double loudness_db, double fade_in_ms,
                                 double fade_out_ms);

}  // namespace art::synth
