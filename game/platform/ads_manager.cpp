#include "game/platform/ads_manager.h"

#include "engine/core/game_object.h"

namespace game {

void AdsManager::Awake() {
  engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

}  // namespace game
