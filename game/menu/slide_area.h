// The touch area over a hero stage: it tells where a press went down and
// where it lifted (canvas units), for the carousels' swipes.
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/ui/ui_event_receiver.h"

namespace game {

// A swipe longer than this many pixels turns a carousel.
inline constexpr float kSwipeThreshold = 30.0f;

// The carousel's step for a swipe from down to up: a swipe to the right
// turns left (-1), one to the left turns right (+1), a short one does nothing.
inline int SwipeStep(engine::Vector2 down, engine::Vector2 up) {
  const float d = up.x - down.x;
  if (d > kSwipeThreshold) return -1;
  if (d < -kSwipeThreshold) return 1;
  return 0;
}

class SlideArea : public engine::UIEventReceiver {
 public:
  std::function<void(engine::Vector2)> onDown;
  std::function<void(engine::Vector2)> onUp;

 protected:
  void OnUIPress(bool down, engine::Vector2 canvasPoint) override {
    const auto& handler = down ? onDown : onUp;
    if (handler) handler(canvasPoint);
  }
};

}  // namespace game
