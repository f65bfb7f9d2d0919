// The dimmed background behind dialogs. This is the minimal form the module
// managers call (set-up and the fade for the module on top, which it only
// remembers); the menu's module manager completes it with the two background
// sprites and their colour tweens.
#pragma once

#include "engine/core/component.h"
#include "game/frontend/ui_scene_module_type.h"

namespace game {

class TranslucentUIMaskManager : public engine::Component {
 public:
  // The scene's mask while it exists.
  static TranslucentUIMaskManager* Instance;

  void Awake() override;
  void OnDestroy() override;

  void Init();
  // Fades the background to what dialogType asks for over showTime seconds.
  void Show(UISceneModuleType dialogType, float showTime);

  // The module of the last Show.
  UISceneModuleType shownFor = UISceneModuleType::MainInterface;
};

}  // namespace game
