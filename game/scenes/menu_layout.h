// The building blocks of the menu's screens, laid out on a 1280 x 720 canvas
// with the origin at the centre: nodes, sprites (by atlas name), labels,
// buttons with a caption, count badges, and the finish every module panel
// gets (its depth, the render layer of its input layer, its tween).
#pragma once

#include <string>

#include "game/frontend/ui_box_panel.h"
#include "game/frontend/ui_scene_module_type.h"

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace game::menu_layout {

// Panels that cover others draw above them. A dialog stands at kDialogDepth
// plus its mask's sorting order, just above the mask behind it
// (TranslucentUIMaskManager::kMenuMaskDepth + the same order).
enum PanelDepth : int {
  kBackgroundDepth = 1,
  kScreenDepth = 10,
  kDialogDepth = kDialogPanelDepth,
  kBarDepth = 300
};

engine::GameObject* Node(engine::GameObject& parent, const std::string& name, float x = 0.0f, float y = 0.0f,
                         bool active = true);
engine::UISprite* Sprite(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                         float x, float y, float width, float height, bool active = true);
engine::UILabel* Label(engine::GameObject& parent, const std::string& name, const std::string& text, float x,
                       float y, int fontSize = 28);
// A sprite button with a caption label "Text".
engine::UIButton* Button(engine::GameObject& parent, const std::string& name, const std::string& caption,
                         float x, float y, float width = 200.0f, float height = 72.0f,
                         const std::string& sprite = "btn_yellow");
// A hero stage of width x height around (x, y): "ModelView" (the 3D view,
// its camera "ModelCamera" seeing `layer` alone), "ModelListContainer" (the
// models' parent, at the stage's floor) and "SlideArea" (the swipe area).
engine::GameObject* HeroStage(engine::GameObject& parent, float x, float y, float width, float height,
                              int layer);
// An effect of the menu: sparks over a box of width x height around (x, y).
// A burst plays when told; a glow (looping) plays whenever its node is active.
enum class EffectKind { Burst, Glow };
engine::ParticleSystem* Effect(engine::GameObject& parent, const std::string& name, float x, float y,
                               float width, float height, EffectKind kind = EffectKind::Burst);
// A page indicator around (x, y): the dot row "Dots" (a grid with one dot
// "Dot") and the marker "CurPage".
engine::GameObject* PageDots(engine::GameObject& parent, float x, float y);
// A count badge at the top right of a button; its label is "CountText".
engine::UILabel* Badge(engine::GameObject& button, float width, float height);
// The box's panel depth, its input layer's render layer and its tween (a
// zoom in and out, or none).
void Finish(engine::GameObject& root, UISceneModuleType module, int depth, bool zoom);

}  // namespace game::menu_layout
