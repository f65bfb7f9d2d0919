/*
 * Moves or scales a panel in and out. A show first puts the panel at the start of its mode, then
 * MoveShow or ScaleShow brings it to ShowPos or ShowScale. A hide stores its target in hidePos or
 * hideScale before it calls MoveHide or ScaleHide, which read it from there. Both hide paths end
 * in HideCallBack, which deactivates the panel, whether a tween ran or the panel jumped.
 */
#include "game/frontend/ui_box_tween.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/tween.h"
#include "game/frontend/quality_setting.h"

namespace game {

namespace {

// The id is built from the panel's name, for example "Show" plus "Shop" gives "ShowShop", so
// panels that animate at the same time need different names to keep their tweens apart.
std::string TweenId(const char* prefix, const engine::GameObject& panel) {
  return prefix + panel.Name();
}

}  // namespace

void UIBoxTween::StopTweens() {
  engine::Tween::StopByName(TweenId("Show", *GetGameObject()));
  engine::Tween::StopByName(TweenId("Hide", *GetGameObject()));
}

void UIBoxTween::ShowUIBoxTween() {
  engine::Transform& panel = GetTransform();
  if (!TweenEnabled) {
    panel.SetLocalPosition(ShowPos);
    panel.SetLocalScale(ShowScale);
    return;
  }
  // Both directions are stopped: a hide still running would keep pulling the panel away and
  // deactivate it at its end, although it has just been shown again.
  StopTweens();
  switch (ShowTweenMode) {
    case _ShowTweenMode::LeftToRight:
    case _ShowTweenMode::RightToLeft:
    case _ShowTweenMode::TopToBottom:
    case _ShowTweenMode::BottomToTop: {
      const engine::Vector3 from = ShowTweenMode == _ShowTweenMode::LeftToRight   ? LeftHidePos
                                   : ShowTweenMode == _ShowTweenMode::RightToLeft ? RightHidePos
                                   : ShowTweenMode == _ShowTweenMode::TopToBottom ? TopHidePos
                                                                                  : BottomHidePos;
      panel.SetLocalPosition(from);
      // A zoom hide leaves the panel at a scale of zero, so a slide has to restore the scale or
      // nothing would be seen.
      panel.SetLocalScale(ShowScale);
      MoveShow();
      break;
    }
    case _ShowTweenMode::Enlarge:
    case _ShowTweenMode::HorizontalEnlarge:
    case _ShowTweenMode::VerticalEnlarge:
      // The reverse case: a slide hide leaves the panel off to one side, so it is put back in
      // place before it grows.
      panel.SetLocalPosition(ShowPos);
      panel.SetLocalScale(ShowTweenMode == _ShowTweenMode::Enlarge             ? HideScale
                          : ShowTweenMode == _ShowTweenMode::HorizontalEnlarge ? HorizontalHideScale
                                                                               : VerticalHideScale);
      ScaleShow();
      break;
  }
}

void UIBoxTween::MoveShow() {
  if (QualitySetting::IsHighQuality()) {
    engine::Tween::MoveLocal(*GetGameObject(), ShowPos, ShowDuration)
        .SetEase(ShowEaseType)
        .SetName(TweenId("Show", *GetGameObject()));
  } else {
    GetTransform().SetLocalPosition(ShowPos);
  }
}

void UIBoxTween::ScaleShow() {
  if (QualitySetting::IsHighQuality()) {
    engine::Tween::ScaleTo(*GetGameObject(), ShowScale, ShowDuration)
        .SetEase(ShowEaseType)
        .SetName(TweenId("Show", *GetGameObject()));
  } else {
    GetTransform().SetLocalScale(ShowScale);
  }
}

void UIBoxTween::HideUIBoxTween() {
  if (!TweenEnabled) {
    // Position and scale stay untouched here, since the panel goes inactive at once.
    GetGameObject()->SetActive(false);
    return;
  }
  StopTweens();
  switch (HideTweenMode) {
    case _HideTweenMode::LeftToRight:
      // The hide modes name the direction of travel, so left to right leaves towards the right:
      // with the default positions the panel goes from x 0 to x 1000.
      hidePos = RightHidePos;
      MoveHide();
      break;
    case _HideTweenMode::RightToLeft:
      hidePos = LeftHidePos;
      MoveHide();
      break;
    case _HideTweenMode::TopToBottom:
      hidePos = BottomHidePos;
      MoveHide();
      break;
    case _HideTweenMode::BottomToTop:
      hidePos = TopHidePos;
      MoveHide();
      break;
    case _HideTweenMode::Shrink:
      hideScale = HideScale;
      ScaleHide();
      break;
    case _HideTweenMode::HorizontalShrink:
      hideScale = HorizontalHideScale;
      ScaleHide();
      break;
    case _HideTweenMode::VerticalShrink:
      hideScale = VerticalHideScale;
      ScaleHide();
      break;
  }
}

void UIBoxTween::MoveHide() {
  if (QualitySetting::IsHighQuality()) {
    // The component may be gone when the tween completes, so the callback goes through a Ref
    // rather than a bare this.
    engine::Ref<UIBoxTween> self(this);
    engine::Tween::MoveLocal(*GetGameObject(), hidePos, HideDuration)
        .SetEase(HideEasyType)
        .SetName(TweenId("Hide", *GetGameObject()))
        .OnComplete([self] {
          if (UIBoxTween* tween = self.Get()) tween->HideCallBack();
        });
  } else {
    GetTransform().SetLocalPosition(hidePos);
    // No tween runs on this path, so the end of the hide is called directly; without it the panel
    // would stay active off screen.
    HideCallBack();
  }
}

void UIBoxTween::ScaleHide() {
  if (QualitySetting::IsHighQuality()) {
    engine::Ref<UIBoxTween> self(this);
    engine::Tween::ScaleTo(*GetGameObject(), hideScale, HideDuration)
        .SetEase(HideEasyType)
        .SetName(TweenId("Hide", *GetGameObject()))
        .OnComplete([self] {
          if (UIBoxTween* tween = self.Get()) tween->HideCallBack();
        });
  } else {
    GetTransform().SetLocalScale(hideScale);
    HideCallBack();
  }
}

void UIBoxTween::HideCallBack() {
  GetGameObject()->SetActive(false);
}

}  // namespace game
