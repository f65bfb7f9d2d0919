/*
 * Gives a freshly built panel its depth, tween and render layer, taking the layer from the
 * module's table row.
 */
#include "game/frontend/ui_box_panel.h"

#include <optional>

#include "engine/core/game_object.h"
#include "engine/ui/ui_panel.h"
#include "game/frontend/event_layer.h"
#include "game/frontend/ui_box_tween.h"
#include "game/frontend/ui_scene_module_table.h"

namespace game {

int DialogPanelDepth(UISceneModuleType module) {
  const UISceneModuleRow* row = UISceneModuleRowOf(module);
  // A module without a row or a mask gets 100; a sorting order of 20 gives 120.
  return kDialogPanelDepth + (row && row->mask ? row->mask->sortingOrder : 0);
}

void FinishBoxPanel(engine::GameObject& root, UISceneModuleType module, int depth, bool zoom) {
  root.AddComponent<engine::UIPanel>()->SetDepth(depth);
  auto* tween = root.AddComponent<UIBoxTween>();
  if (zoom) {
    tween->ShowTweenMode = _ShowTweenMode::Enlarge;
    tween->HideTweenMode = _HideTweenMode::Shrink;
  } else {
    tween->TweenEnabled = false;
  }
  int layer = kMenuUILayer;
  const UISceneModuleRow* row = UISceneModuleRowOf(module);
  if (row && row->layer) {
    const int mask = EventLayerMask(*row->layer);
    for (int bit = 0; bit < 32; ++bit) {
      // The lowest set bit wins: a mask of 6144 (bits 11 and 12) gives layer 11. A mask of zero or
      // below leaves kMenuUILayer.
      if (mask > 0 && (mask & (1 << bit))) {
        layer = bit;
        break;
      }
    }
  }
  root.SetLayerRecursively(layer);
}

}  // namespace game
