// Small pieces the menu's boxes share when they wire themselves up.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/tween.h"
#include "engine/ui/ui_button.h"
#include "game/sceneflow/global_const.h"

namespace game {

// Adds a click handler to a scene-set button; an unset button is left alone.
template <typename Handler>
void OnClick(engine::Ref<engine::UIButton>& button, Handler&& handler) {
  if (engine::UIButton* b = button.Get()) b->onClick.push_back(std::forward<Handler>(handler));
}

// A box whose two halves slide in from the sides starts with them out of view.
inline void HideSideContents(engine::Ref<engine::GameObject>& left, engine::Ref<engine::GameObject>& right) {
  if (engine::GameObject* l = left.Get()) l->GetTransform().SetLocalPosition(GlobalConst::LeftHidePos);
  if (engine::GameObject* r = right.Get()) r->GetTransform().SetLocalPosition(GlobalConst::RightHidePos);
}

// Where the halves stand once they have slid in.
inline constexpr engine::Vector3 kLeftContentShown{-185.0f, 0.0f, 0.0f};
inline constexpr engine::Vector3 kRightContentShown{210.0f, 0.0f, 0.0f};

// Slides the halves in over GlobalConst::PlayTime with back-out easing, or
// puts them there at once; any slide of theirs still running stops first.
inline void ShowSideContents(engine::Ref<engine::GameObject>& left, engine::Ref<engine::GameObject>& right,
                             bool slide) {
  for (auto [half, to] :
       {std::pair{left.Get(), kLeftContentShown}, std::pair{right.Get(), kRightContentShown}}) {
    if (!half) continue;
    engine::Tween::StopAllOn(*half);
    if (slide) {
      engine::Tween::MoveLocal(*half, to, GlobalConst::PlayTime).SetEase(engine::Ease::OutBack);
    } else {
      half->GetTransform().SetLocalPosition(to);
    }
  }
}

// Slides the halves out the same way (or puts them out at once); `done` runs
// when the right half is out.
inline void SlideSideContentsOut(engine::Ref<engine::GameObject>& left,
                                 engine::Ref<engine::GameObject>& right, bool slide,
                                 std::function<void()> done) {
  for (engine::GameObject* half : {left.Get(), right.Get()}) {
    if (half) engine::Tween::StopAllOn(*half);
  }
  engine::GameObject* r = right.Get();
  if (!slide || !r) {
    HideSideContents(left, right);
    if (done) done();
    return;
  }
  if (engine::GameObject* l = left.Get())
    engine::Tween::MoveLocal(*l, GlobalConst::LeftHidePos, GlobalConst::PlayTime)
        .SetEase(engine::Ease::OutBack);
  engine::Tween::MoveLocal(*r, GlobalConst::RightHidePos, GlobalConst::PlayTime)
      .SetEase(engine::Ease::OutBack)
      .OnComplete(std::move(done));
}

}  // namespace game
