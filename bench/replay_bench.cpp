// What recording and replaying cost: one whole headless race of shipped level
// 1 (seed 1, hero 101), as `mechakart race` runs it, with the autopilot alone,
// with every step's input recorded, and played back from that recording.
//   BM_RaceUnrecorded: the race as it is
//   BM_RaceRecorded:   the race with a step recorder (the input per fixed step)
//   BM_RaceReplayed:   the race driven from the recording
//   BM_RaceGhosted:    the race with the player's car's poses recorded for a
//                      ghost (RaceGhostRecorder), as every race in the window
//   BM_RecordingText:  writing the recording's text and reading it back
// Counters: fixed steps recorded per race, ghost poses per race.
#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/race_recording.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "game/scenes/headless_race.h"

namespace {

game::HeadlessRaceOptions LevelOne() {
  engine::SetLogToStderr(false);
  engine::SetAssetsRoot(MECHAKART_SOURCE_ASSETS);
  // The race saves the profile where the loading page does: into a folder of its own.
  static const std::filesystem::path saves = [] {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mechakart-replay-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
  }();
  engine::SetWritableFolder(saves);
  game::HeadlessRaceOptions options;
  options.level = 1;
  options.hero = 101;
  options.seed = 1;
  return options;
}

std::vector<game::RaceStepInput> Record() {
  game::HeadlessRaceOptions options = LevelOne();
  std::vector<game::RaceStepInput> steps;
  options.recordStep = [&steps](const game::RaceStepInput& step) { steps.push_back(step); };
  game::RunHeadlessRace(options);
  return steps;
}

void BM_RaceUnrecorded(benchmark::State& state) {
  const game::HeadlessRaceOptions options = LevelOne();
  for (auto _ : state) benchmark::DoNotOptimize(game::RunHeadlessRace(options).stateHash);
}

void BM_RaceRecorded(benchmark::State& state) {
  game::HeadlessRaceOptions options = LevelOne();
  std::vector<game::RaceStepInput> steps;
  steps.reserve(1 << 16);
  options.recordStep = [&steps](const game::RaceStepInput& step) { steps.push_back(step); };
  for (auto _ : state) {
    steps.clear();
    benchmark::DoNotOptimize(game::RunHeadlessRace(options).stateHash);
  }
  state.counters["steps"] = static_cast<double>(steps.size());
}

void BM_RaceReplayed(benchmark::State& state) {
  const std::vector<game::RaceStepInput> steps = Record();
  game::HeadlessRaceOptions options = LevelOne();
  options.replay = &steps;
  for (auto _ : state) benchmark::DoNotOptimize(game::RunHeadlessRace(options).stateHash);
  state.counters["steps"] = static_cast<double>(steps.size());
}

void BM_RaceGhosted(benchmark::State& state) {
  game::HeadlessRaceOptions options = LevelOne();
  game::RaceGhostRun run;
  options.ghost = &run;
  for (auto _ : state) {
    run = {};
    benchmark::DoNotOptimize(game::RunHeadlessRace(options).stateHash);
  }
  state.counters["poses"] = static_cast<double>(run.poses.size());
}

void BM_RecordingText(benchmark::State& state) {
  app::RaceRecording recording;
  recording.contentHash = std::string(64, '0');
  recording.level = 1;
  recording.hero = 101;
  recording.steps = Record();
  for (auto _ : state) {
    benchmark::DoNotOptimize(app::ReadRecordingText(app::WriteRecordingText(recording)).steps.size());
  }
  state.counters["steps"] = static_cast<double>(recording.steps.size());
}

BENCHMARK(BM_RaceUnrecorded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceRecorded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceReplayed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceGhosted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordingText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
