// Every module of both scenes in one table: its member name (as the tables and
// the script command write it), the input layer it selects when it comes to
// the top (EventLayerController) and the look of the dimmed background behind
// it (TranslucentUIMaskManager).
#pragma once

#include <optional>
#include <string_view>

#include "game/frontend/event_layer.h"
#include "game/frontend/ui_scene_module_type.h"

namespace game {

enum class MaskType : int { BlackBG = 0, ImageBG = 1, Both = 2 };

// What the mask does for one module: its kind, whether it is shaded, the
// sorting order and the render layer of the sprite (nullopt: the layer stays).
struct MaskLook {
  MaskType kind = MaskType::ImageBG;
  bool shaded = false;
  int sortingOrder = 0;
  std::optional<int> layer;
};

struct UISceneModuleRow {
  UISceneModuleType module;
  std::string_view name;
  // nullopt: the module leaves the current input layer as it is.
  std::optional<EventLayer> layer;
  // nullopt: the module leaves the mask as it is.
  std::optional<MaskLook> mask;
};

// The module's row; nullptr for the unused values 21 and 35 (and any other
// value that is no member).
const UISceneModuleRow* UISceneModuleRowOf(UISceneModuleType module);
// The member name; "" for a value that is no member.
std::string_view UISceneModuleTypeName(UISceneModuleType module);
// The member of exactly that name (blanks around it allowed); nullopt for any
// other text, the empty text included.
std::optional<UISceneModuleType> ParseUISceneModuleType(std::string_view name);

}  // namespace game
