/*
 * Plays registered items through the shared AudioSystem and checks what reaches the backend, which
 * records calls and makes no sound. SetUp registers the items anew for each test, and the helpers
 * read either the system's own view of its voices or the backend's call history. Game time moves
 * only when a test steps the World, so the end of a one-shot can be worked out in frames.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/engine_sandbox.h"

namespace {

using engine::AudioCallKind;
using engine::AudioSystem;
using engine::World;

class AudioTest : public ::testing::Test {
 protected:
  // The fields are name, category, volume and length in seconds. A length of 0 means the item has
  // no end of its own and plays until it is stopped.
  void SetUp() override {
    audio().RegisterItem({"ButtonClick", "Sound", 0.5f, 0.2f});
    audio().RegisterItem({"Engine_High", "Sound", 1.0f, 0.0f});
    audio().RegisterItem({"UIBackground", "Music", 0.8f, 0.0f});
    audio().RegisterItem({"GameBackground", "Music", 1.0f, 0.0f});
  }

  static AudioSystem& audio() { return AudioSystem::Instance(); }
  static const engine::SilentAudioBackend& backend() {
    // Casting to a reference throws std::bad_cast if another kind of backend is in place, so a
    // wrong setup fails at once. A class derived from the silent backend passes.
    return dynamic_cast<const engine::SilentAudioBackend&>(audio().Backend());
  }
  // The history must not be empty here, since back() on an empty container is undefined. Make a
  // call that reaches the backend first.
  static const engine::AudioCall& LastCall() { return backend().History().back(); }
  // Paused voices are listed too, because PlayingItems keeps them.
  static std::vector<std::string> Playing() {
    std::vector<std::string> names;
    for (const auto& voice : audio().PlayingItems()) names.push_back(voice.item);
    return names;
  }

  test_support::EngineSandbox sandbox;
};

// ButtonClick has an item volume of 0.5, so the third case gives 0.5 x 0.5 x 0.5 = 0.125. In the
// last case the play volume 2 counts as 1, which leaves 0.5.
TEST_F(AudioTest, EffectiveVolumeIsPlayTimesItemTimesCategory) {
  struct Case {
    float playVolume, categoryVolume, expected;
  } cases[] = {{1.0f, 1.0f, 0.5f},
               {1.0f, 0.5f, 0.25f},
               {0.5f, 0.5f, 0.125f},
               {1.0f, 0.0f, 0.0f},
               {2.0f, 1.0f, 0.5f}};  // volumes are capped at 1
  for (const Case& c : cases) {
    // Set before Play so that the last backend call is the new start. Clicks from earlier cases
    // are still active, as no frame passes, and a volume change can reach them as well.
    audio().SetCategoryVolume("Sound", c.categoryVolume);
    audio().Play("ButtonClick", c.playVolume);
    EXPECT_FLOAT_EQ(LastCall().volume, c.expected) << c.playVolume << " x " << c.categoryVolume;
  }
}

TEST_F(AudioTest, CategoryVolumeChangeReachesPlayingItemsOfThatCategoryOnly) {
  engine::VoiceId effect = audio().Play("Engine_High");
  engine::VoiceId music = audio().PlayMusic("UIBackground");
  audio().SetCategoryVolume("Music", 0.5f);
  EXPECT_EQ(LastCall().kind, AudioCallKind::SetVolume);
  EXPECT_EQ(LastCall().voice, music);
  // Play volume 1 x item volume 0.8 x category volume 0.5.
  EXPECT_FLOAT_EQ(LastCall().volume, 0.4f);
  for (const auto& call : backend().History()) {
    if (call.kind == AudioCallKind::SetVolume) {
      EXPECT_NE(call.voice, effect);
    }
  }
  EXPECT_FLOAT_EQ(audio().CategoryVolume("Music"), 0.5f);
  // A category nobody has set reads as full volume.
  EXPECT_FLOAT_EQ(audio().CategoryVolume("Voices"), 1.0f);
}

TEST_F(AudioTest, StopPauseAndResumeActOnEveryCopy) {
  audio().Play("Engine_High");
  audio().Play("Engine_High");
  audio().Play("ButtonClick");
  EXPECT_EQ(audio().PlayingCount("Engine_High"), 2);
  audio().Pause("Engine_High");
  EXPECT_FALSE(audio().IsPlaying("Engine_High"));
  EXPECT_TRUE(audio().IsPaused("Engine_High"));
  EXPECT_EQ(audio().PlayingItems().size(), 3u);  // paused copies are still there
  audio().Resume("Engine_High");
  EXPECT_EQ(audio().PlayingCount("Engine_High"), 2);
  audio().Stop("Engine_High");
  EXPECT_EQ(Playing(), std::vector<std::string>{"ButtonClick"});
  audio().StopAll();
  EXPECT_TRUE(audio().PlayingItems().empty());
}

TEST_F(AudioTest, PauseCategoryLeavesOtherCategoriesPlaying) {
  audio().Play("Engine_High");
  audio().PlayMusic("GameBackground");
  audio().PauseCategory("Sound");
  EXPECT_TRUE(audio().IsPaused("Engine_High"));
  EXPECT_TRUE(audio().IsPlaying("GameBackground"));
  audio().ResumeCategory("Sound");
  EXPECT_TRUE(audio().IsPlaying("Engine_High"));
}

TEST_F(AudioTest, MusicSlotHoldsOneMusicAtATime) {
  engine::VoiceId first = audio().PlayMusic("UIBackground");
  audio().PlayMusic("GameBackground");
  EXPECT_EQ(audio().CurrentMusic(), "GameBackground");
  EXPECT_EQ(Playing(), std::vector<std::string>{"GameBackground"});
  // The whole history is searched because the stop of the first music need not be the last call:
  // the second music was started too.
  bool firstStopped = false;
  for (const auto& call : backend().History()) {
    firstStopped = firstStopped || (call.kind == AudioCallKind::Stop && call.voice == first);
  }
  EXPECT_TRUE(firstStopped);

  EXPECT_TRUE(audio().PauseMusic());
  EXPECT_FALSE(audio().PauseMusic());  // already paused
  // While music is disabled the paused music keeps its slot but cannot be resumed. Enabling it
  // again does not resume it by itself, which is why the next ResumeMusic still returns true.
  audio().SetMusicEnabled(false);
  EXPECT_FALSE(audio().ResumeMusic());
  audio().SetMusicEnabled(true);
  EXPECT_TRUE(audio().ResumeMusic());
  EXPECT_FALSE(audio().ResumeMusic());  // not paused any more
  audio().StopMusic();
  EXPECT_EQ(audio().CurrentMusic(), "");
  EXPECT_FALSE(audio().PauseMusic());
}

TEST_F(AudioTest, OneShotsEndAfterTheirLengthInGameTimeNotCountingPauses) {
  World::Instance().SetTargetFrameRate(20);  // 0.05 s frames
  audio().Play("ButtonClick");               // 0.2 s long
  audio().Play("Engine_High");               // until stopped
  audio().PlayMusic("UIBackground");
  // Two frames play 0.1 s. The ten paused frames after them last 0.5 s, longer than the whole
  // clip, so counting them would end it.
  World::Instance().StepFrames(2);
  audio().Pause("ButtonClick");
  World::Instance().StepFrames(10);
  EXPECT_TRUE(audio().IsPaused("ButtonClick"));
  audio().Resume("ButtonClick");
  World::Instance().StepFrames(1);
  EXPECT_TRUE(audio().IsPlaying("ButtonClick"));  // 0.15 s played
  // These frames bring the played time to 0.25 s, past the 0.2 s length. The system then sends the
  // backend a Stop of its own accord.
  World::Instance().StepFrames(2);
  EXPECT_FALSE(audio().IsPlaying("ButtonClick"));
  EXPECT_EQ(backend().History().back().kind, AudioCallKind::Stop);
  World::Instance().StepFrames(100);
  EXPECT_TRUE(audio().IsPlaying("Engine_High"));
  EXPECT_EQ(audio().CurrentMusic(), "UIBackground");
}

TEST_F(AudioTest, UnknownItemPlaysNothingAndIsReportedOnce) {
  engine::LogCapture log;
  EXPECT_EQ(audio().Play("Get15"), 0u);
  EXPECT_EQ(audio().PlayMusic("NoSuchMusic"), 0u);
  EXPECT_EQ(audio().Play("Get15"), 0u);
  EXPECT_TRUE(audio().PlayingItems().empty());
  // Three failed plays give two lines, one for each unknown name. Voice id 0 is the answer when
  // nothing was started.
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains("Get15"));
}

TEST_F(AudioTest, SilentBackendKeepsOnlyTheMostRecentHistory) {
  // Room for three calls: after five starts, voices 3, 4 and 5 remain, so the front is voice 3.
  engine::SilentAudioBackend backend(3);
  engine::AudioItem item{"Bang", "Sound", 1.0f, 0.0f};
  for (engine::VoiceId voice = 1; voice <= 5; ++voice) backend.Start(voice, item, 1.0f, false);
  ASSERT_EQ(backend.History().size(), 3u);
  EXPECT_EQ(backend.History().front().voice, 3u);
  // Stop is given just the voice id, yet its record must still carry the item's name.
  backend.Stop(5);
  EXPECT_EQ(backend.History().back().item, "Bang");
}

// Records whether each start was asked to loop.
class LoopRecordingBackend : public engine::SilentAudioBackend {
 public:
  // Notes the flag, then passes the call on so that the inherited history is kept as well.
  void Start(engine::VoiceId voice, const engine::AudioItem& item, float volume, bool loop) override {
    loops.push_back(loop);
    SilentAudioBackend::Start(voice, item, volume, loop);
  }
  std::vector<bool> loops;
};

TEST_F(AudioTest, ALoopingItemPlaysUntilStoppedAndEveryStartIsCounted) {
  auto recording = std::make_unique<LoopRecordingBackend>();
  // Taken before the move: the unique_ptr changes hands but the object stays where it is, so the
  // reference remains usable while the audio system holds the backend.
  LoopRecordingBackend& backend = *recording;
  audio().SetBackend(std::move(recording));
  // The length is 0.5 s but the item loops. The 20 frames of 0.1 s below last 2 s, four times that
  // length, and it must still be playing afterwards.
  audio().RegisterItem({"Drifting", "Sound", 1.0f, 0.5f, true, "Sound/Drifting.wav"});
  audio().Play("Drifting");
  audio().Play("ButtonClick");
  audio().Play("ButtonClick");
  World::Instance().SetTargetFrameRate(10);
  World::Instance().StepFrames(20);
  EXPECT_TRUE(audio().IsPlaying("Drifting"));
  EXPECT_FALSE(audio().IsPlaying("ButtonClick"));
  EXPECT_EQ(backend.loops, (std::vector<bool>{true, false, false}));
  // Starts are counted per item and not per voice still active, so both clicks count although they
  // have ended.
  EXPECT_EQ(audio().StartCounts(),
            (std::map<std::string, int, std::less<>>{{"ButtonClick", 2}, {"Drifting", 1}}));
  audio().Stop("Drifting");
  EXPECT_FALSE(audio().IsPlaying("Drifting"));
  audio().Reset();
  EXPECT_TRUE(audio().StartCounts().empty());
  // Takes the recording backend out of the shared system. The local reference must not be used
  // from here on.
  audio().SetBackend(nullptr);
}

}  // namespace
