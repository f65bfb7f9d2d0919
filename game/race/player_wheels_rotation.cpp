#include "game/race/player_wheels_rotation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/portable_math.h"
#include "engine/core/world.h"
#include "game/race/car_move.h"
#include "game/raceflow/game_data.h"

namespace game {
namespace {

// Sine and cosine of the angle last asked for. The wheels of one car spin
// through the same angle and its front wheels steer through the same one,
// and they step one after the other: most asks repeat the last one.
struct SinCosMemo {
  float angle = 0.0f;
  float sine = 0.0f;
  float cosine = 1.0f;

  void Of(float radians, float& s, float& c) {
    if (std::bit_cast<uint32_t>(radians) != std::bit_cast<uint32_t>(angle)) {
      engine::portable::SinCos(radians, sine, cosine);
      angle = radians;
    }
    s = sine;
    c = cosine;
  }
};

SinCosMemo spinMemo;
SinCosMemo steerMemo;

}  // namespace

void PlayerWheelsRotation::Start() {
  mTran = &GetTransform();
  runCar = GetComponentInParent<CarMove>();
}

void PlayerWheelsRotation::FixedUpdate() {
  if (const GameData* gameData = GameData::Instance; gameData && gameData->IsPause()) return;
  const CarMove* car = runCar.Get();
  // A pooled model may have started before it was put on a car.
  if (!car) {
    runCar = GetComponentInParent<CarMove>();
    car = runCar.Get();
    if (!car) return;
  }
  const float dt = engine::World::Instance().FixedDeltaTime();
  clamSpeed = std::clamp(car->speed, 0.0f, kMaxSpinSpeed);
  rotateX += clamSpeed * rotateDeltaX * dt;
  if (rotateX >= 360.0f) rotateX -= 360.0f;
  rotateY = car->yMaxRotate * rotateYPercent * std::min(dt * rotateDeltaY, 1.0f);
  // Euler(rotateX, rotateY, 0) built directly: twenty wheels do this every step.
  const float halfSpin = rotateX * engine::kDegToRad * 0.5f;
  const float halfSteer = rotateY * engine::kDegToRad * 0.5f;
  float sx, cx, sy, cy;
  spinMemo.Of(halfSpin, sx, cx);
  steerMemo.Of(halfSteer, sy, cy);
  (mTran ? *mTran : GetTransform()).SetLocalRotation({cy * sx, sy * cx, -sy * sx, cy * cx});
}

}  // namespace game
