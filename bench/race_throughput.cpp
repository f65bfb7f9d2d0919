// Race throughput: whole headless races, one per mode with a full field (a
// dual meet has two cars by its rule), driven by the autopilot as in
// `mechakart race`, and the same on the sloped roads (a level on the hill,
// road 3, and the endless mode on the hill, on the coast, road 4, and on the
// figure eight, road 5, whose second pass runs over the first on a bridge),
// where the cars run pitched and banked over the road's triangles. Reports the road
// raced, simulated seconds per wall second, the peak resident memory and the
// allocations per frame of a race under way.
//
// Then each shipped level as a whole process, as a player's `mechakart race
// --level N --json` runs it (start-up, table loading, road building and the
// save included): simulated seconds per wall second and per processor second,
// and the process's peak resident memory.
//
// A plain program rather than Google Benchmark cases: a race is one long run,
// not a loop of small steps. Given --benchmark_min_time (as `./mk bench
// --smoke` does) it runs one short race only.
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "game/audio/audio_manger.h"
#include "game/data/cell.h"
#include "game/data/game_level_data.h"
#include "game/profile/player_data.h"
#include "game/scenes/headless_race.h"
#include "game/track/road_path_manager.h"

#include "bench/allocation_counter.h"

namespace {

// Seeds whose endless race is drawn on the flat oval (road 1), the hill
// (road 3), the coast (road 4) and the figure eight (road 5, the endless
// table's last row); the table's column "road" shows it.
constexpr uint64_t kFlatEndlessSeed = 6;
constexpr uint64_t kHillEndlessSeed = 2;
constexpr uint64_t kCoastEndlessSeed = 1;
constexpr uint64_t kBridgeEndlessSeed = 3;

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

// One `mechakart race --level N --seed 1 --json` process with its own save
// folder: what it printed, its wall time, its processor time (user and
// system) and its peak resident memory.
struct ProcessRun {
  std::string output;
  double wallSeconds = 0.0;
  double cpuSeconds = 0.0;
  double peakMegabytes = 0.0;
};

ProcessRun RaceProcess(int level, const std::filesystem::path& saves) {
  std::filesystem::create_directories(saves);
  const std::string dataDir =
      std::getenv("MECHAKART_DATA_DIR") ? std::getenv("MECHAKART_DATA_DIR") : MECHAKART_SOURCE_ASSETS;
  const std::string saveDir = saves.string();
  const std::string levelText = std::to_string(level);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("cannot make a pipe for the race process");
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot start the race process");
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execl(MECHAKART_APP_BINARY, MECHAKART_APP_BINARY, "--data-dir", dataDir.c_str(), "--save-dir",
          saveDir.c_str(), "race", "--level", levelText.c_str(), "--seed", "1", "--json",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  ProcessRun run;
  char buffer[4096];
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
    if (got < 0) {
      if (errno == EINTR) continue;
      break;
    }
    run.output.append(buffer, static_cast<size_t>(got));
  }
  close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(fmt::format("mechakart race --level {} failed", level));
  }
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return run;
}

// The number after `"key": ` in the race's JSON summary.
std::optional<double> JsonNumber(const std::string& json, std::string_view key) {
  const std::string quoted = fmt::format("\"{}\":", key);
  const size_t at = json.find(quoted);
  if (at == std::string::npos) return std::nullopt;
  return std::strtod(json.c_str() + at + quoted.size(), nullptr);
}

// The shipped campaign levels, by the level table (read by an earlier race).
std::vector<int> ShippedLevels() {
  std::vector<int> levels;
  for (const game::TableRow& row : game::GameLevelData::Instance().Text().Rows()) {
    if (const auto id = game::cell::ParseInt(row.id)) levels.push_back(*id);
  }
  return levels;
}

void ReportLevelProcesses(const std::filesystem::path& saves) {
  fmt::print("\nwhole processes, `mechakart race --level N --seed 1 --json`:\n");
  fmt::print("{:>5} {:>11} {:>8} {:>8} {:>8} {:>8} {:>8}\n", "level", "race time s", "wall s", "x real",
             "cpu s", "x cpu", "peak MB");
  double simulated = 0.0;
  double wall = 0.0;
  double cpu = 0.0;
  double peak = 0.0;
  for (const int level : ShippedLevels()) {
    const ProcessRun run = RaceProcess(level, saves / fmt::format("level{}", level));
    const double seconds = JsonNumber(run.output, "raceTime").value_or(0.0);
    simulated += seconds;
    wall += run.wallSeconds;
    cpu += run.cpuSeconds;
    peak = std::max(peak, run.peakMegabytes);
    fmt::print("{:>5} {:>11.1f} {:>8.3f} {:>8.0f} {:>8.3f} {:>8.0f} {:>8.1f}\n", level, seconds,
               run.wallSeconds, seconds / run.wallSeconds, run.cpuSeconds,
               run.cpuSeconds > 0 ? seconds / run.cpuSeconds : 0.0, run.peakMegabytes);
  }
  fmt::print("{:>5} {:>11.1f} {:>8.3f} {:>8.0f} {:>8.3f} {:>8.0f} {:>8.1f}\n", "all", simulated, wall,
             simulated / wall, cpu, cpu > 0 ? simulated / cpu : 0.0, peak);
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
          "simulated seconds per wall second, peak resident memory and allocations per frame;\n"
          "then every shipped level as a whole mechakart process: x real time and peak memory.\n"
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
        {"WuJing", Endless(503, 600.0f, kBridgeEndlessSeed)},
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
    ReportLevelProcesses(saves / "processes");
  } catch (const std::exception& error) {
    fmt::print(stderr, "race_throughput_bench: {}\n", error.what());
    std::filesystem::remove_all(saves);
    return 1;
  }
  std::filesystem::remove_all(saves);
  return 0;
}
