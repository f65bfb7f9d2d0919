// CameraEffect: the radial blur of the race camera during speed boosts. It
// holds the blur as an image effect of the camera on its object, with its
// parameters, for the window to draw: the frame rendered at one eighth of the
// screen size, blurred radially around (centerX, centerY) and composed with
// the sharp frame. Switched off, or with either strength parameter 0, the
// frame passes unchanged. Where the device has no image effects, the
// component disables itself.
#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace game {

class CameraEffect : public engine::Component {
 public:
  // The image effect's name on the camera and its shader inputs.
  static constexpr std::string_view kEffectName = "RadialBlur";
  static constexpr std::string_view kSampleDistName = "_SampleDist";
  static constexpr std::string_view kSampleStrengthName = "_SampleStrength";
  static constexpr std::string_view kCenterXName = "_CenterX";
  static constexpr std::string_view kCenterYName = "_CenterY";
  // The blurred image the front-end composes with the frame, and its size
  // as a fraction of the screen.
  static constexpr std::string_view kBlurTexName = "_BlurTex";
  static constexpr float kDownSample = 1.0f / 8.0f;

  // The race camera's blur while it exists.
  static CameraEffect* Instance;

  float SampleDist = 0.17f;
  float SampleStrength = 1.3f;
  float centerX = 0.5f;
  float centerY = 0.5f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void StartEffect();
  void StopEffect();
  // The blur is switched on and changes the frame.
  bool IsBlurring() const;

 private:
  bool isOn_ = false;
};

}  // namespace game
