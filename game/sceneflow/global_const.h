// The process-wide flags that carry a scene change: which scene is being
// loaded, which menu screen to open there, and the readiness handshake of the
// scene being entered; plus the shared screen positions and lane offsets.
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
  static inline bool IsSignIn = false;
  static inline UISceneModuleType ShowModuleType = UISceneModuleType::MainInterface;
  static inline SceneType SceneName = SceneType::UIScene;
  static inline float PlayTime = 0.4f;
  // The campaign level from which the endless mode is open.
  static constexpr int UnlockWujinLevel = 8;
  static inline engine::Vector3 ShowPos{0.0f, 0.0f, 0.0f};
  static inline engine::Vector3 LeftHidePos{-1000.0f, 0.0f, 0.0f};
  static inline engine::Vector3 RightHidePos{1000.0f, 0.0f, 0.0f};
  static inline engine::Vector3 TopHidePos{0.0f, 1000.0f, 0.0f};
  static inline engine::Vector3 BottomHidePos{0.0f, -1000.0f, 0.0f};
  // The entered scene's logic and its screens are set up.
  static inline bool IsReady = false;
  static inline bool IsUIReady = false;
  static inline std::array<float, 5> lanes = {-0.74f, -0.37f, 0.0f, 0.37f, 0.74f};

  // Every flag back to its start value, as in a fresh process.
  static void Reset();
};

}  // namespace game
