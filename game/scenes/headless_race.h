// One whole race without a window, as the game and a player would run it: the
// game starts in the menu scene, the loading page carries it to the race scene
// for the chosen level (or the endless mode) and hero and starts the race, an
// autopilot drives the player's car, the frames are stepped until the result
// screen opens or the time cap is reached, and the loading page carries the
// game back to the menu. The profile is saved where the loading page saves
// it: at each of the two scene changes, after the result screen has paid the
// race out into it, so that the next race goes on from it as a player's next
// race would.
#pragma once

#include "game/frontend/ui_scene_module_type.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "game/props/car_race_stats.h"
#include "game/scenes/race_autopilot.h"
#include "game/scenes/race_ghost.h"

namespace game {

// Options that the tables cannot race (an unknown level or hero).
class HeadlessRaceError : public engine::EngineError {
 public:
  using engine::EngineError::EngineError;
};

// How the player answers the level gift screen.
enum class HeadlessGiftAnswer { Take, Decline };

struct HeadlessRaceOptions {
  // The campaign level; when unset, the profile's current challenge level
  // (the next level to play), or the last level once every one is passed.
  std::optional<int> level;
  bool endless = false;
  // The hero model id; the profile's selected hero when unset.
  std::optional<int> hero;
  uint64_t seed = 1;
  // How well the autopilot drives the player's car.
  AutopilotSkill skill = AutopilotSkill::Expert;
  // Take the revive offer once when the player runs out of time.
  bool revive = false;
  // The button pressed on each gift screen: take (or buy) or close.
  HeadlessGiftAnswer gift = HeadlessGiftAnswer::Take;
  // Simulated seconds after which a race still running is given up.
  float maxSeconds = 1800.0f;
  // The autopilot drives the player's car; without it the player does.
  bool autopilot = true;
  // Race time at which the HUD's pause button is pressed (the back key on the
  // first level, which has no pause button), then the pause screen's continue.
  std::optional<float> pauseAt;
  // With a recording, it drives the player's car (RaceReplayDriver) instead
  // of the autopilot; it must outlive the race.
  const std::vector<RaceStepInput>* replay = nullptr;
  // Told what the autopilot did in each fixed step, for a recording.
  std::function<void(const RaceStepInput&)> recordStep;
  // With a run, the player's car's course is recorded into it
  // (RaceGhostRecorder), and RunHeadlessRace scores it once the race is over
  // (ScoreGhostRun); it must outlive the race.
  RaceGhostRun* ghost = nullptr;
  // Stop as soon as the race has its result (the player over the line or
  // out, the missions judged; or out of time with the revive declined),
  // without the finish banner, the standings, the result screen and the way
  // back to the menu: nothing is paid into the profile. For the balance
  // simulator, which only reads the result.
  bool stopAtResult = false;
  // After the result screen the loading page saves the profile and starts
  // back to the menu; without this, the menu is not built and the race
  // scene stays, for a caller that ends with the race (the race command).
  bool menuAfterRace = true;
  // Keep the race's state hash (stateHash of the result), frame by frame.
  bool hashState = true;
};

// A level mission as the race left it.
struct HeadlessMission {
  int id = 0;
  std::string type;
  int target = 0;
  // The followed counter; for a LimitTime mission the seconds left.
  float value = 0.0f;
  bool complete = false;
};

// An amount of an item that the result screen added to the profile.
struct HeadlessPayment {
  std::string item;
  int count = 0;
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
  // Gift screens answered, and what each came to ("granted", "declined",
  // "not-available"), in order.
  std::vector<std::string> gifts;
  // Race time at which the race was paused (negative: it was not), and
  // whether the resume countdown let it run again.
  float pausedAt = -1.0f;
  bool resumed = false;
  // The race counters of GameData.
  int coins = 0;
  int crashCount = 0;
  int crashCarCount = 0;
  int itemUseCount = 0;
  int beHitCount = 0;
  int speeedUpCount = 0;
  int starCount = 0;
  int eggCount = 0;
  // The level's missions in their order (none in the endless mode).
  std::vector<HeadlessMission> missions;
  // What the result screen paid into the profile, in order.
  std::vector<HeadlessPayment> paid;
  // Player first, then the opponents in slot order.
  std::vector<HeadlessRaceCar> cars;
  // The ad network that served the end-of-race advertisement; empty when none had one ready.
  std::string advert;
  // Leader first, as the standings screen shows them (by distance in the
  // endless mode, which has none).
  std::vector<HeadlessStanding> standings;
  // How often each effect and each music item started, by item name.
  std::map<std::string, int> soundsPlayed;
  std::map<std::string, int> musicPlayed;
  // The race's whole course as one number (RaceStateHash, after each frame
  // from the start of the race), 16 hexadecimal digits.
  std::string stateHash;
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
// the menu scene opened as at the game's start, the race scene loaded through
// the loading page for the options' level (or the endless mode) and hero, the
// HUD shown and the countdown begun, and the autopilot at the player's wheel
// (unless the options leave the car to the player). For programs that step
// the race themselves (benchmarks, the window). Throws HeadlessRaceError as
// RunHeadlessRace does.
void StartHeadlessRace(const HeadlessRaceOptions& options);

// The game's start and nothing after it: the world emptied and seeded (the
// host's messages posted before kept for it) and the menu scene opened and
// ready. StartHeadlessRace begins with it. Throws HeadlessRaceError when the
// menu does not get ready.
void OpenMenuAtStart(uint64_t seed);

// Opens a screen of the menu (ready, on its main screen) the way a player
// reaches it: the level map and the level info through the campaign button
// (the next level's info over the map), the garage through the shown hero's upgrade button,
// the summon dialog for the first hero not owned, any other screen by its
// module; a tutorial step showing on the main screen is put away first.
// Returns the screen on top afterwards.
UISceneModuleType OpenMenuScreen(UISceneModuleType module);

// The way out of a race to the menu's main screen: the loading page saves the
// profile and loads the menu scene; with waitForMenu, returns once the menu
// has opened its main screen, otherwise as soon as the load has begun.
// RunHeadlessRace ends with it (waiting unless menuAfterRace is off). Throws
// HeadlessRaceError when the profile could not be saved or the menu does not
// get ready.
void ReturnToMenu(bool waitForMenu = true);

}  // namespace game
