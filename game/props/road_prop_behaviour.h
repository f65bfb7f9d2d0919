// RoadPropBehaviour: a thrown prop that runs down the road as a pair
// (distance along the road, lateral offset), speeding up from its user's
// speed to its cap, and disappears maxLen after its launch point.
#pragma once

#include "engine/core/ref.h"
#include "game/props/behaviour_base.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class NormalCarControl;

class RoadPropBehaviour : public BehaviourBase {
 public:
  float xOffset = 0.0f;
  float moveLen = 0.0f;
  // Path units per second.
  float speed = 1.0f;
  // Added to speed every physics step.
  float acceleration = 2.0f;
  float maxSpeed = 0.0f;
  bool isFlying = false;
  engine::Transform* selfTrans = nullptr;
  // Distance along the road after which it disappears.
  float maxLen = 0.0f;
  // Distance at launch.
  float startLen = 0.0f;
  // Traffic car last touched.
  engine::Ref<NormalCarControl> normalCar;

  void Awake() override;

 protected:
  // Places it on the road at (pathLen, offset), facing down the road, at its
  // user's speed, and sets it flying.
  void StartOnRoad(float pathLen, float offset);
  // One physics step down the road at xOffset; past maxLen it stops flying
  // and disappears.
  void RunOnRoad(float dt);

 private:
  // Where on the road its point and its look-ahead point were last found.
  PathHint hereHint_;
  PathHint aheadHint_;
};

}  // namespace game
