// CarMove's contacts with other cars and its timed status effects.
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/audio/audio_manger.h"
#include "game/props/normal_car_item.h"
#include "game/props/prop_control.h"
#include "game/props/scene_particle_controller.h"
#include "game/race/car_camera_follow.h"
#include "game/race/car_move.h"
#include "game/race/car_particle_control.h"
#include "game/raceflow/game_data.h"

namespace game {

namespace {

constexpr char kCarTag[] = "ItemCar";
constexpr char kExplosionEffect[] = "explosion";

// A car at most this far ahead counts as beside (or behind) rather than rammed.
constexpr float kSideContactLead = 1.0f;
constexpr float kSidePush = 2.0f;
constexpr float kInvinciblePush = 3.3f;
constexpr float kRearEndPush = 2.0f;
constexpr float kRearEndShove = 20.0f;
constexpr float kRearEndKeptSpeed = 0.6f;
constexpr float kRamKeptSpeed = 0.8f;
// |speed - maxSpeed| below this is full speed.
constexpr float kFullSpeedTolerance = 0.1f;
constexpr float kSideEffectReach = 1.8f;
constexpr float kFrontEffectReach = 3.0f;

constexpr float kKnockMass = 100.0f;
constexpr float kKnockBlast = 30.0f;
constexpr float kKnockBlastRadius = 2.0f;
constexpr float kKnockBlastLift = 3.0f;
constexpr float kKnockThrow = 70.0f;
constexpr float kKnockFlightTime = 2.0f;
// A knocked-away car this far above its start is out of sight.
constexpr float kKnockMaxRise = 40.0f;

constexpr float kFlipTime = 0.4f;
constexpr float kFlipStepDeg = 15.0f;
constexpr float kPlayerFlipLift = 5.0f;
constexpr float kOtherFlipLift = 8.0f;
constexpr float kShakeTime = 0.5f;
constexpr float kShakeAmplitude = 1.0f;

constexpr float kSlipTime = 0.2f;
constexpr float kSlipStepDeg = 30.0f;

constexpr float kLightingEffectTime = 2.0f;
constexpr float kVertigoEffectTime = 1.5f;

float FrameTime() {
  return engine::World::Instance().DeltaTime();
}

void PlaySound(SoundName sound) {
  AudioManger::Instance()->PlaySound(sound);
}

}  // namespace

void CarMove::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* object = other.GetGameObject();
  if (!object->CompareTag(kCarTag)) return;
  CarMove* car = object->GetComponent<CarMove>();
  if (!car || car == this) return;
  otherCar = car;
  if (!isRunning) return;
  // A traffic car already knocked away is out of the race: touching it again
  // while it flies must not knock it (and pay its coins) twice.
  if (car->carType == CarType::NormalCar && !car->isRunning) return;
  HitCar(*car);
}

void CarMove::HitCar(CarMove& other) {
  const engine::Transform& self = *selfTrans;
  if (other.moveLen - moveLen <= kSideContactLead) {
    // Beside the other car, or hit by it from behind: slide away from it.
    const float push = other.IsInvincible() ? kInvinciblePush : kSidePush;
    if (xOffset > other.xOffset) {
      ChangeOffsetTo(xOffset + push, true);
      PlayExplosionAt(self.Position() + self.Right() * kSideEffectReach + self.Up());
    } else if (xOffset < other.xOffset) {
      ChangeOffsetTo(xOffset - push, true);
      PlayExplosionAt(self.Position() - self.Right() * kSideEffectReach + self.Up());
    }
    return;
  }

  // This car ran into the other from behind.
  const bool trafficCar = other.carType == CarType::NormalCar;
  if (trafficCar && IsInvincible()) {
    KnockAwayTrafficCar(other);
  } else if (trafficCar && std::fabs(speed - maxSpeed) < kFullSpeedTolerance) {
    KnockAwayTrafficCar(other);
    speed *= kRamKeptSpeed;
  } else {
    other.speed += kRearEndShove;
    if (!IsInvincible()) speed = other.speed * kRearEndKeptSpeed;
    ChangeOffsetTo(xOffset < other.xOffset ? xOffset - kRearEndPush : xOffset + kRearEndPush, true);
    if (isPlayer) {
      if (GameData* gameData = GameData::Instance) gameData->SetCrashCount(gameData->crashCount() + 1);
    }
    if (isPlayer || other.isPlayer) PlaySound(SoundName::CarCrash);
  }
  PlayExplosionAt(self.Position() + self.Forward() * kFrontEffectReach + self.Up());
}

void CarMove::KnockAwayTrafficCar(CarMove& other) {
  PropControl* props = propCon.Get();
  if (props && other.isRunning) ++props->stats.trafficKnockedAway;
  other.ExplodeCar();
  if (!isPlayer) return;
  PlaySound(SoundName::CarCrashFly);
  if (GameData* gameData = GameData::Instance) gameData->SetCrashCarCount(gameData->crashCarCount() + 1);
  if (auto* coins = other.GetComponent<NormalCarItem>()) coins->AddCoinByID();
}

void CarMove::PlayExplosionAt(engine::Vector3 position) {
  if (SceneParticleController* effects = SceneParticleController::Instance) {
    effects->PlayParticle(kExplosionEffect, position, selfTrans, 0.0f);
  }
}

void CarMove::ResumeAfterEffect() {
  // Effects overlap freely; the car moves again only when the last one is over.
  if (!isCarExplode && !isSliping && !isLighting) isRunning = true;
}

