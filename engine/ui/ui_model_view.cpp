/*
 * Refers to a camera and, when FitCamera is called, derives its projection and position from the
 * widget's world rect.
 */
#include "engine/ui/ui_model_view.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine {

Camera* UIModelView::GetCamera() const {
  return camera_.Get();
}

void UIModelView::SetCamera(Camera* camera) {
  camera_ = camera;
}

bool UIModelView::FitCamera() const {
  Camera* camera = camera_.Get();
  if (!camera) return false;
  const Rect2D box = WorldRect();
  const Vector2 centre = box.Center();
  camera->SetOrthographic(true);
  // Orthographic size is half the visible height: a box 300 high gives 150, while a flat box still
  // gets 1.
  camera->SetOrthographicSize(std::max(box.height * 0.5f, 1.0f));
  camera->SetClipPlanes(1.0f, kCameraDistance * 2.0f);
  Transform& eye = camera->GetTransform();
  eye.SetPosition({centre.x, centre.y, -kCameraDistance});
  eye.SetRotation(Quaternion::Identity());
  return true;
}

}  // namespace engine
