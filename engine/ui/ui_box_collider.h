// UIBoxCollider: the 2D hit box of a UI item. A press reaches an object only
// through its collider, and only while the collider is enabled and its object
// active in the hierarchy. With no size of its own it covers the UIRect (sprite,
// label, ...) on the same object.
#pragma once

#include "engine/core/math.h"
#include "engine/ui/rect2d.h"
#include "engine/ui/ui_panel_member.h"

namespace engine {

class UIBoxCollider : public UIPanelMember {
 public:
  UIBoxCollider() : UIPanelMember(UIMemberKind::Collider) {}

  // Centre and size in the object's own units; a zero size follows the UIRect.
  Vector2 Center() const { return center_; }
  void SetCenter(Vector2 center) { center_ = center; }
  Vector2 Size() const { return size_; }
  void SetSize(float width, float height);

  Rect2D WorldRect() const;
  // The depth of the widget on the same object (0 without one): the tie-break
  // between colliders of one panel.
  int WidgetDepth() const;

 private:
  Vector2 center_;
  Vector2 size_;
};

}  // namespace engine
