/*
 * Moves an opponent between lanes from two sources that share ChangeOffsetRand: the forward probe
 * in FixedUpdate and the random routine that Init starts. Both hold back while carMove reports
 * isChangeXOffset, so neither interrupts a running lane change. Init has to run first, because it
 * fills selfTrans and carMove; until then the probe finds nothing to work with and returns.
 */
#include "game/race/opponenet_car_control.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "game/props/prop_control.h"
#include "game/race/car_move.h"
#include "game/race/car_particle_control.h"
#include "game/race/race_layers.h"

namespace game {

namespace {

// The forward probe runs on every 4th physics step.
constexpr int kProbeInterval = 3;
// Nothing happens in the first seconds of the race, then a decision every 3 to 6 s.
constexpr float kFirstDecisionDelay = 6.0f;
constexpr float kMinDecisionDelay = 3.0f;
constexpr float kMaxDecisionDelay = 6.0f;
constexpr int kMinLaneChange = 2;
constexpr int kMaxLaneChange = 4;

const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}

}  // namespace

void OpponenetCarControl::Init() {
  selfTrans = &GetTransform();
  carMove = GetComponent<CarMove>();
  propCon = GetComponent<PropControl>();
  carParticleCon = GetComponent<CarParticleControl>();
  if (PropControl* props = propCon.Get()) props->Init();
  if (CarParticleControl* particles = carParticleCon.Get()) particles->Init();
  StartSequence("RandomChangeOffset", RandomChangeOffset());
  if (CarMove* car = carMove.Get()) car->StartRun();
}

void OpponenetCarControl::FixedUpdate() {
  CheckForwadCar();
}

void OpponenetCarControl::CheckForwadCar() {
  // Counts 1, 2 and 3 return here; the 4th goes on and resets the counter, even if a later check
  // then ends the probe early.
  if (++checkForwarCount <= kProbeInterval) return;
  checkForwarCount = 0;
  const CarMove* car = carMove.Get();
  if (!car || !selfTrans || car->isChangeXOffset) return;
  // Without the car layer no car can be in front.
  const int carLayer = engine::Layers::NameToLayer(kItemCarLayerName);
  if (carLayer < 0) return;
  const int carLayerMask = engine::LayerMask::Of(carLayer);
  const engine::Vector3 origin = selfTrans->Position() + rayCheckUpOffset;
  const engine::Vector3 forward = selfTrans->Forward();
  // Two rays, 0.7 to either side of the centre, also catch a car that is only partly in the way.
  const engine::Vector3 side = selfTrans->Right() * kProbeHalfWidth;
  if (engine::Physics::Raycast(origin - side, forward, kForwardProbeLength, carLayerMask) ||
      engine::Physics::Raycast(origin + side, forward, kForwardProbeLength, carLayerMask)) {
    ChangeOffsetRand();
  }
}

// Does not check isChangeXOffset itself; both callers do so before calling.
void OpponenetCarControl::ChangeOffsetRand(float /*changeSpeed*/) {
  CarMove* car = carMove.Get();
  if (!car || !selfTrans) return;
  const engine::Vector3 origin = selfTrans->Position() + rayCheckUpOffset;
  const engine::Vector3 right = selfTrans->Right();
  // The side rays pass no layer mask, unlike the forward probe, which looks for cars only.
  const bool rightHit = engine::Physics::Raycast(origin, right, kSideRayLength);
  const bool leftHit = engine::Physics::Raycast(origin, -right, kSideRayLength);
  // The integer Range leaves out its upper bound, so the + 1 lets 4 be drawn.
  const int amount = engine::Random::Range(kMinLaneChange, kMaxLaneChange + 1);
  // Positive offsets lie to the left: away from a wall on the right is +.
  float change = 0.0f;
  if (!rightHit && !leftHit) {
    change = static_cast<float>(amount) * (engine::Random::Range(0.0f, 1.0f) > 0.5f ? 1.0f : -1.0f);
  } else if (rightHit && !leftHit) {
    change = static_cast<float>(amount);
  } else if (leftHit && !rightHit) {
    change = -static_cast<float>(amount);
  }
  if (isDebug) engine::Log("checkOffsetRand {} {}", TrueFalse(leftHit), TrueFalse(rightHit));
  // The change adds to the current offset: with a wall on the right, xOffset 1 and amount 3, the
  // car heads for 4.
  if (change != 0.0f) car->ChangeOffsetTo(car->xOffset + change, false);
}

engine::Sequence OpponenetCarControl::RandomChangeOffset() {
  co_await engine::WaitForSeconds(kFirstDecisionDelay);
  for (;;) {
    // Added to the first delay of 6 s, this puts the first random decision 9 to 12 s after Init.
    co_await engine::WaitForSeconds(engine::Random::Range(kMinDecisionDelay, kMaxDecisionDelay));
    if (const CarMove* car = carMove.Get(); car && !car->isChangeXOffset) ChangeOffsetRand();
  }
}

}  // namespace game
