// The window's cost: one rendered frame of a five-car race with its HUD at
// 1280x720 (the World's step included: logic, physics, UI frame, then the
// scene and the canvas drawn and finished), with the frame's draw calls and
// triangles as counters; and the time from nothing to the first frame shown
// (window, race scene, first draw); and the drawing of a frame alone; and a
// frame of the menu's garage over the main menu, two hero stages drawn in the
// canvas. Needs a display: without one it says so and measures nothing.
#include "engine/window/gl_library.h"

#include <filesystem>
#include <iostream>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/world.h"
#include "engine/window/front_end.h"
#include "engine/window/scene_renderer.h"
#include "game/race/car_manager.h"
#include "game/raceflow/game_data.h"
#include "game/scenes/headless_race.h"

namespace {

// Shipped level 5: the player and four opponents.
constexpr int kLevel = 5;
constexpr int kHero = 101;
constexpr float kWarmUpSeconds = 10.0f;

void StartRace() {
  game::HeadlessRaceOptions options;
  options.level = kLevel;
  options.hero = kHero;
  options.seed = 3;
  game::StartHeadlessRace(options);
}

void BM_RenderedRaceFrame(benchmark::State& state) {
  engine::FrontEnd window({1280, 720, false, "bench"});
  StartRace();
  engine::World& world = engine::World::Instance();
  world.StepUntil([] { return !game::GameData::Instance->IsPause(); }, 1000);
  game::CarManager::Instance->totalPathLen = 1e9f;
  world.StepFrames(static_cast<int>(kWarmUpSeconds * static_cast<float>(world.TargetFrameRate())));
  int blurred = 0;
  int frames = 0;
  for (auto _ : state) {
    window.HandleEvents();
    world.StepFrame();
    window.Render();
    engine::gl::glFinish();
    blurred += window.Scene().BlurApplied() ? 1 : 0;
    ++frames;
  }
  state.counters["blurredShare"] = frames > 0 ? static_cast<double>(blurred) / frames : 0.0;
  state.counters["drawCalls"] = window.LastCounts().drawCalls;
  state.counters["triangles"] = static_cast<double>(window.LastCounts().triangles);
  world.Reset();
}
BENCHMARK(BM_RenderedRaceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The drawing alone: the same race frame drawn again and again, the World
// standing still; what the frame above spends beyond it is the step.
void BM_DrawnRaceFrame(benchmark::State& state) {
  engine::FrontEnd window({1280, 720, false, "bench"});
  StartRace();
  engine::World& world = engine::World::Instance();
  world.StepUntil([] { return !game::GameData::Instance->IsPause(); }, 1000);
  world.StepFrames(static_cast<int>(kWarmUpSeconds * static_cast<float>(world.TargetFrameRate())));
  for (auto _ : state) {
    window.Render();
    engine::gl::glFinish();
  }
  state.counters["drawCalls"] = window.LastCounts().drawCalls;
  state.counters["triangles"] = static_cast<double>(window.LastCounts().triangles);
  world.Reset();
}
BENCHMARK(BM_DrawnRaceFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The garage open over the main menu: the canvas with two 3D hero stages
// (the garage's and, under its mask, the main menu's), each robot turning
// through its showcases.
void BM_RenderedGarageFrame(benchmark::State& state) {
  engine::FrontEnd window({1280, 720, false, "bench"});
  game::OpenMenuAtStart(3);
  engine::World& world = engine::World::Instance();
  world.StepFrames(30);
  game::OpenMenuScreen(game::UISceneModuleType::CharacterDetail);
  for (auto _ : state) {
    window.HandleEvents();
    world.StepFrame();
    window.Render();
    engine::gl::glFinish();
  }
  state.counters["drawCalls"] = window.LastCounts().drawCalls;
  state.counters["triangles"] = static_cast<double>(window.LastCounts().triangles);
  world.Reset();
}
BENCHMARK(BM_RenderedGarageFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    engine::FrontEnd window({1280, 720, false, "bench"});
    StartRace();
    window.HandleEvents();
    engine::World::Instance().StepFrame();
    window.Render();
    window.Present();
    engine::gl::glFinish();
    state.PauseTiming();
    engine::World::Instance().Reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (!engine::FrontEnd::DisplayAvailable()) {
    std::cout << "window_bench: no display here (DISPLAY is not set): nothing measured\n";
    return 0;
  }
  engine::SetLogToStderr(false);
  engine::SetAssetsRoot(MECHAKART_SOURCE_ASSETS);
  engine::SetWritableFolder(std::filesystem::temp_directory_path() / "mechakart-window-bench");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
