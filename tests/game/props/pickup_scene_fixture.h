// A race field on a shipped road, set up the way the race scene sets it up
// (the road chosen from the tables, the car objects by the game's builder, the
// car manager's set-up, the counters, the screen canvas, the effect player and
// the spawner), for the spawner and pickup tests. The spawner's own per-frame
// cycle is switched off once the field stands, so that a test runs each cycle
// itself with the player's car where the test puts it.
#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/pool.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/ui_camera.h"
#include "game/profile/player_data.h"
#include "game/props/create_prop_manager.h"
#include "game/props/drop_item_manage.h"
#include "game/props/pickup_templates.h"
#include "game/props/prop_control.h"
#include "game/props/scene_particle_controller.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/race/hero_templates.h"
#include "game/race/race_car_object.h"
#include "game/race/race_layers.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/track/road_model.h"
#include "game/track/road_path_manager.h"
#include "tests/support/game_sandbox.h"

namespace game::testing {

class PickupScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::Seed(11);
    sandbox.UseCopyOfShippedAssets();
  }

  // Sets up the field of a level (or, with level 0, of the endless race).
  void Load(int level) {
    PlayerData& profile = PlayerData::Instance();
    profile.SetGameMode(level == 0 ? "WuJin" : "Level");
    if (level != 0) profile.SetSelectedLevel(level);
    profile.SetSelectedModel(101);
    DefineRaceLayers();
    RegisterRoadTemplates();
    RegisterHeroTemplates();
    RegisterPickupTemplates();

    engine::GameObject* uiRoot = engine::GameObject::Create("UIRoot");
    uiRoot->AddComponent<engine::UICamera>();
    auto* screens = uiRoot->AddComponent<GameUIManager>();
    screens->UICanvas = engine::GameObject::Create("UICanvas", uiRoot);
    engine::GameObject::Create("SceneParticle")->AddComponent<SceneParticleController>();

    engine::GameObject* managers = engine::GameObject::Create("Manager");
    managers->SetActive(false);
    auto* roadPath = engine::GameObject::Create("Road", managers)->AddComponent<RoadPathManager>();
    roadPath->isTest = false;
    roadPath->isShowDebugLine = false;
    cars = engine::GameObject::Create("CarManager", managers)->AddComponent<CarManager>();
    engine::GameObject* playerObject = CreateRaceCarObject("PlayerCar", CarMove::CarType::PlayerCar, 0.0f);
    cars->playerCarTrans = playerObject;
    for (int slot = 0; slot < 4; ++slot) {
      cars->opponentCarTrans.emplace_back(
          CreateRaceCarObject(fmt::format("OpponentCar{}", slot), CarMove::CarType::OpponentCar, 0.0f));
    }
    gameData = engine::GameObject::Create("GameData", managers)->AddComponent<GameData>();
    engine::GameObject::Create("DropItemManage", managers)->AddComponent<DropItemManage>();
    spawner = engine::GameObject::Create("CreatePropManager", managers)->AddComponent<CreatePropManager>();
    managers->SetActive(true);
    engine::World::Instance().StepFrame();

    spawner->SetEnabled(false);
    road = RoadPathManager::Instance;
    ASSERT_NE(road, nullptr);
    ASSERT_GT(road->pathLen, 0.0f);
    player = playerObject->GetComponent<CarMove>();
    ASSERT_EQ(spawner->playerCarMove.Get(), player);
  }

  // The player's car this far along the road, and one spawner cycle there.
  void CycleAt(float moveLen) {
    player->moveLen = moveLen;
    spawner->CheckItems();
  }

  PropControl& PlayerProps() { return *player->GetComponent<PropControl>(); }
  PropControl& OpponentProps() { return *cars->opponentCarTrans.front()->GetComponent<PropControl>(); }

  test_support::GameSandbox sandbox;
  CreatePropManager* spawner = nullptr;
  GameData* gameData = nullptr;
  CarManager* cars = nullptr;
  RoadPathManager* road = nullptr;
  CarMove* player = nullptr;
};

}  // namespace game::testing
