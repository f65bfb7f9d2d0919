/*
 * Requests both singleton instances up front, so they exist before the first report arrives.
 */
#include "game/rewards/reward_checkers.h"

#include "game/rewards/achievement_check_manager.h"
#include "game/rewards/daily_mission_check_manager.h"

namespace game {

void StartRewardCheckers() {
  AchievementCheckManager::Instance();
  DailyMissionCheckManager::Instance();
}

}  // namespace game
