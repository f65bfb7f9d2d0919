/*
 * Converts the finger's place along the box into a value and passes it to SetValue, so the fill
 * and the listeners follow. A release leaves the value alone.
 */
#include "engine/ui/ui_slider.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void UISlider::OnUIPress(bool down, Vector2 canvasPoint) {
  if (down) SetValueAt(canvasPoint);
}

void UISlider::OnUIDrag(Vector2 canvasPoint) {
  SetValueAt(canvasPoint);
}

void UISlider::SetValueAt(Vector2 canvasPoint) {
  Rect2D box;
  if (const auto* collider = GetComponent<UIBoxCollider>()) {
    box = collider->WorldRect();
  } else if (const auto* rect = GetComponent<UIRect>()) {
    box = rect->WorldRect();
  }
  if (direction_ == Direction::Horizontal) {
    // Without width the value is kept, as there is no span to measure along. In a box from 100 to
    // 300, a finger at 150 gives 0.25.
    if (box.width > 0.0f) SetValue(InverseLerp(box.x, box.XMax(), canvasPoint.x));
  } else {
    if (box.height > 0.0f) SetValue(InverseLerp(box.y, box.YMax(), canvasPoint.y));
  }
}

}  // namespace engine
