/*
 * Works out the hit area and the tie-break depth at each call from the components on the same
 * object, so nothing is cached here.
 */
#include "engine/ui/ui_box_collider.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_widget.h"

namespace engine {

void UIBoxCollider::SetSize(float width, float height) {
  size_ = {std::max(width, 0.0f), std::max(height, 0.0f)};
}

Rect2D UIBoxCollider::WorldRect() const {
  // One zero side is enough: size (50, 0) falls back to the UIRect, or to an empty rect without
  // one.
  if (size_.x <= 0.0f || size_.y <= 0.0f) {
    const UIRect* rect = GetComponent<UIRect>();
    return rect != nullptr ? rect->WorldRect() : Rect2D{};
  }
  return ToCanvasRect(GetTransform(),
                      {center_.x - size_.x * 0.5f, center_.y - size_.y * 0.5f, size_.x, size_.y});
}

int UIBoxCollider::WidgetDepth() const {
  const UIWidget* widget = GetComponent<UIWidget>();
  return widget != nullptr ? widget->Depth() : 0;
}

}  // namespace engine
