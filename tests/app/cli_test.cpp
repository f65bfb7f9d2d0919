#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command.h"

namespace {

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

CliRun RunCli(std::vector<std::string> args) {
  args.insert(args.begin(), "mechakart");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int status = app::RunMechakart(static_cast<int>(argv.size()), argv.data());
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  return {status, out, err};
}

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
