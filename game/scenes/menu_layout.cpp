#include "game/scenes/menu_layout.h"

#include <optional>

#include "engine/core/game_object.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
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
  FinishBoxPanel(root, module, depth, zoom);
}

}  // namespace game::menu_layout
