// The parts of the reward and settings dialogs that the menu's layout blocks
// (menu_layout.h) do not give: bars, sliders, the close button and a dialog's
// finish above the screens.
#pragma once

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_progress_bar.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_sprite.h"
#include "game/frontend/translucent_ui_mask_manager.h"
#include "game/frontend/ui_box_panel.h"
#include "game/frontend/ui_scene_module_type.h"
#include "game/scenes/menu_layout.h"

namespace game::screen_parts {

// A bar that shows a fraction, its fill under "Fill".
inline engine::UIProgressBar* Bar(engine::GameObject& parent, const std::string& name, float x, float y,
                                  float width) {
  engine::GameObject* node = menu_layout::Sprite(parent, name, "bar_bg", x, y, width, 20.0f)->GetGameObject();
  auto* fill = menu_layout::Sprite(*node, "Fill", "bar_fill", 0.0f, 0.0f, width, 20.0f);
  fill->SetType(engine::UISprite::Type::Filled);
  auto* bar = node->AddComponent<engine::UIProgressBar>();
  bar->SetForeground(fill);
  bar->SetValue(0.0f);
  return bar;
}

// A bar the player drags, its fill under "Fill".
inline engine::UISlider* Slider(engine::GameObject& parent, const std::string& name, float x, float y,
                                float width) {
  engine::GameObject* node = menu_layout::Sprite(parent, name, "bar_bg", x, y, width, 28.0f)->GetGameObject();
  node->AddComponent<engine::UIBoxCollider>();
  auto* fill = menu_layout::Sprite(*node, "Fill", "bar_fill", 0.0f, 0.0f, width, 28.0f);
  fill->SetType(engine::UISprite::Type::Filled);
  auto* bar = node->AddComponent<engine::UISlider>();
  bar->SetForeground(fill);
  return bar;
}

// The "X" at the top right of a 640 x 440 dialog.
inline engine::UIButton* CloseButton(engine::GameObject& root, float y = 190.0f) {
  return menu_layout::Button(root, "CloseButton", "X", 290.0f, y, 56.0f, 56.0f, "btn_close");
}

// A dialog's finish: above the screens (and above its mask's order), zooming in and out.
inline void FinishDialog(engine::GameObject& root, UISceneModuleType module) {
  static_assert(menu_layout::kDialogDepth == TranslucentUIMaskManager::kMenuMaskDepth + 1);
  menu_layout::Finish(root, module, DialogPanelDepth(module), true);
}

}  // namespace game::screen_parts
