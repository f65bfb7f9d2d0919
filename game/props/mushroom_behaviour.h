// MushroomBehaviour: the reach of a car enlarged by a mushroom. It rides on
// the car for the mushroom's time; another race car it touches is stunned and
// a traffic car it touches is knocked away.
#pragma once

#include <string_view>

#include "engine/core/ref.h"
#include "game/props/behaviour_base.h"

namespace game {

class MushroomBehaviour : public BehaviourBase {
 public:
  static constexpr std::string_view kTemplateName = "MushroomBehaviour";

  // Seconds left.
  float waitTime = 0.0f;
  // The traffic car struck last.
  engine::Ref<CarMove> normalCar;

  // Counts skillTime down (not while the race is paused), then disappears.
  void Launch(float skillTime);
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Sequence IELaunch();
};

}  // namespace game
