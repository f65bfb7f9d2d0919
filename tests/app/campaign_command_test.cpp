// `mechakart campaign` on a small fixture of short levels: the same seed gives
// the same report, the campaign is won level by level from a first start, the
// garage is visited with what the races paid, and nothing is saved.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/command.h"
#include "game/profile/player_data.h"
#include "tests/app/short_races.h"

namespace {

using app::testing::CliRun;
using ::testing::HasSubstr;

class CampaignCommand : public app::testing::ShortRaces {
 protected:
  void SetUp() override {
    ShortRaces::SetUp();
    sandbox.WriteTable("GameLevelData", app::testing::kLevelTableHeader,
                       {"1,,1,0,1,201|301,Rank,City,Road1,1", "2,,1,0,1,201|301,DualMeet,City,Road1,1",
                        "3,,1,0,1,201|301,Rank,City,Road1,1"});
  }

  // Changes the default profile of a first start.
  void EditFirstStartProfile(const std::function<void(nlohmann::json&)>& edit) {
    const std::filesystem::path defaults = assets_ / "Data" / "PlayerData.json";
    nlohmann::json profile = nlohmann::json::parse(std::ifstream(defaults));
    edit(profile);
    std::ofstream(defaults) << profile.dump(2);
  }
};

TEST_F(CampaignCommand, TheSameSeedGivesTheSameReport) {
  const CliRun first = Mechakart({"campaign", "--json", "--seed", "4", "--max-races", "40"});
  const CliRun again = Mechakart({"campaign", "--json", "--seed", "4", "--max-races", "40"});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, again.out);
  const nlohmann::json report = nlohmann::json::parse(first.out);
  EXPECT_EQ(report["seed"], 4);
  EXPECT_EQ(report["skill"], "average");
  EXPECT_EQ(report["levels"], 3);
  ASSERT_TRUE(report["finished"].get<bool>()) << first.out;
  EXPECT_EQ(report["wins"], 3);
  int races = 0;
  for (const nlohmann::json& level : report["perLevel"]) {
    EXPECT_GE(level["races"].get<int>(), 1);
    EXPECT_FALSE(level["wonWith"].is_null());
    races += level["races"].get<int>();
  }
  EXPECT_EQ(report["races"], races);
  EXPECT_GT(report["coinsEarned"].get<int>(), 0);
  EXPECT_GT(report["days"].get<double>(), 0.0);
  // What the garage bought was paid for with what the races paid.
  EXPECT_LE(report["coinsSpent"].get<int>(), report["coinsEarned"].get<int>() + 1000);
  for (const nlohmann::json& change : report["heroChanges"]) EXPECT_GT(change["cost"].get<int>(), 0);
  EXPECT_FALSE(std::filesystem::exists(sandbox.SaveFolder() / "PlayerData"));
}

// Out of strength and short of the coins for a pack, the player puts the game
// away until the next sitting (13:00 after the campaign's 09:00 start), by
// when the strength has come back.
TEST_F(CampaignCommand, APlayerOutOfStrengthAndCoinsComesBackAtTheNextSitting) {
  EditFirstStartProfile([](nlohmann::json& profile) {
    profile["Item"]["Strength"] = 1;
    profile["Item"]["Coin"] = 0;
  });
  const CliRun run = Mechakart({"campaign", "--json", "--max-races", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json report = nlohmann::json::parse(run.out);
  EXPECT_EQ(report["races"], 2);
  EXPECT_EQ(report["breaks"], 1);
  EXPECT_EQ(report["strengthPacksBought"], 0);
  const int away = report["waitedSeconds"].get<int>();
  EXPECT_GT(away, 3 * 3600 + 1800);
  EXPECT_LT(away, 4 * 3600);
  EXPECT_GT(report["days"].get<double>(), 4.0 / 24.0);
}

// With its hero at the top level, the player saves up for the hero whose top
// level is faster (Titan's, for coins) and races the fastest hero it owns.
TEST_F(CampaignCommand, WithItsHeroAtTheTopThePlayerSavesUpForAFasterOne) {
  EditFirstStartProfile([](nlohmann::json& profile) {
    profile["SelectedModel"] = 105;
    profile["ModelState"] = "105";
    profile["Item"]["Coin"] = 100000;
    profile["Item"]["Jewel"] = 0;
  });
  const CliRun run = Mechakart({"campaign", "--json", "--max-races", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json report = nlohmann::json::parse(run.out);
  std::vector<std::string> bought;
  for (const nlohmann::json& change : report["heroChanges"]) {
    bought.push_back(fmt::format("{} {} {}", change["how"].get<std::string>(), change["hero"].get<int>(),
                                 change["currency"].get<std::string>()));
  }
  EXPECT_THAT(bought, ::testing::ElementsAre("summon 201 Coin", "upgrade 202 Coin", "upgrade 203 Coin",
                                             "upgrade 204 Coin", "upgrade 205 Coin"));
  EXPECT_EQ(report["finalHero"], 205);
}

TEST_F(CampaignCommand, ReportsWhereItStoppedWhenTheRacesRunOut) {
  const CliRun run = Mechakart({"campaign", "--max-races", "1", "--skill", "novice"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Campaign of 3 levels, skill novice, seed 1\n"));
  EXPECT_THAT(run.out, HasSubstr("Not finished: stopped after 1 races\n"));
  EXPECT_THAT(run.out, HasSubstr("Hero at the end: Blaze"));
  const CliRun refused = Mechakart({"campaign", "--max-races", "0"});
  EXPECT_EQ(refused.status, 2);
}

}  // namespace
