/*
 * Builds a message box in code as a small object tree: a root with its own camera and panel, a
 * backing sprite, two labels and an OK button. Show assembles it, stores the texts on the
 * component and returns it. A press on OK reaches OkOnClick, which destroys the root and with it
 * the whole box. Each call makes a separate box, so several can be open together.
 */
#include "game/platform/message_popup.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"

namespace game {
namespace {

engine::UILabel* AddLabel(engine::GameObject& parent, const char* name, std::string text, float y) {
  engine::GameObject* object = engine::GameObject::Create(name, &parent);
  object->GetTransform().SetLocalPosition({0.0f, y, 0.0f});
  auto* label = object->AddComponent<engine::UILabel>();
  label->SetText(std::move(text));
  // Depth 1 draws the text over the "Box" sprite, whose depth is left unset.
  label->SetDepth(1);
  label->SetSize(560.0f, 60.0f);
  return label;
}

}  // namespace

MessagePopup* MessagePopup::Show(std::string_view type, std::string_view title, std::string_view text) {
  engine::Log("pop-up {}: {}: {}", type, title, text);
  engine::GameObject* root = engine::GameObject::Create(std::string(kObjectName));
  engine::GameObject::DontDestroyOnLoad(root);
  auto* camera = root->AddComponent<engine::UICamera>();
  camera->SetEventMask(engine::LayerMask::GetMask({"UI"}));
  camera->SetDepth(kDepth);
  root->AddComponent<engine::UIPanel>()->SetDepth(kDepth);
  auto* box = engine::GameObject::Create("Box", root)->AddComponent<engine::UISprite>();
  box->SetSize(600.0f, 360.0f);
  AddLabel(*root, "Title", std::string(title), 120.0f)->SetFontSize(40);
  AddLabel(*root, "Text", std::string(text), 20.0f);
  engine::GameObject* ok = engine::GameObject::Create("OkBtn", root);
  ok->GetTransform().SetLocalPosition({0.0f, -120.0f, 0.0f});
  auto* okSprite = ok->AddComponent<engine::UISprite>();
  okSprite->SetSize(200.0f, 80.0f);
  okSprite->SetDepth(1);
  ok->AddComponent<engine::UIBoxCollider>();
  auto* popup = root->AddComponent<MessagePopup>();
  popup->type = std::string(type);
  popup->title = std::string(title);
  popup->text = std::string(text);
  // The handler holds a Ref instead of a bare pointer and tests it, so a press that arrives once
  // the component is gone does nothing.
  ok->AddComponent<engine::UIButton>()->onClick.push_back([popup = engine::Ref<MessagePopup>(popup)] {
    if (MessagePopup* open = popup.Get()) open->OkOnClick();
  });
  // This comes after the children are created so that it reaches them too. The camera's event mask
  // takes only "UI", so a button left on another layer would get no presses.
  root->SetLayerRecursively(engine::Layers::NameToLayer("UI"));
  return popup;
}

void MessagePopup::OkOnClick() {
  engine::GameObject::Destroy(GetGameObject());
}

}  // namespace game
