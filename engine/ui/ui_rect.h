// UIRect: the 2D box of a UI item. Its position is the object's transform (canvas
// units, relative to the parent, y up); it has a size and a pivot (0..1 on each
// axis: which point of the box sits on the position; the centre by default).
// World rects take the transform chain's position and scale; rotation is not
// taken into account (UI boxes are axis-aligned).
#pragma once

#include "engine/core/math.h"
#include "engine/ui/rect2d.h"
#include "engine/ui/ui_panel_member.h"

namespace engine {

class UIRect : public UIPanelMember {
 public:
  Vector2 Size() const { return size_; }
  // Negative sizes are taken as 0.
  void SetSize(float width, float height);
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot);

  // The box in the object's own units, around its origin.
  Rect2D LocalRect() const;
  // The box on the canvas.
  Rect2D WorldRect() const;

 protected:
  explicit UIRect(UIMemberKind kind) : UIPanelMember(kind) {}

 private:
  Vector2 size_{100.0f, 100.0f};
  Vector2 pivot_{0.5f, 0.5f};
};

// `local` (in the transform's own units) placed on the canvas by that transform.
Rect2D ToCanvasRect(const Transform& transform, Rect2D local);

}  // namespace engine
