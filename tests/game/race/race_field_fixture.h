// A race field for the car manager, driver, camera and animation tests: a
// round road, the race screens and counters, a player car object and the four
// opponent car objects built the way the race scene builds them, and small
// design tables of our own (written to the sandbox's assets folder) so that
// lap counts, time limits and opponents are exactly what a test says.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/game_object.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/props/drop_item_manage.h"
#include "game/props/prop_control.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/race/car_particle_control.h"
#include "game/race/hero_templates.h"
#include "game/race/opponenet_car_control.h"
#include "game/race/player_car_control.h"
#include "game/race/race_car_object.h"
#include "game/race/race_layers.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_player_ui_controllor.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/raceflow/mission_board.h"
#include "game/raceflow/prop_tips.h"
#include "game/track/road_path_manager.h"
#include "tests/game/race/round_road.h"
#include "tests/support/game_sandbox.h"

namespace game::testing {

// Levels of the scratch level table.
enum TestLevel : int {
  kRankLevel = 1,       // Rank, 3 laps
  kDualMeetLevel = 2,   // DualMeet, 1 lap, opponents 301 and 402
  kWeedoutLevel = 3,    // Weedout, 30 s between eliminations
  kLimitTimeLevel = 4,  // LimitTime, 60 s, 1 lap
  kOneLapLevel = 5,     // Rank, 1 lap
  kBadModeLevel = 6,    // a mode name that is no mode
};

class RaceFieldTest : public ::testing::Test {
 protected:
  // A circle this big is nearly straight over a car's length.
  static constexpr float kRoadRadius = 1000.0f;
  static constexpr int kRoadSamples = 4000;
  // The endless track's clock in the scratch table.
  static constexpr float kInitTime = 60.0f;
  static constexpr float kReduceTime = 5.0f;
  static constexpr float kMinTime = 30.0f;

  void SetUp() override {
    engine::Random::Seed(7);
    sandbox.UseEmptyAssets();
    WriteTables();
    DefineRaceLayers();
    RegisterHeroTemplates();

    road = BuildRoundRoad(kRoadRadius, kRoadSamples);
    road->wujinPathId = 1;
    gameData = Make<GameData>("GameData");
    controller = Make<GameController>("GameController");
    missions = Make<MissionBoard>("MissionBoard");
    labels = Make<DropItemManage>("DropItemManage");
    screens = Make<GameUIManager>("GameUIManager");
    display = Make<GamePlayerUIControllor>("GamePlayerUI");
    display->opponentTipsGO = engine::GameObject::Create("OpponentTips", display->GetGameObject());
    display->ShieldItemData = MakeButton("Shield");
    display->SpeedUpItemData = MakeButton("SpeedUp");
    display->FlyBombItemData = MakeButton("FlyBomb");
    display->propIconSprite =
        engine::GameObject::Create("PropIcon", display->GetGameObject())->AddComponent<engine::UISprite>();
  }

  // A fresh race scene, for tests that try several races in a row.
  void Restart() {
    sandbox.Restart();
    SetUp();
  }

  // ---- the field

  struct FieldOptions {
    GameLevelModel mode = GameLevelModel::Rank;
    int level = kRankLevel;
    int playerId = 101;
    std::vector<int> opponents = {201, 301, 401, 501};
    // Start distances of the player and of the four opponent car objects.
    float playerStart = 0.0f;
    std::array<float, 4> opponentStarts = {0.0f, 0.0f, 0.0f, 0.0f};
  };

  // Builds the car objects and the car manager and runs the race set-up (the
  // first frame) with the race paused, so no car has moved yet.
  CarManager* MakeField(const FieldOptions& options) {
    return MakeField(options, [](CarManager&) {});
  }

  CarManager* MakeField(const FieldOptions& options, const std::function<void(CarManager&)>& configure) {
    opponentObjects.clear();
    engine::GameObject* player = MakeCarObject("PlayerCar", CarMove::CarType::PlayerCar, options.playerStart);
    for (size_t slot = 0; slot < 4; ++slot) {
      opponentObjects.push_back(MakeCarObject(fmt::format("OpponentCar{}", slot),
                                              CarMove::CarType::OpponentCar, options.opponentStarts[slot]));
    }
    manager = Make<CarManager>("CarManager");
    manager->isTest = true;
    manager->gameLevelModel = options.mode;
    manager->curLevel = options.level;
    manager->playerCarID = options.playerId;
    manager->opponnetCarIDList = options.opponents;
    manager->playerCarTrans = player;
    for (engine::GameObject* object : opponentObjects) manager->opponentCarTrans.emplace_back(object);
    configure(*manager);
    engine::World::Instance().StepFrame();
    return manager;
  }

  CarMove& Player() { return *manager->carMoveList.front(); }
  CarMove& Car(size_t index) { return *manager->carMoveList.at(index); }
  static CarMove& MoveOf(engine::GameObject* object) { return *object->GetComponent<CarMove>(); }

