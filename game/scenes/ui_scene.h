// The menu scene "UIScene", built in code, and the persistent objects it makes
// on the first entry of the process. Its root objects:
//   "UIRoot"  the UI camera, the input layers, the scene's start (on the
//             process's first entry the platform settings and the loading
//             page are made) and the menu's module manager with its four
//             canvases "UICanvas", "FirstCanvas", "SecondCanvas",
//             "ThirdCanvas"; the screens come one per frame once the scene
//             starts, and the menu reports ready once the level info exists;
//             "BGManager" holds the menu's background panel "MainBg"
//   "UIModulesPool", "UIItemsPool", "CharactersPool"  the pools' roots
//   "AdsManager"  the persistent ad manager, made while the process has none
// The persistent key-navigation marker "UIScene/AndroidTVPoint" is made on the
// first entry.
// The loading page's resource "UIScene/LoadingPage": the page with its panel
// "Page" (hidden while no change runs) holding "ProgressBar" (its fill under
// "Fill"), "ProgressText" and "TipText".
#pragma once

#include <string_view>

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

inline constexpr std::string_view kUISceneName = "UIScene";

// Registers the scene, the menu's screens, the resources of the loading page
// and the platform settings, and the menu's entry the loading page runs
// (again, harmlessly).
void RegisterUIScene();

// The scene's "UIRoot".
engine::GameObject* CreateMenuUIRoot();

}  // namespace game
