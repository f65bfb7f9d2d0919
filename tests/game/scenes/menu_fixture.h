// The menu as a player meets it: the game started through the script runner's
// start (the menu scene, the loading page, every screen created), with the
// profile the test sets before the start.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/ui/ui_camera.h"
#include "game/frontend/event_layer_controller.h"
#include "game/frontend/translucent_ui_mask_manager.h"
#include "game/frontend/ui_box_base.h"
#include "game/menu/ui_manager.h"
#include "game/profile/player_data.h"
#include "game/scenes/menu_script.h"
#include "tests/support/game_sandbox.h"

namespace game::testing {

// Plays a shipped example session (examples/NAME) from a fresh start to its
// end; a line that fails fails the test.
inline void PlayExample(const std::string& name) {
  const auto path = std::filesystem::path(MECHAKART_SOURCE_ASSETS).parent_path() / "examples" / name;
  std::ifstream file(path);
  ASSERT_TRUE(file) << path;
  std::ostringstream out;
  MenuScript script(out);
  script.Start();
  try {
    script.RunAll(file);
  } catch (const MenuScriptError& error) {
    FAIL() << error.what();
  }
}

class MenuTest : public ::testing::Test {
 protected:
  using M = UISceneModuleType;

  // The player has been through the tutorial unless newPlayer is set.
  void StartMenu(bool newPlayer = false) {
    if (!newPlayer) FinishTutorial();
    script.Start();
    menu = UIManager::Instance;
    ASSERT_NE(menu, nullptr);
  }
  // A line of the script runner: press, key, wait, expect...
  void Run(std::string_view line) { script.RunLine(line); }
  static void Frames(int count) { engine::World::Instance().StepFrames(count); }
  // Opens the module as a screen of the menu does, and lets its tween end.
  void Open(M module) {
    menu->ShowModule(module);
    Frames(15);
  }
  void Close(M module) {
    menu->BoxOf(module)->Hide();
    Frames(15);
  }
  static int TouchMask() { return EventLayerController::Instance->UICamera->EventMask(); }
  static const TranslucentUIMaskManager& Mask() { return *TranslucentUIMaskManager::Instance; }
  static PlayerData& Profile() { return PlayerData::Instance(); }

  test_support::GameSandbox sandbox;
  std::ostringstream out;
  MenuScript script{out};
  UIManager* menu = nullptr;
};

}  // namespace game::testing
