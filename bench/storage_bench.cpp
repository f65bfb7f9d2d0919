#include <benchmark/benchmark.h>

#include "engine/core/settings.h"

// The settings store is read freely by menus and at race start.
static void BM_SettingsGetInt(benchmark::State& state) {
  auto& settings = engine::Settings::Instance();
  settings.SetInt("BenchKey", 3);
  for (auto _ : state) benchmark::DoNotOptimize(settings.GetInt("BenchKey"));
}
BENCHMARK(BM_SettingsGetInt);

BENCHMARK_MAIN();
