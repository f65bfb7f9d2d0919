// The race's field of cars, its clock and its rank queries, one per race scene.
// This is the minimal form the cars read (the race distance); the race-field
// work completes it with set-up, ranking and the rule checks.
#pragma once

#include "engine/core/component.h"

namespace game {

class CarManager : public engine::Component {
 public:
  // The race scene's car manager while it exists.
  static CarManager* Instance;

  void Awake() override;
  void OnDestroy() override;

  // A car whose moveLen reaches this has finished the race.
  float totalPathLen = 0.0f;
};

}  // namespace game
