/*
 * Drives the race camera in two phases on the physics step. ShowStartAnim fixes the circle and
 * start values of the sweep, and after a short delay StepStartAnim turns the camera along it; the
 * last step sets isStartRun, which lets Follow chase the car. Both phases work from the settings
 * angle, distance and height, which TweenSetting changes gradually. Shake only keeps the time and
 * a flag, while Follow applies the jolt, so a camera that is not following does not shake.
 */
#include "game/race/car_camera_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/portable_math.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/frontend/ui_scene_module_type.h"
#include "game/props/prop_control.h"
#include "game/race/car_move.h"
#include "game/race/player_car_control.h"
#include "game/raceflow/game_ui_manager.h"

namespace game {

namespace {

// The sweep converts degrees with this value of pi; the opening shot was framed
// with it.
constexpr float kSweepPi = 3.14f;
constexpr float kSweepDegreesPerSecond = 50.0f;
constexpr float kSweepArc = 180.0f;
constexpr float kSweepStartHeight = 10.0f;
constexpr float kSweepStartPitch = 20.0f;
constexpr float kSweepDelay = 0.2f;
// Rotation smoothing rate while following.
constexpr float kTurnRate = 5.0f;

constexpr char kSpeedUpOverlay[] = "SpeedUpEffect";
constexpr char kLightingOverlay[] = "LightingEffect";

// Linear interpolation of two rotations, renormalised (cheaper than a slerp and
// just as good for the small steps of a follow camera).
engine::Quaternion Nlerp(engine::Quaternion from, engine::Quaternion to, float t) {
  t = engine::Clamp01(t);
  // A quaternion and its negative are the same rotation; flipping one when the dot product is
  // negative makes the blend take the short way round.
  if (engine::Quaternion::Dot(from, to) < 0.0f) to = {-to.x, -to.y, -to.z, -to.w};
  return engine::Quaternion{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                            from.z + (to.z - from.z) * t, from.w + (to.w - from.w) * t}
      .Normalized();
}

void SetActiveIfAny(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* live = object.Get()) live->SetActive(active);
}

}  // namespace

CarCameraFollow* CarCameraFollow::Instance = nullptr;

void CarCameraFollow::Awake() {
  Instance = this;
  selfTrans = &GetTransform();
}

void CarCameraFollow::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void CarCameraFollow::Start() {
  FindCar();
  // A front-end draws the overlays through the camera; register them there too.
  if (engine::Camera* camera = GetComponent<engine::Camera>()) {
    camera->SetOverlay(kSpeedUpOverlay, SpeedUpEffectGO.Get());
    camera->SetOverlay(kLightingOverlay, LightingEffectGO.Get());
  }
}

CarMove* CarCameraFollow::FindCar() {
  // A car once found is kept; while there is no player control yet, the lookup is simply tried
  // again on the next call.
  if (CarMove* car = carMove.Get()) return car;
  const PlayerCarControl* control = PlayerCarControl::Instance;
  if (!control) return nullptr;
  engine::GameObject* car = control->GetGameObject();
  target = car;
  propCon = car->GetComponent<PropControl>();
  carMove = car->GetComponent<CarMove>();
  return carMove.Get();
}

void CarCameraFollow::FixedUpdate() {
  if (isStartAnim) {
    StepStartAnim(engine::World::Instance().FixedDeltaTime());
    return;
  }
  if (isEndAnim || !isStartRun) return;
  const CarMove* car = FindCar();
  // The camera holds still while the car skids, is struck or flips.
  if (!car || car->isSliping || car->isLighting || car->isCarExplode) return;
  Follow(*car);
}

