/*
 * Turns the module on top into a raycast mask and passes it on. The module's table row gives a
 * layer, EventLayerMask gives its bits, and both the UI camera and PublicSceneObject receive the
 * same value, so touch and key focus follow the same layer.
 */
#include "game/frontend/event_layer_controller.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_camera.h"
#include "game/frontend/public_scene_object.h"
#include "game/frontend/ui_scene_module_table.h"

namespace game {

EventLayerController* EventLayerController::Instance = nullptr;

void EventLayerController::Awake() {
  Instance = this;
}

void EventLayerController::OnDestroy() {
  // If another controller has already awoken and taken Instance, this late destruction must not
  // clear it.
  if (Instance == this) Instance = nullptr;
}

void EventLayerController::Init() {
  if (!UICamera) UICamera = GetComponent<engine::UICamera>();
  const auto cameraOf = [](const char* name) -> engine::UICamera* {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object ? object->GetComponent<engine::UICamera>() : nullptr;
  };
  if (!DialogCamera1) DialogCamera1 = cameraOf("DialogCamera1");
  if (!DialogCamera2) DialogCamera2 = cameraOf("DialogCamera2");
}

void EventLayerController::SetEventLayer(UISceneModuleType moduleType) {
  if (const std::optional<EventLayer> layer = LayerOf(moduleType)) SetEventLayer(*layer);
}

void EventLayerController::SetEventLayer(EventLayer layer) {
  const int mask = EventLayerMask(layer);
  if (engine::UICamera* camera = UICamera.Get()) camera->SetEventMask(mask);
  PublicSceneObject::Instance()->ChangeLayerEvent(mask);
}

std::optional<EventLayer> EventLayerController::LayerOf(UISceneModuleType moduleType) {
  // A module without a table row and a row without a layer both give nullopt.
  const UISceneModuleRow* row = UISceneModuleRowOf(moduleType);
  return row ? row->layer : std::nullopt;
}

}  // namespace game
