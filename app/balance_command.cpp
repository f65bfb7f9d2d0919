// `mechakart balance`: the balance simulator. Races every chosen level with
// seeds 1 to N, the autopilot at the player's wheel at the chosen skill, on
// as many worker processes as asked (each race starts from the same copy of
// the profile, so the results do not depend on which worker ran what), and
// prints one row per level: win rate with its 95% interval against the
// level's designed band, mean place, race time, coins, stars and each
// mission's completion rate. Nothing in the save folder changes.
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/balance_stats.h"
#include "app/command.h"
#include "app/fastest_owned_hero.h"
#include "app/option_checks.h"
#include "app/scratch_save_folder.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "game/data/balance_band_data.h"
#include "game/data/game_level_data.h"
#include "game/data/model_data.h"
#include "game/profile/player_data.h"
#include "game/profile/profile_file.h"
#include "game/raceflow/race_time_text.h"
#include "game/scenes/headless_race.h"

namespace app {
namespace {

// Exit status of a run stopped by a BalanceError, be it a bad option or a worker that failed.
constexpr int kRefused = 2;
constexpr int kMaxSeeds = 100000;
// Each job costs a forked process and a pipe whose read end stays open in the simulator, so the
// number is bounded.
constexpr int kMaxJobs = 256;

// The defaults here are also the ones the help shows. A jobs value of 0 stands for one worker per
// online core and is resolved in RunBalance; the option itself starts at 1.
struct BalanceOptions {
  std::string levels = "all";
  int seeds = 20;
  std::string hero = "design";
  std::string skill = "average";
  int jobs = 0;
  bool json = false;
  bool csv = false;
};

// RunBalance catches this type and turns it into a message and kRefused, so anything meant to end
// the command that way has to be thrown as this type.
class BalanceError : public engine::EngineError {
 public:
  using engine::EngineError::EngineError;
};

// "all", or levels and ranges such as "1-40" or "1,4,7-9", each a level of
// the table; in the order given, without repeats.
std::vector<int> ParseLevels(const std::string& text, int levelCount) {
  if (text == "all") {
    std::vector<int> all;
    for (int level = 1; level <= levelCount; ++level) all.push_back(level);
    return all;
  }
  const std::string expected = fmt::format(
      "--levels: must be all, a level or a range of levels from 1 to {}, or several separated by commas "
      "(1-5,9)",
      levelCount);
  // The order of the text is kept and a level named twice is raced once: "3,1-4" gives 3, 1, 2, 4.
  // An empty text yields no part at all and is refused after the loop.
  std::vector<int> levels;
  std::stringstream parts(text);
  std::string part;
  while (std::getline(parts, part, ',')) {
    const size_t dash = part.find('-');
    // Without a dash the position is npos, so substr takes the whole part and the single level
    // serves as both ends of its range.
    const std::optional<int> first = ParseWholeNumber<int>(part.substr(0, dash));
    const std::optional<int> last =
        dash == std::string::npos ? first : ParseWholeNumber<int>(std::string_view(part).substr(dash + 1));
    // Checking the first against 1, the last against the table and the two against each other
    // bounds the whole range, so the loop below needs no check per level.
    if (!first || !last || *first < 1 || *last > levelCount || *first > *last) throw BalanceError(expected);
    for (int level = *first; level <= *last; ++level) {
      if (std::find(levels.begin(), levels.end(), level) == levels.end()) levels.push_back(level);
    }
  }
  if (levels.empty()) throw BalanceError(expected);
  return levels;
}

// Turns the option into one model id, once, in the simulator; the workers get the id with their
// tasks. It reads the profile, so RunBalance sets up its scratch save folder before calling it.
int ResolveHero(const std::string& text) {
  game::PlayerData& profile = game::PlayerData::Instance();
  if (text == "profile") return profile.GetSelectedModel();
  if (text == "best-owned") return FastestOwnedHero(profile);
  const std::optional<int> id = ParseWholeNumber<int>(text);
  // A line of 0 or less means that the hero table has no such id. Looking it up here refuses a
  // wrong id before a worker is started.
  if (!id || game::ModelData::Instance().Text().LineOf(std::to_string(*id)) <= 0) {
    throw BalanceError(
        fmt::format("--hero: must be a hero model id of the hero table (such as 203), profile or "
                    "best-owned; {} is none",
                    text));
  }
  return *id;
}

// One race to run. Its index in the task list is its identity: workers claim it by that index and
// send it back with the result.
struct Task {
  int level = 0;
  uint64_t seed = 0;
  int hero = 0;
};

// Processor time of the calling process, not wall time, so a worker that waits for a core is not
// charged for the wait. 2 s and 500000000 ns give 2.5.
double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One race on a fresh copy of the save folder, so that it starts from the
// profile as it is whatever raced before it in the same process.
BalanceRace RunOne(const Task& task, game::AutopilotSkill skill) {
  // Taken before the save folder is copied and the profile loaded, so the cost of a race includes
  // its preparation.
  const double cpuStart = ProcessCpuSeconds();
  ScratchSaveFolder scratch;
  // Must follow the scratch folder: the profile object outlives a race within the process, and
  // loading it again drops what the race before changed in it.
  game::PlayerData::Instance().InitData(game::kPlayerDataFileName);
  game::HeadlessRaceOptions options;
  options.level = task.level;
  options.hero = task.hero;
  options.seed = task.seed;
  options.skill = skill;
  // The table reads the result only: the race stops once it is decided.
  options.stopAtResult = true;
  options.hashState = false;
  const game::HeadlessRaceResult result = game::RunHeadlessRace(options);
  BalanceRace race;
  race.level = task.level;
  race.seed = task.seed;
  race.mode = result.mode;
  // The road comes from the level table rather than from the race's result. The win below is one
  // outcome out of several; whatever is not "won" counts as a loss.
  race.road = game::GameLevelData::Instance().GetRoadModelName(task.level);
  race.hero = result.hero;
  race.won = result.outcome == "won";
  race.place = result.finalPlace;
  race.raceTime = result.raceTime;
  race.coins = result.coins;
  race.stars = result.starCount;
  for (const game::HeadlessMission& mission : result.missions)
    race.missions.push_back({mission.id, mission.type, mission.complete});
  race.simulatedSeconds = result.simulatedSeconds;
  race.cpuSeconds = ProcessCpuSeconds() - cpuStart;
  return race;
}

// A race as one line between a worker and the simulator: the task's index,
// then the fields, tab-separated; doubles in full precision so that the
// summary does not depend on the worker that ran the race.
std::string RaceLine(size_t index, const BalanceRace& race) {
  // Missions are joined as id:type:complete with commas between, and fmt writes the bool as true
  // or false. The field goes last because it can be empty. The names sent must hold no tab or
  // newline, and mission types no comma, as those divide the line.
  std::string missions;
  for (const BalanceMission& mission : race.missions)
    missions +=
        fmt::format("{}{}:{}:{}", missions.empty() ? "" : ",", mission.id, mission.type, mission.complete);
  return fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{:.17g}\t{}\t{}\t{:.17g}\t{:.17g}\t{}\n", index,
                     race.level, race.seed, race.mode, race.road, race.hero, race.won ? 1 : 0, race.place,
                     race.raceTime, race.coins, race.stars, race.simulatedSeconds, race.cpuSeconds, missions);
}

// The reverse of RaceLine; the order of the fields here and there must change together. It expects
// the line without its newline, which RunTasks has cut off.
std::pair<size_t, BalanceRace> ParseRaceLine(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t')) fields.push_back(field);
  // getline reports no field after a trailing tab, so a race without missions splits into 13
  // fields; the empty fourteenth is put back before the count is checked.
  if (fields.size() == 13) fields.emplace_back();
  if (fields.size() != 14) throw BalanceError(fmt::format("a worker sent a line that is no race: {}", line));
  BalanceRace race;
  race.level = std::stoi(fields[1]);
  race.seed = std::stoull(fields[2]);
  race.mode = fields[3];
  race.road = fields[4];
  race.hero = std::stoi(fields[5]);
  race.won = fields[6] == "1";
  race.place = std::stoi(fields[7]);
  race.raceTime = std::stod(fields[8]);
  race.coins = std::stoi(fields[9]);
  race.stars = std::stoi(fields[10]);
  race.simulatedSeconds = std::stod(fields[11]);
  race.cpuSeconds = std::stod(fields[12]);
  std::stringstream missions(fields[13]);
  std::string mission;
  while (std::getline(missions, mission, ',')) {
    // Splitting at the first and the last colon leaves any colon in between to the type:
    // "12:time:goal:true" gives id 12, type "time:goal" and complete.
    const size_t first = mission.find(':');
    const size_t second = mission.rfind(':');
    race.missions.push_back({std::stoi(mission.substr(0, first)),
                             mission.substr(first + 1, second - first - 1),
                             mission.substr(second + 1) == "true"});
  }
  return {std::stoull(fields[0]), std::move(race)};
}

// A pipe may take just part of the text, so the rest is written again until none is left, and a
// call interrupted by a signal is repeated. On another failure the rest is dropped; RunTasks then
// finds the race missing.
void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text.remove_prefix(static_cast<size_t>(written));
  }
}