void CarCameraFollow::Follow(const CarMove& car) {
  // Without a road direction there is nothing to normalise or look along, so the camera snaps
  // behind the car by the car's own heading.
  if (car.curCenterMoveDir == engine::Vector3::Zero()) {
    SetupStartPos();
    return;
  }
  const float smoothDt = engine::World::Instance().SmoothDeltaTime();
  const engine::Vector3 carPos = car.GetTransform().Position();
  targetVec = car.curCenterMoveDir.Normalized();
  // Flattened after normalising, on purpose: on a slope the camera sits a
  // little closer.
  targetVec.y = 0.0f;
  targetPos = carPos + targetVec * distance + engine::Vector3{0.0f, height, 0.0f};
  // Covers a share of the remaining gap each step: a followSpeed of 20 at 0.02 s closes 40 percent
  // of it, a followSpeed of 10 only 20 percent.
  posCamera = engine::Vector3::Lerp(selfTrans->Position(), targetPos, followSpeed * smoothDt);
  selfTrans->SetPosition(posCamera);
  if (shakeFlag) {
    // The jolt comes after the smoothing, so it shows at full size; the next step starts from the
    // shaken position and pulls it back in.
    posCamera += selfTrans->Right() * engine::Random::Range(-shakeValue, shakeValue);
    selfTrans->SetPosition(posCamera);
  }
  // Along the road's centre line, not the drifting nose.
  playerQua = engine::Quaternion::LookRotation(car.curCenterMoveDir);
  const engine::Vector3 look = playerQua.EulerAngles();
  // Only the pitch comes from the settings, so the camera's tilt does not follow the slope of the
  // road.
  rotateCamera = {angle, look.y, look.z};
  selfTrans->SetRotation(
      Nlerp(selfTrans->Rotation(), engine::Quaternion::Euler(rotateCamera), kTurnRate * smoothDt));
}

void CarCameraFollow::SetupStartPos() {
  const engine::GameObject* car = target.Get();
  if (!car) return;
  const engine::Transform& carTrans = car->GetTransform();
  targetVec = carTrans.Forward();
  targetVec.y = 0.0f;
  targetPos = carTrans.Position() + targetVec * distance;
  targetPos.y += height;
  selfTrans->SetPosition(targetPos);
  playerQua = engine::Quaternion::LookRotation(targetVec);
  const engine::Vector3 look = playerQua.EulerAngles();
  selfTrans->SetRotation(engine::Quaternion::Euler(angle, look.y, look.z));
}

void CarCameraFollow::ShowStartAnim() {
  FindCar();
  const engine::GameObject* car = target.Get();
  if (!car) return;
  const engine::Transform& carTrans = car->GetTransform();
  const engine::Vector3 carPos = carTrans.Position();
  r = std::fabs(distance);
  center = {carPos.x, carPos.y + height, carPos.z};
  // Start on the side of the car from which the half circle ends behind it.
  const float yaw = carTrans.EulerAngles().y;
  // A car at yaw 0 gives |0 - 90| = 90, above 80, so the sweep runs from 90 to 270 degrees and
  // ends at the circle's lowest z. At yaw 90 the result is 0, and it runs from 0 to 180, ending at
  // the lowest x.
  const float base = std::fabs(std::fmod(yaw, 180.0f) - 90.0f) <= 80.0f ? yaw - 90.0f : yaw + 90.0f;
  startAngle = std::trunc(base / 10.0f) * 10.0f;
  endAngle = startAngle + kSweepArc;
  curAngle = startAngle;
  turnAngle = 0.0f;
  sHeight = kSweepStartHeight;
  sAngle = kSweepStartPitch;
  // The differences to the follow pose: subtracted in full at the end of the sweep, they leave the
  // camera at center.y and at the follow pitch, so the change to following does not jump.
  xHeight = kSweepStartHeight - center.y;
  xAngle = kSweepStartPitch - angle;
  percent = 0.0f;
  // Puts the camera on its starting point now, so that it already stands there during the delay.
  PlaceOnSweep(curAngle, sHeight, sAngle);
  StartSequence("IEStartAnim", StartAnimDelay());
}

engine::Sequence CarCameraFollow::StartAnimDelay() {
  co_await engine::WaitForSeconds(kSweepDelay);
  isStartAnim = true;
}

