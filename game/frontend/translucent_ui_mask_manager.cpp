#include "game/frontend/translucent_ui_mask_manager.h"

#include "engine/core/game_object.h"

namespace game {

TranslucentUIMaskManager* TranslucentUIMaskManager::Instance = nullptr;

void TranslucentUIMaskManager::Awake() {
  Instance = this;
}

void TranslucentUIMaskManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void TranslucentUIMaskManager::Init() {
  Instance = this;
  GetGameObject()->SetActive(true);
  GetTransform().SetLocalPosition(engine::Vector3::Zero());
}

void TranslucentUIMaskManager::Show(UISceneModuleType dialogType, float /*showTime*/) {
  shownFor = dialogType;
}

}  // namespace game
