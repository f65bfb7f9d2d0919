/*
 * Synthesises the effects and the music loops, then writes them as WAV files with a JSON list.
 * EffectRecipes and MusicRecipes build Items, each pairing a name with a function that adds tones
 * to a Sound; nothing is synthesised until Make runs that function, levels the result and fills a
 * GeneratedSound. GenerateSounds collects these, GenerateSoundFiles encodes them and
 * WriteSoundFiles puts the bytes on disk. Recipes are stored first and run later, so they must own
 * what they capture. Item order carries through unchanged, effects before music, into both the
 * files and the container.
 */
#include "game/audio/sound_generator.h"

#include <cmath>
#include <functional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/audio/wav_file.h"
#include "engine/core/files.h"
#include "game/audio/music_name.h"
#include "game/audio/sound_items.h"
#include "game/audio/sound_synth.h"

namespace game {
namespace {

using synth::Note;
using synth::Sound;
using synth::Syllable;
using synth::Tone;
using synth::Vowel;
using synth::Wave;

// Effects peak just under full scale; the music sits lower beneath them.
struct Level {
  double peak;
  double rms;
};
// Make hands both numbers to Sound::Finish. Nearer zero is louder, so effects peak at -1.0 and
// music at -3.0, and the average level keeps a similar distance, -12.0 against -16.0.
constexpr Level kEffectLevel{-1.0, -12.0};
constexpr Level kMusicLevel{-3.0, -16.0};

// ---- shapes that many effects share

Tone Blip(Wave wave, double start, double length, double freq, double freqEnd = 0.0, double gain = 0.5) {
  // Fields not set here, such as attack, release, duty and lowpass, keep the defaults of Tone; a
  // recipe that needs others sets them on the returned copy before adding it.
  Tone tone;
  tone.wave = wave;
  tone.start = start;
  tone.length = length;
  tone.freq = freq;
  tone.freqEnd = freqEnd;
  tone.gain = gain;
  return tone;
}

Tone Noise(double start, double length, double lowpass, double lowpassEnd = 0.0, double gain = 0.5) {
  // Noise has no pitch, so the frequencies are zero and the lowpass alone, moving from its first
  // value to its second, gives the colour.
  Tone tone = Blip(Wave::Noise, start, length, 0.0, 0.0, gain);
  tone.lowpass = lowpass;
  tone.lowpassEnd = lowpassEnd;
  return tone;
}

// Takes and returns the tone by value, as Vibrato, Tremolo and Held do, so the calls nest and none
// changes a tone already added to a sound.
Tone Decaying(Tone tone, double decay) {
  tone.decay = decay;
  return tone;
}

Tone Vibrato(Tone tone, double hz, double semitones) {
  tone.vibratoHz = hz;
  tone.vibratoDepth = semitones;
  return tone;
}

Tone Tremolo(Tone tone, double hz) {
  tone.tremoloHz = hz;
  return tone;
}

// A bell: a sine with its inharmonic partials, ringing away.
void Bell(Sound& sound, double start, double freq, double length, double gain = 0.4) {
  // The partials sit at 1, 2.76 and 5.4 times the pitch, not at whole multiples, which gives the
  // metallic ring. Higher ones are quieter and decay faster: a bell of 0.3 s uses decays of 0.1,
  // 0.06 and 0.0375.
  sound.Add(Decaying(Blip(Wave::Sine, start, length, freq, 0.0, gain), length / 3.0));
  sound.Add(Decaying(Blip(Wave::Sine, start, length, freq * 2.76, 0.0, gain * 0.35), length / 5.0));
  sound.Add(Decaying(Blip(Wave::Sine, start, length * 0.6, freq * 5.4, 0.0, gain * 0.15), length / 8.0));
}

// Notes one after another, each `step` long.
void Arpeggio(Sound& sound, Wave wave, const std::vector<int>& notes, double step, double gain = 0.35,
              double start = 0.0) {
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const bool last = i + 1 == notes.size();
    // Notes run 1.3 steps, so each overlaps the next a little, and the last rings for three. With
    // four notes and a step of 0.07 the last starts at 0.21 and ends at 0.42, well past four
    // steps.
    Tone tone = Blip(wave, start + step * static_cast<double>(i), last ? step * 3.0 : step * 1.3,
                     Note(notes[i]), 0.0, gain);
    tone.decay = last ? step * 1.5 : step;
    sound.Add(tone);
    // A quiet sine an octave up (12 semitones) doubles each note and follows its timing and decay,
    // the longer last note included.
    sound.Add(Decaying(Blip(Wave::Sine, tone.start, tone.length, Note(notes[i] + 12), 0.0, gain * 0.3),
                       tone.decay));
  }
}

// A blast: a low thump under a wash of noise whose brightness falls away.
void Blast(Sound& sound, double length, double brightness) {
  // The wash and the thump scale with `length`, while the opening crack stays at 0.05 s, so a long
  // blast still starts sharply.
  sound.Add(Decaying(Noise(0.0, length, brightness, 150.0, 0.9), length / 3.0));
  sound.Add(Decaying(Blip(Wave::Sine, 0.0, length * 0.7, 110.0, 35.0, 0.8), length / 4.0));
  sound.Add(Decaying(Noise(0.0, 0.05, 6000.0, 0.0, 0.5), 0.02));
}

// A metallic hit: a clank of noise and two clashing tones.
void Clank(Sound& sound, double start, double freq, double gain = 0.4) {
  sound.Add(Decaying(Noise(start, 0.08, 5000.0, 1500.0, gain), 0.03));
  // The two tones are 2.31 times apart, no simple ratio, so they clash instead of forming a chord:
  // 600 Hz sounds against 1386 Hz.
  sound.Add(Decaying(Blip(Wave::Square, start, 0.2, freq, freq * 0.9, gain * 0.5), 0.05));
  sound.Add(Decaying(Blip(Wave::Sine, start, 0.25, freq * 2.31, 0.0, gain * 0.4), 0.07));
}

// A rush of air, brightening as it goes when `rising`.
void Whoosh(Sound& sound, double start, double length, bool rising, double gain = 0.6) {
  Tone air = Noise(start, length, rising ? 400.0 : 3000.0, rising ? 3500.0 : 300.0, gain);
  // Attack and release are shares of the length, 0.4 and 0.5, so they fit a rush of any duration:
  // 0.2 s gets 0.08 in and 0.1 out.
  air.attack = length * 0.4;
  air.release = length * 0.5;
  sound.Add(air);
}

// ---- the heroes' voices

// A man's voice; a woman's is higher, with her formants raised.
struct Voice {
  double pitch;
  double formants;
};
constexpr Voice kMale{115.0, 1.0};
constexpr Voice kFemale{225.0, 1.17};

// A cry of one or more syllables, each given as (vowel, length, pitch factor
// at the start and at the end).
struct Part {
  Vowel vowel;
  double length;
  double from;
  double to;
};
// Syllables are laid end to end with a slight overlap, and their pitch factors multiply the
// voice's own pitch, so one list of parts serves a man and a woman alike.
void Cry(Sound& sound, const Voice& voice, const std::vector<Part>& parts, bool breathy = true) {
  double at = 0.0;
  for (const Part& part : parts) {
    Syllable syllable;
    syllable.vowel = part.vowel;
    syllable.start = at;
    syllable.length = part.length;
    syllable.pitch = voice.pitch * part.from;
    syllable.pitchEnd = voice.pitch * part.to;
    // Only the first syllable gets breath. The exact comparison holds because `at` starts at 0.0
    // and then grows by every part's length.
    syllable.breath = breathy && at == 0.0 ? 0.25 : 0.0;
    sound.Sing(syllable, voice.formants);
    // The next syllable starts 8% before this one ends, which joins them into one cry. Lengths
    // 0.16 and 0.26 put the second at 0.147, ending at 0.407.
    at += part.length * 0.92;
  }
}

// The heroes' own voices, one per hero type: type 5 is the woman of the team.
Voice HeroVoice(int index) {
  static constexpr double kPitch[] = {1.0, 0.85, 1.15, 0.75, 1.0, 1.05, 0.9, 1.2};
  const Voice base = index == 5 ? kFemale : kMale;
  // The index counts from 1, and 0 would read before the table. Type 4 gets 115 * 0.75 = 86.25 Hz,
  // type 5 gets 225 * 1.0 = 225 Hz. The formants stay those of the base voice, so only the pitch
  // tells the men apart.
  return {base.pitch * kPitch[(index - 1) % 8], base.formants};
}

// ---- the recipes

// Adds the item's tones to the sound it is given.
using Recipe = std::function<void(Sound&)>;

// `loopSeconds` both marks a loop and fixes its length. `volume` is not applied to the samples; it
// only travels to the container's entry.
struct Item {
  std::string name;
  Recipe make;
  float volume = 1.0f;
  double loopSeconds = 0.0;  // 0: a one-shot
};

// A tone that sounds all through a loop, without a rise or a fade.
Tone Held(Tone tone) {
  // Any rise or fade would be heard as a dip each time the loop comes round.
  tone.attack = 0.0;
  tone.release = 0.0;
  return tone;
}

std::vector<Item> EffectRecipes() {
  std::vector<Item> items;
  // The name becomes the item's id and its file name, so it must match what SoundItemIds or
  // OtherSoundItemIds returns, odd spellings included. Nothing here checks that.
  const auto add = [&](std::string name, Recipe make, float volume = 1.0f, double loopSeconds = 0.0) {
    items.push_back({std::move(name), std::move(make), volume, loopSeconds});
  };

  // The menus.
  add("ButtonClick", [=](Sound& s) {
    s.Add(Decaying(Blip(Wave::Square, 0.0, 0.05, 1300.0, 900.0, 0.5), 0.015));
    s.Add(Decaying(Blip(Wave::Sine, 0.0, 0.05, 2600.0, 0.0, 0.3), 0.01));
  });
  add("CloseBtClick",
      [=](Sound& s) { s.Add(Decaying(Blip(Wave::Square, 0.0, 0.08, 900.0, 450.0, 0.5), 0.03)); });
  add("UpgredeUi", [=](Sound& s) { Arpeggio(s, Wave::Triangle, {72, 76, 79}, 0.07); });
  add("UpgradeJijia", [=](Sound& s) {
    s.Add(Blip(Wave::Saw, 0.0, 0.35, 180.0, 720.0, 0.3));
    Clank(s, 0.0, 600.0);
    Clank(s, 0.3, 900.0);
  });
  add("UpgredeMidLevel", [=](Sound& s) { Arpeggio(s, Wave::Triangle, {72, 76, 79, 84}, 0.07); });
  add("UpgredeMaxLevel", [=](Sound& s) {
    Arpeggio(s, Wave::Square, {72, 76, 79, 84, 88}, 0.07, 0.25);
    // The last of the five notes starts at 4 * 0.07 = 0.28, so the bell enters while it rings.
    Bell(s, 0.35, Note(96), 0.4, 0.2);
  });
  add("CashMachine", [=](Sound& s) {
    s.Add(Decaying(Noise(0.0, 0.06, 4000.0, 0.0, 0.6), 0.02));
    Bell(s, 0.05, Note(96), 0.45, 0.4);
    Bell(s, 0.1, Note(100), 0.4, 0.3);
  });
  add("CoinCollision", [=](Sound& s) { Bell(s, 0.0, 1900.0, 0.2, 0.4); });
  add("Star", [=](Sound& s) {
    Tone sparkle = Blip(Wave::Sine, 0.0, 0.3, 1500.0, 3000.0, 0.4);
    sparkle.vibratoHz = 18.0;
    sparkle.vibratoDepth = 0.6;
    s.Add(Decaying(sparkle, 0.12));
    Bell(s, 0.08, Note(100), 0.22, 0.25);
  });
  add("CommonGift", [=](Sound& s) {
    Arpeggio(s, Wave::Sine, {79, 84, 88, 91}, 0.06, 0.35);
    Bell(s, 0.25, Note(103), 0.3, 0.2);
  });
  add("Turnplate",
      [=](Sound& s) { s.Add(Decaying(Blip(Wave::Square, 0.0, 0.03, 2000.0, 1400.0, 0.4), 0.008)); });

  // The end of a race.
  add("Win", [=](Sound& s) {
    Arpeggio(s, Wave::Square, {67, 72, 76, 79}, 0.11, 0.28);
    // The same tune twelve semitones lower and in step with the first, so a change to one line of
    // notes needs the same change in the other.
    Arpeggio(s, Wave::Triangle, {55, 60, 64, 67}, 0.11, 0.25);
  });
  add("WinCheer", [=](Sound& s) {
    Tone crowd = Noise(0.0, 0.9, 1400.0, 2200.0, 0.6);
    crowd.attack = 0.15;
    crowd.release = 0.45;
    crowd.tremoloHz = 9.0;
    s.Add(crowd);
    s.Add(Noise(0.0, 0.9, 900.0, 0.0, 0.3));
  });
  add("Lose", [=](Sound& s) {
    for (int i = 0; i < 3; ++i) {
      // The notes step down by semitones, 67, 66, 65. The first two last slightly longer than the
      // 0.22 spacing, so no gap opens; the third is longer, sliding on down to 62 with a wobble.
      Tone tone = Blip(Wave::Triangle, 0.22 * i, i == 2 ? 0.45 : 0.24, Note(67 - i), 0.0, 0.45);
      if (i == 2) {
        tone.freqEnd = Note(62);
        tone.vibratoHz = 6.0;
        tone.vibratoDepth = 0.3;
      }
      s.Add(tone);
    }
  });
  add("CompleteLevel", [=](Sound& s) {
    Arpeggio(s, Wave::Square, {60, 64, 67, 72, 76, 79}, 0.08, 0.25);
    Bell(s, 0.45, Note(84), 0.4, 0.3);
  });

  // Pickups.
  for (int i = 0; i < kCoinSoundCount; ++i) {
    // Each coin of a quick run a semitone above the last.
    const double freq = Note(83 + i);
    // CoinSoundId gives the same ids that SoundItemIds lists, so the two stay in step. Notes run
    // from 83 for Get0 to 97 for Get14; `freq` is copied into the recipe because the loop's
    // variable is gone when it runs.
    add(CoinSoundId(i), [=](Sound& s) {
      s.Add(Decaying(Blip(Wave::Square, 0.0, 0.05, freq, 0.0, 0.3), 0.03));
      s.Add(Decaying(Blip(Wave::Sine, 0.04, 0.09, freq * 1.5, 0.0, 0.45), 0.04));
    });
  }
  // Semitones above note 64 along a major scale, one per pickup. The array takes its size from
  // kPowerSoundCount, so raising that count without adding steps would leave zeros, repeating the
  // first pitch.
  static constexpr int kPowerSteps[kPowerSoundCount] = {0, 2, 4, 5, 7, 9};
  for (int i = 0; i < kPowerSoundCount; ++i) {
    const double freq = Note(64 + kPowerSteps[i]);
    add(PowerSoundId(i), [=](Sound& s) {
      s.Add(Blip(Wave::Triangle, 0.0, 0.16, freq, freq * 2.0, 0.5));
      s.Add(Decaying(Blip(Wave::Sine, 0.0, 0.16, freq * 2.0, freq * 4.0, 0.2), 0.08));
    });
  }
  add("GetCoin", [=](Sound& s) {
    s.Add(Decaying(Blip(Wave::Square, 0.0, 0.07, Note(83), 0.0, 0.3), 0.05));
    s.Add(Decaying(Blip(Wave::Square, 0.06, 0.2, Note(88), 0.0, 0.3), 0.08));
  });
  add("GetScore", [=](Sound& s) { Arpeggio(s, Wave::Square, {84, 88, 91}, 0.045, 0.25); });
  add("GetExp",
      [=](Sound& s) { s.Add(Vibrato(Blip(Wave::Sine, 0.0, 0.3, 600.0, 1800.0, 0.45), 25.0, 0.5)); });
  add("Magnet",
      [=](Sound& s) { s.Add(Vibrato(Blip(Wave::Triangle, 0.0, 0.45, 260.0, 520.0, 0.5), 14.0, 1.5)); });

  // Props and hits.
  add("Shield", [=](Sound& s) {
    s.Add(Tremolo(Blip(Wave::Triangle, 0.0, 0.45, 400.0, 1200.0, 0.45), 16.0));
    s.Add(Blip(Wave::Sine, 0.0, 0.45, 800.0, 2400.0, 0.2));
  });
  add("ShieldBroken", [=](Sound& s) {
    s.Add(Decaying(Noise(0.0, 0.35, 9000.0, 3000.0, 0.5), 0.08));
    // Four shards, 0.03 s apart, fall in pitch from 2400 through 2100 and 1800 to 1500 Hz.
    for (int i = 0; i < 4; ++i) Bell(s, 0.03 * i, 2400.0 - 300.0 * i, 0.25, 0.15);
  });
  add("Bang", [=](Sound& s) {
    s.Add(Decaying(Blip(Wave::Sine, 0.0, 0.22, 160.0, 55.0, 0.9), 0.07));
    s.Add(Decaying(Noise(0.0, 0.12, 2500.0, 400.0, 0.7), 0.03));
  });
  add("Bomb", [=](Sound& s) { Blast(s, 0.7, 2500.0); });
  add("HitBomb", [=](Sound& s) { Blast(s, 0.5, 3000.0); });
  add("Explosion", [=](Sound& s) { Blast(s, 0.9, 2000.0); });
  add("MissileExplode", [=](Sound& s) {
    Blast(s, 0.6, 3500.0);
    s.Add(Decaying(Blip(Wave::Square, 0.0, 0.1, 900.0, 200.0, 0.2), 0.04));
  });
  add("Shooting",
      [=](Sound& s) { s.Add(Decaying(Blip(Wave::Square, 0.0, 0.15, 1600.0, 300.0, 0.45), 0.06)); });
  add("ShellShoot", [=](Sound& s) {
    s.Add(Decaying(Blip(Wave::Sine, 0.0, 0.1, 220.0, 90.0, 0.8), 0.04));
    Whoosh(s, 0.03, 0.2, false, 0.4);
  });
  add("ShellHit", [=](Sound& s) {
    s.Add(Decaying(Noise(0.0, 0.1, 7000.0, 1000.0, 0.7), 0.025));
    Clank(s, 0.0, 700.0, 0.5);
  });
  add("FireBall", [=](Sound& s) {
    Tone roar = Noise(0.0, 0.5, 600.0, 2500.0, 0.7);
    roar.attack = 0.08;
    roar.release = 0.25;
    roar.tremoloHz = 23.0;
    s.Add(roar);
    s.Add(Blip(Wave::Sine, 0.0, 0.5, 200.0, 90.0, 0.4));
  });
  add("CuttleFish", [=](Sound& s) {
    s.Add(Decaying(Noise(0.0, 0.2, 1200.0, 300.0, 0.7), 0.06));
    s.Add(Vibrato(Blip(Wave::Sine, 0.05, 0.25, 500.0, 140.0, 0.5), 30.0, 2.0));
  });
  add("Mushroom",
      [=](Sound& s) { s.Add(Vibrato(Blip(Wave::Sine, 0.0, 0.35, 180.0, 640.0, 0.6), 12.0, 2.0)); });
  add("BananaSlip", [=](Sound& s) {
    s.Add(Vibrato(Blip(Wave::Sine, 0.0, 0.4, 1300.0, 280.0, 0.5), 7.0, 0.4));
    s.Add(Decaying(Noise(0.0, 0.15, 3000.0, 0.0, 0.2), 0.05));
  });
  add("Lighting", [=](Sound& s) {
    s.Add(Decaying(Noise(0.0, 0.5, 9000.0, 1500.0, 0.7), 0.12));
    s.Add(Tremolo(Blip(Wave::Saw, 0.0, 0.35, 3000.0, 150.0, 0.35), 40.0));
  });
  add("SpeedUp", [=](Sound& s) {
    s.Add(Blip(Wave::Saw, 0.0, 0.5, 200.0, 900.0, 0.3));
    Whoosh(s, 0.0, 0.5, true, 0.5);
  });
  add("FlyBoost", [=](Sound& s) {
    Whoosh(s, 0.0, 0.6, true, 0.8);
    s.Add(Blip(Wave::Saw, 0.0, 0.6, 90.0, 160.0, 0.25));
  });
  add("ShapeShift", [=](Sound& s) {
    s.Add(Blip(Wave::Saw, 0.0, 0.6, 110.0, 880.0, 0.3));
    s.Add(Tremolo(Blip(Wave::Triangle, 0.1, 0.5, 880.0, 1760.0, 0.25), 20.0));
    // Lands just before the sweeps end at 0.6, so the change closes on a hit.
    Clank(s, 0.55, 500.0, 0.4);
  });
  add("ChangeRobot", [=](Sound& s) {
    s.Add(Blip(Wave::Square, 0.0, 0.5, 150.0, 900.0, 0.25));
    Clank(s, 0.1, 600.0);
    Clank(s, 0.3, 750.0);
    Clank(s, 0.5, 450.0);
  });
  add("Transmit",
      [=](Sound& s) { s.Add(Vibrato(Blip(Wave::Square, 0.0, 0.45, 200.0, 2000.0, 0.3), 30.0, 1.0)); });
  add("Warming", [=](Sound& s) {
    // Two pitches alternate, each 0.14 s long on a 0.15 s grid; the short gap keeps the beeps
    // apart.
    for (int i = 0; i < 4; ++i)
      s.Add(Blip(Wave::Square, 0.15 * i, 0.14, i % 2 == 0 ? 880.0 : 660.0, 0.0, 0.4));
  });
  add("Stun", [=](Sound& s) {
    for (int i = 0; i < 3; ++i) {
      s.Add(Vibrato(Blip(Wave::Sine, 0.18 * i, 0.15, 2200.0, 2900.0, 0.35), 30.0, 1.0));
    }
  });

  // The cars and the robots.
  add("Jump", [=](Sound& s) { s.Add(Blip(Wave::Sine, 0.0, 0.15, 300.0, 750.0, 0.55)); });
  add("CarCrash", [=](Sound& s) {
    s.Add(Decaying(Noise(0.0, 0.45, 5000.0, 600.0, 0.8), 0.1));
    Clank(s, 0.0, 420.0, 0.5);
    Clank(s, 0.08, 610.0, 0.35);
    s.Add(Decaying(Blip(Wave::Sine, 0.0, 0.2, 120.0, 60.0, 0.7), 0.06));
  });
  add("CarCrashFly", [=](Sound& s) {
    s.Add(Decaying(Noise(0.0, 0.3, 5000.0, 800.0, 0.8), 0.08));
    Clank(s, 0.0, 500.0, 0.5);
    s.Add(Blip(Wave::Sine, 0.1, 0.55, 900.0, 250.0, 0.3));
    Whoosh(s, 0.1, 0.55, false, 0.35);
  });
  add("LeftFoot", [=](Sound& s) {
    s.Add(Decaying(Blip(Wave::Sine, 0.0, 0.15, 95.0, 50.0, 0.9), 0.05));
    Clank(s, 0.0, 380.0, 0.25);
  });
  add("RightFoot", [=](Sound& s) {
    s.Add(Decaying(Blip(Wave::Sine, 0.0, 0.15, 85.0, 45.0, 0.9), 0.05));
    Clank(s, 0.0, 340.0, 0.25);
  });
  add("Fuelout", [=](Sound& s) {
    for (int i = 0; i < 4; ++i) {
      // Each cough starts lower and quieter than the one before: 110, 95, 80, 65 Hz at gains of
      // 0.5, 0.4, 0.3, 0.2.
      s.Add(Decaying(Blip(Wave::Saw, 0.16 * i, 0.12, 110.0 - 15.0 * i, 70.0, 0.5 - 0.1 * i), 0.05));
      s.Add(Decaying(Noise(0.16 * i, 0.06, 1500.0, 0.0, 0.3), 0.02));
    }
  });
  // Engine hums and the drift's squeal loop: whole cycles in half a second.
  constexpr double kLoopSeconds = 0.5;
  // Both tones must complete whole cycles in the loop or its seam clicks. The lower one runs at
  // half of `freq`, so `freq` has to be a multiple of 4: 180 gives 90 and 45 cycles. The stutter
  // needs whole cycles too, and 12 Hz gives 6.
  const auto engine = [=](double freq, double stutter) {
    // The inner function outlives this call, so it copies `freq` and `stutter`; references to them
    // would dangle.
    return [=](Sound& s) {
      Tone body = Held(Blip(Wave::Saw, 0.0, kLoopSeconds, freq, 0.0, 0.4));
      body.lowpass = freq * 6.0;
      s.Add(body);
      Tone low = Held(Blip(Wave::Square, 0.0, kLoopSeconds, freq / 2.0, 0.0, 0.3));
      low.tremoloHz = stutter;
      low.lowpass = freq * 3.0;
      s.Add(low);
    };
  };
  add("Engine_Middle", engine(120.0, 0.0), 0.6f, kLoopSeconds);
  add("Engine_High", engine(180.0, 0.0), 0.6f, kLoopSeconds);
  add("Engine_Limiter", engine(220.0, 12.0), 0.6f, kLoopSeconds);
  const auto drifting = [=](Sound& s) {
    // The same seam rule holds here: 1100 Hz makes 550 cycles in the loop and the 8 Hz vibrato
    // makes 4.
    s.Add(Vibrato(Held(Blip(Wave::Sine, 0.0, kLoopSeconds, 1100.0, 0.0, 0.4)), 8.0, 0.5));
    s.Add(Held(Noise(0.0, kLoopSeconds, 2500.0, 0.0, 0.35)));
  };
  add("Drifting", drifting, 0.7f, kLoopSeconds);

  // The race's signals.
  add("CountDown", [=](Sound& s) { s.Add(Blip(Wave::Square, 0.0, 0.15, 880.0, 0.0, 0.45)); });
  add("StartGo", [=](Sound& s) {
    // Twice the 880 Hz of CountDown, an octave above it, so the start stands out from the beeps
    // that count down to it.
    Tone go = Blip(Wave::Square, 0.0, 0.4, 1760.0, 0.0, 0.45);
    go.decay = 0.3;
    s.Add(go);
  });
  add("LastLap", [=](Sound& s) {
    for (int i = 0; i < 3; ++i) Bell(s, 0.18 * i, Note(88), 0.35, 0.35);
  });

  // The heroes' voices.
  static constexpr Vowel kCries[][2] = {{Vowel::E, Vowel::A}, {Vowel::O, Vowel::A}, {Vowel::A, Vowel::I},
                                        {Vowel::U, Vowel::O}, {Vowel::E, Vowel::I}, {Vowel::A, Vowel::O},
                                        {Vowel::I, Vowel::A}, {Vowel::O, Vowel::E}};
  for (int i = 1; i <= 8; ++i) {
    const std::string name = "HeroVoice" + std::to_string(i);
    const Vowel first = kCries[i - 1][0];
    const Vowel second = kCries[i - 1][1];
    // The opening vowel pair comes from row i - 1 of the table, and HeroVoice(i) sets the pitch,
    // so each hero differs in both. The table needs one row per hero counted here.
    add(name, [=](Sound& s) { Cry(s, HeroVoice(i), {{first, 0.16, 1.0, 1.15}, {second, 0.26, 1.3, 0.9}}); });
  }
  for (int i = 1; i <= 5; ++i) {
    const std::string name = "HeroShow" + std::to_string(i);
    // Reuses the second vowel of the hero's own cry, so the show call resembles it.
    const Vowel vowel = kCries[i - 1][1];
    add(name, [=](Sound& s) {
      Cry(s, HeroVoice(i), {{Vowel::O, 0.12, 1.0, 1.2}, {vowel, 0.14, 1.2, 1.4}, {Vowel::A, 0.26, 1.5, 1.1}});
    });
  }
  for (int i = 1; i <= 5; ++i) {
    const std::string skill = "SkillVoice" + std::to_string(i);
    add(skill, [=](Sound& s) {
      Cry(s, HeroVoice(i), {{Vowel::A, 0.12, 1.1, 1.3}, {Vowel::I, 0.3, 1.5, 1.2}});
    });
    const std::string change = "ChangeVoice" + std::to_string(i);
    add(change, [=](Sound& s) {
      Cry(s, HeroVoice(i), {{Vowel::U, 0.14, 0.9, 1.0}, {Vowel::A, 0.32, 1.2, 0.8}});
      // A rising machine tone beneath the cry; both end at about 0.45 s.
      s.Add(Blip(Wave::Saw, 0.1, 0.35, 150.0, 600.0, 0.12));
    });
  }
  add("ExtraVoice1", [=](Sound& s) {
    Cry(s, kMale, {{Vowel::O, 0.14, 1.0, 1.1}, {Vowel::E, 0.14, 1.1, 1.25}, {Vowel::A, 0.22, 1.3, 1.0}});
  });
  // One long syllable that sinks from 115 * 1.3 = 149.5 Hz to 69 Hz.
  add("HeroDeath", [=](Sound& s) { Cry(s, kMale, {{Vowel::A, 0.5, 1.3, 0.6}}); });
  // The three cries that have a woman's voice beside the man's.
  for (const bool female : {false, true}) {
    const Voice voice = female ? kFemale : kMale;
    // VoiceSoundId adds "Male" or "Female" to the member's name, so both items are made under the
    // ids the game asks for.
    const std::string fly = VoiceSoundId(SoundName::Fly, female);
    add(fly, [=](Sound& s) {
      Cry(s, voice, {{Vowel::E, 0.12, 1.0, 1.2}, {Vowel::I, 0.26, 1.4, 1.6}});
      Whoosh(s, 0.0, 0.4, true, 0.2);
    });
    const std::string jump = VoiceSoundId(SoundName::SecondJump, female);
    add(jump, [=](Sound& s) { Cry(s, voice, {{Vowel::A, 0.1, 1.1, 1.3}, {Vowel::A, 0.2, 1.4, 1.2}}); });
    const std::string exert = VoiceSoundId(SoundName::Exert, female);
    add(exert, [=](Sound& s) {
      Cry(s, voice, {{Vowel::U, 0.1, 0.9, 1.0}, {Vowel::A, 0.22, 1.05, 0.85}}, false);
    });
  }
  return items;
}

// ---- music

// A chord's notes as MIDI numbers (root first).
using Chord = std::vector<int>;

// One bar's worth of a simple band: bass, chords, a lead and drums, over
// `bars` bars of four beats, as a seamless loop.
struct Song {
  std::string name;
  double tempo;               // beats per minute
  std::vector<Chord> chords;  // one per bar
  std::vector<int> lead;      // one note per eighth, 0 = rest
  bool driving;               // eighth-note bass and hats on every eighth
};

// Four beats to a bar: 2 s at tempo 120, 1.6 s at 150. Play places its notes by this and
// MusicRecipes sizes the loop by it, so the two agree.
double BarSeconds(const Song& song) {
  return 4.0 * 60.0 / song.tempo;
}

// The chords set how long the song lasts. The lead is placed on its own count of eighths, so it
// needs eight entries per bar, 32 for four bars, to fill the loop exactly.
void Play(const Song& song, Sound& s) {
  const double beat = 60.0 / song.tempo;
  const double eighth = beat / 2.0;
  const double bar = BarSeconds(song);
  for (std::size_t b = 0; b < song.chords.size(); ++b) {
    const Chord& chord = song.chords[b];
    const double at = bar * static_cast<double>(b);
    // Pads: the chord held softly through the bar.
    for (const int note : chord) {
      Tone pad = Blip(Wave::Triangle, at, bar, Note(note), 0.0, 0.08);
      pad.attack = 0.08;
      pad.release = 0.15;
      s.Add(pad);
    }
    // Bass: the root, on the beats or on every eighth.
    const int steps = song.driving ? 8 : 4;
    const double step = bar / steps;
    for (int i = 0; i < steps; ++i) {
      // Two octaves below the chord's first note, so a chord may not be empty. When driving, odd
      // eighths jump up an octave: root 57 alternates between 33 and 45.
      const int note = chord[0] - 24 + ((song.driving && i % 2 == 1) ? 12 : 0);
      Tone bass = Blip(Wave::Square, at + step * i, step * 0.9, Note(note), 0.0, 0.18);
      bass.duty = 0.3;
      bass.decay = step * 0.8;
      bass.lowpass = 900.0;
      s.Add(bass);
    }
    // Drums: kick on one and three, snare on two and four, hats between.
    for (int i = 0; i < 4; ++i) {
      const double t = at + beat * i;
      if (i % 2 == 0) s.Add(Decaying(Blip(Wave::Sine, t, 0.18, 140.0, 45.0, 0.6), 0.06));
      if (i % 2 == 1) s.Add(Decaying(Noise(t, 0.15, 4500.0, 0.0, 0.35), 0.04));
    }
    for (int i = 0; i < 8; ++i) {
      // The calm song keeps only the hats that fall between beats.
      if (!song.driving && i % 2 == 0) continue;
      s.Add(Decaying(Noise(at + eighth * i, 0.04, 9000.0, 0.0, 0.12), 0.01));
    }
  }
  // The lead, an eighth per step.
  for (std::size_t i = 0; i < song.lead.size(); ++i) {
    // A rest adds nothing but still takes up its eighth, because the start time comes from the
    // index.
    if (song.lead[i] == 0) continue;
    Tone lead = Blip(song.driving ? Wave::Square : Wave::Sine, eighth * static_cast<double>(i), eighth * 0.95,
                     Note(song.lead[i]), 0.0, song.driving ? 0.12 : 0.2);
    lead.duty = 0.25;
    lead.decay = eighth * 1.2;
    s.Add(Vibrato(lead, 5.0, 0.1));
  }
}

std::vector<Item> MusicRecipes() {
  // The menu: calm, C - Am - F - G.
  const Song menu{std::string(MusicNameName(MusicName::UIBackground)),
                  120.0,
                  {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}},
                  {72, 0, 76, 0, 79, 0, 76, 74, 72, 0, 69, 0, 72, 0, 76, 0,
                   69, 0, 72, 0, 77, 0, 76, 72, 74, 0, 71, 0, 67, 0, 0,  0},
                  false};
  // The race: driving, Am - F - C - G.
  const Song race{std::string(MusicNameName(MusicName::GameBackground)),
                  150.0,
                  {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}},
                  {81, 0, 81, 84, 81, 0, 79, 76, 77, 0, 77, 81, 77, 0, 76, 72,
                   76, 0, 76, 79, 84, 0, 79, 76, 74, 0, 74, 79, 83, 0, 86, 0},
                  true};
  std::vector<Item> items;
  // The recipe copies the song, as the list it loops over is gone when Make calls it. Four bars
  // give loops of 8 s for the menu and 6.4 s for the race.
  for (const Song& song : {menu, race})
    items.push_back({song.name, [song](Sound& s) { Play(song, s); }, 0.8f,
                     BarSeconds(song) * static_cast<double>(song.chords.size())});
  return items;
}

