#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/command.h"
#include "engine/core/files.h"
#include "engine/core/paths.h"
#include "tests/app/cli_run.h"

namespace {

using TablesRun = app::testing::CliRun;

TablesRun RunTables(std::vector<std::string> args) {
  TablesRun run = app::testing::RunCli(std::move(args));
  engine::SetAssetsRoot(MECHAKART_SOURCE_ASSETS);
  return run;
}

TEST(TablesCommand, ShippedTablesPass) {
  const TablesRun run = RunTables({"tables", "check"});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("ModelData"), std::string::npos);
  EXPECT_NE(run.out.find("checks passed"), std::string::npos) << run.out;
}

TEST(TablesCommand, ListsEachProblemWithFileLineIdAndColumn) {
  const auto folder = std::filesystem::temp_directory_path() / "mk-tables-command";
  std::filesystem::remove_all(folder);
  std::filesystem::copy(MECHAKART_SOURCE_ASSETS, folder, std::filesystem::copy_options::recursive);
  std::string levels = engine::ReadFileBytes(folder / "Data" / "GameLevelData.csv").value();
  levels.replace(levels.find("201|301"), 7, "201|999");
  engine::WriteFileAtomic(folder / "Data" / "GameLevelData.csv", levels);
  engine::WriteFileAtomic(folder / "Data" / "StrengthData.csv", "Id,Count\r\n1,5\r\n1,6\r\n");

  const TablesRun run = RunTables({"--data-dir", folder.string(), "tables", "check"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(
      run.out.find("Data/GameLevelData line 2 (id 1), column OpponentList: \"999\" is not a hero model id"),
      std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Data/StrengthData line 3 (id 1): the id \"1\" appears twice"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("2 problem(s) found."), std::string::npos) << run.out;
  std::filesystem::remove_all(folder);
}

TEST(TablesCommand, ExplainsItself) {
  EXPECT_NE(RunTables({"tables"}).status, 0);
  const TablesRun help = RunTables({"tables", "check", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("cross-references"), std::string::npos);
}

}  // namespace
