// The race in the window: the profile's level (or a chosen one) raced with
// the player at the keyboard, or the autopilot, then the result screen, and
// from there the same level again or the next one. The keys of the race are
// bound here: left and right hold the HUD's steering buttons, up or space
// its prop button, 1 to 3 its stock-item buttons; Return on the result
// screen goes on (the next level after a win, the same one after a loss), R
// races the level again. Escape (and the controller's B) is the engine's back
// key, which the game hands to the screen on top.
//
// On a time-limit level and in the endless mode the ghost car of the
// player's best run kept there (app/race_ghost_file.h) races along,
// see-through; each race the player drives is kept as the new ghost when it
// beats the old one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/scenes/race_ghost.h"

namespace engine {
class FrontEnd;
class KeyBindings;
}  // namespace engine

namespace app {

struct WindowRaceOptions {
  std::optional<int> level;
  // The endless mode instead of a level; each race of it starts it again.
  bool endless = false;
  std::optional<int> hero;
  uint64_t seed = 1;
  bool autopilot = false;
  // Show the kept ghost of the level, and keep the race as the new one when
  // it is better (the autopilot's races are no run of the player's).
  bool showGhost = true;
  bool keepGhost = true;
};

// The HUD's buttons that keys hold down.
inline constexpr std::string_view kHudPath = "UIRoot/UICanvas/GamePlayerUI/";
inline constexpr std::string_view kLeftButton = "LeftBtn";
inline constexpr std::string_view kRightButton = "RightBtn";
inline constexpr std::string_view kPropButton = "PropBtn";
inline constexpr std::string_view kStockButtons[3] = {"SpeedUpBtn", "FlyBombBtn", "ShieldBtn"};

class WindowRace {
 public:
  explicit WindowRace(WindowRaceOptions options);

  // Binds the race's keys on the window.
  void BindKeys(engine::KeyBindings& keys);
  // Starts (or starts again) the race of the current level.
  void Start();
  // Between the window's events and the World's step: what the held keys do
  // where the HUD has no button of its own for them, and a restart or next
  // level asked for on the result screen.
  void BeforeStep();

  bool ResultShown() const;
  int Level() const { return level_; }
  int Starts() const { return starts_; }
  // Whether this race's run was kept as the level's ghost.
  bool GhostKept() const { return ghostKept_; }

 private:
  void KeyOnResult(bool next);
  // Scores the race's run once its result is in, and keeps it when it is the best.
  void KeepGhost();
  // The level whose ghost this race shows and keeps; unset in the endless mode.
  std::optional<int> GhostLevel() const;
  // The content hash the ghosts are kept against, worked out once.
  const std::string& ContentHash();

  WindowRaceOptions options_;
  int level_ = 0;
  int starts_ = 0;
  bool leftHeld_ = false;
  bool rightHeld_ = false;
  bool propAsked_ = false;
  std::optional<bool> goOn_;  // set: restart (false) or next level (true) before the next step
  game::RaceGhostRun ghostRun_;
  // Set once the run needs no more scoring (or was never recorded).
  bool ghostScored_ = true;
  bool ghostKept_ = false;
  std::string contentHash_;
};

// Runs the race to `at` seconds of game time after its start (or, for
// "result", until the result screen has opened and played its tweens; for
// "menu", the menu scene's main screen as the game opens) with the autopilot driving and a fixed
// frame step, draws that frame and writes it to `file`. Returns the exit status.
int WriteRaceScreenshot(engine::FrontEnd& window, const WindowRaceOptions& options, const std::string& file,
                        const std::string& at);

}  // namespace app
