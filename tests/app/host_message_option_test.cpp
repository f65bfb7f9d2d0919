// Host messages given on the command line: everything is read before anything
// is posted, so one bad line posts nothing and names where it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/host/host_messages.h"
#include "tests/app/cli_run.h"
#include "tests/support/game_sandbox.h"

namespace {

using app::testing::RunCli;

class HostMessageOption : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = sandbox.Folder(); }
  std::string WriteFile(const char* text) {
    const auto path = folder_ / "messages.txt";
    std::ofstream(path) << text;
    return path.string();
  }
  test_support::GameSandbox sandbox;
  std::filesystem::path folder_;
};

TEST_F(HostMessageOption, GoodMessagesWaitForTheFirstFrame) {
  const std::string file = WriteFile("# switches from the host\nSetAdsEnabled=1\n\nSetChannel=desktop\n");
  const auto run = RunCli({"--save-dir", folder_.string(), "--host-messages", file, "--host-message",
                           "SetMusic=0", "tables", "check"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(engine::HostMessages::Instance().PendingCount(), 3u);
}

TEST_F(HostMessageOption, ABadLineNamesFileAndLineAndPostsNothing) {
  const std::string file = WriteFile("SetAdsEnabled=1\nno equals sign here\n");
  const auto run = RunCli({"--save-dir", folder_.string(), "--host-messages", file, "--host-message",
                           "SetMusic=0", "tables", "check"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(file + ":2"), std::string::npos) << run.err;
  EXPECT_EQ(engine::HostMessages::Instance().PendingCount(), 0u);
}

}  // namespace
