/*
 * Checks the typed look-ups of the design tables: heroes, star awards, item groups, jewel rewards,
 * guide positions and levels added by hand. Most tests build a table from text in memory, so the
 * expected values can be worked out from that text. The star award test also reads the shared
 * RewardData, and the last test works on a file that the table itself creates. A hero row has the
 * id type x 100 + level, and level 0 stands for a hero not owned. Cells that cannot be used throw
 * engine::ParseError.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "game/data/file_tool.h"
#include "game/data/guide_text_data.h"
#include "game/data/id_tool.h"
#include "game/data/item_group_data.h"
#include "game/data/level_data.h"
#include "game/data/model_data.h"
#include "game/data/reward_data.h"
#include "game/data/self_local_game_level_data.h"
#include "game/data/wu_jing_config_data.h"
#include "tests/game/data/data_test_support.h"

namespace game {
namespace {

// Heroes 1..heroes with levels 1..5; RunSpeed = 10 x type + level, and IsUse
// false for hero 2 only. extraRows adds rows of hero heroes+1 (levels 1..n).
std::string HeroTable(int heroes, int extraRows = 0, int maxLevel = 5) {
  std::string text = "Id,Name,UpgradeCostType,UpgradeCost,RunSpeed,Acceleration,ShapeTime,MaxLevel,IsUse\r\n";
  const auto row = [&](int type, int level) {
    // Each value can be worked out from the id: row 304 is Hero3 with upgrade cost 4000, run speed
    // 34, acceleration 0.4 and shape time 8.
    text += fmt::format("{},Hero{},Coin,{},{},0.{},{},{},{}\r\n", type * 100 + level, type, 1000 * level,
                        10 * type + level, level, 4 + level, maxLevel, type == 2 ? "False" : "True");
  };
  for (int type = 1; type <= heroes; ++type) {
    for (int level = 1; level <= 5; ++level) row(type, level);
  }
  for (int level = 1; level <= extraRows; ++level) row(heroes + 1, level);
  return text;
}

TEST(ModelDataTest, NotOwnedHeroesAnswerWithLevelOne) {
  const ModelData heroes(TableSource{"Data/ModelData", HeroTable(4)});
  EXPECT_EQ(IDTool::GetModelType(304), 3);
  EXPECT_EQ(IDTool::GetModelLevel(304), 4);
  EXPECT_FLOAT_EQ(heroes.GetRunSpeed(300), 31.0f);
  // Hero 300 is shown with the values of row 301, speed 31, so its next speed comes from row 302
  // and not from 301 again.
  EXPECT_FLOAT_EQ(heroes.GetNextRunSpeed(300), 32.0f);
  EXPECT_EQ(heroes.GetZhaohuanCost(400), heroes.GetUpgradeCost(401));
  EXPECT_EQ(heroes.GetZhaohuanCostType(400), "Coin");
  EXPECT_EQ(heroes.GetName(200), "Hero2");
  EXPECT_EQ(heroes.GetProperty("Name", "200"), "");  // only the integer look-up redirects
}

TEST(ModelDataTest, NextAndMaximumValues) {
  const ModelData heroes(TableSource{"Data/ModelData", HeroTable(3)});
  EXPECT_FLOAT_EQ(heroes.GetNextRunSpeed(302), 33.0f);
  // Level 5 is the maximum, so there is no row 306 to look up: the next value stays at that of row
  // 305, which is 35.
  EXPECT_FLOAT_EQ(heroes.GetNextRunSpeed(305), heroes.GetMaxRunSpeed(305));
  EXPECT_FLOAT_EQ(heroes.GetMaxRunSpeed(305), 35.0f);
  EXPECT_FLOAT_EQ(heroes.GetMaxRunSpeed(300), 35.0f);
  EXPECT_FLOAT_EQ(heroes.GetNextAcceleration(101), 0.2f);
  EXPECT_FLOAT_EQ(heroes.GetMaxShapeTime(203), 9.0f);
  EXPECT_FLOAT_EQ(heroes.GetNextShapeTime(204), 9.0f);

  // With a maximum of 1, a hero not owned shows level 1 as its next level too.
  const ModelData single(TableSource{"Data/ModelData", HeroTable(1, 0, 1)});
  EXPECT_FLOAT_EQ(single.GetNextRunSpeed(100), 11.0f);
  // Rows 102 to 105 do exist in this table, so it is the MaxLevel cell, and not the end of the
  // rows, that keeps the speed at 11.
  EXPECT_FLOAT_EQ(single.GetNextRunSpeed(101), 11.0f);
}

TEST(ModelDataTest, LevelRowsOutsideTheHeroIdsAreRefused) {
  struct Case {
    const char* maxLevel;  // of hero 1
    int id;
    bool next;          // GetNextRunSpeed, else GetMaxRunSpeed
    const char* error;  // "" when row 102 is read
  };
  // Levels stop at 99 because they fill the last two digits of the id: level 100 of hero 1 would
  // be id 200, which belongs to hero 2. The check must come before the id is computed, since 100 +
  // 2147483647 does not fit an int.
  const Case cases[] = {
      {"2", 101, false, ""},
      {"2", 101, true, ""},
      {"2147483647", 101, false,
       "Data/ModelData line 2 (id 101), column MaxLevel: \"2147483647\" is not a hero level from 1 to 99"},
      {"2147483647", 100, true, "Data/ModelData line 2 (id 101), column MaxLevel: \"2147483647\" is not"},
      {"100", 101, false, "\"100\" is not a hero level from 1 to 99"},
      {"0", 101, false, "\"0\" is not a hero level from 1 to 99"},
      {"-2147483648", 102, true, "line 3 (id 102), column MaxLevel: \"-2147483648\" is not a hero level"},
      // The last hero id: its rows above level 47 would pass the range of ids.
      {"2", 2147483647, true,
       "Data/ModelData: hero 21474836 has no row 2147483648: row ids end at 2147483647"},
      {"2", 2147483647, false, "Data/ModelData: hero 21474836 has no row 2147483699"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("MaxLevel {}, hero {}, {}", c.maxLevel, c.id, c.next ? "next" : "max"));
    // The last row is level 47 of hero 21474836, at the largest 32-bit int. Its next level would
    // need id 2147483648, and its maximum level 99 would need 2147483699, so both must be refused
    // rather than overflow.
    const ModelData heroes(TableSource{
        "Data/ModelData", testing::CrLf({"Id,RunSpeed,MaxLevel", fmt::format("101,11,{}", c.maxLevel),
                                         fmt::format("102,12,{}", c.maxLevel), "2147483647,47,99"})});
    const auto read = [&] { return c.next ? heroes.GetNextRunSpeed(c.id) : heroes.GetMaxRunSpeed(c.id); };
    if (*c.error == '\0') {
      // Row 102 is both the next and the highest level of hero 1 here, so both look-ups give its
      // speed of 12.
      EXPECT_FLOAT_EQ(read(), 12.0f);
      continue;
    }
    try {
      read();
      ADD_FAILURE() << "read";
    } catch (const engine::ParseError& error) {
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
  }
}

TEST(ModelDataTest, UseCountLooksAtWholeHeroesOnly) {
  // Three heroes have all five rows, but hero 2 has IsUse false, which leaves two.
  EXPECT_EQ(ModelData(TableSource{"Data/ModelData", HeroTable(3)}).GetUseModelDataCount(), 2);
  // 12 rows: heroes 1 and 2 are whole, the two rows of hero 3 are not counted.
  const ModelData partial(TableSource{"Data/ModelData", HeroTable(2, 2)});
  EXPECT_EQ(partial.GetDataRow(), 12);
  EXPECT_EQ(partial.GetUseModelDataCount(), 1);
  // Four rows are fewer than the five levels of one hero, so not even the first hero counts.
  EXPECT_EQ(ModelData(TableSource{"Data/ModelData", HeroTable(0, 4)}).GetUseModelDataCount(), 0);
}

TEST(LevelDataTest, StarAwardTextUsesTheRewardTable) {
  const LevelData levels(
      TableSource{"Data/LevelData",
                  testing::CrLf({"Id,LevelAward1Star,LevelAward2Star,LevelAward3Star", "1,1=100|7=2,,1=x"})});
  // The expected texts take names and icons from the same reward table, so renaming a reward does
  // not break this test.
  const RewardData& rewards = RewardData::Instance();
  // The first argument is the star and the second the level id. Each "id=amount" entry becomes
  // name, type, icon and amount joined by "=", so "7=2" ends in "SpeedUp", the icon name of reward
  // 7 and 2.
  EXPECT_EQ(levels.GetLevelAwardStarStr(1, 1),
            fmt::format("{}={}={}=100|{}={}={}=2", rewards.GetName(1), "Coin", rewards.GetIconName(1),
                        rewards.GetName(7), "SpeedUp", rewards.GetIconName(7)));
  EXPECT_EQ(levels.GetLevelAwardStarStr(2, 1), "");
  // The amount is passed on as written; only the reward id must be a number.
  EXPECT_EQ(levels.GetLevelAwardStarStr(3, 1),
            fmt::format("{}=Coin={}=x", rewards.GetName(1), rewards.GetIconName(1)));
  EXPECT_THROW(LevelData(TableSource{"Data/LevelData", "Id,LevelAward1Star\r\n1,abc=1\r\n"})
                   .GetLevelAwardStarStr(1, 1),
               engine::ParseError);
}

TEST(ItemGroupDataTest, ContentEntriesAndGroupLength) {
  const ItemGroupData groups(TableSource{
      "Data/ItemGroupData",
      testing::CrLf({"Id,Note,Content",
                     "1,full,CoinSmall^-6* 0*20|RandomProp^1*2*35.5^0.0* 0.0* 0.0* 1.0^1.0* 1.0* 1.0^0&14|"
                     "Box^0*0*40^0*0.7071*0*0.7071^2*2*2^",
                     "2,empty,", "3,bad,Coin^1*2", "4,bad rotation,Coin^1*2*3^1*2"})});
  // Entries are separated by "|" and their fields by "^": asset name, position, rotation, scale
  // and other info. Spaces around the numbers are allowed, and the closing "^" of the last entry
  // leaves its other info empty.
  const auto list = groups.GetContentList(1);
  ASSERT_EQ(list.size(), 3u);
  // Only an asset name and a position: no rotation, unit scale, no parameters.
  EXPECT_EQ(list[0].prefabName, "CoinSmall");
  EXPECT_EQ(list[0].pos, engine::Vector3(-6, 0, 20));
  EXPECT_EQ(list[0].rotate, engine::Quaternion(0, 0, 0, 1));
  EXPECT_EQ(list[0].scale, engine::Vector3(1, 1, 1));
  EXPECT_EQ(list[0].otherInfo, "");
  EXPECT_EQ(list[0].pathZ, 0.0f);
  EXPECT_EQ(list[1].otherInfo, "0&14");
  EXPECT_EQ(list[1].pos, engine::Vector3(1, 2, 35.5f));
  EXPECT_FLOAT_EQ(list[2].rotate.y, 0.7071f);
  EXPECT_EQ(list[2].scale, engine::Vector3(2, 2, 2));
  // The three items lie at z 20, 35.5 and 40, and the group is as long as the farthest one.
  EXPECT_FLOAT_EQ(groups.GetGroupLen(1), 40.0f);

  engine::LogCapture log;
  // A group without content is only logged and has length 0, while malformed content throws.
  EXPECT_TRUE(groups.GetContentList(2).empty());
  EXPECT_TRUE(log.Contains("no content"));
  EXPECT_FLOAT_EQ(groups.GetGroupLen(2), 0.0f);
  EXPECT_THROW(groups.GetContentList(3), engine::ParseError);
  // A position needs three numbers and a rotation four; both entries have just two where more are
  // needed.
  EXPECT_THROW(groups.GetContentList(4), engine::ParseError);
}

TEST(WuJingConfigDataTest, JewelThresholds) {
  const WuJingConfigData config(TableSource{
      "Data/WuJingConfigData", "Id,IDList,RewardDis,RewardJewelCount\r\n1,1|2,1000|2000|3000,1|2|3\r\n"});
  // A threshold must be passed, not just reached: 2000 still gives 1 jewel and 2500 gives 2. A
  // distance below the first threshold gives the first amount too.
  const std::pair<float, int> cases[] = {{500, 1},  {1000, 1}, {1500, 1}, {2000, 1},
                                         {2500, 2}, {3000, 2}, {9000, 3}};
  for (const auto& [distance, jewels] : cases)
    EXPECT_EQ(config.GetJewelCountByDistance(distance), jewels) << distance;
  EXPECT_EQ(config.GetIDList(), (std::vector<std::string>{"1", "2"}));

  // More thresholds than amounts: the last amount stands for the rest.
  const WuJingConfigData shortList(TableSource{
      "Data/WuJingConfigData", "Id,IDList,RewardDis,RewardJewelCount\r\n1,1,1000|2000|3000,4|5\r\n"});
  // 9000 passes the third threshold, but there are only two amounts, so the look-up must stop at
  // the second, 5, and not read past the list.
  EXPECT_EQ(shortList.GetJewelCountByDistance(9000), 5);
}

TEST(GuideTextDataTest, PositionSkipsTheLabel) {
  const GuideTextData guides(TableSource{
      "Data/GuideTextData", "Id,Text,Position,XScale\r\n1,Hi,Start*120*-40.5*0,-1\r\n2,Hi,1*2*3,1\r\n"});
  EXPECT_EQ(guides.GetPosition(1), engine::Vector3(120, -40.5f, 0));
  EXPECT_FLOAT_EQ(guides.GetXScale(1), -1.0f);
  // The first part is dropped whatever it holds, so "1*2*3" leaves only two numbers for three
  // coordinates.
  EXPECT_THROW(guides.GetPosition(2), engine::ParseError);
}

using SelfLocalLevels = testing::ScratchFolders;

TEST_F(SelfLocalLevels, CreatesTheFileThenReadsRowsAddedByHand) {
  SelfLocalGameLevelData& local = SelfLocalGameLevelData::Instance();
  // With no file yet, this first call writes one that holds only the header, which gives a table
  // without rows.
  local.CheckAndInitData();
  EXPECT_EQ(local.GetDataRow(), 0);
  const auto created = FileTool::ReadFile(SelfLocalGameLevelData::fileName, false);
  ASSERT_TRUE(created);
  EXPECT_EQ(*created, std::string(SelfLocalGameLevelData::kHeader) + "\r\n");

  // The added row ends in a lone CR, with no LF after it, and must still be read as one whole row
  // without the CR in its last cell.
  FileTool::createORwriteFile(SelfLocalGameLevelData::fileName,
                              *created + "3,try,1|2,45,4,201|301,LimitTime,City,Road1,2\r");
  // The table holds the rows of its last load, so it has to be initialised again to see the
  // changed file.
  local.CheckAndInitData();
  EXPECT_EQ(local.GetDataRow(), 1);
  EXPECT_EQ(local.GetCircleCount(3), 4);
  EXPECT_EQ(local.GetUseTime(3), 45);
  EXPECT_EQ(local.GetStrOpponent(3), "201|301");
  EXPECT_EQ(local.GetRoadPointID(3), "2");
  EXPECT_TRUE(local.IsIDExist(3));
  engine::LogCapture log;
  // Asking for an unknown id is a normal question and logs nothing; reading a number from such a
  // row throws, so callers can ask here first.
  EXPECT_FALSE(local.IsIDExist(4));
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_THROW(local.GetCircleCount(4), engine::ParseError);
}

}  // namespace
}  // namespace game
