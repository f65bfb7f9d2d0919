/*
 * Turns the text of table cells into numbers, booleans, enumeration values and lists, and lists
 * back into text, and checks each result. The parse functions for a single cell give no value when
 * the text does not fit. A cell::Reader, which is tied to one table, column and id, throws
 * engine::ParseError with that place in the message instead. ConvertTool works on separated lists:
 * null stays null, and an entry that does not parse throws.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "game/data/cell.h"
#include "game/data/convert_tool.h"
#include "game/data/game_level_model.h"
#include "game/data/i_data.h"
#include "game/data/item_type.h"
#include "game/data/prop_type.h"

namespace game {
namespace {

TEST(CellConversion, NumbersBooleansAndEnumerations) {
  EXPECT_EQ(cell::ParseInt(" 12"), 12);
  EXPECT_EQ(cell::ParseInt("-7 "), -7);
  EXPECT_EQ(cell::ParseInt("+3"), 3);
  EXPECT_EQ(cell::ParseInt("2147483647"), 2147483647);
  // Spaces around a number are allowed, but not inside it. 2147483648 is one above the largest
  // 32-bit int, so it is refused rather than wrapped to a negative number.
  for (const char* bad : {"", " ", "1.5", "12a", "2147483648", "+-1", "0x10", "1 2"}) {
    EXPECT_FALSE(cell::ParseInt(bad)) << bad;
  }
  EXPECT_FLOAT_EQ(*cell::ParseFloat(" 0.25"), 0.25f);
  EXPECT_FLOAT_EQ(*cell::ParseFloat("-3"), -3.0f);
  EXPECT_FLOAT_EQ(*cell::ParseFloat("1e2"), 100.0f);
  // "1e40" is well formed but above the float maximum of about 3.4e38, so it is refused rather
  // than read as infinity.
  for (const char* bad : {"", "1,5", "abc", "nan", "inf", "1e40"}) EXPECT_FALSE(cell::ParseFloat(bad)) << bad;
  EXPECT_EQ(cell::ParseBool("True"), true);
  EXPECT_EQ(cell::ParseBool(" fALSE"), false);
  EXPECT_FALSE(cell::ParseBool("1"));
  EXPECT_FALSE(cell::ParseBool(""));

  EXPECT_EQ(cell::ParseEnum("Coin", kItemTypeNames), ItemType::Coin);
  EXPECT_EQ(cell::ParseEnum("19", kItemTypeNames), ItemType::Score);
  // Enumeration names must match in letter case, unlike booleans. A cell may also hold the number:
  // 19 is Score, but 20 has no name and is refused.
  EXPECT_FALSE(cell::ParseEnum("coin", kItemTypeNames));
  EXPECT_FALSE(cell::ParseEnum("20", kItemTypeNames));
  EXPECT_EQ(cell::ParseEnum("WuJing", kGameLevelModelNames), GameLevelModel::WuJing);
  EXPECT_EQ(ItemTypeName(ItemType::ChangeToRobot), "ChangeToRobot");
  EXPECT_EQ(ParseItemType("Ganoderma"), ItemType::Ganoderma);
  EXPECT_EQ(static_cast<int>(*ParseItemType("Ganoderma")), 15);
  EXPECT_EQ(PropTypeName(PropType::FlyBmob), "FlyBmob");
  EXPECT_EQ(ParsePropType("SpeedAdd"), PropType::SpeedAdd);
}

TEST(CellConversion, BadCellsNameFileLineIdAndColumn) {
  const IData table(TableSource{"Data/Sample", "Id,Speed,List\r\n\r\n101,fast,1|x\r\n102,,\r\n"});
  struct Case {
    int id;
    const char* column;
    const char* message;
  };
  const Case cases[] = {
      {101, "Speed", "Data/Sample line 3 (id 101), column Speed: \"fast\" is not a number"},
      {101, "List", "Data/Sample line 3 (id 101), column List: \"1|x\" is not a list of numbers"},
      // An empty cell, or a missing one, reads as "", which is no number either.
      {102, "Speed", "Data/Sample line 4 (id 102), column Speed: \"\" is not a number"},
      {103, "Speed", "Data/Sample (no row of id 103), column Speed: \"\" is not a number"},
  };
  engine::LogCapture quiet;
  for (const Case& c : cases) {
    try {
      const cell::Reader reader(table, c.column, c.id);
      if (std::string_view(c.column) == "List") {
        reader.FloatList();
      } else {
        reader.Float();
      }
      // Reached only when nothing was thrown; without it a cell that parsed by mistake would pass
      // unnoticed.
      ADD_FAILURE() << c.message << ": parsed";
    } catch (const engine::ParseError& error) {
      EXPECT_THAT(error.what(), ::testing::StartsWith(c.message));
    }
  }
  // A list is more lenient than a number: a column the table does not have gives an empty list and
  // no error.
  EXPECT_TRUE(cell::Reader(table, "Missing", 101).IntList().empty());
}

TEST(ConvertToolTest, ArraysListsAndText) {
  EXPECT_EQ(ConvertTool::StringToAnyTypeArray<int>("3|4|5", '|'), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(ConvertTool::StringToAnyTypeArray<int>("", '|'), std::nullopt);
  EXPECT_EQ(ConvertTool::StringToAnyTypeArray<int>(std::optional<std::string>(), '|'), std::nullopt);
  EXPECT_EQ(ConvertTool::StringToAnyTypeList<std::string>("a||b", '|'),
            (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(ConvertTool::StringToAnyTypeArray<float>("0.5*2", '*'), (std::vector<float>{0.5f, 2.0f}));
  EXPECT_THROW(ConvertTool::StringToAnyTypeArray<int>("3|x", '|'), engine::ParseError);
  // "3|" splits into "3" and an empty entry. As text the empty entry would be kept, as in "a||b",
  // but it is no int, so it throws.
  EXPECT_THROW(ConvertTool::StringToAnyTypeArray<int>("3|", '|'), engine::ParseError);

  EXPECT_EQ(ConvertTool::AnyTypeArrayToString(std::vector<int>{3, 4, 5}, "|"), "3|4|5");
  EXPECT_EQ(ConvertTool::AnyTypeArrayToString(std::optional<std::vector<int>>(), "|"), std::nullopt);
  // Null and an empty list stay apart on the way to text, but "" is read back as null, so an empty
  // list does not survive the round trip.
  EXPECT_EQ(ConvertTool::AnyTypeArrayToString(std::vector<int>{}, "|"), "");
  EXPECT_EQ(ConvertTool::AnyTypeArrayToString(std::vector<float>{1.0f, 0.25f}, ","), "1,0.25");
  EXPECT_EQ(ConvertTool::AnyTypeListToString(std::vector<int>{7}, "|"), "7");

  const std::optional<std::vector<int>> original = std::vector<int>{1};
  EXPECT_EQ(ConvertTool::AnyTypeArrayAddItem(original, 2), (std::vector<int>{1, 2}));
  // The item goes into a new list and the one passed in keeps its single entry, so a caller must
  // use the returned list.
  EXPECT_EQ(original, (std::vector<int>{1}));
  EXPECT_EQ(ConvertTool::AnyTypeArrayAddItem(std::optional<std::vector<int>>(), 7), (std::vector<int>{7}));
  EXPECT_EQ(ConvertTool::AnyTypeArrayAddItem<std::string>(std::nullopt, "x"),
            (std::vector<std::string>{"x"}));
}

}  // namespace
}  // namespace game
