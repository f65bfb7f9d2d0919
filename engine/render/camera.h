// Camera: a view into the scene: what it sees (a layer mask), how (field of
// view or orthographic size, clip planes, pixel size), the overlay objects it
// carries (switched on and off by name, e.g. speed lines) and its full-screen
// image effects (named, switchable, with float parameters, e.g. a radial
// blur). Headless, it keeps all of this for a front-end and converts between
// world and screen positions.
//
// Contract:
// - Screen positions are in pixels from the bottom-left corner, with z the
//   distance in front of the camera in world units.
// - Switching or reading an overlay or image effect that was never added is an
//   EngineError naming it; so is a field of view outside (0, 180), a size or
//   clip plane that is not positive, or a far plane not beyond the near one.
// - Image effects can be switched on only where ImageEffectsSupported() (a
//   device capability, true headless); elsewhere enabling one is ignored.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;

struct ImageEffect {
  std::string name;
  bool enabled = false;
  std::map<std::string, float, std::less<>> parameters;

  float Parameter(std::string_view key, float fallback = 0.0f) const;
  void SetParameter(std::string_view key, float value);
};

class Camera : public Component {
 public:
  static constexpr std::string_view kMainCameraTag = "MainCamera";

  // The first active, enabled camera whose object is tagged "MainCamera".
  static Camera* Main();
  static bool ImageEffectsSupported();
  static void SetImageEffectsSupported(bool supported);

  // ---- what and how it sees
  int CullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  // Whether objects on this layer are drawn by this camera.
  bool SeesLayer(int layer) const { return LayerMask::Contains(cullingMask_, layer); }
  float FieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void SetFieldOfView(float degrees);
  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  float OrthographicSize() const { return orthographicSize_; }  // half the view height
  void SetOrthographicSize(float size);
  float NearClip() const { return near_; }
  float FarClip() const { return far_; }
  void SetClipPlanes(float nearClip, float farClip);
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  Color BackgroundColor() const { return background_; }
  void SetBackgroundColor(Color color) { background_ = color; }
  int PixelWidth() const { return width_; }
  int PixelHeight() const { return height_; }
  void SetPixelSize(int width, int height);
  float Aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

  // ---- overlays
  // Registers (or, with null, forgets) an overlay object under a name.
  void SetOverlay(std::string name, GameObject* object);
  GameObject* Overlay(std::string_view name) const;
  void SetOverlayActive(std::string_view name, bool active);
  bool IsOverlayActive(std::string_view name) const;
  // The names of the registered overlays, in name order.
  std::vector<std::string> OverlayNames() const;

  // ---- image effects
  // Adds an effect (switched off), or returns the one of that name.
  ImageEffect& AddImageEffect(std::string name);
  ImageEffect* FindImageEffect(std::string_view name);
  void SetImageEffectEnabled(std::string_view name, bool enabled);
  bool IsImageEffectEnabled(std::string_view name) const;
  const std::deque<ImageEffect>& ImageEffects() const { return effects_; }

  // ---- conversions
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // Like the screen versions with x and y in 0..1.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;

 private:
  GameObject* RequireOverlay(std::string_view name) const;

  int cullingMask_ = LayerMask::All();
  float fieldOfView_ = 60.0f;
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  float depth_ = 0.0f;
  Color background_{0.19f, 0.3f, 0.47f, 0.0f};
  int width_ = 1280;
  int height_ = 720;
  std::map<std::string, Ref<GameObject>, std::less<>> overlays_;
  std::deque<ImageEffect> effects_;  // references stay valid as effects are added
};

}  // namespace engine