// The index of the next task to run, shared by the workers (a page mapped
// into every one of them), so that a worker that is done takes the next task
// and none waits on a slow one: the index the counter held.
using TaskCounter = std::atomic<size_t>;
// A lock-free atomic works on the shared memory itself, whereas one built on a lock could keep
// that lock in memory each process has for itself.
static_assert(TaskCounter::is_always_lock_free, "the task counter is shared between processes");

// A worker's life: the next task not taken yet, until there is none; a line
// per race, an "error" line and exit status 1 when a race cannot run.
[[noreturn]] void RunWorker(int fd, const std::vector<Task>& tasks, TaskCounter& next,
                            game::AutopilotSkill skill) {
  // The worker ends through _exit, so it never returns into the simulator's code it was forked
  // from, and the destructors of objects copied from the parent, such as the scratch folder of
  // RunBalance, do not run here.
  int status = 0;
  try {
    // fetch_add returns the old value and claims it in one step, so no two workers get the same
    // task. With 3 tasks and 2 workers, they take 0 and 1, the first one done takes 2, and the
    // values 3 and 4 end the two loops.
    for (size_t index; (index = next.fetch_add(1)) < tasks.size();)
      WriteAll(fd, RaceLine(index, RunOne(tasks[index], skill)));
  } catch (const std::exception& error) {
    std::string message = error.what();
    // The receiver splits at newlines, so a message of several lines would arrive as one error and
    // some lines that are no race.
    std::replace(message.begin(), message.end(), '\n', ' ');
    WriteAll(fd, "error\t" + message + "\n");
    status = 1;
  }
  ::close(fd);
  ::_exit(status);
}

