/*
 * Runs the profile subcommands in-process against a save folder of the test's own and compares the
 * profile file byte for byte before and after. Tests first save a profile through the game's
 * PlayerData, then drop that instance so that the command has to read the file. Showing and
 * exporting must leave the file unchanged, and a reset must back it up before replacing it. The
 * assets root is process-wide, so tests that pass --data-dir set it back after the run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/command.h"
#include "engine/core/files.h"
#include "tests/app/cli_run.h"
#include "tests/game/profile/profile_test_support.h"

namespace {

using app::testing::CliRun;
using profile_test::ProfileTest;

// Puts --save-dir in front of each command so that it works on the test's folder and not on the
// player's own profile.
class ProfileCommand : public ProfileTest {
 protected:
  CliRun Mechakart(std::vector<std::string> args) {
    args.insert(args.begin(), {"--save-dir", folder_.string()});
    return app::testing::RunCli(std::move(args));
  }

  // Writes a profile that differs from the defaults in its coins. Dropping the instance afterwards
  // makes the next use load from the file instead of finding the values still in memory.
  void SaveAProfile(int coins) {
    Profile().SetItemNum(game::ItemType::Coin, coins);
    Profile().SaveData();
    game::PlayerData::ResetInstanceForTesting();
  }
};

TEST_F(ProfileCommand, HelpNamesEachJob) {
  const CliRun run = Mechakart({"profile", "--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* word : {"show", "export", "reset"})
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
  EXPECT_NE(Mechakart({"profile"}).status, 0);
}

// A missing profile is a failed run with status 1, unlike the status 2 of refused arguments. The
// export must not leave an empty target file behind either.
TEST_F(ProfileCommand, SaysSoWhenThereIsNoProfile) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"profile", "show"}, {"profile", "export", (folder_ / "out.json").string()}}) {
    const CliRun run = Mechakart(args);
    EXPECT_EQ(run.status, 1) << args[1];
    EXPECT_NE(run.err.find("there is no saved profile"), std::string::npos) << run.err;
  }
  // Looking never creates a profile.
  EXPECT_FALSE(std::filesystem::exists(ProfilePath()));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "out.json"));
}

TEST_F(ProfileCommand, ShowAndExportGiveThePlainProfile) {
  SaveAProfile(4242);
  const std::string before = ProfileBytes();

  const CliRun show = Mechakart({"profile", "show"});
  ASSERT_EQ(show.status, 0) << show.err;
  EXPECT_EQ(nlohmann::json::parse(show.out)["Item"]["Coin"], 4242);

  // The test does not create this export folder, so the command has to make it before writing.
  const auto target = folder_ / "export" / "profile.json";
  const CliRun exported = Mechakart({"profile", "export", target.string()});
  ASSERT_EQ(exported.status, 0) << exported.err;
  const auto json = engine::ReadFileBytes(target).value_or("");
  EXPECT_EQ(game::ParseProfileJson(json), SavedProfile());
  EXPECT_EQ(ProfileBytes(), before);

  // An existing file is replaced only on request, and never the profile itself.
  engine::WriteFileAtomic(target, "keep me");
  EXPECT_EQ(Mechakart({"profile", "export", target.string()}).status, 2);
  EXPECT_EQ(engine::ReadFileBytes(target).value_or(""), "keep me");
  EXPECT_EQ(Mechakart({"profile", "export", "--force", target.string()}).status, 0);
  EXPECT_EQ(game::ParseProfileJson(engine::ReadFileBytes(target).value_or("")), SavedProfile());
  // The profile's own path is refused even with --force, since exporting there would replace the
  // encrypted file with plain JSON.
  EXPECT_EQ(Mechakart({"profile", "export", "--force", ProfilePath().string()}).status, 2);
  EXPECT_EQ(ProfileBytes(), before);
}

// Both commands must give the reason on stderr, print nothing on stdout and leave the unreadable
// bytes as they are, so that the profile can still be recovered.
TEST_F(ProfileCommand, UnreadableProfileIsReportedAndLeftAlone) {
  struct Unreadable {
    const char* name;
    std::string bytes;
    const char* why;
  };
  // The two files fail at different steps: the first is not encrypted text at all, while the
  // second decrypts properly and is then refused for its depth, before such nesting can exhaust
  // the stack.
  const Unreadable files[] = {
      {"scrambled", "scrambled\n", "does not decrypt"},
      {"nested 50000 deep", game::EncryptProfileText(profile_test::NestedJson(50000)) + "\n",
       "nest deeper than 64 levels"},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    WriteProfileBytes(file.bytes);
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"profile", "show"}, {"profile", "export", (folder_ / "out.json").string()}}) {
      const CliRun run = Mechakart(args);
      EXPECT_EQ(run.status, 1);
      EXPECT_NE(run.err.find("cannot be read"), std::string::npos) << run.err;
      EXPECT_NE(run.err.find(file.why), std::string::npos) << run.err;
      EXPECT_TRUE(run.out.empty());
    }
    EXPECT_EQ(ProfileBytes(), file.bytes);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out.json"));
  }
}

// The same unreadable profile is met in two ways. The show command only reports it and ends with
// status 1, whereas a race puts the file aside under a new name and goes on with the default
// profile.
TEST_F(ProfileCommand, TheGameSaysOnStderrWhyItStartsFromTheDefaults) {
  SaveAProfile(4242);
  const std::string saved = ProfileBytes();
  // An assets folder whose config.json sets other DesKeys than those the profile was written under.
  const auto assets = folder_ / "other-assets";
  std::filesystem::copy(MECHAKART_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
  engine::WriteFileAtomic(assets / "config.json", R"({"DesKeys": "0011223344556677"})");
  const std::string why = "it was written under other DesKeys than the ones in force, DesKeys of " +
                          (assets / "config.json").string();

  const CliRun show = Mechakart({"--data-dir", assets.string(), "profile", "show"});
  // The run's --data-dir outlives it because the command runs in this process. Without setting the
  // root back, later code would read the assets and keys of the other folder.
  engine::SetAssetsRoot(MECHAKART_SOURCE_ASSETS);
  EXPECT_EQ(show.status, 1);
  EXPECT_NE(show.err.find(why), std::string::npos) << show.err;

  const CliRun race = Mechakart({"--data-dir", assets.string(), "race", "--max-seconds", "1"});
  engine::SetAssetsRoot(MECHAKART_SOURCE_ASSETS);
  const std::string kept = (folder_ / "PlayerData.damaged-1").string();
  // Compares the whole of stderr, so the race may print this one notice and nothing else.
  EXPECT_EQ(race.err, "The saved profile " + ProfilePath().string() + " cannot be used (" + why +
                          "); it is kept as " + kept + " and the game starts from the default profile\n");
  // The kept file has the bytes saved at the start, so neither the show command before it nor the
  // race has altered the old profile.
  EXPECT_EQ(engine::ReadFileBytes(kept), saved);
}

// Without --yes the command refuses with status 2 and touches nothing. Each confirmed reset then
// keeps the profile it replaces under the next free backup number.
TEST_F(ProfileCommand, ResetAsksFirstAndKeepsEveryOldProfile) {
  SaveAProfile(99);
  const std::string first = ProfileBytes();
  const CliRun refused = Mechakart({"profile", "reset"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("--yes"), std::string::npos);
  EXPECT_EQ(ProfileBytes(), first);

  const CliRun reset = Mechakart({"profile", "reset", "--yes"});
  ASSERT_EQ(reset.status, 0) << reset.err;
  EXPECT_EQ(engine::ReadFileBytes(folder_ / "PlayerData.backup-1").value_or(""), first);
  EXPECT_EQ(SavedProfile(), Defaults());

  // The first reset left the default profile, which the second one must back up as number 2
  // without overwriting number 1, where the player's 99 coins are.
  const std::string second = ProfileBytes();
  ASSERT_EQ(Mechakart({"profile", "reset", "--yes"}).status, 0);
  EXPECT_EQ(engine::ReadFileBytes(folder_ / "PlayerData.backup-1").value_or(""), first);
  EXPECT_EQ(engine::ReadFileBytes(folder_ / "PlayerData.backup-2").value_or(""), second);
  EXPECT_EQ(Profile().GetItemNum(game::ItemType::Coin),
            Defaults().at("Item").AsDictionary().at("Coin").AsInt());
}

// The new defaults are checked before the old profile is touched, so a reset that cannot succeed
// changes nothing and makes no backup.
TEST_F(ProfileCommand, ResetRefusesDefaultsTheGameCannotReadAndKeepsTheProfile) {
  SaveAProfile(99);
  const std::string saved = ProfileBytes();
  const auto assets = folder_ / "assets";
  const auto defaults = assets / "Data" / "PlayerData.json";
  const std::string shipped =
      engine::ReadFileBytes(std::filesystem::path(MECHAKART_SOURCE_ASSETS) / "Data" / "PlayerData.json")
          .value();
  struct Case {
    const char* name;
    std::optional<std::string> text;  // nullopt: no default profile ships
    std::vector<std::string> why;
  };
  std::string noCoin = shipped;
  // The 13 characters are the whole entry with its comma, which keeps the rest valid JSON. The
  // search needs this exact text in the shipped file: if the default coins change, find returns
  // npos and erase throws. The same holds for the level entry below.
  noCoin.erase(noCoin.find("\"Coin\": 1000,"), 13);
  std::string textLevel = shipped;
  textLevel.replace(textLevel.find("\"SelectedLevel\": 1,"), 19, "\"SelectedLevel\": \"1\",");
  const Case cases[] = {
      {"missing", std::nullopt, {"resource \"Data/PlayerData\" not found"}},
      {"not JSON",
       "{\"Item\": ",
       {"is left as it is: 1 problem(s)", "is not a JSON object the game can read"}},
      {"an item missing", noCoin, {"Item/Coin: is missing"}},
      {"a number as text", textLevel, {"SelectedLevel: holds a string, not an integer"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh copy of the shipped assets, so a default profile removed or
    // spoiled by one case does not carry over to the next.
    std::filesystem::remove_all(assets);
    std::filesystem::copy(MECHAKART_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
    if (c.text) {
      engine::WriteFileAtomic(defaults, *c.text);
    } else {
      std::filesystem::remove(defaults);
    }
    const CliRun run = Mechakart({"--data-dir", assets.string(), "profile", "reset", "--yes"});
    engine::SetAssetsRoot(MECHAKART_SOURCE_ASSETS);
    EXPECT_EQ(run.status, 1);
    for (const std::string& why : c.why) EXPECT_NE(run.err.find(why), std::string::npos) << run.err;
    EXPECT_EQ(ProfileBytes(), saved);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "PlayerData.backup-1"));
  }
}

}  // namespace
