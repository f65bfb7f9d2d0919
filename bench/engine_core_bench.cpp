// Frame-loop costs of the engine core: per-frame dispatch, sequence resumes,
// warm pool reuse, and building and destroying a screen's object tree. The "allocs" counter counts heap
// allocations per iteration (operator new is replaced in this program to count them).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/pool.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"

#include "bench/allocation_counter.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Sequence;
using engine::World;

struct Ticker : Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};

// One frame with 1,000 components that override Update (and nothing else in
// the world): the whole StepFrame, so loop overhead is included.
void BM_UpdateDispatch1000(benchmark::State& state) {
  World& world = World::Instance();
  world.Reset();
  for (int i = 0; i < 1000; ++i) GameObject::Create("T")->AddComponent<Ticker>();
  world.StepFrame();  // Start them all
  const long before = bench::AllocationCount();
  for (auto _ : state) world.StepFrame();
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
  world.Reset();
}
BENCHMARK(BM_UpdateDispatch1000)->Unit(benchmark::kMicrosecond);

struct Waiter : Component {
  int resumes = 0;
  Sequence Loop() {
    for (;;) {
      co_await engine::WaitForNextFrame();
      ++resumes;
    }
  }
  void Start() override { StartSequence("Loop", Loop()); }
};

// 1,000 sequences waiting for the next frame: the time per frame divided by
// 1,000 (the inverse of items_per_second) is the cost of one resume with its
// share of the frame.
void BM_SequenceResume(benchmark::State& state) {
  World& world = World::Instance();
  world.Reset();
  for (int i = 0; i < 1000; ++i) GameObject::Create("W")->AddComponent<Waiter>();
  world.StepFrames(2);
  const long before = bench::AllocationCount();
  for (auto _ : state) world.StepFrame();
  state.SetItemsProcessed(state.iterations() * 1000);
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
  world.Reset();
}
BENCHMARK(BM_SequenceResume)->Unit(benchmark::kMicrosecond);

struct Glow : Component {
  int enables = 0;
  void OnEnable() override { ++enables; }
};

// Spawn and despawn one object of a warm pool (its object waits for reuse),
// under a parent that keeps a few siblings.
void BM_PoolSpawnDespawnWarm(benchmark::State& state) {
  World& world = World::Instance();
  world.Reset();
  engine::Templates::Register("BenchPool/Coin", [](GameObject& root) {
    GameObject::Create("Mesh", &root);
    root.AddComponent<Glow>();
  });
  engine::SpawnPool& pool = engine::PoolManager::Pools("BenchPool");
  pool.Preload("Coin", 64);
  GameObject* parent = GameObject::Create("Road");
  for (int i = 0; i < 8; ++i) pool.Spawn("Coin", parent);
  pool.Despawn(pool.Spawn("Coin", parent));  // grows the parent's child list once
  const long before = bench::AllocationCount();
  for (auto _ : state) {
    GameObject* coin = pool.Spawn("Coin", parent);
    benchmark::DoNotOptimize(coin);
    pool.Despawn(coin);
  }
  const long allocations = bench::AllocationCount() - before;
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  if (allocations != 0) state.SkipWithError("warm spawn/despawn allocated");
  world.Reset();
  world.ClearRegistrations();
}
BENCHMARK(BM_PoolSpawnDespawnWarm);

struct Caption : Component {
  std::string text = "Caption";
};

// A screen as the menu builds one: 8 rows of 6 widgets (a node with two
// components each) under a root, made from a template under an active
// canvas and destroyed at the end of the frame, as a scene load does. The
// time per object (the inverse of items_per_second) is what one object
// costs to make, enable and free.
constexpr int kRows = 8;
constexpr int kWidgetsPerRow = 6;
constexpr int kScreenObjects = 1 + kRows * (1 + kWidgetsPerRow);

void BM_ScreenBuildAndDestroy(benchmark::State& state) {
  World& world = World::Instance();
  world.Reset();
  engine::Templates::Register("BenchScreen", [](GameObject& root) {
    for (int row = 0; row < kRows; ++row) {
      GameObject* line = GameObject::Create("Row", &root);
      for (int i = 0; i < kWidgetsPerRow; ++i) {
        GameObject* widget = GameObject::Create("Widget", line);
        widget->AddComponent<Glow>();
        widget->AddComponent<Caption>();
      }
    }
  });
  GameObject* canvas = GameObject::Create("Canvas");
  for (auto _ : state) {
    GameObject* screen = engine::Templates::Instantiate("BenchScreen", canvas);
    benchmark::DoNotOptimize(screen);
    GameObject::Destroy(screen);
    world.StepFrame();
  }
  state.SetItemsProcessed(state.iterations() * kScreenObjects);
  world.Reset();
  world.ClearRegistrations();
}
BENCHMARK(BM_ScreenBuildAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
