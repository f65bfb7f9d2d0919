// The slide or zoom of a box's panel as it is shown and hidden. On devices
// that are not of high quality, and with TweenEnabled off, the panel jumps to
// its end state in the same frame.
#pragma once

#include "engine/core/component.h"
#include "engine/core/easing.h"
#include "engine/core/math.h"

namespace game {

enum class _ShowTweenMode : int {
  LeftToRight = 0,
  RightToLeft = 1,
  TopToBottom = 2,
  BottomToTop = 3,
  Enlarge = 4,
  HorizontalEnlarge = 5,
  VerticalEnlarge = 6,
};

enum class _HideTweenMode : int {
  LeftToRight = 0,
  RightToLeft = 1,
  TopToBottom = 2,
  BottomToTop = 3,
  Shrink = 4,
  HorizontalShrink = 5,
  VerticalShrink = 6,
};

class UIBoxTween : public engine::Component {
 public:
  bool TweenEnabled = true;
  _ShowTweenMode ShowTweenMode = _ShowTweenMode::LeftToRight;
  engine::Ease ShowEaseType = engine::Ease::OutBack;
  float ShowDuration = 0.3f;
  _HideTweenMode HideTweenMode = _HideTweenMode::LeftToRight;
  engine::Ease HideEasyType = engine::Ease::InBack;
  float HideDuration = 0.3f;
  engine::Vector3 ShowPos{0.0f, 0.0f, 0.0f};
  engine::Vector3 LeftHidePos{-1000.0f, 0.0f, 0.0f};
  engine::Vector3 RightHidePos{1000.0f, 0.0f, 0.0f};
  engine::Vector3 TopHidePos{0.0f, 1000.0f, 0.0f};
  engine::Vector3 BottomHidePos{0.0f, -1000.0f, 0.0f};
  engine::Vector3 ShowScale{1.0f, 1.0f, 1.0f};
  engine::Vector3 HideScale{0.0f, 0.0f, 0.0f};
  engine::Vector3 HorizontalHideScale{0.0f, 1.0f, 0.0f};
  engine::Vector3 VerticalHideScale{1.0f, 0.0f, 0.0f};
  // The target of the running hide.
  engine::Vector3 hidePos;
  engine::Vector3 hideScale;

  void ShowUIBoxTween();
  // Deactivates the panel when the hide ends.
  void HideUIBoxTween();

 private:
  void MoveShow();
  void ScaleShow();
  void MoveHide();
  void ScaleHide();
  void HideCallBack();
  void StopTweens();
};

}  // namespace game
