#include "game/scenes/race_replay_driver.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/props/prop_control.h"
#include "game/race/car_move.h"

namespace game {

void RaceReplayDriver::Start() {
  car_ = GetComponent<CarMove>();
}

void RaceReplayDriver::FixedUpdate() {
  CarMove* car = car_.Get();
  if (!car) return;
  if (!steps || next_ >= steps->size()) {
    HoldSteering(*car, false, false);
    return;
  }
  const RaceStepInput& step = (*steps)[next_++];
  // The autopilot used the prop before its last choice of the step drew.
  if (step.useProp) {
    if (PropControl* props = car->propCon.Get()) UseHeldProp(*props);
  }
  engine::Random::Skip(step.draws);
  HoldSteering(*car, step.left, step.right);
}

}  // namespace game
