// A small race world for the car tests: a round road, the race counters, the
// effect player and the camera, and cars built by the race scene's own car
// builder, a racing car with a hero's car model and its wheel effects on it.
#pragma once

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/pool.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "game/audio/audio_manger.h"
#include "game/props/prop_control.h"
#include "game/props/scene_particle_controller.h"
#include "game/race/car_camera_follow.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/race/car_particle_control.h"
#include "game/race/hero_templates.h"
#include "game/race/race_car_object.h"
#include "game/raceflow/game_data.h"
#include "game/track/road_path_manager.h"
#include "tests/game/race/round_road.h"
#include "tests/support/game_sandbox.h"

namespace game::testing {

class RaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterHeroTemplates();
    road = BuildRoundRoad();

    gameData = engine::GameObject::Create("GameData")->AddComponent<GameData>();
    gameData->SetIsPause(false);
    effects = engine::GameObject::Create("SceneParticle")->AddComponent<SceneParticleController>();
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    camera = cameraObject->AddComponent<CarCameraFollow>();
    camera->SpeedUpEffectGO = engine::GameObject::Create("SpeedLines", cameraObject);
    camera->SpeedUpEffectGO->SetActive(false);
  }

  // A fresh race world, for tests that play several cases each from the start.
  void Restart() {
    sandbox.Restart();
    SetUp();
  }

  // A racing car (or, with type NormalCar, a traffic car) built as the race
  // scene builds its cars and started on the road. A racing car carries the
  // car model of the first hero, with the wheel effects the car places on it.
  CarMove* MakeCar(const std::string& name, float xOffset, float startPosLen,
                   CarMove::CarType type = CarMove::CarType::OpponentCar, bool player = false) {
    engine::GameObject* object = CreateRaceCarObject(name, type, startPosLen);
    auto* car = object->GetComponent<CarMove>();
    car->isPlayer = player;
    car->xOffset = xOffset;
    if (type != CarMove::CarType::NormalCar) {
      engine::GameObject* model =
          engine::PoolManager::Pools("CharactersPool").Spawn(kHeroModelNames[0].car, &object->GetTransform());
      car->carTransform = model;
      object->GetComponent<PropControl>()->carTrans = model;
      object->GetComponent<CarParticleControl>()->PlaceWheelEffects();
    }
    car->StartRun();
    return car;
  }

  CarMove* MakePlayer(float xOffset, float startPosLen) {
    return MakeCar("Player", xOffset, startPosLen, CarMove::CarType::PlayerCar, true);
  }

  static engine::Collider& ColliderOf(CarMove& car) {
    return *car.GetGameObject()->GetComponent<engine::BoxCollider>();
  }

  // Physics steps of the car alone, without the rest of the frame.
  static void Steps(CarMove& car, int count) {
    for (int i = 0; i < count; ++i) car.FixedUpdate();
  }

  // Whole frames (timed sequences run once per frame).
  static void Frames(int count) { engine::World::Instance().StepFrames(count); }
  // Enough whole frames for `seconds` of game time to have passed: one to
  // spare for rounding, and one because an effect started before the first
  // frame counts that frame as no time at all.
  static int FramesFor(float seconds) {
    return static_cast<int>(std::ceil(seconds * engine::World::kDefaultTargetFrameRate)) + 2;
  }

  RoadPathManager* road = nullptr;
  GameData* gameData = nullptr;
  SceneParticleController* effects = nullptr;
  CarCameraFollow* camera = nullptr;
  test_support::GameSandbox sandbox;
};

}  // namespace game::testing
