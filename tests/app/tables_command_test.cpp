/*
 * Runs the table check through the command line and looks at its exit status and the problems it
 * prints. Tests that need bad data first take a copy of the shipped assets from the fixture's
 * sandbox, damage files in it, and point the command at it with --data-dir. Status 0 goes with
 * tables that pass and 1 with reported problems. Expected messages are searched for in the output,
 * mostly with the file, line, id, key or column they must name, so a change of wording or of
 * column padding in the report has to be made here as well.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/command.h"
#include "engine/core/files.h"
#include "tests/app/cli_run.h"
#include "tests/support/game_sandbox.h"

namespace {

using TablesRun = app::testing::CliRun;
using app::testing::RunCli;

class TablesCommand : public ::testing::Test {
 protected:
  test_support::GameSandbox sandbox;
};

TEST_F(TablesCommand, ShippedTablesPass) {
  const TablesRun run = RunCli({"tables", "check"});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("ModelData"), std::string::npos);
  EXPECT_NE(run.out.find("checks passed"), std::string::npos) << run.out;
}

TEST_F(TablesCommand, ListsEachProblemWithFileLineIdAndColumn) {
  const auto folder = sandbox.UseCopyOfShippedAssets();
  std::string levels = engine::ReadFileBytes(folder / "Data" / "GameLevelData.csv").value();
  levels.replace(levels.find("201|301"), 7, "201|999");
  engine::WriteFileAtomic(folder / "Data" / "GameLevelData.csv", levels);
  engine::WriteFileAtomic(folder / "Data" / "StrengthData.csv", "Id,Count\r\n1,5\r\n1,6\r\n");

  const TablesRun run = RunCli({"--data-dir", folder.string(), "tables", "check"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(
      run.out.find("Data/GameLevelData line 2 (id 1), column OpponentList: \"999\" is not a hero model id"),
      std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Data/StrengthData line 3 (id 1): the id \"1\" appears twice"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("2 problem(s) found."), std::string::npos) << run.out;
}

TEST_F(TablesCommand, ChecksTheDefaultProfile) {
  const auto folder = sandbox.UseCopyOfShippedAssets();
  const auto profile = folder / "Data" / "PlayerData.json";
  const std::string shipped =
      engine::ReadFileBytes(std::filesystem::path(MECHAKART_SOURCE_ASSETS) / "Data" / "PlayerData.json")
          .value();
  // The text is taken by value, so shipped stays whole and every case starts from the same
  // profile. If the searched text is no longer in the profile, find returns npos and replace
  // throws, so a stale case cannot pass unnoticed.
  const auto replaced = [](std::string text, std::string_view from, std::string_view to) {
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    const char* name;
    std::optional<std::string> text;  // nullopt: no default profile ships
    std::vector<std::string> lines;
  };
  // Each case lists all the problems it must cause, since the length of the list is also the
  // expected count. The cases that drop a key take its comma along, which keeps the rest readable
  // as JSON. In the wrong-type case 1.0 counts as a float, not as a boolean.
  const Case cases[] = {
      {"missing",
       std::nullopt,
       {"Data/PlayerData: does not ship: the game makes every first profile from it"}},
      {"broken",
       shipped.substr(0, shipped.size() / 2),
       {"Data/PlayerData: is not a JSON object the game can read: "}},
      {"a key missing",
       replaced(shipped, "\"SelectedModel\": 101,", ""),
       {"Data/PlayerData key SelectedModel: is missing"}},
      {"an item missing",
       replaced(shipped, "\"Coin\": 1000,", ""),
       {"Data/PlayerData key Item/Coin: is missing"}},
      {"two of the wrong type",
       replaced(replaced(shipped, "\"SelectedLevel\": 1,", "\"SelectedLevel\": \"1\","),
                "\"IsNewPlayer\": true", "\"IsNewPlayer\": 1.0"),
       {"Data/PlayerData key IsNewPlayer: holds a float, not a boolean",
        "Data/PlayerData key SelectedLevel: holds a string, not an integer"}},
      {"a hero that is not in the hero table",
       replaced(shipped, "\"SelectedModel\": 101", "\"SelectedModel\": 999"),
       {"Data/PlayerData key SelectedModel: 999 is not a hero model id (no row of that id in "
        "Data/ModelData)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.text) {
      engine::WriteFileAtomic(profile, *c.text);
    } else {
      // The asset copy is shared by the cases; each either writes the whole profile anew or
      // removes it, so nothing is carried over from the case before.
      std::filesystem::remove(profile);
    }
    const TablesRun run = RunCli({"--data-dir", folder.string(), "tables", "check"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find(fmt::format("PlayerData         {} problem(s)", c.lines.size())),
              std::string::npos)
        << run.out;
    // The four spaces tie the match to a problem's indented line. Lines are looked for one by one,
    // so their order does not matter.
    for (const std::string& line : c.lines)
      EXPECT_NE(run.out.find("    " + line), std::string::npos) << run.out;
  }
}

TEST_F(TablesCommand, ExplainsItself) {
  EXPECT_NE(RunCli({"tables"}).status, 0);
  const TablesRun help = RunCli({"tables", "check", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("cross-references"), std::string::npos);
}

}  // namespace

// A win-rate band is a range of whole percentages, low to high; anything else
// is reported at its cell, and so is a band table that does not cover every level.
TEST_F(TablesCommand, RefusesABalanceBandThatIsNotARange) {
  const auto folder = sandbox.UseCopyOfShippedAssets();
  // Counts the newlines and takes off the header's: a header and 3 rows, each ended by a newline,
  // give 4 - 1 = 3. This relies on the last row ending in a newline.
  const int levels = [&] {
    const std::string text = engine::ReadFileBytes(folder / "Data" / "GameLevelData.csv").value();
    int lines = 0;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    return lines - 1;
  }();
  struct Case {
    const char* cell;
    bool refused;
  };
  // Equal ends are a band, as 0-0 shows. Refused are a reversed range, a missing end on either
  // side, a fraction, a value above 100 and a word.
  for (const Case& c :
       {Case{"90-100", false}, Case{"0-0", false}, Case{"100-90", true}, Case{"90", true}, Case{"90-", true},
        Case{"-90", true}, Case{"0.9-1", true}, Case{"90-101", true}, Case{"ninety-100", true}}) {
    SCOPED_TRACE(c.cell);
    std::string table = "Id,Note,Hero,NoviceWinRate,AverageWinRate,ExpertWinRate\r\n";
    for (int level = 1; level <= levels; ++level)
      table += fmt::format("{},,101,0-100,{},80-100\r\n", level, level == 2 ? c.cell : "50-100");
    engine::WriteFileAtomic(folder / "Data" / "BalanceBandData.csv", table);
    const TablesRun run = RunCli({"--data-dir", folder.string(), "tables", "check"});
    EXPECT_EQ(run.status, c.refused ? 1 : 0) << run.out;
    if (c.refused) {
      EXPECT_NE(
          run.out.find(fmt::format("Data/BalanceBandData line 3 (id 2), column AverageWinRate: \"{}\" is "
                                   "not a band",
                                   c.cell)),
          std::string::npos)
          << run.out;
    }
  }
  // A single valid row leaves the missing levels as the thing to report, with both counts in the
  // message.
  engine::WriteFileAtomic(
      folder / "Data" / "BalanceBandData.csv",
      "Id,Note,Hero,NoviceWinRate,AverageWinRate,ExpertWinRate\r\n1,,101,0-100,50-100,80-100\r\n");
  const TablesRun shortTable = RunCli({"--data-dir", folder.string(), "tables", "check"});
  EXPECT_EQ(shortTable.status, 1);
  EXPECT_NE(shortTable.out.find(fmt::format("1 band rows for the {} levels of GameLevelData", levels)),
            std::string::npos)
      << shortTable.out;
}
