// The sound manager over the shipped sound banks: the profile's switches, the
// cap on copies of one effect, the rising pickup series, the heroes' voices,
// the pause of the race and the music of each scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/audio/audio_manger.h"
#include "game/audio/sound_items.h"
#include "game/profile/player_data.h"
#include "tests/support/profile_sandbox.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Runs the manager against a silent backend that records calls. Tests act through audio or the
// profile, move game time with After, and judge by Started or by the state of the audio system.
class AudioMangerTest : public ::testing::Test {
 protected:
  static engine::AudioSystem& Package() { return engine::AudioSystem::Instance(); }
  // The items started since the test began, oldest first.
  static std::vector<std::string> Started() {
    std::vector<std::string> items;
    // The cast is to a reference, so a backend of another type throws std::bad_cast here and does
    // not yield an empty list.
    const auto& backend = dynamic_cast<const engine::SilentAudioBackend&>(Package().Backend());
    for (const engine::AudioCall& call : backend.History()) {
      if (call.kind == engine::AudioCallKind::Start) items.push_back(call.item);
    }
    return items;
  }
  // Game time moves on by `seconds`, in frames of at most 0.1 s.
  static void After(double seconds) {
    // Repeated subtraction can leave a tiny remainder; the 1e-9 limit keeps it from costing an
    // extra frame. After(0.25) steps 0.1, 0.1 and about 0.05.
    while (seconds > 1e-9) {
      const double step = std::min(seconds, 0.1);
      engine::World::Instance().StepFrame(step);
      seconds -= step;
    }
  }
  static PlayerData& Profile() { return PlayerData::Instance(); }

  // Declared before audio because members are initialised in this order: the sandbox must be in
  // place when the manager is asked for.
  test_support::ProfileSandbox sandbox;
  AudioManger* audio = AudioManger::Instance();
};

TEST_F(AudioMangerTest, LivesOnThePersistentAudioContainerWithTheShippedBanks) {
  engine::GameObject* pool = AudioManger::AudioPool.Get();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->Name(), "AudioContainer");
  EXPECT_TRUE(pool->IsKeptAcrossLoads());
  EXPECT_EQ(pool->GetComponent<AudioManger>(), audio);
  EXPECT_EQ(AudioManger::Instance(), audio);
  // Walks the vocabulary by number, so a new sound whose item is in no bank fails here. One sound
  // may stand for several items.
  for (int i = 0; i < kSoundNameCount; ++i) {
    for (const std::string& id : SoundItemIds(static_cast<SoundName>(i)))
      EXPECT_TRUE(Package().HasItem(id)) << id;
  }
  EXPECT_TRUE(Package().HasItem("UIBackground"));
  EXPECT_TRUE(Package().HasItem("GameBackground"));
}

TEST_F(AudioMangerTest, AtMostThreeCopiesOfAnEffectPlayExceptTheWheelAndGet) {
  // "Get" itself is no shipped item: the coin pickups play the Get0 series.
  Package().RegisterItem({"Get", "Sound", 1.0f, 0.5f});
  struct Case {
    const char* id;
    int copies;
  };
  // Five requests are made per item. A count of 3 means two were refused, a count of 5 that none
  // was. Get0 stays at 3 although Get reaches 5, so the exception goes by the exact name and not
  // by its beginning.
  for (const Case c :
       {Case{"Bang", 3}, Case{"ButtonClick", 3}, Case{"Turnplate", 5}, Case{"Get", 5}, Case{"Get0", 3}}) {
    SCOPED_TRACE(c.id);
    for (int i = 0; i < 5; ++i) audio->PlaySound(c.id, 1.0f, 0.0f);
    EXPECT_EQ(audio->GetPlayingAudioNumber(c.id), c.copies);
    audio->StopAll();
  }
  // Once the copies have ended, the effect plays again.
  for (int i = 0; i < 4; ++i) audio->PlaySound("Bang", 1.0f, 0.0f);
  EXPECT_EQ(audio->GetPlayingAudioNumber("Bang"), 3);
  After(1.0);
  EXPECT_EQ(audio->GetPlayingAudioNumber("Bang"), 0);
  audio->PlaySound(SoundName::Bang);
  EXPECT_EQ(audio->GetPlayingAudioNumber("Bang"), 1);
}

