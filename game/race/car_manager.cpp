#include "game/race/car_manager.h"

namespace game {

CarManager* CarManager::Instance = nullptr;

void CarManager::Awake() {
  Instance = this;
}

void CarManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