// The progress bar on a terminal, redrawn at most ten times a second.
class Progress {
 public:
  // The bar goes to stderr and depends on stderr being a terminal, so it still shows when the
  // table on stdout is sent to a file, and it never mixes with the table.
  explicit Progress(size_t total) : total_(total), shown_(::isatty(STDERR_FILENO) == 1) {}

  void Update(size_t done) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    // The last race skips the time limit, so that the bar is drawn full even right after another
    // update.
    if (done < total_ && now - lastDrawn_ < std::chrono::milliseconds(100)) return;
    lastDrawn_ = now;
    constexpr size_t kWidth = 30;
    // Whole-number division rounds down: 7 of 20 races fill 7 * 30 / 20 = 10 of the 30 places.
    // With no races the bar counts as full, which avoids dividing by zero.
    const size_t filled = total_ == 0 ? kWidth : done * kWidth / total_;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    std::cerr << fmt::format("\rRacing [{}{}] {}/{} races, {:.0f} s", std::string(filled, '#'),
                             std::string(kWidth - filled, '-'), done, total_, seconds)
              << std::flush;
  }
  void Finish() {
    // Goes back to the start of the line and erases it, so that the table or an error message
    // begins on an empty line.
    if (shown_) std::cerr << "\r\033[K" << std::flush;
  }

 private:
  size_t total_;
  bool shown_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point lastDrawn_{};
};

