// The menu scene "UIScene", built in code. Its root objects:
//   "UIRoot"   the UI camera, the input layers and the menu's screen manager
//              with its four canvases "UICanvas", "FirstCanvas",
//              "SecondCanvas", "ThirdCanvas" (the screens come one per frame
//              once the scene starts)
//   "UIModulesPool", "UIItemsPool", "CharactersPool"  the pools' roots
// The persistent key-navigation marker "UIScene/AndroidTVPoint" is made on the
// first entry.
#pragma once

#include <string_view>

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

inline constexpr std::string_view kMenuSceneName = "UIScene";

// Registers the scene and every template it spawns (again, harmlessly).
void RegisterMenuScene();

}  // namespace game
