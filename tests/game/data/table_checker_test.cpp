/*
 * Tests the table checks in two ways. The first test loads the shipped tables through their
 * instances and asserts facts about their content. The others write small tables with deliberate
 * mistakes into a scratch folder, run the Check functions on one TableChecker, which gathers the
 * problems of all of them, and compare place and message with a list. A place names the file and,
 * where known, the line, id and column.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/templates.h"
#include "game/data/buy_skill_data.h"
#include "game/data/data_table_checks.h"
#include "game/data/game_level_data.h"
#include "game/data/game_level_model.h"
#include "game/data/guide_text_data.h"
#include "game/data/item_group_data.h"
#include "game/data/level_data.h"
#include "game/data/mission_data.h"
#include "game/data/model_data.h"
#include "game/data/prop_config_data.h"
#include "game/data/reward_data.h"
#include "game/data/strength_data.h"
#include "game/data/table_checker.h"
#include "game/data/wu_jing_config_data.h"
#include "tests/game/data/data_test_support.h"

namespace game {
namespace {

using testing::CrLf;

// A problem at exactly this place, as the table check prints it.
bool Has(const TableChecker& checker, std::string_view where, std::string_view fragment) {
  // The place must match as a whole, while the message needs only to contain the fragment. An
  // empty fragment is found in every message, so it checks the place alone.
  const auto& problems = checker.Problems();
  return std::any_of(problems.begin(), problems.end(), [&](const TableProblem& p) {
    return Describe(p.place) == where && p.message.find(fragment) != std::string::npos;
  });
}

// Gives one line per problem, so that a failed expectation shows what was reported instead.
std::string Dump(const TableChecker& checker) {
  std::string text;
  for (const auto& p : checker.Problems()) text += fmt::format("{}: {}\n", Describe(p.place), p.message);
  return text;
}

struct Expected {
  const char* where;
  const char* fragment;
};

// Each listed problem must be present, but extra ones pass unnoticed. A test that allows no others
// has to compare the number of problems itself.
void ExpectProblems(const TableChecker& checker, std::initializer_list<Expected> expected) {
  for (const Expected& e : expected) {
    EXPECT_TRUE(Has(checker, e.where, e.fragment)) << e.where << ": " << e.fragment << "\nfound:\n"
                                                   << Dump(checker);
  }
}

TEST(ShippedTables, LoadThroughTheirInstances) {
  // The shipped assets (ctest points MECHAKART_DATA_DIR at them).
  EXPECT_EQ(ModelData::Instance().GetUseModelDataCount(), 5);
  for (int hero = 1; hero <= 5; ++hero) {
    // Upgrades lift every hero past the speed at which steering gets quicker.
    EXPECT_GE(ModelData::Instance().GetMaxRunSpeed(hero * 100), 45.0f) << hero;
  }
  // Hero 1 starts below the speed of 45 that the loop above requires after upgrades, so it is the
  // upgrades that carry it across.
  EXPECT_LT(ModelData::Instance().GetRunSpeed(100), 45.0f);
  EXPECT_GE(LevelData::Instance().GetDataRow(), 12);
  // Equal row counts go with one race set-up per level.
  EXPECT_EQ(GameLevelData::Instance().GetDataRow(), LevelData::Instance().GetDataRow());
  EXPECT_EQ(RewardData::Instance().GetItemType(19), ItemType::Score);
  EXPECT_EQ(PropConfigData::Instance().GetDataRow(), 15);
  EXPECT_EQ(StrengthData::Instance().GetItemType(1), ItemType::Coin);
  // GetCost returns text, hence the conversion before comparing.
  EXPECT_EQ(std::stoi(BuySkillData::Instance().GetCost(static_cast<int>(ItemType::SpeedUp))), 5);
  EXPECT_EQ(GuideTextData::Instance().GetDataRow(), 14);
  EXPECT_GT(ItemGroupData::Instance().GetGroupLen(5000), 0.0f);
  EXPECT_GT(WuJingConfigData::Instance().GetJewelCountByDistance(100000.0f), 1);
  std::set<GameLevelModel> modes;
  // Counting up to the row count works as long as the level ids run from 1 without a gap. The set
  // drops repeats, so its size is the number of different rule sets in use.
  for (int level = 1; level <= GameLevelData::Instance().GetDataRow(); ++level) {
    modes.insert(*ParseGameLevelModel(GameLevelData::Instance().GetGameLevelModel(level)));
  }
  EXPECT_EQ(modes.size(), 4u);  // every campaign rule set; the endless mode has its own settings
  // Three missions on every level, each of a kind the mission table knows.
  for (int level = 1; level <= LevelData::Instance().GetDataRow(); ++level) {
    const std::vector<int> missions = LevelData::Instance().GetMissionIdList(level);
    EXPECT_EQ(missions.size(), 3u) << level;
    // The description must not be empty, which ties each id in a level's list to a filled row of
    // the mission table.
    for (const int id : missions) EXPECT_FALSE(MissionData::Instance().GetGameDes(id).empty()) << id;
  }
  EXPECT_EQ(MissionData::Instance().GetMissionType(2), MissionType::Ranking);
  EXPECT_EQ(MissionData::Instance().GetItemType(3), ItemType::Coin);
}

using TableCheckerTest = testing::ScratchFolders;

TEST_F(TableCheckerTest, ReportsIdSchemesAtTheirFileLineIdAndColumn) {
  WriteAsset("Data/ModelData.csv",
             CrLf({"Id,Name,MaxLevel,SkillLevel,UpgradeCost", "101,A,5,3,10", "102,A,5,3,0", "103,A,5,6,10",
                   "104,A,4,3,10", "105,A,5,3,0", "301,C,5,3,10", "106,A,5,3,10"}));
  // The rates add up to 0 + 0.7 + 0.5 + 0 = 1.2. Id 12 is absent, and 26 lies past the last prop,
  // 25.
  WriteAsset("Data/PropConfigData.csv",
             CrLf({"Id,PropRate,NPCPropRate", "11,0,0", "14,0.7,0", "25,0.5,x", "26,0,0"}));
  TableChecker checker;
  CheckModelData(checker);
  CheckPropConfigData(checker);
  ExpectProblems(checker,
                 {
                     {"Data/ModelData line 1, column PrefabName", "missing from the header"},
                     {"Data/ModelData line 4 (id 103), column SkillLevel", "outside 1 to 5"},
                     {"Data/ModelData line 5 (id 104), column MaxLevel", "differs from 5 on line 2 (id 101)"},
                     {"Data/ModelData line 3 (id 102), column UpgradeCost", "above 0"},
                     {"Data/ModelData line 8 (id 106)", "106 is not one"},
                     {"Data/ModelData", "hero 2 is missing"},
                     {"Data/ModelData", "hero 3 has no row of id 302"},
                     {"Data/ModelData", "only 2 heroes"},
                     {"Data/PropConfigData", "no row for the prop 12"},
                     {"Data/PropConfigData line 5 (id 26)", "26 is not a prop"},
                     {"Data/PropConfigData line 4 (id 25), column NPCPropRate", "\"x\" is not a number"},
                     {"Data/PropConfigData, column PropRate", "add up to 1.2"},
                 });
}

TEST_F(TableCheckerTest, ReportsCrossReferencesAndLoadFailures) {
  // Only heroes 1 and 2 exist here, so the opponent 301 in the race table below refers to nobody.
  WriteAsset("Data/ModelData.csv", CrLf({"Id,Name", "101,A", "201,B"}));
  // In group 1 the second object is at distance 5, behind the first at 10. Group 5000 has its
  // single object at 0 and therefore no length.
  WriteAsset("Data/ItemGroupData.csv",
             CrLf({"Id,Note,Content", "1,,Coin^0*0*10|Box^0*0*5", "5000,,Coin^0*0*0"}));
  // Four levels against three race set-ups leave level 4 without one.
  WriteAsset("Data/LevelData.csv", CrLf({"Id,LevelIcon", "1,a", "2,b", "3,c", "4,d"}));
  // Level 1 names group 7, which the group table lacks. Level 2 has a UseTime of 0 in the Weedout
  // mode, and its opponents 101 and 102 are both hero 1.
  WriteAsset("Data/GameLevelData.csv",
             CrLf({"Id,Note,Content,UseTime,CircleCount,OpponentList,GameLevelModel,SceneType,RoadModelName,"
                   "RoadPointID",
                   "1,,1|7,0,2,101|301,Rank,City,Road1,1", "2,,1,0,2,101|102,Weedout,City,Road1,1",
                   "3,,1,0,2,101|201,WuJing,City,Road1,1"}));
  // The repeated id keeps this table from loading at all, so it yields the loader's message rather
  // than a remark on a cell.
  WriteAsset("Data/RewardData.csv", CrLf({"Id,Name,ItemType,IconName", "1,Coin,Coin,c", "1,Coin,Coin,c"}));
  TableChecker checker;
  CheckGameLevelData(checker);
  CheckItemGroupData(checker);
  CheckRewardData(checker);
  CheckLevelData(checker);
  ExpectProblems(
      checker,
      {
          {"Data/GameLevelData line 2 (id 1), column OpponentList", "\"301\" is not a hero model id"},
          {"Data/GameLevelData line 2 (id 1), column Content", "\"7\" is not an item group id"},
          {"Data/GameLevelData line 3 (id 2), column UseTime", "timed"},
          {"Data/GameLevelData line 3 (id 2), column OpponentList", "one hero type"},
          {"Data/GameLevelData line 4 (id 3), column GameLevelModel", "never be won"},
          {"Data/GameLevelData", "no row for the race set-up of level 4"},
          {"Data/ItemGroupData line 2 (id 1), column Content", "lies before"},
          {"Data/ItemGroupData line 3 (id 5000), column Content", "no length"},
          {"Data/RewardData line 3 (id 1)", "the id \"1\" appears twice (line 2 has it too)"},
      });
  // A table that does not load is reported once, however many checks use it.
  EXPECT_EQ(std::count_if(checker.Problems().begin(), checker.Problems().end(),
                          [](const TableProblem& p) { return p.place.file == "Data/RewardData"; }),
            1);
}

TEST_F(TableCheckerTest, ReportsMissionsOfUnknownKindsMissingKindsAndRankLevelsWithoutAPlace) {
  // Missions 4, 5 and 6 each spoil one cell: an unknown item type, an empty GameDes and an unknown
  // mission type. No row is of the kind BeHitByItem, which is reported for the table as a whole,
  // without a line.
  WriteAsset(
      "Data/MissionData.csv",
      CrLf({"Id,Desc,Icon,MissionType,ItemType,GameDes", "1,d,i,LimitTime,AddTime,g", "2,d,i,Ranking,Score,g",
            "3,d,i,Coin,Coin,g", "4,d,i,Crash,Coins,g", "5,d,i,Item,Coin,", "6,d,i,Hits,Coin,g"}));
  WriteAsset("Data/LevelData.csv",
             CrLf({"Id,MissionIdList,MissionNumList", "1,2|3|4,3|40|2", "2,1|3|9,0|40|2", "3,3|4|5,40|2|1"}));
  // The mode of a level stands in this table and its missions in LevelData, so the check has to
  // join the two by level id. Levels 1 and 3 are both Rank, but only level 1 lists mission 2, the
  // Ranking one.
  WriteAsset("Data/GameLevelData.csv", CrLf({"Id,GameLevelModel", "1,Rank", "2,LimitTime", "3,Rank"}));
  TableChecker checker;
  CheckMissionData(checker);
  CheckLevelData(checker);
  ExpectProblems(checker,
                 {
                     {"Data/MissionData line 5 (id 4), column ItemType", "\"Coins\" is not an ItemType"},
                     {"Data/MissionData line 6 (id 5), column GameDes", ""},
                     {"Data/MissionData line 7 (id 6), column MissionType", "not a MissionType"},
                     {"Data/MissionData", "no mission of the kind BeHitByItem"},
                     {"Data/LevelData line 4 (id 3), column MissionIdList", "Ranking mission"},
                     {"Data/LevelData line 3 (id 2), column MissionIdList", "9"},
                 });
  // Level 1 is the counterpart of level 3: its Ranking mission must keep it free of the complaint.
  EXPECT_FALSE(Has(checker, "Data/LevelData line 2 (id 1), column MissionIdList", "Ranking"));
}

TEST_F(TableCheckerTest, ReportsRoadItemsOfUnknownNamesOutsideTheWallsOrWithBadPropIds) {
  // Empty templates are enough to make these names known. "Nothing" is left unregistered on
  // purpose, so that object 2 is refused.
  for (const char* name : {"ItemPool/CoinSmall", "ItemPool/RandomProp", "ItemPool/CommonProp"}) {
    engine::Templates::Register(name, [](engine::GameObject&) {});
  }
  std::string props = "Id,AddCoin,SkillTime,VertigoTime,IconName,PropRate,NPCPropRate\r\n";
  // Props 11 to 25 all exist, which makes 15 and 22 valid in the items below, and 7 and 99 not.
  for (int id = 11; id <= 25; ++id) props += fmt::format("{},1,0,0,icon,0,0\r\n", id);
  WriteAsset("Data/PropConfigData.csv", props);
  // An entry reads name, then offset*height*distance, then further fields parted by "^", the last
  // being two integers joined by "&". CommonProp has its prop in the first integer, RandomProp its
  // fixed prop in the second, where 0 is accepted as well. Offsets of -18 and 18 pass, while 19
  // and -18.5 are outside.
  WriteAsset("Data/ItemGroupData.csv",
             CrLf({"Id,Note,Content",
                   "1,,CoinSmall^0*0*10|Nothing^0*0*20|CoinSmall^19*0*30|RandomProp^0*0*40^^^0&99|"
                   "CommonProp^0*0*50^^^7&0|CommonProp^0*0*60^^^x|GuideItem^0*0*70^^^0&8|"
                   "RandomProp^-18*0*80^^^0&15|CommonProp^18*0*90^^^22&0|RandomProp^0*0*100^^^0&0",
                   "5000,,CoinSmall^-18.5*0*10"}));
  TableChecker checker;
  CheckItemGroupData(checker);
  const char* first = "Data/ItemGroupData line 2 (id 1), column Content";
  ExpectProblems(checker, {
                              {first, "object 2 (Nothing) is no road item"},
                              {first, "object 3 (CoinSmall) lies at offset 19, outside the walls"},
                              {first, "object 4 (RandomProp) names the fixed prop 99"},
                              {first, "object 5 (CommonProp) names the prop 7"},
                              {first, "object 6 (CommonProp) has \"x\" where two integers"},
                              {"Data/ItemGroupData line 3 (id 5000), column Content",
                               "object 1 (CoinSmall) lies at offset -18.5"},
                          });
  // Nothing else: the tutorial's trigger, the walls themselves and valid ids pass.
  EXPECT_EQ(checker.Problems().size(), 6u) << Dump(checker);
  // The registered names are global to the process, so they are cleared before another test runs.
  engine::Templates::Clear();
}

}  // namespace
}  // namespace game
