#include <gtest/gtest.h>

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

TEST_F(TablesCommand, ListsEachProblemWithFileRowAndColumn) {
  const auto folder = sandbox.UseCopyOfShippedAssets();
  std::string levels = engine::ReadFileBytes(folder / "Data" / "GameLevelData.csv").value();
  levels.replace(levels.find("201|301"), 7, "201|999");
  engine::WriteFileAtomic(folder / "Data" / "GameLevelData.csv", levels);
  engine::WriteFileAtomic(folder / "Data" / "StrengthData.csv", "Id,Count\r\n1,5\r\n1,6\r\n");

  const TablesRun run = RunCli({"--data-dir", folder.string(), "tables", "check"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("Data/GameLevelData row 2 column OpponentList: \"999\" is not a hero model id"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Data/StrengthData row 3: the id \"1\" appears twice"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("2 problem(s) found."), std::string::npos) << run.out;
}

TEST_F(TablesCommand, ExplainsItself) {
  EXPECT_NE(RunCli({"tables"}).status, 0);
  const TablesRun help = RunCli({"tables", "check", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("cross-references"), std::string::npos);
}

}  // namespace