void CarMove::ExplodeCar() {
  isRunning = false;
  engine::Rigidbody* body = rigidBody.Get();
  if (!body) body = GetComponent<engine::Rigidbody>();
  if (body) {
    body->SetUseGravity(true);
    body->SetMass(kKnockMass);
    body->SetKinematic(false);
    const engine::Transform& self = GetTransform();
    const engine::Vector3 forward = self.Forward();
    body->AddExplosionForce(kKnockBlast, self.Position() + forward, kKnockBlastRadius, kKnockBlastLift,
                            engine::ForceMode::VelocityChange);
    body->AddForce(forward * kKnockThrow, engine::ForceMode::VelocityChange);
  }
  StartSequence("ExplodeCar", ExplodeCarFlight());
}

engine::Sequence CarMove::ExplodeCarFlight() {
  // The sequence runs only on an active object, whose transform is known by now.
  const float startHeight = selfTrans->Position().y;
  float timeLeft = kKnockFlightTime;
  for (;;) {
    if (timeLeft <= 0.0f) {
      if (engine::Rigidbody* body = rigidBody.Get()) {
        body->SetKinematic(true);
        body->SetUseGravity(false);
      }
      GetGameObject()->SetActive(false);
      co_return;
    }
    const float height = selfTrans->Position().y;
    if (height < startHeight || height > startHeight + kKnockMaxRise) {
      // Landed or out of sight: it just goes, still falling.
      GetGameObject()->SetActive(false);
      co_return;
    }
    timeLeft -= FrameTime();
    co_await engine::WaitForNextFrame();
  }
}

void CarMove::CarExplode() {
  if (!GetGameObject()->ActiveInHierarchy()) return;
  speed = 0.0f;
  origPos = selfTrans->Position();
  origVec = selfTrans->Forward();
  isCarExplode = true;
  isRunning = false;
  StartSequence("CarExplode", CarExplodeFlip());
  if (CarParticleControl* particles = carParticleCon.Get()) {
    particles->HideSpark();
    particles->HideTrace();
  }
  if (isPlayer) {
    if (CarCameraFollow* camera = CarCameraFollow::Instance) camera->ActiveShake(kShakeTime, kShakeAmplitude);
  }
}

engine::Sequence CarMove::CarExplodeFlip() {
  const float lift = isPlayer ? kPlayerFlipLift : kOtherFlipLift;
  selfTrans->SetPosition(selfTrans->Position() + engine::Vector3(0.0f, lift, 0.0f));
  float timeLeft = kFlipTime;
  while (timeLeft > 0.0f) {
    selfTrans->Rotate(selfTrans->Right(), kFlipStepDeg, engine::Space::World);
    timeLeft -= FrameTime();
    co_await engine::WaitForNextFrame();
  }
  selfTrans->SetPosition(origPos);
  selfTrans->SetRotation(engine::Quaternion::LookRotation(origVec, engine::Vector3::Up()));
  isCarExplode = false;
  ResumeAfterEffect();
}

void CarMove::CarSlip() {
  if (!GetGameObject()->ActiveInHierarchy()) return;
  isRunning = false;
  speed = 0.0f;
  isSliping = true;
  StartSequence("CarSlip", CarSlipSpin());
  if (CarParticleControl* particles = carParticleCon.Get()) {
    particles->HideSpark();
    particles->HideTrace();
  }
}

engine::Sequence CarMove::CarSlipSpin() {
  // The visible model spins; the car object stays on its line.
  float timeLeft = kSlipTime;
  while (timeLeft > 0.0f) {
    if (engine::GameObject* model = propCon ? propCon->carTrans.Get() : nullptr) {
      model->GetTransform().Rotate(engine::Vector3::Up(), kSlipStepDeg, engine::Space::World);
    }
    timeLeft -= FrameTime();
    co_await engine::WaitForNextFrame();
  }
  if (engine::GameObject* model = propCon ? propCon->carTrans.Get() : nullptr) {
    model->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
  }
  isSliping = false;
  ResumeAfterEffect();
}

void CarMove::CarLighting(float skillTime) {
  if (!GetGameObject()->ActiveInHierarchy()) return;
  if (CarParticleControl* particles = carParticleCon.Get()) {
    particles->PlayParticle(CarParticleType::Lighting, true, kLightingEffectTime);
  }
  CarVertigo(skillTime);
}

void CarMove::CarVertigo(float skillTime) {
  // A hidden car cannot run the countdown, and a stun that never ends would
  // keep the car stopped for good once it is shown again.
  if (!GetGameObject()->ActiveInHierarchy()) return;
  if (isPlayer) PlaySound(SoundName::Stun);
  speed = 0.0f;
  vertigoTime = skillTime;
  isRunning = false;
  isLighting = true;
  if (CarParticleControl* particles = carParticleCon.Get()) {
    particles->PlayParticle(CarParticleType::Vertigo, true, kVertigoEffectTime);
  }
  StartSequence("CarVertigo", CarVertigoCountdown());
}

engine::Sequence CarMove::CarVertigoCountdown() {
  for (;;) {
    if (vertigoTime <= 0.0f) {
      isLighting = false;
      ResumeAfterEffect();
      co_return;
    }
    vertigoTime -= FrameTime();
    co_await engine::WaitForNextFrame();
  }
}

}  // namespace game
