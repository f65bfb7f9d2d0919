// An axis-aligned rectangle: canvas areas of widgets and colliders, and the
// normalised (0..1) clip area of a sprite. x, y is the lower-left corner.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct Rect2D {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included, so two touching buttons share their border; an empty rect contains nothing.
  constexpr bool Contains(Vector2 point) const {
    return width > 0.0f && height > 0.0f && point.x >= x && point.x <= XMax() && point.y >= y &&
           point.y <= YMax();
  }
  friend constexpr bool operator==(const Rect2D&, const Rect2D&) = default;
};

}  // namespace engine
