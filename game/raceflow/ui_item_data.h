// One stock-item button of the in-race display (speed-up, fly bomb, shield)
// and the dark sweep over it that the car manager restarts after a revive; it
// counts the sweeps started.
#pragma once

#include "engine/core/component.h"

namespace game {

class UIItemData : public engine::Component {
 public:
  // A start of the sweep over the button, counted in clippedEffectCount.
  void ShowClippedEffect();
  // Ends the running sweep at once.
  void HideClippedEffect();

  // How often the sweep was started.
  int clippedEffectCount = 0;
  // A sweep runs over the button.
  bool isClipping = false;
};

}  // namespace game
