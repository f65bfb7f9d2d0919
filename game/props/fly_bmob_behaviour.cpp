/*
 * Carries a bomb along a straight line by game time and strikes the cars around the place where it
 * lands. Launch sets the path and the clock, FixedUpdate moves the bomb and calls Explode at the
 * end, and Explode finishes with Recycle.
 */
#include "game/props/fly_bmob_behaviour.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/props/prop_control.h"
#include "game/race/car_move.h"
#include "game/race/normal_car_control.h"

namespace game {

namespace {

constexpr char kExplodeEffect[] = "FX_baozha02_hg";
constexpr float kEffectLift = 0.3f;
constexpr float kFlyTime = 1.0f;

}  // namespace

void FlyBmobBehaviour::Launch(engine::Vector3 from, engine::Vector3 to) {
  startPos = from;
  endPos = to;
  flyTime = kFlyTime;
  startTime = engine::World::Instance().Time();
  engine::Transform& self = GetTransform();
  self.SetPosition(from);
  // Equal points give no direction to look in, so the rotation is left alone.
  if (to != from) self.LookAt(to);
  isFlying = true;
}

void FlyBmobBehaviour::FixedUpdate() {
  if (!isFlying) return;
  const float t = (engine::World::Instance().Time() - startTime) / flyTime;
  engine::Transform& self = GetTransform();
  // The interpolation does not stop at the end by itself: at t = 1.02 it would overshoot, so t is
  // capped and the blast happens at endPos.
  self.SetPosition(engine::Vector3::LerpUnclamped(startPos, endPos, std::min(t, 1.0f)));
  if (self.Position() != endPos) self.LookAt(endPos);
  if (t >= 1.0f) Explode();
}

void FlyBmobBehaviour::Explode() {
  // Cleared first, so that FixedUpdate neither moves the bomb nor sets it off a second time.
  isFlying = false;
  const engine::Vector3 at = GetTransform().Position();
  PlayEffect(kExplodeEffect, at + engine::Vector3::Up() * kEffectLift, nullptr);
  PlaySound(SoundName::MissileExplode);
  for (engine::Collider* collider : engine::Physics::OverlapSphere(at, effectRadius)) {
    if (PropControl* car = StruckRaceCar(*collider)) {
      const CarMove* move = car->GetComponent<CarMove>();
      // A race car that has no CarMove or is not running is passed over, and the loop goes on to
      // the next collider.
      if (!move || !move->isRunning) continue;
      propControl = car;
      car->FlyBombHit(selfPropControl.Get());
    } else if (CarMove* traffic = StruckTrafficCar(*collider)) {
      normalCar = traffic->GetComponent<NormalCarControl>();
      KnockAway(*traffic, true);
    }
  }
  Recycle();
}

}  // namespace game
