// The process-wide flags that carry a scene change: which scene is being
// loaded, which menu screen to open there, and the readiness handshake of the
// scene being entered; plus the shared screen positions, time and lane
// offsets, and the values derived from the tables and the profile that the
// menu and the tutorial test.
#pragma once

#include <array>

#include "engine/core/math.h"
#include "game/frontend/ui_scene_module_type.h"
#include "game/sceneflow/scene_type.h"

namespace game {

class GlobalConst {
 public:
  // No scene has run its first-entry steps yet in this run of the process.
  static inline bool FirstIn = true;
  // The player has signed in within the last day; while set, the sign-in
  // screen is not opened on entering the menu.
  static inline bool IsSignIn = false;
  // The menu module to open when the menu scene is entered.
  static inline UISceneModuleType ShowModuleType = UISceneModuleType::MainInterface;
  // The scene being loaded, or the current one.
  static inline SceneType SceneName = SceneType::UIScene;
  // Seconds of the screens' slide-ins.
  static inline float PlayTime = 0.4f;
  // On screen, and off screen to each side.
  static inline engine::Vector3 ShowPos{0.0f, 0.0f, 0.0f};
  static inline engine::Vector3 LeftHidePos{-1000.0f, 0.0f, 0.0f};
  static inline engine::Vector3 RightHidePos{1000.0f, 0.0f, 0.0f};
  static inline engine::Vector3 TopHidePos{0.0f, 1000.0f, 0.0f};
  static inline engine::Vector3 BottomHidePos{0.0f, -1000.0f, 0.0f};
  // The entered scene's logic and its screens are set up.
  static inline bool IsReady = false;
  static inline bool IsUIReady = false;
  // The lateral offsets of the five lanes.
  static inline std::array<float, 5> lanes = {-0.74f, -0.37f, 0.0f, 0.37f, 0.74f};

  // The level from which the endless mode is open.
  static constexpr int UnlockWujinLevel = 8;
  // The number of campaign levels: the rows of the level table.
  static int MaxLevel();
  // The tutorial's first race is due: a new player at the first level.
  static bool StartGameGuideEnabled();
  // The hero-upgrade step of the tutorial is due: signed in, at level 3,
  // with that step still to come.
  static bool CharaterDetailGuideEnabled();
  // The second-hero step of the tutorial is due: at level 4 with that step
  // still to come.
  static bool LeftRoleGuideEnabled();

  // Every flag back to its start value, as in a fresh process.
  static void Reset();
};

}  // namespace game
