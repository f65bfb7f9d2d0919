/*
 * Gives every box its shared Init, Show and Hide. Init gathers the clickable buttons and hands
 * them to the key navigation, while Show and Hide pass the motion on to the panel's UIBoxTween.
 */
#include "game/frontend/ui_box_base.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "game/frontend/public_scene_object.h"
#include "game/frontend/ui_box_tween.h"

namespace game {

void UIBoxBase::Init() {
  BoxAllButtonList.clear();
  for (engine::UIButton* button : GetGameObject()->GetComponentsInChildren<engine::UIButton>(true)) {
    const auto* collider = button->GetComponent<engine::UIBoxCollider>();
    if (collider && collider->Enabled()) BoxAllButtonList.emplace_back(button);
  }
  PublicSceneObject::Instance()->RegisterBoxAllButton(BoxAllButtonList,
                                                      engine::LayerMask::Of(GetGameObject()->Layer()));
}

void UIBoxBase::Show() {
  // Activated before the tween starts, because the last hide ended by deactivating the panel.
  GetGameObject()->SetActive(true);
  if (auto* tween = GetComponent<UIBoxTween>()) tween->ShowUIBoxTween();
}

void UIBoxBase::Hide() {
  if (auto* tween = GetComponent<UIBoxTween>()) tween->HideUIBoxTween();
}

}  // namespace game
