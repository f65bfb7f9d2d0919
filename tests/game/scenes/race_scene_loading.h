// Loading the race scene of a campaign level as level selection and the
// loading page leave it: the level and the first hero selected, the scene
// loaded until both readiness flags are up.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/profile/player_data.h"
#include "game/sceneflow/global_const.h"
#include "game/scenes/game_scene.h"

namespace game::testing {

inline ::testing::AssertionResult LoadLevelRaceScene(int level) {
  PlayerData::Instance().SetGameMode("Level");
  PlayerData::Instance().SetSelectedLevel(level);
  PlayerData::Instance().SetSelectedModel(101);
  GlobalConst::FirstIn = false;
  GlobalConst::SceneName = SceneType::GameScene;
  RegisterGameScene();
  engine::SceneManager::LoadScene(kGameSceneName);
  if (!engine::World::Instance().StepUntil([] { return GlobalConst::IsReady && GlobalConst::IsUIReady; },
                                           10)) {
    return ::testing::AssertionFailure() << "the race scene of level " << level << " never got ready";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace game::testing
