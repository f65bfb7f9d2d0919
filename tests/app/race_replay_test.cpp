// `mechakart race --record FILE` and `--replay FILE`: a recorded race plays
// back to the same summary byte for byte, whole-state hash included, in every
// mode and with every choice the race takes; a replay leaves the save folder
// as it is; a recording of other content, or a damaged one, is refused.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/command.h"
#include "app/race_recording.h"
#include "engine/core/clock.h"
#include "game/profile/player_data.h"
#include "tests/app/cli_run.h"
#include "tests/app/short_races.h"
#include "tests/support/game_sandbox.h"

namespace {

using app::testing::CliRun;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Binary mode matters for the byte-for-byte comparisons of logs and recordings. A file that cannot
// be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Short races, one per mode.
class RaceReplay : public app::testing::ShortRaces {
 protected:
  void SetUp() override {
    ShortRaces::SetUp();
    // One path serves a whole test: each recording overwrites the one before it, so a recording
    // has to be replayed before the next is made.
    recording_ = sandbox.Folder() / "race.replay";
  }

  std::filesystem::path recording_;
};

TEST_F(RaceReplay, ARecordedRacePlaysBackToTheSameSummaryInEveryMode) {
  // "--text" is a mark for this test and no option of mechakart. It stands last in its row, is
  // taken off before the run, and leaves out --json.
  const std::vector<std::vector<std::string>> cases = {
      {"--level", "1", "--seed", "17"},
      {"--level", "2", "--seed", "3", "--pause-at", "4"},
      {"--level", "3", "--seed", "5", "--hero", "101"},
      {"--level", "4", "--seed", "2", "--revive"},
      {"--endless", "--seed", "8", "--max-seconds", "40"},
      // The profile's next level and hero, and the text summary.
      {"--seed", "9", "--text"},
  };
  // Taken by value, because the mark is popped from the row.
  for (std::vector<std::string> raced : cases) {
    SCOPED_TRACE(testing::PrintToString(raced));
    const bool text = raced.back() == "--text";
    if (text) raced.pop_back();
    std::vector<std::string> args = {"race", "--record", recording_.string()};
    if (!text) args.push_back("--json");
    args.insert(args.end(), raced.begin(), raced.end());
    // The recorded race is saved into the profile; the replay races on the
    // profile as it was before.
    const CliRun recorded = Mechakart(args);
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    // Only the file is given. Level, seed, hero and the other choices have to come out of the
    // recording for the two summaries to agree.
    std::vector<std::string> replay = {"race", "--replay", recording_.string()};
    if (!text) replay.push_back("--json");
    const CliRun replayed = Mechakart(replay);
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    // The whole output is compared, so a single differing digit in any field fails the case.
    EXPECT_EQ(replayed.out, recorded.out);
    if (!text) {
      // Sixteen hex digits are a 64-bit hash. Checking its form makes sure the comparison above
      // covered a real state hash.
      EXPECT_THAT(nlohmann::json::parse(recorded.out)["stateHash"].get<std::string>(),
                  MatchesRegex("[0-9a-f]{16}"));
    }
    const app::RaceRecording file = app::ReadRecordingText(ReadFile(recording_));
    // A recording with hardly any steps could still replay to an equal summary, so the race must
    // have run for more than 100 of them.
    EXPECT_GT(file.steps.size(), 100u);
    EXPECT_EQ(file.contentHash, app::RaceContentHash(assets_));
  }
}

TEST_F(RaceReplay, AReplayLeavesTheSaveFolderAsItIs) {
  // Recorded without --no-save, so this race fills the save folder. The state to compare against
  // is taken after it and before the replay.
  ASSERT_EQ(Mechakart({"race", "--level", "1", "--record", recording_.string()}).status, 0);
  const auto before = app::SaveFolderFiles(sandbox.SaveFolder());
  const auto log = ReadFile(sandbox.SaveFolder() / "engine.log");
  // Two empty listings would be equal as well, so there must be something to compare.
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(Mechakart({"race", "--replay", recording_.string()}).status, 0);
  EXPECT_EQ(app::SaveFolderFiles(sandbox.SaveFolder()), before);
  // The log is compared too: a replay does not add a line to it.
  EXPECT_EQ(ReadFile(sandbox.SaveFolder() / "engine.log"), log);
}

TEST_F(RaceReplay, AReplayOfChangedContentIsRefused) {
  ASSERT_EQ(Mechakart({"race", "--level", "1", "--seed", "4", "--record", recording_.string()}).status, 0);
  // Taken before the table changes, so it is the hash the recording carries. The refusal below
  // must quote this one and not the new one.
  const std::string hash = app::RaceContentHash(assets_);
  // One more lap on the level.
  std::vector<std::string> levels = app::testing::ShortLevelRows();
  // Index 0 is the row of level 1, the level that was recorded.
  levels[0] = "1,,1,0,2,201|301,Rank,City,Road1,1";
  sandbox.WriteTable("GameLevelData", app::testing::kLevelTableHeader, levels);
  EXPECT_NE(app::RaceContentHash(assets_), hash);
  const CliRun refused = Mechakart({"race", "--replay", recording_.string()});
  EXPECT_EQ(refused.status, 2);
  // The replay is refused before any summary is printed.
  EXPECT_EQ(refused.out, "");
  EXPECT_THAT(refused.err, HasSubstr("was recorded on other content (content hash " + hash));
  // The sounds and the music are no part of the race's content.
  const std::string changed = app::RaceContentHash(assets_);
  std::ofstream(assets_ / "Sound" / "Extra.wav") << "RIFF";
  EXPECT_EQ(app::RaceContentHash(assets_), changed);
}

TEST_F(RaceReplay, TheRaceIsTakenFromTheRecordingAlone) {
  // The file is no valid recording, yet the expected answer is "excludes": the clash of options is
  // what gets reported, not the content of the file.
  std::ofstream(recording_) << "x";
  for (const char* option : {"--level", "--seed", "--hero", "--max-seconds", "--pause-at", "--gift"}) {
    SCOPED_TRACE(option);
    // --gift takes a word, while the other options in the list take a number. A valid value leaves
    // the pairing with --replay as the only thing to refuse.
    const std::string value = std::string(option) == "--gift" ? "take" : "3";
    const CliRun run = Mechakart({"race", "--replay", recording_.string(), option, value});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("excludes"));
  }
  // Recording a replay is refused as well. A file that is not there also ends with status 2, but
  // with its own message.
  const CliRun both = Mechakart({"race", "--replay", recording_.string(), "--record", recording_.string()});
  EXPECT_EQ(both.status, 2);
  const CliRun missing = Mechakart({"race", "--replay", (sandbox.Folder() / "none").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_THAT(missing.err, HasSubstr("cannot read"));
}

TEST_F(RaceReplay, TheAdsAndHostMessagesOfTheCommandLineAndTheDateAreRecordedAndReplayed) {
  // The ads change the race's summary: no ad is served.
  const std::vector<std::vector<std::string>> cases = {
      {"--ads", "all=no-fill"},
      {"--host-message", "SetGameMusicEnable=0"},
  };
  for (const std::vector<std::string>& given : cases) {
    SCOPED_TRACE(given[0]);
    // The ad and host message options belong to mechakart and not to the race command, so they go
    // before the word "race".
    std::vector<std::string> args = given;
    args.insert(args.end(),
                {"race", "--json", "--level", "1", "--seed", "6", "--record", recording_.string()});
    const CliRun recorded = Mechakart(args);
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    // With no ad served the summary has a null advert, which shows that the option took effect
    // before the replay is compared.
    if (given[0] == "--ads") {
      EXPECT_TRUE(nlohmann::json::parse(recorded.out)["advert"].is_null());
    }
    // Nothing of the given options is repeated here, so equal output means that they came from the
    // recording.
    const CliRun replayed = Mechakart({"race", "--json", "--replay", recording_.string()});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, recorded.out);
    // Given again with the replay, they are refused: the recording holds them.
    std::vector<std::string> again = given;
    again.insert(again.end(), {"race", "--replay", recording_.string()});
    const CliRun refused = Mechakart(again);
    EXPECT_EQ(refused.status, 2);
    EXPECT_THAT(refused.err, HasSubstr("leave out --ads, --host-message and --host-messages"));
  }
  // The file is now the one from the last case, the host message. Its NAME=VALUE is kept as a
  // method and an argument, split at the "=".
  const app::RaceRecording file = app::ReadRecordingText(ReadFile(recording_));
  ASSERT_EQ(file.hostMessages.size(), 1u);
  EXPECT_EQ(file.hostMessages[0].method, "SetGameMusicEnable");
  EXPECT_EQ(file.hostMessages[0].argument, "0");
  EXPECT_TRUE(file.clock.IsValid());
  // The replay races on the recorded date, and the clock is the system's again after it.
  EXPECT_FALSE(engine::Clock::IsFixed());
}

TEST_F(RaceReplay, TheRecordingKeepsOfTheDeviceIdentifierOnlyTheProfilesKeyDigitsAndNotTheSaveFolder) {
  // An identifier of 32 hex digits, 8 and then 24. The two parts differ so that the test can tell
  // which of them reaches the recording.
  const std::string id = "0123abcd" + std::string(24, 'f');
  std::filesystem::create_directories(sandbox.SaveFolder());
  // Written before the first run, so that the profile takes its key from this identifier.
  std::ofstream(sandbox.SaveFolder() / "device-id") << id << "\n";
  // This race leaves a saved profile and settings.json in the folder. The recorded race then
  // starts from them, and its recording has files to hold.
  ASSERT_EQ(Mechakart({"race", "--level", "1", "--seed", "2"}).status, 0);
  const CliRun recorded =
      Mechakart({"race", "--json", "--level", "1", "--seed", "2", "--record", recording_.string()});
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  const std::string text = ReadFile(recording_);
  EXPECT_EQ(text.find(id.substr(8)), std::string::npos);
  const app::RaceRecording file = app::ReadRecordingText(text);
  // The first eight digits stay because the profile's key is made of them. The other 24 become
  // zeros, so the identifier keeps its length of 32.
  EXPECT_EQ(file.files.at("device-id"), "0123abcd" + std::string(24, '0') + "\n");
  // The profile's key is in the settings as it was; the save folder's path is not.
  EXPECT_THAT(file.files.at("settings.json"), HasSubstr("\"KeyString\": \"0123abcd\""));
  // The folder's own settings do hold the path, so its absence from the recording means that it
  // was left out there.
  EXPECT_THAT(ReadFile(sandbox.SaveFolder() / "settings.json"), HasSubstr("\"DataPath\""));
  EXPECT_THAT(file.files.at("settings.json"), ::testing::Not(HasSubstr("DataPath")));
  // The replay still gives the same summary with the zeroed identifier and without the path.
  const CliRun replayed = Mechakart({"race", "--json", "--replay", recording_.string()});
  EXPECT_EQ(replayed.out, recorded.out);
  // The save folder's own identifier is as it was.
  EXPECT_EQ(ReadFile(sandbox.SaveFolder() / "device-id"), id + "\n");
}

// The first level of a new profile on the shipped tables: its tutorial steps
// pause the race and are tapped away, one pressing a steering button.
TEST(RaceReplayOfTheTutorial, TheFirstRaceOfANewProfileReplaysTheSame) {
  test_support::GameSandbox sandbox;
  const std::filesystem::path assets = sandbox.UseCopyOfShippedAssets();
  const std::filesystem::path recording = sandbox.Folder() / "tutorial.replay";
  // Each run gets the shipped copy and the sandbox's save folder. The player data is one instance
  // for the process, so it is reset first, or a run would start with what the run before left in
  // memory.
  const auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"--data-dir", assets.string(), "--save-dir", sandbox.SaveFolder().string()});
    game::PlayerData::ResetInstanceForTesting();
    return app::testing::RunCli(std::move(args));
  };
  for (const char* seed : {"1", "2"}) {
    SCOPED_TRACE(seed);
    const CliRun recorded =
        run({"race", "--json", "--no-save", "--level", "1", "--seed", seed, "--record", recording.string()});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const CliRun replayed = run({"race", "--json", "--replay", recording.string()});
    EXPECT_EQ(replayed.out, recorded.out);
  }
}

