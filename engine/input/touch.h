// One finger on the screen as seen in one frame. Positions are screen pixels
// with the origin at the bottom-left corner, y up.
#pragma once

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  Vector2 deltaPosition;  // movement since the previous frame
};

}  // namespace engine
