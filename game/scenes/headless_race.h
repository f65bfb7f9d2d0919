// One whole race without a window, as the loading page and a player would run
// it: the race scene is loaded for the chosen level (or the endless mode) and
// hero, the loading page's hand-over starts it, an autopilot drives the
// player's car, and the frames are stepped until the result screen opens or
// the time cap is reached. The profile is changed in memory only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "game/props/car_race_stats.h"

namespace game {

// Options that the tables cannot race (an unknown level or hero).
class HeadlessRaceError : public engine::EngineError {
 public:
  using engine::EngineError::EngineError;
};

struct HeadlessRaceOptions {
  // The campaign level; the profile's selected level when unset.
  std::optional<int> level;
  bool endless = false;
  // The hero model id; the profile's selected hero when unset.
  std::optional<int> hero;
  uint64_t seed = 1;
  // Take the revive offer once when the player runs out of time.
  bool revive = false;
  // Simulated seconds after which a race still running is given up.
  float maxSeconds = 1800.0f;
  // The autopilot drives the player's car; without it the player does.
  bool autopilot = true;
};

// A lap the player has just completed.
struct HeadlessLap {
  int lap = 0;
  int place = 0;
  float raceTime = 0.0f;
};

struct HeadlessRaceCar {
  int heroId = 0;
  std::string name;
  float distance = 0.0f;
  bool finished = false;
  float time = 0.0f;
  bool isPlayer = false;
  // What the car did: coins, props by kind, hits and traffic knocked away.
  CarRaceStats stats;
};

struct HeadlessStanding {
  int place = 0;
  int heroId = 0;
  std::string name;
  // Negative: not finished.
  float time = -1.0f;
  float distance = 0.0f;
  bool isPlayer = false;
};

struct HeadlessRaceResult {
  int level = 0;  // 0 in the endless mode
  std::string mode;
  // The race's laps; 0 in the modes that are not raced to a lap count.
  int laps = 0;
  // Laps the player completed before the race was decided.
  int lapsDriven = 0;
  int hero = 0;
  uint64_t seed = 0;
  // "won", "lost", "out-of-time" or "unfinished".
  std::string outcome;
  int finalPlace = 0;
  float raceTime = 0.0f;
  int revives = 0;
  // The race counters of GameData.
  int coins = 0;
  int crashCount = 0;
  int crashCarCount = 0;
  int itemUseCount = 0;
  int beHitCount = 0;
  int speeedUpCount = 0;
  int starCount = 0;
  int eggCount = 0;
  // Player first, then the opponents in slot order.
  std::vector<HeadlessRaceCar> cars;
  // Leader first, as the standings screen shows them (by distance in the
  // endless mode, which has none).
  std::vector<HeadlessStanding> standings;
  // Simulated seconds and frames from the scene load to the end.
  double simulatedSeconds = 0.0;
  int64_t frames = 0;
};

struct HeadlessRaceEvents {
  // The race is set up and about to start: the result so far names the level,
  // the mode, the laps, the hero and the field.
  std::function<void(const HeadlessRaceResult&)> onStart;
  std::function<void(const HeadlessLap&)> onLap;
};

// Runs one race in the engine's world, which it resets first. Throws
// HeadlessRaceError for options the tables cannot race.
HeadlessRaceResult RunHeadlessRace(const HeadlessRaceOptions& options, const HeadlessRaceEvents& events = {});

// The start of that race and nothing after it: the world emptied and seeded,
// the race scene loaded for the options' level (or the endless mode) and hero
// and ready, the autopilot at the player's wheel (unless the options leave the
// car to the player), the HUD shown and the countdown begun. For programs that
// step the race themselves (benchmarks, the window).
// Throws HeadlessRaceError as RunHeadlessRace does.
void StartHeadlessRace(const HeadlessRaceOptions& options);

}  // namespace game
