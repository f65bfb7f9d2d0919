// `mechakart sounds` and the sound lines of the other commands: the listing of
// the vocabulary, playing one item, writing the generated files, the table
// check of the sound banks and the sounds a verbose race reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/files.h"
#include "tests/app/cli_run.h"
#include "tests/support/game_sandbox.h"

namespace {

using app::testing::CliRun;
using app::testing::RunCli;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class SoundsCommand : public ::testing::Test {
 protected:
  // The opener is state outside the fixture, so it is cleared after each test. The opener one test
  // sets captures a local vector by reference, which must not be used once that test has returned.
  void TearDown() override { engine::SetAudioDeviceOpener(nullptr); }
  test_support::GameSandbox sandbox;
};

TEST_F(SoundsCommand, ListsEveryMemberWithItsFilesLengthAndPeak) {
  const CliRun run = RunCli({"sounds"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  // The spaces inside the longer strings are part of the check: they pin the columns of member,
  // item and file. Fly shows that a member's name may differ from its item's, and Null stands for
  // no item.
  for (const char* line :
       {"ButtonClick      ButtonClick        Sound/ButtonClick.wav", "Get14", "Fly              FlyMale",
        "FlyFemale", "Null             -                  plays nothing", "Turnplate",
        "UIBackground     UIBackground       Music/UIBackground.wav", "GameBackground", " dB", "  loop"}) {
    EXPECT_TRUE(Has(run.out, line)) << line << "\n" << run.out;
  }
}

TEST_F(SoundsCommand, AMissingOrBrokenFileIsShownAndFailsTheListingAndTheTableCheck) {
  const auto root = sandbox.UseCopyOfShippedAssets();
  std::filesystem::remove(root / "Sound" / "Get3.wav");
  // The four bytes are just the tag a WAV file begins with, so this file exists but cannot be
  // parsed. That is a different failure from Get3.wav, which is gone.
  engine::WriteFileAtomic(root / "Music" / "UIBackground.wav", "RIFF");
  const CliRun list = RunCli({"--data-dir", root.string(), "sounds"});
  EXPECT_EQ(list.status, 1);
  EXPECT_TRUE(Has(list.out, "Get3               left out: ")) << list.out;
  EXPECT_TRUE(Has(list.out, "Get3.wav: no such file")) << list.out;
  EXPECT_TRUE(Has(list.out, "UIBackground.wav: is no WAV file")) << list.out;
  // The first and the last occurrence are at the same place only if the name is printed once. The
  // check above already asked for at least one, which matters because two failed searches would
  // also compare equal.
  EXPECT_EQ(list.out.find("Get3.wav"), list.out.rfind("Get3.wav")) << "Get3 is shown once\n" << list.out;

  const CliRun check = RunCli({"--data-dir", root.string(), "tables", "check"});
  EXPECT_EQ(check.status, 1);
  // One problem comes from the removed file and one from the cut-off file; each is then looked for
  // under its own key.
  EXPECT_TRUE(Has(check.out, "AudioContainer     2 problem(s)")) << check.out;
  EXPECT_TRUE(Has(check.out, "Audio/AudioContainer.json key Get3: ")) << check.out;
  EXPECT_TRUE(Has(check.out, "key UIBackground: ")) << check.out;
}

TEST_F(SoundsCommand, TheTableCheckWantsEveryItemTheGamePlaysAndHeroSoundsItKnows) {
  const auto root = sandbox.UseCopyOfShippedAssets();
  const auto container = root / "Audio" / "AudioContainer.json";
  std::string text = engine::ReadFileBytes(container).value();
  // 19 is the length of the searched text, quotes included: 6 for the key, 2 for the colon and
  // space, 11 for the name. The file stays valid JSON, so the check meets an item that is not
  // listed rather than a parse error. Had the text not been found, replace would throw and the
  // test would fail.
  text.replace(text.find("\"Name\": \"Turnplate\""), 19, "\"Name\": \"Turnplat\"");
  engine::WriteFileAtomic(container, text);
  std::string heroes = engine::ReadFileBytes(root / "Data" / "ModelData.csv").value();
  // The new name has the same 12 characters in length, so only this one cell of the table changes.
  heroes.replace(heroes.find("ChangeVoice1"), 12, "ChangeVoice9");
  engine::WriteFileAtomic(root / "Data" / "ModelData.csv", heroes);
  const CliRun check = RunCli({"--data-dir", root.string(), "tables", "check"});
  EXPECT_EQ(check.status, 1);
  EXPECT_TRUE(Has(check.out, "key Turnplate: the game plays this item, but the container does not list it"))
      << check.out;
  EXPECT_TRUE(Has(check.out, "column ChangeSound: \"ChangeVoice9\" is not a SoundName member")) << check.out;
}

TEST_F(SoundsCommand, PlayingWithoutAnAudioDeviceSaysSoOnOneLine) {
  const CliRun run = RunCli({"sounds", "--play", "Get3"});
  EXPECT_EQ(run.status, 1);
  // The whole error text is compared, so a second line of output would fail here. The status tells
  // the cases apart: 1 for a known sound that cannot be played, 2 for a name that does not exist.
  EXPECT_EQ(run.err, "mechakart sounds: cannot play Get3: no audio output in this build; nothing played\n");
  const CliRun unknown = RunCli({"sounds", "--play", "Get99"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_TRUE(Has(unknown.err, "there is no sound named \"Get99\"")) << unknown.err;
}

TEST_F(SoundsCommand, PlayingOnADevicePlaysTheItemAMemberStandsFor) {
  std::vector<std::string> started;
  // Notes the file of each started voice, then hands the call on so that the backend otherwise
  // acts as the silent one. The list is a reference to the test's vector because the backend
  // itself is given away to the caller of the opener.
  struct Recording : engine::SilentAudioBackend {
    explicit Recording(std::vector<std::string>& started) : started(started) {}
    void Start(engine::VoiceId voice, const engine::AudioItem& item, float volume, bool loop) override {
      started.push_back(item.file);
      SilentAudioBackend::Start(voice, item, volume, loop);
    }
    std::vector<std::string>& started;
  };
  engine::SetAudioDeviceOpener([&](std::string&) { return std::make_unique<Recording>(started); });
  for (const char* name : {"Turnplate", "Fly"}) {
    const CliRun run = RunCli({"sounds", "--play", name});
    EXPECT_EQ(run.status, 0) << run.err;
  }
  // Comparing the whole vector checks the order too, and that nothing else was started. Fly has to
  // resolve to its item FlyMale.
  EXPECT_EQ(started, (std::vector<std::string>{"Sound/Turnplate.wav", "Sound/FlyMale.wav"}));
}

TEST_F(SoundsCommand, GenerateWritesTheShippedFiles) {
  const auto root = sandbox.Folder() / "made";
  const CliRun run = RunCli({"sounds", "--generate", root.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "Wrote 109 files")) << run.out;
  for (const char* file : {"Sound/Get14.wav", "Music/GameBackground.wav", "Audio/AudioContainer.json"}) {
    // One file from each of the three folders is compared byte for byte with the source assets, so
    // a change to the generator without new assets fails here.
    EXPECT_EQ(engine::ReadFileBytes(root / file),
              engine::ReadFileBytes(std::filesystem::path(MECHAKART_SOURCE_ASSETS) / file))
        << file;
  }
}

TEST_F(SoundsCommand, AVerboseRaceSaysWhichSoundsPlayed) {
  const CliRun run = RunCli({"race", "--verbose", "--level", "1"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::size_t line = run.out.find("Sounds played: ");
  ASSERT_NE(line, std::string::npos) << run.out;
  // Cuts out just the one line, so that the checks below cannot match text elsewhere in the
  // output. If no newline followed, the length would exceed what is left and substr would stop at
  // the end.
  const std::string sounds = run.out.substr(line, run.out.find('\n', line) - line);
  EXPECT_TRUE(Has(sounds, "CountDown 4")) << sounds;
  EXPECT_TRUE(Has(sounds, "StartGo 1")) << sounds;
  EXPECT_TRUE(Has(sounds, "; music: ")) << sounds;
  EXPECT_FALSE(Has(RunCli({"race", "--level", "1"}).out, "Sounds played")) << "only when verbose";
}

}  // namespace
