// Decides which input layer receives touches: the module on top selects its
// layer, and the UI camera's raycast mask follows, so a dialog's buttons react
// while the screens below it do not. One per scene, on the UI root.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/frontend/event_layer.h"
#include "game/frontend/ui_scene_module_type.h"

namespace engine {
class GameObject;
class UICamera;
}  // namespace engine

namespace game {

class EventLayerController : public engine::Component {
 public:
  // The scene's controller while it exists.
  static EventLayerController* Instance;

  // The camera whose mask decides who receives a touch, and the two dialog
  // cameras of the menu scene.
  engine::Ref<engine::UICamera> UICamera;
  engine::Ref<engine::UICamera> DialogCamera1;
  engine::Ref<engine::UICamera> DialogCamera2;
  engine::Ref<engine::GameObject> CameraObj;

  void Awake() override;
  void OnDestroy() override;

  // Takes the UI camera on its own object and the dialog cameras named
  // "DialogCamera1" and "DialogCamera2", where those fields are unset.
  void Init();
  // The module's input layer; modules that keep the current layer do nothing.
  void SetEventLayer(UISceneModuleType moduleType);
  void SetEventLayer(EventLayer layer);

  // The layer a module selects; nullopt for the modules that leave it as it is.
  static std::optional<EventLayer> LayerOf(UISceneModuleType moduleType);
};

}  // namespace game
