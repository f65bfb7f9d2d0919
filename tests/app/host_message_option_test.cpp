// Host messages given on the command line: everything is read before anything
// is posted, so one bad line posts nothing and names where it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/host/host_messages.h"
#include "tests/app/cli_run.h"
#include "tests/support/game_sandbox.h"

namespace {

using app::testing::RunCli;

// Keeps the message file in the sandbox folder, which is also the save folder of each run. The
// tests then count what waits in the process-wide HostMessages queue, which can still be read
// after the in-process command has returned.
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

// The file gives two messages, as its comment line and blank line are skipped, and the option adds
// a third. The tables command runs no frame that would deliver them, so the three are still
// pending afterwards.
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

TEST_F(HostMessageOption, ErrorsShowTheBadTextEscapedAndCut) {
  // Large enough to show that the error gives the text's size and a short piece of it instead of
  // the whole.
  const std::string huge(10'000'000, 'x');
  struct Case {
    std::vector<std::string> args;
    const char* shows;
  };
  const Case cases[] = {
      {{"--host-message", "\x1B[31mred"}, "\"\\x1b[31mred\" is not a host message"},
      {{"--host-message", "Set\xFF=1"}, "\"Set\\xff\" is not a message name"},
      {{"--host-message", huge}, "(10000000 bytes)"},
      {{"--host-messages", WriteFile(("SetMusic=0\n\x1B]0;title\x07" + huge + "\n").c_str())},
       ":2: \"\\x1b]0;title\\x07xxx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    std::vector<std::string> args = {"--save-dir", folder_.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"tables", "check"});
    const auto run = RunCli(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.shows), std::string::npos) << run.err.substr(0, 300);
    // None of the raw control or invalid bytes may appear, only their escaped forms. On failure
    // just the first 300 bytes are printed, so that a broken cut does not fill the test log.
    EXPECT_EQ(run.err.find_first_of("\x07\x1B\xFF"), std::string::npos) << run.err.substr(0, 300);
    EXPECT_LT(run.err.size(), 400u);
    EXPECT_EQ(engine::HostMessages::Instance().PendingCount(), 0u);
  }
}

}  // namespace