void CarCameraFollow::StepStartAnim(float dt) {
  // The arc takes 180 / 50 = 3.6 seconds. Capping at exactly 180 puts the last step on the end
  // point and lets the check below succeed.
  turnAngle = std::min(turnAngle + kSweepDegreesPerSecond * dt, kSweepArc);
  percent = std::min(turnAngle / kSweepArc, 1.0f);
  curAngle = startAngle + turnAngle;
  cHeight = sHeight - xHeight * percent;
  cAngle = sAngle - xAngle * percent;
  PlaceOnSweep(curAngle, cHeight, cAngle);
  if (turnAngle < kSweepArc) return;
  isStartRun = true;
  isStartAnim = false;
  if (GameUIManager* screens = GameUIManager::Instance) screens->ShowModule(UISceneModuleType::GameSkill);
}

void CarCameraFollow::PlaceOnSweep(float angleDeg, float y, float pitch) {
  const float radians = angleDeg * kSweepPi / 180.0f;
  selfTrans->SetPosition(
      {center.x + r * engine::portable::Cos(radians), y, center.z + r * engine::portable::Sin(radians)});
  // Turns the camera towards the centre: at 270 degrees it stands on the low z side and has yaw 0,
  // looking along positive z.
  selfTrans->SetEulerAngles({pitch, 270.0f - angleDeg, 0.0f});
}

void CarCameraFollow::SetSpeedUpEffect(bool isShow) {
  SetActiveIfAny(SpeedUpEffectGO, isShow);
}

void CarCameraFollow::SetLightingEffect(bool isShow) {
  SetActiveIfAny(LightingEffectGO, isShow);
}

void CarCameraFollow::TweenSetting(float& setting, engine::TweenId& running, float to, float duration) {
  // Two tweens on one setting would overwrite each other's values. The new one writes through a
  // reference until it ends, so the setting must be a member that lives as long as this component.
  engine::Tween::Stop(running);
  running =
      engine::Tween::Value(this, setting, to, duration, [&setting](float value) { setting = value; }).Id();
}

void CarCameraFollow::SetSpeedUp(bool isSpeedUp) {
  // A lower followSpeed closes less of the gap per step. The lag sets in within 0.2 seconds, while
  // the way back takes a full second, so the camera closes up gently.
  if (isSpeedUp) {
    TweenSetting(followSpeed, followSpeedTween_, 10.0f, 0.2f);
  } else {
    TweenSetting(followSpeed, followSpeedTween_, 20.0f, 1.0f);
  }
}

void CarCameraFollow::SetChangeBig(bool isChangeBig) {
  constexpr float kDuration = 0.3f;
  // Leaving the big form goes to these fixed values, not to those the settings had before.
  TweenSetting(angle, angleTween_, isChangeBig ? 15.0f : 10.0f, kDuration);
  TweenSetting(distance, distanceTween_, isChangeBig ? -15.1f : -12.1f, kDuration);
  TweenSetting(height, heightTween_, isChangeBig ? 10.55f : 6.55f, kDuration);
}

void CarCameraFollow::ActiveShake(float time, float value) {
  // Time and strength are stored first because the sequence and Follow read them from the fields.
  shakeTime = time;
  shakeValue = value;
  StartSequence("Shake", Shake());
}

engine::Sequence CarCameraFollow::Shake() {
  shakeFlag = true;
  for (;;) {
    // Tested before the first wait, so a time of zero or less clears the flag without a frame of
    // shaking.
    if (shakeTime <= 0.0f) {
      shakeFlag = false;
      co_return;
    }
    shakeTime -= engine::World::Instance().SmoothDeltaTime();
    co_await engine::WaitForNextFrame();
  }
}

void CarCameraFollow::ChangeEulerAngles() {
  selfTrans->SetEulerAngles({pAngle, 270.0f - curAngle, 0.0f});
}

}  // namespace game
