// The module manager of the scene being played: the menu's UIManager in the
// menu scene, the race's GameUIManager otherwise. Boxes that exist in both
// scenes open and close modules through these.
#pragma once

#include "game/frontend/ui_scene_module_type.h"

namespace game {

void ShowModuleInScene(UISceneModuleType boxType);
void HideModuleInScene(UISceneModuleType boxType);
// The module on top in the current scene's manager (MainInterface when there is none).
UISceneModuleType CurrentModuleInScene();
bool InMenuScene();

}  // namespace game
