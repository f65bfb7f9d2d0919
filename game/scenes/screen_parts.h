// The parts the reward and settings screens are built of, on the menu's
// 1280 x 720 canvas with the origin at the centre.
#pragma once

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_progress_bar.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_sprite.h"
#include "game/frontend/event_layer_controller.h"
#include "game/frontend/translucent_ui_mask_manager.h"
#include "game/frontend/ui_box_tween.h"
#include "game/frontend/ui_scene_module_type.h"
#include "game/scenes/menu_screen_templates.h"

namespace game {

// The parts every screen is made of, placed on the 1280 x 720 canvas.
struct Parts {
  using GameObject = engine::GameObject;
  using M = UISceneModuleType;
  static constexpr int kDialogDepth = 100;

  static GameObject* Node(GameObject& parent, const std::string& name, float x, float y, bool active = true) {
    GameObject* child = GameObject::Create(name, &parent);
    child->GetTransform().SetLocalPosition({x, y, 0.0f});
    child->SetActive(active);
    return child;
  }
  static engine::UISprite* Sprite(GameObject& parent, const std::string& name, const std::string& sprite,
                                  float x, float y, float width, float height, bool active = true) {
    auto* image = Node(parent, name, x, y, active)->AddComponent<engine::UISprite>();
    image->SetSpriteName(sprite);
    image->SetSize(width, height);
    return image;
  }
  static engine::UILabel* Label(GameObject& parent, const std::string& name, const std::string& text, float x,
                                float y, int fontSize = 26) {
    auto* label = Node(parent, name, x, y)->AddComponent<engine::UILabel>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    return label;
  }
  // A sprite button; its caption, when given, is the label "Text".
  static engine::UIButton* Button(GameObject& parent, const std::string& name, const std::string& caption,
                                  float x, float y, float width, float height,
                                  const std::string& sprite = "btn_yellow") {
    GameObject& object = *Sprite(parent, name, sprite, x, y, width, height)->GetGameObject();
    object.AddComponent<engine::UIBoxCollider>();
    if (!caption.empty()) Label(object, "Text", caption, 0.0f, 0.0f);
    return object.AddComponent<engine::UIButton>();
  }
  static engine::UIProgressBar* Bar(GameObject& parent, const std::string& name, float x, float y,
                                    float width) {
    GameObject* node = Sprite(parent, name, "bar_bg", x, y, width, 20.0f)->GetGameObject();
    auto* fill = Sprite(*node, "Fill", "bar_fill", 0.0f, 0.0f, width, 20.0f);
    fill->SetType(engine::UISprite::Type::Filled);
    auto* bar = node->AddComponent<engine::UIProgressBar>();
    bar->SetForeground(fill);
    bar->SetValue(0.0f);
    return bar;
  }
  // A bar the player drags, with its fill under "Fill".
  static engine::UISlider* Slider(GameObject& parent, const std::string& name, float x, float y,
                                  float width) {
    GameObject* node = Sprite(parent, name, "bar_bg", x, y, width, 28.0f)->GetGameObject();
    node->AddComponent<engine::UIBoxCollider>();
    auto* fill = Sprite(*node, "Fill", "bar_fill", 0.0f, 0.0f, width, 28.0f);
    fill->SetType(engine::UISprite::Type::Filled);
    auto* bar = node->AddComponent<engine::UISlider>();
    bar->SetForeground(fill);
    return bar;
  }
  static engine::UIButton* CloseButton(GameObject& root) {
    return Button(root, "CloseButton", "X", 290.0f, 190.0f, 56.0f, 56.0f, "btn_close");
  }
  // The dialog's panel above the screens, its tween and the render layer of its input layer.
  static void Finish(GameObject& root, M module) {
    int depth = kDialogDepth;
    if (const std::optional<MaskLook> look = TranslucentUIMaskManager::LookOf(module))
      depth += look->sortingOrder;
    root.AddComponent<engine::UIPanel>()->SetDepth(depth);
    auto* tween = root.AddComponent<UIBoxTween>();
    tween->ShowTweenMode = _ShowTweenMode::Enlarge;
    tween->HideTweenMode = _HideTweenMode::Shrink;
    int layer = kMenuUILayer;
    if (const std::optional<EventLayer> input = EventLayerController::LayerOf(module)) {
      const int mask = EventLayerMask(*input);
      for (int bit = 0; bit < 32 && mask > 0; ++bit) {
        if (mask & (1 << bit)) {
          layer = bit;
          break;
        }
      }
    }
    root.SetLayerRecursively(layer);
  }
};

}  // namespace game
