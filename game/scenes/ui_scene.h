// The menu scene "UIScene", built in code, and the persistent objects it makes
// on the first entry of the process. Its root objects:
//   "UIRoot"  the UI camera, the input layers, the menu's module manager and
//             the scene's start: on the process's first entry the platform
//             settings and the loading page are made, then the menu reports
//             ready
//   "AdsManager"  the persistent ad manager, made while the process has none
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

// Registers the scene and the resources of the loading page and the platform
// settings (again, harmlessly).
void RegisterUIScene();

// The scene's "UIRoot".
engine::GameObject* CreateMenuUIRoot();

}  // namespace game
