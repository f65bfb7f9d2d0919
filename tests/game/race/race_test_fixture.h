// A small race world for the car tests: a round road, the race counters, the
// effect player and the camera, and cars built the way the race scene builds
// them (trigger box, kinematic body, prop and particle controllers).
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/audio/audio_manger.h"
#include "game/props/prop_control.h"
#include "game/props/scene_particle_controller.h"
#include "game/race/car_camera_follow.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/race/car_particle_control.h"
#include "game/raceflow/game_data.h"
#include "game/track/road_path_manager.h"
#include "tests/game/race/round_road.h"

namespace game::testing {

class RaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Instance().Reset();
    AudioManger::Instance()->ResetForTesting();

    road = BuildRoundRoad();

    gameData = engine::GameObject::Create("GameData")->AddComponent<GameData>();
    gameData->SetIsPause(false);
    effects = engine::GameObject::Create("SceneParticle")->AddComponent<SceneParticleController>();
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    camera = cameraObject->AddComponent<CarCameraFollow>();
    camera->SpeedUpEffectGO = engine::GameObject::Create("SpeedLines", cameraObject);
    camera->SpeedUpEffectGO->SetActive(false);
  }

  void TearDown() override {
    engine::World::Instance().Reset();
    RoadPathManager::Instance = nullptr;
    AudioManger::Instance()->ResetForTesting();
  }

  // A racing car (or, with type NormalCar, a traffic car) started on the road.
  CarMove* MakeCar(const std::string& name, float xOffset, float startPosLen,
                   CarMove::CarType type = CarMove::CarType::OpponentCar, bool player = false) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetTag("ItemCar");
    object->AddComponent<engine::BoxCollider>(engine::Vector3::Zero(), engine::Vector3(2.0f, 1.5f, 4.0f));
    object->AddComponent<engine::Rigidbody>();
    if (type != CarMove::CarType::NormalCar) {
      auto* props = object->AddComponent<PropControl>();
      props->isPlayer = player;
      props->carTrans = engine::GameObject::Create(name + "Model", object);
      auto* particles = object->AddComponent<CarParticleControl>();
      for (int i = 0; i < 4; ++i) {
        particles->sparkList.push_back(Hidden(engine::GameObject::Create("Spark", object)));
        particles->traceList.push_back(Hidden(engine::GameObject::Create("Trace", object)));
      }
    }
    auto* car = object->AddComponent<CarMove>();
    car->carType = type;
    car->isPlayer = player;
    car->xOffset = xOffset;
    car->startPosLen = startPosLen;
    car->StartRun();
    return car;
  }

  CarMove* MakePlayer(float xOffset, float startPosLen) {
    return MakeCar("Player", xOffset, startPosLen, CarMove::CarType::PlayerCar, true);
  }

  static engine::Collider& ColliderOf(CarMove& car) {
    return *car.GetGameObject()->GetComponent<engine::BoxCollider>();
  }

  static engine::GameObject* Hidden(engine::GameObject* object) {
    object->SetActive(false);
    return object;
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
};

}  // namespace game::testing
