/*
 * Builds the node groups from which the menu's screens are assembled. The builders all go through
 * Node, which makes a child and places it relative to its parent; Sprite and Label add one
 * component to such a node, and the larger pieces combine these. A builder returns the one part
 * its caller most needs, and the remaining parts are reached by child name, so the name strings
 * are part of the contract. Finish is for the end of a screen, when its tree is complete.
 */
#include "game/scenes/menu_layout.h"

#include <optional>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_effect.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_model_view.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "game/frontend/event_layer.h"
#include "game/frontend/event_layer_controller.h"
#include "game/frontend/ui_box_tween.h"
#include "game/menu/slide_area.h"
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
  // An empty caption makes no "Text" child at all. The price buttons rely on this, as they bring
  // labels of their own.
  if (!caption.empty()) Label(object, "Text", caption, 0.0f, 0.0f, 26);
  return object.AddComponent<engine::UIButton>();
}

GameObject* HeroStage(GameObject& parent, float x, float y, float width, float height, int layer) {
  GameObject* stage = Node(parent, "Stage", x, y);
  Sprite(*stage, "StageBg", "hero_stage", 0.0f, 0.0f, width, height);
  auto* view = Node(*stage, "ModelView")->AddComponent<engine::UIModelView>();
  view->SetSize(width, height);
  view->SetDepth(1);
  auto* camera = Node(*view->GetGameObject(), "ModelCamera")->AddComponent<engine::Camera>();
  // The mask has one bit, so layer 5 gives 32; the layer must stay below 31 to fit a signed int.
  // Models show only if they are on this layer.
  camera->SetCullingMask(1 << layer);
  view->SetCamera(camera);
  // The heroes stand on the stage's floor, a little left of its middle: the
  // robots stand right of their models' origin. They are shown at 0.8 of
  // their size so that a hop stays on the stage.
  GameObject* models = Node(*stage, "ModelListContainer", -40.0f, -height / 2.0f + 10.0f);
  // For a stage 290 high the container stands at y = -145 + 10 = -135. Scaling the container
  // applies to whatever model is put under it.
  models->GetTransform().SetLocalScale(engine::Vector3::One() * 0.8f);
  GameObject* slide = Node(*stage, "SlideArea");
  slide->AddComponent<engine::UIBoxCollider>()->SetSize(width, height);
  slide->AddComponent<SlideArea>();
  return stage;
}

engine::ParticleSystem* Effect(GameObject& parent, const std::string& name, float x, float y, float width,
                               float height, EffectKind kind) {
  GameObject* node = Node(parent, name, x, y);
  engine::ParticleSystem::Settings settings;
  if (kind == EffectKind::Burst) {
    settings.looping = false;
    settings.duration = 0.3f;
    settings.startLifetime = 0.8f;
    // With no steady emission, the 24 sparks of the burst are the whole effect.
    settings.emissionRate = 0.0f;
    settings.burstCount = 24;
    settings.playOnAwake = false;
  } else {
    settings.looping = true;
    settings.duration = 2.0f;
    settings.startLifetime = 1.2f;
    // Ten sparks a second that live 1.2 seconds keep about 12 in view.
    settings.emissionRate = 10.0f;
    settings.playOnAwake = true;
  }
  auto* picture = node->AddComponent<engine::UIEffect>();
  picture->SetSize(width, height);
  picture->SetDepth(5);
  return node->AddComponent<engine::ParticleSystem>(settings);
}

GameObject* PageDots(GameObject& parent, float x, float y) {
  GameObject* page = Node(parent, "PagePoint", x, y);
  GameObject* dots = Node(*page, "Dots");
  auto* grid = dots->AddComponent<engine::UIGrid>();
  grid->SetCellSize(30.0f, 30.0f);
  Sprite(*dots, "Dot", "page_dot", 0.0f, 0.0f, 16.0f, 16.0f);
  // The marker is a sibling of "Dots", not a child, so the grid does not lay it out as one more
  // dot.
  Sprite(*page, "CurPage", "page_dot_on", 0.0f, 0.0f, 20.0f, 20.0f)->SetDepth(1);
  return page;
}

engine::UILabel* Badge(GameObject& button, float width, float height) {
  // Centres the badge 8 units in from the corner: a 240 x 80 button puts it at (112, 32). The
  // badge starts inactive, so showing the returned label means activating its parent node.
  GameObject* badge =
      Sprite(button, "Badge", "badge_red", width / 2.0f - 8.0f, height / 2.0f - 8.0f, 34.0f, 34.0f, false)
          ->GetGameObject();
  return Label(*badge, "CountText", "0", 0.0f, 0.0f, 20);
}

void Finish(GameObject& root, UISceneModuleType module, int depth, bool zoom) {
  FinishBoxPanel(root, module, depth, zoom);
}

}  // namespace game::menu_layout