TEST(RaceRecordingText, ReadsWhatItWritesAndNamesTheLineOfADamagedFile) {
  app::RaceRecording recording;
  recording.contentHash = std::string(64, 'a');
  recording.level = 12;
  recording.hero = 203;
  // The largest 64-bit value, 2^64 - 1, which a signed or floating-point reading would not bring
  // back.
  recording.seed = 18446744073709551615u;
  recording.revive = true;
  recording.declineGifts = true;
  recording.pauseAt = 12.5f;
  // 0.1 has no exact float, unlike 12.5 above, so the text has to carry enough digits to give the
  // same float again.
  recording.maxSeconds = 0.1f;
  // A leap day: the date exists in 2024 but not in 2023, which one of the damages below relies on.
  recording.clock = *engine::LocalDateTime::Parse("2024-02-29 23:59:58");
  recording.adBehaviours = {{"video", "no-fill,load:2"}};
  // The argument holds a space, an "=" and a line break. As plain text it would break the line
  // format, so the message is written as hex digits.
  recording.hostMessages = {{"GetCoin", "a b=\nc"}};
  // The length of 3 is given because the bytes begin with a zero, where a plain C string would
  // end. In the file they read 0001ff.
  recording.files = {{"PlayerData", std::string("\0\x01\xff", 3)}, {"settings.json", "{}"}};
  recording.steps = {{}, {}, {true, false, false, 0}, {false, true, true, 2}, {false, false, true, 0}, {}};
  const std::string text = app::WriteRecordingText(recording);
  const app::RaceRecording read = app::ReadRecordingText(text);
  EXPECT_EQ(read.steps, recording.steps);
  EXPECT_EQ(read.files, recording.files);
  EXPECT_EQ(read.level, 12);
  EXPECT_EQ(read.seed, recording.seed);
  EXPECT_EQ(read.pauseAt, 12.5f);
  EXPECT_EQ(read.maxSeconds, 0.1f);
  EXPECT_EQ(read.clock, recording.clock);
  ASSERT_EQ(read.adBehaviours.size(), 1u);
  EXPECT_EQ(read.adBehaviours[0].provider, "video");
  EXPECT_EQ(read.adBehaviours[0].words, "no-fill,load:2");
  EXPECT_EQ(read.hostMessages, recording.hostMessages);
  EXPECT_EQ(app::WriteRecordingText(read), text);
  // Equal steps in a row share one line with a repeat count, while "steps" counts the steps
  // themselves: 2 + 1 + 1 + 1 + 1 = 6 over five lines. A step without input is written "-".
  EXPECT_THAT(text, HasSubstr("steps 6\n2 -\n1 L\n1 RU+2\n1 U\n1 -\nend\n"));

  // As in the ghost test, the first occurrence of "from" is replaced, and it has to be in the text
  // or replace throws.
  struct Damage {
    std::string from, to;
    const char* says;
  };
  const Damage damages[] = {
      {"mechakart-replay 2", "mechakart-replay 3", "line 1: not a mechakart race recording"},
      {"mechakart-replay 2", "mechakart-replay 1", "line 1: recorded by an older mechakart"},
      {std::string(64, 'a'), "abc", "line 2: the content hash"},
      {"level 12", "level 0", "line 3:"},
      {"hero 203", "hero x", "line 4:"},
      {"revive yes", "revive maybe", "line 6:"},
      {"pause-at 12.5", "pause-at -1", "line 8:"},
      {"clock 2024-02-29 23:59:58", "clock 2023-02-29 23:59:58", "line 10: 'clock"},
      {"ads video=", "ads radio=", "line 11: \"radio\" is not an ad network"},
      {"ads video=no-fill", "ads video=no-film", "line 11:"},
      {"host-message 476574", "host-message 4765x4", "line 12: 'host-message HEX' expected"},
      {"host-message 476574", "host-message 3d6574", "line 12:"},
      {"file PlayerData 0001ff", "file ../PlayerData 0001ff", "line 13:"},
      {"file PlayerData 0001ff", "file PlayerData 0001f", "line 13:"},
      {"steps 6", "steps 7", "line 21: 'REPEAT INPUT' expected"},
      {"steps 6", "steps 5", "line 20: 'end' expected"},
      {"steps 6", "steps 1", "line 16: more steps than the count says"},
      {"1 RU+2", "1 RUR", "line 18:"},
      {"1 RU+2", "1 R+0", "line 18:"},
      {"1 RU+2", "0 RU+2", "line 18:"},
      {"end\n", "", "line 21: 'end' expected"},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.to);
    std::string damaged = text;
    damaged.replace(damaged.find(d.from), d.from.size(), d.to);
    try {
      app::ReadRecordingText(damaged);
      ADD_FAILURE() << "read without a complaint";
    } catch (const app::RecordingError& error) {
      EXPECT_THAT(error.what(), HasSubstr(d.says));
    }
  }
}

}  // namespace
