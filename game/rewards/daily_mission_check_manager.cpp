#include "game/rewards/daily_mission_check_manager.h"

#include "engine/core/game_object.h"

namespace game {

void DailyMissionCheckManager::Awake() {
  engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void DailyMissionCheckManager::Check(DailyMissionType type, int num) {
  reports.push_back({type, num});
}

void DailyMissionCheckManager::ResetForTesting() {
  reports.clear();
}

}  // namespace game
