// The animation triggers of a car model. This is the minimal form (the handle
// the car keeps and the set-up calls, which it only counts); the animation
// work completes it with the animator and the triggers.
#pragma once

#include "engine/core/component.h"

namespace game {

class AnimatorManager : public engine::Component {
 public:
  void Init() { ++initCount; }
  void Setting() { ++settingCount; }

  int initCount = 0;
  int settingCount = 0;
};

}  // namespace game
