// The road look-up that every car and prop makes several times per physics
// step, against a bare std::upper_bound over the same length table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/track/road_path_manager.h"
#include "game/track/road_sampling.h"

namespace {

using engine::Vector3;

constexpr int kControlPoints = 19;  // 100 x (19 + 1) + 1 = 2001 samples
constexpr std::size_t kQueries = 4096;

struct Road {
  engine::GameObject* object = nullptr;
  game::RoadPathManager* manager = nullptr;
  std::vector<float> lens;     // distances along the first lap
  std::vector<float> laps;     // distances over three laps
  std::vector<float> offsets;  // lanes of the whole road
};

Road& BenchRoad() {
  static Road road = [] {
    Road r;
    std::vector<Vector3> points;
    for (int i = 0; i < kControlPoints; ++i) {
      const float a = 2.0f * engine::kPi * static_cast<float>(i) / kControlPoints;
      points.emplace_back(420.0f * std::sin(a) + 60.0f * std::sin(3 * a), 20.0f * std::sin(2 * a),
                          260.0f * std::cos(a));
    }
    r.object = engine::GameObject::Create("RoadPathManager");
    r.object->SetActive(false);
    r.manager = r.object->AddComponent<game::RoadPathManager>();
    r.manager->smoothPointList = game::SampleCatmullRomLoop(game::CloseLoop(points));
    r.manager->CalPahtLen();
    engine::Random::Seed(11);
    for (std::size_t i = 0; i < kQueries; ++i) {
      r.lens.push_back(engine::Random::Range(0.0f, r.manager->pathLen));
      r.laps.push_back(engine::Random::Range(0.0f, 3.0f * r.manager->pathLen));
      r.offsets.push_back(engine::Random::Range(-18.0f, 18.0f));
    }
    return r;
  }();
  return road;
}

void BM_GetPointByLen(benchmark::State& state) {
  Road& road = BenchRoad();
  const game::RoadPathManager& manager = *road.manager;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(manager.GetPointByLen(road.lens[i], road.offsets[i]));
    i = (i + 1) & (kQueries - 1);
  }
  state.counters["samples"] = static_cast<double>(manager.smoothPointList.size());
}
BENCHMARK(BM_GetPointByLen);

// Cars several laps into a race: the wrap-around runs too.
void BM_GetPointByLenThreeLaps(benchmark::State& state) {
  Road& road = BenchRoad();
  const game::RoadPathManager& manager = *road.manager;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(manager.GetPointByLen(road.laps[i], road.offsets[i]));
    i = (i + 1) & (kQueries - 1);
  }
}
BENCHMARK(BM_GetPointByLenThreeLaps);

// A car's pair of points (its lane and the centre line) as it drives along
// the loop: two plain look-ups, then one that keeps its hint.
constexpr float kStepLen = 0.9f;  // 45 units per second at 50 steps per second

void BM_PointPairAlongTheLoop(benchmark::State& state) {
  Road& road = BenchRoad();
  const game::RoadPathManager& manager = *road.manager;
  float len = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(manager.GetPointByLen(len, 0.0f));
    benchmark::DoNotOptimize(manager.GetPointByLen(len, -9.0f));
    len = len > 3.0f * manager.pathLen ? 0.0f : len + kStepLen;
  }
}
BENCHMARK(BM_PointPairAlongTheLoop);

void BM_HintedPointPairAlongTheLoop(benchmark::State& state) {
  Road& road = BenchRoad();
  const game::RoadPathManager& manager = *road.manager;
  game::PathHint hint;
  float len = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(manager.GetPointsByLen(len, -9.0f, hint));
    len = len > 3.0f * manager.pathLen ? 0.0f : len + kStepLen;
  }
}
BENCHMARK(BM_HintedPointPairAlongTheLoop);

// The floor: finding the segment alone, with the standard library.
void BM_UpperBoundOnly(benchmark::State& state) {
  Road& road = BenchRoad();
  const std::vector<float>& table = road.manager->pointLenInPath;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::upper_bound(table.begin(), table.end(), road.lens[i]));
    i = (i + 1) & (kQueries - 1);
  }
}
BENCHMARK(BM_UpperBoundOnly);

}  // namespace

BENCHMARK_MAIN();
