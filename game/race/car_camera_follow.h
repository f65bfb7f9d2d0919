// The race's chase camera. It opens the race with a half-circle sweep around
// the player's car, then follows the car along the road's centre line, shakes
// on hits, lags behind a boosting car, pulls back for the big forms, and
// switches the speed-lines and lightning overlays.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/tween.h"

namespace game {

class CarMove;
class PropControl;

class CarCameraFollow : public engine::Component {
 public:
  // The race camera while it exists.
  static CarCameraFollow* Instance;

  // ---- follow settings (the scene may change them)
  // Pitch in degrees while following.
  float angle = 20.0f;
  // Along the road from the car; negative is behind.
  float distance = -10.0f;
  float height = 8.5f;
  // Position smoothing rate.
  float followSpeed = 20.0f;
  engine::Vector3 rotateCamera;
  // The speed-lines and lightning overlays.
  engine::Ref<engine::GameObject> SpeedUpEffectGO;
  engine::Ref<engine::GameObject> LightingEffectGO;

  // ---- follow state
  // The player's car object.
  engine::Ref<engine::GameObject> target;
  engine::Vector3 targetVec;
  engine::Vector3 targetPos;
  engine::Vector3 posCamera;
  engine::Quaternion playerQua;
  engine::Ref<PropControl> propCon;
  engine::Ref<CarMove> carMove;
  bool isStartRun = false;
  engine::Transform* selfTrans = nullptr;

  // ---- shake
  bool shakeFlag = false;
  float shakeValue = 0.0f;
  float shakeTime = 0.0f;

  // ---- opening sweep (angles in degrees)
  bool isStartAnim = false;
  float r = 0.0f;
  engine::Vector3 center;
  float turnAngle = 0.0f;
  float startAngle = 0.0f;
  float endAngle = 0.0f;
  float curAngle = 0.0f;
  float sHeight = 0.0f;
  float sAngle = 0.0f;
  float xHeight = 0.0f;
  float xAngle = 0.0f;
  float cHeight = 0.0f;
  float cAngle = 0.0f;
  float percent = 0.0f;
  engine::Vector3 startMovePos;
  engine::Vector3 endMovePos;
  engine::Vector3 dirVec;
  float centerAngle = 0.0f;
  // The pitch ChangeEulerAngles sets.
  float pAngle = 0.0f;
  // Suspends following while set.
  bool isEndAnim = false;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Starts the opening sweep; the start countdown opens when it ends.
  void ShowStartAnim();
  void SetSpeedUpEffect(bool isShow);
  void SetLightingEffect(bool isShow);
  // The camera lags behind a boosting car and catches up when the boost ends.
  void SetSpeedUp(bool isSpeedUp);
  // Pulls back for the giant mushroom and the robot forms, and back in.
  void SetChangeBig(bool isChangeBig);
  // Shakes for `time` seconds with amplitude `value`; a new shake replaces a
  // running one.
  void ActiveShake(float time, float value);
  void ChangeEulerAngles();
  // Puts the camera behind the car at once.
  void SetupStartPos();

 private:
  // The player's car, taken from the player's control when first needed.
  CarMove* FindCar();
  void Follow(const CarMove& car);
  void StepStartAnim(float dt);
  // Places the camera on the sweep circle at angleDeg, at this height and
  // pitch.
  void PlaceOnSweep(float angleDeg, float y, float pitch);
  engine::Sequence Shake();
  engine::Sequence StartAnimDelay();
  // Tweens one follow setting, replacing a tween of it still running.
  void TweenSetting(float& setting, engine::TweenId& running, float to, float duration);

  engine::TweenId followSpeedTween_ = 0;
  engine::TweenId angleTween_ = 0;
  engine::TweenId distanceTween_ = 0;
  engine::TweenId heightTween_ = 0;
};

}  // namespace game
