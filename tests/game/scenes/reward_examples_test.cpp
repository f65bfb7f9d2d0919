// The shipped example sessions of the daily rewards, played to their end.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "game/profile/player_data.h"
#include "game/scenes/menu_script.h"
#include "tests/support/game_sandbox.h"

namespace game::testing {
namespace {

std::filesystem::path Example(const char* name) {
  return std::filesystem::path(MECHAKART_SOURCE_ASSETS).parent_path() / "examples" / name;
}

TEST(RewardExamples, AWeekOfSignInsAndTasksPlaysToItsEnd) {
  test_support::GameSandbox sandbox;
  std::ifstream file(Example("week_of_rewards.script"));
  ASSERT_TRUE(file) << Example("week_of_rewards.script");
  std::ostringstream out;
  MenuScript script(out);
  script.Start();
  try {
    script.RunAll(file);
  } catch (const MenuScriptError& error) {
    FAIL() << error.what();
  }
  // The eighth day was day 1 again, and so was the one after the missed day.
  EXPECT_EQ(PlayerData::Instance().GetSignInTimes(), 1);
  // Day 7's hero.
  const auto heroes = PlayerData::Instance().GetModelState().value_or(std::vector<int>{});
  EXPECT_NE(std::find(heroes.begin(), heroes.end(), 301), heroes.end());
}

}  // namespace
}  // namespace game::testing
