// The race scene without cars: the race screens on a UI root with its camera,
// the counters, the controller and the missions, over the race-flow tests'
// scratch tables and recording race field.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/ui_camera.h"
#include "game/frontend/public_scene_object.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/raceflow/mission_board.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/race_screen_templates.h"
#include "tests/game/raceflow/race_flow_fixture.h"

namespace game::testing {

class RaceScreensTest : public RaceFlowTest {
 protected:
  // The UI root with its camera and the race screens' manager; Init creates
  // the screens over the next frames.
  void BuildScreens() {
    RegisterRaceScreenTemplates();
    engine::GameObject* root = CreateRaceUIRoot();
    uiCamera = root->GetComponent<engine::UICamera>();
    screens = root->GetComponent<GameUIManager>();
  }

  // The screens, the counters, the controller and the missions, set up the way
  // the race scene's first frames set them up.
  void BuildRace() {
    BuildScreens();
    engine::GameObject* manager = engine::GameObject::Create("Manager");
    gameData = manager->AddComponent<GameData>();
    controller = manager->AddComponent<GameController>();
    missions = manager->AddComponent<MissionBoard>();
    // The creation sequence needs one frame per screen.
    Frames(30);
  }

  GameController* controller = nullptr;
  MissionBoard* missions = nullptr;
  GameUIManager* screens = nullptr;
  engine::UICamera* uiCamera = nullptr;
};

}  // namespace game::testing
