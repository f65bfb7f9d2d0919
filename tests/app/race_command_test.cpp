// `mechakart race` and the default job: a race per mode that the same seed
// reproduces byte for byte, the progress and standings it prints, and the
// options it refuses.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/command.h"
#include "tests/app/cli_run.h"
#include "tests/support/game_sandbox.h"

namespace {

using app::testing::CliRun;
using ::testing::HasSubstr;
using ::testing::Not;

class RaceCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    assets_ = sandbox.UseCopyOfShippedAssets();
    // Short races, one per mode; the elimination has a full field for hero 101.
    sandbox.WriteTable(
        "GameLevelData",
        "Id,Note,Content,UseTime,CircleCount,OpponentList,GameLevelModel,SceneType,RoadModelName,RoadPointID",
        {"1,,1,0,1,201|301,Rank,City,Road1,1", "2,,1,0,1,201|301,DualMeet,City,Road1,1",
         "3,,1,6,1,201|301|401|501,Weedout,City,Road1,1", "4,,1,10,1,201|301,LimitTime,City,Road1,1"});
  }

  CliRun Mechakart(std::vector<std::string> args) {
    args.insert(args.begin(), {"--data-dir", assets_.string(), "--save-dir", sandbox.SaveFolder().string()});
    return app::testing::RunCli(std::move(args));
  }

  test_support::GameSandbox sandbox;
  std::filesystem::path assets_;
};

TEST_F(RaceCommand, TheSameSeedGivesTheSameSummaryInEveryMode) {
  struct Case {
    std::vector<std::string> args;
    const char* mode;
    size_t cars;
  };
  const Case cases[] = {
      {{"--level", "1"}, "Rank", 3},
      {{"--level", "2"}, "DualMeet", 2},
      {{"--level", "3"}, "Weedout", 5},
      {{"--level", "4", "--revive"}, "LimitTime", 3},
      {{"--endless", "--max-seconds", "40"}, "WuJing", 5},
  };
  const std::set<std::string> outcomes = {"won", "lost", "out-of-time", "unfinished"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    std::vector<std::string> args = {"race", "--json", "--seed", "17", "--hero", "101"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun first = Mechakart(args);
    const CliRun again = Mechakart(args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, again.out);
    const nlohmann::json summary = nlohmann::json::parse(first.out);
    EXPECT_EQ(summary["mode"], c.mode);
    EXPECT_EQ(summary["seed"], 17);
    EXPECT_EQ(summary["hero"], 101);
    EXPECT_TRUE(outcomes.count(summary["outcome"].get<std::string>())) << summary["outcome"];
    ASSERT_EQ(summary["cars"].size(), c.cars);
    EXPECT_EQ(summary["cars"][0]["heroId"], 101);
    EXPECT_TRUE(summary["cars"][0]["player"]);
    for (const char* counter : {"curCoin", "crashCount", "crashCarCount", "itemUseCount", "beHitCount",
                                "speeedUpCount", "StarCount", "curEggCount"}) {
      EXPECT_TRUE(summary["counters"].contains(counter)) << counter;
    }
  }
}

TEST_F(RaceCommand, TheTimedRaceTakesTheReviveOnceWhenAsked) {
  const nlohmann::json revived =
      nlohmann::json::parse(Mechakart({"race", "--json", "--level", "4", "--revive"}).out);
  EXPECT_EQ(revived["revives"], 1);
  EXPECT_EQ(revived["outcome"], "out-of-time");
  EXPECT_GE(revived["raceTime"].get<double>(), 30.0);
  const nlohmann::json given = nlohmann::json::parse(Mechakart({"race", "--json", "--level", "4"}).out);
  EXPECT_EQ(given["revives"], 0);
  EXPECT_LT(given["raceTime"].get<double>(), 11.0);
}

TEST_F(RaceCommand, PrintsALinePerLapThenTheStandingsAndTheOutcome) {
  const CliRun run = Mechakart({"race", "--level", "1", "--hero", "101"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Lap 1: place "));
  const size_t standings = run.out.find("Standings:\n  1. ");
  ASSERT_NE(standings, std::string::npos) << run.out;
  EXPECT_THAT(run.out.substr(standings), HasSubstr("(you)"));
  EXPECT_THAT(run.out, HasSubstr("Outcome: "));
  // The engine's own log stays out of the way.
  EXPECT_THAT(run.err, Not(HasSubstr("host call")));
}

TEST_F(RaceCommand, WithoutASubcommandTheGameRunsAnAutoplayRace) {
  const CliRun run = Mechakart({});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Outcome: "));
}

TEST_F(RaceCommand, RefusesWhatTheTablesCannotRace) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"race", "--level", "99"}, "there is no level 99"},
      {{"race", "--hero", "999"}, "there is no hero 999"},
      {{"race", "--hero", "100"}, "there is no hero 100"},
      {{"race", "--level", "0"}, "--level"},
      {{"race", "--level", "1", "--endless"}, "excludes"},
      {{"race", "--seed", "many"}, "--seed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const CliRun run = Mechakart(c.args);
    EXPECT_NE(run.status, 0);
    EXPECT_THAT(run.out + run.err, HasSubstr(c.says));
    EXPECT_THAT(run.out, Not(HasSubstr("Outcome")));
  }
  const CliRun help = Mechakart({"race", "--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--level", "--endless", "--hero", "--seed", "--json", "--revive"}) {
    EXPECT_THAT(help.out, HasSubstr(option));
  }
}

}  // namespace
