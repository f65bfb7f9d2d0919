// Race throughput: the physics step of one car on a real road loop.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "game/race/car_move.h"
#include "game/race/race_car_object.h"
#include "game/raceflow/game_data.h"
#include "game/track/road_path_manager.h"
#include "game/track/road_sampling.h"

#include "bench/allocation_counter.h"

namespace {

// A rounded loop of twelve control points, sampled the way the race samples
// its roads (about 3.7 km, 1200 samples).
game::RoadPathManager* BuildRoad() {
  engine::GameObject* object = engine::GameObject::Create("Road");
  object->SetActive(false);  // built here, not from the tables
  auto* road = object->AddComponent<game::RoadPathManager>();
  std::vector<engine::Vector3> points;
  for (int i = 0; i < 12; ++i) {
    const float angle = 2.0f * engine::kPi * static_cast<float>(i) / 12.0f;
    const float radius = 600.0f + 80.0f * std::sin(3.0f * angle);
    points.emplace_back(radius * std::sin(angle), 4.0f * std::cos(2.0f * angle), radius * std::cos(angle));
  }
  points.push_back(points.front());
  road->origPointList = points;
  road->smoothPointList = game::SampleCatmullRomLoop(points);
  road->CalPahtLen();
  game::RoadPathManager::Instance = road;
  return road;
}

// A car object as the race scene builds it, started on the road.
game::CarMove* BuildCar(bool player) {
  using CarType = game::CarMove::CarType;
  engine::GameObject* object = game::CreateRaceCarObject(
      player ? "Player" : "Opponent", player ? CarType::PlayerCar : CarType::OpponentCar, 10.0f);
  auto* car = object->GetComponent<game::CarMove>();
  car->isPlayer = player;
  car->xOffset = -9.0f;
  car->maxSpeed = car->origMaxSpeed = 45.0f;
  car->StartRun();
  return car;
}

// Steering pattern of a busy driver: a lane change to one side, a pause, and
// back again, so drift, recovery and settling all take their share.
void Steer(game::CarMove& car, int64_t step) {
  const int64_t phase = step % 150;
  car.isTurnLeft = phase < 40;
  car.isTurnRight = phase >= 75 && phase < 115;
}

void RunCarSteps(benchmark::State& state, bool player, bool steering) {
  engine::SetLogToStderr(false);
  engine::World::Instance().Reset();
  auto* gameData = engine::GameObject::Create("GameData")->AddComponent<game::GameData>();
  gameData->SetIsPause(false);
  const game::RoadPathManager* road = BuildRoad();
  game::CarMove* car = BuildCar(player);

  // Warm up past the first drift, whose one-off sound request is not per-step work.
  int64_t step = 0;
  for (; step < 300; ++step) {
    if (steering) Steer(*car, step);
    car->FixedUpdate();
  }
  const int64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) {
    if (steering) Steer(*car, step);
    car->FixedUpdate();
    ++step;
    // Keeps distances to a few laps, as in a race.
    if (car->moveLen > road->pathLen * 4.0f) {
      car->moveLen -= road->pathLen * 3.0f;
      car->circleCount -= 3;
    }
  }
  benchmark::DoNotOptimize(car->moveLen);
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs/step"] = static_cast<double>(bench::AllocationCount() - allocationsBefore) /
                                  static_cast<double>(state.iterations());

  engine::World::Instance().Reset();
  game::RoadPathManager::Instance = nullptr;
}

void BM_CarStepCruise(benchmark::State& state) {
  RunCarSteps(state, false, false);
}
void BM_CarStepSteering(benchmark::State& state) {
  RunCarSteps(state, false, true);
}
void BM_PlayerCarStepSteering(benchmark::State& state) {
  RunCarSteps(state, true, true);
}

BENCHMARK(BM_CarStepCruise);
BENCHMARK(BM_CarStepSteering);
BENCHMARK(BM_PlayerCarStepSteering);

}  // namespace

BENCHMARK_MAIN();