// The simulator's side of one worker: the read end of its pipe, -1 once closed, and the text
// received that does not yet make a whole line.
struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::string pending;
};

// Runs every task on `jobs` worker processes; the races come back in task order.
std::vector<BalanceRace> RunTasks(const std::vector<Task>& tasks, int jobs, game::AutopilotSkill skill) {
  // Races arrive in the order they finish, so each goes into the slot of its task index; a slot
  // still empty at the end marks a race that never came.
  std::vector<std::optional<BalanceRace>> results(tasks.size());
  // There are never more workers than tasks: 3 tasks with 8 jobs start 3. No tasks start none, and
  // the loops below are then passed over.
  const size_t workerCount = std::min(tasks.size(), static_cast<size_t>(std::max(jobs, 1)));
  std::vector<Worker> workers;
  // The mapping must be shared and made before the forks. In ordinary memory each child would
  // count on its own copy from 0 and run every task.
  void* shared =
      ::mmap(nullptr, sizeof(TaskCounter), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED)
    throw BalanceError(fmt::format("cannot share the tasks between workers: {}", std::strerror(errno)));
  TaskCounter* next = new (shared) TaskCounter(0);
  const auto unmap =
      std::unique_ptr<void, void (*)(void*)>(shared, [](void* page) { ::munmap(page, sizeof(TaskCounter)); });
  // Text still in a buffer at the fork would be copied into the child, which could then print it a
  // second time.
  std::cout.flush();
  std::cerr.flush();
  for (size_t index = 0; index < workerCount; ++index) {
    int ends[2];
    if (::pipe(ends) != 0) throw BalanceError(fmt::format("cannot start a worker: {}", std::strerror(errno)));
    const pid_t pid = ::fork();
    if (pid < 0) throw BalanceError(fmt::format("cannot start a worker: {}", std::strerror(errno)));
    if (pid == 0) {
      ::close(ends[0]);
      // A child inherits the read ends of the workers started before it. It has no use for them,
      // and holding them would keep those pipes open after the simulator had closed its own ends.
      for (const Worker& other : workers) ::close(other.fd);
      RunWorker(ends[1], tasks, *next, skill);
    }
    ::close(ends[1]);
    // The simulator has dropped its write end by now, before the next fork, so no later worker
    // inherits it. That makes this worker the sole writer, and its exit shows up as end of file.
    workers.push_back({pid, ends[0], {}});
  }

  Progress progress(tasks.size());
  size_t done = 0;
  std::string failure;
  size_t open = workers.size();
  while (open > 0) {
    // Built anew each round because finished workers leave the list; polled[i] belongs to
    // workers[i] until the end of the round. There is no timeout, so the bar moves when results
    // arrive.
    std::vector<pollfd> polled;
    for (const Worker& worker : workers) polled.push_back({worker.fd, POLLIN, 0});
    if (::poll(polled.data(), polled.size(), -1) < 0) {
      if (errno == EINTR) continue;
      throw BalanceError(fmt::format("cannot hear from the workers: {}", std::strerror(errno)));
    }
    for (size_t index = 0; index < workers.size(); ++index) {
      Worker& worker = workers[index];
      // Any event is followed by a read, not POLLIN alone: a worker that has gone may raise just a
      // hang-up, and the read then returns 0 and closes it.
      if (worker.fd < 0 || polled[index].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = ::read(worker.fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        ::close(worker.fd);
        worker.fd = -1;
        --open;
        continue;
      }
      worker.pending.append(buffer, static_cast<size_t>(got));
      // One read may bring several lines or stop in the middle of one. Whole lines are taken off
      // the front, and a remainder waits in pending for the next read.
      for (size_t end; (end = worker.pending.find('\n')) != std::string::npos;) {
        const std::string line = worker.pending.substr(0, end);
        worker.pending.erase(0, end + 1);
        // A race line starts with its index, so the prefix cannot be mistaken for one. The first
        // error is kept and thrown after the loop; the other workers run on until the tasks are
        // used up.
        if (line.rfind("error\t", 0) == 0) {
          if (failure.empty()) failure = line.substr(6);
          continue;
        }
        auto [taskIndex, race] = ParseRaceLine(line);
        // An index outside the list or a slot already filled is ignored, so done counts each task
        // once and cannot pass the total.
        if (taskIndex < results.size() && !results[taskIndex]) {
          results[taskIndex] = std::move(race);
          progress.Update(++done);
        }
      }
    }
    // Polled fds that closed are taken out on the next round.
    std::erase_if(workers, [](const Worker& worker) {
      // Done after the pass over the workers, since removing one earlier would shift the indices
      // against polled. Waiting here collects the exit status, so no finished child stays behind
      // as a zombie; the worker closes its pipe just before it exits, so the wait is short.
      if (worker.fd >= 0) return false;
      int status = 0;
      ::waitpid(worker.pid, &status, 0);
      return true;
    });
  }
  progress.Finish();
  // Checked before the empty slots, because a worker that reported an error also leaves its race
  // missing, and its message says more.
  if (!failure.empty()) throw BalanceError(failure);
  std::vector<BalanceRace> races;
  for (std::optional<BalanceRace>& race : results) {
    // Reached when a worker died without a message, for example killed by a signal. The counter
    // had already handed out its task, so no other worker took it up.
    if (!race) throw BalanceError("a worker stopped before it had run all its races");
    races.push_back(std::move(*race));
  }
  return races;
}

std::string Percent(double rate) {
  return fmt::format("{:.0f}%", rate * 100.0);
}

std::string BandText(const std::optional<game::WinBand>& band) {
  if (!band) return "-";
  return fmt::format("{:.0f}-{:.0f}", band->low * 100.0, band->high * 100.0);
}

// Simulated seconds per processor second: 600 s raced in 2 s of processor time give 300. With no
// time measured it is 0 instead of a division by zero.
double Throughput(double simulated, double cpu) {
  return cpu > 0.0 ? simulated / cpu : 0.0;
}

// What the printers need to know of the run besides the summaries. Here hero 0 means the designed
// heroes, and jobs is the number of workers started, which can be below the number asked for.
struct RunFacts {
  std::string skill;
  std::string heroOption;
  int hero = 0;
  int seeds = 0;
  int jobs = 0;
  double wallSeconds = 0.0;
};

void PrintText(const std::vector<LevelBalance>& levels, const RunFacts& facts) {
  const game::ModelData& heroes = game::ModelData::Instance();
  const std::string hero = facts.hero == 0 ? std::string("each level's designed hero")
                                           : fmt::format("hero {} ({} {})", facts.heroOption,
                                                         heroes.GetName(facts.hero), facts.hero);
  std::cout << fmt::format("Balance of {} level{} with seeds 1 to {}: skill {}, {}, {} job{}\n",
                           levels.size(), levels.size() == 1 ? "" : "s", facts.seeds, facts.skill, hero,
                           facts.jobs, facts.jobs == 1 ? "" : "s");
  std::cout << fmt::format(
      "{:>5}  {:<9}  {:<6}  {:>4}  {:>4}  {:<11}  {:<7}  {:>5}  {:>8}  {:>5}  {:>5}  {}\n", "Level", "Mode",
      "Road", "Hero", "Win", "95%", "Band", "Place", "Time", "Coins", "Stars", "Missions completed");
  std::vector<std::string> flagged;
  for (const LevelBalance& level : levels) {
    std::string missions;
    for (const MissionRate& mission : level.missions)
      missions += fmt::format("{}{} {}", missions.empty() ? "" : ", ", mission.type, Percent(mission.rate));
    const std::string interval =
        fmt::format("{}-{}", Percent(level.interval.low), Percent(level.interval.high));
    const std::string flag = level.flag.empty() ? "" : fmt::format("  << {}", level.flag);
    std::cout << fmt::format(
        "{:>5}  {:<9}  {:<6}  {:>4}  {:>4}  {:<11}  {:<7}  {:>5.2f}  {:>8}  {:>5.1f}  {:>5.2f}  {}{}\n",
        level.level, level.mode, level.road, level.hero, Percent(level.winRate), interval,
        BandText(level.band), level.meanPlace, game::RaceTimeText(static_cast<float>(level.meanRaceTime)),
        level.meanCoins, level.meanStars, missions, flag);
    if (!level.flag.empty()) flagged.push_back(fmt::format("{} ({})", level.level, level.flag));
  }
  if (flagged.empty()) {
    std::cout << "Every level is within its band.\n";
  } else {
    std::string list;
    for (const std::string& entry : flagged) list += (list.empty() ? "" : ", ") + entry;
    std::cout << fmt::format("Outside their band: {} level{}: {}\n", flagged.size(),
                             flagged.size() == 1 ? "" : "s", list);
  }
  // The total rate is the sum of simulated time over the sum of processor time, not the mean of
  // the levels' rates: 600 s in 2 s and 100 s in 1 s give 233, not 200.
  double simulated = 0.0;
  double cpu = 0.0;
  int races = 0;
  // Points into levels and stays null for an empty list, which the last line prints as level 0. On
  // a tie the earlier level is kept.
  const LevelBalance* slowest = nullptr;
  for (const LevelBalance& level : levels) {
    simulated += level.simulatedSeconds;
    cpu += level.cpuSeconds;
    races += level.races;
    if (!slowest || Throughput(level.simulatedSeconds, level.cpuSeconds) <
                        Throughput(slowest->simulatedSeconds, slowest->cpuSeconds))
      slowest = &level;
  }
  std::cout << fmt::format(
      "{} races, {:.0f} simulated s in {:.1f} s on {} job{}: {:.0f}x real time per core (slowest: level {}, "
      "{:.0f}x)\n",
      races, simulated, facts.wallSeconds, facts.jobs, facts.jobs == 1 ? "" : "s", Throughput(simulated, cpu),
      slowest ? slowest->level : 0,
      slowest ? Throughput(slowest->simulatedSeconds, slowest->cpuSeconds) : 0.0);
}

void PrintJson(const std::vector<LevelBalance>& levels, const RunFacts& facts) {
  // The ordered variant prints the keys in the order they are set here; the plain json type would
  // sort them by name.
  nlohmann::ordered_json out;
  out["skill"] = facts.skill;
  out["hero"] = facts.hero == 0 ? nlohmann::ordered_json("design") : nlohmann::ordered_json(facts.hero);
  out["seeds"] = facts.seeds;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const LevelBalance& level : levels) {
    nlohmann::ordered_json row;
    row["level"] = level.level;
    row["mode"] = level.mode;
    row["road"] = level.road;
    row["hero"] = level.hero;
    row["races"] = level.races;
    row["wins"] = level.wins;
    row["winRate"] = level.winRate;
    row["winRateInterval"] = {level.interval.low, level.interval.high};
    // A missing band becomes null, as does an empty flag below, so that a reader can tell "no
    // band" from a band of 0 to 0.
    row["band"] =
        level.band ? nlohmann::ordered_json{level.band->low, level.band->high} : nlohmann::ordered_json();
    row["flag"] = level.flag.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(level.flag);
    row["meanPlace"] = level.meanPlace;
    row["meanRaceTime"] = level.meanRaceTime;
    row["meanCoins"] = level.meanCoins;
    row["meanStars"] = level.meanStars;
    nlohmann::ordered_json missions = nlohmann::ordered_json::array();
    for (const MissionRate& mission : level.missions)
      missions.push_back({{"id", mission.id}, {"type", mission.type}, {"rate", mission.rate}});
    row["missions"] = std::move(missions);
    row["simulatedSeconds"] = level.simulatedSeconds;
    list.push_back(std::move(row));
  }
  out["levels"] = std::move(list);
  // The measured times differ from run to run, so they stay together under "timing", and the rows
  // carry just the simulated seconds.
  double simulated = 0.0;
  double cpu = 0.0;
  for (const LevelBalance& level : levels) {
    simulated += level.simulatedSeconds;
    cpu += level.cpuSeconds;
  }
  out["timing"] = {{"jobs", facts.jobs},
                   {"wallSeconds", facts.wallSeconds},
                   {"cpuSeconds", cpu},
                   {"realTimePerCore", Throughput(simulated, cpu)}};
  std::cout << out.dump(2) << "\n";
}

