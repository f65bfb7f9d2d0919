/*
 * Flies a missile until it touches its mark, then strikes the cars around it. FixedUpdate chooses
 * between homing straight at a near target and FlyAlongRoad, which eases the lane offset before
 * RunOnRoad advances the missile. OnTriggerEnter decides which contact counts, and Explode deals
 * the hits and recycles the missile.
 */
#include "game/props/missile_behaviour.h"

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

constexpr char kExplodeEffect[] = "FX_daodan02_hg";
constexpr float kEffectLift = 0.3f;
constexpr float kHomingRate = 40.0f;
constexpr float kTargetOffsetRate = 10.0f;
constexpr float kOwnOffsetRate = 8.0f;

}  // namespace

// The missile starts at offset and, without a target, eases toward keptOffset. The target is
// stored before StartOnRoad, so the flight begins with this launch's values; a targetDistance of
// -1 means none measured.
void MissileBehaviour::Launch(float pathLen, float offset, CarMove* target, float keptOffset) {
  mOffset = keptOffset;
  targetCarMove = target;
  targetDistance = -1.0f;
  StartOnRoad(pathLen, offset);
}

void MissileBehaviour::FixedUpdate() {
  if (IsPause() || !isFlying) return;
  const float dt = engine::World::Instance().DeltaTime();
  // A hidden target (a car eliminated from the race) can no longer be touched:
  // the missile flies on without it.
  if (CarMove* gone = targetCarMove.Get(); gone && !gone->GetGameObject()->ActiveInHierarchy()) {
    targetCarMove = nullptr;
  }
  CarMove* target = targetCarMove.Get();
  if (target) {
    const engine::Vector3 targetPos = target->GetTransform().Position();
    targetDistance = engine::Distance(selfTrans->Position(), targetPos);
    if (targetDistance > 0.0f && targetDistance < kHomingDistance) {
      // Each step closes a share of the gap: with a step of 0.02 s the share is 0.02 * 40 = 0.8,
      // so a gap of 10 shrinks to 2. Returning here skips the road movement, which would pull the
      // missile back to the road path.
      selfTrans->SetPosition(engine::Lerp(selfTrans->Position(), targetPos, dt * kHomingRate));
      return;
    }
  } else {
    targetDistance = -1.0f;
  }
  FlyAlongRoad(dt);
}

void MissileBehaviour::FlyAlongRoad(float dt) {
  const CarMove* target = targetCarMove.Get();
  if (target) {
    // The same easing applies to the lane: at 0.02 s the share is 0.2, so an offset of 0 moves to
    // 1 when the target is at 5.
    xOffset = engine::Lerp(xOffset, target->xOffset, dt * kTargetOffsetRate);
  } else {
    xOffset = engine::Lerp(xOffset, mOffset, dt * kOwnOffsetRate);
  }
  RunOnRoad(dt);
}

void MissileBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (!isFlying) return;
  // With a target, contact with anything else is ignored, and the missile flies on through
  // traffic. Only without a target does a traffic car set it off.
  if (CarMove* target = targetCarMove.Get()) {
    if (other.GetGameObject() == target->GetGameObject()) Explode();
    return;
  }
  if (CarMove* traffic = StruckTrafficCar(other)) {
    normalCar = traffic->GetComponent<NormalCarControl>();
    Explode();
  }
}

void MissileBehaviour::Explode() {
  // Cleared first, so further contacts during the blast return early in OnTriggerEnter.
  isFlying = false;
  const engine::Vector3 at = selfTrans->Position();
  PlayEffect(kExplodeEffect, at + engine::Vector3::Up() * kEffectLift, nullptr);
  const bool byPlayer = IsPlayerUser();
  // The blast is wider than the contact that caused it: each race or traffic car found in
  // effectRadius is struck, not just the target.
  for (engine::Collider* collider : engine::Physics::OverlapSphere(at, effectRadius)) {
    if (PropControl* car = StruckRaceCar(*collider)) {
      propControl = car;
      car->MissileHit(selfPropControl.Get());
      if (byPlayer) ShowHitTip(PropType::Missile);
    } else if (CarMove* traffic = StruckTrafficCar(*collider)) {
      KnockAway(*traffic, true);
    }
  }
  if (byPlayer) PlaySound(SoundName::MissileExplode);
  Recycle();
}

}  // namespace game
