/*
 * Runs a mine that is either lying or thrown, with one blast for both. OnEnable arms it as lying;
 * Launch turns that into flight, and FixedUpdate then steps it up and down relative to the
 * followed car until it meets the road. Explode strikes the cars in reach and recycles the mine.
 * isLying and isFlying are never both set.
 */
#include "game/props/mine_behaviour.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/audio/audio_manger.h"
#include "game/props/prop_control.h"
#include "game/props/scene_particle_controller.h"
#include "game/race/car_camera_follow.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/prop_tips.h"
#include "game/track/road_path_manager.h"

namespace game {

namespace {

constexpr float kShakeTime = 0.5f;
constexpr float kShakeValue = 1.0f;

}  // namespace

void MineBehaviour::OnEnable() {
  BehaviourBase::OnEnable();
  selfTrans = &GetTransform();
  // A reused mine would otherwise credit its blast to its former user. Because of this reset, a
  // launcher must set the user after the mine is enabled.
  selfPropControl = nullptr;
  targetCarMove = nullptr;
  isFlying = false;
  isFlyingUp = false;
  isLying = true;
  ShowModel(true);
}

void MineBehaviour::OnTriggerEnter(engine::Collider& other) {
  // A thrown mine ignores contacts, so it cannot go off against its user's car on the way up.
  if (isLying && RaceCarOf(other)) Explode();
}

void MineBehaviour::Launch(float pathLen, float offset, CarMove* targetCar) {
  isLying = false;
  selfTrans = &GetTransform();
  xOffset = offset;
  moveLen = pathLen;
  targetCarMove = targetCar;
  isFlying = true;
  isFlyingUp = true;
  // The top is relative to the launch height: thrown from y = 2, the mine peaks at 52 and its
  // model vanishes from 37 up.
  maxHeight = selfTrans->Position().y + kRiseHeight;
  ShowModel(true);
}

void MineBehaviour::FixedUpdate() {
  if (!isFlying) return;
  if (const GameData* data = GameData::Instance; data && data->IsPause()) return;
  const CarMove* car = targetCarMove.Get();
  if (!car || !RoadPathManager::Instance) return;
  const float dt = engine::World::Instance().DeltaTime();
  if (isFlyingUp) {
    StepUp(*car, dt);
  } else {
    StepDown(*car, dt);
  }
}

// Re-reads the car's distance on each step to stay level with it, while xOffset stays as launched.
// At 100 units a second the rise of 50 takes about half a second.
void MineBehaviour::StepUp(const CarMove& car, float dt) {
  moveLen = car.moveLen;
  targetPos = RoadPathManager::Instance->GetPointByLen(moveLen, xOffset);
  const float height = selfTrans->Position().y + upSpeed * dt;
  selfTrans->SetPosition({targetPos.x, height, targetPos.z});
  if (height >= maxHeight - kHiddenBand) ShowModel(false);
  if (height >= maxHeight) isFlyingUp = false;
}

// The landing point moves with the car, 50 ahead of where it is now. The jump forward from above
// the car happens near the top, while the model is hidden.
void MineBehaviour::StepDown(const CarMove& car, float dt) {
  moveLen = car.moveLen + kLandAhead;
  targetPos = RoadPathManager::Instance->GetPointByLen(moveLen, xOffset);
  roadHeight = targetPos.y;
  const float height = selfTrans->Position().y - upSpeed * dt;
  // The clamp keeps an overshooting step on the surface: with the road at 0, a height of -1.2 is
  // placed at 0, and the blast starts there.
  selfTrans->SetPosition({targetPos.x, std::fmax(height, roadHeight), targetPos.z});
  if (height <= maxHeight - kHiddenBand) ShowModel(true);
  if (height <= roadHeight) Explode();
}

void MineBehaviour::Explode() {
  // Both flags drop first, so a contact raised during the blast cannot set the mine off again.
  isFlying = false;
  isLying = false;
  const engine::Vector3 here = selfTrans->Position();
  if (SceneParticleController* effects = SceneParticleController::Instance)
    effects->PlayParticle(kExplosionEffect, here + engine::Vector3::Up() * kEffectLift, nullptr, 0.0f);
  const PropControl* user = selfPropControl.Get();
  const CarMove* userCar = user ? user->carMove.Get() : nullptr;
  const CarManager* cars = CarManager::Instance;
  const CarMove* player = cars ? cars->playerCarMove.Get() : nullptr;
  // The shake needs the player from 0 to just under 45 ahead of the user along the road, and the
  // blast within 50 of the user's car. A mine with no user shakes nothing.
  if (userCar && player) {
    const float ahead = player->moveLen - userCar->moveLen;
    const float reach = (here - userCar->GetTransform().Position()).Magnitude();
    if (ahead >= 0.0f && ahead < kShakeAhead && reach < kShakeReach)
      if (CarCameraFollow* camera = CarCameraFollow::Instance) camera->ActiveShake(kShakeTime, kShakeValue);
  }
  for (engine::Collider* collider : engine::Physics::OverlapSphere(here, effectRadius)) {
    if (PropControl* car = RaceCarOf(*collider)) {
      propControl = car;
      // The user is null for a mine that was never launched, so MineHit has to accept null.
      car->MineHit(selfPropControl.Get());
      if (IsPlayerUser())
        if (PropTips* tips = PropTips::Instance) tips->ShowHit(PropType::Mine);
    } else if (CarMove* traffic = TrafficCarOf(*collider)) {
      normalCar = traffic;
      KnockAwayTrafficCar(*traffic);
    }
  }
  if (IsPlayerUser()) AudioManger::Instance()->PlaySound(SoundName::MissileExplode);
  Recycle();
}

void MineBehaviour::ShowModel(bool show) {
  if (engine::GameObject* model = GetGameObject()->FindChild(kModelName)) model->SetActive(show);
}

}  // namespace game
