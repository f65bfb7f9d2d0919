// One wheel of a car model: it spins with the car's speed and turns with the
// car's steering angle.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class CarMove;

class PlayerWheelsRotation : public engine::Component {
 public:
  // Car speeds above this spin the wheel no faster.
  static constexpr float kMaxSpinSpeed = 20.0f;

  // The car that owns the wheel, found among the wheel's parents.
  engine::Ref<CarMove> runCar;
  // Share of the car's steering angle shown on the wheel.
  float rotateYPercent = 1.0f;
  float rotateDeltaY = 10.0f;
  // Spin degrees per world unit travelled.
  float rotateDeltaX = 100.0f;
  engine::Transform* mTran = nullptr;
  float rotateX = 0.0f;
  float rotateY = 0.0f;
  float clamSpeed = 0.0f;

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
