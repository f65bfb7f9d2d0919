// The dimmed background behind dialogs, one per scene: the module managers set
// it up and ask it for the fade of the module on top, which it remembers.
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
  // The fade for the module dialogType over showTime seconds; the module is
  // kept in shownFor.
  void Show(UISceneModuleType dialogType, float showTime);

  // The module of the last Show.
  UISceneModuleType shownFor = UISceneModuleType::MainInterface;
};

}  // namespace game