  // Runs the race, not only the set-up: the world's frames step the cars too.
  void Race() { gameData->SetIsPause(false); }
  // One physics step of the car manager alone, with the cars where the test put them.
  void ManagerStep() {
    gameData->SetIsPause(false);
    manager->FixedUpdate();
  }
  void ManagerSteps(int count) {
    for (int i = 0; i < count; ++i) ManagerStep();
  }
  // Manager steps until the race clock passes `seconds`.
  void RunClockTo(float seconds) {
    while (manager->playerUseTime.Seconds() < seconds && !manager->isFinish) ManagerStep();
  }

  float PathLen() const { return road->pathLen; }

  // ---- tables

  // Rows after the header, cells separated by commas; lines end with CR LF as shipped.
  void WriteTable(const std::string& name, const std::string& header, const std::vector<std::string>& rows) {
    sandbox.WriteTable(name, header, rows);
  }

  GameData* gameData = nullptr;
  GameController* controller = nullptr;
  MissionBoard* missions = nullptr;
  DropItemManage* labels = nullptr;
  GameUIManager* screens = nullptr;
  GamePlayerUIControllor* display = nullptr;
  RoadPathManager* road = nullptr;
  CarManager* manager = nullptr;
  std::vector<engine::GameObject*> opponentObjects;

  template <typename T>
  static T* Make(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }

  UIItemData* MakeButton(const std::string& name) {
    auto* button = engine::GameObject::Create(name, display->GetGameObject())->AddComponent<UIItemData>();
    button->skillTime = kButtonSweepTime;
    return button;
  }

  // The prop tips with their two panels and icons, as the race screen has them.
  static PropTips* MakePropTips() {
    auto* tips = Make<PropTips>("PropTips");
    engine::GameObject& root = *tips->GetGameObject();
    tips->typeHit = engine::GameObject::Create("TypeHit", &root);
    tips->typeBeHit = engine::GameObject::Create("TypeBeHit", &root);
    tips->hitSprite = tips->typeHit->AddComponent<engine::UISprite>();
    tips->beHitSprite = tips->typeBeHit->AddComponent<engine::UISprite>();
    return tips;
  }

  // The sweep of the HUD's stock-item buttons, in seconds.
  static constexpr float kButtonSweepTime = 5.0f;

  // A race car object as the scene configures it, before any hero model is on it.
  static engine::GameObject* MakeCarObject(const std::string& name, CarMove::CarType type,
                                           float startPosLen) {
    return CreateRaceCarObject(name, type, startPosLen);
  }

  void WriteTables();

  test_support::GameSandbox sandbox;
};

inline void RaceFieldTest::WriteTables() {
  std::vector<std::string> heroes;
  for (int type = 1; type <= 5; ++type) {
    for (int level = 1; level <= 5; ++level) {
      heroes.push_back(fmt::format(
          "{0}{1:02},Hero{0},Hero{0}Car,Hero{0}Mecha,HeroIcon{0},40,0.2,38,0.2,ChangeVoice{0}", type, level));
    }
  }
  WriteTable("ModelData",
             "Id,Name,PrefabName,MechaPrefabName,PlayerIcon,RunSpeed,Acceleration,OppRunSpeed,OppAccleration,"
             "ChangeSound",
             heroes);
  WriteTable(
      "GameLevelData",
      "Id,Note,Content,UseTime,CircleCount,OpponentList,GameLevelModel,SceneType,RoadModelName,RoadPointID",
      {"1,,1,0,3,201|301|401|501,Rank,City,Road1,1", "2,,1,0,1,301|402,DualMeet,City,Road1,1",
       "3,,1,30,1,201|301|401|501,Weedout,City,Road1,1", "4,,1,60,1,201|301,LimitTime,City,Road1,1",
       "5,,1,0,1,201|301|401|501,Rank,City,Road1,1", "6,,1,0,1,201,Sprint,City,Road1,1"});
  WriteTable("LevelData", "Id,AheadDis,LastDis",
             {"1,120,220", "2,120,220", "3,120,220", "4,120,220", "5,120,220", "6,120,220"});
  WriteTable("WuJingScenepathData", "Id,SceneName,PathModelName,PathId,InitTime,ReduceTime,MinTime",
             {fmt::format("1,City,Road1,1,{},{},{}", kInitTime, kReduceTime, kMinTime)});
  // The profile starts from the shipped defaults.
  const auto defaults =
      engine::ReadFileBytes(std::filesystem::path(MECHAKART_SOURCE_ASSETS) / "Data" / "PlayerData.json");
  ASSERT_TRUE(defaults.has_value());
  engine::WriteFileAtomic(engine::AssetsRoot() / "Data" / "PlayerData.json", *defaults);
}

}  // namespace game::testing
