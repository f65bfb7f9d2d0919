// The menu scene entered as the game enters it, for the tests of its dialogs:
// a fixed clock, every screen made and the main menu on top; presses go
// through the screens' own buttons.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_press.h"
#include "game/menu/ui_manager.h"
#include "game/sceneflow/global_const.h"
#include "game/scenes/menu_script.h"
#include "game/scenes/ui_scene.h"
#include "tests/support/game_sandbox.h"

namespace game::testing {

using M = UISceneModuleType;

class MenuDialogs : public ::testing::Test {
 protected:
  void SetUp() override { engine::Clock::SetFixed({2026, 3, 10, 9, 0, 0, 0}); }

  // A menu load with every screen made.
  // A player who has been through the tutorial.
  void EnterMenu() {
    FinishTutorial();
    GlobalConst::SceneName = SceneType::UIScene;
    RegisterUIScene();
    engine::SceneManager::LoadScene(kUISceneName);
    ASSERT_TRUE(engine::World::Instance().StepUntil(
        [] {
          // Ready once the loading page has opened the main menu.
          UIManager* menu = UIManager::Instance;
          return menu && menu->AllCreated() && !menu->shownModules.empty() &&
                 menu->curBoxType == M::MainInterface;
        },
        400));
    engine::World::Instance().StepFrames(30);
  }
  static void Open(M module) {
    UIManager::Instance->ShowModule(module);
    engine::World::Instance().StepFrames(30);
  }
  static bool Press(const std::string& path) {
    const bool pressed = engine::UIPress::ByPath(path);
    engine::World::Instance().StepFrames(30);
    return pressed;
  }
  static std::string Text(const std::string& path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    engine::UILabel* label = object ? object->GetComponent<engine::UILabel>() : nullptr;
    return label ? label->Text() : "<none>";
  }
  static bool Shown(M module) { return UIManager::Instance->curBoxType == module; }

  test_support::GameSandbox sandbox;
};

}  // namespace game::testing
