// UISlider: a progress bar the player drags. A press or a drag sets the value
// from where the finger is along the slider's box (its collider, else its UIRect):
// 0 at the left (or bottom) edge, 1 at the right (or top).
#pragma once

#include "engine/ui/ui_progress_bar.h"

namespace engine {

class UISlider : public UIProgressBar {
 public:
  enum class Direction { Horizontal, Vertical };

  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction direction) { direction_ = direction; }

  bool ReactsToPress() const override { return IsActiveAndEnabled(); }
  bool WantsDrag() const override { return true; }

 protected:
  void OnUIPress(bool down, Vector2 canvasPoint) override;
  void OnUIDrag(Vector2 canvasPoint) override;

 private:
  void SetValueAt(Vector2 canvasPoint);

  Direction direction_ = Direction::Horizontal;
};

}  // namespace engine
