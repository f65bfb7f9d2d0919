/*
 * Runs the live-operation table checks over the shipped files, over broken JSON texts and over
 * replaced CSV tables, and requires a problem to name the place it concerns. The checks gather
 * what they find in a TableChecker; Problems turns that list into one string, which the tests
 * search for an expected fragment. CheckTurnplateJsonText and CheckSmashEggText take their text as
 * an argument, while the other checks read the assets, so WriteAsset has to come before them.
 */
#include "game/liveops/liveops_table_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "game/data/table_checker.h"
#include "tests/game/liveops/liveops_fixture.h"

namespace {

class LiveOpsChecksTest : public liveops_test::LiveOpsTest {
 protected:
  // Every problem as "key: message" (or "row id column: message").
  static std::string Problems(const game::TableChecker& checker) {
    std::string text;
    for (const game::TableProblem& problem : checker.Problems()) {
      // A problem with a key is named by that key, one without by row id and column, which gives
      // texts such as "2 AwardType: ...". The file is not part of the text.
      text += (problem.key.empty() ? problem.place.id + " " + problem.place.column : problem.key) + ": " +
              problem.message + "\n";
    }
    return text;
  }
};

TEST_F(LiveOpsChecksTest, TheShippedFilesPass) {
  game::TableChecker checker;
  // The braced list deduces one function pointer type, so a check added here must have the same
  // signature as the others.
  for (auto check :
       {game::CheckTurnplateData, game::CheckTurnplateJsonData, game::CheckSmashEggData,
        game::CheckLuckyNumbersData, game::CheckClearanceRedPaperData, game::CheckGamePlayingActivityData}) {
    check(checker);
  }
  // Comparing the text rather than a count makes a failure print the problems themselves.
  EXPECT_EQ(Problems(checker), "");
}

TEST_F(LiveOpsChecksTest, WheelConfigurationProblemsNameTheirKey) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // A case spoils one thing and keeps the other settings valid. Positions count from 0, so the -1
  // in fourth place is reported as NoMoneyProbability/3.
  const Case cases[] = {
      {R"({"NoMoneyProbability":[1,1,1,1,1,1,1],"MoneyProbability":[1,1,1,1,1,1,1,1],"IntervalTime":"0","TotalTime":"3"})",
       "NoMoneyProbability: has 7 weights"},
      {R"({"NoMoneyProbability":[0,0,0,0,0,0,0,0],"MoneyProbability":[1,1,1,1,1,1,1,1],"IntervalTime":"0","TotalTime":"3"})",
       "NoMoneyProbability: no sector has a weight above 0"},
      {R"({"NoMoneyProbability":[1,1,1,-1,1,1,1,1],"MoneyProbability":[1,1,1,1,1,1,1,1],"IntervalTime":"0","TotalTime":"3"})",
       "NoMoneyProbability/3: a weight below 0"},
      {R"({"NoMoneyProbability":[1,1,1,1,1,1,1,1],"MoneyProbability":[1,1,1,1,1,1,1,1],"IntervalTime":"0|x","TotalTime":"3"})",
       "key IntervalTime"},
      {R"({"NoMoneyProbability":[1,1,1,1,1,1,1,1],"MoneyProbability":[1,1,1,1,1,1,1,1],"IntervalTime":"0"})",
       "key TotalTime"},
      {"[1,2", "not a JSON object"},
  };
  for (const Case& c : cases) {
    game::TableChecker checker;
    game::CheckTurnplateJsonText(checker, "Data/TurnplateJsonData.json", c.text);
    // The fragment is searched for, not compared, so further problems in the same text do not fail
    // the case.
    EXPECT_NE(Problems(checker).find(c.expected), std::string::npos) << c.text << "\n" << Problems(checker);
  }
}

