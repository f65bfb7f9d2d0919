// Drives the player's car in a headless race the way a player would: it only
// holds the left or the right steering, as the HUD's steering buttons do, and
// never touches the speed. It keeps to the middle of the road, where there is
// room on both sides, and moves over for a car ahead in its lane.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class CarMove;

class RaceAutopilot : public engine::Component {
 public:
  // How far ahead a car counts as in the way, and how close sideways.
  static constexpr float kLookAhead = 35.0f;
  static constexpr float kLaneWidth = 3.5f;
  // How far beside a car in the way to pass it.
  static constexpr float kPassGap = 6.0f;
  // Closer to the target than this, the steering is let go: a released
  // lane change still runs on a little.
  static constexpr float kDeadBand = 0.8f;
  // The middle of the road.
  static constexpr float kRacingLine = 0.0f;

  // Where the car is heading sideways now.
  float targetOffset = kRacingLine;

  void Start() override;
  // After the car's own step: the steering held now acts on the next one.
  void FixedUpdate() override;

 private:
  void Steer(CarMove& car, bool left, bool right);

  engine::Ref<CarMove> car_;
  // The car being passed and the side chosen for it, so the car does not
  // waver while it passes.
  engine::Ref<CarMove> passing_;
  float passOffset_ = 0.0f;
};

}  // namespace game
