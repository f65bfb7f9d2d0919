#include "game/race/car_camera_follow.h"

#include "engine/core/world.h"

namespace game {

CarCameraFollow* CarCameraFollow::Instance = nullptr;

void CarCameraFollow::Awake() {
  Instance = this;
}

void CarCameraFollow::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void CarCameraFollow::SetSpeedUpEffect(bool isShow) {
  if (engine::GameObject* overlay = SpeedUpEffectGO.Get()) overlay->SetActive(isShow);
}

void CarCameraFollow::ActiveShake(float time, float value) {
  shakeTime = time;
  shakeValue = value;
  StartSequence("Shake", Shake());
}

engine::Sequence CarCameraFollow::Shake() {
  shakeFlag = true;
  for (;;) {
    if (shakeTime <= 0.0f) {
      shakeFlag = false;
      co_return;
    }
    shakeTime -= engine::World::Instance().SmoothDeltaTime();
    co_await engine::WaitForNextFrame();
  }
}

}  // namespace game
