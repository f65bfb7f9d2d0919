/*
 * Runs the exchange activity table check against asset files on disk and compares the problems it
 * collects. One test expects no problem from the shipped data, the other overwrites the data file
 * with one that breaks a different rule in each offer. The sandbox has to exist before the check
 * runs, because it decides which files are read.
 */
#include "game/platform/exchange_activity_check.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/files.h"
#include "tests/support/data_sandbox.h"

namespace {

// Joins the problems as "key: message" lines, so that a failed comparison prints what was found.
std::string ProblemsOf(const game::TableChecker& checker) {
  std::string all;
  for (const auto& problem : checker.Problems()) all += problem.key + ": " + problem.message + "\n";
  return all;
}

TEST(ExchangeActivityCheck, TheShippedDefaultsPass) {
  test_support::DataSandbox sandbox;
  game::TableChecker checker;
  game::CheckExchangeActivityData(checker);
  EXPECT_EQ(ProblemsOf(checker), "");
}

TEST(ExchangeActivityCheck, EachBadMemberIsNamedWithItsProblem) {
  test_support::DataSandbox sandbox;
  // The file is overwritten below, so the test works on a copy of the assets.
  const auto root = sandbox.UseCopyOfShippedAssets();
  engine::WriteFileAtomic(root / "Data" / "ExchangeActivityData.json", R"({
    "DataTime": "all year", "PostPhoneInfoUrl": "", "GetDataStateInfoUrl": "", "GetUserStateUrl": "",
    "PostAwardInfoUrl": "",
    "Item1": {"IsTrueGift": "maybe", "AwardId": 1, "Name": "a", "Price": 1, "Rest": 1, "Award": "1*5",
              "IsGet": false},
    "Item2": {"IsTrueGift": false, "AwardId": 3, "Name": "", "Price": -4, "Rest": 1, "Award": "1x5",
              "IsGet": false},
    "Item3": {"IsTrueGift": false, "AwardId": 3, "Name": "c", "Price": 1, "Rest": 1, "Award": "999*5"},
    "Item4": 7
  })");
  game::TableChecker checker;
  game::CheckExchangeActivityData(checker);
  const std::string problems = ProblemsOf(checker);
  for (const char* expected : {
           "PostUserInfoUrl: is missing",
           "Item1/IsTrueGift: \"maybe\" is not true or false",
           "Item2/AwardId: is 3, not 2",
           "Item2/Name: is empty",
           "Item2/Price: \"-4\" is not a whole number of 0 or more",
           "Item2/Award: \"1x5\" is not \"<reward id>*<count>\"",
           "Item3/Award: 999 is not a reward id",
           "Item3/IsGet: is missing",
           "Item4: is missing or no object",
       }) {
    EXPECT_NE(problems.find(expected), std::string::npos) << expected << "\nin:\n" << problems;
  }
  // The searches above would miss an extra report. The count closes that gap: nine expected texts,
  // nine problems.
  EXPECT_EQ(checker.Problems().size(), 9u) << problems;
}

}  // namespace