GeneratedSound Make(const Item& item, std::string_view category, std::string_view folder, Level level) {
  GeneratedSound sound;
  sound.name = item.name;
  sound.category = category;
  sound.file = std::string(folder) + "/" + item.name + ".wav";
  sound.volume = item.volume;
  sound.loop = item.loopSeconds > 0.0;
  Sound made = sound.loop ? Sound::Loop(item.name, item.loopSeconds) : Sound(item.name);
  // The tones have to be added before Finish, which turns them into samples at the level asked
  // for.
  item.make(made);
  sound.samples = made.Finish(level.peak, level.rms);
  return sound;
}

}  // namespace

std::vector<GeneratedSound> GenerateSounds() {
  std::vector<GeneratedSound> sounds;
  for (const Item& item : EffectRecipes())
    sounds.push_back(Make(item, kSoundCategory, "Sound", kEffectLevel));
  for (const Item& item : MusicRecipes()) sounds.push_back(Make(item, kMusicCategory, "Music", kMusicLevel));
  return sounds;
}

std::string AudioContainerText(const std::vector<GeneratedSound>& sounds) {
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  for (const GeneratedSound& sound : sounds) {
    // The ordered type keeps keys as they are inserted, where the plain one would sort them by
    // name; this keeps the text stable and readable.
    nlohmann::ordered_json entry;
    entry["Name"] = sound.name;
    entry["Category"] = sound.category;
    entry["File"] = sound.file;
    // In hundredths, so that 0.8 reads 0.8 and not the float's 0.800000011920929.
    entry["Volume"] = static_cast<double>(std::lround(sound.volume * 100.0f)) / 100.0;
    entry["Loop"] = sound.loop;
    items.push_back(std::move(entry));
  }
  nlohmann::ordered_json container;
  container["Items"] = std::move(items);
  return container.dump(2) + "\n";
}

std::vector<GeneratedFile> GenerateSoundFiles() {
  const std::vector<GeneratedSound> sounds = GenerateSounds();
  std::vector<GeneratedFile> files;
  for (const GeneratedSound& sound : sounds) {
    files.push_back({sound.file, engine::EncodeWav(sound.samples, synth::kSampleRate)});
  }
  // The container goes last, so WriteSoundFiles writes it after every sound it lists.
  files.push_back({std::string(kAudioContainer) + ".json", AudioContainerText(sounds)});
  return files;
}

std::vector<GeneratedFile> WriteSoundFiles(const std::filesystem::path& root) {
  std::vector<GeneratedFile> files = GenerateSoundFiles();
  for (const GeneratedFile& file : files) engine::WriteFileAtomic(root / file.path, file.bytes);
  return files;
}

}  // namespace game
