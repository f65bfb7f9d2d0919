/*
 * Turns object paths and screen points into finger presses on UISystem. A path gives an object, a
 * camera is picked for its layer, and the centre of its collider is projected to the screen. The
 * press then goes through the usual raycast, so the object that took it is compared with the one
 * named. Taps share one finger id, while a held path keeps its own from DownByPath to UpByPath.
 */
#include "engine/ui/ui_press.h"

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Finger ids of code presses, far from any real touch's.
constexpr int kFirstCodeFinger = 1 << 20;
// One below the held ids, so a tap made while a path is held does not cancel that press.
constexpr int kTapFinger = kFirstCodeFinger - 1;

// Each held path keeps its own finger until it is let go.
std::map<std::string, int, std::less<>>& HeldFingers() {
  static std::map<std::string, int, std::less<>> fingers;
  return fingers;
}

int NewCodeFinger() {
  static int next = kFirstCodeFinger;
  // Wraps before the increment below could overflow a signed int.
  if (next == INT32_MAX) next = kFirstCodeFinger;
  return next++;
}

GameObject* FindTarget(std::string_view path) {
  GameObject* object = GameObject::Find(path);
  if (object == nullptr) Log("UI press: no active object at \"{}\"", path);
  return object;
}

// A camera that listens to the layer beats one that does not, whatever their depths: a listener at
// depth 1 wins over a non-listener at depth 5. Depth decides between two of the same sort, and the
// first one found keeps a tie.
const UICamera* CameraFor(const GameObject& object) {
  const UICamera* best = nullptr;
  bool bestListens = false;
  for (const UICamera* camera : UISystem::Instance().Cameras()) {
    const bool listens = LayerMask::Contains(camera->EventMask(), object.Layer());
    if (best == nullptr || (listens && !bestListens) ||
        (listens == bestListens && camera->Depth() > best->Depth())) {
      best = camera;
      bestListens = listens;
    }
  }
  return best;
}

}  // namespace

bool UIPress::ScreenPointOf(std::string_view path, Vector2& screenPoint) {
  GameObject* object = FindTarget(path);
  if (object == nullptr) return false;
  const UIBoxCollider* collider = object->GetComponent<UIBoxCollider>();
  if (collider == nullptr) {
    Log("UI press: \"{}\" has no UIBoxCollider", path);
    return false;
  }
  const UICamera* camera = CameraFor(*object);
  if (camera == nullptr) {
    Log("UI press: no UI camera to press \"{}\" through", path);
    return false;
  }
  screenPoint = camera->CanvasToScreen(collider->WorldRect().Center());
  return true;
}

bool UIPress::ByPath(std::string_view path) {
  Vector2 point;
  if (!ScreenPointOf(path, point)) return false;
  GameObject* target = GameObject::Find(path);
  UISystem& ui = UISystem::Instance();
  ui.PressDown(kTapFinger, point);
  // Asked before PressUp, which forgets the finger. An item covering the target may have taken the
  // press, and its click must not count for this path.
  const bool reached = ui.PressedObject(kTapFinger) == target;
  const bool clicked = ui.PressUp(kTapFinger, point);
  return reached && clicked;
}

bool UIPress::DownByPath(std::string_view path) {
  Vector2 point;
  if (!ScreenPointOf(path, point)) return false;
  GameObject* target = GameObject::Find(path);
  auto& fingers = HeldFingers();
  auto held = fingers.find(path);
  // Pressing a path that is already held reuses its finger, so PressDown cancels the old press
  // first.
  const int finger = held != fingers.end() ? held->second : NewCodeFinger();
  if (held == fingers.end()) fingers.emplace(std::string(path), finger);
  UISystem& ui = UISystem::Instance();
  const bool took = ui.PressDown(finger, point);
  return took && ui.PressedObject(finger) == target;
}

bool UIPress::UpByPath(std::string_view path) {
  auto& fingers = HeldFingers();
  auto held = fingers.find(path);
  if (held == fingers.end()) return false;
  const int finger = held->second;
  fingers.erase(held);
  UISystem& ui = UISystem::Instance();
  // Read before PressUp removes the press, since a click alone does not tell which object got it.
  GameObject* pressed = ui.PressedObject(finger);
  Vector2 point;
  if (!ScreenPointOf(path, point)) {
    // The object went away while held: the finger lifts without a click.
    ui.PressCancel(finger);
    return false;
  }
  const bool clicked = ui.PressUp(finger, point);
  return clicked && pressed == GameObject::Find(path);
}

bool UIPress::AtScreenPoint(Vector2 screenPoint) {
  UISystem& ui = UISystem::Instance();
  ui.PressDown(kTapFinger, screenPoint);
  return ui.PressUp(kTapFinger, screenPoint);
}

GameObject* UIPress::HitAt(Vector2 screenPoint) {
  std::optional<UIHit> hit = UISystem::Instance().Raycast(screenPoint);
  return hit ? hit->collider->GetGameObject() : nullptr;
}

}  // namespace engine
