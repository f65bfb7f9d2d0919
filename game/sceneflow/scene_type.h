// The game's two scenes; the member name is the scene's registered name.
#pragma once

#include <string_view>

namespace game {

enum class SceneType : int {
  UIScene = 0,
  GameScene = 1,
};

constexpr std::string_view SceneTypeName(SceneType scene) {
  return scene == SceneType::GameScene ? "GameScene" : "UIScene";
}

}  // namespace game