TEST_F(LiveOpsChecksTest, SmashEggProblemsNameTheirMember) {
  // The list holds a single award that can be drawn. Spoiling that one award is therefore enough
  // to leave the draw with nothing.
  const std::string good =
      R"({"isOpen":{"isOpen":"True"},"title":{"title":"Eggs"},"Des":{"Des":"d"},"IntervalTime":{"IntervalTime":"0|60"},)"
      R"("TotalTime":{"TotalTime":"3"},"AwardItem":[{"name":"a","rewardId":"1","rewardCount":"5","weight":"2","isTrueGift":"False"}]})";
  // A case is one replacement in the good text, from which the broken text is made.
  struct Case {
    std::string from;
    std::string to;
    const char* expected;
  };
  // Weight 0 and isTrueGift True both take the only award out of the draw, so the problem is
  // reported on AwardItem as a whole and not on entry 0.
  const Case cases[] = {
      {R"("isOpen":"True")", R"("isOpen":"maybe")", "isOpen/isOpen"},
      {R"("TotalTime":{"TotalTime":"3"})", R"("TotalTime":{"TotalTime":"-1"})", "TotalTime/TotalTime"},
      {R"("IntervalTime":"0|60")", R"("IntervalTime":"0|soon")", "IntervalTime/IntervalTime"},
      {R"("rewardId":"1")", R"("rewardId":"77")", "AwardItem/0/rewardId: 77 is not a reward id"},
      {R"("weight":"2")", R"("weight":"0")", "AwardItem: no award that can be drawn"},
      {R"("isTrueGift":"False")", R"("isTrueGift":"True")", "AwardItem: no award that can be drawn"},
      {R"("rewardCount":"5")", R"("rewardCount":"lots")", "AwardItem/0/rewardCount"},
  };
  {
    // The unchanged text has to pass first; otherwise a problem found below might not come from
    // the replacement.
    game::TableChecker checker;
    game::CheckSmashEggText(checker, "Data/SmashEggData.json", good);
    EXPECT_EQ(Problems(checker), "");
  }
  for (const Case& c : cases) {
    std::string text = good;
    const size_t at = text.find(c.from);
    // If the good text changes and a pattern no longer occurs, this stops the test before replace
    // is called with npos, which would throw std::out_of_range.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    game::TableChecker checker;
    game::CheckSmashEggText(checker, "Data/SmashEggData.json", text);
    EXPECT_NE(Problems(checker).find(c.expected), std::string::npos) << c.to << "\n" << Problems(checker);
  }
}

TEST_F(LiveOpsChecksTest, ActivityTableProblemsNameRowAndColumn) {
  // Row 2 names award type 40 and row 3 uses the number type One a second time.
  WriteAsset(
      "Data/LuckyNumbersData.csv",
      "Id,AwardType,AwardCount,Desc,LuckyNumbersType\r\n1,1,10,a,One\r\n2,40,10,b,Six\r\n3,1,10,c,One\r\n");
  // Row 2 repeats level 3 of row 1 and gives one amount for the two types in 1|2, so one row
  // yields two problems.
  WriteAsset("Data/ClearanceRedPaperData.csv",
             "Id,TargetLevel,AwardType,AwardCount\r\n1,3,1,5\r\n2,3,1|2,5\r\n3,8,2,9\r\n4,12,1,1\r\n");
  // The score falls from 100 to 50 at row 2, and it is this row that gets named, not the one
  // before it.
  WriteAsset("Data/GamePlayingActivityData.csv",
             "Id,AwardType,AwardCount,Score\r\n1,1,1,100\r\n2,1,1,50\r\n3,1,1,300\r\n4,1,1,400\r\n");
  // One checker collects from three tables. Their rows share ids, so the expected texts rely on
  // column and message to tell them apart.
  game::TableChecker checker;
  game::CheckLuckyNumbersData(checker);
  game::CheckClearanceRedPaperData(checker);
  game::CheckGamePlayingActivityData(checker);
  const std::string problems = Problems(checker);
  for (const char* expected : {"2 AwardType:", "3 LuckyNumbersType: a second row for One", "has 4 rows",
                               "2 AwardCount: 1 amounts for 2 reward types",
                               "2 TargetLevel: a second envelope", "2 Score: the scores must rise"}) {
    EXPECT_NE(problems.find(expected), std::string::npos) << expected << "\n" << problems;
  }
}

}  // namespace

namespace {

TEST_F(LiveOpsChecksTest, AnAwardWhoseIconShowsAnotherItemIsNamed) {
  // RewardData row 5 shows a jewel, but award number 5 pays fly bombs.
  WriteAsset("Data/RewardData.csv",
             "Id,Name,ItemType,IconName\r\n1,Coin,Coin,coin_icon\r\n2,Jewel,Jewel,jewel_icon\r\n"
             "5,Jewel,Jewel,jewel_icon\r\n");
  // Row 2 pays award 5, whose RewardData row exists but is of another type. In the activity table
  // below, row 2 pays award 3, for which the replaced RewardData has no row at all.
  WriteAsset("Data/LuckyNumbersData.csv",
             "Id,AwardType,AwardCount,Desc,LuckyNumbersType\r\n1,1,10,a,One\r\n2,5,10,b,Six\r\n");
  WriteAsset("Data/GamePlayingActivityData.csv",
             "Id,AwardType,AwardCount,Score\r\n1,1,1,100\r\n2,3,1,200\r\n3,1,1,300\r\n4,1,1,400\r\n");
  game::TableChecker checker;
  game::CheckLuckyNumbersData(checker);
  game::CheckGamePlayingActivityData(checker);
  const std::string problems = Problems(checker);
  for (const char* expected :
       {"2 AwardType: 5 pays FlyBomb, but RewardData row 5 is Jewel: the icon shows another item",
        "2 AwardType: 3 pays Strength, but RewardData has no row 3 for its icon"}) {
    EXPECT_NE(problems.find(expected), std::string::npos) << expected << "\n" << problems;
  }
  // Award 1 pays coins and RewardData row 1 is Coin, so rows that match must stay out of the
  // report.
  EXPECT_EQ(problems.find("1 AwardType"), std::string::npos) << problems;
}

}  // namespace
