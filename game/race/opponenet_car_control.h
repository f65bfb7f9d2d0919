// An opponent's driver. Opponents follow the road like the player's car and
// never brake or accelerate by themselves; the driver only changes lanes: now
// and then at random, and away from a car that turns up in front.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

class CarMove;
class CarParticleControl;
class PropControl;

class OpponenetCarControl : public engine::Component {
 public:
  // Length of the forward probe and of the side rays.
  static constexpr float kForwardProbeLength = 10.0f;
  static constexpr float kSideRayLength = 5.0f;
  // Half the distance between the two forward rays.
  static constexpr float kProbeHalfWidth = 0.7f;

  // Log each random lane decision.
  bool isDebug = false;
  engine::Transform* selfTrans = nullptr;
  engine::Ref<CarMove> carMove;
  engine::Ref<PropControl> propCon;
  engine::Ref<CarParticleControl> carParticleCon;
  // Height of the probe rays above the car's origin.
  engine::Vector3 rayCheckUpOffset{0.0f, 0.8f, 0.0f};
  int checkForwarCount = 0;

  // The forward probe runs every physics step, whether the race is paused or not.
  void FixedUpdate() override;

  // Readies the car's props and effects, starts the random lane routine and
  // sets the car running.
  void Init();
  // Every 4th step, unless a lane change runs: two rays ahead on the car layer;
  // a car found there makes the driver change lanes.
  void CheckForwadCar();
  // One random lane change of 2 to 4 units, away from a blocked side; none
  // when both sides are blocked. The argument is not used.
  void ChangeOffsetRand(float changeSpeed = 0.0f);

 private:
  engine::Sequence RandomChangeOffset();
};

}  // namespace game
