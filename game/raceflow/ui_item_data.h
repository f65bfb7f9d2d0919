// One stock-item button of the in-race display (speed-up, fly bomb, shield)
// with the dark sweep that runs over it while the item's effect lasts. This is
// the minimal form the car manager calls after a revive (restarting the
// sweep); the race-screens work completes it.
#pragma once

#include "engine/core/component.h"

namespace game {

class UIItemData : public engine::Component {
 public:
  // Starts the sweep over the button.
  void ShowClippedEffect();

  // How often the sweep was started.
  int clippedEffectCount = 0;
};

}  // namespace game
