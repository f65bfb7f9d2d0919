/*
 * Renders tones and sung vowels by adding samples into one buffer of doubles, then scales the mix
 * to 16-bit integers. Add and Sing each walk their own stretch of samples, advancing a phase kept
 * in [0, 1) and mixing through At, which grows a one-shot sound and wraps a loop. Noise comes from
 * one running state per Sound, so the order of the calls that draw it affects the samples. Finish
 * reads the buffer without changing it, so it belongs after the last Add or Sing.
 */
#include "game/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// FNV-1a, so that every sound has noise of its own that never changes.
std::uint32_t Seed(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  // A zero state would keep NextNoise at zero for good, since shifts and xors of 0 give 0.
  return hash == 0 ? 1 : hash;
}

double Glide(double from, double to, double progress) {
  // A target of 0 means no glide. Otherwise equal steps of progress give equal ratios: 400 to 100
  // Hz is at 200 Hz halfway.
  if (to <= 0.0 || to == from) return from;
  return from * std::pow(to / from, progress);
}

double Envelope(const Tone& tone, double t) {
  double level = tone.attack > 0.0 ? std::min(1.0, t / tone.attack) : 1.0;
  if (tone.decay > 0.0) level *= std::exp(-t / tone.decay);
  // The release fades whatever attack and decay have left. With length 0.1 and release 0.02, t =
  // 0.09 leaves 0.01 s and halves the level.
  const double left = tone.length - t;
  if (tone.release > 0.0 && left < tone.release) level *= std::max(0.0, left / tone.release);
  return level;
}

double Shape(Wave wave, double phase, double duty) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Square:
      return phase < duty ? 0.7 : -0.7;
    case Wave::Saw:
      return 2.0 * phase - 1.0;
    case Wave::Triangle:
      // Both halves meet at 1 when phase is 0.5, and the wave returns to -1 at the wrap, so it has
      // no jump.
      return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    // Noise needs the generator's state, so Add takes it from NextNoise and does not call Shape
    // for it.
    case Wave::Noise:
      return 0.0;
  }
  return 0.0;
}

// Formants of each vowel (Hz) for a man's voice.
struct Formants {
  double f1, f2, f3;
};
Formants FormantsOf(Vowel vowel) {
  switch (vowel) {
    case Vowel::A:
      return {800, 1200, 2500};
    case Vowel::E:
      return {450, 1900, 2550};
    case Vowel::I:
      return {300, 2250, 3000};
    case Vowel::O:
      return {500, 900, 2400};
    case Vowel::U:
      return {350, 800, 2250};
  }
  return {800, 1200, 2500};
}

