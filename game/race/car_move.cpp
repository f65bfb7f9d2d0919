#include "game/race/car_move.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/debug_draw.h"
#include "game/audio/audio_manger.h"
#include "game/data/model_data.h"
#include "game/props/prop_control.h"
#include "game/race/car_camera_follow.h"
#include "game/race/car_manager.h"
#include "game/race/car_particle_control.h"
#include "game/raceflow/game_data.h"
#include "game/track/road_path_manager.h"

namespace game {

namespace {

// The nose looks this far along the road; it smooths the heading through bends.
constexpr float kLookAheadLen = 25.0f;
// The start placement looks only a little ahead, at the car's own offset.
constexpr float kStartLookLen = 2.0f;
// Steering stops this far inside the offset bounds.
constexpr float kSteerMargin = 0.5f;
constexpr float kMaxWheelAngle = 45.0f;
constexpr float kWheelSteerStep = 5.0f;
constexpr float kWheelReturnStep = 3.0f;
constexpr float kOffsetOvershoot = 0.04f;
// Below this car speed a lane change is capped at the slow lateral speed.
constexpr float kFastLaneChangeSpeed = 45.0f;
constexpr float kSparkAngle = 15.0f;
// Skid traces show this close to the full drift angle.
constexpr float kTraceAngleMargin = 10.0f;
constexpr float kDebugRayLen = 10.0f;

void FaceAll(const std::vector<engine::Ref<engine::GameObject>>& objects, engine::Vector3 direction) {
  if (objects.empty()) return;
  const engine::Quaternion rotation = engine::Quaternion::LookRotation(direction, engine::Vector3::Up());
  for (const auto& object : objects) {
    if (engine::GameObject* live = object.Get()) live->GetTransform().SetRotation(rotation);
  }
}

// `look` turned yawDeg further to the right about the world up axis.
engine::Quaternion LookWithYaw(engine::Quaternion look, float yawDeg) {
  return engine::Quaternion::AngleAxis(yawDeg, engine::Vector3::Up()) * look;
}

}  // namespace

RaceTime FixedStepTime() {
  static bool known = false;
  static float step = 0.0f;
  static RaceTime time;
  const float dt = engine::World::Instance().FixedDeltaTime();
  if (!known || dt != step) {
    known = true;
    step = dt;
    time = RaceTime::FromSeconds(dt);
  }
  return time;
}

void CarMove::Awake() {
  selfTrans = &GetTransform();
}

void CarMove::SetDataById(int id) {
  const ModelData& heroes = ModelData::Instance();
  // Both cells are read before anything changes, so a bad row leaves the car as it was.
  const float runSpeed = isPlayer ? heroes.GetRunSpeed(id) : heroes.GetOppRunSpeed(id);
  const float accel = isPlayer ? heroes.GetAcceleration(id) : heroes.GetOppAcceleration(id);
  carId = id;
  maxSpeed = runSpeed;
  origMaxSpeed = runSpeed;
  acceleration = accel;
}

void CarMove::StartRun() {
  // Race set-up may start a car whose object has not been active yet.
  selfTrans = &GetTransform();
  propCon = GetComponent<PropControl>();
  carParticleCon = GetComponent<CarParticleControl>();
  rigidBody = GetComponent<engine::Rigidbody>();
  RoadPathManager* road = RoadPathManager::Instance;
  roadPath = road;
  if (!road) {
    engine::Log("CarMove \"{}\": no road to start on", GetGameObject()->Name());
    return;
  }
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetTrigger(true);
  origPointList = &road->origPointList;
  pointList = &road->smoothPointList;
  moveLen = startPosLen;
  isRunning = true;
  circleCount = 1;
  engine::Rigidbody* body = rigidBody.Get();
  if (body) body->SetKinematic(true);
  const auto [start, ahead] = PlaceAtStart(*road);
  prePos = start;
  if (body) body->SetUseGravity(false);
  preCenterPos = start;
  curCenterPos = ahead;
  curCenterMoveDir = ahead - start;
}

float CarMove::SetMaxSpeed() {
  const PropControl* props = propCon.Get();
  float factor = 1.0f;
  if (props) {
    // The strongest buff alone counts; buffs never stack.
    if (props->isSpeedUp) {
      factor = 2.5f;
    } else if (props->isShapeShift || props->isSpeedAdd || props->isMushroom) {
      factor = 1.5f;
    }
  }
  maxSpeed = origMaxSpeed * factor;
  if (props && props->isPlayer) {
    if (CarCameraFollow* camera = CarCameraFollow::Instance)
      camera->SetSpeedUpEffect(maxSpeed > origMaxSpeed);
  }
  return maxSpeed;
}

bool CarMove::IsInvincible() const {
  const PropControl* props = propCon.Get();
  return props && (props->isShapeShift || props->isMushroom || props->isSpeedUp || props->isShield);
}

void CarMove::ChangeOffsetTo(float target, bool isLock) {
  if (isLockChange) return;
  isChangeXOffset = true;
  targetOffset = engine::Clamp(target, minXOffset, maxXOffset);
  const float overshoot = xOffset < target ? kOffsetOvershoot : -kOffsetOvershoot;
  targetOffsetEnd = engine::Clamp(target + overshoot, minXOffset, maxXOffset);
  isLockChange = isLock;
  isChangeSpeedUp = true;
  // changeSpeed is kept: a new request during a change carries on at the current lateral speed.
}

void CarMove::FixedUpdate() {
  if (const GameData* gameData = GameData::Instance; gameData && gameData->IsPause()) return;
  if (const CarManager* manager = CarManager::Instance) {
    if (manager->totalPathLen <= moveLen) {
      isFinish = true;
    } else if (!isFinish) {
      runningTime += FixedStepTime();
    }
  }
  if (!isRunning) return;
  UpdateSteering();
  UpdateSpeed();
  MoveToNextPoint();
  UpdateOffsetChange();
}

void CarMove::UpdateSteering() {
  if (isTurnRight) {
    if (xOffset > minXOffset + kSteerMargin) {
      ChangeOffsetTo(xOffset - leftRightChange, false);
      yMaxRotate = std::min(yMaxRotate + kWheelSteerStep, kMaxWheelAngle);
    }
  } else if (isTurnLeft) {
    if (xOffset < maxXOffset - kSteerMargin) {
      ChangeOffsetTo(xOffset + leftRightChange, false);
      yMaxRotate = std::max(yMaxRotate - kWheelSteerStep, -kMaxWheelAngle);
    }
  } else {
    // Settles on 0 rather than stepping over it, so the wheels come to rest straight.
    yMaxRotate = engine::MoveTowards(yMaxRotate, 0.0f, kWheelReturnStep);
  }
}

void CarMove::UpdateSpeed() {
  // Per step, not per second; a car above its cap slows three times as fast as it speeds up.
  if (speed <= maxSpeed) {
    speed = std::min(speed + acceleration, maxSpeed);
  } else {
    speed = std::max(speed - 3.0f * acceleration, maxSpeed);
  }
}

void CarMove::UpdateOffsetChange() {
  if (!isChangeXOffset) return;
  const float dt = engine::World::Instance().FixedDeltaTime();
  maxChangeSpeed = speed < kFastLaneChangeSpeed ? maxChangeSpeedDown : maxChangeSpeedUp;
  if (isChangeSpeedUp) {
    if (std::fabs(targetOffset - xOffset) <= changeSpeed * dt) isChangeSpeedUp = false;
  } else if (std::fabs(targetOffsetEnd - xOffset) <= changeSpeed * dt) {
    // Within one step of the end: stop where it is.
    isLockChange = false;
    isChangeXOffset = false;
    isLefting = false;
    isRighting = false;
    changeSpeed = 0.0f;
    return;
  }

  if (isLockChange) {
    changeSpeed = explodeChangeSpeed;
  } else if (isChangeSpeedUp) {
    changeSpeed = std::min(changeSpeed + changeSpeedAcc, maxChangeSpeed);
  } else {
    changeSpeed = std::max(changeSpeed - changeSpeedAcc, minChangeSpeed);
  }

  if (targetOffsetEnd <= xOffset) {
    xOffset -= changeSpeed * dt;
    isRighting = true;
    isLefting = false;
  } else {
    xOffset += changeSpeed * dt;
    isLefting = true;
    isRighting = false;
  }
  // A push near the edge may not carry the car off the road, even for one step.
  xOffset = engine::Clamp(xOffset, minXOffset, maxXOffset);
}

void CarMove::MoveToNextPoint() {
  const RoadPathManager* road = roadPath.Get();
  if (!road) return;
  const float dt = engine::World::Instance().FixedDeltaTime();
  moveLen += speed * dt;
  // The car's point and the look-ahead point, each with its centre-line twin.
  const PathPoints here = road->GetPointsByLen(moveLen, xOffset, hereHint_);
  const PathPoints ahead = road->GetPointsByLen(moveLen + kLookAheadLen, xOffset, aheadHint_);
  const engine::Vector3 position = here.shifted;
  selfTrans->SetPosition(position);

  forwarCenterPos = ahead.centre;
  curCenterPos = here.centre;
  curCenterMoveDir = forwarCenterPos - curCenterPos;
  carMoveDir = (ahead.shifted - prePos).Normalized();
  prePos = position;

  UpdateHeading(dt);

  if (road->pathLen > 0.0f && moveLen > road->pathLen * static_cast<float>(circleCount)) ++circleCount;

  if (isDebug) {
    engine::DebugDraw::Ray(position, selfTrans->Forward() * kDebugRayLen, engine::Color::Red());
  }
}

void CarMove::UpdateHeading(float dt) {
  const float turnStep = turnSpeed * dt;
  if (isChangeXOffset && isChangeSpeedUp) {
    // Drifting: the nose swings out toward the side the car slides to.
    changeAngle += isLefting ? -turnStep : turnStep;
    changeAngle = engine::Clamp(changeAngle, -maxChangeAngle, maxChangeAngle);
    turnSpeed = std::min(turnSpeed + turnSpeedAcc, turnSpeedMax);
    curMoveQua = engine::Quaternion::LookRotation(carMoveDir, engine::Vector3::Up());
    selfTrans->SetRotation(LookWithYaw(curMoveQua, changeAngle));
    ShowDriftEffect();
  } else if (std::fabs(changeAngle) <= turnStep) {
    changeAngle = 0.0f;
    turnSpeed = turnSpeedMin;
    const engine::Vector3 forward =
        engine::Vector3::Lerp(selfTrans->Forward(), carMoveDir, dt * rotateTimeScale);
    selfTrans->SetRotation(engine::Quaternion::LookRotation(forward, engine::Vector3::Up()));
    // A drift that swung back through straight ends here without a recovery step.
    if (driftEffectShown_) HideDriftEffect();
  } else {
    changeAngle += changeAngle > 0.0f ? -turnStep : turnStep;
    changeAngle = engine::Clamp(changeAngle, -maxChangeAngle, maxChangeAngle);
    curMoveQua = engine::Quaternion::LookRotation(carMoveDir, engine::Vector3::Up());
    selfTrans->SetRotation(LookWithYaw(curMoveQua, changeAngle));
    HideDriftEffect();
  }
}

void CarMove::ShowDriftEffect() {
  if (!isPlayer) return;
  CarParticleControl* particles = carParticleCon.Get();
  if (!particles) return;
  const float angle = std::fabs(changeAngle);
  if (angle > kSparkAngle && !isSliping && !isCarExplode) {
    particles->ShowSpark();
    FaceAll(particles->sparkList, curCenterMoveDir);
    driftEffectShown_ = true;
  }
  if (angle > maxChangeAngle - kTraceAngleMargin) {
    particles->ShowTrace();
    FaceAll(particles->traceList, -curCenterMoveDir);
    driftEffectShown_ = true;
    const PropControl* props = propCon.Get();
    if (props && props->isShapeShift) return;
    AudioManger* audio = AudioManger::Instance();
    if (!audio->isPlayDriftSound) {
      audio->PlaySound(SoundName::Drifting);
      audio->isPlayDriftSound = true;
    }
    if (CarCameraFollow* camera = CarCameraFollow::Instance) camera->SetSpeedUpEffect(true);
  }
}

void CarMove::HideDriftEffect() {
  if (!isPlayer) return;
  driftEffectShown_ = false;
  if (CarParticleControl* particles = carParticleCon.Get()) {
    particles->HideSpark();
    particles->HideTrace();
    AudioManger* audio = AudioManger::Instance();
    audio->isPlayDriftSound = false;
    audio->StopSound(SoundName::Drifting);
  }
  // The speed lines stay while a speed buff of their own holds them.
  const PropControl* props = propCon.Get();
  if (props && (props->isSpeedAdd || props->isSpeedUp)) return;
  if (CarCameraFollow* camera = CarCameraFollow::Instance) camera->SetSpeedUpEffect(false);
}

void CarMove::Update() {
  if (!applyStartPos) return;
  RoadPathManager* road = roadPath.Get();
  if (!road) road = RoadPathManager::Instance;
  // Without a road the request waits for one.
  if (!road) return;
  PlaceAtStart(*road);
  applyStartPos = false;
}

std::pair<engine::Vector3, engine::Vector3> CarMove::PlaceAtStart(const RoadPathManager& road) {
  const engine::Vector3 start = road.GetPointByLen(startPosLen, xOffset);
  const engine::Vector3 ahead = road.GetPointByLen(startPosLen + kStartLookLen, xOffset);
  selfTrans->SetPosition(start);
  selfTrans->LookAt(ahead);
  return {start, ahead};
}

}  // namespace game