TEST_F(AudioMangerTest, QuickCoinPickupsRiseToGet14AndAPauseStartsAgain) {
  After(1.0);
  std::vector<std::string> expected;
  // The 17 pickups come 0.2 s apart. For i from 0 to 14 the expected item is Get0 to Get14; i = 15
  // and 16 are held at 14, so Get14 is expected three times in a row.
  for (int i = 0; i < 17; ++i) {
    audio->PlaySound(SoundName::Get);
    expected.push_back(CoinSoundId(std::min(i, 14)));
    After(0.2);
  }
  EXPECT_THAT(Started(), ElementsAreArray(expected));
  EXPECT_EQ(audio->coinSoundNum, 14);

  // 0.6 s after the last pickup the series starts again at Get0, and the
  // pickups after it go on from Get1.
  After(0.4);
  Package().StopAll();
  // The history still holds the first series, so this marks where the new starts begin.
  const std::size_t before = Started().size();
  for (int i = 0; i < 3; ++i) {
    audio->PlaySound(SoundName::Get);
    After(0.2);
  }
  const std::vector<std::string> started = Started();
  EXPECT_THAT(std::vector<std::string>(started.begin() + static_cast<long>(before), started.end()),
              ElementsAre("Get0", "Get1", "Get2"));
}

TEST_F(AudioMangerTest, TwoCoinsInTheSameFramePlayOneSound) {
  After(1.0);
  audio->PlaySound(SoundName::Get);
  // A tenth of a second keeps the next pickup in the series, hence Get1. No frame passes between
  // the two requests that follow, so the second of them starts nothing.
  After(0.1);
  audio->PlaySound(SoundName::Get);
  audio->PlaySound(SoundName::Get);
  EXPECT_THAT(Started(), ElementsAre("Get0", "Get1"));
  // playedSounds records requests, not starts: three were made and two sounds started.
  EXPECT_EQ(audio->playedSounds.size(), 3u);
}

TEST_F(AudioMangerTest, QuickPowerPickupsStopRisingAtGetPower5) {
  After(1.0);
  // With 0.3 s between pickups the series still rises. The first six give GetPower0 to GetPower5,
  // and the last two stay at GetPower5.
  for (int i = 0; i < 8; ++i) {
    audio->PlaySound(SoundName::GetPower);
    After(0.3);
  }
  EXPECT_THAT(Started(), ElementsAre("GetPower0", "GetPower1", "GetPower2", "GetPower3", "GetPower4",
                                     "GetPower5", "GetPower5", "GetPower5"));
  // Together with the 0.3 s that ended the loop, 0.8 s have passed since the last pickup, enough
  // to begin again at GetPower0.
  After(0.5);
  audio->PlaySound(SoundName::GetPower);
  EXPECT_EQ(Started().back(), "GetPower0");
}

TEST_F(AudioMangerTest, TheSoundSwitchSilencesEffectsAndTheMusicSwitchTheMusic) {
  // Started while the switch is on, so there is a playing sound for the refused stop to leave
  // alone.
  audio->PlaySound(SoundName::Drifting);
  Profile().SetSoundState(false);
  audio->PlaySound(SoundName::Win);
  audio->PlaySound(SoundName::Get);
  audio->PlaySound("Turnplate", 1.0f, 0.0f);
  // With the switch off, stopping does nothing either.
  audio->StopSound(SoundName::Drifting);
  EXPECT_TRUE(audio->IsPlaying(SoundName::Drifting));
  audio->PlayMusic(MusicName::UIBackground);
  EXPECT_EQ(Package().CurrentMusic(), "UIBackground");
  // The three effects asked for with the switch off are missing from the history, so they were
  // refused before reaching the backend and not merely muted.
  EXPECT_THAT(Started(), ElementsAre("Drifting", "UIBackground"));

  Profile().SetSoundState(true);
  Profile().SetMusicState(false);
  audio->StopSound(SoundName::Drifting);
  EXPECT_FALSE(audio->IsPlaying(SoundName::Drifting));
  audio->PlayMusic(MusicName::GameBackground);
  // With the music switch off the request is ignored: the new music does not start, and the old
  // one stays current.
  EXPECT_EQ(Package().CurrentMusic(), "UIBackground");
  audio->PlaySound(SoundName::Win);
  EXPECT_TRUE(audio->IsPlaying(SoundName::Win));
}

