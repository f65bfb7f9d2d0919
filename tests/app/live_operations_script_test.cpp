// The shipped live-operation session, played by `mechakart script` as a player
// would run it: every screen with the host's switches off, on and off again,
// the switches sent by the script's own host lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "tests/app/cli_run.h"
#include "tests/game/profile/profile_test_support.h"

namespace {

using app::testing::CliRun;
using game::ItemType;
using profile_test::ProfileTest;

const std::filesystem::path kExamples =
    std::filesystem::path(MECHAKART_SOURCE_ASSETS).parent_path() / "examples";

class LiveOperationsScript : public ProfileTest {
 protected:
  // Each run starts as a new process does: the profile is read from the file.
  CliRun Mechakart(std::vector<std::string> args) {
    args.insert(args.begin(), {"--save-dir", folder_.string()});
    game::PlayerData::ResetInstanceForTesting();
    return app::testing::RunCli(std::move(args));
  }
  std::string WriteScript(const std::string& text) {
    const std::filesystem::path path = folder_.parent_path() / (folder_.filename().string() + ".script");
    engine::WriteFileAtomic(path, text);
    return path.string();
  }
  static game::PlayerData& Reloaded() {
    game::PlayerData::ResetInstanceForTesting();
    return game::PlayerData::Instance();
  }
};

TEST_F(LiveOperationsScript, EveryScreenPlaysWithItsSwitchOffOnAndOffAgain) {
  // A profile that has raced a while, as the session's header says.
  Profile().SetCurrentChallengeLevel(8);
  Profile().SetItemNum(ItemType::Apple, 10);
  Profile().SetItemNum(ItemType::Pear, 9);
  Profile().SetItemNum(ItemType::ColorEgg, 25);
  Profile().SetLuckyNumbersSixState(true);
  Profile().SetGamePlayingActivityInit(true);
  Profile().SetGamePlayingActivityStage(1);
  Profile().SetGamePlayingActivityScore(3500);
  Profile().SaveData();
  const int flyBombs = Reloaded().GetItemNum(ItemType::FlyBomb);
  game::PlayerData::ResetInstanceForTesting();

  const CliRun run = Mechakart({"script", (kExamples / "live_operations" / "every_screen.script").string()});
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_NE(run.out.find("Script done: MainInterface on top"), std::string::npos) << run.out;

  game::PlayerData& saved = Reloaded();
  EXPECT_EQ(saved.GetItemNum(ItemType::Apple), 0);
  EXPECT_EQ(saved.GetItemNum(ItemType::Pear), 9);
  EXPECT_EQ(saved.GetItemNum(ItemType::ColorEgg), 5);
  // The converted fly bomb and the race challenge's second stage (two more);
  // the wheel's prize may add some too.
  EXPECT_GE(saved.GetItemNum(ItemType::FlyBomb), flyBombs + 3);
  EXPECT_FALSE(saved.GetLuckyNumbersSixState()) << "claimed";
  EXPECT_EQ(saved.GetGamePlayingActivityStage(), 3);
  EXPECT_EQ(saved.GetClearanceRedAlreadyIsGet(), (std::vector<int>{1, 1, 0, 0, 0}));
  EXPECT_EQ(saved.GetUseTurnplateTime(), 1);
  EXPECT_EQ(saved.GetUseSmashTime(), 1);
  // Switched off again: the in-race activity's record is closed.
  EXPECT_FALSE(saved.GetGamePlayingActivityInit());
}

TEST_F(LiveOperationsScript, TheSameSeedDrawsTheSamePrizes) {
  const std::string session = WriteScript(
      "tutorial done\nseed 11\npress MainInterface/Buttons/TurnplateButton\npress "
      "Turnplate/StartTurnplateButton\n"
      "wait 12\nexpect module TurnplateAward\nshow\n");
  std::vector<std::string> prizes;
  for (int run = 0; run < 2; ++run) {
    const CliRun played = Mechakart({"script", "--no-save", session});
    ASSERT_EQ(played.status, 0) << played.err << played.out;
    prizes.push_back(played.out);
  }
  EXPECT_EQ(prizes[0], prizes[1]);
  EXPECT_NE(prizes[0].find("TurnplateAward on top"), std::string::npos) << prizes[0];
}

TEST_F(LiveOperationsScript, TheHostSendsItsSwitchesAgainAtEveryStart) {
  // A switch of the command line and one of a host line both outlive a restart.
  const std::string session = WriteScript(
      "tutorial done\nhost SetOpenActivity=true\nhost SetOpenClearanceRedPaper=true\nrestart\npress "
      "MainInterface/Buttons/ActivityButton\n"
      "press Activity/ItemContainer/ActivityItem1/GoButton\nexpect module LuckyNumbers\nkey Escape\n"
      "press Activity/ItemContainer/ActivityItem4/GoButton\nexpect module ClearanceRedPaper\n"
      "key Escape\nkey Escape\n");
  const CliRun run =
      Mechakart({"--host-message", "SetOpenLuckyNumbersActivity=true", "script", "--no-save", session});
  EXPECT_EQ(run.status, 0) << run.err << run.out;

  // Without the host's word the row stays greyed.
  const CliRun closed = Mechakart(
      {"script", "--no-save",
       WriteScript(
           "tutorial done\nhost SetOpenActivity=true\nrestart\npress MainInterface/Buttons/ActivityButton\n"
           "press Activity/ItemContainer/ActivityItem1/GoButton\n")});
  EXPECT_NE(closed.status, 0);
  EXPECT_NE(closed.err.find("ActivityItem1/GoButton"), std::string::npos) << closed.err;
}

}  // namespace
