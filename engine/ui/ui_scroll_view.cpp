/*
 * Keeps no offset of its own: it reads and writes the content's local position along the axis.
 * Scroll values, drags and centring all end in SetOffset, which clamps to the ends. Without
 * content the offset reads 0 and nothing moves.
 */
#include "engine/ui/ui_scroll_view.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

GameObject* UIScrollView::Content() const {
  if (GameObject* content = content_.Get()) return content;
  const Transform& own = GetTransform();
  return own.ChildCount() > 0 ? &own.Child(0)->GetGameObject() : nullptr;
}

void UIScrollView::SetViewLength(float length) {
  viewLength_ = std::max(length, 0.0f);
}

void UIScrollView::SetContentLength(float length) {
  contentLength_ = length > 0.0f ? length : 0.0f;
}

float UIScrollView::MaxOffset() const {
  return std::max(contentLength_ - viewLength_, 0.0f);
}

float UIScrollView::Offset() const {
  const GameObject* content = Content();
  if (content == nullptr) return 0.0f;
  const Vector3 position = content->GetTransform().LocalPosition();
  // The signs differ because content moves towards -x or +y as it scrolls: a local x of -120 is an
  // offset of 120.
  return axis_ == Axis::Horizontal ? -position.x : position.y;
}

void UIScrollView::SetOffset(float offset) {
  GameObject* content = Content();
  if (content == nullptr) return;
  // A NaN fails the comparison and becomes 0, so it does not reach the position.
  const float clamped = offset > 0.0f ? std::min(offset, MaxOffset()) : 0.0f;
  Transform& transform = content->GetTransform();
  Vector3 position = transform.LocalPosition();
  if (axis_ == Axis::Horizontal) {
    position.x = -clamped;
  } else {
    position.y = clamped;
  }
  transform.SetLocalPosition(position);
}

float UIScrollView::ScrollValue() const {
  const float max = MaxOffset();
  // Avoids dividing by zero when the content fits the view; the clamp covers content that was
  // moved past an end directly.
  return max > 0.0f ? Clamp01(Offset() / max) : 0.0f;
}

void UIScrollView::SetScrollValue(float value) {
  SetOffset((value > 0.0f ? Clamp01(value) : 0.0f) * MaxOffset());
}

void UIScrollView::DragBy(float canvasDeltaX, float canvasDeltaY) {
  // Moving the finger left or up raises the offset: at 100, a horizontal delta of -20 asks for
  // 120.
  SetOffset(axis_ == Axis::Horizontal ? Offset() - canvasDeltaX : Offset() + canvasDeltaY);
}

bool UIScrollView::CenterOn(const GameObject& item) {
  GameObject* content = Content();
  if (content == nullptr || &item == content || !item.GetTransform().IsChildOf(content->GetTransform())) {
    return false;
  }
  // In the content's own units: with an unscaled content, an item at x 400 asks for offset 400,
  // which puts the content at -400 and the item on the anchor.
  const Vector3 local = content->GetTransform().InverseTransformPoint(item.GetTransform().Position());
  SetOffset(axis_ == Axis::Horizontal ? local.x : -local.y);
  return true;
}

}  // namespace engine
