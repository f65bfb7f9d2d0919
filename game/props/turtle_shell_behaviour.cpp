/*
 * Moves a launched shell along the road on the physics step and settles its first contact with a
 * car. The trigger callback tells race cars from traffic: a race car takes the hit through its
 * PropControl, a traffic car is knocked away. Either way the flight ends and the shell is
 * recycled.
 */
#include "game/props/turtle_shell_behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "game/props/prop_control.h"
#include "game/race/car_move.h"
#include "game/race/normal_car_control.h"

namespace game {

namespace {

constexpr char kHitEffect[] = "explosion";
constexpr float kEffectLift = 3.0f;
constexpr engine::Vector3 kSpinTo{0.0f, 180.0f, 0.0f};
constexpr float kSpinTime = 0.5f;

}  // namespace

PropType TurtleShellBehaviour::Kind() const {
  return shellType == ShellType::Red ? PropType::RedTurtleShell : PropType::GreenTurtleShell;
}

void TurtleShellBehaviour::Launch(float pathLen, float offset, float speedCap) {
  maxSpeed = speedCap;
  StartOnRoad(pathLen, offset);
  if (engine::GameObject* shell = shellTrans.Get()) {
    // The spin loops without end, so a shell launched again must drop its old spin before it gets
    // a new one.
    engine::Tween::StopAllOn(*shell);
    engine::Tween::RotateLocal(*shell, kSpinTo, kSpinTime).SetLoops(-1);
  }
}

void TurtleShellBehaviour::FixedUpdate() {
  if (!isFlying) return;
  RunOnRoad(engine::World::Instance().DeltaTime());
}

void TurtleShellBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (!isFlying) return;
  if (PropControl* car = StruckRaceCar(other)) {
    propControl = car;
    // Striking clears isFlying before the car reacts, so a second contact reported before the
    // recycling is ignored by the check at the top.
    Strike(*selfTrans);
    car->TurtleShellHit(selfPropControl.Get());
    if (car->isPlayer) ShowBeHitTip(Kind());
    if (IsPlayerUser()) ShowHitTip(Kind());
    Recycle();
  } else if (CarMove* traffic = StruckTrafficCar(other)) {
    normalCar = traffic->GetComponent<NormalCarControl>();
    Strike(*selfTrans);
    KnockAway(*traffic, true);
    Recycle();
  }
}

void TurtleShellBehaviour::Strike(engine::Transform& at) {
  PlayEffect(kHitEffect, at.Position() + engine::Vector3::Up() * kEffectLift, nullptr);
  isFlying = false;
}

}  // namespace game
