// UICamera: a camera that looks at the canvas and takes presses for it. Its event
// mask (one bit per layer, see LayerMask) decides which layers' colliders it
// hits; 0 ignores every press. Cameras of higher depth are asked first. The
// camera's transform position (x, y) is the canvas point at the screen's centre.
#pragma once

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace engine {

class UICamera : public Component {
 public:
  int EventMask() const { return eventMask_; }
  void SetEventMask(int mask) { eventMask_ = mask; }
  int Depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }

  Vector2 ScreenToCanvas(Vector2 screenPoint) const;
  Vector2 CanvasToScreen(Vector2 canvasPoint) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  int eventMask_ = LayerMask::All();
  int depth_ = 0;
};

}  // namespace engine
