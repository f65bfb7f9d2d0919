// The base of every screen (module) controller of both scenes. A box is shown
// and hidden through the scene's module manager; while shown it remembers which
// module was on top before it, so hiding it brings that one back (the stack of
// open screens runs through the boxes). Init collects the box's buttons for
// key navigation.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/frontend/ui_scene_module_type.h"

namespace engine {
class UIButton;
}  // namespace engine

namespace game {

// The empty base of the game's UI components.
class UIBase : public engine::Component {};

class UIBoxBase : public UIBase {
 public:
  // The module that was current when this box was last shown.
  UISceneModuleType preBoxType = UISceneModuleType::MainInterface;
  // The box's clickable buttons, filled by Init.
  std::vector<engine::Ref<engine::UIButton>> BoxAllButtonList;

  // A box's own Init stores its Instance and prepares its content first, then
  // calls this: every button under the box (inactive ones too) whose collider
  // is enabled, registered for key navigation under the box's render layer.
  virtual void Init();
  // Activates the panel and runs its show tween when it has a UIBoxTween.
  virtual void Show();
  // Runs the hide tween of its UIBoxTween, which deactivates the panel at its
  // end; without one the base leaves the panel as it is. Every concrete box
  // hides its panel and then tells its scene's module manager.
  virtual void Hide();
  // The back key; boxes that react to it override this.
  virtual void Back() {}
};

}  // namespace game
