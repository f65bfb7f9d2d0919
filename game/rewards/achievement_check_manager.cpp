#include "game/rewards/achievement_check_manager.h"

#include "engine/core/game_object.h"

namespace game {

void AchievementCheckManager::Awake() {
  engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void AchievementCheckManager::Check(AchievementType type, int num) {
  reports.push_back({type, num});
}

void AchievementCheckManager::RefreshIds(const std::optional<std::vector<int>>& newIds) {
  AchievementIds = newIds;
}

void AchievementCheckManager::RefreshAlreadyDone(const std::optional<std::vector<int>>& AlreadyDone) {
  AchievementAlreadyDone.clear();
  if (AlreadyDone) AchievementAlreadyDone.insert(AlreadyDone->begin(), AlreadyDone->end());
}

void AchievementCheckManager::ResetForTesting() {
  AchievementIds.reset();
  AchievementAlreadyDone.clear();
  reports.clear();
}

}  // namespace game
