// The balance simulator: the win rate's 95% interval, the summary of a level's
// races against its band, and `mechakart balance` on a small fixture of short
// levels, whose table does not depend on how many workers raced it.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/balance_stats.h"
#include "app/command.h"
#include "game/profile/player_data.h"
#include "tests/app/short_races.h"

namespace {

using app::testing::CliRun;
using ::testing::HasSubstr;

// The Wilson interval stays inside 0 to 1 and keeps a width even when every race is won or lost.
// With z squared about 3.8415, 0 wins in 20 gives a high end of 3.8415 / 23.8415 = 0.1611, and 20
// in 20 mirrors it with a low end of 20 / 23.8415 = 0.8389.
TEST(BalanceStats, TheWinRateIntervalIsWilsonsAt95Percent) {
  struct Case {
    int wins;
    int races;
    double low;
    double high;
  };
  // No races at all must give the whole range from 0 to 1 rather than a division by zero.
  const Case cases[] = {
      {0, 0, 0.0, 1.0},          {0, 20, 0.0, 0.1611}, {20, 20, 0.8389, 1.0},     {5, 10, 0.2366, 0.7634},
      {90, 100, 0.8256, 0.9448}, {1, 1, 0.2065, 1.0},  {50, 100, 0.4038, 0.5962},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.wins << " of " << c.races);
    const app::RateInterval interval = app::WinRateInterval(c.wins, c.races);
    EXPECT_NEAR(interval.low, c.low, 1e-4);
    EXPECT_NEAR(interval.high, c.high, 1e-4);
  }
}

// Builds one race result whose time, coins and stars follow from the place and the win, so that a
// test can work out the means by hand: place 2 without a win gives 62 seconds, 20 coins and 1
// star.
app::BalanceRace Race(int level, bool won, int place, bool coinMission) {
  app::BalanceRace race;
  race.level = level;
  race.mode = "Rank";
  race.road = "Road1";
  race.hero = 101;
  race.won = won;
  race.place = place;
  race.raceTime = 60.0 + place;
  race.coins = 10 * place;
  race.stars = won ? 2 : 1;
  race.missions = {{2, "Ranking", won}, {3, "Coin", coinMission}};
  return race;
}

// The races of the three levels are pushed interleaved and starting with level 2, so the summary
// has to group them itself and put the levels in ascending order.
TEST(BalanceStats, SummarisesEachLevelAndFlagsTheRatesOutsideTheirBand) {
  std::vector<app::BalanceRace> races;
  // Level 1: 3 wins in 4; level 2: 1 in 4; level 3: 4 in 4, without a band.
  for (int i = 0; i < 4; ++i) {
    // Level 2 wins just its first race but meets the coin mission in its first two, so its mission
    // rates differ: 0.25 for Ranking and 0.5 for Coin.
    races.push_back(Race(2, i == 0, i == 0 ? 1 : 3, i < 2));
    races.push_back(Race(1, i != 3, i != 3 ? 1 : 2, true));
    races.push_back(Race(3, true, 1, false));
  }
  // The last race pushed is one of level 3, which now has two different heroes. Its summary then
  // names no single hero and gives 0.
  races.back().hero = 201;
  const std::map<int, game::WinBand> bands = {{1, {0.9, 1.0}}, {2, {0.1, 0.5}}};
  const std::vector<app::LevelBalance> summary = app::SummariseBalance(races, bands);
  ASSERT_EQ(summary.size(), 3u);
  EXPECT_EQ(summary[0].level, 1);
  EXPECT_EQ(summary[0].races, 4);
  EXPECT_EQ(summary[0].wins, 3);
  EXPECT_DOUBLE_EQ(summary[0].winRate, 0.75);
  // The flag compares the rate itself with the band, not its interval: 0.75 is under 0.9 and
  // counts as low, although the 95% interval of 3 wins in 4 reaches up to about 0.954.
  EXPECT_EQ(summary[0].flag, "low");
  // Level 1 has places 1, 1, 1 and 2, so the mean place is 5 / 4 = 1.25. The time and coins follow
  // as 60 + 1.25 and 10 * 1.25, and the stars are (2 + 2 + 2 + 1) / 4 = 1.75.
  EXPECT_DOUBLE_EQ(summary[0].meanPlace, 1.25);
  EXPECT_DOUBLE_EQ(summary[0].meanRaceTime, 61.25);
  EXPECT_DOUBLE_EQ(summary[0].meanCoins, 12.5);
  EXPECT_DOUBLE_EQ(summary[0].meanStars, 1.75);
  EXPECT_EQ(summary[0].hero, 101);
  EXPECT_EQ(summary[1].flag, "");  // 25% in 10-50%
  ASSERT_EQ(summary[1].missions.size(), 2u);
  EXPECT_EQ(summary[1].missions[0].type, "Ranking");
  EXPECT_DOUBLE_EQ(summary[1].missions[0].rate, 0.25);
  EXPECT_DOUBLE_EQ(summary[1].missions[1].rate, 0.5);
  EXPECT_EQ(summary[2].flag, "");
  // A level missing from the bands keeps an empty band and is never flagged, even at a rate of
  // 1.0.
  EXPECT_FALSE(summary[2].band);
  EXPECT_EQ(summary[2].hero, 0) << "two heroes raced level 3";
  // Four wins in four: 4 / (4 + 3.8415) = 0.5101.
  EXPECT_NEAR(summary[2].interval.low, 0.5101, 1e-4);

  // At the band's edges the rate is inside it; past them, high or low.
  const std::vector<app::LevelBalance> edges =
      app::SummariseBalance(races, {{1, {0.75, 0.75}}, {2, {0.0, 0.2}}, {3, {0.0, 0.99}}});
  EXPECT_EQ(edges[0].flag, "");
  // Level 2's rate of 0.25 lies above 0.2, and level 3's rate of 1.0 lies above 0.99.
  EXPECT_EQ(edges[1].flag, "high");
  EXPECT_EQ(edges[2].flag, "high");
}

