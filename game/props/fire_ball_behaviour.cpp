/*
 * Turns the flames about this object's centre and strikes cars that enter its trigger. A collider
 * is tried as a race car first and as traffic only if it is none.
 */
#include "game/props/fire_ball_behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/props/prop_control.h"
#include "game/race/car_move.h"
#include "game/race/normal_car_control.h"

namespace game {

void FireBallBehaviour::Awake() {
  selfTrans = &GetTransform();
}

bool* FireBallBehaviour::UserFlag(PropControl& user) const {
  return &user.isFireBall;
}

void FireBallBehaviour::Update() {
  // Read anew each frame, because the ring moves and tilts with the car. At 6 degrees per frame a
  // full turn takes 60 frames.
  const engine::Vector3 centre = selfTrans->Position();
  const engine::Vector3 axis = selfTrans->Up();
  for (const auto& flame : fireTransList) {
    if (engine::GameObject* node = flame.Get()) node->GetTransform().RotateAround(centre, axis, rotateSpeed);
  }
}

void FireBallBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (PropControl* car = StruckRaceCar(other)) {
    propControl = car;
    car->FireBallHit(selfPropControl.Get());
    // The hit counts for every user, the tip only for the player's.
    if (IsPlayerUser()) ShowHitTip(PropType::FireBall);
  } else if (CarMove* traffic = StruckTrafficCar(other)) {
    normalCar = traffic->GetComponent<NormalCarControl>();
    KnockAwayTrafficCar(*traffic);
  }
}

}  // namespace game
