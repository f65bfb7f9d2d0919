/*
 * Keeps one named blur effect on the object's camera and switches it on and off. StartEffect
 * copies the four public settings into the effect, so a later change to them needs another
 * StartEffect to show. StopEffect leaves the effect on the camera, disabled.
 */
#include "game/race/camera_effect.h"

#include "engine/render/camera.h"

namespace game {

CameraEffect* CameraEffect::Instance = nullptr;

void CameraEffect::Awake() {
  Instance = this;
}

void CameraEffect::Start() {
  if (!engine::Camera::ImageEffectsSupported()) SetEnabled(false);
}

void CameraEffect::OnDestroy() {
  // Another instance may have taken the slot since, and its entry must survive.
  if (Instance == this) Instance = nullptr;
}

void CameraEffect::StartEffect() {
  isOn_ = true;
  engine::Camera* camera = GetComponent<engine::Camera>();
  if (!camera || !Enabled()) return;
  engine::ImageEffect& blur = camera->AddImageEffect(std::string(kEffectName));
  blur.SetParameter(kSampleDistName, SampleDist);
  blur.SetParameter(kSampleStrengthName, SampleStrength);
  blur.SetParameter(kCenterXName, centerX);
  blur.SetParameter(kCenterYName, centerY);
  camera->SetImageEffectEnabled(kEffectName, IsBlurring());
}

void CameraEffect::StopEffect() {
  isOn_ = false;
  engine::Camera* camera = GetComponent<engine::Camera>();
  if (camera && camera->FindImageEffect(kEffectName)) camera->SetImageEffectEnabled(kEffectName, false);
}

bool CameraEffect::IsBlurring() const {
  return isOn_ && Enabled() && SampleDist != 0.0f && SampleStrength != 0.0f;
}

}  // namespace game
