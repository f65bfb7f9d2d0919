// `mechakart race`: one headless race with an autopilot at the wheel. It
// prints a line per lap, the standings and the outcome, or with --json one
// summary that the same seed reproduces byte for byte. With no subcommand the
// program runs this race with the profile's level and hero.
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "app/command.h"
#include "app/option_checks.h"
#include "app/race_ghost_file.h"
#include "app/race_recording.h"
#include "app/scratch_save_folder.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/host/host_messages.h"
#include "engine/host/local_ad_provider.h"
#include "game/data/game_level_data.h"
#include "game/data/prop_type.h"
#include "game/raceflow/race_time_text.h"
#include "game/scenes/headless_race.h"

namespace app {
namespace {

// The longest race the time cap allows, in simulated seconds (more than 11 days).
constexpr std::int64_t kMaxRaceSeconds = 1'000'000;

// The command line's race settings, with defaults that also serve the race run without a
// subcommand. An empty optional means that the option was not given: the profile then chooses the
// level and hero, and there is no pause, recording or replay. With --replay, ReplayedOptions
// overwrites most of them from the recording.
struct RaceCommandOptions {
  // As given: its range depends on the level table, read once the options are in.
  std::optional<std::string> level;
  bool endless = false;
  std::optional<int> hero;
  uint64_t seed = 1;
  bool json = false;
  bool revive = false;
  // The answer to each gift screen: "take" or "decline".
  std::string gift = "take";
  std::string skill = "expert";
  bool verbose = false;
  float maxSeconds = 1800.0f;
  bool noSave = false;
  std::optional<float> pauseAt;
  std::optional<std::string> record;
  std::optional<std::string> replay;
  bool ghost = false;
};

// What the race did with its run as a ghost (--ghost).
struct GhostOutcome {
  // The race fills this through the pointer RunRace puts in its options; keeping is set
  // afterwards, from the result of KeepGhostIfBest.
  game::RaceGhostRun run;
  GhostKeeping keeping;
};

// Times and distances to the millisecond: enough to read, and the same digits every run.
double Rounded(double value) {
  // Scales, rounds and scales back: 83.45678 becomes 83456.78, then 83457, then 83.457. Without it
  // a float widened to double would print its stray digits, such as 0.10000000149 for 0.1.
  return std::round(value * 1000.0) / 1000.0;
}

// Level 0 in a result stands for the endless mode. Otherwise the lap count is added only when it
// is above 0, with "1 lap" in the singular.
std::string Describe(const game::HeadlessRaceResult& race) {
  if (race.level == 0) return fmt::format("The endless mode ({})", race.mode);
  const std::string laps =
      race.laps > 0 ? fmt::format(", {} lap{}", race.laps, race.laps == 1 ? "" : "s") : "";
  return fmt::format("Level {} ({}{})", race.level, race.mode, laps);
}

// "Blaze (101) against Titan (201), Viper (301)".
std::string Field(const game::HeadlessRaceResult& race) {
  // The player's car may stand anywhere in the list, so it is kept apart from the others until the
  // sentence is put together.
  std::string you;
  std::string others;
  for (const game::HeadlessRaceCar& car : race.cars) {
    const std::string named = fmt::format("{} ({})", car.name, car.heroId);
    if (car.isPlayer) {
      you = named;
    } else {
      others += (others.empty() ? "" : ", ") + named;
    }
  }
  return others.empty() ? you + " alone" : you + " against " + others;
}

// The kinds with a count, in PropType order, as (name, count).
std::vector<std::pair<std::string_view, int>> CountsByKind(
    const std::array<int, game::CarRaceStats::kKindCount>& counts) {
  std::vector<std::pair<std::string_view, int>> kinds;
  for (size_t i = 0; i < counts.size(); ++i) {
    // The index serves both arrays, so the counts and the name table must keep the same PropType
    // order. The views point into that table and own no text.
    if (counts[i] > 0) kinds.emplace_back(game::kPropTypeNames.names[i], counts[i]);
  }
  return kinds;
}

int Total(const std::array<int, game::CarRaceStats::kKindCount>& counts) {
  int total = 0;
  for (const int count : counts) total += count;
  return total;
}

// "3 (Missile 2, Shield 1)", or "0".
std::string KindsText(const std::array<int, game::CarRaceStats::kKindCount>& counts) {
  // Kinds with a count of zero are left out of the list; when none remain the text is a bare "0"
  // without brackets.
  std::string kinds;
  for (const auto& [name, count] : CountsByKind(counts)) {
    kinds += fmt::format("{}{} {}", kinds.empty() ? "" : ", ", name, count);
  }
  return kinds.empty() ? "0" : fmt::format("{} ({})", Total(counts), kinds);
}

nlohmann::ordered_json KindsJson(const std::array<int, game::CarRaceStats::kKindCount>& counts) {
  // Starting from an explicit object makes a car with no props come out as {} instead of null. The
  // ordered type keeps the kinds in PropType order.
  nlohmann::ordered_json kinds = nlohmann::ordered_json::object();
  for (const auto& [name, count] : CountsByKind(counts)) kinds[std::string(name)] = count;
  return kinds;
}

// Prints the whole result for a reader. The gift, pause and mission parts appear only when the
// race had them, while the payments and the advertisement have a line even when there was none.
void PrintText(const game::HeadlessRaceResult& race) {
  std::cout << "Standings:\n";
  for (const game::HeadlessStanding& row : race.standings) {
    // An endless race ranks by metres, cut down so that 1234.9 shows as 1234 m. In a level a
    // negative time marks a car that did not finish.
    const std::string result = race.level == 0    ? fmt::format("{:.0f} m", std::floor(row.distance))
                               : row.time >= 0.0f ? game::RaceTimeText(row.time)
                                                  : std::string("unfinished");
    std::cout << fmt::format("  {}. {:<10} {:>10}{}\n", row.place, row.name, result,
                             row.isPlayer ? "  (you)" : "");
  }
  std::cout << "What each car did:\n";
  for (const game::HeadlessRaceCar& car : race.cars) {
    const game::CarRaceStats& stats = car.stats;
    std::cout << fmt::format(
        "  {}{}: {} coins, props picked up {}, used {}, hits given {}, taken {}, traffic cars knocked away "
        "{}\n",
        car.name, car.isPlayer ? " (you)" : "", stats.coins, KindsText(stats.propsPickedUp),
        KindsText(stats.propsUsed), stats.hitsGiven, stats.hitsTaken, stats.trafficKnockedAway);
  }
  if (!race.gifts.empty()) std::cout << fmt::format("Gift screens: {}\n", fmt::join(race.gifts, ", "));
  // A negative pausedAt means that the race was not paused; 0 would still count as a pause.
  if (race.pausedAt >= 0.0f) {
    std::cout << fmt::format("Paused at race time {}, {}\n", game::RaceTimeText(race.pausedAt),
                             race.resumed ? "resumed after the 3-2-1 countdown" : "not resumed");
  }
  std::cout << fmt::format("Outcome: {}, place {} of {}, race time {}\n", race.outcome, race.finalPlace,
                           race.cars.size(), game::RaceTimeText(race.raceTime));
  if (!race.missions.empty()) {
    std::cout << "Missions:\n";
    for (const game::HeadlessMission& mission : race.missions) {
      // The value of a LimitTime mission is the seconds left and keeps two decimals; the other
      // types are shown as whole numbers.
      const std::string value = mission.type == "LimitTime" ? fmt::format("{:.2f} s left", mission.value)
                                                            : fmt::format("{:.0f}", mission.value);
      std::cout << fmt::format("  {} {}, target {}: {}{}\n", mission.id, mission.type, mission.target, value,
                               mission.complete ? ", complete" : "");
    }
    std::cout << fmt::format("Stars: {}\n", race.starCount);
  }
  // Joins the payments with commas; an empty text afterwards means that nothing was paid.
  std::string paid;
  for (const game::HeadlessPayment& payment : race.paid) {
    paid += fmt::format("{}{} {}", paid.empty() ? "" : ", ", payment.item, payment.count);
  }
  std::cout << "Paid: " << (paid.empty() ? "nothing" : paid) << "\n";
  std::cout << (race.advert.empty() ? std::string("Advertisement: none ready\n")
                                    : fmt::format("Advertisement: served by the {} network\n", race.advert));
}

// A score as the summary shows it: a race time, or metres in the endless mode.
std::string GhostScoreText(bool endless, float score) {
  // The floor comes before the formatting because the format alone would round: 999.7 has to read
  // 999 m, not 1000 m.
  return endless ? fmt::format("{:.0f} m", std::floor(score)) : "race time " + game::RaceTimeText(score);
}

// "Ghost: kept as the best run of level 4 (race time 1:23.45; the best before 1:25.00)".
void PrintGhost(const game::HeadlessRaceResult& race, const GhostOutcome& ghost) {
  // Tells three endings apart: the run was kept, an earlier best run stays, or the run is not of a
  // kind that is kept.
  const bool endless = race.level == 0;
  const std::string where = endless ? std::string("the endless mode") : fmt::format("level {}", race.level);
  // Stays empty when there was no earlier run, so the line for a first kept run ends after its own
  // score.
  const std::string before =
      ghost.keeping.best ? fmt::format("; the best before {}", GhostScoreText(endless, *ghost.keeping.best))
                         : std::string();
  // A kept run is taken to have a score, which is read here without a further test.
  if (ghost.keeping.kept) {
    std::cout << fmt::format("Ghost: kept as the best run of {} ({}{})\n", where,
                             GhostScoreText(endless, *ghost.run.score), before);
  } else if (ghost.run.score && ghost.keeping.best) {
    // Here the run had a score of its own but did not replace the earlier best, so the score shown
    // is that of the earlier run.
    std::cout << fmt::format("Ghost: not kept, the best run of {} stays ({})\n", where,
                             GhostScoreText(endless, *ghost.keeping.best));
  } else {
    std::cout << "Ghost: not kept: only a won time-limit race and an endless run are kept\n";
  }
}

// "Sounds played: CountDown 3, Get0 2; music: GameBackground 1".
void PrintSoundsPlayed(const game::HeadlessRaceResult& race) {
  // The map is walked in the order of its names, so the same race lists its sounds in the same
  // order each time.
  const auto counts = [](const std::map<std::string, int>& played) {
    std::string text;
    for (const auto& [item, count] : played)
      text += fmt::format("{}{} {}", text.empty() ? "" : ", ", item, count);
    return text.empty() ? std::string("none") : text;
  };
  std::cout << fmt::format("Sounds played: {}; music: {}\n", counts(race.soundsPlayed),
                           counts(race.musicPlayed));
}

// With `paused`, the summary tells when the race was paused and whether it
// went on; with `ghost`, what became of the run as a ghost.
void PrintJson(const game::HeadlessRaceResult& race, bool paused, const GhostOutcome* ghost) {
  // The ordered type writes keys in the order they are set below, and measured values go through
  // Rounded. Both help the same seed to give the same bytes, so moving a line here changes the
  // output.
  nlohmann::ordered_json summary;
  summary["level"] = race.level;
  summary["mode"] = race.mode;
  summary["laps"] = race.laps;
  summary["lapsDriven"] = race.lapsDriven;
  summary["hero"] = race.hero;
  summary["seed"] = race.seed;
  summary["outcome"] = race.outcome;
  summary["finalPlace"] = race.finalPlace;
  summary["raceTime"] = Rounded(race.raceTime);
  summary["revives"] = race.revives;
  summary["gifts"] = race.gifts;
  if (paused) {
    // With a pause asked for, the key is present either way: null tells that the race went by
    // without being paused.
    summary["pausedAt"] = race.pausedAt >= 0.0f ? nlohmann::ordered_json(Rounded(race.pausedAt)) : nullptr;
    summary["resumed"] = race.resumed;
  }
  // A braced list of pairs that each start with a string becomes a JSON object. The keys are part
  // of the output format, and speeedUpCount is spelled as in the result's field.
  summary["counters"] = {{"curCoin", race.coins},
                         {"crashCount", race.crashCount},
                         {"crashCarCount", race.crashCarCount},
                         {"itemUseCount", race.itemUseCount},
                         {"beHitCount", race.beHitCount},
                         {"speeedUpCount", race.speeedUpCount},
                         {"StarCount", race.starCount},
                         {"curEggCount", race.eggCount}};
  // Made as an array from the start, so an empty list prints as [] and not as null; the missions
  // and payments below do the same.
  nlohmann::ordered_json cars = nlohmann::ordered_json::array();
  for (const game::HeadlessRaceCar& car : race.cars) {
    cars.push_back({{"heroId", car.heroId},
                    {"player", car.isPlayer},
                    {"distance", Rounded(car.distance)},
                    {"isFinish", car.finished},
                    {"time", Rounded(car.time)},
                    {"coins", car.stats.coins},
                    {"propsPickedUp", KindsJson(car.stats.propsPickedUp)},
                    {"propsUsed", KindsJson(car.stats.propsUsed)},
                    {"hitsGiven", car.stats.hitsGiven},
                    {"hitsTaken", car.stats.hitsTaken},
                    {"trafficKnockedAway", car.stats.trafficKnockedAway}});
  }
  // Moved because the list is not needed again; the summary takes it over without a copy.
  summary["cars"] = std::move(cars);
  nlohmann::ordered_json missions = nlohmann::ordered_json::array();
  for (const game::HeadlessMission& mission : race.missions) {
    missions.push_back({{"id", mission.id},
                        {"type", mission.type},
                        {"target", mission.target},
                        {"value", Rounded(mission.value)},
                        {"complete", mission.complete}});
  }
  summary["missions"] = std::move(missions);
  summary["stars"] = race.starCount;
  nlohmann::ordered_json paid = nlohmann::ordered_json::array();
  for (const game::HeadlessPayment& payment : race.paid)
    paid.push_back({{"item", payment.item}, {"count", payment.count}});
  summary["paid"] = std::move(paid);
  // A default-made JSON value is null, which here says that no advertisement was served.
  summary["advert"] = race.advert.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(race.advert);
  summary["stateHash"] = race.stateHash;
  if (ghost) {
    // A missing score or earlier best becomes null, so a reader of the summary can tell it from a
    // score of 0.
    const auto number = [](const std::optional<float>& value) {
      return value ? nlohmann::ordered_json(Rounded(*value)) : nlohmann::ordered_json();
    };
    // Only the number of poses is given, not the poses themselves.
    summary["ghost"] = {{"kept", ghost->keeping.kept},
                        {"score", number(ghost->run.score)},
                        {"best", number(ghost->keeping.best)},
                        {"poses", ghost->run.poses.size()}};
  }
  std::cout << summary.dump(2) << "\n";
}

// The level of --level, or nullopt after saying what it must be.
std::optional<int> CheckedLevel(const std::string& text) {
  const std::optional<int> level = ParseWholeNumber<int>(text);
  // Text that is no whole number and numbers below 1 are refused alike; 0 could not be a campaign
  // level, since results use it for the endless mode.
  if (level && *level >= 1) return level;
  std::cerr << fmt::format("mechakart race: --level: must be a whole number from 1 to {}\n",
                           game::GameLevelData::Instance().GetDataRow());
  return std::nullopt;
}

// The recording of --replay, checked against the content it will race on;
// nullopt after saying why it cannot be replayed.
std::optional<RaceRecording> ReadReplay(const std::string& path) {
  // Opened as binary so that the text reaches the parser byte for byte as it was written.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << fmt::format("mechakart race: --replay: cannot read {}\n", path);
    return std::nullopt;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    RaceRecording recording = ReadRecordingText(text);
    // Hashes the assets in use now. The recorded inputs fit only the roads and tables they were
    // driven on, so a different hash refuses the replay instead of letting it drift to another
    // result.
    const std::string content = RaceContentHash(engine::AssetsRoot());
    if (recording.contentHash != content) {
      std::cerr << fmt::format(
          "mechakart race: --replay: {} was recorded on other content (content hash {}; these assets have "
          "{}): the levels, roads or tables have changed since, so the race would not go the same way\n",
          path, recording.contentHash, content);
      return std::nullopt;
    }
    return recording;
  } catch (const RecordingError& error) {
    // Text that is no valid recording is reported with the file's name and gives nullopt, like an
    // unreadable file.
    std::cerr << fmt::format("mechakart race: --replay: {}: {}\n", path, error.what());
    return std::nullopt;
  }
}

// The options a recording was raced with.
RaceCommandOptions ReplayedOptions(const RaceCommandOptions& given, const RaceRecording& recording) {
  // Starts from the given options so that those a recording does not set, such as json and
  // verbose, keep their command line values.
  RaceCommandOptions options = given;
  // A recording without a level was an endless race. The level goes back to text because RunRace
  // parses it like a typed one.
  options.endless = !recording.level;
  options.level =
      recording.level ? std::optional<std::string>(std::to_string(*recording.level)) : std::nullopt;
  options.hero = recording.hero;
  options.seed = recording.seed;
  options.revive = recording.revive;
  options.gift = recording.declineGifts ? "decline" : "take";
  options.pauseAt = recording.pauseAt;
  options.maxSeconds = recording.maxSeconds;
  return options;
}

void WriteRecording(const std::string& path, const RaceRecording& recording) {
  // The text is made before the file is opened, since opening with trunc empties whatever FILE
  // held.
  const std::string text = WriteRecordingText(recording);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Buffered output may fail only when it is flushed, so the test comes after the flush. It also
  // catches a file that could not be opened, because the stream stays in its failed state.
  if (!out.flush()) throw engine::EngineError(fmt::format("--record: cannot write {}", path));
}

// Sets the local clock at `now` for as long as it lives, then puts it back.
class FixedClock {
 public:
  // The earlier state is read in the initializers, before the body replaces it; reading it later
  // would save the new time.
  explicit FixedClock(const engine::LocalDateTime& now)
      : wasFixed_(engine::Clock::IsFixed()), before_(engine::Clock::Now()) {
    engine::Clock::SetFixed(now);
  }
  // A clock that was running is handed back to the system. Setting it to before_ would freeze it
  // at the moment the object was made.
  ~FixedClock() {
    if (wasFixed_) {
      engine::Clock::SetFixed(before_);
    } else {
      engine::Clock::UseSystemClock();
    }
  }
  // A copy would put the clock back a second time, perhaps while another object still holds it
  // fixed.
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;

