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
  // The draws the autopilot took before it used the prop come first.
  TapShownGuideStep();
  uint32_t skipped = 0;
  if (step.useProp) {
    engine::Random::Skip(step.drawsBeforeUse);
    skipped = step.drawsBeforeUse;
    if (PropControl* props = car->propCon.Get()) UseHeldProp(*props);
  }
  engine::Random::Skip(step.draws - skipped);
  HoldSteering(*car, step.left, step.right);
}

}  // namespace game
