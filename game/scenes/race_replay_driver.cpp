#include "game/scenes/race_replay_driver.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/props/prop_control.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/raceflow/game_data.h"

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
  // A tutorial step that paused the race is tapped where the autopilot
  // tapped it: in a step of the paused race, once the steering is let go
  // (the tap may press a steering button, which then holds).
  const GameData* gameData = GameData::Instance;
  const bool paused = (gameData && gameData->IsPause()) || !CarManager::Instance;
  // The draws the autopilot took before it used the prop come first.
  uint32_t skipped = 0;
  if (step.useProp) {
    engine::Random::Skip(step.drawsBeforeUse);
    skipped = step.drawsBeforeUse;
    if (PropControl* props = car->propCon.Get()) UseHeldProp(*props);
  }
  engine::Random::Skip(step.draws - skipped);
  HoldSteering(*car, step.left, step.right);
  if (paused) TapShownGuideStep();
}

}  // namespace game
