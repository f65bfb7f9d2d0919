// A small canvas for the UI tests: a root with one UI camera (screen 1280 x 720,
// canvas origin at the screen centre), panels and buttons built in one line each.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_system.h"
#include "tests/support/engine_sandbox.h"

namespace uitest {

inline constexpr int kUILayer = 5;
inline constexpr int kDialogLayer = 11;

class Canvas : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Layers::Define(kDialogLayer, "FirstDialog");
    engine::UISystem::Instance().SetScreenSize({1280, 720});
    root = engine::GameObject::Create("UIRoot");
    camera = root->AddComponent<engine::UICamera>();
  }
  engine::GameObject* Panel(const std::string& name, int depth, engine::GameObject* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, parent ? parent : root);
    object->AddComponent<engine::UIPanel>()->SetDepth(depth);
    return object;
  }

  // A button of `size` centred at canvas (x, y); every click and press is noted in `log`.
  engine::UIButton* Button(const std::string& name, engine::GameObject* parent, int layer = kUILayer,
                           float x = 0, float y = 0, float size = 100, int depth = 0) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->SetLayer(layer);
    object->GetTransform().SetLocalPosition({x, y, 0});
    auto* sprite = object->AddComponent<engine::UISprite>();
    sprite->SetSize(size, size);
    sprite->SetDepth(depth);
    object->AddComponent<engine::UIBoxCollider>();
    auto* button = object->AddComponent<engine::UIButton>();
    button->onClick.push_back([this, name] { log.push_back("click " + name); });
    button->onPress.push_back([this, name](bool down) { log.push_back((down ? "down " : "up ") + name); });
    return button;
  }

  // The screen point of canvas (x, y) through the test camera.
  static engine::Vector2 Screen(float x, float y) { return {640 + x, 360 + y}; }

  engine::GameObject* root = nullptr;
  engine::UICamera* camera = nullptr;
  std::vector<std::string> log;
  test_support::EngineSandbox sandbox;
};

}  // namespace uitest
