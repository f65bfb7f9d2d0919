// The shipped example sessions of the daily rewards, played to their end.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "game/profile/player_data.h"
#include "game/scenes/menu_script.h"
#include "tests/game/scenes/menu_fixture.h"
#include "tests/support/game_sandbox.h"

namespace game::testing {
namespace {

TEST(RewardExamples, AWeekOfSignInsAndTasksPlaysToItsEnd) {
  test_support::GameSandbox sandbox;
  ASSERT_NO_FATAL_FAILURE(PlayExample("week_of_rewards.script"));
  // The eighth day was day 1 again, and so was the one after the missed day.
  EXPECT_EQ(PlayerData::Instance().GetSignInTimes(), 1);
  // Day 7's hero.
  const auto heroes = PlayerData::Instance().GetModelState().value_or(std::vector<int>{});
  EXPECT_NE(std::find(heroes.begin(), heroes.end(), 301), heroes.end());
}

}  // namespace
}  // namespace game::testing
