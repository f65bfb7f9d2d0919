// Race throughput: whole headless races, one per mode with a full field (a
// dual meet has two cars by its rule), driven by the autopilot as in
// `mechakart race`, and the same on the sloped roads (a level on the hill,
// road 3, and the endless mode on the hill and on the coast, road 4), where
// the cars run pitched and banked over the road's triangles. Reports the road
// raced, simulated seconds per wall second, the peak resident memory and the
// allocations per frame of a race under way.
//
// A plain program rather than Google Benchmark cases: a race is one long run,
// not a loop of small steps. Given --benchmark_min_time (as `./mk bench
// --smoke` does) it runs one short race only.
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "game/audio/audio_manger.h"
#include "game/profile/player_data.h"
#include "game/scenes/headless_race.h"
#include "game/track/road_path_manager.h"

#include "bench/allocation_counter.h"

namespace {

// Seeds whose endless race is drawn on the flat oval (road 1), the hill
// (road 3) and the coast (road 4); the table's column "road" shows it.
constexpr uint64_t kFlatEndlessSeed = 7;
constexpr uint64_t kHillEndlessSeed = 5;
constexpr uint64_t kCoastEndlessSeed = 1;

struct RaceCase {
  const char* name;
  game::HeadlessRaceOptions options;
};

game::HeadlessRaceOptions Level(int level, int hero) {
  game::HeadlessRaceOptions options;
  options.level = level;
  options.hero = hero;
  options.seed = 7;
  return options;
}

// The seed also draws the endless mode's road.
game::HeadlessRaceOptions Endless(int hero, float maxSeconds, uint64_t seed) {
  game::HeadlessRaceOptions options;
  options.endless = true;
  options.hero = hero;
  options.seed = seed;
  // A good driver outlasts every allowance; ten minutes of it is plenty.
  options.maxSeconds = maxSeconds;
  return options;
}

struct Run {
  game::HeadlessRaceResult result;
  int road = 0;  // the RoadData row raced
  double wallSeconds = 0.0;
  // Processor time: the same figure less what other programs on a busy
  // machine take from it.
  double cpuSeconds = 0.0;
  int64_t allocations = 0;
};

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

Run Race(const game::HeadlessRaceOptions& options) {
  // The sound manager keeps every request; a fresh list per race.
  game::AudioManger::ResetForTesting();
  const int64_t allocationsBefore = bench::AllocationCount();
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = CpuSeconds();
  Run run;
  game::HeadlessRaceEvents events;
  events.onStart = [&run](const game::HeadlessRaceResult&) {
    if (const game::RoadPathManager* road = game::RoadPathManager::Instance) run.road = road->pathId;
  };
  run.result = game::RunHeadlessRace(options, events);
  run.cpuSeconds = CpuSeconds() - cpuStart;
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.allocations = bench::AllocationCount() - allocationsBefore;
  return run;
}

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The allocations of a race under way: the same race run to two caps, the
// difference shared over the extra frames (loading and set-up cancel out).
double AllocationsPerRacingFrame() {
  game::HeadlessRaceOptions shortRace = Level(9, 503);
  shortRace.maxSeconds = 20.0f;
  game::HeadlessRaceOptions longerRace = shortRace;
  longerRace.maxSeconds = 40.0f;
  const Run first = Race(shortRace);
  const Run second = Race(longerRace);
  const int64_t frames = second.result.frames - first.result.frames;
  return frames > 0
             ? static_cast<double>(second.allocations - first.allocations) / static_cast<double>(frames)
             : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
  bool smoke = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--benchmark_min_time")) {
      smoke = true;
    } else if (arg == "--help" || arg == "-h") {
      fmt::print(
          "race_throughput_bench: plays whole headless races, one per mode, and reports\n"
          "simulated seconds per wall second, peak resident memory and allocations per frame.\n"
          "  --benchmark_min_time=...  run one short race only (a smoke test)\n");
      return 0;
    } else {
      fmt::print(stderr, "race_throughput_bench: unknown argument {} (see --help)\n", arg);
      return 2;
    }
  }

  engine::SetLogToStderr(false);
  if (!std::getenv("MECHAKART_DATA_DIR")) engine::SetAssetsRoot(MECHAKART_SOURCE_ASSETS);
  // A scratch save folder: the races read a default profile and save it there.
  const std::filesystem::path saves =
      std::filesystem::temp_directory_path() / fmt::format("mechakart_race_throughput_{}", getpid());
  engine::SetWritableFolder(saves);

  try {
    if (smoke) {
      game::HeadlessRaceOptions options = Level(1, 101);
      options.maxSeconds = 5.0f;
      const Run run = Race(options);
      fmt::print("one race of {:.1f} simulated s in {:.3f} s\n", run.result.simulatedSeconds,
                 run.wallSeconds);
      std::filesystem::remove_all(saves);
      return 0;
    }

    // Hero 503 races every opponent type but its own, so each field is full
    // but level 13's, whose list has a hero of type 5 (504): it races three.
    const std::vector<RaceCase> cases = {
        {"Rank", Level(9, 503)},
        {"DualMeet", Level(3, 503)},
        {"Weedout", Level(6, 503)},
        {"LimitTime", Level(8, 503)},
        {"WuJing", Endless(503, 600.0f, kFlatEndlessSeed)},
        {"Rank", Level(13, 503)},
        {"WuJing", Endless(503, 600.0f, kHillEndlessSeed)},
        {"WuJing", Endless(503, 600.0f, kCoastEndlessSeed)},
    };
    // The first race of the process also reads every table; that is not racing.
    Race(Level(1, 101));
    fmt::print("{:<10} {:>5} {:>4} {:>4} {:>4} {:>11} {:>12} {:>8} {:>8} {:>8} {:>8}  {}\n", "mode", "level",
               "road", "hero", "cars", "race time s", "simulated s", "wall s", "x real", "cpu s", "x cpu",
               "outcome");
    double simulated = 0.0;
    double wall = 0.0;
    double cpu = 0.0;
    for (const RaceCase& race : cases) {
      const Run run = Race(race.options);
      const double seconds = run.result.simulatedSeconds;
      simulated += seconds;
      wall += run.wallSeconds;
      cpu += run.cpuSeconds;
      fmt::print(
          "{:<10} {:>5} {:>4} {:>4} {:>4} {:>11.1f} {:>12.1f} {:>8.3f} {:>8.0f} {:>8.3f} {:>8.0f}  {}\n",
          race.name, run.result.level, run.road, run.result.hero, run.result.cars.size(), run.result.raceTime,
          seconds, run.wallSeconds, seconds / run.wallSeconds, run.cpuSeconds, seconds / run.cpuSeconds,
          run.result.outcome);
    }
    fmt::print("{:<10} {:>5} {:>4} {:>4} {:>4} {:>11} {:>12.1f} {:>8.3f} {:>8.0f} {:>8.3f} {:>8.0f}\n", "all",
               "", "", "", "", "", simulated, wall, simulated / wall, cpu, simulated / cpu);
    fmt::print("allocations per frame of a race under way: {:.2f}\n", AllocationsPerRacingFrame());
    fmt::print("peak resident memory: {:.1f} MB\n", PeakResidentMegabytes());
  } catch (const std::exception& error) {
    fmt::print(stderr, "race_throughput_bench: {}\n", error.what());
    std::filesystem::remove_all(saves);
    return 1;
  }
  std::filesystem::remove_all(saves);
  return 0;
}