// Quotes a field that holds a comma, a quote or a newline and doubles the quotes inside: a,"b"
// becomes "a,""b""". Other text is returned unchanged.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

void PrintCsv(const std::vector<LevelBalance>& levels) {
  // Levels differ in their number of missions, so the widest one sets the columns. If the most is
  // 3, a level with 2 ends in two empty fields and the rows stay equally long.
  size_t missionColumns = 0;
  for (const LevelBalance& level : levels) missionColumns = std::max(missionColumns, level.missions.size());
  std::string header =
      "level,mode,road,hero,races,wins,win_rate,win_rate_low,win_rate_high,band_low,band_high,flag,mean_"
      "place,"
      "mean_race_time,mean_coins,mean_stars";
  for (size_t i = 1; i <= missionColumns; ++i) header += fmt::format(",mission{0}_type,mission{0}_rate", i);
  std::cout << header << "\n";
  for (const LevelBalance& level : levels) {
    std::string row = fmt::format("{},{},{},{},{},{},{:.4f},{:.4f},{:.4f},", level.level,
                                  CsvField(level.mode), CsvField(level.road), level.hero, level.races,
                                  level.wins, level.winRate, level.interval.low, level.interval.high);
    // The row so far ends in a comma, so a lone comma here leaves band_low and band_high both
    // empty.
    row += level.band ? fmt::format("{:.2f},{:.2f}", level.band->low, level.band->high) : std::string(",");
    row += fmt::format(",{},{:.3f},{:.3f},{:.3f},{:.3f}", level.flag, level.meanPlace, level.meanRaceTime,
                       level.meanCoins, level.meanStars);
    for (size_t i = 0; i < missionColumns; ++i) {
      row += i < level.missions.size()
                 ? fmt::format(",{},{:.4f}", CsvField(level.missions[i].type), level.missions[i].rate)
                 : std::string(",,");
    }
    std::cout << row << "\n";
  }
}

