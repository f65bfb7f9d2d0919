// MissileBehaviour: a missile that flies down the road and homes on its
// target car once it is near; it explodes on its target, or, without one, on
// a traffic car, and its blast strikes every car close by except its user.
#pragma once

#include "engine/core/ref.h"
#include "game/props/road_prop_behaviour.h"

namespace game {

class CarMove;

class MissileBehaviour : public RoadPropBehaviour {
 public:
  // Inside this straight-line distance the missile leaves the road and closes
  // in on its target.
  static constexpr float kHomingDistance = 20.0f;

  MissileBehaviour() {
    maxSpeed = 200.0f;
    maxLen = 300.0f;
  }

  // Straight-line distance to the target; -1 without a target.
  float targetDistance = -1.0f;
  engine::Ref<CarMove> targetCarMove;
  // Lateral offset kept when there is no target.
  float mOffset = 0.0f;
  float effectRadius = 5.0f;

  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Places the missile on the road at (pathLen, offset), facing down the road,
  // and sets it flying at its user's speed.
  void Launch(float pathLen, float offset, CarMove* targetCarMove, float mOffset);
  // Strikes every car within effectRadius and disappears.
  void Explode();

 private:
  void FlyAlongRoad(float dt);
};

}  // namespace game
