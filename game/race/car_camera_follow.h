// The race's chase camera. This is the minimal form the cars call (the
// speed-lines overlay and the shake); the race-field work completes it with
// the follow, the opening sweep, the zoom and the lightning overlay.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class CarCameraFollow : public engine::Component {
 public:
  // The race camera while it exists.
  static CarCameraFollow* Instance;

  void Awake() override;
  void OnDestroy() override;

  // The speed-lines overlay.
  engine::Ref<engine::GameObject> SpeedUpEffectGO;

  bool shakeFlag = false;
  float shakeValue = 0.0f;
  float shakeTime = 0.0f;

  void SetSpeedUpEffect(bool isShow);
  // Shakes for `time` seconds with amplitude `value`; a new shake replaces a
  // running one.
  void ActiveShake(float time, float value);

 private:
  engine::Sequence Shake();
};

}  // namespace game
