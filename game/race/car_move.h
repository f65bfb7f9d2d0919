// CarMove: the motion of one car along the road (player, opponent or traffic).
// A car never steers freely: it is the pair (distance along the loop, lateral
// offset) plus a speed, advanced every physics step; lane changes are timed
// offset changes, and contacts and prop hits stop it with timed status effects.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/raceflow/race_time.h"
#include "game/track/road_sampling.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace game {

// The world's fixed step as a race clock reads it (RaceTime::FromSeconds of
// the float step); the reading of the last step length is kept, since the
// float's decimal reading is dear and the step rarely changes.
RaceTime FixedStepTime();

class AnimatorManager;
class CarParticleControl;
class MechaAnimatorManager;
class PropControl;
class RoadPathManager;

class CarMove : public engine::Component {
 public:
  enum class CarType { PlayerCar = 0, OpponentCar = 1, NormalCar = 2 };

  static constexpr float rotateTimeScale = 8.0f;
  static constexpr float speedUpLimit = 75.0f;

  // ---- set-up (race set-up and the scene fill these in)
  int carId = 0;
  bool isPlayer = false;
  bool isDebug = false;
  // Placed at the start position on the next frame, then cleared.
  bool applyStartPos = false;
  engine::Ref<engine::GameObject> carTransform;
  float startPosLen = 0.0f;
  float xOffset = 0.0f;
  CarType carType = CarType::NormalCar;
  float explodeSpeed = 10.0f;
  engine::Ref<PropControl> propCon;
  engine::Ref<CarParticleControl> carParticleCon;
  engine::Ref<AnimatorManager> animManager;
  engine::Ref<MechaAnimatorManager> mechaAnimManager;

  // ---- speed, world units per second; rates are per physics step
  float speed = 1.0f;
  float acceleration = 0.1f;
  float maxSpeed = 30.0f;
  float origMaxSpeed = 30.0f;

  // ---- progress
  bool isFinish = false;
  // Race time until isFinish was set.
  RaceTime runningTime;
  float moveLen = 0.0f;
  int circleCount = 0;

  // ---- steering
  bool isTurnLeft = false;
  bool isTurnRight = false;
  // The wheels' steering angle in degrees, -45 ... 45.
  float yMaxRotate = 0.0f;
  bool isRunning = false;
  float minXOffset = -18.0f;
  float maxXOffset = 18.0f;

  engine::Ref<RoadPathManager> roadPath;
  engine::Transform* selfTrans = nullptr;
  // The road's sampled loop and control points, taken at start.
  const std::vector<engine::Vector3>* pointList = nullptr;
  const std::vector<engine::Vector3>* origPointList = nullptr;
  engine::Vector3 prePos;
  engine::Ref<engine::Rigidbody> rigidBody;

  // ---- offset change
  bool isLefting = false;
  bool isRighting = false;
  float leftRightChange = 0.6f;
  bool isChangeXOffset = false;
  float targetOffset = 0.0f;
  // targetOffset overshot by a little, so the braking phase has room.
  float targetOffsetEnd = 0.0f;
  float changeSpeed = 0.0f;
  float changeSpeedAcc = 1.0f;
  float maxChangeSpeed = 25.0f;
  float minChangeSpeed = 5.0f;
  float explodeChangeSpeed = 35.0f;
  // A locked change (a collision push) refuses every other change until done.
  bool isLockChange = false;
  bool isChangeSpeedUp = false;
  float maxChangeSpeedUp = 25.0f;
  float maxChangeSpeedDown = 10.0f;

  // ---- heading and drift (angles in degrees, positive yaw turns right)
  float changeAngle = 0.0f;
  float maxChangeAngle = 40.0f;
  engine::Vector3 forwarCenterPos;
  engine::Vector3 curCenterPos;
  engine::Vector3 preCenterPos;
  float turnSpeed = 20.0f;
  float turnSpeedAcc = 3.0f;
  float turnSpeedMin = 30.0f;
  float turnSpeedMax = 100.0f;
  engine::Vector3 curCenterMoveDir;
  engine::Vector3 carMoveDir = engine::Vector3::Forward();
  engine::Quaternion curMoveQua;

  // ---- contacts and status effects
  engine::Ref<CarMove> otherCar;
  engine::Vector3 origPos;
  engine::Vector3 origVec;
  bool isCarExplode = false;
  bool isSliping = false;
  bool isLighting = false;
  float vertigoTime = 0.0f;

  // ---- motion
  // Speeds from the hero table (the opponent columns for a car not the player's).
  void SetDataById(int id);
  // Takes the road and the car's parts, places the car at its start and sets it running.
  void StartRun();
  // The speed cap from origMaxSpeed and the strongest speed buff held.
  float SetMaxSpeed();
  // Starts an offset change toward targetOffset (clamped to the bounds); ignored
  // while a locked change runs.
  void ChangeOffsetTo(float targetOffset, bool isLock);
  void MoveToNextPoint();
  void UpdateOffsetChange();
  // True while a buff or the shield protects the car.
  bool IsInvincible() const;

  // ---- status effects, called by the props and by other cars
  // Knocks a traffic car off the road; it is hidden when it lands or flies off.
  void ExplodeCar();
  // The four below stop the car for a while and do nothing while its object is
  // hidden; starting one again restarts it, and the car runs again once the
  // last one running is over.
  // Throws the car up and flips it for 0.4 s, then puts it back where it was.
  void CarExplode();
  // Spins the car model on the spot for 0.2 s.
  void CarSlip();
  // A lightning strike: its flash, then a stun of skillTime seconds.
  void CarLighting(float skillTime);
  // A stun of skillTime seconds.
  void CarVertigo(float skillTime);

  // ---- engine callbacks
  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void UpdateSteering();
  void UpdateSpeed();
  void UpdateHeading(float dt);
  // Puts the car at its start, looking a little ahead; returns both points.
  std::pair<engine::Vector3, engine::Vector3> PlaceAtStart(const RoadPathManager& road);
  void ShowDriftEffect();
  void HideDriftEffect();

  void HitCar(CarMove& other);
  void KnockAwayTrafficCar(CarMove& other);
  void PlayExplosionAt(engine::Vector3 position);
  // A status effect is over: the car runs again unless another one still holds it.
  void ResumeAfterEffect();

  engine::Sequence ExplodeCarFlight();
  engine::Sequence CarExplodeFlip();
  engine::Sequence CarSlipSpin();
  engine::Sequence CarVertigoCountdown();

  // The drift sparks or traces were shown and not hidden since.
  bool driftEffectShown_ = false;
  // Where the car and its look-ahead point were on the road at the last step.
  PathHint hereHint_;
  PathHint aheadHint_;
};

}  // namespace game
