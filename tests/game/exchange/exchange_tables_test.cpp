/*
 * Checks how the activity and convert tables turn their cells into module types, item types and
 * texts, and what the table checks report about bad rows. Some tests build a table straight from
 * CSV text, while others work in a data sandbox holding the shipped files or rewritten ones. The
 * check functions add their findings to a TableChecker, and ProblemsOf flattens these into one
 * string. A clean run then compares equal to the empty string, and a bad one is searched for
 * fragments.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/errors.h"
#include "game/exchange/activity_data.h"
#include "game/exchange/convert_center_data.h"
#include "game/exchange/exchange_table_checks.h"
#include "tests/support/data_sandbox.h"

namespace {

using game::UISceneModuleType;

// Gives one line per problem, such as "Data/ActivityData row 2 SceneModuleType: ..." followed by
// its message. The expected fragments below rely on this layout, so a change to the format breaks
// them.
std::string ProblemsOf(const game::TableChecker& checker) {
  std::string all;
  for (const auto& problem : checker.Problems()) {
    all += fmt::format("{} row {} {}: {}\n", problem.place.file, problem.place.id, problem.place.column,
                       problem.message);
  }
  return all;
}

TEST(ActivityTable, TheShippedRowsOpenTheFourSwitchedActivities) {
  test_support::DataSandbox sandbox;
  const auto& table = game::ActivityData::Instance();
  EXPECT_EQ(table.GetUISceneModuleType(1), UISceneModuleType::LuckyNumbers);
  EXPECT_EQ(table.GetUISceneModuleType(2), UISceneModuleType::ExchangeActivity);
  EXPECT_EQ(table.GetUISceneModuleType(3), UISceneModuleType::GamePlayingActivity);
  EXPECT_EQ(table.GetUISceneModuleType(4), UISceneModuleType::ClearanceRedPaper);
  EXPECT_FALSE(table.GetTitle(1).empty());
}

// Blanks around a name are ignored, but case, a shortened name and a number are not accepted. A
// refused text gives an empty result instead of an exception; turning that into an error is left
// to the table getter.
TEST(ActivityTable, ModuleNamesParseByExactNameOnly) {
  EXPECT_EQ(game::ParseUISceneModuleType("HuaFeiDisplay"), UISceneModuleType::HuaFeiDisplay);
  EXPECT_EQ(game::ParseUISceneModuleType(" UIGuide "), UISceneModuleType::UIGuide);
  EXPECT_EQ(game::ParseUISceneModuleType("TurnplateAward"), UISceneModuleType::TurnplateAward);
  for (const char* bad : {"", "  ", "huafeidisplay", "30", "Lucky"}) {
    EXPECT_FALSE(game::ParseUISceneModuleType(bad)) << bad;
  }
}

TEST(ActivityTable, ABadModuleCellIsAParseErrorNamingTheCell) {
  // The table is built outside the try block, so a bad cell must not throw until the getter reads
  // it.
  const game::ActivityData table(
      game::TableSource{"Data/ActivityData", "Id,Title,IconName,Desc,SceneModuleType\r\n1,a,b,c,Lucky\r\n"});
  try {
    table.GetUISceneModuleType(1);
    FAIL() << "no ParseError";
  } catch (const engine::ParseError& error) {
    const std::string message = error.what();
    // The message has to carry both the column name and the quoted cell text, so that whoever
    // edits the data can find the cell.
    EXPECT_NE(message.find("SceneModuleType"), std::string::npos) << message;
    EXPECT_NE(message.find("\"Lucky\""), std::string::npos) << message;
  }
}

TEST(ExchangeTableChecks, TheShippedTablesPass) {
  test_support::DataSandbox sandbox;
  game::TableChecker checker;
  game::CheckActivityData(checker);
  game::CheckConvertCenterData(checker);
  EXPECT_EQ(ProblemsOf(checker), "");
}

TEST(ExchangeTableChecks, BadCellsAndRowsAreReportedWithTheirPlace) {
  test_support::DataSandbox sandbox;
  sandbox.UseCopyOfShippedAssets();
  // Row 2 names no module, row 3 has an empty title, row 4 holds LuckyNumbers outside row 1, and
  // row 5 makes the table longer than the four rows the list shows.
  sandbox.WriteTable("ActivityData", "Id,Title,IconName,Desc,SceneModuleType",
                     {"1,a,i,d,ExchangeActivity", "2,b,i,d,Lucky", "3,,i,d,HuaFeiDisplay",
                      "4,c,i,d,LuckyNumbers", "5,e,i,d,Turnplate"});
  // Row 1 has a zero MaterialCount and the next row an unknown TargetItemType. That second line
  // has Id 3 and is expected as "row 3", so the reported place is the Id and not the position in
  // the file.
  sandbox.WriteTable(
      "ConvertCenterData",
      "Id,TargetItemType,ItemType,TargetName,TargetIcon,MaterialName,MaterialIcon,MaterialCount,"
      "Description",
      {"1,FlyBomb,Apple,Fly Bomb,fly,Apple,apple,0,", "3,Rocket,Pear,X,x,Pear,pear,5,"});
  game::TableChecker checker;
  game::CheckActivityData(checker);
  game::CheckConvertCenterData(checker);
  const std::string problems = ProblemsOf(checker);
  for (const char* expected : {
           "Data/ActivityData row 2 SceneModuleType",
           "Data/ActivityData row 3 Title",
           "has 5 rows; the activity list shows rows 1 to 4 only",
           "Data/ActivityData row 4 SceneModuleType: LuckyNumbers belongs in row 1: its screen marks that "
           "row",
           "Data/ConvertCenterData row 1 MaterialCount",
           "Data/ConvertCenterData row 3 TargetItemType",
       }) {
    // Searching for fragments lets the checks report further problems without failing here; the
    // whole text is printed on a miss.
    EXPECT_NE(problems.find(expected), std::string::npos) << expected << "\nin:\n" << problems;
  }
}

TEST(ConvertTable, TheGettersReadEachColumn) {
  const game::ConvertCenterData table(
      game::TableSource{"Data/ConvertCenterData",
                        "Id,TargetItemType,ItemType,TargetName,TargetIcon,MaterialName,MaterialIcon,"
                        "MaterialCount,Description\r\n"
                        "1,SpeedUp,Grape,Speed,speed_icon,Grape,grape_icon,7,Seven grapes\r\n"});
  // GetItemType gives the target, SpeedUp, and not the cell of the column called ItemType. That
  // cell, Grape, comes from GetFruitItemType.
  EXPECT_EQ(table.GetItemType(1), game::ItemType::SpeedUp);
  EXPECT_EQ(table.GetFruitItemType(1), game::ItemType::Grape);
  EXPECT_EQ(table.GetMaterialCount(1), 7);
  EXPECT_EQ(table.GetTargetIcon(1), "speed_icon");
  EXPECT_EQ(table.GetMaterialIcon(1), "grape_icon");
  EXPECT_EQ(table.GetTargetName(1), "Speed");
  EXPECT_EQ(table.GetDescription(1), "Seven grapes");
}

}  // namespace
