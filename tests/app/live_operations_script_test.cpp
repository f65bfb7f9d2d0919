// The shipped live-operation sessions, played by `mechakart script` as a
// player would run them: the screens with the host's switches off and on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "tests/app/cli_run.h"
#include "tests/game/profile/profile_test_support.h"

namespace {

using app::testing::CliRun;
using profile_test::ProfileTest;

const std::filesystem::path kExamples =
    std::filesystem::path(MECHAKART_SOURCE_ASSETS).parent_path() / "examples";

class LiveOperationsScript : public ProfileTest {
 protected:
  CliRun Mechakart(std::vector<std::string> args) {
    args.insert(args.begin(), {"--save-dir", folder_.string()});
    return app::testing::RunCli(std::move(args));
  }
};

TEST_F(LiveOperationsScript, WithTheSwitchesOffTheRowsAreGreyedAndFruitAndEggsTrade) {
  Profile().SetItemNum(game::ItemType::Apple, 10);
  Profile().SetItemNum(game::ItemType::Pear, 9);
  Profile().SetItemNum(game::ItemType::ColorEgg, 25);
  Profile().SaveData();
  game::PlayerData::ResetInstanceForTesting();
  const int coins = game::PlayerData::Instance().GetItemNum(game::ItemType::Coin);
  game::PlayerData::ResetInstanceForTesting();

  const CliRun run = Mechakart({"script", (kExamples / "live_operations" / "switches_off.script").string()});
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_NE(run.out.find("Script done: MainInterface on top"), std::string::npos) << run.out;

  // The two trades paid 500 coins each.
  EXPECT_NE(run.out.find("Coin " + std::to_string(coins + 1000) + ","), std::string::npos) << run.out;
}

TEST_F(LiveOperationsScript, WithTheSwitchesOnTheirRowsOpenTheirScreens) {
  const CliRun run =
      Mechakart({"--host-messages", (kExamples / "live_operations" / "switches_on.hosts").string(), "script",
                 (kExamples / "live_operations" / "switches_on.script").string()});
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_NE(run.out.find("Script done: MainInterface on top"), std::string::npos) << run.out;
}

TEST_F(LiveOperationsScript, WithoutTheHostsMessagesTheOpenSessionFails) {
  const CliRun run = Mechakart({"script", (kExamples / "live_operations" / "switches_on.script").string()});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("ActivityItem1/GoButton"), std::string::npos) << run.err;
}

}  // namespace
