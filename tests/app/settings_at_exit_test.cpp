// The settings file at the end of a run: left alone by the commands that only
// look, written with what it held by those that change it, written in a save
// folder whose path is not UTF-8, and a run that cannot save it fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/files.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "game/profile/player_data.h"
#include "tests/app/cli_run.h"
#include "tests/support/game_sandbox.h"

namespace {

using app::testing::CliRun;
using ::testing::HasSubstr;

class SettingsAtExit : public ::testing::Test {
 protected:
  void SetUp() override {
    // \xFF: a path that is bytes, not UTF-8 text.
    folder_ = sandbox.Folder() / "save-\xFF";
    std::filesystem::create_directories(folder_);
    engine::SetWritableFolder(folder_);
    engine::testing::SetDeviceUniqueIdentifier("5eed0123456789abcdef0123456789ab");
    engine::Settings::Instance().Reload();
  }

  CliRun Mechakart(std::vector<std::string> args) {
    args.insert(args.begin(), {"--data-dir", MECHAKART_SOURCE_ASSETS, "--save-dir", folder_.string()});
    return app::testing::RunCli(std::move(args));
  }
  std::filesystem::path SettingsFile() const { return folder_ / "settings.json"; }

  test_support::GameSandbox sandbox;
  std::filesystem::path folder_;
};

TEST_F(SettingsAtExit, OnlyCommandsThatChangeSomethingWriteTheFile) {
  ASSERT_EQ(Mechakart({"profile", "reset", "--yes"}).status, 0);
  // Neither the folder nor the password remembered: a look derives both again.
  const std::string original = "{\"Odd\":[1, 2],\"Level\":7}";
  struct Case {
    std::vector<std::string> args;
    bool writes;
  };
  const Case cases[] = {
      {{"profile", "show"}, false},
      {{"profile", "export", "--force", (folder_ / "export.json").string()}, false},
      {{"tables", "check"}, false},
      {{"road", "sample", "--id", "1"}, false},
      {{"profile", "reset", "--yes"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    engine::WriteFileAtomic(SettingsFile(), original);
    engine::Settings::Instance().Reload();
    const CliRun run = Mechakart(c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string file = engine::ReadFileBytes(SettingsFile()).value();
    if (c.writes) {
      EXPECT_THAT(file, HasSubstr("\"KeyString\": \"5eed0123\""));
      EXPECT_THAT(file, HasSubstr("\"Odd\": [1, 2]"));
      EXPECT_THAT(file, HasSubstr("\"Level\": 7"));
    } else {
      EXPECT_EQ(file, original);
    }
  }
}

TEST_F(SettingsAtExit, ASaveFolderThatIsNotUtf8KeepsItsPathAndTheRaceItsOutput) {
  const CliRun run = Mechakart({"race", "--level", "1", "--max-seconds", "1"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Outcome: "));
  EXPECT_THAT(engine::ReadFileBytes(SettingsFile()).value(), HasSubstr("\"DataPath\": {\"bytes\": \""));
  engine::Settings::Instance().Reload();
  EXPECT_EQ(engine::Settings::Instance().GetString("DataPath"), folder_.string());
  // A later run reads what this one saved.
  ASSERT_EQ(Mechakart({"profile", "reset", "--yes"}).status, 0);
  EXPECT_EQ(Mechakart({"profile", "show"}).status, 0);
}

TEST_F(SettingsAtExit, ASaveThatFailsFailsTheRunAfterItsOutput) {
  std::filesystem::create_directories(SettingsFile() / "in-the-way");
  const CliRun run = Mechakart({"profile", "reset", "--yes"});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.out, HasSubstr("wrote the default profile"));
  EXPECT_THAT(run.err, HasSubstr("mechakart: cannot write "));
  EXPECT_THAT(run.err, HasSubstr("settings.json"));
  EXPECT_THAT(run.err, HasSubstr("\\xff")) << "the path is shown escaped";
}

}  // namespace
