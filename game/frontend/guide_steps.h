// The way screens below the tutorial overlay open one of its steps: the
// overlay (UIGuideControllor) installs itself here while it exists. Without
// one, nothing is shown and the caller is told so.
#pragma once

#include <functional>

#include "game/data/ui_guide_type.h"

namespace game {

class GuideSteps {
 public:
  // Shows the step with the bubble text of bubbleId (0: none); false when no overlay exists.
  static bool Show(UIGuideType step, int bubbleId) {
    if (!show) return false;
    show(step, bubbleId);
    return true;
  }

  static inline std::function<void(UIGuideType step, int bubbleId)> show;
};

}  // namespace game
