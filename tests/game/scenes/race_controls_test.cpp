// The HUD's controls in a whole race scene, started as the headless race
// starts it: the steering buttons move the player's car a lane, and the
// pause button stops the cars, the clock and the running effects until the
// pause screen's continue and its 3-2-1 countdown let the race go on.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_press.h"
#include "game/profile/player_data.h"
#include "game/props/prop_control.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/race/player_car_control.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_resume_controllor.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/scenes/headless_race.h"
#include "game/scenes/race_autopilot.h"
#include "tests/support/game_sandbox.h"

namespace game::testing {
namespace {

using M = UISceneModuleType;

constexpr char kHud[] = "UIRoot/UICanvas/GamePlayerUI/";
constexpr float kFrame = 1.0f / engine::World::kDefaultTargetFrameRate;
// A level whose HUD shows every button.
constexpr int kLevel = 4;
// The width of a lane.
constexpr float kLane = RaceAutopilot::kLaneWidth;

class RaceControls : public ::testing::Test {
 protected:
  // The race started, the player's hands on the HUD alone, the countdown over.
  void SetUp() override {
    sandbox.UseCopyOfShippedAssets();
    HeadlessRaceOptions options;
    options.level = kLevel;
    StartHeadlessRace(options);
    engine::Component::Destroy(PlayerCarControl::Instance->GetGameObject()->GetComponent<RaceAutopilot>());
    gameData = GameData::Instance;
    manager = CarManager::Instance;
    player = manager->playerCarMove.Get();
    ASSERT_TRUE(engine::World::Instance().StepUntil([&] { return !gameData->IsPause(); }, 400));
    Seconds(1.0f);
  }

  static void Seconds(float seconds) {
    engine::World::Instance().StepFrames(static_cast<int>(seconds / kFrame + 0.5f));
  }
  static std::string Hud(const char* button) { return std::string(kHud) + button; }

  GameData* gameData = nullptr;
  CarManager* manager = nullptr;
  CarMove* player = nullptr;
  test_support::GameSandbox sandbox;
};

TEST_F(RaceControls, HoldingASteeringButtonMovesThePlayersCarALaneAndLettingGoStopsIt) {
  // Right first, so that left has room back again.
  for (const auto& [button, side] : {std::pair{"RightBtn", -1.0f}, std::pair{"LeftBtn", 1.0f}}) {
    SCOPED_TRACE(button);
    const float before = player->xOffset;
    ASSERT_TRUE(engine::UIPress::DownByPath(Hud(button)));
    Seconds(0.5f);
    EXPECT_GT((player->xOffset - before) * side, kLane);
    EXPECT_TRUE(side > 0 ? player->isTurnLeft : player->isTurnRight);
    engine::UIPress::UpByPath(Hud(button));
    Seconds(0.5f);
    EXPECT_FALSE(player->isTurnLeft || player->isTurnRight);
    const float settled = player->xOffset;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(player->xOffset, settled);
  }
}

TEST_F(RaceControls, ThePauseButtonStopsCarsClockAndEffectsUntilTheCountdownAfterContinue) {
  PropControl& props = *player->propCon;
  props.UsePropByType(PropType::SpeedUp);
  Seconds(0.2f);
  ASSERT_TRUE(props.isSpeedUp);
  const auto snapshot = [&] {
    std::vector<double> values = {manager->playerUseTime.Seconds(), props.speedUpTime};
    for (const auto& car : manager->carMoveList) values.push_back(car->moveLen);
    return values;
  };
  ASSERT_TRUE(engine::UIPress::ByPath(Hud("PauseBtn")));
  ASSERT_EQ(GameUIManager::Instance->curBoxType, M::GamePause);
  const std::vector<double> held = snapshot();
  Seconds(3.0f);
  EXPECT_EQ(snapshot(), held);

  ASSERT_TRUE(engine::UIPress::ByPath("UIRoot/FirstCanvas/GamePause/ContinueBtn"));
  EXPECT_EQ(GameUIManager::Instance->curBoxType, M::GameResume);
  const float countdown = 3 * GameResumeControllor::kStepTime;
  Seconds(countdown - 2 * kFrame);
  EXPECT_TRUE(gameData->IsPause());
  EXPECT_EQ(snapshot(), held);
  Seconds(3 * kFrame);
  EXPECT_FALSE(gameData->IsPause());
  EXPECT_EQ(GameUIManager::Instance->curBoxType, M::GamePlayerUI);
  Seconds(0.5f);
  const std::vector<double> after = snapshot();
  EXPECT_GT(after[0], held[0]);
  EXPECT_LT(after[1], held[1]);
  EXPECT_GT(after[2], held[2]);
}

}  // namespace
}  // namespace game::testing
