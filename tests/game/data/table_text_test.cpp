/*
 * Pins how table text becomes cells: where rows end, how ids are trimmed, how a cell is looked up
 * and which texts are refused. Most tests parse a literal through IData under the made-up name
 * "Data/Sample", which then appears in errors and log lines. The last test goes through RewardData
 * and real files to show that a failed load leaves no instance behind and that a later call tries
 * again.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "engine/core/log.h"
#include "game/data/cell.h"
#include "game/data/i_data.h"
#include "game/data/reward_data.h"
#include "game/data/table_load_error.h"
#include "tests/game/data/data_test_support.h"

namespace game {
namespace {

using testing::CrLf;

// Parsing happens in the constructor, so a malformed text throws TableLoadError from here.
IData Table(std::string_view text) {
  return IData(TableSource{"Data/Sample", std::string(text)});
}

TEST(TableText, RowCountIgnoresLineEndsAndBlankRows) {
  struct Case {
    const char* what;
    std::string text;
    int rows;
  };
  // Rows are split at CR, which is why CR alone works and why the LF of a CR LF pair ends up at
  // the start of the next row. A row with nothing but line ends is not counted.
  const Case cases[] = {
      {"CR LF after every line", "Id,Name\r\n101,a\r\n102,b\r\n", 2},
      {"no final line break", "Id,Name\r\n101,a\r\n102,b", 2},
      {"blank line between rows", "Id,Name\r\n101,a\r\n\r\n102,b\r\n", 2},
      {"several blank lines at the end", "Id,Name\r\n101,a\r\n\r\n\r\n", 1},
      {"CR alone", "Id,Name\r101,a\r102,b\r", 2},
      {"header only", "Id,Name", 0},
      {"empty text", "", 0},
  };
  for (const Case& c : cases) {
    const IData table = Table(c.text);
    EXPECT_EQ(table.GetDataRow(), c.rows) << c.what;
  }
  const IData table = Table("Id,Name\r\n101,a\r\n\r\n102,b\r\n");
  EXPECT_EQ(table.GetProperty("Name", 101), "a");
  EXPECT_EQ(table.GetProperty("Name", 102), "b");
}

TEST(TableText, KeyRuleTrimsTheIdButNoCell) {
  // The first row has an extra LF in front and the second has spaces around its id and two cells
  // too many. Neither may disturb the look-ups.
  const IData table = Table("Id,Name,Count, Spaced\r\n\n105,abc,  12,x\r\n  7 ,é中,3,y,ignored,beyond\r\n");
  // The LF left over from CR LF opens the row and is trimmed off the id.
  EXPECT_EQ(table.GetProperty("Name", 105), "abc");
  EXPECT_EQ(table.GetProperty("Name", "105"), "abc");
  // The stored text keeps its leading spaces, and the integer reader accepts them.
  EXPECT_EQ(table.GetProperty("Count", 105), "  12");
  EXPECT_EQ(cell::Reader(table, "Count", 105).Int(), 12);
  EXPECT_EQ(table.GetProperty("Name", 7), "é中");
  // Header names are used exactly as written.
  EXPECT_EQ(table.GetProperty(" Spaced", 7), "y");
  EXPECT_EQ(table.Text().Find("Spaced", "7"), std::nullopt);
  // Cells beyond the header are not stored; the id column is never stored.
  EXPECT_EQ(table.Text().CellCount(), 6u);
  EXPECT_EQ(table.Text().LineOf("7"), 3);

  // A look-up is by the joined key, so it may split at another "_".
  const IData levels = Table(CrLf({"Id,Max_Level", "101,5"}));
  EXPECT_EQ(levels.GetProperty("Max_Level", 101), "5");
  EXPECT_EQ(levels.GetProperty("Max", "Level_101"), "5");
}

TEST(TableText, MissingKeyGivesEmptyTextAndTheYellowDiagnostic) {
  const IData table = Table(CrLf({"Id,Name", "101,a"}));
  // The capture has to exist before the look-up, since the look-up itself writes the message.
  engine::LogCapture log;
  EXPECT_EQ(table.GetProperty("Name", 999), "");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(
      log.Lines()[0],
      "<color=yellow>This File : Data/Sample key : 999 and Name is missing! Please Check Data File.</color>");
}

// A header of the id column and this many more.
std::string Header(size_t columns) {
  // Header(2) gives "Id,c0,c1". The column limit therefore excludes the id: Header(4096) has 4097
  // cells and is still allowed.
  std::string header = "Id";
  for (size_t i = 0; i < columns; ++i) header += fmt::format(",c{}", i);
  return header;
}

TEST(TableText, MalformedTablesFailNamingFileLineAndId) {
  struct Case {
    const char* what;
    std::string text;
    const char* where;
    const char* detail;
  };
  // One byte past the limit, paired with a cell exactly at the limit.
  const std::string longCell(TableText::kMaxCellBytes + 1, 'x');
  const std::string fullCell(TableText::kMaxCellBytes, 'x');
  std::string shortRowsOfAWideHeader = Header(TableText::kMaxColumns) + "\r\n";
  for (int id = 1; id <= 200'000; ++id) shortRowsOfAWideHeader += fmt::format("{}\r\n", id);
  const Case cases[] = {
      {"short row", CrLf({"Id,Name,Count", "101,a,1", "102,b"}), "Data/Sample line 3 (id 102)",
       "the row has 2 cells, but the header has 3"},
      {"short rows of a wide header", shortRowsOfAWideHeader, "Data/Sample line 2 (id 1)",
       "the row has 1 cells, but the header has 4097"},
      {"repeated id", CrLf({"Id,Name", "101,a", "102,b", " 101 ,c"}), "Data/Sample line 4 (id 101)",
       "the id \"101\" appears twice (line 2 has it too)"},
      {"repeated id after a blank line", CrLf({"Id,Name", "7,a", "", "7,b"}), "Data/Sample line 4 (id 7)",
       "(line 2 has it too)"},
      {"repeated column", CrLf({"Id,Name,Name", "101,a,b"}), "Data/Sample line 1",
       "the column \"Name\" appears twice"},
      {"repeated column without rows", "Id,Name,Name", "Data/Sample line 1", "appears twice"},
      {"LF line ends", "Id,Name\n101,a\n102,b\n", "Data/Sample line 1",
       "the lines end in LF alone, but every row of a table ends in CR LF"},
      {"LF line ends, header only", "Id,Name\n", "Data/Sample line 1", "the lines end in LF alone"},
      {"LF line ends with a repeated column", "Id,5,5\n1,a,b\n", "Data/Sample line 1",
       "the lines end in LF alone"},
      {"the header line ends in LF alone", "Id,Name\n101,a\r\n102,b\r\n", "Data/Sample line 1",
       "the line ends in LF alone"},
      // "A" + "_" + "B_1" and "A_B" + "_" + "1" are one key.
      {"clashing keys", CrLf({"Id,A,A_B", "B_1,x,y", "1,p,q"}), "Data/Sample line 3 (id 1), column A_B",
       "the cell key \"A_B_1\" is already taken"},
      {"a table past its size", CrLf({"Id,Name", "1,a"}) + std::string(TableText::kMaxBytes, '\r'),
       "Data/Sample", "a table may hold at most 16 MiB"},
      {"too many columns", Header(TableText::kMaxColumns + 1), "Data/Sample line 1",
       "the header names more than 4096 columns"},
      {"a long line",
       CrLf({"Id,A,B,C,D", "1," + fullCell + "," + fullCell + "," + fullCell + "," + fullCell}),
       "Data/Sample line 2", "a row may hold at most 1 MiB"},
      {"a long cell", CrLf({"Id,Name,Count", "", "1,a,1", "2," + longCell + ",2"}),
       "Data/Sample line 4 (id 2), column Name", "a cell may hold at most 256 KiB"},
      {"a long id", CrLf({"Id,Name", longCell + ",a"}), "Data/Sample line 2", "the id cell holds"},
      {"a long column name", CrLf({"Id,Name," + longCell, "1,a,b"}), "Data/Sample line 1",
       "a column name holds"},
  };
  for (const Case& c : cases) {
    try {
      Table(c.text);
      // Reached only when nothing was thrown. ADD_FAILURE does not stop the test, so the remaining
      // cases still run.
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const TableLoadError& error) {
      EXPECT_EQ(error.File(), "Data/Sample") << c.what;
      EXPECT_EQ(Describe(error.Place()), c.where) << c.what;
      EXPECT_NE(error.Detail().find(c.detail), std::string::npos) << c.what << ": " << error.Detail();
      EXPECT_EQ(std::string(error.what()), fmt::format("{}: {}", c.where, error.Detail())) << c.what;
    }
  }
}

TEST(TableText, WideTablesWithinTheLimitsLoadWithNoRoomForBlankLines) {
  // A wide header over a million blank lines: room for a cell per column and
  // line would take tens of GB.
  const std::string blank = Header(TableText::kMaxColumns) + "\r\n" + std::string(1'000'000, '\r');
  EXPECT_EQ(Table(blank).GetDataRow(), 0);
  // "7" followed by 4096 commas makes 4097 cells, just as many as the header. Names start at c0,
  // so c4095 is the last column.
  const IData wide = Table(Header(TableText::kMaxColumns) + "\r\n" + std::string(2000, '\r') + "7" +
                           std::string(TableText::kMaxColumns, ',') + "\r\n");
  EXPECT_EQ(wide.GetDataRow(), 1);
  EXPECT_EQ(wide.GetProperty("c4095", 7), "");
  const std::string fullCell(TableText::kMaxCellBytes, 'x');
  // The cell limit is inclusive: exactly kMaxCellBytes still loads.
  EXPECT_EQ(Table(CrLf({"Id,Name", "1," + fullCell})).GetProperty("Name", 1), fullCell);
}

TEST(TableText, AFailedReloadKeepsTheOldContent) {
  IData table = Table(CrLf({"Id,Name", "101,a"}));
  // The new text breaks at its last row, after a good one. Old content may be replaced only once
  // the whole text has been accepted.
  EXPECT_THROW(table.InitDataFromText("Data/Sample", CrLf({"Id,Name", "101,a", "101,b"})), TableLoadError);
  EXPECT_EQ(table.GetDataRow(), 1);
  EXPECT_EQ(table.GetProperty("Name", 101), "a");
}

using TableInstanceLoad = testing::ScratchFolders;

TEST_F(TableInstanceLoad, AFailedLoadLeavesTheInstanceUnsetUntilTheFileIsFixed) {
  EXPECT_THROW(
      {
        try {
          RewardData::Instance();
        } catch (const TableLoadError& error) {
          EXPECT_EQ(error.File(), "Data/RewardData");
          EXPECT_EQ(error.Line(), 0);
          EXPECT_EQ(std::string(error.what()), "Data/RewardData: the table file is missing");
          throw;
        }
      },
      TableLoadError);

  // The file now exists but repeats an id. This second failure must leave the instance unset as
  // well, or the corrected file below would not be read.
  WriteAsset("Data/RewardData.csv",
             CrLf({"Id,Name,ItemType,IconName", "1,Coin,Coin,coin", "1,Coin,Coin,coin"}));
  EXPECT_THROW(RewardData::Instance(), TableLoadError);
  EXPECT_FALSE(TableInstance<RewardData>::IsSet());

  WriteAsset("Data/RewardData.csv", CrLf({"Id,Name,ItemType,IconName", "1,Coin,Coin,coin", "2,Gem,2,gem"}));
  EXPECT_EQ(RewardData::Instance().GetName(1), "Coin");
  // Enumeration cells take the member name or a member's value.
  EXPECT_EQ(RewardData::Instance().GetItemType(2), ItemType::Jewel);
  EXPECT_EQ(&RewardData::Instance(), &RewardData::Instance());
}

}  // namespace
}  // namespace game
