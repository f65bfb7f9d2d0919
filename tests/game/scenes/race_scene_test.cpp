// The race scene as the loading page enters it: the phases from loading to
// the result screen in their order and timing, the pause that holds the race,
// and the revive that gives the player twenty more seconds.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_press.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/frontend/event_layer.h"
#include "game/profile/player_data.h"
#include "game/props/prop_control.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/race/player_car_control.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_rank_controler.h"
#include "game/raceflow/game_skill_control.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/sceneflow/global_const.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/race_autopilot.h"
#include "game/track/road_path_manager.h"
#include "tests/game/scenes/race_scene_loading.h"
#include "tests/support/game_sandbox.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using M = UISceneModuleType;

constexpr float kFrame = 1.0f / engine::World::kDefaultTargetFrameRate;

enum Level : int { kRankLevel = 1, kLimitTimeLevel = 2 };

class RaceScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::Seed(3);
    sandbox.UseCopyOfShippedAssets();
    // One-lap races on the first road; the timed one cannot be made in time.
    sandbox.WriteTable(
        "GameLevelData",
        "Id,Note,Content,UseTime,CircleCount,OpponentList,GameLevelModel,SceneType,RoadModelName,RoadPointID",
        {"1,,1,0,1,201|301,Rank,City,Road1,1", "2,,1,10,1,201|301|401,LimitTime,City,Road1,1"});
  }

  // What level selection and the loading page do before the scene is ready.
  void Load(int level) {
    ASSERT_TRUE(LoadLevelRaceScene(level));
    screens = GameUIManager::Instance;
    controller = GameController::Instance;
    gameData = GameData::Instance;
    manager = CarManager::Instance;
  }

  // What the loading page does once the scene is ready, with the autopilot at the wheel.
  void HandOver() {
    PlayerCarControl::Instance->GetGameObject()->AddComponent<RaceAutopilot>();
    screens->ShowModule(M::GamePlayerUI);
    controller->StartFromLoading();
  }

  // Frames until `done`, at most `seconds`; `each` is checked after every frame. Returns the time taken.
  float RunUntil(const std::function<bool()>& done, float seconds, const std::function<void()>& each = {}) {
    const float start = Now();
    while (!done() && Now() - start < seconds) {
      engine::World::Instance().StepFrame();
      if (each) each();
    }
    EXPECT_TRUE(done()) << "not within " << seconds << " s";
    return Now() - start;
  }
  static void Wait(float seconds) {
    engine::World::Instance().StepFrames(static_cast<int>(seconds / kFrame + 0.5f));
  }
  bool Top(M module) const { return screens->curBoxType == module; }
  int TouchMask() const {
    return engine::GameObject::Find("UIRoot")->GetComponent<engine::UICamera>()->EventMask();
  }
  static float Now() { return engine::World::Instance().Time(); }

  GameUIManager* screens = nullptr;
  GameController* controller = nullptr;
  GameData* gameData = nullptr;
  CarManager* manager = nullptr;
  test_support::GameSandbox sandbox;
};

TEST_F(RaceScene, ARaceGoesFromLoadingThroughSweepCountdownAndFinishToTheResult) {
  Load(kRankLevel);
  EXPECT_TRUE(gameData->IsPause());
  EXPECT_EQ(manager->carMoveList.size(), 3u);
  HandOver();
  const CarMove& player = *manager->playerCarMove;
  const float start = player.moveLen;

  // The camera sweeps around the car; nothing moves and no touch counts.
  const float sweep = RunUntil([&] { return Top(M::GameSkill); }, 10.0f,
                               [&] {
                                 EXPECT_TRUE(gameData->IsPause());
                                 EXPECT_EQ(TouchMask(), 0);
                               });
  EXPECT_NEAR(sweep, 0.2f + 180.0f / 50.0f, 3 * kFrame);
  EXPECT_FLOAT_EQ(player.moveLen, start);

  // The countdown: 3, 2, 1, go, and the race runs.
  const engine::UISprite& image = *GameSkillControl::Instance->CountDownSprite;
  std::vector<std::string> images = {image.SpriteName()};
  const float countdown = RunUntil([&] { return !gameData->IsPause(); }, 5.0f,
                                   [&] {
                                     if (image.SpriteName() != images.back())
                                       images.push_back(image.SpriteName());
                                   });
  EXPECT_THAT(images, ElementsAre("Countdown_3", "Countdown_2", "Countdown_1", "Countdown_go"));
  EXPECT_NEAR(countdown, 3.4f, 5 * kFrame);
  EXPECT_TRUE(Top(M::GamePlayerUI));
  EXPECT_EQ(TouchMask(), EventLayerMask(EventLayer::UI));

  // The race runs by its rule until the player is over the line.
  RunUntil([&] { return Top(M::HintInGame); }, 120.0f, [&] { ASSERT_FALSE(gameData->IsPause()); });
  ASSERT_EQ(controller->finishResults.size(), 1u);
  const bool won = controller->finishResults[0];
  EXPECT_EQ(gameData->IsWin, won);
  EXPECT_EQ(gameData->rank(), manager->finalRank);
  EXPECT_GT(player.moveLen, manager->totalPathLen - 1.0f);

  // Banner, standings (the cars drive on behind both), result.
  const float banner =
      RunUntil([&] { return Top(M::GameRank); }, 5.0f, [&] { ASSERT_FALSE(gameData->IsPause()); });
  EXPECT_NEAR(banner, won ? 3.0f : 2.0f, 2 * kFrame);
  const float standings = RunUntil([&] { return Top(M::GameEndingScore); }, 6.0f);
  EXPECT_NEAR(standings, GameRankControler::kShowTime, 2 * kFrame);
  EXPECT_TRUE(gameData->IsPause());
  RunUntil([] { return engine::GameObject::Find("/Car") == nullptr; }, 1.0f);
  EXPECT_EQ(engine::GameObject::Find("/Manager"), nullptr);
  EXPECT_FALSE(RoadPathManager::Instance->roadModel);
}