TEST_F(AudioMangerTest, TheHeroOfTypeFiveCriesWithAWomansVoice) {
  struct Case {
    int hero;
    SoundName sound;
    const char* item;
  };
  // The model number decides the voice. 500 and 599 are the ends of the range that gives the
  // female items, and 600 lies just past it. Jump has a single item, so hero 505 plays it
  // unchanged.
  const Case cases[] = {
      {502, SoundName::Fly, "FlyFemale"},
      {402, SoundName::Fly, "FlyMale"},
      {500, SoundName::SecondJump, "SecondJumpFemale"},
      {599, SoundName::Exert, "ExertFemale"},
      {600, SoundName::Exert, "ExertMale"},
      {101, SoundName::SecondJump, "SecondJumpMale"},
      {505, SoundName::Jump, "Jump"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    Profile().SetSelectedModel(c.hero);
    audio->PlaySound(c.sound);
    EXPECT_EQ(Started().back(), c.item);
    // Asks by sound, not by item, so the manager has to find the voiced item it started for this
    // hero.
    EXPECT_TRUE(audio->IsPlaying(c.sound));
    audio->StopAll();
  }
}

TEST_F(AudioMangerTest, ASoundByNameMustBeAMemberOfTheVocabulary) {
  audio->PlaySoundByName("ChangeVoice3");
  EXPECT_THAT(Started(), ElementsAre("ChangeVoice3"));
  EXPECT_THAT(audio->playedSounds, ElementsAre(SoundName::ChangeVoice3));
  // Case counts, and an empty name is refused. Get0 is an item and UIBackground a piece of music,
  // yet neither is a member of SoundName, so both throw as well.
  for (const char* name : {"changevoice3", "", "Get0", "UIBackground"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(audio->PlaySoundByName(name), engine::ParseError);
    EXPECT_THROW(audio->StopSoundByName(name), engine::ParseError);
  }
  EXPECT_EQ(Started().size(), 1u);
  audio->StopSoundByName("ChangeVoice3");
  EXPECT_FALSE(audio->IsPlaying(SoundName::ChangeVoice3));
  // Null is the member that plays nothing.
  engine::LogCapture log;
  audio->PlaySound(SoundName::Null);
  EXPECT_EQ(Started().size(), 1u);
  // An empty log shows that Null is accepted quietly and not reported as an unknown item.
  EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(AudioMangerTest, TheRacePauseHoldsTheEffectsAndTheMusicUntilResumed) {
  audio->PlayMusic(MusicName::GameBackground);
  audio->PlaySound(SoundName::Drifting);
  // The results tell whether the call changed anything: resuming music that is not paused gives
  // false, the first pause true and a second pause false.
  EXPECT_FALSE(audio->UnPauseMusic());
  EXPECT_TRUE(audio->PauseMusic());
  EXPECT_FALSE(audio->PauseMusic());
  // Holds the effects playing at this moment; one started later, like the click below, is not
  // held.
  audio->PauseSound();
  EXPECT_TRUE(Package().IsPaused("Drifting"));
  // A click on the pause screen still sounds.
  audio->PlaySound(SoundName::ButtonClick);
  EXPECT_TRUE(audio->IsPlaying(SoundName::ButtonClick));
  After(2.0);
  EXPECT_TRUE(Package().IsPaused("Drifting"));
  EXPECT_TRUE(Package().IsMusicPaused());
  EXPECT_TRUE(audio->UnPauseMusic());
  audio->UnPauseSound();
  EXPECT_TRUE(audio->IsPlaying(SoundName::Drifting));
  EXPECT_EQ(Package().CurrentMusic(), "GameBackground");
  EXPECT_FALSE(Package().IsMusicPaused());
}

TEST_F(AudioMangerTest, EachSceneHasItsMusicAndAChangeStopsEverything) {
  audio->PlaySceneMusic("UIScene");
  EXPECT_EQ(Package().CurrentMusic(), "UIBackground");
  audio->PlaySound(SoundName::Drifting);
  audio->StopAll();
  // The list is empty although music was playing too, so StopAll ends the music along with the
  // effects.
  EXPECT_TRUE(Package().PlayingItems().empty());
  audio->PlaySceneMusic("GameScene");
  EXPECT_EQ(Package().CurrentMusic(), "GameBackground");
  // Asking for this scene's music leaves what was playing, with no stop and no change.
  audio->PlaySceneMusic("LoadingScene");
  EXPECT_EQ(Package().CurrentMusic(), "GameBackground");
  EXPECT_EQ(AudioManger::SceneMusic("UIScene"), MusicName::UIBackground);
  EXPECT_EQ(AudioManger::SceneMusic("Other"), std::nullopt);
}

TEST_F(AudioMangerTest, VolumesSetTheCategoriesAndAreStoredInTheProfile) {
  audio->SetMusicVolume(0.25f);
  // Zero is a real setting: it must come back as 0 and not be taken for a volume that was never
  // stored.
  audio->SetSoundVolume(0.0f);
  EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.25f);
  EXPECT_FLOAT_EQ(audio->SoundVolume(), 0.0f);
  EXPECT_FLOAT_EQ(Package().CategoryVolume("Music"), 0.25f);
  EXPECT_FLOAT_EQ(Profile().GetMusicVolume(), 0.25f);
  EXPECT_FLOAT_EQ(Profile().GetSoundVolume(), 0.0f);
}

TEST_F(AudioMangerTest, AMissingOrBrokenSoundFileLeavesThatItemOutAndTheRestPlays) {
  // The files are damaged in a copy, so the shipped assets stay as they are for other tests. One
  // file is removed and one has unreadable content, the two ways an item can drop out here.
  const auto root = sandbox.UseCopyOfShippedAssets();
  std::filesystem::remove(root / "Sound" / "Get3.wav");
  engine::WriteFileAtomic(root / "Sound" / "Bang.wav", "not a sound");
  // A new world makes a new manager, which reads the banks again.
  engine::World::Instance().Reset();
  // Capturing starts before Instance() is called, because the messages looked for below are logged
  // while the banks are read.
  engine::LogCapture log;
  AudioManger* fresh = AudioManger::Instance();
  EXPECT_TRUE(log.Contains("item Get3 left out"));
  EXPECT_TRUE(log.Contains("Bang.wav: is no WAV file"));
  EXPECT_FALSE(Package().HasItem("Get3"));
  EXPECT_FALSE(Package().HasItem("Bang"));
  // The fixture's audio pointer was taken before the world was reset, so the test goes on with
  // fresh.
  fresh->PlaySound(SoundName::Win);
  EXPECT_TRUE(fresh->IsPlaying(SoundName::Win));
}

TEST_F(AudioMangerTest, ResetForTestingStopsEverythingAndForgetsTheRequests) {
  audio->PlaySound(SoundName::Get);
  audio->PlaySound(SoundName::Drifting);
  audio->isPlayDriftSound = true;
  AudioManger::ResetForTesting();
  EXPECT_TRUE(Package().PlayingItems().empty());
  // Reads through the pointer taken before the reset, so ResetForTesting has to clear the manager
  // in place and not replace it.
  EXPECT_THAT(audio->playedSounds, IsEmpty());
  EXPECT_EQ(audio->coinSoundNum, 0);
  EXPECT_EQ(audio->currentTime, 0.0f);
  EXPECT_FALSE(audio->isPlayDriftSound);
}

}  // namespace
}  // namespace game::testing
