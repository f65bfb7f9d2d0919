/*
 * Converts between screen and canvas by opposite shifts, without scaling, and registers the camera
 * with the UISystem while it is enabled.
 */
#include "engine/ui/ui_camera.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"

namespace engine {

Vector2 UICamera::ScreenToCanvas(Vector2 screenPoint) const {
  const Vector3 position = GetTransform().Position();
  // On an 800 by 600 screen with the camera at (100, 0), screen point (400, 300) becomes (100, 0).
  return screenPoint - UISystem::Instance().ScreenSize() * 0.5f + Vector2(position.x, position.y);
}

Vector2 UICamera::CanvasToScreen(Vector2 canvasPoint) const {
  const Vector3 position = GetTransform().Position();
  return canvasPoint - Vector2(position.x, position.y) + UISystem::Instance().ScreenSize() * 0.5f;
}

void UICamera::OnEnable() {
  UISystem::Instance().AddCamera(*this);
}

void UICamera::OnDisable() {
  UISystem::Instance().RemoveCamera(*this);
}

}  // namespace engine
