// A copy of the shipped assets whose level table holds four short races, one
// per mode (the elimination with a full field for hero 101), and a way to run
// the command line on them as a new process would.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/profile/player_data.h"
#include "tests/app/cli_run.h"
#include "tests/support/game_sandbox.h"

namespace app::testing {

constexpr char kLevelTableHeader[] =
    "Id,Note,Content,UseTime,CircleCount,OpponentList,GameLevelModel,SceneType,RoadModelName,RoadPointID";

inline std::vector<std::string> ShortLevelRows() {
  return {"1,,1,0,1,201|301,Rank,City,Road1,1", "2,,1,0,1,201|301,DualMeet,City,Road1,1",
          "3,,1,6,1,201|301|401|501,Weedout,City,Road1,1", "4,,1,10,1,201|301,LimitTime,City,Road1,1"};
}

class ShortRaces : public ::testing::Test {
 protected:
  void SetUp() override {
    assets_ = sandbox.UseCopyOfShippedAssets();
    sandbox.WriteTable("GameLevelData", kLevelTableHeader, ShortLevelRows());
  }

  // A run of its own, as a new process: the profile is read from the save folder.
  CliRun Mechakart(std::vector<std::string> args) {
    args.insert(args.begin(), {"--data-dir", assets_.string(), "--save-dir", sandbox.SaveFolder().string()});
    game::PlayerData::ResetInstanceForTesting();
    return RunCli(std::move(args));
  }

  test_support::GameSandbox sandbox;
  std::filesystem::path assets_;
};

}  // namespace app::testing