// Settles levels, hero, bands and tasks in the simulator process, so that bad options are refused
// before a fork, then races, summarises and prints. The forked workers inherit the log setting
// made here.
int RunBalance(const BalanceOptions& options) {
  engine::SetLogToStderr(false);
  try {
    if (options.json && options.csv) throw BalanceError("--json and --csv: choose one");
    // Even a first start's default profile stays out of the save folder.
    const ScratchSaveFolder scratch;
    const int levelCount = game::GameLevelData::Instance().GetDataRow();
    const std::vector<int> levels = ParseLevels(options.levels, levelCount);
    // A named hero for every level, or (0) each level's designed hero.
    const int hero = options.hero == "design" ? 0 : ResolveHero(options.hero);
    // Dereferenced without a check: the --skill option lets through just the three names. The
    // value also indexes kSkillColumns, whose order must match the enum.
    const game::AutopilotSkill skill = *game::ParseAutopilotSkill(options.skill);
    const std::string_view bandColumn = game::BalanceBandData::kSkillColumns[static_cast<int>(skill)];
    std::map<int, game::WinBand> bands;
    const game::BalanceBandData& table = game::BalanceBandData::Instance();
    for (int level : levels) {
      if (const auto band = table.GetWinBand(level, bandColumn)) bands[level] = *band;
    }
    // Tasks are grouped by level, with seeds rising inside each. With 2 levels and 3 seeds, index
    // 4 is the second level with seed 2. RunTasks keeps this order, so a level's first race is its
    // seed 1.
    std::vector<Task> tasks;
    for (int level : levels) {
      // A hero given by option wins over the table; a level without a designed hero falls back to
      // the one selected in the profile.
      const int raced =
          hero != 0 ? hero : table.GetHero(level).value_or(game::PlayerData::Instance().GetSelectedModel());
      for (int seed = 1; seed <= options.seeds; ++seed)
        tasks.push_back({level, static_cast<uint64_t>(seed), raced});
    }
    // sysconf returns -1 when it cannot tell the number of cores, and the maximum turns that into
    // one worker.
    const int jobs =
        options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
    const auto start = std::chrono::steady_clock::now();
    const std::vector<BalanceRace> races = RunTasks(tasks, jobs, skill);
    const RunFacts facts{options.skill,
                         options.hero,
                         hero,
                         options.seeds,
                         static_cast<int>(std::min(tasks.size(), static_cast<size_t>(jobs))),
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
    engine::SetLogToStderr(true);
    const std::vector<LevelBalance> summary = SummariseBalance(races, bands);
    if (options.json) {
      PrintJson(summary, facts);
    } else if (options.csv) {
      PrintCsv(summary);
    } else {
      PrintText(summary, facts);
    }
    return 0;
  } catch (const BalanceError& error) {
    engine::SetLogToStderr(true);
    std::cerr << "mechakart balance: " << error.what() << "\n";
    return kRefused;
  }
}

}  // namespace

