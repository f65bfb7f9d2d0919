// A race scene without cars for the race-flow tests: the race screens on a UI
// root with its camera, the counters, the controller and a stand-in race field
// that records what the race flow asks of it, over a scratch copy of the
// shipped tables.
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
#include "race_test_assets.h"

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
  RaceTime playerUseTime() const override { return useTime; }
  std::vector<Car> GetCarMoveSortList() const override { return cars; }
  void SetCarResult(const Car& car) override { results.push_back(car); }

  void Note(const std::string& call) { calls.push_back(call); }

  GameLevelModel mode = GameLevelModel::Rank;
  RaceTime useTime;
  int finalRank = 1;
  std::vector<Car> cars;
  std::vector<Car> results;
  std::vector<std::string> calls;
};

class RaceFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Instance().Reset();
    engine::Random::Seed(11);
    AudioManger::Instance()->ResetForTesting();
    GlobalConst::Reset();
    GlobalConst::FirstIn = false;
    AutoGiftChecker::dueGifts.clear();
    AutoGiftChecker::iEnterLevelSelectTimes = 0;
    assets.Create("mechakart_raceflow");
  }

  void TearDown() override {
    engine::World::Instance().Reset();
    AudioManger::Instance()->ResetForTesting();
    GlobalConst::Reset();
    assets.Remove();
  }

  void WriteTable(const std::string& name, const std::string& header, const std::vector<std::string>& rows) {
    assets.WriteTable(name, header, rows);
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
  RaceTestAssets assets;
};

}  // namespace game::testing