 private:
  bool wasFixed_;
  engine::LocalDateTime before_;
};

// Puts what a recording was started with in place of the command line's own:
// its ad behaviours and its host messages.
void ApplyRecordedStartup(const RaceRecording& replay) {
  // The overrides are cleared first, so that the recorded behaviours stand alone and are added in
  // their recorded order.
  engine::LocalAdBehaviours::ClearOverrides();
  for (const engine::LocalAdBehaviourText& ads : replay.adBehaviours)
    engine::LocalAdBehaviours::AddOverride(ads);
  for (const engine::HostMessageText& message : replay.hostMessages)
    engine::HostMessages::Instance().Post(message.method, message.argument);
}

// Settles where the race comes from, runs it, then writes the recording, the ghost and the output.
// Returns 0 once a race has run, whether won or lost, and 2 when an input is refused or an
// EngineError stops it.
int RunRace(const RaceCommandOptions& given, const StartupInputs& startup) {
  std::optional<RaceRecording> replay;
  if (given.replay) {
    if (!startup.adBehaviours.empty() || !startup.hostMessages.empty()) {
      std::cerr
          << "mechakart race: --replay takes the race from the recording alone, which holds the --ads "
             "and host messages it was raced with: leave out --ads, --host-message and --host-messages\n";
      return 2;
    }
    // The recording is read and checked before its startup inputs are applied, so a refused one
    // leaves the ad behaviours and host messages alone.
    replay = ReadReplay(*given.replay);
    if (!replay) return 2;
    ApplyRecordedStartup(*replay);
  }
  // Lives until RunRace returns, so each way out puts the clock back. It is built in place because
  // a FixedClock can be neither copied nor moved.
  std::optional<FixedClock> replayedClock;
  if (replay) replayedClock.emplace(replay->clock);
  // From here on the merged options count; reading given instead would miss what the recording
  // set.
  const RaceCommandOptions options = replay ? ReplayedOptions(given, *replay) : given;
  std::optional<RaceRecording> recording;
  // A recording is filled in three stages: the starting state here, a step at a time during the
  // race, and the level, hero and settings after it.
  if (options.record) {
    recording.emplace();
    recording->contentHash = RaceContentHash(engine::AssetsRoot());
    recording->clock = engine::Clock::Now();
    recording->adBehaviours = startup.adBehaviours;
    recording->hostMessages = startup.hostMessages;
    // Taken before the race, because the race may save the profile and a replay has to begin from
    // the files as they were.
    recording->files = RecordedSaveFiles(engine::WritableFolder());
  }
  game::HeadlessRaceOptions race;
  race.endless = options.endless;
  race.hero = options.hero;
  race.seed = options.seed;
  // Read without a test: the parser lets through only the three listed skill names, and the
  // default is one of them. A new name there must be known to ParseAutopilotSkill too.
  race.skill = *game::ParseAutopilotSkill(options.skill);
  race.revive = options.revive;
  race.gift = options.gift == "decline" ? game::HeadlessGiftAnswer::Decline : game::HeadlessGiftAnswer::Take;
  race.maxSeconds = options.maxSeconds;
  race.pauseAt = options.pauseAt;
  // The process ends with the race: the menu it would go back to is never shown.
  race.menuAfterRace = false;
  // The race options hold pointers into replay and ghost and a reference to recording, so those
  // three must stay in place until RunHeadlessRace returns.
  if (replay) race.replay = &replay->steps;
  if (recording) race.recordStep = [&](const game::RaceStepInput& step) { recording->steps.push_back(step); };
  std::optional<GhostOutcome> ghost;
  // Creates the outcome and gives the race the address of its run to fill in; without --ghost
  // nothing is collected.
  if (options.ghost) race.ghost = &ghost.emplace().run;
  // The engine's log is for diagnosis; the race's own lines are the output.
  engine::SetLogToStderr(options.verbose);
  try {
    // A replay races on the save folder's files as they were when it was
    // recorded, and leaves the save folder as it is.
    std::optional<ScratchSaveFolder> scratch;
    if (replay) {
      scratch.emplace(replay->files);
    } else if (options.noSave) {
      scratch.emplace();
    }
    if (options.level) {
      // Checked here and not while parsing, since the message quotes the size of the level table.
      race.level = CheckedLevel(*options.level);
      if (!race.level) {
        engine::SetLogToStderr(true);
        return 2;
      }
    }
    game::HeadlessRaceEvents events;
    // With --json no callbacks are set, so progress lines cannot mix with the summary on stdout.
    if (!options.json) {
      // The parameter race is the result so far and hides the options of the same name outside.
      // The line is flushed so that it shows while the race is still running.
      events.onStart = [&](const game::HeadlessRaceResult& race) {
        std::cout << fmt::format("{}: {}, seed {}{}{}\n", Describe(race), Field(race), race.seed,
                                 options.revive ? ", taking the revive offer once" : "",
                                 options.pauseAt ? fmt::format(", pausing at {} s", *options.pauseAt) : "")
                  << std::flush;
      };
      events.onLap = [](const game::HeadlessLap& lap) {
        std::cout << fmt::format("Lap {}: place {}, race time {}\n", lap.lap, lap.place,
                                 game::RaceTimeText(lap.raceTime))
                  << std::flush;
      };
    }
    const game::HeadlessRaceResult result = game::RunHeadlessRace(race, events);
    engine::SetLogToStderr(true);
    if (recording) {
      // Takes the level and hero from the result, because the options may have left them to the
      // profile. Level 0 is stored as no level, the form ReplayedOptions turns back into the
      // endless mode.
      recording->level = result.level > 0 ? std::optional<int>(result.level) : std::nullopt;
      recording->hero = result.hero;
      recording->seed = options.seed;
      recording->revive = options.revive;
      recording->declineGifts = options.gift == "decline";
      recording->pauseAt = options.pauseAt;
      recording->maxSeconds = options.maxSeconds;
      // Reached only when the race came to its end; one stopped by an error leaves no recording.
      WriteRecording(*options.record, *recording);
    }
    if (ghost) {
      const std::optional<int> level = result.level > 0 ? std::optional<int>(result.level) : std::nullopt;
      // The parser does not allow --ghost together with --no-save or --replay, so no scratch
      // folder is in use when the run is kept. The content hash goes along with the run.
      ghost->keeping = KeepGhostIfBest(level, result.hero, ghost->run, RaceContentHash(engine::AssetsRoot()));
    }
    if (options.json) {
      // Whether a pause was asked for decides if the pause keys appear, not whether it took place.
      PrintJson(result, options.pauseAt.has_value(), ghost ? &*ghost : nullptr);
    } else {
      PrintText(result);
      if (ghost) PrintGhost(result, *ghost);
      if (options.verbose) PrintSoundsPlayed(result);
    }
    return 0;
  } catch (const engine::EngineError& error) {
    engine::SetLogToStderr(true);
    std::cerr << "mechakart race: " << error.what() << "\n";
    return 2;
  }
}

}  // namespace