Command AddBalanceCommand(CLI::App& root) {
  // The parser writes into these fields through references after this function has returned. The
  // callback's copy of the pointer keeps them alive until then.
  auto options = std::make_shared<BalanceOptions>();
  CLI::App* node =
      root.add_subcommand("balance",
                          "The balance simulator: seeded races of each level with the autopilot as the "
                          "player, on every core, and a "
                          "table per level of win rate (95% interval, flagged outside the level's designed "
                          "band), mean place, race "
                          "time, coins, stars and mission completion. The save folder is left as it is");
  node->add_option("--levels", options->levels,
                   "Levels to race: all, a level, a range (1-40) or a list (1-5,9)")
      ->capture_default_str();
  node->add_option("--seeds", options->seeds, "Races per level, with seeds 1 to N")
      ->transform(WholeNumber(1, kMaxSeeds))
      ->capture_default_str();
  node->add_option(
          "--hero", options->hero,
          "Hero for every race: design (each level's hero of the band table), a model id (203), profile "
          "(the profile's selected hero) or best-owned (the profile's fastest owned hero)")
      ->capture_default_str();
  // These names must stay ones that ParseAutopilotSkill accepts, since RunBalance uses its result
  // unchecked.
  node->add_option("--skill", options->skill, "The player's skill: novice, average or expert")
      ->check(CLI::IsMember({"novice", "average", "expert"}))
      ->capture_default_str();
  // Shows no captured default, as the stored 0 is not a number of workers; the text names the
  // default instead.
  node->add_option("--jobs", options->jobs, "Worker processes (default: one per core)")
      ->transform(WholeNumber(1, kMaxJobs));
  node->add_flag("--json", options->json, "Print the table as JSON");
  node->add_flag("--csv", options->csv, "Print the table as CSV");
  return {node, [options] { return RunBalance(*options); }, [] { return true; }};
}

}  // namespace app
