// A race scene without cars for the race-flow tests: the race screens on a UI
// root with its camera, the counters, the controller and a recording race
// field that keeps what the race flow asks of it, over a scratch copy of the
// shipped tables in the game sandbox.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/ui_camera.h"
#include "game/audio/audio_manger.h"
#include "game/frontend/auto_gift_checker.h"
#include "game/frontend/public_scene_object.h"
#include "game/profile/player_data.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/raceflow/mission_board.h"
#include "game/raceflow/race_field.h"
#include "game/sceneflow/global_const.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/race_screen_templates.h"
#include "tests/support/game_sandbox.h"

namespace game::testing {

// Records every call; the cars are whatever the test puts in `cars`.
class RecordingField : public RaceField {
 public:
  RecordingField() { Instance = this; }
  ~RecordingField() override {
    if (Instance == this) Instance = nullptr;
  }

  void ShowStartAnim() override { Note("ShowStartAnim"); }
  void SetFinalRank() override {
    Note("SetFinalRank");
    if (GameData::Instance) GameData::Instance->SetRank(finalRank);
  }
  void Reborn() override { Note("Reborn"); }
  void PlayerWin() override { Note("PlayerWin"); }
  void PlayerFail() override { Note("PlayerFail"); }
  void StopPickups() override { Note("StopPickups"); }
  void ResetOncePerRaceFlags() override { Note("ResetOncePerRaceFlags"); }
  GameLevelModel gameLevelModel() const override { return mode; }
  float playerUseTime() const override { return useTime; }
  std::vector<Car> GetCarMoveSortList() const override { return cars; }
  void SetCarResult(const Car& car) override { results.push_back(car); }

  void Note(const std::string& call) { calls.push_back(call); }

  GameLevelModel mode = GameLevelModel::Rank;
  float useTime = 0.0f;
  int finalRank = 1;
  std::vector<Car> cars;
  std::vector<Car> results;
  std::vector<std::string> calls;
};

class RaceFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::Seed(11);
    GlobalConst::FirstIn = false;
    sandbox.UseCopyOfShippedAssets();
  }

  void WriteTable(const std::string& name, const std::string& header, const std::vector<std::string>& rows) {
    sandbox.WriteTable(name, header, rows);
  }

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

  static void Frames(int count) { engine::World::Instance().StepFrames(count); }
  // Whole frames until `seconds` of game time have passed, and one more: a
  // wait never ends in the frame it began.
  static void Seconds(float seconds) {
    Frames(static_cast<int>(seconds * engine::World::kDefaultTargetFrameRate + 0.5f) + 1);
  }
  static float Now() { return engine::World::Instance().Time(); }

  GameData* gameData = nullptr;
  GameController* controller = nullptr;
  MissionBoard* missions = nullptr;
  GameUIManager* screens = nullptr;
  engine::UICamera* uiCamera = nullptr;
  RecordingField field;
  test_support::GameSandbox sandbox;
};

}  // namespace game::testing
