/*
 * Records a requested module, then hands the new top module to the input layer controller and the
 * background mask, skipping either one that has no instance.
 */
#include "game/frontend/ui_manager.h"

#include "game/frontend/event_layer_controller.h"
#include "game/frontend/translucent_ui_mask_manager.h"

namespace game {

namespace {
// Seconds the background mask takes to change.
constexpr float kMaskFadeTime = 0.3f;
}  // namespace

UIManager* UIManager::Instance = nullptr;

void UIManager::Awake() {
  Instance = this;
}

void UIManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void UIManager::ShowModule(UISceneModuleType boxType) {
  shownModules.push_back(boxType);
  // The history entry is already made, so a PropertyDisplay request is remembered although the top
  // module, input layer and mask stay.
  if (boxType == UISceneModuleType::PropertyDisplay) return;
  curBoxType = boxType;
  if (EventLayerController* layers = EventLayerController::Instance) layers->SetEventLayer(curBoxType);
  if (TranslucentUIMaskManager* mask = TranslucentUIMaskManager::Instance)
    mask->Show(curBoxType, kMaskFadeTime);
}

}  // namespace game