TEST_F(RaceScene, APauseHoldsTheCarsTheClockAndTheSounds) {
  Load(kRankLevel);
  HandOver();
  RunUntil([&] { return !gameData->IsPause(); }, 10.0f);
  Wait(2.0f);
  AudioManger& audio = *AudioManger::Instance();
  audio.PlayMusic(MusicName::GameBackground);
  audio.PlaySound(SoundName::Engine_High);
  const engine::AudioSystem& package = engine::AudioSystem::Instance();
  controller->PauseGame();
  const auto snapshot = [&] {
    std::vector<double> values = {manager->playerUseTime.Seconds()};
    for (const auto& car : manager->carMoveList) {
      values.push_back(car->moveLen);
      values.push_back(car->runningTime.Seconds());
    }
    return values;
  };
  const std::vector<double> held = snapshot();
  Wait(3.0f);
  EXPECT_EQ(snapshot(), held);
  EXPECT_TRUE(package.IsMusicPaused());
  EXPECT_TRUE(package.IsPaused("Engine_High"));

  controller->ResumeGame();
  Wait(0.5f);
  EXPECT_GT(manager->playerUseTime.Seconds(), held[0]);
  EXPECT_GT(manager->playerCarMove->moveLen, held[1]);
  EXPECT_FALSE(package.IsMusicPaused());
  EXPECT_TRUE(package.IsPlaying("Engine_High"));
}

TEST_F(RaceScene, ARevivedPlayerGetsTwentySecondsMoreAndASpeedUp) {
  Load(kLimitTimeLevel);
  HandOver();
  const auto out = [&] { return controller->deadCount > 0; };
  RunUntil(out, 30.0f);
  EXPECT_GT(manager->playerUseTime.Seconds(), 10.0);
  EXPECT_TRUE(gameData->IsPause());
  // A new player's first revive offer comes with the tutorial's revive step:
  // only the step's button takes a tap, and it revives.
  const float offer = RunUntil([&] { return Top(M::UIGuide); }, 2.0f);
  EXPECT_NEAR(offer, GameController::kRebornOfferDelay, 2 * kFrame);
  EXPECT_FALSE(engine::UIPress::ByPath("UIRoot/FirstCanvas/GameReborn/CloseBtn"));
  ASSERT_TRUE(engine::UIPress::ByPath("UIRoot/ThirdCanvas/UIGuide/GameRebornGuideGO/goGameRebornGuideBtn"));
  EXPECT_FALSE(PlayerData::Instance().GetUIGuideState(UIGuideType::GameRebornGuide));
  EXPECT_FALSE(gameData->IsPause());
  EXPECT_FALSE(manager->isFinish);
  EXPECT_EQ(manager->totalUseTime.Seconds(), 30.0);
  PropControl& props = *manager->playerCarMove->propCon;
  EXPECT_TRUE(props.isSpeedUp);
  EXPECT_EQ(props.speedUpTime, gameData->SpeedUpTime);
  EXPECT_TRUE(Top(M::GamePlayerUI));
  // The free speed-up ends at once here, so that the player runs out again.
  props.speedUpTime = 0.0f;

  // Out again twenty seconds later; giving up leads to the result screen.
  RunUntil([&] { return controller->deadCount == 2; }, 25.0f);
  EXPECT_GT(manager->playerUseTime.Seconds(), 30.0);
  RunUntil([&] { return Top(M::GameReborn); }, 2.0f);
  ASSERT_TRUE(engine::UIPress::ByPath("UIRoot/FirstCanvas/GameReborn/CloseBtn"));
  EXPECT_TRUE(Top(M::GameEndingScore));
  EXPECT_TRUE(controller->finishResults.empty());
}

}  // namespace
}  // namespace game::testing
