// FlyBmobBehaviour: one bomb of a fly-bomb attack. It falls in a straight
// line from behind and above its user to a road point ahead, taking flyTime
// seconds, and its blast strikes every running car near where it lands.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/props/behaviour_base.h"

namespace game {

class NormalCarControl;

class FlyBmobBehaviour : public BehaviourBase {
 public:
  bool isFlying = false;
  engine::Vector3 startPos;
  engine::Vector3 endPos;
  // Seconds from launch to the blast.
  float flyTime = 1.0f;
  // Game time at launch.
  float startTime = 0.0f;
  float effectRadius = 20.0f;
  // Traffic car last knocked away.
  engine::Ref<NormalCarControl> normalCar;

  void FixedUpdate() override;

  // Starts the flight from startPos to endPos.
  void Launch(engine::Vector3 startPos, engine::Vector3 endPos);
  // Strikes every running car within effectRadius and disappears.
  void Explode();
};

}  // namespace game
