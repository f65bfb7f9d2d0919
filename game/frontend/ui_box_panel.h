// The finish every module's panel gets when its template is built: its depth,
// the render layer of its input layer on the whole panel (so that the camera's
// mask decides who takes a touch) and its tween. A panel's Hide deactivates it
// through the tween, so a hidden box takes no touch.
#pragma once

#include "game/frontend/ui_scene_module_type.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// Every box lies on the render layer of its input layer (5 for the full
// screens, 11 to 14 for the dialogs, 17 for the tutorial).
inline constexpr int kMenuUILayer = 5;
// Dialogs draw above the screens.
inline constexpr int kDialogPanelDepth = 100;

// A dialog's depth: above the screens and above its mask's sorting order.
int DialogPanelDepth(UISceneModuleType module);

// zoom: the panel zooms in on Show and shrinks away on Hide; otherwise it
// shows and hides at once.
void FinishBoxPanel(engine::GameObject& root, UISceneModuleType module, int depth, bool zoom);

}  // namespace game
