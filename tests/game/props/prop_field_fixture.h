// A race field for the prop tests: the race field of the car tests (a round
// road, the player and four opponents built by the race scene's car builder,
// the car manager, the race screen) with the prop table, the hazard
// templates, the hit tips, the camera's blur and the race running.
#pragma once

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/audio/audio_manger.h"
#include "game/props/hazard_templates.h"
#include "game/props/prop_control.h"
#include "game/props/scene_particle_controller.h"
#include "game/race/camera_effect.h"
#include "game/race/car_camera_follow.h"
#include "game/raceflow/prop_tips.h"
#include "game/rewards/daily_mission_check_manager.h"
#include "tests/game/race/race_field_fixture.h"

namespace game::testing {

class PropFieldTest : public RaceFieldTest {
 protected:
  // The durations the tests give the race (seconds).
  static constexpr float kBuffTime = 3.0f;
  static constexpr float kStunTime = 1.5f;

  void SetUp() override {
    RaceFieldTest::SetUp();
    WriteTable("PropConfigData", "Id,AddCoin,SkillTime,VertigoTime,IconName,PropRate,NPCPropRate",
               PropRows());
    RegisterHazardTemplates();
    AudioManger::Instance()->ResetForTesting();
    DailyMissionCheckManager::Instance()->ResetForTesting();
    tips = MakePropTips();
    particles = Make<SceneParticleController>("SceneParticle");
    display->inkSprite = engine::GameObject::Create("inkSprite", display->GetGameObject());
    display->inkSprite->SetActive(false);
    display->lockGO = engine::GameObject::Create("lockGO", display->GetGameObject());
    engine::GameObject* cameraObject = engine::GameObject::Create("RaceCamera");
    cameraObject->AddComponent<engine::Camera>();
    blur = cameraObject->AddComponent<CameraEffect>();
    camera = cameraObject->AddComponent<CarCameraFollow>();
    // The player far ahead of the pack, the opponents apart from each other,
    // so that no two cars touch unless a test puts them together.
    MakeField({.playerStart = 600.0f, .opponentStarts = {100.0f, 200.0f, 300.0f, 400.0f}});
    SetDurations(kBuffTime, kStunTime);
    Race();
  }

  static std::vector<std::string> PropRows() {
    std::vector<std::string> rows;
    for (int id = 11; id <= 25; ++id) rows.push_back(fmt::format("{0},0,3,1.5,prop_{0},0,0", id));
    return rows;
  }

  void SetDurations(float buff, float stun) {
    for (float* time :
         {&gameData->SpeedUpTime, &gameData->SpeedAddTime, &gameData->ShieldTime, &gameData->ShapeTime,
          &gameData->MushroomTime, &gameData->FireBallTime, &gameData->GloveTime, &gameData->CuttleFishTime})
      *time = buff;
    for (float* time :
         {&gameData->MissileVertigoTime, &gameData->MushroomVertigoTime, &gameData->GlovesVertigoTime,
          &gameData->LightingVertigoTime, &gameData->SpeedUpLightingVertigoTime,
          &gameData->TurtleShellVertigoTime, &gameData->MineVertigoTime})
      *time = stun;
  }

  PropControl& PropsOf(CarMove& car) { return *car.propCon; }
  PropControl& PlayerProps() { return PropsOf(Player()); }
  PropControl& OpponentProps(size_t slot = 0) { return PropsOf(Car(slot + 1)); }

  // Whole frames; each runs the sequences once.
  static void Frames(int count) { engine::World::Instance().StepFrames(count); }
  // Enough whole frames for `seconds` of game time, one to spare for rounding.
  static int FramesFor(float seconds) {
    return static_cast<int>(std::ceil(seconds * engine::World::kDefaultTargetFrameRate)) + 1;
  }
  static void RunFor(float seconds) { Frames(FramesFor(seconds)); }
  // The frames until `done` holds, at most `limit` seconds; the seconds taken.
  static float SecondsUntil(const std::function<bool()>& done, float limit) {
    const double start = engine::World::Instance().TimeAsDouble();
    while (!done() && engine::World::Instance().TimeAsDouble() - start < limit) Frames(1);
    return static_cast<float>(engine::World::Instance().TimeAsDouble() - start);
  }

  static engine::Collider& ColliderOfCar(CarMove& car) {
    return *car.GetGameObject()->GetComponent<engine::BoxCollider>();
  }
  // The one-shot effects the race asked for, oldest first.
  std::vector<SceneParticleController::Request>& effects() { return particles->requests; }

  PropTips* tips = nullptr;
  SceneParticleController* particles = nullptr;
  CameraEffect* blur = nullptr;
  CarCameraFollow* camera = nullptr;
};

}  // namespace game::testing
