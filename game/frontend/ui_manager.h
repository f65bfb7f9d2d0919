// The module manager of the menu scene: it brings a menu module to the top,
// which also selects the module's input layer and the background mask behind
// it, and remembers which module is on top. One per menu scene, on its UI root.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/frontend/ui_scene_module_type.h"

namespace game {

class UIManager : public engine::Component {
 public:
  // The menu scene's manager while it exists.
  static UIManager* Instance;

  // The module on top.
  UISceneModuleType curBoxType = UISceneModuleType::MainInterface;
  // Every module asked for, oldest first: the menu's screen history.
  std::vector<UISceneModuleType> shownModules;

  void Awake() override;
  void OnDestroy() override;

  // Brings the module to the top. The property bar shows beside the module on
  // top and changes nothing else.
  void ShowModule(UISceneModuleType boxType);
};

}  // namespace game