// The handler shares ownership of the options but holds startup by reference, so the caller must
// keep startup alive until the handler has run.
Command AddRaceCommand(CLI::App& root, const StartupInputs& startup) {
  auto options = std::make_shared<RaceCommandOptions>();
  CLI::App* node = root.add_subcommand(
      "race",
      "One headless race with an autopilot at the wheel: a line per lap, then the standings, the outcome, "
      "the missions and what the race paid into the profile, which is then saved");
  // Bound to a text field, so the parser accepts any text here and CheckedLevel judges it later;
  // INT is only what the help shows.
  CLI::Option* level = node->add_option("--level", options->level,
                                        "Campaign level to race (default: the profile's next level to play)")
                           ->type_name("INT");
  node->add_flag("--endless", options->endless, "Race the endless mode instead of a level")->excludes(level);
  // The range is all of int, so this checks the form of the number and not whether such a hero
  // exists.
  node->add_option("--hero", options->hero,
                   "Hero model id, hero type x 100 + level, e.g. 203 (default: the profile's)")
      ->transform(WholeNumber(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                              "a hero model id, a whole number such as 203"));
  node->add_option("--seed", options->seed,
                   "Seed of the race's random draws; the same seed gives the same race")
      ->transform(WholeNumber<std::uint64_t>(0, std::numeric_limits<std::uint64_t>::max()))
      ->capture_default_str();
  node->add_option("--skill", options->skill,
                   "How well the autopilot drives: novice, average or expert (reaction, lanes, pickups, prop "
                   "timing, slips)")
      ->check(CLI::IsMember({"novice", "average", "expert"}))
      ->capture_default_str();
  node->add_flag("--json", options->json, "Print one machine-readable summary instead of the progress");
  node->add_flag("--revive", options->revive, "Take the revive offer once when the player runs out of time");
  node->add_option("--gift", options->gift, "Answer each gift screen: take (or buy) the gift, or decline it")
      ->check(CLI::IsMember({"take", "decline"}))
      ->capture_default_str();
  node->add_option("--max-seconds", options->maxSeconds,
                   fmt::format("Give a race still running up after this many simulated seconds (at most {})",
                               kMaxRaceSeconds))
      ->check(PositiveNumber(kMaxRaceSeconds, "seconds"))
      ->capture_default_str();
  node->add_option("--pause-at", options->pauseAt,
                   "Press the pause button at this race time in seconds, then continue: the race goes on "
                   "after the 3-2-1 countdown")
      ->check(PositiveNumber(kMaxRaceSeconds, "seconds"))
      ->type_name("SECONDS");
  node->add_flag("--verbose", options->verbose,
                 "Show the engine log while racing, and at the end which sounds and music played");
  node->add_flag("--no-save", options->noSave,
                 "Race without touching the save folder: the profile, the settings and the log stay as they "
                 "are");
  // Fetched by name because --ghost below needs the option itself to exclude it.
  CLI::Option* noSave = node->get_option("--no-save");
  CLI::Option* ghost =
      node->add_flag(
              "--ghost", options->ghost,
              "Keep the run as its level's ghost when it beats the one kept (the fastest won race of a "
              "time-limit level, the longest endless run), as the window keeps the player's runs "
              "and shows them; the summary says what became of it")
          ->excludes(noSave);
  // Kept in a variable because --record and the loop below both exclude against it: a race is
  // either played back or recorded.
  CLI::Option* replay =
      node->add_option(
              "--replay", options->replay,
              "Play back a race recorded with --record: the same summary as when it was recorded, on "
              "any CPU; refused when the content has changed since. The save folder is left as it is")
          ->type_name("FILE")
          ->check(NotEmpty("a file"));
  node->add_option(
          "--record", options->record,
          "Write the race to FILE as it is run: the seed, the content's hash, the save folder's files "
          "and the player's input at every step, for --replay")
      ->type_name("FILE")
      ->check(NotEmpty("a file"))
      ->excludes(replay);
  // These settings come from the recording, and ReplayedOptions would overwrite them, so giving
  // one beside --replay is refused instead of being ignored. An option the recording starts to
  // hold belongs in this list as well.
  for (const char* raced :
       {"--level", "--endless", "--hero", "--seed", "--revive", "--gift", "--max-seconds", "--pause-at"})
    replay->excludes(node->get_option(raced));
  replay->excludes(ghost);
  // The last function tells that the save folder is left alone, by --no-save or --replay. It reads
  // the options when called, since they are not filled in until parsing is done.
  return {node, [options, &startup] { return RunRace(*options, startup); },
          [options] { return options->noSave || options->replay.has_value(); }};
}

// The empty startup inputs change nothing here: RunRace looks at them only to replay or to record,
// and the default options ask for neither.
int RunAutoplayRace() {
  return RunRace(RaceCommandOptions{}, StartupInputs{});
}

}  // namespace app
