/*
 * Stuns race cars and knocks traffic cars away on contact for as long as the count-down begun by
 * Launch runs, then recycles the object.
 */
#include "game/props/mushroom_behaviour.h"

#include "game/props/prop_control.h"
#include "game/props/race_count_down.h"
#include "game/race/car_move.h"
#include "game/raceflow/prop_tips.h"

namespace game {

void MushroomBehaviour::Launch(float skillTime) {
  waitTime = skillTime;
  StartSequence("IELaunch", IELaunch());
}

engine::Sequence MushroomBehaviour::IELaunch() {
  co_await CountDownRaceTime(waitTime);
  Recycle();
}

void MushroomBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (PropControl* car = RaceCarOf(other)) {
    // The zone rides on its user's car, so contact with that car must not stun it.
    if (car == selfPropControl.Get()) return;
    propControl = car;
    car->MushroomHit(selfPropControl.Get());
    if (IsPlayerUser())
      if (PropTips* tips = PropTips::Instance) tips->ShowHit(PropType::Mushroom);
    return;
  }
  if (CarMove* traffic = TrafficCarOf(other)) {
    normalCar = traffic;
    KnockAwayTrafficCar(*traffic);
  }
}

}  // namespace game
