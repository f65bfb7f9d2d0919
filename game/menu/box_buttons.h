// Small pieces the menu's boxes share when they wire themselves up.
#pragma once

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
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

}  // namespace game
