#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/audio/audio_system.h"
#include "engine/audio/sound_bank.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/world.h"
#include "game/audio/audio_manger.h"
#include "game/audio/sound_generator.h"
#include "game/audio/sound_items.h"
#include "game/profile/player_data.h"

namespace {

// The shipped assets and a scratch writable folder for the profile.
void UseShippedAssets() {
  static const bool done = [] {
    engine::SetAssetsRoot(MECHAKART_SOURCE_ASSETS);
    engine::SetWritableFolder(std::filesystem::temp_directory_path() / "mk-audio-bench");
    engine::SetLogToStderr(false);
    return true;
  }();
  benchmark::DoNotOptimize(done);
}

// Reading the container and every sound file's header: what each new world
// pays at its first sound.
void BM_LoadSoundBanks(benchmark::State& state) {
  UseShippedAssets();
  for (auto _ : state) benchmark::DoNotOptimize(engine::LoadSoundBank(game::kAudioContainer).items.size());
}
BENCHMARK(BM_LoadSoundBanks)->Unit(benchmark::kMicrosecond);

// One coin pickup through the manager's rules, with the copies it left
// ending as game time goes on.
void BM_PlayCoinPickup(benchmark::State& state) {
  UseShippedAssets();
  engine::World& world = engine::World::Instance();
  world.Reset();
  game::PlayerData::Instance();
  game::AudioManger* audio = game::AudioManger::Instance();
  for (auto _ : state) {
    audio->PlaySound(game::SoundName::Get);
    world.StepFrame(0.05);
  }
  world.Reset();
}
BENCHMARK(BM_PlayCoinPickup)->Unit(benchmark::kMicrosecond);

// Making every sound from its recipe (the generator's whole run without the writes).
void BM_GenerateSounds(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(game::GenerateSounds().size());
}
BENCHMARK(BM_GenerateSounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
