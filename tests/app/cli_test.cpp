#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command.h"
#include "tests/app/cli_run.h"

namespace {

using app::testing::CliRun;
using app::testing::RunCli;

TEST(Cli, HelpListsEverySubcommand) {
  CliRun run = RunCli({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* name : {"race", "tables", "road", "profile", "--data-dir", "--save-dir"}) {
    EXPECT_NE(run.out.find(name), std::string::npos) << name;
  }
}

TEST(Cli, VersionAndUnknownOptions) {
  EXPECT_EQ(RunCli({"--version"}).status, 0);
  EXPECT_NE(RunCli({"--no-such-option"}).status, 0);
  EXPECT_NE(RunCli({"--data-dir", "/no/such/folder"}).status, 0);
}

}  // namespace