// A two-pole band-pass (constant peak gain).
class BandPass {
 public:
  BandPass(double centre, double q) {
    const double w = kTwoPi * centre / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    // The numerator is b0, 0, -b0, so one stored coefficient serves both terms in Step. Everything
    // is divided by a0 here to spare Step the division.
    b0_ = alpha / a0;
    a1_ = -2.0 * std::cos(w) / a0;
    a2_ = (1.0 - alpha) / a0;
  }
  double Step(double x) {
    const double y = b0_ * x - b0_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value must be saved before the newer one is overwritten, for inputs and outputs
    // alike.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double b0_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace

double Note(int midi) {
  // Twelve steps double the frequency: 57 gives 440 * 2^-1 = 220 Hz.
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Sound::Sound(std::string_view name, double loopSeconds) : noise_(Seed(name)) {
  if (loopSeconds > 0.0) {
    loop_ = true;
    samples_.assign(static_cast<std::size_t>(std::lround(loopSeconds * kSampleRate)), 0.0);
  }
}

// The reference holds only until the next call that grows the buffer. In a loop of 44100 samples,
// index 44110 lands on sample 10.
double& Sound::At(std::size_t index) {
  if (loop_) return samples_[index % samples_.size()];
  if (index >= samples_.size()) samples_.resize(index + 1, 0.0);
  return samples_[index];
}

double Sound::NextNoise() {
  // xorshift32
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  // Dividing by 2^31 maps the nonzero 32-bit state into the open range -1 to 1.
  return static_cast<double>(noise_) / 2147483648.0 - 1.0;
}

void Sound::Add(const Tone& tone) {
  const auto first = static_cast<std::size_t>(std::lround(tone.start * kSampleRate));
  const auto count = static_cast<std::size_t>(std::lround(tone.length * kSampleRate));
  double phase = 0.0;
  double filtered = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double progress = t / tone.length;
    double freq = Glide(tone.freq, tone.freqEnd, progress);
    if (tone.vibratoDepth > 0.0)
      freq *= std::pow(2.0, tone.vibratoDepth / 12.0 * std::sin(kTwoPi * tone.vibratoHz * t));
    double value = tone.wave == Wave::Noise ? NextNoise() : Shape(tone.wave, phase, tone.duty);
    // Summing small phase steps keeps the wave continuous while glide and vibrato change the
    // frequency; computing freq * t afresh would make it jump.
    phase += freq / kSampleRate;
    phase -= std::floor(phase);
    if (tone.lowpass > 0.0) {
      const double cutoff = Glide(tone.lowpass, tone.lowpassEnd, progress);
      // The share of the gap closed per sample: a 1000 Hz cutoff gives about 0.25.
      const double k = 1.0 - std::exp(-kTwoPi * cutoff / kSampleRate);
      filtered += k * (value - filtered);
      value = filtered;
    }
    double level = tone.gain * Envelope(tone, t);
    if (tone.tremoloHz > 0.0) level *= 0.5 + 0.5 * std::cos(kTwoPi * tone.tremoloHz * t);
    At(first + i) += level * value;
  }
}

void Sound::Sing(const Syllable& syllable, double formantScale) {
  const Formants formants = FormantsOf(syllable.vowel);
  // The scale moves all three resonances together and leaves the sung pitch alone: 1.1 shifts 800
  // Hz to 880.
  BandPass f1(formants.f1 * formantScale, 6.0);
  BandPass f2(formants.f2 * formantScale, 8.0);
  BandPass f3(formants.f3 * formantScale, 10.0);
  const auto first = static_cast<std::size_t>(std::lround(syllable.start * kSampleRate));
  const auto count = static_cast<std::size_t>(std::lround(syllable.length * kSampleRate));
  // The breath takes 30% of the syllable, capped at 0.06 s: a 0.1 s syllable gets 0.03 s.
  const double breathLength = syllable.breath > 0.0 ? std::min(0.06, syllable.length * 0.3) : 0.0;
  double phase = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double progress = t / syllable.length;
    // A little vibrato and a pitch that falls away at the end sound alive.
    const double pitch =
        Glide(syllable.pitch, syllable.pitchEnd, progress) * (1.0 + 0.01 * std::sin(kTwoPi * 5.5 * t));
    phase += pitch / kSampleRate;
    phase -= std::floor(phase);
    // A glottal pulse: a saw with a softened edge.
    const double source = t < breathLength ? syllable.breath * NextNoise()
                                           : (2.0 * phase - 1.0) * (1.0 - phase) * 1.8 + 0.05 * NextNoise();
    // The filters run through the breath too, so their state carries over into the vowel.
    const double voiced = f1.Step(source) + 0.6 * f2.Step(source) + 0.3 * f3.Step(source);
    const double rise = std::min(1.0, t / 0.02);
    const double fall = std::min(1.0, (syllable.length - t) / 0.06);
    At(first + i) += syllable.gain * rise * std::max(0.0, fall) * voiced * 3.0;
  }
}

std::vector<std::int16_t> Sound::Finish(double peakDecibels, double rmsDecibels) const {
  double peak = 0.0;
  double power = 0.0;
  for (const double sample : samples_) {
    peak = std::max(peak, std::fabs(sample));
    power += sample * sample;
  }
  std::vector<std::int16_t> out(samples_.size(), 0);
  // Silent and empty sounds stop here, before the divisions by peak and rms.
  if (peak <= 0.0) return out;
  const double rms = std::sqrt(power / static_cast<double>(samples_.size()));
  // The smaller factor satisfies both limits. With peak 0.5, rms 0.25 and limits of 0 and -20 dB,
  // the factors are 2 and 0.4, so 0.4 wins.
  const double scale = 32767.0 * std::min(std::pow(10.0, peakDecibels / 20.0) / peak,
                                          std::pow(10.0, rmsDecibels / 20.0) / rms);
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    // The cast relies on peakDecibels being at most 0, which keeps the rounded value within 32767
    // either way.
    out[i] = static_cast<std::int16_t>(std::lround(samples_[i] * scale));
  }
  return out;
}

}  // namespace game::synth
