/*
 * Lets a banana peel slip the race car that touches it and then recycles the peel, while a
 * countdown in race time started by Init first spares the car that dropped it.
 */
#include "game/props/banana_behaviour.h"

#include "game/props/prop_control.h"
#include "game/props/race_count_down.h"
#include "game/raceflow/prop_tips.h"

namespace game {

void BananaBehaviour::Init(PropControl* user) {
  BehaviourBase::Init(user);
  // A pooled peel may still hold true from its previous use.
  isPlayerCanHit = false;
  safeTime_ = kSafeTime;
  StartSequence("IESafeTime", IESafeTime());
}

engine::Sequence BananaBehaviour::IESafeTime() {
  co_await CountDownRaceTime(safeTime_);
  isPlayerCanHit = true;
}

void BananaBehaviour::OnTriggerEnter(engine::Collider& other) {
  PropControl* car = RaceCarOf(other);
  if (!car) return;
  if (car == selfPropControl.Get() && !isPlayerCanHit) return;
  propControl = car;
  car->SlipHit(selfPropControl.Get());
  if (IsPlayerUser())
    if (PropTips* tips = PropTips::Instance) tips->ShowHit(PropType::BananaPeel);
  Recycle();
}

}  // namespace game
