/*
 * Moves a thrown prop along the road: StartOnRoad sets the launch state, then each RunOnRoad call
 * advances moveLen and recycles the prop once it is past maxLen.
 */
#include "game/props/road_prop_behaviour.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "game/race/car_move.h"

namespace game {

void RoadPropBehaviour::Awake() {
  selfTrans = &GetTransform();
}

void RoadPropBehaviour::StartOnRoad(float pathLen, float offset) {
  startLen = moveLen = pathLen;
  xOffset = offset;
  const CarMove* user = UserCar();
  speed = user ? user->speed : 1.0f;
  PlaceOnRoad(*selfTrans, pathLen, offset);
  isFlying = true;
}

void RoadPropBehaviour::RunOnRoad(float dt) {
  // The gain is per step and not scaled by dt: from 20 with acceleration 2, the next steps run at
  // 22 and 24 until maxSpeed.
  speed = std::min(speed + acceleration, maxSpeed);
  moveLen += speed * dt;
  MoveOnRoad(*selfTrans, moveLen, xOffset, dt, hereHint_, aheadHint_);
  if (moveLen - startLen > maxLen) {
    isFlying = false;
    Recycle();
  }
}

}  // namespace game