// Gives the balance command two short levels and a band table whose bands are single points, so
// any rate other than exactly 100% on level 1 or 0% on level 2 gets a flag. The band table also
// names the designed hero of each level, 101 and 102.
class BalanceCommand : public app::testing::ShortRaces {
 protected:
  void SetUp() override {
    ShortRaces::SetUp();
    // Short races: a one-lap rank race and a short elimination.
    sandbox.WriteTable(
        "GameLevelData", app::testing::kLevelTableHeader,
        {"1,,1,0,1,201|301,Rank,City,Road1,1", "2,,1,6,1,201|301|401|501,Weedout,City,Road1,1"});
    // Level 1 must always be won, level 2 never.
    sandbox.WriteTable("BalanceBandData", "Id,Note,Hero,NoviceWinRate,AverageWinRate,ExpertWinRate",
                       {"1,,101,100-100,100-100,100-100", "2,,102,0-0,0-0,0-0"});
  }
};

// Races the same seeds on one worker and on three. The per-level results must match entry by
// entry, so neither the order in which workers finish nor state left by an earlier race may leak
// into them.
TEST_F(BalanceCommand, TheTableIsTheSameOnOneWorkerAsOnSeveral) {
  const CliRun one = Mechakart({"balance", "--seeds", "3", "--hero", "101", "--json", "--jobs", "1"});
  const CliRun three = Mechakart({"balance", "--seeds", "3", "--hero", "101", "--json", "--jobs", "3"});
  ASSERT_EQ(one.status, 0) << one.err;
  ASSERT_EQ(three.status, 0) << three.err;
  const nlohmann::json first = nlohmann::json::parse(one.out);
  const nlohmann::json again = nlohmann::json::parse(three.out);
  EXPECT_EQ(first["levels"], again["levels"]);
  EXPECT_EQ(first["skill"], "average");
  ASSERT_EQ(first["levels"].size(), 2u);
  for (const nlohmann::json& level : first["levels"]) {
    SCOPED_TRACE(level.dump());
    // Three seeds make three races for each level. The --hero option replaces the designed hero,
    // so level 2 shows 101 here and not 102.
    EXPECT_EQ(level["races"], 3);
    EXPECT_EQ(level["hero"], 101);
    EXPECT_EQ(level["missions"].size(), 3u);
    const double rate = level["winRate"];
    const double expected = level["level"] == 1 ? 1.0 : 0.0;
    // The test does not assume how the races end: it asks that the flag is null exactly when the
    // rate equals the band's single point. Comparing doubles with == works because 3 / 3 and 0 / 3
    // are exact.
    EXPECT_EQ(level["flag"].is_null(), rate == expected);
    EXPECT_LE(level["winRateInterval"][0].get<double>(), rate);
    EXPECT_GE(level["winRateInterval"][1].get<double>(), rate);
  }
  EXPECT_EQ(first["levels"][0]["mode"], "Rank");
  EXPECT_EQ(first["levels"][1]["mode"], "Weedout");
}

// One level with two seeds makes the two races of the text table. The missing PlayerData file
// shows that the simulated races are not written to the player's save folder.
TEST_F(BalanceCommand, PrintsATableOrCsvAndLeavesTheSaveFolderAsItIs) {
  const CliRun text = Mechakart({"balance", "--levels", "2", "--seeds", "2", "--skill", "novice"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_THAT(text.out, HasSubstr("Balance of 1 level with seeds 1 to 2: skill novice"));
  EXPECT_THAT(text.out, HasSubstr("Weedout"));
  EXPECT_THAT(text.out, HasSubstr("2 races"));
  EXPECT_FALSE(std::filesystem::exists(sandbox.SaveFolder() / "PlayerData"));

  const CliRun csv = Mechakart({"balance", "--levels", "1-2", "--seeds", "1", "--csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_THAT(csv.out, HasSubstr("level,mode,road,hero,races,wins,win_rate,"));
  // Each level raced with its designed hero.
  EXPECT_THAT(csv.out, HasSubstr("\n1,Rank,Road1,101,1,"));
  // The leading newline ties the match to the start of a row. The fields are level, mode, road,
  // hero and races, so 102 is level 2's designed hero and the 1 after it is the single seed.
  EXPECT_THAT(csv.out, HasSubstr("\n2,Weedout,Road1,102,1,"));
}

// The cases are a level outside the table, a range that runs backwards, a level that is no number,
// an empty level list, an unknown hero, a hero given as a word, and two output formats at once.
// Each is a usage error with status 2 and the subcommand's name in the message.
TEST_F(BalanceCommand, RefusesLevelsAndHeroesThatAreNotThere) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--levels", "3"},
                                               {"--levels", "2-1"},
                                               {"--levels", "x"},
                                               {"--levels", ""},
                                               {"--hero", "999"},
                                               {"--hero", "fastest"},
                                               {"--json", "--csv"}}) {
    SCOPED_TRACE(args.front() + " " + args.back());
    std::vector<std::string> command = {"balance", "--seeds", "1"};
    command.insert(command.end(), args.begin(), args.end());
    const CliRun run = Mechakart(command);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("mechakart balance: "));
  }
}

}  // namespace
