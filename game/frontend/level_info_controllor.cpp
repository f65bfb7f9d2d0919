/*
 * Keeps Instance on the dialog that awoke last until that one is destroyed.
 */
#include "game/frontend/level_info_controllor.h"

namespace game {

LevelInfoControllor* LevelInfoControllor::Instance = nullptr;

void LevelInfoControllor::Awake() {
  Instance = this;
}

void LevelInfoControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
