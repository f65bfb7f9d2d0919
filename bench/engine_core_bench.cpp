// Frame-loop costs of the engine core: per-frame dispatch, sequence resumes
// and warm pool reuse. The "allocs" counter counts heap allocations per
// iteration (operator new is replaced in this program to count them).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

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

}  // namespace

BENCHMARK_MAIN();
