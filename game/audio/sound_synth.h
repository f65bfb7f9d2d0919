// The little synthesiser the game's sounds are made with: tones with a glide,
// an envelope and a filter, sung vowels for the heroes' voices, and a step
// sequencer for the looping music. Everything is computed from the recipe and
// a seed, so the same recipe gives the same samples, byte for byte.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace game::synth {

inline constexpr int kSampleRate = 22050;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// One tone. Times in seconds from the start of the sound, frequencies in Hz.
struct Tone {
  Wave wave = Wave::Sine;
  double start = 0.0;
  double length = 0.1;
  double freq = 440.0;
  double freqEnd = 0.0;  // glides (exponentially) to it; 0 = no glide
  double gain = 0.5;
  double attack = 0.005;
  double decay = 0.0;  // time constant of an exponential fall; 0 = held
  double release = 0.02;
  double vibratoHz = 0.0;
  double vibratoDepth = 0.0;  // in semitones
  double tremoloHz = 0.0;     // loudness wobble, full depth
  double duty = 0.5;          // of the square wave
  double lowpass = 0.0;       // one-pole low-pass cutoff; 0 = none
  double lowpassEnd = 0.0;    // the cutoff glides to it; 0 = fixed
};

// A vowel sung by a hero: the pitch glides over the syllable.
enum class Vowel { A, E, I, O, U };
struct Syllable {
  Vowel vowel = Vowel::A;
  double start = 0.0;
  double length = 0.2;
  double pitch = 120.0;
  double pitchEnd = 0.0;  // 0 = held
  double gain = 0.6;
  double breath = 0.0;  // a breathy "h" before the vowel, its loudness
};

// A sound being made: samples as real numbers, grown as tones are added. A
// looping sound has a fixed length and wraps whatever passes its end round to
// its start, so that the loop has no seam.
class Sound {
 public:
  explicit Sound(std::string_view name) : Sound(name, 0.0) {}
  // A loop of exactly `seconds`.
  static Sound Loop(std::string_view name, double seconds) { return Sound(name, seconds); }

  void Add(const Tone& tone);
  void Sing(const Syllable& syllable, double formantScale = 1.0);
  // Length in seconds.
  double Seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }

  // As 16-bit samples, scaled as loud as two limits allow: the loudest sample
  // at most `peakDecibels` and the mean power (RMS) at most `rmsDecibels`
  // relative to full scale, so that a buzzing tone sounds no louder than a blast.
  std::vector<std::int16_t> Finish(double peakDecibels, double rmsDecibels) const;

 private:
  Sound(std::string_view name, double loopSeconds);
  double& At(std::size_t index);
  double NextNoise();

  std::vector<double> samples_;
  bool loop_ = false;
  std::uint32_t noise_ = 1;
};

// Equal-tempered pitch: 69 is A4 (440 Hz).
double Note(int midi);

}  // namespace game::synth
