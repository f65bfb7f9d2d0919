// Drives the player's car from a recorded list of step inputs, one per fixed
// step, in the autopilot's place: it holds the recorded steering, uses the
// prop where the recording did, and passes over the random draws that the
// autopilot's own choices took in that step, so that the rest of the race
// draws what it drew when it was recorded. A tutorial step that paused the
// race is tapped in the same step and order as the autopilot tapped it, after
// the steering is set. After the last recorded step it lets the steering go.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/scenes/race_autopilot.h"

namespace game {

class CarMove;

class RaceReplayDriver : public engine::Component {
 public:
  // The recording; it must outlive the race.
  const std::vector<RaceStepInput>* steps = nullptr;

  void Start() override;
  void FixedUpdate() override;

  // Steps taken from the recording so far.
  size_t StepsPlayed() const { return next_; }

 private:
  engine::Ref<CarMove> car_;
  size_t next_ = 0;
};

}  // namespace game
