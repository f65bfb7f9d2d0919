#include "game/props/create_prop_manager.h"

namespace game {

CreatePropManager* CreatePropManager::Instance = nullptr;

void CreatePropManager::Awake() {
  Instance = this;
}

void CreatePropManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void CreatePropManager::InsertGruop() {}

}  // namespace game
