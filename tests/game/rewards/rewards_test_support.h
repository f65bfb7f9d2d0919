// A first launch with the shipped tables, a fixed local clock and fresh
// reward checkers (the sandbox's empty world drops the previous ones).
#pragma once

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "game/profile/player_data.h"
#include "game/rewards/achievement_check_manager.h"
#include "game/rewards/daily_mission_check_manager.h"
#include "tests/support/profile_sandbox.h"

namespace rewards_test {

inline engine::LocalDateTime At(int day, int hour, int minute = 0) {
  return engine::LocalDateTime{2026, 3, day, hour, minute, 0, 0};
}

class RewardsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Clock::SetFixed(At(10, 9)); }

  static game::PlayerData& Profile() { return game::PlayerData::Instance(); }
  static game::DailyMissionCheckManager& Missions() { return *game::DailyMissionCheckManager::Instance(); }
  static game::AchievementCheckManager& Achievements() { return *game::AchievementCheckManager::Instance(); }

  // The process ends and starts again: the profile is saved and read back,
  // and the checkers are made anew.
  void Relaunch() {
    Profile().SaveData();
    engine::World::Instance().Reset();
    game::PlayerData::ResetInstanceForTesting();
  }

  test_support::ProfileSandbox sandbox;
};

}  // namespace rewards_test
