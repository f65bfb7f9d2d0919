// The game's own sounds: made the same, byte for byte, on every run; shipped
// exactly as made; and each a file the game plays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/sound_bank.h"
#include "engine/audio/wav_file.h"
#include "engine/core/files.h"
#include "game/audio/sound_generator.h"
#include "game/audio/sound_items.h"
#include "game/audio/sound_synth.h"
#include "tests/support/engine_sandbox.h"

namespace game::testing {
namespace {

// Three megabytes at most for every sound together.
constexpr std::size_t kShippedBytesLimit = 3'000'000;

TEST(SoundGenerator, MakesTheSameBytesEveryRun) {
  const std::vector<GeneratedFile> first = GenerateSoundFiles();
  const std::vector<GeneratedFile> second = GenerateSoundFiles();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].path, second[i].path);
    EXPECT_TRUE(first[i].bytes == second[i].bytes) << first[i].path;
  }
}

TEST(SoundGenerator, TheShippedSoundsAreItsOutput) {
  const std::filesystem::path shipped(MECHAKART_SOURCE_ASSETS);
  std::size_t total = 0;
  for (const GeneratedFile& file : GenerateSoundFiles()) {
    const auto bytes = engine::ReadFileBytes(shipped / file.path);
    ASSERT_TRUE(bytes.has_value()) << file.path
                                   << " is not shipped; run `mechakart sounds --generate assets`";
    EXPECT_TRUE(*bytes == file.bytes) << file.path
                                      << " differs from what the generator makes; run `mechakart sounds "
                                         "--generate assets`";
    total += bytes->size();
  }
  EXPECT_LT(total, kShippedBytesLimit);
}

TEST(SoundGenerator, EverySoundIsAMonoFileOfRealSoundThatTheBankLists) {
  test_support::EngineSandbox sandbox;
  const std::filesystem::path root = sandbox.UseEmptyAssets();
  const std::vector<GeneratedFile> files = WriteSoundFiles(root);
  std::set<std::string> names;
  for (const GeneratedSound& sound : GenerateSounds()) {
    SCOPED_TRACE(sound.name);
    names.insert(sound.name);
    const engine::WavSound wav = engine::ReadWav(root / sound.file);
    EXPECT_EQ(wav.info.channels, 1);
    EXPECT_EQ(wav.info.sampleRate, synth::kSampleRate);
    EXPECT_EQ(wav.samples, sound.samples);
    // As loud as the limits allow: at a peak of -1 dB (-3 dB for music) or at
    // a mean power of -12 dB (-16 dB), whichever comes first.
    const double peak = engine::PeakDecibels(wav.samples);
    double power = 0.0;
    for (const std::int16_t sample : wav.samples) power += static_cast<double>(sample) * sample;
    const double rms =
        10.0 * std::log10(power / static_cast<double>(wav.samples.size()) / (32768.0 * 32768.0));
    const bool music = sound.category == "Music";
    EXPECT_LE(peak, music ? -2.9 : -0.9);
    EXPECT_LE(rms, music ? -15.9 : -11.9);
    EXPECT_TRUE(peak > (music ? -3.1 : -1.1) || rms > (music ? -16.1 : -12.1)) << peak << " " << rms;
    if (!sound.loop) {
      // One-shots fade out rather than stop with a click.
      EXPECT_LT(std::abs(static_cast<int>(wav.samples.back())), 200);
    }
  }
  const engine::SoundBank bank = engine::LoadSoundBank(kAudioContainer);
  EXPECT_TRUE(bank.problems.empty());
  EXPECT_EQ(bank.items.size(), names.size());
  for (const auto& item : bank.items) EXPECT_TRUE(names.contains(item.name)) << item.name;
}

// Sign changes in the first `seconds` of a sound: twice its pitch per second
// for the plain tones the pickups start with.
int Crossings(const std::vector<std::int16_t>& samples, double seconds) {
  const auto count = static_cast<std::size_t>(seconds * synth::kSampleRate);
  int crossings = 0;
  for (std::size_t i = 1; i < count && i < samples.size(); ++i) {
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
  }
  return crossings;
}

TEST(SoundGenerator, ThePickupSeriesRiseInPitchStepByStep) {
  std::map<std::string, std::vector<std::int16_t>> made;
  for (GeneratedSound& sound : GenerateSounds()) made[sound.name] = std::move(sound.samples);
  const struct {
    std::string (*id)(int);
    int count;
  } series[] = {{CoinSoundId, kCoinSoundCount}, {PowerSoundId, kPowerSoundCount}};
  for (const auto& run : series) {
    int previous = 0;
    for (int i = 0; i < run.count; ++i) {
      const std::string id = run.id(i);
      SCOPED_TRACE(id);
      ASSERT_TRUE(made.contains(id));
      const int crossings = Crossings(made[id], 0.04);
      EXPECT_GT(crossings, previous);
      previous = crossings;
    }
  }
}

}  // namespace
}  // namespace game::testing
