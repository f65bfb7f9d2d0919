// The race field at speed: the player and four opponents racing on a round
// road with the car manager's rule check, the opponent-behind tip, the
// catch-up rule, the opponents' forward probes and the chase camera.
//   BM_FieldFixedStep: one physics step of every race component of the field.
//   BM_FieldFrame:     one whole 50 fps frame (that step plus the physics
//                      engine's step, animators, particles and tweens).
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/props/drop_item_manage.h"
#include "game/race/car_camera_follow.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/race/car_particle_control.h"
#include "game/race/hero_templates.h"
#include "game/race/opponenet_car_control.h"
#include "game/race/player_car_control.h"
#include "game/race/player_wheels_rotation.h"
#include "game/race/race_car_object.h"
#include "game/race/race_layers.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_player_ui_controllor.h"
#include "game/raceflow/mission_board.h"
#include "game/track/road_path_manager.h"

namespace {

using namespace game;

// A racing field, set up and running, on level 1 of the shipped tables.
struct Field {
  // Builds the scene by hand in a fixed order: clear the world, lay the road, create the race's
  // managers and cars, run one frame, unpause, warm up, and only then collect the components to
  // step.
  Field() {
    engine::SetLogToStderr(false);
    engine::SetAssetsRoot(MECHAKART_SOURCE_ASSETS);
    engine::World::Instance().Reset();
    // A fixed seed gives each set-up the same random draws, so timings compare like with like.
    engine::Random::Seed(11);
    DefineRaceLayers();
    RegisterHeroTemplates();

    engine::GameObject* roadObject = engine::GameObject::Create("Road");
    // Switched off because the points are filled in here, not read from the tables.
    roadObject->SetActive(false);
    auto* road = roadObject->AddComponent<RoadPathManager>();
    constexpr int kSamples = 4000;
    // Runs to kSamples inclusive, giving 4001 points. The modulo turns the last index, 4000, back
    // to 0, so the final point equals the first exactly and the loop closes without a rounding
    // gap. Neighbouring points lie about 1.57 apart on a circle of radius 1000.
    for (int i = 0; i <= kSamples; ++i) {
      const float angle = 2.0f * engine::kPi * static_cast<float>(i % kSamples) / kSamples;
      road->smoothPointList.emplace_back(1000.0f * std::sin(angle), 0.0f, 1000.0f * std::cos(angle));
    }
    // Needs the complete point list, so it follows the loop.
    road->CalPahtLen();
    RoadPathManager::Instance = road;

    gameData = engine::GameObject::Create("GameData")->AddComponent<GameData>();
    engine::GameObject::Create("GameController")->AddComponent<GameController>();
    engine::GameObject::Create("MissionBoard")->AddComponent<MissionBoard>();
    engine::GameObject::Create("DropItemManage")->AddComponent<DropItemManage>();
    auto* display = engine::GameObject::Create("GamePlayerUI")->AddComponent<GamePlayerUIControllor>();
    display->opponentTipsGO = engine::GameObject::Create("OpponentTips");

    engine::GameObject* player = CreateRaceCarObject("PlayerCar", CarMove::CarType::PlayerCar, 40.0f);
    auto* camera = engine::GameObject::Create("RaceCamera")->AddComponent<CarCameraFollow>();
    camera->isStartRun = true;

    manager = engine::GameObject::Create("CarManager")->AddComponent<CarManager>();
    manager->isTest = true;
    manager->curLevel = 1;
    manager->playerCarID = 101;
    // One id for each of the four opponent objects added below.
    manager->opponnetCarIDList = {201, 301, 401, 501};
    manager->playerCarTrans = player;
    for (int slot = 0; slot < 4; ++slot) {
      // The last argument comes to 0, 10, 20 and 30 for the four slots, against 40 for the player.
      manager->opponentCarTrans.emplace_back(CreateRaceCarObject(
          "OpponentCar" + std::to_string(slot), CarMove::CarType::OpponentCar, 10.0f * slot));
    }
    // Gives the manager a frame with its fields filled in before totalPathLen is overwritten, so
    // nothing this frame stores there can replace the huge length.
    engine::World::Instance().StepFrame(engine::World::kDefaultFixedDeltaTime);
    // Nobody ever crosses the line, so the rule check keeps walking the field.
    manager->totalPathLen = 1e9f;
    gameData->SetIsPause(false);
    // Two simulated seconds at 50 frames a second, which keeps the first moments after the unpause
    // out of the measurement.
    for (int i = 0; i < 100; ++i) engine::World::Instance().StepFrame(engine::World::kDefaultFixedDeltaTime);

    // The raw pointers kept here stay usable only while the world holds these objects, that is
    // until the destructor's Reset.
    for (engine::Component* component : engine::GameObject::FindObjectsOfType<engine::Component>()) {
      if (dynamic_cast<CarMove*>(component) || dynamic_cast<OpponenetCarControl*>(component) ||
          dynamic_cast<PlayerCarControl*>(component) || dynamic_cast<PlayerWheelsRotation*>(component) ||
          dynamic_cast<CarCameraFollow*>(component) || dynamic_cast<CarManager*>(component)) {
        stepped.push_back(component);
      }
    }
  }
  // The road's Instance was set by hand, so it is cleared by hand once Reset has emptied the
  // world.
  ~Field() {
    engine::World::Instance().Reset();
    RoadPathManager::Instance = nullptr;
  }

  GameData* gameData = nullptr;
  CarManager* manager = nullptr;
  std::vector<engine::Component*> stepped;
};

void BM_FieldFixedStep(benchmark::State& state) {
  Field field;
  // Calls FixedUpdate directly and never steps the world, so the physics engine, animators,
  // particles and tweens stay out of this figure.
  for (auto _ : state) {
    for (engine::Component* component : field.stepped) component->FixedUpdate();
  }
  state.counters["components"] = static_cast<double>(field.stepped.size());
  state.counters["cars"] = static_cast<double>(field.manager->carMoveList.size());
}
BENCHMARK(BM_FieldFixedStep);

void BM_FieldFrame(benchmark::State& state) {
  // Set-up and warm-up happen before the timed loop, and again each time the library calls this
  // function.
  Field field;
  for (auto _ : state) engine::World::Instance().StepFrame(engine::World::kDefaultFixedDeltaTime);
  state.counters["cars"] = static_cast<double>(field.manager->carMoveList.size());
}
BENCHMARK(BM_FieldFrame);

}  // namespace

BENCHMARK_MAIN();
