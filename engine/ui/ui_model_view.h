// UIModelView: a box of the canvas that shows what a 3D camera sees of models
// standing in the canvas's own units (a model's transform under the canvas
// places it where a sprite at that position would be). It is drawn in the
// canvas's draw order, at its own panel and widget depth, so that the screens
// above cover it as they cover its neighbours, and models outside the box are
// cut at its edges.
//
// Contract:
// - FitCamera puts the camera straight in front of the box: orthographic, half
//   the box's height tall, at the box's centre, kCameraDistance before the
//   canvas plane, looking along +z; one camera unit is one canvas unit.
// - The window fits the camera and sets its pixel size to the box's on the
//   screen before each draw; headless, nothing is drawn and the camera keeps
//   what it was last given.
// - Without a camera (unset or destroyed) the box draws nothing.
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/ui_widget.h"

namespace engine {

class Camera;

class UIModelView : public UIWidget {
 public:
  static constexpr float kCameraDistance = 1000.0f;

  Camera* GetCamera() const;
  void SetCamera(Camera* camera);
  // Places the camera as the contract says; false without a camera.
  bool FitCamera() const;

 private:
  Ref<Camera> camera_;
};

}  // namespace engine
