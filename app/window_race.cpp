/*
 * Runs races for a window and writes screenshots of a race or of the menu. Start sets up a race
 * through the headless race code. Key handlers note what the player wants in flags, and
 * BeforeStep, meant to run ahead of each world step, turns those flags into steering, prop use or
 * a new race. It also scores the ghost run once the result screen is up. The screenshot functions
 * step the world themselves, without BeforeStep, until the wanted moment and then save one
 * rendered frame.
 */
#include "app/window_race.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "app/race_ghost_file.h"
#include "app/race_recording.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/world.h"
#include "engine/window/front_end.h"
#include "engine/window/image.h"
#include "engine/window/key_bindings.h"
#include "game/data/game_level_data.h"
#include "game/data/game_level_model.h"
#include "game/frontend/ui_scene_module_table.h"
#include "game/profile/player_data.h"
#include "game/props/prop_control.h"
#include "game/race/car_move.h"
#include "game/race/player_car_control.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/scenes/headless_race.h"
#include "game/scenes/menu_script.h"

namespace app {
namespace {

// "menu:LevelInfo" shoots that screen of the menu.
constexpr std::string_view kMenuScreenPrefix = "menu:";

std::string HudPath(std::string_view button) {
  return std::string(kHudPath) + std::string(button);
}

// Tells whether a key's HUD button can be found at this moment. BeforeStep acts on the car
// directly just where it cannot.
bool HudHas(std::string_view button) {
  return engine::GameObject::Find(HudPath(button)) != nullptr;
}

// Both singletons may be null outside a race, which counts as not running. A recorded finish
// result ends the running state too.
bool RaceRunning() {
  const game::GameData* data = game::GameData::Instance;
  const game::GameController* controller = game::GameController::Instance;
  return data && !data->IsPause() && controller && controller->finishResults.empty();
}

// A screen of the menu scene (the main screen as the game opens it, or the
// one named after "menu:") once its tweens have played.
int WriteMenuScreenshot(engine::FrontEnd& window, const WindowRaceOptions& options, const std::string& file,
                        const std::string& at) {
  constexpr double kMenuSettleSeconds = 1.5;
  std::optional<game::UISceneModuleType> screen;
  if (at != "menu") {
    // The caller has matched the prefix, so cutting it off is valid: "menu:LevelInfo" leaves
    // "LevelInfo". An unknown name is refused before the menu is opened.
    screen = game::ParseUISceneModuleType(std::string_view(at).substr(kMenuScreenPrefix.size()));
    if (!screen) {
      throw engine::EngineError(
          fmt::format("--at: \"{}\" names no menu screen (as \"menu:LevelInfo\" does)", at));
    }
  }
  game::OpenMenuAtStart(options.seed);
  engine::World& world = engine::World::Instance();
  // Steps until 1.5 s of world time have passed since the call, so it is measured on the game's
  // clock and not on the wall clock.
  const auto settle = [&] {
    const double opened = world.TimeAsDouble();
    while (world.TimeAsDouble() - opened < kMenuSettleSeconds) {
      window.HandleEvents();
      world.StepFrame();
    }
  };
  settle();
  if (screen) {
    // The menu may end up on another screen than the one asked for; that is an error, so that no
    // picture is written under the wrong name.
    const game::UISceneModuleType shown = game::OpenMenuScreen(*screen);
    if (shown != *screen) {
      throw engine::EngineError(fmt::format("--at: the menu shows {} instead of {}",
                                            game::UISceneModuleTypeName(shown),
                                            game::UISceneModuleTypeName(*screen)));
    }
    settle();
  }
  window.Render();
  window.ReadPixels().SavePng(file);
  std::cout << fmt::format("Wrote {} ({}x{}) of the menu scene: {} draw calls, {} triangles\n", file,
                           window.Width(), window.Height(), window.LastCounts().drawCalls,
                           window.LastCounts().triangles);
  return 0;
}

// Whether `text` reads as a game time to shoot at: seconds >= 0, or "result".
std::optional<double> ShotTime(const std::string& text) {
  // Here nullopt means the result screen, not a failure; bad text throws.
  if (text == "result") return std::nullopt;
  std::size_t used = 0;
  double seconds = -1.0;
  try {
    seconds = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // The length test refuses trailing text: "12abc" uses 2 of 5 characters. Empty text makes stod
  // throw and passes that test with 0 of 0, but seconds is still -1 and is refused. The negated
  // comparison also catches NaN, and isfinite catches "inf".
  if (used != text.size() || !(seconds >= 0.0) || !std::isfinite(seconds)) {
    throw engine::EngineError(fmt::format(
        "--at: \"{}\" is none of a number of seconds, \"result\", \"menu\" and \"menu:SCREEN\"", text));
  }
  return seconds;
}

}  // namespace

// The level is settled once, here; later it changes only in BeforeStep. With 30 rows and a
// challenge level of 31 it becomes 30, while a level given in the options is taken as it is. The
// profile and the level table are read in either case, because value_or evaluates its argument
// first.
WindowRace::WindowRace(WindowRaceOptions options) : options_(options) {
  // As the headless race: the profile's next level, or the last once every one is passed.
  level_ = options_.level.value_or(std::min(game::PlayerData::Instance().GetCurrentChallengeLevel(),
                                            game::GameLevelData::Instance().GetDataRow()));
}

// Steering and prop keys are bound twice: to hold the HUD button, and to set a flag that
// BeforeStep uses when that button is absent. The handlers capture this, so the object must
// outlive the bindings.
void WindowRace::BindKeys(engine::KeyBindings& keys) {
  for (const char* key : {"Left", "Pad Left"}) {
    keys.BindHold(key, HudPath(kLeftButton));
    keys.BindAction(key, [this](bool down) { leftHeld_ = down; });
  }
  for (const char* key : {"Right", "Pad Right"}) {
    keys.BindHold(key, HudPath(kRightButton));
    keys.BindAction(key, [this](bool down) { rightHeld_ = down; });
  }
  for (const char* key : {"Up", "Space", "Pad A"}) {
    keys.BindHold(key, HudPath(kPropButton));
    // A press stays noted after the key is released, so a tap between two steps is not lost;
    // BeforeStep clears it.
    keys.BindAction(key, [this](bool down) { propAsked_ = propAsked_ || down; });
  }
  // Key "1" goes with kStockButtons[0], and so on up to key "3".
  for (int i = 0; i < 3; ++i) keys.BindHold(std::to_string(i + 1), HudPath(kStockButtons[i]));
  keys.BindAction("Return", [this](bool down) {
    if (down) KeyOnResult(true);
  });
  keys.BindAction("R", [this](bool down) {
    if (down) KeyOnResult(false);
  });
}

// Notes a choice made on the result screen, and BeforeStep carries it out. goOn_ has three states:
// empty for no choice, true for the next level, false for the same level again. Return after a win
// gives true; Return after a loss, or R, gives false.
void WindowRace::KeyOnResult(bool next) {
  if (!ResultShown()) return;
  const game::GameController* controller = game::GameController::Instance;
  const bool won = controller && !controller->finishResults.empty() && controller->finishResults.back();
  goOn_ = next && won;
}

bool WindowRace::ResultShown() const {
  const game::GameUIManager* screens = game::GameUIManager::Instance;
  return screens && screens->curBoxType == game::UISceneModuleType::GameEndingScore;
}

const std::string& WindowRace::ContentHash() {
  // Computed on first use and kept for the life of the object, so that later races do not hash the
  // assets again.
  if (contentHash_.empty()) contentHash_ = RaceContentHash(engine::AssetsRoot());
  return contentHash_;
}

std::optional<int> WindowRace::GhostLevel() const {
  // The endless race has no level number, so its ghost is filed under nullopt.
  return options_.endless ? std::nullopt : std::optional<int>(level_);
}

void WindowRace::KeepGhost() {
  // Set before the work that can fail. BeforeStep calls this while the result screen shows, and
  // would otherwise try again at every step.
  ghostScored_ = true;
  game::ScoreGhostRun(ghostRun_);
  try {
    ghostKept_ = KeepGhostIfBest(GhostLevel(), game::PlayerData::Instance().GetSelectedModel(), ghostRun_,
                                 ContentHash())
                     .kept;
  } catch (const engine::EngineError& error) {
    // A ghost that cannot be stored does not end the session; ghostKept_ stays false.
    engine::Log("ghost: the run could not be kept: {}", error.what());
  }
}

void WindowRace::Start() {
  game::HeadlessRaceOptions race;
  race.level = level_;
  race.endless = options_.endless;
  race.hero = options_.hero;
  // Each start shifts the seed by one, so a repeated race differs yet can be reproduced: seed 7
  // with starts_ at 2 gives 9.
  race.seed = options_.seed + static_cast<uint64_t>(starts_);
  race.autopilot = options_.autopilot;
  // Emptied before the race gets a pointer to it below. The object must stay in place while that
  // race runs.
  ghostRun_ = {};
  ghostKept_ = false;
  const std::optional<game::GameLevelModel> mode =
      options_.endless ? game::GameLevelModel::WuJing
                       : game::ParseGameLevelModel(game::GameLevelData::Instance().GetGameLevelModel(level_));
  const bool ghostLevel = mode && game::GhostMeasureOf(*mode).has_value();
  // Where there is nothing to score, the run counts as scored from the outset, and BeforeStep
  // never calls KeepGhost.
  ghostScored_ = !(ghostLevel && options_.keepGhost);
  if (!ghostScored_) race.ghost = &ghostRun_;
  game::StartHeadlessRace(race);
  ++starts_;
  goOn_.reset();
  // Loaded after the previous run was kept, so a new best is the ghost raced against next.
  if (ghostLevel && options_.showGhost) {
    if (const std::optional<KeptGhost> ghost = LoadGhost(GhostLevel(), ContentHash()))
      game::CreateGhostCar(ghost->poses);
  }
}

void WindowRace::BeforeStep() {
  // Must come before the restart below, because Start empties ghostRun_.
  if (!ghostScored_ && ResultShown()) KeepGhost();
  if (goOn_) {
    const int levels = game::GameLevelData::Instance().GetDataRow();
    // On the last level, a win races that level again.
    if (*goOn_ && level_ < levels) ++level_;
    Start();
    return;
  }
  game::PlayerCarControl* player = game::PlayerCarControl::Instance;
  game::CarMove* car = player ? player->carMove.Get() : nullptr;
  // With the autopilot on, or with a steering button in the HUD, these flags are left to others;
  // writing them here would override that steering.
  if (car && !options_.autopilot && !HudHas(kLeftButton) && !HudHas(kRightButton)) {
    // The steering buttons' rule: left wins while both are held.
    car->isTurnLeft = leftHeld_;
    car->isTurnRight = !leftHeld_ && rightHeld_;
  }
  if (propAsked_ && !HudHas(kPropButton) && RaceRunning() && player) {
    if (game::PropControl* props = player->propCon.Get()) props->UseCurProp();
  }
  // Dropped even when it was not used, so that a press during a pause does not fire a prop later.
  propAsked_ = false;
}

int WriteRaceScreenshot(engine::FrontEnd& window, const WindowRaceOptions& options, const std::string& file,
                        const std::string& at) {
  if (at == "menu" || at.starts_with(kMenuScreenPrefix))
    return WriteMenuScreenshot(window, options, file, at);
  const std::optional<double> seconds = ShotTime(at);
  // A copy is changed, not the caller's options: the autopilot drives because nobody is at the
  // keys, and no ghost is recorded.
  WindowRaceOptions shot = options;
  shot.autopilot = true;
  shot.keepGhost = false;
  WindowRace race(shot);
  race.Start();
  engine::World& world = engine::World::Instance();
  // Far past any race's end: a result that never comes is an error, not a hang.
  constexpr int64_t kFrameLimit = 30 * 3600;
  const int64_t start = world.FrameCount();
  // The menu scene ran before the race; its time does not count.
  const double raceStart = world.TimeAsDouble();
  // The result screen is shot once its opening tweens have played.
  constexpr double kResultSettleSeconds = 1.5;
  std::optional<double> resultOpened;
  // For a time in seconds, 0 is met before the first step. For the result, the moment it opens is
  // noted once: opened at 62.0 s, it is shot from 63.5 s on.
  const auto done = [&] {
    if (seconds) return world.TimeAsDouble() - raceStart >= *seconds;
    if (!resultOpened && race.ResultShown()) resultOpened = world.TimeAsDouble();
    return resultOpened && world.TimeAsDouble() - *resultOpened >= kResultSettleSeconds;
  };
  while (!done()) {
    // The limit of 108000 counts frames, not game time, so the loop also ends if the world's clock
    // stops advancing.
    if (world.FrameCount() - start > kFrameLimit) {
      throw engine::EngineError(seconds ? "the race ended before that moment"
                                        : "the race did not reach its result screen");
    }
    window.HandleEvents();
    world.StepFrame();
  }
  window.Render();
  window.ReadPixels().SavePng(file);
  std::cout << fmt::format("Wrote {} ({}x{}) at {:.2f} s of the race: {} draw calls, {} triangles\n", file,
                           window.Width(), window.Height(), world.TimeAsDouble() - raceStart,
                           window.LastCounts().drawCalls, window.LastCounts().triangles);
  return 0;
}

}  // namespace app
