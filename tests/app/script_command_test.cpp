// `mechakart script`: the shipped example sessions play through, and a script
// that fails names its line and what was seen, and exits 1.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/profile/player_data.h"
#include "tests/app/cli_run.h"
#include "tests/support/game_sandbox.h"

namespace {

using app::testing::CliRun;
using ::testing::HasSubstr;

class ScriptCommand : public ::testing::Test {
 protected:
  CliRun Mechakart(std::vector<std::string> args) {
    // The options for the folders belong to mechakart and go before the subcommand.
    args.insert(args.begin(),
                {"--data-dir", MECHAKART_SOURCE_ASSETS, "--save-dir", sandbox.SaveFolder().string()});
    // The player data is one instance for the whole process. Without the reset a script would
    // start with the profile that the run before left in memory.
    game::PlayerData::ResetInstanceForTesting();
    return app::testing::RunCli(std::move(args));
  }
  std::string WriteScript(const std::string& text) {
    const std::filesystem::path path = sandbox.Folder() / "session.script";
    // The stream closes at the end of the statement, so the script is complete before its path is
    // handed on. A second call overwrites the first script.
    std::ofstream(path) << text;
    return path.string();
  }
  test_support::GameSandbox sandbox;
};

TEST_F(ScriptCommand, TheExampleSessionsPlayThrough) {
  const std::filesystem::path examples =
      std::filesystem::path(MECHAKART_SOURCE_ASSETS).parent_path() / "examples";
  int played = 0;
  for (const auto& entry : std::filesystem::directory_iterator(examples)) {
    if (entry.path().extension() != ".script") continue;
    SCOPED_TRACE(entry.path().filename().string());
    // directory_iterator gives the files in no set order, so a session must not depend on the one
    // before it. The sandbox is restarted ahead of each.
    sandbox.Restart();
    const CliRun run = Mechakart({"script", entry.path().string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("Script done: MainInterface on top"));
    ++played;
  }
  // Without this the test would pass on a folder that holds no scripts at all.
  EXPECT_GE(played, 3);
}

TEST_F(ScriptCommand, AFailedExpectationNamesTheLineAndWhatWasSeen) {
  // Comments and blank lines count as lines: the expectation is the fourth line of the text, after
  // the command, the comment and the empty line.
  const CliRun run = Mechakart({"script", WriteScript("tutorial done\n# a comment\n\nexpect module Shop\n")});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr("line 4: expect module Shop: MainInterface is on top"));
  // The message also lists what is on the screen, so that a wrong path in a script can be put
  // right from the output.
  EXPECT_THAT(run.err, HasSubstr("LevelGameButton [button]"));

  const CliRun text = Mechakart(
      {"script", WriteScript("tutorial done\nexpect text MainInterface/HeroArea/NameText Titan\n")});
  EXPECT_EQ(text.status, 1);
  EXPECT_THAT(
      text.err,
      HasSubstr("line 2: expect text MainInterface/HeroArea/NameText Titan: the label says \"Blaze Lvl1\""));
}

TEST_F(ScriptCommand, BadLinesAreRefusedWithWhatTheyShouldBe) {
  struct Case {
    const char* line;
    const char* told;
  };
  // Each line runs second, after "tutorial done". Some cannot be read, such as "wait soon" and
  // "seed 1.5". Others are well formed but do not fit the moment: no race is running for "drive",
  // no field is selected for "type", and "expect refused" fails because the button does take the
  // press.
  const Case cases[] = {
      {"jump", "unknown command"},
      {"key Space", "there is no key \"Space\""},
      {"wait soon", "wait needs seconds"},
      {"clock 3", "clock needs +HOURS"},
      {"press MainInterface/NoSuchButton", "nothing took the press"},
      {"drive autopilot", "there is no race to drive"},
      {"expect module Nowhere", "there is no module \"Nowhere\""},
      {"expect refused MainInterface/Buttons/LevelGameButton", "the press was taken"},
      {"expect shown MainInterface/NoSuchBadge", "it is not there"},
      {"expect hidden MainInterface/Buttons/LevelGameButton", "it is shown"},
      {"host SetOpenNothing=true", "nothing in the game takes the host message \"SetOpenNothing\""},
      {"host SetOpenLuckyNumbersActivity", "host"},
      {"host", "host needs NAME=VALUE"},
      {"seed soon", "seed needs a whole number"},
      {"type 13800138000", "no text field is selected"},
      {"seed 1.5", "seed needs a whole number"},
      {"tutorial skip", "the only tutorial line is \"tutorial done\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const CliRun run = Mechakart({"script", WriteScript("tutorial done\n" + std::string(c.line) + "\n")});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr(c.told));
  }
  // A script that cannot be read ends with status 2, while one that was read and failed on a line
  // ends with 1.
  const CliRun missing = Mechakart({"script", (sandbox.Folder() / "none.script").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_THAT(missing.err, HasSubstr("cannot read"));
}

TEST_F(ScriptCommand, ShowAndProfilePrintTheScreenAndTheProfile) {
  const CliRun run = Mechakart({"script", WriteScript("tutorial done\nshow\nprofile\n")});
  ASSERT_EQ(run.status, 0) << run.err;
  // The two spaces before the second line are part of the format: what is on the screen is printed
  // indented below the headline.
  EXPECT_THAT(run.out, HasSubstr("MainInterface on top (menu)\n  MainInterface\n"));
  EXPECT_THAT(run.out, HasSubstr("NameText \"Blaze Lvl1\""));
  // The label on the screen and the Strength in the profile line below have to show the same 10.
  EXPECT_THAT(run.out, HasSubstr("StrengthCountText \"10\""));
  EXPECT_THAT(run.out,
              HasSubstr("Coin 1000, Jewel 20, Strength 10\nLevel reached 1, selected level 1, hero 101\n"));
}

}  // namespace
