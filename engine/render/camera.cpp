/*
 * Holds a camera's view settings, named overlays and image effects, and converts points between
 * world, viewport and screen. Setters with a limited range check their arguments before storing,
 * so a rejected call leaves the old values, and the conversions can divide by the pixel size.
 * Overlays are held through Ref and can outlive their objects as names. Screen conversions are the
 * viewport ones scaled by the pixel size.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/portable_math.h"

namespace engine {
namespace {

// One flag shared by all cameras. It is read when an effect is switched, so changing it leaves the
// effects' present states alone.
bool& SupportsImageEffects() {
  static bool supported = true;
  return supported;
}

// The effect of that name in a camera's list (const or not).
template <typename Effects>
auto& RequireEffect(Effects& effects, std::string_view name, const GameObject& camera) {
  // Works on the list itself and returns a reference into it, so a caller can change the effect in
  // place.
  auto found =
      std::find_if(effects.begin(), effects.end(), [&](const ImageEffect& e) { return e.name == name; });
  if (found == effects.end()) {
    throw EngineError(fmt::format("camera \"{}\" has no image effect \"{}\"", camera.Name(), name));
  }
  return *found;
}

}  // namespace

float ImageEffect::Parameter(std::string_view key, float fallback) const {
  // The map's std::less<> comparator lets a string_view be looked up without building a
  // std::string; SetParameter builds one only for a new key.
  auto found = parameters.find(key);
  return found == parameters.end() ? fallback : found->second;
}

void ImageEffect::SetParameter(std::string_view key, float value) {
  auto found = parameters.find(key);
  if (found == parameters.end()) {
    parameters.emplace(std::string(key), value);
  } else {
    found->second = value;
  }
}

Camera* Camera::Main() {
  for (GameObject* object : GameObject::FindGameObjectsWithTag(kMainCameraTag)) {
    for (Camera* camera : object->GetComponents<Camera>()) {
      // Tagged objects whose cameras are inactive or disabled are passed over, so the result can
      // be null even when the tag is in use.
      if (camera->IsActiveAndEnabled()) return camera;
    }
  }
  return nullptr;
}

bool Camera::ImageEffectsSupported() {
  return SupportsImageEffects();
}

void Camera::SetImageEffectsSupported(bool supported) {
  SupportsImageEffects() = supported;
}

void Camera::SetFieldOfView(float degrees) {
  // Both ends are excluded because the conversions use the tangent of half the angle, which is 0
  // at 0 degrees and has no bound towards 180. NaN fails the test too.
  if (!(degrees > 0 && degrees < 180)) {
    throw EngineError(fmt::format("camera field of view must lie in (0, 180) degrees, got {}", degrees));
  }
  fieldOfView_ = degrees;
}

void Camera::SetOrthographicSize(float size) {
  if (!(size > 0) || !std::isfinite(size)) {
    throw EngineError(fmt::format("camera orthographic size must be positive, got {}", size));
  }
  orthographicSize_ = size;
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
  // The negated comparisons also reject NaN. An infinite near plane fails as well, since no far
  // plane lies beyond it.
  if (!(nearClip > 0) || !(farClip > nearClip) || !std::isfinite(farClip)) {
    throw EngineError(
        fmt::format("camera clip planes need 0 < near < far, got {} and {}", nearClip, farClip));
  }
  near_ = nearClip;
  far_ = farClip;
}

void Camera::SetPixelSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    throw EngineError(fmt::format("camera pixel size must be positive, got {} x {}", width, height));
  }
  width_ = width;
  height_ = height;
}

// ---- overlays

void Camera::SetOverlay(std::string name, GameObject* object) {
  if (name.empty()) throw EngineError("a camera overlay needs a name");
  if (object) {
    overlays_[std::move(name)] = object;
  } else {
    // Forgetting a name that was never registered does nothing.
    overlays_.erase(name);
  }
}

GameObject* Camera::Overlay(std::string_view name) const {
  auto found = overlays_.find(name);
  // Null means either that the name is unknown or that its object was destroyed; RequireOverlay
  // tells the two apart.
  return found == overlays_.end() ? nullptr : found->second.Get();
}

GameObject* Camera::RequireOverlay(std::string_view name) const {
  auto found = overlays_.find(name);
  if (found == overlays_.end()) {
    throw EngineError(fmt::format("camera \"{}\" has no overlay \"{}\"", GetGameObject()->Name(), name));
  }
  GameObject* object = found->second.Get();
  if (!object) {
    throw EngineError(
        fmt::format("camera \"{}\": overlay \"{}\" was destroyed", GetGameObject()->Name(), name));
  }
  return object;
}

void Camera::SetOverlayActive(std::string_view name, bool active) {
  RequireOverlay(name)->SetActive(active);
}

bool Camera::IsOverlayActive(std::string_view name) const {
  return RequireOverlay(name)->ActiveSelf();
}

std::vector<std::string> Camera::OverlayNames() const {
  std::vector<std::string> names;
  // Names are listed without looking at their objects, so the name of a destroyed overlay still
  // appears until SetOverlay clears it.
  for (const auto& [name, object] : overlays_) names.push_back(name);
  return names;
}

// ---- image effects

ImageEffect& Camera::AddImageEffect(std::string name) {
  if (name.empty()) throw EngineError("an image effect needs a name");
  // An effect already there comes back as it stands, with its switch and parameters kept.
  if (ImageEffect* existing = FindImageEffect(name)) return *existing;
  effects_.push_back({std::move(name), false, {}});
  return effects_.back();
}

ImageEffect* Camera::FindImageEffect(std::string_view name) {
  auto found =
      std::find_if(effects_.begin(), effects_.end(), [&](const ImageEffect& e) { return e.name == name; });
  return found == effects_.end() ? nullptr : &*found;
}

void Camera::SetImageEffectEnabled(std::string_view name, bool enabled) {
  // The name is looked up whether or not effects are supported, so an unknown one throws in both
  // cases. Where they are unsupported, the effect ends up switched off.
  RequireEffect(effects_, name, *GetGameObject()).enabled = enabled && ImageEffectsSupported();
}

bool Camera::IsImageEffectEnabled(std::string_view name) const {
  return RequireEffect(effects_, name, *GetGameObject()).enabled;
}

// ---- conversions

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform& transform = GetTransform();
  const Vector3 local = Quaternion::Inverse(transform.Rotation()) * (world - transform.Position());
  // Half the view's height at the point's depth. With a 90 degree field of view and local (0, 5,
  // 10) it is 10, so the viewport y is 0.5 + 0.5 * 5 / 10 = 0.75. Behind a perspective camera it
  // is negative, which mirrors x and y; callers can tell by a negative z.
  const float halfHeight =
      orthographic_ ? orthographicSize_ : portable::Tan(fieldOfView_ * 0.5f * kDegToRad) * local.z;
  const float halfWidth = halfHeight * Aspect();
  // A point level with a perspective camera has no projection; the middle of the view is returned
  // instead of dividing by zero.
  if (halfHeight == 0.0f) return {0.5f, 0.5f, local.z};
  return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Transform& transform = GetTransform();
  // Here viewport.z is the wanted distance in front of the camera. In perspective a z of 0 makes
  // both half sizes 0, so the camera's own position comes back whatever x and y are.
  const float halfHeight =
      orthographic_ ? orthographicSize_ : portable::Tan(fieldOfView_ * 0.5f * kDegToRad) * viewport.z;
  const float halfWidth = halfHeight * Aspect();
  const Vector3 local{(viewport.x - 0.5f) * 2.0f * halfWidth, (viewport.y - 0.5f) * 2.0f * halfHeight,
                      viewport.z};
  return transform.Position() + transform.Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 viewport = WorldToViewportPoint(world);
  // At 1280 x 720, the viewport point (0.75, 0.5) becomes pixel (960, 360); z stays a distance.
  return {viewport.x * static_cast<float>(width_), viewport.y * static_cast<float>(height_), viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(
      {screen.x / static_cast<float>(width_), screen.y / static_cast<float>(height_), screen.z});
}

}  // namespace engine
