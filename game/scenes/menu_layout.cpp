#include "game/scenes/menu_layout.h"

#include <optional>

#include "engine/core/game_object.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "game/frontend/event_layer.h"
#include "game/frontend/event_layer_controller.h"
#include "game/frontend/ui_box_tween.h"
#include "game/scenes/menu_screen_templates.h"

namespace game::menu_layout {

using engine::GameObject;

GameObject* Node(GameObject& parent, const std::string& name, float x, float y, bool active) {
  GameObject* child = GameObject::Create(name, &parent);
  child->GetTransform().SetLocalPosition({x, y, 0.0f});
  child->SetActive(active);
  return child;
}

engine::UISprite* Sprite(GameObject& parent, const std::string& name, const std::string& sprite, float x,
                         float y, float width, float height, bool active) {
  auto* image = Node(parent, name, x, y, active)->AddComponent<engine::UISprite>();
  image->SetSpriteName(sprite);
  image->SetSize(width, height);
  return image;
}

engine::UILabel* Label(GameObject& parent, const std::string& name, const std::string& text, float x, float y,
                       int fontSize) {
  auto* label = Node(parent, name, x, y)->AddComponent<engine::UILabel>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  return label;
}

engine::UIButton* Button(GameObject& parent, const std::string& name, const std::string& caption, float x,
                         float y, float width, float height, const std::string& sprite) {
  engine::UISprite* image = Sprite(parent, name, sprite, x, y, width, height);
  GameObject& object = *image->GetGameObject();
  object.AddComponent<engine::UIBoxCollider>();
  if (!caption.empty()) Label(object, "Text", caption, 0.0f, 0.0f, 26);
  return object.AddComponent<engine::UIButton>();
}

engine::UILabel* Badge(GameObject& button, float width, float height) {
  GameObject* badge =
      Sprite(button, "Badge", "badge_red", width / 2.0f - 8.0f, height / 2.0f - 8.0f, 34.0f, 34.0f, false)
          ->GetGameObject();
  return Label(*badge, "CountText", "0", 0.0f, 0.0f, 20);
}

void Finish(GameObject& root, UISceneModuleType module, int depth, bool zoom) {
  root.AddComponent<engine::UIPanel>()->SetDepth(depth);
  auto* tween = root.AddComponent<UIBoxTween>();
  if (zoom) {
    tween->ShowTweenMode = _ShowTweenMode::Enlarge;
    tween->HideTweenMode = _HideTweenMode::Shrink;
  } else {
    tween->TweenEnabled = false;
  }
  int layer = kMenuUILayer;
  if (const std::optional<EventLayer> input = EventLayerController::LayerOf(module)) {
    const int mask = EventLayerMask(*input);
    for (int bit = 0; bit < 32; ++bit) {
      if (mask > 0 && (mask & (1 << bit))) {
        layer = bit;
        break;
      }
    }
  }
  root.SetLayerRecursively(layer);
}

}  // namespace game::menu_layout
