/*
 * Derives an item's box from its size and pivot, then places it on the canvas by the transform's
 * position and scale.
 */
#include "engine/ui/ui_rect.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

void UIRect::SetSize(float width, float height) {
  size_ = {std::max(width, 0.0f), std::max(height, 0.0f)};
}

void UIRect::SetPivot(Vector2 pivot) {
  pivot_ = {Clamp01(pivot.x), Clamp01(pivot.y)};
}

Rect2D UIRect::LocalRect() const {
  // The origin is the pivot point: a size of 100 by 100 with the pivot at (0.5, 0.5) starts at
  // (-50, -50).
  return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

Rect2D UIRect::WorldRect() const {
  return ToCanvasRect(GetTransform(), LocalRect());
}

Rect2D ToCanvasRect(const Transform& transform, Rect2D local) {
  const Vector3 position = transform.Position();
  const Vector3 scale = transform.LossyScale();
  // A negative scale mirrors the box; it still covers the same span.
  const float x0 = position.x + local.x * scale.x;
  const float x1 = position.x + local.XMax() * scale.x;
  const float y0 = position.y + local.y * scale.y;
  const float y1 = position.y + local.YMax() * scale.y;
  // Local x from -50 to 50 at position 10 and scale -2 gives x0 = 110 and x1 = -90, so the box
  // starts at -90 and is 200 wide.
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

}  // namespace engine
